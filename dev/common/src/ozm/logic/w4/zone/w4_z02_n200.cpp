// Zone 2's jacks and traps (device 2's block).
#include <ozm_ai_w4/w4_z02_n200.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// Cranking a handle scrubs the jack videos, and a full crank can swing the traps. The chariot's
// state and the traps' block together choose the jack video and the move: state 3 takes the block
// from 0 through 1 to 2, state 5 from 2 through 1 to 0, and then the second handle takes over. Two
// signals end a crank separately: the first jack's video end gives the handle back, the right
// trap's saves and shows the new block. With water, the step from block 1 to 2 first waits for the
// river loop to drain.
constexpr int32_t kZ02N200EverySegment = -1;
constexpr float kHandleSensitivity = 0.6f;
constexpr uint32_t kZ02N200DrainFps = 90;
constexpr uint32_t kRiverFps = 15;

// The jack videos for (device 2, block).
constexpr uint32_t kJackVideoFor[6][3] = {{15, 11, 4}, {14, 1, 12}, {7, 10, 13}, {5, 6, 4}, {8, 0, 9}, {7, 3, 2}};

} // namespace

Ai* w4_z02_n200::Create() { return CreateLogic<w4_z02_n200>(); }

void w4_z02_n200::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_cric1_panel", m_cric1_panel, ResPtr(""));
    init.ReadMember("m_cric2_panel", m_cric2_panel, ResPtr(""));
    init.ReadMember("m_cric3_panel", m_cric3_panel, ResPtr(""));
    init.ReadMember("m_riviereDroite_panel", m_riviereDroite_panel, ResPtr(""));
    init.ReadMember("m_trappeDroite_panel", m_trappeDroite_panel, ResPtr(""));
    init.ReadMember("m_trappeGauche_panel", m_trappeGauche_panel, ResPtr(""));
    // Every jack's default names the first jack's panel.
    InitReadArray(init, "m_cric1_panel_video", m_cric1_panel_video, "w4_z02_n200.p_cric1.states.p_cric1_crochetcentre");
    InitReadArray(init, "m_cric2_panel_video", m_cric2_panel_video, "w4_z02_n200.p_cric1.states.p_cric2_crochetcentre");
    InitReadArray(init, "m_cric3_panel_video", m_cric3_panel_video, "w4_z02_n200.p_cric1.states.p_cric3_crochetcentre");
    InitReadArray(init, "m_cric2_panel_static", m_cric2_panel_static, "w4_z02_n200.p_cric2.states.p_cric2_centre_n");
    InitReadArray(init, "m_riviereDroite_panel_video", m_riviereDroite_panel_video, "");
    init.ReadMember("m_riviereDroite_panel_video_loop", m_riviereDroite_panel_video_loop, ResPtr(""));
    InitReadArray(init, "m_trappeDroite_panel_video", m_trappeDroite_panel_video, "");
    InitReadArray(init, "m_trappeGauche_panel_video", m_trappeGauche_panel_video, "");
    InitReadArray(init, "m_cric1_panel_video_kfmax", m_cric1_panel_video_kfmax,
                  "w4_z02_n200.p_cric1.states.p_cric1_crochetcentre.keyframe.max");
    InitReadArray(init, "m_r_poignee", m_r_poignee, "w4_z02_n200.r_poignee");
    InitReadArray(init, "m_h_poignee", m_h_poignee, "w4_z02_n200.h_poignee");
    init.ReadMember("m_railContextualState", m_railContextualState, 4u);
    init.ReadMember("m_railGrabState", m_railGrabState, 6u);
    init.ReadMember("m_layer_default", m_layer_default, ResPtr("w4_z02_n200.layer_default"));
    init.ReadMember("m_layer_r3off_r4off_r5off_r6off", m_layer_r3off_r4off_r5off_r6off,
                    oxa::BasicString("state_r3off_r4off_r5off_r6off"));
    init.ReadMember("m_layer_r3on_r4on_r5on_r6on", m_layer_r3on_r4on_r5on_r6on,
                    oxa::BasicString("state_r3on_r4off_r5on_r6off"));
    init.ReadMember("m_layer_r3on_r4on_r5on_r6off", m_layer_r3on_r4on_r5on_r6off,
                    oxa::BasicString("state_r3on_r4on_r5on_r6off"));
    init.ReadMember("m_layer_r3on_r4off_r5on_r6on", m_layer_r3on_r4off_r5on_r6on,
                    oxa::BasicString("state_r3on_r4off_r5on_r6on"));
    init.ReadMember("m_waterLeftR4_fx", m_waterLeftR4_fx, ResPtr(""));
    init.ReadMember("m_waterRightR6_fx", m_waterRightR6_fx, ResPtr(""));
    init.ReadMember("m_waterRightR6_sound", m_waterRightR6_sound, ResPtr(""));
    w4_irrigation::OnLoadInitStruct(init);
}

