#include "Zone2Scene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include "world/LayerRecord.h"

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z02.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using zone3::Enabled;
using zone3::VideoFrame;
using zone3::VideoPlaying;

constexpr const char* kZone2Elsewhere = "w2_z02_n030";

class Zone2Test : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kZone2Elsewhere);
        ai::InitAi_w2();
        Describe(zone2::Zone2Global());
        m_Data.WriteText("common/zip/w2/z02/n030/readme.txt", "");
        m_Data.WriteText("common/zip/w2/z01/n010/readme.txt", "");
        ai::AiZip::GetInstance().Init();
        ai::ZipEnableAllNodes(2, true);
        for (const char* node : {kZone2Elsewhere, "w2_z02_n011", "w2_z02_n230", "w2_z12_n070", "w1_z06_n010"})
            Describe(ContextTable(node).Add("floor", "geometry"));
    }
    void DescribePodium(bool withPassage = true)
    {
        ContextTable table(zone2::kPodium);
        zone2::AddPodium(table, InitFile(zone2::PodiumKeys(withPassage)).Text());
        Describe(table);
    }
    void DescribeMailbox()
    {
        ContextTable table(zone2::kMailbox);
        zone2::AddMailbox(table, InitFile(zone2::MailboxKeys()).Text());
        Describe(table);
    }
    void DescribeBook()
    {
        ContextTable table(zone2::kBook);
        zone2::AddBook(table, InitFile(zone2::BookKeys()).Text());
        Describe(table);
    }
    void DescribeParasail()
    {
        {
            // The layer has no pictures, which its loading reports.
            oxa::test::DebuggerCapture capture;
            ai_test::LayerRecord record;
            record.states = {"state_default", "state_before", "state_after"};
            Place(*Manager()->GetGlobalContext(), "parasail_layer", ai_test::MakeLayer(record));
        }
        ContextTable table(zone2::kParasail);
        zone2::AddParasail(table, InitFile(zone2::ParasailKeys()).Text());
        Describe(table);
    }
    template <class T>
    T& EnterNode(const char* node)
    {
        Enter(node);
        return Logic<T>(zone2::In(node, "logic"));
    }
    // Grabs the rail through its hotspot, moves it to `position` and lets go.
    void DragFrom(const char* node, const char* hotspot, const char* rail, float position)
    {
        const ClickResult click = ClickDirect(zone2::In(node, hotspot));
        EXPECT_TRUE(click.handled && click.stop);
        const ResPtr handle(zone2::In(node, rail).c_str());
        ASSERT_TRUE(ai::CursorRailIsGrabbed(handle));
        ai::CursorRailSetControlPointPosition(handle, position);
        ai::CursorRailRelease(handle);
    }
    bool RunToRest(const std::string& video)
    {
        return RunUntil([&] { return !VideoPlaying(video); }, 200);
    }
    static std::string LayerState()
    {
        ResPtr layer(zone2::kParasailLayer);
        return ai::LayerGetCurrentStateName(layer);
    }
    static void SetFlag(const char* name, bool value) { ai::VariableSetValue(ResPtr(name), value); }
};

TEST_F(Zone2Test, EachClassReadsItsKeysInOrder)
{
    const KeyTable tables[] = {zone2::PodiumKeys(), zone2::BookKeys(), zone2::MailboxKeys(), zone2::ParasailKeys()};
    ai::Ai* (*const creators[])() = {&ai::w2_z02_n010::Create, &ai::w2_z02_n012::Create, &ai::w2_z02_n020::Create,
                                      &ai::w2_z02_n190::Create};
    for (size_t i = 0; i < std::size(tables); ++i) {
        std::unique_ptr<ai::Ai> object(creators[i]());
        KeyLog log;
        ReadInit(*object, InitFile(tables[i]).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(tables[i])) << i;
    }
}

// --- The mailboxes ---------------------------------------------------------------------

