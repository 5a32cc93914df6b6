/*
 * Runs the logic of nodes 20, 50 and 90 of zone 4 and checks its effect on flags, hotspots,
 * videos, save points and controls. One key table per node feeds both the node's init text and the
 * test of the reading order. A test sets the story's flags before it enters a node, because
 * activation already picks the scene and shuts hotspots. Frames then move the videos and
 * transitions on, while the ends of look-ats are emitted by hand. Between cases the tests go back
 * to w4_z04_n010, so that the next Enter activates the node afresh.
 */
#include "Zone4Scene.h"

#include <ozm_ai_w4/w4_z04_scenes.h>

#include <ozm_ai_tavik/AiSaveGame.h>

#include <ozm_aisdk/Interpolator.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// These names are used twice: as the path of the node's context and as the class of its "logic"
// entry.
constexpr const char* k020 = "w4_z04_n020";
constexpr const char* k050 = "w4_z04_n050";
constexpr const char* k090 = "w4_z04_n090";

// The order of the entries matters: EachNodeReadsItsKeysInOrder compares it with the order in
// which the node reads them. Panels and hotspots are paths inside the node, while the flags are
// global paths, so they outlast a visit and can be set with SetFlag before Enter.
KeyTable Keys020()
{
    const std::string n = std::string(k020) + ".";
    return {{"m_corvath_panel", "string", n + "corvath"},
            {"m_corvath_panel_state", "string", n + "corvath.states.scene"},
            {"m_shaman_panel", "string", n + "shaman"},
            {"m_shaman_panel_state", "string", n + "shaman.states.scene"},
            {"m_hotSpots[0]", "string", n + "h0"},
            {"m_hotSpots[1]", "string", n + "h1"},
            {"m_hotSpots[2]", "string", n + "h2"},
            {"m_isBathisphereBroken_Name", "string", MainAge("is_bathisphere_broken")},
            {"m_isShaman_z04_n020_Name", "string", MainAge("is_shaman_z04_n020")},
            {"m_isShaman_z04_n090_Name", "string", MainAge("is_shaman_z04_n090")},
            {"m_isShaman_first_time_z04_n020_Name", "string", MainAge("is_shaman_first_time_z04_n020")},
            {"m_is_shaman_hotel_n50_Name", "string", MainAge("is_shaman_hotel_n50")},
            {"m_is_brennock_n130_Name", "string", MainAge("is_brennock_n130")},
            {"m_liveActionMinPitch", "f32", "-15"}};
}

KeyTable Keys050()
{
    const std::string n = std::string(k050) + ".";
    KeyTable keys = {{"m_shaman_part1_panel", "string", n + "part1"},
                     {"m_shaman_part1_panel_state", "string", n + "part1.states.speech"},
                     {"m_shaman_part2_panel", "string", n + "part2"},
                     {"m_shaman_part2_panel_state", "string", n + "part2.states.speech"}};
    for (int i = 0; i < 4; ++i)
        keys.push_back({"m_hotSpots[" + std::to_string(i) + "]", "string", n + "h" + std::to_string(i)});
    // These two variables belong to the node and get their values from Describe050. The door's
    // flag below is a global one, so a test sets it with SetFlag instead.
    keys.push_back({"m_dreamworld_puzzle_resolvedVariable", "string", n + "resolved"});
    keys.push_back({"m_shaman_first_time_z04_n050Variable", "string", n + "first"});
    keys.push_back({"m_doorVariable", "string", MainAge("is_z04_door_open")});
    keys.push_back({"m_door_panel[0]", "string", n + "door0"});
    keys.push_back({"m_door_panel[1]", "string", n + "door1"});
    const char* states[] = {"open", "closed", "closing"};
    // The door is the outer index and the state the inner one: [0][0] is door0's open, [0][2] its
    // closing, and [1][0] door1's open. Swapping the loops would change the order of the keys and
    // fail the reading test.
    for (int door = 0; door < 2; ++door)
        for (int s = 0; s < 3; ++s)
            keys.push_back({"m_door_panel_state[" + std::to_string(door) + "][" + std::to_string(s) + "]", "string",
                            n + "door" + std::to_string(door) + ".states." + states[s]});
    // The three pitches differ so that a test can tell which index the node applied: -11 is
    // expected after LookAtStart and -12 after CloseDoor. The yaw pairs below work the same way, 0
    // to 360 for index 0 and 20 to 200 for index 1.
    keys.push_back({"m_liveActionMinPitch[0]", "f32", "-11"});
    keys.push_back({"m_liveActionMinPitch[1]", "f32", "-12"});
    keys.push_back({"m_liveActionMinPitch[2]", "f32", "-13"});
    keys.push_back({"m_liveActionStartYaw[0]", "f32", "0"});
    keys.push_back({"m_liveActionStartYaw[1]", "f32", "20"});
    keys.push_back({"m_liveActionEndYaw[0]", "f32", "360"});
    keys.push_back({"m_liveActionEndYaw[1]", "f32", "200"});
    keys.push_back({"m_liveActionNoRestrictionFrame", "u32", "190"});
    // Both commands name blocks that Describe050 adds. The journal records them as "block
    // pause_while_doors_close" and "block resume_after_doors_close", which is how the speech test
    // sees them run.
    keys.push_back({"m_pauseCmd", "string", n + "pause_while_doors_close"});
    keys.push_back({"m_resumeCmd", "string", n + "resume_after_doors_close"});
    return keys;
}

