// The colour-ball board: its tables, the deal, picking and rolling, the
// submissions before and after the key, the success fade and leaving.
#include "ColourBoardScene.h"

#include <ozm_ai_tavik/AiAmuletManager.h>

#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

namespace ai_bench {
namespace {

// The board leaves for node 60, here a node without logic.
class ColourBoardTest : public board_scene::ColourBoardScene {
protected:
    void SetUp() override
    {
        ColourBoardScene::SetUp();
        Describe(ContextTable("w4_z06_n060"));
    }
};

TEST(ColourBoardTables, LinksMovesAndColoursAgree)
{
    // Each channel is listed by its two ends and by no other position.
    for (uint32_t l = 0; l < board_scene::kLinkCount; ++l)
        for (uint32_t n = 0; n < board_scene::kNodeCount; ++n) {
            const auto& list = board_scene::kNodeLinks[n];
            const bool listed = std::find(list.links.begin(), list.links.begin() + list.count, l) !=
                                list.links.begin() + list.count;
            EXPECT_EQ(listed, board_scene::kLinkEnds[l][0] == n || board_scene::kLinkEnds[l][1] == n) << "link " << l << " node " << n;
        }
    // One key frame per direction of each channel, all different; a
    // position rests on the key frame of one of its own moves.
    std::set<uint32_t> keyframes;
    for (const auto& ends : board_scene::kLinkEnds) {
        keyframes.insert(board_scene::MoveKeyframe(ends[0], ends[1]));
        keyframes.insert(board_scene::MoveKeyframe(ends[1], ends[0]));
    }
    EXPECT_EQ(board_scene::kKeyframeCount, keyframes.size());
    EXPECT_EQ(board_scene::kKeyframeCount - 1, *keyframes.rbegin());
    for (uint32_t n = 0; n < board_scene::kNodeCount; ++n) {
        bool own = false;
        for (const board_scene::Move& move : board_scene::kMoves)
            own = own || (move.from == n && move.keyframe == board_scene::kRestingKeyframe[n]);
        EXPECT_TRUE(own) << n;
    }
    EXPECT_EQ(0, board_scene::MoveKeyframe(3, 7));
    EXPECT_EQ(66, board_scene::MoveKeyframe(1, 24));
    EXPECT_EQ(5, board_scene::MoveKeyframe(0, 5));
    // Colours: three balls a colour; one family sums to 111, the other to 222.
    EXPECT_EQ(111u, board_scene::BallColour(0) + board_scene::BallColour(3) + board_scene::BallColour(6));
    EXPECT_EQ(222u, board_scene::BallColour(9) + board_scene::BallColour(12) + board_scene::BallColour(15));
    EXPECT_EQ(100u, board_scene::BallColour(2));
    EXPECT_EQ(200u, board_scene::BallColour(17));
    EXPECT_EQ(0u, board_scene::BallColour(18));
    EXPECT_EQ(0u, board_scene::BallColour(board_scene::kNoBall));
    EXPECT_EQ(18, std::count(board_scene::kStartOccupied.begin(), board_scene::kStartOccupied.end(), true));
}

TEST_F(ColourBoardTest, DealsFromTheSharedGeneratorInPositionOrder)
{
    EnterBoard();
    EXPECT_EQ(board_scene::kBallCount, m_draws().TakenFromShared());
    std::vector<uint8_t> dealt;
    for (const auto& node : Node().GetNodes()) {
        EXPECT_EQ(board_scene::kStartOccupied[node.id], node.occupied) << int(node.id);
        if (node.occupied)
            dealt.push_back(node.ball);
    }
    EXPECT_EQ(board_scene::kSolvableDeal, dealt);
    // Closed: every marker off, the button on.
    EXPECT_TRUE(Shown().first.empty());
    EXPECT_FALSE(Enabled(Marker(1)));
    EXPECT_TRUE(Enabled("w4_z06_n061.reset"));
}

TEST_F(ColourBoardTest, PressingTheButtonClosedOpensWithoutChecking)
{
    EnterBoard();
    OpenDoor();
    EXPECT_TRUE(Node().IsOpen());
    EXPECT_EQ(0u, SoundInstances("global.sound.board4"));
    EXPECT_EQ(0u, Variable<uint8_t>(board_scene::G("count")));
    EXPECT_TRUE(Enabled("w4_z06_n061.reset"));
    EXPECT_FALSE(Visible("w4_z06_n061.door"));
}

TEST_F(ColourBoardTest, PickLightsWhatTheBallCanReach)
{
    struct Case {
        uint32_t node;
        std::set<uint32_t> nodes;
        std::set<uint32_t> links;
    };
    const Case cases[] = {
        {2, {2, 3}, {2}},
        {1, {1, 0}, {0}},
        {4, {4, 3}, {3}},
    };
    EnterBoard();
    OpenDoor();
    for (const Case& c : cases) {
        ClickDirect(Marker(c.node));
        const auto shown = Shown();
        EXPECT_EQ(c.nodes, shown.first) << c.node;
        EXPECT_EQ(c.links, shown.second) << c.node;
        for (uint32_t n = 0; n < board_scene::kNodeCount; ++n)
            EXPECT_EQ(c.nodes.count(n) == 1, Enabled(Marker(n))) << c.node << " marker " << n;
        // The picked ball clicked again is put back.
        ClickDirect(Marker(c.node));
        EXPECT_TRUE(Shown().first.empty());
        EXPECT_TRUE(Enabled(Marker(7)));
    }
    EXPECT_EQ(1u, SoundInstances("global.sound.board0"));
    EXPECT_EQ(1u, SoundInstances("global.sound.board1"));
    // An empty position picks nothing.
    ClickDirect(Marker(3));
    EXPECT_EQ(board_scene::Board::kNoNode, Node().GetSelectedNode());
}

TEST_F(ColourBoardTest, ABlockedBallShowsOnlyItself)
{
    EnterBoard();
    OpenDoor();
    Roll(4, 3);
    Roll(5, 4);
    ClickDirect(Marker(3));
    EXPECT_EQ((std::set<uint32_t>{3}), Shown().first);
    EXPECT_TRUE(Shown().second.empty());
}

TEST_F(ColourBoardTest, RollsOneSegmentPerChannelAndTakesTheFirstOfEqualRoutes)
{
    EnterBoard();
    OpenDoor();
    for (const auto& [from, to] : std::vector<std::pair<uint32_t, uint32_t>>{{6, 7}, {5, 6}, {24, 23}, {1, 24},
                                                                              {10, 11}, {9, 10}})
        Roll(from, to);
    EXPECT_EQ((std::vector<uint8_t>{4, 5, 0, 9}), Roll(4, 9));
    EXPECT_EQ((std::vector<uint8_t>{2, 1, 0}), Roll(2, 0));
    // The hub's ball to tip 3 with 1, 2, 4 and 5 empty: two routes of three
    // channels; the table's order takes the one through node 1.
    const uint8_t ball = Node().GetNodes()[0].ball;
    GetJournal().WatchVideo("w4_z06_n061.roll" + std::to_string(ball));
    EXPECT_EQ((std::vector<uint8_t>{0, 1, 2, 3}), Roll(0, 3));
    // The rolling sound stops on arrival, when the arrival sound plays.
    EXPECT_EQ(0u, SoundInstances("global.sound.board2"));
    EXPECT_EQ(1u, SoundInstances("global.sound.board3"));
    EXPECT_EQ(ball, Node().GetNodes()[3].ball);
    EXPECT_TRUE(Node().GetNodes()[3].occupied);
    EXPECT_FALSE(Node().GetNodes()[0].occupied);
    // One segment a channel, each from its own key frame.
    // One segment a channel, each played from its own move's key frame:
    // 0 to 1, 1 to 2, 2 to 3.
    const std::vector<std::string> lines = GetJournal().Take("video roll" + std::to_string(ball));
    std::vector<std::string> starts;
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i].ends_with(" play"))
            starts.push_back(lines[i - 1].substr(lines[i - 1].rfind(' ') + 1));
    const auto frame = [](uint32_t from, uint32_t to) {
        return std::to_string(board_scene::MoveKeyframe(from, to) * board_scene::kSegmentFrames);
    };
    EXPECT_EQ((std::vector<std::string>{frame(0, 1), frame(1, 2), frame(2, 3)}), starts);
    EXPECT_TRUE(Shown().first.empty());
    EXPECT_TRUE(Enabled(Marker(1)));
}

