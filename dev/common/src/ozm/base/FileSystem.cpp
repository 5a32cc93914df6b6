/*
 * Keeps the directory of a bundle as a tree of named entries and moves it to and from a
 * serializer. FileSystem::Serialize handles the header and then the root, from which the
 * directories recurse into their subdirectories and files. Path lookups share Walk, which follows
 * the directory components and leaves the last one to the caller. Directories own their entries,
 * and the entries point back to their parent so that a full path can be rebuilt. Malformed data
 * ends in an exception from Fail. Serialize does not call CheckBounds, which needs the bundle size
 * and a directory that is already loaded.
 */
#include <ozm_base/CStringUtil.h>
#include <ozm_base/FileSystem.h>
#include <ozm_base/Filename.h>

#include "Owned.h"

#include <base/Exception.h>
#include <base/PathObject.h>
#include <base/Serializer.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace ozm_base {

namespace {

// Never returns, and the checks below rely on that: they carry on after the call as if the
// condition were excluded.
void Fail(const char* what)
{
    char message[256];
    std::snprintf(message, sizeof(message), "Bundle directory: %s", what);
    throw oxa::Exception(message);
}

void SerializeU32(oxa::Serializer& serializer, uint32_t& value)
{
    serializer.Serialize(value);
}

// Characters as an 8-bit array; a reader that delivers fewer is an error.
void SerializeChars(oxa::Serializer& serializer, char* text, uint32_t count)
{
    if (count && serializer.Serialize(text, count, 1) != count)
        Fail("the data ends inside a name.");
}

// Applied to the names of entries being read. A "/" inside a name would be taken for a separator
// by the path lookups, and a zero byte would end the name early in the functions that take C
// strings.
bool IsUsableName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

} // namespace

// ------------------------------------------------------------ IFatElement

FileSystem::IFatElement::IFatElement(const char* name, IFatElement* parent) : m_Parent(parent)
{
    Name(name);
}

// The parent is left alone on purpose: assignment changes what an element holds, not where it sits
// in its tree.
FileSystem::IFatElement& FileSystem::IFatElement::operator=(const IFatElement& other)
{
    m_Name = other.m_Name;
    m_HasName = other.m_HasName;
    return *this;
}

void FileSystem::IFatElement::Name(const char* name)
{
    // Checked before anything is stored, so a rejected name leaves the old one in place.
    if (name && std::strlen(name) > kMaxNameLength)
        Fail("a name is longer than 255 characters.");
    // Remembers the difference between a null name and an empty one, which the string alone cannot
    // show.
    m_HasName = name != nullptr;
    m_Name = name ? name : "";
}

void FileSystem::IFatElement::Serialize(oxa::Serializer& serializer)
{
    SerializeName(serializer, false);
}

void FileSystem::IFatElement::SerializeName(oxa::Serializer& serializer, bool child)
{
    if (!serializer.IsReading()) {
        uint32_t length = NameLength();
        SerializeU32(serializer, length);
        if (length)
            SerializeChars(serializer, m_Name.data(), length); // the terminator of the string too
        return;
    }
    uint32_t length = 0;
    SerializeU32(serializer, length);
    // The stored length counts the terminator, so "abc" has length 4. This check must come before
    // the characters are read, because the buffer below holds exactly this many.
    if (length > kMaxNameLength + 1)
        Fail("a name length is out of range.");
    // Length 0 means no name at all, which is accepted for the root but not for an entry inside a
    // directory.
    if (length == 0) {
        if (child)
            Fail("an entry has no name.");
        m_Name.clear();
        m_HasName = false;
        return;
    }
    char name[kMaxNameLength + 1];
    SerializeChars(serializer, name, length);
    // The length is at least 1 here, so the index is valid.
    if (name[length - 1] != '\0')
        Fail("a name is not terminated.");
    const std::string_view text(name, length - 1);
    if (child && !IsUsableName(text))
        Fail("an entry has an unusable name.");
    // Child names have passed this test in IsUsableName; it matters for the root's name.
    if (text.find('\0') != std::string_view::npos)
        Fail("a name holds a zero byte.");
    m_Name.assign(text.data(), text.size());
    m_HasName = true;
}

