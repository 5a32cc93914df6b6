#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

namespace ai {

// The game's options and the options file.
class AiOptionsManager : public Ai, public LogicSingleton<AiOptionsManager> {
public:
    static constexpr char kInstanceName[] = "AiOptionsManager";
    static Ai* Create();
};

} // namespace ai
