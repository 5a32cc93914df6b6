#include "DreamWorldFinaleScene.h"
#include "EndingScene.h"
#include "FinalPuzzleScene.h"

#include <ozm_ai_w4/w4_z06_n210.h>
#include <ozm_ai_w4/w4_z06_n260.h>

#include <ozm_ai_tavik/AiMenuManager.h>

#include <ozm_aisdk/Video.h>

#include <ozm_base/Any.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

KeyTable RunDreamEndKeys()
{
    return {{"m_fullscreen_panel", "string", "w4_z06_n260.screen"},
            {"m_fullscreen_panel_state[0]", "string", "w4_z06_n260.screen.states.end0"},
            {"m_fullscreen_panel_state[1]", "string", "w4_z06_n260.screen.states.end1"},
            {"m_fullscreen_panel_state[2]", "string", "w4_z06_n260.screen.states.end2"},
            {"m_currentFullscreenState_variable", "string", kWinVariable},
            {"m_worldToGo", "u32", "4"},
            {"m_zoneToGo", "u32", "6"},
            {"m_nodeToGo[0]", "u32", "310"},
            {"m_nodeToGo[1]", "u32", "320"},
            {"m_nodeToGo[2]", "u32", "210"}};
}

class ZoneSixRunTest : public FinalPuzzleScene {};

// A scrambled ring of three (its third object empty) is solved by two gives;
// the player leaves for the dream world's entry and on into the dream world,
// where the final sequence plays its first run: with the win value the ring
// wrote (2) its come-close chooses no node, and the dream end, shown there
// meanwhile, takes its third video on to the ending node, whose final-state
// path fades into the full-screen ending and closes the game into menu 7.
TEST_F(ZoneSixRunTest, ASolvedRingLeadsThroughTheDreamEndToTheEndingAndItsMenu)
{
    Ring ring;
    ring.objects = {{0.0f, {1, 0}, {0}}, {90.0f, {2}, {2, 1}}, {180.0f, {}, {}}};
    ring.shapeCount = 3;
    MakeRing(ring);
    // The puzzle leaves for the dream world's entry rather than its default
    // node.
    KeyTable keys = PuzzleKeys(ring);
    for (InitKey& key : keys)
        if (key.key == "m_node_to_go")
            key.value = "330";
    finale_scene::DescribeAround(*this, 0);
    Describe(ContextTable("w4_z06_n330").Add("entry", "ai", {{"class", "w4_z06_n330"}}));
    // The dream end's last video outlasts the final sequence's first run.
    Describe(finale_scene::FinaleNode(InitFile(finale_scene::FinaleKeys()).Text())
                 .Add("screen", "panel", {{"states", "end0:5 end1:5 end2:150"}})
                 .Add("node", "ai", {{"class", "w4_z06_n260"}, {"init", InitFile(RunDreamEndKeys()).Text()}}));
    Describe(ContextTable("global")
                 .Add(ending_scene::kFirstVisit, "variable", {{"type", "bool"}, {"value", "false"}})
                 .Add(ending_scene::kDead, "variable", {{"type", "bool"}, {"value", "false"}})
                 .Add(ending_scene::kPulled, "variable", {{"type", "s8"}, {"value", "-1"}}));
    ContextTable shared("shared");
    for (const char* sound : ai::w4_z06_n210::kAmbientSounds)
        shared.Add(std::string(sound).substr(std::string("shared.").size()), "sound");
    Describe(shared);
    Describe(ending_scene::EndingBlack());
    Describe(ending_scene::EndingNode());
    ContextTable puzzleNode(kPuzzleNode);
    for (int s = 0; s < ring.shapeCount; ++s)
        puzzleNode.Add("shape" + std::to_string(s), "geometry").Add("dummy" + std::to_string(s), "shaded");
    for (size_t o = 0; o < ring.objects.size(); ++o)
        puzzleNode.Add("halo" + std::to_string(o), "geometry");
    puzzleNode.Add("puzzle", "ai", {{"class", "w4_final_puzzle"}, {"init", InitFile(keys).Text()}});
    Describe(puzzleNode);

    Enter(kPuzzleNode);
    Run(2);
    Take(0); // object 0's column (1, 0) into the hand
    PanTo(95.0f);
    EXPECT_EQ((std::vector<std::vector<int>>{{}, {2, 1}, {}}), Columns());
    PanTo(-5.0f);
    EXPECT_EQ((std::vector<std::vector<int>>{{0}, {2, 1}, {}}), Columns());
    ASSERT_EQ(ai::w4_final_puzzle::STATE_SUCCESS, State());
    EXPECT_EQ(2u, Variable<uint32_t>(kWinVariable));
    for (const int s : {0, 2, 1}) {
        const std::string sound = "shared.sound.s" + std::to_string(s);
        ASSERT_TRUE(RunUntil([&] { return SoundInstances(sound) == 1; }, 3000)) << s;
        Run(2);
        EndSound(s);
    }
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w4_z06_n330"; }, 100));
    Enter(finale_scene::kNode);
    Run(1);
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr("w4_z06_n260.screen.states.end2")));
    // The final sequence's first run, to its come-close.
    finale_scene::SoundLog chain;
    chain.Watch();
    oxa::test::DebuggerCapture capture;
    ASSERT_TRUE(RunUntil([&] { return chain.m_played.size() == 14; }, 300));
    ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("lookat look_at_corvath_comeclose end").empty(); }, 100));
    ASSERT_TRUE(RunUntil([&] { return capture.Contains("state 2 chooses no node"); }, 100));
    EXPECT_EQ("w4_z06_n260", CurrentNode());
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == ending_scene::kNode; }, 300));
    auto& ending = Logic<ai::w4_z06_n210>(ending_scene::kLogic);
    EXPECT_TRUE(ending.IsFinalState2());
    ASSERT_TRUE(RunUntil([&] { return ending.IsEndingPending(); }, 300)) << "the state-2 video ends";
    ozm_base::Any top(1.0f);
    ending.OnFadeValue(nullptr, top);
    ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("lookat lookat_full end").empty(); }, 600));
    Run(100);
    EXPECT_TRUE(ending.IsEndingPlayed());
    ending.OnFadeValue(nullptr, top);
    GetJournal().Take();
    ending.OnFadeValue(nullptr, top);
    EXPECT_FALSE(ai::AiMenuManager::GetInstance().IsGameStarted());
    Run(60);
    const std::vector<std::string> requests = GetJournal().Take("request");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(std::string("request ") + kMenuPages[7], requests.front());
}

} // namespace
} // namespace ai_bench
