/*
 * Exercises four pieces of node logic around doors and travel: a locked door, a hotspot with two
 * destinations, an arrival that resets quick travel, and a lamp. Each has an Enter helper that
 * describes its scene with an init text built from a key table and then enters the node. The
 * classes share global variables for the door states and the last node, so the helpers and tests
 * set these at chosen moments to show when the logic reads them. Results are read back from
 * geometry, videos, the journal and the quick-travel flags.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z03.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/Video.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

const std::string kUnlocked = "global.state.welkmoor_general.z03_n010_door_unlocked";
const std::string kDoorOpen = "global.state.welkmoor_general.z04_n120_door_open";

// Both leaves and the lock appear as pairs of panel and state, and the row order is the order in
// which the reads are expected. The lock serves twice, as a panel and as the clickable m_h_lock.
KeyTable DoorKeys()
{
    return {{"m_door_panel[0]", "string", "w1_z03_n010.leaf0"},
            {"m_door_panel[1]", "string", "w1_z03_n010.leaf1"},
            {"m_door_panel_state[0]", "string", "w1_z03_n010.leaf0.states.rattle"},
            {"m_door_panel_state[1]", "string", "w1_z03_n010.leaf1.states.rattle"},
            {"m_lock_panel", "string", "w1_z03_n010.lock"},
            {"m_lock_panel_state[0]", "string", "w1_z03_n010.lock.states.rest"},
            {"m_lock_panel_state[1]", "string", "w1_z03_n010.lock.states.open"},
            {"m_h_to_w3_z04_n010", "string", "w1_z03_n010.through"},
            {"m_h_lock", "string", "w1_z03_n010.lock"},
            {"m_door_unlockedVariable", "string", kUnlocked}};
}

// Index 0 is the destination with the door shut and index 1 the one with it open: world 1, zone 3,
// node 10 is w1_z03_n010, and world 1, zone 4, node 120 is w1_z04_n120.
KeyTable HotspotKeys()
{
    return {{"m_doorOpen_variable", "string", kDoorOpen},
            {"m_hotspot", "string", "w1_z03_n050.h_to_w1_z03_n010"},
            {"m_gotoWorld[0]", "u32", "1"},
            {"m_gotoWorld[1]", "u32", "1"},
            {"m_gotoZone[0]", "u32", "3"},
            {"m_gotoZone[1]", "u32", "4"},
            {"m_gotoNode[0]", "u32", "10"},
            {"m_gotoNode[1]", "u32", "120"}};
}

KeyTable ArrivalKeys() { return {{"m_doorOpen_variable", "string", kDoorOpen}}; }

KeyTable LampKeys()
{
    return {{"m_lamp_panel", "string", "w1_z03_n080.lamp"},
            {"m_click_interpolator", "string", "w1_z03_n080.swing"},
            {"m_sndLamp", "string", "shared.sound.cup"}};
}

class DoorAndTravelTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        // The lamp's sound plays as a sound event of the recording engine.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        // This node is also where the arrival test goes between its cases, so that each case
        // enters its node anew.
        MakeStandardGlobal(*this, "w1_z03_n091");
        ai::InitAi_w1();
        Describe(ContextTable("global")
                     .Add("state.game.last_node", "variable", {{"type", "string"}})
                     .Add("state.welkmoor_general.z03_n010_door_unlocked", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.z04_n120_door_open", "variable", {{"type", "bool"}}));
        Describe(ContextTable("shared").Add("sound.cup", "sound"));
        // World 1's quick-travel points, all visited and open.
        for (const char* node : {"z01/n040", "z02/n010", "z03/n090", "z04/n140"})
            m_Data.WriteText(std::string("common/zip/w1/") + node + "/readme.txt", "");
        // Runs after the readme files are written, so the four node folders are there when the
        // nodes of world 1 are processed.
        ai::AiZip::GetInstance().Init();
        ai::ZipProcessAllNodes(1);
    }

    // The variable is written before the node is entered, so the door starts in the state asked
    // for. A test can pass other keys, and the default is the full table.
    ai::w1_z03_n010& EnterDoor(bool unlocked, const KeyTable& keys = DoorKeys())
    {
        ai::VariableSetValue(ResPtr(kUnlocked.c_str()), unlocked);
        Describe(ContextTable("w1_z03_n010")
                     .Add("leaf0", "panel", {{"states", "rattle:6"}})
                     .Add("leaf1", "panel", {{"states", "rattle:6"}})
                     .Add("lock", "panel", {{"states", "rest:4 open:8"}})
                     .Add("through", "geometry", {{"distance", "80"}})
                     .Add("logic", "ai", {{"class", "w1_z03_n010"}, {"init", InitFile(keys).Text()}}));
        Enter("w1_z03_n010");
        return Logic<ai::w1_z03_n010>("w1_z03_n010.logic");
    }
    void EnterHotspot(const KeyTable& keys)
    {
        // The two destinations, to be asked for.
        Describe(ContextTable("w1_z03_n010"));
        Describe(ContextTable("w1_z04_n120"));
        Describe(ContextTable("w1_z03_n050")
                     .Add("h_to_w1_z03_n010", "geometry")
                     .Add("logic", "ai", {{"class", "w1_z03_n050"}, {"init", InitFile(keys).Text()}}));
        Enter("w1_z03_n050");
        // Entering may leave entries in the journal; they are dropped so that the requests found
        // later come from the click.
        GetJournal().Take();
    }
    // Goes round the usual Enter because the last node is itself an input here. It is written by
    // hand, and the change of node is made with the call that does not update it, or the chosen
    // value would be lost.
    void EnterArrival(const char* lastNode, bool doorOpen)
    {
        ai::VariableSetValue(ResPtr(kDoorOpen.c_str()), doorOpen);
        Describe(ContextTable("w1_z03_n060").Add("logic", "ai", {{"class", "w1_z03_n060"},
                                                                 {"init", InitFile(ArrivalKeys()).Text()}}));
        ai::VariableSetValue(ResPtr("global.state.game.last_node"), oxa::BasicString(lastNode));
        ai::ContextChangeNoLastNodeUpdate(1, 3, 60);
        // Carries the change to world 1, zone 3, node 60 through without stepping a frame, which
        // lets the test look at quick travel before the arrival has had its first frame.
        Manager()->Update();
    }
    void EnterLamp(const KeyTable& keys = LampKeys())
    {
        Describe(ContextTable("w1_z03_n080")
                     .Add("lamp", "panel")
                     .Add("swing", "interpolator", {{"duration", "200"}})
                     .Add("logic", "ai", {{"class", "w1_z03_lampe_livre"}, {"init", InitFile(keys).Text()}}));
        Enter("w1_z03_n080");
    }

    static tavik::Video* Video(const std::string& path) { return ResPtr(path.c_str()).Cast<tavik::Video>(); }
    static bool Clickable(const std::string& path)
    {
        ResPtr geometry(path.c_str());
        return ai::GeometryIsEnable(geometry);
    }
    // The two leaves and the lock are switched together, so they are checked as one group. The way
    // through is left out because it follows the unlocked state instead: shut while the door is
    // locked, clickable once it is not.
    static void ExpectDoorClickable(bool clickable)
    {
        for (const char* part : {"w1_z03_n010.leaf0", "w1_z03_n010.leaf1", "w1_z03_n010.lock"})
            EXPECT_EQ(clickable, Clickable(part)) << part;
    }
    // The order is fixed: nodes 1/40, 2/10, 3/90 and 4/140 by zone and node. The expected vectors
    // in the tests rely on it.
    static std::vector<bool> ZipNodes()
    {
        return {ai::ZipIsNodeEnabled(1, 1, 40), ai::ZipIsNodeEnabled(1, 2, 10), ai::ZipIsNodeEnabled(1, 3, 90),
                ai::ZipIsNodeEnabled(1, 4, 140)};
    }
    static ai::AiUserControls& Controls()
    {
        return Logic<ai::AiUserControls>("global.user_controls");
    }
};

TEST_F(DoorAndTravelTest, EachClassReadsItsKeysInOrder)
{
    struct Case {
        const char* name;
        KeyTable keys;
        std::function<void()> enter;
    };
    // The enter functions capture the fixture and are called later, inside the loop, so that each
    // case's log exists before its node starts reading.
    const Case cases[] = {
        {"door", DoorKeys(), [this] { EnterDoor(false); }},
        {"hotspot", HotspotKeys(), [this] { EnterHotspot(HotspotKeys()); }},
        {"arrival", ArrivalKeys(), [this] { EnterArrival("w1_z03_n050", false); }},
        {"lamp", LampKeys(), [this] { EnterLamp(); }},
    };
    for (const Case& c : cases) {
        // A new log for each case keeps the keys of one class out of the comparison for the next.
        KeyLog log;
        c.enter();
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(c.keys)) << c.name;
    }
}

TEST_F(DoorAndTravelTest, ALockedDoorRattlesAndTakesNoClickUntilTheRattleEnds)
{
    ai::w1_z03_n010& door = EnterDoor(false);
    EXPECT_FALSE(door.IsUnlocked());
    EXPECT_FALSE(Clickable("w1_z03_n010.through"));
    ExpectDoorClickable(true);

    // A click on one leaf must set off both leaves and the lock's rest video, which is why the
    // loop below checks three videos.
    const ClickResult result = ClickDirect("w1_z03_n010.leaf1");
    EXPECT_TRUE(result.handled);
    EXPECT_TRUE(result.stop);
    for (const char* video :
         {"w1_z03_n010.leaf0.states.rattle", "w1_z03_n010.leaf1.states.rattle", "w1_z03_n010.lock.states.rest"})
        EXPECT_TRUE(Video(video)->Playing()) << video;
    ExpectDoorClickable(false);

    // The rattle has 6 frames, so the limit of 50 leaves ample room and merely stops the test from
    // hanging if the video never ends.
    ASSERT_TRUE(RunUntil([] { return !Video("w1_z03_n010.leaf0.states.rattle")->Playing(); }, 50));
    ExpectDoorClickable(true);
    EXPECT_FALSE(door.IsUnlocked());
    EXPECT_FALSE(Clickable("w1_z03_n010.through"));
}

TEST_F(DoorAndTravelTest, TheLockOpensTheDoorForGoodAndItsQuickTravelPoints)
{
    // Switched off first so that the points the door enables stand out. Node 2/10 is not among
    // them and must still be off in the expected vector, which reads true, false, true, true.
    ai::ZipEnableAllNodes(1, false);
    ai::w1_z03_n010& door = EnterDoor(false);
    const ClickResult result = ClickDirect("w1_z03_n010.lock");
    EXPECT_TRUE(result.handled);
    EXPECT_TRUE(Controls().IsCursorAnimPlaying()) << "the hand presses the lock";
    EXPECT_TRUE(Video("w1_z03_n010.lock.states.open")->Playing());
    ExpectDoorClickable(false);
    EXPECT_FALSE(door.IsUnlocked()) << "unlocked only once the lock has opened";

    // The unlocking comes at the end of the 8-frame opening video, not at the click, so the test
    // has to run frames before it looks at the way through.
    ASSERT_TRUE(RunUntil([&] { return door.IsUnlocked(); }, 50));
    EXPECT_TRUE(Clickable("w1_z03_n010.through"));
    EXPECT_EQ((std::vector<bool>{true, false, true, true}), ZipNodes());
    // A few frames more show that the leaves and the lock stay off for good, unlike after a
    // rattle, where they become clickable again.
    Run(5);
    ExpectDoorClickable(false);

    // The count is taken before the pause and compared after it, since earlier steps may have made
    // save points of their own. The pause must store the variable and add exactly one.
    const uint32_t savePoints = ai::AiSaveGame::GetInstance().GetSavePointCount();
    door.ResPause();
    EXPECT_TRUE(Variable<bool>(kUnlocked));
    EXPECT_EQ(savePoints + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    door.ResResume();

    // Leaving writes the state; coming back finds the door open.
    ai::VariableSetValue(ResPtr(kUnlocked.c_str()), false);
    door.OnDesactivate();
    EXPECT_TRUE(Variable<bool>(kUnlocked));
}

TEST_F(DoorAndTravelTest, AnUnlockedDoorLetsThroughAndItsLockOnlyPlaysTheHand)
{
    ai::w1_z03_n010& door = EnterDoor(true);
    EXPECT_TRUE(door.IsUnlocked());
    EXPECT_TRUE(Clickable("w1_z03_n010.through"));
    ExpectDoorClickable(false);
    // Clicks that still reach the handlers change nothing.
    EXPECT_TRUE(ClickDirect("w1_z03_n010.lock").handled);
    EXPECT_TRUE(Controls().IsCursorAnimPlaying());
    ClickDirect("w1_z03_n010.leaf0");
    for (const char* video : {"w1_z03_n010.leaf0.states.rattle", "w1_z03_n010.lock.states.open"})
        EXPECT_FALSE(Video(video)->Playing()) << video;
}

TEST_F(DoorAndTravelTest, TheHotspotLeadsWhereTheDoorSaysAtTheMomentOfTheClick)
{
    struct Case {
        const char* name;
        KeyTable keys;
        bool doorOpen;
        const char* destination;
    };
    // With the destination keys left out, both door states lead to w1_z03_n010. With the full
    // table, the open door leads to w1_z04_n120 instead.
    const Case cases[] = {
        {"defaults, shut", {{"m_doorOpen_variable", "string", kDoorOpen}}, false, "w1_z03_n010"},
        {"defaults, open", {{"m_doorOpen_variable", "string", kDoorOpen}}, true, "w1_z03_n010"},
        {"two ways, shut", HotspotKeys(), false, "w1_z03_n010"},
        {"two ways, open", HotspotKeys(), true, "w1_z04_n120"},
    };
    for (const Case& c : cases) {
        // The node is entered with the opposite value and the right one is set afterwards. In the
        // last case it enters with false and is clicked with true, so logic that kept the value
        // from entry would request w1_z03_n010 and fail.
        ai::VariableSetValue(ResPtr(kDoorOpen.c_str()), !c.doorOpen);
        EnterHotspot(c.keys);
        // The door changes after the node was entered.
        ai::VariableSetValue(ResPtr(kDoorOpen.c_str()), c.doorOpen);
        const ClickResult result = ClickDirect("w1_z03_n050.h_to_w1_z03_n010");
        EXPECT_TRUE(result.handled && result.stop) << c.name;
        EXPECT_EQ(std::vector<std::string>{std::string("request ") + c.destination}, GetJournal().Take("request"))
            << c.name;
        // Lets the manager deal with the requested change before the next case enters the hotspot
        // node again.
        Manager()->Update();
    }
}

TEST_F(DoorAndTravelTest, ArrivingFromWorldFourSetsQuickTravelAfreshOnce)
{
    struct Case {
        const char* lastNode;
        bool doorOpen;
        std::vector<bool> zip; // (1,1,40), (1,2,10), (1,3,90), (1,4,140)
    };
    // The second case differs from the third by one extra zero, so the last node must match in
    // full and not just by its beginning. With the door shut, the arrival leaves 3/90 as the one
    // enabled point; with it open, all four are on.
    const Case cases[] = {
        {"w1_z03_n050", false, {false, true, false, true}},
        {"w4_z01_n0100", false, {false, true, false, true}},
        {"w4_z01_n010", false, {false, false, true, false}},
        {"w4_z01_n010", true, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.lastNode) + (c.doorOpen ? ", open" : ", shut");
        // The starting pattern is false, true, false, true, the exact reverse of the shut result
        // except at 1/40, so a change shows. The two cases that do not come from w4_z01_n010 must
        // keep it.
        ai::ZipEnableAllNodes(1, true);
        ai::ZipEnableNode(1, 1, 40, false);
        ai::ZipEnableNode(1, 3, 90, false);
        EnterArrival(c.lastNode, c.doorOpen);
        EXPECT_EQ((std::vector<bool>{false, true, false, true}), ZipNodes()) << name << ": not before the frame";
        Step();
        EXPECT_EQ(c.zip, ZipNodes()) << name;
        // The arrival is done with: later frames leave quick travel alone.
        ai::ZipEnableNode(1, 2, 10, true);
        // The shut arrival had switched these two off. If the logic acted on every frame, the two
        // frames that follow would switch them off again.
        ai::ZipEnableNode(1, 4, 140, true);
        Run(2);
        EXPECT_TRUE(ai::ZipIsNodeEnabled(1, 2, 10) && ai::ZipIsNodeEnabled(1, 4, 140)) << name;
        Enter("w1_z03_n091");
    }
}

TEST_F(DoorAndTravelTest, TheLampAnswersEachClickWithItsSoundAndSwing)
{
    EnterLamp();
    ResPtr lamp("w1_z03_n080.lamp");
    EXPECT_EQ(tavik::GeometryResource::COLLISION_PRECISION_TEXEL, ai::GeometryGetCollisionPrecision(lamp));
    EXPECT_FLOAT_EQ(0.95f, ai::GeometryGetCollisionAlphaTestValue(lamp));
    ResPtr swing("w1_z03_n080.swing");
    // The click number doubles as the expected count of sound instances: 1 after the first click,
    // 2 after the second. The second comes three frames later and must start a sound of its own.
    for (uint32_t click = 1; click <= 2; ++click) {
        const ClickResult result = ClickDirect("w1_z03_n080.lamp");
        EXPECT_TRUE(result.handled && result.stop);
        EXPECT_EQ(click, SoundInstances("shared.sound.cup"));
        EXPECT_TRUE(ai::InterpolatorIsPlaying(swing));
        Run(3);
    }
    // Called directly rather than by changing node, to show that the logic's own deactivation
    // stops the swing.
    Logic<ai::w1_z03_lampe_livre>("w1_z03_n080.logic").OnDesactivate();
    EXPECT_FALSE(ai::InterpolatorIsPlaying(swing));
}

TEST_F(DoorAndTravelTest, ALampWithoutItsSoundStillSwings)
{
    KeyTable keys = LampKeys();
    // The sound is the last row of the table, which is why back() reaches it; a row added after it
    // would break this. The new path is not declared by the fixture, and the click must still be
    // handled.
    keys.back().value = "shared.sound.none";
    EnterLamp(keys);
    EXPECT_TRUE(ClickDirect("w1_z03_n080.lamp").handled);
    ResPtr swing("w1_z03_n080.swing");
    EXPECT_TRUE(ai::InterpolatorIsPlaying(swing));
}

} // namespace
} // namespace ai_bench
