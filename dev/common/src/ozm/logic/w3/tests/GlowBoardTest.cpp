// The glow board: the cables plug in two frames and a delay after the
// arrival, then the rows light from the state read at the arrival.

#include "BoardScene.h"
#include "ConsoleBench.h"

#include <ozm_ai_w3/w3_z02_n202.h>

#include <gtest/gtest.h>

namespace ai_bench {
namespace {

using Board = ai::w3_z02_n202;

// Enters the board once per state and counts how many glows each row's fader holds. The order is
// Show, Plug, Lit, then Enter(kView) before the next state.
class GlowBoardTest : public rockship::ConsoleBench {
protected:
    void SetUp() override
    {
        ConsoleBench::SetUp();
        Describe(rockship::BoardNode());
    }
    // The defaults mean every console on but without power, no fuse and the selector at false, so
    // a case names only what it changes. Designated initializers must keep this order of fields.
    struct State {
        int8_t garden = 0, docking = 0, nearest = 0;
        bool gardenOn = true, dockingOn = true, nearestOn = true, fuse = false, selector = false;
    };
    // The board entered with that state, until the glows have faded in.
    Board& Show(const State& state)
    {
        // Everything is stored before EnterConsole because the board reads its state at the
        // arrival; a later change would not count for this visit.
        rockship::SetS8(rockship::Puzzle("n230_power"), state.garden);
        rockship::SetS8(rockship::Puzzle("n070_power"), state.docking);
        rockship::SetS8(rockship::Puzzle("z04n130_power"), state.nearest);
        const std::pair<const char*, bool> flags[] = {{"n230_console_is_on", state.gardenOn},
                                                      {"n070_console_is_on", state.dockingOn},
                                                      {"z04n130_console_is_on", state.nearestOn},
                                                      {"breaker_ok", state.fuse},
                                                      {"selecteur_position", state.selector}};
        for (const auto& [name, value] : flags)
            ai::VariableSetValue(ai::ResPtr(rockship::Puzzle(name).c_str()), value);
        Board& board = EnterConsole<Board>(rockship::kBoard);
        m_board = &board;
        return board;
    }
    uint32_t Lit(Board::Row row) const { return m_board->GetFader(row).GetCount(); }
    void Plug()
    {
        // Waits for the cables first, since the rows light after them, then runs 60 more frames so
        // that the fader counts have settled.
        EXPECT_TRUE(RunUntil([&] { return rockship::Playing(At("plug0")); }, 100));
        Run(60);
    }

    // Set by Show, so Lit must not be called before it. Each Show replaces it.
    Board* m_board = nullptr;
};

TEST_F(GlowBoardTest, ReadsItsKeysInOrder)
{
    Board& board = Show({});
    KeyLog log;
    ReadInit(board, InitFile(rockship::BoardKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(rockship::BoardKeys()));
}

TEST_F(GlowBoardTest, CablesPlugInTwoFramesAndADelayAfterTheArrival)
{
    Show({});
    Step();
    EXPECT_FALSE(rockship::Playing(At("plug0")));
    Run(3);
    EXPECT_FALSE(rockship::Playing(At("plug0")));
    // Both cables must start together: plug1 is checked in the very frame in which plug0 is first
    // seen playing.
    ASSERT_TRUE(RunUntil([&] { return rockship::Playing(At("plug0")); }, 20));
    EXPECT_TRUE(rockship::Playing(At("plug1")));
}

// Rows of consoles that are on light to their power; a row holds no more
// than its geometries (the garden row shows a power of 7 with its five).
TEST_F(GlowBoardTest, PowerRowsLightForConsolesThatAreOn)
{
    struct Case {
        State state;
        uint32_t garden, docking, nearest;
    };
    // A garden or docking power above 0 lights one glow more than its value: 1 gives 2, and
    // docking 4 gives 5. Garden 7 would give 8 but stops at its five. Power 0 lights none, and a
    // console that is off stays dark even with 3 units.
    const Case cases[] = {
        {{.garden = 1, .docking = 1, .nearest = 21}, 2, 2, 4},
        {{.garden = 7, .docking = 4, .nearest = 20}, 5, 5, 0},
        {{.garden = 3, .docking = 3, .nearest = 34, .gardenOn = false}, 0, 4, 8},
        {{.garden = 0, .docking = -2, .nearest = 15, .dockingOn = false}, 0, 0, 2},
    };
    for (const Case& c : cases) {
        Show(c.state);
        Plug();
        EXPECT_EQ(c.garden, Lit(Board::GARDEN)) << int(c.state.garden);
        EXPECT_EQ(c.docking, Lit(Board::DOCKING)) << int(c.state.docking);
        EXPECT_EQ(c.nearest, Lit(Board::NEAREST)) << int(c.state.nearest);
        Enter(rockship::kView);
    }
}

TEST_F(GlowBoardTest, FuseInstrumentAndOneSelectorGlowNeedTheBreakerAndSomePower)
{
    struct Case {
        State state;
        bool fuse, elevator, figurines;
    };
    // Power from one console is enough, be it garden 1 or nearest 2. The selector then chooses the
    // elevator glow when false and the figurines glow when true. The breaker without power, or 5
    // units without the breaker, lights nothing.
    const Case cases[] = {
        {{.fuse = true}, false, false, false},
        {{.garden = 1, .fuse = true}, true, true, false},
        {{.nearest = 2, .fuse = true, .selector = true}, true, false, true},
        {{.garden = 5, .fuse = false}, false, false, false},
    };
    for (const Case& c : cases) {
        Show(c.state);
        Plug();
        EXPECT_EQ(c.fuse ? 1u : 0u, Lit(Board::FUSE));
        EXPECT_EQ(c.fuse ? 1u : 0u, Lit(Board::INSTRUMENT));
        EXPECT_EQ(c.elevator ? 1u : 0u, Lit(Board::ELEVATOR));
        EXPECT_EQ(c.figurines ? 1u : 0u, Lit(Board::FIGURINES));
        Enter(rockship::kView);
    }
}

TEST_F(GlowBoardTest, NearestRowSteps)
{
    // The row moves in steps, not with every unit, and some powers give -1. On the board that
    // shows as no glow: 20 gives -1 here and a count of 0 in the power row test, while 21 gives 4
    // in both.
    const std::pair<int8_t, int32_t> steps[] = {{-4, 0}, {0, 0},  {14, -1}, {15, 2}, {20, -1},
                                                {21, 4}, {29, 7}, {33, -1}, {34, 8}};
    for (const auto& [power, lit] : steps)
        EXPECT_EQ(lit, Board::NearestLit(power)) << int(power);
}

} // namespace
} // namespace ai_bench
