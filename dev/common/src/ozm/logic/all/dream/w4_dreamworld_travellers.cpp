// The five travellers of the dream world's first visit: creature effects
// that appear one after another after voice line p05, draw the camera to
// them, live for a while and fade out.

#include <ozm_ai_all/w4_dreamworld.h>

#include "DreamSupport.h"

#include "../core/UserControls.h"

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>

#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace ai {

namespace {

constexpr const char* kDreamworldTravellersOwner = "w4_dreamworld";
constexpr float kTravellerLookAtSpeed = 0.8f;
constexpr uint32_t kCursorStateButton = 7;
constexpr uint32_t kActionButton = 1;
// Passed to AnimGoto right after the appear clip is applied, so that clip is entered at 0.1 and
// not at its beginning.
constexpr float kJauneBaveuxStartTime = 0.1f;

// One row of init-file keys for a traveller. Most keys are built by ReadTravellers from prefix
// plus a suffix; the ticks are spelled out whole because their names do not follow the prefix.
struct TravellerKeys {
    const char* prefix;     // "m_traveller_qtips"
    const char* appearTick; // "m_tick_qtips_p05_to_appear"
    const char* disappearTick;
    // Suffixes added to prefix. Entries a row leaves out are null and are skipped on reading, so a
    // row may list fewer than kMost.
    const char* dummyKeys[w4_dreamworld::Traveller::kMost];
    // How many particle systems to read, numbered from 1. It must not exceed the size of the
    // systems and renderers arrays in Traveller.
    uint32_t systems;
    const char* lookAt;
};

// Indexed with the same number as m_travellers, so the rows must stay in the order of QTIPS,
// BLUE_GEO, TELEPORT, EXPLO_RECT and JAUNE_BAVEUX; otherwise a traveller gets another's handles
// and the special cases below hit the wrong one.
constexpr TravellerKeys kKeys[w4_dreamworld::kTravellers] = {
    {"m_traveller_qtips", "m_tick_qtips_p05_to_appear", "m_tick_qtips_disappear",
     {"_emit_dummy", "_emit_dummy2"}, 3, "lookat_qtips"},
    {"m_traveller_blue_geo", "m_tick_blue_geo_appear", "m_tick_blue_geo_disappear", {"_emit_dummy"}, 1,
     "lookat_blue_geo"},
    {"m_traveller_teleport", "m_tick_teleport_appear", "m_tick_teleport_disappear", {"_emit_dummy"}, 1,
     "lookat_teleport"},
    {"m_traveller_explo_rect", "m_tick_explo_rect_appear", "m_tick_explo_rect_disappear",
     {"_emit_dummy01", "_emit_dummy02", "_emit_dummy03", "_emit_dummy04", "_emit_dummy05"}, 5,
     "lookat_explo_rect"},
    {"m_traveller_jaune_baveux", "m_tick_jaune_baveux_appear", "m_tick_jaune_baveux_disappear", {"_emit_dummy"}, 2,
     "lookat_jaune_baveux"},
};


void SetVisible(ResPtr& handle, bool visible)
{
    if (!dream::IsNone(handle))
        dream::Guarded(kDreamworldTravellersOwner, "a traveller's part",
                       [&] { GeometrySetVisibility(handle, visible); });
}

// Hides the node itself and leaves its children's visibility alone, unlike SetVisible.
void HideAlone(ResPtr& handle)
{
    if (!dream::IsNone(handle))
        dream::Guarded(kDreamworldTravellersOwner, "a traveller's node",
                       [&] { GeometrySetVisibilityNotRecursive(handle, false); });
}

// The geometry's and its renderers' alpha, then the fade's animation.
void Fade(w4_dreamworld::Traveller& traveller, float alpha, uint32_t animation)
{
    // The alpha is set before the animation is restarted, so the traveller already stands at the
    // fade's first value: 0 with animation 0 when appearing, 1 with animation 1 when leaving.
    dream::Guarded(kDreamworldTravellersOwner, "a traveller's fade", [&] {
        if (!dream::IsNone(traveller.geometry))
            GeometrySetBlendAlpha(traveller.geometry, alpha);
        for (uint32_t k = 0; k < traveller.systemCount; ++k)
            if (!dream::IsNone(traveller.renderers[k]))
                PSRendererSpriteSetBlendAlpha(traveller.renderers[k], alpha);
        if (!dream::IsNone(traveller.interpolator)) {
            InterpolatorVolmCurrentAnim(traveller.interpolator, animation);
            // The interpolator is reused for both fades, so it is rewound after the animation is
            // chosen and before it plays.
            InterpolatorReset(traveller.interpolator);
            InterpolatorPlay(traveller.interpolator);
        }
    });
}

} // namespace

