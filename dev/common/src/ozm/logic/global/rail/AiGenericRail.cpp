#include <ozm_ai_global/AiGenericRail.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

#include <base/String.h>

namespace ai {

namespace {

// The panel the video is on, as its name tells; a null handle while it is on
// none.
ResPtr PanelOf(const ResPtr& video)
{
    oxa::BasicString panel;
    VideoExtractPanelName(panel, video);
    return ResPtr(panel);
}

bool IsPanel(ResPtr& handle) { return handle.Exist() && handle.IsInstanceOf(PanelClass()); }

} // namespace

const ozm_base::Class AiGenericRail::ms_class("AiGenericRail", Ai::GetStaticType(), 0, nullptr);

Ai* AiGenericRail::Create() { return CreateLogic<AiGenericRail>(); }

void AiGenericRail::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_rail", m_rail, ResPtr("global.dummy_rail"));
    init.ReadMember("m_video", m_video, ResPtr("global.dummy_video"));
    init.ReadMember("m_railGrabState", m_railGrabState, 0u);
    init.ReadMember("m_useThreshold", m_useThreshold, false);
    init.ReadMember("m_threshold", m_threshold, 0u);
    m_panel = PanelOf(m_video);
}

void AiGenericRail::OnActivate()
{
    // A video that no panel showed yet when the init file was read (a
    // node's own block puts it on its panel once the node is entered)
    // named none: ask the video again, and show it only on a panel, so
    // that the rail still drives it and its sounds and hotspot still work.
    if (!IsPanel(m_panel))
        m_panel = PanelOf(m_video);
    if (IsPanel(m_panel))
        PanelSetState(m_panel, m_video);
    m_railBinder.SetRail(m_rail);
    // One entry per video however often the node is entered.
    m_railBinder.RemoveVideo(m_video);
    m_railBinder.AddVideo(m_video);
    m_railBinder.Enable(true);
    if (tavik::Resource* const hotspot = CursorRailGetHotspot(m_rail))
        Connect(GeometryGetSignalCursorClick(ResPtr(hotspot)), this, &AiGenericRail::OnHotspotPressed, 5);
    Connect(CursorGetSignalRailReleased(m_rail), this, &AiGenericRail::OnRelease, 0);
    Connect(VideoGetSignalLastFrame(m_video), this, &AiGenericRail::OnLastFrame, 0);
    m_firstFrame = VideoGetStartFrame(m_video);
    m_lastFrame = VideoGetStopFrame(m_video);
}

void AiGenericRail::OnHotspotPressed(tavik::Resource*, bool& handled, bool& stop)
{
    // While snapping the click goes on to whoever else wants it.
    if (m_busy)
        return;
    CursorRailGrab(m_rail, true);
    if (m_railGrabState != 0)
        AiUserControls::GetInstance().CursorChangeState(
            static_cast<AiUserControls::CursorState>(m_railGrabState));
    handled = true;
    stop = true;
}

void AiGenericRail::OnRelease(tavik::Resource*, float)
{
    if (!m_useThreshold)
        return;
    const uint32_t frame = VideoGetCurrentFrame(m_video);
    if (frame > m_threshold) {
        VideoPlay(m_video, frame, m_lastFrame);
        m_snapTarget = 1.0f;
    } else {
        VideoPlayReverse(m_video, frame, m_firstFrame);
        m_snapTarget = 0.0f;
    }
    m_busy = true;
}

void AiGenericRail::OnLastFrame(tavik::Resource*)
{
    m_busy = false;
    CursorRailSetControlPointPosition(m_rail, m_snapTarget);
}

} // namespace ai