void w4_z02_n200::OnActivate()
{
    w4_irrigation::OnActivate();
    for (uint32_t h = 0; h < kHandles; ++h) {
        ConnectHotspot(*this, m_h_poignee[h], &w4_z02_n200::OnHandleClick, m_railContextualState);
        Connect(CursorGetSignalRailControlPointChanged(m_r_poignee[h]), this, &w4_z02_n200::OnHandleRailMove);
        Connect(CursorGetSignalRailControlPointAtVertex(m_r_poignee[h]), this, &w4_z02_n200::OnHandleRailVertex);
        Connect(CursorGetSignalRailReleased(m_r_poignee[h]), this, &w4_z02_n200::OnHandleRailRelease);
    }
    // The first jack's last frame speaks for all three jacks, and below the right trap's speaks
    // for both traps. Neither is heard until a handle has been released.
    for (uint32_t i = 0; i < kJackVideos; ++i) {
        ConnectDisabled(*this, VideoGetSignalLastFrame(m_cric1_panel_video[i]), this, &w4_z02_n200::OnJacksMoved);
        VariableGetValue(m_cric1_panel_video_kfmax[i], m_cric1KfFrame[i]);
    }
    for (ResPtr& trap : m_trappeDroite_panel_video) {
        ConnectDisabled(*this, VideoGetSignalLastFrame(trap), this, &w4_z02_n200::OnTrapsMoved);
    }
    for (ResPtr& rail : m_r_poignee)
        CursorRailSetSensitivity(rail, kZ02N200EverySegment, kHandleSensitivity);
    ConnectDisabled(*this, VideoGetSignalLastFrame(m_riviereDroite_panel_video_loop), this, &w4_z02_n200::OnRiverLoopEnd);
    VideoSetLooping(m_riviereDroite_panel_video_loop, true);

    // The handle in use is chosen first, so that the jacks rest its rail:
    // the second one once the traps have made their two steps, and for
    // every chariot state that cannot swing them.
    const uint32_t device2 = GetDevice2State();
    const uint32_t block = GetDevice2BlockState();
    // State 3 is finished at block 2 and state 5 at block 0, the same points at which OperateTraps
    // switches to the second handle during play.
    m_secondHandle = device2 <= 2 || (device2 == 3 && block == 2) || (device2 == 5 && block == 0);
    ShowJacks();
    GeometryEnable(m_h_poignee[m_secondHandle ? 0 : 1], false);
    GeometryEnable(Handle(), true);
}

// The row is the chariot's state and the column the block: state 3 gives video 5 with block 0 and
// video 6 with block 1. Outside the table the previous choice stays.
void w4_z02_n200::ChooseJackVideo()
{
    if (m_device2State < 6 && m_blockState < 3)
        m_jackVideo = kJackVideoFor[m_device2State][m_blockState];
}

// Saves the block and shows how it rests. The right trap rests on the video of a move that starts
// from that block: [1] for block 0, [0] for block 1, [2] for block 2. With water, block 0 shows
// the right effect, block 2 the left one and block 1 both. Another value is saved but shows
// nothing.
void w4_z02_n200::ShowBlockState(uint32_t block)
{
    m_blockState = block;
    SetDevice2BlockState(block);
    if (block == 2) {
        PanelSetState(m_trappeDroite_panel, m_trappeDroite_panel_video[2]);
        PanelSetState(m_trappeGauche_panel, m_trappeGauche_panel_video[2]);
        if (Water()) {
            GeometrySetVisibility(m_waterLeftR4_fx, true);
            GeometrySetVisibility(m_waterRightR6_fx, false);
            SoundStop(m_waterRightR6_sound);
        }
    } else if (block == 0 || block == 1) {
        PanelSetState(m_trappeDroite_panel, m_trappeDroite_panel_video[block == 1 ? 0 : 1]);
        PanelSetState(m_trappeGauche_panel, m_trappeGauche_panel_video[block == 1 ? 1 : 0]);
        if (Water()) {
            PlayOnPanel(m_riviereDroite_panel, m_riviereDroite_panel_video_loop);
            GeometrySetVisibility(m_waterLeftR4_fx, block == 1);
            GeometrySetVisibility(m_waterRightR6_fx, true);
            SoundPlay(m_waterRightR6_sound);
        }
    }
}

