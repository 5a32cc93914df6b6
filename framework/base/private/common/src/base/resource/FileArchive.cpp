/*
 * Stores each named resource in a file of its own and loads it back by name. A file holds a
 * header, the version, the class name in a block and then the instance data, and loading reads
 * them in that order. References inside a resource pass through the Serializer overloads of Save
 * and Load, which go to another file for a named resource and continue in the same stream for an
 * unnamed one. The maps from name to index and from index to name mirror each other and must be
 * changed together. BeginSave and EndSave enclose a pass in which a name is written once.
 */
#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/ClassDescriptor.h>
#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/FileArchiveDatabase.h>
#include <base/FileStream.h>
#include <base/ReplacingFile.h>
#include <base/ResourceManager.h>

#include <cstring>
#include <memory>
#include <string_view>

namespace oxa {

// Static, so shared by all archives: set while LoadFromFile reads the instance, and taken by
// GetNamedPtr.
const char* FileArchive::m_fileNameAutoPtr = nullptr;

namespace {

// Inline objects nest through the C++ stack; a file must not be able to nest
// them without end.
constexpr uint32_t kDeepestInline = 256;

// A resource name becomes part of a path: it stays below the archive's root.
void CheckName(const char* name)
{
    const std::string_view text(name ? name : "");
    bool valid = !text.empty() && text.front() != '/';
    // Checks whole segments between slashes: "a/../b" yields "a", then "..", and is refused, while
    // "a..b" is one segment and passes. The bound start <= size keeps substr in range after a
    // trailing slash.
    for (size_t start = 0; valid && start <= text.size();) {
        size_t end = text.find('/', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (text.substr(start, end - start) == "..")
            valid = false;
        start = end + 1;
    }
    if (!valid)
        throw Exception("This resource name isn't a valid file name!");
}

// The reader of a resource file, past its header and its version, which it
// takes as its context with the archive.
std::unique_ptr<Reader> OpenReader(InputStream& file, Archive& archive)
{
    std::unique_ptr<Reader> reader(GenericReader::Create(&file, nullptr));
    if (!reader)
        throw Exception("There is not enough memory!");
    uint32_t version = 0;
    reader->Serialize(version);
    // The version comes from the file, not from m_version, so a file saved under another version
    // is read with its own number.
    reader->SetContext(version, &archive);
    return reader;
}

// Reads the class name that opens every stored resource, in its block, and
// returns the registered class of that name.
ClassDescriptor* ReadClassDescriptor(Serializer& serializer)
{
    BasicString className;
    // Named as the writer names it: a reader that finds its blocks by name
    // (XML) needs the label, the others pass over it.
    serializer.Identify("Class Name");
    serializer.Begin();
    SerializeString(className, serializer);
    serializer.End();
    ClassDescriptor* descriptor = ClassDescriptor::Find(className.c_str());
    if (!descriptor)
        throw Exception("Type of resource unknown!\nMake sure the ClassDescriptor is registered.");
    return descriptor;
}

// Sets the shared "name of the file being loaded" for one load, and clears
// it however the load ends.
class LoadingName {
public:
    LoadingName(const char*& slot, const char* name) : m_Slot(slot) { m_Slot = name; }
    ~LoadingName() { m_Slot = nullptr; }
    LoadingName(const LoadingName&) = delete;
    LoadingName& operator=(const LoadingName&) = delete;

private:
    const char*& m_Slot;
};

} // namespace

FileArchive::FileArchive() : FileArchive(0, nullptr, nullptr) {}

FileArchive::FileArchive(uint32_t version, const char* root, const char* extension)
    : m_version(version), m_root(root ? root : ""), m_extension(extension ? extension : ".bin")
{
}

FileArchive::~FileArchive()
{
    // A log left open keeps what the pass wrote.
    if (m_log) {
        // An exception must not leave the destructor, so a failing commit is swallowed here;
        // EndSave is the call that reports it.
        try {
            m_log->Commit();
        } catch (...) {
        }
    }
}

// Joins the parts without adding a separator: root "data/", name "ui/a" and extension ".bin" give
// "data/ui/a.bin". A root meant as a folder therefore has to end in a slash.
BasicString FileArchive::MakePath(const char* name) const
{
    BasicString path(m_root);
    path += name;
    path += m_extension;
    return path;
}

// The result points into m_nameByIndex and must not be used once that entry is erased.
const BasicString* FileArchive::FindName(uint32_t index) const
{
    const auto found = m_nameByIndex.find(index);
    return found == m_nameByIndex.end() ? nullptr : &found->second;
}

// A null name removes the current one. All checks come before the first change, so a refused name
// leaves both maps as they were.
void FileArchive::SetResourceName(void* resource, const char* name)
{
    const uint32_t index = ResourceManager::GetResourceIndex(resource);
    const BasicString* held = FindName(index);
    if (!name) {
        if (held) {
            // The held name lives in m_nameByIndex, so it has to serve as the key here before its
            // own entry goes.
            m_indexByName.erase(*held);
            m_nameByIndex.erase(index);
        }
        return;
    }
    CheckName(name);
    const BasicString wanted(name);
    const auto owner = m_indexByName.find(wanted);
    if (owner != m_indexByName.end()) {
        if (owner->second != index)
            throw Exception("This resource name is already in use!");
        return; // its own name already
    }
    // Renaming index 7 from "a" to "b" drops "a", adds "b" for 7 and then overwrites the name
    // stored for 7. The old name must go first, because held refers to the string that is
    // overwritten last.
    if (held)
        m_indexByName.erase(*held);
    m_indexByName.emplace(wanted, index);
    m_nameByIndex[index] = wanted;
}

bool FileArchive::IsResourceAlreadyNamed(void* resource) const
{
    return FindName(ResourceManager::GetResourceIndex(resource)) != nullptr;
}

const char* FileArchive::GetFilename(void* resource) const
{
    const BasicString* name = FindName(ResourceManager::GetResourceIndex(resource));
    return name ? name->c_str() : nullptr;
}

void* FileArchive::GetResourceNamed(const char* name) const
{
    const auto found = m_indexByName.find(BasicString(name ? name : ""));
    return found == m_indexByName.end() ? nullptr : ResourceManager::GetResource(found->second);
}

void FileArchive::BeginSave()
{
    m_savedNames.clear();
    if (m_loggingMode) {
        const BasicString path = m_root + "filearchive.log";
        m_log = std::make_unique<ReplacingFile>(path.c_str());
    }
}

void FileArchive::EndSave()
{
    m_savedNames.clear();
    if (m_log) {
        // Moved into a local first, so that m_log is already empty if Commit throws and the
        // destructor does not commit the same log again.
        const std::unique_ptr<ReplacingFile> log = std::move(m_log);
        log->Commit();
    }
}

void FileArchive::WriteToLog(const char* text)
{
    if (!m_loggingMode || !m_log)
        return;
    OutputStream& stream = m_log->Stream();
    stream.Write(text, static_cast<uint32_t>(std::strlen(text)));
    stream.Write("\r\n", 2);
}

// Marking a name makes SaveToFile skip it for the rest of the pass; unmarking it lets the file be
// written again.
void FileArchive::SetSaved(const char* name, bool saved)
{
    if (saved)
        m_savedNames.emplace(name);
    else
        m_savedNames.erase(BasicString(name));
}

void FileArchive::Save(ClassDescriptor& descriptor, void* resource)
{
    const BasicString* name = FindName(ResourceManager::GetResourceIndex(resource));
    if (!name)
        throw Exception("Resource isn't identified.");
    // Copied because the found string belongs to the map, whose entry could change while the
    // resource is being serialized.
    const BasicString copy(*name);
    SaveToFile(copy.c_str(), descriptor, resource);
}

void FileArchive::SaveToFile(const char* name, ClassDescriptor& descriptor, void* resource)
{
    CheckName(name);
    if (m_savedNames.count(BasicString(name)))
        return; // written already in this pass
    WriteToLog(name);
    // Marked before the contents are written, so that cycles end: if "a" refers to "b" and "b"
    // back to "a", the second call for "a" returns at the check above.
    m_savedNames.emplace(name);

    const BasicString path = MakePath(name);
    ReplacingFile binary(path.c_str());
    // Declared ahead of the listing that writes to its stream, so it is destroyed after it.
    std::unique_ptr<ReplacingFile> listingFile;
    std::unique_ptr<FileArchiveDatabase> listing;
    if (m_scriptOutput) {
        listingFile = std::make_unique<ReplacingFile>((path + ".dat").c_str());
        listing = std::make_unique<FileArchiveDatabase>(&listingFile->Stream());
    }
    {
        // The inner scope destroys the writer before either file is committed.
        BinaryWriter writer(&binary.Stream(), listing.get());
        writer.EnableScriptOutput(m_scriptOutput);
        writer.WriteUniqueHeader();
        writer.SetContext(m_version, this);
        // A copy, because Serialize takes a variable it can also read into. OpenReader expects
        // this value straight after the header.
        uint32_t version = m_version;
        writer.Identify("File Version");
        writer.Serialize(version);
        SaveToStream(writer, descriptor, resource);
    }
    if (listingFile)
        listingFile->Commit();
    // Committed last: if the commit of the listing throws, this one is not reached.
    binary.Commit();
}

// The label and the block must match what ReadClassDescriptor asks for, since it finds the
// descriptor by this name before any instance data is read.
void FileArchive::SaveToStream(Serializer& serializer, ClassDescriptor& descriptor, void* resource)
{
    BasicString className(descriptor.GetClassName());
    serializer.Identify("Class Name");
    serializer.Begin();
    SerializeString(className, serializer);
    serializer.End();
    descriptor.SerializeInstance(serializer, resource);
}

// The name is written in either case. For a named resource it is all that this stream receives; an
// empty one tells Load that the resource itself follows inline.
void FileArchive::Save(Serializer& serializer, ClassDescriptor& descriptor, void* resource)
{
    const BasicString* held = FindName(ResourceManager::GetResourceIndex(resource));
    BasicString name = held ? *held : BasicString();
    serializer.Identify("Resource Identifier");
    serializer.Begin();
    SerializeString(name, serializer);
    serializer.End();
    if (!name.empty())
        SaveToFile(name.c_str(), descriptor, resource);
    else
        SaveToStream(serializer, descriptor, resource);
}

void* FileArchive::Load(const char* name)
{
    uint32_t index;
    return LoadFromFile(name, index);
}

void* FileArchive::Load(const char* name, const ClassDescriptor& expected)
{
    uint32_t index;
    return LoadFromFile(name, index, &expected);
}

namespace {

// Passes when no class is asked for or none is recorded, as for a resource named through
// SetResourceName but not loaded here. Otherwise the names must be identical, so a derived class
// does not pass for its base.
void CheckClass(const char* className, const ClassDescriptor* expected)
{
    if (expected && className && std::strcmp(className, expected->GetClassName()) != 0)
        throw Exception("The resource is of another class than asked for!");
}

} // namespace

// A name already in the maps returns the registered resource without opening a file. Otherwise the
// name enters the maps only after the load has succeeded.
void* FileArchive::LoadFromFile(const char* name, uint32_t& index, const ClassDescriptor* expected)
{
    const auto known = m_indexByName.find(BasicString(name ? name : ""));
    if (known != m_indexByName.end()) {
        const auto loaded = m_classByIndex.find(known->second);
        CheckClass(loaded == m_classByIndex.end() ? nullptr : loaded->second, expected);
        index = known->second;
        return ResourceManager::GetResource(index);
    }
    CheckName(name);
    const BasicString key(name);
    // A resource still being loaded is not in m_indexByName yet, so without this set a cycle such
    // as "a" to "b" to "a" would open files without end.
    if (m_loading.count(key))
        throw Exception("This resource refers to itself through its references!");

    InputFileStream file(MakePath(name).c_str());
    const std::unique_ptr<Reader> reader = OpenReader(file, *this);

    // Inserted only after the file has been opened and its version read, so a failure there leaves
    // no stale entry behind.
    m_loading.insert(key);
    void* resource;
    try {
        LoadingName loading(m_fileNameAutoPtr, name);
        resource = LoadFromStream(*reader, index, expected);
    } catch (...) {
        m_loading.erase(key);
        throw;
    }
    m_loading.erase(key);

    // The index may still carry a name that this archive gave it before.
    if (const BasicString* old = FindName(index))
        m_indexByName.erase(*old);
    m_indexByName[key] = index;
    m_nameByIndex[index] = key;
    return resource;
}

void* FileArchive::LoadFromStream(Serializer& serializer, uint32_t& index, const ClassDescriptor* expected)
{
    ClassDescriptor* descriptor = ReadClassDescriptor(serializer);
    // Checked before the instance is serialized, so a wrong class is refused before any resource
    // comes into being.
    CheckClass(descriptor->GetClassName(), expected);
    void* resource = nullptr;
    descriptor->SerializeInstance(serializer, resource);
    index = ResourceManager::GetResourceIndex(resource);
    // Only the pointer to the class name is stored, so the descriptor's string has to stay valid
    // as long as the entry.
    m_classByIndex[index] = descriptor->GetClassName();
    return resource;
}

// Reads what the Serializer overload of Save writes: a name leads to that resource's own file, an
// empty one to the data that follows.
void* FileArchive::Load(Serializer& serializer)
{
    BasicString name;
    serializer.Identify("Resource Identifier");
    serializer.Begin();
    SerializeString(name, serializer);
    serializer.End();
    uint32_t index;
    if (!name.empty())
        return LoadFromFile(name.c_str(), index);
    // With 256 inline resources open, the next one throws. The count drops again on both ways out,
    // so a failed load does not use up depth for later ones.
    if (m_inlineDepth >= kDeepestInline)
        throw Exception("The inline resources nest too deeply!");
    ++m_inlineDepth;
    try {
        void* resource = LoadFromStream(serializer, index);
        --m_inlineDepth;
        return resource;
    } catch (...) {
        --m_inlineDepth;
        throw;
    }
}

// Reads the file again into the existing object, so pointers to it stay valid. A resource without
// a name in this archive is left alone.
void FileArchive::Reload(void* resource)
{
    const BasicString* held = FindName(ResourceManager::GetResourceIndex(resource));
    if (!held || !m_indexByName.count(*held))
        return;
    InputFileStream file(MakePath(held->c_str()).c_str());
    const std::unique_ptr<Reader> reader = OpenReader(file, *this);
    // Also moves the reader past the class name block, to where the instance data starts.
    ClassDescriptor* descriptor = ReadClassDescriptor(*reader);
    void* existing = resource;
    descriptor->SerializeInstance(*reader, existing);
}

// Hands the name out once per load: a second call returns null. The caller owns the returned
// string. A nested load by file replaces the name and leaves it null, so it has to be taken before
// one starts.
BasicString* FileArchive::GetNamedPtr()
{
    if (!m_fileNameAutoPtr)
        return nullptr;
    const char* name = m_fileNameAutoPtr;
    m_fileNameAutoPtr = nullptr;
    return new (std::nothrow) BasicString(name);
}

// Forgets the class and the name of the index. The name is then free for another resource, and
// loading it reads the file again.
void FileArchive::TakeOwnership(uint32_t index)
{
    m_classByIndex.erase(index);
    const auto found = m_nameByIndex.find(index);
    if (found == m_nameByIndex.end())
        return;
    m_indexByName.erase(found->second);
    m_nameByIndex.erase(found);
}

// Nothing to record here: an index enters the maps through SetResourceName or a load.
void FileArchive::GiveOwnership(uint32_t) {}

} // namespace oxa
