/*
 * Drives the irrigation model through a small node and checks how device changes alter the
 * streams, how values travel between the model and the global variables, and where the chariot's
 * snap sends its video. A puzzle written to the globals reaches the model on activation and goes
 * back on deactivation or pause. The tests therefore set the globals first, activate, and then
 * change a device.
 */
#include "IrrigationScene.h"

#include <ozm_ai_w4/w4_irrigation.h>

#include <ozm_ai_tavik/AiSaveGame.h>

#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kIrrigationNode = "w4_z02_n150";

// Gives the model's streams in the format of Puzzle::streams, where index s - 1 holds stream s, so
// both can be compared as plain text.
std::string Streams(const ai::w4_irrigation& model)
{
    std::string streams;
    for (uint32_t s = 1; s <= 9; ++s)
        streams += model.GetRuisseauState(s) ? '1' : '0';
    return streams;
}

class IrrigationTest : public IrrigationBench {
protected:
    // The node must be described before it is entered, since entering creates and activates the
    // logic. Globals set before this call are therefore what the model starts with.
    ai::w4_irrigation& EnterModel(const std::string& text = InitFile(IrrigationKeys()).Text())
    {
        ContextTable node(kIrrigationNode);
        node.Add("chariot", "panel", {{"states", "run:300"}})
            .Add("logic", "ai", {{"class", "w4_irrigation"}, {"init", text}});
        Describe(node);
        Enter(kIrrigationNode);
        return Logic<ai::w4_irrigation>(std::string(kIrrigationNode) + ".logic");
    }
};

TEST_F(IrrigationTest, ReadsItsKeysInOrderWithTheStreamDefaults)
{
    // The log has to exist before the node is entered, because the keys are read while the logic
    // is being set up.
    KeyLog log;
    ai::w4_irrigation& model = EnterModel();
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(IrrigationKeys()));
    // Only the devices need naming: the streams have their default names.
    SetPuzzle({{0, 0, 0, 0, 0}, "101010101"});
    // Kept in a named table because both iterators below must come from the same container. The
    // first five entries are the devices, as IrrigationKeys() adds them before the streams.
    const KeyTable all = IrrigationKeys();
    const KeyTable devices(all.begin(), all.begin() + 5);
    ReadInit(model, InitFile(devices).Text());
    model.OnActivate();
    EXPECT_EQ("101010101", Streams(model));
}

