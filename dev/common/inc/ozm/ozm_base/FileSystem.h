#pragma once

#include <ozm_collection/SortedList.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace oxa {
class PathObject;
class Serializer;
} // namespace oxa

namespace ozm_base {

using StringList = oxa::Vector<oxa::BasicString>;

// Orders names byte by byte (a shorter name before a longer one that begins
// with it) and lets lookups use a view without building a string.
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a < b; }
};

// The in-memory form of a bundle's header and directory tree. A bundle
// (".ozmb") is, little-endian and without padding:
//   header     u32 signature length (11), "OXA_BF_SIG\0", u32 version (1)
//   root       a directory element without a name
//   data       the files' bytes, back to back
// A directory element is: u32 name length (characters + terminator, 0 for
// none), the name with its zero byte, u8 subdirectory count, the
// subdirectories, u32 file count, the files; subdirectories and files in name
// order. A file element is: u32 name length, the name, u32 size, u32 offset
// from the start of the bundle.
//
// Reading checks everything it can against the format: the signature and
// version, name lengths (at most 255 characters), names (no "/", no zero byte
// inside, not empty, "." or ".."), and the nesting depth. CheckBounds then
// checks every file against the bundle's size. Anything else raises
// oxa::Exception and leaves no half-read tree behind.
class FileSystem {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    static constexpr uint32_t kMaxNameLength = 255;
    // Deeper trees cannot be named by a path of 255 characters anyway.
    static constexpr uint32_t kMaxDepth = 128;

    class FatDirectory;

    class IFatElement {
    public:
        OXA_GENERAL_ALLOCATION_OPERATORS

        IFatElement() = default;
        explicit IFatElement(const char* name, IFatElement* parent = nullptr);
        IFatElement(const IFatElement& other) : m_Name(other.m_Name), m_HasName(other.m_HasName) {}
        IFatElement& operator=(const IFatElement& other);
        virtual ~IFatElement() = default;

        virtual uint32_t SizeOf() const { return 4 + NameLength(); }
        virtual void Serialize(oxa::Serializer& serializer);

        // Replaces the name (null: no name). Longer than 255 characters
        // raises oxa::Exception.
        void Name(const char* name);
        const char* Name() const { return m_HasName ? m_Name.c_str() : nullptr; }
        std::string_view NameView() const { return m_Name; }
        // Characters plus the terminator, 0 without a name.
        uint32_t NameLength() const { return m_HasName ? static_cast<uint32_t>(m_Name.size()) + 1 : 0; }
        void Parent(IFatElement* parent) { m_Parent = parent; }
        IFatElement* Parent() const { return m_Parent; }

    protected:
        // Reads or writes the name; `child` names must be usable names.
        void SerializeName(oxa::Serializer& serializer, bool child);

    private:
        oxa::BasicString m_Name;
        bool m_HasName = false;
        IFatElement* m_Parent = nullptr;
    };

    class FatFile : public IFatElement {
    public:
        FatFile() = default;
        explicit FatFile(const char* name) : IFatElement(name) {}
        FatFile(const char* name, uint32_t size) : IFatElement(name), m_Size(size) {}
        FatFile(const char* name, uint32_t size, FatDirectory* parent) : IFatElement(name, parent), m_Size(size) {}
        FatFile(const char* name, uint32_t size, uint32_t offset)
            : IFatElement(name), m_Size(size), m_Offset(offset)
        {
        }

        uint32_t SizeOf() const override { return IFatElement::SizeOf() + 8; }
        void Serialize(oxa::Serializer& serializer) override;

        uint32_t Size() const { return m_Size; }
        void Size(uint32_t size) { m_Size = size; }
        uint32_t Offset() const { return m_Offset; }
        void Offset(uint32_t offset) { m_Offset = offset; }
        // Puts "/" and the names from the root's child down to this file in
        // front of `path` ('/a/b/c.txt').
        void FullPathName(oxa::BasicString& path) const;

    private:
        uint32_t m_Size = 0;
        uint32_t m_Offset = 0;
    };

    class FatDirectory : public IFatElement {
    public:
        using DirectoryList = ozm_collection::SortedList<oxa::BasicString, std::unique_ptr<FatDirectory>, NameLess>;
        using FileList = ozm_collection::SortedList<oxa::BasicString, std::unique_ptr<FatFile>, NameLess>;

