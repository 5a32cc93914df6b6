#pragma once

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/RandomUniform.h>
#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
class VolmActor;
class VolmClip;
} // namespace tavik

namespace ai {

class AiDepthFlareScaling;
class AiSplinePath;
class w4_dreamworld_puzzle;

// The dream world of world 4. On a first visit a chain of voice lines plays
// while a light guide flies past, a background fades in, five travellers
// appear and vanish and the memories fly into their formation; then the
// player solves the memories puzzle. On a return visit one short line plays
// before the puzzle. Once solved the memories gather, two memory actors
// play and the player goes back to node 250 of zone 4. The amulet button
// leaves an unsolved puzzle.
class w4_dreamworld : public Ai {
public:
    // The voice lines, in the init file's order.
    enum Voice : uint32_t {
        P01, P02, P04, P05, P06, P08, P09, P10, P11, P12, P13, P14, P15, P16, P17, P18, P19,
        kVoices
    };
    // The waits before voice lines, in the init file's order.
    enum VoiceTick : uint32_t {
        TICK_START_TO_P01, TICK_P01_TO_P02, TICK_P02_TO_P04, TICK_P04_TO_P05, TICK_P05_TO_P06,
        TICK_P06_TO_P08, TICK_P08_TO_P09, TICK_P09_TO_P10, TICK_JAUNE_BAVEUX_TO_P11,
        TICK_FIRST_LOOK_AT_ILVANNE_TO_P12, TICK_P12_TO_P13, TICK_P13_TO_P14, TICK_P14_TO_P15,
        TICK_START_ANIM01_TO_P19,
        kVoiceTicks
    };
    // The travellers, in the order they are read and started.
    enum TravellerId : uint32_t { QTIPS, BLUE_GEO, TELEPORT, EXPLO_RECT, JAUNE_BAVEUX, kTravellers };

    // A traveller: its geometry (the jaune baveux's is an actor), the nodes
    // its look-at aims at, its particle systems with their renderers, its
    // fade and its two waits (to its appearance from the end of p05, then to
    // its departure).
    struct Traveller {
        static constexpr uint32_t kMost = 5;
        ResPtr geometry;
        ResPtr dummies[kMost];
        uint32_t dummyCount = 0;
        ResPtr systems[kMost];
        ResPtr renderers[kMost];
        uint32_t systemCount = 0;
        ResPtr interpolator;
        uint32_t appearTick = 0;
        uint32_t disappearTick = 0;
        Timer timer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    };

    w4_dreamworld();
    ~w4_dreamworld() override;
    w4_dreamworld(const w4_dreamworld&) = delete;
    w4_dreamworld& operator=(const w4_dreamworld&) = delete;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    virtual void OnFirstFrame(uint32_t deltaMs, uint32_t frameNumber);
    virtual void OnLightGuideFrame(uint32_t deltaMs, uint32_t frameNumber);

    void OnVoicePlay(Timer& timer, uint32_t voice);
    void OnVoiceStop(tavik::Resource* sound, uint32_t voice);
    void OnLightGuideTimer(Timer& timer);
    void OnLightGuidePathEnd(uint32_t pathIndex);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnFadeOutTimer(Timer& timer);
    void OnFirstMemoryPathEnd(uint32_t pathIndex);
    void OnFormationCompleted();
    void OnAmuletButtonPress(tavik::Resource* resource, bool& handled, bool& stop);
    void OnGameModeChanged(AiUserControls::GameMode mode);
    void OnPuzzleSolved();
    void OnMemoriesGathered();
    void OnMemory01FadeFinished(tavik::Resource* interpolator);
    void OnMemoryToWhiteTimer(Timer& timer);
    void OnMemoriesClipFinish(tavik::VolmActor* actor, tavik::VolmClip* clip);
    void OnMemories02ClipFinish(tavik::VolmActor* actor, tavik::VolmClip* clip);
    void OnMemory02FadeFinished(tavik::Resource* interpolator);

