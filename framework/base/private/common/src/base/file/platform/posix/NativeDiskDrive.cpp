#include <base/NativeDiskDrive.h>

#include <base/FileException.h>
#include <base/FileManager.h>
#include <base/NativeFile.h>

#include "common/src/base/file/NativePath.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace oxa {

namespace {

// Set while an open retries after creating the missing folders, so that the
// retry cannot create folders and retry again.
thread_local bool t_RetryingAfterCreate = false;

// The system's open flags for the file's flags: read access wins over write
// access; `create` tells whether a missing file is made. Every open is made
// without waiting (a FIFO or a device would otherwise hold the caller until
// a peer comes), and what it opened is kept only when it is a regular file.
int OpenMode(uint32_t flags, bool& create)
{
    int mode = O_CLOEXEC | O_NONBLOCK;
    if (flags & File::ReadAccess) {
        if (flags & File::OpenExisting)
            mode |= O_RDONLY;
        else if (flags & File::OpenAlways)
            mode |= O_RDONLY | O_CREAT;
        else if (flags & File::TruncateExisting)
            mode |= O_RDWR | O_TRUNC; // cutting needs write access
        else
            mode |= O_RDONLY;
    } else {
        if (flags & File::CreateAlways)
            mode |= O_WRONLY | O_CREAT | O_TRUNC;
        else if (flags & File::CreateNew)
            mode |= O_WRONLY | O_CREAT | O_EXCL;
        else if (flags & (File::OpenAlways | File::Append))
            mode |= O_WRONLY | O_CREAT;
        else
            mode |= O_WRONLY | O_CREAT | O_EXCL;
    }
    create = (mode & O_CREAT) != 0;
    return mode;
}

// The system's open, again when a signal cut it short.
int OpenRetrying(const char* native, int mode)
{
    int descriptor;
    do {
        descriptor = ::open(native, mode, 0666);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// Keeps an open descriptor only when it is a regular file, its status then in
// `info`, and gives the blocking reads and writes back to it. Otherwise the
// descriptor is closed and the reason returned: EISDIR for a folder, -1 for
// any other kind (FIFO, socket, device), the system's error when the status
// cannot be read.
int KeepRegular(int descriptor, struct stat& info)
{
    int reason = 0;
    if (::fstat(descriptor, &info) != 0)
        reason = errno;
    else if (S_ISDIR(info.st_mode))
        reason = EISDIR;
    else if (!S_ISREG(info.st_mode))
        reason = -1;
    else {
        const int status = ::fcntl(descriptor, F_GETFL);
        if (status == -1 || ::fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) == -1)
            reason = errno;
    }
    if (reason != 0)
        ::close(descriptor);
    return reason;
}

[[noreturn]] void RefuseNotRegular(const PathObject& path)
{
    throw FileException(native::kNotRegularFile, path, DiskDrive::ErrorAccessDenied);
}

// The descriptor of a regular file that exists as spelled, with its status
// in `info`; -1 otherwise (errno is not kept: the caller looks again), or
// the refusal of what is there when it is no regular file and no folder.
int OpenAsSpelled(const std::string& native, int mode, struct stat& info, const PathObject& path)
{
    const int descriptor = OpenRetrying(native.c_str(), mode);
    if (descriptor < 0)
        return -1;
    const int reason = KeepRegular(descriptor, info);
    if (reason == -1)
        RefuseNotRegular(path);
    return reason == 0 ? descriptor : -1;
}

// Takes the exclusive lock of the open file when the flags ask for it. The
// lock is the open file description's (flock), so it holds across processes
// and PID namespaces alike, and the system gives it up with the last
// descriptor, however the process ends. True when it is held; a file system
// without such locks leaves the file unlocked; a lock held by another open
// closes the descriptor and raises the lock exception.
bool LockIfAsked(int descriptor, uint32_t flags, const PathObject& path)
{
    if (!(flags & File::ExclusiveLock))
        return false;
    int result;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return true;
    if (errno != EWOULDBLOCK)
        return false;
    ::close(descriptor);
    throw FileLockedException(native::kFileLocked, path, DiskDrive::ErrorAccessDenied, EWOULDBLOCK);
}

// The file over an open descriptor of a file (not a folder) of `size` bytes.
File* Adopt(DiskDrive* drive, const PathObject& path, int descriptor, uint64_t size, uint32_t flags, int mode)
{
    const bool locked = LockIfAsked(descriptor, flags, path);
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);

    NativeFile* file = new NativeFile(path.GetVirtualPath(), drive, descriptor, size, flags, locked);
    if (!file) {
        ::close(descriptor);
        return nullptr;
    }
    if ((flags & File::Append) && !(mode & O_TRUNC)) {
        try {
            file->Seek(File::SeekFromEnd, 0);
        } catch (...) {
            delete file;
            throw;
        }
    }
    return file;
}

bool IsDirectory(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Removes the file or folder at the native path, found as the other
// operations find theirs, with the system's call for its kind (unlink or
// rmdir).
void Remove(std::string native, const PathObject& path, int (*removeCall)(const char*))
{
    const native::Lookup found = native::FindPath(std::move(native));
    if (found.error != 0)
        native::ThrowSystemError(found.error, path, !found.parentExists);
    if (removeCall(found.path.c_str()) != 0)
        native::ThrowSystemError(errno, path);
}

// The new name lives in the folder's entries: until the folder reaches the
// disk, a power cut can bring the old name (and the old file) back. Folders
// that cannot be opened for it, or file systems that do not sync folders,
// keep the system's own schedule.
void SyncFolderOf(const std::string& file, const PathObject& path)
{
    const size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : file.substr(0, slash + 1);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    int result;
    do {
        result = ::fsync(descriptor);
    } while (result != 0 && errno == EINTR);
    const int error = errno;
    ::close(descriptor);
    if (result != 0 && error != EINVAL && error != EROFS)
        native::ThrowSystemError(error, path);
}

} // namespace

NativeDiskDrive::NativeDiskDrive(std::string_view root)
{
    // A root whose ".." climbs above "/" is kept as spelled: the system takes
    // such a step at its root as the root itself, so it still names a folder.
    if (!native::NormalizePath(root, m_Root))
        m_Root = std::string(root);
    while (!m_Root.empty() && m_Root.back() == '/')
        m_Root.pop_back();
}

bool NativeDiskDrive::NativePath(std::string_view local, std::string& native) const
{
    // Cleaned as a path from the root first, so that ".." stops at the
    // drive's root whatever folder that is.
    std::string below;
    if (!native::NormalizePath(local, below))
        return false;
    if (m_Root.empty())
        native = std::move(below);
    else
        native = below == "/" ? m_Root : m_Root + below;
    return true;
}

std::string NativeDiskDrive::NativePathOf(const PathObject& path) const
{
    std::string native;
    if (!NativePath(path.GetLocalPath(), native))
        throw FileException(native::kPathEscapes, path, DiskDrive::ErrorAccessDenied);
    return native;
}

File* NativeDiskDrive::OpenFile(const PathObject& path, uint32_t flags)
{
    bool create = false;
    const int mode = OpenMode(flags, create);
    std::string native = NativePathOf(path);

    // A file only read is opened as spelled first: the lookup's first step
    // would find it there and give that same path. Any failure takes the
    // lookup's way, which gives the case-insensitive match or the error.
    if (!create && (mode & O_ACCMODE) == O_RDONLY && !(mode & O_TRUNC)) {
        struct stat info;
        const int descriptor = OpenAsSpelled(native, mode, info, path);
        if (descriptor >= 0)
            return Adopt(this, path, descriptor, static_cast<uint64_t>(info.st_size), flags, mode);
    }

    const native::Lookup found = native::FindPath(std::move(native));

    if (found.error != 0) {
        if (found.error != ENOENT)
            native::ThrowSystemError(found.error, path);
        if (!create)
            native::ThrowSystemError(ENOENT, path, !found.parentExists);
        if (!found.parentExists) {
            if (!(flags & File::WriteAccess) || t_RetryingAfterCreate)
                native::ThrowSystemError(ENOENT, path, true);
            // Create the folders through the file manager, then open again
            // from the start, once.
            std::string folder(path.GetVirtualPath());
            const size_t slash = folder.rfind('/');
            folder.resize(slash == std::string::npos ? 0 : slash + 1);
            FileManager& manager = FileManager::Instance();
            manager.CreateDirectory(folder.c_str(), true);
            t_RetryingAfterCreate = true;
            try {
                File* file = manager.OpenFile(path.GetVirtualPath(), flags);
                t_RetryingAfterCreate = false;
                return file;
            } catch (...) {
                t_RetryingAfterCreate = false;
                throw;
            }
        }
    }

    const int descriptor = OpenRetrying(found.path.c_str(), mode);
    struct stat info;
    if (descriptor < 0) {
        const int error = errno;
        // A FIFO that no one reads refuses a write without waiting; it is
        // named for what it is, as any other file that is not a regular one.
        if (error == ENXIO && ::stat(found.path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) &&
            !S_ISDIR(info.st_mode))
            RefuseNotRegular(path);
        native::ThrowSystemError(error, path);
    }
    const int reason = KeepRegular(descriptor, info);
    if (reason == -1)
        RefuseNotRegular(path);
    if (reason != 0)
        native::ThrowSystemError(reason, path);
    return Adopt(this, path, descriptor, static_cast<uint64_t>(info.st_size), flags, mode);
}

void NativeDiskDrive::DeleteFile(const PathObject& path)
{
    Remove(NativePathOf(path), path, &::unlink);
}

void NativeDiskDrive::RenameFile(const PathObject& from, const PathObject& to)
{
    const native::Lookup source = native::FindPath(NativePathOf(from));
    if (source.error != 0)
        native::ThrowSystemError(source.error, from, !source.parentExists);
    if (source.directory)
        native::ThrowSystemError(EISDIR, from);
    // The target keeps the case found on disk for what exists, so a file that
    // differs only in case is replaced rather than doubled.
    const native::Lookup target = native::FindPath(NativePathOf(to));
    if (target.error != 0 && (target.error != ENOENT || !target.parentExists))
        native::ThrowSystemError(target.error, to, !target.parentExists);
    if (::rename(source.path.c_str(), target.path.c_str()) != 0)
        native::ThrowSystemError(errno, to);
    SyncFolderOf(target.path, to);
}

bool NativeDiskDrive::FileExists(const PathObject& path)
{
    std::string native;
    if (!NativePath(path.GetLocalPath(), native))
        return false;
    const native::Lookup found = native::FindPath(std::move(native));
    return found.error == 0 && !found.directory;
}

bool NativeDiskDrive::DirectoryExists(const PathObject& path)
{
    std::string native;
    if (!NativePath(path.GetLocalPath(), native))
        return false;
    const native::Lookup found = native::FindPath(std::move(native));
    return found.error == 0 && found.directory;
}

void NativeDiskDrive::GetDirectoryList(const PathObject& pattern, ::oxa::List<PathObject>& out)
{
    List(pattern, out, true);
}

void NativeDiskDrive::GetFileList(const PathObject& pattern, ::oxa::List<PathObject>& out)
{
    List(pattern, out, false);
}

void NativeDiskDrive::List(const PathObject& pattern, ::oxa::List<PathObject>& out, bool directories)
{
    // The pattern is a folder followed by a name pattern ("sound/*.seq").
    const std::string local(pattern.GetLocalPath());
    const size_t slash = local.rfind('/');
    const std::string folderText = slash == std::string::npos ? std::string() : local.substr(0, slash + 1);
    const std::string namePattern = slash == std::string::npos ? local : local.substr(slash + 1);

    std::string folder;
    if (!NativePath(folderText, folder))
        return;
    const native::Lookup found = native::FindPath(folder);
    if (found.error != 0)
        return;
    DIR* directory = ::opendir(found.path.c_str());
    if (!directory)
        return;

    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == ".." || !native::MatchPattern(namePattern, name))
            continue;
        bool isDirectory;
        if (entry->d_type == DT_DIR)
            isDirectory = true;
        else if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
            isDirectory = IsDirectory(found.path + "/" + std::string(name));
        else
            isDirectory = false;
        if (isDirectory == directories)
            names.emplace_back(name);
    }
    ::closedir(directory);

    // A stable order whatever order the folder keeps.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        char virtualName[PathObject::kPathSize];
        FileManager::ResolveLocalPath(name.c_str(), virtualName, sizeof(virtualName));
        PathObject entry;
        entry.SetVirtualPath(virtualName);
        entry.SetLocalPath(name.c_str());
        out.push_back(entry);
    }
}

uint32_t NativeDiskDrive::CreateDirectory(const PathObject& path)
{
    const native::Lookup found = native::FindPath(NativePathOf(path));
    if (found.error == 0)
        return 0; // exists already, as a folder or otherwise
    if (found.error != ENOENT)
        native::ThrowSystemError(found.error, path);
    if (!found.parentExists)
        native::ThrowSystemError(ENOENT, path, true);
    if (::mkdir(found.path.c_str(), 0777) != 0 && errno != EEXIST)
        native::ThrowSystemError(errno, path, errno == ENOENT);
    return 0;
}

uint32_t NativeDiskDrive::DeleteDirectory(const PathObject& path)
{
    Remove(NativePathOf(path), path, &::rmdir);
    return 0;
}

} // namespace oxa
