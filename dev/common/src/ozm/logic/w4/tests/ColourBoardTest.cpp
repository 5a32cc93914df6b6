// The colour-ball board: its tables, the deal, picking and rolling, the
// submissions before and after the key, the success fade and leaving.
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/ColourBoard.h>
#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z06_n061.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Console.h>
#include <ozm_tavik/InputEvents.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using namespace ai::w4::board;
using ai::ResPtr;
using Board = ai::w4_z06_n061;

constexpr const char* kState = "state.corvathkey_puzzle.";
constexpr uint32_t kSegmentFrames = 4;

std::string G(const std::string& name) { return std::string("global.") + kState + name; }
std::string Sol(uint32_t i, uint32_t j) { return "sol" + std::to_string(i) + "_" + std::to_string(j); }
std::string KeyName(uint32_t j) { return "key_" + std::to_string(j); }

KeyTable BoardKeys()
{
    const std::string n = "w4_z06_n061.";
    KeyTable keys{{"m_goBackWorld", "u32", "4"}, {"m_goBackZone", "u32", "6"}, {"m_goBackNode", "u32", "60"}};
    for (uint32_t b = 0; b < kBallCount; ++b)
        keys.push_back({"m_ball_panel[" + std::to_string(b) + "]", "string", n + "ball" + std::to_string(b)});
    for (uint32_t b = 0; b < kBallCount; ++b)
        keys.push_back({"m_ball_panel_state[" + std::to_string(b) + "]", "string", n + "roll" + std::to_string(b)});
    for (uint32_t k = 0; k < kKeyframeCount; ++k)
        keys.push_back({"m_ball_panel_kf[" + std::to_string(k) + "]", "string", n + "roll0.k" + std::to_string(k)});
    for (uint32_t m = 0; m < kNodeCount; ++m)
        keys.push_back({"m_node_panel[" + std::to_string(m) + "]", "string", n + "m" + std::to_string(m)});
    for (uint32_t l = 0; l < kLinkCount; ++l)
        keys.push_back({"m_link_panel[" + std::to_string(l) + "]", "string", n + "l" + std::to_string(l)});
    keys.push_back({"m_door_panel", "string", n + "door"});
    keys.push_back({"m_door_panel_state[0]", "string", n + "door.states.open"});
    keys.push_back({"m_door_panel_state[1]", "string", n + "door.states.close"});
    keys.push_back({"m_resetButton_panel", "string", n + "reset"});
    keys.push_back({"m_resetButton_panel_state", "string", n + "reset.states.push"});
    keys.push_back({"m_numGoodSolutionsByPlayer_variable", "string", G("count")});
    for (uint32_t i = 0; i < kRecordedRows; ++i)
        for (uint32_t j = 0; j < kTipCount; ++j)
            keys.push_back({"m_possibleSolutions_variable[" + std::to_string(i) + "][" + std::to_string(j) + "]",
                            "string", G(Sol(i, j))});
    for (uint32_t j = 0; j < kTipCount; ++j)
        keys.push_back({"m_goodSolution_variable[" + std::to_string(j) + "]", "string", G(KeyName(j))});
    keys.push_back({"m_isCorvathKeyVisited_variable", "string", G("visited")});
    keys.push_back({"m_isPuzzleSolved_variable", "string", G("solved")});
    keys.push_back({"m_success_white", "string", n + "white"});
    keys.push_back({"m_success_interpolator", "string", n + "fade"});
    for (uint32_t s = 0; s < 5; ++s)
        keys.push_back({"m_sounds[" + std::to_string(s) + "]", "string", "global.sound.board" + std::to_string(s)});
    return keys;
}

// The raw draws that deal `balls` (the ball of each start position in id
// order) from the deal's ordered pool.
std::vector<float> DealOf(const std::vector<uint8_t>& balls)
{
    std::vector<uint8_t> pool(kBallCount);
    for (uint32_t b = 0; b < kBallCount; ++b)
        pool[b] = static_cast<uint8_t>(b);
    std::vector<float> raw;
    for (const uint8_t ball : balls) {
        const auto at = std::find(pool.begin(), pool.end(), ball);
        raw.push_back((static_cast<float>(at - pool.begin()) + 0.5f) / static_cast<float>(pool.size()));
        pool.erase(at);
    }
    return raw;
}

// A deal in which every triangle, once its spoke's ball and its own are
// moved up to the tip, holds one family's three colours: the tips then show
// 20, 1, 20, 1, 20, 1.
const std::vector<uint8_t> kSolvableDeal{0, 3, 6, 9, 12, 15, 1, 4, 7, 10, 13, 16, 2, 5, 8, 11, 14, 17};
constexpr uint8_t kSolvableKey[kTipCount] = {20, 1, 20, 1, 20, 1};

class ColourBoardTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n021");
        ai::InitAi_w4();
        // Sounds play on for a minute, so that the tests can count them.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        ContextTable global("global");
        global.Add(std::string(kState) + "count", "variable", {{"type", "u8"}})
            .Add(std::string(kState) + "visited", "variable", {{"type", "bool"}})
            .Add(std::string(kState) + "solved", "variable", {{"type", "bool"}});
        for (uint32_t i = 0; i < kRecordedRows; ++i)
            for (uint32_t j = 0; j < kTipCount; ++j)
                global.Add(std::string(kState) + Sol(i, j), "variable", {{"type", "u8"}});
        for (uint32_t j = 0; j < kTipCount; ++j)
            global.Add(std::string(kState) + KeyName(j), "variable", {{"type", "u8"}});
        for (uint32_t s = 0; s < 5; ++s)
            global.Add("sound.board" + std::to_string(s), "sound");
        Describe(global);
        std::string keyframes;
        for (uint32_t k = 0; k < kKeyframeCount; ++k)
            keyframes += "k" + std::to_string(k) + ":" + std::to_string(k * kSegmentFrames) + " ";
        ContextTable board("w4_z06_n061");
        for (uint32_t b = 0; b < kBallCount; ++b)
            board.Add("ball" + std::to_string(b), "panel", {{"states", "rest:1"}})
                .Add("roll" + std::to_string(b), "video",
                     {{"frames", std::to_string(kKeyframeCount * kSegmentFrames + 1)},
                      {"rate", "250"},
                      {"keyframes", keyframes}});
        for (uint32_t m = 0; m < kNodeCount; ++m)
            board.Add("m" + std::to_string(m), "geometry");
        for (uint32_t l = 0; l < kLinkCount; ++l)
            board.Add("l" + std::to_string(l), "geometry");
        board.Add("door", "panel", {{"states", "open:4 close:4"}})
            .Add("reset", "panel", {{"states", "push:2"}})
            .Add("white", "geometry")
            .Add("fade", "interpolator", {{"duration", "100"}})
            .Add("node", "ai", {{"class", "w4_z06_n061"}, {"init", InitFile(BoardKeys()).Text()}});
        Describe(board);
        Describe(ContextTable("w4_z06_n060"));
        GetJournal().Start();
        m_scripted = std::make_unique<ScriptedDraws>();
    }
    void TearDown() override
    {
        m_scripted.reset();
        GetJournal().Stop();
        Bench::TearDown();
    }

    // Enters the board with the deal scripted; the door stays closed.
    void EnterBoard(const std::vector<uint8_t>& deal = kSolvableDeal)
    {
        const std::vector<float> raw = DealOf(deal);
        for (const float r : raw)
            m_draws().Add({r});
        Enter("w4_z06_n061");
        Step();
    }
    // Opens the door over the deal and waits until it has opened.
    void OpenDoor()
    {
        ClickDirect("w4_z06_n061.reset");
        ASSERT_TRUE(RunUntil([] { return Enabled(Marker(1)); }, 60));
    }
    static Board& Node() { return Logic<Board>("w4_z06_n061.node"); }
    static std::string Marker(uint32_t n) { return "w4_z06_n061.m" + std::to_string(n); }
    static bool Visible(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsVisible(handle);
    }
    static bool Enabled(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsEnable(handle);
    }
    // The markers and channels now shown.
    static std::pair<std::set<uint32_t>, std::set<uint32_t>> Shown()
    {
        std::set<uint32_t> nodes, links;
        for (uint32_t n = 0; n < kNodeCount; ++n)
            if (Visible(Marker(n)))
                nodes.insert(n);
        for (uint32_t l = 0; l < kLinkCount; ++l)
            if (Visible("w4_z06_n061.l" + std::to_string(l)))
                links.insert(l);
        return {nodes, links};
    }
    // Rolls the ball on `from` to `to` and waits for it to arrive; the route taken.
    std::vector<uint8_t> Roll(uint32_t from, uint32_t to)
    {
        ClickDirect(Marker(from));
        ClickDirect(Marker(to));
        const std::vector<uint8_t> path = Node().GetPath();
        EXPECT_TRUE(RunUntil([] { return Node().GetTargetNode() == Board::kNoNode; }, 200)) << from << "->" << to;
        return path;
    }
    // Moves the spokes' and the triangles' balls up to the tips.
    void FillTips()
    {
        for (uint32_t k = 0; k < 6; ++k) {
            Roll(4 * k + 2, 4 * k + 3);
            Roll(4 * k + 1, 4 * k + 2);
        }
    }
    void SetKey(const uint8_t (&key)[kTipCount])
    {
        for (uint32_t j = 0; j < kTipCount; ++j)
            ai::VariableSetValue(ResPtr(G(KeyName(j)).c_str()), key[j]);
        ai::VariableSetValue(ResPtr(G("visited").c_str()), true);
    }
    static void SecondButton()
    {
        MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_PRESSED);
    }
    static void SoundEnds(uint32_t s)
    {
        ResPtr sound(("global.sound.board" + std::to_string(s)).c_str());
        ai::SoundGetSignalStop(sound).Emit(sound.GetPtr());
    }
    // Submits and lets the refusal close the door over a new deal.
    void SubmitRefused(const std::vector<uint8_t>& nextDeal = kSolvableDeal)
    {
        ClickDirect("w4_z06_n061.reset");
        EXPECT_EQ(1u, SoundInstances("global.sound.board4"));
        for (const float r : DealOf(nextDeal))
            m_draws().Add({r});
        SoundEnds(4);
        EXPECT_FALSE(Node().IsOpen());
        Run(20);
    }
    static std::string ConsoleText()
    {
        const tavik::ConsolePage* page = tavik::Console::GetSingletonInstance()->GetPage(ai::ConsoleGetActivePage());
        std::string text;
        if (page)
            for (auto line = page->GetText().Begin(); line != page->GetText().End(); ++line)
                text += std::string(line->c_str()) + "\n";
        return text;
    }

    // Made once the bench has reset the draw hook.
    std::unique_ptr<ScriptedDraws> m_scripted;
    ScriptedDraws& m_draws() { return *m_scripted; }
};

