// The shipwreck puzzle of world 2, zone 1: the crate and its balls (node
// 040), the elevator (node 050), the winch room (node 070), the
// counterweight box (node 080) and the lower deck (node 100).
#include <ozm_ai_w2/w2_z01_shipwreck.h>

#include "../core/Conventions.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

#include <cctype>
#include <cstddef>

namespace ai {

namespace {

// This position is the thread through the puzzle: nodes 040, 070 and 100 move the crate and write
// it, while nodes 050 and 080 read it to choose what they show.
constexpr const char* kCratePositionVariable = "global.state.shipwreck_puzzle.boxposition_state";
constexpr const char* kCrateBallsVariable = "global.state.shipwreck_puzzle.elevator_ballsbox_state";
// Node 080 writes this count and node 070 reads it to decide whether the counterweights can rise.
constexpr const char* kBoxBallsVariable = "global.state.shipwreck_puzzle.ballsbox_state";
// The look-at that follows a crate slide, after which the node is back in
// screen mode.
constexpr const char* kCrateLookAt = "CrateMove";

// A null resource matches no handle, even one whose own pointer is null.
bool ShipwreckIs(ResPtr& handle, tavik::Resource* resource) { return resource && handle.GetPtr() == resource; }

// The index of the handle that names the resource, or N.
template <std::size_t N>
std::size_t IndexOf(ResPtr (&handles)[N], tavik::Resource* resource)
{
    for (std::size_t i = 0; i < N; ++i)
        if (ShipwreckIs(handles[i], resource))
            return i;
    // N is one past the last valid index, so callers must test for it before using the result as
    // an index.
    return N;
}

// A key frame's frame number, as its variable holds it.
uint32_t KeyFrame(const ResPtr& keyFrame)
{
    // Preset to 0, so the result is defined even if the read leaves it untouched.
    uint32_t frame = 0;
    VariableGetValue(keyFrame, frame);
    return frame;
}

// A ball count brought back from a save: outside what a box holds it
// counts as empty, with a warning.
int32_t ReadBallCount(ResPtr& variable)
{
    // The range check is what lets the nodes use the count as an index straight away, for example
    // into the five crate slides.
    int32_t count = 0;
    ReadSavedValue(variable, count, 0, shipwreck::kMaxBalls, 0);
    return count;
}

// There is no range check here, unlike ReadBallCount: code that uses the number must cope with any
// value, as the branches on the crate's position do with their last case.
int32_t ReadNumber(ResPtr& variable)
{
    int32_t value = 0;
    VariableGetValue(variable, value);
    return value;
}

void ResetRail(const ResPtr& rail) { CursorRailSetControlPointPosition(rail, 0.0f); }

// The video plays on from where it stands to its last frame.
void PlayToEnd(const ResPtr& video) { VideoPlay(video, VideoGetCurrentFrame(video), VideoGetLastFrame(video)); }

// The state shows its frame 1 without stopping the panel's other videos.
void ShowFirstFrame(ResPtr& panel, ResPtr& state) { PanelSetStateWithKeyFrame(panel, state, 1); }

// The name given here is the one OnCrateLookAtEnd compares with, so look-ats started elsewhere do
// not change the control mode.
void LookAtCrate(float yaw, float pitch, float speed) { OrientationLookAt(kCrateLookAt, yaw, pitch, speed, nullptr); }

// The roll video a ball move uses for the count: that of the ball rolled
// in next, or of the last one in, which rolls out. A full box has no ball
// to roll in and an empty one none to roll out: kNoRoll.
constexpr std::size_t kNoRoll = 4;
// With 2 balls in the box, rolling in uses index 2, the third ball, and rolling out uses index 1,
// the second. Callers must test for kNoRoll, which is past the end of the four-element arrays.
std::size_t RollIndex(bool rollIn, int32_t balls)
{
    if (rollIn)
        return balls >= 0 && balls < shipwreck::kMaxBalls ? static_cast<std::size_t>(balls) : kNoRoll;
    return balls > 0 && balls <= shipwreck::kMaxBalls ? static_cast<std::size_t>(balls - 1) : kNoRoll;
}

// A click on the crate takes hold of the rail that leads away from where it
// stands: rail [0] from position 0, rail [1] from `otherEnd`; elsewhere it
// takes none.
void GrabCrateRail(ResPtr (&rails)[2], int32_t position, int32_t otherEnd)
{
    // The pointer stays null for a position at neither end, and then no rail is grabbed.
    ResPtr* rail = nullptr;
    if (position == otherEnd)
        rail = &rails[1];
    else if (position == shipwreck::kCrateAway)
        rail = &rails[0];
    if (!rail)
        return;
    // The rail goes back to its start before the grab, so a drag does not begin where an earlier
    // one stopped.
    ResetRail(*rail);
    CursorRailGrab(*rail, true);
}

void OnCrateLookAtEnd(const oxa::BasicString& name)
{
    // The end signal brings the name of whichever look-at has finished; any other name is ignored.
    if (!(name == kCrateLookAt))
        return;
    if (AiUserControls* const controls = FindUserControls())
        controls->SetMode(AiUserControls::GAME_MODE_SCREEN);
}

} // namespace

namespace shipwreck {

// A box's balls and their rails, as nodes 040 and 080 hold them: one
// roll-in hotspot, rail and video per count below four, one roll-out
// hotspot and rail with a video per count above zero. The node keeps the
// resources, the count and the flag of a finished drag; this works on
// them, and its templates reach the node's own handlers (both nodes name
// them alike and befriend it).
struct BallRolls {
    // The members are references into the node, so a change to balls or railDone here is a change
    // to the node itself, and the object must not outlive it. Nodes 040 and 080 fill it by
    // position, and several neighbours have the same type, so swapping two members would still
    // compile and silently mix up their roles.
    ResPtr (&toBoxHs)[4];
    ResPtr (&toBoxRails)[4];
    ResPtr& fromBoxHs;
    ResPtr& fromBoxRail;
    ResPtr& panel;
    ResPtr (&in)[4];
    ResPtr (&out)[4];
    ResPtr (&inEndKeyFrames)[4];
    ResPtr (&outEndKeyFrames)[4];
    // The key frames' numbers, read once in Connect, since Follow needs them at every movement of
    // the rail.
    uint32_t (&inEnd)[4];
    uint32_t (&outEnd)[4];
    int32_t& balls;
    // Set when a drag reached its rail's end, so that the release that
    // follows leaves the ball where it went.
    bool& railDone;

    // Any rail that is not one of the four roll-in rails counts as the roll-out rail, so these
    // methods must be given rails of this box only.
    bool RollsIn(tavik::Resource* rail) const { return IndexOf(toBoxRails, rail) < std::size(toBoxRails); }
    // The index must be below 4; callers rule out kNoRoll first.
    ResPtr& Video(bool rollIn, std::size_t roll) const { return rollIn ? in[roll] : out[roll]; }

    // Activation: the hotspots connected and off, the roll videos' ends
    // connected but waiting, the rails followed, the key frames read and
    // every roll video loaded into the panel.
    template <class Node>
    void Connect(Node& node) const
    {
        for (std::size_t i = 0; i < 4; ++i) {
            ConnectCursorClick(node, toBoxHs[i], &Node::OnToBoxClick, w2::kContextualHandle);
            // All hotspots start off. The node turns on those that suit its count afterwards, so
            // this must run before the node sets up its own state.
            GeometryEnable(toBoxHs[i], false);
            // The ends wait because a roll video is also moved by hand during a drag; its end
            // counts only once AtVertex or Released has set it playing and switched the connection
            // on.
            ConnectDisabled(node, VideoGetSignalLastFrame(in[i]), &node, &Node::OnBallVideoLastFrame);
            ConnectDisabled(node, VideoGetSignalLastFrame(out[i]), &node, &Node::OnBallVideoLastFrame);
            ConnectRailSignals(node, toBoxRails[i], &Node::OnBallRailChanged, &Node::OnBallRailReleased,
                               &Node::OnBallRailAtVertex);
            inEnd[i] = KeyFrame(inEndKeyFrames[i]);
            outEnd[i] = KeyFrame(outEndKeyFrames[i]);
            // Loading leaves the panel on the last roll-out video, so the node must set the state
            // it wants to show after this loop.
            PanelSetState(panel, in[i]);
            PanelSetState(panel, out[i]);
        }
        ConnectCursorClick(node, fromBoxHs, &Node::OnFromBoxClick, w2::kContextualHandle);
        GeometryEnable(fromBoxHs, false);
        ConnectRailSignals(node, fromBoxRail, &Node::OnBallRailChanged, &Node::OnBallRailReleased,
                           &Node::OnBallRailAtVertex);
    }

    // The rail's whole length maps onto the roll video's frames 1 to the
    // key frame that ends the drag.
    void Follow(tavik::Resource* rail, float position) const
    {
        // Example: with 2 balls and a roll-in rail the index is 2, and the rail moves in[2]
        // between frame 1 and inEnd[2]. With no ball to move, the video stays as it is.
        const bool rollIn = RollsIn(rail);
        const std::size_t roll = RollIndex(rollIn, balls);
        if (roll != kNoRoll)
            VideoGoto(Video(rollIn, roll), RailPositionToFrame(1, (rollIn ? inEnd : outEnd)[roll], position));
    }

    // At the rail's end the ball is counted, the drag ends and its video
    // plays on, the hotspots off until it ends. A rail with no ball to move
    // for the count (a full box's roll-in, an empty one's roll-out) changes
    // nothing.
    template <class Node>
    void AtVertex(Node& node, tavik::Resource* rail, uint32_t vertex) const
    {
        // Reaching any vertex but the last is no finish, and the drag goes on.
        ResPtr handle(rail);
        if (!RailLeverAtLastVertex(handle, vertex))
            return;
        const bool rollIn = RollsIn(rail);
        const std::size_t roll = RollIndex(rollIn, balls);
        if (roll == kNoRoll)
            return;
        // The video is fetched while the count is still the old one; after the count changes, the
        // same rail would lead to another index.
        ResPtr& video = Video(rollIn, roll);
        PlayToEnd(video);
        // A full box has no roll-in hotspot, and the test keeps the index inside the four-element
        // array.
        if (balls < kMaxBalls)
            GeometryEnable(toBoxHs[balls], false);
        GeometryEnable(fromBoxHs, false);
        // The count changes here, at the rail's end, and not when the video ends, so a save made
        // while the ball is still rolling already has the new number.
        balls = rollIn ? balls + 1 : balls - 1;
        node.EnableConnection(VideoGetSignalLastFrame(video), &node, &Node::OnBallVideoLastFrame);
        // Set before the release, because Released reads it; without it the finished roll would be
        // played backwards.
        railDone = true;
        CursorRailRelease(handle);
    }

