/*
 * Opens a panel onto a subnode by a click and plays its closing when the player returns. One video
 * holds both parts: frame 1 up to m_videoKeyframeOpen opens, and from there to the last frame
 * closes. The first frame after activation picks the resting or the closing state, and m_closing
 * tells the shared end handler which part has just finished.
 */
#include <ozm_ai_global/AiOpenToSubnode.h>

#include "SubnodeOpening.h"

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

Ai* AiOpenToSubnode::Create() { return CreateLogic<AiOpenToSubnode>(); }

void AiOpenToSubnode::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_panel", m_panel, ResPtr(""));
    init.ReadMember("m_video", m_video, ResPtr(""));
    init.ReadMember("m_videoKeyframeOpen", m_videoKeyframeOpen, ResPtr(""));
    init.ReadMember("m_subnodeHotspot", m_subnodeHotspot, ResPtr(""));
    init.ReadMember("m_subnodeName", m_subnodeName, oxa::BasicString(""));
}

void AiOpenToSubnode::OnActivate()
{
    // The click waits for the first frame, which knows where the player
    // comes from.
    Connect(GeometryGetSignalCursorClick(m_panel), this, &AiOpenToSubnode::OnPanelClick, 5);
    DisableConnection(GeometryGetSignalCursorClick(m_panel), this, &AiOpenToSubnode::OnPanelClick);
    Connect(VideoGetSignalLastFrame(m_video), this, &AiOpenToSubnode::OnVideoLastFrame, 0);
    // Only the opaque part of the picture takes the click.
    GeometrySetCollisionPrecision(m_panel, static_cast<CollisionPrecision>(2));
    HotspotEnable(m_subnodeHotspot, m_opened);
    Connect(EngineGetSignalDoFrame(), this, &AiOpenToSubnode::OnDoFrame, 5);
    detail::BindCanOpenToSubnode(m_canOpen);
}

void AiOpenToSubnode::OnDesactivate() { detail::AllowOpeningToSubnode(); }

void AiOpenToSubnode::OnDoFrame(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &AiOpenToSubnode::OnDoFrame);
    // An arrival other than a return from this subnode starts at rest on frame 1, with the click
    // enabled.
    if (!detail::CameBackFromSubnode(m_subnodeName)) {
        PanelSetState(m_panel, m_video);
        VideoGoto(m_video, 1u);
        EnableConnection(GeometryGetSignalCursorClick(m_panel), this, &AiOpenToSubnode::OnPanelClick);
        HotspotEnable(m_subnodeHotspot, m_opened);
        m_closing = false;
        return;
    }
    PanelSetStateWithKeyFrame(m_panel, m_video, m_videoKeyframeOpen);
    // The click stays disabled while the closing plays; OnVideoLastFrame enables it at the end.
    VideoPlay(m_video, m_videoKeyframeOpen, VideoGetLastFrame(m_video));
    // Without this mark the end of the closing would count as an opening and enable the subnode
    // hotspot.
    m_closing = true;
}

void AiOpenToSubnode::OnPanelClick(tavik::Resource*, bool& handled, bool& stop)
{
    if (!detail::CanOpenToSubnode(m_canOpen, m_canOpenValue))
        return;
    handled = true;
    stop = true;
    // A second click during the opening would restart the video. The click stays off once the
    // panel is open and comes back after a closing.
    DisableConnection(GeometryGetSignalCursorClick(m_panel), this, &AiOpenToSubnode::OnPanelClick);
    PanelSetStateWithKeyFrame(m_panel, m_video, 1u);
    VideoPlay(m_video, 1u, m_videoKeyframeOpen);
}

// Every end outside a closing is the end of an opening.
void AiOpenToSubnode::OnVideoLastFrame(tavik::Resource*)
{
    if (m_closing) {
        m_closing = false;
        EnableConnection(GeometryGetSignalCursorClick(m_panel), this, &AiOpenToSubnode::OnPanelClick);
        return;
    }
    m_opened = true;
    HotspotEnable(m_subnodeHotspot, true);
}

} // namespace ai
