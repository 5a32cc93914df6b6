/*
 * Runs a scripted sequence in which each event starts the next: timers play sounds, a sound's stop
 * arms its successor, camera turns report back by name, and finished clips choose the following
 * step. OnActivate derives the pass from the node the player came from: first entry with chain A,
 * a return with chain B, or a return with Corvath's death and chain C. Activation pauses clips and
 * readies timers that later handlers resume or start. The come-close clip leads to node 310 or
 * 320, and the good black hole's clip to node 330.
 */
#include <ozm_ai_w4/w4_dreamworld_final_part_a.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_global/AiDepthFlareScaling.h>
#include <ozm_ai_global/AiSplinePath.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Flare.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/PixelEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Warning.h>

#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>

#include <base/Exception.h>

#include <cstdio>
#include <string>

namespace ai {

namespace {

constexpr uint32_t kDreamworldFinalPartAFrameLevel = 5;
constexpr float kDreamworldFinalPartALookAtSpeed = 0.7f;
// The light guide is placed by one short frame of its path.
constexpr uint32_t kPlacementStepMs = 10;
constexpr float kCoreOrbitLow = 15.0f;
constexpr float kCoreOrbitHigh = 16.0f;
// Additive blending (source alpha, one).
constexpr int32_t kBlendSource = 5;
constexpr int32_t kBlendDestination = 2;

// These names are resolved to resources only when StartBlock is called, so a wrong name shows up
// as a warning during the sequence, not at load.
constexpr const char* kBlockComeCloseAndGoBack = "w4_z06_n260.snd_corvath_come_close_and_go_back";
constexpr const char* kBlockCorvathStop = "w4_z06_n260.snd_corvath_stop";
constexpr const char* kBlockCorvathStart = "w4_z06_n260.snd_corvath_start";
constexpr const char* kBlockJoyrideStart = "w4_z06_n260.snd_little_joyride_start";
constexpr const char* kBlockJoyrideEnd = "w4_z06_n260.snd_little_joyride_end";
constexpr const char* kBlockArmDisappear = "w4_z06_n260.snd_corvath_arm_disapear";
constexpr const char* kBlockVortexStart = "w4_z06_n260.snd_vortex_start";
constexpr const char* kBlockBlackHoleGoodComeClose = "w4_z06_n260.snd_black_hole_good_come_close";

constexpr const char* kEnteringDreamWorld = "global.state.dream_world_puzzle.isEnteringTheDreamWorld";

// Chain A's slot 4 is p04, whose end also brings Corvath; chain B's first
// sound dissolves the first two tentacles.
constexpr uint32_t kSlotP04 = 4;
// Each last slot is one below the next chain's first. OnChainSoundStop catches these slots by
// name; its default case would otherwise run on from one chain into the next.
constexpr uint32_t kLastSlotA = w4_dreamworld_final_part_a::kFirstSlotB - 1;
constexpr uint32_t kLastSlotB = w4_dreamworld_final_part_a::kFirstSlotC - 1;
constexpr uint32_t kLastSlotC = w4_dreamworld_final_part_a::kChainSlots - 1;
// Chain A plays p05 before p04: the sound of each slot.
constexpr uint32_t kChainAOrder[w4_dreamworld_final_part_a::kChainASounds] = {0, 1, 2, 4, 3, 5, 6,
                                                                              7, 8, 9, 10, 11, 12, 13};
constexpr uint32_t kTickShowCorvath = 5;
constexpr uint32_t kTickCorvathDie = 0;

// The path's frame is its own: this reaches it to place the light guide.
struct SplineFrame : AiSplinePath {
    using AiSplinePath::OnDoFrame;
};

// Pads to two digits, as the init keys expect: "m_swoosh" with 1 gives "m_swoosh01", and
// "m_sound_p" with 10 gives "m_sound_p10".
std::string Numbered(const char* base, uint32_t number)
{
    char text[8];
    std::snprintf(text, sizeof(text), "%02u", number);
    return std::string(base) + text;
}

// One part of the activation: what a missing or unfit resource raises is
// reported and ends that part only.
template <class Part>
void Guarded(const char* part, Part&& run)
{
    // Only oxa::Exception is caught. What the part did before the throw stays done and the rest of
    // it is skipped, so steps that must not depend on each other belong in separate calls.
    try {
        run();
    } catch (const oxa::Exception& error) {
        AI_WARNING("w4_dreamworld_final_part_a: %s skipped: %s", part, error.GetReason());
    }
}

// Animation 0 of a fade interpolator is the fade in, animation 1 the fade out. The alpha is set to
// zero before the interpolator starts, so the geometry does not show at full strength when it
// becomes visible.
void FadeIn(ResPtr& geometry, ResPtr& interpolator, bool vertexAlpha)
{
    GeometrySetVisibility(geometry, true);
    GeometrySetBlendAlpha(geometry, 0.0f);
    if (vertexAlpha)
        GeometryModulateVertexDiffuseAlpha(geometry, 0.0f);
    InterpolatorVolmCurrentAnim(interpolator, 0);
    InterpolatorReset(interpolator);
    InterpolatorPlay(interpolator);
}

// The geometry stays visible as it fades out.
void FadeOut(ResPtr& geometry, ResPtr& interpolator, bool vertexAlpha)
{
    GeometrySetBlendAlpha(geometry, 1.0f);
    if (vertexAlpha)
        GeometryModulateVertexDiffuseAlpha(geometry, 1.0f);
    InterpolatorVolmCurrentAnim(interpolator, 1);
    InterpolatorReset(interpolator);
    InterpolatorPlay(interpolator);
}

// The animation is selected before the reset, so that the reset applies to the one about to play.
void PlayAnimation(ResPtr& interpolator, uint32_t animation)
{
    InterpolatorVolmCurrentAnim(interpolator, animation);
    InterpolatorReset(interpolator);
    InterpolatorPlay(interpolator);
}

// The name is more than a label: OnEndOfLookAt receives it when the turn ends and compares it as
// text. A name without a branch there, such as "lookat_ilvanne", turns the camera and has no
// further effect.
void LookAt(const char* name, float yaw, float pitch, float speed = kDreamworldFinalPartALookAtSpeed)
{
    OrientationLookAt(name, yaw, pitch, speed, nullptr);
}

void SetMode(AiUserControls::GameMode mode) { w4::SetGameMode(mode); }

// A clip that does not resolve matches nothing, not even a null finished clip.
bool IsClip(ResPtr& clip, const tavik::Resource* finished) { return clip.Exist() && clip.GetPtr() == finished; }

// Scrolls a tentacle's texture out of sight along v.
void ScrollAway(ResPtr& tentacle, uint32_t milliseconds)
{
    PfxScrollUvTo(tentacle, 1, false, true, 0.0f, 0.5f, milliseconds);
}

} // namespace

Ai* w4_dreamworld_final_part_a::Create() { return CreateLogic<w4_dreamworld_final_part_a>(); }

// Maps one running slot number over three arrays, so a single timer and a single stop handler
// serve all chains. Slot 3 gives m_sound_a[4], which is p05, and slot 4 gives m_sound_a[3], which
// is p04. A slot past the end is clamped to chain C's last sound.
ResPtr& w4_dreamworld_final_part_a::SlotSound(uint32_t slot)
{
    if (slot < kFirstSlotB)
        return m_sound_a[kChainAOrder[slot]];
    if (slot < kFirstSlotC)
        return m_sound_b[slot - kFirstSlotB];
    return m_sound_c[(slot < kChainSlots ? slot : kLastSlotC) - kFirstSlotC];
}

// Gives the wait before a slot's sound. Slot 4 reads m_tick_a[4], "P05ToP04"; slot 5 reads
// m_tick_a[6], "P04ToP06", stepping over index 5, which times Corvath's appearance. Chain C's
// first slot likewise reads m_tick_c[1], because index 0 times his death.
uint32_t w4_dreamworld_final_part_a::SlotTick(uint32_t slot) const
{
    // Chain A's ticks hold "P04ToShowCorvath" before "P04ToP06"; chain C's
    // start with the wait before Corvath's death.
    if (slot < kSlotP04 + 1)
        return m_tick_a[slot];
    if (slot < kFirstSlotB)
        return m_tick_a[slot + 1];
    if (slot < kFirstSlotC)
        return m_tick_b[slot - kFirstSlotB];
    return m_tick_c[(slot < kChainSlots ? slot : kLastSlotC) - kFirstSlotC + 1];
}

void w4_dreamworld_final_part_a::OnLoadInitStruct(InitStruct& init)
{
    const ResPtr none("NULL");
    const auto text = [&](const std::string& key, ResPtr& member) { init.ReadMember(key.c_str(), member, none); };
    text("m_final_puzzle_state_variable", m_final_puzzle_state_variable);
    text("m_lightGuide", m_lightGuide);
    text("m_lightGuideMask", m_lightGuideMask);
    for (uint32_t i = 0; i < 2; ++i)
        text(Numbered("m_lightGuideSparks", i + 1), m_lightGuideSparks[i]);
    // The orbital sparks take places 2 and 3 of the same array, so the loops that show, start and
    // stop sparks cover both kinds.
    for (uint32_t i = 0; i < 2; ++i)
        text(Numbered("m_lightGuideSparksOrbital", i + 1), m_lightGuideSparks[i + 2]);
    // The suffix follows the number: the first key is "m_lightGuideSparks01Renderer".
    for (uint32_t i = 0; i < 2; ++i)
        text(Numbered("m_lightGuideSparks", i + 1) + "Renderer", m_lightGuideSparksRenderer[i]);
    for (uint32_t i = 0; i < 2; ++i)
        text(Numbered("m_lightGuideSparksOrbital", i + 1) + "Renderer", m_lightGuideSparksRenderer[i + 2]);
    for (uint32_t i = 0; i < 2; ++i)
        text(Numbered("m_lightGuideOrbitalPosition", i + 1), m_lightGuideOrbitalPosition[i]);
    text("m_lightGuideInterpolator", m_lightGuideInterpolator);
    text("m_lightGuideSparkInterpolator", m_lightGuideSparkInterpolator);
    init.ReadMember("m_timerLightGuideAppearanceTick", m_timerLightGuideAppearanceTick, 10000u);
    text("m_aiSplinePathLightGuideResPtr", m_aiSplinePathLightGuideResPtr);
    text("m_aiDepthFlareScalingResPtr", m_aiDepthFlareScalingResPtr);
    text("m_ilvanne_anim", m_ilvanne_anim);
    text("m_ilvanne_clip_die", m_ilvanne_clip_die);
    text("m_ilvanne_core", m_ilvanne_core);
    init.ReadMember("m_ilvanne_pitch", m_ilvanne_pitch, 0.0f);
    init.ReadMember("m_ilvanne_yaw", m_ilvanne_yaw, 0.0f);
    init.ReadMember("m_timerTickCorvathDieToIlvanneDie", m_timerTickCorvathDieToIlvanneDie, 1000u);
    text("m_corvath_anim", m_corvath_anim);
    text("m_corvath_body", m_corvath_body);
    text("m_corvath_ilvanne_core", m_corvath_ilvanne_core);
    init.ReadMember("m_pitch_corvath", m_pitch_corvath, -1.0f);
    init.ReadMember("m_yaw_corvath", m_yaw_corvath, 271.0f);
    init.ReadMember("m_little_joy_ride_pitch", m_little_joy_ride_pitch, -1.0f);
    init.ReadMember("m_little_joy_ride_yaw", m_little_joy_ride_yaw, 271.0f);
    init.ReadMember("m_pitch_corvath_mouth", m_pitch_corvath_mouth, -1.0f);
    init.ReadMember("m_yaw_corvath_mouth", m_yaw_corvath_mouth, 271.0f);
    text("m_corvath_clip_appear", m_corvath_clip_appear);
    text("m_corvath_clip_loiter", m_corvath_clip_loiter);
    text("m_corvath_clip_comeclose", m_corvath_clip_comeclose);
    text("m_corvath_clip_goback", m_corvath_clip_goback);
    text("m_corvath_clip_die", m_corvath_clip_die);
    text("m_corvathInterpolator", m_corvathInterpolator);
    for (uint32_t i = 0; i < 5; ++i)
        text(Numbered("m_corvath_tenticle", i + 1), m_corvath_tenticle[i]);
    text("m_command_block_corvath_explosion", m_command_block_corvath_explosion);
    text("m_background", m_background);
    text("m_interpolatorBackgroundFade", m_interpolatorBackgroundFade);
    init.ReadMember("m_timerDreamWorldFadeInTick", m_timerDreamWorldFadeInTick, 10000u);
    text("m_whiteFlashOverlay", m_whiteFlashOverlay);
    text("m_whiteFlashFadeInterpolator", m_whiteFlashFadeInterpolator);
    init.ReadMember("m_timerTickCorvathComeCloseToWhiteFlash", m_timerTickCorvathComeCloseToWhiteFlash, 2000u);
    text("m_blackHoleGood", m_blackHoleGood);
    text("m_blackHoleGood_clip", m_blackHoleGood_clip);
    init.ReadMember("m_blackHoleGood_pitch", m_blackHoleGood_pitch, 0.0f);
    init.ReadMember("m_blackHoleGood_yaw", m_blackHoleGood_yaw, 0.0f);
    text("m_blackHoleBad", m_blackHoleBad);
    text("m_blackHoleGoodInterpolator", m_blackHoleGoodInterpolator);
    text("m_blackHoleBadInterpolator", m_blackHoleBadInterpolator);
    init.ReadMember("m_timerTickBlackHoleBadFadeOut", m_timerTickBlackHoleBadFadeOut, 2000u);
    for (uint32_t i = 0; i < 5; ++i)
        text(Numbered("m_swoosh", i + 1), m_swoosh[i]);
    text("m_swooshInterpolatorFade", m_swooshInterpolatorFade);
    init.ReadMember("m_timerTickBeforeSwooshFadeOut", m_timerTickBeforeSwooshFadeOut, 2000u);
    for (uint32_t i = 0; i < kChainASounds; ++i)
        text(Numbered("m_sound_p", i + 1), m_sound_a[i]);
    // The order of these names is a contract with SlotTick and kTickShowCorvath, which address the
    // waits by index. A name moved or inserted here shifts the later waits onto the wrong sounds.
    const char* const ticksA[] = {"StartNodeToP01", "P01ToP02", "P02ToP03", "P03ToP05", "P05ToP04",
                                  "P04ToShowCorvath", "P04ToP06", "P06ToP07", "P07ToP08", "P08ToP09",
                                  "P09ToP10", "P10ToP11", "P11ToP12", "P12ToP13", "P13ToP14"};
    for (uint32_t i = 0; i < 15; ++i)
        init.ReadMember((std::string("m_timerTick") + ticksA[i]).c_str(), m_tick_a[i], 10000u);
    for (uint32_t i = 0; i < kChainBSounds; ++i)
        text(Numbered("m_sound_partB_p", i + 1), m_sound_b[i]);
    const char* const ticksB[] = {"StartNodeToPartBP01", "PartBP01ToP02", "PartBP02ToP03"};
    for (uint32_t i = 0; i < kChainBSounds; ++i)
        init.ReadMember((std::string("m_timerTick") + ticksB[i]).c_str(), m_tick_b[i], 1000u);
    for (uint32_t i = 0; i < kChainCSounds; ++i)
        text(Numbered("m_sound_partC_p", i + 1), m_sound_c[i]);
    // Index 0 is the wait OnCorvathDie is armed with; the other four precede chain C's sounds.
    const char* const ticksC[] = {"PartCStartToCorvathDie", "PartCCorvathDieToP01", "PartCP01ToP02", "PartCP02ToP03",
                                  "PartCP03ToP04"};
    for (uint32_t i = 0; i < 5; ++i)
        init.ReadMember((std::string("m_timerTick") + ticksC[i]).c_str(), m_tick_c[i], 1000u);
}

// Connects the handler before starting, and resets so that a timer used before begins its full
// wait again. The handlers stop their timer themselves, which makes each wait fire once.
void w4_dreamworld_final_part_a::ArmTimer(Timer& timer, void (w4_dreamworld_final_part_a::*handler)(Timer&),
                                          uint32_t tick)
{
    Connect(timer, this, handler);
    timer.SetTick(tick);
    timer.Reset();
    timer.Start();
}

// The first half of a chain's cycle: this waits, OnChainPlay plays the sound, and OnChainSoundStop
// arms the next slot when the sound stops. The wait therefore counts from the end of the previous
// sound, not from its start.
void w4_dreamworld_final_part_a::ArmChain(uint32_t slot)
{
    // One player at a time on the shared timer: connecting it again with
    // the next slot replaces the previous player.
    m_armedSlot = slot;
    ConnectWithUserData(m_timer_sound, this, &w4_dreamworld_final_part_a::OnChainPlay, slot);
    m_timer_sound.SetTick(SlotTick(slot));
    m_timer_sound.Reset();
    m_timer_sound.Start();
}

void w4_dreamworld_final_part_a::StartBlock(const char* name)
{
    // The overload below takes a non-const reference, so the resource needs a named variable
    // rather than a temporary.
    ResPtr block(name);
    StartBlock(block);
}

void w4_dreamworld_final_part_a::StartBlock(ResPtr& block)
{
    // A sound block the node lacks is reported; the sequence goes on.
    Guarded("a command block", [&block] { CommandBlockStart(block); });
}

// Switches geometry, particle systems and the depth flare together. The flare logic is optional,
// and both uses of it check the pointer.
void w4_dreamworld_final_part_a::ShowLightGuide(bool on)
{
    GeometrySetVisibility(m_lightGuide, on);
    GeometrySetVisibility(m_lightGuideMask, on);
    for (ResPtr& sparks : m_lightGuideSparks)
        GeometrySetVisibility(sparks, on);
    if (m_depth_flare_scaling)
        GeometrySetVisibility(m_depth_flare_scaling->GetFlare(), on);
    // The orbital position nodes are hidden in both directions; the call is the non-recursive one,
    // so it is aimed at the node itself and not at what hangs below it.
    for (ResPtr& position : m_lightGuideOrbitalPosition)
        GeometrySetVisibilityNotRecursive(position, false);
    for (ResPtr& sparks : m_lightGuideSparks) {
        if (on)
            ParticleSystemStart(sparks);
        else
            ParticleSystemStop(sparks);
    }
    if (!m_depth_flare_scaling)
        return;
    if (on)
        m_depth_flare_scaling->Start();
    else
        m_depth_flare_scaling->Stop();
}

void w4_dreamworld_final_part_a::ShowIlvanne(bool on)
{
    GeometrySetVisibility(m_ilvanne_anim, on);
    GeometrySetVisibility(m_ilvanne_core, on);
}

// Includes the core inside Corvath, so a caller that wants him without it must hide the core again
// afterwards, as OnShowCorvath does.
void w4_dreamworld_final_part_a::ShowCorvath(bool on)
{
    GeometrySetVisibility(m_corvath_anim, on);
    GeometrySetVisibility(m_corvath_body, on);
    GeometrySetVisibility(m_corvath_ilvanne_core, on);
}

// Moves the light guide to the start of path 1 without letting it travel: the path is started,
// advanced by a single 10 ms frame and stopped. Without that frame, selecting the path would not
// yet have run its placement code.
void w4_dreamworld_final_part_a::PlaceLightGuideOnReturnPath()
{
    if (!m_spline_path)
        return;
    m_spline_path->SetCurrentPath(1);
    m_spline_path->Start();
    (m_spline_path->*(&SplineFrame::OnDoFrame))(kPlacementStepMs, EngineGetCurrentFrameNumber());
    m_spline_path->Stop();
}

void w4_dreamworld_final_part_a::OnActivate()
{
    ContextGetLastNode(m_last_node);
    const std::string last = m_last_node.c_str();
    // Arriving from "w4_z06_n310" gives PartB and from "w4_z06_n320" gives PartC. An unlisted node
    // gives Other, which arms no sound chain.
    m_from = last == "w4_z06_n330"   ? From::Entry
             : last == "w4_z06_n310" ? From::PartB
             : last == "w4_z06_n320" ? From::PartC
                                     : From::Other;
    m_armedSlot = kChainSlots;
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_dreamworld_final_part_a::OnEndOfLookAt);
    // The game mode is left to the first frame, after the whole activation has run; OnFirstFrame
    // removes this connection itself.
    Connect(EngineGetSignalDoFrame(), this, &w4_dreamworld_final_part_a::OnFirstFrame, kDreamworldFinalPartAFrameLevel);
    ActivateBackdrop();
    ActivateLightGuide();
    Guarded("Corvath", [this] { ActivateCorvath(); });
    Guarded("Ilvanne", [this] { ActivateIlvanne(); });
    Guarded("the white flash", [this] { ActivateWhiteFlash(); });
    Guarded("the black holes", [this] { ActivateBlackHoles(); });
    Guarded("the swooshes", [this] { ActivateSwooshes(); });
    FadeHand(false);
    if (AiOptionsManager::HasInstance())
        AiOptionsManager::GetInstance().EnableDOF(false);
    if (AiGameInterfaceBar::HasInstance())
        Guarded("the interface bar", [] { AiGameInterfaceBar::GetInstance().EnableDreamworld(true); });
    ConnectChainStops();
}

