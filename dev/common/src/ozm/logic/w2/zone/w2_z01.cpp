// The node logic of world 2, zone 1 beside the shipwreck puzzle: the empty
// nodes, the trap of node 140, the landing scavenger of node 150, the
// rigging of node 170, the flying scavengers and the pitching deck.
#include <ozm_ai_w2/w2_z01.h>

#include "../core/Conventions.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Util.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <base/MathUtil.h>
#include <base/Vector3.h>

#include <cmath>
#include <cstddef>
#include <iterator>

namespace ai {

namespace {

// The chime's and the panels' collision is tested on their pictures.
constexpr CollisionPrecision kTexelPrecision = CollisionPrecision::COLLISION_PRECISION_TEXEL;

// A null resource matches nothing, not even a handle whose own pointer is null, so a signal
// without a source cannot be taken for an unset video.
bool Is(ResPtr& handle, tavik::Resource* resource) { return resource && handle.GetPtr() == resource; }

void LoopPlay(ResPtr& video)
{
    // Looping is set before the play, so the video is already a loop when it starts.
    VideoSetLooping(video, true);
    VideoPlay(video);
}

// The level is asked of the engine at each call rather than kept. Node 170 uses the answer both to
// start a loop and, later, to decide whether a loop's end can be waited for.
bool AtQualityZero() { return EngineGetQualityLevel() == 0; }

} // namespace

Ai* w2_z01_n010::Create() { return CreateLogic<w2_z01_n010>(); }
Ai* w2_z01_n030::Create() { return CreateLogic<w2_z01_n030>(); }
Ai* w2_z01_n090::Create() { return CreateLogic<w2_z01_n090>(); }
Ai* w2_z01_n160::Create() { return CreateLogic<w2_z01_n160>(); }
Ai* w2_z01_n190::Create() { return CreateLogic<w2_z01_n190>(); }

// --- Node 140: the trap ---------------------------------------------------------------

namespace {

// The trap's state has no init key: the variable is named as it stands.
constexpr const char* kTrapOpenVariable = "global.state.dremmon_general.shipwreck_piege_ouvert";

} // namespace

Ai* w2_z01_n140::Create() { return CreateLogic<w2_z01_n140>(); }

void w2_z01_n140::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_piege_panel", m_piege_panel, ResPtr(""));
    init.ReadMember("m_chime_panel", m_chime_panel, ResPtr(""));
    init.ReadMember("m_piegeOuvre_panel_video", m_piegeOuvre_panel_video, ResPtr(""));
    init.ReadMember("m_piegeFerme_panel_video", m_piegeFerme_panel_video, ResPtr(""));
    init.ReadMember("m_chime_panel_video", m_chime_panel_video, ResPtr(""));
}

// The panel's picture, the next video and the saved value all hang on m_trapOpen, so the saved
// flag is read before any panel state is chosen.
void w2_z01_n140::OnActivate()
{
    ResPtr trapOpen(kTrapOpenVariable);
    ReadSavedValue(trapOpen, m_trapOpenRead, false);
    // The value read stays in m_trapOpenRead, while m_trapOpen is the working copy that clicks
    // flip and WriteState saves.
    m_trapOpen = m_trapOpenRead;
    PanelSetState(m_chime_panel, m_chime_panel_video);
    LoopPlay(m_chime_panel_video);
    // The trap shows, at its start, the video that the next click plays.
    PanelSetState(m_piege_panel, m_trapOpen ? m_piegeFerme_panel_video : m_piegeOuvre_panel_video);
    ConnectCursorClick(*this, m_piege_panel, &w2_z01_n140::OnTrapClick, w2::kContextualMotion);
    GeometrySetCollisionPrecision(m_piege_panel, kTexelPrecision);
    // Both videos end in the same handler, because opening and closing need the same thing at
    // their end: the panel made clickable again.
    Connect(VideoGetSignalLastFrame(m_piegeOuvre_panel_video), this, &w2_z01_n140::OnTrapVideoLastFrame);
    Connect(VideoGetSignalLastFrame(m_piegeFerme_panel_video), this, &w2_z01_n140::OnTrapVideoLastFrame);
}

// The click flips m_trapOpen as its video starts, so a save made in mid-video records the state
// the video leads to, not the one it left.
void w2_z01_n140::WriteState()
{
    ResPtr trapOpen(kTrapOpenVariable);
    WriteSavedValue(trapOpen, m_trapOpen);
}

