// Zone 12 played through in one scripted run: the lock solved from a fresh
// state, the gate opened in view, the chase, the fruit, the omnivores'
// countdown run out, then zone 7 reached from node 100 with its scene
// resumed across its nodes.
#include "Zone12Scene.h"
#include "Zone7Scene.h"

#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z12.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;

// Node 100 is described here with its hotspot and first-visit flag but without the herbivore
// panels, so it serves only as the way into zone 7. Node 190 gets an empty table, because the run
// needs it just as a place to be when node 200 has been left.
constexpr const char* kZone12PlayEntrance = "w2_z12_n100";
constexpr const char* kZone12PlayElsewhere = "w2_z12_n190";

// One fixture carries the whole run: progress passes from node to node through the variables of
// the "global" table, so each stage of the test relies on what the stage before it left there. The
// helpers turn a player's gesture into a click, a rail position and a release.
class Zone12PlayTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w2_z12_n110");
        ai::InitAi_w2();
        ContextTable global("global");
        zone12::AddPart1Variables(global);
        zone12::AddZ12Variables(global);
        zone7::AddSceneGlobals(global);
        zone7::AddTransitionGlobals(global);
        // No value is given, whereas Zone12CreaturesTest starts this flag at 1 to get the
        // herbivores' departure. Here the click is expected to lead to zone 7 within five steps.
        global.Add("state.dremmon_general.firstTime_w2_z12_n100", "variable", {{"type", "bool"}});
        Describe(global);
        // The countdown belongs to "global" and not to node 200, so it can run out while the
        // player is elsewhere. Its time is cut from the default 300000 to 2000, which the later
        // Run(130, 16) passes with 130 * 16 = 2080.
        Describe(ContextTable("global").Add(
            "z12_countdown", "ai", {{"class", "w2_z12_timer"}, {"init", InitFile(zone12::CountdownKeys(2000)).Text()}}));
        Describe(ContextTable(kZone12PlayElsewhere));
        ContextTable lock(zone12::kLock), gate(zone12::kGate), fruit(zone12::kFruitNode), chase(zone12::kChaseNode);
        zone12::AddLock(lock, InitFile(zone12::LockKeys()).Text());
        zone12::AddGate(gate, InitFile(zone12::GateKeys()).Text());
        zone12::AddFruitNode(fruit, InitFile(zone12::FruitKeys()).Text());
        zone12::AddChaseNode(chase, InitFile(zone12::ChaseKeys()).Text());
        for (const ContextTable* table : {&lock, &gate, &fruit, &chase})
            Describe(*table);
        const KeyTable entrance = {{"m_firstTimeN100", "string", "global.state.dremmon_general.firstTime_w2_z12_n100"},
                                   {"m_hotspot", "string", zone12::In(kZone12PlayEntrance, "h_on")}};
        Describe(ContextTable(kZone12PlayEntrance).Add("h_on", "geometry").Add("logic", "ai",
                                                                     {{"class", kZone12PlayEntrance},
                                                                      {"init", InitFile(entrance).Text()}}));
        for (const char* node : {"w2_z07_n010", "w2_z07_n020"}) {
            ContextTable table(node);
            zone7::AddScene(table, node, InitFile(zone7::SceneKeys(node)).Text());
            Describe(table);
        }
    }
    static ai::w2_z12_n151& Lock() { return Logic<ai::w2_z12_n151>(zone12::Lock("lock")); }
    // The rail has to be held already, so callers click first. The step between setting the
    // position and letting go gives the logic a frame with the rail at the new value, and the long
    // run afterwards leaves time for the mechanism to settle before the next move.
    void MoveHeld(const std::string& rail, float value)
    {
        const ResPtr handle(rail.c_str());
        ai::CursorRailSetControlPointPosition(handle, value);
        Step();
        ai::CursorRailRelease(handle);
        Run(70);
    }
    // Each hammer has one hotspot and one rail per position, so both are looked up from where the
    // hammer stands now. A failed ASSERT leaves only this helper, and the test goes on with the
    // next move.
    void PushLever(uint32_t k, float value)
    {
        ASSERT_TRUE(ClickDirect(zone12::LeverHotspot(k, Lock().GetHammerPosition(k))).handled);
        MoveHeld(zone12::LeverRail(k, Lock().GetHammerPosition(k)), value);
    }
    // The slider positions 0 to 3 lie at thirds of the rail: 2/3 gives position 2 and 1.0 gives
    // position 3.
    void Slide(uint32_t s, float value)
    {
        ASSERT_TRUE(ClickDirect(zone12::SliderPanel(s)).handled);
        MoveHeld(zone12::SliderRail(s), value);
    }
    // The step is the number of slider and lever moves made so far, not counting the lid. Slider 2
    // is neither moved nor checked.
    void ExpectMechanism(uint32_t step, int s0, int s1, int h0, int h1)
    {
        EXPECT_EQ(s0, Lock().GetSliderPosition(0)) << "step " << step;
        EXPECT_EQ(s1, Lock().GetSliderPosition(1)) << "step " << step;
        EXPECT_EQ(h0, Lock().GetHammerPosition(0)) << "step " << step;
        EXPECT_EQ(h1, Lock().GetHammerPosition(1)) << "step " << step;
    }
    static bool Enabled(const std::string& path)
    {
        ResPtr handle(path.c_str());
        return ai::GeometryIsEnable(handle);
    }
    static void End(const std::string& path)
    {
        ai::VideoStop(ResPtr(path.c_str()));
        zone12::EndVideo(path);
    }
};

