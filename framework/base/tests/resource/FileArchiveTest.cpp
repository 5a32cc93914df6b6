/*
 * Saves and loads small linked resources through file archives in a temporary folder, and checks
 * the bytes, listings, log, names and errors that result. A node enters the global resource table
 * when constructed and leaves it when destroyed, and archives accept only handles found there. One
 * node routine serves both directions, so the field order in it is the file layout, and the
 * hand-written big-endian file has to repeat that order. The fixture owns the nodes a test makes
 * or adopts, and deletes whatever failed loads leave behind.
 */
#include <base/BinaryWriter.h>
#include <base/ClassDescriptor.h>
#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/PathObject.h>
#include <base/ResourceManager.h>
#include <base/Serializer.h>
#include <base/StreamMemory.h>
#include <base/UnknownFormat.h>

#include <test_support/MemoryStreamBytes.h>
#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class NodeDescriptor;

// A resource of the tests: a value, a label, two references to named or
// unnamed nodes and one more that is always stored inline.
struct Node {
    int32_t value = 0;
    oxa::BasicString label;
    Node* first = nullptr;
    Node* second = nullptr;
    // Set from the serializer on every pass. On loading it is the version in the node's own file,
    // so a parent and a child can differ.
    uint32_t versionSeen = 0;
    std::string fileName;      // what GetNamedPtr said when this node was created
    std::string afterFirstRef; // what it said after the first reference was read
    // Makes Serialize throw partway, after the value has gone out, so a save breaks off with some
    // of its data already produced.
    bool failWhileSaving = false;

    Node()
    {
        // Without this entry SetResourceName would refuse the node with "This resource handle
        // isn't valid!".
        oxa::ResourceManager::Insert(this);
        Live().insert(this);
    }
    ~Node()
    {
        Live().erase(this);
        // Removal also notifies the archives, which then drop the node's name. A later load of
        // that name reads the file again instead of returning a dead pointer.
        oxa::ResourceManager::Remove(this);
    }
    // Every node alive, so that nodes left by failed loads can be deleted.
    static std::set<Node*>& Live()
    {
        static std::set<Node*> live;
        return live;
    }

    void Serialize(oxa::Serializer& s, oxa::ClassDescriptor& descriptor);
};

// Takes the pending file name and frees the string, which belongs to the caller. Asking consumes
// the name, so a second call in a row gives "(null)".
std::string TakeNamedPtr()
{
    std::unique_ptr<oxa::BasicString> name(oxa::FileArchive::GetNamedPtr());
    return name ? std::string(name->c_str()) : std::string("(null)");
}

class NodeDescriptor : public oxa::ClassDescriptor {
public:
    NodeDescriptor() : ClassDescriptor("TestNode") {}
    void SerializeInstance(oxa::Serializer& serializer, void*& object) override
    {
        std::string name;
        // A null object means one must be created. The name is taken here, before any reference is
        // read, because loading a referenced file replaces or clears it. With an existing object
        // no name is taken, and reading then leaves fileName empty.
        if (!object) {
            name = TakeNamedPtr();
            object = new Node;
        }
        Node& node = *static_cast<Node*>(object);
        if (serializer.IsReading())
            node.fileName = name;
        node.Serialize(serializer, *this);
    }
};

// Registered on first use, not while the program starts: tests that check a
// fresh process must find nothing created before main.
NodeDescriptor& Nodes()
{
    static NodeDescriptor descriptor;
    return descriptor;
}

// Stores a presence flag, then the target only if there is one. Reading a false flag leaves the
// pointer as it was, which is null in a newly made node.
void SerializeReference(oxa::Serializer& s, oxa::ClassDescriptor& descriptor, Node*& target)
{
    bool present = target != nullptr;
    s.Identify("Present");
    s.Serialize(present);
    if (!present)
        return;
    if (s.IsReading())
        target = static_cast<Node*>(s.Load());
    else
        s.Save(descriptor, target);
}

