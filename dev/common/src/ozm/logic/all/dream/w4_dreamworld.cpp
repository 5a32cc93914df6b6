/*
 * Drives the dream world as a chain of signals: timers play voice lines, and the end of a line, a
 * look-at, a path, a fade or a clip starts the next step. OnActivate connects the long-lived
 * signals, and the first frame then picks the first visit or the return visit. The first visit
 * runs a voice chain beside a light-guide and camera chain, and the puzzle starts once both have
 * finished. The return visit goes straight to the puzzle after one line. Gathering the memories
 * starts the closing animation, and both that ending and the amulet button finish in
 * LeaveDreamWorld.
 */
#include <ozm_ai_all/w4_dreamworld.h>

#include "DreamSupport.h"

#include "../core/UserControls.h"

#include <ozm_ai_all/w4_dreamworld_puzzle.h>

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_global/AiDepthFlareScaling.h>
#include <ozm_ai_global/AiSplinePath.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiOptionsManager.h>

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
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>

#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <string>

namespace ai {

namespace {

constexpr const char* kDreamworldOwner = "w4_dreamworld";
constexpr uint32_t kDreamworldFrameLevel = 5;
constexpr uint32_t kButtonLevel = 5;
// Counted from the end of the first memory actor's fade-in, when its clip starts to move.
constexpr uint32_t kMemoryToWhiteTick = 13300;
constexpr const char* kOskerlineBlock = "w4_z04_n240.snd_oskerline";

// These names are given to OrientationLookAt and come back in OnEndOfLookAt, which compares them
// as text to choose the next step. Starting a look under another name would leave its follow-up
// undone.
constexpr const char* kLookAtLightGuide = "look_at_light_guide";
constexpr const char* kLookAtFirst = "look_at_ilvanne_first_time";
constexpr const char* kLookAtSecond = "look_at_ilvanne_second_time";
constexpr const char* kLookAtFormation = "look_at_ilvanne_when_puzzle_formation_completed";
// The end of a look under one of these names only returns the player to clickable free look.
constexpr const char* kTravellerLookAts[] = {"lookat_jaune_baveux", "lookat_explo_rect", "lookat_teleport",
                                             "lookat_blue_geo", "lookat_qtips"};

// The voice lines' keys, in the file's order.
constexpr const char* kVoiceKeys[w4_dreamworld::kVoices] = {
    "m_sound_not_wat_you_expected_p01",    "m_sound_why_you_are_here_p02",
    "m_sound_fragrance_offering_p04",      "m_sound_light_darkness_p05",
    "m_sound_not_an_ancestor_p06",         "m_sound_visited_by_creatures_p08",
    "m_sound_no_wisdom_shape_dream_p09",   "m_sound_seek_distraction_p10",
    "m_sound_one_ancestor_arrival_p11",    "m_sound_confused_p12",
    "m_sound_disturbed_p13",               "m_sound_ancestors_approach_p14",
    "m_sound_shape_dream_p15",             "m_sound_touch_amulet_without_solving_p16",
    "m_sound_return_into_dreamworld_p17",  "m_sound_excited_p18",
    "m_sound_oskerline_end_p19"};

// The order here has to match the TICK_ enumerators: key i fills m_voiceTicks[i], which the chain
// then reads by enumerator.
constexpr const char* kVoiceTickKeys[w4_dreamworld::kVoiceTicks] = {
    "m_soundTickStartToP01",      "m_soundTickP01ToP02",
    "m_soundTickP02ToP04",        "m_soundTickP04ToP05",
    "m_soundTickP05ToP06",        "m_soundTickP06ToP08",
    "m_soundTickP08ToP09",        "m_soundTickP09ToP10",
    "m_soundTickJauneBaveuxToP11", "m_soundTickFirstLookAtIlvanneToP12",
    "m_soundTickP12ToP13",        "m_soundTickP13ToP14",
    "m_soundTickP14ToP15",        "m_soundTickStartAnim01ToP19"};


// Gives null while the interface bar has no instance, so callers test the result and fetch it anew
// for each use.
AiGameInterfaceBar* Bar() { return AiGameInterfaceBar::HasInstance() ? &AiGameInterfaceBar::GetInstance() : nullptr; }

void EnableAmuletButton(bool enable)
{
    if (AiGameInterfaceBar* const bar = Bar())
        dream::Guarded(kDreamworldOwner, "the amulet button",
                       [&] { bar->EnableButton(AiGameInterfaceBar::BUTTON_AMULET, enable); });
}

// OnActivate switches the effect off and OnDesactivate switches it on again.
void EnableDof(bool enable)
{
    if (AiOptionsManager::HasInstance())
        AiOptionsManager::GetInstance().EnableDOF(enable);
}

// Selects one of the interpolator's animations and plays it from a reset. Callers pass 0 when
// something is to appear and 1 when it is to go. The three calls form one guarded step, so a
// failed selection also skips the reset and the play.
void PlayAnimation(ResPtr& interpolator, uint32_t animation)
{
    if (dream::IsNone(interpolator))
        return;
    dream::Guarded(kDreamworldOwner, "a fade", [&] {
        InterpolatorVolmCurrentAnim(interpolator, animation);
        InterpolatorReset(interpolator);
        InterpolatorPlay(interpolator);
    });
}

// Applies an actor's clip once through, paused at its start.
void ReadyClip(ResPtr& actor, ResPtr& clip)
{
    dream::Guarded(kDreamworldOwner, "a memory actor", [&] {
        AnimClipSetLooping(clip, false);
        AnimApply(actor, clip, 1.0f, 1.0f, 0.0f);
        AnimGoto(actor, clip, 0.0f);
        AnimPause(actor);
        GeometrySetVisibility(actor, true);
    });
}

} // namespace

w4_dreamworld::w4_dreamworld() = default;
w4_dreamworld::~w4_dreamworld() = default;

void w4_dreamworld::OnLoadInitStruct(InitStruct& init)
{
    // A key left out of the init file yields this placeholder, which dream::IsNone recognises, so
    // that optional parts can be passed over without a report.
    const ResPtr none("NULL");
    const auto handle = [&](const char* key, ResPtr& member) { init.ReadMember(key, member, none); };
    // The state variables and the amulet button fall back to fixed global paths instead of the
    // placeholder, because the sequence needs them even when the file does not name them.
    init.ReadMember("m_isDreamworldPuzzleFinish", m_isDreamworldPuzzleFinish,
                    ResPtr("global.state.dream_world_puzzle.isDreamworldPuzzleFinish"));
    init.ReadMember("m_isDreamworldPuzzleFirstTime", m_isDreamworldPuzzleFirstTime,
                    ResPtr("global.state.dream_world_puzzle.isDreamworldPuzzleFirstTime"));
    init.ReadMember("m_isEnteringTheDreamWorld", m_isEnteringTheDreamWorld,
                    ResPtr("global.state.dream_world_puzzle.isEnteringTheDreamWorld"));
    handle("m_lightGuide", m_lightGuide);
    handle("m_lightGuideMask", m_lightGuideMask);
    // The sparks share one array so that ShowLightGuide can treat them alike: slots 0 and 1 are
    // the plain ones, 2 and 3 the orbital ones.
    handle("m_lightGuideSparks01", m_lightGuideSparks[0]);
    handle("m_lightGuideSparks02", m_lightGuideSparks[1]);
    handle("m_lightGuideSparksOrbital01", m_lightGuideSparks[2]);
    handle("m_lightGuideSparksOrbital02", m_lightGuideSparks[3]);
    handle("m_lightGuideOrbitalPosition01", m_lightGuideOrbitalPosition[0]);
    handle("m_lightGuideOrbitalPosition02", m_lightGuideOrbitalPosition[1]);
    handle("m_lightGuideInterpolator", m_lightGuideInterpolator);
    handle("m_aiSplinePathLightGuideResPtr", m_aiSplinePathLightGuideResPtr);
    handle("m_aiDepthFlareScalingResPtr", m_aiDepthFlareScalingResPtr);
    handle("m_lightGuideVoice", m_lightGuideVoice);
    init.ReadMember("m_timerLightGuideAppearanceTick", m_timerLightGuideAppearanceTick, 10000u);
    handle("m_background", m_background);
    handle("m_interpolatorBackgroundFade", m_interpolatorBackgroundFade);
    ReadTravellers(init);
    init.ReadMember("m_timerFromStartFadeOutBGToIlvanneTick", m_timerFromStartFadeOutBGToIlvanneTick, 10000u);
    handle("m_dreamWorldPuzzleResPtr", m_dreamWorldPuzzleResPtr);
    handle("m_memoriesAnimMac", m_memoriesAnimMac);
    handle("m_memoriesAnimClip", m_memoriesAnimClip);
    handle("m_memories02AnimMac", m_memories02AnimMac);
    handle("m_memories02AnimClip", m_memories02AnimClip);
    handle("m_interpolatorMemory01", m_interpolatorMemory01);
    handle("m_interpolatorMemory02", m_interpolatorMemory02);
    handle("m_commandBlockMemoryToWhite", m_commandBlockMemoryToWhite);
    init.ReadMember("m_amuletButton", m_amuletButton, ResPtr("global.game_interface_bar.bar_frame.amulet_button"));
    // A voice's index is its place in kVoiceKeys, not the number in its key: there is no p03, so
    // the p04 line has index 2.
    for (uint32_t i = 0; i < kVoices; ++i)
        handle(kVoiceKeys[i], m_voices[i]);
    // A missing pause defaults to 1000 ticks, except the one before P15, which defaults to 2000.
    for (uint32_t i = 0; i < kVoiceTicks; ++i)
        init.ReadMember(kVoiceTickKeys[i], m_voiceTicks[i], i == TICK_P14_TO_P15 ? 2000u : 1000u);
}

void w4_dreamworld::OnActivate()
{
    // The three reads share one guarded step: if one raises, the flags after it keep the values
    // they had.
    dream::Guarded(kDreamworldOwner, "the state variables", [this] {
        m_finished = VariableBoolGet(m_isDreamworldPuzzleFinish);
        m_firstTime = VariableBoolGet(m_isDreamworldPuzzleFirstTime);
        m_entering = VariableBoolGet(m_isEnteringTheDreamWorld);
    });
    // Kept so that OnDesactivate can put the camera's pitch limits back.
    m_savedMinPitch = CameraGetMinPitch();
    m_savedMaxPitch = CameraGetMaxPitch();
    // Either pointer may be null when its handle names nothing, so later uses test it. The flare
    // has to be found before the first frame, because ShowLightGuide reaches it there.
    m_puzzle = dream::FindNamed<w4_dreamworld_puzzle>(m_dreamWorldPuzzleResPtr, "w4_dreamworld_puzzle");
    m_depthFlare = dream::FindNamed<AiDepthFlareScaling>(m_aiDepthFlareScalingResPtr, "AiDepthFlareScaling");
    // The scene is set up on the first frame signal rather than here; OnFirstFrame disconnects
    // itself once it has run.
    Connect(EngineGetSignalDoFrame(), this, &w4_dreamworld::OnFirstFrame, kDreamworldFrameLevel);
    if (m_puzzle) {
        Connect(m_puzzle->GetSignalSolved(), this, &w4_dreamworld::OnPuzzleSolved);
        Connect(m_puzzle->GetSignalMemoriesGathered(), this, &w4_dreamworld::OnMemoriesGathered);
    }
    if (AiUserControls* const controls = all::UserControls())
        Connect(controls->m_signalGameModeChange, this, &w4_dreamworld::OnGameModeChanged);
    // The index travels as user data and tells OnVoiceStop which line has ended. A placeholder
    // voice gets no connection, so the chain does not continue past it.
    for (uint32_t i = 0; i < kVoices; ++i)
        if (!dream::IsNone(m_voices[i]))
            dream::Guarded(kDreamworldOwner, "a voice line", [&] {
                ConnectWithUserData(SoundGetSignalStop(m_voices[i]), this, &w4_dreamworld::OnVoiceStop, i);
            });
    EnableDof(false);
}

// Brings the scene to a known start before either visit begins: fades stopped first, so that none
// keeps driving a part, then the guide, background, actors and travellers hidden.
void w4_dreamworld::OnFirstFrame(uint32_t, uint32_t)
{
    for (ResPtr* fade : {&m_interpolatorBackgroundFade, &m_lightGuideInterpolator, &m_interpolatorMemory01,
                         &m_interpolatorMemory02})
        if (!dream::IsNone(*fade))
            dream::Guarded(kDreamworldOwner, "a fade", [fade] { InterpolatorStop(*fade); });
    ShowLightGuide(false);
    for (ResPtr* hidden : {&m_background, &m_memoriesAnimMac, &m_memories02AnimMac})
        if (!dream::IsNone(*hidden))
            dream::Guarded(kDreamworldOwner, "a hidden part", [hidden] { GeometrySetVisibility(*hidden, false); });
    HideTravellers();
    if (m_firstTime)
        StartFirstVisit();
    else
        StartReturnVisit();
    dream::Guarded(kDreamworldOwner, "the amulet button", [this] {
        Connect(WidgetButtonGetSignalPress(m_amuletButton), this, &w4_dreamworld::OnAmuletButtonPress, kButtonLevel);
    });
    // The button starts disabled on both visits. On a return visit the end of P17 enables it.
    EnableAmuletButton(false);
    if (AiGameInterfaceBar* const bar = Bar())
        dream::Guarded(kDreamworldOwner, "the interface bar", [bar] { bar->EnableDreamworld(true); });
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_dreamworld::OnFirstFrame);
}

