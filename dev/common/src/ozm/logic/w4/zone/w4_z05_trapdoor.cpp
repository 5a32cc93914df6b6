// Zone 5's trapdoor between nodes 40 and 60, its two levers and Dremmon's
// scene at the lever of node 50.
#include <ozm_ai_w4/w4_z05_trapdoor.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// Init key under which nodes 60, 50 and 40 each read the name of the trapdoor's variable. That
// variable is how a pull at one lever reaches the other nodes, which read it when they are
// activated.
constexpr const char* kTrapdoorKey = "m_w4_z06_n030_n040_trappe_variable";

// False unless the read writes something else, so a fresh trapdoor counts as closed.
bool ReadFlag(ResPtr& variable)
{
    bool value = false;
    VariableGetValue(variable, value);
    return value;
}

// A video shown on its panel, looping.
void PlayLooping(ResPtr& panel, ResPtr& video)
{
    // Looping is set before the video plays, so it does not stop at its first end.
    VideoSetLooping(video, true);
    VideoSetOptimizationType(video, VideoConstOptimizationType::FullNotSynch);
    PanelSetState(panel, video);
    VideoPlay(video);
}

} // namespace

// --- The levers ------------------------------------------------------------

void w4_z05_trapdoor_lever::BindLever()
{
    PanelSetState(m_manette_panel, m_manette_panel_video);
    m_railBinder.SetRail(m_rail);
    // A later activation of the same object binds the video once.
    m_railBinder.RemoveVideo(m_manette_panel_video);
    m_railBinder.AddVideo(m_manette_panel_video);
    ConnectHotspot(*this, m_railHotspot, &w4_z05_trapdoor_lever::OnLeverClick, kLeverCursorState);
    Connect(CursorGetSignalRailReleased(m_rail), this, &w4_z05_trapdoor_lever::OnLeverReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail), this, &w4_z05_trapdoor_lever::OnLeverAtVertex);
}

void w4_z05_trapdoor_lever::OnLeverClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    RailLeverGrab(m_rail, kLeverGrabState);
}

// Runs after every release, whether the player let go early or OnLeverAtVertex ended a full pull,
// so the lever always returns to 0.
void w4_z05_trapdoor_lever::OnLeverReleased(tavik::Resource*, float)
{
    CursorRailMoveTo(m_rail, 0.0f, kSpringBackSpeed);
}

void w4_z05_trapdoor_lever::OnLeverAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    // Vertices passed on the way count for nothing; only the end of the rail is a pull.
    if (!RailLeverAtLastVertex(m_rail, vertex))
        return;
    // Letting go springs the lever back (the release handler) while the
    // trapdoor moves.
    CursorRailRelease(m_rail);
    OnLeverPulled();
}

// --- Node 60 -----------------------------------------------------------------

Ai* w4_z05_n060::Create() { return CreateLogic<w4_z05_n060>(); }

