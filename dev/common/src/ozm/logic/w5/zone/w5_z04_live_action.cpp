// World 5, zone 4: the character's scenes at nodes 40 and 50 with the
// player's choice between them, and node 100's way to node 90.
#include <ozm_ai_w5/w5_z04.h>

#include "../core/LiveAction.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/VideoMarker.h>

#include <cstring>

namespace ai {

namespace {

// One name for the camera turn of both nodes; the handler passes the name it receives to
// m_lookAts.TakeEnd, as the end signal itself is not tied to one look-at.
constexpr const char* kOntoHer = "lookat_generic";
constexpr const char* kSeeGecko = "global.state.personality_test.player_personality_w5_z04_n050_SeeIlvenneGecko";

// Built on the first call and shared by nodes 40 and 50. Node 50 sets the variable to false while
// its first scene plays, and the scene end in either node sets it to true.
const ResPtr& CanTransit()
{
    static const ResPtr variable("global.state.game.can_transit");
    return variable;
}

} // namespace

// --- Node 40.

Ai* w5_z04_n040::Create() { return CreateLogic<w5_z04_n040>(); }

// Ties each member to its key in the init struct, so a renamed key here must be renamed in the
// data as well.
void w5_z04_n040::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_ilv_panel", m_ilv_panel, ResPtr("w5_z04_n040.p_ilv"));
    init.ReadMember("m_ilv_panel_state", m_ilv_panel_state, ResPtr("w5_z04_n040.p_ilv.states.p_ilv_s04_p01"));
    init.ReadMember("m_firstTimeInNode_variable", m_firstTimeInNode_variable,
                    ResPtr("global.state.live_action_welkmoor.firstTime_w5_z04_n040"));
    // This is the same path that node 50 names for its own member: the choice is written here by
    // OnHover and read there on activation to pick the scene.
    init.ReadMember("m_ilvanneHappy_variable", m_ilvanneHappy_variable,
                    ResPtr("global.state.live_action_welkmoor.ilvanne_happy_w5_z04_n050"));
    InitReadArray(init, "m_hotspots", m_hotspots, "w5_z04_n040.h_to_w5_z02_n140");
}

// The scene belongs to the first visit: if the stored flag is false, OnStart is not armed and the
// panel and hotspots keep the state they have.
void w5_z04_n040::OnActivate()
{
    Connect(VideoGetSignalLastFrame(m_ilv_panel_state), this, &w5_z04_n040::OnSceneEnd);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w5_z04_n040::OnLookAtEnd);
    VariableGetValue(m_firstTimeInNode_variable, m_firstTimeInNode);
    if (m_firstTimeInNode) {
        m_start.Arm<&w5_z04_n040::OnStart>(*this, 5);
        // The scene's state goes on the panel at activation, while playing it is left to OnStart.
        PanelSetState(m_ilv_panel, m_ilv_panel_state);
    }
}

void w5_z04_n040::ResPause() { PauseWithSavePoint(*this); }

// Runs on a first visit, since OnActivate arms it under that flag. It turns the camera, takes the
// hand away and closes the exits before the video starts; OnSceneEnd gives the hand and the exits
// back.
void w5_z04_n040::OnStart()
{
    m_lookAts.Start(kOntoHer, m_ilv_panel, 0.5f);
    FadeHand(false);
    // Must be false before the hover handlers are connected: OnHover tests this flag and not
    // whether the hotspot is enabled, so a cursor that crosses an exit during the scene records no
    // choice.
    m_hotspotsLive = false;
    for (ResPtr& hotspot : m_hotspots) {
        Connect(GeometryGetSignalCursorEnter(hotspot), this, &w5_z04_n040::OnHover);
        HotspotEnable(hotspot, false);
    }
    VideoPlay(m_ilv_panel_state);
}

// The signal reports a look-at by name, so the end counts here when m_lookAts recognises it; the
// player then gets free look even if the video is still running.
void w5_z04_n040::OnLookAtEnd(const oxa::BasicString& name)
{
    if (m_lookAts.TakeEnd(name))
        w5::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
}

// Closes the first visit: member and variable are cleared together, so that the next activation
// neither arms OnStart nor resets the panel.
void w5_z04_n040::OnSceneEnd(tavik::Resource* video)
{
    if (m_ilv_panel_state != video)
        return;
    m_firstTimeInNode = false;
    VariableSetValue(m_firstTimeInNode_variable, false);
    FadeHand(true);
    // From here on entering an exit records the choice that node 50 will read.
    m_hotspotsLive = true;
    for (ResPtr& hotspot : m_hotspots)
        HotspotEnable(hotspot, true);
    VariableSetValue(CanTransit(), true);
}

