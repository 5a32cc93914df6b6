/*
 * Holds the resources of a lever console and, for consoles tied to the ship, moves the ship and
 * its meter to the level given by two power variables. StepRockship is the centre: it works out
 * the target, starts one video segment and returns, and the segment's end calls it again through
 * OnRockshipVideoEnd until shown and target level agree. OnActivate must first bring the stored
 * level into range, since levels index the key frame arrays from 1.
 */
#include <ozm_ai_w3/w3_LC_base.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <algorithm>

namespace ai {

namespace {

// The shared default for the meter's key frame array.
constexpr const char* kMeterKeyFrame = "w3_z02_n230.p_meter.components.p_meter_updown_f.keyframe.pos1";

} // namespace

void w3_LC_base::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_powerLevel_variable", m_powerLevel_variable, ResPtr(""));
    init.ReadMember("m_instantPowerLevel_variable", m_instantPowerLevel_variable, ResPtr(""));
    init.ReadMember("m_consoleIsOn_variable", m_consoleIsOn_variable, ResPtr(""));
    init.ReadMember("m_shiftCounter_variable", m_shiftCounter_variable, ResPtr(""));
    init.ReadMember("m_leverState_variable", m_leverState_variable, ResPtr(""));
    init.ReadMember("m_connection_panel", m_connection_panel, ResPtr(""));
    InitReadArray(init, "m_connection_panel_video", m_connection_panel_video, "");
    init.ReadMember("m_switch_panel", m_switch_panel, ResPtr(""));
    InitReadArray(init, "m_switch_panel_video", m_switch_panel_video, "");
    init.ReadMember("m_cover_panel", m_cover_panel, ResPtr(""));
    init.ReadMember("m_cover_panel_video", m_cover_panel_video, ResPtr(""));
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr(""));
    init.ReadMember("m_lever_panel_video", m_lever_panel_video, ResPtr(""));
    init.ReadMember("m_lights_panel", m_lights_panel, ResPtr(""));
    init.ReadMember("m_lights_panel_video", m_lights_panel_video, ResPtr(""));
    init.ReadMember("m_instantLights_panel", m_instantLights_panel, ResPtr(""));
    init.ReadMember("m_instantLights_panel_video", m_instantLights_panel_video, ResPtr(""));
    init.ReadMember("m_leverHotspot", m_leverHotspot, ResPtr(""));
    init.ReadMember("m_leverRail", m_leverRail, ResPtr(""));
}

// Top power raises the ship and bottom power lowers it; equal powers give 7. Top 2 and bottom 5
// give 4 before the clamp. Top 0 and bottom 9 give -2, which survives the 8-bit round trip as -2
// and is held at kLowestLevel.
int8_t w3_LC_RC_base::RockshipLevel(int8_t top, int8_t bottom)
{
    const auto wrapped = static_cast<int8_t>(static_cast<uint8_t>(top + 7 - bottom));
    return std::clamp<int8_t>(wrapped, kLowestLevel, kHighestLevel);
}

// One table serves both directions, with the way down mirrored from its end: level 3 is index 2
// going up and kMeterKeyFrames - 3 going down. The index thus grows along the movement either way.
// Levels out of range give 0, and kMeterKeyFrames must be at least kHighestLevel or the
// subtraction would wrap.
uint32_t w3_LC_RC_base::MeterKeyFrameIndex(int8_t level, bool up)
{
    if (level < 1 || level > kHighestLevel)
        return 0;
    const auto steps = static_cast<uint32_t>(level - 1);
    return up ? steps : kMeterKeyFrames - 1 - steps;
}

ResPtr& w3_LC_RC_base::GetMeterKeyFrame(int8_t level, bool up)
{
    return m_rockshipMeter_panel_video_kf[MeterKeyFrameIndex(level, up)];
}

