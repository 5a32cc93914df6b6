/*
 * Runs the elevator landing's logic on a bench node with a call button, two cabins and the hotspot
 * of the way on. Each test sets the stored elevator level, enters the landing, and then clicks,
 * waits or leaves. The level lives in two places, in the landing's own state and in a global
 * variable that outlasts the visit, and the tests check when each of them changes. A successful
 * call runs in a fixed order: button, look-at, cabin videos, way on, and the global level on
 * leaving.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z02_n020.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Landing = ai::w3_z02_n020;
using UC = ai::AiUserControls;

constexpr const char* kCallButtonElevator = "global.state.corvath_general.elevator_state";
constexpr const char* kCallButtonNode = "w3_z02_n020";
constexpr const char* kCallButtonElsewhere = "w3_z04_n010";
const std::string kCallButtonAt = std::string(kCallButtonNode) + ".";
// Frame at which a cabin stands arrived on its descend video. It lies inside the 30 given for that
// state, so an arrived cabin is told from one at the start of the video.
constexpr uint32_t kArrivalFrame = 15;

// Puts up the landing and a second, plain node to come from and leave to, since the landing's
// logic shows the level on entering and writes it on leaving.
class CallButtonTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kCallButtonElsewhere);
        ai::InitAi_w3();
        Describe(ContextTable("global").Add("state.corvath_general.elevator_state", "variable", {{"type", "u8"}}));
        Describe(ContextTable(kCallButtonElsewhere).Add("node", "ai", {{"class", "BenchNode"}}));
        KeyTable keys = {{"m_callbutton_panel", "string", kCallButtonAt + "button"},
                         {"m_callbutton_panel_video", "string", kCallButtonAt + "button.states.push"}};
        // The fourth character of the cabin's name is its digit, so "cab1" gives
        // m_ascenseur01_panel and "cab2" gives m_ascenseur02_panel.
        for (const char* cabin : {"cab1", "cab2"})
            keys.push_back({std::string("m_ascenseur0") + cabin[3] + "_panel", "string", kCallButtonAt + cabin});
        // A second loop, so that both panel keys come before the video keys: 01 descend, 01 monte,
        // 02 descend, 02 monte.
        for (const char* cabin : {"cab1", "cab2"})
            for (const char* video : {"descend", "monte"})
                keys.push_back({std::string("m_ascenseur0") + cabin[3] + "_panel_" + video + "_video", "string",
                                kCallButtonAt + cabin + ".states." + video});
        keys.push_back({"m_h_to_w3_z02_n010", "string", kCallButtonAt + "h_on"});
        keys.push_back({"m_global_elevator_state", "string", kCallButtonElevator});
        // Both cabins take their arrival frame from the one variable "kf", so they stop at the
        // same frame.
        keys.push_back({"m_ascenseur01_panel_descend_video_kf_end", "string", kCallButtonAt + "kf"});
        keys.push_back({"m_ascenseur02_panel_descend_video_kf_end", "string", kCallButtonAt + "kf"});
        ContextTable table(kCallButtonNode);
        table.Add("button", "panel", {{"states", "push:5"}})
            .Add("cab1", "panel", {{"states", "idle:2 descend:30 monte:30"}})
            .Add("cab2", "panel", {{"states", "idle:2 descend:30 monte:30"}})
            .Add("kf", "variable", {{"type", "u32"}, {"value", std::to_string(kArrivalFrame)}})
            .Add("h_on", "geometry")
            .Add("logic", "ai", {{"class", kCallButtonNode}, {"init", InitFile(keys).Text()}});
        Describe(table);
    }
    void TearDown() override
    {
        // The calls turn the view, so the orientation is reset before the bench goes down and the
        // next test does not start from it.
        ai::OrientationReset();
        Bench::TearDown();
    }
    // Goes elsewhere before setting the level, because leaving the landing writes its own level to
    // the variable and would overwrite the one set here. This also lets a loop call it again while
    // still at the landing.
    Landing& EnterAt(uint8_t level)
    {
        Enter(kCallButtonElsewhere);
        ai::VariableSetValue(ResPtr(kCallButtonElevator), level);
        Enter(kCallButtonNode);
        return Logic<Landing>(kCallButtonAt + "logic");
    }
    static bool WayOn()
    {
        ResPtr hotspot((kCallButtonAt + "h_on").c_str());
        return ai::GeometryIsEnable(hotspot);
    }
    // Compares resource identity: the panel's current state must be the very object found under
    // its "states" path.
    static bool Shows(const std::string& panel, const std::string& state)
    {
        return ResPtr((kCallButtonAt + panel).c_str()).Cast<tavik::PanelResource>()->GetCurrentState() ==
               ResPtr((kCallButtonAt + panel + ".states." + state).c_str()).GetPtr();
    }
    static bool Playing(const std::string& video)
    {
        return ai::VideoIsPlaying(ResPtr((kCallButtonAt + video).c_str()));
    }
    static uint32_t Frame(const std::string& video)
    {
        return ai::VideoGetCurrentFrame(ResPtr((kCallButtonAt + video).c_str()));
    }
};

// Each level shows the cabins as the landing finds them: coming up, standing
// arrived, coming down; a level no call reaches shows them arrived with the
// way on shut.
TEST_F(CallButtonTest, ActivationShowsTheCabinsByLevel)
{
    struct Case {
        uint8_t level;
        const char* video;
        bool arrived;
    };
    // Levels 3 and 200 stand for those no call reaches: they look like level 1, with descend at
    // frame 15, but the way on stays shut.
    for (const Case& c : {Case{0, "monte", false}, Case{1, "descend", true}, Case{2, "descend", false},
                          Case{3, "descend", true}, Case{200, "descend", true}}) {
        EnterAt(c.level);
        for (const char* cabin : {"cab1", "cab2"}) {
            EXPECT_TRUE(Shows(cabin, c.video)) << int{c.level} << " " << cabin;
            // For a cabin still to come this only proves that its video is not at frame 15, not
            // which frame it shows.
            EXPECT_EQ(c.arrived, Frame(std::string(cabin) + ".states." + c.video) == kArrivalFrame) << int{c.level};
        }
        EXPECT_EQ(c.level == 1, WayOn()) << int{c.level};
    }
}

// A call from below or above turns the view, brings both cabins on their
// videos when the landing's look-at ends (not another), and opens the way
// once cabin 01 has stopped; the level 1 is written on leaving.
TEST_F(CallButtonTest, ACallBringsTheCabinsFromBelowOrAbove)
{
    struct Case {
        uint8_t level;
        const char* video;
        float pitch;
    };
    // From level 0 the cabins rise on "monte" and the view ends at pitch -29.3; from level 2 they
    // come on "descend" and it ends at 63.
    for (const Case& c : {Case{0, "monte", -29.3f}, Case{2, "descend", 63.0f}}) {
        Landing& landing = EnterAt(c.level);
        // Empties the journal, so that the single look-at start counted below belongs to this
        // click.
        GetJournal().Take();
        const ClickResult click = ClickDirect(kCallButtonAt + "button");
        EXPECT_TRUE(click.handled && click.stop);
        EXPECT_TRUE(Playing("button.states.push"));
        EXPECT_FALSE(UC::GetInstance().IsHandShown()) << int{c.level};
        EXPECT_EQ(1u, GetJournal().Take("lookat LookAtElevator start").size()) << int{c.level};

        // The name differs from the landing's own LookAtElevator, so the landing has to ignore
        // this end and keep the cabins still.
        ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookAt_elevator"));
        EXPECT_FALSE(Playing("cab1.states." + std::string(c.video))) << "a foreign look-at";
        ASSERT_TRUE(RunUntil([&] { return !GetJournal().Take("lookat LookAtElevator end").empty(); }, 600));
        EXPECT_NEAR(c.pitch, CameraPitch(), 0.5f) << int{c.level};
        EXPECT_EQ(UC::GAME_MODE_FREE_LOOK, UC::GetInstance().GetMode());
        // The landing's own state is already 1 while the cabins are still moving; the global
        // variable keeps the old level until the player leaves.
        EXPECT_EQ(1, landing.GetElevatorState());
        EXPECT_TRUE(Playing("cab1.states." + std::string(c.video)) && Playing("cab2.states." + std::string(c.video)));
        EXPECT_FALSE(WayOn());
        EXPECT_EQ(c.level, Variable<uint8_t>(kCallButtonElevator)) << "written on leaving only";
        ASSERT_TRUE(RunUntil([] { return WayOn(); }, 200)) << int{c.level};
        Enter(kCallButtonElsewhere);
        EXPECT_EQ(1, Variable<uint8_t>(kCallButtonElevator));
    }
}

// With the cabins here, or at a level no call reaches, a call only plays the
// button; a click while it plays is swallowed.
TEST_F(CallButtonTest, ACallWithNothingToFetchOnlyPlaysTheButton)
{
    // Level 1 has the cabins here already, and level 3 is one that no call reaches; both must come
    // out of the click unchanged.
    for (const uint8_t level : {uint8_t{1}, uint8_t{3}}) {
        Landing& landing = EnterAt(level);
        GetJournal().Take();
        EXPECT_TRUE(ClickDirect(kCallButtonAt + "button").handled);
        EXPECT_TRUE(Playing("button.states.push"));
        const ClickResult again = ClickDirect(kCallButtonAt + "button");
        EXPECT_TRUE(again.handled && again.stop) << "swallowed";
        // Gives the button's short video time to end and a wrongly started look-at time to show up
        // in the journal.
        Run(40);
        EXPECT_TRUE(GetJournal().Take("lookat").empty()) << int{level};
        EXPECT_FALSE(Playing("cab1.states.descend"));
        EXPECT_EQ(level, landing.GetElevatorState());
    }
}

// Leaving while the cabins still come writes level 1 already.
TEST_F(CallButtonTest, LeavingDuringTheArrivalWritesTheCabinsHere)
{
    EnterAt(0);
    ClickDirect(kCallButtonAt + "button");
    ASSERT_TRUE(RunUntil([&] { return !GetJournal().Take("lookat LookAtElevator end").empty(); }, 600));
    // Makes sure the player leaves in the middle of the arrival; with the video over, the test
    // would no longer cover this case.
    ASSERT_TRUE(Playing("cab1.states.monte"));
    Enter(kCallButtonElsewhere);
    EXPECT_EQ(1, Variable<uint8_t>(kCallButtonElevator));
}

} // namespace
} // namespace ai_bench