// Reads or writes depending on the serializer. Changing the order or type of a field changes the
// file format, and with it the expected listing and the big-endian file built by hand below.
void Node::Serialize(oxa::Serializer& s, oxa::ClassDescriptor& descriptor)
{
    versionSeen = s.GetVersion();
    s.Identify("Value");
    s.Serialize(value);
    if (failWhileSaving)
        throw oxa::Exception("failing on purpose");
    s.Identify("Label");
    s.Begin();
    oxa::SerializeString(label, s);
    s.End();
    SerializeReference(s, descriptor, first);
    // Asked between the two references on purpose: it shows whether loading the first one left a
    // name pending. Being a taking call, it also clears any name that was.
    if (s.IsReading())
        afterFirstRef = TakeNamedPtr();
    SerializeReference(s, descriptor, second);
}

// Saves the node and what it refers to in one save session of the archive.
void SaveInSession(oxa::FileArchive& archive, Node* node)
{
    // Within a session a named resource is written once, however many references lead to it. If
    // Save throws, EndSave is not reached, so tests that expect a failure make the three calls
    // themselves.
    archive.BeginSave();
    archive.Save(Nodes(), node);
    archive.EndSave();
}

std::string ReadFile(const fs::path& path)
{
    // Binary mode keeps the "\r\n" of the log and the raw bytes of resource files unchanged. A
    // file that can't be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // next load. Missing folders are not created; tests call create_directories first.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Turns an expected exception into text that can be compared. Only oxa::Exception is caught;
// another type escapes and fails the test.
std::string Reason(const std::function<void()>& call)
{
    try {
        call();
    } catch (const oxa::Exception& error) {
        return error.GetReason();
    }
    return "(no error)";
}

class FileArchiveTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The owned nodes go first and take themselves out of Live(), so what remains there has no
        // owner. The reverse order would delete nodes twice.
        m_nodes.clear();
        // Each delete erases the node from the set, which would invalidate a running iterator, so
        // the loop starts from begin() every time.
        while (!Node::Live().empty())
            delete *Node::Live().begin();
    }

    // Deletes every node a test created or loaded.
    Node* Make(int32_t value, const char* label)
    {
        m_nodes.push_back(std::make_unique<Node>());
        m_nodes.back()->value = value;
        m_nodes.back()->label = label;
        return m_nodes.back().get();
    }
    // Takes ownership, so a node may be adopted once only, even when two references point to it.
    void Adopt(Node* node) { m_nodes.emplace_back(node); }

    // Must stay the first member: the two paths after it are initialized from it.
    oxa::test::TempFolder m_temp{"filearchive"};
    fs::path m_folder = fs::path(m_temp.Native()).parent_path();
    // The trailing slash matters, since the archive joins root, name and extension as plain text:
    // "data/" + "box" + ".bin".
    std::string m_root = m_temp.Native("data/");
    std::vector<std::unique_ptr<Node>> m_nodes;
};

} // namespace

