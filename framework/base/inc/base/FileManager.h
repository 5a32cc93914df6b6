#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/CriticalSection.h>
#include <base/DiskDrive.h>
#include <base/FileErrorCallback.h>
#include <base/InstanceManager.h>
#include <base/Mem.h>
#include <base/PathObject.h>
#include <base/RefCounted.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <string_view>

namespace oxa {

class File;

// Turns virtual paths into a drive and a drive-local path through a table of
// mount points, and offers the file operations by virtual path. A mount point
// binds a virtual prefix to a drive (disk mount) or to another virtual path
// (alias); mounts may be linked to further virtual folders that reads and
// existence tests fall back to. One recursive lock guards the table and the
// current directory and is held across calls into drives; any thread may call.
class FileManager {
    OXA_GENERAL_ALLOCATION_OPERATORS
    friend class SingletonCreator;

public:
    static constexpr uint32_t kPathSize = 256;

    enum MountResultCodes : int32_t {
        MountOk = 0,
        MountAlreadyServed = 2,   // the name lies under an existing mount
        MountNotFound = 3,        // no mount serves the name
        MountTargetNotFound = 4,  // an alias target lies under no mount
        PathNotResolved = 5,      // the path lies under no mount / no such directory
        MountFailed = 6           // no memory for the mount point, or no drive; nothing was mounted
    };

    enum DiskType : int32_t { DiskOptical = 1, DiskRemovable = 2, DiskFixed = 3 };

    class MountPoint : public RefCounted {
        OXA_GENERAL_ALLOCATION_OPERATORS

    public:
        enum Kind : int32_t { KindAlias = 0, KindDisk = 1 };
        using LinkList = List<RefPtr<MountPoint>>;

        ~MountPoint() override = default;
        const BasicString& GetName() const { return m_Name; }
        Kind GetKind() const { return static_cast<Kind>(m_Kind); }
        const LinkList& GetLinks() const { return m_Links; }
        // Made by the file manager itself over the native file system
        // ("/mnt/", "/other/", a top-level folder's alias, "/exedir/",
        // "/appdir/"), not by a client.
        bool IsPlatform() const { return m_Platform; }

    protected:
        MountPoint(const char* name, Kind kind) : m_Name(name), m_Kind(kind) {}

    private:
        friend class FileManager;
        BasicString m_Name;
        int32_t m_Kind;
        LinkList m_Links;
        bool m_Platform = false;
    };

    class MountDisk : public MountPoint {
    public:
        MountDisk(const char* name, const RefPtr<DiskDrive>& drive) : MountPoint(name, KindDisk), m_Drive(drive) {}
        const RefPtr<DiskDrive>& GetDrive() const { return m_Drive; }

    private:
        RefPtr<DiskDrive> m_Drive;
    };

    // An alias points at a disk mount directly: one mounted under another
    // alias takes over that alias's disk mount and extends its remainder.
    class MountAlias : public MountPoint {
    public:
        MountAlias(const char* name, const char* target, const RefPtr<MountPoint>& mount, const char* remainder)
            : MountPoint(name, KindAlias), m_Target(target), m_Remainder(remainder), m_Mount(mount)
        {
        }
        const BasicString& GetTarget() const { return m_Target; }
        const BasicString& GetRemainder() const { return m_Remainder; }
        const RefPtr<MountPoint>& GetMount() const { return m_Mount; }

    private:
        BasicString m_Target;
        BasicString m_Remainder;
        RefPtr<MountPoint> m_Mount;
    };

    // A mounted volume: the virtual folder it is reached under and its label.
    class VolumeInformation : public RefCounted {
        OXA_GENERAL_ALLOCATION_OPERATORS

    public:
        VolumeInformation(const char* alias, const char* name) : m_Alias(alias), m_Name(name) {}
        VolumeInformation(const VolumeInformation& other)
            : RefCounted(other), m_Alias(other.m_Alias), m_Name(other.m_Name)
        {
        }
        VolumeInformation& operator=(const VolumeInformation& other)
        {
            m_Alias = other.m_Alias;
            m_Name = other.m_Name;
            return *this;
        }
        static VolumeInformation* Create(const char* alias, const char* name) { return new VolumeInformation(alias, name); }
        const char* Alias() const { return m_Alias.c_str(); }
        const char* Name() const { return m_Name.c_str(); }

    private:
        BasicString m_Alias;
        BasicString m_Name;
    };

    using MountTable = Vector<RefPtr<MountPoint>>;
    using CallbackList = List<RefPtr<FileErrorCallback>>;
    using VolumeList = List<RefPtr<VolumeInformation>>;

    static FileManager* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static FileManager& Instance() { return *GetSingletonInstance(); }
    static FileManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    // Mount table. A mount serves every path it is a prefix of; the longest
    // such mount is the one found. A client's mount under the very name of a
    // platform mount replaces it (a native top-level folder named "/save"
    // does not keep the game's "/save/" from being mounted); under any other
    // served name it is refused.
    MountResultCodes Mount(const char* name, RefPtr<DiskDrive> drive);
    MountResultCodes Mount(const char* name, const char* target);
    MountResultCodes LinkMount(const char* name, const char* target);
    MountResultCodes Unmount(const char* name);
    MountResultCodes FindMount(const char* name, RefPtr<MountPoint>& out);
    MountTable::const_iterator Begin() const { return m_Mounts.begin(); }
    MountTable::const_iterator End() const { return m_Mounts.end(); }