    // Let go early, the ball rolls back to where the drag started, its
    // hotspot off until the video is back at frame 1; the count stays. The
    // release that ends a finished drag does nothing.
    template <class Node>
    void Released(Node& node, tavik::Resource* rail) const
    {
        // The flag is used up here, so it covers one release and the next drag starts without it.
        if (railDone) {
            railDone = false;
            return;
        }
        const bool rollIn = RollsIn(rail);
        const std::size_t roll = RollIndex(rollIn, balls);
        if (roll == kNoRoll)
            return;
        ResPtr& video = Video(rollIn, roll);
        // The hotspot switched off is that of the drag which failed: the roll-in one for this
        // count, or the shared roll-out one. It returns when the node's video-end handler calls
        // Offer.
        GeometryEnable(rollIn ? toBoxHs[roll] : fromBoxHs, false);
        VideoPlayReverse(video, VideoGetCurrentFrame(video), 1);
        node.EnableConnection(VideoGetSignalLastFrame(video), &node, &Node::OnBallVideoLastFrame);
    }

    // The hotspots offered for the count, their rails reset.
    void Offer() const
    {
        // With no balls only the first roll-in hotspot is offered, with 2 balls the third roll-in
        // hotspot and the roll-out one, and with a full box the roll-out one alone.
        if (balls < kMaxBalls) {
            GeometryEnable(toBoxHs[balls], true);
            ResetRail(toBoxRails[balls]);
        }
        if (balls > 0) {
            GeometryEnable(fromBoxHs, true);
            ResetRail(fromBoxRail);
        }
    }
};

// The crate on the upper rail, at nodes 040 and 070: rail [0] drags it from
// position 0 (the out key frame to the half-in one), rail [1] from
// position 1 (frame 1 to the half-out key frame); a video per ball count
// plays each slide. As with BallRolls the node keeps the resources and
// state, and both nodes name their crate handlers alike and befriend this.
struct UpperCrate {
    // Filled by position in the nodes' Crate() methods. The three key-frame arrays have one type,
    // as have the three frame arrays, so their order must match there. Each slide is a round trip:
    // frame 1 has the crate at the balls' end, the out key frame has it away, and the last frame
    // has it back again.
    ResPtr (&hs)[2];
    ResPtr (&rails)[2];
    ResPtr& panel;
    ResPtr (&slides)[5];
    ResPtr (&halfInKeyFrames)[5];
    ResPtr (&outKeyFrames)[5];
    ResPtr (&halfOutKeyFrames)[5];
    uint32_t (&halfIn)[5];
    uint32_t (&out)[5];
    uint32_t (&halfOut)[5];
    int32_t& position;
    // Read-only here, as a slide does not change the load. It indexes the five slides directly, so
    // it must be in range, which ReadBallCount sees to.
    const int32_t& balls;
    // Set when a drag reached its rail's end, as BallRolls::railDone.
    bool& railDone;

    // Activation: the rails followed, the slides' ends connected but
    // waiting, their key frames read and every slide loaded into the panel.
    template <class Node>
    void Connect(Node& node) const
    {
        // Both rails share the same handlers; Follow tells them apart by the resource that comes
        // with the signal.
        for (ResPtr& rail : rails)
            ConnectRailSignals(node, rail, &Node::OnCrateRailChanged, &Node::OnCrateRailReleased,
                               &Node::OnCrateRailAtVertex);
        for (std::size_t j = 0; j < 5; ++j) {
            ConnectDisabled(node, VideoGetSignalLastFrame(slides[j]), &node, &Node::OnCrateVideoLastFrame);
            halfIn[j] = KeyFrame(halfInKeyFrames[j]);
            halfOut[j] = KeyFrame(halfOutKeyFrames[j]);
            out[j] = KeyFrame(outKeyFrames[j]);
            // Loading leaves the panel on the slide of the highest count, so the node sets the
            // slide for its own count afterwards.
            PanelSetState(panel, slides[j]);
        }
    }

    void Follow(tavik::Resource* rail, float at) const
    {
        // Rail and position must both fit. Once AtVertex has changed the position, a late movement
        // of the same rail matches neither branch and cannot pull the playing slide back.
        if (ShipwreckIs(rails[0], rail) && position == kCrateAway)
            VideoGoto(slides[balls], RailPositionToFrame(out[balls], halfIn[balls], at));
        else if (ShipwreckIs(rails[1], rail) && position == kCrateAtBalls)
            VideoGoto(slides[balls], RailPositionToFrame(1, halfOut[balls], at));
    }

    // At the rail's end the crate goes to the other end: the hotspot it
    // leaves off, the rest of the slide played and the drag ended;
    // `leavingBalls()` runs as it leaves the balls' end. Whether it slid (a
    // crate at neither end stays).
    template <class Node, class Leaving>
    bool AtVertex(Node& node, tavik::Resource* rail, uint32_t vertex, Leaving&& leavingBalls) const
    {
        ResPtr handle(rail);
        if (!RailLeverAtLastVertex(handle, vertex))
            return false;
        // The slide for the current load is the same in both directions; only the stretch of
        // frames played differs.
        ResPtr& video = slides[balls];
        if (position == kCrateAway) {
            position = kCrateAtBalls;
            railDone = true;
            GeometryEnable(hs[0], false);
            // The drag has brought the slide to the half-in key frame, so the play starts there
            // and runs to the last frame, with the crate at the balls' end.
            VideoPlay(video, halfInKeyFrames[balls], VideoGetLastFrame(video));
        } else if (position == kCrateAtBalls) {
            position = kCrateAway;
            // The callback lets node 040 shut its ball hotspots, while node 070, which has none,
            // passes an empty one.
            leavingBalls();
            railDone = true;
            GeometryEnable(hs[1], false);
            // This stretch stops at the out key frame and not at the last frame, because the rest
            // of the video is the way back.
            VideoPlay(video, halfOutKeyFrames[balls], outKeyFrames[balls]);
        } else {
            return false;
        }
        node.EnableConnection(VideoGetSignalLastFrame(video), &node, &Node::OnCrateVideoLastFrame);
        CursorRailRelease(handle);
        return true;
    }

    // Let go early, the crate slides back to where the drag started, its
    // hotspot off until the slide ends: connected and switched off before
    // the play, as a crate let go on frame 1 ends its play at once and its
    // end must still offer it. The release that ends a finished drag does
    // nothing. Whether it slid back to the balls' end.
    template <class Node>
    bool Released(Node& node) const
    {
        // Returns false after a finished slide, so the caller does not take it for a crate that
        // slid back.
        if (railDone) {
            railDone = false;
            return false;
        }
        const bool atBalls = position == kCrateAtBalls;
        if (!atBalls && position != kCrateAway)
            return false;
        ResPtr& video = slides[balls];
        node.EnableConnection(VideoGetSignalLastFrame(video), &node, &Node::OnCrateVideoLastFrame);
        GeometryEnable(hs[atBalls ? 1 : 0], false);
        // Backwards to the frame where this drag began: frame 1 from the balls' end, the out key
        // frame from the other.
        VideoPlayReverse(video, VideoGetCurrentFrame(video), atBalls ? 1u : out[balls]);
        return atBalls;
    }
};

// The brake lever of nodes 070 and 100, which releases the locks: its
// video follows the rail down to the key frame of a full pull. Each node
// keeps its handlers and what its lever does beyond that.
struct BrakeLever {
    // Filled by position in the Lever() methods of nodes 070 and 100, with references to the
    // node's own members. The lever video holds both movements: frame 1 down to the key frame
    // follows the rail, and from the key frame to the last frame the lever springs back.
    ResPtr& rail;
    ResPtr& panel;
    ResPtr& pull;
    ResPtr& downKeyFrame;
    uint32_t& downFrame;
    // Set at a full pull, before the release that follows it.
    bool& pulled;
    ResPtr (&lockPanels)[4];
    ResPtr (&locks)[4];

    // Activation: the lever and the locks at rest, the pull unfinished.
    void Show() const
    {
        // Loads the lever and the four locks and clears the mark of a pull, which is why neither
        // node clears that mark itself in its activation.
        PanelSetState(panel, pull);
        for (std::size_t k = 0; k < 4; ++k)
            PanelSetState(lockPanels[k], locks[k]);
        downFrame = KeyFrame(downKeyFrame);
        pulled = false;
    }

    void Follow(float position) const { VideoGoto(pull, RailPositionToFrame(1, downFrame, position)); }

    // Separate from Pull because node 070 also plays the locks when its winch has been turned all
    // the way.
    void PlayLocks() const
    {
        for (ResPtr& lock : locks)
            VideoPlay(lock);
    }

    // At the rail's end the locks play and the drag ends. Whether it was
    // the end.
    bool Pull(tavik::Resource* rail, uint32_t vertex) const
    {
        // The result lets node 070 go on to test the weights just once per full pull; node 100 has
        // nothing more to do and ignores it.
        ResPtr handle(rail);
        if (!RailLeverAtLastVertex(handle, vertex))
            return false;
        PlayLocks();
        // Marked pulled before the release that follows, so that the lever
        // springs back from its down key frame rather than rolling back.
        pulled = true;
        CursorRailRelease(handle);
        return true;
    }

    // Let go, a pulled lever springs back up from its down key frame, one
    // let go early rolls back to frame 1.
    void Release() const
    {
        if (pulled) {
            // Cleared as it is used, so the next early release rolls back instead of springing up.
            pulled = false;
            VideoPlay(pull, downKeyFrame, VideoGetLastFrame(pull));
        } else {
            VideoPlayReverse(pull, VideoGetCurrentFrame(pull), 1);
        }
    }
};

} // namespace shipwreck

// --- Node 040: the crate and its balls ------------------------------------------------

Ai* w2_z01_n040::Create() { return CreateLogic<w2_z01_n040>(); }

void w2_z01_n040::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_tobox_hs", m_tobox_hs, "w2_z01_n040.h_n040_ball1_in");
    InitReadArray(init, "m_tobox_rail", m_tobox_rail, "w2_z01_n040.r_n040_ball1_in");
    init.ReadMember("m_frombox_hs", m_frombox_hs, ResPtr("w2_z01_n040.h_n040_ball_out"));
    init.ReadMember("m_frombox_rail", m_frombox_rail, ResPtr("w2_z01_n040.r_n040_ball_out"));
    InitReadArray(init, "m_crate_hs", m_crate_hs, "w2_z01_n040.h_n040_crate");
    InitReadArray(init, "m_crate_rail", m_crate_rail, "w2_z01_n040.r_n040_crate");
    init.ReadMember("m_boulet040_panel", m_boulet040_panel, ResPtr("w2_z01_n040.p_crate_balls"));
    InitReadArray(init, "m_boulet040_panel_state_static", m_boulet040_panel_state_static,
                  "w2_z01_n040.p_crate_balls.states.p_crate_balls_1ball_s");
    InitReadArray(init, "m_boulet040_panel_state_in", m_boulet040_panel_state_in,
                  "w2_z01_n040.p_crate_balls.states.p_crate_balls_ball1_rollin_i");
    InitReadArray(init, "m_boulet040_panel_state_out", m_boulet040_panel_state_out,
                  "w2_z01_n040.p_crate_balls.states.p_crate_balls_ball1_rollout_i");
    InitReadArray(init, "m_boulet040_panel_state_in_maxkf", m_boulet040_panel_state_in_maxkf,
                  "w2_z01_n040.p_crate_balls.states.p_crate_balls_ball1_rollin_i.keyframe.go");
    InitReadArray(init, "m_boulet040_panel_state_out_maxkf", m_boulet040_panel_state_out_maxkf,
                  "w2_z01_n040.p_crate_balls.states.p_crate_balls_ball1_rollout_i.keyframe.go");
    init.ReadMember("m_box040_panel", m_box040_panel, ResPtr("w2_z01_n040.p_crate"));
    InitReadArray(init, "m_box040_panel_state", m_box040_panel_state,
                  "w2_z01_n040.p_crate.states.p_crate_slide_0ball_i");
    // One built-in default serves all three key-frame arrays; each still has its own key.
    const char* const crateKeyFrame = "w2_z01_n040.p_crate.states.p_crate_slide_0ball_i.keyframe.go";
    InitReadArray(init, "m_box040_panel_state_halfIn_maxkf", m_box040_panel_state_halfIn_maxkf, crateKeyFrame);
    InitReadArray(init, "m_box040_panel_state_out_maxkf", m_box040_panel_state_out_maxkf, crateKeyFrame);
    InitReadArray(init, "m_box040_panel_state_halfOut_maxkf", m_box040_panel_state_halfOut_maxkf, crateKeyFrame);
    init.ReadMember("m_crateState_variable", m_crateState_variable, ResPtr(kCratePositionVariable));
    init.ReadMember("m_ballsState_variable", m_ballsState_variable, ResPtr(kCrateBallsVariable));
}

