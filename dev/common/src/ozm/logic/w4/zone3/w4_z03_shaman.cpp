/*
 * Plays the shaman's scenes on two nodes and opens one temple passage according to the personality
 * test. Each logic reads saved variables on activation and picks its scene from them. The two
 * shaman nodes let m_step hold the player's view and controls while a speech video runs; a video
 * marker or the last frame then hands them back. OnDesactivate calls Leave whether or not a scene
 * was started, so Save has to run before the branch on the saved flags.
 */
#include <ozm_ai_w4/w4_z03_shaman.h>

#include <ozm_ai_w4/w4_ring_bell.h>

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// A particle carried in on the hand does not survive the shaman's scene.
void DropCarriedParticle()
{
    // HasInstance is tested first, so GetInstance is reached only when the particle logic exists.
    // A particle in another pick state is left alone.
    if (AiCarryParticle::HasInstance() &&
        AiCarryParticle::GetInstance().GetPickType() == AiCarryParticle::PICK_TYPE_CARRIED)
        AiCarryParticle::GetInstance().KillPickedParticle(false);
}

} // namespace

// --- Node 10 -----------------------------------------------------------------

Ai* w4_z03_n010::Create() { return CreateLogic<w4_z03_n010>(); }

void w4_z03_n010::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_shaman_panel", m_shaman_panel, ResPtr(""));
    init.ReadMember("m_shaman_panel_state", m_shaman_panel_state, ResPtr(""));
    InitReadArray(init, "m_hotSpots", m_hotSpots, "");
    init.ReadMember("m_isShaman_n10", m_isShaman_n10, ResPtr(""));
    init.ReadMember("m_ringBellAi", m_ringBellAi, ResPtr("shared.w4_ring_bell"));
    init.ReadMember("m_liveActionMinPitch", m_liveActionMinPitch, -20.0f);
}

void w4_z03_n010::OnActivate()
{
    bool shamanHere = false;
    ReadSavedValue(m_isShaman_n10, shamanHere, false);
    m_step.Save();
    m_moveShamanBlock = kMoveShamanBlock;
    if (shamanHere) {
        m_step.AddMarker(m_shaman_panel_state, kNormalPitchFrame);
        // Both video signals are connected before VideoPlay, so neither the marker nor the last
        // frame can pass unheard.
        Connect(VideoGetSignalMarker(m_shaman_panel_state), this, &w4_z03_n010::OnNormalPitch);
        m_step.Arm(*this, m_shaman_panel, m_liveActionMinPitch);
        Connect(VideoGetSignalLastFrame(m_shaman_panel_state), this, &w4_z03_n010::OnShamanLeft);
        FadeHand(false);
        m_step.Focus(m_shaman_panel);
        PanelSetState(m_shaman_panel, m_shaman_panel_state);
        VideoPlay(m_shaman_panel_state);
        // These stay off past the pitch marker; OnShamanLeft enables them once the video has
        // reached its last frame.
        for (ResPtr& hotspot : m_hotSpots)
            GeometryEnable(hotspot, false);
    }
    DropCarriedParticle();
}

// Here the marker lowers the pitch limit only: the hand and the controls
// come back when the shaman has gone.
void w4_z03_n010::OnNormalPitch(tavik::Resource*, tavik::VideoMarker* marker)
{
    if (m_step.IsOwnMarker(marker))
        m_step.GivePitchBack();
}

// Ends the scene at the video's last frame, in contrast to node 90, which frees the player at the
// marker. The bell is optional: when the lookup gives null, the block that moves the shaman still
// starts.
void w4_z03_n010::OnShamanLeft(tavik::Resource*)
{
    m_step.EndFocus();
    m_step.GiveBack();
    for (ResPtr& hotspot : m_hotSpots)
        GeometryEnable(hotspot, true);
    GeometrySetVisibility(m_shaman_panel, false);
    if (w4_ring_bell* const bell = FindLogic<w4_ring_bell>(m_ringBellAi, "w4_ring_bell"))
        bell->RingSoon();
    CommandBlockStart(m_moveShamanBlock);
}

// Leaving during the speech gives everything back; the shaman stays, to
// speak again.
void w4_z03_n010::OnDesactivate() { m_step.Leave(); }

void w4_z03_n010::ResPause() { PauseWithSavePoint(*this); }

// --- Node 90 -----------------------------------------------------------------

Ai* w4_z03_n090::Create() { return CreateLogic<w4_z03_n090>(); }

void w4_z03_n090::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_shaman_panel", m_shaman_panel, "");
    InitReadArray(init, "m_shaman_panel_state", m_shaman_panel_state, "");
    InitReadArray(init, "m_hotSpot", m_hotSpot, "");
    init.ReadMember("m_panelBol", m_panelBol, ResPtr(""));
    init.ReadMember("m_stateBol", m_stateBol, ResPtr(""));
    init.ReadMember("m_liveActionMinPitch", m_liveActionMinPitch, -16.8f);
    init.ReadMember("m_is_shaman_n90", m_is_shaman_n90, ResPtr("global.state.mainage_general.is_shaman_n90"));
    init.ReadMember("m_is_shaman_first_time_n90", m_is_shaman_first_time_n90,
                    ResPtr("global.state.mainage_general.is_shaman_first_time_n90"));
}

