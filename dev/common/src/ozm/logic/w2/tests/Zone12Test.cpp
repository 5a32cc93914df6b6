#include "Zone12Scene.h"

#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z12.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kZone12Elsewhere = "w2_z12_n190";

class Zone12Test : public Bench {
protected:
    void Describe(bool controls = true, uint32_t countdown = 1000)
    {
        if (controls)
            MakeStandardGlobal(*this, "w2_z12_n140");
        ai::InitAi_w2();
        ContextTable global("global");
        zone12::AddPart1Variables(global);
        zone12::AddZ12Variables(global);
        Bench::Describe(global);
        // The countdown lives in a context that stays loaded.
        Bench::Describe(ContextTable("global").Add(
            "z12_countdown", "ai", {{"class", "w2_z12_timer"}, {"init", InitFile(zone12::CountdownKeys(countdown)).Text()}}));
        Bench::Describe(ContextTable(kZone12Elsewhere));
        ContextTable gate(zone12::kGate);
        zone12::AddGate(gate, InitFile(zone12::GateKeys()).Text());
        Bench::Describe(gate);
        ContextTable fruit(zone12::kFruitNode);
        zone12::AddFruitNode(fruit, InitFile(zone12::FruitKeys()).Text());
        Bench::Describe(fruit);
        ContextTable chase(zone12::kChaseNode);
        zone12::AddChaseNode(chase, InitFile(zone12::ChaseKeys()).Text());
        Bench::Describe(chase);
    }
    static bool Enabled(const std::string& path)
    {
        ResPtr handle(path.c_str());
        return ai::GeometryIsEnable(handle);
    }
    static bool Visible(const std::string& path)
    {
        ResPtr handle(path.c_str());
        return ai::GeometryIsVisible(handle);
    }
    static void Set(const std::string& path, bool value) { ai::VariableSetValue(ResPtr(path.c_str()), value); }
    static void LookAtEnds(const char* name) { ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(name)); }
    static ai::AiUserControls::GameMode Mode() { return ai::AiUserControls::GetInstance().GetMode(); }
    // Met once: the chase seen, the omnivores met at node 200.
    void MeetOmnivores()
    {
        Set(zone12::Z12("isPredFirstTime"), false);
        Enter(zone12::kFruitNode);
    }
    // The fruit thrown: a click on the second omnivore, the first one's idle
    // video ending into the shake, the shake into the throw, the throw past
    // its frame 8 and the fruit's flight ended.
    void ThrowFruit()
    {
        {
            ScriptedDraws reaction{0.0f};
            EXPECT_FALSE(ClickDirect(zone12::Fruit("omni2")).handled);
        }
        zone12::EndVideo(zone12::Omni1Video(1));
        EXPECT_TRUE(zone12::Playing(zone12::Omni1Video(2)));
        zone12::EndVideo(zone12::Omni1Video(2));
        zone12::ShowFrame(zone12::Omni1Video(3), 9);
        zone12::EndVideo(zone12::FruitVideo(0));
    }
};

