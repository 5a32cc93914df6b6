#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

namespace ai {

// How often the game's music plays, the player's option from 0.1 (now and
// then) to 1 (all the time). The global context holds the one instance.
class AiMusicFrequency : public Ai, public LogicSingleton<AiMusicFrequency> {
public:
    static constexpr char kInstanceName[] = "AiMusicFrequency";
    static Ai* Create();

    // 0 pauses the music with a short fade, 1 resumes it, and a value
    // between schedules the end of the music playing.
    void SetMusicFrequency(float frequency);
    float GetMusicFrequency() const { return m_frequency; }

private:
    float m_frequency = 1.0f;
};

} // namespace ai