// Starts two independent clocks, one for voice line P01 and one for the light guide's appearance.
// The path, look-at and fade-out connections are made here because the return visit does not use
// them.
void w4_dreamworld::StartFirstVisit()
{
    m_lightGuideSpline = dream::FindNamed<AiSplinePath>(m_aiSplinePathLightGuideResPtr, "AiSplinePath");
    if (m_lightGuideSpline)
        Connect(m_lightGuideSpline->GetSignalPathEnd(), this, &w4_dreamworld::OnLightGuidePathEnd);
    Connect(m_lightGuideTimer, this, &w4_dreamworld::OnLightGuideTimer);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_dreamworld::OnEndOfLookAt);
    Connect(m_fadeOutTimer, this, &w4_dreamworld::OnFadeOutTimer);
    ArmVoice(P01, m_voiceTicks[TICK_START_TO_P01]);
    m_lightGuideTimer.SetTick(m_timerLightGuideAppearanceTick);
    m_lightGuideTimer.Reset();
    m_lightGuideTimer.Start();
    FadeHand(false);
    all::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
}

// Skips the introduction: the camera is set straight onto the puzzle and the player is held in
// static mode. P17 is more than a greeting, since its stop signal is what enables the amulet
// button and starts the puzzle.
void w4_dreamworld::StartReturnVisit()
{
    if (!dream::IsNone(m_background))
        dream::Guarded(kDreamworldOwner, "the background", [this] { GeometrySetVisibility(m_background, false); });
    ShowLightGuide(false);
    CameraSetPitch(dream::kPuzzlePitch);
    CameraSetYaw(dream::kPuzzleYaw);
    FadeHand(false);
    all::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    PlayVoice(P17);
}

