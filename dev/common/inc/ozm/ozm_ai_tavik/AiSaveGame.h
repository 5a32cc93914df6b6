#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

#include <cstdint>

namespace ai {

// Saving and loading games, the service of "global.save_game".
class AiSaveGame : public Ai, public LogicSingleton<AiSaveGame> {
public:
    static constexpr char kInstanceName[] = "AiSaveGame";
    static Ai* Create();

    // What a load in progress has reached; 0 while no saved game is loading.
    uint32_t GetLoadState() const { return m_loadState; }

private:
    uint32_t m_loadState = 0;
};

} // namespace ai
