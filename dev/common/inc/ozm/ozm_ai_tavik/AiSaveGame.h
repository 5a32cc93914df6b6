#pragma once

#include <ozm_ai_tavik/IOError.h>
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

    // Writes "/save/" + fileName under the player's name for it.
    IOError Save(const char* fileName, const char16_t* name);
    // Reads "/save/" + fileName; the game it holds is restored at the next
    // context load.
    IOError Load(const char* fileName);
    // Load of the new-game file.
    IOError LoadNewGame();
    // The saved games a listing shows (the new-game file is not one).
    uint32_t CountSaveGames();

private:
    uint32_t m_loadState = 0;
};

} // namespace ai