// The key for node 92's hotspot is listed even when Describe090 leaves that geometry out, so the
// node then reads a path with nothing behind it. The no-restriction frame, 20, must stay below the
// 30 given to part1's speech, or the speech would end before its marker.
KeyTable Keys090()
{
    const std::string n = std::string(k090) + ".";
    return {{"m_shaman_panel_part1", "string", n + "part1"},
            {"m_shaman_panel_part2", "string", n + "part2"},
            {"m_shaman_video_part1", "string", n + "part1.states.speech"},
            {"m_shaman_video_part1_tr_start", "string", n + "part1.states.tr_start"},
            {"m_shaman_video_part2_tr_end", "string", n + "part2.states.tr_end"},
            {"m_shaman_video_part2_loop", "string", n + "part2.states.loop"},
            {"m_h_to_w4_z04_n050", "string", n + "h_to_w4_z04_n050"},
            {"m_h_to_w4_z04_n091", "string", n + "h_to_w4_z04_n091"},
            {"m_h_to_w4_z04_n092", "string", n + "h_to_w4_z04_n092"},
            {"m_is_shaman_z04_n090Variable", "string", MainAge("is_shaman_z04_n090")},
            {"m_shaman_first_time_z04_n090Variable", "string", n + "first"},
            {"m_liveActionMinPitch", "f32", "-9"},
            {"m_liveActionNoRestrictionFrame", "u32", "20"}};
}

