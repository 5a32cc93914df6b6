/*
 * Ties a lever dragged along a cursor rail to a video whose frames follow its position. The free
 * functions grab the rail, map a position to a frame, and limit or free the lever's travel.
 * RailLeverSpring handles letting go: after Connect, Release either glides the lever to the rail's
 * end or sends it back while the video plays in reverse, with the hotspot disabled until
 * OnVideoEnd.
 */
#include <ozm_ai_worldkit/RailLever.h>

#include <ozm_ai_worldkit/RailFrame.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <cmath>

namespace ai {

void RailLeverGrab(const ResPtr& rail, uint32_t cursorState)
{
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().CursorChangeState(static_cast<AiUserControls::CursorState>(cursorState));
    CursorRailGrab(rail, true);
}

uint32_t RailLeverFrame(const ResPtr& video, float position)
{
    const uint32_t last = VideoGetLastFrame(video);
    // "Last - 1" of an empty video would wrap; the frame helper shows frame
    // 1 for any range that ends below its start.
    return RailPositionToFrame(1, last > 0 ? last - 1 : 0, position);
}

void RailLeverFollow(const ResPtr& video, float position) { VideoGoto(video, RailLeverFrame(video, position)); }

bool RailLeverAtLastVertex(const ResPtr& rail, uint32_t vertex)
{
    const uint32_t count = CursorRailGetNumberOfVertices(rail);
    // Without the count test a rail of no vertices would compare against 0 - 1, which wraps to the
    // largest uint32_t.
    return count > 0 && vertex == count - 1;
}

void RailLeverLock(const ResPtr& rail, float reach)
{
    CursorRailSetControlPointPositionOnVertex(rail, 0);
    CursorRailSetRange(rail, 0.0f, reach);
}

void RailLeverUnlock(const ResPtr& rail)
{
    CursorRailSetControlPointPositionOnVertex(rail, 0);
    CursorRailSetRange(rail, 0.0f, 1.0f);
}

// Zero, negative, infinite and NaN speeds give the fallback, which is returned as passed in.
float RailLeverSpeed(float speed, float fallback, const char* key)
{
    // NaN fails the test as well.
    if (speed > 0.0f && std::isfinite(speed))
        return speed;
    AI_WARNING("%s: a rail speed of %g never finishes its move; %g is used", key, static_cast<double>(speed),
               static_cast<double>(fallback));
    return fallback;
}

void RailLeverSpring::Connect(Ai& owner, ResPtr& hotspot, const ResPtr& video)
{
    m_Owner = &owner;
    // Held by pointer, so the caller's handle must outlive its use here.
    m_Hotspot = &hotspot;
    m_Video = video;
    m_Springing = false;
    // Connected and disabled at once, so that Release only has to enable it for the length of one
    // reverse play.
    owner.Connect(VideoGetSignalLastFrame(m_Video), this, &RailLeverSpring::OnVideoEnd);
    owner.DisableConnection(VideoGetSignalLastFrame(m_Video), this, &RailLeverSpring::OnVideoEnd);
}

RailLeverSpring::Outcome RailLeverSpring::Release(const ResPtr& rail, float position, float threshold, float glideSpeed,
                                                  float springSpeed)
{
    // A position exactly on the threshold glides on.
    if (position >= threshold) {
        CursorRailMoveTo(rail, 1.0f, glideSpeed);
        return Outcome::Glided;
    }
    CursorRailMoveTo(rail, CursorRailGetVertexPosition(rail, 0), springSpeed);
    if (m_Owner) {
        // The flag, the hotspot and the connection are set before the video starts: if the end
        // came during the play call and was missed, the hotspot would stay disabled.
        m_Springing = true;
        HotspotEnable(*m_Hotspot, false);
        m_Owner->EnableConnection(VideoGetSignalLastFrame(m_Video), this, &RailLeverSpring::OnVideoEnd);
        const uint32_t from = VideoGetCurrentFrame(m_Video);
        // A video already at its first frame ends at once.
        VideoPlayReverse(m_Video, from > 1 ? from : 1, 1);
    }
    return Outcome::SprangBack;
}

void RailLeverSpring::OnVideoEnd(tavik::Resource*)
{
    m_Owner->DisableConnection(VideoGetSignalLastFrame(m_Video), this, &RailLeverSpring::OnVideoEnd);
    m_Springing = false;
    HotspotEnable(*m_Hotspot, true);
}

} // namespace ai
