#pragma once

#include <ozm_ai_worldkit/OneShotFrame.h>
#include <ozm_ai_worldkit/OwnedVideoMarkers.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/String.h>

#include <cstdint>
#include <memory>

namespace snd {
class VirtualPanning;
}

namespace tavik {
class Resource;
struct VideoMarker;
} // namespace tavik

namespace ai {

class SoundDevice;

// The world-5 room of the sound device's displays. A live-action character
// on four panels talks to the player; left unsolved, the scene builds up to
// an explosion, and with the slider puzzle solved another ending plays.
// Either way the device is switched off, the power puzzle is reset, the
// camera turns to the drawer and three exits open. The sequence is a state
// machine kept in a state variable, so a save or a later visit resumes it.
// The node also gives the device its displays and places its sound between
// the two back panels.
class w5_z02_n030 : public Ai {
public:
    // The values of the state variable (1 and 7 are never produced).
    enum State : uint32_t {
        STATE_INTRODUCTION = 0,
        STATE_LOOK_AROUND = 2,
        STATE_PROMPT = 3,
        STATE_EXPLOSION = 4,
        STATE_SOLVED_ENDING = 5,
        STATE_SWITCHED_OFF = 6,
        STATE_OVER = 8
    };

    w5_z02_n030();
    ~w5_z02_n030() override;
    w5_z02_n030(const w5_z02_n030&) = delete;
    w5_z02_n030& operator=(const w5_z02_n030&) = delete;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;
    void ResResume() override;

    // The signed difference a - b of two yaws in degrees, in (-180, 180].
    static float YawDifference(float a, float b);
    // The slider video's frame for a saved position: truncate((last - 1) × x),
    // at least 1; x is held to [0, 1], not a number reading 0.
    static uint32_t SliderFrame(uint32_t lastFrame, float position);

    // Probes.
    uint32_t GetState() const { return m_state; }
    bool AreHotspotsEnabled() const { return m_hotspotsEnabled; }
    bool IsJustResumed() const { return m_justResumed; }
    bool GetPersonality() const { return m_personality; }
    const OwnedVideoMarkers& GetMarkers() const { return m_markers; }
    const snd::VirtualPanning* GetPanning() const { return m_panning.get(); }
    const Timer& GetReactionTimer() const { return m_reactionTimer; }
    const Timer& GetIntroTimer() const { return m_introTimer; }

private:
    void SetState(uint32_t state);
    void HotspotSwitch(bool enable, bool free);
    // Panel 1 to 4 shows the video, the others hide.
    void ShowPanel(uint32_t panel, ResPtr& video);
    void SwitchOff();
    void ResetPowerPuzzle();
    bool Advance();
    void RestartReactionTimer();
    void WatchCamera();
    void LookAtExplosion();
    void LookAtOther();
    void SetMode(uint32_t mode);
    void StartBlocks();

    void ApplyState();
    void OnCameraWatch(uint32_t timeStep, uint32_t frame);
    void OnReactionTimer(Timer& timer);
    void OnIntroTimer(Timer& timer);
    void OnLookAtEnd(const oxa::BasicString& name);
    void OnMarker(tavik::Resource* video, tavik::VideoMarker* marker, uint32_t index);
    void OnVideoEnd(tavik::Resource* video, uint32_t index);
    void OnHotspotEnter(tavik::Resource* hotspot, uint32_t index);
    void OnHotspotLeave(tavik::Resource* hotspot, uint32_t index);
    void OnHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop, uint32_t index);

    ResPtr m_firstTimeInNode;
    ResPtr m_soundPuzzleEnable;
    ResPtr m_soundPuzzleCompleted;
    ResPtr m_statusVariable;
    ResPtr m_hotspots[4];
    ResPtr m_oderinPanel[4];
    ResPtr m_oderinVideoIntro;
    ResPtr m_explosion;
    ResPtr m_oderinVideos[6];
    ResPtr m_soundDeviceRes;
    float m_soundDevice_volumeMultiplier = 1.0f;
    float m_soundDevice_panDelta = 64.0f;
    float m_soundDevice_panNoAngle = 0.0f;
    float m_soundDevice_volNoAttenuationAngle = 0.0f;
    float m_soundDevice_volFadeAngle = 0.0f;
    float m_soundDevice_volAttenuationMax = 0.0f;
    ResPtr m_signalFrontPannels[2];
    ResPtr m_signalFrontPannelsState[2];
    ResPtr m_signalBackPannels[2];
    ResPtr m_signalBackPannelsState[2];
    ResPtr m_sliderPannel;
    ResPtr m_sliderVideo;
    ResPtr m_sliderRail;
    ResPtr m_sliderPositionVariable;
    float m_sliderShutdownPosition = 0.5f;
    float m_sliderShutdownSpeed = 1.0f;
    uint32_t m_inactivityReactionTime = 10000;
    float m_lookAtSpeedFactor = 0.5f;
    float m_liveActionMinPitch = 30.0f;
    uint32_t m_explosionMarker = 135;
    uint32_t m_explosionCompletedMarker = 232;
    uint32_t m_lookAtTiroirMarker = 1200;
    uint32_t m_introLookAtMarker = 2220;
    uint32_t m_promptLookAtMarker = 258;
    ResPtr m_disableSFX;
    ResPtr m_offSFX;
    float m_lookAtTiroirPitch = -11.0f;
    float m_lookAtTiroirYaw = 202.0f;
    float m_lookAtTiroirspeed = 0.6f;
    uint32_t m_introWaitTime = 2000;

    uint32_t m_state = STATE_INTRODUCTION;
    float m_minPitch = 0.0f;
    SoundDevice* m_soundDevice = nullptr;
    std::unique_ptr<snd::VirtualPanning> m_panning;
    OwnedVideoMarkers m_markers;
    Timer m_reactionTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_introTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    OneShotFrame m_applyState;
    bool m_hotspotsEnabled = true;
    float m_referencePitch = 0.0f;
    float m_referenceYaw = 0.0f;
    bool m_justResumed = false;
    bool m_personality = false;
};

} // namespace ai