TEST_F(FileArchiveTest, SavesFilesListingsAndLogAndLoadsReferencesShared)
{
    Node* parent = Make(1, "parent");
    Node* child = Make(2, "child");
    // Never given a name, so it has no file of its own and is stored inside the child's file.
    Node* inlined = Make(3, "inline");
    parent->first = child;
    parent->second = child;
    child->first = inlined;
    {
        oxa::FileArchive archive(3, m_root.c_str(), nullptr);
        archive.SetLoggingMode(true);
        archive.SetResourceName(parent, "parent");
        archive.SetResourceName(child, "sub/child");
        SaveInSession(archive, parent);
    }
    const std::string bytes = ReadFile(m_root + "parent.bin");
    // The 24 bytes are the 8-byte header, the version 3 and the name length 8 as four
    // little-endian bytes each, then the 8 letters of the class name. The explicit length keeps
    // the zero bytes in the string.
    EXPECT_EQ(bytes.substr(0, 24), std::string("oxa/b0-l\x03\x00\x00\x00\x08\x00\x00\x00TestNode", 24));
    EXPECT_TRUE(fs::exists(m_root + "sub/child.bin"));
    EXPECT_EQ(ReadFile(m_root + "filearchive.log"), "parent\r\nsub/child\r\n");
    // The expected text up to and including the Value line is 103 characters long; the rest of the
    // listing is not compared.
    EXPECT_EQ(ReadFile(m_root + "parent.bin.dat").substr(0, 103), "File Version: u32(3)\n"
                                                                   "Class Name: {\n"
                                                                   "  Size: u32(8)\n"
                                                                   "  String: {\n"
                                                                   "    char[](TestNode)\n"
                                                                   "  }\n"
                                                                   "}\n"
                                                                   "Value: s32(1)\n");
    for (const auto& entry : fs::recursive_directory_iterator(m_folder))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();

    // A newer archive loads the older files; objects see the file's version.
    oxa::FileArchive archive(9, m_root.c_str(), nullptr);
    Node* loaded = static_cast<Node*>(archive.Load("parent"));
    Adopt(loaded);
    ASSERT_NE(loaded->first, nullptr);
    Adopt(loaded->first);
    // The second reference is not adopted, as it is the same object as the first and would be
    // deleted twice.
    Adopt(loaded->first->first);
    EXPECT_EQ(loaded->first, loaded->second) << "one object per named file";
    EXPECT_EQ(loaded->label, "parent");
    EXPECT_EQ(loaded->versionSeen, 3u);
    EXPECT_EQ(loaded->first->first->label, "inline");
    EXPECT_STREQ(archive.GetFilename(loaded->first), "sub/child");
    EXPECT_EQ(archive.GetFilename(loaded->first->first), nullptr) << "inline objects stay unnamed";
    EXPECT_EQ(archive.GetResourceNamed("parent"), loaded);
    EXPECT_EQ(archive.Load("parent"), loaded) << "known names read no file";

    // The name of the file being loaded is handed out once, and not after a
    // reference has loaded another file.
    EXPECT_EQ(loaded->fileName, "parent");
    EXPECT_EQ(loaded->afterFirstRef, "(null)");
    EXPECT_EQ(loaded->first->fileName, "sub/child");
    EXPECT_EQ(TakeNamedPtr(), "(null)");
}

TEST_F(FileArchiveTest, SavePassesWriteEachFileOnceAndOptionsChangePaths)
{
    Node* box = Make(5, "box");
    oxa::FileArchive archive(1, m_root.c_str(), nullptr);
    archive.SetResourceName(box, "box");
    const fs::path file = m_root + "box.bin";
    archive.BeginSave();
    archive.Save(Nodes(), box);
    // Deleting the file makes a second write visible: if the next Save wrote anything, the file
    // would be back.
    fs::remove(file);
    archive.Save(Nodes(), box);
    EXPECT_FALSE(fs::exists(file)) << "saved once per pass";
    // Clears the mark left by the first Save, so the same session writes the resource again.
    archive.SetSaved("box", false);
    archive.Save(Nodes(), box);
    EXPECT_TRUE(fs::exists(file));
    archive.EndSave();
    EXPECT_FALSE(fs::exists(m_root + "filearchive.log")) << "no log without logging";

    fs::remove_all(m_root);
    archive.EnableScriptOutput(false);
    archive.SetExtension(".fnt");
    archive.SetRoot((m_folder.string() + "/data").c_str()); // no separator added
    SaveInSession(archive, box);
    EXPECT_TRUE(fs::exists(m_folder / "databox.fnt"));
    EXPECT_FALSE(fs::exists(m_folder / "databox.fnt.dat"));
}

