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
using zone3::Enabled;
using zone3::VideoPlaying;
using Lines = std::vector<std::string>;

class TotemPlayTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, totem::kRaise);
        ai::InitAi_w2();
        Describe(totem::TotemGlobal());
        for (const char* node : {totem::kBones, totem::kCrossing20, totem::kCrossing40, totem::kLever, totem::kRaise, totem::kZone4Totem})
            Describe(totem::TotemNode(node));
    }
    static bool BridgeDown() { return Variable<bool>(totem::kBridgeDown); }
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
    ASSERT_TRUE(Visit(*this, {totem::kRaise}));
    EXPECT_EQ(Lines{"block enter_up"}, Blocks());
    EXPECT_FALSE(BridgeDown());

    // Node 010: the box opened, each bone slid to its winning symbol, the
    // handle pulled all the way.
    ASSERT_TRUE(Visit(*this, {totem::kBones}));
    EXPECT_EQ(Lines{"block enter_up"}, Blocks());
    ClickDirect(totem::In(totem::kBones, "box0"));
    for (uint32_t i = 0; i < totem::kBoneCount; ++i) {
        const std::string video = totem::In(totem::kBones, "bone" + std::to_string(i) + ".states.slide");
        const float position = ai::VideoFrameNumberToPosition(ResPtr(video.c_str()), totem::kStops[totem::kWinning[i]]);
        Drag(totem::In(totem::kBones, "bone_hs" + std::to_string(i)), totem::In(totem::kBones, "bone_rail" + std::to_string(i)), position, true);
        EXPECT_EQ(totem::kStops[totem::kWinning[i]], Variable<uint32_t>(totem::BoneFrameVariable(i))) << i;
    }
    Drag(totem::In(totem::kBones, "handle_hs"), totem::In(totem::kBones, "handle_rail"), 1.0f, false);
    EXPECT_EQ(Lines{"block win_pull"}, Blocks());
    EXPECT_TRUE(BridgeDown());
    ASSERT_TRUE(RunUntil([] { return !VideoPlaying(totem::In(totem::kBones, "bridge1.states.win")); }, 600, 40));

    // The crossing opens with the bridge down; node 060 raises it.
    ASSERT_TRUE(Visit(*this, {totem::kCrossing20}));
    EXPECT_EQ(Lines{"block enter_down"}, Blocks());
    EXPECT_TRUE(Enabled(totem::In(totem::kCrossing20, "h_to_w2_z06_n030")));
    ASSERT_TRUE(Visit(*this, {totem::kRaise, totem::kCrossing40}));
    EXPECT_EQ((Lines{"block enter_down", "block enter_up"}), Blocks());
    EXPECT_FALSE(BridgeDown());
    EXPECT_FALSE(Enabled(totem::In(totem::kCrossing40, "h_to_w2_z06_n030")));

    // The lever lowers it from the other side; zone 4's totem raises it.
    ASSERT_TRUE(Visit(*this, {totem::kLever}));
    EXPECT_EQ(Lines{"block enter_up"}, Blocks());
    Drag(totem::In(totem::kLever, "lever_hs"), totem::In(totem::kLever, "lever_rail"), 1.0f, true);
    EXPECT_EQ(Lines{"block pull_down"}, Blocks());
    EXPECT_TRUE(BridgeDown());
    ASSERT_TRUE(Visit(*this, {totem::kZone4Totem}));
    EXPECT_EQ(Lines{"block enter_down"}, Blocks());
    EXPECT_FALSE(BridgeDown());

    // Back at node 010 the bones rest at their first stop.
    ASSERT_TRUE(Visit(*this, {totem::kBones}));
    for (uint32_t i = 0; i < totem::kBoneCount; ++i)
        EXPECT_EQ(totem::kStops[0], Variable<uint32_t>(totem::BoneFrameVariable(i))) << i;
}

} // namespace
} // namespace ai_bench
