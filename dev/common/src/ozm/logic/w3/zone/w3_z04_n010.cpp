/*
 * Plays the scene in which a button calls a ship that comes or fails to come, depending on a power
 * value read at activation. A click turns the camera towards one of two ship panels; the end of
 * that turn shows the panel and starts its video, and the video's last frame gives the view back.
 * The failed ship is then hidden again, while the other one leads to a context change. Panels and
 * videos sit in parallel arrays, so one index picks a matching pair.
 */
#include <ozm_ai_w3/w3_z04_n010.h>

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr uint32_t kZ04N010ClickLevel = 5;
// Indexes into m_rockship_panel and m_rockship_panel_video: both arrays must keep the failed ship
// at 0 and the coming ship at 1.
constexpr uint32_t kFailed = 0;
constexpr uint32_t kComes = 1;
// These names go out with OrientationLookAt and come back in OnEndOfLookAt, so they carry the
// outcome across the turn without a member for it.
constexpr const char* kBadLookAt = "lookat_badtrans";
constexpr const char* kGoodLookAt = "lookat_goodtrans";
// The dock's scene, hidden while a ship panel is shown over it. The name is
// the zone-2 dock's, which this node's context does not hold: a layer that
// is not there is passed over, so the call still runs its course.
constexpr const char* kDockLayer = "w3_z02_n500.layer_default";

void ShowDockLayer(bool show)
{
    ResPtr layer(kDockLayer);
    if (layer.Exist())
        LayerSetVisible(layer, show);
}
constexpr float kCursorToCentre = 2.0f;
// The ship carries the player here.
constexpr uint32_t kZ04N010World = 3;
constexpr uint32_t kZ04N010Zone = 4;
constexpr uint32_t kZ04N010ArrivalNode = 90;

} // namespace

Ai* w3_z04_n010::Create() { return CreateLogic<w3_z04_n010>(); }

void w3_z04_n010::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_hotspotTransit", m_hotspotTransit, ResPtr(""));
    init.ReadMember("m_powerAtDock_variable", m_powerAtDock_variable,
                    ResPtr("global.state.rockship_puzzle.n230_power"));
    InitReadArray(init, "m_rockship_panel", m_rockship_panel, "");
    InitReadArray(init, "m_rockship_panel_video", m_rockship_panel_video, "");
    init.ReadMember("m_bouton_panel", m_bouton_panel, ResPtr(""));
    init.ReadMember("m_bouton_panel_video", m_bouton_panel_video, ResPtr(""));
    InitReadArray(init, "m_elmos_panel", m_elmos_panel, "w3_z02_n500.p_stelmos_1");
    InitReadArray(init, "m_elmos_panel_video", m_elmos_panel_video,
                  "w3_z02_n500.p_stelmos_1.states.p_stelmos_1_loop_c");
    init.ReadMember("m_speedFactor", m_speedFactor, 0.5f);
    init.ReadMember("m_keyRelativeTime", m_keyRelativeTime, 0.1f);
    init.ReadMember("m_keyRelativeValue", m_keyRelativeValue, 0.1f);
}

void w3_z04_n010::OnActivate()
{
    m_userControls = FindUserControls();
    Connect(OrientationGetSignalEndOfLookAt(), this, &w3_z04_n010::OnEndOfLookAt);
    Connect(GeometryGetSignalCursorClick(m_bouton_panel), this, &w3_z04_n010::OnBoutonClick, kZ04N010ClickLevel);
    HotspotEnable(m_hotspotTransit, false);
    PanelSetState(m_bouton_panel, m_bouton_panel_video);
    for (uint32_t i = 0; i < 2; ++i) {
        // Both videos report to one handler, which compares the resource to tell which ship has
        // ended.
        Connect(VideoGetSignalLastFrame(m_rockship_panel_video[i]), this, &w3_z04_n010::OnRockshipVideoEnd);
        PanelSetState(m_rockship_panel[i], m_rockship_panel_video[i]);
        GeometrySetVisibility(m_rockship_panel[i], false);
    }
    // Read once per activation; a later click uses this copy. One powered elmo loops index 1, both
    // loop 1 and 0, and any other value loops neither.
    VariableGetValue(m_powerAtDock_variable, m_powerAtDock);
    if (m_powerAtDock == kBothElmosPower) {
        LoopElmo(1);
        LoopElmo(0);
    } else if (m_powerAtDock == kOneElmoPower) {
        LoopElmo(1);
    }
}

void w3_z04_n010::LoopElmo(uint32_t which)
{
    PanelSetState(m_elmos_panel[which], m_elmos_panel_video[which]);
    VideoSetLooping(m_elmos_panel_video[which], true);
    VideoPlay(m_elmos_panel_video[which]);
}

void w3_z04_n010::OnDesactivate()
{
    DisableConnection(OrientationGetSignalEndOfLookAt(), this, &w3_z04_n010::OnEndOfLookAt);
    for (ResPtr& video : m_rockship_panel_video)
        DisableConnection(VideoGetSignalLastFrame(video), this, &w3_z04_n010::OnRockshipVideoEnd);
    DisableConnection(GeometryGetSignalCursorClick(m_bouton_panel), this, &w3_z04_n010::OnBoutonClick);
}

// The click stays unhandled: what lies behind the button still hears it.
void w3_z04_n010::OnBoutonClick(tavik::Resource*, bool&, bool&)
{
    if (!VideoIsPlaying(m_bouton_panel_video))
        VideoPlay(m_bouton_panel_video);
    CursorMoveToCenter(kCursorToCentre);
    // Only the exact good value brings the ship: kGoodPower turns to panel 1, and every other
    // value, higher or lower, turns to panel 0.
    if (m_powerAtDock == kGoodPower)
        OrientationLookAt(kGoodLookAt, m_rockship_panel[kComes], m_speedFactor, nullptr);
    else
        OrientationLookAt(kBadLookAt, m_rockship_panel[kFailed], m_speedFactor, nullptr);
}

void w3_z04_n010::OnEndOfLookAt(const oxa::BasicString& name)
{
    if (name == kBadLookAt)
        ShowRockship(kFailed);
    else if (name == kGoodLookAt)
        ShowRockship(kComes);
}

void w3_z04_n010::ShowRockship(uint32_t which)
{
    // The modifier holds the view on the panel while the video runs; its handle is kept so that
    // OnRockshipVideoEnd can take it off.
    m_lookAtModifier = OrientationTargetAnimFixed(m_rockship_panel[which]);
    GeometrySetVisibility(m_rockship_panel[which], true);
    ShowDockLayer(false);
    VideoPlay(m_rockship_panel_video[which]);
}

void w3_z04_n010::OnRockshipVideoEnd(tavik::Resource* video)
{
    ShowDockLayer(true);
    // Zero stands for no modifier, so nothing is removed when none was set.
    if (m_lookAtModifier != 0)
        OrientationRemoveModifier(m_lookAtModifier);
    if (m_userControls)
        m_userControls->SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    // A failed ship's panel is hidden so the button can be tried again; the other panel stays
    // visible while the context changes to world 3, zone 4, node 90.
    ResPtr ended(video);
    if (ended == m_rockship_panel_video[kFailed])
        GeometrySetVisibility(m_rockship_panel[kFailed], false);
    else if (ended == m_rockship_panel_video[kComes])
        ContextChange(kZ04N010World, kZ04N010Zone, kZ04N010ArrivalNode);
}

} // namespace ai
