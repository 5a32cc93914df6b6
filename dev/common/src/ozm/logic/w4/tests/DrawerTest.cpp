// The node before the colour-ball board: the way in by dream state, and the
// drawer's reward once the board is solved.
#include "DrawerScene.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>

#include <ozm_tavik/TextureBox.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using Controls = ai::AiUserControls;

constexpr const char* kSolved = "global.state.corvathkey_puzzle.is_puzzle_solved";

class DrawerTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n021");
        ai::InitAi_w4();
        // Sounds play on for a minute, so that the tests can count them.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        Describe(ContextTable("global").Add("state.corvathkey_puzzle.is_puzzle_solved", "variable",
                                            {{"type", "bool"}}));
        drawer_scene::MakeDrawerNode(*this, kSolved);
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
    }
    static bool Enabled(const char* geometry)
    {
        ai::ResPtr handle(geometry);
        return ai::GeometryIsEnable(handle);
    }
    static std::string LayerState()
    {
        return ai::ResPtr("global.drawer_layer").Cast<tavik::TextureBox>()->GetCurrentStateName();
    }
    static Controls& UserControls() { return Controls::GetInstance(); }
};

TEST_F(DrawerTest, UnsolvedOffersTheBoardByDreamStateAndPlaysNothing)
{
    for (const bool dream : {false, true}) {
        SCOPED_TRACE(dream);
        ai::VariableSetValue(ai::ResPtr(drawer_scene::kDream), dream);
        ASSERT_TRUE(Visit(*this, {"w4_z06_n130", "w4_z06_n060"}));
        EXPECT_FALSE(Enabled("w4_z06_n060.h_to_w4_z06_n130"));
        EXPECT_EQ(!dream, Enabled("w4_z06_n060.to_board"));
        EXPECT_EQ(dream, Enabled("w4_z06_n060.to_board_dream"));
        EXPECT_EQ("closed", LayerState());
        // The timer runs with no one listening.
        EXPECT_TRUE(Logic<ai::w4_z06_n060>("w4_z06_n060.node").GetTimer().IsStarted());
        Run(250);
        EXPECT_EQ(0u, SoundInstances(drawer_scene::kDrawerSound));
        EXPECT_TRUE(GetJournal().Take("block").empty());
        EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK, UserControls().GetMode());
    }
}

// The reward: the flag cleared at once, the controls gone from the first
// frame, the drawer three seconds later, once, and at its end the controls
// and the way on to node 130 back.
TEST_F(DrawerTest, SolvedPlaysTheDrawerOnceAfterThreeSeconds)
{
    ai::VariableSetValue(ai::ResPtr(kSolved), true);
    Enter("w4_z06_n060");
    EXPECT_FALSE(Variable<bool>(kSolved));
    EXPECT_EQ("open", LayerState());
    EXPECT_FALSE(Enabled("w4_z06_n060.to_board"));
    EXPECT_FALSE(Enabled("w4_z06_n060.to_board_dream"));
    EXPECT_FALSE(Enabled("w4_z06_n060.h_to_w4_z06_n130"));
    Step(10);
    EXPECT_EQ(Controls::GAME_MODE_STATIC, UserControls().GetMode());
    EXPECT_FALSE(UserControls().IsHandShown());
    Run(29, 100);
    EXPECT_EQ(0u, SoundInstances(drawer_scene::kDrawerSound)) << "not before the third second";
    EXPECT_TRUE(GetJournal().Take("block").empty());
    Run(2, 100);
    EXPECT_EQ(1u, SoundInstances(drawer_scene::kDrawerSound));
    EXPECT_EQ((std::vector<std::string>{"block snd_setvar_tiroir_true"}), GetJournal().Take("block"));
    ASSERT_TRUE(RunUntil([] { return Enabled("w4_z06_n060.h_to_w4_z06_n130"); }, 200));
    EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK, UserControls().GetMode());
    EXPECT_TRUE(UserControls().IsHandShown());
    Run(300);
    EXPECT_EQ(1u, SoundInstances(drawer_scene::kDrawerSound)) << "the timer stopped";
    EXPECT_TRUE(GetJournal().Take("block").empty());

    // A later visit shows the board's way in again.
    ASSERT_TRUE(Visit(*this, {"w4_z06_n130", "w4_z06_n060"}));
    EXPECT_EQ("closed", LayerState());
    EXPECT_TRUE(Enabled("w4_z06_n060.to_board"));
}

} // namespace
} // namespace ai_bench