// Node 010 stores true for a shut box (its frame 1), node 020 for an open
// one (its frame 1); each reads and writes back in its own sense, and shows
// the stored state on the first frame after arrival, not during it.
TEST_F(Zone2Test, EachMailboxReadsAndWritesItsVariableInItsOwnSense)
{
    DescribePodium();
    DescribeMailbox();
    struct Case {
        const char* node;
        const char* variable;
        const char* passage;
        bool stored;
        bool open;
        uint32_t frame;
    };
    const Case cases[] = {
        {zone2::kPodium, zone2::kMailbox10, "h_to_w2_z02_n011", true, false, 1},
        {zone2::kPodium, zone2::kMailbox10, "h_to_w2_z02_n011", false, true, zone2::kMailboxLast},
        {zone2::kMailbox, zone2::kMailbox20, "h_to_w2_z02_n021", true, true, 1},
        {zone2::kMailbox, zone2::kMailbox20, "h_to_w2_z02_n021", false, false, zone2::kMailboxLast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node) + (c.stored ? " stored true" : " stored false"));
        SetFlag(c.variable, c.stored);
        Enter(c.node);
        const std::string video = zone2::In(c.node, "mailbox.states.door");
        ai::VideoGoto(ResPtr(video.c_str()), 5);
        EXPECT_EQ(5u, VideoFrame(video)) << "set up on the first frame only";
        Step();
        EXPECT_EQ(c.frame, VideoFrame(video));
        EXPECT_EQ(c.open, Enabled(zone2::In(c.node, c.passage)));
        Enter(kZone2Elsewhere);
        EXPECT_EQ(c.stored, Variable<bool>(c.variable));
    }
}

// A mailbox let go plays on to the nearer end; at exactly the middle node
// 010's swings shut and node 020's settles where it stands. At either end
// of the rail, or where the video already rests, it settles at once; a box
// settled away from frame 1 puts the rail on its last vertex, and the door
// follows the rail there.
TEST_F(Zone2Test, AMailboxLetGoSettlesAtItsThresholds)
{
    DescribePodium();
    DescribeMailbox();
    struct Case {
        const char* node;
        const char* passage;
        bool storedShutAtFrame1;
        float position;
        bool plays;
        uint32_t restsAt;
    };
    // Both start shut: node 010 at frame 1, node 020 at its last frame.
    const Case cases[] = {
        {zone2::kPodium, "h_to_w2_z02_n011", true, 0.7f, true, zone2::kMailboxLast},
        {zone2::kPodium, "h_to_w2_z02_n011", true, 0.5f, true, 1},
        {zone2::kPodium, "h_to_w2_z02_n011", true, 1.0f, false, zone2::kMailboxLast},
        {zone2::kPodium, "h_to_w2_z02_n011", true, 0.0f, false, 1},
        {zone2::kMailbox, "h_to_w2_z02_n021", false, 0.3f, true, 1},
        {zone2::kMailbox, "h_to_w2_z02_n021", false, 0.5f, false, zone2::kMailboxLast},
        {zone2::kMailbox, "h_to_w2_z02_n021", false, 0.8f, true, zone2::kMailboxLast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " at " + std::to_string(c.position));
        const bool node10 = std::string(c.node) == zone2::kPodium;
        SetFlag(node10 ? zone2::kMailbox10 : zone2::kMailbox20, !node10);
        Enter(c.node);
        Step();
        DragFrom(c.node, "mailbox_hs", "mailbox_rail", c.position);
        const std::string video = zone2::In(c.node, "mailbox.states.door");
        EXPECT_EQ(c.plays, VideoPlaying(video));
        EXPECT_EQ(!c.plays, Enabled(zone2::In(c.node, "mailbox_hs")));
        ASSERT_TRUE(RunToRest(video));
        EXPECT_EQ(c.restsAt, VideoFrame(video));
        EXPECT_TRUE(Enabled(zone2::In(c.node, "mailbox_hs")));
        // Open is frame 1 at node 020 and any other frame at node 010.
        const bool open = node10 ? c.restsAt != 1 : c.restsAt == 1;
        EXPECT_EQ(open, Enabled(zone2::In(c.node, c.passage)));
        Enter(kZone2Elsewhere);
    }
}