// Only on entry does the background start hidden and wait for its fade. The timer is armed outside
// the guard, so trouble with the geometry does not cancel the wait.
void w4_dreamworld_final_part_a::ActivateBackdrop()
{
    Guarded("the backdrop", [this] {
        GeometrySetVisibility(m_background, true);
        if (m_from == From::Entry)
            GeometrySetVisibility(m_background, false);
    });
    if (m_from != From::Entry)
        return;
    ArmTimer(m_timer_dream_world_fade_in, &w4_dreamworld_final_part_a::OnBackgroundFadeIn,
             m_timerDreamWorldFadeInTick);
}

void w4_dreamworld_final_part_a::ActivateLightGuide()
{
    // The chains and waits are armed whatever the light guide's resources:
    // a missing one costs its own step only.
    m_spline_path = FindLogic<AiSplinePath>(m_aiSplinePathLightGuideResPtr, "AiSplinePath");
    m_depth_flare_scaling = FindLogic<AiDepthFlareScaling>(m_aiDepthFlareScalingResPtr, "AiDepthFlareScaling");
    Guarded("the light guide's fades", [this] {
        InterpolatorStop(m_lightGuideInterpolator);
        InterpolatorStop(m_lightGuideSparkInterpolator);
    });
    // Only the entry pass arms this timer again, so a wait left over from an earlier visit cannot
    // bring the appearance into a return.
    m_timer_light_guide.Stop();
    switch (m_from) {
    case From::Entry:
        Guarded("the light guide", [this] { ShowLightGuide(false); });
        ArmTimer(m_timer_light_guide, &w4_dreamworld_final_part_a::OnLightGuideAppear,
                 m_timerLightGuideAppearanceTick);
        ArmChain(0);
        if (m_spline_path)
            Connect(m_spline_path->GetSignalPathEnd(), this, &w4_dreamworld_final_part_a::OnLightGuidePathEnd);
        break;
    // Chain B starts here, then the case shares the light guide's setup with PartC. PartC arms no
    // chain at this point, because its sound timer first serves Corvath's death.
    case From::PartB:
        ArmChain(kFirstSlotB);
        [[fallthrough]];
    case From::PartC:
        Guarded("the light guide", [this] {
            ShowLightGuide(true);
            PlaceLightGuideOnReturnPath();
        });
        break;
    case From::Other:
        break;
    }
}