void w3_LC_RC_base::OnLoadInitStruct(InitStruct& init)
{
    w3_LC_base::OnLoadInitStruct(init);
    init.ReadMember("m_rockshipLevel_variable", m_rockshipLevel_variable,
                    ResPtr("global.state.rockship_puzzle.rockship_level"));
    init.ReadMember("m_rockship_panel", m_rockship_panel, ResPtr("w3_z02_n990.p_rockship"));
    init.ReadMember("m_rockship_panel_video", m_rockship_panel_video,
                    ResPtr("w3_z02_n990.p_rockship.states.p_rockship_updown"));
    InitReadArray(init, "m_rockship_panel_video_poskf_up", m_rockship_panel_video_poskf_up, "");
    InitReadArray(init, "m_rockship_panel_video_cyclekf_up", m_rockship_panel_video_cyclekf_up, "");
    InitReadArray(init, "m_rockship_panel_video_poskf_down", m_rockship_panel_video_poskf_down, "");
    InitReadArray(init, "m_rockship_panel_video_cyclekf_down", m_rockship_panel_video_cyclekf_down, "");
    init.ReadMember("m_rockship_panel_video_dock_kf_up", m_rockship_panel_video_dock_kf_up, ResPtr(""));
    init.ReadMember("m_rockship_panel_video_dock_cycle_up", m_rockship_panel_video_dock_cycle_up, ResPtr(""));
    init.ReadMember("m_rockship_panel_video_dock_kf_down", m_rockship_panel_video_dock_kf_down, ResPtr(""));
    init.ReadMember("m_rockship_panel_video_dock_cycle_down", m_rockship_panel_video_dock_cycle_down, ResPtr(""));
    init.ReadMember("m_rockship_panel_video_spin_in_begin_up", m_rockship_panel_video_spin_in_begin_up, ResPtr(""));
    init.ReadMember("m_rockship_panel_video_spin_in_end_up", m_rockship_panel_video_spin_in_end_up, ResPtr(""));
    init.ReadMember("m_rockship_panel_video_spin_out_begin_up", m_rockship_panel_video_spin_out_begin_up, ResPtr(""));
    init.ReadMember("m_rockship_panel_video_spin_out_end_up", m_rockship_panel_video_spin_out_end_up, ResPtr(""));
    init.ReadMember("m_rockship_panel_video_spin_in_begin_down", m_rockship_panel_video_spin_in_begin_down,
                    ResPtr(""));
    init.ReadMember("m_rockship_panel_video_spin_in_end_down", m_rockship_panel_video_spin_in_end_down, ResPtr(""));
    init.ReadMember("m_rockship_panel_video_spin_out_begin_down", m_rockship_panel_video_spin_out_begin_down,
                    ResPtr(""));
    init.ReadMember("m_rockship_panel_video_spin_out_end_down", m_rockship_panel_video_spin_out_end_down,
                    ResPtr(""));
    // StepRockship derives the ship's level from this variable and the next one, so consoles that
    // share the pair steer the same ship.
    init.ReadMember("m_powerLevelBottom_variable", m_powerLevelBottom_variable,
                    ResPtr("global.state.rockship_puzzle.n230_power"));
    init.ReadMember("m_powerLevelTop_variable", m_powerLevelTop_variable,
                    ResPtr("global.state.rockship_puzzle.n070_power"));
    init.ReadMember("m_rockshipMeter_panel", m_rockshipMeter_panel, ResPtr("w3_z02_n230.p_meter"));
    init.ReadMember("m_rockshipMeter_panel_video", m_rockshipMeter_panel_video,
                    ResPtr("w3_z02_n230.p_meter.components.p_meter_updown_f"));
    InitReadArray(init, "m_rockshipMeter_panel_video_kf", m_rockshipMeter_panel_video_kf, kMeterKeyFrame);
    init.ReadMember("m_soundMagnet", m_soundMagnet, ResPtr("shared.sound.SFX_CV_Magnet"));
    init.ReadMember("m_soundMagnetPlus", m_soundMagnetPlus, ResPtr("shared.sound.SFX_CV_big_Condenseur"));
}