// The count is checked against its range and the position is not, so OnActivate has a branch for a
// position that is neither end.
void w2_z01_n040::ReadState()
{
    m_ballsInCrate = ReadBallCount(m_ballsState_variable);
    m_cratePosition = ReadNumber(m_crateState_variable);
}

void w2_z01_n040::WriteState()
{
    VariableSetValue(m_ballsState_variable, m_ballsInCrate);
    VariableSetValue(m_crateState_variable, m_cratePosition);
}

// The helpers connect and load first, which leaves the ball hotspots off and the panels on
// whatever was loaded last. The saved state is then read and shown on top, so these two halves
// must keep their order.
void w2_z01_n040::OnActivate()
{
    Balls().Connect(*this);
    for (ResPtr& crate : m_crate_hs)
        ConnectCursorClick(*this, crate, &w2_z01_n040::OnCrateClick, w2::kContextualHandle);
    Connect(CursorGetSignalGrabRail(), this, &w2_z01_n040::OnRailGrab);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w2_z01_n040::OnLookAtEnd);
    Crate().Connect(*this);

    ReadState();
    const int32_t balls = m_ballsInCrate;
    PanelSetState(m_box040_panel, m_box040_panel_state[balls]);
    // At the balls' end the crate can be filled and emptied, and its far hotspot is off. Just the
    // roll-in hotspot for the current count is turned on, as OnToBoxClick and AtVertex expect.
    if (m_cratePosition == shipwreck::kCrateAtBalls) {
        GeometryEnable(m_crate_hs[0], false);
        ResetRail(m_crate_rail[1]);
        if (balls < shipwreck::kMaxBalls) {
            PanelSetState(m_boulet040_panel, m_boulet040_panel_state_in[balls]);
            GeometryEnable(m_tobox_hs[balls], true);
            if (balls > 0)
                GeometryEnable(m_frombox_hs, true);
        } else {
            ShowFirstFrame(m_boulet040_panel, m_boulet040_panel_state_in[shipwreck::kMaxBalls - 1]);
            GeometryEnable(m_frombox_hs, true);
            ResetRail(m_frombox_rail);
        }
    } else if (m_cratePosition == shipwreck::kCrateAway) {
        GeometryEnable(m_crate_hs[1], false);
        // The rail that leads back from here is made ready, and the balls are a still picture
        // because none can be moved from this side.
        ResetRail(m_crate_rail[0]);
        ShowStaticBalls();
    } else {
        // At neither end the crate is not on this level: it is hidden, and neither of its hotspots
        // takes a click.
        GeometrySetVisibility(m_box040_panel, false);
        GeometryEnable(m_crate_hs[0], false);
        GeometryEnable(m_crate_hs[1], false);
        ShowStaticBalls();
    }
    // Cleared on entry, so that a mark left from an earlier visit cannot swallow the first
    // release.
    m_ballRailDone = false;
    m_crateRailDone = false;
}

// Still pictures are used for the counts below a full crate; for a full one the ball panel is
// hidden, so that no array is read past its pictures.
void w2_z01_n040::ShowStaticBalls()
{
    if (m_ballsInCrate < shipwreck::kMaxBalls)
        PanelSetState(m_boulet040_panel, m_boulet040_panel_state_static[m_ballsInCrate]);
    else
        GeometrySetVisibility(m_boulet040_panel, false);
}

void w2_z01_n040::OfferBalls() { Balls().Offer(); }

// The click is taken even when no ball can be moved. The drag that follows is run by Balls(), and
// OnBallVideoLastFrame gives the hotspots back whether the ball went in or rolled back.
void w2_z01_n040::OnToBoxClick(tavik::Resource* resource, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    const int32_t balls = m_ballsInCrate;
    const std::size_t rail = IndexOf(m_tobox_hs, resource);
    // A full crate has no ball to roll in (nor a video for one).
    if (balls >= shipwreck::kMaxBalls)
        return;
    // The panel may be showing a still picture or another roll, so it is set to the video the rail
    // is about to drive.
    ShowFirstFrame(m_boulet040_panel, m_boulet040_panel_state_in[balls]);
    if (rail == std::size(m_tobox_hs))
        return;
    // The other ball hotspot and the crate are off during the drag, so that one rail at a time is
    // held and the crate cannot leave under a rolling ball.
    GeometryEnable(m_frombox_hs, false);
    GeometryEnable(m_tobox_hs[balls], false);
    GeometryEnable(m_crate_hs[1], false);
    CursorRailGrab(m_tobox_rail[rail], true);
}

void w2_z01_n040::OnFromBoxClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    const int32_t balls = m_ballsInCrate;
    // An empty crate has no ball to roll out.
    if (balls <= 0)
        return;
    // The crate panel goes to frame 1 of the slide for no balls while the roll-out video runs;
    // OnBallVideoLastFrame puts back the slide that matches the count.
    PanelSetState(m_box040_panel, m_box040_panel_state[0]);
    VideoGoto(m_box040_panel_state[0], 1);
    ShowFirstFrame(m_boulet040_panel, m_boulet040_panel_state_out[balls - 1]);
    GeometryEnable(m_frombox_hs, false);
    // A full crate has no roll-in hotspot to switch off, and the test keeps the index in range.
    if (balls < shipwreck::kMaxBalls)
        GeometryEnable(m_tobox_hs[balls], false);
    GeometryEnable(m_crate_hs[1], false);
    CursorRailGrab(m_frombox_rail, true);
}

// Before the drag the balls become a still picture and the crate panel shows the slide for the
// present load, since that slide is the one Crate() moves along the rail.
void w2_z01_n040::OnCrateClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    const int32_t balls = m_ballsInCrate;
    if (balls < shipwreck::kMaxBalls) {
        PanelSetState(m_boulet040_panel, m_boulet040_panel_state_static[balls]);
        PanelSetState(m_box040_panel, m_box040_panel_state[balls]);
        GeometryEnable(m_tobox_hs[balls], false);
    } else {
        GeometrySetVisibility(m_boulet040_panel, false);
    }
    // Ball hotspots go off for the length of the slide. OnCrateVideoLastFrame offers them again if
    // the crate ends at the balls' end.
    GeometryEnable(m_frombox_hs, false);
    GrabCrateRail(m_crate_rail, m_cratePosition, shipwreck::kCrateAtBalls);
}

// Built afresh for each call out of references, so it costs no copy and sees the node's current
// count. The order must follow the members of BallRolls.
shipwreck::BallRolls w2_z01_n040::Balls()
{
    return {m_tobox_hs,
            m_tobox_rail,
            m_frombox_hs,
            m_frombox_rail,
            m_boulet040_panel,
            m_boulet040_panel_state_in,
            m_boulet040_panel_state_out,
            m_boulet040_panel_state_in_maxkf,
            m_boulet040_panel_state_out_maxkf,
            m_ballInEndFrame,
            m_ballOutEndFrame,
            m_ballsInCrate,
            m_ballRailDone};
}

void w2_z01_n040::OnBallRailChanged(tavik::Resource* rail, float position) { Balls().Follow(rail, position); }

void w2_z01_n040::OnBallRailAtVertex(tavik::Resource* rail, uint32_t vertex, float)
{
    Balls().AtVertex(*this, rail, vertex);
}

void w2_z01_n040::OnBallRailReleased(tavik::Resource* rail, float) { Balls().Released(*this, rail); }

// Reached both after a completed roll and after a ball has rolled back. It need not know which:
// the count was changed at the rail's end or not at all, and everything here is derived from it.
void w2_z01_n040::OnBallVideoLastFrame(tavik::Resource* video)
{
    ResPtr handle(video);
    DisableConnection(VideoGetSignalLastFrame(handle), this, &w2_z01_n040::OnBallVideoLastFrame);
    ShowFirstFrame(m_box040_panel, m_box040_panel_state[m_ballsInCrate]);
    // Balls are moved with the crate at their end, so rail [1], which leads away from there, is
    // the one to make ready.
    ResetRail(m_crate_rail[1]);
    GeometryEnable(m_crate_hs[1], true);
    OfferBalls();
    ArmRegrabAfterBalls();
}

// Arms just the hotspots the count allows, each with its own click handler: with no balls the
// crate and the first roll-in hotspot, with a full crate the crate and the roll-out hotspot.
void w2_z01_n040::ArmRegrabAfterBalls()
{
    const int32_t balls = m_ballsInCrate;
    m_regrab[0].Arm<&w2_z01_n040::OnCrateClick>(*this, m_crate_hs[1]);
    if (balls > 0)
        m_regrab[1].Arm<&w2_z01_n040::OnFromBoxClick>(*this, m_frombox_hs);
    if (balls < shipwreck::kMaxBalls)
        m_regrab[2].Arm<&w2_z01_n040::OnToBoxClick>(*this, m_tobox_hs[balls]);
}

void w2_z01_n040::ArmRegrabAfterCrate()
{
    // Both crate hotspots are armed with the same click handler, which finds the right rail from
    // the crate's position.
    m_regrab[0].Arm<&w2_z01_n040::OnCrateClick>(*this, m_crate_hs[1]);
    m_regrab[1].Arm<&w2_z01_n040::OnCrateClick>(*this, m_crate_hs[0]);
}

// The order must follow the members of UpperCrate: half-in, out and half-out, first the key frames
// and then their numbers.
shipwreck::UpperCrate w2_z01_n040::Crate()
{
    return {m_crate_hs,
            m_crate_rail,
            m_box040_panel,
            m_box040_panel_state,
            m_box040_panel_state_halfIn_maxkf,
            m_box040_panel_state_out_maxkf,
            m_box040_panel_state_halfOut_maxkf,
            m_crateHalfInFrame,
            m_crateOutFrame,
            m_crateHalfOutFrame,
            m_cratePosition,
            m_ballsInCrate,
            m_crateRailDone};
}

