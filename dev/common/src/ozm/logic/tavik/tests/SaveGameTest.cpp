/*
 * Drives ai::AiSaveGame against a folder mounted at "/save/". A save joins two sources: a snapshot
 * of the state variables taken at a save point, and the blocks that the menu, zip, amulet and
 * journal services serialize when the file is built. Loading goes back in two stages: the blocks
 * reach the services at once, the snapshot waits for the next node change. Many tests build a file
 * with BuildSaveFile, patch bytes at offsets found by Fields, call Reseal so that the trailer
 * matches again, and check what Load, the listing and the previews make of it.
 */
#include "world/ServiceWorld.h"

#include "../service/SaveFormat.h"
#include "../service/SummingStream.h"

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/StateSnapshot.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/VariableResource.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/MemoryStreamBytes.h>

#include <base/BinaryWriter.h>
#include <base/File.h>
#include <base/FileException.h>
#include <base/NativeDiskDrive.h>
#include <base/PathObject.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiSaveGame;

// Copies through memcpy because a field may lie at an offset that is not aligned. The value is
// taken in the machine's own byte order; for a big-endian file the caller swaps it.
uint32_t U32(const std::string& bytes, size_t offset)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}
void PutU32(std::string& bytes, size_t offset, uint32_t value) { std::memcpy(bytes.data() + offset, &value, 4); }

// The byte sum over all but the last four bytes, stored in those.
void Reseal(std::string& bytes, bool bigEndian = false)
{
    // The string must hold at least four bytes. The cast below matters: where char is signed, 0xFF
    // would be added as -1 and not as 255. The sum wraps at 32 bits. Reseal has to come after the
    // last edit, since a byte changed later leaves a trailer that no longer matches.
    uint32_t sum = 0;
    for (size_t i = 0; i + 4 < bytes.size(); ++i)
        sum += static_cast<uint8_t>(bytes[i]);
    PutU32(bytes, bytes.size() - 4, bigEndian ? __builtin_bswap32(sum) : sum);
}

// A drive over a native folder that counts the bytes read from it and whose
// writes fail once a budget of bytes is spent, as a full disk fails them.
class FailingDrive : public oxa::NativeDiskDrive {
public:
    explicit FailingDrive(const std::string& root) : NativeDiskDrive(root) {}

    // Each file gets references to the drive's counters, not copies, so the budget is shared by
    // all files opened through this drive and a test can set it between operations. The drive must
    // therefore outlive its files.
    oxa::File* OpenFile(const oxa::PathObject& path, uint32_t flags) override
    {
        return new Failing(NativeDiskDrive::OpenFile(path, flags), this, m_Budget, m_BytesRead);
    }

    int64_t m_Budget = -1; // bytes any writes may still take; -1 for no limit
    uint64_t m_BytesRead = 0;

private:
    // Wraps one native file and owns it: the destructor deletes m_Inner. Reads are passed through
    // and counted, seeks and flushes just passed through; only writes can be cut short.
    class Failing : public oxa::File {
    public:
        Failing(oxa::File* inner, oxa::DiskDrive* drive, int64_t& budget, uint64_t& bytesRead)
            : oxa::File(inner->GetFileName(), drive, inner->GetFileSize(), inner->GetOpenFlags(), true, true),
              m_Inner(inner), m_Budget(budget), m_BytesRead(bytesRead)
        {
        }
        ~Failing() override { delete m_Inner; }

    protected:
        uint32_t DoRead(void* buffer, uint32_t count) override
        {
            const uint32_t read = m_Inner->Read(buffer, count);
            m_BytesRead += read;
            return read;
        }
        uint64_t DoSeek(uint64_t position) override { return m_Inner->Seek(SeekFromStart, position); }
        bool DoFlush() override { return m_Inner->Flush(); }
        uint32_t DoWrite(const void* buffer, uint32_t count) override
        {
            if (m_Budget < 0)
                return m_Inner->Write(buffer, count);
            // With a budget of 10, a write of 16 passes 10 bytes on, brings the budget to 0 and
            // throws, so the file keeps a torn end as on a disk that fills up. A write of exactly
            // 10 succeeds, and the next one of one byte or more throws without touching the file.
            const uint32_t taken = static_cast<uint32_t>(std::min<int64_t>(count, m_Budget));
            const uint32_t written = taken ? m_Inner->Write(buffer, taken) : 0;
            m_Budget -= written;
            if (written < count)
                throw oxa::FileException("Disk full", oxa::PathObject(), oxa::DiskDrive::ErrorDiskFull);
            return written;
        }

    private:
        oxa::File* m_Inner;
        int64_t& m_Budget;
        uint64_t& m_BytesRead;
    };
};

