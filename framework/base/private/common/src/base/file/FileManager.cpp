/*
 * Maps virtual paths to drives through a sorted table of mounts and passes file operations on to
 * the drive found. A path goes through Resolve, which makes it absolute, finds the longest
 * matching mount with Search, cleans the rest and fills a PathObject with drive, local path and
 * one alternative per link. Opening for reading and FileExists also try those alternatives;
 * writing, deleting, renaming and the directory calls use the main drive only. The table and the
 * current directory are guarded by m_Lock, which has to be re-entrant, because public methods call
 * one another and Resolve while holding it.
 */
#include <base/FileManager.h>

#include <base/File.h>
#include <base/FileException.h>
#include <base/String.h>

#include "NativePath.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace oxa {

FileManager* FileManager::ms_SingletonInstance = nullptr;

namespace {

// One less than the buffer size, which leaves room for the terminating zero.
constexpr uint32_t kMaxPath = FileManager::kPathSize - 1;

// Gives a view of at most kMaxPath characters, the same limit Search applies to its key. Nothing
// is copied, so the text must outlive the view.
std::string_view Cut(const char* text)
{
    return std::string_view(text, strnlen(text, kMaxPath));
}

std::string_view NameOf(const RefPtr<FileManager::MountPoint>& mount)
{
    return std::string_view(mount->GetName());
}

// Reaches the drive in at most one step, since Mount stores the disk mount itself in an alias and
// never another alias. The reference returned belongs to that disk mount.
const RefPtr<DiskDrive>& DriveOf(const FileManager::MountPoint& mount)
{
    // Every alias points at a disk mount directly.
    const FileManager::MountPoint& disk =
        mount.GetKind() == FileManager::MountPoint::KindDisk
            ? mount
            : *static_cast<const FileManager::MountAlias&>(mount).GetMount();
    return static_cast<const FileManager::MountDisk&>(disk).GetDrive();
}

} // namespace

FileManager* FileManager::CreateSingletonInstance()
{
    return SingletonCreator::CreateHeap<FileManager, &Mem::GetGeneralAlloc>();
}

FileManager::FileManager()
{
    // Resolve puts the current directory before relative paths, so a terminated string has to be
    // here before the mounting steps run.
    StringCopy(m_CurrentDirectory, "/?/", kMaxPath, kPathSize);
    AutoMount();
    MountApplicationDirectories();
    InitCurrentDirectory();
}

FileManager::~FileManager() = default;

// The table is kept in byte order of the names. Any mount that is a prefix of
// the key sorts between the longest such mount and the key itself, so the
// greatest entry not above the key either serves it or shares with it a
// shorter common prefix in which the search goes on; the first entry found
// that is a prefix of the key is the longest one.
int32_t FileManager::Search(std::string_view key) const
{
    if (key.size() > kMaxPath)
        key = key.substr(0, kMaxPath);
    for (;;) {
        auto it = std::upper_bound(m_Mounts.begin(), m_Mounts.end(), key,
                                   [](std::string_view k, const RefPtr<MountPoint>& m) { return k < NameOf(m); });
        if (it == m_Mounts.begin())
            return -1;
        --it;
        const std::string_view name = NameOf(*it);
        // With mounts "/a/", "/a/b/" and "/a/x/", the key "/a/c/f" first meets "/a/b/", which is
        // no prefix. The common part "/a/" becomes the key, and the next round finds the mount
        // "/a/". The comparison is by bytes, not by components: a mount named "/a" would also
        // serve "/ab/c".
        if (key.substr(0, name.size()) == name)
            return static_cast<int32_t>(it - m_Mounts.begin());
        size_t common = 0;
        while (common < name.size() && common < key.size() && name[common] == key[common])
            ++common;
        // The key gets shorter on every round, so the loop ends: an entry not above the key that
        // shared the whole key would equal it and would have been returned already.
        key = key.substr(0, common);
    }
}

uint32_t FileManager::InsertPosition(std::string_view name) const
{
    auto it = std::lower_bound(m_Mounts.begin(), m_Mounts.end(), name,
                               [](const RefPtr<MountPoint>& m, std::string_view k) { return NameOf(m) < k; });
    return static_cast<uint32_t>(it - m_Mounts.begin());
}

