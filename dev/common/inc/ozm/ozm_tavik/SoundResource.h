#pragma once

#include <ozm_tavik/Resource.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>

namespace snd {
class Instance;
class Sound;
} // namespace snd

namespace tavik {

class NevraNodeResource;

// One designed sound of the sound layer in the resource tree, so that the
// logic addresses it by path, plays it, orients it in the panorama and
// hears its play, stop and loop events. The sound belongs to the sound
// layer's loader.
//
// A video's clock reads its soundtrack through the four clock calls
// (IsSoundPlaying, LastInstancePosition, GetResetFrame and Reset); they are
// virtual so that a test can script a soundtrack.
class SoundResource : public Resource {
public:
    using SoundSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;
    using SoundLoopSignal = oxa::Signal<oxa::DescArg2<void, Resource*, uint32_t>, 1>;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_version = 1;
    // Panning works in degrees, node orientations in radians.
    static constexpr float kRadiansToDegrees = 57.29578f;

    SoundSignal SignalPlay;
    SoundSignal SignalStop;
    SoundLoopSignal SignalLoop;

    SoundResource(const char* name, snd::Sound* sound);
    ~SoundResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }

    snd::Sound* GetSound() const { return m_Sound; }
    void Play();
    void PlayOver();
    void Stop();

    // --- The clock a video follows.
    virtual bool IsSoundPlaying() const;
    // The last instance's play position and the change it measured at its
    // last update, both in seconds; position -1 when unknown.
    virtual void LastInstancePosition(float& position, float& delta) const;
    // Restarts the sound, at most once per engine frame.
    virtual void Reset();
    uint32_t GetResetFrame() const { return m_ResetFrame; }

    // --- Orientation: by a node, a fixed yaw or a random yaw.
    void SetOrientationNode(NevraNodeResource* node);
    NevraNodeResource* GetOrientationNode() const { return m_Node; }
    void SetOrientationYaw(float yaw);
    void SetOrientationYawRandom(float min, float max);
    void ResetInitialOrientationYaw();
    void OnSoundDoFrame(float elapsedSeconds);

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t Version() { return ms_version; }

private:
    using EventSlot = oxa::Signal<oxa::DescArg2<void, snd::Sound&, snd::Instance&>>::Descriptor::FunctionMember<SoundResource>;
    using LoopSlot =
        oxa::Signal<oxa::DescArg3<void, snd::Sound&, snd::Instance&, uint32_t>>::Descriptor::FunctionMember<SoundResource>;
    using TimeSlot = oxa::Signal<oxa::DescArg1<void, float>>::Descriptor::FunctionMember<SoundResource>;
    using NodeDeleteSlot = DeleteSignal::Descriptor::FunctionMember<SoundResource>;

    void OnSoundPlay(snd::Sound& sound, snd::Instance& instance);
    void OnSoundStop(snd::Sound& sound, snd::Instance& instance);
    void OnSoundLoop(snd::Sound& sound, snd::Instance& instance, uint32_t count);
    void OnNevraNodeDelete(Resource* node);
    // Forgets the orienting node and gives the panning its initial yaw back.
    void Detach();

    snd::Sound* m_Sound = nullptr;
    NevraNodeResource* m_Node = nullptr;
    uint32_t m_ResetFrame = 0;
    EventSlot m_PlaySlot;
    EventSlot m_StopSlot;
    LoopSlot m_LoopSlot;
    TimeSlot m_FrameSlot;
    NodeDeleteSlot m_NodeDeleteSlot;
};

} // namespace tavik