TEST_F(ColourBoardTest, ArrangementsNotWellFormedAreRefused)
{
    EnterBoard();
    OpenDoor();
    // The dealt arrangement (spokes full); the next deal puts balls 0, 1
    // and 2, all of one colour, in the first triangle.
    std::vector<uint8_t> sorted(board_scene::kBallCount);
    for (uint32_t b = 0; b < board_scene::kBallCount; ++b)
        sorted[b] = static_cast<uint8_t>(b);
    SubmitRefused(sorted);
    // The door closes over the new deal and opens again to the button.
    EXPECT_TRUE(Visible("w4_z06_n061.door"));
    EXPECT_FALSE(Enabled(Marker(1)));
    OpenDoor();
    FillTips();
    EXPECT_FALSE(Node().IsArrangementValid());
    SubmitRefused();
    EXPECT_EQ(0u, Variable<uint8_t>(board_scene::G("count")));
}

TEST_F(ColourBoardTest, BeforeTheKeyEachNewArrangementIsRecordedOnce)
{
    EnterBoard();
    OpenDoor();
    FillTips();
    SubmitRefused();
    EXPECT_EQ(1u, Variable<uint8_t>(board_scene::G("count")));
    for (uint32_t j = 0; j < board_scene::kTipCount; ++j)
        EXPECT_EQ(board_scene::kSolvableKey[j], Variable<uint8_t>(board_scene::G(board_scene::Sol(0, j)))) << j;
    OpenDoor();
    FillTips();
    SubmitRefused();
    EXPECT_EQ(1u, Variable<uint8_t>(board_scene::G("count")));
    EXPECT_FALSE(Variable<bool>(board_scene::G("solved")));
}