bool FileManager::RoomFor(std::string_view name, int32_t& replaced) const
{
    replaced = -1;
    // A name that an existing mount already serves is refused, unless that mount is a platform
    // mount of exactly this name, which may be replaced. With "/a/" mounted, "/a/b/" is refused;
    // in the other order both fit, because Search("/a/") does not find the longer "/a/b/".
    const int32_t index = Search(name);
    if (index < 0)
        return true;
    if (!m_Mounts[index]->IsPlatform() || NameOf(m_Mounts[index]) != name)
        return false;
    replaced = index;
    return true;
}

void FileManager::Insert(MountPoint* mount, int32_t replaced)
{
    // The old entry goes first, because erasing shifts the indices and the insert position is
    // computed on the table as it then stands. From here on the table's reference keeps the mount
    // alive.
    if (replaced >= 0)
        m_Mounts.erase(m_Mounts.begin() + replaced);
    m_Mounts.insert(m_Mounts.begin() + InsertPosition(mount->GetName()), RefPtr<MountPoint>(mount));
}

FileManager::MountResultCodes FileManager::Mount(const char* name, RefPtr<DiskDrive> drive)
{
    // A drive that could not be made (allocation yields null) is never
    // mounted: every path under the name would reach a missing drive.
    if (!drive)
        return MountFailed;
    ScopedLock lock(m_Lock);
    int32_t replaced;
    if (!RoomFor(Cut(name), replaced))
        return MountAlreadyServed;
    MountPoint* mount = new (Mem::GetSmallAlloc()) MountDisk(name, drive);
    if (!mount)
        return MountFailed;
    // Reached only when the new mount exists, so a failed allocation leaves a platform mount of
    // the same name in place.
    Insert(mount, replaced);
    return MountOk;
}

FileManager::MountResultCodes FileManager::Mount(const char* name, const char* target)
{
    ScopedLock lock(m_Lock);
    // The target may lie under the platform mount being replaced: it is
    // resolved first, the replaced mount dropped only once the alias is made.
    int32_t replaced;
    if (!RoomFor(Cut(name), replaced))
        return MountAlreadyServed;
    const std::string_view targetKey = Cut(target);
    const int32_t index = Search(targetKey);
    if (index < 0)
        return MountTargetNotFound;
    const MountPoint& served = *m_Mounts[index];

    std::string after;
    // The target's part below its mount may not climb out of that mount; such a target counts as
    // not found.
    if (!native::NormalizeTail(targetKey.substr(served.GetName().size()), after))
        return MountTargetNotFound;

    std::string remainder;
    RefPtr<MountPoint> disk;
    if (served.GetKind() == MountPoint::KindDisk) {
        char local[kPathSize] = {};
        const std::string targetCopy(targetKey);
        // The drive is asked for the whole target path first; if it has no local form of its own,
        // the cleaned part below the mount serves.
        if (DriveOf(served)->ResolveLocalPath(targetCopy.c_str(), local))
            remainder = local;
        else
            remainder = after;
        disk = m_Mounts[index];
    } else {
        const MountAlias& alias = static_cast<const MountAlias&>(served);
        // An alias of an alias is flattened here. If "/b/" stands for disk "/a/" with remainder
        // "x/", then an alias on "/b/y/" gets the remainder "x/y/" and disk "/a/" directly, and
        // DriveOf needs no loop.
        remainder = std::string(alias.GetRemainder()) + after;
        disk = alias.GetMount();
    }
    MountPoint* mount = new (Mem::GetSmallAlloc()) MountAlias(name, target, disk, remainder.c_str());
    if (!mount)
        return MountFailed;
    Insert(mount, replaced);
    return MountOk;
}

void FileManager::MountPlatform(const char* name, RefPtr<DiskDrive> drive)
{
    // A refused mount is passed over in silence: the name stays with the mount that already serves
    // it, and that one is not marked.
    if (Mount(name, std::move(drive)) == MountOk)
        MarkPlatform(name);
}

void FileManager::MountPlatform(const char* name, const char* target)
{
    if (Mount(name, target) == MountOk)
        MarkPlatform(name);
}

void FileManager::MarkPlatform(const char* name)
{
    const int32_t index = Search(Cut(name));
    // The exact name is required, because Search may return a shorter mount that merely serves the
    // name. The mark is what lets RoomFor give this entry up to a later mount of the same name.
    if (index >= 0 && NameOf(m_Mounts[index]) == Cut(name))
        m_Mounts[index]->m_Platform = true;
}