TEST_F(Zone12Test, KeysAreReadInTheirOrder)
{
    Describe();
    struct Case {
        ai::Ai* (*create)();
        KeyTable keys;
    };
    for (const Case& c : {Case{&ai::w2_z12_n150::Create, zone12::GateKeys()}, Case{&ai::w2_z12_n200::Create, zone12::FruitKeys()},
                          Case{&ai::w2_z12_timer::Create, zone12::CountdownKeys()},
                          Case{&ai::w2_z12_n210::Create, zone12::ChaseKeys()}}) {
        std::unique_ptr<ai::Ai> object(c.create());
        KeyLog log;
        ReadInit(*object, InitFile(c.keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(c.keys));
    }
}

// The gate's three appearances: closed while the lock is unsolved, the
// opening once in static mode with the hand hidden, then open.
TEST_F(Zone12Test, TheGateShowsClosedThenOpensOnceThenStaysOpen)
{
    Describe();
    for (const bool firstTime : {true, false}) {
        Set(zone12::Part1("firstTimepuzzleGateFinish"), firstTime);
        Enter(zone12::kGate);
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_TRUE(zone12::Shows(zone12::GateStatic(i), zone12::GateStatic(i) + ".states.closed")) << i;
        EXPECT_FALSE(Enabled(zone12::Gate("h_to_w2_z12_n190")));
        EXPECT_TRUE(Enabled(zone12::Gate("h_to_w2_z12_n151")));
        Enter(kZone12Elsewhere);
    }

    Set(zone12::Part1("puzzleGateFinish"), true);
    Set(zone12::Part1("firstTimepuzzleGateFinish"), true);
    Enter(zone12::kGate);
    const ai::AiUserControls::GameMode before = Mode();
    Step();
    EXPECT_TRUE(zone12::Playing(zone12::Gate("gate.states.open")));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());
    EXPECT_FALSE(Variable<bool>(zone12::Part1("firstTimepuzzleGateFinish")));
    EXPECT_FALSE(Enabled(zone12::Gate("h_to_w2_z12_n190")));
    zone12::EndVideo(zone12::Gate("gate.states.open"));
    EXPECT_EQ(before, Mode());
    EXPECT_TRUE(Enabled(zone12::Gate("h_to_w2_z12_n190")));
    EXPECT_FALSE(Enabled(zone12::Gate("h_to_w2_z12_n151")));
    EXPECT_FALSE(Visible(zone12::Gate("gate")));
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(zone12::Shows(zone12::GateStatic(i), zone12::GateStatic(i) + ".states.open")) << i;

    Enter(kZone12Elsewhere);
    Enter(zone12::kGate);
    Step();
    EXPECT_FALSE(zone12::Playing(zone12::Gate("gate.states.open")));
    EXPECT_FALSE(Enabled(zone12::Gate("h_to_w2_z12_n151")));
    EXPECT_TRUE(zone12::Shows(zone12::GateStatic(0), zone12::GateStatic(0) + ".states.open"));
}

// Without the user controls the opening still plays and opens the way,
// leaving the mode alone, with a warning.
TEST_F(Zone12Test, WithoutTheUserControlsTheGateStillOpens)
{
    oxa::test::DebuggerCapture capture;
    Describe(false);
    Set(zone12::Part1("puzzleGateFinish"), true);
    Set(zone12::Part1("firstTimepuzzleGateFinish"), true);
    Enter(zone12::kGate);
    Step();
    EXPECT_TRUE(capture.Contains("global.user_controls")) << capture.Text();
    EXPECT_TRUE(zone12::Playing(zone12::Gate("gate.states.open")));
    zone12::EndVideo(zone12::Gate("gate.states.open"));
    EXPECT_TRUE(Enabled(zone12::Gate("h_to_w2_z12_n190")));
}

// Before the chase is seen only the tree shows; once met, the first
// omnivore idles and the second answers clicks, one reaction at a time.
TEST_F(Zone12Test, TheOmnivoresShowOnlyAfterTheChase)
{
    Describe();
    Enter(zone12::kFruitNode);
    EXPECT_FALSE(zone12::Playing(zone12::Omni1Video(1)));
    EXPECT_FALSE(zone12::Playing(zone12::Omni2Video(0)));
    EXPECT_FALSE(Variable<bool>(zone12::Z12("isN200ActionStart")));
    Enter(kZone12Elsewhere);

    MeetOmnivores();
    EXPECT_TRUE(Variable<bool>(zone12::Z12("isN200ActionStart")));
    EXPECT_TRUE(zone12::Playing(zone12::Omni1Video(1)));
    EXPECT_TRUE(zone12::Playing(zone12::Omni2Video(0)));
    EXPECT_FALSE(Enabled(zone12::Fruit("h_fruit")));
    EXPECT_FALSE(Visible(zone12::Fruit("fruit")));

    // The second omnivore: 2u below 1 gives reaction 1, else 2; no click
    // counts while it reacts.
    struct Case {
        float draw;
        uint32_t reaction;
    };
    for (const Case& c : {Case{0.49f, 1}, Case{0.5f, 2}, Case{1.0f, 2}}) {
        ScriptedDraws draws{c.draw};
        ClickDirect(zone12::Fruit("omni2"));
        EXPECT_TRUE(zone12::Playing(zone12::Omni2Video(c.reaction))) << c.draw;
        EXPECT_FALSE(Enabled(zone12::Fruit("omni2")));
        zone12::EndVideo(zone12::Omni2Video(c.reaction));
        EXPECT_TRUE(Enabled(zone12::Fruit("omni2")));
        EXPECT_TRUE(zone12::Playing(zone12::Omni2Video(0)));
    }
}

