#pragma once

// What the vantrel puzzle's classes share of the user controls and the
// options: the hand's states, the game modes they set, and the frame a lever
// shows for its rail's position.

#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Video.h>

#include <cstdint>

namespace ai::vantrel {

// The hand: over a rail or a lever, over a button, while it holds a rail,
// and after it lets go.
constexpr uint32_t kCursorOverRail = 4;
constexpr uint32_t kCursorOverButton = 7;
constexpr uint32_t kCursorHoldsRail = 6;
constexpr uint32_t kCursorDefault = 1;
// The hand's action on a button.
constexpr uint32_t kActionButton = 1;
// The speed of the cursor's run to the screen centre before a look-at, and
// of the look-at itself.
constexpr float kCentreSpeed = 2.0f;
constexpr float kLookAtSpeed = 2.0f;

inline void SetMode(AiUserControls::GameMode mode)
{
    if (AiUserControls* const controls = FindUserControls())
        controls->SetMode(mode);
}

// The camera's depth of field, off while a close view is shown.
inline void EnableDepthOfField(bool enable)
{
    if (AiOptionsManager::HasInstance())
        AiOptionsManager::GetInstance().EnableDOF(enable);
}

// The frame a lever's video shows for its rail's position: frame 1 at the
// start, the frame before `end` at the end. An `end` of 0 or 1 shows frame 1.
inline uint32_t LeverFrame(uint32_t end, float position)
{
    return RailPositionToFrame(1, end > 0 ? end - 1 : 0, position);
}

// The lever's video shows the frame for its rail's position.
inline void FollowLever(const ResPtr& video, float position)
{
    VideoGoto(video, LeverFrame(VideoGetLastFrame(video), position));
}

// At the rail's last vertex the lever is at its end (`atEnd`) and the rail
// lets go; the release that follows acts on it.
inline void LeverAtVertex(const ResPtr& rail, uint32_t vertex, bool& atEnd)
{
    if (vertex + 1 == CursorRailGetNumberOfVertices(rail)) {
        atEnd = true;
        CursorRailRelease(rail);
    }
}

} // namespace ai::vantrel

namespace ai::vantrel {

// Gives the hotspot the hand's hooks and its state over it, without a click
// handler of its own: the node connects the click itself (with a value).
inline void BindHotspotHand(Ai& node, ResPtr& hotspot, uint32_t cursorState)
{
    if (AiUserControls* const controls = FindUserControls()) {
        node.Connect(GeometryGetSignalCursorEnter(hotspot), controls, &AiUserControls::OnGeoEnter);
        node.Connect(GeometryGetSignalCursorLeave(hotspot), controls, &AiUserControls::OnGeoLeave);
        controls->SetContextualState(hotspot, static_cast<AiUserControls::CursorState>(cursorState));
    }
}

} // namespace ai::vantrel
