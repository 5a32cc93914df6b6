/*
 * Runs a room's chain of 36 lights and 4 groups on the test bench and checks which ones are lit,
 * in what order they change and which signals come out. The fixture describes the scene once, and
 * each test enters the room through EnterRoom, which also connects two recording slots. A test
 * then starts a chain, a still display or a flash, and steps frames until the logic is idle again.
 * Results are read from the clones' animations, the lit flags, the recorded signals and, after a
 * further step, the blend alpha of the scene's geometry.
 */
#include "VantrelScene.h"

#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_vantrel_lights.h>

#include <ozm_tavik/InterpolatorVolm.h>
#include <ozm_tavik_test/FunctionSlot.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Lights = ai::w3_vantrel_lights;

uint32_t AnimationOf(ResPtr& clone) { return clone.Cast<tavik::InterpolatorVolm>()->CurrentAnimation(); }

class LightChainTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, vantrel::kElsewhere);
        ai::InitAi_w3();
        Describe(vantrel::VantrelGlobal());
        vantrel::PlaceLightCurves();
        Describe(ContextTable(vantrel::kElsewhere).Add("floor", "geometry"));
    }
    // Describes and enters the room, then connects the slots. They are connected only once Enter
    // has returned, so m_Actions and m_Peaks hold nothing emitted during activation.
    Lights& EnterRoom()
    {
        ContextTable room(vantrel::kRoom);
        vantrel::AddLightChain(room);
        Describe(room);
        Enter(vantrel::kRoom);
        Lights& lights = Logic<Lights>(vantrel::In(vantrel::kRoom, "lights"));
        lights.GetSignalLightAction().Connect(m_ActionSlot);
        lights.GetSignalFlashPeak().Connect(m_PeakSlot);
        return lights;
    }
    // Frames until the chain rests again, noting the order in which lights
    // and groups change; true when it came to rest.
    bool RunChain(Lights& lights, std::vector<uint32_t>* groupOrder = nullptr, uint32_t budget = 400)
    {
        // One flag per group, so a group is noted at its first rise or fall and not again on later
        // frames.
        std::vector<bool> seen(Lights::kGroups, false);
        for (uint32_t frame = 0; frame < budget; ++frame) {
            // The step comes before the idle check, so even a chain that is already at rest gets
            // one frame. The default budget of 400 steps of 20 covers 8000 on the bench's clock.
            Step(20);
            if (groupOrder)
                for (uint32_t g = 0; g < Lights::kGroups; ++g) {
                    // Animations are sampled once per step in ascending group order. Two groups
                    // starting within the same step would be noted lowest first, so an expected
                    // order of 3, 2, 1, 0 also requires each to start in a step of its own.
                    const uint32_t animation = AnimationOf(lights.GetGroupClone(g));
                    if (!seen[g] && (animation == Lights::ANIM_RISE || animation == Lights::ANIM_FALL)) {
                        seen[g] = true;
                        groupOrder->push_back(g);
                    }
                }
            if (lights.GetMode() == Lights::MODE_IDLE)
                return true;
        }
        return false;
    }
    // Indices come back in ascending order, whatever order the lights came on in.
    std::vector<uint32_t> LitLights(Lights& lights) const
    {
        std::vector<uint32_t> lit;
        for (uint32_t i = 0; i < Lights::kLights; ++i)
            if (lights.IsLightLit(i))
                lit.push_back(i);
        return lit;
    }

    std::vector<Lights::light_action> m_Actions;
    uint32_t m_Peaks = 0;
    // The slots are declared after the vector and the counter their lambdas write to. Members are
    // destroyed in reverse order, so the slots go first.
    tavik_test::FunctionSlot<Lights::light_action> m_ActionSlot{
        [this](Lights::light_action action) { m_Actions.push_back(action); }};
    tavik_test::FunctionSlot<> m_PeakSlot{[this] { ++m_Peaks; }};
};

