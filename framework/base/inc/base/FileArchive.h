#pragma once

#include <base/Archive.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <memory>
#include <set>

namespace oxa {

class ClassDescriptor;
class ReplacingFile;
class Serializer;

// Saves serialisable objects into files and creates them again from files.
// Each named resource lives in a binary file of its own at root + name +
// extension (".bin" unless chosen otherwise): the 8-byte header, the
// archive's version, the class name, then the object's fields. A reference
// to another resource is its name, or, for an unnamed resource, an empty name
// followed by the resource inline. Loading follows the names, so a resource
// that several objects refer to is read once per archive and shared.
//
// Beside each binary file the archive can write a listing (".dat" appended),
// and during a save pass a log, "filearchive.log" in the root folder, of the
// names it wrote. Every file is written to a temporary file in its folder and
// renamed over the old one when complete, so a failed save never leaves a
// truncated file in place of the previous one.
//
// Names are relative file names: a name that is empty, absolute or has a
// ".." component is refused ("This resource name isn't a valid file name!").
// Every resource the archive handles must be in the resource manager's table.
class FileArchive : public Archive {
public:
    FileArchive();
    FileArchive(uint32_t version, const char* root, const char* extension);
    ~FileArchive() override;

    void SetVersion(uint32_t version) { m_version = version; }
    uint32_t GetVersion() const { return m_version; }
    // Used unchanged as the prefix of every path: no separator is added.
    void SetRoot(const char* root) { m_root = root ? root : ""; }
    const char* GetRoot() const { return m_root.c_str(); }
    void SetExtension(const char* extension) { m_extension = extension ? extension : ".bin"; }
    const char* GetExtension() const { return m_extension.c_str(); }
    void SetLoggingMode(bool logging) { m_loggingMode = logging; }
    bool GetLoggingMode() const { return m_loggingMode; }
    // A listing beside every file written from now on.
    void EnableScriptOutput(bool enable) { m_scriptOutput = enable; }
    bool IsScriptOutputEnabled() const { return m_scriptOutput; }

    // Names, renames or (with null) unnames the resource in this archive.
    // Throws "This resource name is already in use!" when another resource
    // holds the name.
    void SetResourceName(void* resource, const char* name);
    bool IsResourceAlreadyNamed(void* resource) const;
    // The name held for the resource, or null.
    const char* GetFilename(void* resource) const;
    // The live resource known under the name, or null.
    void* GetResourceNamed(const char* name) const;

    // A save pass: files are written once per pass; the log is open between
    // the two when logging is on.
    void BeginSave();
    void EndSave();
    // Writes a named resource to its file; "Resource isn't identified." for
    // an unnamed one.
    void Save(ClassDescriptor& descriptor, void* resource);
    // true marks the name's file as written in this pass, false lets it be
    // written again.
    void SetSaved(const char* name, bool saved);
    // One line (the text, CR, LF) in the log, while logging and a log is open.
    void WriteToLog(const char* text);

    // The resource stored under the name, read from its file unless this
    // archive knows it already.
    void* Load(const char* name);
    // The same, for a caller that casts what it gets to the class of
    // `expected`: a file of another class is refused before anything is
    // made of it, and so is a resource of another class this archive loaded
    // under the name ("The resource is of another class than asked for!").
    void* Load(const char* name, const ClassDescriptor& expected);
    // Reads the resource's file again into the existing resource.
    void Reload(void* resource);

    // While a file is being loaded: a new copy of its name, once (the caller
    // deletes it); null otherwise.
    static BasicString* GetNamedPtr();

    void TakeOwnership(uint32_t index) override;
    void GiveOwnership(uint32_t index) override;
    void* Load(Serializer& serializer) override;
    void Save(Serializer& serializer, ClassDescriptor& descriptor, void* resource) override;

private:
    using NameSet = std::set<BasicString, std::less<BasicString>, ContainerAllocatorGeneralAlloc<BasicString>>;

    void SaveToFile(const char* name, ClassDescriptor& descriptor, void* resource);
    void SaveToStream(Serializer& serializer, ClassDescriptor& descriptor, void* resource);
    // `expected`, when given, is the only class the file may hold.
    void* LoadFromFile(const char* name, uint32_t& index, const ClassDescriptor* expected = nullptr);
    void* LoadFromStream(Serializer& serializer, uint32_t& index, const ClassDescriptor* expected = nullptr);
    BasicString MakePath(const char* name) const;
    const BasicString* FindName(uint32_t index) const;

    uint32_t m_version = 0;
    BasicString m_root;
    BasicString m_extension;
    bool m_loggingMode = false;
    std::unique_ptr<ReplacingFile> m_log;
    Map<BasicString, uint32_t> m_indexByName;
    Map<uint32_t, BasicString> m_nameByIndex;
    // The class name of every resource this archive loaded, while it lives.
    Map<uint32_t, const char*> m_classByIndex;
    NameSet m_savedNames;
    bool m_scriptOutput = true;
    // Files being read right now (a reference cycle must not recurse for
    // ever) and how deeply inline objects nest.
    NameSet m_loading;
    uint32_t m_inlineDepth = 0;

    static const char* m_fileNameAutoPtr;
};

} // namespace oxa
