/*
 * Wraps a snd::Sound as a named resource: playback calls are forwarded to it, and its play, stop
 * and loop signals are emitted again with the resource as sender. It also steers the sound's
 * panning, either by following a node frame by frame or by a yaw set directly. The two exclude
 * each other, since setting a yaw goes through Detach first. The sound may be null; playback and
 * panning calls then do nothing.
 */
#include <ozm_tavik/SoundResource.h>

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/NevraNodeResource.h>

#include <ozm_snd/Instance.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd/VirtualPanning.h>

namespace tavik {

const ozm_base::Class SoundResource::ms_class("SoundResource", &Resource::ms_class, 0, nullptr);

SoundResource::SoundResource(const char* name, snd::Sound* sound) : m_Sound(sound)
{
    SetName(name);
    m_PlaySlot.Set(this, &SoundResource::OnSoundPlay);
    m_StopSlot.Set(this, &SoundResource::OnSoundStop);
    m_LoopSlot.Set(this, &SoundResource::OnSoundLoop);
    m_FrameSlot.Set(this, &SoundResource::OnSoundDoFrame);
    m_NodeDeleteSlot.Set(this, &SoundResource::OnNevraNodeDelete);
    if (m_Sound) {
        m_Sound->GetPlaySignal().Connect(m_PlaySlot);
        m_Sound->GetStopSignal().Connect(m_StopSlot);
        m_Sound->GetLoopSignal().Connect(m_LoopSlot);
        // Followed only while a node orients the sound.
        m_Sound->GetTimeSignal().Connect(m_FrameSlot, 0, false);
    }
}

SoundResource::~SoundResource() = default;

void SoundResource::Play()
{
    if (m_Sound)
        m_Sound->Play();
}

void SoundResource::PlayOver()
{
    if (m_Sound)
        m_Sound->PlayOver();
}

void SoundResource::Stop()
{
    if (m_Sound)
        m_Sound->Stop();
}

bool SoundResource::IsSoundPlaying() const
{
    return m_Sound && m_Sound->IsPlaying();
}

// Reports the instance with the highest index. With no sound or no instance the answer is position
// -1 and delta 0; the count is tested first because count - 1 would wrap round at zero.
void SoundResource::LastInstancePosition(float& position, float& delta) const
{
    position = -1.0f;
    delta = 0.0f;
    const uint32_t count = m_Sound ? m_Sound->GetInstanceNumber() : 0;
    if (const snd::Instance* instance = count ? m_Sound->GetInstance(count - 1) : nullptr) {
        position = instance->GetPosition();
        delta = instance->GetDelta();
    }
}

void SoundResource::Reset()
{
    const Engine* engine = Engine::GetSingletonInstanceFast();
    const uint32_t frame = engine ? engine->GetCurrentFrameNumber() : 0;
    // Everyone restarting the soundtrack in one frame restarts it once.
    if (frame == m_ResetFrame)
        return;
    m_ResetFrame = frame;
    Stop();
    PlayOver();
}

void SoundResource::SetOrientationNode(NevraNodeResource* node)
{
    if (node == m_Node)
        return;
    // Must run before m_Node changes: it takes the one delete slot off the old node before the
    // slot is connected to the new one.
    Detach();
    if (!node)
        return;
    m_Node = node;
    node->GetDeleteSignal().Connect(m_NodeDeleteSlot);
    m_FrameSlot.Enable();
}

void SoundResource::SetOrientationYaw(float yaw)
{
    // A node still followed would overwrite this yaw at the next time signal.
    Detach();
    if (snd::VirtualPanning* panning = m_Sound ? m_Sound->RequestPanning() : nullptr)
        panning->SetYawPosition(yaw);
}

void SoundResource::SetOrientationYawRandom(float min, float max)
{
    Detach();
    if (snd::VirtualPanning* panning = m_Sound ? m_Sound->RequestPanning() : nullptr)
        panning->SetYawPosRandom(min, max);
}

void SoundResource::ResetInitialOrientationYaw()
{
    Detach();
    if (snd::VirtualPanning* panning = m_Sound ? m_Sound->RequestPanning() : nullptr)
        panning->ResetYawPosition();
}

// Ends the following of a node. Without one it returns at once and leaves the panning as it is, so
// a yaw set directly survives.
void SoundResource::Detach()
{
    if (!m_Node)
        return;
    m_FrameSlot.Disable();
    m_NodeDeleteSlot.Disconnect();
    m_Node = nullptr;
    // The yaw goes back to its initial value only if RequestPlay succeeds.
    if (m_Sound && m_Sound->RequestPlay()) {
        if (snd::VirtualPanning* panning = m_Sound->RequestPanning())
            panning->ResetYawPosition();
    }
}

void SoundResource::OnSoundDoFrame(float)
{
    snd::VirtualPanning* panning = m_Sound ? m_Sound->RequestPanning() : nullptr;
    if (!panning || !m_Node)
        return;
    float pitch = 0.0f;
    float yaw = 0.0f;
    // The node answers in radians and the panning takes degrees: a yaw of pi/2 is passed on as 90.
    // The pitch is not used.
    m_Node->GetOrientation(pitch, yaw);
    panning->SetYawPosition(yaw * kRadiansToDegrees);
}

void SoundResource::OnNevraNodeDelete(Resource*)
{
    // Drops the pointer while the node is going away, so that no later frame reads it.
    Detach();
}

void SoundResource::OnSoundPlay(snd::Sound&, snd::Instance&)
{
    SignalPlay.Emit(this);
}

void SoundResource::OnSoundStop(snd::Sound&, snd::Instance&)
{
    SignalStop.Emit(this);
}

void SoundResource::OnSoundLoop(snd::Sound&, snd::Instance&, uint32_t count)
{
    SignalLoop.Emit(this, count);
}

} // namespace tavik
