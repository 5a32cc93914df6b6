#include <ozm_snd/Instance.h>
#include <ozm_snd/Manager.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd/VirtualPanning.h>

#include <vector>

namespace snd {
namespace {

constexpr int32_t kCentrePan = 64;
// The engine's answer for a request it no longer lists.
constexpr float kDroppedPosition = -2.0f;
constexpr float kNoPosition = -1.0f;

// Description files store a fade's curve as a plain number. The engine's
// fade type holds the linear curve only: any other number from a file fades
// linearly instead of reaching the engine as a value its type cannot hold.
_SND_tdeFadeType FadeCurve(uint32_t curve)
{
    return curve == SND_kFadeLinear ? static_cast<_SND_tdeFadeType>(curve) : SND_kFadeLinear;
}

} // namespace

Instance::Instance(Sound* sound)
    : m_Sound(sound), m_VolumeDistance(m_TimeSignal, 0.0f), m_VolumeAi(m_TimeSignal, 0.0f), m_Pitch(m_TimeSignal, 1.0f),
      m_VolumeOverwrite(sound->GetVolumeOverwrite()), m_FrameSlot(this, &Instance::DoFrame)
{
    if (Manager* manager = Manager::GetActive())
        manager->GetFrameSignal().Connect(m_FrameSlot, 0, false);
}

Instance::~Instance()
{
    // The engine asks a request's object for its values until the request
    // ends: none may name this instance once it is gone.
    StopLetGoRequests();
    if (m_Handle != INVALIDE_HANDLE)
        SND_fn_vStopSoundRequest(m_Handle);
}

void Instance::StopLetGoRequests()
{
    for (const SND_tdhSoundRequest handle : m_LetGo)
        SND_fn_vStopSoundRequest(handle);
    m_LetGo.clear();
}

float Instance::GetVolumeVirtualPanning() const { return m_Panning ? m_Panning->GetVolume() : 0.0f; }

int32_t Instance::GetPanning() const
{
    return m_Panning ? static_cast<int32_t>(m_Panning->GetPanning()) : kCentrePan;
}

void Instance::ParamsShuffle()
{
    if (!m_VolumeOverwrite)
        m_VolumeDistance.Set(m_Sound->RequestVolume());
    m_Pitch.Set(m_Sound->RequestPitch());
    m_FadeIn = m_Sound->RequestFadeIn();
    m_FadeInCurve = m_Sound->RequestFadeInCurve();
    m_FadeOut = m_Sound->RequestFadeOut();
    m_FadeOutCurve = m_Sound->RequestFadeOutCurve();
    m_NbLoop = m_Sound->RequestNbLoop();
    m_Panning = m_Sound->RequestPanning();
    if (m_Panning)
        m_Panning->RandomizeYawPos();
    m_Sound->RequestPosition(m_PositionVector);
}

bool Instance::StartRequest(bool shuffle)
{
    if (shuffle)
        ParamsShuffle();
    Manager* manager = Manager::GetActive();
    const auto line = static_cast<Manager::SoundLine>(m_Sound->GetLine());
    const int32_t type = manager ? manager->GetObjectTypeId(line) : -1;
    m_Handle = Manager::SIBBE_fn_lSendSoundRequestWithFadeIn(GetObjectId(), type, m_Sound->GetHandle(), 0, m_FadeIn,
                                                            FadeCurve(m_FadeInCurve));
    if (m_Handle == INVALIDE_HANDLE) {
        // Nothing started and no event fired: the sound forgets this copy, so
        // that it counts as not playing and a later Play tries again.
        m_Sound->RemoveInstance(this);
        return false;
    }
    if (manager && manager->GetPause())
        manager->PauseSound(GetObjectId(), line);
    m_FrameSlot.Enable();
    if (shuffle) {
        m_LoopCount = 0;
        m_FadeState = kFadingIn;
    }
    m_Position = 0.0f;
    m_Time = 0.0f;
    FireBegin();
    FirePlay();
    return true;
}

void Instance::Play()
{
    if (m_Handle != INVALIDE_HANDLE)
        return;
    StartRequest(true);
}

void Instance::PlayNoShuffle()
{
    if (m_Handle != INVALIDE_HANDLE)
        return;
    StartRequest(false);
}

void Instance::PlayOver()
{
    if (m_Playing) {
        // The old request sounds on to its end while the new one starts; it
        // is kept so that it stops with the instance.
        if (m_Handle != INVALIDE_HANDLE)
            m_LetGo.push_back(m_Handle);
        m_Handle = INVALIDE_HANDLE;
        FireStop();
        m_FrameSlot.Disable();
        m_FadeState = kStopped;
    }
    Play();
}

void Instance::Stop()
{
    if (!(m_FadeOut > 0.0f)) {
        StopNow();
        return;
    }
    if (m_FadeState == kFadingOut)
        return;
    if (m_FadeState == kFadingIn)
        FireFadeIn();
    m_FadeState = kFadingOut;
    const _SND_tdeFadeType curve = FadeCurve(m_FadeOutCurve);
    SND_fn_vStopSoundRequestWithFade(m_Handle, m_FadeOut, curve);
    for (const SND_tdhSoundRequest handle : m_LetGo)
        SND_fn_vStopSoundRequestWithFade(handle, m_FadeOut, curve);
    FireFadeOut();
}

void Instance::StopNow()
{
    if (m_Stopping)
        return;
    m_Stopping = true;
    StopLetGoRequests();
    if (m_FrameSlot.IsEnabled()) {
        if (m_Handle != INVALIDE_HANDLE) {
            SND_fn_vStopSoundRequest(m_Handle);
            m_Handle = INVALIDE_HANDLE;
        }
        const uint32_t state = m_FadeState;
        m_FrameSlot.Disable();
        m_FadeState = kStopped;
        m_Playing = false;
        if (state == kFadingIn)
            FireFadeIn();
        else if (state != kFadingOut)
            FireFadeOut();
        FireStop();
    }
    m_Stopping = false;
    if (m_Sound->IsInReplayBehaviour()) {
        m_Handle = INVALIDE_HANDLE;
        Play();
        return;
    }
    m_Sound->RemoveInstance(this);
}

void Instance::DoFrame(uint32_t elapsedMs, uint32_t /*frameNumber*/)
{
    // A let-go request that ended by itself needs no stopping.
    std::erase_if(m_LetGo, [](SND_tdhSoundRequest handle) { return SND_fn_bIsSoundRequestPlaying(handle) == 0; });
    m_Playing = SND_fn_bIsSoundRequestPlaying(m_Handle) != 0;
    if (!m_Playing) {
        if (m_Position == kNoPosition && m_Sound->RequestPlayLoop()) {
            ++m_LoopCount;
            if (m_NbLoop == -1 || m_NbLoop >= m_LoopCount) {
                FireLoop(static_cast<uint32_t>(m_LoopCount));
                m_Handle = INVALIDE_HANDLE;
                PlayNoShuffle();
                return;
            }
        }
        StopNow();
        return;
    }

    const float oldPosition = m_Position;
    m_Position = SND_fn_fGetPosSoundRequest(m_Handle);
    if (m_Position == kDroppedPosition)
        m_Position = m_Sound->HasLength() ? m_Sound->GetLength() : kNoPosition;
    if (m_Position != kNoPosition) {
        m_Delta = m_Position - oldPosition;
        if (m_Delta < 0.0f) {
            // The event wrapped round: one more loop.
            m_Delta = m_Sound->GetLength() + m_Position - oldPosition;
            ++m_LoopCount;
            if (m_NbLoop != -1 && m_LoopCount > m_NbLoop) {
                StopNow();
                return;
            }
            FireLoop(static_cast<uint32_t>(m_LoopCount));
        }
    }

    const float dt = static_cast<float>(elapsedMs) * 0.001f;
    const float timeBefore = m_Time;
    m_Time += dt;
    m_TimeSignal.Emit(dt);
    m_Sound->GetTimeSignal().Emit(dt);

    if (m_Panning) {
        const Manager* manager = Manager::GetActive();
        m_Panning->Update(manager ? manager->GetCameraYaw() : 0.0f);
    }

    if (m_FadeState == kFadingIn && m_Time >= m_FadeIn && timeBefore <= m_FadeIn) {
        FireFadeIn();
        m_FadeState = kPlaying;
    }

    // Start the fade-out so that it ends with the last play of the event.
    if (m_Position != kNoPosition && m_FadeState == kPlaying && m_Sound->HasLength() && m_LoopCount == m_NbLoop &&
        (m_Sound->GetLength() - m_Position) / GetPitch() < m_FadeOut)
        Stop();
}

void Instance::FirePlay()
{
    if (!m_SendSignal)
        return;
    m_Sound->InstancePlay(*this);
    m_PlaySignal.Emit(*this);
}

void Instance::FireStop()
{
    if (!m_SendSignal)
        return;
    m_Sound->InstanceStop(*this);
    m_StopSignal.Emit(*this);
}

void Instance::FireBegin()
{
    if (!m_SendSignal)
        return;
    m_Sound->InstanceBegin(*this);
    m_BeginSignal.Emit(*this);
}

void Instance::FireLoop(uint32_t loop)
{
    if (!m_SendSignal)
        return;
    m_Sound->InstanceLoop(*this, loop);
    m_LoopSignal.Emit(*this, loop);
}

void Instance::FireFadeIn()
{
    if (!m_SendSignal)
        return;
    m_Sound->InstanceFadeIn(*this);
    m_FadeInSignal.Emit(*this);
}

void Instance::FireFadeOut()
{
    if (!m_SendSignal)
        return;
    m_Sound->InstanceFadeOut(*this);
    m_FadeOutSignal.Emit(*this);
}

} // namespace snd
