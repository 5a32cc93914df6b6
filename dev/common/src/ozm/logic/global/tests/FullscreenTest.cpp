/*
 * Plays the signals that move AiFullscreen from step to step: Do holds the controls and starts a
 * look-at, the end of that look-at puts the video on the panel, and the video's last frame emits
 * m_finished and frees the view. The tests emit the look-at's end and the last frame by hand, so
 * no real turning or playing has to run. The fixture's two slots record what the object itself
 * sends out: the names of started look-ats and the number of finishes.
 */
#include "world/LogicWorld.h"

#include <ozm_ai_global/AiFullscreen.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/OrientationModifierLookAt.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/Video.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiFullscreen;
using ai::AiUserControls;

class FullscreenTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        Add(new ai::AiResource(AiUserControls::Create()), "user_controls");
        m_Video = Add(new tavik::Video(), "movie");
        m_Other = Add(new tavik::Video(), "other");
        // Named to go before the videos (the context destroys by name),
        // while its state lives.
        m_Panel = Add(new tavik::PanelResource(), "backdrop");
        // This signal is reached through a free function and not through an object of the test, so
        // TearDown has to take the slot off again before the fixture's members go.
        ai::OrientationGetSignalStartOfLookAt().Connect(m_StartSlot);
    }
    void TearDown() override
    {
        m_StartSlot.Disconnect();
        m_FinishedSlot.Disconnect();
        LogicWorld::TearDown();
    }
    std::unique_ptr<AiFullscreen> Point(const oxa::Vector3& target)
    {
        // The name's text goes before the object does.
        const std::string name = "fullscreen_look";
        // The object must keep its own copy of the name, because the end of a look-at is matched
        // against it long after this string is gone.
        auto fullscreen = std::make_unique<AiFullscreen>(name.c_str(), target, 2.0f, 0.0f, 0.0f,
                                                         ai::ResPtr("global.backdrop"), ai::ResPtr("global.movie"));
        fullscreen->m_finished.Connect(m_FinishedSlot);
        return fullscreen;
    }
    static AiUserControls::GameMode Mode() { return AiUserControls::GetInstance().GetMode(); }
    static void EndOfLookAt(const char* name)
    {
        // The signal is shared by all look-ats and carries just a name, so a listener has to
        // compare that name to know its own.
        tavik::COrientationModifierLookAt::GetSignalEndOfLookAt().Emit(oxa::BasicString(name));
    }
    static void LastFrame(tavik::Video* video) { ai::VideoGetSignalLastFrame(ai::ResPtr(video)).Emit(video); }
    void OnStart(const oxa::BasicString& name) { m_Started.emplace_back(name.c_str()); }
    void OnFinished() { ++m_Finished; }

    tavik::PanelResource* m_Panel = nullptr;
    tavik::Video* m_Video = nullptr;
    tavik::Video* m_Other = nullptr;
    std::vector<std::string> m_Started;
    int m_Finished = 0;
    oxa::DescArg1<void, const oxa::BasicString&>::FunctionMember<FullscreenTest> m_StartSlot{this,
                                                                                          &FullscreenTest::OnStart};
    AiFullscreen::FinishedSignal::Descriptor::FunctionMember<FullscreenTest> m_FinishedSlot{
        this, &FullscreenTest::OnFinished};
};

TEST_F(FullscreenTest, TheViewTurnsThenTheVideoPlaysAndTheControlsComeBack)
{
    std::unique_ptr<AiFullscreen> fullscreen = Point(oxa::Vector3(0, 10, 5));
    fullscreen->Do();
    EXPECT_EQ(AiUserControls::GAME_MODE_STATIC, Mode());
    EXPECT_EQ(std::vector<std::string>{"fullscreen_look"}, m_Started);

    EndOfLookAt("another_look");
    EXPECT_NE(m_Video, m_Panel->GetCurrentState()) << "another look-at's end";
    EndOfLookAt("fullscreen_look");
    EXPECT_EQ(m_Video, m_Panel->GetCurrentState());

    // A different video's last frame must neither finish the sequence nor give the controls back.
    LastFrame(m_Other);
    EXPECT_EQ(0, m_Finished);
    EXPECT_EQ(AiUserControls::GAME_MODE_STATIC, Mode());
    LastFrame(m_Video);
    EXPECT_EQ(1, m_Finished);
    EXPECT_EQ(AiUserControls::GAME_MODE_FREE_LOOK, Mode());

    // Starting over runs the same connections once more.
    fullscreen->OnDesactivate();
    // OnDesactivate starts the sequence afresh, holding the controls again. Had it connected a
    // second time, the one last frame below would count twice and m_Finished would reach 3 instead
    // of 2.
    EXPECT_EQ(AiUserControls::GAME_MODE_STATIC, Mode());
    EndOfLookAt("fullscreen_look");
    LastFrame(m_Video);
    EXPECT_EQ(2, m_Finished);
}

TEST_F(FullscreenTest, WithoutADirectionOrAPointOnlyTheControlsAreHeld)
{
    // A zero vector gives no direction to turn to, and the object below is given a panel as its
    // target, which yields no point. Both still hold the controls, but start no look-at.
    std::unique_ptr<AiFullscreen> still = Point(oxa::Vector3(0, 0, 0));
    AiFullscreen byResource("by_resource", ai::ResPtr("global.backdrop"), 2.0f, 0.0f, 0.0f, ai::ResPtr("global.backdrop"),
                            ai::ResPtr("global.movie"));
    byResource.m_finished.Connect(m_FinishedSlot);
    for (AiFullscreen* fullscreen : {still.get(), &byResource}) {
        fullscreen->Do();
        EXPECT_EQ(AiUserControls::GAME_MODE_STATIC, Mode());
    }
    EXPECT_TRUE(m_Started.empty());
    // Since no look-at was started, even an end bearing the right name shows nothing, and the last
    // frame finishes nothing. The mode therefore stays static.
    EndOfLookAt("by_resource");
    EXPECT_NE(m_Video, m_Panel->GetCurrentState());
    LastFrame(m_Video);
    EXPECT_EQ(0, m_Finished);
    EXPECT_EQ(AiUserControls::GAME_MODE_STATIC, Mode());
}

} // namespace
} // namespace ai_logic_test