// Two flags select one of four scenes. Here and first: the speech plays. Here only: the idle loop
// plays at once. First only: nothing is shown and hotspot 2 is off. Neither: the bowl panel is
// set, if the node has one, and hotspot 2 is left as it was.
void w4_z03_n090::OnActivate()
{
    bool here = false;
    bool first = false;
    ReadSavedValue(m_is_shaman_n90, here, false);
    ReadSavedValue(m_is_shaman_first_time_n90, first, false);
    m_step.Save();
    if (here) {
        // Looping is set for both scenes with the shaman, because OnSpeechEnded later starts this
        // same idle video.
        VideoSetLooping(m_shaman_panel_state[VIDEO_IDLE], true);
        HotspotEnable(m_hotSpot[2], false);
        if (first) {
            ResPtr& speech = m_shaman_panel_state[VIDEO_SPEECH];
            m_step.AddMarker(speech, kNormalPitchFrame);
            Connect(VideoGetSignalMarker(speech), this, &w4_z03_n090::OnNormalPitch);
            Connect(VideoGetSignalLastFrame(speech), this, &w4_z03_n090::OnSpeechEnded);
            m_step.Arm(*this, m_shaman_panel[VIDEO_SPEECH], m_liveActionMinPitch);
            m_step.Focus(m_shaman_panel[VIDEO_SPEECH]);
            PanelSetState(m_shaman_panel[VIDEO_SPEECH], speech);
            VideoPlay(speech);
            // Hotspots 0 and 1 wait for the marker, not for the end of the speech.
            HotspotEnable(m_hotSpot[0], false);
            HotspotEnable(m_hotSpot[1], false);
        } else {
            PanelSetState(m_shaman_panel[VIDEO_IDLE], m_shaman_panel_state[VIDEO_IDLE]);
            VideoPlay(m_shaman_panel_state[VIDEO_IDLE]);
        }
    } else if (first) {
        HotspotEnable(m_hotSpot[2], false);
    } else if (m_panelBol.Exist()) {
        PanelSetState(m_panelBol, m_stateBol);
    }
}

// The first-time flag is cleared here rather than at the last frame: leaving before the marker
// makes the speech play again, leaving after it does not. The flag is written before the save
// point is taken, so that the save includes it.
void w4_z03_n090::OnNormalPitch(tavik::Resource*, tavik::VideoMarker* marker)
{
    if (!m_step.IsOwnMarker(marker))
        return;
    VariableSetValue(m_is_shaman_first_time_n90, false);
    TakeSavePoint();
    m_step.GiveBack();
    m_step.EndFocus();
    HotspotEnable(m_hotSpot[0], true);
    HotspotEnable(m_hotSpot[1], true);
}

void w4_z03_n090::OnSpeechEnded(tavik::Resource*)
{
    // The speech and the idle loop use separate panels, so the first is hidden before the second
    // takes over.
    GeometrySetVisibility(m_shaman_panel[VIDEO_SPEECH], false);
    PanelSetState(m_shaman_panel[VIDEO_IDLE], m_shaman_panel_state[VIDEO_IDLE]);
    VideoPlay(m_shaman_panel_state[VIDEO_IDLE]);
}

void w4_z03_n090::OnDesactivate() { m_step.Leave(); }

void w4_z03_n090::ResPause() { PauseWithSavePoint(*this); }

// --- The temple --------------------------------------------------------------

Ai* w4_z03_temple::Create() { return CreateLogic<w4_z03_temple>(); }

void w4_z03_temple::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_testPersonalityDoneName", m_testPersonalityDoneName,
                    ResPtr("global.state.personality_test.player_personality_testDone"));
    init.ReadMember("m_testPersonalityVarName", m_testPersonalityVarName,
                    ResPtr("global.state.personality_test.player_personality_var"));
    init.ReadMember("m_subNodeHotspot", m_subNodeHotspot, ResPtr("w4_z03_n070.h_to_w4_z03_n071"));
    init.ReadMember("m_guideAtNode", m_guideAtNode, static_cast<int8_t>(0));
}

// The hotspot is set either way, so an earlier enabled state does not linger. With m_guideAtNode
// at 2, a finished test of type 2 opens it; type 1, or an unfinished test, closes it.
void w4_z03_temple::OnActivate()
{
    bool done = false;
    ReadSavedValue(m_testPersonalityDoneName, done, false);
    // Stays -1 when the variable does not exist, which cannot match the default guide 0.
    int8_t type = -1;
    if (m_testPersonalityVarName.Exist())
        VariableGetValue(m_testPersonalityVarName, type);
    HotspotEnable(m_subNodeHotspot, done && type == m_guideAtNode);
}

} // namespace ai
