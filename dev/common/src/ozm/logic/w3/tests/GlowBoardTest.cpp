// The glow board: the cables plug in two frames and a delay after the
// arrival, then the rows light from the state read at the arrival.

#include "ConsoleBench.h"

#include <ozm_ai_w3/w3_z02_n202.h>

#include <gtest/gtest.h>

namespace ai_bench {
namespace {

using namespace rockship;
using Board = ai::w3_z02_n202;

KeyTable BoardKeys()
{
    const auto at = [](const std::string& name) { return In(kBoard, name); };
    KeyTable keys;
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_glowGardenConductor", i), "string", at("garden" + std::to_string(i))});
    keys.push_back({"m_glowGardenCables", "string", at("garden_cables")});
    keys.push_back({"m_gardenPower_variable", "string", Puzzle("n230_power")});
    keys.push_back({"m_gardenConsoleOn_variable", "string", Puzzle("n230_console_is_on")});
    for (uint32_t i = 0; i < 7; ++i)
        keys.push_back({Indexed("m_glowDockingConductor", i), "string", at("docking" + std::to_string(i))});
    keys.push_back({"m_glowDockingCables", "string", at("docking_cables")});
    keys.push_back({"m_dockingPower_variable", "string", Puzzle("n070_power")});
    keys.push_back({"m_dockingConsoleOn_variable", "string", Puzzle("n070_console_is_on")});
    for (uint32_t i = 0; i < 7; ++i)
        keys.push_back({Indexed("m_glowNearestConductor", i), "string", at("nearest" + std::to_string(i))});
    keys.push_back({"m_glowNearestCables", "string", at("nearest_cables")});
    keys.push_back({"m_nearestPower_variable", "string", Puzzle("z04n130_power")});
    keys.push_back({"m_nearestConsoleOn_variable", "string", Puzzle("z04n130_console_is_on")});
    keys.push_back({"m_glowFuse", "string", at("fuse")});
    for (uint32_t i = 0; i < 2; ++i)
        keys.push_back({Indexed("m_cable_panel", i), "string", at("cable" + std::to_string(i))});
    for (uint32_t i = 0; i < 2; ++i)
        keys.push_back({Indexed("m_cable_panel_state", i), "string", at("plug" + std::to_string(i))});
    keys.push_back({"m_fuseState_variable", "string", Puzzle("breaker_ok")});
    keys.push_back({"m_glowMusicalInstrument", "string", at("instrument")});
    keys.push_back({"m_glowElevator", "string", at("elevator")});
    keys.push_back({"m_glowFigurines", "string", at("figurines")});
    keys.push_back({"m_selectorState_variable", "string", Puzzle("selecteur_position")});
    keys.push_back({"m_timeToStart", "u32", "100"});
    for (const char* speed : {"m_garden_fade_speed", "m_docking_fade_speed", "m_nearest_fade_speed", "m_fuse_fade_speed",
                              "m_muse_fade_speed", "m_elevator_fade_speed", "m_figurines_fade_speed"})
        keys.push_back({speed, "u32", "20"});
    return keys;
}

ContextTable BoardNode()
{
    ContextTable table(kBoard);
    for (const char* row : {"garden", "docking", "nearest"}) {
        table.Add(std::string(row) + "_cables", "geometry", {{"distance", "80"}});
        for (uint32_t i = 0; i < (std::string(row) == "garden" ? 4u : 7u); ++i)
            table.Add(row + std::to_string(i), "geometry", {{"distance", "80"}});
    }
    for (const char* glow : {"fuse", "instrument", "elevator", "figurines"})
        table.Add(glow, "geometry", {{"distance", "80"}});
    for (uint32_t i = 0; i < 2; ++i)
        table.Add("cable" + std::to_string(i), "panel").Add("plug" + std::to_string(i), "video", {{"frames", "5"}});
    table.Add("logic", "ai", {{"class", kBoard}, {"init", InitFile(BoardKeys()).Text()}});
    return table;
}

class GlowBoardTest : public ConsoleBench {
protected:
    void SetUp() override
    {
        ConsoleBench::SetUp();
        Describe(BoardNode());
    }
    struct State {
        int8_t garden = 0, docking = 0, nearest = 0;
        bool gardenOn = true, dockingOn = true, nearestOn = true, fuse = false, selector = false;
    };
    // The board entered with that state, until the glows have faded in.
    Board& Show(const State& state)
    {
        SetS8(Puzzle("n230_power"), state.garden);
        SetS8(Puzzle("n070_power"), state.docking);
        SetS8(Puzzle("z04n130_power"), state.nearest);
        const std::pair<const char*, bool> flags[] = {{"n230_console_is_on", state.gardenOn},
                                                      {"n070_console_is_on", state.dockingOn},
                                                      {"z04n130_console_is_on", state.nearestOn},
                                                      {"breaker_ok", state.fuse},
                                                      {"selecteur_position", state.selector}};
        for (const auto& [name, value] : flags)
            ai::VariableSetValue(ai::ResPtr(Puzzle(name).c_str()), value);
        Board& board = EnterConsole<Board>(kBoard);
        m_board = &board;
        return board;
    }
    uint32_t Lit(Board::Row row) const { return m_board->GetFader(row).GetCount(); }
    void Plug()
    {
        EXPECT_TRUE(RunUntil([&] { return Playing(At("plug0")); }, 100));
        Run(60);
    }

    Board* m_board = nullptr;
};

TEST_F(GlowBoardTest, ReadsItsKeysInOrder)
{
    Board& board = Show({});
    KeyLog log;
    ReadInit(board, InitFile(BoardKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(BoardKeys()));
}

TEST_F(GlowBoardTest, CablesPlugInTwoFramesAndADelayAfterTheArrival)
{
    Show({});
    Step();
    EXPECT_FALSE(Playing(At("plug0")));
    Run(3);
    EXPECT_FALSE(Playing(At("plug0")));
    ASSERT_TRUE(RunUntil([&] { return Playing(At("plug0")); }, 20));
    EXPECT_TRUE(Playing(At("plug1")));
}

// Rows of consoles that are on light to their power; a row holds no more
// than its geometries (the garden row shows a power of 7 with its five).
TEST_F(GlowBoardTest, PowerRowsLightForConsolesThatAreOn)
{
    struct Case {
        State state;
        uint32_t garden, docking, nearest;
    };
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
        Enter(kView);
    }
}

TEST_F(GlowBoardTest, FuseInstrumentAndOneSelectorGlowNeedTheBreakerAndSomePower)
{
    struct Case {
        State state;
        bool fuse, elevator, figurines;
    };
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
        Enter(kView);
    }
}

TEST_F(GlowBoardTest, NearestRowSteps)
{
    const std::pair<int8_t, int32_t> steps[] = {{-4, 0}, {0, 0},  {14, -1}, {15, 2}, {20, -1},
                                                {21, 4}, {29, 7}, {33, -1}, {34, 8}};
    for (const auto& [power, lit] : steps)
        EXPECT_EQ(lit, Board::NearestLit(power)) << int(power);
}

} // namespace
} // namespace ai_bench