void w4_dreamworld::ArmVoice(uint32_t voice, uint32_t tick)
{
    // One voice timer serves the whole chain: connecting it with the next
    // line replaces the line before.
    ConnectWithUserData(m_voiceTimer, this, &w4_dreamworld::OnVoicePlay, voice);
    m_voiceTimer.SetTick(tick);
    m_voiceTimer.Reset();
    m_voiceTimer.Start();
}

void w4_dreamworld::PlayVoice(uint32_t voice)
{
    // The modulo keeps the index inside the array: with the 17 keys above, 17 would wrap to slot
    // 0.
    ResPtr& line = m_voices[voice % kVoices];
    if (!dream::IsNone(line))
        dream::Guarded(kDreamworldOwner, "a voice line", [&line] { SoundPlay(line); });
}

// Plays the armed line once: the timer is stopped and disconnected so that it cannot repeat the
// line before ArmVoice sets it again.
void w4_dreamworld::OnVoicePlay(Timer&, uint32_t voice)
{
    PlayVoice(voice);
    m_voiceTimer.Stop();
    DisableUserDataConnection(m_voiceTimer, this, &w4_dreamworld::OnVoicePlay);
    // P11 also ends the introduction: the background fades out while m_fadeOutTimer counts toward
    // the first memory. This follows from the timer firing, not from the sound, so it happens even
    // when P11 is a placeholder.
    if (voice != P11)
        return;
    PlayAnimation(m_interpolatorBackgroundFade, 1);
    m_fadeOutTimer.SetTick(m_timerFromStartFadeOutBGToIlvanneTick);
    m_fadeOutTimer.Reset();
    m_fadeOutTimer.Start();
}

