/*
 * Runs a board where balls roll along channels between positions, behind a door worked by one
 * button. A first click picks a ball and lights what it can reach, a second picks the goal, and
 * FindPath's route is played one video segment at a time by OnBallVideoEnd and OnStepFrame. The
 * button opens the door and, once open, submits the arrangement, which is recorded, refused or
 * compared with the key. A submission that does not win plays the refused sound, whose stop signal
 * deals again and closes the door. Selected node, target node and path cursor together describe
 * the move in progress.
 */
#include <ozm_ai_w4/w4_z06_n061.h>

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Util.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoMarker.h>

#include <ozm_tavik/InputEvents.h>

#include <algorithm>
#include <deque>
#include <string>

namespace ai {

namespace {

constexpr uint32_t kZ06N061FrameLevel = 5;
constexpr uint32_t kClickCursorState = 7;
// The developer key that makes the key from this node.
constexpr tavik::KeyEvent::KeyType kKeyM = 22;

// The values index m_sounds, so their order must match the array in the init data. SOUND_REFUSED
// is more than feedback: its stop signal runs OnCloseSoundEnd, which closes the door.
enum Sound : uint32_t {
    SOUND_PICK = 0,
    SOUND_PUT_BACK = 1,
    SOUND_ROLL = 2,
    SOUND_ARRIVED = 3,
    SOUND_REFUSED = 4,
};

// Prefix of the saved variables' default names. With is_puzzle_solved added it gives the same name
// that w4_z06_n060 reads by default, and that is how a win reaches the reward there.
constexpr const char* kZ06N061Group = "global.state.corvathkey_puzzle.";

void EnableAmuletButton(bool enable)
{
    if (AiGameInterfaceBar::HasInstance())
        AiGameInterfaceBar::GetInstance().EnableButton(AiGameInterfaceBar::BUTTON_AMULET, enable);
}

// Returns null when there is no interface bar, and callers test the result before connecting to
// it.
PictureDeviceHandler* PictureDevice()
{
    return AiGameInterfaceBar::HasInstance() ? AiGameInterfaceBar::GetInstance().GetPictureDeviceHandler() : nullptr;
}

} // namespace

Ai* w4_z06_n061::Create() { return CreateLogic<w4_z06_n061>(); }

void w4_z06_n061::OnLoadInitStruct(InitStruct& init)
{
    const std::string group(kZ06N061Group);
    // The defaults 4, 6 and 60 lead back to w4_z06_n060, the node that shows the reward.
    init.ReadMember("m_goBackWorld", m_goBackWorld, 4u);
    init.ReadMember("m_goBackZone", m_goBackZone, 6u);
    init.ReadMember("m_goBackNode", m_goBackNode, 60u);
    InitReadArray(init, "m_ball_panel", m_ball_panel, "");
    InitReadArray(init, "m_ball_panel_state", m_ball_panel_state, "");
    InitReadArray(init, "m_ball_panel_kf", m_ball_panel_kf, "");
    InitReadArray(init, "m_node_panel", m_node_panel, "");
    InitReadArray(init, "m_link_panel", m_link_panel, "");
    init.ReadMember("m_door_panel", m_door_panel, ResPtr("w4_z06_n061.p_porte"));
    InitReadArray(init, "m_door_panel_state", m_door_panel_state, "");
    init.ReadMember("m_resetButton_panel", m_resetButton_panel, ResPtr("w4_z06_n061.p_reset"));
    init.ReadMember("m_resetButton_panel_state", m_resetButton_panel_state,
                    ResPtr("w4_z06_n061.p_reset.states.p_reset_push_it"));
    init.ReadMember("m_numGoodSolutionsByPlayer_variable", m_numGoodSolutionsByPlayer_variable,
                    ResPtr((group + "number_good_solutions_by_player").c_str()));
    // Each recorded row is an array member of its own, named by its index: row 3 is read as
    // m_possibleSolutions_variable[3].
    for (uint32_t i = 0; i < w4::board::kRecordedRows; ++i)
        InitReadArray(init, ("m_possibleSolutions_variable[" + std::to_string(i) + "]").c_str(),
                      m_possibleSolutions_variable[i], (group + "sol0_ball_color_at_3").c_str());
    InitReadArray(init, "m_goodSolution_variable", m_goodSolution_variable,
                  (group + "good_sol_ball_color_at_3").c_str());
    init.ReadMember("m_isCorvathKeyVisited_variable", m_isCorvathKeyVisited_variable,
                    ResPtr((group + "is_corvath_key_visited").c_str()));
    init.ReadMember("m_isPuzzleSolved_variable", m_isPuzzleSolved_variable,
                    ResPtr((group + "is_puzzle_solved").c_str()));
    init.ReadMember("m_success_white", m_success_white, ResPtr(""));
    init.ReadMember("m_success_interpolator", m_success_interpolator, ResPtr(""));
    InitReadArray(init, "m_sounds", m_sounds, "");
}

// --- Activation --------------------------------------------------------------

void w4_z06_n061::OnActivate()
{
    // The board must be built first, since ShowBalls reads the dealt positions from m_nodes.
    BuildBoard();
    ShowBalls();
    for (ResPtr& link : m_link_panel)
        GeometrySetVisibility(link, false);
    for (ResPtr& marker : m_node_panel) {
        ConnectHotspot(*this, marker, &w4_z06_n061::OnNodeClick, kClickCursorState);
        // Markers start disabled and hidden. They take clicks once the door has opened, in
        // OnDoorVideoEnd.
        GeometryEnable(marker, false);
        GeometrySetVisibility(marker, false);
    }
    for (ResPtr& state : m_ball_panel_state)
        Connect(VideoGetSignalLastFrame(state), this, &w4_z06_n061::OnBallVideoEnd);
    Connect(VideoGetSignalLastFrame(m_door_panel_state[0]), this, &w4_z06_n061::OnDoorVideoEnd);
    Connect(VideoGetSignalLastFrame(m_door_panel_state[1]), this, &w4_z06_n061::OnDoorVideoEnd);
    Connect(InputGetSignalKey(INPUT_CATEGORY_ALWAYS), this, &w4_z06_n061::OnKey);
    Connect(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w4_z06_n061::OnMouse);
    PanelSetState(m_resetButton_panel, m_resetButton_panel_state);
    ConnectHotspot(*this, m_resetButton_panel, &w4_z06_n061::OnButtonClick, kClickCursorState);
    PanelSetState(m_door_panel, m_door_panel_state[0]);
    Connect(EngineGetSignalDoFrame(), this, &w4_z06_n061::OnStepFrame, kZ06N061FrameLevel);
    // The frame handler is connected and parked at once. OnBallVideoEnd enables it for a single
    // frame whenever a roll has another segment.
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z06_n061::OnStepFrame);
    if (PictureDeviceHandler* const device = PictureDevice()) {
        Connect(device->m_signalDeviceOpen, this, &w4_z06_n061::DisableMouse);
        Connect(device->m_signalDeviceCancel, this, &w4_z06_n061::EnableMouse);
    }
    if (AiAmuletManager::HasInstance()) {
        Connect(AiAmuletManager::GetInstance().m_signalFlashback, this, &w4_z06_n061::DisableMouse);
        Connect(AiAmuletManager::GetInstance().m_signalEndFlashback, this, &w4_z06_n061::EnableMouse);
    }
    VariableGetValue(m_isCorvathKeyVisited_variable, m_isCorvathKeyVisited);
    // Two modes: once the key has been visited, submissions are compared with it and only the key
    // is loaded. Before that they are collected, so the rows recorded so far are loaded for the
    // duplicate test in CheckArrangement.
    if (m_isCorvathKeyVisited) {
        for (uint32_t j = 0; j < w4::board::kTipCount; ++j)
            VariableGetValue(m_goodSolution_variable[j], m_goodSolution[j]);
    } else {
        m_numGoodSolutionsByPlayer = ReadRecordedCount();
        for (uint32_t i = 0; i < m_numGoodSolutionsByPlayer; ++i)
            ReadRecordedRow(i);
    }
    // The board refuses every back request and leaves by its own door.
    if (AiUserControls* const controls = FindUserControls())
        Connect(controls->m_signalExitSubnode, this, &w4_z06_n061::OnBackRequest);
    Connect(InterpolatorGetSignalValueChanged(m_success_interpolator), this, &w4_z06_n061::OnSuccessValueChanged);
    GeometrySetBlendAlpha(m_success_white, 0.0f);
    Connect(SoundGetSignalStop(m_sounds[SOUND_REFUSED]), this, &w4_z06_n061::OnCloseSoundEnd);
}