// ---------------------------------------------------------------- FatFile

void FileSystem::FatFile::Serialize(oxa::Serializer& serializer)
{
    // Reading and writing share these lines, so their order is the stored layout: name, size,
    // offset.
    SerializeName(serializer, true);
    SerializeU32(serializer, m_Size);
    SerializeU32(serializer, m_Offset);
}

void FileSystem::FatFile::FullPathName(oxa::BasicString& path) const
{
    oxa::BasicString prefix;
    // Climbs to the element without a parent, whose own name is left out. For file c in a/b the
    // prefix grows from "/c" to "/b/c" to "/a/b/c".
    for (const IFatElement* element = this; element && element->Parent(); element = element->Parent()) {
        oxa::BasicString part("/");
        part.append(element->NameView());
        prefix.insert(0, part);
    }
    // The result goes in front of whatever the caller already has in path.
    path.insert(0, prefix);
}

// ----------------------------------------------------------- FatDirectory

FileSystem::FatDirectory::FatDirectory(const FatDirectory& other) : IFatElement(other)
{
    *this = other;
}

FileSystem::FatDirectory& FileSystem::FatDirectory::operator=(const FatDirectory& other)
{
    if (this == &other)
        return *this;
    IFatElement::operator=(other);
    // The copies are built in local lists and swapped in at the end. The old entries therefore
    // stay alive while they are read, even when the source is a directory inside this one.
    DirectoryList directories;
    FileList files;
    for (const auto& [name, directory] : other.m_Directories) {
        auto copy = NewOwned<FatDirectory>(*directory);
        // FullPathName climbs these links, so the copy has to point at its new owner.
        copy->Parent(this);
        directories.SetValue(name, std::move(copy));
    }
    for (const auto& [name, file] : other.m_Files) {
        auto copy = NewOwned<FatFile>(*file);
        copy->Parent(this);
        files.SetValue(name, std::move(copy));
    }
    m_Directories = std::move(directories);
    m_Files = std::move(files);
    return *this;
}

uint32_t FileSystem::FatDirectory::SizeOf() const
{
    // The 5 covers the one-byte subdirectory count and the four-byte file count that Serialize
    // writes.
    uint32_t size = IFatElement::SizeOf() + 5;
    for (const auto& entry : m_Directories)
        size += entry.second->SizeOf();
    for (const auto& entry : m_Files)
        size += entry.second->SizeOf();
    return size;
}

void FileSystem::FatDirectory::Serialize(oxa::Serializer& serializer)
{
    if (serializer.IsReading()) {
        Read(serializer, 0);
        return;
    }
    // The count is stored in one byte, so 256 subdirectories would be written as 0.
    if (m_Directories.GetSize() > 255)
        Fail("a directory holds more than 255 subdirectories.");
    SerializeName(serializer, false);
    uint8_t directoryCount = static_cast<uint8_t>(m_Directories.GetSize());
    serializer.Serialize(directoryCount);
    for (auto& entry : m_Directories)
        entry.second->Serialize(serializer);
    uint32_t fileCount = m_Files.GetSize();
    SerializeU32(serializer, fileCount);
    for (auto& entry : m_Files)
        entry.second->Serialize(serializer);
}

void FileSystem::FatDirectory::Read(oxa::Serializer& serializer, uint32_t depth)
{
    // Nesting in the data drives the recursion, so this limit bounds the use of the stack. The
    // root is at depth 0.
    if (depth > kMaxDepth)
        Fail("the directories are nested too deeply.");
    // Only the root, at depth 0, may be without a name.
    SerializeName(serializer, depth > 0);
    m_Directories.Clear();
    m_Files.Clear();
    uint8_t directoryCount = 0;
    serializer.Serialize(directoryCount);
    for (uint32_t i = 0; i < directoryCount; ++i) {
        auto directory = NewOwned<FatDirectory>();
        serializer.Begin();
        directory->Read(serializer, depth + 1);
        serializer.End();
        directory->Parent(this);
        // The key gets its own copy of the text, because the directory that NameView looks into is
        // handed over on the next line.
        oxa::BasicString name(directory->NameView());
        m_Directories.SetValue(name, std::move(directory)); // a repeated name keeps the later entry
    }
    uint32_t fileCount = 0;
    SerializeU32(serializer, fileCount);
    // Files are created one by one, with nothing reserved from the stored count, so memory grows
    // with the entries actually read.
    for (uint32_t i = 0; i < fileCount; ++i) {
        auto file = NewOwned<FatFile>();
        serializer.Begin();
        file->Serialize(serializer);
        serializer.End();
        file->Parent(this);
        oxa::BasicString name(file->NameView());
        m_Files.SetValue(name, std::move(file));
    }
}