// Moves the voice chain on when a line ends. Most cases arm the following line after its pause;
// for example the end of P01 waits m_voiceTicks[TICK_P01_TO_P02] and then plays P02. P05 arms P06
// by way of StartBackgroundAndTravellers.
void w4_dreamworld::OnVoiceStop(tavik::Resource*, uint32_t voice)
{
    switch (voice) {
    case P01: ArmVoice(P02, m_voiceTicks[TICK_P01_TO_P02]); break;
    case P02: ArmVoice(P04, m_voiceTicks[TICK_P02_TO_P04]); break;
    case P04: ArmVoice(P05, m_voiceTicks[TICK_P04_TO_P05]); break;
    case P05: StartBackgroundAndTravellers(); break;
    case P06: ArmVoice(P08, m_voiceTicks[TICK_P06_TO_P08]); break;
    case P08: ArmVoice(P09, m_voiceTicks[TICK_P08_TO_P09]); break;
    case P09: ArmVoice(P10, m_voiceTicks[TICK_P09_TO_P10]); break;
    case P12: ArmVoice(P13, m_voiceTicks[TICK_P12_TO_P13]); break;
    case P13:
        // The first memory is already under way from OnFadeOutTimer; the others are released here.
        if (m_puzzle)
            m_puzzle->LaunchOtherMemories();
        ArmVoice(P14, m_voiceTicks[TICK_P13_TO_P14]);
        break;
    case P14: ArmVoice(P15, m_voiceTicks[TICK_P14_TO_P15]); break;
    case P15:
        // The puzzle needs both this line and the look at the completed formation to be over. Each
        // side sets its own flag and tests the other's, so the order in which they end does not
        // matter.
        m_shapeDreamDone = true;
        if (m_formationLookDone)
            StartPuzzleWhenReady();
        break;
    // P16 is the line played by the amulet button, so leaving waits until it has been heard.
    case P16: LeaveDreamWorld(); break;
    case P17:
        EnableAmuletButton(true);
        if (m_puzzle)
            m_puzzle->StartPuzzle();
        break;
    default: break; // p10, p11, p18 and p19 end the chain
    }
}

