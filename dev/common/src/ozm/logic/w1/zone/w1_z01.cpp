// The node logic of world 1, zone 1.
#include <ozm_ai_w1/w1_z01.h>

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/SavedValue.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/InterpolatorVolm.h>

namespace ai {

namespace {

constexpr uint32_t kWorld = 1;
constexpr uint32_t kZone = 1;
// The context-activate signal is heard after the framework's own level.
constexpr uint32_t kContextLevel = 1;

// The hand over a control to grab, and while the bridge handle is held.
constexpr auto kOverControlCursor = static_cast<AiUserControls::CursorState>(4);
constexpr uint32_t kHoldingHandleCursor = 5;

void ChangeCursor(AiUserControls::CursorState state)
{
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().CursorChangeState(state);
}

} // namespace

// --- Three-way bridge --------------------------------------------------------

namespace {

constexpr float kRest = 0.5f;
// Back near the centre the handle may move the bridge again.
constexpr float kUnlockLow = 0.45f;
constexpr float kUnlockHigh = 0.55f;
// The ends that move the bridge.
constexpr float kPushEnd = 0.05f;
constexpr float kPullEnd = 0.95f;
// One rail length a second.
constexpr float kGlideSpeed = 1.0f;
constexpr uint32_t kGlowMoving = 1;
constexpr uint32_t kGlowResting = 0;

} // namespace

TreeWayBridge::~TreeWayBridge() = default;

void TreeWayBridge::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_LeverGrabGeometry", m_LeverGrabGeometry, ResPtr("?"));
    init.ReadMember("m_LeverGrabHotspot", m_LeverGrabHotspot, ResPtr("?"));
    init.ReadMember("m_LeverPanel", m_LeverPanel, ResPtr("?"));
    init.ReadMember("m_LeverVideo", m_LeverVideo, ResPtr("?"));
    init.ReadMember("m_LeverBlockedDelta", m_LeverBlockedDelta, 0.15f);
    init.ReadMember("m_hotspotToRight", m_hotspotToRight, ResPtr("?"));
    init.ReadMember("m_hotspotToLeft", m_hotspotToLeft, ResPtr("?"));
    init.ReadMember("m_bridgeAtRight_variable", m_bridgeAtRight_variable, ResPtr("?"));
    init.ReadMember("m_handle_glow_interpolator", m_handle_glow_interpolator, ResPtr("?"));
    LoadBridgeMembers(init);
}

void TreeWayBridge::LoadBridgeMembers(InitStruct& init)
{
    init.ReadMember("m_bridge_panel", m_bridge_panel, ResPtr("?"));
    InitReadArray(init, "m_bridge_panel_state", m_bridge_panel_state, "?");
}

bool TreeWayBridge::ReadBridgeAtRight()
{
    bool atRight = false;
    ReadSavedValue(m_bridgeAtRight_variable, atRight, false);
    return atRight;
}

void TreeWayBridge::ConnectBridgeVideos()
{
    for (ResPtr& video : m_bridge_panel_state)
        Connect(VideoGetSignalLastFrame(video), this, &TreeWayBridge::OnBridgeVideoEnd);
    const bool atRight = ReadBridgeAtRight();
    m_bridgeAtLeft = !atRight;
    PanelSetState(m_bridge_panel, m_bridge_panel_state[atRight ? 0 : 1]);
}

void TreeWayBridge::PlayBridgeVideo(uint32_t index)
{
    ResPtr& video = m_bridge_panel_state[index & 1u];
    PanelSetState(m_bridge_panel, video);
    VideoPlay(video);
}

void TreeWayBridge::ActivateBridge(ViewMode mode)
{
    m_viewMode = mode;
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().ConnectContextualClick(GeometryGetSignalCursorClick(m_LeverGrabHotspot), this,
                                                             &TreeWayBridge::OnGrab, m_LeverGrabHotspot,
                                                             kOverControlCursor);
    PanelSetState(m_LeverPanel, m_LeverVideo);
    Connect(CursorGetSignalRailControlPointChanged(m_LeverGrabGeometry), this, &TreeWayBridge::OnFollow);
    Connect(CursorGetSignalRailReleased(m_LeverGrabGeometry), this, &TreeWayBridge::OnRelease);
    CursorRailSetControlPointPosition(m_LeverGrabGeometry, kRest);
    Refresh();
    ConnectBridgeVideos();
}