// The video is picked from the state before the click and the flag is flipped after it. Starting
// closed, the first click plays m_piegeOuvre_panel_video and sets the flag to true; the second
// plays m_piegeFerme_panel_video and sets it back. Flipping first would play the wrong one.
void w2_z01_n140::OnTrapClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(w2::kActionPanel);
    PlayOnPanel(m_piege_panel, m_trapOpen ? m_piegeFerme_panel_video : m_piegeOuvre_panel_video);
    m_trapOpen = !m_trapOpen;
    // The panel takes no click until OnTrapVideoLastFrame, so a second click cannot start the
    // opposite video in the middle of this one.
    GeometryEnable(m_piege_panel, false);
}

void w2_z01_n140::OnTrapVideoLastFrame(tavik::Resource*) { GeometryEnable(m_piege_panel, true); }

// --- Node 150: the landing scavenger --------------------------------------------------

namespace {

// The video a click ends with, and the idle video drawn less often.
constexpr uint32_t kLanding = 0;
// This is also the boundary in OnScavengerVideoLastFrame: the indices below it, the landing and
// the two idles, lead to another idle, while this one ends the scavenger's stay.
constexpr uint32_t kFlyOff = 3;
// Compared with a draw over [0, 2), so 0.6 stands for a share of 0.3: about three idles in ten are
// video 1, the rest video 2.
constexpr float kFirstIdleBelow = 0.6f;

// 2u for u in [0, 1): the chance draws of the scavenger's node.
float DrawChance() { return DrawRange(0.0f, 2.0f); }

} // namespace

Ai* w2_z01_n150::Create() { return CreateLogic<w2_z01_n150>(); }

void w2_z01_n150::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_scav3_panel", m_scav3_panel, ResPtr("w2_z01_n150.p_scav3_a"));
    InitReadArray(init, "m_scav3_panel_video", m_scav3_panel_video, "w2_z01_n150.p_scav3_a.states.p_scav3_a_atteris_f");
    init.ReadMember("m_hotspotTo160", m_hotspotTo160, ResPtr("w2_z01_n150.h_to_w2_z01_n160"));
    init.ReadMember("m_firstTimeInNode_variable", m_firstTimeInNode_variable,
                    ResPtr("global.state.dremmon_general.firstTime_w2_z01_n150"));
    // The share is held against a draw over [0, 2), not [0, 1): with 0.33 the scavenger lands on
    // about one visit in six (0.33 / 2 = 0.165), first visits aside.
    init.ReadMember("m_purcentOfScavThere", m_purcentOfScavThere, 0.33f);
}

// Decides once per activation whether the scavenger is there. If not, it returns before connecting
// anything, and the hotspot to node 160 keeps the state it has. If so, the hotspot is shut and the
// videos then drive each other through OnScavengerVideoLastFrame.
void w2_z01_n150::OnActivate()
{
    ReadSavedValue(m_firstTimeInNode_variable, m_firstTimeInNode, false);
    // The number is drawn even on a first visit, where the flag alone brings the scavenger.
    const float chance = DrawChance();
    if (!m_firstTimeInNode && !(chance < m_purcentOfScavThere))
        return;
    PlayOnPanel(m_scav3_panel, m_scav3_panel_video[kLanding]);
    // The scavenger bars the way to node 160. The hotspot comes back in OnScavengerVideoLastFrame,
    // when the fly-off video has ended, so a change to that chain must keep the path that turns it
    // on.
    HotspotEnable(m_hotspotTo160, false);
    ConnectCursorClick(*this, m_scav3_panel, &w2_z01_n150::OnScavengerClick, w2::kContextualMotion);
    GeometrySetCollisionPrecision(m_scav3_panel, kTexelPrecision);
    // Each video's index travels with its signal as user data, which is how the shared end handler
    // knows whether a landing, an idle or the fly-off has just finished.
    for (uint32_t i = 0; i < std::size(m_scav3_panel_video); ++i)
        ConnectWithUserData(VideoGetSignalLastFrame(m_scav3_panel_video[i]), this,
                            &w2_z01_n150::OnScavengerVideoLastFrame, i);
    // Cleared after the test above has used it, so that WriteState saves the visit as made and
    // later visits depend on the draw.
    m_firstTimeInNode = false;
}

void w2_z01_n150::WriteState() { VariableSetValue(m_firstTimeInNode_variable, m_firstTimeInNode); }