void w4_z06_n061::OnDesactivate()
{
    // An empty m_nodes marks the board as gone. The click, video, frame and submission code tests
    // for it before indexing, so a late signal finds nothing to do.
    m_nodes.clear();
    m_links.clear();
    m_path.clear();
    m_pathCursor = 0;
    m_selectedNode = m_targetNode = kNoNode;
    EnableAmuletButton(true);
}

// --- The board ---------------------------------------------------------------

void w4_z06_n061::BuildBoard()
{
    m_nodes.assign(w4::board::kNodeCount, BoardNode{});
    for (uint32_t n = 0; n < w4::board::kNodeCount; ++n) {
        // The id equals the index in m_nodes. ShowBalls, HideHighlights and FindPath use it to get
        // back from a node to its panel or its place in the tables.
        m_nodes[n].id = static_cast<uint8_t>(n);
        m_nodes[n].occupied = w4::board::kStartOccupied[n];
    }
    DealBalls(false);
    m_links.assign(w4::board::kLinkCount, BoardLink{});
    for (uint32_t l = 0; l < w4::board::kLinkCount; ++l) {
        m_links[l].id = static_cast<uint8_t>(l);
        m_links[l].ends[0] = w4::board::kLinkEnds[l][0];
        m_links[l].ends[1] = w4::board::kLinkEnds[l][1];
    }
    for (uint32_t n = 0; n < w4::board::kNodeCount; ++n)
        m_nodes[n].links.assign(w4::board::kNodeLinks[n].links.begin(), w4::board::kNodeLinks[n].links.begin() + w4::board::kNodeLinks[n].count);
    m_path.clear();
    m_selectedNode = m_targetNode = kNoNode;
}

