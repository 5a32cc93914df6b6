/*
 * Shows the captions of the playing subtitle in a text widget. The play signal selects a subtitle
 * and connects to its own stop and caption signals; a caption fills the widget and restarts a
 * timer, whose end hides it, and the stop signal empties it. Whether the widget is seen rests on
 * three flags kept apart: a caption is due, subtitles are switched on, and the game is not paused.
 * Each event changes its own flag, so a pause or an option change does not lose the others' state.
 */
#include <ozm_ai_tavik/AiSubtitle.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Subtitle.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Widget.h>

#include <base/ContainerAllocator.h>

namespace ai {

Ai* AiSubtitle::Create() { return CreateLogic<AiSubtitle>(); }

// The timer's 1000 is only a start value; a caption sets m_displayTime before starting it.
AiSubtitle::AiSubtitle() : m_textWidget("global.subtitle_ui.text"), m_timer(1000) {}

void AiSubtitle::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_textWidget", m_textWidget, ResPtr("global.subtitle_ui.text"));
}

void AiSubtitle::OnActivate()
{
    Connect(ContextGetSignalPause(), this, &AiSubtitle::OnContextPause, 0);
    Connect(ContextGetSignalRequestResumeEnd(), this, &AiSubtitle::OnContextResume, 0);
    Connect(SubtitleGetSignalPlay(), this, &AiSubtitle::OnSubtitlePlay, 0);
    m_captionShown = false;
    SetTextVisible(false);
    // Read once: a later change counts from the next activation. A game
    // without the variable keeps the time it had.
    ResPtr displayTime("global.state.game.subtitle_time_before_fadeout");
    if (displayTime.Exist())
        VariableGetValue(displayTime, m_displayTime);
}

void AiSubtitle::ShowSubtitles(bool show)
{
    m_showSubtitles = show;
    UpdateTextVisibility();
}

void AiSubtitle::OnSubtitlePlay(tavik::Resource* subtitle)
{
    // Must come before m_currentSubtitle changes: the old subtitle's connections are dropped
    // through the stored signal pointers, which ConnectSubtitle then overwrites.
    DisconnectSubtitle();
    m_currentSubtitle = subtitle;
    ConnectSubtitle(subtitle);
    m_captionShown = true;
    UpdateTextVisibility();
}

void AiSubtitle::OnSubtitleCaptionUpdated(const char16_t* text)
{
    m_captionShown = true;
    UpdateTextVisibility();
    // The widget takes its text as 16-bit units.
    oxa::Vector<uint16_t> units;
    for (const char16_t* c = text; c && *c; ++c)
        units.push_back(static_cast<uint16_t>(*c));
    // The terminating zero is added by hand: "Hi" goes out as 0x48, 0x69, 0. A null text becomes
    // the zero alone, an empty caption.
    units.push_back(0);
    WidgetTextSetText(m_textWidget, units.data());
    // Set and reset for every caption, so one arriving while the timer runs gets the full time,
    // not what the previous caption left over.
    m_timer.SetTick(m_displayTime);
    m_timer.Reset();
    m_timer.Start();
}

// The caption stays in the widget, hidden.
void AiSubtitle::OnSubtitleTimerEnd(Timer&)
{
    m_timer.Stop();
    m_captionShown = false;
    SetTextVisible(false);
}

void AiSubtitle::OnSubtitleStop(tavik::Resource* subtitle)
{
    // A stop from a subtitle that is no longer current must not blank the caption of the one that
    // replaced it.
    if (subtitle != m_currentSubtitle)
        return;
    // Needs m_currentSubtitle still set, since DisconnectSubtitle does nothing once it is null;
    // hence it is cleared last.
    DisconnectSubtitle();
    const uint16_t empty[] = {0};
    WidgetTextSetText(m_textWidget, empty);
    m_captionShown = false;
    SetTextVisible(false);
    m_currentSubtitle = nullptr;
}

void AiSubtitle::OnContextPause(uint32_t, uint32_t, uint32_t)
{
    m_paused = true;
    SetTextVisible(false);
}

void AiSubtitle::OnContextResume(uint32_t, uint32_t, uint32_t)
{
    m_paused = false;
    // A caption whose timer ended during the pause has cleared m_captionShown and stays hidden.
    if (m_captionShown && m_showSubtitles)
        SetTextVisible(true);
}

void AiSubtitle::ConnectSubtitle(tavik::Resource* subtitle)
{
    const ResPtr handle(subtitle);
    // The addresses are kept so that DisconnectSubtitle can undo exactly these connections without
    // the subtitle's handle.
    m_stopSignal = &SubtitleGetSignalStop(handle);
    m_captionSignal = &SubtitleGetSignalCaptionUpdated(handle);
    Connect(*m_stopSignal, this, &AiSubtitle::OnSubtitleStop, 0);
    Connect(*m_captionSignal, this, &AiSubtitle::OnSubtitleCaptionUpdated, 0);
    Connect(m_timer, this, &AiSubtitle::OnSubtitleTimerEnd, 0);
}

void AiSubtitle::DisconnectSubtitle()
{
    if (!m_currentSubtitle)
        return;
    GetRegistry().Disconnect(*m_stopSignal, this, &AiSubtitle::OnSubtitleStop);
    GetRegistry().Disconnect(*m_captionSignal, this, &AiSubtitle::OnSubtitleCaptionUpdated);
    GetRegistry().Disconnect(m_timer, this, &AiSubtitle::OnSubtitleTimerEnd);
    m_stopSignal = nullptr;
    m_captionSignal = nullptr;
}

void AiSubtitle::UpdateTextVisibility() { SetTextVisible(m_captionShown && m_showSubtitles && !m_paused); }

// The options service switches subtitles before the interface is loaded, and
// a game without the widget shows none: a missing widget is left alone.
void AiSubtitle::SetTextVisible(bool visible)
{
    if (m_textWidget.Exist())
        WidgetVisible(m_textWidget, visible);
}

} // namespace ai