// Without the optional passage to node 011 the mailbox still opens.
TEST_F(Zone2Test, Node10WorksWithoutThePassageToNode11)
{
    DescribePodium(false);
    SetFlag(zone2::kMailbox10, true);
    ai::w2_z02_n010& node = EnterNode<ai::w2_z02_n010>(zone2::kPodium);
    Step();
    DragFrom(zone2::kPodium, "mailbox_hs", "mailbox_rail", 0.8f);
    ASSERT_TRUE(RunToRest(zone2::In(zone2::kPodium, "mailbox.states.door")));
    EXPECT_TRUE(node.IsMailboxOpen());
    EXPECT_TRUE(Enabled(zone2::In(zone2::kPodium, "h_to_w2_z02_n011"))) << "left as the data set it";
    Enter(kZone2Elsewhere);
    EXPECT_FALSE(Variable<bool>(zone2::kMailbox10));
}

// --- The foghorn and the podium ------------------------------------------------------

TEST_F(Zone2Test, TheFoghornSpringsBackWithItsHotspotOffUntilItRests)
{
    DescribePodium();
    Enter(zone2::kPodium);
    Step();
    const std::string video = zone2::In(zone2::kPodium, "foghorn.states.pull");
    DragFrom(zone2::kPodium, "foghorn_hs", "foghorn_rail", 1.0f);
    EXPECT_TRUE(VideoPlaying(video));
    EXPECT_FALSE(Enabled(zone2::In(zone2::kPodium, "foghorn_hs")));
    ASSERT_TRUE(RunToRest(video));
    EXPECT_EQ(1u, VideoFrame(video));
    EXPECT_TRUE(Enabled(zone2::In(zone2::kPodium, "foghorn_hs")));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(ResPtr(zone2::In(zone2::kPodium, "foghorn_rail").c_str())));
    // Let go where it rests, nothing plays.
    DragFrom(zone2::kPodium, "foghorn_hs", "foghorn_rail", 0.0f);
    EXPECT_FALSE(VideoPlaying(video));
    EXPECT_TRUE(Enabled(zone2::In(zone2::kPodium, "foghorn_hs")));
}

// A click raises the podium once; it stays up only for a player coming
// back from the book's side, and a lowered podium is written back.
TEST_F(Zone2Test, ThePodiumRisesOnceAndStaysUpOnlyByTheLastNode)
{
    DescribePodium();
    ai::w2_z02_n010& node = EnterNode<ai::w2_z02_n010>(zone2::kPodium);
    Step();
    const std::string rise = zone2::In(zone2::kPodium, "podium.states.rise");
    EXPECT_FALSE(Enabled(zone2::In(zone2::kPodium, "h_to_w2_z02_n012")));
    const ClickResult click = ClickDirect(zone2::In(zone2::kPodium, "podium"));
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_TRUE(node.IsPodiumUp());
    EXPECT_FALSE(Enabled(zone2::In(zone2::kPodium, "podium")));
    ASSERT_TRUE(RunToRest(rise));
    EXPECT_TRUE(Enabled(zone2::In(zone2::kPodium, "h_to_w2_z02_n012")));
    // A click that still reaches the raised podium does not replay it.
    ClickDirect(zone2::In(zone2::kPodium, "podium"));
    EXPECT_FALSE(VideoPlaying(rise));
    Enter(kZone2Elsewhere);
    EXPECT_TRUE(Variable<bool>(zone2::kPodiumUp));

    struct Case {
        const char* from;
        bool up;
    };
    for (const Case& c : {Case{"w2_z02_n012", true}, Case{"w3_z01_n271", true}, Case{"w2_z02_n020", false}}) {
        SCOPED_TRACE(c.from);
        SetFlag(zone2::kPodiumUp, true);
        Describe(ContextTable(c.from).Add("floor", "geometry"));
        Enter(c.from);
        ai::w2_z02_n010& again = EnterNode<ai::w2_z02_n010>(zone2::kPodium);
        Step();
        EXPECT_EQ(c.up, again.IsPodiumUp());
        EXPECT_EQ(c.up, Enabled(zone2::In(zone2::kPodium, "h_to_w2_z02_n012")));
        EXPECT_EQ(!c.up, Enabled(zone2::In(zone2::kPodium, "podium")));
        Enter(kZone2Elsewhere);
        EXPECT_EQ(c.up, Variable<bool>(zone2::kPodiumUp));
    }
}