// Entering hotspot [0] stores true and entering another one of the array stores false. Passing
// over [0] and then leaving through another exit therefore ends with false.
void w5_z04_n040::OnHover(tavik::Resource* hotspot)
{
    // Every entry rewrites the choice: the last one counts.
    if (m_hotspotsLive)
        VariableSetValue(m_ilvanneHappy_variable, m_hotspots[0] == hotspot);
}

// --- Node 50.

Ai* w5_z04_n050::Create() { return CreateLogic<w5_z04_n050>(); }

void w5_z04_n050::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_ilv_panel", m_ilv_panel, ResPtr("w5_z04_n050.p_ilv"));
    // The order is fixed by the code below: [0] is the happy scene and [1] its loop, [2] the other
    // scene and [3] its loop.
    InitReadArray(init, "m_ilv_panel_state", m_ilv_panel_state, "w5_z04_n050.p_ilv.states.p_ilv_s05_p01");
    init.ReadMember("m_geko_panel", m_geko_panel, ResPtr("w5_z04_n050.p_geko"));
    init.ReadMember("m_geko_panel_state", m_geko_panel_state, ResPtr("w5_z04_n050.p_geko.states.p_geko_s05_p01"));
    // Frame of scene [0] that gets the marker; when the video reaches it, OnMarker starts the
    // gecko's own video.
    init.ReadMember("m_geko_start_frame", m_geko_start_frame, 0u);
    init.ReadMember("m_firstTimeInNode_variable", m_firstTimeInNode_variable,
                    ResPtr("global.state.live_action_welkmoor.firstTime_w5_z04_n050"));
    init.ReadMember("m_ilvanneHappy_variable", m_ilvanneHappy_variable,
                    ResPtr("global.state.live_action_welkmoor.ilvanne_happy_w5_z04_n050"));
    init.ReadMember("m_ilvanneInGarden_variable", m_ilvanneInGarden_variable,
                    ResPtr("global.state.live_action_welkmoor.ilvanne_in_garden"));
    InitReadArray(init, "m_hotspots", m_hotspots, "w5_z04_n050.h_to_w5_z04_n140");
    init.ReadMember("m_liveActionMinPitch", m_liveActionMinPitch, -30.0f);
}

// Reads the stored state and prepares one of two visits. The first closes the exits and sets up a
// scene for OnStart to play; a later one leaves the scenes alone and sets just hotspot [2].
// OnStart is armed for both, because a later visit may still need her loop.
void w5_z04_n050::OnActivate()
{
    Connect(OrientationGetSignalEndOfLookAt(), this, &w5_z04_n050::OnLookAtEnd);
    m_start.Arm<&w5_z04_n050::OnStart>(*this, 5);
    // Has to be read before OnLookAtEnd replaces the limit with the scene's; OnSceneEnd puts this
    // value back.
    m_savedMinPitch = CameraGetMinPitch();

    VariableGetValue(m_ilvanneHappy_variable, m_ilvanneHappy);
    // An activation that still holds the marker takes it off first.
    m_geckoMarker.Clear();
    // The gecko belongs to the happy scene alone, so without that choice there is neither a marker
    // nor a handler for it.
    if (m_ilvanneHappy) {
        m_geckoMarker.Add(m_ilv_panel_state[0], m_geko_start_frame, kGeckoMarker, true);
        Connect(VideoGetSignalMarker(m_ilv_panel_state[0]), this, &w5_z04_n050::OnMarker);
    }

    VariableGetValue(m_firstTimeInNode_variable, m_firstTimeInNode);
    VariableGetValue(m_ilvanneInGarden_variable, m_ilvanneInGarden);
    // Transit stays blocked and the exits closed until OnSceneEnd, which must run to release them.
    if (m_firstTimeInNode) {
        for (ResPtr& hotspot : m_hotspots)
            HotspotEnable(hotspot, false);
        VariableSetValue(CanTransit(), false);
        Connect(VideoGetSignalLastFrame(m_ilv_panel_state[0]), this, &w5_z04_n050::OnSceneEnd);
        Connect(VideoGetSignalLastFrame(m_ilv_panel_state[2]), this, &w5_z04_n050::OnSceneEnd);
        if (m_ilvanneHappy) {
            PanelSetState(m_ilv_panel, m_ilv_panel_state[0]);
            PanelSetState(m_geko_panel, m_geko_panel_state);
        } else {
            PanelSetState(m_ilv_panel, m_ilv_panel_state[2]);
        }
    } else {
        // The third exit is open as long as she is not in the garden, the same rule OnSceneEnd
        // applies when it closes it.
        HotspotEnable(m_hotspots[2], !m_ilvanneInGarden);
    }
    // Must be loaded on every activation, since OnDesactivate writes the member back whatever
    // happened; otherwise a visit without the gecko would overwrite the stored value.
    VariableGetValue(ResPtr(kSeeGecko), m_seeGecko);
}