TEST_F(Zone12PlayTest, TheZoneFromTheLockToTheCarcassScene)
{
    // The lock, from everything at 0: hammer 0 is walked to its keyhole by
    // sliders 1 and 0, hammer 1 by slider 1.
    Enter(zone12::kLock);
    FreeInput();
    ASSERT_TRUE(ClickDirect(zone12::Lock("h_lid")).handled);
    MoveHeld(zone12::LidRail(), 0.9f);
    // With its lever at 0, hammer 0 follows slider 1: the slider goes from 0 to 2 and takes the
    // hammer from 0 to 2, while hammer 1 stays.
    Slide(1, 2.0f / 3.0f);
    ExpectMechanism(1, 0, 2, 2, 0);
    // Lever 0 at 1 ties hammer 0 to slider 0 instead, so the next slide from 0 to 1 moves it from
    // 2 to 3.
    PushLever(0, 1.0f);
    Slide(0, 1.0f / 3.0f);
    ExpectMechanism(3, 1, 2, 3, 0);
    PushLever(0, 0.0f);
    Slide(1, 0.0f);
    ExpectMechanism(5, 1, 0, 1, 0);
    PushLever(0, 1.0f);
    Slide(0, 1.0f);
    ExpectMechanism(7, 3, 0, 3, 0);
    // Hammer 1 is the other way round: it follows slider 1 with its lever at 1 and stays put with
    // it at 0. Hammer 0 keeps its place at 3, as its own lever is still at 1.
    PushLever(1, 1.0f);
    Slide(1, 1.0f / 3.0f);
    ExpectMechanism(9, 3, 1, 3, 1);
    PushLever(1, 0.0f);
    PushLever(0, 0.0f);
    Slide(1, 0.0f);
    ExpectMechanism(12, 3, 0, 2, 1);
    // The second move pushed this lever at the same hammer position 2, but with the sliders at 0
    // and 2, and the hammer could still be moved afterwards. Now they stand at 3 and 0, and the
    // key goes in.
    PushLever(0, 1.0f);
    EXPECT_TRUE(Lock().IsKeyIn(0));
    PushLever(1, 1.0f);
    Slide(1, 2.0f / 3.0f);
    ExpectMechanism(15, 3, 2, 2, 3);
    PushLever(1, 0.0f);
    EXPECT_TRUE(Lock().IsKeyIn(1));
    // No click is made here: once both keys are in, the lock itself brings the player to the gate.
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == zone12::kGate; }, 300));
    EXPECT_TRUE(Variable<bool>(zone12::Part1("puzzleGateFinish")));

    // The gate opens in view, once.
    Step();
    EXPECT_TRUE(zone12::Playing(zone12::Gate("gate.states.open")));
    End(zone12::Gate("gate.states.open"));
    EXPECT_TRUE(Enabled(zone12::Gate("h_to_w2_z12_n190")));

    // The chase, first seen whole.
    Enter(zone12::kChaseNode);
    Step();
    // The end of the camera's turn is signalled by hand, before the key frames of the first
    // runner's video are passed in their order, 2 and then 4.
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("LookAt"));
    zone12::PassKeyFrame(zone12::Chase("run1"), "omni02", 2);
    zone12::PassKeyFrame(zone12::Chase("run1"), "pred", 4);
    // The end of the predator's run clears the flag that AddZ12Variables starts at 1. Node 200 is
    // given the same variable, so the chase comes before the fruit.
    End(zone12::Chase("runPred"));
    EXPECT_FALSE(Variable<bool>(zone12::Z12("isPredFirstTime")));

    // The fruit, thrown and dragged to the omnivores.
    Enter(zone12::kFruitNode);
    {
        // The draw is scripted for the click alone, which keeps the omnivore's reaction the same
        // on every run.
        ScriptedDraws reaction{0.0f};
        ClickDirect(zone12::Fruit("omni2"));
    }
    End(zone12::Omni1Video(1));
    End(zone12::Omni1Video(2));
    zone12::ShowFrame(zone12::Omni1Video(3), 9);
    End(zone12::FruitVideo(0));
    ASSERT_TRUE(ClickDirect(zone12::Fruit("h_fruit")).handled);
    const ResPtr fruitRail(zone12::Fruit("r_fruit").c_str());
    ai::CursorRailSetControlPointPosition(fruitRail, 0.8f);
    Step();
    ai::CursorRailRelease(fruitRail);
    // The node is left straight after the release, without ending another fruit video, and the
    // flag must be set all the same.
    Enter(kZone12PlayElsewhere);
    EXPECT_TRUE(Variable<bool>(zone12::Z12("isN200FruitOmni")));

    // Away long enough, the omnivores leave for good.
    Run(130, 16);
    EXPECT_TRUE(Variable<bool>(zone12::Z12("isN200OmniLeave")));

    // From the entrance to zone 7: the predator runs in, then the scene goes
    // on at node 020.
    Enter(kZone12PlayEntrance);
    ASSERT_TRUE(ClickDirect(zone12::In(kZone12PlayEntrance, "h_on")).handled);
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w2_z07_n010"; }, 5));
    Step();
    EXPECT_EQ(1u, Variable<uint32_t>(zone7::Var("predator")));
    End(zone7::VideoOf("w2_z07_n010", "running"));
    EXPECT_EQ(2u, Variable<uint32_t>(zone7::Var("predator")));
    {
        // The predator's state went from 1 to 2 at the end of its video, but scavenger 0 reacts to
        // a frame of the flying video, so that frame is reported by hand.
        ScriptedDraws none;
        ResPtr flying(zone7::VideoOf("w2_z07_n010", "flying").c_str());
        ai::VideoGetSignalFrameChange(flying).Emit(flying.GetPtr(), 6u);
    }
    EXPECT_EQ(3u, Variable<uint32_t>(zone7::Var("scavenger0")));
    // Node 020 has its own resources and takes up the scene from the zone 7 variables: scavenger 0
    // arrives with 3, and after one step it is landing and its state is 4.
    Enter("w2_z07_n020");
    Step();
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr(zone7::VideoOf("w2_z07_n020", "eating").c_str())));
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr(zone7::VideoOf("w2_z07_n020", "landing2").c_str())));
    EXPECT_EQ(4u, Variable<uint32_t>(zone7::Var("scavenger0")));
}

} // namespace
} // namespace ai_bench