// One body serves the const and non-const lookups. For "a/b/c.txt" it enters a and then b, and
// puts "c.txt" in remainder; for "a/b/" the remainder is empty. A directory missing on the way
// gives null. The last component is not looked up, so a result does not prove that it exists.
template <class Self, class Dir>
Dir* FileSystem::FatDirectory::Walk(Self* self, const char* path, char* remainder, uint32_t size)
{
    Dir* current = self;
    const char* start = path ? path : "";
    const char* p = start;
    for (; *p; ++p) {
        // A "/" that would start a component belongs to the next name.
        if (*p != '/' || p == start)
            continue;
        // An extra "/" stays part of the name: "/a/b" looks for a directory called "/a", and
        // "a//b" leaves "/b" as the remainder.
        const std::string_view component(start, p - start);
        if (component.size() > kMaxNameLength)
            return nullptr;
        auto* next = current->m_Directories.Find(component);
        if (!next)
            return nullptr;
        current = next->get();
        start = p + 1;
    }
    if (remainder && size) {
        // A longer last component is cut without an error. Callers that must notice this pass a
        // buffer one character larger than a full name needs.
        const size_t count = std::min<size_t>(p - start, size - 1);
        std::memcpy(remainder, start, count);
        remainder[count] = '\0';
    }
    return current;
}

FileSystem::FatDirectory* FileSystem::FatDirectory::FindDirectory(const char* path, char* remainder, uint32_t size)
{
    return Walk<FatDirectory, FatDirectory>(this, path, remainder, size);
}

const FileSystem::FatDirectory* FileSystem::FatDirectory::FindDirectory(const char* path, char* remainder,
                                                                        uint32_t size) const
{
    return Walk<const FatDirectory, const FatDirectory>(this, path, remainder, size);
}

// Splits the path as Walk does, but creates the directories that are missing. An empty path, or
// one ending in "/", returns null, although "a/b/" has still created a and b. The returned file
// belongs to its directory.
FileSystem::FatFile* FileSystem::FatDirectory::AddFile(const char* path, uint32_t size)
{
    FatDirectory* current = this;
    const char* start = path ? path : "";
    const char* p = start;
    for (; *p; ++p) {
        if (*p != '/' || p == start)
            continue;
        const oxa::BasicString component(start, p);
        // Directories made for earlier components remain in the tree when this throws.
        if (component.size() > kMaxNameLength)
            Fail("a path component is longer than 255 characters.");
        auto* next = current->m_Directories.Find(component);
        if (!next) {
            current->m_Directories.SetValue(component, NewOwned<FatDirectory>(component.c_str(), current));
            // Ownership went into the list, so the new directory is fetched from there.
            next = current->m_Directories.Find(component);
        }
        current = next->get();
        start = p + 1;
    }
    if (p == start)
        return nullptr;
    const oxa::BasicString name(start, p);
    if (name.size() > kMaxNameLength)
        Fail("a file name is longer than 255 characters.");
    current->m_Files.SetValue(name, NewOwned<FatFile>(name.c_str(), size, current));
    return current->m_Files.Find(name)->get();
}

FileSystem::FatFile* FileSystem::FatDirectory::FindFile(const char* path)
{
    // Casting the const away is sound because this overload is called on a non-const directory
    // that owns the file.
    return const_cast<FatFile*>(static_cast<const FatDirectory*>(this)->FindFile(path));
}