class SaveGameTest : public ServiceWorld {
protected:
    void SetUp() override
    {
        ServiceWorld::SetUp();
        tavik::ContainerResource* game = ai::ResPtr("global.state.game").Cast<tavik::ContainerResource>();
        Variable(game, "last_pitch", ozm_base::Any(0.0f));
        Variable(game, "last_yaw", ozm_base::Any(0.0f));
        Variable(game, "can_orient_after_subnode", ozm_base::Any(true));
        // The chapter is the tests' marker: set to one number before a save point and to another
        // before a load, it tells which state is in force.
        Variable(game, "chapter", ozm_base::Any(1u));
    }
    static void Variable(tavik::ContainerResource* parent, const char* name, const ozm_base::Any& value)
    {
        auto* variable = new tavik::VariableResource();
        variable->SetName(name);
        variable->InitValue(value);
        parent->AddChild(variable);
    }
    // The services of a save, then the save game, which saves the new game.
    AiSaveGame& Start(uint32_t journalPages = 2)
    {
        MakeService<ai::AiMenuManager>("menu_manager", "");
        MakeService<ai::AiZip>("zip", "");
        MakeService<ai::AiAmuletManager>("amulet_manager", "");
        MakeJournal(journalPages);
        AiSaveGame& save = MakeService<AiSaveGame>("save_game", "");
        ai::RegisterCommandsSaveGame();
        // In a node: the changes from it on unload a context first.
        Enter();
        return save;
    }
    // The services with every block of a save holding data: zip tables of
    // worlds 6 and 7 with two visits, a node shut and world 6 pushed; the
    // amulet's visited nodes; a journal page of text and one of a picture;
    // the menu block's node and viewport.
    AiSaveGame& StartFilled()
    {
        // Writing an empty readme.txt brings each node folder into being: three nodes in world 6
        // and one in world 7.
        for (const char* folder : {"w6/z01/n021", "w6/z01/n030", "w6/z02/n005", "w7/z03/n002"})
            m_Data.WriteText(std::string("common/zip/") + folder + "/readme.txt", "");
        // The state variables the zip travel and the amulet keep.
        tavik::ContainerResource* state = ai::ResPtr("global.state").Cast<tavik::ContainerResource>();
        for (const char* service : {"zip", "amulet"}) {
            auto* container = tavik::ContainerResource::Create();
            container->SetName(service);
            state->AddChild(container);
        }
        Variable(ai::ResPtr("global.state.zip").Cast<tavik::ContainerResource>(), "has_use_zip", ozm_base::Any(true));
        Variable(ai::ResPtr("global.state.amulet").Cast<tavik::ContainerResource>(), "is_found", ozm_base::Any(false));
        AiSaveGame& save = Start();
        Leave();
        ai::AiZip& zip = ai::AiZip::GetInstance();
        zip.EnableNode(6, 2, 5, false);
        zip.PushCurrentWorld();
        ai::AiAmuletManager& amulet = ai::AiAmuletManager::GetInstance();
        amulet.HasBeenFound(true);
        amulet.AddVisitedNode(6, 1, 21);
        amulet.AddVisitedNode(2, 3, 4);
        ai::AiJournal& journal = ai::AiJournal::GetInstance();
        journal.SetText(0, u"day one");
        EXPECT_EQ(ai::IO_ERROR_NONE, journal.SetPicture(1, SamplePicture().Get()));
        ai::AiMenuManager::Node node{6, 1, 30};
        ai::AiMenuManager::SaveBlock menu;
        menu.m_lastGameNode = node;
        const float viewport[4] = {0.0f, 0.125f, 1.0f, 0.75f};
        std::memcpy(menu.m_viewport, viewport, sizeof viewport);
        ai::AiMenuManager::GetInstance().ApplySaveBlock(menu);
        SetChapter(7);
        // The snapshot holds the state as of the last save point, so this call is what brings
        // chapter 7 into the files built afterwards.
        save.UpdateSavePoint();
        return save;
    }
    // Every service's block emptied, as another game would leave them.
    static void EmptyBlocks()
    {
        ai::AiZip::GetInstance().ApplySaveBlock({});
        ai::AiAmuletManager::GetInstance().ApplySaveBlock({});
        ai::AiJournal::GetInstance().Clear();
        ai::AiMenuManager::GetInstance().ApplySaveBlock({});
    }
    static uint32_t Chapter()
    {
        uint32_t value = 0;
        ai::VariableGetValue(ai::ResPtr("global.state.game.chapter"), value);
        return value;
    }
    static void SetChapter(uint32_t value) { ai::VariableSetValue(ai::ResPtr("global.state.game.chapter"), value); }
    static float Float(const char* name)
    {
        float value = 0;
        ai::VariableGetValue(ai::ResPtr((std::string("global.state.game.") + name).c_str()), value);
        return value;
    }
    // Serializes global.state in the machine's own byte order, so that the result can be compared
    // directly with the snapshot field of a file built without swapping.
    static std::string StateBytes()
    {
        return oxa::test::MemoryStreamBytes([](oxa::OutputMemoryStream& stream) {
            oxa::BinaryWriter writer(&stream, nullptr);
            ai::ResPtr state("global.state");
            writer << state;
        });
    }
    // Measures a block by serializing the live service, so the result fits a file only while the
    // service still holds as much as it did when the file was built.
    template <class Service>
    static size_t BlockSize(Service& service)
    {
        return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
                   oxa::BinaryWriter writer(&stream, nullptr);
                   service.Serialize(writer);
               })
            .size();
    }
    std::string File(const char* name) const { return m_Save.ReadText(name); }
    void Write(const char* name, const std::string& bytes) const { m_Save.WriteText(name, bytes); }
    std::vector<std::string> Temporaries() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_Save.Native()))
            if (entry.path().extension() == ".tmp")
                found.push_back(entry.path().filename());
        return found;
    }
    std::vector<std::string> Listed(AiSaveGame& save)
    {
        AiSaveGame::SaveGameList list;
        EXPECT_EQ(ai::IO_ERROR_NONE, save.EnumSaveGames(list));
        std::vector<std::string> names;
        for (const AiSaveGame::SaveGameInfo& info : list)
            names.emplace_back(info.m_fileName.c_str());
        return names;
    }

    // Where the fields of a save of `nameLength` units start.
    struct Layout {
        size_t time, preview, menu, camera, angles, snapshot, blocks;
    };
    // Expects the layout of version 3. Eight header bytes, the version, the name's length and two
    // bytes per unit come first: for "First" the time starts at 8 + 4 + 4 + 10 = 26 and the
    // preview's size at 58. The menu block's length is asked of the current menu manager, which
    // must hold as much data as the file. The camera's 64 bytes are sixteen floats, the 8 after
    // them two angles.
    Layout Fields(const std::string& file, size_t nameLength, bool bigEndian = false) const
    {
        const auto size = [&](size_t offset) {
            return bigEndian ? __builtin_bswap32(U32(file, offset)) : U32(file, offset);
        };
        Layout at;
        at.time = 8 + 4 + 4 + 2 * nameLength;
        at.preview = at.time + 32;
        at.menu = at.preview + 4 + size(at.preview);
        at.camera = at.menu + BlockSize(ai::AiMenuManager::GetInstance());
        at.angles = at.camera + 64;
        at.snapshot = at.angles + 8;
        at.blocks = at.snapshot + 4 + size(at.snapshot);
        return at;
    }
};