// The deal seeds the shared generator with the frame number, so that a deal
// on the same frame is the same deal, and takes the balls from a pool that
// keeps its order.
void w4_z06_n061::DealBalls(bool report)
{
    std::vector<uint8_t> pool(w4::board::kBallCount);
    for (uint32_t b = 0; b < w4::board::kBallCount; ++b)
        pool[b] = static_cast<uint8_t>(b);
    Util::RandNum().Randomize(EngineGetCurrentFrameNumber());
    for (BoardNode& node : m_nodes) {
        if (!node.occupied)
            continue;
        const uint32_t size = static_cast<uint32_t>(pool.size());
        // Drawing without return gives each ball to one position at most. From a pool of 0, 1, 2,
        // 3, index 1 takes ball 1 and leaves 0, 2, 3, so a second index 1 takes ball 2. The
        // occupied positions must not outnumber kBallCount, or the pool runs empty.
        const uint32_t index = DrawIndex(size);
        node.ball = pool[index];
        if (report)
            ConsolePrint("ball #%d vectorSize %d , randomNumber %d vector@rand %d", node.id, size, index, node.ball);
        pool.erase(pool.begin() + index);
        if (report)
            ConsolePrint("elementErased %d \n", node.ball);
    }
}

void w4_z06_n061::ShuffleBalls()
{
    if (m_nodes.empty())
        return;
    // Must run before the loops below: it finds what to hide through the shown and lit flags,
    // which they clear.
    HideHighlights();
    for (BoardNode& node : m_nodes) {
        node.shown = false;
        node.occupied = w4::board::kStartOccupied[node.id];
        node.ball = w4::board::kNoBall;
        node.parent = nullptr;
        node.visited = false;
    }
    // Only the model changes here. The ball panels keep their old picture until OnButtonClick
    // calls ShowBalls, just before the door opens again.
    DealBalls(true);
    for (BoardLink& link : m_links)
        link.lit = false;
}