// Makes no readiness test of its own: callers check m_shapeDreamDone and m_formationLookDone
// first.
void w4_dreamworld::StartPuzzleWhenReady()
{
    if (m_puzzle)
        m_puzzle->StartPuzzle();
}

void w4_dreamworld::StartBackgroundAndTravellers()
{
    if (!dream::IsNone(m_background))
        dream::Guarded(kDreamworldOwner, "the background", [this] {
            // Made transparent before it is made visible, so that it does not show at full
            // strength ahead of the fade.
            GeometrySetBlendAlpha(m_background, 0.0f);
            GeometrySetVisibility(m_background, true);
        });
    PlayAnimation(m_interpolatorBackgroundFade, 0);
    // The pause before P06 runs from the start of the background fade, not from its end.
    ArmVoice(P06, m_voiceTicks[TICK_P05_TO_P06]);
    StartTravellers();
}

// Shows or hides the guide with its mask, sparks and flare. All of it is one guarded step, so a
// part that raises also skips the parts after it.
void w4_dreamworld::ShowLightGuide(bool visible)
{
    dream::Guarded(kDreamworldOwner, "the light guide", [&] {
        for (ResPtr* part : {&m_lightGuide, &m_lightGuideMask})
            if (!dream::IsNone(*part))
                GeometrySetVisibility(*part, visible);
        for (ResPtr& sparks : m_lightGuideSparks)
            if (!dream::IsNone(sparks))
                GeometrySetVisibility(sparks, visible);
        if (m_depthFlare)
            GeometrySetVisibility(m_depthFlare->GetFlare(), visible);
        // The orbital position nodes are hidden in both cases. The non-recursive call limits this
        // to the nodes themselves and leaves their children's visibility alone.
        for (ResPtr& position : m_lightGuideOrbitalPosition)
            if (!dream::IsNone(position))
                GeometrySetVisibilityNotRecursive(position, false);
        for (ResPtr& sparks : m_lightGuideSparks) {
            if (dream::IsNone(sparks))
                continue;
            if (visible)
                ParticleSystemStart(sparks);
            else
                ParticleSystemStop(sparks);
        }
        if (!m_depthFlare)
            return;
        if (visible) {
            m_depthFlare->Start();
        } else {
            // The flare is scaled to zero before its scaling logic stops, so that no earlier size
            // is left standing.
            FlareSetScalingFactor(m_depthFlare->GetFlare(), 0.0f);
            m_depthFlare->Stop();
        }
    });
}

