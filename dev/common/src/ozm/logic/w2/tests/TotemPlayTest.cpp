// The totem area played through: the bridge lowered by the bones puzzle,
// crossed, raised, lowered by the lever and raised again from zone 4.

#include "TotemScene.h"

#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using namespace totem;
using zone3::Enabled;
using zone3::VideoPlaying;
using Lines = std::vector<std::string>;

class TotemPlayTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kRaise);
        ai::InitAi_w2();
        Describe(TotemGlobal());
        for (const char* node : {kBones, kCrossing20, kCrossing40, kLever, kRaise, kZone4Totem})
            Describe(TotemNode(node));
    }
    static bool BridgeDown() { return Variable<bool>(kBridgeDown); }
    Lines Blocks() { return GetJournal().Take("block"); }
    static void Drag(const std::string& hotspot, const std::string& rail, float position, bool release)
    {
        const ClickResult click = ClickDirect(hotspot);
        ASSERT_TRUE(click.handled && click.stop) << hotspot;
        ai::CursorRailSetControlPointPosition(ResPtr(rail.c_str()), position);
        if (release)
            ai::CursorRailRelease(ResPtr(rail.c_str()));
    }
};

TEST_F(TotemPlayTest, TheBridgeIsLoweredCrossedRaisedAndLoweredAgain)
{
    ASSERT_TRUE(Visit(*this, {kRaise}));
    EXPECT_EQ(Lines{"block enter_up"}, Blocks());
    EXPECT_FALSE(BridgeDown());

    // Node 010: the box opened, each bone slid to its winning symbol, the
    // handle pulled all the way.
    ASSERT_TRUE(Visit(*this, {kBones}));
    EXPECT_EQ(Lines{"block enter_up"}, Blocks());
    ClickDirect(In(kBones, "box0"));
    for (uint32_t i = 0; i < kBoneCount; ++i) {
        const std::string video = In(kBones, "bone" + std::to_string(i) + ".states.slide");
        const float position = ai::VideoFrameNumberToPosition(ResPtr(video.c_str()), kStops[kWinning[i]]);
        Drag(In(kBones, "bone_hs" + std::to_string(i)), In(kBones, "bone_rail" + std::to_string(i)), position, true);
        EXPECT_EQ(kStops[kWinning[i]], Variable<uint32_t>(BoneFrameVariable(i))) << i;
    }
    Drag(In(kBones, "handle_hs"), In(kBones, "handle_rail"), 1.0f, false);
    EXPECT_EQ(Lines{"block win_pull"}, Blocks());
    EXPECT_TRUE(BridgeDown());
    ASSERT_TRUE(RunUntil([] { return !VideoPlaying(In(kBones, "bridge1.states.win")); }, 600, 40));

    // The crossing opens with the bridge down; node 060 raises it.
    ASSERT_TRUE(Visit(*this, {kCrossing20}));
    EXPECT_EQ(Lines{"block enter_down"}, Blocks());
    EXPECT_TRUE(Enabled(In(kCrossing20, "h_to_w2_z06_n030")));
    ASSERT_TRUE(Visit(*this, {kRaise, kCrossing40}));
    EXPECT_EQ((Lines{"block enter_down", "block enter_up"}), Blocks());
    EXPECT_FALSE(BridgeDown());
    EXPECT_FALSE(Enabled(In(kCrossing40, "h_to_w2_z06_n030")));

    // The lever lowers it from the other side; zone 4's totem raises it.
    ASSERT_TRUE(Visit(*this, {kLever}));
    EXPECT_EQ(Lines{"block enter_up"}, Blocks());
    Drag(In(kLever, "lever_hs"), In(kLever, "lever_rail"), 1.0f, true);
    EXPECT_EQ(Lines{"block pull_down"}, Blocks());
    EXPECT_TRUE(BridgeDown());
    ASSERT_TRUE(Visit(*this, {kZone4Totem}));
    EXPECT_EQ(Lines{"block enter_down"}, Blocks());
    EXPECT_FALSE(BridgeDown());

    // Back at node 010 the bones rest at their first stop.
    ASSERT_TRUE(Visit(*this, {kBones}));
    for (uint32_t i = 0; i < kBoneCount; ++i)
        EXPECT_EQ(kStops[0], Variable<uint32_t>(BoneFrameVariable(i))) << i;
}

} // namespace
} // namespace ai_bench