// The order of steps carries this test: chapter 4 is in force when Leave takes the save point, 5
// is set during the pause, and 9 before the load. Only 4 may come back, and only at Enter. The
// camera and the angles are set after the save point, so they reach the file through the pause and
// fields of their own, not through the snapshot.
TEST_F(SaveGameTest, ASaveIsWrittenWholeInVersionThreeAndLoadsBackAtTheNextNode)
{
    AiSaveGame& save = Start();
    EXPECT_FALSE(File("default.ozms").empty()) << "the new game is saved at activation";
    ai::AiJournal& journal = ai::AiJournal::GetInstance();
    const oxa::RefPtr<orvo::Texture> sample = SamplePicture();
    ASSERT_EQ(ai::IO_ERROR_NONE, journal.SetPicture(0, sample.Get()));
    journal.SetText(1, u"day one");
    ai::AiMenuManager::GetInstance().SetLastNodeInfo(sample.Get());
    SetChapter(4);
    const uint32_t points = save.GetSavePointCount();
    Leave(); // the node change takes the save point
    EXPECT_EQ(points + 1, save.GetSavePointCount());
    const std::string state = StateBytes();
    // The pause keeps the camera and the view's angles.
    oxa::Matrix44 camera = oxa::Matrix44::Identity;
    camera.m[3] = 7.0f;
    ai::CameraSetTransformationMatrix(camera);
    ai::VariableSetValue(ai::ResPtr("global.state.game.last_pitch"), 0.25f);
    ai::VariableSetValue(ai::ResPtr("global.state.game.last_yaw"), 1.5f);
    ai::ContextGetSignalPause().Emit(6, 1, 21);
    SetChapter(5); // while paused: no save point

    ASSERT_EQ(ai::IO_ERROR_NONE, save.Save("one.ozms", u"First"));
    const std::string file = File("one.ozms");
    // The same bytes twice means that nothing in the file depends on the moment of writing; the
    // time stamp is that of the menu manager's last node.
    EXPECT_EQ(save.BuildSaveFile(u"First", false), file);
    EXPECT_TRUE(Temporaries().empty());
    ASSERT_GT(file.size(), 100u);
    EXPECT_EQ("oxa/b0-l", file.substr(0, 8));
    EXPECT_EQ(3u, U32(file, 8));
    EXPECT_EQ(5u, U32(file, 12));
    EXPECT_EQ(std::string("F\0i\0r\0s\0t\0", 10), file.substr(16, 10));
    const Layout at = Fields(file, 5);
    const ozm_base::Time& time = ai::AiMenuManager::GetInstance().LastNodeTime();
    EXPECT_EQ(time.m_Day, U32(file, at.time));
    EXPECT_EQ(time.m_DayOfWeek, U32(file, at.time + 4));
    EXPECT_EQ(time.m_Month, U32(file, at.time + 20));
    EXPECT_EQ(time.m_Year, U32(file, at.time + 28));
    EXPECT_EQ("\xff\xd8", file.substr(at.preview + 4, 2)) << "a JPEG preview";
    // Sixteen camera floats and the two angles lie side by side, so one copy takes all 72 bytes,
    // with the pitch at index 16 and the yaw at 17.
    float stored[18];
    std::memcpy(stored, file.data() + at.camera, sizeof stored);
    EXPECT_EQ(7.0f, stored[3]);
    EXPECT_EQ(0.25f, stored[16]);
    EXPECT_EQ(1.5f, stored[17]);
    // The state was serialized right after Leave, so equality shows that neither chapter 5 nor the
    // angles set since then found their way into the snapshot.
    EXPECT_EQ(state, file.substr(at.snapshot + 4, U32(file, at.snapshot)));
    std::string resealed = file;
    Reseal(resealed);
    EXPECT_EQ(file, resealed) << "the trailer is the byte sum";

    // Loading changes the services at once and the state at the next node.
    journal.Clear();
    SetChapter(9);
    ai::ContextGetSignalRequestResumeEnd().Emit(6, 1, 21);
    ai::CameraSetTransformationMatrix(oxa::Matrix44::Identity);
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Load("one.ozms"));
    EXPECT_TRUE(save.GetLoadState());
    EXPECT_EQ(u"day one", journal.GetText(1));
    EXPECT_TRUE(journal.IsPictureStored(0));
    EXPECT_EQ(9u, Chapter());
    // Zeroed so that the 0.25 read after Enter can only have come from the file.
    ai::VariableSetValue(ai::ResPtr("global.state.game.last_pitch"), 0.0f);
    Enter();
    EXPECT_FALSE(save.GetLoadState());
    EXPECT_EQ(4u, Chapter());
    EXPECT_EQ(0.25f, Float("last_pitch"));
    EXPECT_EQ(1.5f, Float("last_yaw"));
    // SetUp gives this variable the value true, and a finished load leaves it false.
    ai::ResPtr canOrient("global.state.game.can_orient_after_subnode");
    EXPECT_FALSE(ai::VariableBoolGet(canOrient));
    EXPECT_EQ(7.0f, ai::CameraGetTransformationMatrix().m[3]);
    // The game restored saves to the same bytes.
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Save("two.ozms", u"First"));
    EXPECT_EQ(file, File("two.ozms"));

    // The script command takes a save point too.
    const uint32_t before = save.GetSavePointCount();
    EXPECT_EQ("", CommandError("SaveGameUpdateSavePoint()"));
    EXPECT_EQ(before + 1, save.GetSavePointCount());
}

TEST_F(SaveGameTest, VersionTwoAndTheOtherByteOrderLoadAndOtherVersionsAreRefused)
{
    AiSaveGame& save = Start();
    SetChapter(6);
    save.UpdateSavePoint();
    ai::ContextGetSignalPause().Emit(6, 1, 21);
    ai::ContextGetSignalRequestResumeEnd().Emit(6, 1, 21);
    const std::string file = save.BuildSaveFile(u"", false);
    const Layout at = Fields(file, 0);

    // Version 2: no angles; the last ones stay.
    std::string two = file.substr(0, at.angles) + file.substr(at.angles + 8);
    // Cutting out the 8 bytes between camera and snapshot and lowering the version gives the older
    // layout; the trailer has to be summed again after both.
    PutU32(two, 8, 2);
    Reseal(two);
    Write("two.ozms", two);
    // The pause picks up 0.5 as the last known pitch, and the variable is zeroed afterwards. A
    // load without angles then has to bring back 0.5, where a version 3 load would bring back the
    // file's own.
    ai::VariableSetValue(ai::ResPtr("global.state.game.last_pitch"), 0.5f);
    ai::ContextGetSignalPause().Emit(6, 1, 21);
    ai::ContextGetSignalRequestResumeEnd().Emit(6, 1, 21);
    ai::VariableSetValue(ai::ResPtr("global.state.game.last_pitch"), 0.0f);
    SetChapter(1);
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Load("two.ozms"));
    // Either direction of node change finishes a load: Leave here, Enter further down.
    Leave();
    EXPECT_EQ(6u, Chapter());
    EXPECT_EQ(0.5f, Float("last_pitch"));

    // A big-endian build's file, its snapshot included.
    SetChapter(8);
    const std::string big = save.BuildSaveFile(u"Big", true);
    EXPECT_EQ("oxa/b0-b", big.substr(0, 8));
    EXPECT_EQ(3u, __builtin_bswap32(U32(big, 8)));
    Write("big.ozms", big);
    SetChapter(2);
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Load("big.ozms"));
    // Saved again before the next node: the file keeps the snapshot's order.
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Save("again.ozms", u"Big"));
    EXPECT_EQ("oxa/b0-b", File("again.ozms").substr(0, 8));
    Enter();
    EXPECT_EQ(8u, Chapter());
    EXPECT_EQ(std::vector<std::string>({"again.ozms", "big.ozms", "two.ozms"}), [&] {
        // The listing goes by time, newest first, so the names are sorted before they are
        // compared.
        std::vector<std::string> names = Listed(save);
        std::sort(names.begin(), names.end());
        return names;
    }());
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Load("again.ozms"));
    Leave();
    EXPECT_EQ(8u, Chapter());

    // Versions 1 and 4 are refused, and neither is listed.
    for (const uint32_t version : {1u, 4u}) {
        std::string other = file;
        PutU32(other, 8, version);
        // Sealed again after the patch, so the version is the one reason left to refuse the file.
        Reseal(other);
        Write("other.ozms", other);
        SetChapter(3);
        EXPECT_EQ(ai::IO_ERROR_UNSUPPORTED_VERSION, save.Load("other.ozms")) << version;
        EXPECT_FALSE(save.GetLoadState());
        const std::vector<std::string> names = Listed(save);
        EXPECT_TRUE(std::find(names.begin(), names.end(), "other.ozms") == names.end()) << version;
    }
}

