#pragma once

#include <ozm_base/FileSystem.h>

#include <base/ContainerAllocator.h>
#include <base/PathObject.h>

#include <cstdint>

namespace oxa {
class InputStream;
class OutputStream;
} // namespace oxa

namespace ozm_base {

// Bundles are little-endian on every host: these pick the binary reader or
// writer that matches the host's byte order.
void ReadFileSystem(oxa::InputStream& stream, FileSystem& fileSystem);
void WriteFileSystem(oxa::OutputStream& stream, FileSystem& fileSystem);

// The listings and tests that the bundle and in-memory drives share, over a
// drive-local path.
bool BundleFileExists(const FileSystem& fileSystem, const oxa::PathObject& path);
bool BundleDirectoryExists(const FileSystem& fileSystem, const oxa::PathObject& path);
void BundleFileList(const FileSystem& fileSystem, const oxa::PathObject& pattern, oxa::List<oxa::PathObject>& out);
void BundleDirectoryList(const FileSystem& fileSystem, const oxa::PathObject& pattern,
                         oxa::List<oxa::PathObject>& out);
// The member named by the path, or the "File not found" exception.
const FileSystem::FatFile& FindBundleMember(const FileSystem& fileSystem, const oxa::PathObject& path);

} // namespace ozm_base
