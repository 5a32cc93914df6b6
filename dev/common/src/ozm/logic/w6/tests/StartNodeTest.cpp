/*
 * Steps the introduction node through time and checks its sequence: show the panel, wait, play the
 * first video, play the second, then ask for the main menu. Each test starts the node from an init
 * text, advances frames by fixed amounts, and compares GetPhase with what the world shows, such as
 * the panel's state and the videos that play. Requests and keys are collected by the world and
 * used up when taken, so an empty TakeRequests means that nothing was asked since the last take.
 */
#include "world/W6World.h"

#include <ozm_ai_w6/w6_z01_n021.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/CursorRenderer.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using StartNode = ai::w6_z01_n021;
using Phase = ai::w6_z01_n021::Phase;

// Every key in reading order, the second state `second`.
std::string IntroInit(const char* second = "other")
{
    // With "slide" as `second`, both entries name the same state, which is how the test with one
    // video for both is set up.
    return "m_introPanel(string, global.p)\nm_introState[0](string, global.p.states.slide)\n"
           "m_introState[1](string, global.p.states." +
           std::string(second) +
           ")\nm_soundState[0](string, global.intro_sound)\nm_soundState[1](string, global.unused_sound)\n";
}

class StartNodeTest : public W6World {
protected:
    void SetUp() override
    {
        // The base comes first, since the sound is placed in the world it builds.
        W6World::SetUp();
        m_IntroSound = Sound("intro_sound");
    }
    static bool CursorShown() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetCursorRenderer()->IsVisible(); }
    static bool PanelShown()
    {
        ai::ResPtr panel("global.p");
        return ai::GeometryIsVisible(panel);
    }

    // Frames of 40 ms until the condition holds; false past a second.
    template <class Condition>
    bool FramesUntil(Condition&& condition)
    {
        // The condition is checked before each of the 25 frames and once more after the last, so a
        // change made by the final frame still counts. If it holds at the start, no time passes.
        for (int i = 0; i < 25; ++i) {
            if (condition())
                return true;
            Frame(40);
        }
        return condition();
    }

    tavik::SoundResource* m_IntroSound = nullptr;
};

TEST_F(StartNodeTest, ReadsItsKeysInOrder)
{
    Start<StartNode>("w6_z01_n021", IntroInit());
    // The extra parentheses keep the macro from splitting the braced list at its commas. A "+"
    // marks a key found in the init text, a "-" one that is absent.
    EXPECT_EQ((std::vector<std::string>{"m_introPanel +", "m_introState[0] +", "m_introState[1] +",
                                        "m_soundState[0] +", "m_soundState[1] +"}),
              TakeKeys());
}

TEST_F(StartNodeTest, TheIntroductionPlaysBothVideosThenAsksForTheMainMenu)
{
    ai::ResPtr panel("global.p");
    // Hidden first, so that a visible panel proves the activation showed it.
    ai::GeometrySetVisibility(panel, false);
    StartNode& node = Start<StartNode>("w6_z01_n021", IntroInit());
    EXPECT_EQ(Phase::FirstPlay, node.GetPhase());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ("slide", PanelState());
    EXPECT_FALSE(CursorShown());
    EXPECT_TRUE(m_Menu->IsInMenu());

    // Static on the first frame, before the first video starts 250 ms in.
    Frame(50);
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, m_Controls->GetMode());
    EXPECT_FALSE(m_Slide->Playing());
    // These bring the time to 50 + 3 x 50 = 200 ms. The next frame lands on exactly 250, the one
    // after on 300, the first beyond the wait.
    Frames(3, 50);
    EXPECT_FALSE(m_Slide->Playing());
    Frame(50);
    EXPECT_FALSE(m_Slide->Playing()); // 250 ms are not past 250
    Frame(50);
    EXPECT_TRUE(m_Slide->Playing());

    PlayOut(*m_Slide);
    EXPECT_EQ(Phase::SecondPlay, node.GetPhase());
    EXPECT_EQ("other", PanelState());
    EXPECT_TRUE(m_Other->Playing());
    // The end of the first video must not ask for the menu yet; the request comes after the
    // second.
    EXPECT_TRUE(TakeRequests().empty());

    // The hand is shown on purpose before the second video ends, so the check below sees the node
    // hide it and not a hand that was never shown.
    m_Controls->ShowHand(true, true);
    PlayOut(*m_Other);
    EXPECT_EQ(Phase::MainMenu, node.GetPhase());
    EXPECT_FALSE(m_Controls->IsHandShown());
    EXPECT_EQ(std::vector<std::string>{"hand_air_clicking"}, m_Applied.clips);
    EXPECT_EQ((std::vector<std::string>{"6/6/11 keep"}), TakeRequests());
    EXPECT_FALSE(m_Capture.Contains("air-click"));
}

