#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

#include <ozm_base/Object.h>

namespace ai {

// The captions of the subtitles that play, in a widget of their own. The
// global context holds the one instance.
class AiSubtitle : public Ai, public LogicSingleton<AiSubtitle> {
public:
    static constexpr char kInstanceName[] = "AiSubtitle";
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    // The player's option: the widget shows only while it is on and a
    // subtitle plays.
    void ShowSubtitles(bool show);
    bool IsShowingSubtitles() const { return m_showSubtitles; }

private:
    bool m_showSubtitles = false;
};

} // namespace ai