void w4_dreamworld::OnLightGuideTimer(Timer&)
{
    PlayAnimation(m_lightGuideInterpolator, 0);
    ShowLightGuide(true);
    m_lightGuideTimer.Stop();
    if (m_lightGuideSpline) {
        m_lightGuideSpline->SetCurrentPath(0);
        m_lightGuideSpline->Start();
    }
    // The look at the guide waits for a frame on which the guide has a position.
    Connect(EngineGetSignalDoFrame(), this, &w4_dreamworld::OnLightGuideFrame, kDreamworldFrameLevel);
}

// Runs each frame until the guide has left the origin. A translation of exactly zero length counts
// as not yet placed, and returning early keeps the connection for another try; once the look has
// been started the connection is dropped.
void w4_dreamworld::OnLightGuideFrame(uint32_t, uint32_t)
{
    oxa::Vector3 place;
    NevraNodeGetGlobalMatrix(m_lightGuide).GetTranslation(place);
    if (place.GetLength() == 0.0f)
        return;
    CameraResetYaw();
    all::SetGameMode(AiUserControls::GAME_MODE_LOOK_AT);
    OrientationLookAt(kLookAtLightGuide, place, 0.3f, nullptr);
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_dreamworld::OnLightGuideFrame);
}

// The end of path 0 fades the guide and pauses the spline, which OnEndOfLookAt resumes after the
// second look at the first memory. The end of path 1 hides the guide.
void w4_dreamworld::OnLightGuidePathEnd(uint32_t pathIndex)
{
    if (pathIndex == 0) {
        PlayAnimation(m_lightGuideInterpolator, 1);
        if (m_lightGuideSpline)
            m_lightGuideSpline->Pause();
    } else if (pathIndex == 1) {
        PlayAnimation(m_lightGuideInterpolator, 1);
        ShowLightGuide(false);
    }
}

// Does nothing without a puzzle or a resolved first memory; in that case no end of look arrives
// under this name, and the steps hung on it do not run.
void w4_dreamworld::LookAtFirstMemory(const char* name, float speed)
{
    if (!m_puzzle)
        return;
    ResPtr first = m_puzzle->GetFirstMemory();
    if (first.IsResolved())
        OrientationLookAt(name, first, speed, nullptr);
}

void w4_dreamworld::OnFadeOutTimer(Timer&)
{
    m_fadeOutTimer.Stop();
    // Calls the puzzle's timer handler directly for memory 0, as if that memory's timer had just
    // fired, so that it sets off ahead of the others.
    if (m_puzzle)
        m_puzzle->OnMemoryTimer(m_puzzle->GetMemoryTimer(0), 0);
    FadeHand(false);
    all::SetGameMode(AiUserControls::GAME_MODE_LOOK_AT);
    LookAtFirstMemory(kLookAtFirst, 0.3f);
}

// Carries the camera side of the first visit forward by the name of the look that has ended.
// Control goes back to the player after each look at the guide or a memory, except the last, where
// the puzzle takes over.
void w4_dreamworld::OnEndOfLookAt(const oxa::BasicString& name)
{
    // Copied to a std::string so that the comparisons below go by text, not by pointer.
    const std::string ended = name.c_str();
    if (ended == kLookAtLightGuide) {
        all::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    } else if (ended == kLookAtFirst) {
        all::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
        // Connected only now, since the path's end serves to start the second look, which must
        // follow the first.
        if (m_puzzle && m_puzzle->GetMemoryPath(0))
            Connect(m_puzzle->GetMemoryPath(0)->GetSignalPathEnd(), this, &w4_dreamworld::OnFirstMemoryPathEnd);
        ArmVoice(P12, m_voiceTicks[TICK_FIRST_LOOK_AT_ILVANNE_TO_P12]);
    } else if (ended == kLookAtSecond) {
        all::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
        // Takes up the path that OnLightGuidePathEnd paused.
        if (m_lightGuideSpline)
            m_lightGuideSpline->Resume();
        if (m_puzzle)
            Connect(m_puzzle->GetSignalFormationCompleted(), this, &w4_dreamworld::OnFormationCompleted);
    } else if (ended == kLookAtFormation) {
        // The counterpart of the P15 case in OnVoiceStop: whichever comes second starts the
        // puzzle.
        m_formationLookDone = true;
        if (m_shapeDreamDone)
            StartPuzzleWhenReady();
    } else {
        for (const char* traveller : kTravellerLookAts)
            if (ended == traveller)
                all::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
    }
}

