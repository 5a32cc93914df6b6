/*
 * Plays a footstep sound while the player turns the view on a node. Arriving on a node looks for a
 * placed pivot sound below "shared.sound" and, if there is one, starts watching the camera's yaw
 * on each frame; leaving stops the sound and forgets it. The frame handler adds up signed yaw
 * changes until their size passes a randomly drawn threshold, then asks for a step whose volume
 * follows the turning speed. A timer and m_ready keep steps at least m_time apart.
 */
#include <ozm_ai_global/AiFootstepNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Util.h>
#include <ozm_aisdk/Variable.h>

#include <base/Vector3.h>

#include <cmath>
#include <cstring>

namespace ai {

const ozm_base::Class AiFootstepNode::ms_class("AiFootstepNode", Ai::GetStaticType(), 0, nullptr);

Ai* AiFootstepNode::Create() { return CreateLogic<AiFootstepNode>(); }

AiFootstepNode::AiFootstepNode() : m_footstepSound("NULL") {}

AiFootstepNode::~AiFootstepNode() = default;

void AiFootstepNode::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_rotationPivotAngleMinName", m_rotationPivotAngleMinName,
                    oxa::BasicString("global.state.footstep.rotationPivotAngleMin"));
    init.ReadMember("m_rotationPivotAngleMaxName", m_rotationPivotAngleMaxName,
                    oxa::BasicString("global.state.footstep.rotationPivotAngleMax"));
    init.ReadMember("m_rotationSpeedMaxSoundName", m_rotationSpeedMaxSoundName,
                    oxa::BasicString("global.state.footstep.rotationSpeedMaxSound"));
    init.ReadMember("m_dbSoundMinName", m_dbSoundMinName, oxa::BasicString("global.state.footstep.dbSoundMin"));
    init.ReadMember("m_time", m_time, 250u);
    init.ReadMember("m_footstepSound", m_footstepSound, ResPtr("NULL"));
}

float AiFootstepNode::FoldYawChange(float change)
{
    // A NaN in the running sum would stay there and fail each later comparison with the threshold,
    // so a change that is not finite counts as no turn.
    if (!std::isfinite(change))
        return 0.0f;
    // Brings the change into the range above -180 and up to 180, so that crossing the seam counts
    // as the short way round: from yaw 359 to yaw 1 the change is 358, which folds to -2.
    change = std::fmod(change, 360.0f);
    if (change > 180.0f)
        change -= 360.0f;
    else if (change <= -180.0f)
        change += 360.0f;
    return change;
}

void AiFootstepNode::DrawThreshold()
{
    // With angles of 20 and 40 and a draw of 0.5 the threshold is 20 + 0.5 * 21 = 30.5.
    m_threshold = m_angleMin + Util::RandNum().Random() * (m_angleMax - m_angleMin + 1.0f);
}

void AiFootstepNode::OnActivate()
{
    VariableGetValue(ResPtr(m_rotationPivotAngleMinName.c_str()), m_angleMin);
    VariableGetValue(ResPtr(m_rotationPivotAngleMaxName.c_str()), m_angleMax);
    VariableGetValue(ResPtr(m_rotationSpeedMaxSoundName.c_str()), m_speedMax);
    VariableGetValue(ResPtr(m_dbSoundMinName.c_str()), m_dbMin);
    m_ready = true;
    m_previousYaw = CameraGetYaw();
    // Needs both angles, so it comes after the variables are read.
    DrawThreshold();
    m_accumulated = 0.0f;
    m_timer.SetTick(m_time);
    // Turning is watched only once a node's pivot sound is found.
    Connect(EngineGetSignalDoFrame(), this, &AiFootstepNode::OnEngineDoFrame, 5);
    DisableConnection(EngineGetSignalDoFrame(), this, &AiFootstepNode::OnEngineDoFrame);
    Connect(ContextGetSignalActivate(), this, &AiFootstepNode::OnContextChange, 1);
    Connect(ContextGetSignalDeactivate(), this, &AiFootstepNode::OnContextBeforeChange, 0);
    Connect(m_timer, this, &AiFootstepNode::OnTimer, 0);
}