TEST_F(FileArchiveTest, NamesAreUniqueAndStayBelowTheRoot)
{
    Node* a = Make(1, "a");
    Node* b = Make(2, "b");
    oxa::FileArchive archive(0, m_root.c_str(), nullptr);
    EXPECT_FALSE(archive.IsResourceAlreadyNamed(a));
    EXPECT_EQ(archive.GetFilename(a), nullptr);
    EXPECT_EQ(archive.GetResourceNamed("a"), nullptr);
    archive.SetResourceName(a, "a");
    // Renaming frees the old name, and giving a resource the name it already has is accepted.
    archive.SetResourceName(a, "first");
    archive.SetResourceName(a, "first");
    EXPECT_EQ(archive.GetResourceNamed("first"), a);
    EXPECT_EQ(archive.GetResourceNamed("a"), nullptr);
    archive.SetResourceName(b, "b");

    const std::string inUse = "This resource name is already in use!";
    EXPECT_EQ(Reason([&] { archive.SetResourceName(b, "first"); }), inUse) << "rename";
    Node* c = Make(3, "c");
    EXPECT_EQ(Reason([&] { archive.SetResourceName(c, "first"); }), inUse) << "a name another resource holds";
    // The refused calls must change nothing: the name stays with its holder and the third node
    // stays unnamed.
    EXPECT_EQ(archive.GetResourceNamed("first"), a);
    EXPECT_FALSE(archive.IsResourceAlreadyNamed(c));

    for (const char* bad : {"../up", "/abs", "a/../../b", "..", ""})
        EXPECT_EQ(Reason([&] { archive.SetResourceName(c, bad); }), "This resource name isn't a valid file name!")
            << bad;
    EXPECT_EQ(Reason([&] { archive.Load("../../etc/passwd"); }), "This resource name isn't a valid file name!");
    // Two dots inside a longer path component are allowed; only a component that is exactly ".."
    // is refused above.
    archive.SetResourceName(c, "dots..are/fine.here");

    // A null name takes the name away, after which the resource can't be saved on its own.
    archive.SetResourceName(a, nullptr);
    EXPECT_EQ(Reason([&] { archive.Save(Nodes(), a); }), "Resource isn't identified.");
    int stranger;
    EXPECT_EQ(Reason([&] { archive.SetResourceName(&stranger, "x"); }), "This resource handle isn't valid!");
}

TEST_F(FileArchiveTest, DestroyedResourcesAreForgottenAndReadAgain)
{
    Node* box = Make(7, "box");
    {
        oxa::FileArchive saver(0, m_root.c_str(), nullptr);
        saver.SetResourceName(box, "box");
        SaveInSession(saver, box);
    }
    oxa::FileArchive archive(0, m_root.c_str(), nullptr);
    // Held by a local pointer rather than adopted, because the test has to destroy the node
    // halfway through.
    auto first = std::unique_ptr<Node>(static_cast<Node*>(archive.Load("box")));
    EXPECT_EQ(archive.Load("box"), first.get());
    first.reset();
    EXPECT_EQ(archive.GetResourceNamed("box"), nullptr);
    auto second = std::unique_ptr<Node>(static_cast<Node*>(archive.Load("box")));
    EXPECT_EQ(second->value, 7);

    // Reload reads the file into the existing object.
    second->value = 99;
    archive.Reload(second.get());
    EXPECT_EQ(second->value, 7);
}

TEST_F(FileArchiveTest, BadFilesRaiseErrorsAndRecordNothing)
{
    fs::create_directories(m_root);
    Node* good = Make(1, "good");
    {
        oxa::FileArchive saver(0, m_root.c_str(), nullptr);
        saver.SetResourceName(good, "good");
        saver.Save(Nodes(), good);
    }
    const std::string valid = ReadFile(m_root + "good.bin");
    std::string unknown = valid;
    // Both names have 8 letters, so the stored length still fits and the load fails on the unknown
    // class, not on a damaged string.
    unknown.replace(unknown.find("TestNode"), 8, "NoSuchXX");
    WriteFile(m_root + "unknown.bin", unknown);
    WriteFile(m_root + "text.bin", "oxa/text and more");

    oxa::FileArchive archive(0, m_root.c_str(), nullptr);
    EXPECT_EQ(Reason([&] { archive.Load("unknown"); }),
              "Type of resource unknown!\nMake sure the ClassDescriptor is registered.");
    EXPECT_EQ(archive.GetResourceNamed("unknown"), nullptr);
    EXPECT_THROW(archive.Load("text"), UnknownFormat);
    EXPECT_THROW(archive.Load("missing"), oxa::Exception);
    // Every cut of a valid file fails cleanly.
    for (size_t length = 8; length < valid.size(); ++length) {
        // Cuts start at 8 to keep the header whole, and the longest lacks just the final byte. One
        // file name serves for all cuts because a failed load records nothing, so each round reads
        // the new contents.
        WriteFile(m_root + "cut.bin", valid.substr(0, length));
        EXPECT_THROW(archive.Load("cut"), oxa::Exception) << length;
        EXPECT_EQ(archive.GetResourceNamed("cut"), nullptr);
    }
}