void TreeWayBridge::Refresh()
{
    const bool atRight = ReadBridgeAtRight();
    m_bridgeAtLeft = !atRight;
    if (m_viewMode == VIEW_N210 || m_viewMode == VIEW_N230)
        HotspotEnable(m_hotspotToRight, !atRight);
    if (m_viewMode == VIEW_N210 || m_viewMode == VIEW_N200)
        HotspotEnable(m_hotspotToLeft, atRight);
    // The handle travels fully only to the end that moves the bridge;
    // towards the other it stops the blocked delta past the centre.
    const float delta = m_LeverBlockedDelta;
    const bool highEndMoves = (m_viewMode == VIEW_N210 && atRight) || (m_viewMode != VIEW_N210 && !atRight);
    if (highEndMoves)
        CursorRailSetRange(m_LeverGrabGeometry, kRest - delta, 1.0f);
    else
        CursorRailSetRange(m_LeverGrabGeometry, 0.0f, kRest + delta);
}

void TreeWayBridge::Toggle()
{
    m_bridgeAtLeft = !m_bridgeAtLeft;
    VariableSetValue(m_bridgeAtRight_variable, !m_bridgeAtLeft);
    if (m_viewMode == VIEW_N210 || m_viewMode == VIEW_N230)
        HotspotEnable(m_hotspotToRight, false);
    if (m_viewMode == VIEW_N210 || m_viewMode == VIEW_N200)
        HotspotEnable(m_hotspotToLeft, false);
    m_leverLocked = true;
}

void TreeWayBridge::SetGlow(uint32_t animation)
{
    // The glow only shows the move: without one the bridge still moves.
    if (m_handle_glow_interpolator.Exist() &&
        m_handle_glow_interpolator.IsInstanceOf(tavik::InterpolatorVolm::GetStaticType()))
        InterpolatorVolmCurrentAnim(m_handle_glow_interpolator, animation);
}

void TreeWayBridge::OnGrab(tavik::Resource*, bool& handled, bool& stop)
{
    RailLeverGrab(m_LeverGrabGeometry, kHoldingHandleCursor);
    handled = true;
    stop = true;
}

void TreeWayBridge::OnFollow(tavik::Resource*, float position)
{
    VideoGotoFloat(m_LeverVideo, position);
    if (position >= kUnlockLow && position <= kUnlockHigh)
        m_leverLocked = false;
    if (m_leverLocked)
        return;
    const float delta = m_LeverBlockedDelta;
    if (position <= kPushEnd) {
        SetGlow(kGlowMoving);
        Toggle();
        PlayBridgeVideo(m_viewMode == VIEW_N210 ? 1 : 0);
        CursorRailSetRange(m_LeverGrabGeometry, 0.0f, delta);
    } else if (position >= kPullEnd) {
        SetGlow(kGlowMoving);
        Toggle();
        PlayBridgeVideo(m_viewMode == VIEW_N210 ? 0 : 1);
        CursorRailSetRange(m_LeverGrabGeometry, 1.0f - delta, 1.0f);
    }
}

void TreeWayBridge::OnRelease(tavik::Resource*, float)
{
    ChangeCursor(kOverControlCursor);
    // A handle that moved the bridge stays at its end until the bridge has
    // come to rest.
    if (!m_leverLocked)
        CursorRailMoveTo(m_LeverGrabGeometry, kRest, kGlideSpeed);
}

void TreeWayBridge::OnBridgeVideoEnd(tavik::Resource*) { OnBridgeMoved(); }