TEST_F(ColourBoardTest, TheRecordedCountIsHeldToTheTable)
{
    // A count past the table's ten rows reads as ten: nothing is recorded
    // and no row past the table is read or written.
    ai::VariableSetValue(ai::ResPtr(board_scene::G("count").c_str()), uint8_t{200});
    EnterBoard();
    OpenDoor();
    FillTips();
    SubmitRefused();
    EXPECT_EQ(200u, Variable<uint8_t>(board_scene::G("count")));
    EXPECT_EQ(0u, Variable<uint8_t>(board_scene::G(board_scene::Sol(0, 0))));
    // Ten recorded: the M key still finds a key that none of them is.
    ai::VariableSetValue(ai::ResPtr(board_scene::G("count").c_str()), uint8_t{10});
    Key(ai::INPUT_CATEGORY_ALWAYS, 22);
    EXPECT_TRUE(Variable<bool>(board_scene::G("visited")));
}

TEST_F(ColourBoardTest, TheWrongKeyIsRefusedAndTheRightOneSolves)
{
    const uint8_t wrong[board_scene::kTipCount] = {1, 20, 1, 20, 1, 20};
    SetKey(wrong);
    EnterBoard();
    OpenDoor();
    FillTips();
    SubmitRefused();
    EXPECT_FALSE(Variable<bool>(board_scene::G("solved")));
    EXPECT_EQ(0u, Variable<uint8_t>(board_scene::G("count")));
    Step();
    SetKey(board_scene::kSolvableKey);
    Enter("w4_z06_n060");
    for (const float r : board_scene::DealOf(board_scene::kSolvableDeal))
        m_draws().Add({r});
    Enter("w4_z06_n061");
    Step();
    OpenDoor();
    FillTips();
    GetJournal().Take("request");
    ClickDirect("w4_z06_n061.reset");
    EXPECT_TRUE(Variable<bool>(board_scene::G("solved")));
    EXPECT_FALSE(Enabled(Marker(1)));
    EXPECT_FALSE(Enabled("w4_z06_n061.reset"));
    // The fade leaves once it passes 0.99, for node 60.
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w4_z06_n060"; }, 60));
    EXPECT_EQ((std::vector<std::string>{"request w4_z06_n060"}), GetJournal().Take("request"));
}