// The click starts no video. It leaves a mark that OnScavengerVideoLastFrame acts on, so the
// running landing or idle is finished before the scavenger flies off and the picture does not
// jump.
void w2_z01_n150::OnScavengerClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(w2::kActionPanel);
    m_scavengerShooed = true;
    m_firstTimeInNode = false;
    // The panel goes off at once, so further clicks during the rest of the running video are not
    // taken.
    GeometryEnable(m_scav3_panel, false);
}

// The chain that keeps the scavenger alive: landing 0, then idles 1 or 2 for as long as nobody
// clicks, then fly-off 3 after a click, then the hotspot to node 160 again.
void w2_z01_n150::OnScavengerVideoLastFrame(tavik::Resource*, uint32_t index)
{
    // A number is drawn at every video's end, whatever follows.
    const float chance = DrawChance();
    if (m_scavengerShooed) {
        PlayOnPanel(m_scav3_panel, m_scav3_panel_video[kFlyOff]);
        // The mark must go before the fly-off ends: with it still set, the end of video 3 would
        // play video 3 again and the hotspot would stay shut.
        m_scavengerShooed = false;
    } else if (index < kFlyOff) {
        // A draw of 0.5 gives video 1 and a draw of 0.9 gives video 2; the same idle may come
        // twice in a row.
        PlayOnPanel(m_scav3_panel, m_scav3_panel_video[chance < kFirstIdleBelow ? 1 : 2]);
    } else {
        HotspotEnable(m_hotspotTo160, true);
    }
}

// --- Node 170: the rigging ------------------------------------------------------------

namespace {

// The roles of the rigging's videos.
constexpr std::size_t kZone01Raise = 0;
// Raise and lower are indices 0 and 1 in the videos of the ropes, weights, pulleys and sails
// alike, which lets OnSailsIdleLoopEnd move the whole rig with one index.
constexpr std::size_t kZone01Lower = 1;
// The main sail's idle loops, the other sails' loop while up, the weights'
// resting loop.
constexpr std::size_t kMainDownLoop = 2;
// The main sail has a loop for each position, so its loop while up is index 3, where the other
// sails, with no loop while down, have theirs at index 2. The two constants cannot stand in for
// each other.
constexpr std::size_t kMainUpLoop = 3;
constexpr std::size_t kSailUpLoop = 2;
constexpr std::size_t kWeightRestLoop = 2;
constexpr std::size_t kLatchPush = 0;
constexpr std::size_t kLatchBack = 1;
// The winch panel's array is laid out differently: 0 is the crank that follows the rail, and the
// raise and lower videos come after it at 1 and 2.
constexpr std::size_t kCrank = 0;
constexpr uint32_t kZone01World = 2;
constexpr const char* kFromNode171 = "w2_z01_n171";

// An idle loop runs at quality 0 only; elsewhere the panel shows it still.
void ShowLoop(ResPtr& panel, ResPtr& video)
{
    // The state is set at every quality, so the right picture shows even where the loop is not
    // played.
    PanelSetState(panel, video);
    if (AtQualityZero())
        LoopPlay(video);
}

} // namespace

Ai* w2_z01_n170::Create() { return CreateLogic<w2_z01_n170>(); }