// The first omnivore's choices: after 0 comes 1; after 1 comes 2 only while
// the second reacts, else 0 with a third's chance; the shake drops the fruit.
TEST_F(Zone12Test, TheFirstOmnivoreShakesTheTreeOnlyWhileTheSecondReacts)
{
    Describe();
    MeetOmnivores();
    zone12::EndVideo(zone12::Omni1Video(0));
    EXPECT_TRUE(zone12::Playing(zone12::Omni1Video(1)));
    struct Case {
        float draw;
        uint32_t next;
    };
    for (const Case& c : {Case{0.33f, 0}, Case{0.34f, 1}, Case{1.0f, 1}}) {
        ScriptedDraws draws{c.draw};
        zone12::EndVideo(zone12::Omni1Video(1));
        EXPECT_TRUE(zone12::Playing(zone12::Omni1Video(c.next))) << c.draw;
        EXPECT_EQ(0u, draws.Remaining());
    }
    {
        ScriptedDraws reaction{0.0f};
        ClickDirect(zone12::Fruit("omni2"));
    }
    {
        ScriptedDraws none;
        zone12::EndVideo(zone12::Omni1Video(1));
        EXPECT_EQ(0u, none.Taken());
    }
    EXPECT_TRUE(zone12::Playing(zone12::Omni1Video(2)));
    zone12::EndVideo(zone12::Omni1Video(2));
    EXPECT_TRUE(Variable<bool>(zone12::Z12("isN200FuitOnGround")));
    EXPECT_TRUE(zone12::Playing(zone12::Omni1Video(3)));
}

// The throw turns the view to the tree once, even when the frames jump past
// 8, and the look-at's end gives the mode back; the fruit then lies on its
// rail.
TEST_F(Zone12Test, TheThrowLooksAtTheTreeOnce)
{
    Describe();
    MeetOmnivores();
    const ai::AiUserControls::GameMode before = Mode();
    zone12::ShowFrame(zone12::Omni1Video(3), 8);
    EXPECT_FALSE(zone12::Playing(zone12::Fruit("tree.states.throw")));
    GetJournal().Take();
    zone12::ShowFrame(zone12::Omni1Video(3), 12);
    EXPECT_TRUE(zone12::Playing(zone12::Fruit("tree.states.throw")));
    EXPECT_TRUE(zone12::Playing(zone12::FruitVideo(0)));
    zone12::ShowFrame(zone12::Omni1Video(3), 13);
    EXPECT_EQ(std::vector<std::string>{"lookat Fruit start"}, GetJournal().Take("lookat"));
    ai::AiUserControls::GetInstance().SetMode(ai::AiUserControls::GAME_MODE_STATIC);
    LookAtEnds("Other");
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());
    LookAtEnds("Fruit");
    EXPECT_EQ(before, Mode());
    zone12::EndVideo(zone12::FruitVideo(0));
    EXPECT_TRUE(zone12::Shows(zone12::Fruit("fruit"), zone12::FruitVideo(1)));
    EXPECT_TRUE(Visible(zone12::Fruit("fruit")));
    EXPECT_TRUE(Enabled(zone12::Fruit("h_fruit")));
}

// The fruit's fate is decided on leaving or pausing: released at 0.7 or
// beyond it is the omnivores'; its place is kept for the next visit.
TEST_F(Zone12Test, TheFruitLeftFarEnoughIsTheOmnivores)
{
    Describe();
    struct Case {
        float release;
        bool taken;
        bool byPause;
    };
    for (const Case& c : {Case{0.7f, true, false}, Case{0.69f, false, false}, Case{0.75f, true, true}}) {
        Set(zone12::Z12("isN200FuitOnGround"), false);
        Set(zone12::Z12("isN200FruitOmni"), false);
        MeetOmnivores();
        ThrowFruit();
        EXPECT_TRUE(ClickDirect(zone12::Fruit("h_fruit")).handled);
        const ResPtr rail(zone12::Fruit("r_fruit").c_str());
        ai::CursorRailSetControlPointPosition(rail, c.release);
        Step();
        ai::CursorRailRelease(rail);
        EXPECT_FLOAT_EQ(c.release, Variable<float>(zone12::Z12("N200PosFruit")));
        if (c.byPause) {
            ai::Ai& omnivores = Logic<ai::w2_z12_n200>(zone12::Fruit("omnivores"));
            omnivores.ResPause();
            EXPECT_EQ(c.taken, Variable<bool>(zone12::Z12("isN200FruitOmni"))) << c.release;
            omnivores.ResResume();
        }
        Enter(kZone12Elsewhere);
        EXPECT_EQ(c.taken, Variable<bool>(zone12::Z12("isN200FruitOmni"))) << c.release;
        // Back with the omnivores: the fruit lies where it was left.
        Enter(zone12::kFruitNode);
        EXPECT_TRUE(Enabled(zone12::Fruit("h_fruit")));
        EXPECT_FLOAT_EQ(c.release, ai::CursorRailGetControlPointPosition(rail));
        Enter(kZone12Elsewhere);
    }
}