// --- The linking book ----------------------------------------------------------------

class BookTest : public Zone2Test {
protected:
    void SetUp() override
    {
        Zone2Test::SetUp();
        DescribeBook();
    }
    static ResPtr Rail() { return zone2::BookRail(); }
    static std::string Book() { return zone2::In(zone2::kBook, "book.states.open"); }
    static void AtLastVertex() { zone2::BookRailAtLastVertex(); }
    // The book dragged to the rail's end, its preview intro played.
    ai::w2_z02_n012& OpenBook()
    {
        ai::w2_z02_n012& book = EnterNode<ai::w2_z02_n012>(zone2::kBook);
        zone2::OpenTheBook(*this);
        EXPECT_TRUE(book.IsBookOpen());
        EXPECT_FALSE(ai::CursorRailIsGrabbed(Rail()));
        return book;
    }
};

TEST_F(BookTest, TheBookFollowsTheRailAndFallsShutWhenLetGoEarly)
{
    EnterNode<ai::w2_z02_n012>(zone2::kBook);
    EXPECT_FALSE(Enabled(zone2::In(zone2::kBook, "page_hs")));
    ResPtr flyby(zone2::In(zone2::kBook, "flyby").c_str());
    EXPECT_FALSE(ai::GeometryIsVisible(flyby)) << "prepared and hidden";
    ClickDirect(zone2::In(zone2::kBook, "book_hs"));
    ai::CursorRailSetControlPointPosition(Rail(), 0.5f);
    EXPECT_EQ(1 + (zone2::kBookKeyFrame - 1) / 2 + 1, VideoFrame(Book()));
    ai::CursorRailRelease(Rail());
    EXPECT_TRUE(VideoPlaying(Book()));
    // The end of the rail reached while the book falls shut does nothing.
    ClickDirect(zone2::In(zone2::kBook, "book_hs"));
    AtLastVertex();
    EXPECT_TRUE(ai::CursorRailIsGrabbed(Rail()));
    ai::CursorRailRelease(Rail());
    ASSERT_TRUE(RunToRest(Book()));
    EXPECT_EQ(1u, VideoFrame(Book()));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(Rail()));
    EXPECT_TRUE(Enabled(zone2::In(zone2::kBook, "book_hs")));
}

// At the rail's end the book opens on its own from the key frame; the page
// is usable only once the preview's intro has ended, and a later release
// does not close the book.
TEST_F(BookTest, TheOpenBookPreviewsTheFlyByBeforeThePageIsUsable)
{
    ai::w2_z02_n012& book = EnterNode<ai::w2_z02_n012>(zone2::kBook);
    ClickDirect(zone2::In(zone2::kBook, "book_hs"));
    ai::CursorRailSetControlPointPosition(Rail(), 1.0f);
    AtLastVertex();
    EXPECT_TRUE(book.IsBookOpen());
    EXPECT_FALSE(Enabled(zone2::In(zone2::kBook, "book_hs")));
    EXPECT_TRUE(VideoPlaying(Book()));
    EXPECT_TRUE(VideoPlaying(zone2::In(zone2::kBook, "preview.states.intro")));
    EXPECT_FALSE(Enabled(zone2::In(zone2::kBook, "page_hs")));
    ASSERT_TRUE(RunUntil([] { return Enabled(zone2::In(zone2::kBook, "page_hs")); }, 100));
    EXPECT_TRUE(VideoPlaying(zone2::In(zone2::kBook, "preview.states.loop")));
    ASSERT_TRUE(RunToRest(Book()));
    EXPECT_EQ(zone2::kBookFrames, VideoFrame(Book())) << "the forward end leaves the rail alone";
    ai::CursorRailRelease(Rail());
    EXPECT_FALSE(VideoPlaying(Book()));
    EXPECT_EQ(zone2::kBookFrames, VideoFrame(Book()));
}

