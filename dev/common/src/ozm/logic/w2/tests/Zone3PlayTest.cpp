/*
 * Plays one pass through zone 3 on the test bench, checking that what is done in one node shows in
 * the nodes visited later. The fixture describes five node contexts plus the shared globals, and
 * the single test then visits them in a fixed order. State passes between nodes through variables
 * under "global": wheel positions, the warning flag and the unrolled plan. The order of visits
 * therefore matters, as the last checks at nodes 070 and 020 rest on what was done at 070 and 071.
 */
#include "Zone3Scene.h"

#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_instrument_music.h>
#include <ozm_ai_w2/w2_z03.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kZone3PlayEntrance = "w2_z03_n020";
constexpr const char* kInstrument = "w2_z03_n071";

class Zone3PlayTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kZone3PlayEntrance);
        ai::InitAi_w2();
        // These four calls put the puzzle variables in the "global" context rather than in a
        // node's own, so that several nodes can name the same variable in their init keys. The
        // first also gives the recorded sounds a length, which the wheels' notes need.
        zone3::DescribeInstrumentShared(*this);
        zone3::DescribeHerdShared(*this);
        zone3::DescribeNode030Shared(*this);
        zone3::DescribePlanShared(*this);

        ContextTable entrance(kZone3PlayEntrance);
        // The same herd class serves here and at node 070. Its init text is built per node because
        // the keys hold full paths to that node's own panels and videos.
        zone3::AddHerd(entrance, "w2_z03_n020_070_072", InitFile(zone3::HerdKeys(kZone3PlayEntrance)).Text());
        Describe(entrance);
        ContextTable omnivores(zone3::kNode030);
        zone3::AddNode030(omnivores);
        Describe(omnivores);
        ContextTable plants(zone3::kPlants);
        zone3::AddPlants(plants);
        Describe(plants);
        ContextTable plan(zone3::kPlan);
        zone3::AddPlan(plan, InitFile(zone3::PlanKeys()).Text());
        zone3::AddHerd(plan, "w2_z03_n020_070_072", InitFile(zone3::HerdKeys(zone3::kPlan)).Text());
        Describe(plan);
        // The instrument and the herd that hears it in one context.
        ContextTable instrument(kInstrument);
        zone3::AddInstrument(instrument, InitFile(zone3::InstrumentKeys(kInstrument)).Text());
        zone3::AddHerd(instrument, "w2_z03_n071", InitFile(zone3::HerdKeys(kInstrument)).Text());
        Describe(instrument);
    }
    // T must be the class that the node's "herd" resource was described with: w2_z03_n071 at the
    // instrument, w2_z03_n020_070_072 at the entrance and the plan.
    template <class T>
    static T& Herd(const std::string& node)
    {
        return Logic<T>(zone3::In(node, "herd"));
    }
    void PushPlant(uint32_t plant)
    {
        const std::string n = std::to_string(plant);
        ClickDirect(zone3::In(zone3::kPlants, "plant_hs" + n));
        ResPtr rail(zone3::In(zone3::kPlants, "plant_rail" + n).c_str());
        ai::CursorRailSetControlPointPosition(rail, 1.0f);
        // The arrival at the rail's end is signalled by hand, with the last vertex index (count
        // minus one) and the full position 1.0.
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), ai::CursorRailGetNumberOfVertices(rail) - 1,
                                                               1.0f);
        ResPtr video(zone3::In(zone3::kPlants, "plant" + n + ".states.push").c_str());
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(RunUntil([&] { return !ai::VideoIsPlaying(video); }, 200));
    }
};