// After the omnivores left: nothing, the fruit on its rail, or the fruit
// with the omnivores; and the fruit's fate is no longer decided.
TEST_F(Zone12Test, AfterTheOmnivoresLeftTheFruitShowsItsFate)
{
    Describe();
    Set(zone12::Z12("isPredFirstTime"), false);
    Set(zone12::Z12("isN200OmniLeave"), true);
    ai::VariableSetValue(ResPtr(zone12::Z12("N200PosFruit").c_str()), 0.2f);
    struct Case {
        bool onGround;
        bool taken;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        Set(zone12::Z12("isN200FuitOnGround"), c.onGround);
        Set(zone12::Z12("isN200FruitOmni"), c.taken);
        Enter(zone12::kFruitNode);
        EXPECT_FALSE(zone12::Playing(zone12::Omni2Video(0)));
        EXPECT_EQ(c.onGround && !c.taken, Enabled(zone12::Fruit("h_fruit"))) << c.onGround << c.taken;
        EXPECT_EQ(c.taken, zone12::Shows(zone12::Fruit("fruit"), zone12::FruitVideo(2))) << c.onGround << c.taken;
        Enter(kZone12Elsewhere);
        EXPECT_EQ(c.taken, Variable<bool>(zone12::Z12("isN200FruitOmni")));
    }
}

// The countdown runs only once the omnivores were met, counts the time
// spent away from node 200 across visits, starts again from nothing on each
// return, and ends with their leaving.
TEST_F(Zone12Test, TheCountdownAddsUpTimeAwayAndResetsOnReturn)
{
    Describe(true, 1000);
    Enter(kZone12Elsewhere);
    Run(100, 20);
    EXPECT_FALSE(Variable<bool>(zone12::Z12("isN200OmniLeave")));

    MeetOmnivores();
    Enter(kZone12Elsewhere);
    Run(25, 20);
    Enter(zone12::kGate);
    Run(15, 20);
    EXPECT_FALSE(Variable<bool>(zone12::Z12("isN200OmniLeave")));
    Enter(zone12::kFruitNode);
    Run(100, 20);
    EXPECT_FALSE(Variable<bool>(zone12::Z12("isN200OmniLeave")));
    Enter(kZone12Elsewhere);
    Run(40, 20);
    EXPECT_FALSE(Variable<bool>(zone12::Z12("isN200OmniLeave")));
    Run(20, 20);
    EXPECT_TRUE(Variable<bool>(zone12::Z12("isN200OmniLeave")));

    // Gone for good: node 200 shows no omnivores.
    Enter(zone12::kFruitNode);
    EXPECT_FALSE(zone12::Playing(zone12::Omni2Video(0)));
}

// Already gone when the countdown is made: it never runs.
TEST_F(Zone12Test, TheCountdownDoesNotRunWhenTheOmnivoresHaveLeft)
{
    MakeStandardGlobal(*this, "w2_z12_n140");
    ai::InitAi_w2();
    ContextTable global("global");
    zone12::AddZ12Variables(global);
    global.Add("state.z12.isN200OmniLeave", "variable", {{"type", "bool"}, {"value", "1"}});
    Bench::Describe(global);
    Set(zone12::Z12("isN200ActionStart"), true);
    Bench::Describe(ContextTable("global").Add(
        "z12_countdown", "ai", {{"class", "w2_z12_timer"}, {"init", InitFile(zone12::CountdownKeys(100)).Text()}}));
    Bench::Describe(ContextTable(kZone12Elsewhere));
    Enter(kZone12Elsewhere);
    EXPECT_FALSE(Logic<ai::w2_z12_timer>("global.z12_countdown").GetLeaveTimer().IsStarted());
}