    // The travellers.
    void OnTravellerAppear(Timer& timer, uint32_t traveller);
    void OnTravellerDisappear(Timer& timer, uint32_t traveller);
    void OnBlueGeoCursorEnter(tavik::Resource* resource);
    void OnBlueGeoClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnTeleportClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnJauneBaveuxClipFinish(tavik::VolmActor* actor, tavik::VolmClip* clip);

    // What the tests read.
    ResPtr& GetVoice(uint32_t voice) { return m_voices[voice % kVoices]; }
    uint32_t GetVoiceTick(uint32_t tick) const { return m_voiceTicks[tick % kVoiceTicks]; }
    Traveller& GetTraveller(uint32_t traveller) { return m_travellers[traveller % kTravellers]; }
    const Timer& GetVoiceTimer() const { return m_voiceTimer; }
    w4_dreamworld_puzzle* GetPuzzle() const { return m_puzzle; }
    bool IsBlueGeoPaused() const { return m_blueGeoPaused; }
    float GetSavedMinPitch() const { return m_savedMinPitch; }
    float GetSavedMaxPitch() const { return m_savedMaxPitch; }

private:
    void ReadTravellers(InitStruct& init);
    void ArmVoice(uint32_t voice, uint32_t tick);
    void PlayVoice(uint32_t voice);
    void StartFirstVisit();
    void StartReturnVisit();
    void StartPuzzleWhenReady();
    void ShowLightGuide(bool visible);
    void StartBackgroundAndTravellers();
    void LeaveDreamWorld();
    void LookAtFirstMemory(const char* name, float speed);

    void HideTravellers();
    void ShowTraveller(uint32_t traveller, bool visible);
    void StartTravellers();
    void RandomizeParticleColour(ResPtr& system);

    ResPtr m_isDreamworldPuzzleFinish;
    ResPtr m_isDreamworldPuzzleFirstTime;
    ResPtr m_isEnteringTheDreamWorld;
    bool m_finished = false;
    bool m_firstTime = false;
    bool m_entering = false;
    oxa::RandomUniform m_travellerRandom{0};

    ResPtr m_lightGuide;
    ResPtr m_lightGuideMask;
    // Sparks 01, 02, then the orbital sparks 01, 02.
    ResPtr m_lightGuideSparks[4];
    ResPtr m_lightGuideOrbitalPosition[2];
    ResPtr m_lightGuideInterpolator;
    ResPtr m_aiSplinePathLightGuideResPtr;
    ResPtr m_aiDepthFlareScalingResPtr;
    // Read and kept: nothing uses it.
    ResPtr m_lightGuideVoice;
    AiSplinePath* m_lightGuideSpline = nullptr;
    AiDepthFlareScaling* m_depthFlare = nullptr;
    uint32_t m_timerLightGuideAppearanceTick = 10000;
    Timer m_lightGuideTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    ResPtr m_background;
    ResPtr m_interpolatorBackgroundFade;

    Traveller m_travellers[kTravellers];
    ResPtr m_hotspot_teleport;
    ResPtr m_traveller_jaune_baveux_appear_clip;
    ResPtr m_traveller_jaune_baveux_loop_clip;
    bool m_blueGeoPaused = false;

    uint32_t m_timerFromStartFadeOutBGToIlvanneTick = 10000;
    Timer m_fadeOutTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    ResPtr m_dreamWorldPuzzleResPtr;
    ResPtr m_memoriesAnimMac;
    ResPtr m_memoriesAnimClip;
    ResPtr m_memories02AnimMac;
    ResPtr m_memories02AnimClip;
    ResPtr m_interpolatorMemory01;
    ResPtr m_interpolatorMemory02;
    ResPtr m_commandBlockMemoryToWhite;
    w4_dreamworld_puzzle* m_puzzle = nullptr;
    float m_savedMinPitch = 0.0f;
    float m_savedMaxPitch = 0.0f;
    Timer m_memoryToWhiteTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    ResPtr m_amuletButton;
    ResPtr m_voices[kVoices];
    Timer m_voiceTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    uint32_t m_voiceTicks[kVoiceTicks] = {};
    bool m_formationLookDone = false;
    bool m_shapeDreamDone = false;
};

} // namespace ai