// Both intro states name one video (their default does): the second play
// is told from the first by the phase, so the introduction still ends.
TEST_F(StartNodeTest, OneVideoForBothStatesPlaysTwiceAndEnds)
{
    StartNode& node = Start<StartNode>("w6_z01_n021", IntroInit("slide"));
    // Eight frames make 400 ms, well past the 250 ms wait.
    Frames(8, 50);
    ASSERT_TRUE(m_Slide->Playing());
    // The phase is what the loop watches, because Playing() is true during both plays and cannot
    // tell where the first one ended.
    ASSERT_TRUE(FramesUntil([&] { return node.GetPhase() != Phase::FirstPlay; }));
    EXPECT_EQ(Phase::SecondPlay, node.GetPhase());
    EXPECT_TRUE(m_Slide->Playing());
    EXPECT_TRUE(TakeRequests().empty());
    ASSERT_TRUE(FramesUntil([&] { return node.GetPhase() != Phase::SecondPlay; }));
    EXPECT_EQ(Phase::MainMenu, node.GetPhase());
    EXPECT_EQ((std::vector<std::string>{"6/6/11 keep"}), TakeRequests());
    // Another play of the video afterwards asks for nothing more.
    ai::VideoPlay(m_SlideHandle);
    PlayOut(*m_Slide);
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(StartNodeTest, OnlyTheVideoOfTheCurrentPhaseMovesTheIntroductionOn)
{
    StartNode& node = Start<StartNode>("w6_z01_n021", IntroInit());
    // The second state ending while the first is due changes nothing.
    ai::VideoPlay(m_OtherHandle);
    PlayOut(*m_Other);
    EXPECT_EQ(Phase::FirstPlay, node.GetPhase());
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(StartNodeTest, ReactivationRestartsFromTheWait)
{
    StartNode& node = Start<StartNode>("w6_z01_n021", IntroInit());
    Frames(8, 50);
    PlayOut(*m_Slide);
    PlayOut(*m_Other);
    ASSERT_EQ(Phase::MainMenu, node.GetPhase());
    // The mode and the menu flag are changed by hand, so the checks below pass only if the
    // reactivation sets them again.
    m_Controls->SetMode(ai::AiUserControls::GAME_MODE_FREE_LOOK);
    m_Menu->IsInMenu(false);
    node.OnDesactivate();
    node.OnActivate();
    EXPECT_EQ(Phase::FirstPlay, node.GetPhase());
    EXPECT_EQ("slide", PanelState());
    EXPECT_TRUE(m_Menu->IsInMenu());
    Frame(50);
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, m_Controls->GetMode());
    // The wait starts from zero: 50 + 4 x 50 = 250 ms since the reactivation is not yet past it,
    // 300 is.
    Frames(4, 50);
    EXPECT_FALSE(m_Slide->Playing());
    Frame(50);
    EXPECT_TRUE(m_Slide->Playing());
}

TEST_F(StartNodeTest, WithoutAnInitFileEveryMemberTakesItsDefault)
{
    AddLogic("w6_z01_n021", "logic", "");
    // Drops what was logged so far, so that the list below holds the keys read from here on.
    m_Keys.clear();
    // The default resources are not there: the activation is reported and
    // nothing plays.
    Enter();
    EXPECT_EQ((std::vector<std::string>{"m_introPanel -", "m_introState[0] -", "m_introState[1] -",
                                        "m_soundState[0] -", "m_soundState[1] -"}),
              TakeKeys());
    // 500 ms are twice the wait, so a silent video here is not merely one that has yet to start.
    Frames(10, 50);
    EXPECT_FALSE(m_Slide->Playing());
    EXPECT_TRUE(TakeRequests().empty());
}

} // namespace
} // namespace ai_logic_test