void w2_z01_n040::OnCrateRailChanged(tavik::Resource* rail, float position) { Crate().Follow(rail, position); }

void w2_z01_n040::OnCrateRailAtVertex(tavik::Resource* rail, uint32_t vertex, float)
{
    // Away from the balls' end their hotspots go off.
    const auto leaveBalls = [this] {
        // All four roll-in hotspots go off rather than the current one alone; the roll-out hotspot
        // went off at the click that began the drag.
        for (ResPtr& ball : m_tobox_hs)
            GeometryEnable(ball, false);
    };
    // False means the rail was not at its last vertex or the crate stood at neither end; in both
    // cases nothing slid and the camera stays.
    if (!Crate().AtVertex(*this, rail, vertex, leaveBalls))
        return;
    // AtVertex has already changed the position, so this tests where the crate is going, not where
    // it came from.
    if (m_cratePosition == shipwreck::kCrateAtBalls)
        LookAtCrate(319.1f, -60.5f, 0.5f);
    else
        LookAtCrate(16.1f, -52.2f, 0.5f);
}

void w2_z01_n040::OnCrateRailReleased(tavik::Resource*, float)
{
    // True only for a crate let go early that slides back to the balls' end, so a finished drag or
    // a slide back to the far end starts no look-at here.
    if (Crate().Released(*this))
        LookAtCrate(319.1f, -60.5f, 1.0f);
}

// Serves the finished slide and the slide back alike, reading the outcome from the position. Each
// branch turns on the hotspot of the end where the crate now stands and resets the rail that leads
// away from it.
void w2_z01_n040::OnCrateVideoLastFrame(tavik::Resource* video)
{
    ResPtr handle(video);
    DisableConnection(VideoGetSignalLastFrame(handle), this, &w2_z01_n040::OnCrateVideoLastFrame);
    const int32_t balls = m_ballsInCrate;
    if (m_cratePosition == shipwreck::kCrateAway) {
        ResetRail(m_crate_rail[0]);
        if (balls < shipwreck::kMaxBalls)
            GeometryEnable(m_tobox_hs[balls], false);
        GeometryEnable(m_frombox_hs, false);
        GeometryEnable(m_crate_hs[0], true);
    } else if (m_cratePosition == shipwreck::kCrateAtBalls) {
        // Roll-in videos exist for the counts below a full crate, so a full one falls back to the
        // last of them to stay inside the array.
        ShowFirstFrame(m_boulet040_panel, m_boulet040_panel_state_in[balls < shipwreck::kMaxBalls ? balls : shipwreck::kMaxBalls - 1]);
        OfferBalls();
        GeometryEnable(m_crate_hs[1], true);
        ResetRail(m_crate_rail[1]);
    }
    ArmRegrabAfterCrate();
}

void w2_z01_n040::OnRailGrab(tavik::Resource*) { ChangeCursorState(w2::kCursorHoldsRail); }

void w2_z01_n040::OnLookAtEnd(const oxa::BasicString& name) { OnCrateLookAtEnd(name); }

// --- Node 050: the elevator -----------------------------------------------------------

Ai* w2_z01_n050::Create() { return CreateLogic<w2_z01_n050>(); }

void w2_z01_n050::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_hs_w2_z01_n030", m_hs_w2_z01_n030, ResPtr("w2_z01_n050.h_to_w2_z01_n030"));
    init.ReadMember("m_box_panel", m_box_panel, ResPtr("w2_z01_n050.p_crate"));
    InitReadArray(init, "m_box_panel_state", m_box_panel_state, "w2_z01_n050.p_crate.states.p_crate_elevator_s");
    init.ReadMember("m_layer", m_layer, ResPtr("w2_z01_n050.layer_default"));
    init.ReadMember("m_layerPontHaut", m_layerPontHaut, oxa::BasicString("state_bridge_up"));
    init.ReadMember("m_layerPontBas", m_layerPontBas, oxa::BasicString("state_default"));
    init.ReadMember("m_crateState_variable", m_crateState_variable, ResPtr(kCratePositionVariable));
    init.ReadMember("m_elevatorState_variable", m_elevatorState_variable, ResPtr(kCrateBallsVariable));
}

// Nothing is connected here: the node shows the state left by the others and is set up anew at
// each activation.
void w2_z01_n050::OnActivate()
{
    m_cratePosition = ReadNumber(m_crateState_variable);
    m_elevatorState = ReadNumber(m_elevatorState_variable);
    // Just this one value means down; any other number, whatever a save held, is treated as the
    // elevator being up.
    if (m_elevatorState == shipwreck::kElevatorDown) {
        LayerSetState(m_layer, m_layerPontHaut);
        return;
    }
    // With the elevator up the way to node 030 is shut.
    HotspotEnable(m_hs_w2_z01_n030, false);
    LayerSetState(m_layer, m_layerPontBas);
    // The crate has a picture here for position 0 and for the deck. At the balls' end, or at an
    // unknown position, the panel is left as it is.
    if (m_cratePosition == shipwreck::kCrateAway)
        PanelSetState(m_box_panel, m_box_panel_state[0]);
    else if (m_cratePosition == shipwreck::kCrateOnDeck)
        PanelSetState(m_box_panel, m_box_panel_state[1]);
}

// --- Node 070: winch, lock, counterweights, brake lever and crate ---------------------

namespace {

// The roles of the four states of a counterweight panel.
constexpr std::size_t kTooHeavy = 0;
// The role indices are the same for all three counterweights, so PlayCounterweights can move them
// together with one number.
constexpr std::size_t kShipwreckRaise = 1;
constexpr std::size_t kShipwreckLower = 2;
constexpr std::size_t kHanging = 3;
// The camera's direction after a crate slide at node 070; a slide that ends
// with the camera already within this window of it starts no look-at.
constexpr float kCrateLookYaw = 301.9f;
constexpr float kCrateLookPitch = -69.1f;

// The window is a tenth of a degree to each side of the look-at's target, with the edges left out:
// a yaw of 301.85 counts as there, one of 301.8 does not. Change the constants above and these
// bounds together.
bool LooksAtCrate(float yaw, float pitch)
{
    return yaw > 301.8f && yaw < 302.0f && pitch > -69.2f && pitch < -69.0f;
}

} // namespace

Ai* w2_z01_n070::Create() { return CreateLogic<w2_z01_n070>(); }

void w2_z01_n070::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_winch_hs", m_winch_hs, ResPtr("w2_z01_n070.h_n070_manivelle"));
    init.ReadMember("m_winch_rail", m_winch_rail, ResPtr("w2_z01_n070.r_n070_manivelle"));
    init.ReadMember("m_lock_hs", m_lock_hs, ResPtr("w2_z01_n070.h_loquet"));
    InitReadArray(init, "m_crate_hs", m_crate_hs, "w2_z01_n070.h_n070_crate");
    InitReadArray(init, "m_crate_rail", m_crate_rail, "w2_z01_n070.r_n070_crate");
    init.ReadMember("m_lever_hs", m_lever_hs, ResPtr("w2_z01_n070.h_n070_brake"));
    init.ReadMember("m_lever_rail", m_lever_rail, ResPtr("w2_z01_n070.r_n070_brake"));
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr("w2_z01_n070.p_brake"));
    init.ReadMember("m_lever_panel_state", m_lever_panel_state, ResPtr("w2_z01_n070.p_brake.states.p_brake_pull_f"));
    init.ReadMember("m_lever_panel_state_kf_down", m_lever_panel_state_kf_down,
                    ResPtr("w2_z01_n070.p_brake.states.p_brake_pull_f.keyframe.down"));
    InitReadArray(init, "m_lock_panel", m_lock_panel, "w2_z01_n070.p_lock1");
    InitReadArray(init, "m_lock_panel_state", m_lock_panel_state, "w2_z01_n070.p_lock1.states.p_lock1_unlock_f");
    init.ReadMember("m_winch_panel", m_winch_panel, ResPtr("w2_z01_n070.p_manivelle"));
    init.ReadMember("m_winch_panel_state", m_winch_panel_state,
                    ResPtr("w2_z01_n070.p_manivelle.states.p_manivelle_tourner"));
    InitReadArray(init, "m_counterweights_panel", m_counterweights_panel, "w2_z01_n070.p_counterweight1");
    InitReadArray(init, "m_counterweights_panel_state", m_counterweights_panel_state,
                  "w2_z01_n070.p_counterweight1.states.p_counterweight1_up_tooheavy_f");
    init.ReadMember("m_box_panel", m_box_panel, ResPtr("w2_z01_n070.p_crate"));
    InitReadArray(init, "m_box_panel_state", m_box_panel_state, "w2_z01_n070.p_crate.states.p_crate_slide_0ball_i");
    const char* const crateKeyFrame = "w2_z01_n070.p_crate.states.p_crate_slide_0ball_i.keyframe.go";
    InitReadArray(init, "m_box_panel_state_halfIn_maxkf", m_box_panel_state_halfIn_maxkf, crateKeyFrame);
    InitReadArray(init, "m_box_panel_state_out_maxkf", m_box_panel_state_out_maxkf, crateKeyFrame);
    InitReadArray(init, "m_box_panel_state_halfOut_maxkf", m_box_panel_state_halfOut_maxkf, crateKeyFrame);
    init.ReadMember("m_crateBalls_panel", m_crateBalls_panel, ResPtr("w2_z01_n070.p_crate_balls"));
    InitReadArray(init, "m_crateBalls_panel_state", m_crateBalls_panel_state,
                  "w2_z01_n070.p_crate_balls.states.p_crate_balls_1ball_s");
    init.ReadMember("m_crateState_variable", m_crateState_variable, ResPtr(kCratePositionVariable));
    init.ReadMember("m_elevatorBallsState_variable", m_elevatorBallsState_variable, ResPtr(kCrateBallsVariable));
    init.ReadMember("m_ballsState_variable", m_ballsState_variable, ResPtr(kBoxBallsVariable));
    init.ReadMember("m_transitionTo_w2_z01_n100_res", m_transitionTo_w2_z01_n100_res,
                    ResPtr("w2_z01_n100.tr_w2_z01_n100"));
}

// Reads three values, of which WriteState saves one. The two ball counts are changed at nodes 040
// and 080, so this node leaves their variables alone.
void w2_z01_n070::ReadState()
{
    m_ballsInCrate = ReadBallCount(m_elevatorBallsState_variable);
    m_counterweightBalls = ReadBallCount(m_ballsState_variable);
    m_cratePosition = ReadNumber(m_crateState_variable);
}

void w2_z01_n070::WriteState() { VariableSetValue(m_crateState_variable, m_cratePosition); }