TEST(ColourBoardTables, LinksMovesAndColoursAgree)
{
    // Each channel is listed by its two ends and by no other position.
    for (uint32_t l = 0; l < kLinkCount; ++l)
        for (uint32_t n = 0; n < kNodeCount; ++n) {
            const auto& list = kNodeLinks[n];
            const bool listed = std::find(list.links.begin(), list.links.begin() + list.count, l) !=
                                list.links.begin() + list.count;
            EXPECT_EQ(listed, kLinkEnds[l][0] == n || kLinkEnds[l][1] == n) << "link " << l << " node " << n;
        }
    // One key frame per direction of each channel, all different; a
    // position rests on the key frame of one of its own moves.
    std::set<uint32_t> keyframes;
    for (const auto& ends : kLinkEnds) {
        keyframes.insert(MoveKeyframe(ends[0], ends[1]));
        keyframes.insert(MoveKeyframe(ends[1], ends[0]));
    }
    EXPECT_EQ(kKeyframeCount, keyframes.size());
    EXPECT_EQ(kKeyframeCount - 1, *keyframes.rbegin());
    for (uint32_t n = 0; n < kNodeCount; ++n) {
        bool own = false;
        for (const Move& move : kMoves)
            own = own || (move.from == n && move.keyframe == kRestingKeyframe[n]);
        EXPECT_TRUE(own) << n;
    }
    EXPECT_EQ(0, MoveKeyframe(3, 7));
    EXPECT_EQ(66, MoveKeyframe(1, 24));
    EXPECT_EQ(5, MoveKeyframe(0, 5));
    // Colours: three balls a colour; one family sums to 111, the other to 222.
    EXPECT_EQ(111u, BallColour(0) + BallColour(3) + BallColour(6));
    EXPECT_EQ(222u, BallColour(9) + BallColour(12) + BallColour(15));
    EXPECT_EQ(100u, BallColour(2));
    EXPECT_EQ(200u, BallColour(17));
    EXPECT_EQ(0u, BallColour(18));
    EXPECT_EQ(0u, BallColour(kNoBall));
    EXPECT_EQ(18, std::count(kStartOccupied.begin(), kStartOccupied.end(), true));
}

TEST_F(ColourBoardTest, DealsFromTheSharedGeneratorInPositionOrder)
{
    EnterBoard();
    EXPECT_EQ(kBallCount, m_draws().TakenFromShared());
    std::vector<uint8_t> dealt;
    for (const auto& node : Node().GetNodes()) {
        EXPECT_EQ(kStartOccupied[node.id], node.occupied) << int(node.id);
        if (node.occupied)
            dealt.push_back(node.ball);
    }
    EXPECT_EQ(kSolvableDeal, dealt);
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
    EXPECT_EQ(0u, Variable<uint8_t>(G("count")));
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
        for (uint32_t n = 0; n < kNodeCount; ++n)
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
    EXPECT_EQ(Board::kNoNode, Node().GetSelectedNode());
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
        return std::to_string(MoveKeyframe(from, to) * kSegmentFrames);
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
    std::vector<uint8_t> sorted(kBallCount);
    for (uint32_t b = 0; b < kBallCount; ++b)
        sorted[b] = static_cast<uint8_t>(b);
    SubmitRefused(sorted);
    // The door closes over the new deal and opens again to the button.
    EXPECT_TRUE(Visible("w4_z06_n061.door"));
    EXPECT_FALSE(Enabled(Marker(1)));
    OpenDoor();
    FillTips();
    EXPECT_FALSE(Node().IsArrangementValid());
    SubmitRefused();
    EXPECT_EQ(0u, Variable<uint8_t>(G("count")));
}