    // Fills out (whose links are appended to, not replaced). A path whose ".."
    // steps would climb above its mount's root does not resolve.
    MountResultCodes ResolveVirtualPath(const char* path, PathObject& out) const;
    // Whether the path resolves through a platform mount, that is to the
    // native file system outside every folder a client mounted. Paths read
    // from data that name where files are written are refused when it does.
    bool IsPlatformPath(const char* path) const;
    // Throws the file exception an operation on the path would meet when it
    // cannot be resolved: under no mount, climbing out of its mount, or
    // longer than a path object holds.
    void CheckVirtualPath(const char* path) const;

    // A path that no mount serves reaches no drive, whatever the operation:
    // the opens, creations, removals and renames throw "Virtual path not
    // found", the tests answer false and the listings list nothing.

    // Opens by virtual path; the caller owns the file. Reads fall back to the
    // mount's links when the file is missing.
    File* OpenFile(const char* path, uint32_t flags);
    // Opens for reading as OpenFile does, but answers false instead of
    // throwing when the path resolves to no file (or does not resolve).
    // Flags without reading are refused ("Bad OpenFlags") for a file that
    // is there.
    bool OpenExistingFile(const char* path, uint32_t flags, File*& file);
    bool FileExists(const char* path) const;
    bool DirectoryExists(const char* path) const;
    void GetDirectoryList(const char* pattern, List<PathObject>& out) const;
    void GetFileList(const char* pattern, List<PathObject>& out) const;
    void CreateDirectory(const char* path, bool recursive);
    // Removes an empty folder; a folder that is not there under its mount is
    // left alone.
    void DeleteDirectory(const char* path);
    void DeleteFile(const char* path);
    // Moves a file within one drive, replacing the target in one step; paths
    // on two drives are refused ("Access denied").
    void RenameFile(const char* from, const char* to);

    MountResultCodes SetCurrentDirectory(const char* path);
    void GetCurrentDirectory(char* buffer, uint32_t size) const;

    // Native name to virtual form: lower-cased (ASCII), "\" to "/", and a
    // leading drive letter "x:" to "/x".
    static void ResolveLocalPath(const char* local, char* out, uint32_t size);

    CallbackList& GetReadErrorCallbacks() { return m_ReadErrorCallbacks; }

    // Platform mounts: "/mnt/" and "/other/" over the native drive, and an
    // alias for every top-level folder, so that absolute native paths are
    // virtual paths too. Repeating it follows folders that came or went.
    void AutoMount();
    // Appends the mounted volumes of the type, in the order of the system's
    // mount table.
    void GetVolumeInformation(DiskType type, VolumeList& out) const;
    static bool GetDiskFreeSpaceEx(const char* directory, uint64_t& freeToCaller, uint64_t& total,
                                   uint64_t& totalFree);

    // The virtual path under which a native absolute path is reached.
    BasicString NativeToVirtual(const char* native) const;

private:
    FileManager();
    ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    static FileManager* CreateSingletonInstance();

    // Internal resolution result beyond the public codes.
    static constexpr int32_t kPathEscapes = 7;
    // A path longer than a path object holds: refused rather than cut, since
    // a cut path names another file.
    static constexpr int32_t kPathTooLong = 8;

    // Resolves and also gives the absolute virtual text in normal form (mount
    // name followed by the cleaned remainder) and the length of the mount
    // name in it, used to walk parent folders.
    int32_t Resolve(const char* path, PathObject& out, BasicString* normalised = nullptr,
                    uint32_t* mountLength = nullptr) const;
    // Index of the mount serving key (longest prefix), or -1.
    int32_t Search(std::string_view key) const;
    uint32_t InsertPosition(std::string_view name) const;
    // Whether a mount may be made under the name: none serves it, or only a
    // platform mount of that very name, whose index is given in `replaced`
    // (-1 otherwise).
    bool RoomFor(std::string_view name, int32_t& replaced) const;
    // Puts a new mount into the table in place of the replaced one.
    void Insert(MountPoint* mount, int32_t replaced);
    // The platform's own mounts: made as clients make theirs, then marked.
    void MountPlatform(const char* name, RefPtr<DiskDrive> drive);
    void MountPlatform(const char* name, const char* target);
    void MarkPlatform(const char* name);
    // Throws the file exception that goes with a failed resolution.
    [[noreturn]] static void ThrowUnresolved(int32_t code, const PathObject& path, DiskDrive::DiskError error);

    File* OpenReadFile(const char* path, uint32_t flags);
    // Opens the file at the resolved path or, when it is missing there,
    // under the first of its links that holds it; false if none does.
    static bool OpenResolved(const PathObject& resolved, uint32_t flags, File*& file);
    File* OpenWriteFile(const char* path, uint32_t flags);

    void MountApplicationDirectories();
    void InitCurrentDirectory();

    CallbackList m_ReadErrorCallbacks;
    char m_CurrentDirectory[kPathSize];
    MountTable m_Mounts;
    mutable CriticalSection m_Lock;

    static FileManager* ms_SingletonInstance;
};

} // namespace oxa