// Node 20 is described once in SetUp, since its cases differ in global flags alone. Nodes 50 and
// 90 also hold variables of their own, so a test describes them with the starting values it needs
// before it enters them.
class Zone4ScenesTest : public Zone4Scene {
protected:
    void SetUp() override
    {
        Zone4Scene::SetUp();
        Describe(ContextTable(k020)
                     .Add("corvath", "panel", {{"states", "scene:6"}})
                     .Add("shaman", "panel", {{"states", "scene:6"}})
                     .Add("h0", "geometry")
                     .Add("h1", "geometry")
                     .Add("h2", "geometry")
                     .Add("logic", "ai", {{"class", k020}, {"init", InitFile(Keys020()).Text()}}));
    }
    // Call this before Enter. Calling it again between cases, with the node left, gives the next
    // visit new values for resolved and first; the door's state comes from the global flag and has
    // to be set apart from it.
    void Describe050(bool resolved, bool first)
    {
        ContextTable node(k050);
        node.Add("part1", "panel", {{"states", "speech:520"}})
            .Add("part2", "panel", {{"states", "speech:260"}})
            .Add("resolved", "variable", {{"type", "bool"}, {"value", resolved ? "1" : "0"}})
            .Add("first", "variable", {{"type", "bool"}, {"value", first ? "1" : "0"}})
            .Add("door0", "panel", {{"states", "open:2 closed:2 closing:4"}})
            .Add("door1", "panel", {{"states", "open:2 closed:2 closing:4"}})
            .Add("pause_while_doors_close", "block")
            .Add("resume_after_doors_close", "block");
        for (const char* h : {"h0", "h1", "h2", "h3"})
            node.Add(h, "geometry");
        node.Add("logic", "ai", {{"class", k050}, {"init", InitFile(Keys050()).Text()}});
        Describe(node);
    }
    void Describe090(bool first, bool withNode92 = true)
    {
        ContextTable node(k090);
        node.Add("part1", "panel", {{"states", "speech:30 tr_start:4"}})
            .Add("part2", "panel", {{"states", "tr_end:4 loop:4"}})
            .Add("first", "variable", {{"type", "bool"}, {"value", first ? "1" : "0"}})
            .Add("h_to_w4_z04_n050", "geometry")
            .Add("h_to_w4_z04_n091", "geometry");
        // Leaving the geometry out covers a node without that exit; the init text stays the same
        // in both cases.
        if (withNode92)
            node.Add("h_to_w4_z04_n092", "geometry");
        node.Add("logic", "ai", {{"class", k090}, {"init", InitFile(Keys090()).Text()}});
        Describe(node);
    }
    static std::string Hotspots020() { return EnabledOf(k020, {"h0", "h1", "h2"}); }
    static std::string Hotspots050() { return EnabledOf(k050, {"h0", "h1", "h2", "h3"}); }
    // Pass the same withNode92 as to Describe090, or the string would include a geometry that the
    // node does not have. The digits stand for the exits to nodes 50, 91 and 92, in that order.
    static std::string Exits090(bool withNode92 = true)
    {
        std::vector<std::string> names = {"h_to_w4_z04_n050", "h_to_w4_z04_n091"};
        if (withNode92)
            names.push_back("h_to_w4_z04_n092");
        return EnabledOf(k090, names);
    }
    // Reads the name of the panel's current state, which tells an open door from a closed one
    // without asking whether a video is playing. The panel is used without a check, so node 50
    // must have been described. A panel with no current state gives an empty name.
    static std::string DoorState(int door)
    {
        const std::string panel = std::string(k050) + ".door" + std::to_string(door);
        tavik::Resource* state = ResPtr(panel.c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
        return state ? state->GetName() : "";
    }
};

TEST_F(Zone4ScenesTest, EachNodeReadsItsKeysInOrder)
{
    Enter("w4_z04_n010");
    ai::w4_z04_n020 n020;
    ai::w4_z04_n050 n050;
    ai::w4_z04_n090 n090;
    // The nodes are built directly and read their init text through the base class, so no context
    // has to be described for them.
    const std::pair<ai::Ai*, KeyTable> cases[] = {{&n020, Keys020()}, {&n050, Keys050()}, {&n090, Keys090()}};
    for (const auto& [node, keys] : cases) {
        // A fresh log for each node keeps the keys read by one out of the comparison for the next.
        // The comparison is expected to be an empty list, so a failure prints the differences.
        KeyLog log;
        ReadInit(*node, InitFile(keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
    }
}

// Node 20 by the story's flags: Corvath's scene until the bathysphere is
// broken, whatever the shaman's flags; then the shaman's when he waits here;
// else no scene, the first exit shut while the shaman's first visit is due.
TEST_F(Zone4ScenesTest, Node20PlaysTheSceneTheStoryHasReached)
{
    struct Case {
        bool broken, shaman, shamanFirst;
        const char* playing;  // the scene's panel, or none
        const char* hotspots; // at activation
    };
    // The rows with broken false expect Corvath whatever the other two flags say. With broken true
    // and shaman false no scene plays, and shamanFirst alone decides about h0: "011" when it is
    // set, "111" when it is not.
    const Case cases[] = {
        {false, false, false, "corvath", "000"}, {false, true, true, "corvath", "000"},
        {true, true, false, "shaman", "000"},    {true, true, true, "shaman", "000"},
        {true, false, true, "", "011"},          {true, false, false, "", "111"},
    };
    for (const Case& c : cases) {
        // Names the case in failure messages: broken, shaman and shamanFirst as digits, so "101"
        // is the row that expects "011".
        const std::string at = std::to_string(c.broken) + std::to_string(c.shaman) + std::to_string(c.shamanFirst);
        SetFlag(MainAge("is_bathisphere_broken"), c.broken);
        SetFlag(MainAge("is_shaman_z04_n020"), c.shaman);
        SetFlag(MainAge("is_shaman_first_time_z04_n020"), c.shamanFirst);
        Enter(k020);
        auto& node = Logic<ai::w4_z04_n020>("w4_z04_n020.logic");
        EXPECT_EQ(c.hotspots, Hotspots020()) << at;
        // Checked before any frame has run: the transition exists from activation on, but its
        // video starts a little later, hence the three frames below.
        EXPECT_EQ(*c.playing != 0, node.HasTransition()) << at;
        Run(3);
        if (*c.playing) {
            const std::string video = std::string(k020) + "." + c.playing + ".states.scene";
            EXPECT_TRUE(Playing(video)) << at << ": the first frame starts the transition";
        }
        Enter("w4_z04_n010");
    }
}

// Corvath's end breaks the bathysphere and nothing else; the shaman's end
// sends him on to node 90 and wakes the hotel and Brennock. Both give the
// controls back and open the way on.
TEST_F(Zone4ScenesTest, Node20SceneEndsMoveTheStoryOn)
{
    for (const bool shamanScene : {true, false}) {
        // The broken flag alone picks the scene here. Both shaman flags are set in both rounds, so
        // that Corvath's round can show that his end leaves them alone.
        SetFlag(MainAge("is_bathisphere_broken"), shamanScene);
        SetFlag(MainAge("is_shaman_z04_n020"), true);
        SetFlag(MainAge("is_shaman_first_time_z04_n020"), true);
        for (const char* flag : {"is_shaman_z04_n090", "is_shaman_hotel_n50", "is_brennock_n130"})
            SetFlag(MainAge(flag), false);
        Enter(k020);
        const auto& node = Logic<ai::w4_z04_n020>("w4_z04_n020.logic");
        // Pitch and mode are noted right after activation, to be compared with the camera and the
        // controls once the scene is over.
        const float savedPitch = node.GetControls().GetSavedMinPitch();
        const GameMode savedMode = node.GetControls().GetSavedMode();
        Run(3);
        // Moves the pitch away from the saved value. Without this the check at the end would pass
        // even if the node never restored it.
        ai::CameraSetMinPitch(savedPitch - 20.0f);
        const std::string video = std::string(k020) + (shamanScene ? ".shaman" : ".corvath") + ".states.scene";
        EXPECT_TRUE(Playing(video)) << shamanScene;
        ASSERT_TRUE(RunVideoOut(video)) << shamanScene;
        // The transition fades the panel back out before it is done.
        Run(30);
        EXPECT_TRUE(Flag(MainAge("is_bathisphere_broken"))) << shamanScene;
        EXPECT_EQ(!shamanScene, Flag(MainAge("is_shaman_first_time_z04_n020"))) << "only the shaman's end clears it";
        EXPECT_EQ(!shamanScene, Flag(MainAge("is_shaman_z04_n020")));
        for (const char* flag : {"is_shaman_z04_n090", "is_shaman_hotel_n50", "is_brennock_n130"})
            EXPECT_EQ(shamanScene, Flag(MainAge(flag))) << flag;
        // After Corvath's end the shaman's first visit is still due, so h0 stays shut and the
        // string is "011". The shaman's end clears that flag and opens all three.
        EXPECT_EQ(shamanScene ? "111" : "011", Hotspots020());
        if (shamanScene) {
            EXPECT_FALSE(Visible(std::string(k020) + ".shaman"));
        }
        EXPECT_TRUE(HandShown());
        EXPECT_EQ(savedMode, Mode());
        EXPECT_FLOAT_EQ(savedPitch, ai::CameraGetMinPitch());
        EXPECT_EQ(k020, CurrentNode()) << "the transition comes back onto node 20";
        Enter("w4_z04_n010");
    }
}

// Leaving during the shaman's scene gives the controls back and deletes the
// transition, and the story's flags stay where they were.
TEST_F(Zone4ScenesTest, LeavingNode20MidSceneKeepsTheStoryFlags)
{
    // With all three flags set the shaman's scene is chosen, the one whose end would clear two of
    // them. That makes it visible if leaving were taken for an end.
    SetFlag(MainAge("is_bathisphere_broken"), true);
    SetFlag(MainAge("is_shaman_z04_n020"), true);
    SetFlag(MainAge("is_shaman_first_time_z04_n020"), true);
    Enter(k020);
    auto& node = Logic<ai::w4_z04_n020>("w4_z04_n020.logic");
    const float savedPitch = node.GetControls().GetSavedMinPitch();
    Run(2);
    ai::CameraSetMinPitch(savedPitch - 20.0f);
    // Called directly, so that the transition, the hand and the pitch can be checked before
    // another node is entered.
    node.OnDesactivate();
    EXPECT_FALSE(node.HasTransition());
    EXPECT_TRUE(HandShown());
    EXPECT_FLOAT_EQ(savedPitch, ai::CameraGetMinPitch());
    Enter("w4_z04_n010");
    EXPECT_TRUE(Flag(MainAge("is_shaman_z04_n020")));
    EXPECT_TRUE(Flag(MainAge("is_shaman_first_time_z04_n020")));
    EXPECT_FALSE(Flag(MainAge("is_shaman_z04_n090")));
}

// Left while Corvath's panel fades back out, node 20 plays the shaman's
// scene on the next visit with the same interpolators, from its start to its
// end.
TEST_F(Zone4ScenesTest, LeavingNode20MidFadeLetsTheNextVisitPlayItsScene)
{
    // No flag is set by hand between the two visits. The first finds broken false and plays
    // Corvath's scene; its end sets broken, so the second finds all three flags set and plays the
    // shaman's.
    SetFlag(MainAge("is_bathisphere_broken"), false);
    SetFlag(MainAge("is_shaman_z04_n020"), true);
    SetFlag(MainAge("is_shaman_first_time_z04_n020"), true);
    Enter(k020);
    Run(3);
    const std::string corvath = std::string(k020) + ".corvath.states.scene";
    ASSERT_TRUE(RunVideoOut(corvath));
    // One frame after the video's end the fade has begun but is not over. The assertion below
    // makes sure of that, since a finished fade would leave nothing to interrupt.
    Run(1);
    ResPtr fadeOut("global.transition_end_interpolator");
    ASSERT_TRUE(ai::InterpolatorIsPlaying(fadeOut)) << "still fading out";
    Enter("w4_z04_n010");

    Enter(k020);
    // Read again for this visit, because the controls must come back to what they were when it
    // began, not to anything from the interrupted one.
    const GameMode savedMode = Logic<ai::w4_z04_n020>("w4_z04_n020.logic").GetControls().GetSavedMode();
    Run(3);
    const std::string shaman = std::string(k020) + ".shaman.states.scene";
    EXPECT_TRUE(Playing(shaman));
    EXPECT_TRUE(Visible(std::string(k020) + ".shaman"));
    EXPECT_FALSE(HandShown()) << "the transition holds the controls";
    ASSERT_TRUE(RunVideoOut(shaman));
    // Gives the transition time to fade the panel out; the flags and the controls are checked once
    // that is done.
    Run(30);
    EXPECT_TRUE(Flag(MainAge("is_shaman_z04_n090")));
    EXPECT_FALSE(Visible(std::string(k020) + ".shaman"));
    EXPECT_EQ("111", Hotspots020());
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(savedMode, Mode());
    EXPECT_EQ(k020, CurrentNode());
}

TEST_F(Zone4ScenesTest, Node20And90TakeTheSavePointWhenPaused)
{
    SetFlag(MainAge("is_bathisphere_broken"), true);
    // With first false node 90 plays no speech, so the pause meets a node without a running scene.
    Describe090(false);
    for (const char* path : {"w4_z04_n020", "w4_z04_n090"}) {
        Enter(path);
        ResPtr handle((std::string(path) + ".logic").c_str());
        ai::Ai& node = *ai::Ai::GetAiInstance(handle);
        // Counted after Enter, so that a save point taken on entering would not be mistaken for
        // the one the pause takes.
        const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
        node.ResPause();
        EXPECT_EQ(saves + 1, ai::AiSaveGame::GetInstance().GetSavePointCount()) << path;
        // Resumed before the loop enters the next node, so that no node is left while paused.
        node.ResResume();
    }
}

// Node 50 without the speech: a later visit shuts hotspot 1, a first visit
// before the dream world is solved shuts hotspot 0 only; the doors show
// the saved door state.
TEST_F(Zone4ScenesTest, Node50WithoutItsSceneShowsTheDoorsAndShutsOneHotspot)
{
    struct Case {
        bool resolved, first, doorOpen;
        const char* hotspots;
        const char* door;
    };
    // The speech needs both resolved and first, so that pair is absent here and has its own test.
    // With first false h1 is shut, solved or not; with first true and resolved false it is h0,
    // giving "0111".
    for (const Case& c : {Case{true, false, true, "1011", "open"}, Case{false, false, false, "1011", "closed"},
                          Case{false, true, true, "0111", "open"}}) {
        SetFlag(MainAge("is_z04_door_open"), c.doorOpen);
        Describe050(c.resolved, c.first);
        Enter(k050);
        EXPECT_EQ(c.hotspots, Hotspots050()) << c.resolved << c.first;
        EXPECT_EQ(c.door, DoorState(0));
        EXPECT_EQ(c.door, DoorState(1));
        // Markers are put on the videos for the speech alone, so a visit without it must have
        // none.
        EXPECT_EQ(0u, Logic<ai::w4_z04_n050>("w4_z04_n050.logic").GetMarkerCount());
        Run(2);
        EXPECT_TRUE(HandShown()) << "no scene takes the hand";
        Enter("w4_z04_n010");
    }
}

// The speech of node 50 from its first frame to its end: the look-ats and
// their modes and pitches, the door closing at its marker, the pause and
// resume blocks, and everything given back at the end.
TEST_F(Zone4ScenesTest, Node50SpeechClosesTheDoorAndGivesTheControlsBack)
{
    // The door has to start open, or its closing during the speech could not be told from its
    // state at activation.
    SetFlag(MainAge("is_z04_door_open"), true);
    Describe050(true, true);
    Enter(k050);
    auto& node = Logic<ai::w4_z04_n050>("w4_z04_n050.logic");
    const float savedPitch = node.GetControls().GetSavedMinPitch();
    // One marker belongs to part 1, where it turns the view; the other two belong to part 2, where
    // they lift the pitch limit and close the doors.
    EXPECT_EQ(3u, node.GetMarkerCount());
    EXPECT_EQ("0000", Hotspots050());
    EXPECT_TRUE(Playing("w4_z04_n050.part1.states.speech"));
    GetJournal().Take();
    // Mode 0 is set before the first frame, on which the node goes static. The saved mode is read
    // after that frame and must be back at the end of the speech.
    SetMode(0);
    Step();
    const GameMode saved = node.GetControls().GetSavedMode();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(std::vector<std::string>{"lookat LookAtStart start"}, GetJournal().Take("lookat"));
    EndLookAt("LookAtStart");
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE, Mode());
    EXPECT_FLOAT_EQ(-11.0f, ai::CameraGetMinPitch());

    // The part-1 marker turns the view on.
    ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("lookat LookAt start").empty(); }, 400, 100));
    EndLookAt("LookAt");
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());

    ASSERT_TRUE(RunVideoOut("w4_z04_n050.part1.states.speech"));
    // The node needs one more frame after part 1 has stopped to start part 2 and set the first yaw
    // range, 0 to 360.
    Step();
    EXPECT_TRUE(Playing("w4_z04_n050.part2.states.speech"));
    EXPECT_FLOAT_EQ(0.0f, ai::CameraGetStartYaw());
    EXPECT_FLOAT_EQ(360.0f, ai::CameraGetEndYaw());
    // Empties the journal, so that the block found next can only come from the end of LookAt2.
    GetJournal().Take();
    EndLookAt("LookAt2");
    EXPECT_EQ(std::vector<std::string>{"block pause_while_doors_close"}, GetJournal().Take("block"));
    // The pause block's own look-at.
    EndLookAt("CloseDoor");
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE, Mode());
    // Index 1 of the pitch and yaw keys now applies, so the view is narrowed from 0 to 360 down to
    // 20 to 200.
    EXPECT_FLOAT_EQ(-12.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(20.0f, ai::CameraGetStartYaw());
    EXPECT_FLOAT_EQ(200.0f, ai::CameraGetEndYaw());

    // The pitch marker comes first, then the door's.
    ASSERT_TRUE(RunUntil([] { return Playing("w4_z04_n050.door0.states.closing"); }, 400, 100));
    // The saved pitch is already back when the doors start to close, which shows that the pitch
    // marker fired before the door's.
    EXPECT_FLOAT_EQ(savedPitch, ai::CameraGetMinPitch());
    EXPECT_TRUE(Playing("w4_z04_n050.door1.states.closing"));
    ASSERT_TRUE(RunVideoOut("w4_z04_n050.door0.states.closing"));
    Step();
    // The flag is cleared and both panels change to closed after the closing video has run out,
    // not when it starts.
    EXPECT_FALSE(Flag(MainAge("is_z04_door_open")));
    EXPECT_EQ("closed", DoorState(0));
    EXPECT_EQ("closed", DoorState(1));

    // Counted just before the speech ends, so that the one extra save point below belongs to its
    // end.
    const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
    ASSERT_TRUE(RunVideoOut("w4_z04_n050.part2.states.speech"));
    Step();
    // The same "1011" as on a later visit: h1 stays shut after the speech. As first is cleared
    // too, the next visit takes the branch without a speech.
    EXPECT_EQ("1011", Hotspots050());
    EXPECT_FALSE(Visible("w4_z04_n050.part2"));
    EXPECT_FALSE(Flag("w4_z04_n050.first"));
    EXPECT_EQ(saves + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    EXPECT_EQ(std::vector<std::string>{"block resume_after_doors_close"}, GetJournal().Take("block"));
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(saved, Mode());
    EXPECT_FLOAT_EQ(savedPitch, ai::CameraGetMinPitch());
}

// Leaving node 50 mid-speech gives the controls back and takes the three
// markers off the videos; the first-visit flag stays set.
TEST_F(Zone4ScenesTest, LeavingNode50MidSpeechReleasesItsMarkers)
{
    Describe050(true, true);
    Enter(k050);
    auto& node = Logic<ai::w4_z04_n050>("w4_z04_n050.logic");
    Run(2);
    EXPECT_FALSE(HandShown());
    node.OnDesactivate();
    EXPECT_EQ(0u, node.GetMarkerCount());
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(node.GetControls().GetSavedMode(), Mode());
    EXPECT_TRUE(Flag("w4_z04_n050.first"));
    // A foreign look-at of the node's names does nothing now.
    SetMode(2);
    // During the speech this signal would change the mode and the pitch. That mode 2 stays shows
    // that the node no longer listens after it was left.
    EndLookAt("LookAtStart");
    EXPECT_EQ(2u, static_cast<uint32_t>(Mode()));
}

// Node 90 without the shaman, and on later visits: the loop plays or
// nothing does; a first visit before he came shuts the way to node 92.
TEST_F(Zone4ScenesTest, Node90WithoutTheSpeech)
{
    struct Case {
        bool here, first;
        const char* exits;
        bool loop;
    };
    // The shaman being here on a first visit starts the speech, so that pair is left to the next
    // test. In the first row he is absent and the visit is the first, which shuts the last of the
    // three exits: "110".
    for (const Case& c : {Case{false, true, "110", false}, Case{false, false, "111", false},
                          Case{true, false, "111", true}}) {
        SetFlag(MainAge("is_shaman_z04_n090"), c.here);
        Describe090(c.first);
        Enter(k090);
        EXPECT_EQ(c.exits, Exits090()) << c.here << c.first;
        EXPECT_EQ(c.loop, Playing("w4_z04_n090.part2.states.loop"));
        EXPECT_EQ(c.loop, ai::VideoGetLooping(ResPtr("w4_z04_n090.part2.states.loop")));
        Enter("w4_z04_n010");
    }
    // Without a node-92 hotspot the node does without it.
    SetFlag(MainAge("is_shaman_z04_n090"), false);
    // The same flags as in the first row, but without the third geometry: "110" becomes "11", the
    // two remaining exits both open.
    Describe090(true, false);
    Enter(k090);
    EXPECT_EQ("11", Exits090(false));
}

// The speech of node 90: the exits stay shut until the camera has come to
// the pump after the speech, the transition videos lead to the loop.
TEST_F(Zone4ScenesTest, Node90KeepsTheExitsShutUntilTheViewReachesThePump)
{
    // The whole speech runs with and without node 92's hotspot, since shutting and opening the
    // exits must also work when one of them is absent.
    for (const bool withNode92 : {true, false}) {
        SetFlag(MainAge("is_shaman_z04_n090"), true);
        Describe090(true, withNode92);
        Enter(k090);
        auto& node = Logic<ai::w4_z04_n090>("w4_z04_n090.logic");
        const float savedPitch = node.GetControls().GetSavedMinPitch();
        EXPECT_EQ(1u, node.GetMarkerCount());
        EXPECT_EQ(withNode92 ? "000" : "00", Exits090(withNode92));
        EXPECT_TRUE(Playing("w4_z04_n090.part1.states.speech"));
        GetJournal().Take();
        Step();
        const GameMode saved = node.GetControls().GetSavedMode();
        EXPECT_FALSE(HandShown());
        EXPECT_EQ(std::vector<std::string>{"lookat LookAtStart start"}, GetJournal().Take("lookat"));
        EndLookAt("LookAtStart");
        // Unlike node 50, which lets the player look around after LookAtStart, this node stays
        // static and changes only the pitch limit, to the -9 of its key.
        EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());
        EXPECT_FLOAT_EQ(-9.0f, ai::CameraGetMinPitch());
        ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("lookat LookAtBeforeMove start").empty(); }, 400, 100))
            << "the marker at frame 20";
        EndLookAt("LookAtBeforeMove");
        ASSERT_TRUE(RunVideoOut("w4_z04_n090.part1.states.speech"));
        Step();
        // The first-visit flag falls with the end of the speech, well before the exits open. A
        // visit after that point counts as a later one, which plays the loop with all exits open.
        EXPECT_FALSE(Flag("w4_z04_n090.first"));
        EXPECT_EQ(withNode92 ? "000" : "00", Exits090(withNode92)) << "still shut after the speech";
        ASSERT_TRUE(RunUntil([] { return Playing("w4_z04_n090.part2.states.loop"); }, 400, 100));
        EXPECT_FALSE(Visible("w4_z04_n090.part1"));
        // The controls come back in two steps: the pitch by the time the loop plays, the hand and
        // the mode not before LookAtPompe has ended.
        EXPECT_FLOAT_EQ(savedPitch, ai::CameraGetMinPitch());
        EXPECT_EQ(withNode92 ? "000" : "00", Exits090(withNode92));
        EndLookAt("LookAtPompe");
        EXPECT_EQ(withNode92 ? "111" : "11", Exits090(withNode92));
        EXPECT_TRUE(HandShown());
        EXPECT_EQ(saved, Mode());
        // The marker outlives the speech and is taken off when the node is left, so the count is
        // read after this call.
        node.OnDesactivate();
        EXPECT_EQ(0u, node.GetMarkerCount()) << "released on leaving";
        Enter("w4_z04_n010");
    }
}

} // namespace
} // namespace ai_bench
