/*
 * Moves bound videos in step with a rail: each control point change sends every entry to the frame
 * matching the position within its range. SetRail chooses the rail that drives them, and position
 * changes are dropped while the binder is disabled.
 */
#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Video.h>

#include <algorithm>

namespace ai {

Ai* AiRailBindVideo::Create() { return CreateLogic<AiRailBindVideo>(); }

void AiRailBindVideo::SetRail(const ResPtr& rail)
{
    // The old rail must be cut off before m_rail is overwritten, or both rails would drive the
    // videos. On the first call there is none to cut.
    if (m_railSet)
        DisableConnection(CursorGetSignalRailControlPointChanged(m_rail), this,
                          &AiRailBindVideo::OnControlPointChanged);
    m_rail = rail;
    Connect(CursorGetSignalRailControlPointChanged(m_rail), this, &AiRailBindVideo::OnControlPointChanged, 0);
    m_railSet = true;
}

void AiRailBindVideo::AddVideo(const ResPtr& video, unsigned long first, unsigned long last)
{
    m_videos.emplace_back(video, first, last);
}

void AiRailBindVideo::AddVideo(const ResPtr& video)
{
    // The range ends one frame before the stop frame: start 0 and stop 100 give 0 to 99.
    AddVideo(video, VideoGetStartFrame(video), VideoGetStopFrame(video) - 1);
}

void AiRailBindVideo::RemoveVideo(const ResPtr& video)
{
    ResPtr wanted(video);
    const auto found =
        std::find_if(m_videos.begin(), m_videos.end(), [&wanted](VideoEntry& entry) { return entry.video == wanted; });
    // Removes the first match only; an unknown video changes nothing.
    if (found != m_videos.end())
        m_videos.erase(found);
}

// Any rail's move reaches here: only the current rail's connection is on.
void AiRailBindVideo::OnControlPointChanged(tavik::Resource*, float position)
{
    if (!m_enabled)
        return;
    for (VideoEntry& entry : m_videos)
        VideoGoto(entry.video, VideoPositionToFrameNumber(entry.firstFrame, entry.lastFrame, position));
}

} // namespace ai