// The inner guards keep the steps apart: if a clip cannot be set up, Corvath's pose, the sounds
// and the death timer are still attempted. The core's three calls at the end have only the
// caller's guard.
void w4_dreamworld_final_part_a::ActivateCorvath()
{
    Guarded("Corvath's clips", [this] {
        Connect(GetSignalAnimClipFinish(m_corvath_anim), this, &w4_dreamworld_final_part_a::OnAnimClipFinished);
        AnimClipSetLooping(m_corvath_clip_appear, false);
        AnimClipSetLooping(m_corvath_clip_loiter, true);
        AnimClipSetLooping(m_corvath_clip_comeclose, false);
        AnimClipSetLooping(m_corvath_clip_goback, false);
        AnimClipSetLooping(m_corvath_clip_die, false);
        InterpolatorStop(m_corvathInterpolator);
    });
    if (m_from == From::Entry) {
        Guarded("Corvath's appearance", [this] {
            // The appear clip is applied, set to its start and paused while Corvath is hidden.
            // OnShowCorvath only has to show him and resume it.
            AnimApply(m_corvath_anim, m_corvath_clip_appear, 1.0f, 1.0f, 0.0f);
            AnimGoto(m_corvath_anim, m_corvath_clip_appear, 0.0f);
            AnimPause(m_corvath_anim);
            ShowCorvath(false);
        });
    } else if (m_from == From::PartB || m_from == From::PartC) {
        Guarded("Corvath's return", [this] {
            // On a return this clip runs at once; its end takes OnAnimClipFinished to the loiter
            // clip.
            AnimApply(m_corvath_anim, m_corvath_clip_goback, 0.0f, 0.0f, 0.0f);
            ShowCorvath(true);
        });
        StartBlock(kBlockComeCloseAndGoBack);
        StartBlock(kBlockCorvathStart);
        SetMode(AiUserControls::GAME_MODE_STATIC);
        // The camera is set directly rather than turned with LookAt, so the view already faces
        // Corvath while he moves back.
        CameraSetPitch(m_pitch_corvath);
        CameraSetYaw(m_yaw_corvath);
        if (m_from == From::PartC) {
            // Borrows the chains' timer. That works because chain C is armed only after the death
            // clip has finished, and OnCorvathDie disconnects itself before then.
            ArmTimer(m_timer_sound, &w4_dreamworld_final_part_a::OnCorvathDie, m_tick_c[kTickCorvathDie]);
            Guarded("the first tentacles", [this] {
                // Uses the v offset of 0.5 that ScrollAway reaches, so the two tentacles dissolved
                // during chain B are already out of sight in this pass.
                PfxUvTranslate(m_corvath_tenticle[0], 1, 0.0f, 0.5f);
                PfxUvTranslate(m_corvath_tenticle[1], 1, 0.0f, 0.5f);
            });
        }
    }
    ParticleSystemStart(m_corvath_ilvanne_core);
    PSOrbitalSolverSetSpeed(m_corvath_ilvanne_core, kCoreOrbitLow, kCoreOrbitHigh);
    GeometrySetBlendMode(m_corvath_ilvanne_core, kBlendSource, kBlendDestination);
}