        // Order of OutputToConsole.
        enum SortOrder : uint32_t { SortByName = 0, SortBySize = 1, SortByOffset = 2 };

        FatDirectory() = default;
        FatDirectory(const char* name, IFatElement* parent) : IFatElement(name, parent) {}
        // Copies the whole tree.
        FatDirectory(const FatDirectory& other);
        FatDirectory& operator=(const FatDirectory& other);

        uint32_t SizeOf() const override;
        void Serialize(oxa::Serializer& serializer) override;

        DirectoryList& GetDirectories() { return m_Directories; }
        const DirectoryList& GetDirectories() const { return m_Directories; }
        FileList& GetFiles() { return m_Files; }
        const FileList& GetFiles() const { return m_Files; }

        // Adds a file under a path relative to this directory, creating the
        // directories on the way; replaces a file of the same name. Returns
        // the entry, or null when the last component is empty.
        FatFile* AddFile(const char* path, uint32_t size);
        // The directory holding the last component of `path` (which is not
        // looked up), or null; the last component is copied into `remainder`
        // (cut to `size`) when one is given. A "/" that starts a component
        // (a leading or doubled "/") is part of the next name.
        FatDirectory* FindDirectory(const char* path, char* remainder = nullptr, uint32_t size = 0);
        const FatDirectory* FindDirectory(const char* path, char* remainder = nullptr, uint32_t size = 0) const;
        FatFile* FindFile(const char* path);
        const FatFile* FindFile(const char* path) const;

        // The names of the files of the directory named by `path`: all of
        // them when the last component is empty, else those matching it as a
        // pattern ("*" ends a comparison as a match), in name order.
        void GetFileNames(const char* path, StringList& names) const;
        // The names of the subdirectories of the directory that `path` leads
        // to (its last component is not examined), in name order.
        void GetDirectoryNames(const char* path, StringList& names) const;
        // The same listings as path objects holding the bare name in both
        // their virtual and local texts, as the drives hand them out.
        void GetFileList(const char* path, oxa::List<oxa::PathObject>& list) const;
        void GetDirectoryList(const char* path, oxa::List<oxa::PathObject>& list) const;

        // Prints every file of the tree to the standard output, sorted by
        // full path name, size or offset.
        void OutputToConsole(uint32_t order) const;

        // Every file of the tree: this directory's in name order, then each
        // subdirectory's tree in name order.
        void CollectFiles(oxa::Vector<const FatFile*>& files) const;

        // Raises oxa::Exception when the tree cannot be written: a directory
        // with more than 255 subdirectories (the count is 8 bits wide).
        void CheckWritable() const;

    private:
        void Read(oxa::Serializer& serializer, uint32_t depth);
        template <class Self, class Dir>
        static Dir* Walk(Self* self, const char* path, char* remainder, uint32_t size);

        DirectoryList m_Directories;
        FileList m_Files;
    };

    class Header {
    public:
        static constexpr uint32_t ms_version = 1;
        static constexpr const char* ms_signature = "OXA_BF_SIG";

        uint32_t GetVersion() const { return m_Version; }
        const char* Signature() const { return ms_signature; }
        static constexpr uint32_t SizeOf() { return 19; }
        // Reading refuses another signature or version.
        void Serialize(oxa::Serializer& serializer);

    private:
        uint32_t m_Version = ms_version;
    };

    FileSystem() = default;
    FileSystem(const FileSystem&) = default;
    FileSystem& operator=(const FileSystem&) = default;

    Header& GetHeader() { return m_Header; }
    const Header& GetHeader() const { return m_Header; }
    FatDirectory& GetRoot() { return m_Root; }
    const FatDirectory& GetRoot() const { return m_Root; }

    // Reading replaces the tree only when the whole directory was read.
    void Serialize(oxa::Serializer& serializer);

    // Where the file data begins: right after the directory.
    uint32_t GetDataOffset() const { return Header::SizeOf() + m_Root.SizeOf(); }
    // Raises oxa::Exception when a file's bytes lie beyond `bundleSize` or
    // inside the header and directory.
    void CheckBounds(uint64_t bundleSize) const;

private:
    Header m_Header;
    FatDirectory m_Root;
};

} // namespace ozm_base
