#include "BundleIO.h"

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/FileException.h>
#include <base/Stream.h>

#include <bit>

namespace ozm_base {

void ReadFileSystem(oxa::InputStream& stream, FileSystem& fileSystem)
{
    if constexpr (std::endian::native == std::endian::little) {
        oxa::BinaryReader reader(&stream, nullptr);
        fileSystem.Serialize(reader);
    } else {
        oxa::BinarySwapperReader reader(&stream, nullptr);
        fileSystem.Serialize(reader);
    }
}

void WriteFileSystem(oxa::OutputStream& stream, FileSystem& fileSystem)
{
    if constexpr (std::endian::native == std::endian::little) {
        oxa::BinaryWriter writer(&stream, nullptr);
        fileSystem.Serialize(writer);
    } else {
        oxa::BinarySwapperWriter writer(&stream, nullptr);
        fileSystem.Serialize(writer);
    }
}

bool BundleFileExists(const FileSystem& fileSystem, const oxa::PathObject& path)
{
    return fileSystem.GetRoot().FindFile(path.GetLocalPath()) != nullptr;
}

bool BundleDirectoryExists(const FileSystem& fileSystem, const oxa::PathObject& path)
{
    return fileSystem.GetRoot().FindDirectory(path.GetLocalPath()) != nullptr;
}

void BundleFileList(const FileSystem& fileSystem, const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out)
{
    fileSystem.GetRoot().GetFileList(pattern.GetLocalPath(), out);
}

void BundleDirectoryList(const FileSystem& fileSystem, const oxa::PathObject& pattern,
                         oxa::List<oxa::PathObject>& out)
{
    fileSystem.GetRoot().GetDirectoryList(pattern.GetLocalPath(), out);
}

const FileSystem::FatFile& FindBundleMember(const FileSystem& fileSystem, const oxa::PathObject& path)
{
    const FileSystem::FatFile* file = fileSystem.GetRoot().FindFile(path.GetLocalPath());
    if (!file)
        throw oxa::FileNotFoundException("File not found", path, oxa::DiskDrive::ErrorFileNotFound);
    return *file;
}

} // namespace ozm_base
