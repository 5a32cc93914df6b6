// Zone 5's stenope: its lever, the projector's heading and its videos.
#include <ozm_ai_w4/w4_z05_stenope.h>

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <cmath>
#include <cstring>

namespace ai {

namespace {

// The frame of a video whose frames 1 to last - 1 make the lever's travel.
uint32_t FrameAt(const ResPtr& video, float position)
{
    const uint32_t last = VideoGetLastFrame(video);
    // The test keeps last - 1 from wrapping round to a huge unsigned number when the last frame is
    // 0. A last frame of 101 gives the range 1 to 100.
    return RailPositionToFrame(1, last > 0 ? last - 1 : 0, position);
}

} // namespace

Ai* w4_z05_stenope::Create() { return CreateLogic<w4_z05_stenope>(); }

void w4_z05_stenope::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_stenopePosName", m_stenopePosName, ResPtr("global.state.mainage_general.stenope_pos"));
    init.ReadMember("m_irrigClosedName", m_irrigClosedName, ResPtr("global.state.bathysphere_puzzle.irrigation"));
    init.ReadMember("m_stenopePanel", m_stenopePanel, ResPtr("NULL"));
    init.ReadMember("m_stenopeVideo", m_stenopeVideo, ResPtr("NULL"));
    init.ReadMember("m_stenopeVideoOmbre", m_stenopeVideoOmbre, ResPtr("shared.p_spotlights_tourne_f"));
    init.ReadMember("m_stenopeRail", m_stenopeRail, ResPtr("NULL"));
    init.ReadMember("m_stenopeRailHotspot", m_stenopeRailHotspot, ResPtr("NULL"));
    init.ReadMember("m_pitch", m_pitch, 4.0f);
    init.ReadMember("m_yawStart", m_yawStart, 33.0f);
    init.ReadMember("m_yawMid", m_yawMid, 26.4f);
    init.ReadMember("m_yawEnd", m_yawEnd, 200.0f);
}

float w4_z05_stenope::YawAt(float position) const
{
    if (position < 0.5f)
        return m_yawStart + (m_yawMid - m_yawStart) * 2.0f * position;
    return m_yawMid + (m_yawEnd - m_yawMid) * 2.0f * (position - 0.5f);
}

void w4_z05_stenope::ApplyStenopePosition(float position) const
{
    AfxProjectorSetOrientation(m_pitch, YawAt(position));
}

// Turns the projector to the saved position first, then sets up the panel and the lever. Each of
// these is optional: an object whose init names only one of them skips the other's block.
void w4_z05_stenope::OnActivate()
{
    m_position = ReadHeldPosition(m_stenopePosName, "w4_z05_stenope");
    bool irrigationClosed = false;
    VariableGetValue(m_irrigClosedName, irrigationClosed);
    ApplyStenopePosition(m_position);

    if (m_stenopePanel.Exist()) {
        oxa::BasicString node;
        ContextGetCurrent(node);
        if (!irrigationClosed && std::strcmp(node.c_str(), kResetNode) == 0) {
            // While the irrigation runs, the lever here starts over; the
            // panel keeps what it shows.
            VariableSetValue(m_stenopePosName, 0.0f);
        } else {
            PanelSetState(m_stenopePanel, m_stenopeVideo);
            PanelSetStateWithKeyFrame(m_stenopePanel, m_stenopeVideo, FrameAt(m_stenopeVideo, m_position));
            // The shadow video is not set on a panel here, so it is moved to its frame directly to
            // match the stenope's.
            VideoGoto(m_stenopeVideoOmbre, FrameAt(m_stenopeVideoOmbre, m_position));
        }
    }

    if (m_stenopeRail.Exist()) {
        m_railBinder.SetRail(m_stenopeRail);
        // A later activation of the same object binds each video once.
        for (const ResPtr* video : {&m_stenopeVideo, &m_stenopeVideoOmbre}) {
            m_railBinder.RemoveVideo(*video);
            m_railBinder.AddVideo(*video, kFirstRailFrame, kLastRailFrame);
        }
        ConnectHotspot(*this, m_stenopeRailHotspot, &w4_z05_stenope::OnStenopeClick, kLeverCursorState);
        Connect(CursorGetSignalRailReleased(m_stenopeRail), this, &w4_z05_stenope::OnStenopeReleased);
        Connect(CursorGetSignalRailControlPointChanged(m_stenopeRail), this, &w4_z05_stenope::OnStenopeMoved);
        // Uses the same m_position that turned the projector above, so the lever and the heading
        // agree before the first drag.
        CursorRailSetControlPointPosition(m_stenopeRail, m_position);
    }
}

void w4_z05_stenope::OnStenopeClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    RailLeverGrab(m_stenopeRail, kLeverGrabState);
}

// Follows the drag live but stores nothing; the position is saved on release.
void w4_z05_stenope::OnStenopeMoved(tavik::Resource*, float value) { ApplyStenopePosition(value); }

// The projector already has this heading from the last move, so only the record is left to write.
// Until the release, the variable keeps the position from before the drag.
void w4_z05_stenope::OnStenopeReleased(tavik::Resource*, float value)
{
    m_position = value;
    VariableSetValue(m_stenopePosName, value);
}

} // namespace ai