// Each rule from a loaded puzzle: devices (1, 2, block, 3, 4) and streams
// before, the change, the streams after.
TEST_F(IrrigationTest, TheFlowRulesRecomputeTheStreamsFromTheDevices)
{
    ai::w4_irrigation& model = EnterModel();
    using Model = ai::w4_irrigation;
    struct Case {
        const char* what;
        Puzzle before;
        std::function<void(Model&)> change;
        const char* after;
    };
    // With water in stream 3, block 0 feeds streams 5 and 6, block 1 feeds 4, 5 and 6, and block 2
    // feeds 4 and 5. Water in stream 1 or 4 feeds 7 and 8, and also 9 while device 1 is 0.
    // Example: device 3 to 1 with block 0 turns "110000000" into "111011111": 3 fills, 4 stays
    // dry, 5 and 6 fill, and stream 1 feeds 7 to 9.
    const Case cases[] = {
        // The update's first step sees stream 4 as it was before the split.
        {"device 3 to 2, block 2, stream 4 dry", {{0, 0, 2, 0, 0}, "100000000"}, [](Model& m) { m.SetDevice3State(2); },
         "011110000"},
        {"the next update then feeds 7 and 8", {{0, 0, 2, 0, 0}, "011110000"}, [](Model& m) { m.UpdateRuisseaux(); },
         "011110111"},
        {"device 3 to 0", {{1, 0, 1, 2, 0}, "011111000"}, [](Model& m) { m.SetDevice3State(0); }, "110111110"},
        {"device 3 to 1 splits by the block", {{0, 0, 0, 0, 0}, "110000000"}, [](Model& m) { m.SetDevice3State(1); },
         "111011111"},
        {"an unknown device-3 state keeps 1 and 3", {{0, 0, 0, 0, 0}, "000000000"},
         [](Model& m) { m.SetDevice3State(7); }, "010000000"},
        // A block change while the river is dry: 4 to 6 dry, no update.
        {"block 1 on a dry river", {{0, 0, 0, 0, 0}, "100111111"}, [](Model& m) { m.SetDevice2BlockState(1); },
         "100000111"},
        {"block 0", {{0, 0, 2, 0, 0}, "011110000"}, [](Model& m) { m.SetDevice2BlockState(0); }, "011011000"},
        {"block 1", {{0, 0, 0, 0, 0}, "001011000"}, [](Model& m) { m.SetDevice2BlockState(1); }, "001111111"},
        {"block 2", {{1, 0, 0, 0, 0}, "001011000"}, [](Model& m) { m.SetDevice2BlockState(2); }, "001110110"},
        {"an unknown block keeps 4 and 6", {{0, 0, 0, 0, 0}, "001001000"}, [](Model& m) { m.SetDevice2BlockState(9); },
         "001011000"},
        {"device 1 closes stream 9", {{0, 0, 0, 0, 0}, "100000111"}, [](Model& m) { m.SetDevice1State(1); },
         "100000110"},
        {"device 1 opens it from stream 4", {{1, 0, 0, 0, 0}, "000100110"}, [](Model& m) { m.SetDevice1State(0); },
         "000100111"},
        {"no water keeps 9 dry", {{0, 0, 0, 0, 0}, "000000000"}, [](Model& m) { m.SetDevice1State(1); }, "000000000"},
        {"an unknown device 1 keeps 9", {{0, 0, 0, 0, 0}, "100000110"}, [](Model& m) { m.SetDevice1State(2); },
         "100000110"},
        {"device 2 changes no stream", {{0, 0, 1, 0, 0}, "101010101"}, [](Model& m) { m.SetDevice2State(4); },
         "101010101"},
        {"device 4 changes no stream", {{0, 0, 1, 0, 0}, "101010101"}, [](Model& m) { m.SetDevice4State(1); },
         "101010101"},
    };
    // One model serves all rows; activating it again replaces what the previous row left behind.
    for (const Case& c : cases) {
        SetPuzzle(c.before);
        model.OnActivate();
        c.change(model);
        EXPECT_EQ(c.after, Streams(model)) << c.what;
    }
    // Stream 2 only ever becomes true.
    SetPuzzle({{0, 0, 0, 0, 0}, "010000000"});
    model.OnActivate();
    for (uint32_t state : {0u, 1u, 2u, 5u})
        model.SetDevice3State(state);
    EXPECT_TRUE(model.GetRuisseauState(2));
}

