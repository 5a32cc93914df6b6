// The node before the colour-ball board: the way in by dream state, and the
// drawer's reward once the board is solved.
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z06_n060.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>

#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>
#include <ozm_tavik/VolmModel.h>

#include <volm/Clip.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include "world/LayerRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Controls = ai::AiUserControls;

constexpr const char* kSolved = "global.state.corvathkey_puzzle.is_puzzle_solved";
constexpr const char* kDream = "global.state.game.dreamworld";
constexpr const char* kDrawerSound = "shared.sound.w4_z06_n061_p_porte_ouvre";

KeyTable DrawerKeys()
{
    return {{"m_dreamworld_variable", "string", kDream},
            {"m_doorHotspot", "string", "w4_z06_n060.h_to_w4_z06_n130"},
            {"m_puzzleHotspot[0]", "string", "w4_z06_n060.to_board"},
            {"m_puzzleHotspot[1]", "string", "w4_z06_n060.to_board_dream"},
            {"m_isPuzzleSolved_variable", "string", kSolved},
            {"m_layer", "string", "global.drawer_layer"},
            {"m_state[0]", "string", "closed"},
            {"m_state[1]", "string", "open"},
            {"m_memories02AnimMac", "string", "global.drawer"},
            {"m_memories02AnimClip", "string", "global.cursor.hand.drawer_open"}};
}

// The drawer is an actor of the hand's model, playing a clip of its own
// made of the hand's idle motion (the hand's clips are the controls').
void PlaceDrawer(Bench& bench)
{
    auto* model = ResPtr("global.cursor.hand").Cast<tavik::VolmModel>();
    ASSERT_NE(nullptr, model);
    tavik::VolmClip* idle = ResPtr("global.cursor.hand.idle").Cast<tavik::VolmClip>();
    ASSERT_NE(nullptr, idle);
    oxa::RefPtr<VOLM::Clip> clip(VOLM::Clip::Create(0, idle->GetClip()->GetAnimation(0), true));
    model->AddClip("drawer_open", clip.Get());
    auto* actor = new tavik::VolmActor();
    actor->SetModel(model);
    ASSERT_TRUE(actor->CreateActor());
    bench.Place(*bench.Manager()->GetGlobalContext(), "drawer", actor);
}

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
        Describe(ContextTable("global")
                     .Add("state.corvathkey_puzzle.is_puzzle_solved", "variable", {{"type", "bool"}})
                     .Add("state.game.dreamworld", "variable", {{"type", "bool"}}));
        Describe(ContextTable("shared").Add("sound.w4_z06_n061_p_porte_ouvre", "sound"));
        tavik::TextureBox* layer = ai_test::MakeLayer(ai_test::LayerRecord{{"state_default", "closed", "open"}});
        ASSERT_NE(nullptr, layer);
        Place(*Manager()->GetGlobalContext(), "drawer_layer", layer);
        PlaceDrawer(*this);
        Describe(ContextTable("w4_z06_n060")
                     .Add("h_to_w4_z06_n130", "geometry")
                     .Add("to_board", "geometry")
                     .Add("to_board_dream", "geometry")
                     .Add("snd_setvar_tiroir_true", "block")
                     .Add("node", "ai", {{"class", "w4_z06_n060"}, {"init", InitFile(DrawerKeys()).Text()}}));
        Describe(ContextTable("w4_z06_n130"));
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
    }
    static bool Enabled(const char* geometry)
    {
        ResPtr handle(geometry);
        return ai::GeometryIsEnable(handle);
    }
    static std::string LayerState()
    {
        return ResPtr("global.drawer_layer").Cast<tavik::TextureBox>()->GetCurrentStateName();
    }
    static Controls& UserControls() { return Controls::GetInstance(); }
};

TEST_F(DrawerTest, UnsolvedOffersTheBoardByDreamStateAndPlaysNothing)
{
    for (const bool dream : {false, true}) {
        SCOPED_TRACE(dream);
        ai::VariableSetValue(ResPtr(kDream), dream);
        ASSERT_TRUE(Visit(*this, {"w4_z06_n130", "w4_z06_n060"}));
        EXPECT_FALSE(Enabled("w4_z06_n060.h_to_w4_z06_n130"));
        EXPECT_EQ(!dream, Enabled("w4_z06_n060.to_board"));
        EXPECT_EQ(dream, Enabled("w4_z06_n060.to_board_dream"));
        EXPECT_EQ("closed", LayerState());
        // The timer runs with no one listening.
        EXPECT_TRUE(Logic<ai::w4_z06_n060>("w4_z06_n060.node").GetTimer().IsStarted());
        Run(250);
        EXPECT_EQ(0u, SoundInstances(kDrawerSound));
        EXPECT_TRUE(GetJournal().Take("block").empty());
        EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK, UserControls().GetMode());
    }
}

// The reward: the flag cleared at once, the controls gone from the first
// frame, the drawer three seconds later, once, and at its end the controls
// and the way on to node 130 back.
TEST_F(DrawerTest, SolvedPlaysTheDrawerOnceAfterThreeSeconds)
{
    ai::VariableSetValue(ResPtr(kSolved), true);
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
    EXPECT_EQ(0u, SoundInstances(kDrawerSound)) << "not before the third second";
    EXPECT_TRUE(GetJournal().Take("block").empty());
    Run(2, 100);
    EXPECT_EQ(1u, SoundInstances(kDrawerSound));
    EXPECT_EQ((std::vector<std::string>{"block snd_setvar_tiroir_true"}), GetJournal().Take("block"));
    ASSERT_TRUE(RunUntil([] { return Enabled("w4_z06_n060.h_to_w4_z06_n130"); }, 200));
    EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK, UserControls().GetMode());
    EXPECT_TRUE(UserControls().IsHandShown());
    Run(300);
    EXPECT_EQ(1u, SoundInstances(kDrawerSound)) << "the timer stopped";
    EXPECT_TRUE(GetJournal().Take("block").empty());

    // A later visit shows the board's way in again.
    ASSERT_TRUE(Visit(*this, {"w4_z06_n130", "w4_z06_n060"}));
    EXPECT_EQ("closed", LayerState());
    EXPECT_TRUE(Enabled("w4_z06_n060.to_board"));
}

} // namespace
} // namespace ai_bench