void w2_z01_n170::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_winch_hs", m_winch_hs, ResPtr("w2_z01_n170.h_n170_manivelle"));
    init.ReadMember("m_winch_rail", m_winch_rail, ResPtr("w2_z01_n170.r_n170_manivelle"));
    InitReadArray(init, "m_corde_panel", m_corde_panel, "w2_z01_n170.p_corde01");
    init.ReadMember("m_loquet_panel", m_loquet_panel, ResPtr("w2_z01_n170.p_loquet"));
    init.ReadMember("m_winch_panel", m_winch_panel, ResPtr("w2_z01_n170.p_manette"));
    InitReadArray(init, "m_poids_panel", m_poids_panel, "w2_z01_n170.p_poids");
    InitReadArray(init, "m_roulette_panel", m_roulette_panel, "w2_z01_n170.p_roulette01");
    init.ReadMember("m_voile1_panel", m_voile1_panel, ResPtr("w2_z01_n170.p_voile01"));
    InitReadArray(init, "m_voile_panel", m_voile_panel, "w2_z01_n170.p_voile01");
    InitReadArray(init, "m_rope_panel", m_rope_panel, "w2_z01_n170.p_cordemat01");
    InitReadArray(init, "m_corde_panel_video", m_corde_panel_video, "w2_z01_n170.p_corde01.states.p_corde01_monte_f");
    InitReadArray(init, "m_loquet_panel_video", m_loquet_panel_video, "w2_z01_n170.p_loquet.states.p_loquet_pousse_f");
    InitReadArray(init, "m_winch_panel_state", m_winch_panel_state, "w2_z01_n170.p_manette.states.p_manette_monte_f");
    InitReadArray(init, "m_poids_panel_video", m_poids_panel_video, "w2_z01_n170.p_poids.states.p_poids_monte_f");
    InitReadArray(init, "m_roulette_panel_video", m_roulette_panel_video,
                  "w2_z01_n170.p_roulette01.states.p_roulette01_monte_f");
    InitReadArray(init, "m_voile1_panel_video", m_voile1_panel_video, "w2_z01_n170.p_voile01.states.p_voile01_monte_f");
    InitReadArray(init, "m_voile_panel_video", m_voile_panel_video, "w2_z01_n170.p_voile01.states.p_voile01_monte_f");
    InitReadArray(init, "m_rope_panel_video", m_rope_panel_video,
                  "w2_z01_n170.p_cordemat01.states.p_cordemat01_balance_c");
    init.ReadMember("m_h_to_w2_z01_n160", m_h_to_w2_z01_n160, ResPtr("w2_z01_n170.h_to_w2_z01_n160"));
    init.ReadMember("m_h_to_w2_z01_n171", m_h_to_w2_z01_n171, ResPtr("w2_z01_n170.h_to_w2_z01_n171"));
}

// Builds the whole rig from one flag, m_sailsUp. Nothing about the sails is read from a save here:
// the node the player came from decides, and a wrong flag would show one position while offering
// the controls of the other.
void w2_z01_n170::OnActivate()
{
    m_winchRailDone = false;
    VariableGetValue(ResPtr(w2::kLastNodeVariable), m_lastNode);
    // Coming from node 171 is possible with the sails up, so that name means up; any other last
    // node means down.
    m_sailsUp = m_lastNode == kFromNode171;

    ConnectCursorClick(*this, m_winch_hs, &w2_z01_n170::OnWinchClick, w2::kContextualHandle);
    ConnectCursorClick(*this, m_loquet_panel, &w2_z01_n170::OnLatchClick, w2::kContextualMotion);
    // The main sail's videos speak for the whole rig: the end of its raise or lower video counts
    // as the end of the move for all ropes, weights and sails.
    Connect(VideoGetSignalLastFrame(m_voile1_panel_video[kZone01Raise]), this, &w2_z01_n170::OnSailsRaised);
    Connect(VideoGetSignalLastFrame(m_voile1_panel_video[kZone01Lower]), this, &w2_z01_n170::OnSailsLowered);
    Connect(VideoGetSignalLastFrame(m_loquet_panel_video[kLatchPush]), this, &w2_z01_n170::OnLatchVideoLastFrame);
    // Both idle loops are connected but switched off. A loop's end matters just when a move is
    // pending, and OnWinchRailReleased or OnLatchClick switches on the one it needs.
    ConnectDisabled(*this, VideoGetSignalLastFrame(m_voile1_panel_video[kMainDownLoop]), this,
                    &w2_z01_n170::OnSailsIdleLoopEnd);
    ConnectDisabled(*this, VideoGetSignalLastFrame(m_voile1_panel_video[kMainUpLoop]), this,
                    &w2_z01_n170::OnSailsIdleLoopEnd);
    Connect(CursorGetSignalGrabRail(), this, &w2_z01_n170::OnRailGrab);
    Connect(CursorGetSignalRailControlPointChanged(m_winch_rail), this, &w2_z01_n170::OnWinchRailChanged);
    Connect(CursorGetSignalRailReleased(m_winch_rail), this, &w2_z01_n170::OnWinchRailReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_winch_rail), this, &w2_z01_n170::OnWinchRailAtVertex);

    // Parts that do not loop are shown on the video they will play next: with the sails up the
    // ropes stand on the lowering video, with them down on the raising one.
    const std::size_t ropes = m_sailsUp ? kZone01Lower : kZone01Raise;
    for (std::size_t i = 0; i < 5; ++i)
        PanelSetState(m_corde_panel[i], m_corde_panel_video[i][ropes]);
    PanelSetState(m_loquet_panel, m_loquet_panel_video[kLatchPush]);
    PanelSetState(m_winch_panel, m_winch_panel_state[kCrank]);
    if (m_sailsUp) {
        for (std::size_t i = 0; i < 2; ++i) {
            PanelSetState(m_poids_panel[i], m_poids_panel_video[i][kZone01Lower]);
            PanelSetState(m_roulette_panel[i], m_roulette_panel_video[i][kZone01Lower]);
        }
        ShowLoop(m_voile1_panel, m_voile1_panel_video[kMainUpLoop]);
        for (std::size_t i = 0; i < 9; ++i)
            ShowLoop(m_voile_panel[i], m_voile_panel_video[i][kSailUpLoop]);
    } else {
        for (std::size_t i = 0; i < 2; ++i) {
            ShowLoop(m_poids_panel[i], m_poids_panel_video[i][kWeightRestLoop]);
            PanelSetState(m_roulette_panel[i], m_roulette_panel_video[i][kZone01Raise]);
        }
        ShowLoop(m_voile1_panel, m_voile1_panel_video[kMainDownLoop]);
        for (std::size_t i = 0; i < 9; ++i)
            PanelSetState(m_voile_panel[i], m_voile_panel_video[i][kZone01Raise]);
    }
    // With the sails up the way on is to node 171 and the winch rests; down,
    // the way is to node 160 and the winch raises them.
    HotspotEnable(m_h_to_w2_z01_n160, !m_sailsUp);
    HotspotEnable(m_h_to_w2_z01_n171, m_sailsUp);
    GeometryEnable(m_winch_hs, !m_sailsUp);
    GeometryEnable(m_loquet_panel, true);
    // The mast ropes only sway, and no handler waits for them, so other quality levels simply go
    // without.
    if (AtQualityZero())
        for (std::size_t i = 0; i < 5; ++i) {
            PanelSetState(m_rope_panel[i], m_rope_panel_video[i]);
            VideoPlay(m_rope_panel_video[i]);
            VideoSetLooping(m_rope_panel_video[i], true);
        }
    GeometrySetCollisionPrecision(m_loquet_panel, kTexelPrecision);
}

