// Zone 2's chest close-up.
#include <ozm_ai_w4/w4_z02_n241.h>

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/InputEvents.h>

namespace ai {

namespace {

constexpr const char* kLastNodeVariable = "global.state.game.last_node";
// Over the door and while it is held.
constexpr uint32_t kDoorContextual = 4;
constexpr uint32_t kDoorGrab = 5;
constexpr float kDoorGlide = 1.0f;

} // namespace

Ai* w4_z02_n241::Create() { return CreateLogic<w4_z02_n241>(); }

void w4_z02_n241::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_chest_r", m_chest_r, ResPtr("w4_z02_n241.r_porte"));
    init.ReadMember("m_chest_hs", m_chest_hs, ResPtr("w4_z02_n241.h_porte"));
    // The way through the open door: this hotspot is switched together with m_doorOpen, so it is
    // enabled just while the door counts as open.
    init.ReadMember("m_w4_z02_n242_hs", m_w4_z02_n242_hs, ResPtr("w4_z02_n241.h_to_w4_z02_n181"));
    init.ReadMember("m_chest_panel", m_chest_panel, ResPtr("w4_z02_n241.p_caisse"));
    init.ReadMember("m_chest_panel_state", m_chest_panel_state, ResPtr("w4_z02_n241.p_caisse.states.p_caisse_ouvre_f"));
    init.ReadMember("m_chest_panel_state_kf", m_chest_panel_state_kf,
                    ResPtr("w4_z02_n241.p_caisse.states.p_caisse_ouvre_f.keyframe.frame61"));
    // Coming back from this node means the door was open when the player left, so OnActivate
    // compares the last node with it.
    init.ReadMember("m_subnodeName", m_subnodeName, oxa::BasicString("w4_z02_n181"));
    // World 4, zone 2, node 240 by default; the direct way out and the one after the closing video
    // both lead there.
    init.ReadMember("m_goBackWorld", m_goBackWorld, 4u);
    init.ReadMember("m_goBackZone", m_goBackZone, 2u);
    init.ReadMember("m_goBackNode", m_goBackNode, 240u);
}

// Connects the handlers first, then sets panel, rail, hotspot and m_doorOpen to agree: all open
// after a return from m_subnodeName, all closed from anywhere else.
void w4_z02_n241::OnActivate()
{
    oxa::BasicString lastNode;
    VariableGetValue(ResPtr(kLastNodeVariable), lastNode);
    ConnectHotspot(*this, m_chest_hs, &w4_z02_n241::OnRailCursorClick, kDoorContextual);
    // Connected but switched off: reaching the last frame must change the node just when
    // OnMouseBack has asked for it.
    ConnectDisabled(*this, VideoGetSignalLastFrame(m_chest_panel_state), this, &w4_z02_n241::OnGoBackVideoEnd);
    Connect(CursorGetSignalRailControlPointChanged(m_chest_r), this, &w4_z02_n241::OnRailMove);
    Connect(CursorGetSignalRailReleased(m_chest_r), this, &w4_z02_n241::OnRailRelease);
    Connect(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w4_z02_n241::OnMouseBack);
    if (AiUserControls* const controls = FindUserControls())
        Connect(controls->m_signalExitSubnode, this, &w4_z02_n241::OnBackRequest);
    // OnRailMove needs this frame number as the open end of the door's travel.
    VariableGetValue(m_chest_panel_state_kf, m_keyFrame);
    if (lastNode == m_subnodeName) {
        m_doorOpen = true;
        PanelSetStateWithKeyFrame(m_chest_panel, m_chest_panel_state, m_chest_panel_state_kf);
        CursorRailSetControlPointPosition(m_chest_r, 1.0f);
        HotspotEnable(m_w4_z02_n242_hs, true);
    } else {
        m_doorOpen = false;
        PanelSetState(m_chest_panel, m_chest_panel_state);
        HotspotEnable(m_w4_z02_n242_hs, false);
    }
}

void w4_z02_n241::OnRailCursorClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(kDoorGrab);
    CursorRailGrab(m_chest_r, true);
}

void w4_z02_n241::OnRailMove(tavik::Resource*, float x)
{
    // The video is scrubbed, not played: the rail position picks a frame between 1, door closed,
    // and m_keyFrame, door open.
    VideoGoto(m_chest_panel_state, RailPositionToFrame(1, m_keyFrame, x));
}

void w4_z02_n241::OnRailRelease(tavik::Resource*, float x)
{
    // The door keeps its state unless moved well past half-way.
    SetDoor(m_doorOpen ? x >= 0.5f : x > 0.75f);
}

// The state and the hotspot change at once, while the rail still glides to its end, so a back
// request during the glide already sees the new state.
void w4_z02_n241::SetDoor(bool open)
{
    CursorRailMoveTo(m_chest_r, open ? 1.0f : 0.0f, kDoorGlide);
    m_doorOpen = open;
    HotspotEnable(m_w4_z02_n242_hs, open);
}

// While the node is active the controls never go back on their own: the
// node decides where a back request leads.
void w4_z02_n241::OnBackRequest(uint32_t&, uint32_t&, uint32_t&, uint32_t& refusals) { ++refusals; }

// Reacts to a right button press, except in static mode. Without user controls the mode test is
// skipped and the press still counts.
void w4_z02_n241::OnMouseBack(const tavik::MouseEvent& event)
{
    const AiUserControls* const controls = FindUserControls();
    if ((controls && controls->GetMode() == AiUserControls::GAME_MODE_STATIC) ||
        event.m_Button != tavik::MouseEvent::BUTTON_RIGHT || event.m_State != tavik::MouseEvent::STATE_PRESSED)
        return;
    // One back request.
    DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w4_z02_n241::OnMouseBack);
    if (!m_doorOpen) {
        ContextChange(m_goBackWorld, m_goBackZone, m_goBackNode);
        return;
    }
    // The door closes first: the rest of the chest video, input held off.
    InputEnable(false);
    GeometryEnable(m_chest_hs, false);
    PanelSetStateWithKeyFrame(m_chest_panel, m_chest_panel_state, m_chest_panel_state_kf);
    // Switched on before the video plays, so that its last frame is sure to find the handler
    // listening.
    EnableConnection(VideoGetSignalLastFrame(m_chest_panel_state), this, &w4_z02_n241::OnGoBackVideoEnd);
    VideoPlay(m_chest_panel_state, m_chest_panel_state_kf, VideoGetLastFrame(m_chest_panel_state));
}

void w4_z02_n241::OnGoBackVideoEnd(tavik::Resource*)
{
    // Ends what OnMouseBack began: the input it held off comes back once the node change has been
    // asked for.
    ContextChange(m_goBackWorld, m_goBackZone, m_goBackNode);
    InputEnable(true);
}

} // namespace ai