void w4_z05_n060::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_manette_panel", m_manette_panel, ResPtr("w4_z05_n060.p_leviertrappe"));
    init.ReadMember("m_manette_panel_video", m_manette_panel_video,
                    ResPtr("w4_z05_n060.p_leviertrappe.states.p_leviertrappe_active_c"));
    init.ReadMember("m_trappe_panel", m_trappe_panel, ResPtr("w4_z05_n060.p_trappedoor"));
    // Both trapdoor videos default to the same state: one video played from
    // either end.
    init.ReadMember("m_trappeFerme_video", m_trappeFerme_video,
                    ResPtr("w4_z05_n060.p_trappedoor.states.p_trappedoor_ouvre_i"));
    init.ReadMember("m_trappeOuvre_video", m_trappeOuvre_video,
                    ResPtr("w4_z05_n060.p_trappedoor.states.p_trappedoor_ouvre_i"));
    init.ReadMember("m_rail", m_rail, ResPtr(""));
    init.ReadMember("m_railHotspot", m_railHotspot, ResPtr(""));
    init.ReadMember("m_chutePanel", m_chutePanel, ResPtr(""));
    init.ReadMember("m_chuteVideo", m_chuteVideo, ResPtr(""));
    init.ReadMember("m_vortexPanel", m_vortexPanel, ResPtr(""));
    init.ReadMember("m_vortexVideo", m_vortexVideo, ResPtr(""));
    init.ReadMember("m_h_to_w4_z05_n040", m_h_to_w4_z05_n040, ResPtr("w4_z05_n060.h_to_w4_z05_n040"));
    init.ReadMember("m_h_to_w4_z05_n070", m_h_to_w4_z05_n070, ResPtr("w4_z05_n060.h_to_w4_z05_n070"));
    init.ReadMember("m_h_to_w4_z05_n080", m_h_to_w4_z05_n080, ResPtr("w4_z05_n060.h_to_w4_z05_n080"));
    init.ReadMember("m_h_to_w4_z05_n090", m_h_to_w4_z05_n090, ResPtr("w4_z05_n060.h_to_w4_z05_n090"));
    init.ReadMember(kTrapdoorKey, m_trappeVariable, ResPtr(""));
    init.ReadMember("m_irrigClosed_variable", m_irrigClosed_variable,
                    ResPtr("global.state.bathysphere_puzzle.irrigation"));
    init.ReadMember("m_layer_tete_remplie", m_layer_tete_remplie, oxa::BasicString("state_ls_tete_remplie"));
}

// Sets the lever, the trapdoor's picture and the ways out from the saved flags. The way to node 40
// follows the trapdoor, and the other three are touched only when the irrigation is open.
void w4_z05_n060::OnActivate()
{
    // Drops look-ats still awaited from an earlier activation, so that their ends are not taken
    // for a new one.
    m_lookAts.Clear();
    BindLever();
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_z05_n060::OnTrapLookAtEnded);
    Connect(VideoGetSignalLastFrame(m_trappeOuvre_video), this, &w4_z05_n060::OnTrapOpened);

    m_trappeOpen = ReadFlag(m_trappeVariable);
    // The panel rests on the video that the next pull will play: the closing one while the
    // trapdoor is open, the opening one while it is closed.
    PanelSetState(m_trappe_panel, m_trappeOpen ? m_trappeFerme_video : m_trappeOuvre_video);
    HotspotEnable(m_h_to_w4_z05_n040, m_trappeOpen);

    if (!ReadFlag(m_irrigClosed_variable)) {
        // The irrigation is open: the basin is full and the ways on are shut.
        ResPtr layer("w4_z05_n060.layer_default");
        LayerSetState(layer, m_layer_tete_remplie);
        PlayLooping(m_vortexPanel, m_vortexVideo);
        PlayLooping(m_chutePanel, m_chuteVideo);
        HotspotEnable(m_h_to_w4_z05_n070, false);
        HotspotEnable(m_h_to_w4_z05_n080, false);
        HotspotEnable(m_h_to_w4_z05_n090, false);
    }
}

// OnTrapLookAtEnded already writes each change; this puts the same member out once more on
// leaving. A pull whose look-at has not ended has not changed it yet.
void w4_z05_n060::OnDesactivate() { VariableSetValue(m_trappeVariable, m_trappeOpen); }

// A pull moves nothing at first. The camera turns to the trapdoor, and OnTrapLookAtEnded does the
// rest once it gets there.
void w4_z05_n060::OnLeverPulled()
{
    // The mode in force before the look-at is kept here for OnTrapLookAtEnded to set again.
    if (const AiUserControls* const controls = FindUserControls())
        m_savedMode = controls->GetMode();
    // An open trapdoor is about to close, so the way through it is shut before the camera starts
    // to turn.
    if (m_trappeOpen)
        HotspotEnable(m_h_to_w4_z05_n040, false);
    m_lookAts.Start(m_trappe_panel.GetName(), kTrapdoorYaw, kTrapdoorPitch, kTrapdoorLookAtSpeed);
}

