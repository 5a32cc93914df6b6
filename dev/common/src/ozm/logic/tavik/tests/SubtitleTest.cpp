/*
 * Checks how the subtitle logic object shows captions in a text widget. A subtitle announces
 * itself through the class-wide play signal; from then on its own caption signal fills and shows
 * the widget, and its own stop signal empties and hides it. A display time, read from a game state
 * variable when the logic object is activated, hides each caption after a while. The tests emit
 * these signals by hand, so no real subtitle runs, and read back the widget's visibility and text.
 */
#include "world/LogicWorld.h"

#include <ozm_ai_tavik/AiSubtitle.h>
#include <ozm_ai_tavik/Init.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Subtitle.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/VariableResource.h>

#include <string>

namespace ai_logic_test {
namespace {

class SubtitleTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::InitAi_tavik();
        m_Text = Add(new tavik::TextWidget(), "caption");
        m_Text->Visible(true);
        m_First = Add(new tavik::Subtitle(), "first");
        m_Second = Add(new tavik::Subtitle(), "second");
        auto* time = new tavik::VariableResource();
        time->SetName("subtitle_time_before_fadeout");
        time->InitValue(ozm_base::Any(uint32_t{300}));
        // The variable has to be in place before Enter(), because the display time of 300 ms is
        // read during activation.
        ai::ResPtr("global.state.game").Cast<tavik::ContainerResource>()->AddChild(time);
        AddLogic("AiSubtitle", "subtitle", "m_textWidget(string, global.caption)\n");
        Enter();
    }
    static ai::AiSubtitle& Subtitles() { return ai::AiSubtitle::GetInstance(); }
    static void Play(tavik::Subtitle* subtitle) { tavik::Subtitle::GetPlaySignal().Emit(subtitle); }
    static void Caption(tavik::Subtitle* subtitle, const char16_t* text)
    {
        subtitle->GetCaptionUpdatedSignal().Emit(text);
    }
    static void Stop(tavik::Subtitle* subtitle) { subtitle->GetStopSignal().Emit(subtitle); }
    // Frames of 50 ms, below the engine's longest step.
    void Wait(int ms)
    {
        // A remainder below 50 still costs a whole frame, so the time waited is rounded up.
        for (; ms > 0; ms -= 50)
            Frame(50);
    }
    bool Shown() const { return m_Text->IsVisible(); }
    std::string Text() const
    {
        tavik::WideString text;
        m_Text->GetText(text);
        // Each 16-bit character is narrowed to a char, which is enough for the plain ASCII
        // captions used here.
        return std::string(text.begin(), text.end());
    }

    tavik::TextWidget* m_Text = nullptr;
    tavik::Subtitle* m_First = nullptr;
    tavik::Subtitle* m_Second = nullptr;
};

TEST_F(SubtitleTest, EachCaptionShowsForTheDisplayTimeAndTheStopEmptiesTheWidget)
{
    EXPECT_FALSE(Shown()) << "hidden at activation";
    Play(m_First);
    EXPECT_TRUE(Shown());
    Caption(m_First, u"hello");
    EXPECT_EQ("hello", Text());
    Wait(200);
    EXPECT_TRUE(Shown());
    Wait(200);
    EXPECT_FALSE(Shown()) << "past the display time";
    EXPECT_EQ("hello", Text()) << "the text stays, hidden";

    Caption(m_First, u"again");
    EXPECT_TRUE(Shown());
    Wait(200);
    Caption(m_First, u"third");
    // By now 400 ms have passed since "again" but 200 since "third", and the latter is what counts
    // against the 300.
    Wait(200);
    EXPECT_TRUE(Shown()) << "each caption restarts the time";
    Stop(m_First);
    EXPECT_FALSE(Shown());
    EXPECT_EQ("", Text());
    Caption(m_First, u"late");
    EXPECT_EQ("", Text()) << "no longer followed";
}

TEST_F(SubtitleTest, ANewSubtitleIsFollowedAndAnotherOnesStopChangesNothing)
{
    Play(m_First);
    Caption(m_First, u"one");
    Play(m_Second);
    Caption(m_First, u"stale");
    // Playing the second subtitle drops the first one's captions at once but leaves the old text
    // until the second sends its own.
    EXPECT_EQ("one", Text());
    Caption(m_Second, u"two");
    EXPECT_EQ("two", Text());
    Stop(m_First);
    EXPECT_TRUE(Shown());
    EXPECT_EQ("two", Text());
    Stop(m_Second);
    EXPECT_FALSE(Shown());
}

TEST_F(SubtitleTest, PauseAndTheSwitchOnlyHideTheCaption)
{
    Play(m_First);
    Caption(m_First, u"paused");
    ai::ContextGetSignalPause().Emit(6, 1, 21);
    EXPECT_FALSE(Shown());
    ai::ContextGetSignalRequestResumeEnd().Emit(6, 1, 21);
    EXPECT_TRUE(Shown());

    Subtitles().ShowSubtitles(false);
    EXPECT_FALSE(Shown());
    // While switched off, a caption is still written to the widget and starts its display time.
    // After 200 ms of it the switch comes back on with 100 left, so the next 200 ms hide it.
    Caption(m_First, u"off");
    EXPECT_FALSE(Shown());
    EXPECT_EQ("off", Text());
    ai::ContextGetSignalRequestResumeEnd().Emit(6, 1, 21);
    EXPECT_FALSE(Shown()) << "still off";
    Wait(200);
    Subtitles().ShowSubtitles(true);
    EXPECT_TRUE(Shown()) << "switched on within the display time";
    Wait(200);
    EXPECT_FALSE(Shown());
}

TEST_F(SubtitleTest, TheDisplayTimeIsReadAtActivation)
{
    ai::VariableSetValue(ai::ResPtr("global.state.game.subtitle_time_before_fadeout"), uint32_t{1000});
    Play(m_First);
    Caption(m_First, u"short");
    Wait(400);
    EXPECT_FALSE(Shown()) << "still the time read at activation";
    Leave();
    // The logic object is dropped and made anew, so that entering the node activates it again and
    // reads the 1000 ms now in the variable.
    m_Logic.clear();
    AddLogic("AiSubtitle", "subtitle", "m_textWidget(string, global.caption)\n");
    Enter();
    Play(m_First);
    Caption(m_First, u"long");
    Wait(400);
    EXPECT_TRUE(Shown());
    // With the 400 ms before, this makes 1100, past the new display time.
    Wait(700);
    EXPECT_FALSE(Shown());
}

} // namespace
} // namespace ai_logic_test