TEST_F(SaveGameTest, ADamagedFileIsRefusedWholeAndChangesNothing)
{
    AiSaveGame& save = Start();
    ai::AiJournal& journal = ai::AiJournal::GetInstance();
    journal.SetText(0, u"saved");
    const std::string file = save.BuildSaveFile(u"Name", false);
    const Layout at = Fields(file, 4);
    journal.SetText(0, u"current");
    struct Case {
        const char* what;
        std::string bytes;
        ai::IOError expected;
    };
    // The edits below address the cases by index, as does the check of the first four in the loop,
    // so a new case belongs at the end. The four dots only make room for the trailer that Reseal
    // writes over them.
    std::vector<Case> cases = {{"empty", "", ai::IO_ERROR_DAMAGED_FILE},
                               {"eleven bytes", file.substr(0, 11), ai::IO_ERROR_DAMAGED_FILE},
                               {"a wrong trailer", file, ai::IO_ERROR_DAMAGED_FILE},
                               {"an unknown header", file, ai::IO_ERROR_DAMAGED_FILE},
                               {"a byte after the blocks", file.substr(0, file.size() - 4) + "x" + "....",
                                ai::IO_ERROR_DAMAGED_FILE},
                               {"a huge name", file, ai::IO_ERROR_DAMAGED_FILE},
                               {"a huge preview", file, ai::IO_ERROR_DAMAGED_FILE},
                               {"a huge snapshot", file, ai::IO_ERROR_DAMAGED_FILE},
                               {"a snapshot cut within", file, ai::IO_ERROR_DAMAGED_FILE}};
    cases[2].bytes.back() ^= 1;
    cases[3].bytes[5] = 'x';
    // From here on each edited case is sealed again, so the refusal comes from the header, the
    // size or the extra byte under test and not from the trailer.
    Reseal(cases[3].bytes);
    Reseal(cases[4].bytes);
    PutU32(cases[5].bytes, 12, 0x7fffffff);
    Reseal(cases[5].bytes);
    PutU32(cases[6].bytes, at.preview, 0xfffffff0);
    Reseal(cases[6].bytes);
    PutU32(cases[7].bytes, at.snapshot, 0xffffffff);
    Reseal(cases[7].bytes);
    // One byte less in the size makes everything after the snapshot begin one byte early.
    PutU32(cases[8].bytes, at.snapshot, U32(file, at.snapshot) - 1);
    Reseal(cases[8].bytes);
    // Every cut of the file, sealed again.
    for (size_t length = 12; length < file.size(); length += 3) {
        // The shortest cut, twelve bytes, has room for the header and a trailer. Reseal writes
        // over the last four bytes of the cut, so the data that survives is four bytes shorter
        // than the length says.
        std::string cut = file.substr(0, length);
        Reseal(cut);
        cases.push_back({"a cut", cut, ai::IO_ERROR_DAMAGED_FILE});
    }
    for (const Case& c : cases) {
        Write("bad.ozms", c.bytes);
        EXPECT_EQ(c.expected, save.Load("bad.ozms")) << c.what << " " << c.bytes.size();
        EXPECT_FALSE(save.GetLoadState()) << c.what;
        EXPECT_EQ(u"current", journal.GetText(0)) << c.what;
        // A trailer that matches lists the file: only loading reads it all.
        if (&c - cases.data() < 4) {
            // The new game's default.ozms lies in the same folder but is never listed, so an empty
            // list is the right answer here.
            EXPECT_TRUE(Listed(save).empty()) << c.what;
        }
    }
    Write("bad.ozms", cases[2].bytes);
    EXPECT_EQ(ai::IO_ERROR_DAMAGED_FILE, AiSaveGame::DoCheckSum("/save/bad.ozms"));
    Write("bad.ozms", "");
    EXPECT_EQ(ai::IO_ERROR_DAMAGED_FILE, AiSaveGame::DoCheckSum("/save/bad.ozms"));
    Write("good.ozms", file);
    EXPECT_EQ(ai::IO_ERROR_NONE, AiSaveGame::DoCheckSum("/save/good.ozms"));
    EXPECT_EQ(ai::IO_ERROR_NOT_FOUND, AiSaveGame::DoCheckSum("/save/missing.ozms"));
    EXPECT_EQ(ai::IO_ERROR_NOT_FOUND, save.Load("missing.ozms"));

    // Names that would leave "/save/" are refused by every operation.
    oxa::RefPtr<orvo::Texture> preview;
    // A backslash counts as a separator too. The answer is access denied and not "not found",
    // although no such files exist: the name itself is what is refused.
    for (const char* name : {"", "a/b.ozms", ".", "..", "..\\x.ozms"}) {
        EXPECT_EQ(ai::IO_ERROR_ACCESS_DENIED, save.Save(name, u"x")) << name;
        EXPECT_EQ(ai::IO_ERROR_ACCESS_DENIED, save.Load(name)) << name;
        EXPECT_EQ(ai::IO_ERROR_ACCESS_DENIED, save.DeleteSavedGame(name)) << name;
        EXPECT_EQ(ai::IO_ERROR_ACCESS_DENIED, save.GetPreview(preview, name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(m_Save.Native("a")));
}

TEST_F(SaveGameTest, EveryBlockFilledLoadsBackByteForByteInEitherOrder)
{
    AiSaveGame& save = StartFilled();
    // The lower bound is 12 + 42 = 54 bytes, the size of two worlds with one node each and nothing
    // pushed. The amulet's size is exact: a count and two visited nodes of three 4-byte numbers
    // each, 28 bytes.
    EXPECT_GT(BlockSize(ai::AiZip::GetInstance()), 3 * 4 + 2 * (4 + 4 + 13));
    EXPECT_EQ(4u + 2 * 12, BlockSize(ai::AiAmuletManager::GetInstance()));
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian);
        const std::string file = save.BuildSaveFile(u"Full", bigEndian);
        Write("full.ozms", file);
        EmptyBlocks();
        SetChapter(1);
        // Shows that the services really were emptied; without this, the equality after the load
        // could hold without the load doing anything.
        EXPECT_NE(file, save.BuildSaveFile(u"Full", bigEndian));
        ASSERT_EQ(ai::IO_ERROR_NONE, save.Load("full.ozms"));
        // Built before the node change, while the live chapter is still 1: the snapshot in this
        // file is the loaded one, not the current state.
        EXPECT_EQ(file, save.BuildSaveFile(u"Full", bigEndian));
        EXPECT_EQ(1u, ai::AiZip::GetInstance().GetPushedWorldCount());
        EXPECT_EQ(u"day one", ai::AiJournal::GetInstance().GetText(0));
        EXPECT_TRUE(ai::AiJournal::GetInstance().IsPictureStored(1));
        Enter();
        EXPECT_EQ(7u, Chapter());
        Leave();
    }
}