void w4_dreamworld::ReadTravellers(InitStruct& init)
{
    const ResPtr none("NULL");
    for (uint32_t t = 0; t < kTravellers; ++t) {
        const TravellerKeys& keys = kKeys[t];
        Traveller& traveller = m_travellers[t];
        const std::string prefix = keys.prefix;
        init.ReadMember(prefix.c_str(), traveller.geometry, none);
        // Only two travellers own extra handles: the teleport its hotspot, the jaune baveux its
        // two clips.
        if (t == TELEPORT)
            init.ReadMember("m_hotspot_teleport", m_hotspot_teleport, none);
        if (t == JAUNE_BAVEUX) {
            init.ReadMember("m_traveller_jaune_baveux_appear_clip", m_traveller_jaune_baveux_appear_clip, none);
            init.ReadMember("m_traveller_jaune_baveux_loop_clip", m_traveller_jaune_baveux_loop_clip, none);
        }
        // Counting restarts here, so reading again overwrites the handles instead of appending to
        // them.
        traveller.dummyCount = 0;
        for (const char* dummy : keys.dummyKeys)
            if (dummy)
                init.ReadMember((prefix + dummy).c_str(), traveller.dummies[traveller.dummyCount++], none);
        traveller.systemCount = keys.systems;
        for (uint32_t k = 0; k < keys.systems; ++k) {
            char suffix[24];
            // Numbering starts at 1 with two digits: k = 0 for the qtips gives
            // m_traveller_qtips_ps01 and m_traveller_qtips_ps01_renderer.
            std::snprintf(suffix, sizeof suffix, "_ps%02u", k + 1);
            init.ReadMember((prefix + suffix).c_str(), traveller.systems[k], none);
            init.ReadMember((prefix + suffix + "_renderer").c_str(), traveller.renderers[k], none);
        }
        init.ReadMember((prefix + "_interpolator").c_str(), traveller.interpolator, none);
        // An absent tick reads as 0.
        init.ReadMember(keys.appearTick, traveller.appearTick, 0u);
        init.ReadMember(keys.disappearTick, traveller.disappearTick, 0u);
    }
}

// Takes t unwrapped, so it must be below kTravellers. The targets are hidden last, so that showing
// the geometry or the systems cannot leave one visible.
void w4_dreamworld::ShowTraveller(uint32_t t, bool visible)
{
    Traveller& traveller = m_travellers[t];
    SetVisible(traveller.geometry, visible);
    for (uint32_t k = 0; k < traveller.systemCount; ++k)
        SetVisible(traveller.systems[k], visible);
    // The look-at targets never show.
    for (uint32_t k = 0; k < traveller.dummyCount; ++k)
        HideAlone(traveller.dummies[k]);
    if (t == TELEPORT)
        HideAlone(m_hotspot_teleport);
}

void w4_dreamworld::HideTravellers()
{
    for (uint32_t t = 0; t < kTravellers; ++t)
        ShowTraveller(t, false);
}

void w4_dreamworld::StartTravellers()
{
    // Every appearance counts from the end of p05, not from the one before.
    for (uint32_t t = 0; t < kTravellers; ++t) {
        // Each traveller has a single timer used twice: first to wait for its appearance, then,
        // reconnected in OnTravellerAppear, to measure its life.
        Traveller& traveller = m_travellers[t];
        // The index travels as user data, which lets one handler serve all the travellers.
        ConnectWithUserData(traveller.timer, this, &w4_dreamworld::OnTravellerAppear, t);
        traveller.timer.SetTick(traveller.appearTick);
        traveller.timer.Reset();
        traveller.timer.Start();
    }
}

