#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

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

// The dream world's final sequence. The node the player came from chooses
// the visit: from node 330 the world fades in, the light guide travels its
// path, a chain of fourteen sounds plays and Corvath appears and comes
// close; from node 310 he comes back while his first tentacles dissolve;
// from node 320 he dies, Ilvanne dies and the good black hole takes the
// player out to node 330. Each sound of a chain waits for the end of the
// one before it; the come-close ends in a white flash and the final
// puzzle's state chooses node 310 or 320.
class w4_dreamworld_final_part_a : public Ai {
public:
    // The chains' sounds, in the order they play: chain A (its fifth sound
    // is p04, after p05), chain B, chain C.
    static constexpr uint32_t kChainASounds = 14;
    static constexpr uint32_t kChainBSounds = 3;
    static constexpr uint32_t kChainCSounds = 4;
    static constexpr uint32_t kChainSlots = kChainASounds + kChainBSounds + kChainCSounds;
    static constexpr uint32_t kFirstSlotB = kChainASounds;
    static constexpr uint32_t kFirstSlotC = kFirstSlotB + kChainBSounds;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnFirstFrame(uint32_t step, uint32_t frame);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnAnimClipFinished(tavik::VolmActor* anim, tavik::VolmClip* clip);
    void OnLightGuidePathEnd(uint32_t path);

    void OnLightGuideAppear(Timer& timer);
    void OnIlvanneDie(Timer& timer);
    void OnBackgroundFadeIn(Timer& timer);
    void OnWhiteFlash(Timer& timer);
    void OnBlackHoleBadFadeOut(Timer& timer);
    void OnSwooshFadeOut(Timer& timer);
    void OnShowCorvath(Timer& timer);
    void OnCorvathDie(Timer& timer);
    // The chains: the player of a slot's sound on the shared sound timer,
    // and the arming step after it, on that sound's stop.
    void OnChainPlay(Timer& timer, uint32_t slot);
    void OnChainSoundStop(tavik::Resource* sound, uint32_t slot);

    const oxa::BasicString& GetLastNode() const { return m_last_node; }
    const Timer& GetSoundTimer() const { return m_timer_sound; }
    // The slot whose sound the sound timer plays next.
    uint32_t GetArmedSlot() const { return m_armedSlot; }
    // The chain slot's sound and the tick counted before it.
    ResPtr& SlotSound(uint32_t slot);
    uint32_t SlotTick(uint32_t slot) const;

private:
    enum class From : uint8_t { Other, Entry, PartB, PartC };

    void ShowLightGuide(bool on);
    void ShowIlvanne(bool on);
    void ShowCorvath(bool on);
    void PlaceLightGuideOnReturnPath();
    void ArmChain(uint32_t slot);
    void ArmTimer(Timer& timer, void (w4_dreamworld_final_part_a::*handler)(Timer&), uint32_t tick);
    void StartBlock(const char* name);
    void StartBlock(ResPtr& block);

    void ActivateBackdrop();
    void ActivateLightGuide();
    void ActivateCorvath();
    void ActivateIlvanne();
    void ActivateWhiteFlash();
    void ActivateBlackHoles();
    void ActivateSwooshes();
    void ConnectChainStops();

    // Set on activation.
    oxa::BasicString m_last_node;
    From m_from = From::Other;
    AiSplinePath* m_spline_path = nullptr;
    AiDepthFlareScaling* m_depth_flare_scaling = nullptr;
    uint32_t m_armedSlot = kChainSlots;

    Timer m_timer_light_guide{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_timer_corvath_die_to_ilvanne_die{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_timer_dream_world_fade_in{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_timer_come_close_to_white_flash{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_timer_black_hole_bad_fade_out{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_timer_before_swoosh_fade_out{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_timer_sound{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_timer_show_corvath{1000, false, Timer::TIMER_TYPE_CONTEXT};

    // The init file, in its order.
    ResPtr m_final_puzzle_state_variable;
    ResPtr m_lightGuide;
    ResPtr m_lightGuideMask;
    ResPtr m_lightGuideSparks[4];
    ResPtr m_lightGuideSparksRenderer[4];
    ResPtr m_lightGuideOrbitalPosition[2];
    ResPtr m_lightGuideInterpolator;
    ResPtr m_lightGuideSparkInterpolator;
    uint32_t m_timerLightGuideAppearanceTick = 10000;
    ResPtr m_aiSplinePathLightGuideResPtr;
    ResPtr m_aiDepthFlareScalingResPtr;
    ResPtr m_ilvanne_anim;
    ResPtr m_ilvanne_clip_die;
    ResPtr m_ilvanne_core;
    float m_ilvanne_pitch = 0.0f;
    float m_ilvanne_yaw = 0.0f;
    uint32_t m_timerTickCorvathDieToIlvanneDie = 1000;
    ResPtr m_corvath_anim;
    ResPtr m_corvath_body;
    ResPtr m_corvath_ilvanne_core;
    float m_pitch_corvath = -1.0f;
    float m_yaw_corvath = 271.0f;
    float m_little_joy_ride_pitch = -1.0f;
    float m_little_joy_ride_yaw = 271.0f;
    float m_pitch_corvath_mouth = -1.0f;
    float m_yaw_corvath_mouth = 271.0f;
    ResPtr m_corvath_clip_appear;
    ResPtr m_corvath_clip_loiter;
    ResPtr m_corvath_clip_comeclose;
    ResPtr m_corvath_clip_goback;
    ResPtr m_corvath_clip_die;
    ResPtr m_corvathInterpolator;
    ResPtr m_corvath_tenticle[5];
    ResPtr m_command_block_corvath_explosion;
    ResPtr m_background;
    ResPtr m_interpolatorBackgroundFade;
    uint32_t m_timerDreamWorldFadeInTick = 10000;
    ResPtr m_whiteFlashOverlay;
    ResPtr m_whiteFlashFadeInterpolator;
    uint32_t m_timerTickCorvathComeCloseToWhiteFlash = 2000;
    ResPtr m_blackHoleGood;
    ResPtr m_blackHoleGood_clip;
    float m_blackHoleGood_pitch = 0.0f;
    float m_blackHoleGood_yaw = 0.0f;
    ResPtr m_blackHoleBad;
    ResPtr m_blackHoleGoodInterpolator;
    ResPtr m_blackHoleBadInterpolator;
    uint32_t m_timerTickBlackHoleBadFadeOut = 2000;
    ResPtr m_swoosh[5];
    ResPtr m_swooshInterpolatorFade;
    uint32_t m_timerTickBeforeSwooshFadeOut = 2000;
    ResPtr m_sound_a[kChainASounds];
    // StartNodeToP01, P01ToP02, P02ToP03, P03ToP05, P05ToP04,
    // P04ToShowCorvath, P04ToP06, then P06ToP07 to P13ToP14.
    uint32_t m_tick_a[15] = {};
    ResPtr m_sound_b[kChainBSounds];
    uint32_t m_tick_b[kChainBSounds] = {};
    ResPtr m_sound_c[kChainCSounds];
    // PartCStartToCorvathDie, PartCCorvathDieToP01, then P01ToP02 to
    // P03ToP04.
    uint32_t m_tick_c[5] = {};
};

} // namespace ai