void w4_z05_n060::OnTrapLookAtEnded(const oxa::BasicString& name)
{
    if (!m_lookAts.TakeEnd(name))
        return;
    w4::SetGameMode(m_savedMode);
    // m_trappeOpen still holds the state from before the pull here, so open picks the closing
    // video. It is flipped only after the video has been chosen and started.
    ResPtr& video = m_trappeOpen ? m_trappeFerme_video : m_trappeOuvre_video;
    PanelSetState(m_trappe_panel, video);
    VideoPlay(video);
    m_trappeOpen = !m_trappeOpen;
    VariableSetValue(m_trappeVariable, m_trappeOpen);
}

void w4_z05_n060::OnTrapOpened(tavik::Resource*) { HotspotEnable(m_h_to_w4_z05_n040, true); }

// --- Node 50 -----------------------------------------------------------------

Ai* w4_z05_n050::Create() { return CreateLogic<w4_z05_n050>(); }

void w4_z05_n050::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_dremmon_panel", m_dremmon_panel, "");
    InitReadArray(init, "m_dremmon_panel_state", m_dremmon_panel_state, "");
    InitReadArray(init, "m_hotSpots", m_hotSpots, "");
    init.ReadMember("m_manette_panel", m_manette_panel, ResPtr(""));
    init.ReadMember("m_manette_panel_video", m_manette_panel_video, ResPtr(""));
    init.ReadMember("m_rail", m_rail, ResPtr(""));
    init.ReadMember("m_railHotspot", m_railHotspot, ResPtr(""));
    init.ReadMember("m_dremmon_n050", m_dremmon_n050, ResPtr("global.state.mainage_general.is_dremmon_n50"));
    init.ReadMember(kTrapdoorKey, m_trappeVariable, ResPtr(""));
    init.ReadMember("m_w4_z06_n140_bridgeUp_variable", m_bridgeUp_variable, ResPtr(""));
    init.ReadMember("m_doorOpen_sound", m_doorOpen_sound, ResPtr("shared.sound.xxxx"));
    init.ReadMember("m_doorClose_sound", m_doorClose_sound, ResPtr("shared.sound.xxxx"));
    init.ReadMember("m_liveActionMinPitch", m_liveActionMinPitch, 0.0f);
}

// Without Dremmon's flag the node is just a lever. With it, the scene runs as a chain: the first
// frame takes the view, the end of the first video starts the second, and the end of the second
// gives everything back.
void w4_z05_n050::OnActivate()
{
    m_liveAction.Save(false);
    m_trappeOpen = ReadFlag(m_trappeVariable);
    // Every entry lowers the bridge's record, as the scene's state wants.
    VariableSetValue(m_bridgeUp_variable, false);

    BindLever();
    // The door sounds are a placeholder in most init files: a sound that
    // is not there has no stop to hear.
    for (ResPtr* sound : {&m_doorOpen_sound, &m_doorClose_sound})
        if (sound->Exist())
            Connect(SoundGetSignalStop(*sound), this, &w4_z05_n050::OnDoorSoundStopped);

    if (!ReadFlag(m_dremmon_n050))
        return;

    // Dremmon's scene: nothing to use until it has ended.
    GeometryEnable(m_railHotspot, false);
    for (ResPtr& hotspot : m_hotSpots)
        HotspotEnable(hotspot, false);
    // The marker gives OnNormalPitch its moment within the first video, well before OnSpeechEnded.
    m_liveAction.AddMarker(m_dremmon_panel_state[0], kNormalPitchFrame);
    Connect(VideoGetSignalMarker(m_dremmon_panel_state[0]), this, &w4_z05_n050::OnNormalPitch);
    m_firstFrame.Arm<&w4_z05_n050::OnFirstFrame>(*this, 5);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_z05_n050::OnLookAtEnded);
    Connect(VideoGetSignalLastFrame(m_dremmon_panel_state[0]), this, &w4_z05_n050::OnSpeechEnded);
    Connect(VideoGetSignalLastFrame(m_dremmon_panel_state[1]), this, &w4_z05_n050::OnSceneEnded);
    // Focus stays on the first panel until OnSpeechEnded ends it.
    AfxDepthOfFieldModifyFocusBegin(m_dremmon_panel[0]);
    PanelSetState(m_dremmon_panel[0], m_dremmon_panel_state[0]);
    VideoPlay(m_dremmon_panel_state[0]);
}

