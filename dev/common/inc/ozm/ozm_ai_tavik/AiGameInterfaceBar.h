#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

namespace ai {

// The in-game interface bar: the buttons of the journal, the amulet, zip
// travel and the picture device along an edge of the screen.
class AiGameInterfaceBar : public Ai, public LogicSingleton<AiGameInterfaceBar> {
public:
    static constexpr char kInstanceName[] = "AiGameInterfaceBar";
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    // Whether the journal opened from the bar is shown.
    bool IsInJournal() const { return m_inJournal; }

private:
    bool m_inJournal = false;
};

} // namespace ai