// The zone walked through once: the herd by chance at the entrance, node
// 030's group in view, the plants pushed aside, the plan unrolled beside
// the wheels, then at node 071 the stay tune and the warning played on the
// instrument's wheels, which the herd there answers; back at node 070 the
// wheels show where they were left, the plan lies unrolled and the herd
// stands still, as it does at the entrance.
TEST_F(Zone3PlayTest, TheZonePlayedThrough)
{
    ASSERT_TRUE(Visit(*this, {kZone3PlayEntrance}));
    EXPECT_NE((zone3::Playing{-1, -1, -1}), zone3::Videos(kZone3PlayEntrance));

    ASSERT_TRUE(Visit(*this, {zone3::kNode030}));
    PanelEntersView(zone3::In(zone3::kNode030, "omni_b"));
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr(zone3::In(zone3::kNode030, "omni_b.states.walk").c_str()))) << "arrived from 020";

    ASSERT_TRUE(Visit(*this, {zone3::kPlants}));
    EXPECT_FALSE(zone3::Enabled(zone3::In(zone3::kPlants, "h_to_w2_z03_n100")));
    PushPlant(0);
    PushPlant(1);
    EXPECT_TRUE(zone3::Enabled(zone3::In(zone3::kPlants, "h_to_w2_z03_n100")));

    ASSERT_TRUE(Visit(*this, {zone3::kPlan}));
    // A wheel at position 0 shows frame 1, not 0, by the formula used on the second visit below.
    for (uint32_t wheel = 0; wheel < 3; ++wheel)
        EXPECT_EQ(1u, zone3::VideoFrame(zone3::In(zone3::kPlan, "wheel" + std::to_string(wheel) + ".states.turn")));
    ClickDirect(zone3::In(zone3::kPlan, "plan_hs"));
    ai::CursorRailSetControlPointPosition(ResPtr(zone3::In(zone3::kPlan, "plan_rail").c_str()), 1.0f);
    ai::CursorRailRelease(ResPtr(zone3::In(zone3::kPlan, "plan_rail").c_str()));
    EXPECT_FALSE(zone3::Enabled(zone3::In(zone3::kPlan, "h_to_w2_z03_n100")));
    EXPECT_FALSE(Herd<ai::w2_z03_n020_070_072>(zone3::kPlan).IsWarningSent());

    ASSERT_TRUE(Visit(*this, {kInstrument}));
    const zone3::Wheels wheels(*this, kInstrument);
    ai::w2_z03_n071& herd = Herd<ai::w2_z03_n071>(kInstrument);
    // Two short notes of wheels 1 and 2: the stay tune.
    wheels.PlayNote(0, 500);
    wheels.PlayNote(1, 500);
    EXPECT_EQ(ai::w2_z03_n071::TUNE_STAY, herd.GetTune());
    // The tune is read right after the release, but the behaviour only once the second omnivore's
    // current video has ended.
    zone3::EndSecondVideo(*this, kInstrument);
    EXPECT_EQ(ai::w2_z03_omnivores::BEHAVIOUR_3, herd.GetBehaviour());
    // The three long notes in order: the warning. The last wheel is left
    // three quarters round.
    wheels.PlayNote(0, 1000);
    wheels.PlayNote(1, 1000);
    // PlayNote's steps are written out here because the position must be set between the last
    // turning frame and the release; Move would leave the wheel at 0.2 or 0.8.
    wheels.Grab(2);
    wheels.Turn(2, 1, 1);
    wheels.Grab(2);
    wheels.TurnFor(2, 1000);
    ai::CursorRailSetControlPointPosition(wheels.Rail(2), 0.75f);
    wheels.Release(2);
    EXPECT_EQ(ai::w2_z03_n071::TUNE_WARNING, herd.GetTune());
    zone3::EndSecondVideo(*this, kInstrument);
    EXPECT_EQ(ai::w2_z03_omnivores::BEHAVIOUR_4, herd.GetBehaviour());
    EXPECT_TRUE(herd.IsWarningSent());
    const float left = Variable<float>(std::string(zone3::kComm1) + zone3::kWheelNames[2]);
    EXPECT_FLOAT_EQ(0.75f, left);

    ASSERT_TRUE(Visit(*this, {zone3::kPlan}));
    EXPECT_TRUE(Variable<bool>(zone3::kWarning));
    EXPECT_TRUE(Herd<ai::w2_z03_n020_070_072>(zone3::kPlan).IsWarningSent());
    EXPECT_EQ((zone3::Playing{-1, -1, -1}), zone3::Videos(zone3::kPlan)) << "the herd stands still";
    // 0.75 * 19 + 0.5 is 14.75, cut to 14, so the wheel left at 0.75 shows frame 15 of its 21.
    EXPECT_EQ(1u + static_cast<uint32_t>(0.75f * (zone3::kWheelFrames - 2) + 0.5f),
              zone3::VideoFrame(zone3::In(zone3::kPlan, "wheel2.states.turn")));
    EXPECT_TRUE(Logic<ai::w2_z03_n070>(zone3::In(zone3::kPlan, "logic")).IsPlanUnrolled());
    EXPECT_EQ(zone3::kPlanFrames - 1, zone3::VideoFrame(zone3::In(zone3::kPlan, "plan.states.unroll")));
    EXPECT_FALSE(zone3::Enabled(zone3::In(zone3::kPlan, "h_to_w2_z03_n100")));

    ASSERT_TRUE(Visit(*this, {kZone3PlayEntrance}));
    EXPECT_EQ((zone3::Playing{-1, -1, -1}), zone3::Videos(kZone3PlayEntrance));
}

} // namespace
} // namespace ai_bench