void AiFootstepNode::OnDesactivate()
{
    if (m_footstepSound.Exist())
        SoundStop(m_footstepSound);
}

void AiFootstepNode::OnContextChange(uint32_t, uint32_t, uint32_t)
{
    ResPtr shared("shared.sound");
    if (!shared.Exist())
        return;
    ResPtrList sounds;
    shared.GetChildrenRecursive(sounds, SoundClass());
    const std::size_t prefixLength = std::strlen(kPivotPrefix);
    // The first placed sound whose short name starts with the prefix is taken and the search ends.
    for (ResPtr& sound : sounds) {
        if (SoundGetType(sound) != SOUND_TYPE_PLACED)
            continue;
        const char* name = sound.GetShortName();
        if (name && std::strncmp(name, kPivotPrefix, prefixLength) == 0) {
            m_footstepSound = sound;
            EnableConnection(EngineGetSignalDoFrame(), this, &AiFootstepNode::OnEngineDoFrame);
            return;
        }
    }
}

void AiFootstepNode::OnContextBeforeChange(uint32_t, uint32_t, uint32_t)
{
    // Stopped before the handle is reset, as afterwards the sound could no longer be reached
    // through it.
    if (m_footstepSound.Exist())
        SoundStop(m_footstepSound);
    m_footstepSound = ResPtr("NULL");
    DisableConnection(EngineGetSignalDoFrame(), this, &AiFootstepNode::OnEngineDoFrame);
}

void AiFootstepNode::OnEngineDoFrame(uint32_t, uint32_t)
{
    const float yaw = CameraGetYaw();
    // The sum keeps its sign, so 10 degrees one way and 10 back cancel out: a step needs a net
    // turn.
    m_accumulated += FoldYawChange(m_previousYaw - yaw);
    m_previousYaw = yaw;
    if (std::fabs(m_accumulated) > m_threshold) {
        PlayFootstepSound();
        // The turn is used up even when no step is heard because the timer is still running.
        m_accumulated = 0.0f;
        DrawThreshold();
    }
}

void AiFootstepNode::PlayFootstepSound()
{
    if (!m_footstepSound.Exist()) {
        // The sound is gone, so the watch ends until an arrival finds another.
        DisableConnection(EngineGetSignalDoFrame(), this, &AiFootstepNode::OnEngineDoFrame);
        return;
    }
    if (m_ready)
        SetVolumeFootstep();
}

void AiFootstepNode::SetVolumeFootstep()
{
    // Until OnTimer sets the flag again, further steps are dropped rather than queued.
    m_ready = false;
    m_timer.Reset();
    m_timer.Start();
    oxa::Vector3 velocity(0.0f, 0.0f, 0.0f);
    OrientationGetVelocity(velocity);
    // The sign is dropped because turning either way sounds alike.
    const float speed = std::fabs(velocity.x);
    SoundPlayOver(m_footstepSound);
    float volume = 0.0f;
    if (StepVolume(speed, m_speedMax, m_dbMin, volume))
        SoundSetVolumeWithTime(m_footstepSound, volume, 0.0f);
}

bool AiFootstepNode::StepVolume(float speed, float speedMax, float dbMin, float& volume)
{
    // The negated test refuses NaN as well as 0, which would spoil the division; the caller then
    // leaves the volume alone.
    if (!(speedMax > 0.0f))
        return false;
    // With speedMax 100 and dbMin -20, a speed of 25 gives 0.75 * -20 = -15, and 100 or more gives
    // 0, the loudest.
    volume = speed > speedMax ? 0.0f : (1.0f - speed / speedMax) * dbMin;
    return true;
}

void AiFootstepNode::OnTimer(Timer&)
{
    // Stopped here so that it fires once for each step; the next step starts it again.
    m_timer.Stop();
    m_ready = true;
}

} // namespace ai