// The panel is put back on the crank because the last move left it on a raise or lower video (see
// OnSailsIdleLoopEnd); without this the drag would drive a video that is not on show.
void w2_z01_n170::OnWinchClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PanelSetState(m_winch_panel, m_winch_panel_state[kCrank]);
    CursorRailGrab(m_winch_rail, true);
}

void w2_z01_n170::OnWinchRailChanged(tavik::Resource*, float position)
{
    RailLeverFollow(m_winch_panel_state[kCrank], position);
}

void w2_z01_n170::OnWinchRailAtVertex(tavik::Resource* rail, uint32_t vertex, float)
{
    ResPtr handle(rail);
    if (!RailLeverAtLastVertex(handle, vertex))
        return;
    // Set before the release, since OnWinchRailReleased reads it to tell a finished turn from a
    // crank let go too early.
    m_winchRailDone = true;
    CursorRailRelease(handle);
}

// A crank let go early runs its rail back to 0 and changes nothing else. A finished turn shuts the
// controls and leaves the move to OnSailsIdleLoopEnd, so the sails do not jump out of the middle
// of their loop.
void w2_z01_n170::OnWinchRailReleased(tavik::Resource* rail, float)
{
    ResPtr handle(rail);
    if (!m_winchRailDone) {
        CursorRailMoveTo(handle, 0.0f, 1.0f);
        return;
    }
    m_winchRailDone = false;
    // The sails rise once the main sail's idle loop has run to its end.
    ResPtr& loop = m_voile1_panel_video[kMainDownLoop];
    VideoSetLooping(loop, false);
    EnableConnection(VideoGetSignalLastFrame(loop), this, &w2_z01_n170::OnSailsIdleLoopEnd);
    GeometryEnable(m_winch_hs, false);
    GeometryEnable(m_loquet_panel, false);
    // Zip travel in this world stays off from here until OnLatchClick lets the sails down again.
    ZipEnableAllNodes(kZone01World, false);
    HotspotEnable(m_h_to_w2_z01_n160, false);
    // At other quality levels the loop is not running, so its last frame would not come; the
    // handler is called directly and the sails move at once.
    if (!AtQualityZero())
        OnSailsIdleLoopEnd(loop.GetPtr());
}

