// The node logic of world 4, zone 2.
#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z02.h>
#include <ozm_ai_w4/w4_z02_chariot.h>
#include <ozm_ai_w4/w4_z02_n160.h>
#include <ozm_ai_w4/w4_z02_n200.h>
#include <ozm_ai_w4/w4_z02_n241.h>
#include <ozm_ai_w4/w4_z02_views.h>

#include "../core/Draws.h"
#include "../core/ZoneTables.h"

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoMarker.h>

#include <ozm_tavik/VideoMarker.h>

#include <cstring>

namespace ai {

// --- Dremmon's first-visit scene ---------------------------------------------

Ai* w4_z02_n010::Create() { return CreateLogic<w4_z02_n010>(); }

void w4_z02_n010::OnLoadInitStruct(InitStruct& init)
{
    w4_live_action::OnLoadInitStruct(init);
    init.ReadMember("m_dremmon_panel", m_dremmon_panel, ResPtr(""));
    init.ReadMember("m_dremmon_panel_state", m_dremmon_panel_state, ResPtr(""));
    InitReadArray(init, "m_hotSpots", m_hotSpots, "");
}

// The panel and its hotspots are added before the base class activates, and the sequence is made
// ready before it is started.
void w4_z02_n010::OnActivate()
{
    // Each activation queues the scene again; only the first visit plays it.
    AddScene(m_dremmon_panel, m_dremmon_panel_state);
    for (ResPtr& hotspot : m_hotSpots)
        AddHotspot(hotspot);
    w4_live_action::OnActivate();
    ReadySequence();
    StartSequence(MODE_LOOK_AT);
}

// --- Big flowers -------------------------------------------------------------

Ai* w4_z02_big_flowers::Create() { return CreateLogic<w4_z02_big_flowers>(); }

void w4_z02_big_flowers::OnLoadInitStruct(InitStruct& init)
{
    AiFire::OnLoadInitStruct(init);
    InitReadArray(init, "m_flower_panel", m_flower_panel, "w4_z02_n040.p_fleur1");
    InitReadArray(init, "m_flower_panel_state", m_flower_panel_state,
                  "w4_z02_n040.p_fleur1.states.p_fleur1_remplit_vide_c");
    // The keyframe splits each flower's video in two: up to it the flower charges, from it to the
    // last frame it spits.
    InitReadArray(init, "m_flower_panel_state_kf", m_flower_panel_state_kf,
                  "w4_z02_n040.p_fleur1.states.p_fleur1_remplit_vide_c.keyframe.penchee");
    InitReadArray(init, "m_flowerChargingSound", m_flowerChargingSound,
                  "shared.sound.w4_z02_n050_p_fleur4_remplit_vide_c_01");
    init.ReadMember("m_flowerSpittingSound", m_flowerSpittingSound,
                    ResPtr("shared.sound.w4_z02_n050_fleur_goutte_feu_01"));
    init.ReadMember("m_fpsMin", m_fpsMin, 3u);
    init.ReadMember("m_fpsMax", m_fpsMax, 25u);
    init.ReadMember("m_startChargingFrame", m_startChargingFrame, 130u);
}

// Each flower runs its own cycle. The index travels as user data with both signals, so one pair of
// handlers serves them all.
void w4_z02_big_flowers::OnActivate()
{
    AiFire::OnActivate();
    for (uint32_t i = 0; i < kFlowers; ++i) {
        ResPtr& video = m_flower_panel_state[i];
        ConnectWithUserData(VideoGetSignalLastFrame(video), this, &w4_z02_big_flowers::OnFlowerVideoLastFrame, i);
        // The marker sits at the frame where the charging sound begins, and OnFlowerMarker
        // recognises it by its name.
        m_markers.Add(video, m_startChargingFrame, kMarkerName, true);
        ConnectWithUserData(VideoGetSignalMarker(video), this, &w4_z02_big_flowers::OnFlowerMarker, i);
        PanelSetState(m_flower_panel[i], video);
        // Comes last in the loop, once the flower's signals and marker are in place.
        Charge(i);
    }
}

// The fire's own deactivation is not run: the flowers' fire keeps its
// per-frame hotspot switching and its cursor handlers.
void w4_z02_big_flowers::OnDesactivate() { m_markers.Clear(); }

// Plays the first part of the video at a newly drawn speed, so the flowers drift apart instead of
// spitting together. The speed also delays the sound: getting from frame 1 to the default marker
// at 130 takes 12.9 seconds at 10 frames a second and 43 seconds at 3.
void w4_z02_big_flowers::Charge(uint32_t flower)
{
    ResPtr& video = m_flower_panel_state[flower];
    VideoPlay(video, 1u, m_flower_panel_state_kf[flower]);
    VideoSetFPS(video, w4::DrawBetween(m_fpsMin, m_fpsMax));
    // The same signal reports the end of both parts, and this flag tells the handler which one has
    // just finished.
    m_charging[flower] = true;
}

// Alternates between the two parts: the end of charging starts the spitting, and the end of the
// spitting starts a new charge.
void w4_z02_big_flowers::OnFlowerVideoLastFrame(tavik::Resource*, uint32_t flower)
{
    // The index is used on several arrays below, so one outside the flowers' range is dropped
    // before any access.
    if (flower >= kFlowers)
        return;
    if (!m_charging[flower]) {
        Charge(flower);
        return;
    }
    ResPtr& video = m_flower_panel_state[flower];
    VideoPlay(video, m_flower_panel_state_kf[flower], VideoGetLastFrame(video));
    VideoSetFPS(video, kSpitFps);
    m_charging[flower] = false;
    // The charging sound is the flower's own and is cut here, whereas the spitting sound is one
    // resource shared by all flowers. The single particle comes from the system with the flower's
    // index.
    SoundStop(m_flowerChargingSound[flower]);
    SoundPlayOver(m_flowerSpittingSound);
    ParticleSystemEmit(m_particleSystem[flower], 1);
}

void w4_z02_big_flowers::OnFlowerMarker(tavik::Resource*, tavik::VideoMarker* marker, uint32_t flower)
{
    // The pointer is tested before the name is read, and the name is compared so that other
    // markers in the same video do not start the sound.
    if (marker && flower < kFlowers && std::strcmp(marker->m_Name, kMarkerName) == 0)
        SoundPlay(m_flowerChargingSound[flower]);
}

// --- Small flowers -----------------------------------------------------------

Ai* w4_z02_small_flowers::Create() { return CreateLogic<w4_z02_small_flowers>(); }

void w4_z02_small_flowers::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_flower_panel", m_flower_panel, ResPtr("w4_z02_n040.p_fleur456"));
    init.ReadMember("m_flower_panel_state", m_flower_panel_state,
                    ResPtr("w4_z02_n040.p_fleur456.states.p_fleur456_remplit_vide_c"));
    // A table with one row per variant. A row holds three keyframes: where filling starts, where
    // it turns into emptying, and where emptying ends.
    InitReadArray(init, "m_flower_panel_state_kf", m_flower_panel_state_kf,
                  "w4_z02_n040.p_fleur456.states.p_fleur456_remplit_vide_c.keyframe.4_initiale");
    init.ReadMember("m_fpsMin", m_fpsMin, 3u);
    init.ReadMember("m_fpsMax", m_fpsMax, 25u);
}