void w4_z06_n061::ShowBalls()
{
    // Positions that are empty or hold no valid ball number are skipped, because the number
    // indexes the panel arrays.
    for (const BoardNode& node : m_nodes)
        if (node.occupied && node.ball < w4::board::kBallCount)
            PanelSetStateWithKeyFrame(m_ball_panel[node.ball], m_ball_panel_state[node.ball],
                                      m_ball_panel_kf[w4::board::kRestingKeyframe[node.id]]);
}

uint8_t w4_z06_n061::NodeIndexOf(tavik::Resource* resource)
{
    for (uint32_t n = 0; n < w4::board::kNodeCount; ++n)
        if (m_node_panel[n] == resource)
            return static_cast<uint8_t>(n);
    // A resource that is no marker also reads as position 0. The one caller, OnNodeClick, is
    // connected to the markers alone.
    return 0;
}

void w4_z06_n061::SetAllNodesEnabled(bool value)
{
    for (ResPtr& marker : m_node_panel)
        GeometryEnable(marker, value);
}

// Showing a position also enables its marker. After SetAllNodesEnabled(false), the shown positions
// are therefore the only ones that can be chosen as a goal.
void w4_z06_n061::ShowNode(uint8_t node)
{
    GeometrySetVisibility(m_node_panel[node], true);
    m_nodes[node].shown = true;
    GeometryEnable(m_node_panel[node], true);
}

void w4_z06_n061::HideHighlights()
{
    for (BoardNode& node : m_nodes) {
        if (!node.shown)
            continue;
        GeometrySetVisibility(m_node_panel[node.id], false);
        node.shown = false;
    }
    for (BoardLink& link : m_links) {
        if (!link.lit)
            continue;
        GeometrySetVisibility(m_link_panel[link.id], false);
        link.lit = false;
    }
}

// FindPath leaves its marks in the nodes, so this has to run before the next search. A node still
// marked visited would never be queued again.
void w4_z06_n061::ClearSearch()
{
    for (BoardNode& node : m_nodes) {
        node.parent = nullptr;
        node.visited = false;
    }
}

void w4_z06_n061::ForgetPick() { m_selectedNode = m_targetNode = kNoNode; }

void w4_z06_n061::MoveBall(uint8_t from, uint8_t to)
{
    const uint8_t ball = m_nodes[from].ball;
    // The ball number is copied and also stays behind in the position left. Whether a position
    // holds a ball is told by occupied, not by ball.
    m_nodes[to].ball = ball;
    if (ball < w4::board::kBallCount)
        VideoPlayToNextKF(m_ball_panel_state[ball], m_ball_panel_kf[w4::board::MoveKeyframe(from, to)]);
}

// --- Picking and rolling -----------------------------------------------------

void w4_z06_n061::OnNodeClick(tavik::Resource* hotspot, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    if (m_nodes.empty())
        return;
    // The two indices make a small state machine: neither set waits for a ball, only the selection
    // set waits for a goal, and both set means a roll is under way and further clicks do nothing.
    if (m_selectedNode == kNoNode) {
        const uint8_t n = NodeIndexOf(hotspot);
        if (!m_nodes[n].occupied)
            return;
        SetAllNodesEnabled(false);
        m_selectedNode = n;
        // The ball's own position is enabled too, so that a second click on it puts the ball back.
        ShowNode(n);
        LightReachable(n);
        SoundPlay(m_sounds[SOUND_PICK]);
    } else if (m_targetNode == kNoNode) {
        m_targetNode = NodeIndexOf(hotspot);
        SetAllNodesEnabled(false);
        TryMove(m_selectedNode, m_targetNode);
    }
}