// With the sails down the latch just goes in and back, through OnLatchVideoLastFrame. With them up
// it is the counterpart of the winch: it stops the up loop and has OnSailsIdleLoopEnd lower the
// rig.
void w2_z01_n170::OnLatchClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(w2::kActionPanel);
    GeometryEnable(m_winch_hs, false);
    GeometryEnable(m_loquet_panel, false);
    PlayOnPanel(m_loquet_panel, m_loquet_panel_video[kLatchPush]);
    if (!m_sailsUp)
        return;
    ResPtr& loop = m_voile1_panel_video[kMainUpLoop];
    VideoSetLooping(loop, false);
    EnableConnection(VideoGetSignalLastFrame(loop), this, &w2_z01_n170::OnSailsIdleLoopEnd);
    ZipEnableAllNodes(kZone01World, true);
    HotspotEnable(m_h_to_w2_z01_n171, false);
    if (!AtQualityZero())
        OnSailsIdleLoopEnd(loop.GetPtr());
}

void w2_z01_n170::OnLatchVideoLastFrame(tavik::Resource*)
{
    // With the sails up the lowering gives the controls back.
    if (m_sailsUp)
        return;
    PlayOnPanel(m_loquet_panel, m_loquet_panel_video[kLatchBack]);
    GeometryEnable(m_loquet_panel, true);
    GeometryEnable(m_winch_hs, true);
}

// Starts every part of the rig in one direction. The direction comes from m_sailsUp, which still
// holds the old position here and changes only when OnSailsRaised or OnSailsLowered reports the
// main sail's end.
void w2_z01_n170::OnSailsIdleLoopEnd(tavik::Resource* video)
{
    ResPtr handle(video);
    // Switched off first, so one request gives one move; the next winch turn or latch click
    // switches it on again.
    DisableConnection(VideoGetSignalLastFrame(handle), this, &w2_z01_n170::OnSailsIdleLoopEnd);
    const std::size_t move = m_sailsUp ? kZone01Lower : kZone01Raise;
    if (move == kZone01Raise)
        CursorRailSetControlPointPosition(m_winch_rail, 0.0f);
    for (std::size_t i = 0; i < 5; ++i)
        PlayOnPanel(m_corde_panel[i], m_corde_panel_video[i][move]);
    for (std::size_t i = 0; i < 2; ++i) {
        PlayOnPanel(m_poids_panel[i], m_poids_panel_video[i][move]);
        PlayOnPanel(m_roulette_panel[i], m_roulette_panel_video[i][move]);
    }
    PlayOnPanel(m_voile1_panel, m_voile1_panel_video[move]);
    // The winch panel's index 0 is the crank, hence the shift by one: raising (0) plays state 1,
    // lowering (1) plays state 2.
    PlayOnPanel(m_winch_panel, m_winch_panel_state[1 + move]);
    for (std::size_t i = 0; i < 9; ++i)
        PlayOnPanel(m_voile_panel[i], m_voile_panel_video[i][move]);
}

// The latch comes back but the winch does not, since with the sails up the one move left is to
// lower them.
void w2_z01_n170::OnSailsRaised(tavik::Resource*)
{
    HotspotEnable(m_h_to_w2_z01_n171, true);
    GeometryEnable(m_loquet_panel, true);
    ShowLoop(m_voile1_panel, m_voile1_panel_video[kMainUpLoop]);
    for (std::size_t i = 0; i < 9; ++i)
        ShowLoop(m_voile_panel[i], m_voile_panel_video[i][kSailUpLoop]);
    m_sailsUp = true;
}

void w2_z01_n170::OnSailsLowered(tavik::Resource*)
{
    HotspotEnable(m_h_to_w2_z01_n160, true);
    GeometryEnable(m_winch_hs, true);
    GeometryEnable(m_loquet_panel, true);
    m_sailsUp = false;
    ShowLoop(m_voile1_panel, m_voile1_panel_video[kMainDownLoop]);
    if (AtQualityZero())
        PlayOnPanel(m_loquet_panel, m_loquet_panel_video[kLatchBack]);
    // The weights return to their resting loop, while the nine smaller sails, which have no loop
    // when down, stay on their lowering video.
    for (std::size_t i = 0; i < 2; ++i)
        ShowLoop(m_poids_panel[i], m_poids_panel_video[i][kWeightRestLoop]);
}

void w2_z01_n170::OnRailGrab(tavik::Resource*) { ChangeCursorState(w2::kCursorHoldsRail); }

// --- The flying scavengers ------------------------------------------------------------

