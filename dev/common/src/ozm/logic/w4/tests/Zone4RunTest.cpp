#include "Zone4DreamScene.h"

#include <ozm_ai_w4/w4_z04_dream.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

class Zone4RunTest : public Zone4DreamScene {};

// The way into the dream world played through: from the solved guide
// puzzle, the shaman's scene at node 200 carries the player to node 230, its
// full-screen video into node 250's dream world, and the way back to the mask
// does not start again.
TEST_F(Zone4RunTest, FromTheSolvedGuidePuzzleIntoTheDreamWorld)
{
    SetFlag(kGuidesWon, true);
    RaiseMask();
    Enter("w4_z04_n200");
    EXPECT_EQ("1100", EnabledOf("w4_z04_n200", {"h0", "h1", "h2", "h3"}));
    EXPECT_FALSE(Playing("w4_z04_n200.shaman.states.scene")) << "shown, waiting for the first frame's timer";
    GetJournal().Take();
    ASSERT_TRUE(RunUntil([] { return Playing("w4_z04_n200.shaman.states.scene"); }, 30, 100));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(std::vector<std::string>{"lookat LookAtStart start"}, GetJournal().Take("lookat LookAtStart start"));
    EndLookAt("LookAtStart");
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());

    // The scene's marker ends it: the flags move on and the node's transition
    // takes the player to node 230.
    ASSERT_TRUE(RunUntil([] { return Flag(kSceneFinished); }, 400, 100));
    EXPECT_FALSE(Flag("w4_z04_n200.first"));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w4_z04_n230"; }, 400, 100));

    // Node 230 after the scene: the full-screen video with the mask down.
    EXPECT_EQ(kMaskDown, MaskState());
    EXPECT_TRUE(Playing("w4_z04_n230.screen.states.dream"));
    Step();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());
    EXPECT_FALSE(HandShown());
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w4_z04_n250"; }, 100, 100));
    EXPECT_TRUE(Flag(kEntering));
    EXPECT_FALSE(Flag(kSceneFinished));

    // The dream world.
    Step();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, Mode());
    EXPECT_FALSE(HandShown());

    // Back from the dream world: the mask stays down and nothing starts.
    RaiseMask();
    Enter("w4_z04_n230");
    GetJournal().Take();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, Mode());
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(kMaskDown, MaskState());
    EXPECT_FALSE(Playing("w4_z04_n230.screen.states.dream"));
    EXPECT_FLOAT_EQ(-60.0f, ai::CameraGetMinPitch());
    Run(80, 100);
    EXPECT_TRUE(GetJournal().Take("lookat").empty()) << "no mask sequence";
    EXPECT_EQ("w4_z04_n230", CurrentNode());
}

} // namespace
} // namespace ai_bench