// Ilvanne waits hidden on the first frame of the death clip. The end of Corvath's death clip makes
// her visible, and OnIlvanneDie resumes the animation later.
void w4_dreamworld_final_part_a::ActivateIlvanne()
{
    Connect(GetSignalAnimClipFinish(m_ilvanne_anim), this, &w4_dreamworld_final_part_a::OnAnimClipFinished);
    ShowIlvanne(false);
    AnimApply(m_ilvanne_anim, m_ilvanne_clip_die, 1.0f, 1.0f, 0.0f);
    AnimGoto(m_ilvanne_anim, m_ilvanne_clip_die, 0.0f);
    AnimPause(m_ilvanne_anim);
    ParticleSystemStart(m_ilvanne_core);
    PSOrbitalSolverSetSpeed(m_ilvanne_core, kCoreOrbitLow, kCoreOrbitHigh);
    GeometrySetBlendMode(m_ilvanne_core, kBlendSource, kBlendDestination);
}

void w4_dreamworld_final_part_a::ActivateWhiteFlash()
{
    // The timer is prepared but not started; OnEndOfLookAt starts it together with the come-close
    // clip.
    m_timer_come_close_to_white_flash.SetTick(m_timerTickCorvathComeCloseToWhiteFlash);
    m_timer_come_close_to_white_flash.Reset();
    Connect(m_timer_come_close_to_white_flash, this, &w4_dreamworld_final_part_a::OnWhiteFlash);
    NevraNodeSetLayerIndex(m_whiteFlashOverlay, 1);
    GeometrySetBlendColor(m_whiteFlashOverlay, 1.0f, 1.0f, 1.0f);
    GeometrySetBlendMode(m_whiteFlashOverlay, kBlendSource, kBlendDestination);
    if (m_from == From::Entry) {
        GeometrySetVisibility(m_whiteFlashOverlay, false);
        GeometrySetBlendAlpha(m_whiteFlashOverlay, 0.0f);
        return;
    }
    // Outside the entry pass the overlay begins fully white and fades out, the counterpart of the
    // fade in that OnWhiteFlash starts before the player is sent to another node.
    GeometrySetVisibility(m_whiteFlashOverlay, true);
    FadeOut(m_whiteFlashOverlay, m_whiteFlashFadeInterpolator, false);
}