// Connects first and shows the saved state afterwards, as the crate helper leaves its panel on the
// last slide loaded. The counterweights are not saved: each visit begins with them down and the
// winch free to turn.
void w2_z01_n070::OnActivate()
{
    // This may find nothing. The pointer is tested when the lever is pulled, so the rest of the
    // room works without it.
    m_transition = FindLogic<AiTransition>(m_transitionTo_w2_z01_n100_res, "AiTransition");

    ConnectCursorClick(*this, m_winch_hs, &w2_z01_n070::OnWinchClick, w2::kContextualHandle);
    ConnectCursorClick(*this, m_lock_hs, &w2_z01_n070::OnLockClick, w2::kContextualMotion);
    for (ResPtr& crate : m_crate_hs)
        ConnectCursorClick(*this, crate, &w2_z01_n070::OnCrateClick, w2::kContextualHandle);
    ConnectCursorClick(*this, m_lever_hs, &w2_z01_n070::OnLeverClick, w2::kContextualHandle);
    Connect(CursorGetSignalGrabRail(), this, &w2_z01_n070::OnRailGrab);
    ConnectRailSignals(*this, m_lever_rail, &w2_z01_n070::OnLeverRailChanged, &w2_z01_n070::OnLeverRailReleased,
                       &w2_z01_n070::OnLeverRailAtVertex);
    ConnectRailSignals(*this, m_winch_rail, &w2_z01_n070::OnWinchRailChanged, &w2_z01_n070::OnWinchRailReleased,
                       &w2_z01_n070::OnWinchRailAtVertex);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w2_z01_n070::OnLookAtEnd);
    Crate().Connect(*this);
    // The ends wait here, and EnableCounterweightEnd later switches on the one end that the
    // current movement is to report.
    for (std::size_t k = 0; k < 2; ++k)
        for (ResPtr& state : m_counterweights_panel_state[k])
            ConnectDisabled(*this, VideoGetSignalLastFrame(state), this, &w2_z01_n070::OnCounterweightVideoLastFrame);
    Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &w2_z01_n070::OnLeverVideoLastFrame);

    ReadState();
    Lever().Show();
    PanelSetState(m_counterweights_panel[0], m_counterweights_panel_state[0][kHanging]);
    PanelSetState(m_counterweights_panel[1], m_counterweights_panel_state[1][kTooHeavy]);
    PanelSetState(m_counterweights_panel[2], m_counterweights_panel_state[2][kTooHeavy]);
    PanelSetState(m_winch_panel, m_winch_panel_state);

    PanelSetState(m_box_panel, m_box_panel_state[m_ballsInCrate]);
    // A full crate has no picture of its own in this panel, so the index is tested first.
    if (m_ballsInCrate < shipwreck::kMaxBalls)
        PanelSetState(m_crateBalls_panel, m_crateBalls_panel_state[m_ballsInCrate]);
    if (m_cratePosition == shipwreck::kCrateAtBalls) {
        ResetRail(m_crate_rail[1]);
    } else if (m_cratePosition == shipwreck::kCrateAway) {
        ResetRail(m_crate_rail[0]);
    } else {
        // A crate at neither end is not on this level, so it is hidden and cannot be grabbed.
        GeometrySetVisibility(m_box_panel, false);
        GeometryEnable(m_crate_hs[0], false);
        GeometryEnable(m_crate_hs[1], false);
    }
    m_crateRailDone = false;
    m_winchRailDone = false;
    m_counterweightsRaised = false;
}

// The order must follow the members of BrakeLever; m_leverRailDone is what the helper calls
// pulled.
shipwreck::BrakeLever w2_z01_n070::Lever()
{
    return {m_lever_rail,     m_lever_panel,   m_lever_panel_state, m_lever_panel_state_kf_down,
            m_leverDownFrame, m_leverRailDone, m_lock_panel,        m_lock_panel_state};
}

void w2_z01_n070::PlayLocks() { Lever().PlayLocks(); }

// Plays one role on all three weights together. It does not ask to be told of the end: the caller
// follows it with EnableCounterweightEnd for the same role.
void w2_z01_n070::PlayCounterweights(std::size_t role)
{
    for (std::size_t k = 0; k < 3; ++k) {
        PanelSetState(m_counterweights_panel[k], m_counterweights_panel_state[k][role]);
        VideoPlay(m_counterweights_panel_state[k][role]);
    }
}

// The first weight speaks for all three, so the end handler runs once for a movement and not three
// times.
void w2_z01_n070::EnableCounterweightEnd(std::size_t role)
{
    EnableConnection(VideoGetSignalLastFrame(m_counterweights_panel_state[0][role]), this,
                     &w2_z01_n070::OnCounterweightVideoLastFrame);
}

void w2_z01_n070::OnWinchClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    // OnWinchRailReleased hides the winch panel after a finished turn, so it is shown again before
    // the next grab.
    GeometrySetVisibility(m_winch_panel, true);
    CursorRailGrab(m_winch_rail, true);
}

void w2_z01_n070::OnWinchRailChanged(tavik::Resource*, float position)
{
    RailLeverFollow(m_winch_panel_state, position);
}

void w2_z01_n070::OnWinchRailAtVertex(tavik::Resource* rail, uint32_t vertex, float)
{
    ResPtr handle(rail);
    if (!RailLeverAtLastVertex(handle, vertex))
        return;
    // The locks play at the end of every full turn, before it is known whether the weights will
    // rise.
    PlayLocks();
    m_winchRailDone = true;
    CursorRailRelease(handle);
}

// Three outcomes: a turn let go early runs the rail back, a finished turn with the weights already
// up changes nothing, and any other finished turn either raises them or plays the too-heavy
// movement.
void w2_z01_n070::OnWinchRailReleased(tavik::Resource* rail, float)
{
    ResPtr handle(rail);
    if (!m_winchRailDone) {
        CursorRailMoveTo(handle, 0.0f, 1.0f);
        return;
    }
    m_winchRailDone = false;
    if (m_counterweightsRaised)
        return;
    GeometryEnable(m_winch_hs, false);
    GeometryEnable(m_lock_hs, false);
    GeometrySetVisibility(m_winch_panel, false);
    // A box that is not full can be raised. A full one plays the too-heavy movement and leaves
    // m_counterweightsRaised false, so the lever has nothing to release.
    if (m_counterweightBalls < shipwreck::kMaxBalls) {
        PlayCounterweights(kShipwreckRaise);
        m_counterweightsRaised = true;
        // The raised flag is set as the movement starts, so the lever is off until the movement
        // ends; otherwise it could send the elevator off with the weights half way up.
        GeometryEnable(m_lever_hs, false);
        EnableCounterweightEnd(kShipwreckRaise);
    } else {
        PlayCounterweights(kTooHeavy);
        EnableCounterweightEnd(kTooHeavy);
    }
}

void w2_z01_n070::OnCounterweightVideoLastFrame(tavik::Resource* video)
{
    ResPtr handle(video);
    DisableConnection(VideoGetSignalLastFrame(handle), this, &w2_z01_n070::OnCounterweightVideoLastFrame);
    // Only a finished rise leaves the weights up: the second and third then hang in a loop, the
    // lever is offered and the winch stays off. Every other end, too heavy, lowered or the latch's
    // own, gives the winch back with its rail at the start.
    if (ShipwreckIs(m_counterweights_panel_state[0][kShipwreckRaise], video)) {
        for (std::size_t k = 1; k < 3; ++k) {
            ResPtr& hanging = m_counterweights_panel_state[k][kHanging];
            PanelSetState(m_counterweights_panel[k], hanging);
            VideoPlay(hanging);
            VideoSetLooping(hanging, true);
        }
        // This is the counterpart of the switch-off in OnWinchRailReleased.
        GeometryEnable(m_lever_hs, true);
    } else {
        PanelSetState(m_winch_panel, m_winch_panel_state);
        PanelSetState(m_counterweights_panel[0], m_counterweights_panel_state[0][kHanging]);
        ResetRail(m_winch_rail);
        GeometryEnable(m_winch_hs, true);
    }
    GeometryEnable(m_lock_hs, true);
}

// With the weights up the latch lets them down and shuts the winch meanwhile. With them down it
// just plays the first weight's hanging video. Both ways end in OnCounterweightVideoLastFrame,
// which turns the latch on again.
void w2_z01_n070::OnLockClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(w2::kActionPanel);
    if (m_counterweightsRaised) {
        GeometryEnable(m_winch_hs, false);
        GeometryEnable(m_lock_hs, false);
        PlayCounterweights(kShipwreckLower);
        // Cleared as the lowering begins, so a pull of the lever during it no longer counts the
        // weights as raised.
        m_counterweightsRaised = false;
        EnableCounterweightEnd(kShipwreckLower);
    } else {
        GeometryEnable(m_lock_hs, false);
        PanelSetState(m_winch_panel, m_winch_panel_state);
        ResPtr& resting = m_counterweights_panel_state[0][kHanging];
        PanelSetState(m_counterweights_panel[0], resting);
        VideoPlay(resting);
        // The end of the hanging video is asked for here, because without it the latch switched
        // off above would stay off.
        EnableCounterweightEnd(kHanging);
    }
}

void w2_z01_n070::OnLeverClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    CursorRailGrab(m_lever_rail, true);
}

void w2_z01_n070::OnLeverRailChanged(tavik::Resource*, float position) { Lever().Follow(position); }

void w2_z01_n070::OnLeverRailAtVertex(tavik::Resource* rail, uint32_t vertex, float)
{
    if (!Lever().Pull(rail, vertex))
        return;
    // The elevator goes when the raised counterweights outweigh the crate;
    // the crate's balls count only while it stands at position 0, over the
    // elevator's side.
    const int32_t crateWeight = m_cratePosition == shipwreck::kCrateAway ? m_ballsInCrate : 0;
    // With 3 balls in the counterweight box and 2 in a crate at position 0, 3 - 2 = 1 and the
    // elevator goes. With 2 against 2 the difference is 0 and it stays. With the same crate at the
    // balls' end its load counts as 0, and 2 - 0 is enough.
    if (!(m_counterweightsRaised && m_counterweightBalls < shipwreck::kMaxBalls && m_counterweightBalls - crateWeight > 0))
        return;
    // Tested before any control is switched off, so a missing transition leaves the room usable.
    if (!m_transition) {
        AI_WARNING("Node 070 has no transition towards node 100 (\"%s\"); the elevator stays.",
                   m_transitionTo_w2_z01_n100_res.GetName());
        return;
    }
    GeometryEnable(m_winch_hs, false);
    GeometryEnable(m_lock_hs, false);
    GeometryEnable(m_crate_hs[0], false);
    GeometryEnable(m_crate_hs[1], false);
    // The lever is shut by its click connection and not by its geometry, in the same way as in
    // OnLeverRailReleased.
    DisableConnection(GeometryGetSignalCursorClick(m_lever_hs), this, &w2_z01_n070::OnLeverClick);
    m_transition->PlayTransition();
}

// From the release until the lever's video has ended a click on it does nothing, so the lever
// cannot be grabbed while it springs or rolls back.
void w2_z01_n070::OnLeverRailReleased(tavik::Resource*, float)
{
    EnableConnection(VideoGetSignalLastFrame(m_lever_panel_state), this, &w2_z01_n070::OnLeverVideoLastFrame);
    DisableConnection(GeometryGetSignalCursorClick(m_lever_hs), this, &w2_z01_n070::OnLeverClick);
    Lever().Release();
}