TEST_F(SaveGameTest, ACutOrACountDamagedInAnyBlockChangesNothing)
{
    AiSaveGame& save = StartFilled();
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian);
        const std::string file = save.BuildSaveFile(u"Full", bigEndian);
        const auto order = [bigEndian](uint32_t value) { return bigEndian ? __builtin_bswap32(value) : value; };
        const auto get = [&](const std::string& bytes, size_t offset) { return order(U32(bytes, offset)); };
        // The counts of the blocks, found by walking them: the zip's worlds,
        // each world's nodes, its pushed worlds; the amulet's nodes; the
        // first journal page's text and the second one's picture.
        const Layout at = Fields(file, 4, bigEndian);
        std::vector<std::pair<const char*, size_t>> counts = {{"zip worlds", at.blocks},
                                                              {"zip nodes", at.blocks + 8}};
        // A world takes 4 bytes, a 4-byte node count and 13 bytes per node; with three nodes that
        // is 8 + 39 = 47. The loop leaves the offset just behind the last world.
        size_t offset = at.blocks + 4;
        for (uint32_t world = get(file, at.blocks); world > 0; --world)
            offset += 8 + 13 * get(file, offset + 4);
        counts.push_back({"zip pushed worlds", offset + 4});
        counts.push_back({"zip pushed nodes", offset + 8});
        // Skips exactly one pushed world, the one StartFilled pushes; with more of them the
        // offsets found after it would be wrong.
        offset += 8 + 4 + 13 * get(file, offset + 8);
        counts.push_back({"amulet nodes", offset});
        offset += 4 + 12 * get(file, offset);
        counts.push_back({"journal text", offset});
        offset += 4 + 2 * get(file, offset) + 1; // the text, the picture flag
        offset += 1 + 4 + 1; // the empty second text and its picture flag
        counts.push_back({"journal picture", offset});
        // Confirms the walk: the byte before the picture's count has to be the flag, set to 1,
        // which a wrong step earlier on would hardly hit.
        ASSERT_EQ(1, file[offset - 1]) << "the second page holds a picture";

        const std::string current = save.BuildSaveFile(u"Full", bigEndian);
        // An ASSERT inside a lambda returns from the lambda and not from the test, so the loops go
        // on after a failure. The file is rebuilt and compared each time because a service changed
        // by a half-read block would show there.
        auto refused = [&](const std::string& bytes, const std::string& what) {
            Write("bad.ozms", bytes);
            EXPECT_EQ(ai::IO_ERROR_DAMAGED_FILE, save.Load("bad.ozms")) << what;
            EXPECT_FALSE(save.GetLoadState()) << what;
            ASSERT_EQ(current, save.BuildSaveFile(u"Full", bigEndian)) << what;
        };
        for (const auto& [what, where] : counts) {
            const uint32_t stored = get(file, where);
            // First one element too many, then two counts that no file of this length can hold.
            // Multiplied by 13 in 32 bits, 0xffffffff would wrap to 0xfffffff3.
            for (const uint32_t value : {stored + 1, 0x10000000u, 0xffffffffu}) {
                std::string damaged = file;
                PutU32(damaged, where, order(value));
                Reseal(damaged, bigEndian);
                refused(damaged, std::string(what) + " " + std::to_string(value));
            }
        }
        for (size_t length = 12; length < file.size(); ++length) {
            std::string cut = file.substr(0, length - 4) + "....";
            Reseal(cut, bigEndian);
            refused(cut, "cut at " + std::to_string(length));
        }
    }
}

