#pragma once

#include <ozm_snd/EngineInterface.h>
#include <ozm_snd/Value.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/Vector3.h>

#include <cstdint>

namespace snd {

class Sound;
class VirtualPanning;

// One playing copy of a sound: an engine request and the values drawn for it
// when it started. Its frame step follows the request, counts loops, starts
// the fade-out before the end and restarts requests the engine cannot loop
// itself. Its address is the sound object the engine knows. Only its sound
// creates and deletes it.
// PlayOver lets the running request ring out under a new one; such requests
// still name this instance as their object, so they stop with the instance
// (faded by Stop, at once by StopNow) and never outlive it.
class Instance {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    enum FadeState : uint32_t { kFadingIn = 0, kPlaying = 1, kFadingOut = 2, kStopped = 3 };
    static constexpr SND_tdhSoundRequest INVALIDE_HANDLE = -1;

    using EventSignal = oxa::Signal<oxa::DescArg1<void, Instance&>>;
    using PauseSignal = oxa::Signal<oxa::DescArg2<void, Instance&, bool>>;
    using LoopSignal = oxa::Signal<oxa::DescArg2<void, Instance&, uint32_t>>;
    using FloatValue = Value<float, Interpolator<float>>;

    explicit Instance(Sound* sound);
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    ~Instance();

    // Each of these may delete the instance (the engine refused the request,
    // or it stopped for good): the caller must not use it afterwards.
    void Play();
    void PlayNoShuffle();
    void PlayOver();
    void Stop();
    void StopNow();

    void SetVolumeDistance(float v, float time) { m_VolumeDistance.Set(v, time); }
    void SetVolumeAi(float v, float time) { m_VolumeAi.Set(v, time); }
    void SetPitch(float v, float time) { m_Pitch.Set(v, time); }
    float GetVolumeDistance() const { return m_VolumeDistance.Get(); }
    float GetVolumeAi() const { return m_VolumeAi.Get(); }
    float GetPitch() const { return m_Pitch.Get(); }
    float GetVolumeVirtualPanning() const;
    float GetVolumeTotal() const { return GetVolumeAi() + GetVolumeDistance() + GetVolumeVirtualPanning(); }
    int32_t GetPanning() const;
    void SetPanning(VirtualPanning* panning) { m_Panning = panning; }
    VirtualPanning* GetVirtualPanning() const { return m_Panning; }

    Sound* GetSound() const { return m_Sound; }
    SND_tdhSoundRequest GetHandle() const { return m_Handle; }
    SND_tdhSoundObject GetObjectId() const { return reinterpret_cast<SND_tdhSoundObject>(this); }
    bool IsPlaying() const { return m_Playing; }
    float GetPosition() const { return m_Position; }
    float GetDelta() const { return m_Delta; }
    float GetTime() const { return m_Time; }
    int32_t GetNbLoop() const { return m_NbLoop; }
    void SetNbLoop(int32_t loops) { m_NbLoop = loops; }
    int32_t GetLoopCount() const { return m_LoopCount; }
    float GetFadeIn() const { return m_FadeIn; }
    void SetFadeIn(float seconds) { m_FadeIn = seconds; }
    float GetFadeOut() const { return m_FadeOut; }
    void SetFadeOut(float seconds) { m_FadeOut = seconds; }
    uint32_t GetFadeInCurve() const { return m_FadeInCurve; }
    uint32_t GetFadeOutCurve() const { return m_FadeOutCurve; }
    bool HasFadeIn() const { return m_FadeIn > 0.0f; }
    bool HasFadeOut() const { return m_FadeOut > 0.0f; }
    bool IsFadeIn() const { return m_FadeState == kFadingIn; }
    bool IsFadeOut() const { return m_FadeState == kFadingOut; }
    uint32_t GetFadeState() const { return m_FadeState; }
    const oxa::Vector3& GetPositionVector() const { return m_PositionVector; }
    bool GetVolumeOverwrite() const { return m_VolumeOverwrite; }
    void SetVolumeOverwrite(bool overwrite) { m_VolumeOverwrite = overwrite; }
    void SendSignal(bool send) { m_SendSignal = send; }
    bool IsSendingSignal() const { return m_SendSignal; }
    bool IsFollowing() const { return m_FrameSlot.IsEnabled(); }

    // Pausing is done on the engine object by the manager.
    void Pause(bool) {}
    bool IsPaused() const { return false; }

    EventSignal& GetPlaySignal() { return m_PlaySignal; }
    EventSignal& GetStopSignal() { return m_StopSignal; }
    PauseSignal& GetPauseSignal() { return m_PauseSignal; }
    EventSignal& GetBeginSignal() { return m_BeginSignal; }
    EventSignal& GetEndSignal() { return m_EndSignal; }
    LoopSignal& GetLoopSignal() { return m_LoopSignal; }
    EventSignal& GetFadeInSignal() { return m_FadeInSignal; }
    EventSignal& GetFadeOutSignal() { return m_FadeOutSignal; }
    TimeSignal& GetTimeSignal() { return m_TimeSignal; }

    // The frame step, run by the manager's frame signal while a request runs.
    void DoFrame(uint32_t elapsedMs, uint32_t frameNumber);

private:
    void ParamsShuffle();
    // Sends the request; false when the engine refused it and the sound has
    // deleted this instance.
    bool StartRequest(bool shuffle);
    void FirePlay();
    void FireStop();
    void FireBegin();
    void FireLoop(uint32_t loop);
    void FireFadeIn();
    void FireFadeOut();
    // Stops the requests PlayOver let go of and forgets them.
    void StopLetGoRequests();

    EventSignal m_PlaySignal;
    EventSignal m_StopSignal;
    PauseSignal m_PauseSignal;
    EventSignal m_BeginSignal;
    EventSignal m_EndSignal;
    LoopSignal m_LoopSignal;
    EventSignal m_FadeInSignal;
    EventSignal m_FadeOutSignal;
    TimeSignal m_TimeSignal;
    uint32_t m_FadeState = kStopped;
    int32_t m_NbLoop = 0;
    int32_t m_LoopCount = 0;
    float m_Position = 0.0f;
    float m_Delta = 0.0f;
    float m_Time = 0.0f;
    bool m_Playing = false;
    Sound* m_Sound;
    float m_FadeIn = 0.0f;
    float m_FadeOut = 0.0f;
    uint32_t m_FadeInCurve = 0;
    uint32_t m_FadeOutCurve = 0;
    FloatValue m_VolumeDistance;
    FloatValue m_VolumeAi;
    FloatValue m_Pitch;
    VirtualPanning* m_Panning = nullptr;
    oxa::Vector3 m_PositionVector{0.0f, 0.0f, 0.0f};
    SND_tdhSoundRequest m_Handle = INVALIDE_HANDLE;
    // Requests PlayOver let go of that may still be sounding.
    oxa::Vector<SND_tdhSoundRequest> m_LetGo;
    bool m_VolumeOverwrite = false;
    bool m_SendSignal = true;
    // Set while StopNow runs, so that a listener stopping this sound again
    // from the stop event does not stop (and delete) it twice.
    bool m_Stopping = false;
    oxa::DescArg2<void, uint32_t, uint32_t>::FunctionMember<Instance> m_FrameSlot;
};

} // namespace snd
