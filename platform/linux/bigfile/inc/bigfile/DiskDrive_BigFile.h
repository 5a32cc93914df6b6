#pragma once

#include <base/ContainerAllocator.h>
#include <base/CriticalSection.h>
#include <base/DiskDrive.h>
#include <base/String.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace oxa {

class File;
class InputFileStream;

// A bigfile mounted as a read-only drive. A bigfile is a data file holding
// many files back to back and an index giving each one's name, offset and
// size, either as two files (name + ".fat" beside name + ".big") or as one
// file whose first word is the length of the index that follows it. Both are
// opened through the file manager, so a bigfile may itself lie on any mounted
// drive.
//
// The index is read once, when the drive is made, and checked against the
// files that hold it: an index that does not fit raises the file exception
// naming the bigfile, and no drive is made. The data file stays open for the
// drive's lifetime; every read of an archived file is a seek and a read of it
// made under the drive's lock, so files of one drive may be read from several
// threads. The drive must outlive the files opened on it.
//
// Names are looked up exactly, as they stand in the index: an archive's
// names are the ones the game asks for, so no case-insensitive fallback.
class DiskDrive_BigFile : public DiskDrive {
public:
    // Orders names as zero-terminated byte strings with the bytes taken as
    // signed; that order is also the listing order.
    struct NameLess {
        using is_transparent = void;
        bool operator()(std::string_view left, std::string_view right) const;
    };

    struct Entry {
        uint32_t m_Offset; // from the data base
        uint32_t m_Size;
    };
    using EntryMap = Map<BasicString, Entry, NameLess>;

    // Opens the bigfile `name` by virtual path: the one-file layout when a
    // file of exactly that name exists, otherwise name + ".fat" and name +
    // ".big". A missing file raises "File not found".
    static DiskDrive_BigFile* Create(const char* name);

    // Reads the index from `index` (at its start) and takes ownership of the
    // data file, which it deletes even when the index is refused. In the
    // one-file layout `index` and `data` are two openings of the same file.
    // `name` names the bigfile in the exceptions of a refused index.
    DiskDrive_BigFile(InputFileStream& index, std::unique_ptr<File> data, bool oneFile, const char* name);
    ~DiskDrive_BigFile() override;
    DiskDrive_BigFile(const DiskDrive_BigFile&) = delete;
    DiskDrive_BigFile& operator=(const DiskDrive_BigFile&) = delete;

    File* OpenFile(const PathObject& path, uint32_t flags) override;
    // Archives are read-only: deleting and folder changes do nothing.
    void DeleteFile(const PathObject& path) override;
    bool FileExists(const PathObject& path) override;
    // A local path names a folder whether or not it ends with "/": "a" and
    // "a/" both cover "a/x", and neither covers "ab/c". The empty path is the
    // root and covers every entry.
    bool DirectoryExists(const PathObject& path) override;
    // The first components of the names below the folder that have more
    // below them, each once, with a "/" in front of the virtual name.
    void GetDirectoryList(const PathObject& path, List<PathObject>& out) override;
    // The names directly inside the folder.
    void GetFileList(const PathObject& path, List<PathObject>& out) override;
    uint32_t CreateDirectory(const PathObject& path) override;
    uint32_t DeleteDirectory(const PathObject& path) override;

    // Seeks the data file to `position` and reads, both under the drive's
    // lock; answers the bytes read.
    uint32_t ReadData(void* buffer, uint32_t count, uint64_t position);
    bool FlushData();

    const EntryMap& GetEntries() const { return m_Entries; }
    // Where entry offsets count from in the data file: 0 for two files, the
    // index length + 4 for one.
    uint32_t GetDataBase() const { return m_DataBase; }

private:
    void ReadIndex(InputFileStream& index, bool oneFile, const char* name);

    EntryMap m_Entries;
    std::unique_ptr<File> m_DataFile;
    uint32_t m_DataBase = 0;
    CriticalSection m_Lock;
};

} // namespace oxa