// Every clone starts at its own random time, drawn from the SDK's shared
// generator, and rests.
TEST_F(LightChainTest, ActivationClonesTheReferenceForEveryLightAndGroupAtRandomTimes)
{
    // Must exist before the room is entered, as the draws happen during activation: 36 lights and
    // 4 groups make 40.
    ScriptedDraws draws;
    Lights& lights = EnterRoom();
    EXPECT_EQ(Lights::kLights + Lights::kGroups, draws.TakenFromShared());
    EXPECT_EQ(Lights::MODE_IDLE, lights.GetMode());
    for (uint32_t i = 0; i < Lights::kLights; ++i)
        EXPECT_EQ(Lights::ANIM_REST, AnimationOf(lights.GetLightClone(i))) << i;
    Step(20);
    ResPtr light(vantrel::In(vantrel::kRoom, "light7").c_str());
    EXPECT_FLOAT_EQ(0.0f, ai::GeometryGetBlendAlpha(light));
}

TEST_F(LightChainTest, AOneLightChainEndsAtItsLightWithTheLitSignal)
{
    Lights& lights = EnterRoom();
    // Start and target are the same light, the shortest chain there is.
    lights.LightUp(5, 5);
    ASSERT_TRUE(RunChain(lights));
    EXPECT_EQ(std::vector<uint32_t>{5}, LitLights(lights));
    EXPECT_EQ(std::vector<Lights::light_action>{Lights::LIGHT_ACTION_ON}, m_Actions);
    // RunChain returns in the very step that finds the logic idle; one more frame lets the
    // geometry take its clone's value.
    Step(20);
    ResPtr light(vantrel::In(vantrel::kRoom, "light5").c_str());
    EXPECT_FLOAT_EQ(1.0f, ai::GeometryGetBlendAlpha(light)) << "the light follows its clone";
}

// The target past the last light is held to it; the groups rise as lights
// 0, 3, 10 and 35 come on, and their glows follow.
TEST_F(LightChainTest, AChainUpRunsToTheLastLightAndWakesTheGroupsInTurn)
{
    vantrel::SetPower(36);
    Lights& lights = EnterRoom();
    lights.LightUp(0, 40);
    std::vector<uint32_t> groups;
    // The full chain gets 1000 steps instead of the default 400.
    ASSERT_TRUE(RunChain(lights, &groups, 1000));
    EXPECT_EQ(Lights::kLights, LitLights(lights).size());
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3}), groups);
    EXPECT_EQ(std::vector<Lights::light_action>{Lights::LIGHT_ACTION_ON}, m_Actions);
    // The fourth group wakes with light 35, which is also the end of the chain, so it needs extra
    // frames to finish rising.
    Run(20, 20);
    for (uint32_t g = 0; g < Lights::kGroups; ++g)
        EXPECT_TRUE(lights.IsGroupLit(g)) << g;
    ResPtr tuning(vantrel::In(vantrel::kRoom, "tuning_glow").c_str());
    EXPECT_FLOAT_EQ(1.0f, ai::GeometryGetBlendAlpha(tuning));
}

TEST_F(LightChainTest, AChainDownPutsTheLightsOutFromTheTopAndTheGroupsFallInTurn)
{
    vantrel::SetPower(36);
    Lights& lights = EnterRoom();
    // Lights everything at once without a chain. It emits no light action, since the list checked
    // at the end holds only the chain's OFF.
    lights.ShowLights(36, true);
    Run(5, 20);
    lights.LightDown(35, 0);
    std::vector<uint32_t> groups;
    ASSERT_TRUE(RunChain(lights, &groups, 1000));
    EXPECT_TRUE(LitLights(lights).empty());
    EXPECT_EQ((std::vector<uint32_t>{3, 2, 1, 0}), groups);
    EXPECT_EQ(std::vector<Lights::light_action>{Lights::LIGHT_ACTION_OFF}, m_Actions);
}