FileManager::MountResultCodes FileManager::LinkMount(const char* name, const char* target)
{
    ScopedLock lock(m_Lock);
    const int32_t index = Search(Cut(name));
    if (index < 0)
        return MountNotFound;
    // The link is attached to the mount that serves the name, which may be shorter than the name
    // itself.
    MountPoint& served = *m_Mounts[index];
    MountPoint* link;
    if (served.GetKind() == MountPoint::KindDisk) {
        PathObject resolved;
        Resolve(target, resolved);
        link = new (Mem::GetSmallAlloc()) MountDisk(target, resolved.GetDrive());
    } else {
        const MountAlias& alias = static_cast<const MountAlias&>(served);
        // The link bears the target's name but keeps the served alias's remainder. Resolve needs
        // that remainder to know how much of the local path to strip, and looks the target up
        // again by name on each request.
        link = new (Mem::GetSmallAlloc())
            MountAlias(target, alias.GetTarget().c_str(), alias.GetMount(), alias.GetRemainder().c_str());
    }
    if (!link)
        return MountFailed;
    // Links are kept outside the mount table, so Search never finds them; they matter only as
    // alternatives, in the order they were added here.
    served.m_Links.push_back(RefPtr<MountPoint>(link));
    return MountOk;
}

FileManager::MountResultCodes FileManager::Unmount(const char* name)
{
    ScopedLock lock(m_Lock);
    // Not an exact match: the longest mount that is a prefix of the name is the one removed.
    const int32_t index = Search(Cut(name));
    if (index < 0)
        return MountNotFound;
    m_Mounts.erase(m_Mounts.begin() + index);
    return MountOk;
}

FileManager::MountResultCodes FileManager::FindMount(const char* name, RefPtr<MountPoint>& out)
{
    out.Reset();
    ScopedLock lock(m_Lock);
    const int32_t index = Search(Cut(name));
    if (index < 0)
        return MountNotFound;
    out = m_Mounts[index];
    return MountOk;
}

FileManager::MountResultCodes FileManager::ResolveVirtualPath(const char* path, PathObject& out) const
{
    // Folds every failure, an escaping or overlong path included, into PathNotResolved; callers
    // that need the difference use CheckVirtualPath.
    return Resolve(path, out) == 0 ? MountOk : PathNotResolved;
}

bool FileManager::IsPlatformPath(const char* path) const
{
    ScopedLock lock(m_Lock);
    PathObject resolved;
    BasicString clean;
    uint32_t mountLength = 0;
    if (!path || Resolve(path, resolved, &clean, &mountLength) != MountOk)
        return false;
    // Searching for the mount's own name finds the same entry Resolve used. The lock is held
    // across both steps, so the table cannot change between them.
    const int32_t index = Search(std::string_view(clean).substr(0, mountLength));
    return index >= 0 && m_Mounts[index]->IsPlatform();
}

void FileManager::CheckVirtualPath(const char* path) const
{
    PathObject resolved;
    const int32_t code = Resolve(path ? path : "", resolved);
    if (code != MountOk)
        ThrowUnresolved(code, resolved, DiskDrive::ErrorVirtualPathNotFound);
}

