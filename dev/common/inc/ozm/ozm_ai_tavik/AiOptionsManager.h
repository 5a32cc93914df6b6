#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

namespace ai {

// The game's options and the options file.
class AiOptionsManager : public Ai, public LogicSingleton<AiOptionsManager> {
public:
    static constexpr char kInstanceName[] = "AiOptionsManager";
    static Ai* Create();

    // Switches depth of field on or off, as far as the options allow.
    void EnableDOF(bool) {}
};

} // namespace ai