void TreeWayBridge::OnBridgeMoved()
{
    Refresh();
    // The glide back through the centre unlocks the handle.
    CursorRailMoveTo(m_LeverGrabGeometry, kRest, kGlideSpeed);
    SetGlow(kGlowResting);
}

Ai* w1_z01_n210::Create() { return CreateLogic<w1_z01_n210>(); }

void w1_z01_n210::OnActivate()
{
    Connect(ContextGetSignalActivate(), this, &w1_z01_n210::OnContextActivated, kContextLevel);
}

void w1_z01_n210::OnContextActivated(uint32_t world, uint32_t zone, uint32_t node)
{
    if (world == kWorld && zone == kZone && node == 210)
        ActivateBridge(VIEW_N210);
}

Ai* w1_z01_n230::Create() { return CreateLogic<w1_z01_n230>(); }

void w1_z01_n230::OnActivate()
{
    Connect(ContextGetSignalActivate(), this, &w1_z01_n230::OnContextActivated, kContextLevel);
}

void w1_z01_n230::OnContextActivated(uint32_t world, uint32_t zone, uint32_t node)
{
    if (world == kWorld && zone == kZone && node == 230)
        ActivateBridge(VIEW_N230);
}

Ai* w1_z01_n200::Create() { return CreateLogic<w1_z01_n200>(); }

void w1_z01_n200::OnActivate()
{
    Connect(ContextGetSignalActivate(), this, &w1_z01_n200::OnContextActivated, kContextLevel);
}

void w1_z01_n200::OnContextActivated(uint32_t world, uint32_t zone, uint32_t node)
{
    if (world == kWorld && zone == kZone && node == 200)
        ActivateBridge(VIEW_N200);
}

void w1_z01_n200::LoadBridgeMembers(InitStruct& init)
{
    InitReadArray(init, "m_BridgePanel", m_BridgePanel, "?");
    InitReadArray(init, "m_BridgeVideo", m_BridgeVideo, "?");
}

void w1_z01_n200::ConnectBridgeVideos()
{
    for (auto& panelVideos : m_BridgeVideo)
        for (ResPtr& video : panelVideos)
            Connect(VideoGetSignalLastFrame(video), this, &w1_z01_n200::OnSegmentEnd);
    const bool atRight = ReadBridgeAtRight();
    m_bridgeAtLeft = !atRight;
    if (atRight)
        PanelSetState(m_BridgePanel[0], m_BridgeVideo[0][0]);
    else
        PanelSetState(m_BridgePanel[2], m_BridgeVideo[2][1]);
}

void w1_z01_n200::PlayBridgeVideo(uint32_t index)
{
    if (index == 0)
        PlayBridgeSegment(0, 0, 1);
    else
        PlayBridgeSegment(2, 1, 1);
}

void w1_z01_n200::PlayBridgeSegment(uint32_t panel, uint32_t move, uint32_t hidden)
{
    ResPtr& video = m_BridgeVideo[panel][move];
    PanelSetState(m_BridgePanel[panel], video);
    VideoPlay(video);
    GeometrySetVisibility(m_BridgePanel[hidden], false);
}

void w1_z01_n200::OnSegmentEnd(tavik::Resource* video)
{
    // Move 0 runs the panels 0, 1, 2; move 1 runs them 2, 1, 0.
    struct Next {
        uint32_t panel;
        uint32_t move;
        int32_t nextPanel; // -1: the bridge has moved
        uint32_t hidden;
    };
    static constexpr Next kChain[] = {{0, 0, 1, 0}, {1, 0, 2, 1}, {2, 0, -1, 0},
                                      {2, 1, 1, 2}, {1, 1, 0, 1}, {0, 1, -1, 0}};
    for (const Next& step : kChain) {
        if (!(m_BridgeVideo[step.panel][step.move] == video))
            continue;
        if (step.nextPanel < 0)
            OnBridgeMoved();
        else
            PlayBridgeSegment(static_cast<uint32_t>(step.nextPanel), step.move, step.hidden);
        return;
    }
}

} // namespace ai