TEST_F(SaveGameTest, AFileLargerThanItsBlocksOrThanAnySaveIsRefusedUnread)
{
    AiSaveGame& save = StartFilled();
    const std::string file = save.BuildSaveFile(u"Big", false);
    const Layout at = Fields(file, 3);
    Write("good.ozms", file);
    // The reference held here keeps the drive within reach while it is mounted, so the test can
    // reset and read its byte count.
    oxa::RefPtr<FailingDrive> drive(new FailingDrive(m_Save.Native()));
    oxa::FileManager& files = oxa::FileManager::Instance();
    files.Unmount("/save/");
    ASSERT_EQ(oxa::FileManager::MountOk, files.Mount("/save/", oxa::RefPtr<oxa::DiskDrive>(drive.Get())));

    // Sparse files: the given pieces at their offsets, zeros between them and
    // the byte sum of it all as the trailer, so that only the declared sizes
    // tell them from a save.
    const auto sparse = [&](const char* name, uint64_t size,
                            const std::vector<std::pair<uint64_t, std::string>>& pieces) {
        const std::string path = m_Save.Native(name);
        // resize_file needs an existing file, hence the empty Write before each call, and it fills
        // the growth with zeros. Opening with "r+b" keeps that length, where "wb" would cut the
        // file to nothing.
        std::filesystem::resize_file(path, size);
        std::FILE* out = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(nullptr, out);
        uint32_t sum = 0;
        for (const auto& [offset, bytes] : pieces) {
            // Zeros add nothing to the sum, so summing the pieces alone gives the trailer of the
            // whole file without going through hundreds of megabytes.
            sum += ai::save_format::ByteSum(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            std::fseek(out, static_cast<long>(offset), SEEK_SET);
            std::fwrite(bytes.data(), 1, bytes.size(), out);
        }
        std::fseek(out, static_cast<long>(size - 4), SEEK_SET);
        std::fwrite(&sum, 1, 4, out);
        std::fclose(out);
    };
    const std::string body = file.substr(0, file.size() - 4);
    Write("zeros.ozms", "");
    sparse("zeros.ozms", uint64_t(200) << 20, {{0, body}});
    // Blocks that end at the trailer, the snapshot declaring the zeros.
    constexpr uint64_t kLarge = uint64_t(300) << 20;
    std::string start = file.substr(0, at.blocks);
    // The snapshot is declared longer by exactly what the file grows. In small numbers: a file of
    // 1000 bytes with its blocks at 700 and a snapshot of 400, grown to 5000, declares 4400; the
    // blocks then start at 4700 and their 296 bytes end at 4996, where the trailer begins. All the
    // sizes agree with each other, so only how large they are can give the file away.
    PutU32(start, at.snapshot, static_cast<uint32_t>(U32(file, at.snapshot) + kLarge - file.size()));
    Write("declared.ozms", "");
    sparse("declared.ozms", kLarge, {{0, start}, {kLarge - (body.size() - at.blocks) - 4, body.substr(at.blocks)}});

    for (const char* name : {"zeros.ozms", "declared.ozms"}) {
        drive->m_BytesRead = 0;
        EXPECT_EQ(std::vector<std::string>{"good.ozms"}, Listed(save)) << name;
        EXPECT_EQ(ai::IO_ERROR_DAMAGED_FILE, save.Load(name)) << name;
        EXPECT_EQ(ai::IO_ERROR_DAMAGED_FILE, AiSaveGame::DoCheckSum((std::string("/save/") + name).c_str())) << name;
        EXPECT_FALSE(save.GetLoadState()) << name;
        // Listing, loading and checking together stay under 1 MiB for files of 200 and 300 MiB,
        // and the listing's reading of good.ozms is included in that.
        EXPECT_LT(drive->m_BytesRead, uint64_t(1) << 20) << name;
    }
    // Nor is its preview read, whatever its start holds.
    oxa::RefPtr<orvo::Texture> preview;
    EXPECT_EQ(ai::IO_ERROR_DAMAGED_FILE, save.GetPreview(preview, "declared.ozms"));
    EXPECT_FALSE(preview);
    // A version of unknown layout, however large, is left out unread.
    std::string future = file.substr(0, 12);
    PutU32(future, 8, 99);
    Write("future.ozms", "");
    sparse("future.ozms", uint64_t(250) << 20, {{0, future}});
    drive->m_BytesRead = 0;
    EXPECT_EQ(std::vector<std::string>{"good.ozms"}, Listed(save));
    // The version is judged before the size: this file of 250 MiB is reported for its version,
    // while the large ones of version 3 above came back as damaged.
    EXPECT_EQ(ai::IO_ERROR_UNSUPPORTED_VERSION, save.Load("future.ozms"));
    EXPECT_EQ(ai::IO_ERROR_UNSUPPORTED_VERSION, AiSaveGame::DoCheckSum("/save/future.ozms"));
    EXPECT_LT(drive->m_BytesRead, uint64_t(1) << 20);
    EXPECT_EQ(ai::IO_ERROR_NONE, save.Load("good.ozms"));
}

// A journal picture grown past what a picture may hold (zeros appended) is
// named and left out: the save is of its usual size, is listed and loads.
TEST_F(SaveGameTest, AJournalPictureTooLargeIsNamedAndLeftOutOfASaveThatLoads)
{
    AiSaveGame& save = StartFilled();
    std::string picture;
    for (const auto& entry : std::filesystem::directory_iterator(m_Save.Native("journal")))
        if (entry.path().extension() == ".jpg")
            picture = entry.path();
    ASSERT_FALSE(picture.empty());
    std::filesystem::resize_file(picture, uint64_t(1) << 30); // sparse: no disk used
    // Drops what was reported while the services were filled, so the messages checked below come
    // from the save.
    m_Capture.Clear();
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Save("grown.ozms", u"Grown"));
    EXPECT_TRUE(m_Capture.Contains("The journal's picture of page 1 is left out of the save: the journal picture "))
        << m_Capture.Text();
    EXPECT_TRUE(m_Capture.Contains("more than the 16.0 MiB a journal picture may hold")) << m_Capture.Text();
    EXPECT_LT(std::filesystem::file_size(m_Save.Native("grown.ozms")), uint64_t(1) << 20);
    const std::vector<std::string> names = Listed(save);
    EXPECT_TRUE(std::find(names.begin(), names.end(), "grown.ozms") != names.end());
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Load("grown.ozms"));
    EXPECT_EQ(u"day one", ai::AiJournal::GetInstance().GetText(0));
}

// Past the most a save may hold nothing more reaches the file, and the
// writer learns it: the save is refused rather than written unloadable.
TEST(SummingStreamTest, BytesPastTheMostAreNotPassedOn)
{
    oxa::OutputMemoryStream target;
    {
        // The first 70000 bytes fit under the limit of 100000; the second write would make 140000.
        // The stream is flushed before each question to Over, and it goes out of scope before the
        // target is measured, so anything passed on at its destruction is counted as well.
        ai::save_format::SummingStream stream(target, 100000);
        const std::vector<uint8_t> bytes(70000, 1);
        stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        stream.Flush();
        EXPECT_FALSE(stream.Over());
        stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        stream.Flush();
        EXPECT_TRUE(stream.Over());
        EXPECT_FALSE(stream.Complete());
    }
    target.Flush();
    uint32_t size = 0;
    target.GetBuffer(size);
    EXPECT_LE(size, 100000u);
}

