#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <ozm_tavik/Subtitle.h>

#include <ozm_base/Object.h>

#include <cstdint>

namespace ai {

// The captions of the subtitles that play, in a widget of their own: each
// caption shows for the display time, and the widget hides when the subtitle
// stops, while the context is paused and while the player has switched
// subtitles off. The global context holds the one instance.
class AiSubtitle : public Ai, public LogicSingleton<AiSubtitle> {
public:
    static constexpr char kInstanceName[] = "AiSubtitle";
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    AiSubtitle();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // The player's option: the widget shows only while it is on and a
    // caption is up.
    void ShowSubtitles(bool show);
    bool IsShowingSubtitles() const { return m_showSubtitles; }

private:
    void OnSubtitlePlay(tavik::Resource* subtitle);
    void OnSubtitleCaptionUpdated(const char16_t* text);
    void OnSubtitleStop(tavik::Resource* subtitle);
    void OnSubtitleTimerEnd(Timer& timer);
    void OnContextPause(uint32_t world, uint32_t zone, uint32_t node);
    void OnContextResume(uint32_t world, uint32_t zone, uint32_t node);
    void ConnectSubtitle(tavik::Resource* subtitle);
    void DisconnectSubtitle();
    void UpdateTextVisibility();
    void SetTextVisible(bool visible);

    ResPtr m_textWidget;
    tavik::Resource* m_currentSubtitle = nullptr;
    // The current subtitle's signals, kept so that its connections go by
    // their keys alone, without reaching back into the subtitle.
    tavik::Subtitle::ResourceSignal* m_stopSignal = nullptr;
    tavik::Subtitle::CaptionSignal* m_captionSignal = nullptr;
    Timer m_timer;
    uint32_t m_displayTime = 0;
    bool m_showSubtitles = true;
    bool m_captionShown = false;
    bool m_paused = false;
};

} // namespace ai
