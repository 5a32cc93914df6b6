/*
 * Plays the nodes where the shaman appears, and the temple that opens for a chosen guide, on the
 * test bench. The fixture registers world 4's classes and describes the global variables, the bell
 * and the nodes; a test then sets the variables, enters a node and steps frames. Results are read
 * from the shared controls, camera and depth of field, and from the journal of look-ats and
 * blocks. Taking lines from the journal removes them, so each check sees what happened since the
 * last one. Variables must be set before the node is entered.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_ring_bell.h>
#include <ozm_ai_w4/w4_z03_shaman.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::AiUserControls;
using ai::ResPtr;

// These names lack the global prefix because the fixture adds them to the global context by their
// short form; G supplies the full form used in keys and lookups.
constexpr const char* kShaman10 = "state.mainage_general.is_shaman_n10";
constexpr const char* kShaman90 = "state.mainage_general.is_shaman_n90";
constexpr const char* kFirst90 = "state.mainage_general.is_shaman_first_time_n90";
constexpr const char* kDone = "state.personality_test.player_personality_testDone";
constexpr const char* kType = "state.personality_test.player_personality_var";
// The bench's shared context answers to the global context's name.
constexpr const char* kShamanNodesRingBell = "global.w4_ring_bell";

std::string G(const char* name) { return std::string("global.") + name; }

// Serves twice: as the node's init text in the fixture and as the expected reading order in the
// key test. Moving a row therefore changes what that test demands.
KeyTable Node10Keys()
{
    return {{"m_shaman_panel", "string", "w4_z03_n010.shaman"},
            {"m_shaman_panel_state", "string", "w4_z03_n010.shaman.states.speech"},
            {"m_hotSpots[0]", "string", "w4_z03_n010.h0"},
            {"m_hotSpots[1]", "string", "w4_z03_n010.h1"},
            {"m_isShaman_n10", "string", G(kShaman10)},
            {"m_ringBellAi", "string", kShamanNodesRingBell},
            {"m_liveActionMinPitch", "float", "-20"}};
}

// The speech is index 0 and the idle loop index 1 in both the panel and the state arrays, so the
// pairs must be kept together.
KeyTable Node90Keys()
{
    const std::string n = "w4_z03_n090.";
    return {{"m_shaman_panel[0]", "string", n + "speech"},
            {"m_shaman_panel[1]", "string", n + "idle"},
            {"m_shaman_panel_state[0]", "string", n + "speech.states.talk"},
            {"m_shaman_panel_state[1]", "string", n + "idle.states.loop"},
            {"m_hotSpot[0]", "string", n + "h0"},
            {"m_hotSpot[1]", "string", n + "h1"},
            {"m_hotSpot[2]", "string", n + "h2"},
            {"m_panelBol", "string", n + "bowl"},
            {"m_stateBol", "string", n + "bowl.states.still"},
            {"m_liveActionMinPitch", "float", "-16.8"},
            {"m_is_shaman_n90", "string", G(kShaman90)},
            {"m_is_shaman_first_time_n90", "string", G(kFirst90)}};
}

// The guide is a parameter so that one test can try the same temple with guides 0, 1 and 2.
KeyTable TempleKeys(int guide)
{
    return {{"m_testPersonalityDoneName", "string", G(kDone)},
            {"m_testPersonalityVarName", "string", G(kType)},
            {"m_subNodeHotspot", "string", "w4_z03_n070.h_to_w4_z03_n071"},
            {"m_guideAtNode", "s8", std::to_string(guide)}};
}

class ShamanNodesTest : public Bench {
protected:
    // The journal starts last, so nothing done while describing the contexts is recorded. The
    // three shaman flags start as true, which makes a plain entry to node 10 or 90 the case where
    // he is present and speaks. The personality type starts at -1, which matches no guide.
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w4_z03_n020");
        ai::InitAi_w4();
        Describe(ContextTable("global")
                     .Add("state.mainage_general.is_shaman_n20", "variable", {{"type", "bool"}})
                     .Add(kShaman10, "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add(kShaman90, "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add(kFirst90, "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add(kDone, "variable", {{"type", "bool"}})
                     .Add(kType, "variable", {{"type", "s8"}, {"value", "-1"}}));
        Describe(ContextTable("shared").Add("w4_ring_bell", "ai", {{"class", "w4_ring_bell"}}));
        // Each node's logic activates after its panels, whose activation
        // shows their states again.
        Describe(ContextTable("w4_z03_n010")
                     .Add("shaman", "panel", {{"states", "speech:2000"}})
                     .Add("h0", "geometry")
                     .Add("h1", "geometry")
                     .Add("moveshamantonode20", "block")
                     .Add("zlogic", "ai", {{"class", "w4_z03_n010"}, {"init", InitFile(Node10Keys()).Text()}}));
        Describe(ContextTable("w4_z03_n090")
                     .Add("speech", "panel", {{"states", "talk:1900"}})
                     .Add("idle", "panel", {{"states", "loop:20"}})
                     .Add("bowl", "panel", {{"states", "still:1"}})
                     .Add("h0", "geometry")
                     .Add("h1", "geometry")
                     .Add("h2", "geometry")
                     .Add("zlogic", "ai", {{"class", "w4_z03_n090"}, {"init", InitFile(Node90Keys()).Text()}}));
        DescribeTemple(0);
        // An empty node, used as the place to go when a test has to leave the one it examines.
        Describe(ContextTable("w4_z03_n020"));
        GetJournal().Start();
    }
    // Undoes SetUp in reverse, stopping the journal while the bench still stands.
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
    }
    // Kept apart from SetUp so that the temple test can describe the node again with another guide
    // before entering it.
    void DescribeTemple(int guide)
    {
        Describe(ContextTable("w4_z03_n070")
                     .Add("h_to_w4_z03_n071", "geometry")
                     .Add("zlogic", "ai", {{"class", "w4_z03_temple"}, {"init", InitFile(TempleKeys(guide)).Text()}}));
    }
    // The string made by G lives until the end of the statement, long enough for the handle built
    // from it.
    static void Set(const char* name, bool value) { ai::VariableSetValue(ResPtr(G(name).c_str()), value); }
    static bool Enabled(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsEnable(handle);
    }
    static bool Visible(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsVisible(handle);
    }
    // Gives an empty string when the panel has no current state, so a comparison with a state's
    // name simply fails. The name must be that of an existing panel, as the cast's result is used
    // directly.
    static std::string Shown(const std::string& panel)
    {
        tavik::Resource* state = ResPtr(panel.c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
        return state ? state->GetName() : "";
    }
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(ResPtr(video.c_str())); }
    static uint32_t Frame(const std::string& video) { return ai::VideoGetCurrentFrame(ResPtr(video.c_str())); }
    static AiUserControls::GameMode Mode() { return AiUserControls::GetInstance().GetMode(); }
    static bool HandShown() { return AiUserControls::GetInstance().IsHandShown(); }
    static ai::w4_ring_bell& Bell() { return Logic<ai::w4_ring_bell>(kShamanNodesRingBell); }
    static tavik::DepthOfFieldEffect& DepthOfField()
    {
        return tavik::OrvoModuleBase::GetSingletonInstance()->GetDepthOfFieldEffect();
    }
    // Frames of 40 ms until the video reaches the frame.
    bool RunToFrame(const std::string& video, uint32_t frame)
    {
        // At or past the frame, because one step may carry the video over the exact number.
        return RunUntil([&] { return Frame(video) >= frame; }, 4000, 40);
    }
    // The look-at step: on the first frame the hand goes and the camera
    // turns; at the look-at's end the camera may look about above the
    // scene's pitch.
    void ExpectHeldThenLookingAbout(float minPitch)
    {
        // Must be the first step after entering the node, since the checks below expect the
        // look-at to start on it.
        Step();
        EXPECT_FALSE(HandShown());
        EXPECT_EQ(AiUserControls::GAME_MODE_STATIC, Mode());
        // Checks the start line and takes it out of the journal.
        EXPECT_FALSE(GetJournal().Take("lookat LookAt start").empty());
        // The condition consumes the end line when it finds it. On a timeout this leaves the
        // helper, but the calling test goes on.
        ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("lookat LookAt end").empty(); }, 600));
        EXPECT_EQ(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE, Mode());
        EXPECT_FLOAT_EQ(minPitch, ai::CameraGetMinPitch());
    }
};

TEST_F(ShamanNodesTest, TheNodesReadTheirKeysInOrder)
{
    // The objects are built directly, without a node or an entry, so this covers reading the init
    // text and nothing that activation does.
    ai::w4_z03_n010 node10;
    ai::w4_z03_n090 node90;
    ai::w4_z03_temple temple;
    for (auto [object, keys] : {std::pair<ai::Ai*, KeyTable>{&node10, Node10Keys()},
                                {&node90, Node90Keys()},
                                {&temple, TempleKeys(1)}}) {
        // A fresh log for each object, made before the reading starts, keeps one class's keys out
        // of the next one's comparison.
        KeyLog log;
        ReadInit(*object, InitFile(keys).Text());
        // Compared with an empty list rather than tested for emptiness, so that a failure prints
        // the differences.
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
    }
}

// Node 10: the speech holds the player until the shaman has gone; its
// marker only lowers the pitch limit again; his leaving hurries the bell
// and moves him on.
TEST_F(ShamanNodesTest, TheShamanAtNode10SpeaksThenLeavesForTheBell)
{
    Enter("w4_z03_n010");
    ai::w4_z03_n010& node = Logic<ai::w4_z03_n010>("w4_z03_n010.zlogic");
    // The step's saved values are what must come back later; taking them from the step avoids
    // fixing the camera's defaults in the test.
    const float arrivalPitch = node.GetStep().GetSavedMinPitch();
    const AiUserControls::GameMode arrivalMode = node.GetStep().GetSavedMode();
    EXPECT_TRUE(Playing("w4_z03_n010.shaman.states.speech"));
    EXPECT_TRUE(node.GetStep().IsFocused());
    EXPECT_EQ(1u, node.GetStep().GetMarkers().GetCount());
    EXPECT_FALSE(Enabled("w4_z03_n010.h0"));
    EXPECT_FALSE(Enabled("w4_z03_n010.h1"));
    ExpectHeldThenLookingAbout(-20.0f);

    // One frame past the marker, so that it has certainly been reached when the pitch is checked.
    ASSERT_TRUE(RunToFrame("w4_z03_n010.shaman.states.speech", ai::w4_z03_n010::kNormalPitchFrame + 1));
    EXPECT_FLOAT_EQ(arrivalPitch, ai::CameraGetMinPitch());
    EXPECT_FALSE(HandShown()) << "held until he has gone";
    // The marker restores the pitch alone; the hotspots, like the hand, wait for the end of the
    // speech.
    EXPECT_FALSE(Enabled("w4_z03_n010.h0"));

    // With the bell silenced first, a running timer at the end can come only from the shaman's
    // leaving.
    Bell().StopRinging();
    ASSERT_TRUE(RunUntil([] { return !Playing("w4_z03_n010.shaman.states.speech"); }, 400, 40));
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(arrivalMode, Mode());
    EXPECT_TRUE(Enabled("w4_z03_n010.h0"));
    EXPECT_TRUE(Enabled("w4_z03_n010.h1"));
    EXPECT_FALSE(Visible("w4_z03_n010.shaman"));
    EXPECT_FALSE(node.GetStep().IsFocused());
    // The whole list is compared, so a second block, or one started earlier in the speech, would
    // fail as well.
    EXPECT_EQ(std::vector<std::string>{"block moveshamantonode20"}, GetJournal().Take("block"));
    EXPECT_TRUE(Bell().GetRingTimer().IsStarted());
    // The delay is held to a range, 500 to 1000 with both ends allowed, and its exact value is
    // left open.
    EXPECT_GE(Bell().GetRingTimer().GetTick(), 500u);
    EXPECT_LE(Bell().GetRingTimer().GetTick(), 1000u);
}

// Leaving mid-speech gives the pitch, the hand, the mode and the focus
// back (the focus once stayed on the shaman's vanished panel) and takes
// the marker off; the shaman is not moved on.
TEST_F(ShamanNodesTest, LeavingMidSpeechGivesEverythingBack)
{
    // The first pass leaves after a single step, while the look-at is still running and the mode
    // is static; the second leaves after its end, when the pitch limit and the mode have changed
    // again. Both must restore the same things.
    for (const bool afterLookAt : {false, true}) {
        Enter("w4_z03_n010");
        ai::w4_z03_n010& node = Logic<ai::w4_z03_n010>("w4_z03_n010.zlogic");
        const float arrivalPitch = node.GetStep().GetSavedMinPitch();
        if (afterLookAt)
            ExpectHeldThenLookingAbout(-20.0f);
        else
            Step();
        auto* const panel = ResPtr("w4_z03_n010.shaman").Cast<tavik::PanelResource>();
        // The depth signal is sent by hand, so the focus surely has hold of the depth of field
        // before the node is left. Without this the check after leaving could pass with nothing to
        // undo.
        panel->GetSignalDepth().Emit(panel, 0.2f);
        EXPECT_TRUE(DepthOfField().IsConstantDepthMode()) << "the focus on the shaman";
        Enter("w4_z03_n020");
        EXPECT_FALSE(DepthOfField().IsConstantDepthMode()) << afterLookAt << ": the focus left with the node";
        EXPECT_FLOAT_EQ(arrivalPitch, ai::CameraGetMinPitch()) << afterLookAt;
        EXPECT_TRUE(HandShown()) << afterLookAt;
        EXPECT_EQ(AiUserControls::GAME_MODE_FREE_LOOK, Mode()) << afterLookAt;
        EXPECT_TRUE(GetJournal().Take("block").empty()) << afterLookAt;
        // The flag still says he is at node 10, which also lets the second pass find him speaking
        // again.
        EXPECT_TRUE(Variable<bool>(G(kShaman10)));
    }
}

TEST_F(ShamanNodesTest, WithoutTheShamanNode10IsLeftAlone)
{
    // Cleared before the entry, so the node finds him absent from the start.
    Set(kShaman10, false);
    Enter("w4_z03_n010");
    // A few frames give a look-at begun late the chance to appear in the journal.
    Run(3);
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(AiUserControls::GAME_MODE_FREE_LOOK, Mode());
    EXPECT_TRUE(Enabled("w4_z03_n010.h0"));
    EXPECT_FALSE(Playing("w4_z03_n010.shaman.states.speech"));
    EXPECT_TRUE(GetJournal().Take("lookat").empty());
}

// Node 90 on the first visit: the controls come back at the speech's
// marker, before the speech ends; the idle loop follows at its end; the
// first-time flag is cleared with a save point.
TEST_F(ShamanNodesTest, TheShamanAtNode90GivesTheControlsBackAtHisMarker)
{
    Enter("w4_z03_n090");
    ai::w4_z03_n090& node = Logic<ai::w4_z03_n090>("w4_z03_n090.zlogic");
    const float arrivalPitch = node.GetStep().GetSavedMinPitch();
    EXPECT_TRUE(Playing("w4_z03_n090.speech.states.talk"));
    EXPECT_FALSE(Enabled("w4_z03_n090.h0"));
    EXPECT_FALSE(Enabled("w4_z03_n090.h1"));
    EXPECT_FALSE(Enabled("w4_z03_n090.h2"));
    // Looping is already set while the speech plays, well before the idle panel is shown.
    EXPECT_TRUE(ai::VideoGetLooping(ResPtr("w4_z03_n090.idle.states.loop")));
    ExpectHeldThenLookingAbout(-16.8f);

    // The count belongs to a shared object and may not start at zero, so the test compares the
    // difference.
    const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
    // Waits for the flag and not for a frame; the next check then proves that it was not cleared
    // before the marker.
    ASSERT_TRUE(RunUntil([] { return !Variable<bool>(G(kFirst90)); }, 4000, 40));
    EXPECT_GE(Frame("w4_z03_n090.speech.states.talk"), ai::w4_z03_n090::kNormalPitchFrame);
    EXPECT_TRUE(Playing("w4_z03_n090.speech.states.talk")) << "before the speech ends";
    // Exactly one save point: a marker handled twice would give saves + 2.
    EXPECT_EQ(saves + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    EXPECT_FLOAT_EQ(arrivalPitch, ai::CameraGetMinPitch());
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(AiUserControls::GAME_MODE_FREE_LOOK, Mode());
    EXPECT_FALSE(node.GetStep().IsFocused());
    EXPECT_TRUE(Enabled("w4_z03_n090.h0"));
    EXPECT_TRUE(Enabled("w4_z03_n090.h1"));
    // The third hotspot stays off while he is here; the cases in the next test show it enabled
    // once he has gone after a meeting.
    EXPECT_FALSE(Enabled("w4_z03_n090.h2"));
    // Holds whether the idle panel has no state or another one; the loop must not have taken over
    // yet.
    EXPECT_NE("loop", Shown("w4_z03_n090.idle"));

    ASSERT_TRUE(RunUntil([] { return Playing("w4_z03_n090.idle.states.loop"); }, 400, 40));
    EXPECT_FALSE(Visible("w4_z03_n090.speech"));
    EXPECT_EQ("loop", Shown("w4_z03_n090.idle"));
}

// The later visits and the shaman's absence.
TEST_F(ShamanNodesTest, Node90WithoutAFirstVisitShowsTheLoopOrTheBowl)
{
    struct Case {
        const char* name;
        bool here, first;
        bool idle, bowl, hotspot2;
    };
    // The fourth combination, here and first, is the speech tested above. When he is gone but was
    // never met, neither the loop nor the bowl appears and the third hotspot stays off.
    const Case cases[] = {{"later visit", true, false, true, false, false},
                          {"gone, never met", false, true, false, false, false},
                          {"gone", false, false, false, true, true}};
    for (const Case& c : cases) {
        Set(kShaman90, c.here);
        Set(kFirst90, c.first);
        Enter("w4_z03_n090");
        Run(2);
        EXPECT_EQ(c.idle, Playing("w4_z03_n090.idle.states.loop")) << c.name;
        EXPECT_FALSE(Playing("w4_z03_n090.speech.states.talk")) << c.name;
        EXPECT_EQ(c.bowl, Shown("w4_z03_n090.bowl") == "still") << c.name;
        EXPECT_EQ(c.hotspot2, Enabled("w4_z03_n090.h2")) << c.name;
        EXPECT_TRUE(HandShown()) << c.name;
        EXPECT_TRUE(GetJournal().Take("lookat").empty()) << c.name;
        // None of these visits may touch the first-time flag; clearing it belongs to the speech.
        EXPECT_EQ(c.first, Variable<bool>(G(kFirst90))) << c.name;
        // Leaves the node so that the next case is a new entry, with its own flags.
        Enter("w4_z03_n020");
    }
}

// The temple opens for its own guide once the test is done, whatever the
// type said before.
TEST_F(ShamanNodesTest, TheTempleOpensOnlyForTheChosenGuide)
{
    // Three guides, four types and two values of done make 24 entries, of which three open the
    // hotspot. For guide 1 that is type 1 with the test done; type 1 without it, or type 2 with
    // it, stays shut.
    for (int guide = 0; guide < 3; ++guide) {
        DescribeTemple(guide);
        for (int type = -1; type < 3; ++type) {
            for (const bool done : {false, true}) {
                Set(kDone, done);
                // The cast matches the variable's declared s8 type and keeps -1, the value before
                // any choice.
                ai::VariableSetValue(ResPtr(G(kType).c_str()), static_cast<int8_t>(type));
                Enter("w4_z03_n070");
                EXPECT_EQ(done && type == guide, Enabled("w4_z03_n070.h_to_w4_z03_n071"))
                    << "guide " << guide << " type " << type << " done " << done;
                // Going away makes the next round a fresh entry, so that the temple decides again
                // from the new values.
                Enter("w4_z03_n020");
            }
        }
    }
}

} // namespace
} // namespace ai_bench
