#include <ozm_base/RamDrive.h>

#include "BundleIO.h"

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/Mem.h>
#include <base/StreamMemory.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace ozm_base {

RamDrive::RamData::~RamData()
{
    if (m_Owned && m_Buffer)
        oxa::ClassAllocation::GeneralDelete(const_cast<uint8_t*>(m_Buffer));
}

RamDrive* RamDrive::CreateFromBuffer(const void* buffer, uint32_t length)
{
    RamDrive* drive = new RamDrive(buffer, length);
    if (!drive)
        throw oxa::MemoryException();
    return drive;
}

RamDrive* RamDrive::CreateFromBigFile(const char* path)
{
    std::unique_ptr<oxa::File> file(oxa::FileManager::Instance().OpenFile(path, oxa::File::ReadAccess));
    RamDrive* drive = new RamDrive(*file);
    if (!drive)
        throw oxa::MemoryException();
    return drive;
}

RamDrive::RamDrive(const void* buffer, uint32_t length)
{
    RamData* data = new RamData(static_cast<const uint8_t*>(buffer), length, false);
    if (!data)
        throw oxa::MemoryException();
    m_Data = data;
    SerializeFromMemory(m_Data->GetBuffer(), length);
}

RamDrive::RamDrive(oxa::File& file)
{
    const uint64_t size = file.GetFileSize();
    if (size > 0xFFFFFFFFu)
        throw oxa::Exception("The bundle is too large to be read into memory.");
    const uint32_t length = static_cast<uint32_t>(size);
    uint8_t* buffer = static_cast<uint8_t*>(oxa::Mem::GetGeneralAlloc()->Malloc(length ? length : 1));
    if (!buffer)
        throw oxa::MemoryException();
    RamData* data = new RamData(buffer, length, true);
    if (!data) {
        oxa::ClassAllocation::GeneralDelete(buffer);
        throw oxa::MemoryException();
    }
    m_Data = data;
    // A file that delivers less than its size is an error, not a loop.
    uint32_t done = 0;
    while (done < length) {
        const uint32_t read = file.Read(buffer + done, length - done);
        if (read == 0)
            throw oxa::Exception("The bundle could not be read whole into memory.");
        done += read;
    }
    SerializeFromMemory(buffer, length);
}

void RamDrive::SerializeFromMemory(const uint8_t* buffer, uint32_t length)
{
    oxa::InputMemoryStream stream(buffer, length);
    ReadFileSystem(stream, m_FileSystem);
    m_FileSystem.CheckBounds(length);
}

oxa::File* RamDrive::OpenFile(const oxa::PathObject& path, uint32_t flags)
{
    const FileSystem::FatFile& member = FindBundleMember(m_FileSystem, path);
    RamFile* file = new RamFile(member.Name(), this, member.Size(), m_Data->GetBuffer() + member.Offset(), flags);
    if (!file)
        throw oxa::MemoryException();
    return file;
}

bool RamDrive::FileExists(const oxa::PathObject& path)
{
    return BundleFileExists(m_FileSystem, path);
}

bool RamDrive::DirectoryExists(const oxa::PathObject& path)
{
    return BundleDirectoryExists(m_FileSystem, path);
}

void RamDrive::GetDirectoryList(const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out)
{
    BundleDirectoryList(m_FileSystem, pattern, out);
}

void RamDrive::GetFileList(const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out)
{
    BundleFileList(m_FileSystem, pattern, out);
}

// ---------------------------------------------------------------- RamFile

RamFile::RamFile(const char* name, RamDrive* drive, uint64_t size, const uint8_t* data, uint32_t flags)
    : oxa::File(name, drive, size, flags, true, false), m_Data(data)
{
}

uint32_t RamFile::DoRead(void* buffer, uint32_t count)
{
    const uint32_t length = CountBeforeEnd(count);
    if (length)
        std::memcpy(buffer, m_Data + GetFilePosition(), length);
    return length;
}

uint64_t RamFile::DoSeek(uint64_t position)
{
    return std::min(position, GetFileSize());
}

} // namespace ozm_base