// Undoes what the release set up: the end connection goes off, the click comes back and the rail
// returns to its start, ready for another pull.
void w2_z01_n070::OnLeverVideoLastFrame(tavik::Resource*)
{
    m_leverRailDone = false;
    DisableConnection(VideoGetSignalLastFrame(m_lever_panel_state), this, &w2_z01_n070::OnLeverVideoLastFrame);
    EnableConnection(GeometryGetSignalCursorClick(m_lever_hs), this, &w2_z01_n070::OnLeverClick);
    ResetRail(m_lever_rail);
}

void w2_z01_n070::OnCrateClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    // The grab comes first and both hotspots then go off. A finished slide and an early release
    // both lead to OnCrateVideoLastFrame, which turns on the one where the crate stands.
    GrabCrateRail(m_crate_rail, m_cratePosition, shipwreck::kCrateAtBalls);
    GeometryEnable(m_crate_hs[0], false);
    GeometryEnable(m_crate_hs[1], false);
}

shipwreck::UpperCrate w2_z01_n070::Crate()
{
    return {m_crate_hs,
            m_crate_rail,
            m_box_panel,
            m_box_panel_state,
            m_box_panel_state_halfIn_maxkf,
            m_box_panel_state_out_maxkf,
            m_box_panel_state_halfOut_maxkf,
            m_crateHalfInFrame,
            m_crateOutFrame,
            m_crateHalfOutFrame,
            m_cratePosition,
            m_ballsInCrate,
            m_crateRailDone};
}

void w2_z01_n070::OnCrateRailChanged(tavik::Resource* rail, float position) { Crate().Follow(rail, position); }

void w2_z01_n070::OnCrateRailAtVertex(tavik::Resource* rail, uint32_t vertex, float)
{
    // The camera's direction is taken before the slide is set going and used after it.
    const float yaw = CameraGetYaw();
    const float pitch = CameraGetPitch();
    // AtVertex must stay first in this condition: it does the work of the slide, and the camera
    // test only decides whether a look-at is still needed.
    if (Crate().AtVertex(*this, rail, vertex, [] {}) && !LooksAtCrate(yaw, pitch))
        LookAtCrate(kCrateLookYaw, kCrateLookPitch, 1.5f);
}

// The result is left unused, as this node turns the camera for finished slides only.
void w2_z01_n070::OnCrateRailReleased(tavik::Resource*, float) { Crate().Released(*this); }

// Runs after a finished slide and after a slide back, and takes the crate's end from
// m_cratePosition, which by then is right for both.
void w2_z01_n070::OnCrateVideoLastFrame(tavik::Resource* video)
{
    ResPtr handle(video);
    DisableConnection(VideoGetSignalLastFrame(handle), this, &w2_z01_n070::OnCrateVideoLastFrame);
    if (m_cratePosition == shipwreck::kCrateAway) {
        GeometryEnable(m_crate_hs[0], true);
        ResetRail(m_crate_rail[0]);
    } else if (m_cratePosition == shipwreck::kCrateAtBalls) {
        GeometryEnable(m_crate_hs[1], true);
        ResetRail(m_crate_rail[1]);
    }
    m_regrab[0].Arm<&w2_z01_n070::OnCrateClick>(*this, m_crate_hs[1]);
    m_regrab[1].Arm<&w2_z01_n070::OnCrateClick>(*this, m_crate_hs[0]);
}

void w2_z01_n070::OnRailGrab(tavik::Resource*) { ChangeCursorState(w2::kCursorHoldsRail); }

void w2_z01_n070::OnLookAtEnd(const oxa::BasicString& name) { OnCrateLookAtEnd(name); }

// --- Node 080: the counterweight box --------------------------------------------------

Ai* w2_z01_n080::Create() { return CreateLogic<w2_z01_n080>(); }

void w2_z01_n080::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_tobox_hs", m_tobox_hs, "w2_z01_n080.h_n080_ball1_in");
    InitReadArray(init, "m_tobox_rail", m_tobox_rail, "w2_z01_n080.r_n080_ball1_in");
    init.ReadMember("m_frombox_hs", m_frombox_hs, ResPtr("w2_z01_n080.h_n080_ball_out"));
    init.ReadMember("m_frombox_rail", m_frombox_rail, ResPtr("w2_z01_n080.r_n080_ball_out"));
    init.ReadMember("m_boulet080_panel", m_boulet080_panel, ResPtr("w2_z01_n080.p_counterweight_balls"));
    init.ReadMember("m_box080_panel", m_box080_panel, ResPtr("w2_z01_n080.p_crate"));
    init.ReadMember("m_crateBalls080_panel", m_crateBalls080_panel, ResPtr("w2_z01_n080.p_crate_balls"));
    InitReadArray(init, "m_boulet080_panel_state_in", m_boulet080_panel_state_in,
                  "w2_z01_n080.p_counterweight_balls.states.p_counterweight_balls_ball1_rollin_i");
    InitReadArray(init, "m_boulet080_panel_state_out", m_boulet080_panel_state_out,
                  "w2_z01_n080.p_counterweight_balls.states.p_counterweight_balls_ball1_rollout_i");
    InitReadArray(init, "m_boulet080_panel_state_in_maxkf", m_boulet080_panel_state_in_maxkf,
                  "w2_z01_n080.p_counterweight_balls.states.p_counterweight_balls_ball1_rollin_i.keyframe.frame2358");
    InitReadArray(init, "m_boulet080_panel_state_out_maxkf", m_boulet080_panel_state_out_maxkf,
                  "w2_z01_n080.p_counterweight_balls.states.p_counterweight_balls_ball1_rollout_i.keyframe.go");
    init.ReadMember("m_box080_panel_state_out", m_box080_panel_state_out,
                    ResPtr("w2_z01_n080.p_crate.states.p_crate_show_s"));
    InitReadArray(init, "m_crateBalls080_panel_state", m_crateBalls080_panel_state,
                  "w2_z01_n080.p_crate_balls.states.p_crate_balls_1ball_s");
    init.ReadMember("m_ballsState_variable", m_ballsState_variable, ResPtr(kBoxBallsVariable));
    init.ReadMember("m_crateState_variable", m_crateState_variable, ResPtr(kCratePositionVariable));
    init.ReadMember("m_elevatorBallsState_variable", m_elevatorBallsState_variable, ResPtr(kCrateBallsVariable));
    init.ReadMember("m_hand", m_hand, ResPtr("global.cursor.hand_a"));
    init.ReadMember("m_railGrabStartClip", m_railGrabStartClip, ResPtr("global.cursor.hand.hand_grab_horiz_s"));
    init.ReadMember("m_railGrabEndClip", m_railGrabEndClip, ResPtr("global.cursor.hand.hand_grab_horiz_e"));
}

void w2_z01_n080::ReadState()
{
    m_ballsInBox = ReadBallCount(m_ballsState_variable);
    m_cratePosition = ReadNumber(m_crateState_variable);
    // The crate's count is read without a range check because it is only shown here; OnActivate
    // tests it before using it as an index.
    m_ballsInCrate = ReadNumber(m_elevatorBallsState_variable);
}

// Only the box's own count is saved; the crate's position and load are read here but changed by
// other nodes.
void w2_z01_n080::WriteState() { VariableSetValue(m_ballsState_variable, m_ballsInBox); }

// Balls().Connect leaves every ball hotspot off and the panel on the last video loaded, so the
// count is read and shown after it.
void w2_z01_n080::OnActivate()
{
    Balls().Connect(*this);
    Connect(CursorGetSignalGrabRail(), this, &w2_z01_n080::OnCursorRailGrab);

    ReadState();
    const int32_t balls = m_ballsInBox;
    if (balls < shipwreck::kMaxBalls) {
        PanelSetState(m_boulet080_panel, m_boulet080_panel_state_in[balls]);
        GeometryEnable(m_tobox_hs[balls], true);
        if (balls > 0)
            GeometryEnable(m_frombox_hs, true);
    } else {
        // A full box has no next ball to roll in, so it stands on the video of its last ball
        // rolling out, the one move left.
        PanelSetState(m_boulet080_panel, m_boulet080_panel_state_out[shipwreck::kMaxBalls - 1]);
        GeometryEnable(m_frombox_hs, true);
    }
    // The crate is put in the picture just when it stands at the balls' end; otherwise the panel
    // is left alone.
    if (m_cratePosition == shipwreck::kCrateAtBalls)
        PanelSetState(m_box080_panel, m_box080_panel_state_out);
    // The crate's count is only shown here: a count with no picture (a
    // full crate, or one a save brought back out of range) keeps the
    // panel's state.
    if (m_ballsInCrate >= 0 && m_ballsInCrate < shipwreck::kMaxBalls)
        PanelSetState(m_crateBalls080_panel, m_crateBalls080_panel_state[m_ballsInCrate]);
    m_ballRailDone = false;
}

// The click sets the video and grabs the rail without touching the other hotspots; the helper
// switches them off at the rail's end or at an early release.
void w2_z01_n080::OnToBoxClick(tavik::Resource* resource, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    const std::size_t roll = RollIndex(true, m_ballsInBox);
    if (roll == kNoRoll)
        return;
    ShowFirstFrame(m_boulet080_panel, m_boulet080_panel_state_in[roll]);
    const std::size_t rail = IndexOf(m_tobox_hs, resource);
    // IndexOf gives the array's size for a resource that is no roll-in hotspot, and then no rail
    // is grabbed.
    if (rail < std::size(m_tobox_rail))
        CursorRailGrab(m_tobox_rail[rail], true);
}

void w2_z01_n080::OnFromBoxClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    const std::size_t roll = RollIndex(false, m_ballsInBox);
    if (roll == kNoRoll)
        return;
    ShowFirstFrame(m_boulet080_panel, m_boulet080_panel_state_out[roll]);
    CursorRailGrab(m_frombox_rail, true);
}

void w2_z01_n080::OnCursorRailGrab(tavik::Resource*) { ChangeCursorState(w2::kCursorHoldsLever); }

// The same helper as at node 040, here over the counterweight box's count. The order must follow
// the members of BallRolls.
shipwreck::BallRolls w2_z01_n080::Balls()
{
    return {m_tobox_hs,
            m_tobox_rail,
            m_frombox_hs,
            m_frombox_rail,
            m_boulet080_panel,
            m_boulet080_panel_state_in,
            m_boulet080_panel_state_out,
            m_boulet080_panel_state_in_maxkf,
            m_boulet080_panel_state_out_maxkf,
            m_ballInEndFrame,
            m_ballOutEndFrame,
            m_ballsInBox,
            m_ballRailDone};
}

void w2_z01_n080::OnBallRailChanged(tavik::Resource* rail, float position) { Balls().Follow(rail, position); }

void w2_z01_n080::OnBallRailAtVertex(tavik::Resource* rail, uint32_t vertex, float)
{
    Balls().AtVertex(*this, rail, vertex);
}