void w4_dreamworld::OnFirstMemoryPathEnd(uint32_t pathIndex)
{
    // The first memory's other paths also report their end here; only path 1 leads to the second
    // look.
    if (pathIndex != 1)
        return;
    all::SetGameMode(AiUserControls::GAME_MODE_LOOK_AT);
    LookAtFirstMemory(kLookAtSecond, 0.7f);
}

void w4_dreamworld::OnFormationCompleted()
{
    all::SetGameMode(AiUserControls::GAME_MODE_LOOK_AT);
    LookAtFirstMemory(kLookAtFormation, 0.7f);
    // One look per visit is enough, so the handler takes itself off the signal.
    if (m_puzzle)
        DisableConnection(m_puzzle->GetSignalFormationCompleted(), this, &w4_dreamworld::OnFormationCompleted);
}

void w4_dreamworld::OnAmuletButtonPress(tavik::Resource*, bool& handled, bool& stop)
{
    // Read again because the puzzle may have been finished since OnActivate.
    dream::Guarded(kDreamworldOwner, "the finish variable",
                   [this] { m_finished = VariableBoolGet(m_isDreamworldPuzzleFinish); });
    // The click is taken before the finished test, so a press after the puzzle is solved is still
    // consumed but has no further effect.
    TakeClick(handled, stop);
    if (m_finished)
        return;
    // Hovering is switched off and the mode made static so that the puzzle cannot be played while
    // P16 runs; the end of that line leaves the dream world.
    if (m_puzzle)
        for (uint32_t i = 0; i < w4_dreamworld_puzzle::kMemories; ++i)
            m_puzzle->EnableMemoryHover(i, false);
    all::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    PlayVoice(P16);
}

void w4_dreamworld::OnGameModeChanged(AiUserControls::GameMode mode)
{
    // Read again because the variable can change during the visit. While it is still true the
    // bar's amulet is left alone.
    dream::Guarded(kDreamworldOwner, "the first-time variable",
                   [this] { m_firstTime = VariableBoolGet(m_isDreamworldPuzzleFirstTime); });
    if (m_firstTime)
        return;
    if (AiGameInterfaceBar* const bar = Bar())
        bar->EnableDreamWorldAmulet(true, mode == AiUserControls::GAME_MODE_DREAM_WORLD_SCREEN);
}

// The end of P18 starts nothing, so the closing sequence hangs on the gathered signal instead.
void w4_dreamworld::OnPuzzleSolved() { PlayVoice(P18); }

// Begins the ending: the first actor is readied on its paused clip, made transparent and faded in
// while the puzzle's own memories play their fades. The clip does not move until
// OnMemory01FadeFinished resumes it.
void w4_dreamworld::OnMemoriesGathered()
{
    ReadyClip(m_memoriesAnimMac, m_memoriesAnimClip);
    if (!dream::IsNone(m_memoriesAnimMac))
        dream::Guarded(kDreamworldOwner, "a memory actor", [this] { GeometrySetBlendAlpha(m_memoriesAnimMac, 0.0f); });
    PlayAnimation(m_interpolatorMemory01, 0);
    if (m_puzzle)
        m_puzzle->PlayMemoryFades(false);
    ArmVoice(P19, m_voiceTicks[TICK_START_ANIM01_TO_P19]);
    if (!dream::IsNone(m_interpolatorMemory01))
        dream::Guarded(kDreamworldOwner, "a memory fade", [this] {
            Connect(InterpolatorGetSignalFinished(m_interpolatorMemory01), this,
                    &w4_dreamworld::OnMemory01FadeFinished);
        });
}

void w4_dreamworld::OnMemory01FadeFinished(tavik::Resource*)
{
    AnimResume(m_memoriesAnimMac);
    ResPtr oskerline(kOskerlineBlock);
    dream::Guarded(kDreamworldOwner, "a command block", [&oskerline] { CommandBlockStart(oskerline); });
    Connect(m_memoryToWhiteTimer, this, &w4_dreamworld::OnMemoryToWhiteTimer);
    m_memoryToWhiteTimer.SetTick(kMemoryToWhiteTick);
    m_memoryToWhiteTimer.Reset();
    m_memoryToWhiteTimer.Start();
    // This has to go before the clip ends: OnMemoriesClipFinish plays the same interpolator again
    // to fade the actor out, and that finish would otherwise start this step a second time.
    DisableConnection(InterpolatorGetSignalFinished(m_interpolatorMemory01), this,
                      &w4_dreamworld::OnMemory01FadeFinished);
    Connect(GetSignalAnimClipFinish(m_memoriesAnimMac), this, &w4_dreamworld::OnMemoriesClipFinish);
}

