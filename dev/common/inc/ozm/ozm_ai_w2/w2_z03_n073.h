#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/RandomUniform.h>

#include <cstdint>

namespace ai {

// Node 073 of zone 3: nine ambient sounds, each repeated after its own
// random interval, silent during the amulet's flashbacks and absent once
// the zone's puzzle is over.
class w2_z03_n073 : public Ai {
public:
    static constexpr uint32_t kSounds = 9;
    // Each interval is drawn in [5000, 12000) ms.
    static constexpr uint32_t kShortestInterval = 5000;
    static constexpr uint32_t kLongestInterval = 11999;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    const Timer& GetTimer(uint32_t sound) const { return m_timers[sound]; }

private:
    void OnSoundTimer(Timer& timer, uint32_t sound);
    void OnFlashbackStart();
    void OnFlashbackEnd();
    void Restart(uint32_t sound);

    Timer m_timers[kSounds];
    ResPtr m_sounds[kSounds];
    ResPtr m_puzzle_over_variable;
    bool m_puzzleOver = false;
    oxa::RandomUniform m_random{0};
};

} // namespace ai