void w4_dreamworld_final_part_a::ActivateBlackHoles()
{
    Connect(GetSignalAnimClipFinish(m_blackHoleGood), this, &w4_dreamworld_final_part_a::OnAnimClipFinished);
    // Held on its first frame until the closing camera turn has ended; the finish of this clip is
    // what leaves the node.
    AnimApply(m_blackHoleGood, m_blackHoleGood_clip, 0.0f, 0.0f, 0.0f);
    AnimGoto(m_blackHoleGood, m_blackHoleGood_clip, 0.0f);
    AnimPause(m_blackHoleGood);
    GeometrySetVisibility(m_blackHoleGood, false);
    GeometrySetVisibility(m_blackHoleBad, false);
}

void w4_dreamworld_final_part_a::ActivateSwooshes()
{
    // Prepared only. OnShowCorvath starts the timer, so the wait is measured from Corvath's
    // appearance.
    m_timer_before_swoosh_fade_out.SetTick(m_timerTickBeforeSwooshFadeOut);
    m_timer_before_swoosh_fade_out.Reset();
    Connect(m_timer_before_swoosh_fade_out, this, &w4_dreamworld_final_part_a::OnSwooshFadeOut);
    for (ResPtr& swoosh : m_swoosh)
        GeometrySetVisibility(swoosh, false);
}