namespace {

constexpr uint8_t kScav1States = 4;
// Scavengers 2 and 3 share this count, and OnActivate takes count minus one as the highest segment
// a save may bring back.
constexpr uint8_t kScav23States = 9;

// The segments that may follow the one that ended, in choice order.
struct Followers {
    // How many entries of next are real. Entries past it are filled with 0, which is itself a
    // valid segment, so a choice must be bounded by this count and not by the array's size.
    uint8_t count;
    uint8_t next[3];
};

// States 0 and 3 lead to 2 or 3, states 1 and 2 to 0 or 1. A possible flight is 0, 2, 1, 0. The
// index 4, which StateOf returns for an unknown video, falls into the last branch and still yields
// a valid segment.
Followers Scav1After(uint8_t state)
{
    if (state == 1 || state == 2)
        return {2, {0, 1}};
    return {2, {2, 3}};
}

// The groups join segments that may follow one another, so a changed entry can make the picture
// jump. Segment 6 has the single follower 3. Segment 8, and the unknown index 9, go to 5 or 8, so
// 8 may repeat.
Followers Scav2After(uint8_t state)
{
    switch (state) {
    case 2:
    case 5:
        return {2, {0, 2}};
    case 0:
    case 3:
    case 4:
    case 7:
        return {3, {1, 4, 7}};
    case 6:
        return {1, {3}};
    case 1:
        return {2, {6, 8}};
    default:
        return {2, {5, 8}};
    }
}

// Scavenger 3 has a fourth choice in one group.
struct Followers3 {
    uint8_t count;
    uint8_t next[4];
};

// Unlike scavenger 2, segment 6 belongs to the large group here, and segments 1 and 8 share the
// default branch with the unknown index 9.
Followers3 Scav3After(uint8_t state)
{
    switch (state) {
    case 2:
    case 5:
        return {2, {0, 2}};
    case 0:
    case 3:
    case 4:
    case 6:
    case 7:
        return {4, {1, 3, 4, 7}};
    default:
        return {3, {6, 5, 8}};
    }
}

// The index of the video among the handles, or `count` when none is it.
template <std::size_t N>
uint8_t StateOf(ResPtr (&states)[N], tavik::Resource* video)
{
    for (std::size_t i = 0; i < N; ++i)
        if (Is(states[i], video))
            return static_cast<uint8_t>(i);
    return static_cast<uint8_t>(N);
}

// Every segment end reseeds the shared generator with the frame number, so
// that segments ending in one frame draw alike; the choice then comes from
// it.
template <std::size_t N>
uint8_t Choose(uint8_t count, const uint8_t (&next)[N])
{
    // The reseeding also happens when there is a single follower and nothing is drawn, so it
    // affects whatever else draws from this shared generator.
    oxa::RandomUniform& shared = Util::RandNum();
    shared.Randomize(EngineGetCurrentFrameNumber());
    return count <= 1 ? next[0] : next[DrawIndex(shared, count)];
}

} // namespace

Ai* w2_z01_flyscav::Create() { return CreateLogic<w2_z01_flyscav>(); }

void w2_z01_flyscav::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_scav1_panel", m_scav1_panel, ResPtr("w2_z01_n010.p_scav01"));
    InitReadArray(init, "m_scav2_3_panel", m_scav2_3_panel, "w2_z01_n010.p_scav02");
    InitReadArray(init, "m_scav1_panel_state", m_scav1_panel_state, "w2_z01_n010.p_scav01.state.");
    InitReadArray(init, "m_scav2_3_panel_state", m_scav2_3_panel_state, "w2_z01_n010.p_scav02.state.");
    InitReadArray(init, "m_scavState_variable", m_scavState_variable, "global.state.dremmon_general.flyscav1_w2_z01");
}

// Connects the end of each segment, then starts each scavenger on its saved one. From there the
// flight runs itself: an end handler looks up the followers, Choose picks one and Fly plays it.
void w2_z01_flyscav::OnActivate()
{
    for (ResPtr& state : m_scav1_panel_state)
        Connect(VideoGetSignalLastFrame(state), this, &w2_z01_flyscav::OnScav1VideoLastFrame);
    for (ResPtr& state : m_scav2_3_panel_state[0])
        Connect(VideoGetSignalLastFrame(state), this, &w2_z01_flyscav::OnScav2VideoLastFrame);
    for (ResPtr& state : m_scav2_3_panel_state[1])
        Connect(VideoGetSignalLastFrame(state), this, &w2_z01_flyscav::OnScav3VideoLastFrame);
    // A saved segment beyond a scavenger's own starts it from its first.
    ReadSavedValue(m_scavState_variable[0], m_scavState[0], 0, kScav1States - 1, 0);
    PlayOnPanel(m_scav1_panel, m_scav1_panel_state[m_scavState[0]]);
    for (std::size_t i = 0; i < 2; ++i) {
        // Scavenger 1 has slot 0 in the state arrays, so scavengers 2 and 3 use slots 1 and 2
        // there but panels 0 and 1.
        ReadSavedValue(m_scavState_variable[1 + i], m_scavState[1 + i], 0, kScav23States - 1, 0);
        PlayOnPanel(m_scav2_3_panel[i], m_scav2_3_panel_state[i][m_scavState[1 + i]]);
    }
}

