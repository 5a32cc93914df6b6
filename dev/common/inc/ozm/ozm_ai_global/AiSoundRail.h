#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>
#include <list>
#include <utility>
#include <vector>

namespace tavik {
class Resource;
}

namespace ai {

// Sound for something dragged along a cursor rail while a video follows
// it: a looping sound over a range of frames whose volume follows the
// speed of the drag, one-shot sounds at given frames forwards and
// backwards, and after release a run whose loudness follows the frames it
// has to play. It only listens to the rail and the video.
class AiSoundRail : public Ai {
public:
    static constexpr float kSilence = -96.0f;

    struct SoundFrame {
        uint32_t m_frame = 1;
        ResPtr m_sound;
        void Serialize(InitStruct& init);
    };
    using SoundFrames = std::vector<SoundFrame>;

    static Ai* Create();
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }

    ~AiSoundRail() override;
    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    uint32_t GetLoopingStart() const { return m_startFrame; }
    uint32_t GetLoopingEnd() const { return m_endFrame; }
    ResPtr& GetLooping() { return m_sound; }
    ResPtr& GetHotspot() { return m_hotspotRail; }
    ResPtr& GetRail() { return m_rail; }
    ResPtr& GetVideo() { return m_video; }
    float GetDeplacementTolerence() const { return m_deplacementTolerence; }
    float GetDistanceVolumeMax() const { return m_distanceVolumeMax; }
    float GetVolumeMinSlow() const { return m_volumeMinSlow; }
    uint32_t GetFrameMaxVolume() const { return m_nbFrameMaxVolume; }
    SoundFrames::iterator BeginForward() { return m_forward.begin(); }
    SoundFrames::iterator EndForward() { return m_forward.end(); }
    SoundFrames::iterator BeginBackward() { return m_backward.begin(); }
    SoundFrames::iterator EndBackward() { return m_backward.end(); }

    // Stores the flag and turns the frame handler off either way; while set,
    // only a grab turns it on, for the drag.
    void BlockFrameChange(bool block);

    // The volume of the loop and the one-shots now, in decibels.
    float GetCurrentVolume() const { return m_volume; }
    bool IsSilenced() const { return m_silenced; }

    // The volume laws, held to [-96, 0] dB. The drag's follows the distance
    // moved over the window; the run's the frames left to play after a
    // release.
    float DragVolume(float distance) const;
    float RunVolume(uint32_t frames) const;

    static const ozm_base::Class ms_class;

private:
    void OnRailGrab(tavik::Resource* rail);
    void OnRailReleased(tavik::Resource* rail, float value);
    void OnRailControlPointChanged(tavik::Resource* rail, float value);
    void OnLastFrame(tavik::Resource* resource);
    void OnEngineDoFrameStart(uint32_t elapsed, uint32_t frame);
    void OnEngineDoFrame(uint32_t elapsed, uint32_t frame);
    void OnFrameChange(tavik::Resource* video, uint32_t frame);

    void PlaySound(ResPtr& handle);
    static void SetVolumeWithTime(ResPtr& handle, float volume, float time);
    static bool IsPlaying(ResPtr& handle);
    void CountDistanceOnRail();
    void FadeOutLoop();
    void EnableFrameChange(bool enable);
    void PlayOneShot(SoundFrame& item);

    uint32_t m_startFrame = 1;
    uint32_t m_endFrame = 1;
    ResPtr m_sound;
    ResPtr m_hotspotRail;
    ResPtr m_rail;
    ResPtr m_video;
    float m_deplacementTolerence = 0.04f;
    float m_distanceVolumeMax = 0.08f;
    float m_volumeMinSlow = -20.0f;
    uint32_t m_nbFrameMaxVolume = 10;
    SoundFrames m_forward;
    SoundFrames m_backward;

    uint32_t m_beforePlayOver = 0;
    float m_fadeInValue = 0.0f;
    float m_fadeOutValue = 0.0f;
    uint32_t m_timeCheckDistance = 0;

    float m_halfVolumeMin = -10.0f;
    float m_position = 0.0f;
    float m_latestPosition = 0.0f;
    float m_volume = 0.0f;
    uint32_t m_lastFrame = 1;
    // Newest first: elapsed milliseconds and distance moved.
    std::list<std::pair<uint32_t, float>> m_samples;
    uint64_t m_timeSum = 0;
    float m_distanceSum = 0.0f;
    bool m_grabbed = false;
    bool m_releasePending = false;
    bool m_silenced = false;
    bool m_firstPlay = true;
    bool m_blockFrameChange = false;
};

} // namespace ai