int32_t FileManager::Resolve(const char* path, PathObject& out, BasicString* normalised,
                             uint32_t* mountLength) const
{
    ScopedLock lock(m_Lock);
    out.Clear();
    // Set before anything can fail, so that an exception built from this object names the path
    // that was asked for.
    out.SetVirtualPath(path);

    // The scan stops at kPathSize, one above kMaxPath, so an overlong path is refused below
    // without being read to its end. The path must not be null.
    const size_t length = strnlen(path, kPathSize);
    const size_t prefix = path[0] == '/' ? 0 : std::strlen(m_CurrentDirectory);
    if (prefix + length > kMaxPath)
        return kPathTooLong;
    char absolute[kPathSize];
    if (path[0] == '/') {
        StringCopy(absolute, path, kMaxPath, kPathSize);
    } else {
        // The two parts are joined as they stand, with no separator added: "/a/" and "f" give
        // "/a/f".
        StringCopy(absolute, m_CurrentDirectory, kMaxPath, kPathSize);
        StringAppend(absolute, path, kMaxPath, kPathSize);
    }

    // The mount is chosen before ".." is cleaned away. With only "/a/" and "/b/" mounted,
    // "/a/../b/f" therefore belongs to "/a/" and fails as escaping instead of reaching "/b/".
    const int32_t index = Search(absolute);
    if (index < 0)
        return PathNotResolved;
    const MountPoint& mount = *m_Mounts[index];
    const std::string_view name(mount.GetName());

    // The part below the mount is cleaned by whole components; it may not
    // climb above the mount's root.
    std::string tail;
    if (!native::NormalizeTail(std::string_view(absolute).substr(name.size()), tail))
        return kPathEscapes;
    const size_t cleanLength = name.size() + tail.size();
    // Keeps the two copies below and the closing zero within the buffer.
    if (cleanLength > kMaxPath)
        return kPathTooLong;
    // Every path resolves on its way to the disk: the whole cleaned path is
    // put together here rather than in a string of its own.
    char clean[kPathSize];
    std::memcpy(clean, name.data(), name.size());
    std::memcpy(clean + name.size(), tail.data(), tail.size());
    clean[cleanLength] = '\0';

    char local[kPathSize] = {};
    if (mount.GetKind() == MountPoint::KindDisk) {
        if (!DriveOf(mount)->ResolveLocalPath(clean, local))
            StringCopy(local, tail.c_str(), kMaxPath, kPathSize);
    } else {
        const BasicString& remainder = static_cast<const MountAlias&>(mount).GetRemainder();
        // A short alias can stand for a long remainder, so a path that fitted above may outgrow
        // the limit here. Without this test StringAppend would cut it and the result would name
        // another file.
        if (remainder.size() + tail.size() > kMaxPath)
            return kPathTooLong;
        StringCopy(local, remainder.c_str(), kMaxPath, kPathSize);
        StringAppend(local, tail.c_str(), kMaxPath, kPathSize);
    }
    out.SetDrive(DriveOf(mount));
    out.SetLocalPath(local);
    out.SetVirtualPath(path);
    // Both optional results are written only once the path has resolved; on failure they keep
    // their old values.
    if (normalised)
        *normalised = clean;
    if (mountLength)
        *mountLength = static_cast<uint32_t>(name.size());

    // The same request under each link, in link order.
    for (const RefPtr<MountPoint>& link : mount.GetLinks()) {
        RefPtr<PathObject> alternative(new PathObject);
        // An alternative that cannot be allocated is left out, and the main result still stands.
        if (!alternative)
            continue;
        if (link->GetKind() == MountPoint::KindAlias) {
            PathObject target;
            Resolve(link->GetName().c_str(), target);
            std::string virtualPath(target.GetVirtualPath());
            virtualPath += tail;
            alternative->SetVirtualPath(virtualPath.c_str());
            // The local path carries the remainder of the alias the link was
            // made on; what follows it is the request's own part.
            const std::string_view remainder(static_cast<const MountAlias&>(*link).GetRemainder());
            std::string_view own(out.GetLocalPath());
            // With the remainder "x/", a request whose local path is "x/f" leaves "f", which is
            // then put behind the target's local path. The minimum keeps the cut within the
            // string.
            own.remove_prefix(std::min(remainder.size(), own.size()));
            std::string localPath(target.GetLocalPath());
            localPath += own;
            alternative->SetLocalPath(localPath.c_str());
            alternative->SetDrive(target.GetDrive());
        } else {
            std::string virtualPath(link->GetName());
            // Under a disk mount's link, the main local path is used unchanged on the other drive;
            // only the virtual path gets the link's name in front.
            virtualPath += out.GetLocalPath();
            alternative->SetVirtualPath(virtualPath.c_str());
            alternative->SetLocalPath(out.GetLocalPath());
            alternative->SetDrive(static_cast<const MountDisk&>(*link).GetDrive());
        }
        out.AddLink(alternative);
    }
    return MountOk;
}

void FileManager::ThrowUnresolved(int32_t code, const PathObject& path, DiskDrive::DiskError error)
{
    if (code == kPathEscapes)
        throw FileException(native::kPathEscapes, path, DiskDrive::ErrorAccessDenied);
    if (code == kPathTooLong)
        throw FileException("Path longer than 255 characters", path, DiskDrive::ErrorPathNotFound);
    // Also reached with MountOk, when the path resolved but no file or drive was found; only this
    // case uses the error passed in. Callers rely on this method never returning.
    throw FileNotFoundException("Virtual path not found", path, error);
}

File* FileManager::OpenFile(const char* path, uint32_t flags)
{
    // Reading is tested first, so flags that ask for both reading and writing take the read route,
    // which opens files through OpenExistingFile and tries the links too.
    if (flags & File::ReadAccess)
        return OpenReadFile(path, flags);
    if (flags & File::WriteAccess)
        return OpenWriteFile(path, flags);
    throw Exception("Bad OpenFlags");
}