TEST_F(ColourBoardTest, BeforeTheKeyEachNewArrangementIsRecordedOnce)
{
    EnterBoard();
    OpenDoor();
    FillTips();
    SubmitRefused();
    EXPECT_EQ(1u, Variable<uint8_t>(G("count")));
    for (uint32_t j = 0; j < kTipCount; ++j)
        EXPECT_EQ(kSolvableKey[j], Variable<uint8_t>(G(Sol(0, j)))) << j;
    OpenDoor();
    FillTips();
    SubmitRefused();
    EXPECT_EQ(1u, Variable<uint8_t>(G("count")));
    EXPECT_FALSE(Variable<bool>(G("solved")));
}

TEST_F(ColourBoardTest, TheRecordedCountIsHeldToTheTable)
{
    // A count past the table's ten rows reads as ten: nothing is recorded
    // and no row past the table is read or written.
    ai::VariableSetValue(ResPtr(G("count").c_str()), uint8_t{200});
    EnterBoard();
    OpenDoor();
    FillTips();
    SubmitRefused();
    EXPECT_EQ(200u, Variable<uint8_t>(G("count")));
    EXPECT_EQ(0u, Variable<uint8_t>(G(Sol(0, 0))));
    // Ten recorded: the M key still finds a key that none of them is.
    ai::VariableSetValue(ResPtr(G("count").c_str()), uint8_t{10});
    Key(ai::INPUT_CATEGORY_ALWAYS, 22);
    EXPECT_TRUE(Variable<bool>(G("visited")));
}

TEST_F(ColourBoardTest, TheWrongKeyIsRefusedAndTheRightOneSolves)
{
    const uint8_t wrong[kTipCount] = {1, 20, 1, 20, 1, 20};
    SetKey(wrong);
    EnterBoard();
    OpenDoor();
    FillTips();
    SubmitRefused();
    EXPECT_FALSE(Variable<bool>(G("solved")));
    EXPECT_EQ(0u, Variable<uint8_t>(G("count")));
    Step();
    SetKey(kSolvableKey);
    Enter("w4_z06_n060");
    for (const float r : DealOf(kSolvableDeal))
        m_draws().Add({r});
    Enter("w4_z06_n061");
    Step();
    OpenDoor();
    FillTips();
    GetJournal().Take("request");
    ClickDirect("w4_z06_n061.reset");
    EXPECT_TRUE(Variable<bool>(G("solved")));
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
    const uint8_t recorded[kTipCount] = {1, 1, 1, 2, 2, 2};
    for (uint32_t j = 0; j < kTipCount; ++j)
        ai::VariableSetValue(ResPtr(G(Sol(0, j)).c_str()), recorded[j]);
    ai::VariableSetValue(ResPtr(G("count").c_str()), uint8_t{1});
    EnterBoard();
    const std::string before = ConsoleText();
    // Candidate 1: families 0,0,0,1,1,1 with colour draw 0: the recorded row.
    // Candidate 2: the same places, the last tip's colour draw 2.
    m_draws().Add({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    m_draws().Add({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.9f});
    Key(ai::INPUT_CATEGORY_ALWAYS, 22);
    const uint8_t expected[kTipCount] = {1, 1, 1, 2, 2, 200};
    for (uint32_t j = 0; j < kTipCount; ++j)
        EXPECT_EQ(expected[j], Variable<uint8_t>(G(KeyName(j)))) << j;
    EXPECT_TRUE(Variable<bool>(G("visited")));
    const std::string text = ConsoleText().substr(before.size());
    EXPECT_NE(std::string::npos, text.find("Solution Spot#0 is 1")) << text;
    EXPECT_NE(std::string::npos, text.find("Solution Spot#5 is 200")) << text;
    // Once the key exists the key does nothing.
    ai::VariableSetValue(ResPtr(G(KeyName(0)).c_str()), uint8_t{10});
    Key(ai::INPUT_CATEGORY_ALWAYS, 22);
    EXPECT_EQ(10u, Variable<uint8_t>(G(KeyName(0))));
}

} // namespace
} // namespace ai_bench
