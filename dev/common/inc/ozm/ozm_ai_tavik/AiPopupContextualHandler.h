#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

namespace ai {

// The behaviour of the game's popup widgets: the hand over their buttons,
// the menu sounds, and the dialog that reports a failed file operation.
class AiPopupContextualHandler : public Ai, public LogicSingleton<AiPopupContextualHandler> {
public:
    static constexpr char kInstanceName[] = "AiPopupContextualHandler";
    static Ai* Create();
};

} // namespace ai