// First visit: the hotspot is off, the hand hidden and the mode static from
// the first frame until the predator's video ends; any look-at's end starts
// the chase, whose key frames bring in the second omnivore and the predator.
TEST_F(Zone12Test, TheFirstChasePlaysWholeWithTheControlsAway)
{
    Describe();
    const ai::AiUserControls::GameMode before = Mode();
    Enter(zone12::kChaseNode);
    EXPECT_FALSE(Enabled(zone12::Chase("h_to_w2_z12_n170")));
    GetJournal().Take();
    Step();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());
    EXPECT_EQ(std::vector<std::string>{"lookat LookAt start"}, GetJournal().Take("lookat"));
    LookAtEnds("SomeoneElse");
    EXPECT_TRUE(zone12::Playing(zone12::Chase("run1")));
    zone12::PassKeyFrame(zone12::Chase("run1"), "omni02", 2);
    EXPECT_TRUE(zone12::Playing(zone12::Chase("run2")));
    EXPECT_FALSE(zone12::Playing(zone12::Chase("runPred")));
    zone12::PassKeyFrame(zone12::Chase("run1"), "pred", 4);
    EXPECT_TRUE(zone12::Playing(zone12::Chase("runPred")));
    EXPECT_FALSE(Enabled(zone12::Chase("h_to_w2_z12_n170")));
    zone12::EndVideo(zone12::Chase("runPred"));
    EXPECT_FALSE(Variable<bool>(zone12::Z12("isPredFirstTime")));
    EXPECT_EQ(before, Mode());
    EXPECT_TRUE(Enabled(zone12::Chase("h_to_w2_z12_n170")));
}

// Later visits replay one in five (a draw of 2 out of 0..4): after 5 to 10
// seconds the second omnivore runs one to three times, or, once the
// omnivores left, the predator with a third's chance; key frames move the
// plants.
TEST_F(Zone12Test, LaterVisitsReplayTheChaseInPart)
{
    Describe();
    Set(zone12::Z12("isPredFirstTime"), false);
    {
        ScriptedDraws draws{0.39f};
        Enter(zone12::kChaseNode);
        EXPECT_FALSE(Logic<ai::w2_z12_n210>(zone12::Chase("chase")).IsReplayArmed());
        Enter(kZone12Elsewhere);
    }
    struct Case {
        bool left;
        float variant;
        bool pred;
    };
    for (const Case& c : {Case{false, 0.5f, false}, Case{true, 0.34f, true}, Case{true, 0.67f, false}}) {
        Set(zone12::Z12("isN200OmniLeave"), c.left);
        ScriptedDraws draws{0.4f, 0.0f};
        if (c.left)
            draws.Add({c.variant});
        draws.Add({0.99f});
        Enter(zone12::kChaseNode);
        ai::w2_z12_n210& chase = Logic<ai::w2_z12_n210>(zone12::Chase("chase"));
        EXPECT_TRUE(chase.IsReplayArmed());
        EXPECT_EQ(c.pred, chase.IsPredatorReplay()) << c.left << c.variant;
        EXPECT_EQ(3u, chase.GetRepeatTarget());
        EXPECT_EQ(0u, draws.Remaining());
        Run(240, 20);
        EXPECT_FALSE(zone12::Playing(zone12::Chase("run2")));
        EXPECT_FALSE(zone12::Playing(zone12::Chase("runPred")));
        const std::string video = c.pred ? zone12::Chase("runPred") : zone12::Chase("run2");
        EXPECT_TRUE(RunUntil([&] { return zone12::Playing(video); }, 20, 20)) << c.left << c.variant;
        // The runs' ends come from the test from here on.
        ai::VideoStop(ResPtr(video.c_str()));
        EXPECT_FALSE(Enabled(zone12::Chase("h_to_w2_z12_n170")));
        GetJournal().Take();
        zone12::PassKeyFrame(video, "veget");
        EXPECT_EQ(1u, GetJournal().Take("block").size());
        const uint32_t runs = c.pred ? 1 : 3;
        for (uint32_t run = 1; run < runs; ++run) {
            zone12::EndVideo(video);
            EXPECT_FALSE(Enabled(zone12::Chase("h_to_w2_z12_n170"))) << run;
        }
        zone12::EndVideo(video);
        EXPECT_TRUE(Enabled(zone12::Chase("h_to_w2_z12_n170")));
        Enter(kZone12Elsewhere);
    }
}

} // namespace
} // namespace ai_bench
