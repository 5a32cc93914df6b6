#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Interface.h>
#include <base/RefCounted.h>

#include <cstdint>

namespace oxa {

class File;
class PathObject;

// Anything that can open, test, list, create and delete files by a path that
// the file manager has resolved to it. Other libraries derive their own drives
// (bundles, memory, archives) and mount them, so the order of the virtual
// operations is part of the interface between libraries.
class DiskDrive : public Interface, public RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // What went wrong, as carried by the file exceptions. The values are
    // binding; 8 is never produced.
    enum DiskError : int32_t {
        ErrorFileExists = 0,
        ErrorFileNotFound = 1,
        ErrorPathNotFound = 2,
        ErrorVirtualPathNotFound = 3,
        ErrorTooManyOpenFiles = 4,
        ErrorAccessDenied = 5,
        ErrorDiskFull = 6,
        ErrorDevice = 7,
        ErrorUnknown = 9
    };

    DiskDrive() = default;
    ~DiskDrive() override = default;

    // Every operation but ResolveLocalPath receives a path the file manager
    // resolved and works on its local path. Failures throw file exceptions.
    virtual File* OpenFile(const PathObject& path, uint32_t flags) = 0;
    virtual void DeleteFile(const PathObject& path) = 0;
    virtual bool FileExists(const PathObject& path) = 0;
    // Whether the drive holds the file and, when it does, what OpenFile
    // gave for it in `file`: FileExists then OpenFile by default. A drive
    // that finds a file by searching (a drive of layers) opens it where its
    // search ends instead of searching again.
    virtual bool OpenExistingFile(const PathObject& path, uint32_t flags, File*& file);
    virtual bool DirectoryExists(const PathObject& path) = 0;
    // Appends the subdirectories matching the pattern's name part.
    virtual void GetDirectoryList(const PathObject& pattern, List<PathObject>& out) = 0;
    // Appends the files matching the pattern's name part.
    virtual void GetFileList(const PathObject& pattern, List<PathObject>& out);
    virtual uint32_t CreateDirectory(const PathObject& path) = 0;
    virtual uint32_t DeleteDirectory(const PathObject& path) = 0;
    // A drive that computes its own local paths writes one (256 characters)
    // for the whole absolute virtual path and answers true; the default leaves
    // the file manager to use the text after the mount name.
    virtual bool ResolveLocalPath(const char* virtualPath, char* local);
    virtual DiskError GetError(bool);
    // Moves a file to a new path on the same drive, replacing a file that is
    // already there in one step. Read-only drives refuse it (the default).
    virtual void RenameFile(const PathObject& from, const PathObject& to);
};

} // namespace oxa
