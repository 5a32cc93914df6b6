/*
 * Mounts a bigfile by reading its whole index into a sorted map, then serves names from the map
 * and bytes from the data file. Create picks the layout and opens both parts; the constructor runs
 * ReadIndex, which checks each entry before storing it, so later code uses offsets and sizes
 * unchecked. The map does not change after construction, so lookups take no lock, while the data
 * file's position is shared by the open files, so reads do. Folders exist only as prefixes of
 * names.
 */
#include <bigfile/DiskDrive_BigFile.h>
#include <bigfile/File_BigFile.h>

#include "HostOrder.h"

#include <base/Exception.h>
#include <base/File.h>
#include <base/FileException.h>
#include <base/FileManager.h>
#include <base/FileStream.h>
#include <base/PathObject.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace oxa {

namespace {

using bigfile::HostOrderReader;
using bigfile::kEntryHeaderSize;
using bigfile::kLengthWordSize;

[[noreturn]] void Refuse(const char* reason, const char* bigfile)
{
    PathObject path;
    path.SetVirtualPath(bigfile);
    path.SetLocalPath(bigfile);
    throw FileException(reason, path, DiskDrive::ErrorUnknown);
}

// The text that every name inside the folder `local` begins with: the root
// (the empty path) covers everything, any other folder ends with "/".
BasicString FolderPrefix(const char* local)
{
    BasicString prefix(local);
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    return prefix;
}

// Calls visit(remainder) for every name below `prefix`, in name order. The
// names that share a prefix are neighbours in the map, from the first one
// not ordered before it.
template <class Visit>
void ForEachBelow(const DiskDrive_BigFile::EntryMap& entries, std::string_view prefix, Visit visit)
{
    // With the names "a/deep/z", "a/x", "a/y" and "ab/c", the prefix "a/" visits the first three
    // and stops at the fourth.
    for (auto it = entries.lower_bound(prefix); it != entries.end(); ++it) {
        const std::string_view name(it->first);
        if (!name.starts_with(prefix))
            break;
        visit(name.substr(prefix.size()));
    }
}

PathObject ListedPath(std::string_view virtualName, std::string_view localName)
{
    PathObject listed;
    listed.SetVirtualPath(BasicString(virtualName).c_str());
    listed.SetLocalPath(BasicString(localName).c_str());
    return listed;
}

} // namespace

bool DiskDrive_BigFile::NameLess::operator()(std::string_view left, std::string_view right) const
{
    // Equal bytes compare alike either way: only the first difference needs
    // the signed view.
    const size_t common = std::min(left.size(), right.size());
    // Stops at the first differing byte or at the end of the shorter name, which then sorts first:
    // "a" before "a/x". A byte 0xC3 counts as -61 and so comes before 'a', 97.
    const auto [l, r] = std::mismatch(left.data(), left.data() + common, right.data());
    if (l == left.data() + common)
        return left.size() < right.size();
    return static_cast<signed char>(*l) < static_cast<signed char>(*r);
}

DiskDrive_BigFile* DiskDrive_BigFile::Create(const char* name)
{
    FileManager& files = FileManager::Instance();
    const bool oneFile = files.FileExists(name);
    const BasicString base(name);
    InputFileStream index((base + (oneFile ? "" : ".fat")).c_str());
    std::unique_ptr<File> data(
        files.OpenFile((base + (oneFile ? "" : ".big")).c_str(), File::ReadAccess | File::OpenExisting));
    DiskDrive_BigFile* drive = new DiskDrive_BigFile(index, std::move(data), oneFile, name);
    if (!drive)
        throw MemoryException();
    return drive;
}

DiskDrive_BigFile::DiskDrive_BigFile(InputFileStream& index, std::unique_ptr<File> data, bool oneFile,
                                     const char* name)
    : m_DataFile(std::move(data))
{
    // m_DataFile is already set: ReadIndex needs its size, and if ReadIndex throws, the finished
    // members are destroyed and the file with them.
    ReadIndex(index, oneFile, name);
}

DiskDrive_BigFile::~DiskDrive_BigFile() = default;