const FileSystem::FatFile* FileSystem::FatDirectory::FindFile(const char* path) const
{
    // One character more than a name holds: a longer name names nothing,
    // whatever its first 255 characters are.
    char name[kMaxNameLength + 2];
    const FatDirectory* directory = FindDirectory(path, name, sizeof(name));
    // The name is empty when the path ends in "/", which names a directory and no file.
    if (!directory || !name[0] || std::strlen(name) > kMaxNameLength)
        return nullptr;
    const auto* file = directory->m_Files.Find(std::string_view(name));
    return file ? file->get() : nullptr;
}

namespace {
// Over the length of the shorter text each pattern character equals the
// name's, or a "*" comes first.
bool PartMatches(const char* pattern, const char* name)
{
    // The comparison ends with the shorter text, so "ab" matches "abc", "abc" matches "ab", and an
    // empty part matches anything. "a*" accepts "abc" at its second character.
    for (; *pattern && *name; ++pattern, ++name) {
        if (*pattern == '*')
            return true;
        if (*pattern != *name)
            return false;
    }
    return true;
}
} // namespace

void FileSystem::FatDirectory::GetFileNames(const char* path, StringList& names) const
{
    char pattern[kMaxNameLength + 2];
    const FatDirectory* directory = FindDirectory(path, pattern, sizeof(pattern));
    if (!directory || std::strlen(pattern) > kMaxNameLength)
        return;
    char patternName[kMaxNameLength + 1];
    char patternExtension[kMaxNameLength + 1];
    // Name and extension are compared apart, so the "*" in "*.txt" accepts any name but does not
    // excuse a different extension.
    Filename::Decompose(pattern, patternName, patternExtension, sizeof(patternName));
    for (const auto& [name, file] : directory->m_Files) {
        // With no pattern, as for "a/", the whole directory is listed.
        if (pattern[0]) {
            char fileName[kMaxNameLength + 1];
            char fileExtension[kMaxNameLength + 1];
            Filename::Decompose(name.c_str(), fileName, fileExtension, sizeof(fileName));
            if (!PartMatches(patternName, fileName) || !PartMatches(patternExtension, fileExtension))
                continue;
        }
        names.push_back(name);
    }
}

void FileSystem::FatDirectory::GetDirectoryNames(const char* path, StringList& names) const
{
    // No remainder is requested, so a last component without a closing "/" is ignored: "a/b" lists
    // the subdirectories of a, and "a/b/" those of b.
    const FatDirectory* directory = FindDirectory(path);
    if (!directory)
        return;
    for (const auto& entry : directory->m_Directories)
        names.push_back(entry.first);
}

namespace {
void AppendPathObjects(const StringList& names, oxa::List<oxa::PathObject>& out)
{
    for (const oxa::BasicString& name : names) {
        oxa::PathObject path;
        // Both paths receive the bare entry name, without the directories that lead to it.
        path.SetVirtualPath(name.c_str());
        path.SetLocalPath(name.c_str());
        out.push_back(path);
    }
}
} // namespace

void FileSystem::FatDirectory::GetFileList(const char* path, oxa::List<oxa::PathObject>& list) const
{
    StringList names;
    GetFileNames(path, names);
    AppendPathObjects(names, list);
}

void FileSystem::FatDirectory::GetDirectoryList(const char* path, oxa::List<oxa::PathObject>& list) const
{
    StringList names;
    GetDirectoryNames(path, names);
    AppendPathObjects(names, list);
}

void FileSystem::FatDirectory::CollectFiles(oxa::Vector<const FatFile*>& files) const
{
    // Appends borrowed pointers, the directory's own files before those of its subdirectories.
    // They are valid only while the tree keeps these entries.
    for (const auto& entry : m_Files)
        files.push_back(entry.second.get());
    for (const auto& entry : m_Directories)
        entry.second->CollectFiles(files);
}

