#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The steps of a lever the player drags along a cursor rail while its video
// follows the rail. Each lever node keeps its own handlers and calls these
// from them; the cursor states and thresholds are the node's.

// The rail's three signals, the control point moved, the rail let go and
// the control point at a vertex, connected to the node's handlers.
template <class Node>
void ConnectRailSignals(Node& node, const ResPtr& rail, void (Node::*changed)(tavik::Resource*, float),
                        void (Node::*released)(tavik::Resource*, float),
                        void (Node::*atVertex)(tavik::Resource*, uint32_t, float))
{
    node.Connect(CursorGetSignalRailControlPointChanged(rail), &node, changed);
    node.Connect(CursorGetSignalRailReleased(rail), &node, released);
    node.Connect(CursorGetSignalRailControlPointAtVertex(rail), &node, atVertex);
}

// The hand takes `cursorState` (the pose of a held lever) and the rail takes
// the cursor.
void RailLeverGrab(const ResPtr& rail, uint32_t cursorState);

// The frame of the lever video that a rail position shows: frames 1 to the
// one before the last, by the rounded share of the position. A video too
// short for that range (a missing one shows as one frame) shows frame 1.
uint32_t RailLeverFrame(const ResPtr& video, float position);
// The video goes to that frame.
void RailLeverFollow(const ResPtr& video, float position);

// Whether the vertex the control point reached is the rail's last (on a
// one-vertex rail the first is the last); a rail without vertices has none.
bool RailLeverAtLastVertex(const ResPtr& rail, uint32_t vertex);

// The control point goes back to vertex 0 and the rail's range becomes
// [0, reach]: the lever moves only that share of its travel.
void RailLeverLock(const ResPtr& rail, float reach);
// The control point goes back to vertex 0 with the whole travel open.
void RailLeverUnlock(const ResPtr& rail);

// A glide or spring-back speed read from an init file. The rail never
// finishes a move at a speed of 0 or below, so such a speed gives
// `fallback`, with a warning naming the key.
float RailLeverSpeed(float speed, float fallback, const char* key);

// What a lever does when it is let go before it counted as pulled: at or
// beyond the threshold it glides on to the rail's end; below it springs
// back, its video played backwards to frame 1 and the rail moved to vertex
// 0, with its hotspot off until the video has ended, so that it cannot be
// grabbed half way.
class RailLeverSpring {
public:
    enum class Outcome : uint8_t { SprangBack, Glided };

    // Connects the video's end, in the owner's registry, to switching the
    // hotspot on again; the connection waits until a spring-back.
    void Connect(Ai& owner, ResPtr& hotspot, const ResPtr& video);

    Outcome Release(const ResPtr& rail, float position, float threshold, float glideSpeed, float springSpeed);

    bool IsSpringing() const { return m_Springing; }

private:
    void OnVideoEnd(tavik::Resource* video);

    Ai* m_Owner = nullptr;
    ResPtr* m_Hotspot = nullptr;
    ResPtr m_Video;
    bool m_Springing = false;
};

} // namespace ai