void w3_LC_RC_base::OnActivate()
{
    // Connected and disabled at once, so the signal is heard only after PlaySegment or a hover's
    // last pass has enabled it.
    Connect(VideoGetSignalLastFrame(m_rockship_panel_video), this, &w3_LC_RC_base::OnRockshipVideoEnd);
    DisableConnection(VideoGetSignalLastFrame(m_rockship_panel_video), this, &w3_LC_RC_base::OnRockshipVideoEnd);

    // A level outside the ship's range (before any console wrote one, or
    // from a damaged save) would index past the key frames: it is held to
    // the nearest level.
    int8_t stored = kLowestLevel;
    VariableGetValue(m_rockshipLevel_variable, stored);
    stored = std::clamp<int8_t>(stored, kLowestLevel, kHighestLevel);
    m_rockshipLevel = stored;
    m_rockshipShownLevel = stored;
    m_meterLevel = stored;
    m_rockshipGoingDown = false;
    // A ship stored at the dock level starts as docked, which keeps StepRockship from playing the
    // spin into the dock again.
    m_rockshipDocked = stored == kDockLevel;
    PanelSetStateWithKeyFrame(m_rockship_panel, m_rockship_panel_video, m_rockship_panel_video_poskf_up[stored - 1]);
    StepRockship();
    PanelSetStateWithKeyFrame(m_rockshipMeter_panel, m_rockshipMeter_panel_video, GetMeterKeyFrame(stored, true));
    VariableGetValue(m_powerLevelTop_variable, m_powerLevelTop);
    VariableGetValue(m_powerLevelBottom_variable, m_powerLevelBottom);
}

// The enabled connection is what keeps the ship going: the segment's end leads back to
// StepRockship, which starts the next one or settles.
void w3_LC_RC_base::PlaySegment(ResPtr& start, ResPtr& stop)
{
    VideoPlay(m_rockship_panel_video, start, stop);
    EnableConnection(VideoGetSignalLastFrame(m_rockship_panel_video), this, &w3_LC_RC_base::OnRockshipVideoEnd);
}