// Depth first over channels not lit yet: every empty position joined to the
// ball through empty positions lights, and a lit channel is never walked
// again, so the walk ends.
void w4_z06_n061::LightReachable(uint8_t node)
{
    // The picked ball's position still counts as occupied here, so the walk never passes back
    // through it. If A joins B and C, and B joins C, then A-B and B-C light first. C-A is skipped
    // from C's side and lights later from A's own loop.
    for (const uint8_t l : m_nodes[node].links) {
        BoardLink& link = m_links[l];
        if (link.lit)
            continue;
        const uint8_t other = link.ends[0] != node ? link.ends[0] : link.ends[1];
        if (m_nodes[other].occupied)
            continue;
        GeometrySetVisibility(m_link_panel[l], true);
        link.lit = true;
        ShowNode(other);
        LightReachable(other);
    }
}

void w4_z06_n061::TryMove(uint8_t from, uint8_t to)
{
    // Putting the ball back undoes the highlights and the pick. No position changed, so there is
    // nothing to move.
    if (to == from) {
        HideHighlights();
        SetAllNodesEnabled(true);
        ClearSearch();
        ForgetPick();
        SoundPlay(m_sounds[SOUND_PUT_BACK]);
        return;
    }
    if (!FindPath(from, to))
        return;
    // Entry 0 of the path is the ball's own position, so the first segment leads to entry 1.
    m_pathCursor = 1;
    // Occupancy changes at both ends when the roll starts, not when it arrives. The positions
    // passed on the way are never marked occupied.
    m_nodes[from].occupied = false;
    m_nodes[to].occupied = true;
    MoveBall(from, m_path[m_pathCursor]);
    SoundPlay(m_sounds[SOUND_ROLL]);
}

// Breadth first over lit channels in table order: the first of several
// routes of equal length in that order wins.
bool w4_z06_n061::FindPath(uint8_t start, uint8_t goal)
{
    m_nodes[start].parent = nullptr;
    // Nodes are marked when queued rather than when taken out, so each enters the queue once and
    // keeps the parent that found it first, which is what makes the route shortest.
    m_nodes[start].visited = true;
    std::deque<BoardNode*> queue{&m_nodes[start]};
    while (!queue.empty()) {
        BoardNode* const current = queue.front();
        queue.pop_front();
        if (current->id == goal) {
            m_path.clear();
            // The parents lead from the goal back to the start, whose parent is null. Inserting at
            // the front turns this into start-to-goal order. The path holds ids, not pointers into
            // m_nodes.
            for (const BoardNode* step = current; step; step = step->parent)
                m_path.insert(m_path.begin(), step->id);
            return true;
        }
        for (const uint8_t l : current->links) {
            const BoardLink& link = m_links[l];
            if (!link.lit)
                continue;
            BoardNode& other = m_nodes[link.ends[0] != current->id ? link.ends[0] : link.ends[1]];
            if (other.visited)
                continue;
            other.parent = current;
            other.visited = true;
            queue.push_back(&other);
        }
    }
    return false;
}

void w4_z06_n061::OnBallVideoEnd(tavik::Resource*)
{
    // Only a roll in progress has a next segment.
    if (m_nodes.empty() || m_targetNode == kNoNode || m_pathCursor >= m_path.size())
        return;
    // The ball now rests at the entry the cursor pointed to. For a path 3, 7, 9 the cursor starts
    // at 1 while the ball rolls 3 to 7. The first end selects 7 and sets the cursor to 2,
    // OnStepFrame rolls 7 to 9, and the second end sets it to 3, the path's size, which finishes
    // the move.
    m_selectedNode = m_path[m_pathCursor];
    ++m_pathCursor;
    if (m_pathCursor < m_path.size()) {
        // The next segment starts from the frame signal instead of from inside the ball video's
        // own end signal.
        EnableConnection(EngineGetSignalDoFrame(), this, &w4_z06_n061::OnStepFrame);
        return;
    }
    HideHighlights();
    ClearSearch();
    SetAllNodesEnabled(true);
    // Forgetting the pick lets OnNodeClick accept a new ball, and makes later video ends return at
    // the top.
    ForgetPick();
    SoundPlay(m_sounds[SOUND_ARRIVED]);
    SoundStop(m_sounds[SOUND_ROLL]);
}