TEST_F(SaveGameTest, ANewGameThatCannotBeSavedIsNamedWithItsReasonInWords)
{
    oxa::RefPtr<FailingDrive> drive(new FailingDrive(m_Save.Native()));
    // Set before Start, because the new game is saved during activation; with a budget of 0 the
    // first byte written already fails.
    drive->m_Budget = 0;
    oxa::FileManager& files = oxa::FileManager::Instance();
    files.Unmount("/save/");
    ASSERT_EQ(oxa::FileManager::MountOk, files.Mount("/save/", oxa::RefPtr<oxa::DiskDrive>(drive.Get())));
    m_Capture.Clear();
    Start();
    EXPECT_TRUE(m_Capture.Contains("The new game could not be saved as \"/save/default.ozms\": the disk is full."))
        << m_Capture.Text();
}

TEST_F(SaveGameTest, TheListingIsNewestFirstWithPreviewsAndDeletions)
{
    AiSaveGame& save = Start();
    EXPECT_EQ(0u, save.CountSaveGames()) << "the new game is never listed";
    // Built before SetLastNodeInfo, so this file carries no picture; a.ozms is made from it, and
    // GetPreview answers for that one with a damaged file.
    const std::string plain = save.BuildSaveFile(u"Plain", false);
    ai::AiMenuManager::GetInstance().SetLastNodeInfo(SamplePicture().Get());
    const std::string pictured = save.BuildSaveFile(u"Shot", false);
    // Time stamps set in the files: year, month, day, hour, minute, second,
    // milliseconds; the day of the week takes no part.
    auto stamped = [&](const std::string& base, size_t nameLength, uint32_t year, uint32_t day, uint32_t dayOfWeek,
                       uint32_t second) {
        std::string bytes = base;
        const size_t time = 8 + 4 + 4 + 2 * nameLength;
        // These stand in the order of the file: the month is at index 5, byte 20, the seconds at
        // index 6 and the year at index 7, byte 28.
        const uint32_t fields[8] = {day, dayOfWeek, 12, 0, 30, 6, second, year};
        for (int i = 0; i < 8; ++i)
            PutU32(bytes, time + 4 * i, fields[i]);
        Reseal(bytes);
        return bytes;
    };
    // The order expected is b of 2021, then d, which is one second later than a and c. Those two
    // differ only in the day of the week, 1 and 5, and so count as equal. Of the others, e fails
    // on its trailer and notes.txt on its extension.
    Write("a.ozms", stamped(plain, 5, 2020, 3, 1, 0));
    Write("b.ozms", stamped(pictured, 4, 2021, 1, 0, 0));
    Write("c.ozms", stamped(plain, 5, 2020, 3, 5, 0)); // the same time as a
    Write("d.ozms", stamped(plain, 5, 2020, 3, 1, 1));
    std::string damaged = plain;
    damaged.back() ^= 1;
    Write("e.ozms", damaged);
    Write("notes.txt", plain);
    AiSaveGame::SaveGameList list;
    ASSERT_EQ(ai::IO_ERROR_NONE, save.EnumSaveGames(list));
    std::vector<std::string> names;
    for (const auto& info : list)
        names.emplace_back(info.m_fileName.c_str());
    // a and c keep the order the drive lists them in.
    oxa::List<oxa::PathObject> found;
    oxa::FileManager::Instance().GetFileList("/save/*.ozms", found);
    std::vector<std::string> drive;
    for (const oxa::PathObject& entry : found)
        if (entry.GetLocalPath()[0] == 'a' || entry.GetLocalPath()[0] == 'c')
            drive.emplace_back(entry.GetLocalPath());
    ASSERT_EQ(2u, drive.size());
    EXPECT_EQ(std::vector<std::string>({"b.ozms", "d.ozms", drive[0], drive[1]}), names);
    EXPECT_EQ(u"Shot", list.front().m_name);
    EXPECT_EQ(2021u, list.front().m_time.m_Year);
    EXPECT_EQ(4u, save.CountSaveGames());

    oxa::RefPtr<orvo::Texture> preview;
    EXPECT_EQ(ai::IO_ERROR_NONE, save.GetPreview(preview, "b.ozms"));
    EXPECT_TRUE(preview);
    oxa::RefPtr<orvo::Texture> none;
    EXPECT_EQ(ai::IO_ERROR_DAMAGED_FILE, save.GetPreview(none, "a.ozms"));
    EXPECT_FALSE(none);
    EXPECT_EQ(ai::IO_ERROR_NOT_FOUND, save.GetPreview(none, "missing.ozms"));
    // A preview that does not decode.
    std::string broken = pictured;
    // After 8 + 4 + 4 come 8 bytes for the four units of "Shot" and 32 for the time, which makes
    // 56. The picture's own bytes begin 4 further on, behind its size; the edits leave the first
    // two alone, so it still starts like a JPEG.
    const size_t previewAt = 8 + 4 + 4 + 8 + 32;
    broken[previewAt + 4 + 200] ^= 0x55;
    broken.replace(previewAt + 4 + 2, 40, std::string(40, '\0'));
    Write("f.ozms", broken);
    {
        oxa::test::DebuggerCapture capture;
        EXPECT_EQ(ai::IO_ERROR_DAMAGED_FILE, save.GetPreview(none, "f.ozms"));
    }

    EXPECT_EQ(ai::IO_ERROR_NONE, save.DeleteSavedGame("a.ozms"));
    EXPECT_EQ(ai::IO_ERROR_NOT_FOUND, save.DeleteSavedGame("a.ozms"));
    // These are b, c and d; f.ozms keeps the trailer of the unbroken file and is not counted.
    EXPECT_EQ(3u, save.CountSaveGames());
}

// A FIFO named like a save would hold the listing until someone writes into
// it: it is left out at once, the other saves listed and loadable.
TEST_F(SaveGameTest, AFifoInTheSaveFolderIsLeftOutWithoutWaiting)
{
    AiSaveGame& save = Start();
    Write("real.ozms", save.BuildSaveFile(u"Real", false));
    ASSERT_EQ(0, ::mkfifo(m_Save.Native("pipe.ozms").c_str(), 0600));
    EXPECT_EQ(std::vector<std::string>{"real.ozms"}, Listed(save));
    EXPECT_EQ(1u, save.CountSaveGames());
    oxa::RefPtr<orvo::Texture> preview;
    EXPECT_NE(ai::IO_ERROR_NONE, save.GetPreview(preview, "pipe.ozms"));
    EXPECT_NE(ai::IO_ERROR_NONE, save.Load("pipe.ozms"));
    // Still a pipe: no operation replaced it with a file or removed it.
    EXPECT_TRUE(std::filesystem::is_fifo(m_Save.Native("pipe.ozms")));
}