TEST_F(LightChainTest, ShownLightsAndGroupsFollowTheCountAndThePower)
{
    // A count of n lights indices 0 to n-1. With 11 the highest is 10, which reaches the third
    // group's light but not 35; with 3 it is 2, just short of the second group's light 3.
    struct Case {
        uint8_t count;
        int8_t power;
        std::vector<bool> groups;
    };
    Lights& lights = EnterRoom();
    // The rows share one activation and go 11, 0, 3, 36, so groups have to go dark as well as
    // light up from what the previous row left.
    for (const Case& c : {Case{11, 11, {true, true, true, false}}, Case{0, 0, {false, false, false, false}},
                          Case{3, 3, {true, false, false, false}}, Case{36, 36, {true, true, true, true}}}) {
        vantrel::SetPower(c.power);
        lights.ShowLights(c.count, true);
        EXPECT_EQ(c.count, LitLights(lights).size());
        for (uint32_t g = 0; g < Lights::kGroups; ++g) {
            EXPECT_EQ(c.groups[g], lights.IsGroupLit(g)) << int(c.power) << " group " << g;
            // Checked without a step: a shown group is at once in its hold or rest animation, with
            // no rise or fall between.
            EXPECT_EQ(c.groups[g] ? Lights::ANIM_HOLD : Lights::ANIM_REST, AnimationOf(lights.GetGroupClone(g)));
        }
    }
    lights.ShowLights(20, false);
    EXPECT_TRUE(LitLights(lights).empty()) << "unlit shows none";
}

// Only the first peak of an activation is reported.
TEST_F(LightChainTest, AFlashReportsItsPeakOncePerActivation)
{
    Lights& lights = EnterRoom();
    lights.ShowLights(36, true);
    lights.Flash();
    Run(20, 20);
    EXPECT_EQ(1u, m_Peaks);
    // A second flash within the same activation; the count has to stay at 1.
    lights.ShowLights(36, true);
    lights.Flash();
    Run(20, 20);
    EXPECT_EQ(1u, m_Peaks);
    // Leaving and coming back starts a new activation. m_Peaks is not reset, so the final 2 is one
    // peak from each visit.
    Enter(vantrel::kElsewhere);
    Enter(vantrel::kRoom);
    Lights& again = Logic<Lights>(vantrel::In(vantrel::kRoom, "lights"));
    again.GetSignalFlashPeak().Connect(m_PeakSlot);
    again.ShowLights(36, true);
    again.Flash();
    Run(20, 20);
    EXPECT_EQ(2u, m_Peaks);
}

// A chain asked to start past the last light starts at it, as its target
// is held: it once named a clone past the table.
TEST_F(LightChainTest, AStartPastTheLastLightIsHeldToIt)
{
    Lights& lights = EnterRoom();
    lights.LightUp(50, 60);
    // Read before any step, so the start is already held when LightUp returns. Both 50 and 60
    // become 35, leaving a chain of one light.
    EXPECT_EQ(Lights::kLastLight, lights.GetCurrentIndex());
    ASSERT_TRUE(RunChain(lights));
    EXPECT_EQ(std::vector<uint32_t>{35}, LitLights(lights));
    lights.LightDown(200, 200);
    EXPECT_EQ(Lights::kLastLight, lights.GetTargetIndex()) << "a target past the table";
    ASSERT_TRUE(RunChain(lights));
    EXPECT_TRUE(LitLights(lights).empty());
}

TEST_F(LightChainTest, LeavingDestroysTheClones)
{
    Lights& lights = EnterRoom();
    ResPtr clone = lights.GetLightClone(0);
    EXPECT_TRUE(clone.Exist());
    // Called directly instead of entering another node, so the logic's clone handles can still be
    // asked for afterwards.
    lights.OnDesactivate();
    EXPECT_FALSE(lights.GetLightClone(0).IsResolved());
    EXPECT_FALSE(lights.GetGroupClone(3).IsResolved());
}

} // namespace
} // namespace ai_bench