void w4_z06_n061::OnStepFrame(uint32_t, uint32_t)
{
    // Disabled before anything else, so that each enabling gives one step even when the test below
    // returns early.
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z06_n061::OnStepFrame);
    if (m_nodes.empty() || m_selectedNode == kNoNode || m_pathCursor >= m_path.size())
        return;
    MoveBall(m_selectedNode, m_path[m_pathCursor]);
}

// --- The door and the button -------------------------------------------------

void w4_z06_n061::OnButtonClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    VideoPlay(m_resetButton_panel_state);
    // The button stays off while the door moves or a submission is being answered. OnDoorVideoEnd
    // turns it on again.
    GeometryEnable(m_resetButton_panel, false);
    if (!m_isOpen) {
        m_isOpen = true;
        // The last deal is drawn while the door still covers the board.
        ShowBalls();
        VideoPlay(m_door_panel_state[0]);
        return;
    }
    // The order matters: CheckArrangement may record what it is given, so it must see only
    // arrangements that passed the sums. A newly recorded one returns false as well and ends in
    // the refused sound like a wrong one.
    if (IsArrangementValid() && CheckArrangement()) {
        EnableAmuletButton(false);
        InterpolatorPlay(m_success_interpolator);
        return;
    }
    SoundPlay(m_sounds[SOUND_REFUSED]);
}

void w4_z06_n061::OnDoorVideoEnd(tavik::Resource*)
{
    // Tested first, because a player who is leaving must not get the button or the markers back.
    if (m_isLeaving) {
        ContextChange(m_goBackWorld, m_goBackZone, m_goBackNode);
        return;
    }
    GeometryEnable(m_resetButton_panel, true);
    if (m_isOpen) {
        // The door waits, hidden, on the first frame of its closing video.
        SetAllNodesEnabled(true);
        PanelSetState(m_door_panel, m_door_panel_state[1]);
        GeometrySetVisibility(m_door_panel, false);
    } else {
        PanelSetState(m_door_panel, m_door_panel_state[0]);
    }
}

void w4_z06_n061::OnCloseSoundEnd(tavik::Resource*)
{
    // Cleared before the closing video plays, since OnDoorVideoEnd uses m_isOpen to tell a
    // finished opening from a finished closing.
    m_isOpen = false;
    SetAllNodesEnabled(false);
    ShuffleBalls();
    ForgetPick();
    GeometrySetVisibility(m_door_panel, true);
    VideoPlay(m_door_panel_state[1]);
}

// --- Submissions -------------------------------------------------------------

uint32_t w4_z06_n061::TipColour(uint32_t tip) const { return w4::board::BallColour(m_nodes[w4::board::kTips[tip]].ball); }

bool w4_z06_n061::IsArrangementValid() const
{
    if (m_nodes.empty())
        return false;
    // These positions are tested through occupied, because a ball that left or passed one leaves
    // its number there.
    for (const uint8_t n : w4::board::kMustBeEmpty)
        if (m_nodes[n].occupied)
            return false;
    for (const auto& triangle : w4::board::kTriangles) {
        uint32_t sum = 0;
        for (const uint8_t n : triangle)
            sum += w4::board::BallColour(m_nodes[n].ball);
        // With the codes listed in GenerateGoodSolution, 1 + 10 + 100 gives 111 and 2 + 20 + 200
        // gives 222: one ball of each code from a single family. A mix such as 1 + 10 + 200 gives
        // 211 and is refused.
        if (sum != 111 && sum != 222)
            return false;
    }
    return true;
}