// A class the tests' files never hold; nothing of it is ever made.
class OtherDescriptor : public oxa::ClassDescriptor {
public:
    OtherDescriptor() : ClassDescriptor("TestOther") {}
    void SerializeInstance(oxa::Serializer&, void*&) override { ADD_FAILURE() << "made an object of another class"; }
};

TEST_F(FileArchiveTest, ALoadForOneClassRefusesAFileOrResourceOfAnother)
{
    static OtherDescriptor other;
    Node* good = Make(1, "good");
    {
        oxa::FileArchive saver(0, m_root.c_str(), nullptr);
        saver.SetResourceName(good, "good");
        SaveInSession(saver, good);
    }
    // Counted before the refused load. The class has to be checked before an object is made, or
    // the count would rise.
    const size_t alive = Node::Live().size();
    oxa::FileArchive archive(0, m_root.c_str(), nullptr);
    EXPECT_EQ(Reason([&] { archive.Load("good", other); }), "The resource is of another class than asked for!");
    EXPECT_EQ(Node::Live().size(), alive) << "nothing was made of the file";
    EXPECT_EQ(archive.GetResourceNamed("good"), nullptr);

    auto* loaded = static_cast<Node*>(archive.Load("good", Nodes()));
    ASSERT_NE(loaded, nullptr);
    Adopt(loaded);
    EXPECT_EQ(loaded->value, 1);
    // Known to the archive now: the class it was read as still counts.
    EXPECT_EQ(Reason([&] { archive.Load("good", other); }), "The resource is of another class than asked for!");
    EXPECT_EQ(archive.Load("good", Nodes()), loaded);
    EXPECT_EQ(archive.Load("good"), loaded);
}

TEST_F(FileArchiveTest, ReferenceCyclesLoadWithoutEndlessRecursion)
{
    Node* a = Make(1, "a");
    Node* b = Make(2, "b");
    a->first = b;
    b->first = a;
    oxa::FileArchive saver(0, m_root.c_str(), nullptr);
    saver.SetResourceName(a, "a");
    saver.SetResourceName(b, "b");
    // Saving a reaches b, whose reference leads back to a. Loading has no such stop: a needs b,
    // and b needs the a that is still being read.
    SaveInSession(saver, a); // saving stops at the file already begun
    oxa::FileArchive loader(0, m_root.c_str(), nullptr);
    EXPECT_EQ(Reason([&] { loader.Load("a"); }), "This resource refers to itself through its references!");
}

TEST_F(FileArchiveTest, FailedSaveKeepsThePreviousFile)
{
    Node* box = Make(1, "box");
    oxa::FileArchive archive(0, m_root.c_str(), nullptr);
    archive.SetResourceName(box, "box");
    SaveInSession(archive, box);
    const std::string before = ReadFile(m_root + "box.bin");
    const std::string listingBefore = ReadFile(m_root + "box.bin.dat");

    box->value = 2;
    box->failWhileSaving = true;
    archive.BeginSave();
    // The new value 2 has been serialized by the time this throws, so the comparisons below show
    // that unfinished output never reaches the real files.
    EXPECT_EQ(Reason([&] { archive.Save(Nodes(), box); }), "failing on purpose");
    archive.EndSave();
    EXPECT_EQ(ReadFile(m_root + "box.bin"), before);
    EXPECT_EQ(ReadFile(m_root + "box.bin.dat"), listingBefore);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_root))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"box.bin", "box.bin.dat"})) << "no temporary file left";
}