TEST_F(ColourBoardTest, SecondButtonLeavesThroughTheDoorOrAtOnce)
{
    EnterBoard();
    // Closed: at once, and the user controls' back request is refused.
    uint32_t world = 4, zone = 6, node = 60, refusals = 0;
    ai::AiUserControls::GetInstance().m_signalExitSubnode.Emit(world, zone, node, refusals);
    EXPECT_EQ(1u, refusals);
    GetJournal().Take("request");
    SecondButton();
    EXPECT_EQ((std::vector<std::string>{"request w4_z06_n060"}), GetJournal().Take("request"));
}

TEST_F(ColourBoardTest, SecondButtonWhileOpenClosesTheDoorFirst)
{
    EnterBoard();
    OpenDoor();
    GetJournal().Take("request");
    SecondButton();
    EXPECT_TRUE(Node().IsLeaving());
    EXPECT_EQ(1u, SoundInstances("global.sound.board4"));
    SecondButton(); // the handler is off now
    EXPECT_EQ(1u, SoundInstances("global.sound.board4"));
    SoundEnds(4);
    EXPECT_TRUE(GetJournal().Take("request").empty());
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w4_z06_n060"; }, 60));
}

TEST_F(ColourBoardTest, SecondButtonIgnoredDuringFlashbacksAndInTheStaticPictureMode)
{
    EnterBoard();
    GetJournal().Take("request");
    ai::AiAmuletManager::GetInstance().m_signalFlashback.Emit();
    SecondButton();
    EXPECT_TRUE(GetJournal().Take("request").empty());
    ai::AiAmuletManager::GetInstance().m_signalEndFlashback.Emit();
    ai::AiUserControls::GetInstance().SetMode(ai::AiUserControls::GAME_MODE_PICTURE_DEVICE_STATIC);
    SecondButton();
    EXPECT_TRUE(GetJournal().Take("request").empty());
    EXPECT_FALSE(Enabled("w4_z06_n061.reset"));
}

TEST_F(ColourBoardTest, TheMKeyMakesAKeyOnlyWhenNoneExists)
{
    // One arrangement recorded; the generator's first candidate is it.
    const uint8_t recorded[board_scene::kTipCount] = {1, 1, 1, 2, 2, 2};
    for (uint32_t j = 0; j < board_scene::kTipCount; ++j)
        ai::VariableSetValue(ai::ResPtr(board_scene::G(board_scene::Sol(0, j)).c_str()), recorded[j]);
    ai::VariableSetValue(ai::ResPtr(board_scene::G("count").c_str()), uint8_t{1});
    EnterBoard();
    const std::string before = ConsoleText();
    // Candidate 1: families 0,0,0,1,1,1 with colour draw 0: the recorded row.
    // Candidate 2: the same places, the last tip's colour draw 2.
    m_draws().Add({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    m_draws().Add({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.9f});
    Key(ai::INPUT_CATEGORY_ALWAYS, 22);
    const uint8_t expected[board_scene::kTipCount] = {1, 1, 1, 2, 2, 200};
    for (uint32_t j = 0; j < board_scene::kTipCount; ++j)
        EXPECT_EQ(expected[j], Variable<uint8_t>(board_scene::G(board_scene::KeyName(j)))) << j;
    EXPECT_TRUE(Variable<bool>(board_scene::G("visited")));
    const std::string text = ConsoleText().substr(before.size());
    EXPECT_NE(std::string::npos, text.find("Solution Spot#0 is 1")) << text;
    EXPECT_NE(std::string::npos, text.find("Solution Spot#5 is 200")) << text;
    // Once the key exists the key does nothing.
    ai::VariableSetValue(ai::ResPtr(board_scene::G(board_scene::KeyName(0)).c_str()), uint8_t{10});
    Key(ai::INPUT_CATEGORY_ALWAYS, 22);
    EXPECT_EQ(10u, Variable<uint8_t>(board_scene::G(board_scene::KeyName(0))));
}

} // namespace
} // namespace ai_bench