// From chariot state 3 up this leaves the panel alone, so the jack video set before the call stays
// in view.
void w4_z02_n200::ShowJack2Still()
{
    // Still states [0], [1], [2] for device-2 states 1, 2, 0.
    if (m_device2State <= 2)
        PanelSetState(m_cric2_panel, m_cric2_panel_static[(m_device2State + 2) % 3]);
}

void w4_z02_n200::ShowJacks()
{
    m_device2State = GetDevice2State();
    SetDevice2State(m_device2State);
    // This sets m_blockState, which ChooseJackVideo reads together with m_device2State, so both
    // have to be loaded before the choice.
    ShowBlockState(GetDevice2BlockState());
    ChooseJackVideo();
    ResPtr* const panels[] = {&m_cric1_panel, &m_cric2_panel, &m_cric3_panel};
    ResPtr* const videos[] = {m_cric1_panel_video, m_cric2_panel_video, m_cric3_panel_video};
    for (uint32_t jack = 0; jack < 3; ++jack) {
        // The videos go on the panel in turn and the chosen one last, since the state set last is
        // the one that stays. The second jack's still follows the loop for the same reason.
        for (uint32_t i = 0; i < kJackVideos; ++i)
            PanelSetState(*panels[jack], videos[jack][i]);
        PanelSetState(*panels[jack], videos[jack][m_jackVideo]);
    }
    ShowJack2Still();
    CursorRailSetControlPointPosition(HandleRail(), 0.0f);
    m_reachedEnd = false;
}

void w4_z02_n200::OnHandleClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChooseJackVideo();
    PanelSetState(m_cric1_panel, m_cric1_panel_video[m_jackVideo]);
    // If the second jack does not move in this crank, its panel keeps what it shows.
    if (Jack2Moves())
        PanelSetState(m_cric2_panel, m_cric2_panel_video[m_jackVideo]);
    PanelSetState(m_cric3_panel, m_cric3_panel_video[m_jackVideo]);
    // Set to 0 before the grab, so that the crank starts with the jacks' first frame and not where
    // the rail was last left.
    CursorRailSetControlPointPosition(HandleRail(), 0.0f);
    CursorRailGrab(HandleRail(), true);
    ChangeCursorState(m_railGrabState);
}

// The rail's 0 to 1 is spread from frame 1 to the key frame read for the first jack's video.
// Frames beyond it are left to PlayJacksFrom, once the crank has been turned right out. The jacks
// that move all get the same frame.
void w4_z02_n200::OnHandleRailMove(tavik::Resource*, float p)
{
    const uint32_t frame = RailPositionToFrame(1, m_cric1KfFrame[m_jackVideo], p);
    VideoGoto(m_cric1_panel_video[m_jackVideo], frame);
    VideoGoto(m_cric3_panel_video[m_jackVideo], frame);
    if (Jack2Moves())
        VideoGoto(m_cric2_panel_video[m_jackVideo], frame);
}

void w4_z02_n200::OnHandleRailVertex(tavik::Resource*, uint32_t vertex, float)
{
    // Vertices count from 0, so on a rail with 5 of them the end is vertex 4.
    if (vertex + 1 == CursorRailGetNumberOfVertices(HandleRail())) {
        // Set before the release, because OnHandleRailRelease reads it to tell a full crank from a
        // handle let go on the way.
        m_reachedEnd = true;
        CursorRailRelease(HandleRail());
    }
}

