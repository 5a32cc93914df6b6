/*
 * Plays one of three water sounds according to how much the view turns during a water interaction.
 * While the interaction lasts, the frame handler adds up the orientation's velocity, and the timer
 * regularly turns that sum into a choice of sound and clears it. Leaving the water stops both
 * handlers and the sound.
 */
#include <ozm_ai_global/AiSoundWater.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Water.h>

#include <base/Vector3.h>

#include <cmath>

namespace ai {

namespace {
// A movement sum at or below this is no movement.
constexpr float kStill = 1.0e-5f;
} // namespace

const ozm_base::Class AiSoundWater::ms_class("AiSoundWater", Ai::GetStaticType(), 0, nullptr);

Ai* AiSoundWater::Create() { return CreateLogic<AiSoundWater>(); }

AiSoundWater::AiSoundWater()
    : m_soundWaterMin("-"), m_soundWaterMid("-"), m_soundWaterMax("-"), m_timer(1000, false, Timer::TIMER_TYPE_CONTEXT)
{
}

void AiSoundWater::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_soundWaterMin", m_soundWaterMin, ResPtr("-"));
    init.ReadMember("m_soundWaterMid", m_soundWaterMid, ResPtr("-"));
    init.ReadMember("m_soundWaterMax", m_soundWaterMax, ResPtr("-"));
    // Both limits are compared with a sum over all frames of one timer period, not with a single
    // velocity, so changing the period below shifts what they mean.
    init.ReadMember("m_velocityMid", m_velocityMid, 400.0f);
    init.ReadMember("m_velocityMax", m_velocityMax, 900.0f);
    init.ReadMember("m_timeBeforeStartNewSound", m_timeBeforeStartNewSound, 500u);
}

void AiSoundWater::OnActivate()
{
    Connect(WaterGetSignalStartOfInteraction(), this, &AiSoundWater::OnWaterEnter, 0);
    Connect(WaterGetSignalEndOfInteraction(), this, &AiSoundWater::OnWaterLeave, 0);
    // Movement only counts during an interaction.
    Connect(EngineGetSignalDoFrame(), this, &AiSoundWater::OnEngineDoFrame, 5);
    // Connected and at once switched off, so that OnWaterEnter and OnWaterLeave only have to
    // toggle an existing connection.
    DisableConnection(EngineGetSignalDoFrame(), this, &AiSoundWater::OnEngineDoFrame);
    Connect(m_timer, this, &AiSoundWater::OnTimerStart, 0);
    m_movementSum = 0.0f;
}

void AiSoundWater::OnWaterEnter(tavik::Resource*, bool&, float&)
{
    EnableConnection(EngineGetSignalDoFrame(), this, &AiSoundWater::OnEngineDoFrame);
    // The first choice comes with the next frame.
    m_timer.SetTick(0);
    m_timer.Start();
}

void AiSoundWater::OnWaterLeave(tavik::Resource*)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &AiSoundWater::OnEngineDoFrame);
    m_timer.Stop();
    StopSound();
}

void AiSoundWater::OnEngineDoFrame(uint32_t, uint32_t)
{
    oxa::Vector3 velocity;
    OrientationGetVelocity(velocity);
    // Absolute values keep a back and forth movement from cancelling itself out.
    m_movementSum += std::fabs(velocity.y) + std::fabs(velocity.x);
}

void AiSoundWater::OnTimerStart(Timer&)
{
    // Restarted with the configured interval, which replaces the zero tick that OnWaterEnter set
    // for the first choice.
    m_timer.Stop();
    m_timer.SetTick(m_timeBeforeStartNewSound);
    m_timer.Start();
    // The upper limits are exclusive. With the defaults, a sum of 399 plays the min sound, 400 and
    // 650 the mid one, and 900 the max one.
    if (m_movementSum <= kStill)
        StopSound();
    else if (m_movementSum < m_velocityMid)
        PlaySound(m_soundWaterMin);
    else if (m_movementSum < m_velocityMax)
        PlaySound(m_soundWaterMid);
    else
        PlaySound(m_soundWaterMax);
    m_movementSum = 0.0f;
}

// A sound chosen again keeps playing; a change of speed cuts the old one.
void AiSoundWater::PlaySound(ResPtr& sound)
{
    if (SoundIsPlaying(sound))
        return;
    StopSound();
    SoundPlay(sound);
}

void AiSoundWater::StopSound()
{
    // Checks all three, so no record of the current sound has to be kept.
    for (ResPtr* sound : {&m_soundWaterMin, &m_soundWaterMid, &m_soundWaterMax})
        if (SoundIsPlaying(*sound))
            SoundStop(*sound);
}

} // namespace ai