void FileSystem::FatDirectory::OutputToConsole(uint32_t order) const
{
    oxa::Vector<const FatFile*> files;
    CollectFiles(files);
    switch (order) {
    case SortByName: {
        // Full paths are built once per file here instead of in each comparison of the sort.
        oxa::Vector<std::pair<oxa::BasicString, const FatFile*>> named;
        for (const FatFile* file : files) {
            oxa::BasicString path;
            file->FullPathName(path);
            named.emplace_back(std::move(path), file);
        }
        std::stable_sort(named.begin(), named.end(),
                         [](const auto& a, const auto& b) { return NameLess()(a.first, b.first); });
        for (size_t i = 0; i < files.size(); ++i)
            files[i] = named[i].second;
        break;
    }
    case SortBySize:
        std::stable_sort(files.begin(), files.end(), [](auto* a, auto* b) { return a->Size() < b->Size(); });
        break;
    case SortByOffset:
        std::stable_sort(files.begin(), files.end(), [](auto* a, auto* b) { return a->Offset() < b->Offset(); });
        break;
    default:
        // An unknown order is reported, and the listing still follows in the order of collection.
        std::fputs("ERROR : Unknown Sort Type\n", stdout);
        break;
    }
    std::fputs("--Offset--       Size   --- Filename ---\n\n", stdout);
    for (const FatFile* file : files) {
        oxa::BasicString path;
        file->FullPathName(path);
        std::printf("%- 9d\t%- 6d  %s\n", static_cast<int>(file->Offset()), static_cast<int>(file->Size()),
                    path.c_str());
    }
    std::fflush(stdout);
}

// Checks the whole tree in advance, so that a directory too large for its one-byte count is found
// before FileSystem::Serialize has written anything.
void FileSystem::FatDirectory::CheckWritable() const
{
    if (m_Directories.GetSize() > 255)
        Fail("a directory holds more than 255 subdirectories.");
    for (const auto& entry : m_Directories)
        entry.second->CheckWritable();
}

// ----------------------------------------------------------------- Header

void FileSystem::Header::Serialize(oxa::Serializer& serializer)
{
    char signature[11];
    // When writing, the buffer supplies the signature; when reading, it is overwritten and then
    // compared with the expected one.
    std::memcpy(signature, ms_signature, sizeof(signature));
    uint32_t length = sizeof(signature);
    SerializeU32(serializer, length);
    // The length must be confirmed before the characters are read, because it decides how many go
    // into the fixed buffer.
    if (serializer.IsReading() && length != sizeof(signature))
        Fail("this is not a bundle (bad signature length).");
    SerializeChars(serializer, signature, length);
    if (serializer.IsReading() && std::memcmp(signature, ms_signature, sizeof(signature)) != 0)
        Fail("this is not a bundle (bad signature).");
    uint32_t version = m_Version;
    SerializeU32(serializer, version);
    if (serializer.IsReading()) {
        // Only the exact version is accepted, older ones included in the refusal, and m_Version
        // stays unchanged on failure.
        if (version != ms_version)
            Fail("the bundle version is not supported.");
        m_Version = version;
    }
}

// ------------------------------------------------------------- FileSystem

void FileSystem::Serialize(oxa::Serializer& serializer)
{
    if (!serializer.IsReading()) {
        m_Root.CheckWritable();
        serializer.Begin();
        m_Header.Serialize(serializer);
        serializer.End();
        serializer.Begin();
        m_Root.Serialize(serializer);
        serializer.End();
        return;
    }
    // Reading fills temporaries, and the members are assigned only after both parts have loaded,
    // so a failed load keeps the previous contents.
    Header header;
    FatDirectory root;
    serializer.Begin();
    header.Serialize(serializer);
    serializer.End();
    serializer.Begin();
    root.Serialize(serializer);
    serializer.End();
    m_Header = header;
    m_Root = std::move(root);
}

void FileSystem::CheckBounds(uint64_t bundleSize) const
{
    const uint64_t dataOffset = GetDataOffset();
    oxa::Vector<const FatFile*> files;
    m_Root.CollectFiles(files);
    for (const FatFile* file : files) {
        // Added in 64 bits: offset 0xFFFFFFFF with size 2 would wrap to 1 in 32 bits and pass the
        // test.
        const uint64_t end = uint64_t(file->Offset()) + file->Size();
        // An empty file has no data to misplace, so it may have an offset before the data area,
        // but not one beyond the end of the bundle.
        if (end > bundleSize || (file->Size() && file->Offset() < dataOffset))
            Fail("a file lies outside the bundle's data.");
    }
}

} // namespace ozm_base