void w4_z02_small_flowers::OnActivate()
{
    // Connected before Fill starts the video, so the end of the first filling is not missed.
    Connect(VideoGetSignalLastFrame(m_flower_panel_state), this, &w4_z02_small_flowers::OnFlowerVideoLastFrame);
    PanelSetState(m_flower_panel, m_flower_panel_state);
    Fill();
}

void w4_z02_small_flowers::Fill()
{
    // The drawn variant is kept in a member because the emptying must continue in the same row of
    // keyframes. The next draw happens only after that, and may give the same variant again.
    m_variant = DrawIndex(kVariants);
    ResPtr(&keys)[kKeyFrames] = m_flower_panel_state_kf[m_variant];
    VideoPlay(m_flower_panel_state, keys[0], keys[1]);
    VideoSetFPS(m_flower_panel_state, w4::DrawBetween(m_fpsMin, m_fpsMax));
    m_filling = true;
}

// The end of filling plays the second stretch, from the middle keyframe to the last one, at a
// fixed speed; the end of that stretch draws a new variant through Fill.
void w4_z02_small_flowers::OnFlowerVideoLastFrame(tavik::Resource*)
{
    if (!m_filling) {
        Fill();
        return;
    }
    ResPtr(&keys)[kKeyFrames] = m_flower_panel_state_kf[m_variant];
    VideoPlay(m_flower_panel_state, keys[1], keys[2]);
    VideoSetFPS(m_flower_panel_state, kEmptyFps);
    // Cleared so that the next signal is taken as the end of emptying.
    m_filling = false;
}

// --- Registration ------------------------------------------------------------

namespace detail {

namespace {

// Pairs each class name with the function that creates it. A class added to this zone needs its
// row here to be registered with the others.
const CreatorRow kRows_w4_z02[] = {
    {"w4_z02_n010", &w4_z02_n010::Create},
    {"w4_z02_n110", &w4_z02_n110::Create},
    {"w4_z02_n160", &w4_z02_n160::Create},
    {"w4_z02_n190", &w4_z02_n190::Create},
    {"w4_z02_n200", &w4_z02_n200::Create},
    {"w4_z02_n201", &w4_z02_n201::Create},
    {"w4_z02_n210", &w4_z02_n210::Create},
    {"w4_z02_n220", &w4_z02_n220::Create},
    {"w4_z02_n241", &w4_z02_n241::Create},
    {"w4_z02_n290", &w4_z02_n290::Create},
    {"w4_z02_n300", &w4_z02_n300::Create},
    {"w4_z02_small_flowers", &w4_z02_small_flowers::Create},
    {"w4_z02_big_flowers", &w4_z02_big_flowers::Create},
};

} // namespace

CreatorTable Rows_w4_z02() { return kRows_w4_z02; }

} // namespace detail

// Registration happens when this is called and not during static initialisation, so it does not
// depend on the order in which globals are built.
void RegisterZone_w4_z02() { RegisterCreators(detail::Rows_w4_z02()); }

} // namespace ai
