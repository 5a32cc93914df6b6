// A run through zone 6's first half: the board solved with a known key,
// the drawer's reward in front of it, then the bridge lowered by its reel
// and crossed to node 140.
#include "BridgeScene.h"
#include "ColourBoardScene.h"
#include "DrawerScene.h"

#include <ozm_ai_testbench/Injected.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>

#include <ozm_tavik/TextureBox.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

class BoardToBridgeRunTest : public board_scene::ColourBoardScene {
protected:
    void SetUp() override
    {
        ColourBoardScene::SetUp();
        drawer_scene::MakeDrawerNode(*this, board_scene::G("solved"));
        bridge_scene::MakeBridgeNodes(*this);
    }
    static bool Enabled(const char* geometry)
    {
        ai::ResPtr handle(geometry);
        return ai::GeometryIsEnable(handle);
    }
    static std::string LayerState(const char* layer)
    {
        return ai::ResPtr(layer).Cast<tavik::TextureBox>()->GetCurrentStateName();
    }
};

TEST_F(BoardToBridgeRunTest, TheSolvedBoardOpensTheDrawerAndTheReelLowersTheBridgeToCross)
{
    // The board, with the key known: twelve rolls bring the tips to it.
    SetKey(board_scene::kSolvableKey);
    EnterBoard();
    OpenDoor();
    FillTips();
    ClickDirect("w4_z06_n061.reset");
    EXPECT_TRUE(Variable<bool>(board_scene::G("solved")));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w4_z06_n060"; }, 60));

    // The drawer's reward, once: the flag taken, the drawer opened, the way
    // on to node 130 open at its end.
    EXPECT_FALSE(Variable<bool>(board_scene::G("solved")));
    EXPECT_EQ("open", LayerState("global.drawer_layer"));
    EXPECT_FALSE(Enabled(drawer_scene::kDoor));
    GetJournal().Take("block");
    ASSERT_TRUE(RunUntil([] { return Enabled(drawer_scene::kDoor); }, 400));
    EXPECT_EQ(1u, SoundInstances(drawer_scene::kDrawerSound));
    EXPECT_EQ((std::vector<std::string>{"block snd_setvar_tiroir_true"}), GetJournal().Take("block"));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, ai::AiUserControls::GetInstance().GetMode());

    // The reel: grabbed, dragged well down and let go, it runs to the
    // bottom and the way over the bridge opens.
    ASSERT_TRUE(Visit(*this, {"w4_z06_n130", "w4_z06_n020"}));
    EXPECT_FALSE(Enabled(bridge_scene::kToBridgeEnd));
    EXPECT_TRUE(ClickDirect("w4_z06_n020.reel_h").handled);
    Drag(bridge_scene::kRail, 0.4f);
    ASSERT_TRUE(RunUntil([] { return Enabled(bridge_scene::kToBridgeEnd); }, 120));
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(ai::ResPtr(bridge_scene::kRail)));

    // Across: the far side shows the bridge down and the way back open.
    ASSERT_TRUE(Visit(*this, {"w4_z06_n140"}));
    EXPECT_FALSE(Variable<bool>(bridge_scene::kBridgeUp));
    EXPECT_EQ("bas", LayerState("global.bridge_layer"));
    EXPECT_TRUE(Enabled("w4_z06_n140.h_to_w4_z06_n020"));
    ASSERT_TRUE(Visit(*this, {"w4_z06_n020"}));
    EXPECT_TRUE(Enabled(bridge_scene::kToBridgeEnd)) << "still down";
}

} // namespace
} // namespace ai_bench