// The page sets the personality flag and flies the player home to world 1;
// the click is left to other handlers.
TEST_F(BookTest, ThePageFliesThePlayerHomeToWorld1)
{
    ai::w2_z02_n012& book = OpenBook();
    const ClickResult click = ClickDirect(zone2::In(zone2::kBook, "page_hs"));
    EXPECT_FALSE(click.handled || click.stop);
    EXPECT_TRUE(Variable<bool>(zone2::kPersonality));
    EXPECT_TRUE(book.HoldsTransition());
    ASSERT_TRUE(RunUntil([] { return CurrentNode() != zone2::kBook; }, 200));
    EXPECT_EQ("w1_z06_n010", CurrentNode());
}

// With transitions forbidden the flag is still set; a second click replaces
// the held transition, and leaving deletes it.
TEST_F(BookTest, ARefusedFlyByStillSetsTheFlagAndIsReplacedByTheNextClick)
{
    ai::w2_z02_n012& book = OpenBook();
    SetFlag("global.state.game.can_transit", false);
    ClickDirect(zone2::In(zone2::kBook, "page_hs"));
    EXPECT_TRUE(Variable<bool>(zone2::kPersonality));
    EXPECT_TRUE(book.HoldsTransition());
    Run(10);
    EXPECT_EQ(zone2::kBook, CurrentNode());
    ClickDirect(zone2::In(zone2::kBook, "page_hs"));
    EXPECT_TRUE(book.HoldsTransition());
    // Leaving deletes the held one: it never sends the player on later.
    SetFlag("global.state.game.can_transit", true);
    Enter(kZone2Elsewhere);
    Run(20);
    EXPECT_EQ(kZone2Elsewhere, CurrentNode());
}

// The podium raised at node 010 stays up for the player back from the book;
// the book opened there flies the player home to world 1.
TEST_F(BookTest, ThePodiumLeadsToTheBookWhichFliesThePlayerHome)
{
    DescribePodium();
    Enter(zone2::kPodium);
    Step();
    ClickDirect(zone2::In(zone2::kPodium, "podium"));
    ASSERT_TRUE(RunUntil([] { return Enabled(zone2::In(zone2::kPodium, "h_to_w2_z02_n012")); }, 100));
    Enter(zone2::kBook);
    Enter(zone2::kPodium);
    ai::w2_z02_n010& podium = Logic<ai::w2_z02_n010>(zone2::In(zone2::kPodium, "logic"));
    Step();
    EXPECT_TRUE(podium.IsPodiumUp());
    EXPECT_TRUE(Enabled(zone2::In(zone2::kPodium, "h_to_w2_z02_n012")));
    OpenBook();
    ClickDirect(zone2::In(zone2::kBook, "page_hs"));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() != zone2::kBook; }, 200));
    EXPECT_EQ("w1_z06_n010", CurrentNode());
    EXPECT_TRUE(Variable<bool>(zone2::kPodiumUp));
    EXPECT_TRUE(Variable<bool>(zone2::kPersonality));
}

// --- The parasail --------------------------------------------------------------------