void w4_dreamworld::OnTravellerAppear(Timer&, uint32_t t)
{
    Traveller& traveller = m_travellers[t % kTravellers];
    // The first traveller opens the clickable phase, and the jaune baveux closes it in
    // OnTravellerDisappear. The ticks therefore have to make these two the first to come and the
    // last to go.
    if (t == QTIPS) {
        FadeHand(true);
        all::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE);
    }
    // Done before ShowTraveller, so the traveller becomes visible at alpha 0 and does not flash at
    // full strength.
    Fade(traveller, 0.0f, 0);
    traveller.timer.Stop();
    // The appear handler must go before the timer runs again, or the next expiry would make the
    // traveller appear a second time.
    DisableUserDataConnection(traveller.timer, this, &w4_dreamworld::OnTravellerAppear);
    ConnectWithUserData(traveller.timer, this, &w4_dreamworld::OnTravellerDisappear, t);
    // Counted from the appearance: with an appear tick of 3000 and a disappear tick of 8000, the
    // fade-out starts 11000 ticks after StartTravellers.
    traveller.timer.SetTick(traveller.disappearTick);
    traveller.timer.Reset();
    traveller.timer.Start();
    ShowTraveller(t, true);
    if (!dream::IsNone(traveller.geometry)) {
        dream::Guarded(kDreamworldTravellersOwner, "a traveller's interaction", [&] {
            if (t == BLUE_GEO) {
                Connect(GeometryGetSignalCursorEnter(traveller.geometry), this, &w4_dreamworld::OnBlueGeoCursorEnter);
                ConnectCursorClick(*this, traveller.geometry, &w4_dreamworld::OnBlueGeoClick, kCursorStateButton);
            } else if (t == TELEPORT) {
                ConnectCursorClick(*this, traveller.geometry, &w4_dreamworld::OnTeleportClick, kCursorStateButton);
            } else if (t == JAUNE_BAVEUX) {
                // Connected before the clip is applied, so its finish cannot be missed.
                Connect(GetSignalAnimClipFinish(traveller.geometry), this, &w4_dreamworld::OnJauneBaveuxClipFinish);
                AnimApply(traveller.geometry, m_traveller_jaune_baveux_appear_clip, 1.0f, 1.0f, 0.0f);
                AnimGoto(traveller.geometry, m_traveller_jaune_baveux_appear_clip, kJauneBaveuxStartTime);
            }
        });
    }
    // Only the first dummy draws the camera, even for the explo rect with its five.
    ResPtr& target = traveller.dummies[0];
    if (!dream::IsNone(target))
        dream::Guarded(kDreamworldTravellersOwner, "a traveller's look-at",
                       [&] { OrientationLookAt(kKeys[t % kTravellers].lookAt, target, kTravellerLookAtSpeed, nullptr); });
}

// Starts the fade-out and ends the interaction. The nodes are not hidden here; that is left to
// HideTravellers.
void w4_dreamworld::OnTravellerDisappear(Timer&, uint32_t t)
{
    Traveller& traveller = m_travellers[t % kTravellers];
    if (t == JAUNE_BAVEUX) {
        FadeHand(false);
        all::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    }
    Fade(traveller, 1.0f, 1);
    traveller.timer.Stop();
    DisableUserDataConnection(traveller.timer, this, &w4_dreamworld::OnTravellerDisappear);
    // These are the two travellers with click handlers; disabling their geometry keeps a faded one
    // from still being clicked.
    if ((t == BLUE_GEO || t == TELEPORT) && !dream::IsNone(traveller.geometry))
        dream::Guarded(kDreamworldTravellersOwner, "a traveller's hotspot",
                       [&] { GeometryEnable(traveller.geometry, false); });
    // The last traveller's departure carries the scene on to voice line p11.
    if (t == JAUNE_BAVEUX)
        ArmVoice(P11, m_voiceTicks[TICK_JAUNE_BAVEUX_TO_P11]);
}

// Recolours on hover alone; a click on the same traveller pauses it instead.
void w4_dreamworld::OnBlueGeoCursorEnter(tavik::Resource*)
{
    RandomizeParticleColour(m_travellers[BLUE_GEO].systems[0]);
}