// Moves the ship by at most one level per call. The target is recomputed from the variables each
// time, so a power change during a flight is picked up at the next segment. A running hover is
// wound down first, then comes a move, and only a ship at its target goes on to dock or hover.
void w3_LC_RC_base::StepRockship()
{
    int8_t top = 0;
    int8_t bottom = 0;
    VariableGetValue(m_powerLevelTop_variable, top);
    VariableGetValue(m_powerLevelBottom_variable, bottom);
    m_rockshipLevel = RockshipLevel(top, bottom);
    UpdateMeter();

    // A hovering ship finishes its pass first; the pass's end steps again.
    if (VideoGetLooping(m_rockship_panel_video)) {
        OnRockshipHoverEnd();
        // Outside the dock level the hover pass ends on the key frame from which the next segment
        // in the same direction starts, so letting it finish avoids a jump in the picture.
        VideoSetLooping(m_rockship_panel_video, false);
        EnableConnection(VideoGetSignalLastFrame(m_rockship_panel_video), this, &w3_LC_RC_base::OnRockshipVideoEnd);
        return;
    }

    const int8_t shown = m_rockshipShownLevel;
    if (shown != m_rockshipLevel) {
        // A docked ship has to spin out before it can leave. The shown level stays as it is, and
        // with the docked flag cleared the next call makes the actual move from the end of the
        // spin.
        if (shown == kDockLevel && m_rockshipDocked) {
            m_rockshipGoingDown = shown > m_rockshipLevel;
            VideoSetLooping(m_rockship_panel_video, false);
            if (m_rockshipGoingDown)
                PlaySegment(m_rockship_panel_video_spin_out_begin_down, m_rockship_panel_video_spin_out_end_down);
            else
                PlaySegment(m_rockship_panel_video_spin_out_begin_up, m_rockship_panel_video_spin_out_end_up);
            m_rockshipDocked = false;
            return;
        }
        VideoSetLooping(m_rockship_panel_video, false);
        if (shown < m_rockshipLevel) {
            m_rockshipGoingDown = false;
            ResPtr& start = shown == kDockLevel ? m_rockship_panel_video_spin_out_end_up
                                                : m_rockship_panel_video_poskf_up[shown - 1];
            // The arrays are indexed by level minus 1. Away from the dock, going from level 2 to 3
            // plays from poskf_up[1] to cyclekf_up[2]. A ship only passing the dock level stops
            // where the spin in would begin and goes on from where the spin out ends, so it skips
            // both spins.
            ResPtr& stop = shown + 1 == kDockLevel ? m_rockship_panel_video_spin_in_begin_up
                                                   : m_rockship_panel_video_cyclekf_up[shown];
            // Already set to the level at which the segment will end, because the call made at
            // that end compares from there.
            m_rockshipShownLevel = static_cast<int8_t>(shown + 1);
            PlaySegment(start, stop);
        } else {
            m_rockshipGoingDown = true;
            ResPtr& start = shown == kDockLevel ? m_rockship_panel_video_spin_out_end_down
                                                : m_rockship_panel_video_poskf_down[shown - 1];
            // Going from level 3 to 2 plays from poskf_down[2] to cyclekf_down[1], again leaving
            // the dock aside.
            ResPtr& stop = shown - 1 == kDockLevel ? m_rockship_panel_video_spin_in_begin_down
                                                   : m_rockship_panel_video_cyclekf_down[shown - 2];
            m_rockshipShownLevel = static_cast<int8_t>(shown - 1);
            PlaySegment(start, stop);
        }
        return;
    }

    SoundStop(m_soundMagnetPlus);
    SoundPlay(m_soundMagnet);
    if (m_lookAtModifier != 0) {
        w3::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
        OrientationRemoveModifier(m_lookAtModifier);
        m_lookAtModifier = 0;
    }

    // Reached once on arrival at the dock. The end of the spin calls this method again, and the
    // flag then lets it pass this branch.
    if (m_rockshipLevel == kDockLevel && !m_rockshipDocked) {
        VideoSetLooping(m_rockship_panel_video, false);
        if (m_rockshipGoingDown)
            PlaySegment(m_rockship_panel_video_spin_in_begin_down, m_rockship_panel_video_spin_in_end_down);
        else
            PlaySegment(m_rockship_panel_video_spin_in_begin_up, m_rockship_panel_video_spin_in_end_up);
        m_rockshipDocked = true;
        return;
    }
    // At either end of its range the ship stands still. With no loop running, a later step can
    // move it at once instead of waiting for a pass to end.
    if (m_rockshipLevel == kLowestLevel || m_rockshipLevel == kHighestLevel)
        return;

    OnRockshipHover();
    const auto index = static_cast<uint32_t>(m_rockshipLevel - 1);
    VideoSetLooping(m_rockship_panel_video, true);
    if (m_rockshipGoingDown)
        VideoPlay(m_rockship_panel_video, m_rockship_panel_video_cyclekf_down[index],
                  m_rockship_panel_video_poskf_down[index]);
    else
        VideoPlay(m_rockship_panel_video, m_rockship_panel_video_cyclekf_up[index],
                  m_rockship_panel_video_poskf_up[index]);
}

void w3_LC_RC_base::OnRockshipVideoEnd(tavik::Resource* video)
{
    if (video != m_rockship_panel_video.GetPtr())
        return;
    // Has to come before StepRockship, which may enable the connection again for the next segment;
    // the other way round that segment's end would go unheard.
    DisableConnection(VideoGetSignalLastFrame(m_rockship_panel_video), this, &w3_LC_RC_base::OnRockshipVideoEnd);
    StepRockship();
}

// Unlike the ship, the meter runs to the new level in a single segment, so its level is updated as
// soon as the video starts.
void w3_LC_RC_base::UpdateMeter()
{
    if (m_meterLevel == m_rockshipLevel)
        return;
    const bool up = m_rockshipLevel > m_meterLevel;
    // The same level has a different key frame for each direction, so the video first jumps to the
    // one on the side it is about to play.
    VideoGoto(m_rockshipMeter_panel_video, GetMeterKeyFrame(m_meterLevel, up));
    VideoPlay(m_rockshipMeter_panel_video, GetMeterKeyFrame(m_meterLevel, up), GetMeterKeyFrame(m_rockshipLevel, up));
    m_meterLevel = m_rockshipLevel;
}

} // namespace ai