void w4_dreamworld_final_part_a::ConnectChainStops()
{
    // A sound that does not resolve has no stop to wait for: its player
    // reports it when its turn comes, and its chain halts there.
    for (uint32_t slot = 0; slot < kChainSlots; ++slot) {
        ResPtr& sound = SlotSound(slot);
        if (sound.Exist())
            Guarded("a chain sound", [&] {
                // The slot travels as user data, which lets one handler tell the sounds apart.
                // Capturing the loop's variables by reference works because Guarded runs the
                // lambda before the iteration ends.
                ConnectWithUserData(SoundGetSignalStop(sound), this, &w4_dreamworld_final_part_a::OnChainSoundStop,
                                    slot);
            });
    }
}

void w4_dreamworld_final_part_a::OnDesactivate()
{
    if (m_spline_path)
        DisableConnection(m_spline_path->GetSignalPathEnd(), this, &w4_dreamworld_final_part_a::OnLightGuidePathEnd);
    DisableConnection(m_timer_light_guide, this, &w4_dreamworld_final_part_a::OnLightGuideAppear);
    // The hand, depth of field and interface bar are reached through shared services rather than
    // members of this logic, so the changes made in OnActivate are undone here.
    FadeHand(true);
    if (AiOptionsManager::HasInstance())
        AiOptionsManager::GetInstance().EnableDOF(true);
    if (AiGameInterfaceBar::HasInstance())
        Guarded("the interface bar", [] { AiGameInterfaceBar::GetInstance().EnableDreamworld(false); });
    StartBlock(kBlockCorvathStop);
    // Cut so that a sound stopping after the player has left does not arm the next slot or turn
    // the camera.
    for (uint32_t slot = 0; slot < kChainSlots; ++slot) {
        ResPtr& sound = SlotSound(slot);
        if (sound.Exist())
            DisableUserDataConnection(SoundGetSignalStop(sound), this, &w4_dreamworld_final_part_a::OnChainSoundStop);
    }
}

// Disconnects first, so it runs for one frame only. On a return the second mode call follows the
// first and leaves the controls static; on other arrivals the core that ActivateCorvath started is
// hidden instead.
void w4_dreamworld_final_part_a::OnFirstFrame(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_dreamworld_final_part_a::OnFirstFrame);
    SetMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
    if (m_from == From::PartB || m_from == From::PartC)
        SetMode(AiUserControls::GAME_MODE_STATIC);
    else
        GeometrySetVisibility(m_corvath_ilvanne_core, false);
}

void w4_dreamworld_final_part_a::OnChainPlay(Timer&, uint32_t slot)
{
    // Stopped before the sound is asked for, so that a sound that cannot
    // play halts its chain here rather than failing at every tick.
    m_timer_sound.Stop();
    // Removed so that the shared timer carries no old player when it is next armed, be it for
    // another slot or another handler.
    DisableUserDataConnection(m_timer_sound, this, &w4_dreamworld_final_part_a::OnChainPlay);
    m_armedSlot = kChainSlots;
    SoundPlay(SlotSound(slot));
}

void w4_dreamworld_final_part_a::OnChainSoundStop(tavik::Resource*, uint32_t slot)
{
    switch (slot) {
    // The ends of chains A and B converge: both turn to Corvath, and the end of that turn starts
    // the come-close clip.
    case kLastSlotA:
    case kLastSlotB:
        LookAt("look_at_corvath_comeclose", m_yaw_corvath, m_pitch_corvath);
        return;
    case kLastSlotC:
        LookAt("lookat_black_hole_good_end", m_blackHoleGood_yaw, m_blackHoleGood_pitch);
        return;
    // Two waits start together on separate timers: m_tick_a[5] until Corvath appears and
    // m_tick_a[6] until slot 5 plays p06. The swooshes are made visible at alpha zero before their
    // fade starts.
    case kSlotP04:
        ArmTimer(m_timer_show_corvath, &w4_dreamworld_final_part_a::OnShowCorvath, m_tick_a[kTickShowCorvath]);
        ArmChain(slot + 1);
        StartBlock(kBlockJoyrideStart);
        for (ResPtr& swoosh : m_swoosh) {
            GeometrySetVisibility(swoosh, true);
            GeometrySetBlendAlpha(swoosh, 0.0f);
        }
        PlayAnimation(m_swooshInterpolatorFade, 0);
        LookAt("look_at_corvath_appear", m_little_joy_ride_yaw, m_little_joy_ride_pitch, 1.0f);
        return;
    case kFirstSlotB:
        ArmChain(slot + 1);
        // The second tentacle takes 5000 ms against 4000, so it vanishes a second after the first.
        ScrollAway(m_corvath_tenticle[0], 4000);
        ScrollAway(m_corvath_tenticle[1], 5000);
        StartBlock(kBlockArmDisappear);
        return;
    default:
        // The last slot of each chain has returned above, so slot + 1 stays within the same chain.
        if (slot < kChainSlots)
            ArmChain(slot + 1);
        return;
    }
}