bool w4_z06_n061::TipsMatch(const uint8_t (&codes)[w4::board::kTipCount]) const
{
    if (m_nodes.empty())
        return false;
    for (uint32_t j = 0; j < w4::board::kTipCount; ++j)
        if (TipColour(j) != codes[j])
            return false;
    return true;
}

// The count is one byte of saved state that indexes a table of ten rows: a
// larger value, from a damaged save or another writer, reads as ten.
uint8_t w4_z06_n061::ReadRecordedCount()
{
    uint8_t count = 0;
    VariableGetValue(m_numGoodSolutionsByPlayer_variable, count);
    return std::min(count, w4::board::kRecordedRows);
}

void w4_z06_n061::ReadRecordedRow(uint32_t row)
{
    for (uint32_t j = 0; j < w4::board::kTipCount; ++j)
        VariableGetValue(m_possibleSolutions_variable[row][j], m_possibleSolutions[row][j]);
}

bool w4_z06_n061::CheckArrangement()
{
    // With the key visited, a match is the only way to win, and a miss is not recorded.
    if (m_isCorvathKeyVisited) {
        if (!TipsMatch(m_goodSolution))
            return false;
        VariableSetValue(m_isPuzzleSolved_variable, true);
        SetAllNodesEnabled(false);
        GeometryEnable(m_resetButton_panel, false);
        return true;
    }
    m_numGoodSolutionsByPlayer = ReadRecordedCount();
    // A full table takes no further row. This test also keeps the row index used below inside the
    // array.
    if (m_numGoodSolutionsByPlayer >= w4::board::kRecordedRows)
        return false;
    for (uint32_t i = 0; i < m_numGoodSolutionsByPlayer; ++i)
        if (TipsMatch(m_possibleSolutions[i]))
            return false;
    const uint32_t row = m_numGoodSolutionsByPlayer;
    for (uint32_t j = 0; j < w4::board::kTipCount; ++j) {
        // The codes go up to 200, so they fit the byte they are stored in.
        m_possibleSolutions[row][j] = static_cast<uint8_t>(TipColour(j));
        VariableSetValue(m_possibleSolutions_variable[row][j], m_possibleSolutions[row][j]);
    }
    ++m_numGoodSolutionsByPlayer;
    // The count is saved after the row it covers, so it never includes a row that has not been
    // written.
    VariableSetValue(m_numGoodSolutionsByPlayer_variable, m_numGoodSolutionsByPlayer);
    return false;
}

void w4_z06_n061::OnSuccessValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    float v = 0.0f;
    // A value that does not convert to a float is ignored, and the fade keeps its last state.
    if (!InterpolatedFloat(value, v))
        return;
    GeometrySetBlendAlpha(m_success_white, v);
    // The balls fade out as the white fades in: at 0.25 the white has alpha 0.25 and the balls
    // 0.75.
    for (ResPtr& ball : m_ball_panel)
        GeometrySetBlendAlpha(ball, 1.0f - v);
    // The fade counts as complete just above 0.99, so the ending does not depend on the
    // interpolator delivering exactly 1.
    if (v <= 0.99f)
        return;
    // Disconnected first, so that further values of the same fade cannot change the context a
    // second time.
    DisableConnection(InterpolatorGetSignalValueChanged(m_success_interpolator), this,
                      &w4_z06_n061::OnSuccessValueChanged);
    GeometrySetBlendAlpha(m_success_white, 1.0f);
    m_isLeaving = true;
    SetAllNodesEnabled(false);
    ShuffleBalls();
    ForgetPick();
    ContextChange(m_goBackWorld, m_goBackZone, m_goBackNode);
}

// --- Input -------------------------------------------------------------------