File* FileManager::OpenReadFile(const char* path, uint32_t flags)
{
    ScopedLock lock(m_Lock);
    PathObject resolved;
    const int32_t code = Resolve(path, resolved);
    File* file = nullptr;
    if (code == MountOk && OpenResolved(resolved, flags, file))
        return file;
    ThrowUnresolved(code, resolved, DiskDrive::ErrorPathNotFound);
}

bool FileManager::OpenExistingFile(const char* path, uint32_t flags, File*& file)
{
    ScopedLock lock(m_Lock);
    // Reading only: other flags are refused as OpenFile refuses flags that
    // ask for neither reading nor writing, for a file that is there.
    if (!(flags & File::ReadAccess)) {
        if (FileExists(path))
            throw Exception("Bad OpenFlags");
        return false;
    }
    PathObject resolved;
    // Paths that do not resolve, overlong or escaping ones among them, give false here, where
    // OpenReadFile throws.
    return Resolve(path, resolved) == MountOk && OpenResolved(resolved, flags, file);
}

bool FileManager::OpenResolved(const PathObject& resolved, uint32_t flags, File*& file)
{
    // The main drive comes first, then the alternatives in link order; the first one that has the
    // file wins. Drives can be null and are tested before use.
    if (RefPtr<DiskDrive> drive = resolved.GetDrive(); drive && drive->OpenExistingFile(resolved, flags, file))
        return true;
    for (const RefPtr<PathObject>& alternative : resolved.GetLinks()) {
        if (RefPtr<DiskDrive> drive = alternative->GetDrive(); drive && drive->OpenExistingFile(*alternative, flags, file))
            return true;
    }
    return false;
}

File* FileManager::OpenWriteFile(const char* path, uint32_t flags)
{
    ScopedLock lock(m_Lock);
    PathObject resolved;
    const int32_t code = Resolve(path, resolved);
    // Links are not consulted, so a new file always goes to the drive of the mount that serves the
    // path.
    if (code != MountOk || !resolved.GetDrive())
        ThrowUnresolved(code, resolved, DiskDrive::ErrorPathNotFound);
    return resolved.GetDrive()->OpenFile(resolved, flags);
}

bool FileManager::FileExists(const char* path) const
{
    ScopedLock lock(m_Lock);
    PathObject resolved;
    if (Resolve(path, resolved) != MountOk)
        return false;
    if (RefPtr<DiskDrive> drive = resolved.GetDrive(); drive && drive->FileExists(resolved))
        return true;
    for (const RefPtr<PathObject>& alternative : resolved.GetLinks()) {
        if (RefPtr<DiskDrive> drive = alternative->GetDrive(); drive && drive->FileExists(*alternative))
            return true;
    }
    return false;
}

bool FileManager::DirectoryExists(const char* path) const
{
    ScopedLock lock(m_Lock);
    PathObject resolved;
    if (Resolve(path, resolved) != MountOk || !resolved.GetDrive())
        return false;
    return resolved.GetDrive()->DirectoryExists(resolved);
}

void FileManager::GetDirectoryList(const char* pattern, List<PathObject>& out) const
{
    ScopedLock lock(m_Lock);
    PathObject resolved;
    // A pattern that does not resolve adds nothing to the list and raises no error.
    if (Resolve(pattern, resolved) == MountOk && resolved.GetDrive())
        resolved.GetDrive()->GetDirectoryList(resolved, out);
}

void FileManager::GetFileList(const char* pattern, List<PathObject>& out) const
{
    ScopedLock lock(m_Lock);
    PathObject resolved;
    if (Resolve(pattern, resolved) == MountOk && resolved.GetDrive())
        resolved.GetDrive()->GetFileList(resolved, out);
}

