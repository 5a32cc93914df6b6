// Zone 3's node 073: the ambient sounds.
#include <ozm_ai_w2/w2_z03_n073.h>

#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>

namespace ai {

Ai* w2_z03_n073::Create() { return CreateLogic<w2_z03_n073>(); }

void w2_z03_n073::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_sounds", m_sounds, "");
    init.ReadMember("m_puzzle_over_variable", m_puzzle_over_variable, ResPtr(""));
}

// Gives each sound its own timer, with the sound's index as user data, so one handler serves them
// all. With the puzzle over it returns before anything is connected, and no timer is started.
void w2_z03_n073::OnActivate()
{
    VariableGetValue(m_puzzle_over_variable, m_puzzleOver);
    if (m_puzzleOver)
        return;
    for (uint32_t i = 0; i < kSounds; ++i) {
        ConnectWithUserData(m_timers[i], this, &w2_z03_n073::OnSoundTimer, i);
        Restart(i);
    }
    // Without the amulet manager there is no flashback to react to, and the sounds run without
    // interruption.
    if (AiAmuletManager::HasInstance()) {
        AiAmuletManager& amulet = AiAmuletManager::GetInstance();
        Connect(amulet.m_signalFlashback, this, &w2_z03_n073::OnFlashbackStart);
        Connect(amulet.m_signalEndFlashback, this, &w2_z03_n073::OnFlashbackEnd);
    }
}

// The timer counts a fresh interval from now.
void w2_z03_n073::Restart(uint32_t sound)
{
    Timer& timer = m_timers[sound];
    timer.Stop();
    timer.SetTick(static_cast<uint32_t>(DrawWhole(m_random, kShortestInterval, kLongestInterval)));
    timer.Reset();
    timer.Start();
}

void w2_z03_n073::OnSoundTimer(Timer&, uint32_t sound)
{
    SoundPlay(m_sounds[sound]);
    // The next interval is drawn right after the play call, so it does not wait for the sound to
    // end.
    Restart(sound);
}

// The timers stop along with the sounds; otherwise one could run out and start a sound during the
// flashback.
void w2_z03_n073::OnFlashbackStart()
{
    for (uint32_t i = 0; i < kSounds; ++i) {
        m_timers[i].Stop();
        SoundStop(m_sounds[i]);
    }
}

// Each timer counts its last interval in full again.
void w2_z03_n073::OnFlashbackEnd()
{
    for (Timer& timer : m_timers) {
        timer.Reset();
        timer.Start();
    }
}

} // namespace ai