void DiskDrive_BigFile::ReadIndex(InputFileStream& index, bool oneFile, const char* name)
{
    // Nothing below is read or allocated before it is known to lie inside
    // the index, and the index inside its file.
    HostOrderReader reader(&index, nullptr);
    const uint64_t indexFileSize = index.GetSize();
    uint64_t end = indexFileSize;
    if (oneFile) {
        if (indexFileSize < kLengthWordSize)
            Refuse("The bigfile is too short to hold its index length", name);
        uint32_t length = 0;
        reader.Serialize(length);
        // The first test cannot wrap, as the file holds at least 4 bytes; the second keeps length
        // + 4 within 32 bits. A length of 24 in a file of 100 bytes gives a data base of 28 and 72
        // bytes of data.
        if (length > indexFileSize - kLengthWordSize || length > UINT32_MAX - kLengthWordSize)
            Refuse("The bigfile's index length reaches past the end of the file", name);
        m_DataBase = length + kLengthWordSize;
        end = m_DataBase;
    } else if (indexFileSize > UINT32_MAX) {
        Refuse("The bigfile's index is too large", name);
    }
    const uint64_t dataFileSize = m_DataFile->GetFileSize();
    // A data file that ends before the data base counts as 0 bytes; a plain subtraction would wrap
    // to a huge size and let entries pass.
    const uint64_t dataSize = dataFileSize > m_DataBase ? dataFileSize - m_DataBase : 0;

    while (index.GetPosition() < end) {
        const uint64_t left = end - index.GetPosition();
        if (left < kEntryHeaderSize)
            Refuse("An entry of the bigfile's index is cut by the end of the index", name);
        uint32_t offset = 0;
        uint32_t size = 0;
        uint32_t nameLength = 0;
        index.Skip(4);
        reader.Serialize(offset);
        reader.Serialize(size);
        index.Skip(4);
        reader.Serialize(nameLength);
        // Tested before the name is allocated, so the length word cannot ask for more than the
        // index holds; 0 would leave back() below without a character.
        if (nameLength == 0 || nameLength > left - kEntryHeaderSize)
            Refuse("A name length of the bigfile's index is 0 or reaches past the end of the index", name);
        BasicString entryName(nameLength, '\0');
        if (index.Read(entryName.data(), nameLength) != nameLength)
            Refuse("An entry of the bigfile's index is cut by the end of the file", name);
        if (entryName.back() != '\0')
            Refuse("A name of the bigfile's index does not end with a zero byte", name);
        // Widened before adding, so 0xFFFFFFFF + 2 does not wrap to 1 and pass.
        if (uint64_t(offset) + size > dataSize)
            Refuse("An entry of the bigfile's index lies past the end of its data", name);
        // Names are zero-terminated: what follows the first zero is not part
        // of it.
        entryName.resize(std::strlen(entryName.c_str()));
        // emplace leaves an existing key alone, so of two entries with one name the first in the
        // index stays.
        m_Entries.emplace(std::move(entryName), Entry{offset, size});
    }
}

// A missing name throws whatever the flags say. The caller owns the file returned.
File* DiskDrive_BigFile::OpenFile(const PathObject& path, uint32_t flags)
{
    const auto found = m_Entries.find(std::string_view(path.GetLocalPath()));
    if (found == m_Entries.end())
        throw FileNotFoundException("File not found", path, ErrorFileNotFound);
    File* file = new File_BigFile(found->first.c_str(), this, found->second.m_Size, flags,
                                  uint64_t(m_DataBase) + found->second.m_Offset);
    if (!file)
        throw MemoryException();
    return file;
}

void DiskDrive_BigFile::DeleteFile(const PathObject&) {}

bool DiskDrive_BigFile::FileExists(const PathObject& path)
{
    return m_Entries.find(std::string_view(path.GetLocalPath())) != m_Entries.end();
}

bool DiskDrive_BigFile::DirectoryExists(const PathObject& path)
{
    const BasicString prefix = FolderPrefix(path.GetLocalPath());
    // The first name not ordered before the prefix settles it. For "a/d" the prefix is "a/d/" and
    // the first such name may be "a/deep/z", which does not start with it, so the folder does not
    // exist.
    const auto first = m_Entries.lower_bound(std::string_view(prefix));
    return first != m_Entries.end() && std::string_view(first->first).starts_with(prefix);
}

void DiskDrive_BigFile::GetDirectoryList(const PathObject& path, List<PathObject>& out)
{
    // Names in order put the names of one subfolder next to each other: a
    // folder is new when it differs from the one before.
    std::string_view previous;
    // Tells "no folder yet" from a first folder whose name is empty, as an entry "/x" gives at the
    // root; `previous` alone would match it and drop it.
    bool any = false;
    ForEachBelow(m_Entries, FolderPrefix(path.GetLocalPath()), [&](std::string_view rest) {
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos)
            return;
        const std::string_view folder = rest.substr(0, slash);
        if (any && folder == previous)
            return;
        out.push_back(ListedPath(BasicString("/") + BasicString(folder), folder));
        previous = folder;
        any = true;
    });
}

void DiskDrive_BigFile::GetFileList(const PathObject& path, List<PathObject>& out)
{
    ForEachBelow(m_Entries, FolderPrefix(path.GetLocalPath()), [&](std::string_view rest) {
        // An entry named "a/" leaves an empty remainder when "a" is listed and is skipped.
        if (!rest.empty() && rest.find('/') == std::string_view::npos)
            out.push_back(ListedPath(rest, rest));
    });
}

uint32_t DiskDrive_BigFile::CreateDirectory(const PathObject&) { return 0; }
uint32_t DiskDrive_BigFile::DeleteDirectory(const PathObject&) { return 0; }

uint32_t DiskDrive_BigFile::ReadData(void* buffer, uint32_t count, uint64_t position)
{
    // Seek and read are one step under the lock: another thread's seek between them would make
    // this read return bytes from the wrong place.
    ScopedLock lock(m_Lock);
    if (m_DataFile->Seek(File::SeekFromStart, position) != position)
        return 0;
    return m_DataFile->Read(buffer, count);
}

bool DiskDrive_BigFile::FlushData()
{
    ScopedLock lock(m_Lock);
    return m_DataFile->Flush();
}

} // namespace oxa