void FileManager::CreateDirectory(const char* path, bool recursive)
{
    // Works on the singleton whatever object it is called on.
    FileManager& self = Instance();
    ScopedLock lock(self.m_Lock);
    PathObject resolved;
    BasicString whole;
    uint32_t mountLength = 0;
    const int32_t code = self.Resolve(path, resolved, &whole, &mountLength);
    if (code != MountOk || !resolved.GetDrive())
        ThrowUnresolved(code, resolved, DiskDrive::ErrorVirtualPathNotFound);

    if (!recursive) {
        // Uses the cleaned absolute path, so the current directory is not put in front a second
        // time.
        if (!self.DirectoryExists(whole.c_str()))
            resolved.GetDrive()->CreateDirectory(resolved);
        return;
    }
    // The mount's own folder (it may have been removed since the mount),
    // then every folder below it, from the top down, keeping the case given.
    auto createOne = [&self](const BasicString& folder) {
        if (self.DirectoryExists(folder.c_str()))
            return;
        PathObject step;
        const int32_t stepCode = self.Resolve(folder.c_str(), step);
        if (stepCode != MountOk || !step.GetDrive())
            ThrowUnresolved(stepCode, step, DiskDrive::ErrorVirtualPathNotFound);
        step.GetDrive()->CreateDirectory(step);
    };
    // For "/a/x/y" under the mount "/a/", the calls are "/a/", then "/a/x/" at the slash with
    // index 4, and last "/a/x/y", which has no closing slash. Folders already made stay if a later
    // step throws.
    createOne(whole.substr(0, mountLength));
    for (size_t at = mountLength; at < whole.size(); ++at) {
        if (whole[at] == '/')
            createOne(whole.substr(0, at + 1));
    }
    if (whole.size() > mountLength && whole.back() != '/')
        createOne(whole);
}

void FileManager::DeleteDirectory(const char* path)
{
    FileManager& self = Instance();
    ScopedLock lock(self.m_Lock);
    // Only a folder that exists is removed: a path under no mount, or one
    // that climbs out of its mount, names no folder, so there is nothing to do.
    if (!self.DirectoryExists(path))
        return;
    PathObject resolved;
    const int32_t code = self.Resolve(path, resolved);
    if (code != MountOk || !resolved.GetDrive())
        ThrowUnresolved(code, resolved, DiskDrive::ErrorVirtualPathNotFound);
    resolved.GetDrive()->DeleteDirectory(resolved);
}

void FileManager::DeleteFile(const char* path)
{
    ScopedLock lock(m_Lock);
    PathObject resolved;
    const int32_t code = Resolve(path, resolved);
    if (code != MountOk || !resolved.GetDrive())
        ThrowUnresolved(code, resolved, DiskDrive::ErrorVirtualPathNotFound);
    resolved.GetDrive()->DeleteFile(resolved);
}

void FileManager::RenameFile(const char* from, const char* to)
{
    ScopedLock lock(m_Lock);
    PathObject source;
    PathObject target;
    const int32_t sourceCode = Resolve(from, source);
    if (sourceCode != MountOk || !source.GetDrive())
        ThrowUnresolved(sourceCode, source, DiskDrive::ErrorVirtualPathNotFound);
    const int32_t targetCode = Resolve(to, target);
    if (targetCode != MountOk || !target.GetDrive())
        ThrowUnresolved(targetCode, target, DiskDrive::ErrorVirtualPathNotFound);
    // Both ends are resolved before anything changes. The drive objects themselves are compared,
    // so two mounts that share one drive can exchange files, while a move between drives is
    // refused.
    if (source.GetDrive() != target.GetDrive())
        throw FileException("Access denied", target, DiskDrive::ErrorAccessDenied);
    source.GetDrive()->RenameFile(source, target);
}

FileManager::MountResultCodes FileManager::SetCurrentDirectory(const char* path)
{
    ScopedLock lock(m_Lock);
    // A directory that does not exist leaves the current one unchanged.
    if (!DirectoryExists(path))
        return PathNotResolved;
    StringCopy(m_CurrentDirectory, path, kMaxPath, kPathSize);
    return MountOk;
}

void FileManager::GetCurrentDirectory(char* buffer, uint32_t size) const
{
    // A size of 0 would wrap in size - 1, and there would be no room even for the terminating
    // zero.
    if (size == 0)
        return;
    ScopedLock lock(m_Lock);
    StringCopy(buffer, m_CurrentDirectory, size - 1, size);
}

void FileManager::ResolveLocalPath(const char* local, char* out, uint32_t size)
{
    if (size == 0)
        return;
    StringCopy(out, local, size - 1, size);
    for (char* c = out; *c; ++c) {
        // Names on this system are UTF-8, whose lead bytes overlap the Latin-1
        // capitals: only ASCII is folded, as the case-insensitive lookup does.
        if (*c >= 'A' && *c <= 'Z')
            *c = static_cast<char>(*c + ('a' - 'A'));
        else if (*c == '\\')
            *c = '/';
    }
    // Turns a drive letter into a leading folder: "C:\Dir" has become "c:/dir" by now and ends as
    // "/c/dir". The length stays the same, so no further bounds check is needed.
    if (out[0] != '\0' && out[1] == ':') {
        const char letter = out[0];
        out[0] = '/';
        out[1] = letter;
    }
}

} // namespace oxa
