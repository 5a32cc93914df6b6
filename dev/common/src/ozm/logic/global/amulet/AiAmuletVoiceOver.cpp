#include <ozm_ai_global/AiAmuletVoiceOver.h>

#include "AmuletInterpolators.h"

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Sound.h>

namespace ai {

Ai* AiAmuletVoiceOver::Create() { return CreateLogic<AiAmuletVoiceOver>(); }

void AiAmuletVoiceOver::OnLoadInitStruct(InitStruct& init)
{
    AiAmulet::OnLoadInitStruct(init);
    init.ReadMember("m_sound", m_sound, ResPtr("NULL"));
}

void AiAmuletVoiceOver::OnActivate()
{
    AiAmulet::OnActivate();
    if (m_sound.Exist()) {
        Connect(SoundGetSignalStop(m_sound), this, &AiAmuletVoiceOver::OnSoundStop);
        Connect(SoundGetSignalPlay(m_sound), this, &AiAmuletVoiceOver::OnSoundPlay);
    }
    if (amulet::IsInterpolator(m_fadeInterpolator))
        Connect(InterpolatorGetSignalFinished(m_fadeInterpolator), this, &AiAmuletVoiceOver::OnInterpolatorFinished);
    Connect(EngineGetSignalDoFrame(), this, &AiAmuletVoiceOver::OnDoFrameInterruptVoiceOver, kFrameLevel);
    DisableConnection(EngineGetSignalDoFrame(), this, &AiAmuletVoiceOver::OnDoFrameInterruptVoiceOver);
}

void AiAmuletVoiceOver::OnExecuteFlashback() { StartEffect(); }

void AiAmuletVoiceOver::OnSoundPlay(tavik::Resource*)
{
    m_soundStarted = true;
    // Stopped from the next frame, out of the sound's own play signal.
    if (m_stopPending)
        EnableConnection(EngineGetSignalDoFrame(), this, &AiAmuletVoiceOver::OnDoFrameInterruptVoiceOver);
}

void AiAmuletVoiceOver::OnSoundStop(tavik::Resource*) { StartBlend(m_currentAnimation + 1); }

void AiAmuletVoiceOver::OnDoFrameInterruptVoiceOver(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &AiAmuletVoiceOver::OnDoFrameInterruptVoiceOver);
    InterruptStartedVoiceOver();
}

void AiAmuletVoiceOver::InterruptStartedVoiceOver() { SoundStop(m_sound); }

void AiAmuletVoiceOver::InterruptLoopingEffect()
{
    if (m_soundStarted)
        InterruptStartedVoiceOver();
    else
        m_stopPending = true;
}

void AiAmuletVoiceOver::OnInterpolatorFinished(tavik::Resource*)
{
    if (!IsEffectEnding())
        return;
    FinishEffect();
    ForgetSound();
}

void AiAmuletVoiceOver::ForgetSound()
{
    m_soundStarted = false;
    m_stopPending = false;
}

} // namespace ai
