// The rock-ship puzzle played through: the top console brought to 2 and the
// bottom console to full power dock the ship, then the cabin carries the
// player to zone 4 and back.

#include "CabinScene.h"
#include "ConsoleBench.h"

#include <ozm_ai_w3/w3_z02_n070.h>
#include <ozm_ai_w3/w3_z02_n230.h>
#include <ozm_ai_w3/w3_z02_n500.h>

#include <gtest/gtest.h>

namespace ai_bench {
namespace {

class PuzzlePlayTest : public rockship::ConsoleBench {};

TEST_F(PuzzlePlayTest, BothConsolesDockTheShipAndTheCabinTravels)
{
    Describe(rockship::TopNode(InitFile(rockship::TopKeys({1, 0, 1})).Text()));
    Describe(rockship::BottomNode(InitFile(rockship::BottomKeys({2, 1, 2})).Text()));
    Describe(rockship::CabinNode());

    auto& top = EnterConsole<ai::w3_z02_n070>(rockship::kTop);
    OpenCover(top);
    Switch();
    for (uint32_t vertex : {0u, 1u, 0u})
        Shift(top, vertex);
    ASSERT_TRUE(Settle(top));
    EXPECT_EQ(2, rockship::S8(rockship::Puzzle("n070_power")));
    // With the top at 2 and the bottom still at 0 the level is 2 + 7 - 0 = 9. The shown level
    // alone is not enough: the video must also have stopped before the other console is entered.
    ASSERT_TRUE(RunUntil([&] { return top.GetRockshipShownLevel() == 9 && !rockship::Playing(rockship::In(rockship::kTop, "updown")); }, 2000));

    auto& bottom = EnterConsole<ai::w3_z02_n230>(rockship::kBottom);
    // The second console's own logic takes over the ship where the first left it.
    EXPECT_EQ(9, bottom.GetRockshipShownLevel());
    OpenCover(bottom);
    Switch();
    for (uint32_t vertex : {2u, 1u, 0u, 1u, 2u})
        Shift(bottom, vertex);
    ASSERT_TRUE(Settle(bottom));
    EXPECT_EQ(7, rockship::S8(rockship::Puzzle("n230_power")));
    // The bottom at full power gives 2 + 7 - 7 = 2, the dock's level.
    EXPECT_EQ(2, rockship::S8(rockship::Puzzle("rockship_level")));
    // The stored level is where the ship is bound; docking takes time, so it is checked after the
    // wait for the bridge.
    ASSERT_TRUE(RunUntil([&] { return bottom.IsBridgeDeployed(); }, 4000));
    EXPECT_TRUE(bottom.IsRockshipDocked());

    auto& cabin = EnterConsole<ai::w3_z02_n500>(rockship::kCabin);
    EXPECT_EQ(2u, cabin.GetZone());
    // The cabin starts in zone 2, so the same pull of the lever goes to 4 first and back to 2
    // next.
    for (uint8_t arrival : {uint8_t(4), uint8_t(2)}) {
        ClickDirect(rockship::In(rockship::kCabin, "lever_hs"));
        rockship::AtVertex(rockship::In(rockship::kCabin, "lever_rail"), 1);
        ASSERT_TRUE(RunUntil([&] { return cabin.GetZone() == arrival; }, 1000)) << int(arrival);
        EXPECT_EQ(arrival, Variable<uint8_t>(rockship::Puzzle("rockship_zone")));
    }
}

} // namespace
} // namespace ai_bench