// The first click records the ride before it plays and takes the two zip
// destinations out of use; the next arrival gives them back and makes the
// hotspot a plain move to node 230.
TEST_F(Zone2Test, TheParasailRidesOnceThenTheHotspotWalksToNode230)
{
    DescribeParasail();
    Enter(zone2::kParasail);
    EXPECT_FALSE(Enabled(zone2::In(zone2::kParasail, "h_to_w2_z12_n010")));
    EXPECT_EQ("state_before", LayerState());
    EXPECT_TRUE(VideoPlaying(zone2::In(zone2::kParasail, "plant.states.sway")));
    EXPECT_TRUE(VideoPlaying(zone2::In(zone2::kParasail, "shaking.states.shake")));
    const ClickResult click = ClickDirect(zone2::In(zone2::kParasail, "h_to_w2_z02_n230"));
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_TRUE(Variable<bool>(zone2::kRideDone));
    EXPECT_FALSE(ai::ZipIsNodeEnabled(2, 2, 30));
    EXPECT_FALSE(ai::ZipIsNodeEnabled(2, 1, 10));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() != zone2::kParasail; }, 300));
    EXPECT_EQ("w2_z12_n070", CurrentNode());

    ai::ZipEnableAllNodes(2, false);
    Enter(zone2::kParasail);
    EXPECT_TRUE(ai::ZipIsNodeEnabled(2, 2, 30));
    EXPECT_TRUE(ai::ZipIsNodeEnabled(2, 1, 10));
    EXPECT_EQ("state_after", LayerState());
    EXPECT_FALSE(VideoPlaying(zone2::In(zone2::kParasail, "plant.states.sway")));
    EXPECT_TRUE(Enabled(zone2::In(zone2::kParasail, "h_to_w2_z12_n010"))) << "left as the data set it";
    ClickDirect(zone2::In(zone2::kParasail, "h_to_w2_z02_n230"));
    Step();
    EXPECT_EQ("w2_z02_n230", CurrentNode());
}

// Forbidden transitions: the ride is recorded and the zips taken out of
// use, nothing moves, and a second click in the same visit rides again.
TEST_F(Zone2Test, ARefusedRideIsRecordedAndTheNextClickRidesAgain)
{
    DescribeParasail();
    ai::w2_z02_n190& node = EnterNode<ai::w2_z02_n190>(zone2::kParasail);
    SetFlag("global.state.game.can_transit", false);
    ClickDirect(zone2::In(zone2::kParasail, "h_to_w2_z02_n230"));
    EXPECT_TRUE(Variable<bool>(zone2::kRideDone));
    EXPECT_FALSE(ai::ZipIsNodeEnabled(2, 2, 30));
    Run(10);
    EXPECT_EQ(zone2::kParasail, CurrentNode());
    EXPECT_TRUE(node.HoldsTransition());
    SetFlag("global.state.game.can_transit", true);
    ClickDirect(zone2::In(zone2::kParasail, "h_to_w2_z02_n230"));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() != zone2::kParasail; }, 300));
    EXPECT_EQ("w2_z12_n070", CurrentNode());
}

// Pausing writes the nodes' state and takes a save point.
TEST_F(Zone2Test, PausingAMailboxNodeWritesItsStateWithASavePoint)
{
    DescribeMailbox();
    SetFlag(zone2::kMailbox20, false);
    ai::w2_z02_n020& node = EnterNode<ai::w2_z02_n020>(zone2::kMailbox);
    Step();
    DragFrom(zone2::kMailbox, "mailbox_hs", "mailbox_rail", 0.2f);
    ASSERT_TRUE(RunToRest(zone2::In(zone2::kMailbox, "mailbox.states.door")));
    EXPECT_TRUE(node.IsMailboxOpen());
    const uint32_t points = ai::AiSaveGame::GetInstance().GetSavePointCount();
    node.ResPause();
    EXPECT_TRUE(Variable<bool>(zone2::kMailbox20));
    EXPECT_EQ(points + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    node.ResResume();
}

} // namespace
} // namespace ai_bench