void w2_z01_n080::OnBallRailReleased(tavik::Resource* rail, float) { Balls().Released(*this, rail); }

// Called after a roll that went through and after one that rolled back. Offer works from the count
// alone, so both cases end with the right hotspots on and their rails at the start.
void w2_z01_n080::OnBallVideoLastFrame(tavik::Resource* video)
{
    ResPtr handle(video);
    DisableConnection(VideoGetSignalLastFrame(handle), this, &w2_z01_n080::OnBallVideoLastFrame);
    const int32_t balls = m_ballsInBox;
    Balls().Offer();
    // An empty box has nothing to take out and a full one nothing to put in, so a middle count
    // arms both hotspots and the two extremes arm one.
    if (balls > 0)
        m_regrab[0].Arm<&w2_z01_n080::OnFromBoxClick>(*this, m_frombox_hs);
    if (balls < shipwreck::kMaxBalls)
        m_regrab[1].Arm<&w2_z01_n080::OnToBoxClick>(*this, m_tobox_hs[balls]);
}

// --- Node 100: the lower deck and the elevator ----------------------------------------

namespace {

// The crate's videos on the lower deck exist for up to this many balls.
constexpr int32_t kDeckSlides = 3;
// The load that takes the elevator down.
constexpr int32_t kDescentLoad = 2;

// Compares without regard to case, and a missing name equals nothing, not even another missing
// one.
bool SameName(const char* a, const char* b)
{
    if (!a || !b)
        return false;
    // The cast matters: std::tolower is defined for values of unsigned char and EOF, and a plain
    // char may be negative.
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // The loop stops at the shorter name's end, so this tells "ab" from "abc": one side is the
    // terminator and the other is not.
    return *a == *b;
}

} // namespace

Ai* w2_z01_n100::Create() { return CreateLogic<w2_z01_n100>(); }

void w2_z01_n100::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_winch_hs", m_winch_hs, ResPtr("w2_z01_n100.h_bobi"));
    init.ReadMember("m_lock_hs", m_lock_hs, ResPtr("w2_z01_n100.h_loquet"));
    InitReadArray(init, "m_crate_hs", m_crate_hs, "w2_z01_n100.h_n100_crate02");
    InitReadArray(init, "m_crate_rail", m_crate_rail, "w2_z01_n100.r_n100_crate02");
    init.ReadMember("m_lever_hs", m_lever_hs, ResPtr("w2_z01_n100.h_n100_brake"));
    init.ReadMember("m_lever_rail", m_lever_rail, ResPtr("w2_z01_n100.r_n100_brake"));
    init.ReadMember("m_node050_hs", m_node050_hs, ResPtr("w2_z01_n100.h_to_w2_z01_n050"));
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr("w2_z01_n100.p_brake"));
    init.ReadMember("m_lever_panel_state", m_lever_panel_state, ResPtr("w2_z01_n100.p_brake.states.p_brake_pull_f"));
    init.ReadMember("m_lever_panel_state_kf_down", m_lever_panel_state_kf_down,
                    ResPtr("w2_z01_n100.p_brake.states.p_brake_pull_f.keyframe.down"));
    InitReadArray(init, "m_lock_panel", m_lock_panel, "w2_z01_n100.p_lock1");
    InitReadArray(init, "m_lock_panel_state", m_lock_panel_state, "w2_z01_n100.p_lock1.states.p_lock1_unlock_f");
    init.ReadMember("m_box_panel", m_box_panel, ResPtr("w2_z01_n100.p_crate"));
    InitReadArray(init, "m_box_panel_state", m_box_panel_state, "w2_z01_n100.p_crate.states.p_crate_move_0ball_i");
    InitReadArray(init, "m_box_panel_state_outStart_maxkf", m_box_panel_state_outStart_maxkf,
                  "w2_z01_n100.p_crate.states.p_crate_slide_0ball_i.keyframe.rail2");
    InitReadArray(init, "m_box_panel_state_halfIn_maxkf", m_box_panel_state_halfIn_maxkf,
                  "w2_z01_n100.p_crate.states.p_crate_slide_0ball_i.keyframe.video2");
    InitReadArray(init, "m_box_panel_state_out_maxkf", m_box_panel_state_out_maxkf,
                  "w2_z01_n100.p_crate.states.p_crate_slide_0ball_i.keyframe.video1stop");
    InitReadArray(init, "m_box_panel_state_halfOut_maxkf", m_box_panel_state_halfOut_maxkf,
                  "w2_z01_n100.p_crate.states.p_crate_slide_0ball_i.keyframe.video1");
    init.ReadMember("m_fullscreen_panel", m_fullscreen_panel, ResPtr("w2_z01_n100.p_fullscreen"));
    init.ReadMember("m_fullscreen_panel_state", m_fullscreen_panel_state,
                    ResPtr("w2_z01_n100.p_fullscreen.states.p_fullscreen_elevator_down1_f"));
    init.ReadMember("m_crateState_variable", m_crateState_variable, ResPtr(kCratePositionVariable));
    init.ReadMember("m_elevatorBallsState_variable", m_elevatorBallsState_variable, ResPtr(kCrateBallsVariable));
    // The built-in default names the crate's ball count too: data and saves
    // name their variables, so the default stays, and activation warns.
    init.ReadMember("m_elevatorState_variable", m_elevatorState_variable, ResPtr(kCrateBallsVariable));
    init.ReadMember("m_layer_default", m_layer_default, ResPtr("w2_z01_n100.layer_default"));
    init.ReadMember("m_bridgeDownTextureSet", m_bridgeDownTextureSet, oxa::BasicString("state_ascenseur_haut"));
    init.ReadMember("m_bridgeUpTextureSet", m_bridgeUpTextureSet, oxa::BasicString("state_bridge_haut"));
    InitReadArray(init, "m_transitionTo_w2_z01_n070_res", m_transitionTo_w2_z01_n070_res,
                  "w2_z01_n100.tr_w2_z01_n070");
}

void w2_z01_n100::ReadState()
{
    m_ballsInCrate = ReadBallCount(m_elevatorBallsState_variable);
    m_cratePosition = ReadNumber(m_crateState_variable);
    // Any state but "down" is the elevator up, as node 050 reads it.
    m_elevatorState = ReadNumber(m_elevatorState_variable) == shipwreck::kElevatorDown ? shipwreck::kElevatorDown : 0;
}

// OnDesactivate also calls this, so the crate's position and the elevator's state are stored
// whenever the node is left.
void w2_z01_n100::WriteState()
{
    VariableSetValue(m_crateState_variable, m_cratePosition);
    VariableSetValue(m_elevatorState_variable, m_elevatorState);
}

// The way back needs key frames that exist for fewer loads than the way onto the deck. Both bounds
// guard array indices, so every use of a slide must ask with the direction it is about to take.
bool w2_z01_n100::HasSlide(bool back) const
{
    const int32_t slides = back ? static_cast<int32_t>(std::size(m_box_panel_state_halfIn_maxkf)) : kDeckSlides;
    return m_ballsInCrate >= 0 && m_ballsInCrate < slides;
}

// The order matters: connections and key frames first, then the saved state, then the picture and
// hotspots chosen from it. The descent may start from within this method, so the transition is
// made at the very top.
void w2_z01_n100::OnActivate()
{
    m_transition.Make(m_fullscreen_panel, m_fullscreen_panel_state, ResPtr("global.transition_interpolator"),
                      ResPtr("global.transition_end_interpolator"), 2ul, 1ul, 100ul, 0.5f, true);

    ConnectCursorClick(*this, m_lock_hs, &w2_z01_n100::OnLockClick, w2::kContextualMotion);
    for (ResPtr& crate : m_crate_hs)
        ConnectCursorClick(*this, crate, &w2_z01_n100::OnCrateClick, w2::kContextualHandle);
    ConnectCursorClick(*this, m_lever_hs, &w2_z01_n100::OnLeverClick, w2::kContextualHandle);
    Connect(CursorGetSignalGrabRail(), this, &w2_z01_n100::OnRailGrab);
    ConnectRailSignals(*this, m_lever_rail, &w2_z01_n100::OnLeverRailChanged, &w2_z01_n100::OnLeverRailReleased,
                       &w2_z01_n100::OnLeverRailAtVertex);
    for (ResPtr& rail : m_crate_rail)
        ConnectRailSignals(*this, rail, &w2_z01_n100::OnCrateRailChanged, &w2_z01_n100::OnCrateRailReleased,
                           &w2_z01_n100::OnCrateRailAtVertex);
    // Both crate hotspots start off, and one is turned on below once the crate is known to be up
    // here with a slide for its load.
    GeometryEnable(m_crate_hs[0], false);
    GeometryEnable(m_crate_hs[1], false);
    Connect(VideoGetSignalLastFrame(m_fullscreen_panel_state), this, &w2_z01_n100::OnFullscreenVideoLastFrame);

    for (std::size_t j = 0; j < 2; ++j) {
        // The index follows the elevator: [0] is taken with it up and [1] with it down, as
        // OnLockClick chooses.
        m_transitionTo070[j] = FindLogic<AiTransition>(m_transitionTo_w2_z01_n070_res[j], "AiTransition");
        ConnectDisabled(*this, VideoGetSignalLastFrame(m_box_panel_state[j]), this,
                        &w2_z01_n100::OnCrateVideoLastFrame);
        m_crateHalfOutFrame[j] = KeyFrame(m_box_panel_state_halfOut_maxkf[j]);
        m_crateOutFrame[j] = KeyFrame(m_box_panel_state_out_maxkf[j]);
        m_crateOutStartFrame[j] = KeyFrame(m_box_panel_state_outStart_maxkf[j]);
        m_crateHalfInFrame[j] = KeyFrame(m_box_panel_state_halfIn_maxkf[j]);
        PanelSetState(m_box_panel, m_box_panel_state[j]);
    }
    // The third slide has no start frame read for it and takes that of the second. Its half-out
    // and out frames are read on their own, below.
    m_crateOutStartFrame[2] = m_crateOutStartFrame[1];
    ConnectDisabled(*this, VideoGetSignalLastFrame(m_box_panel_state[2]), this, &w2_z01_n100::OnCrateVideoLastFrame);
    m_crateHalfOutFrame[2] = KeyFrame(m_box_panel_state_halfOut_maxkf[2]);
    m_crateOutFrame[2] = KeyFrame(m_box_panel_state_out_maxkf[2]);
    Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &w2_z01_n100::OnLeverVideoLastFrame);

    if (SameName(m_elevatorState_variable.GetName(), m_elevatorBallsState_variable.GetName()))
        AI_WARNING("Node 100's elevator state and crate ball count both name \"%s\"; the elevator state would "
                   "overwrite the count.",
                   m_elevatorState_variable.GetName());
    ReadState();
    Lever().Show();
    PanelSetState(m_fullscreen_panel, m_fullscreen_panel_state);
    // The full-screen panel is loaded but hidden, so that it does not cover the node before the
    // descent.
    GeometrySetVisibility(m_fullscreen_panel, false);

    // With the elevator down the crate has gone with it: the panel is hidden and both crate
    // hotspots stay off from above.
    if (m_elevatorState == shipwreck::kElevatorDown) {
        LayerSetState(m_layer_default, m_bridgeUpTextureSet);
        GeometrySetVisibility(m_box_panel, false);
    } else {
        LayerSetState(m_layer_default, m_bridgeDownTextureSet);
        const bool onDeck = m_cratePosition == shipwreck::kCrateOnDeck || m_cratePosition == shipwreck::kCrateAway;
        // A count with no slide of its own leaves the crate hidden and out
        // of reach; the lever and the latch still work.
        if (!onDeck || !HasSlide(false)) {
            GeometrySetVisibility(m_box_panel, false);
        } else if (m_cratePosition == shipwreck::kCrateOnDeck) {
            PanelSetState(m_box_panel, m_box_panel_state[m_ballsInCrate]);
            ResetRail(m_crate_rail[1]);
            GeometryEnable(m_crate_hs[1], true);
            // A crate that already stands on the deck with this load when the node is entered goes
            // down at once, without waiting for a slide.
            if (m_ballsInCrate == kDescentLoad)
                StartDescent();
        } else {
            PanelSetState(m_box_panel, m_box_panel_state[m_ballsInCrate]);
            ResetRail(m_crate_rail[0]);
            GeometryEnable(m_crate_hs[0], true);
        }
    }
    m_crateRailDone = false;
}

