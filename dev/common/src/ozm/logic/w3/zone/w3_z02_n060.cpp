/*
 * Runs a trap door pulled along a rail and, in a second class, a telescope mask that makes way for
 * the picture device. A click on the trap's hotspot grabs the rail, whose movement drives the
 * trap's video; reaching the rail's last vertex changes context to the configured destination, and
 * letting go drops the trap back to the start. m_locked is read once on activation, and both
 * shortens the rail and blocks the change of context. The mask is hidden on the device's open
 * signal and shown on its cancel signal.
 */
#include <ozm_ai_w3/w3_z02_n060.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/LogicClass.h>
#include <ozm_ai_tavik/PictureDeviceHandler.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Warning.h>
#include <ozm_aisdk/Widget.h>

namespace ai {

// --- The trap door.

Ai* w3_z02_n060::Create() { return CreateLogic<w3_z02_n060>(); }

void w3_z02_n060::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_z02_n069_traplock", m_z02_n069_traplock, ResPtr(""));
    init.ReadMember("m_trapDestW", m_trapDestW, 3u);
    init.ReadMember("m_trapDestZ", m_trapDestZ, 2u);
    init.ReadMember("m_trapDestN", m_trapDestN, 200u);
    init.ReadMember("m_trapRail", m_trapRail, ResPtr("w3_z02_n060.r_trappe"));
    init.ReadMember("m_trapRailHotspot", m_trapRailHotspot, ResPtr("w3_z02_n060.h_trappe"));
    init.ReadMember("m_trapPanel", m_trapPanel, ResPtr("w3_z02_n060.p_trappe"));
    init.ReadMember("m_trapPanelState", m_trapPanelState, ResPtr("w3_z02_n060.p_trappe.states.p_trappe_barree_r"));
    double travel = 0.2;
    init.ReadMember("m_lockedRailTravel", travel, 0.2);
    m_lockedRailTravel = static_cast<float>(travel);
}

void w3_z02_n060::OnActivate()
{
    // The lock has no default name: a trap whose init file names no lock
    // variable opens.
    m_locked = false;
    if (m_z02_n069_traplock.Exist())
        VariableGetValue(m_z02_n069_traplock, m_locked);
    else
        AI_WARNING("w3_z02_n060: the trap's lock variable is missing; the trap is not barred");
    PanelSetState(m_trapPanel, m_trapPanelState);
    m_railBindVideo.SetRail(m_trapRail);
    // An activation again binds the video once, not twice.
    m_railBindVideo.RemoveVideo(m_trapPanelState);
    m_railBindVideo.AddVideo(m_trapPanelState);
    ConnectHotspot(*this, m_trapRailHotspot, &w3_z02_n060::OnTrapHotspotClick, w3::kCursorLever);
    Connect(CursorGetSignalRailReleased(m_trapRail), this, &w3_z02_n060::OnTrapRailReleased, 0);
    Connect(CursorGetSignalRailControlPointAtVertex(m_trapRail), this, &w3_z02_n060::OnTrapRailAtVertex, 0);
    // A barred trap still gives a little: with the default 0.2 the handle can be dragged over the
    // first fifth of the rail, then it stops.
    if (m_locked)
        CursorRailSetRange(m_trapRail, 0.0f, m_lockedRailTravel);
}

void w3_z02_n060::OnTrapHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w3::kCursorHoldsRail);
    CursorRailGrab(m_trapRail, true);
}

void w3_z02_n060::OnTrapRailReleased(tavik::Resource* rail, float)
{
    // Runs for a barred trap as well, so its partial lift falls back too. The rail is bound to the
    // video, so the picture follows it down.
    CursorRailMoveTo(ResPtr(rail), 0.0f, kFallSpeed);
}

void w3_z02_n060::OnTrapRailAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    // The shortened rail alone does not decide this: even with m_lockedRailTravel set to 1, a
    // barred trap leads nowhere.
    if (m_locked)
        return;
    if (RailLeverAtLastVertex(m_trapRail, vertex))
        ContextChange(m_trapDestW, m_trapDestZ, m_trapDestN);
}

// --- The telescope's mask.

Ai* w3_z02_n101::Create() { return CreateLogic<w3_z02_n101>(); }

void w3_z02_n101::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_telescope_wdg", m_telescope_wdg, ResPtr("w3_z02_n101.mask_ovr"));
}

void w3_z02_n101::OnActivate()
{
    // GetInstance is only reached when the bar exists; without it the mask simply stays as it is.
    if (!AiGameInterfaceBar::HasInstance())
        return;
    PictureDeviceHandler& device = *AiGameInterfaceBar::GetInstance().GetPictureDeviceHandler();
    Connect(device.m_signalDeviceOpen, this, &w3_z02_n101::OnPictureDeviceOpened, 0);
    Connect(device.m_signalDeviceCancel, this, &w3_z02_n101::OnPictureDeviceClosed, 0);
}

void w3_z02_n101::OnPictureDeviceOpened() { WidgetVisible(m_telescope_wdg, false); }

void w3_z02_n101::OnPictureDeviceClosed() { WidgetVisible(m_telescope_wdg, true); }

} // namespace ai
