#pragma once

#include <base/DiskDrive.h>

namespace oxa {

// The drive over the operating system's file system. Local paths are native
// paths, taken from the root when they do not begin with "/". Names are
// created with the case given; an existing path that is not found as spelled
// is matched without regard to case, component by component, because the
// game's data was made for file systems that ignore case.
class NativeDiskDrive : public DiskDrive {
public:
    NativeDiskDrive() = default;
    ~NativeDiskDrive() override = default;

    File* OpenFile(const PathObject& path, uint32_t flags) override;
    // Removes a file; a folder is refused.
    void DeleteFile(const PathObject& path) override;
    void RenameFile(const PathObject& from, const PathObject& to) override;
    bool FileExists(const PathObject& path) override;
    // True for folders only.
    bool DirectoryExists(const PathObject& path) override;
    void GetDirectoryList(const PathObject& pattern, List<PathObject>& out) override;
    void GetFileList(const PathObject& pattern, List<PathObject>& out) override;
    // Does nothing when the path exists already.
    uint32_t CreateDirectory(const PathObject& path) override;
    // Removes an empty folder only.
    uint32_t DeleteDirectory(const PathObject& path) override;

private:
    void List(const PathObject& pattern, ::oxa::List<PathObject>& out, bool directories);
};

} // namespace oxa
