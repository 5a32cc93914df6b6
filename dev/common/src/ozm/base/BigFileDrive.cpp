#include <ozm_base/BigFileDrive.h>

#include "BundleIO.h"

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/FileStream.h>
#include <base/NativeFile.h>

#include <algorithm>

namespace ozm_base {

namespace {
constexpr uint32_t kOpenRead = oxa::File::ReadAccess | oxa::File::OpenExisting; // 65
}

oxa::DiskDrive* BigFileDrive::Create(const char* path)
{
    BigFileDrive* drive = new BigFileDrive(path);
    if (!drive)
        throw oxa::MemoryException();
    return drive;
}

BigFileDrive::BigFileDrive(const char* path)
{
    oxa::FileManager& files = oxa::FileManager::Instance();
    {
        oxa::InputFileStream stream(files.OpenFile(path, kOpenRead));
        ReadFileSystem(stream, m_FileSystem);
        m_FileSystem.CheckBounds(stream.GetSize());
    }
    m_File.reset(files.OpenFile(path, kOpenRead));
    m_NativeFile = dynamic_cast<oxa::NativeFile*>(m_File.get());
}

BigFileDrive::~BigFileDrive() = default;

oxa::File* BigFileDrive::OpenFile(const oxa::PathObject& path, uint32_t flags)
{
    const FileSystem::FatFile& member = FindBundleMember(m_FileSystem, path);
    BigFile* file = new BigFile(member.Name(), this, member.Offset(), member.Size(), flags);
    if (!file)
        throw oxa::MemoryException();
    return file;
}

bool BigFileDrive::FileExists(const oxa::PathObject& path)
{
    return BundleFileExists(m_FileSystem, path);
}

bool BigFileDrive::DirectoryExists(const oxa::PathObject& path)
{
    return BundleDirectoryExists(m_FileSystem, path);
}

void BigFileDrive::GetDirectoryList(const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out)
{
    BundleDirectoryList(m_FileSystem, pattern, out);
}

void BigFileDrive::GetFileList(const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out)
{
    BundleFileList(m_FileSystem, pattern, out);
}

uint32_t BigFileDrive::Read(void* buffer, uint32_t length, uint64_t position)
{
    if (!m_File)
        return 0;
    // A bundle on disk is read where the bytes lie, without moving the
    // bundle file: readers of different members never wait for each other.
    if (m_NativeFile)
        return m_NativeFile->ReadAt(buffer, length, position);
    // Any other bundle file reads at its position, so the seek and the read
    // that follows it must not be split by another thread's.
    oxa::ScopedLock lock(m_Lock);
    if (m_File->Seek(oxa::File::SeekFromStart, position) != position)
        return 0;
    return m_File->Read(buffer, length);
}

bool BigFileDrive::Flush()
{
    return m_File ? m_File->Flush() : false;
}

const char* BigFileDrive::MasterFilename() const
{
    return m_File ? m_File->GetFileName() : "";
}

// ---------------------------------------------------------------- BigFile

BigFile::BigFile(const char* name, BigFileDrive* drive, uint64_t offset, uint64_t size, uint32_t flags)
    : oxa::File(name, drive, size, flags, true, false), m_Drive(drive), m_Offset(offset)
{
}

uint32_t BigFile::DoRead(void* buffer, uint32_t count)
{
    const uint32_t length = CountBeforeEnd(count);
    return length ? m_Drive->Read(buffer, length, m_Offset + GetFilePosition()) : 0;
}

uint64_t BigFile::DoSeek(uint64_t position)
{
    return std::min(position, GetFileSize());
}

} // namespace ozm_base