TEST_F(SaveGameTest, ASaveThatFailsAtAnyByteKeepsTheOldFile)
{
    AiSaveGame& save = Start();
    ai::AiMenuManager::GetInstance().SetLastNodeInfo(SamplePicture().Get());
    SetChapter(2);
    save.UpdateSavePoint();
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Save("slot.ozms", u"Old"));
    const std::string old = File("slot.ozms");

    // The save drive again, over the same folder, failing its writes.
    oxa::RefPtr<FailingDrive> drive(new FailingDrive(m_Save.Native()));
    oxa::FileManager& files = oxa::FileManager::Instance();
    files.Unmount("/save/");
    ASSERT_EQ(oxa::FileManager::MountOk, files.Mount("/save/", oxa::RefPtr<oxa::DiskDrive>(drive.Get())));
    SetChapter(3);
    save.UpdateSavePoint();
    // Built beforehand to learn the size of the new save: every budget from 0 up to one byte short
    // of it has to fail, leaving the old file as it was and no temporary behind.
    const std::string next = save.BuildSaveFile(u"New", false);
    for (size_t budget = 0; budget < next.size(); ++budget) {
        drive->m_Budget = static_cast<int64_t>(budget);
        EXPECT_NE(ai::IO_ERROR_NONE, save.Save("slot.ozms", u"New")) << budget;
        ASSERT_EQ(old, File("slot.ozms")) << budget;
        ASSERT_TRUE(Temporaries().empty()) << budget;
    }
    // The last round spent its whole budget, so this save meets a full disk at its first byte.
    EXPECT_EQ(ai::IO_ERROR_DISK_FULL, save.Save("slot.ozms", u"New"));
    drive->m_Budget = -1;
    SetChapter(0);
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Load("slot.ozms"));
    Leave();
    EXPECT_EQ(2u, Chapter());
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Save("slot.ozms", u"New"));
    EXPECT_NE(old, File("slot.ozms"));
}

TEST_F(SaveGameTest, ASaveKilledMidwayLeavesTheOldFileToLoadAndNoTemporary)
{
    AiSaveGame& save = Start(40);
    // Pages of text make a save large enough to be killed while it writes.
    ai::AiJournal& journal = ai::AiJournal::GetInstance();
    // Forty pages of 20000 two-byte units make about 1.6 MB for the journal alone.
    for (uint32_t page = 0; page < 40; ++page)
        journal.SetText(page, tavik::WideString(20000, u'a' + page % 26));
    SetChapter(2);
    save.UpdateSavePoint();
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Save("slot.ozms", u"Old"));
    const std::string old = File("slot.ozms");
    SetChapter(3);
    save.UpdateSavePoint();
    const std::string next = save.BuildSaveFile(u"New", false);
    // Kills spread over the time a whole save takes here.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Save("probe.ozms", u"New"));
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(ai::IO_ERROR_NONE, save.DeleteSavedGame("probe.ozms"));
    constexpr int kKills = 30;
    // The kill comes after span * 1.5 * i / 30: at once for i = 0, after one full span for i = 20,
    // after 1.45 spans for i = 29. Later children may therefore have finished, which is why the
    // new file is accepted as well as the old one.
    for (int i = 0; i < kKills; ++i) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, so it runs no exit handlers and flushes no buffers
        // inherited from the test process. A child that has already ended remains a zombie until
        // waitpid, so the kill cannot hit another process that was given its number.
        if (child == 0)
            ::_exit(save.Save("slot.ozms", u"New") == ai::IO_ERROR_NONE ? 0 : 1);
        ::usleep(static_cast<useconds_t>(span.count() * 3 / 2 * i / kKills));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        const std::string found = File("slot.ozms");
        // A mixture of the two would be a torn save. Comparing inside ASSERT_TRUE keeps megabytes
        // of file out of the failure message.
        ASSERT_TRUE(found == old || found == next) << i << ": " << found.size() << " bytes";
        // A child that finished leaves the new save; the old one is put back so that every round
        // starts from the same file.
        if (found == next)
            Write("slot.ozms", old);
        // A temporary left behind is never listed.
        ASSERT_EQ(std::vector<std::string>{"slot.ozms"}, Listed(save)) << i;
    }
    // The old file loads.
    SetChapter(0);
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Load("slot.ozms"));
    Leave();
    EXPECT_EQ(2u, Chapter());
    // The next save of the file removes what the killed ones left.
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Save("slot.ozms", u"Old"));
    EXPECT_TRUE(Temporaries().empty());
}

// The trailer's sum adds the bytes several at a time: it must match the
// plain byte-by-byte sum at every length and alignment, and where every byte
// is 0xFF for longer than its partial sums could hold without folding.
TEST(SaveByteSumTest, MatchesThePlainSumAtEveryLengthAndAlignment)
{
    // The fixed seed gives the same bytes on every run, about a third of them 0xFF.
    std::mt19937 random(138);
    std::vector<uint8_t> bytes(5000);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random() % 3 == 0 ? 0xFF : random());
    const auto plain = [](const uint8_t* data, size_t count) {
        uint32_t sum = 0;
        for (size_t i = 0; i < count; ++i)
            sum += data[i];
        return sum;
    };
    for (size_t offset = 0; offset < 8; ++offset) {
        // Lengths 0 to 16 are all tried; from there on the step of 1 + count / 16 grows, from 2 at
        // 16 to about 300 near the end, which keeps the number of sums small at each of the eight
        // offsets.
        for (size_t count = 0; count + offset <= bytes.size(); count += 1 + count / 16)
            ASSERT_EQ(plain(bytes.data() + offset, count), ai::save_format::ByteSum(bytes.data() + offset, count))
                << "offset " << offset << ", count " << count;
    }
    // The three bytes over 2^20 do not fill a group of four or eight, so a remainder is summed as
    // well. The true sum, 1048579 * 255 = 267387645, fits in 32 bits, so no wrapping can hide a
    // lost carry.
    const std::vector<uint8_t> full((1u << 20) + 3, 0xFF);
    EXPECT_EQ(plain(full.data(), full.size()), ai::save_format::ByteSum(full.data(), full.size()));
}

} // namespace
} // namespace ai_logic_test