// Also covers leaving in the middle of the scene, when OnSceneEnd has not yet brought the hand
// back. The gecko flag that OnStart raised reaches its variable here.
void w5_z04_n050::OnDesactivate()
{
    FadeHand(true);
    m_geckoMarker.Clear();
    VariableSetValue(ResPtr(kSeeGecko), m_seeGecko);
}

void w5_z04_n050::ResPause() { PauseWithSavePoint(*this); }

// On a first visit it plays the scene for the stored choice. On a later one it resumes the
// matching loop if she is in the garden, and otherwise does nothing.
void w5_z04_n050::OnStart()
{
    if (m_firstTimeInNode) {
        // The yaw follows the panel, but the pitch is the scene's own lower limit, so the turn
        // ends exactly where OnLookAtEnd then sets that limit.
        m_lookAts.Start(kOntoHer, PanelGetYaw(m_ilv_panel), m_liveActionMinPitch, 0.5f);
        FadeHand(false);
        AfxDepthOfFieldModifyFocusBegin(m_ilv_panel);
        // Raised in memory only; the variable follows in OnDesactivate.
        if (m_ilvanneHappy)
            m_seeGecko = true;
        ResPtr& scene = m_ilv_panel_state[m_ilvanneHappy ? 0 : 2];
        PanelSetState(m_ilv_panel, scene);
        VideoPlay(scene);
    } else if (m_ilvanneInGarden) {
        // Loop [1] follows the happy scene and loop [3] the other, so she is shown as the first
        // visit left her.
        w5::PlayLooping(m_ilv_panel, m_ilv_panel_state[m_ilvanneHappy ? 1 : 3]);
    }
}

// Both the scene's pitch limit and its control mode wait for the camera turn to finish.
void w5_z04_n050::OnLookAtEnd(const oxa::BasicString& name)
{
    if (!m_lookAts.TakeEnd(name))
        return;
    CameraSetMinPitch(m_liveActionMinPitch);
    w5::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
}

void w5_z04_n050::OnMarker(tavik::Resource*, tavik::VideoMarker* marker)
{
    // A null marker is ignored. The comparison covers at most sizeof(m_Name) characters, so it
    // does not read further than that into the marker's name.
    if (marker != nullptr && std::strncmp(marker->m_Name, kGeckoMarker, sizeof(marker->m_Name)) == 0)
        VideoPlay(m_geko_panel_state);
}

// Turns the finished scene into the lasting state: she is in the garden, two exits open and the
// third closed, and transit is allowed again. Members and variables change together, so a later
// activation finds the same situation.
void w5_z04_n050::OnSceneEnd(tavik::Resource* video)
{
    AfxDepthOfFieldModifyFocusEnd();
    // Scene [0] ends in loop [1], scene [2] in loop [3].
    const int loop = m_ilv_panel_state[0] == video ? 1 : m_ilv_panel_state[2] == video ? 3 : -1;
    // A video that is neither scene gives -1, which must not reach the array index below.
    if (loop < 0)
        return;
    m_firstTimeInNode = false;
    HotspotEnable(m_hotspots[0], true);
    HotspotEnable(m_hotspots[1], true);
    VariableSetValue(m_firstTimeInNode_variable, false);
    m_ilvanneInGarden = true;
    HotspotEnable(m_hotspots[2], false);
    VariableSetValue(m_ilvanneInGarden_variable, true);
    VariableSetValue(CanTransit(), true);
    w5::PlayLooping(m_ilv_panel, m_ilv_panel_state[loop]);
    // Ends the limit that OnLookAtEnd set, before free look returns to the player.
    CameraSetMinPitch(m_savedMinPitch);
    FadeHand(true);
    w5::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
}

// --- Node 100.

Ai* w5_z04_n100::Create() { return CreateLogic<w5_z04_n100>(); }

void w5_z04_n100::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_firstTimeInNode90_variable", m_firstTimeInNode90_variable,
                    ResPtr("global.state.live_action_welkmoor.firstTime_w5_z04_n100"));
    init.ReadMember("m_hotspotTo090", m_hotspotTo090, ResPtr("w5_z04_n100.h_to_w5_z04_n090"));
}

// The stored flag works inverted: false opens the way to node 90 and true closes it.
void w5_z04_n100::OnActivate()
{
    bool held = false;
    VariableGetValue(m_firstTimeInNode90_variable, held);
    HotspotEnable(m_hotspotTo090, !held);
}

} // namespace ai