// The state is written while the node still holds it, and the transition made in OnActivate is let
// go afterwards.
void w2_z01_n100::OnDesactivate()
{
    WriteState();
    m_transition.Clear();
}

shipwreck::BrakeLever w2_z01_n100::Lever()
{
    return {m_lever_rail,     m_lever_panel,   m_lever_panel_state, m_lever_panel_state_kf_down,
            m_leverDownFrame, m_leverRailDone, m_lock_panel,        m_lock_panel_state};
}

// Shuts everything the player can operate here except the way to node 050. After a descent
// OnFullscreenVideoLastFrame gives back the winch, latch and lever; the crate has gone by then.
void w2_z01_n100::DisableControls()
{
    GeometryEnable(m_winch_hs, false);
    GeometryEnable(m_lock_hs, false);
    GeometryEnable(m_crate_hs[0], false);
    GeometryEnable(m_crate_hs[1], false);
    GeometryEnable(m_lever_hs, false);
}

void w2_z01_n100::StartDescent()
{
    // The crate leaves the deck with the elevator, so its position becomes the away one before the
    // descent begins and is what gets saved.
    m_cratePosition = shipwreck::kCrateAway;
    DisableControls();
    // The transition may be missing, so the pointer is tested before it is started.
    if (Transition* const transition = m_transition.Get())
        transition->Start();
}

void w2_z01_n100::OnCrateClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    // On this deck the far end is kCrateOnDeck, so rail [1] leads back from there and rail [0]
    // leads from position 0 onto the deck.
    GrabCrateRail(m_crate_rail, m_cratePosition, shipwreck::kCrateOnDeck);
}

// The slides begin at the other end from those of the upper rail: frame 1 has the crate at
// position 0. Rail [0] covers frame 1 to the half-out frame, rail [1] the out-start frame to the
// half-in frame. A load without a slide for that direction moves nothing.
void w2_z01_n100::OnCrateRailChanged(tavik::Resource* rail, float position)
{
    const int32_t balls = m_ballsInCrate;
    if (ShipwreckIs(m_crate_rail[0], rail) && m_cratePosition == shipwreck::kCrateAway && HasSlide(false))
        VideoGoto(m_box_panel_state[balls], RailPositionToFrame(1, m_crateHalfOutFrame[balls], position));
    else if (ShipwreckIs(m_crate_rail[1], rail) && m_cratePosition == shipwreck::kCrateOnDeck && HasSlide(true))
        VideoGoto(m_box_panel_state[balls],
                  RailPositionToFrame(m_crateOutStartFrame[balls], m_crateHalfInFrame[balls], position));
}

void w2_z01_n100::OnCrateRailAtVertex(tavik::Resource* rail, uint32_t vertex, float)
{
    ResPtr handle(rail);
    if (!RailLeverAtLastVertex(handle, vertex))
        return;
    const int32_t balls = m_ballsInCrate;
    if (m_cratePosition == shipwreck::kCrateAway && HasSlide(false)) {
        // The position changes before the video has played out, so OnCrateRailChanged no longer
        // matches this rail and cannot disturb the play.
        m_cratePosition = shipwreck::kCrateOnDeck;
        m_crateRailDone = true;
        GeometryEnable(m_crate_hs[1], false);
        // The way to node 050 is shut while the crate slides onto the deck. OnCrateVideoLastFrame
        // opens it again, unless the load starts the descent.
        HotspotEnable(m_node050_hs, false);
        VideoPlay(m_box_panel_state[balls], m_box_panel_state_halfOut_maxkf[balls], m_box_panel_state_out_maxkf[balls]);
    } else if (m_cratePosition == shipwreck::kCrateOnDeck && HasSlide(true)) {
        m_cratePosition = shipwreck::kCrateAway;
        m_crateRailDone = true;
        GeometryEnable(m_crate_hs[0], false);
        ResPtr& video = m_box_panel_state[balls];
        VideoPlay(video, m_box_panel_state_halfIn_maxkf[balls], VideoGetLastFrame(video));
    } else {
        return;
    }
    // Switched on for the slide that has just been started, and switched off again by the handler
    // itself.
    EnableConnection(VideoGetSignalLastFrame(m_box_panel_state[balls]), this, &w2_z01_n100::OnCrateVideoLastFrame);
    // The release comes last, with m_crateRailDone already set, so OnCrateRailReleased does not
    // play the slide backwards.
    CursorRailRelease(handle);
}

void w2_z01_n100::OnCrateRailReleased(tavik::Resource*, float)
{
    if (m_crateRailDone) {
        m_crateRailDone = false;
        return;
    }
    // The direction asked for is that of the drag just given up: back if the crate stands on the
    // deck, forth otherwise.
    if (!HasSlide(m_cratePosition == shipwreck::kCrateOnDeck))
        return;
    const int32_t balls = m_ballsInCrate;
    ResPtr& video = m_box_panel_state[balls];
    if (m_cratePosition == shipwreck::kCrateOnDeck) {
        // The end is connected and the hotspot shut before the reverse play, so that even a play
        // that ends at once still gives the hotspot back.
        EnableConnection(VideoGetSignalLastFrame(video), this, &w2_z01_n100::OnCrateVideoLastFrame);
        GeometryEnable(m_crate_hs[1], false);
        VideoPlayReverse(video, VideoGetCurrentFrame(video), m_crateOutStartFrame[balls]);
    } else if (m_cratePosition == shipwreck::kCrateAway) {
        EnableConnection(VideoGetSignalLastFrame(video), this, &w2_z01_n100::OnCrateVideoLastFrame);
        GeometryEnable(m_crate_hs[0], false);
        // From position 0 the drag began at frame 1, so the video runs back to there; from the
        // deck it runs back to the out-start frame.
        VideoPlayReverse(video, VideoGetCurrentFrame(video), 1);
    }
}

void w2_z01_n100::OnCrateVideoLastFrame(tavik::Resource* video)
{
    ResPtr handle(video);
    DisableConnection(VideoGetSignalLastFrame(handle), this, &w2_z01_n100::OnCrateVideoLastFrame);
    if (m_cratePosition == shipwreck::kCrateOnDeck) {
        // A load of two sends the elevator down as soon as the crate has settled on the deck. The
        // return keeps the crate's hotspot and the way to node 050 from being opened for a crate
        // that is leaving.
        if (m_ballsInCrate == kDescentLoad) {
            StartDescent();
            return;
        }
        HotspotEnable(m_node050_hs, true);
        GeometryEnable(m_crate_hs[1], true);
        ResetRail(m_crate_rail[1]);
    } else if (m_cratePosition == shipwreck::kCrateAway) {
        GeometryEnable(m_crate_hs[0], true);
        ResetRail(m_crate_rail[0]);
    }
}

// The elevator counts as down from here, at the end of the film, and not from the start of the
// descent. The controls return without the crate's, and the layer shows the bridge up.
void w2_z01_n100::OnFullscreenVideoLastFrame(tavik::Resource* video)
{
    if (!ShipwreckIs(m_fullscreen_panel_state, video))
        return;
    HotspotEnable(m_node050_hs, true);
    GeometrySetVisibility(m_box_panel, false);
    m_elevatorState = shipwreck::kElevatorDown;
    GeometryEnable(m_winch_hs, true);
    GeometryEnable(m_lock_hs, true);
    GeometryEnable(m_lever_hs, true);
    LayerSetState(m_layer_default, m_bridgeUpTextureSet);
}

// Leads back to node 070 through the transition that fits the elevator's present state, and leaves
// the elevator up behind it.
void w2_z01_n100::OnLockClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(w2::kActionPanel);
    AiTransition* const transition = m_transitionTo070[m_elevatorState == shipwreck::kElevatorDown ? 1 : 0];
    // Checked before anything changes, so without a transition the elevator keeps its state and
    // the controls stay on.
    if (!transition) {
        AI_WARNING("Node 100 has no transition towards node 070 for elevator state %d; the latch does nothing.",
                   static_cast<int>(m_elevatorState));
        return;
    }
    transition->PlayTransition();
    // Reset after the transition was chosen, since that choice needs the old value; OnDesactivate
    // then saves the elevator as up.
    m_elevatorState = 0;
    DisableControls();
}

void w2_z01_n100::OnLeverClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    CursorRailGrab(m_lever_rail, true);
}

void w2_z01_n100::OnLeverRailChanged(tavik::Resource*, float position) { Lever().Follow(position); }

// A full pull here plays the locks and marks the lever as pulled, and nothing else in the node
// depends on it; the elevator answers to the crate's load instead.
void w2_z01_n100::OnLeverRailAtVertex(tavik::Resource* rail, uint32_t vertex, float)
{
    Lever().Pull(rail, vertex);
}

// The lever's geometry is off until its video has ended, where node 070 disconnects the click
// instead. Either way the lever cannot be grabbed on its way back.
void w2_z01_n100::OnLeverRailReleased(tavik::Resource*, float)
{
    EnableConnection(VideoGetSignalLastFrame(m_lever_panel_state), this, &w2_z01_n100::OnLeverVideoLastFrame);
    GeometryEnable(m_lever_hs, false);
    Lever().Release();
}

// The mark of the pull needs no clearing here, as Release has already used it up; what is left is
// to offer the lever again with its rail at the start.
void w2_z01_n100::OnLeverVideoLastFrame(tavik::Resource*)
{
    DisableConnection(VideoGetSignalLastFrame(m_lever_panel_state), this, &w2_z01_n100::OnLeverVideoLastFrame);
    GeometryEnable(m_lever_hs, true);
    ResetRail(m_lever_rail);
}

void w2_z01_n100::OnRailGrab(tavik::Resource*) { ChangeCursorState(w2::kCursorHoldsRail); }

} // namespace ai