// A full crank goes on to OperateTraps; otherwise the jacks run back to frame 1. In both cases the
// handle stays disabled until OnJacksMoved, which hears the end through the connection enabled
// here.
void w4_z02_n200::OnHandleRailRelease(tavik::Resource*, float)
{
    ResPtr& jack1 = m_cric1_panel_video[m_jackVideo];
    const uint32_t current = VideoGetCurrentFrame(jack1);
    EnableConnection(VideoGetSignalLastFrame(jack1), this, &w4_z02_n200::OnJacksMoved);
    GeometryEnable(Handle(), false);
    if (m_reachedEnd) {
        // Cleared at once, so that the next release counts as unfinished unless the rail's end is
        // reached again.
        m_reachedEnd = false;
        OperateTraps();
        return;
    }
    VideoPlayReverse(m_cric1_panel_video[m_jackVideo], current, 1);
    VideoPlayReverse(m_cric2_panel_video[m_jackVideo], current, 1);
    VideoPlayReverse(m_cric3_panel_video[m_jackVideo], current, 1);
}

// Relies on m_jackVideo still naming the video that was cranked. OperateTraps changes the block
// but leaves the new choice of video to OnJacksMoved; choosing earlier would make the jacks jump
// to another video halfway through.
void w4_z02_n200::PlayJacksFrom(uint32_t frame)
{
    for (ResPtr* videos : {m_cric1_panel_video, m_cric2_panel_video, m_cric3_panel_video})
        VideoPlay(videos[m_jackVideo], frame, VideoGetLastFrame(videos[m_jackVideo]));
}

void w4_z02_n200::SwingTraps(uint32_t right, uint32_t left)
{
    PanelSetState(m_trappeDroite_panel, m_trappeDroite_panel_video[right]);
    PanelSetState(m_trappeGauche_panel, m_trappeGauche_panel_video[left]);
}

// Moves m_blockState one step and starts the traps and jacks, while the save waits for
// OnTrapsMoved. In state 5 the right trap plays [2] from block 2 to 1, then [3] from 1 to 0; in
// state 3 it plays [1] from block 0 to 1, then [0] from 1 to 2.
void w4_z02_n200::OperateTraps()
{
    const uint32_t current = VideoGetCurrentFrame(m_cric1_panel_video[m_jackVideo]);
    const auto trapEnded = [this](uint32_t trap) -> auto& { return VideoGetSignalLastFrame(m_trappeDroite_panel_video[trap]); };
    const uint32_t device2 = m_device2State;
    const uint32_t block = m_blockState;
    // With the second handle, or in chariot state 4, the traps stay as they are: the jacks run out
    // and their end gives the handle back.
    if (m_secondHandle || device2 == 4) {
        PlayJacksFrom(current);
    } else if (device2 == 5 && block == 2) {
        SwingTraps(2, 1);
        VideoPlay(m_trappeDroite_panel_video[2]);
        PlayJacksFrom(current);
        if (Water()) {
            m_riverVideoIndex = 1;
            m_trapVideoIndex = 2;
            PlayOnPanel(m_riviereDroite_panel, m_riviereDroite_panel_video[1]);
            w4::HideHandForMove();
            LayerSetState(m_layer_default, m_layer_r3on_r4on_r5on_r6on);
        }
        EnableConnection(trapEnded(2), this, &w4_z02_n200::OnTrapsMoved);
        m_blockState = 1;
    } else if (device2 == 5 && block == 1) {
        SwingTraps(3, 0);
        if (Water()) {
            m_trapVideoIndex = 3;
            LayerSetState(m_layer_default, m_layer_r3on_r4off_r5on_r6on);
        }
        VideoPlay(m_trappeDroite_panel_video[3]);
        PlayJacksFrom(current);
        EnableConnection(trapEnded(3), this, &w4_z02_n200::OnTrapsMoved);
        m_blockState = 0;
        // The last step for state 5. OnHandleRailRelease has already disabled the first handle, so
        // the one OnJacksMoved enables is now the second.
        m_secondHandle = true;
    } else if (device2 == 3 && block == 0) {
        SwingTraps(1, 1);
        VideoPlay(m_trappeDroite_panel_video[1]);
        PlayJacksFrom(current);
        EnableConnection(trapEnded(1), this, &w4_z02_n200::OnTrapsMoved);
        if (Water()) {
            m_trapVideoIndex = 1;
            w4::HideHandForMove();
            LayerSetState(m_layer_default, m_layer_r3on_r4on_r5on_r6on);
        }
        m_blockState = 1;
    } else if (device2 == 3 && block == 1) {
        SwingTraps(0, 0);
        if (Water()) {
            // The right branch drains first; the river loop's end swings
            // the traps.
            VideoSetLooping(m_riviereDroite_panel_video_loop, false);
            VideoSetFPS(m_riviereDroite_panel_video_loop, kZ02N200DrainFps);
            EnableConnection(VideoGetSignalLastFrame(m_riviereDroite_panel_video_loop), this,
                             &w4_z02_n200::OnRiverLoopEnd);
            // OnRiverLoopEnd reads these two to pick the river and trap videos. Until it runs, the
            // jacks stay on the frame the crank brought them to.
            m_riverVideoIndex = 0;
            m_trapVideoIndex = 0;
            w4::HideHandForMove();
            LayerSetState(m_layer_default, m_layer_r3on_r4on_r5on_r6off);
        } else {
            PlayJacksFrom(current);
            VideoPlay(m_trappeDroite_panel_video[0]);
            EnableConnection(trapEnded(0), this, &w4_z02_n200::OnTrapsMoved);
        }
        // Set with or without water, although after this branch's drain the traps have yet to
        // swing. The save follows in OnTrapsMoved, when they have.
        m_blockState = 2;
        m_secondHandle = true;
    } else {
        // A chariot and block the traps have no move for (only a bad save
        // gives one): the jacks still run their crank out, so that their
        // end gives the handle back.
        PlayJacksFrom(current);
    }
}