// Everything is made visible first and then set to zero alpha or scale, so the fades start from
// nothing.
void w4_dreamworld_final_part_a::OnLightGuideAppear(Timer& timer)
{
    timer.Stop();
    ShowLightGuide(true);
    GeometryModulateVertexDiffuseAlpha(m_lightGuide, 0.0f);
    GeometryModulateVertexDiffuseAlpha(m_lightGuideMask, 0.0f);
    for (ResPtr& renderer : m_lightGuideSparksRenderer)
        PSRendererSpriteSetBlendAlpha(renderer, 0.0f);
    PlayAnimation(m_lightGuideInterpolator, 0);
    PlayAnimation(m_lightGuideSparkInterpolator, 0);
    if (m_depth_flare_scaling)
        FlareSetScalingFactor(m_depth_flare_scaling->GetFlare(), 0.0f);
    // The path is started and advanced one frame before the camera turn below, so the turn aims at
    // the light guide's place on the path and not at where it stood before.
    if (m_spline_path) {
        m_spline_path->SetCurrentPath(0);
        m_spline_path->Start();
        (m_spline_path->*(&SplineFrame::OnDoFrame))(kPlacementStepMs, EngineGetCurrentFrameNumber());
    }
    OrientationLookAt("look_at_light_guide", m_lightGuide, 0.6f, nullptr);
}

// The core is hidden again straight after ShowCorvath and returns only when the appear clip ends.
void w4_dreamworld_final_part_a::OnShowCorvath(Timer& timer)
{
    timer.Stop();
    ShowCorvath(true);
    GeometrySetVisibility(m_corvath_ilvanne_core, false);
    m_timer_before_swoosh_fade_out.Start();
    AnimResume(m_corvath_anim);
    DisableConnection(m_timer_show_corvath, this, &w4_dreamworld_final_part_a::OnShowCorvath);
}

// Ends the joyride: its closing sound and Corvath's own sound start together while the swooshes
// fade from full alpha.
void w4_dreamworld_final_part_a::OnSwooshFadeOut(Timer& timer)
{
    timer.Stop();
    StartBlock(kBlockJoyrideEnd);
    StartBlock(kBlockCorvathStart);
    for (ResPtr& swoosh : m_swoosh)
        GeometrySetBlendAlpha(swoosh, 1.0f);
    PlayAnimation(m_swooshInterpolatorFade, 1);
}

void w4_dreamworld_final_part_a::OnBackgroundFadeIn(Timer& timer)
{
    timer.Stop();
    FadeIn(m_background, m_interpolatorBackgroundFade, false);
}

// Runs while the come-close clip is playing. The turn to the mouth has no follow-up in
// OnEndOfLookAt; the end of the clip moves the sequence on.
void w4_dreamworld_final_part_a::OnWhiteFlash(Timer& timer)
{
    timer.Stop();
    FadeIn(m_whiteFlashOverlay, m_whiteFlashFadeInterpolator, false);
    LookAt("look_at_corvath_mouth", m_yaw_corvath_mouth, m_pitch_corvath_mouth);
}

void w4_dreamworld_final_part_a::OnCorvathDie(Timer& timer)
{
    timer.Stop();
    // This timer is shared with the sound chains. If the connection stayed, chain C's waits would
    // call the death handler again.
    DisableConnection(m_timer_sound, this, &w4_dreamworld_final_part_a::OnCorvathDie);
    AnimApply(m_corvath_anim, m_corvath_clip_die, 1.0f, 1.0f, 0.0f);
    FadeIn(m_blackHoleBad, m_blackHoleBadInterpolator, true);
    SetMode(AiUserControls::GAME_MODE_STATIC);
    OrientationLookAt("lookat_black_hole_bad", m_blackHoleBad, 0.2f, nullptr);
    StartBlock(kBlockVortexStart);
}

// Armed when Corvath's death clip ends. The fade moves both the blend alpha and the vertex alpha,
// matching the fade in that OnCorvathDie began.
void w4_dreamworld_final_part_a::OnBlackHoleBadFadeOut(Timer& timer)
{
    timer.Stop();
    FadeOut(m_blackHoleBad, m_blackHoleBadInterpolator, true);
    SetMode(AiUserControls::GAME_MODE_STATIC);
    LookAt("lookat_ilvanne", m_ilvanne_yaw, m_ilvanne_pitch);
}

// Resuming the paused clip starts the death itself. The good black hole only fades in here; its
// own clip stays paused until chain C has ended.
void w4_dreamworld_final_part_a::OnIlvanneDie(Timer& timer)
{
    timer.Stop();
    AnimResume(m_ilvanne_anim);
    SetMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
    LookAt("lookat_black_hole_good", m_blackHoleGood_yaw, m_blackHoleGood_pitch, 0.3f);
    FadeIn(m_blackHoleGood, m_blackHoleGoodInterpolator, true);
}

