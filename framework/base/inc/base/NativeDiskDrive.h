#pragma once

#include <base/DiskDrive.h>

#include <string>
#include <string_view>

namespace oxa {

// The drive over the operating system's file system, or over one native
// folder of it. Local paths are taken from the drive's root folder (the
// system's root unless one is given), whether or not they begin with "/",
// and never climb above it. Names are created with the case given; an
// existing path that is not found as spelled is matched without regard to
// case, component by component, because the game's data was made for file
// systems that ignore case.
class NativeDiskDrive : public DiskDrive {
public:
    NativeDiskDrive() = default;
    // A drive over the native folder `root`: mounted under a name, every
    // path below that name is a path below the folder.
    explicit NativeDiskDrive(std::string_view root);
    ~NativeDiskDrive() override = default;

    // The native path a local path names: cleaned by whole components and
    // put below the drive's root. False when ".." would climb above the root.
    // Every operation of the drive finds its native path here.
    bool NativePath(std::string_view local, std::string& native) const;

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
    // NativePath for an operation: a path that climbs out is refused.
    std::string NativePathOf(const PathObject& path) const;
    void List(const PathObject& pattern, ::oxa::List<PathObject>& out, bool directories);

    std::string m_Root; // cleaned, without a trailing "/"; empty for the system's root
};

} // namespace oxa