// Carries on the step from block 1 to 2 that OperateTraps held back. m_jackVideo still names the
// cranked video, so its current frame is where the jacks go on from.
void w4_z02_n200::OnRiverLoopEnd(tavik::Resource*)
{
    const uint32_t current = VideoGetCurrentFrame(m_cric1_panel_video[m_jackVideo]);
    // Looping and pace are restored for the next time ShowBlockState plays the loop.
    VideoSetLooping(m_riviereDroite_panel_video_loop, true);
    VideoSetFPS(m_riviereDroite_panel_video_loop, kRiverFps);
    DisableConnection(VideoGetSignalLastFrame(m_riviereDroite_panel_video_loop), this, &w4_z02_n200::OnRiverLoopEnd);
    ResPtr& trap = m_trappeDroite_panel_video[m_trapVideoIndex % 4];
    VideoPlay(trap);
    PlayJacksFrom(current);
    ResPtr& river = m_riviereDroite_panel_video[m_riverVideoIndex % 2];
    PlayOnPanel(m_riviereDroite_panel, river);
    // The trap's end is connected here and not in OperateTraps, because the trap starts only now.
    EnableConnection(VideoGetSignalLastFrame(trap), this, &w4_z02_n200::OnTrapsMoved);
}

// m_blockState already holds the new block, so ShowBlockState saves it and puts up the videos on
// which the traps rest there. The signal's resource is the right trap's video, whose connection is
// then switched off.
void w4_z02_n200::OnTrapsMoved(tavik::Resource* video)
{
    if (Water())
        w4::ShowHandAfterMove();
    ShowBlockState(m_blockState);
    DisableConnection(VideoGetSignalLastFrame(ResPtr(video)), this, &w4_z02_n200::OnTrapsMoved);
}

// Runs after a full crank and after one run back. As OperateTraps has already moved the block on,
// the choice does not depend on whether the traps have ended: from state 3 and block 0 the jacks
// change from video 5 to 6, while after a run back they stay on 5.
void w4_z02_n200::OnJacksMoved(tavik::Resource* video)
{
    ChooseJackVideo();
    PanelSetState(m_cric1_panel, m_cric1_panel_video[m_jackVideo]);
    PanelSetState(m_cric2_panel, m_cric2_panel_video[m_jackVideo]);
    PanelSetState(m_cric3_panel, m_cric3_panel_video[m_jackVideo]);
    // This comes after the panels are set, so that in chariot states 0 to 2 the still replaces the
    // second jack's video.
    ShowJack2Still();
    CursorRailSetControlPointPosition(HandleRail(), 0.0f);
    // Handle() is asked again here because OperateTraps may have switched to the second handle
    // since the release.
    GeometryEnable(Handle(), true);
    DisableConnection(VideoGetSignalLastFrame(ResPtr(video)), this, &w4_z02_n200::OnJacksMoved);
}

} // namespace ai
