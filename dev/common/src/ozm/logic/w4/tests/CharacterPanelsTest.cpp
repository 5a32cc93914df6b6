/*
 * Runs two character nodes of zone 6 on the bench and checks which panel video they play and what
 * they do to the player's view meanwhile. Node 200 picks its video from a visit count, a
 * first-visit flag and a death flag; node 230 plays one appearance once two story variables are
 * set. The tests write these global variables first, then enter the node, run frames and read back
 * panel, videos, journal, hotspots, camera and control mode. Leaving goes to node 190, which has
 * no logic, so what changes on the way out comes from the node under test.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z06_n200.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// These names are relative to the global context, the form its context table takes; the init keys
// and the variable reads need the full name that G builds.
constexpr const char* kVisits = "state.live_action_main_age.w4_z06_n200_visits";
constexpr const char* kFirst = "state.live_action_main_age.firstTimeInNode_w4_z06_n200";
constexpr const char* kDead = "state.live_action_main_age.ilvanne_dead";
constexpr const char* kDream = "state.dream_world_puzzle.dream_state";
constexpr const char* kFirst230 = "state.live_action_main_age.firstTimeInNode_w4_z06_n230";
constexpr const char* kExploded = "state.bathysphere.explosion";
constexpr const char* kPersonality = "state.personality_test.done";

std::string G(const char* name) { return std::string("global.") + name; }

KeyTable IlvanneKeys()
{
    // State i is named v followed by i, so key m_ilv_panel_state[3] holds v3 and the tests can
    // name a state by its index. The order of the keys follows the three parts: panel, states, the
    // rest.
    KeyTable keys = {{"m_ilv_panel", "string", "w4_z06_n200.ilv"}};
    for (int i = 0; i < 5; ++i)
        keys.push_back({"m_ilv_panel_state[" + std::to_string(i) + "]", "string",
                        "w4_z06_n200.ilv.states.v" + std::to_string(i)});
    KeyTable rest = {{"m_hotSpots[0]", "string", "NULL"},
                     {"m_hotSpots[1]", "string", "NULL"},
                     {"m_number_times_in_this_nodeVariable", "string", G(kVisits)},
                     {"m_firstTimeInNodeVariable", "string", G(kFirst)},
                     {"m_ilvanne_deadVariable", "string", G(kDead)},
                     {"m_dream_state_var", "string", G(kDream)},
                     {"m_memory_globe", "string", "w4_z06_n200.globe"},
                     {"m_memory_globe_i", "string", "w4_z06_n200.globe_turn"}};
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

// The four hotspot keys match the geometries h0 to h3 that SetUp adds, and -4 is the lower pitch
// limit expected while the video plays.
KeyTable CorvathKeys()
{
    return {{"m_first_time_n230", "string", G(kFirst230)},
            {"m_bathysphereExplosion_variable", "string", G(kExploded)},
            {"m_personality_done", "string", G(kPersonality)},
            {"m_corvath_panel", "string", "w4_z06_n230.corvath"},
            {"m_corvath_panel_state", "string", "w4_z06_n230.corvath.states.appear"},
            {"m_hotSpots[0]", "string", "w4_z06_n230.h0"},
            {"m_hotSpots[1]", "string", "w4_z06_n230.h1"},
            {"m_hotSpots[2]", "string", "w4_z06_n230.h2"},
            {"m_hotSpots[3]", "string", "w4_z06_n230.h3"},
            {"m_liveActionMinPitch", "float", "-4"}};
}

// Describes both nodes once and lets each test set the story through SetIlvanne or SetCorvath. The
// journal starts last, after the nodes are described, and is stopped before the bench is taken
// down.
class CharacterPanelsTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n021");
        ai::InitAi_w4();
        ContextTable ilvanne("w4_z06_n200");
        // The number after each state is its length in frames. The two visit videos, v0 and v2,
        // get 60, while the loops v1, v3 and v4 need no more than 5.
        ilvanne.Add("ilv", "panel", {{"states", "v0:60 v1:5 v2:60 v3:5 v4:5"}})
            .Add("globe", "geometry")
            .Add("globe_turn", "interpolator")
            .Add("node", "ai", {{"class", "w4_z06_n200"}, {"init", InitFile(IlvanneKeys()).Text()}});
        Describe(ilvanne);
        ContextTable corvath("w4_z06_n230");
        corvath.Add("corvath", "panel", {{"states", "appear:8"}});
        for (int h = 0; h < 4; ++h)
            corvath.Add("h" + std::to_string(h), "geometry");
        corvath.Add("node", "ai", {{"class", "w4_z06_n230"}, {"init", InitFile(CorvathKeys()).Text()}});
        Describe(corvath);
        // An empty node to leave to, so that the logic of node 200 or 230 runs its leaving step.
        Describe(ContextTable("w4_z06_n190"));
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
    }
    // Call it before entering node 200, and after leaving it on an earlier visit, since leaving
    // changes the count and the flag. The count is promoted to int by to_string, so 255 becomes
    // the text 255 and not a character.
    void SetIlvanne(uint8_t visits, bool first, bool dead, uint32_t dream = 0)
    {
        Describe(ContextTable("global")
                     .Add(kVisits, "variable", {{"type", "u8"}, {"value", std::to_string(visits)}})
                     .Add(kFirst, "variable", {{"type", "bool"}, {"value", first ? "1" : "0"}})
                     .Add(kDead, "variable", {{"type", "bool"}, {"value", dead ? "1" : "0"}})
                     .Add(kDream, "variable", {{"type", "u32"}, {"value", std::to_string(dream)}}));
    }
    // Both story variables have to be true, along with the first-visit flag, for the appearance to
    // play; call it before entering node 230.
    void SetCorvath(bool first, bool exploded, bool personality)
    {
        Describe(ContextTable("global")
                     .Add(kFirst230, "variable", {{"type", "bool"}, {"value", first ? "1" : "0"}})
                     .Add(kExploded, "variable", {{"type", "bool"}, {"value", exploded ? "1" : "0"}})
                     .Add(kPersonality, "variable", {{"type", "bool"}, {"value", personality ? "1" : "0"}}));
    }
    static std::string PanelState(const char* panel)
    {
        tavik::Resource* state = ResPtr(panel).Cast<tavik::PanelResource>()->GetCurrentState();
        return state ? state->GetName() : "";
    }
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(ResPtr(video.c_str())); }
    static bool Looping(const std::string& video) { return ai::VideoGetLooping(ResPtr(video.c_str())); }
    static bool Enabled(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsEnable(handle);
    }
    static ai::AiUserControls::GameMode Mode() { return ai::AiUserControls::GetInstance().GetMode(); }
    // Journal lines about look-ats, worded like "lookat lookat_ilvanne start".
    std::vector<std::string> LookAts() { return GetJournal().Take("lookat"); }
};

// The video by visit and death: the dead loop wins over a first visit; the
// second visit is the one after the first deactivation.
TEST_F(CharacterPanelsTest, TheCharactersVideoFollowsVisitsAndDeath)
{
    struct Case {
        const char* name;
        uint8_t visits;
        bool first, dead;
        const char* video;
        const char* lookAt; // empty: none
        bool looping;
    };
    // The count is the one found on entry, before this visit is added: 0 on the first visit, 1 on
    // the second. The last case has the same count and flag as the first and differs in the death
    // flag alone, which turns v0 into v4 and drops the look-at.
    const Case cases[] = {
        {"first", 0, true, false, "v0", "lookat_ilvanne", false},
        {"second", 1, false, false, "v2", "lookat_ilvanne", false},
        {"later", 2, false, false, "v1", "lookat_ilvanne_mute", true},
        {"dead on a first visit", 0, true, true, "v4", "", true},
    };
    for (const Case& c : cases) {
        SetIlvanne(c.visits, c.first, c.dead);
        Enter("w4_z06_n200");
        Run(2);
        EXPECT_EQ(c.video, PanelState("w4_z06_n200.ilv")) << c.name;
        EXPECT_TRUE(Playing(std::string("w4_z06_n200.ilv.states.") + c.video)) << c.name;
        EXPECT_EQ(c.looping, Looping(std::string("w4_z06_n200.ilv.states.") + c.video)) << c.name;
        const std::vector<std::string> lookAts = LookAts();
        // An empty list is compared as an empty string, so a missing look-at fails the check
        // instead of calling front on an empty vector.
        if (*c.lookAt)
            EXPECT_EQ(std::string("lookat ") + c.lookAt + " start", lookAts.empty() ? "" : lookAts.front()) << c.name;
        else
            EXPECT_TRUE(lookAts.empty()) << c.name;
        EXPECT_EQ(c.first, Variable<bool>(G(kFirst))) << c.name << ": cleared only on leaving";
        // Only two frames have run, so the flag is cleared by the leaving itself and not by the
        // end of a video. The count goes up by one in the same step, for the dead case too.
        Enter("w4_z06_n190");
        EXPECT_FALSE(Variable<bool>(G(kFirst))) << c.name;
        EXPECT_EQ(static_cast<uint8_t>(c.visits + 1), Variable<uint8_t>(G(kVisits))) << c.name;
    }
}

// The first-visit video ends in the idle loop and clears the flag; the
// second-visit video ends in its own loop; both give the view back.
TEST_F(CharacterPanelsTest, TheVisitVideosEndInTheirLoops)
{
    SetIlvanne(0, true, false);
    Enter("w4_z06_n200");
    // The look-at ends before the video does. The mode then still shuts out contextual controls,
    // and full free look is expected once the panel has moved on to v1.
    ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("lookat lookat_ilvanne end").empty(); }, 600));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, Mode());
    ASSERT_TRUE(RunUntil([] { return PanelState("w4_z06_n200.ilv") == "v1"; }, 200));
    // Here the flag falls while the player is still in the node, at the end of the video.
    EXPECT_FALSE(Variable<bool>(G(kFirst)));
    EXPECT_TRUE(Looping("w4_z06_n200.ilv.states.v1"));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, Mode());
    // No variable is set by hand for the second visit: leaving raises the count from 0 to 1, so
    // the new entry plays v2, which ends in v3.
    Enter("w4_z06_n190");
    Enter("w4_z06_n200");
    ASSERT_TRUE(RunUntil([] { return PanelState("w4_z06_n200.ilv") == "v3"; }, 600));
    EXPECT_TRUE(Playing("w4_z06_n200.ilv.states.v3"));
}

TEST_F(CharacterPanelsTest, TheVisitCountWrapsAndTheGlobeFollowsTheDreamState)
{
    // 255 is the largest value of the u8 count, so adding the visit gives 256, stored as 0. Dream
    // state 3 hides the globe and keeps its interpolator still; state 0 further down shows it and
    // sets it turning.
    SetIlvanne(255, false, false, 3);
    Enter("w4_z06_n200");
    ResPtr globe("w4_z06_n200.globe");
    EXPECT_FALSE(ai::GeometryIsVisible(globe));
    EXPECT_FALSE(ResPtr("w4_z06_n200.globe_turn").Cast<tavik::Interpolator>()->Playing());
    Enter("w4_z06_n190");
    EXPECT_EQ(0u, Variable<uint8_t>(G(kVisits)));
    // Set after node 200 has been left, so that its leaving step cannot change the new values.
    SetIlvanne(0, false, false, 0);
    Enter("w4_z06_n200");
    EXPECT_TRUE(ai::GeometryIsVisible(globe));
    EXPECT_TRUE(ResPtr("w4_z06_n200.globe_turn").Cast<tavik::Interpolator>()->Playing());
}

// Node 230 on its first visit: without both story variables hotspot 0 shuts
// and nothing plays; with both the video plays, the camera held on the
// panel, every hotspot shut until its end.
TEST_F(CharacterPanelsTest, TheSecondCharacterAppearsOnceTheStoryAllowsIt)
{
    // A known limit to return to: it has to read -4 during the video and -60 again afterwards.
    ai::CameraSetMinPitch(-60.0f);
    // One of the two story variables is missing, which is enough to hold the appearance back.
    // Hotspot 1 stays open, so just the first one is shut.
    SetCorvath(true, true, false);
    Enter("w4_z06_n230");
    EXPECT_FALSE(Enabled("w4_z06_n230.h0"));
    EXPECT_TRUE(Enabled("w4_z06_n230.h1"));
    EXPECT_FALSE(Playing("w4_z06_n230.corvath.states.appear"));
    Enter("w4_z06_n190");

    SetCorvath(true, true, true);
    Enter("w4_z06_n230");
    EXPECT_TRUE(Playing("w4_z06_n230.corvath.states.appear"));
    for (int h = 0; h < 4; ++h)
        EXPECT_FALSE(Enabled("w4_z06_n230.h" + std::to_string(h))) << h;
    EXPECT_FLOAT_EQ(-4.0f, ai::CameraGetMinPitch());
    // The wait stops as soon as the video no longer plays; the two frames after it give the logic
    // time to open the hotspots and restore the camera.
    ASSERT_TRUE(RunUntil([] { return !Playing("w4_z06_n230.corvath.states.appear"); }, 600));
    Run(2);
    for (int h = 0; h < 4; ++h)
        EXPECT_TRUE(Enabled("w4_z06_n230.h" + std::to_string(h))) << h;
    EXPECT_FLOAT_EQ(-60.0f, ai::CameraGetMinPitch());
    EXPECT_FALSE(Variable<bool>(G(kFirst230)));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, Mode());
}

TEST_F(CharacterPanelsTest, LeavingDuringTheAppearanceGivesThePitchLimitBack)
{
    ai::CameraSetMinPitch(-60.0f);
    SetCorvath(true, true, true);
    Enter("w4_z06_n230");
    // Two frames of a video of eight, so the node is left in the middle of the appearance. The
    // limit of -4 must not stay on for the next node.
    Run(2);
    Enter("w4_z06_n190");
    EXPECT_FLOAT_EQ(-60.0f, ai::CameraGetMinPitch());
    // Unlike node 200, leaving early does not clear this flag; it takes the video's end.
    EXPECT_TRUE(Variable<bool>(G(kFirst230))) << "not seen to its end";
}

} // namespace
} // namespace ai_bench
