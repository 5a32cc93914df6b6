// The mask's node: the narrowed yaw, and in the first dream state the globe
// and the look at the mask that lights its eyes.
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Orientation.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kDreamState = "global.state.final_puzzle.dream_state";

KeyTable MaskKeys()
{
    return {{"m_dream_state_var", "string", kDreamState},
            {"m_mask_h", "string", "w4_z06_n220.mask"},
            {"m_cmd_eye_glow", "string", "w4_z06_n220.eye_glow"},
            {"m_memory_globe", "string", "w4_z06_n220.globe"},
            {"m_memory_globe_i", "string", "w4_z06_n220.globe_i"}};
}

class MaskTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n021");
        ai::InitAi_w4();
        Describe(ContextTable("global").Add("state.final_puzzle.dream_state", "variable", {{"type", "u32"}}));
        Describe(ContextTable("w4_z06_n220")
                     .Add("mask", "geometry")
                     .Add("globe", "geometry", {{"distance", "30"}})
                     .Add("globe_i", "interpolator", {{"duration", "5000"}, {"loop", "1"}})
                     .Add("eye_glow", "block")
                     .Add("node", "ai", {{"class", "w4_z06_n220"}, {"init", InitFile(MaskKeys()).Text()}}));
        Describe(ContextTable("w4_z06_n210"));
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
    }
    static bool Visible(const char* geometry)
    {
        ResPtr handle(geometry);
        return ai::GeometryIsVisible(handle);
    }
    static void CursorOnMask()
    {
        ResPtr mask("w4_z06_n220.mask");
        ai::GeometryGetSignalCursorEnter(mask).Emit(mask.GetPtr());
    }
    static void LookAtEnds(const char* name) { ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(name)); }
};

// Whatever the dream state, the yaw is held to 90..270 while the node is
// active and the limits found come back on leaving.
TEST_F(MaskTest, TheYawIsNarrowedWhileActiveAndRestoredOnLeaving)
{
    for (const uint32_t dream : {0u, 1u}) {
        SCOPED_TRACE(dream);
        ai::VariableSetValue(ResPtr(kDreamState), dream);
        ai::CameraSetStartYaw(15.0f + static_cast<float>(dream));
        ai::CameraSetEndYaw(200.0f);
        ASSERT_TRUE(Visit(*this, {"w4_z06_n220"}));
        EXPECT_FLOAT_EQ(90.0f, ai::CameraGetStartYaw());
        EXPECT_FLOAT_EQ(270.0f, ai::CameraGetEndYaw());
        EXPECT_EQ(dream == 0, Visible("w4_z06_n220.globe"));
        ResPtr globe("w4_z06_n220.globe_i");
        EXPECT_EQ(dream == 0, ai::InterpolatorIsPlaying(globe));
        ASSERT_TRUE(Visit(*this, {"w4_z06_n210"}));
        EXPECT_FLOAT_EQ(15.0f + static_cast<float>(dream), ai::CameraGetStartYaw());
        EXPECT_FLOAT_EQ(200.0f, ai::CameraGetEndYaw());
    }
}

// In dream state 0 the cursor on the mask hides the hand and turns the
// camera to it; the end of that look-at, and of no other, lights the eyes,
// on every entry.
TEST_F(MaskTest, TheMaskDrawsTheEyeInTheFirstDreamStateOnly)
{
    Enter("w4_z06_n220");
    GetJournal().Take();
    LookAtEnds("lookat_mask");
    LookAtEnds("lookat_other");
    EXPECT_TRUE(GetJournal().Take("block").empty()) << "no look-at of ours ran";
    GetJournal().Take();
    for (int entry = 0; entry < 2; ++entry) {
        CursorOnMask();
        EXPECT_FALSE(ai::AiUserControls::GetInstance().IsHandShown());
        ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("block").empty(); }, 300)) << entry;
        EXPECT_EQ((std::vector<std::string>{"lookat lookat_mask start", "lookat lookat_mask end"}),
                  GetJournal().Take("lookat"));
        ai::AiUserControls::GetInstance().ShowHand(true, true);
    }

    ai::VariableSetValue(ResPtr(kDreamState), 1u);
    ASSERT_TRUE(Visit(*this, {"w4_z06_n210", "w4_z06_n220"}));
    GetJournal().Take();
    CursorOnMask();
    Run(200);
    EXPECT_TRUE(GetJournal().Take("lookat").empty());
    EXPECT_TRUE(GetJournal().Take("block").empty());
    EXPECT_TRUE(ai::AiUserControls::GetInstance().IsHandShown());
}

} // namespace
} // namespace ai_bench