// Files written in the other byte order (by a big-endian build) load as well,
// and each file's own header decides: a big-endian parent may name a child
// file written in the host's order.
TEST_F(FileArchiveTest, FilesOfEitherByteOrderLoadAndReferToEachOther)
{
    Node* child = Make(-2, "child");
    {
        oxa::FileArchive saver(1, m_root.c_str(), nullptr);
        saver.SetResourceName(child, "child");
        saver.Save(Nodes(), child);
    }
    const std::string file = oxa::test::MemoryStreamBytes([](oxa::OutputMemoryStream& stream) {
        oxa::BinarySwapperWriter writer(&stream, nullptr);
        writer.WriteUniqueHeader();
        uint32_t version = 4;
        writer.Serialize(version);
        oxa::BasicString className("TestNode"), label("big"), childName("child");
        oxa::SerializeString(className, writer);
        // Four different bytes expose a missed swap: read in the wrong order the value would be
        // 0x04030201.
        int32_t value = 0x01020304;
        writer.Serialize(value);
        oxa::SerializeString(label, writer);
        bool present = true;
        writer.Serialize(present); // first: a reference to the named child
        // A reference to a named resource is stored as its name alone; the contents come from the
        // child's own file.
        oxa::SerializeString(childName, writer);
        present = false;
        writer.Serialize(present);
    });
    EXPECT_EQ(file.substr(0, 16), std::string("oxa/b0-b\0\0\0\x04\0\0\0\x08", 16));
    WriteFile(m_root + "big.bin", file);

    oxa::FileArchive archive(1, m_root.c_str(), nullptr);
    Node* loaded = static_cast<Node*>(archive.Load("big"));
    Adopt(loaded);
    EXPECT_EQ(loaded->value, 0x01020304);
    EXPECT_EQ(loaded->label, "big");
    EXPECT_EQ(loaded->versionSeen, 4u);
    ASSERT_NE(loaded->first, nullptr);
    Adopt(loaded->first);
    EXPECT_EQ(loaded->first->value, -2);
    EXPECT_EQ(loaded->first->label, "child");
    // The child keeps version 1 from its own header although its parent's file says 4.
    EXPECT_EQ(loaded->first->versionSeen, 1u);
    EXPECT_EQ(loaded->second, nullptr);
}

// A resource whose file path would not fit is refused, and nothing is written
// under the first 255 characters of its path, where another file may be.
TEST_F(FileArchiveTest, PathsThatDoNotFitAreRefused)
{
    const size_t kMaxPath = oxa::PathObject::kPathSize - 1;
    ASSERT_LT(m_root.size() + 8, kMaxPath);
    // With root and ".bin" the path comes to 256 characters, one over the limit. The assertion
    // above keeps this unsigned subtraction from wrapping around.
    const std::string name(kMaxPath + 1 - m_root.size() - 4, 'r'); // the path is one character too long
    // The first 255 characters end in ".bi". A save that silently shortened the path would
    // overwrite this file.
    const std::string cut = (m_root + name + ".bin").substr(0, kMaxPath);
    fs::create_directories(m_root);
    WriteFile(cut, "old");

    Node* node = Make(1, "long");
    oxa::FileArchive archive(0, m_root.c_str(), nullptr);
    archive.SetResourceName(node, name.c_str());
    archive.BeginSave();
    // Finding the text at position 0 makes this a prefix test, so whatever follows in the message
    // is ignored.
    EXPECT_EQ(Reason([&] { archive.Save(Nodes(), node); }).rfind("Path longer than 255 characters", 0), 0u);
    archive.EndSave();
    EXPECT_EQ(ReadFile(cut), "old");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_root))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{fs::path(cut).filename().string()})) << "nothing else written";
}