// The variable is written as each segment starts, so the node needs no separate saving step and a
// return begins with the segment last started. Scavenger numbers count from 0 here: 0 uses its own
// panel, 1 and 2 use panels 0 and 1.
void w2_z01_flyscav::Fly(uint32_t scavenger, uint8_t state)
{
    if (scavenger == 0)
        PlayOnPanel(m_scav1_panel, m_scav1_panel_state[state]);
    else
        PlayOnPanel(m_scav2_3_panel[scavenger - 1], m_scav2_3_panel_state[scavenger - 1][state]);
    m_scavState[scavenger] = state;
    VariableSetValue(m_scavState_variable[scavenger], state);
}

void w2_z01_flyscav::OnScav1VideoLastFrame(tavik::Resource* video)
{
    const Followers after = Scav1After(StateOf(m_scav1_panel_state, video));
    Fly(0, Choose(after.count, after.next));
}

void w2_z01_flyscav::OnScav2VideoLastFrame(tavik::Resource* video)
{
    const Followers after = Scav2After(StateOf(m_scav2_3_panel_state[0], video));
    Fly(1, Choose(after.count, after.next));
}

void w2_z01_flyscav::OnScav3VideoLastFrame(tavik::Resource* video)
{
    const Followers3 after = Scav3After(StateOf(m_scav2_3_panel_state[1], video));
    Fly(2, Choose(after.count, after.next));
}

// --- The pitching deck ----------------------------------------------------------------

namespace {

} // namespace

Ai* w2_z01_tangage::Create() { return CreateLogic<w2_z01_tangage>(); }

void w2_z01_tangage::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_interpolator", m_interpolator, ResPtr("w2_z01_n"));
    init.ReadMember("m_maxAngle", m_maxAngle, 5.0f);
    init.ReadMember("m_yawAxeRotation", m_yawAxeRotation, 0.0f);
}

// The amplitude is turned into radians once, so each interpolator step is a single multiplication:
// 5 degrees become about 0.087.
void w2_z01_tangage::OnActivate()
{
    m_amplitude = m_maxAngle * oxa::MATH_DEGREES_TO_RADIANS;
    Connect(InterpolatorGetSignalValueChanged(m_interpolator), this, &w2_z01_tangage::OnInterpolatorValueChanged);
    const float axis = m_yawAxeRotation * oxa::MATH_DEGREES_TO_RADIANS;
    // Sine and cosine of one angle give an axis of length 1 in the x-y plane: a yaw of 0 gives (0,
    // 1, 0), a yaw of 90 degrees gives (1, 0, 0).
    CameraSetRotationOffset(oxa::Vector3(std::sin(axis), std::cos(axis), 0.0f));
    InterpolatorPlay(m_interpolator);
    InterpolatorLoop(m_interpolator, true);
}

// The tilt is set on the camera, not kept in this object, so it is taken back here; otherwise the
// view could stay tilted after the deck's logic has ended.
void w2_z01_tangage::OnDesactivate()
{
    CameraSetRotationOffset(oxa::Vector3(0.0f, 0.0f, 0.0f));
    InterpolatorStop(m_interpolator);
}

void w2_z01_tangage::OnInterpolatorValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    // Only a float or a double moves the deck; any other value, or one that
    // is no number, levels it.
    float level = 0.0f;
    // The second test catches NaN and infinity, which would otherwise go through the
    // multiplication into the camera's angle.
    if (!InterpolatedFloat(value, level) || !std::isfinite(level))
        level = 0.0f;
    // The interpolator's value scales the tilt: with the default 5 degrees, a value of 1 gives
    // about 0.087 radians and -0.5 gives about -0.044, to the other side.
    CameraSetAngleOffset(level * m_amplitude);
}

} // namespace ai