void w4_z06_n061::OnMouse(const tavik::MouseEvent& event)
{
    if (event.m_Button != tavik::MouseEvent::BUTTON_RIGHT || event.m_State != tavik::MouseEvent::STATE_PRESSED)
        return;
    // Turned off at once, so that a second press cannot start the exit again while the door is
    // closing.
    DisableMouse();
    EnableAmuletButton(false);
    GeometryEnable(m_resetButton_panel, false);
    if (m_isOpen) {
        // The door closes when the sound ends, and the node is left when the
        // door has closed.
        m_isLeaving = true;
        // This goes the way of a refused submission: the sound's stop runs OnCloseSoundEnd, the
        // closing video plays, and OnDoorVideoEnd sees m_isLeaving and changes the context.
        SoundPlay(m_sounds[SOUND_REFUSED]);
        return;
    }
    const AiUserControls* const controls = FindUserControls();
    if (!controls || controls->GetMode() != AiUserControls::GAME_MODE_PICTURE_DEVICE_STATIC)
        ContextChange(m_goBackWorld, m_goBackZone, m_goBackNode);
}

void w4_z06_n061::DisableMouse() { DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w4_z06_n061::OnMouse); }

void w4_z06_n061::EnableMouse() { EnableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w4_z06_n061::OnMouse); }

// Raising the last argument is the refusal itself; the destination arguments are left untouched.
void w4_z06_n061::OnBackRequest(uint32_t&, uint32_t&, uint32_t&, uint32_t& refusals) { ++refusals; }

void w4_z06_n061::OnKey(const tavik::KeyEvent& event)
{
    if (event.m_Key == kKeyM)
        GenerateGoodSolution();
}

// --- The key -----------------------------------------------------------------

bool w4_z06_n061::IsNewSolution(const uint8_t (&codes)[w4::board::kTipCount])
{
    // Count and rows are read again from the saved variables instead of relying on the copies
    // loaded at activation. With nothing recorded the loop does not run and every candidate is
    // new.
    m_numGoodSolutionsByPlayer = ReadRecordedCount();
    for (uint32_t i = 0; i < m_numGoodSolutionsByPlayer; ++i) {
        ReadRecordedRow(i);
        if (std::equal(codes, codes + w4::board::kTipCount, m_possibleSolutions[i]))
            return false;
    }
    return true;
}

// A developer key: makes the key here when the key node has not shown it
// yet. Each candidate puts three tips of each family in random places; the
// key differs from every recorded arrangement.
void w4_z06_n061::GenerateGoodSolution()
{
    VariableGetValue(m_isCorvathKeyVisited_variable, m_isCorvathKeyVisited);
    if (m_isCorvathKeyVisited)
        return;
    Util::RandNum().Randomize(EngineGetCurrentFrameNumber());
    constexpr uint8_t kCodes[2][3] = {{1, 10, 100}, {2, 20, 200}};
    uint8_t candidate[w4::board::kTipCount] = {};
    // With six tips there are 20 ways to place the families and 729 ways to choose the codes,
    // 14580 candidates in all, against a table of ten rows. A clash is rare and simply draws
    // again.
    do {
        std::vector<uint8_t> pool{0, 1, 2, 3, 4, 5};
        for (uint32_t j = 0; j < w4::board::kTipCount; ++j) {
            const uint32_t index = DrawIndex(static_cast<uint32_t>(pool.size()));
            // Pool entries 0 to 2 stand for the first family and 3 to 5 for the second. Index 4 of
            // the full pool takes entry 4, so the tip gets 2, 20 or 200, and the pool keeps 0, 1,
            // 2, 3, 5. Each tip uses up one entry, so kTipCount must not exceed six. Codes may
            // repeat within a family.
            const uint8_t family = pool[index] < 3 ? 0 : 1;
            pool.erase(pool.begin() + index);
            candidate[j] = kCodes[family][DrawIndex(3)];
        }
    } while (!IsNewSolution(candidate));
    for (uint32_t j = 0; j < w4::board::kTipCount; ++j) {
        VariableSetValue(m_goodSolution_variable[j], candidate[j]);
        ConsolePrint("Solution Spot#%i is %i \n", static_cast<int>(j), static_cast<int>(candidate[j]));
    }
    m_isCorvathKeyVisited = true;
    VariableSetValue(m_isCorvathKeyVisited_variable, true);
}

} // namespace ai