void w4_dreamworld::OnBlueGeoClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    // Flipped first, so below the flag already tells the state this click leads to: one click
    // pauses, the next resumes.
    m_blueGeoPaused = !m_blueGeoPaused;
    ResPtr& geometry = m_travellers[BLUE_GEO].geometry;
    dream::Guarded(kDreamworldTravellersOwner, "the blue geo's animation", [&] {
        if (m_blueGeoPaused)
            AnimPause(geometry);
        else
            AnimResume(geometry);
    });
    PlayHandAction(kActionButton);
}

void w4_dreamworld::OnTeleportClick(tavik::Resource*, bool& handled, bool& stop)
{
    // Reseeded on each click from the frame number. The colour drawn at the end of this handler
    // comes from the same sequence, so adding or moving a draw changes it too.
    m_travellerRandom.Randomize(EngineGetCurrentFrameNumber());
    const float a = m_travellerRandom.Random();
    const float b = m_travellerRandom.Random();
    // Y is zero, so the axis lies in the horizontal plane and the teleport tips over instead of
    // spinning upright.
    const oxa::Vector3 axis = dream::NormalisedOrZero(oxa::Vector3(b, 0.0f, a));
    const float s = dream::Random(m_travellerRandom, 0.0f, 2.0f);
    // Truncation makes a coin toss of s: 0.7 becomes 0 and turns by -1 radian, 1.3 becomes 1 and
    // turns by +1 radian.
    const float angle = std::trunc(s) != 0.0f ? 1.0f : -1.0f;
    ResPtr& teleport = m_travellers[TELEPORT].geometry;
    // A zero axis turns nothing.
    if (axis.GetSquareLength() > 0.0f)
        dream::Guarded(kDreamworldTravellersOwner, "the teleport's turn", [&] {
            oxa::Matrix44 rotation;
            rotation.SetRotationAxis(axis, angle);
            // Multiplied onto the present matrix, so the turns of successive clicks add up.
            NevraNodeSetLocalMatrix(teleport, rotation * NevraNodeGetLocalMatrix(teleport));
        });
    TakeClick(handled, stop);
    RandomizeParticleColour(m_travellers[TELEPORT].systems[0]);
    PlayHandAction(kActionButton);
}

void w4_dreamworld::OnJauneBaveuxClipFinish(tavik::VolmActor*, tavik::VolmClip* clip)
{
    ResPtr& actor = m_travellers[JAUNE_BAVEUX].geometry;
    // The signal reports whichever clip ends on this actor; anything but the appear clip is
    // ignored and the connection stays.
    if (!m_traveller_jaune_baveux_appear_clip.Exist() || m_traveller_jaune_baveux_appear_clip.GetPtr() != clip)
        return;
    AnimApply(actor, m_traveller_jaune_baveux_loop_clip, 1.0f, 1.0f, 0.0f);
    // Once the loop runs there is nothing left to wait for.
    DisableConnection(GetSignalAnimClipFinish(actor), this, &w4_dreamworld::OnJauneBaveuxClipFinish);
}

// Uses the system's own colour mode, since the two modes take different ranges.
void w4_dreamworld::RandomizeParticleColour(ResPtr& system)
{
    if (dream::IsNone(system))
        return;
    dream::Guarded(kDreamworldTravellersOwner, "a particle colour", [&] {
        if (ParticleSystemIsColorHSV(system)) {
            // Starting at 33 of 100 keeps the colour from coming out black, whatever the hue and
            // saturation.
            const float value = dream::Random(m_travellerRandom, 33.0f, 100.0f);
            const float saturation = dream::Random(m_travellerRandom, 0.0f, 100.0f);
            const float hue = dream::Random(m_travellerRandom, 0.0f, 360.0f);
            ParticleSystemSetColorParamsHSV(system, hue, saturation, value);
        } else {
            // The floor of 0.1 does the same for RGB: no channel is ever fully dark.
            const float blue = dream::Random(m_travellerRandom, 0.1f, 1.0f);
            const float green = dream::Random(m_travellerRandom, 0.1f, 1.0f);
            const float red = dream::Random(m_travellerRandom, 0.1f, 1.0f);
            ParticleSystemSetColorParamsRGB(system, red, green, blue);
        }
    });
}

} // namespace ai