// At the end of path 0 the light guide is only paused. At the end of path 1 its alphas are set to
// full, so that the fade out starts from there, and the path is stopped.
void w4_dreamworld_final_part_a::OnLightGuidePathEnd(uint32_t path)
{
    if (!m_spline_path)
        return;
    if (path == 0) {
        m_spline_path->Pause();
        return;
    }
    if (path != 1)
        return;
    GeometryModulateVertexDiffuseAlpha(m_lightGuide, 1.0f);
    GeometryModulateVertexDiffuseAlpha(m_lightGuideMask, 1.0f);
    for (ResPtr& renderer : m_lightGuideSparksRenderer)
        PSRendererSpriteSetBlendAlpha(renderer, 1.0f);
    PlayAnimation(m_lightGuideInterpolator, 1);
    PlayAnimation(m_lightGuideSparkInterpolator, 1);
    m_spline_path->Stop();
}

// Continues the sequence once the camera has arrived. Names without a branch, such as
// "look_at_corvath_mouth", are ignored, so the texts here must match those passed to the look-at
// calls exactly.
void w4_dreamworld_final_part_a::OnEndOfLookAt(const oxa::BasicString& text)
{
    const std::string name = text.c_str();
    if (name == "look_at_light_guide" || name == "look_at_corvath_after_appear") {
        SetMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
    } else if (name == "look_at_corvath_appear" || name == "lookat_black_hole_bad") {
        SetMode(AiUserControls::GAME_MODE_STATIC);
    } else if (name == "look_at_corvath_comeclose") {
        SetMode(AiUserControls::GAME_MODE_STATIC);
        // The clip waits for the turn to end, so Corvath approaches while in view. The flash timer
        // starts with it and runs alongside.
        AnimApply(m_corvath_anim, m_corvath_clip_comeclose, 1.0f, 1.0f, 0.0f);
        m_timer_come_close_to_white_flash.Start();
        StartBlock(kBlockComeCloseAndGoBack);
        StartBlock(kBlockCorvathStop);
    } else if (name == "lookat_black_hole_good_end") {
        SetMode(AiUserControls::GAME_MODE_STATIC);
        AnimResume(m_blackHoleGood);
        StartBlock(kBlockBlackHoleGoodComeClose);
    }
}

// Serves Corvath, Ilvanne and the good black hole, and tells them apart by the finished clip
// alone.
void w4_dreamworld_final_part_a::OnAnimClipFinished(tavik::VolmActor*, tavik::VolmClip* clip)
{
    // Both clips lead into the loiter loop. On entry the core is then reset and shown; in the
    // chain C pass the remaining tentacles dissolve; in the chain B pass the loop and free look
    // are all that happens.
    if (IsClip(m_corvath_clip_appear, clip) || IsClip(m_corvath_clip_goback, clip)) {
        SetMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
        AnimApply(m_corvath_anim, m_corvath_clip_loiter, 1.0f, 1.0f, 0.0f);
        if (m_from == From::Entry) {
            LookAt("look_at_corvath_after_appear", m_yaw_corvath, m_pitch_corvath);
            ParticleSystemReset(m_corvath_ilvanne_core);
            ParticleSystemStart(m_corvath_ilvanne_core);
            GeometrySetVisibility(m_corvath_ilvanne_core, true);
        } else if (m_from == From::PartC) {
            // The last three tentacles end one after another, at 3200, 4100 and 4500 ms.
            ScrollAway(m_corvath_tenticle[2], 3200);
            ScrollAway(m_corvath_tenticle[3], 4100);
            ScrollAway(m_corvath_tenticle[4], 4500);
            StartBlock(kBlockArmDisappear);
            // Replaces the free look set at the top of this branch, so the player cannot look away
            // while the tentacles go.
            SetMode(AiUserControls::GAME_MODE_STATIC);
            LookAt("lookat_corvath_loose_anchors", m_yaw_corvath, m_pitch_corvath);
        }
        return;
    }
    if (IsClip(m_corvath_clip_comeclose, clip)) {
        uint32_t state = 0;
        // The puzzle variable, not m_from, chooses the destination: 0 leads to node 310 and 1 to
        // node 320. Those nodes are the ones OnActivate recognises as the returns for chains B and
        // C. Another value only logs a warning.
        VariableGetValue(m_final_puzzle_state_variable, state);
        if (state == 0) {
            ContextChange(4, 6, 310);
        } else if (state == 1) {
            ContextChange(4, 6, 320);
        } else {
            AI_WARNING("w4_dreamworld_final_part_a: the final puzzle's state %u chooses no node; the player stays.",
                       state);
        }
        return;
    }
    if (IsClip(m_corvath_clip_die, clip)) {
        ShowCorvath(false);
        StartBlock(m_command_block_corvath_explosion);
        StartBlock(kBlockCorvathStop);
        ShowIlvanne(true);
        // This wait and the bad black hole's below start together. With the defaults, 1000 against
        // 2000, Ilvanne's clip resumes before the black hole begins to fade.
        ArmTimer(m_timer_corvath_die_to_ilvanne_die, &w4_dreamworld_final_part_a::OnIlvanneDie,
                 m_timerTickCorvathDieToIlvanneDie);
        // The sound timer is free again by now, so chain C can take it over from the death
        // handler.
        ArmChain(kFirstSlotC);
        ArmTimer(m_timer_black_hole_bad_fade_out, &w4_dreamworld_final_part_a::OnBlackHoleBadFadeOut,
                 m_timerTickBlackHoleBadFadeOut);
        return;
    }
    if (IsClip(m_ilvanne_clip_die, clip)) {
        SetMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
        return;
    }
    if (IsClip(m_blackHoleGood_clip, clip)) {
        // Cleared before the change of node, so the variable already reads false when node 330
        // takes over.
        VariableSetValue(ResPtr(kEnteringDreamWorld), false);
        ContextChange(4, 6, 330);
    }
}

} // namespace ai