TEST_F(IrrigationTest, DeactivationWritesBackWhatWasReadAndThePauseTakesTheSavePoint)
{
    // These streams break the flow rules on purpose: block 1 would also fill stream 5, which is
    // dry here. A recomputation during activation or deactivation would show up as a difference.
    const Puzzle puzzle{{2, 200, 1, 2, 1}, "011101011"};
    SetPuzzle(puzzle);
    ai::w4_irrigation& model = EnterModel();
    // 200 does not fit a signed 8-bit value, so this also shows that the state is read as
    // unsigned.
    EXPECT_EQ(200u, model.GetDevice2State());
    model.OnDesactivate();
    EXPECT_EQ(puzzle.devices, ReadPuzzle().devices);
    EXPECT_EQ(puzzle.streams, ReadPuzzle().streams);
    // Device states are kept as 8-bit values.
    model.SetDevice4State(0x105);
    // Device 3 at 0 fills stream 1 and dries 3, leaves 4 to 6 alone, and feeds 7 and 8. Device 1
    // is at 2, an unknown state, so 9 keeps its water: "011101011" becomes "110101111".
    model.SetDevice3State(0);
    const uint32_t points = ai::AiSaveGame::GetInstance().GetSavePointCount();
    model.ResPause();
    EXPECT_EQ(points + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    EXPECT_EQ(5u, ReadPuzzle().devices[kDevice4]);
    EXPECT_EQ(0u, ReadPuzzle().devices[kDevice3]);
    EXPECT_EQ("110101111", ReadPuzzle().streams);
    model.ResResume();
}

TEST_F(IrrigationTest, AnUnnamedDeviceVariableFailsTheActivationWithItsName)
{
    ai::w4_irrigation& model = EnterModel();
    // The node is entered with the full key set and the shorter text is read afterwards, so the
    // exception comes from the explicit activation below and not from entering.
    ReadInit(model, InitFile(IrrigationKeys()).Omit("m_IrrigationDevice1State_variable").Text());
    EXPECT_THROW(model.OnActivate(), oxa::Exception);
}

// A chariot that notes the states its snap gives it.
class NotingChariot : public ai::w4_irrigation_chariot {
public:
    void SetChariotState(uint8_t state) override { states.push_back(state); }
    std::vector<uint32_t> states;
};

TEST_F(IrrigationTest, TheSnapRunsTheVideoToTheClosestStopFromItsWholeCurrentFrame)
{
    EnterModel();
    ResPtr panel("w4_z02_n150.chariot");
    ResPtr video("w4_z02_n150.chariot.states.run");
    ResPtr rail;
    ai::PanelSetState(panel, video);
    // 300 frames: stops at 1, 149 and 297.
    const uint32_t middle = 149, end = 297;
    struct Case {
        uint32_t from;
        float position;
        uint32_t target;
        uint32_t to; // 0: set at once
    };
    // The position picks the stop: below 0.25 the first, from 0.25 to 0.75 the middle, above that
    // the last. For the middle stop it also picks the direction: below 0.5 the video can only run
    // forward, from 0.5 on only backward. So frame 280 at 0.5 plays back to 149, while 280 at 0.49
    // and 30 at 0.7 have the stop behind them and set the state at once.
    const Case cases[] = {
        {1, 0.1f, 0, 0},        {40, 0.2f, 0, 1},        {280, 0.9f, 2, end},      {end, 0.8f, 2, 0},
        {299, 0.76f, 2, 0},     {20, 0.25f, 1, middle},  {middle, 0.3f, 1, 0},     {280, 0.49f, 1, 0},
        {280, 0.5f, 1, middle}, {280, 0.75f, 1, middle}, {middle, 0.6f, 1, 0},     {30, 0.7f, 1, 0},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.from) + " at " + std::to_string(c.position);
        NotingChariot chariot;
        ai::VideoGoto(video, c.from);
        ASSERT_EQ(c.from, ai::VideoGetCurrentFrame(video)) << name;
        chariot.SnapChariotOnRelease(video, rail, c.position);
        EXPECT_EQ(c.target, chariot.GetChariotTarget()) << name;
        if (c.to == 0) {
            EXPECT_EQ(std::vector<uint32_t>{c.target}, chariot.states) << name;
            EXPECT_FALSE(ai::VideoIsPlaying(video)) << name;
            continue;
        }
        // The state must not be reported before the video has reached the stop.
        EXPECT_TRUE(chariot.states.empty()) << name;
        ASSERT_TRUE(RunUntil([&] { return !chariot.states.empty(); }, 400)) << name;
        EXPECT_EQ(std::vector<uint32_t>{c.target}, chariot.states) << name;
        EXPECT_EQ(c.to, ai::VideoGetCurrentFrame(video)) << name;
        // The end handler disabled itself: the next end of the video is not
        // the chariot's.
        ai::VideoPlay(video, c.to > 5 ? c.to - 5 : c.to, c.to > 5 ? c.to : c.to + 5);
        // For the stop at 149 this replays frames 144 to 149; the stop at 1 has no five frames
        // before it, so 1 to 6 are played.
        Run(20);
        EXPECT_EQ(1u, chariot.states.size()) << name;
    }
}

} // namespace
} // namespace ai_bench
