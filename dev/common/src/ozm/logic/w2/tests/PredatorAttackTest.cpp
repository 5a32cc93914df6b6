/*
 * Plays the predator's attack from the first sight of it to the return of the controls, and then
 * the calmer later visits. The fixture builds the node with one logic object, and the helpers emit
 * the frame, last-frame and finish signals by hand, so no test has to wait for a video or an
 * interpolator to run. The outcome is read from the panels' states, the playing videos, the warp
 * effect, the control mode and two global variables. Those variables choose the course: the
 * first-visit flag decides whether the attack can happen, and on later visits the other one
 * decides whether the predator breathes.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z07.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/WarpEffect.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kPredatorAttackNode = "w2_z07_n060";
constexpr const char* kPredatorAttackFirstTime = "global.state.dremmon_general.firstTime_w2_z07_n060";
constexpr const char* kLeftFor12 = "global.state.dremmon_general.leave_to_w2_z12";

std::string AttackAt(const std::string& name) { return std::string(kPredatorAttackNode) + "." + name; }

// The rows stand in reading order with the warp list first. The same table gives the init text of
// the object in SetUp and the expected log of the key test.
KeyTable AttackKeys()
{
    return {{"m_geo.size", "u32", "1"},
            {"m_geo.item[0].m_geometry", "string", AttackAt("warped")},
            {"m_PredatorStartingPanel", "string", AttackAt("pStart")},
            {"m_PredatorStartingVideo", "string", AttackAt("vStart")},
            {"m_PredatorEndPanel", "string", AttackAt("pEnd")},
            {"m_PredatorEndVideo", "string", AttackAt("vEnd")},
            {"m_PredatorBreathingVideo", "string", AttackAt("vBreath")},
            {"m_FirstTimeInNode", "string", kPredatorAttackFirstTime},
            {"m_LeaveToZone12", "string", kLeftFor12},
            {"m_interpolator[0]", "string", AttackAt("warp0")},
            {"m_interpolator[1]", "string", AttackAt("warp1")}};
}

class PredatorAttackTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w2_z07_n050");
        ai::InitAi_w2();
        // Both flags start as true, so the first test can see the arrival clear the second one
        // while the first stays set until the end video is over.
        Describe(ContextTable("global")
                     .Add("state.dremmon_general.firstTime_w2_z07_n060", "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add("state.dremmon_general.leave_to_w2_z12", "variable", {{"type", "bool"}, {"value", "1"}}));
        // The node's name is also the class of its object. The two interpolators last 100000, far
        // longer than a test runs, so a finish is heard only when WarpFinishes emits it.
        Describe(ContextTable(kPredatorAttackNode)
                     .Add("pStart", "panel")
                     .Add("vStart", "video", {{"frames", "600"}})
                     .Add("pEnd", "panel")
                     .Add("vEnd", "video", {{"frames", "6"}})
                     .Add("vBreath", "video", {{"frames", "6"}})
                     .Add("warped", "geometry")
                     .Add("warp0", "interpolator", {{"duration", "100000"}})
                     .Add("warp1", "interpolator", {{"duration", "100000"}})
                     .Add("attack", "ai", {{"class", kPredatorAttackNode}, {"init", InitFile(AttackKeys()).Text()}}));
    }
    static bool Playing(const char* name) { return ai::VideoIsPlaying(ResPtr(AttackAt(name).c_str())); }
    // Compares the panel's current state with the video by resource identity, so a video counts as
    // shown whether or not it is playing. A path that does not lead to a panel gives false.
    static bool Shows(const char* panel, const char* video)
    {
        ResPtr handle(AttackAt(panel).c_str());
        auto* const resource = dynamic_cast<tavik::PanelResource*>(handle.GetPtr());
        return resource && resource->GetCurrentState() == ResPtr(AttackAt(video).c_str()).GetPtr();
    }
    // Raises only the frame signal and does not seek the video, so a test can jump from frame 419
    // straight to 430.
    static void Frame(uint32_t frame)
    {
        ResPtr video(AttackAt("vStart").c_str());
        ai::VideoGetSignalFrameChange(video).Emit(video.GetPtr(), frame);
    }
    static void WarpFinishes()
    {
        ResPtr interpolator(AttackAt("warp0").c_str());
        ai::InterpolatorGetSignalFinished(interpolator).Emit(interpolator.GetPtr());
    }
    static void EndOf(const char* name)
    {
        ResPtr video(AttackAt(name).c_str());
        ai::VideoStop(video);
        ai::VideoGetSignalLastFrame(video).Emit(video.GetPtr());
    }
    static bool Warping() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetWarpEffect().IsEnabled(); }
    static ai::AiUserControls::GameMode Mode() { return ai::AiUserControls::GetInstance().GetMode(); }
    // The attack from the predator coming into view to its end video.
    void Attack()
    {
        PanelEntersView(AttackAt("pStart"));
        EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, Mode());
        EXPECT_TRUE(Playing("vStart"));
        // The frames bracket the steps: the end video is off at 419 and on at 430, the warp off at
        // 514 and on at 600.
        Frame(419);
        EXPECT_FALSE(Playing("vEnd"));
        Frame(430);
        EXPECT_TRUE(Playing("vEnd"));
        // Stopped by hand so that a second start at frame 431 would show. If it were still
        // playing, a repeated step could not be told from the first one.
        ai::VideoStop(ResPtr(AttackAt("vEnd").c_str()));
        Frame(431);
        EXPECT_FALSE(Playing("vEnd")) << "the shake's step ran twice";
        Frame(514);
        EXPECT_FALSE(Warping());
        Frame(600);
        EXPECT_TRUE(Warping());
        // Leaves the start video stopped, so that a second call of Attack proves by its own check
        // that the video starts anew.
        ai::VideoStop(ResPtr(AttackAt("vStart").c_str()));
    }
};

TEST_F(PredatorAttackTest, KeysAreReadInTheirOrderAfterTheWarpBasesList)
{
    std::unique_ptr<ai::Ai> object(ai::w2_z07_n060::Create());
    KeyLog log;
    ReadInit(*object, InitFile(AttackKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(AttackKeys()));
}

// The first visit: nothing until the predator comes into view; then the
// attack's steps once each at their frames, the breathing loop after the
// end video, and the controls back at the warp's second finish, the first
// one the object hears being let pass.
TEST_F(PredatorAttackTest, TheFirstVisitsAttackRunsItsStepsOnce)
{
    Enter(kPredatorAttackNode);
    EXPECT_FALSE(Variable<bool>(kLeftFor12));
    EXPECT_TRUE(Shows("pStart", "vStart"));
    EXPECT_FALSE(Playing("vStart"));
    Attack();
    // The last frame of the end video, and not the finish of the warp, clears the first-visit flag
    // and puts the breathing video on the end panel.
    EndOf("vEnd");
    EXPECT_FALSE(Variable<bool>(kPredatorAttackFirstTime));
    EXPECT_TRUE(Shows("pEnd", "vBreath"));
    EXPECT_TRUE(Playing("vBreath"));
    WarpFinishes();
    EXPECT_TRUE(Warping());
    EXPECT_FALSE(Logic<ai::w2_z07_n060>(AttackAt("attack")).IgnoresNextFinish());
    WarpFinishes();
    EXPECT_FALSE(Warping());
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, Mode());

    // A second attack on the same object ends on the first finish.
    ai::VariableSetValue(ResPtr(kPredatorAttackFirstTime), true);
    // Raises the activation of world 2, zone 7, node 60 without entering the node again, so the
    // same object is set up anew. The one finish it lets pass was used up in the first attack, so
    // a single finish is enough here.
    ai::ContextGetSignalActivate().Emit(2, 7, 60);
    Attack();
    WarpFinishes();
    EXPECT_FALSE(Warping());
}

// Later visits: the predator breathes, unless the player has left for zone
// 12 since, when the panels only show their states. The set-up runs on
// every context activation, whichever node it names.
TEST_F(PredatorAttackTest, LaterVisitsShowThePredatorBreathing)
{
    ai::VariableSetValue(ResPtr(kPredatorAttackFirstTime), false);
    Enter(kPredatorAttackNode);
    EXPECT_TRUE(Variable<bool>(kLeftFor12));
    EXPECT_FALSE(Playing("vBreath"));
    EXPECT_TRUE(Shows("pStart", "vStart"));
    EXPECT_TRUE(Shows("pEnd", "vEnd"));
    PanelEntersView(AttackAt("pStart"));
    EXPECT_FALSE(Playing("vStart"));

    // Only this flag changes between the two halves of the test, and the signal below names world
    // 6, zone 1, node 21, so the breathing cannot depend on the node being named.
    ai::VariableSetValue(ResPtr(kLeftFor12), false);
    ai::ContextGetSignalActivate().Emit(6, 1, 21);
    EXPECT_TRUE(Playing("vBreath"));
    EXPECT_TRUE(Shows("pEnd", "vBreath"));
}

} // namespace
} // namespace ai_bench