void w4_dreamworld::OnMemoryToWhiteTimer(Timer&)
{
    m_memoryToWhiteTimer.Stop();
    if (!dream::IsNone(m_commandBlockMemoryToWhite))
        dream::Guarded(kDreamworldOwner, "a command block", [this] { CommandBlockStart(m_commandBlockMemoryToWhite); });
    DisableConnection(m_memoryToWhiteTimer, this, &w4_dreamworld::OnMemoryToWhiteTimer);
}

// Crossfades the two actors: the first is held paused at full alpha and fades out, while the
// second is readied, made transparent and faded in. Its clip stays paused until that fade
// finishes.
void w4_dreamworld::OnMemoriesClipFinish(tavik::VolmActor*, tavik::VolmClip*)
{
    ReadyClip(m_memories02AnimMac, m_memories02AnimClip);
    dream::Guarded(kDreamworldOwner, "a memory actor", [this] {
        AnimPause(m_memoriesAnimMac);
        GeometrySetBlendAlpha(m_memoriesAnimMac, 1.0f);
    });
    PlayAnimation(m_interpolatorMemory01, 1);
    if (!dream::IsNone(m_memories02AnimMac))
        dream::Guarded(kDreamworldOwner, "a memory actor",
                       [this] { GeometrySetBlendAlpha(m_memories02AnimMac, 0.0f); });
    PlayAnimation(m_interpolatorMemory02, 0);
    DisableConnection(GetSignalAnimClipFinish(m_memoriesAnimMac), this, &w4_dreamworld::OnMemoriesClipFinish);
    dream::Guarded(kDreamworldOwner, "a memory actor", [this] {
        Connect(GetSignalAnimClipFinish(m_memories02AnimMac), this, &w4_dreamworld::OnMemories02ClipFinish);
    });
    if (!dream::IsNone(m_interpolatorMemory02))
        dream::Guarded(kDreamworldOwner, "a memory fade", [this] {
            Connect(InterpolatorGetSignalFinished(m_interpolatorMemory02), this,
                    &w4_dreamworld::OnMemory02FadeFinished);
        });
}

// The first actor is hidden only now, when the second has fully replaced it.
void w4_dreamworld::OnMemory02FadeFinished(tavik::Resource*)
{
    dream::Guarded(kDreamworldOwner, "a memory actor", [this] { GeometrySetVisibility(m_memoriesAnimMac, false); });
    AnimResume(m_memories02AnimMac);
}

void w4_dreamworld::OnMemories02ClipFinish(tavik::VolmActor*, tavik::VolmClip*)
{
    DisableConnection(GetSignalAnimClipFinish(m_memories02AnimMac), this, &w4_dreamworld::OnMemories02ClipFinish);
    LeaveDreamWorld();
}

// Reached after P16 or after the second actor's clip. The entering variable is cleared before the
// context change, so that what runs next already reads false.
void w4_dreamworld::LeaveDreamWorld()
{
    dream::Guarded(kDreamworldOwner, "the entering variable",
                   [this] { VariableSetValue(m_isEnteringTheDreamWorld, false); });
    m_entering = false;
    FadeHand(true);
    ContextChange(4, 4, 250);
}

void w4_dreamworld::OnDesactivate()
{
    DisableConnection(m_lightGuideTimer, this, &w4_dreamworld::OnLightGuideTimer);
    // Only resolved handles are asked for their stop signal, which passes over the placeholders
    // that OnActivate did not connect.
    for (ResPtr& voice : m_voices)
        if (voice.IsResolved())
            DisableUserDataConnection(SoundGetSignalStop(voice), this, &w4_dreamworld::OnVoiceStop);
    if (AiGameInterfaceBar* const bar = Bar())
        dream::Guarded(kDreamworldOwner, "the interface bar", [bar] { bar->EnableDreamworld(false); });
    EnableDof(true);
    // Puts back the limits saved in OnActivate, so that changes made during the visit do not carry
    // over to the next node.
    CameraSetMinPitch(m_savedMinPitch);
    CameraSetMaxPitch(m_savedMaxPitch);
    if (AiGameInterfaceBar* const bar = Bar())
        bar->EnableDreamWorldAmulet(true, false);
}

} // namespace ai