// Leaving during the scene gives back the mode the scene holds, as well
// as the hand and the pitch.
void w4_z05_n050::OnDesactivate() { m_liveAction.Leave(); }

void w4_z05_n050::ResPause() { PauseWithSavePoint(*this); }

void w4_z05_n050::OnFirstFrame() { m_liveAction.TakeView(m_dremmon_panel[0], m_liveActionMinPitch); }

void w4_z05_n050::OnLookAtEnded(const oxa::BasicString& name)
{
    // Once the scene's own look-at has ended the handler is dropped, so later look-ats in this
    // node do not reach it.
    if (m_liveAction.TakeLookAtEnd(name, m_liveActionMinPitch))
        DisableConnection(OrientationGetSignalEndOfLookAt(), this, &w4_z05_n050::OnLookAtEnded);
}

void w4_z05_n050::OnNormalPitch(tavik::Resource*, tavik::VideoMarker* marker)
{
    // The video may carry other markers too; only the one added in OnActivate gives the pitch
    // back.
    if (m_liveAction.IsOwnMarker(marker))
        m_liveAction.GivePitchBack();
}

// The first panel is hidden and the second takes over with its own video, whose last frame leads
// to OnSceneEnded.
void w4_z05_n050::OnSpeechEnded(tavik::Resource*)
{
    AfxDepthOfFieldModifyFocusEnd();
    GeometrySetVisibility(m_dremmon_panel[0], false);
    PanelSetState(m_dremmon_panel[1], m_dremmon_panel_state[1]);
    VideoPlay(m_dremmon_panel_state[1]);
}

void w4_z05_n050::OnSceneEnded(tavik::Resource*)
{
    m_liveAction.GiveControlsBack();
    GeometryEnable(m_railHotspot, true);
    // Cleared before the save point is taken, so the save holds the scene as already seen. Until
    // then the flag stays set, and an entry after leaving early plays the scene again.
    VariableSetValue(m_dremmon_n050, false);
    TakeSavePoint();
    for (ResPtr& hotspot : m_hotSpots)
        HotspotEnable(hotspot, true);
}

// No door is shown here: the pull flips the flag and writes it at once, and nodes 40 and 60 show
// the result when they are next entered.
void w4_z05_n050::OnLeverPulled()
{
    m_trappeOpen = !m_trappeOpen;
    VariableSetValue(m_trappeVariable, m_trappeOpen);
    // The lever waits for the door's sound.
    GeometryEnable(m_railHotspot, false);
}

void w4_z05_n050::OnDoorSoundStopped(tavik::Resource*) { GeometryEnable(m_railHotspot, true); }

// --- Node 40 -----------------------------------------------------------------

Ai* w4_z05_n040::Create() { return CreateLogic<w4_z05_n040>(); }

void w4_z05_n040::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_trappe_panel", m_trappe_panel, ResPtr(""));
    init.ReadMember("m_trappeOuverte_panel_texture", m_trappeOuverte_panel_texture, ResPtr(""));
    init.ReadMember("m_trappeFermee_panel_texture", m_trappeFermee_panel_texture, ResPtr(""));
    init.ReadMember("m_h_to_w4_z05_n060", m_h_to_w4_z05_n060, ResPtr(""));
    init.ReadMember(kTrapdoorKey, m_trappeVariable, ResPtr(""));
    init.ReadMember("m_irrigationDone_variable", m_irrigationDone_variable, ResPtr(""));
}

// Node 40 only shows the trapdoor and writes nothing back. The picture follows the trapdoor alone,
// but the way down also needs the irrigation done: with the trapdoor open and the irrigation not
// done, the open picture is shown and the hotspot stays off.
void w4_z05_n040::OnActivate()
{
    m_trappeOpen = ReadFlag(m_trappeVariable);
    m_irrigationDone = ReadFlag(m_irrigationDone_variable);
    PanelSetState(m_trappe_panel, m_trappeOpen ? m_trappeOuverte_panel_texture : m_trappeFermee_panel_texture);
    HotspotEnable(m_h_to_w4_z05_n060, m_trappeOpen && m_irrigationDone);
}

} // namespace ai
