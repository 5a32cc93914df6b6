// The rock ship's cabin: false starts and departure by the bottom console's
// power, the trip's windows and shakes, arrival, the way back, the zone
// taken from the node the player came from, quick travel; and the dock's
// hotspot node.

#include "CabinScene.h"
#include "ConsoleBench.h"

#include <ozm_ai_w3/w3_z02_n500.h>

#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Orientation.h>

#include <ozm_tavik_test/FunctionSlot.h>

#include <gtest/gtest.h>

namespace ai_bench {
namespace {

using Cabin = ai::w3_z02_n500;

class CabinTest : public rockship::ConsoleBench {
protected:
    void SetUp() override
    {
        ConsoleBench::SetUp();
        Describe(rockship::CabinNode());
        // The nodes the player boards from.
        Describe(ContextTable("w3_z02_n220"));
        Describe(ContextTable("w3_z04_n100"));
        Describe(ContextTable("w1_z01_n010"));
        ai::OrientationGetSignalVibrationMove().Connect(m_shake);
    }
    void TearDown() override
    {
        m_shake.Disconnect();
        ConsoleBench::TearDown();
    }

    Cabin& Board(const std::string& from)
    {
        Enter(from);
        return EnterConsole<Cabin>(rockship::kCabin);
    }
    // The lever pulled to its end; it springs back on its own.
    void Pull()
    {
        ClickDirect(At("lever_hs"));
        rockship::AtVertex(At("lever_rail"), 1);
        EXPECT_FALSE(rockship::Enabled(At("lever_hs")));
    }
    // Frames until the lever is back, then how many frames of `frames`
    // shook the view.
    uint32_t ShakenFrames(uint32_t frames)
    {
        m_shakes = 0;
        Run(frames);
        return m_shakes;
    }
    bool Exit2() { return rockship::Enabled(At("h_to_w3_z02_n220")); }
    bool Exit4() { return rockship::Enabled(At("h_to_w3_z04_n100")); }

    uint32_t m_shakes = 0;
    tavik_test::FunctionSlot<const oxa::Vector2&> m_shake{[this](const oxa::Vector2&) { ++m_shakes; }};
};

TEST_F(CabinTest, ReadsItsKeysInOrder)
{
    Cabin& cabin = Board("w3_z02_n220");
    KeyLog log;
    ReadInit(cabin, InitFile(rockship::CabinKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(rockship::CabinKeys()));
}

TEST_F(CabinTest, TheZoneComesFromTheNodeThePlayerBoardedFrom)
{
    struct Case {
        const char* from;
        uint8_t stored, zone;
    };
    for (const Case& c : {Case{"w3_z02_n220", 4, 2}, Case{"w3_z04_n100", 2, 4}, Case{"w1_z01_n010", 4, 4},
                          Case{"w1_z01_n010", 2, 2}}) {
        rockship::SetU8(rockship::Puzzle("rockship_zone"), c.stored);
        Cabin& cabin = Board(c.from);
        EXPECT_EQ(c.zone, cabin.GetZone()) << c.from;
        EXPECT_EQ(c.zone, Variable<uint8_t>(rockship::Puzzle("rockship_zone"))) << c.from;
        EXPECT_EQ(c.zone == 2, Exit2()) << c.from;
        EXPECT_EQ(c.zone == 4, Exit4()) << c.from;
        EXPECT_NEAR(207.0f, CameraYaw(), 0.01f);
        Enter(rockship::kView);
    }
}

// Short of full power the ship stays: a near miss and a plain miss shake
// differently, and the lever can be pulled again.
TEST_F(CabinTest, FalseStartsShakeByThePowerAtTheDock)
{
    struct Case {
        int8_t power;
        bool longShake;
    };
    for (const Case& c : {Case{6, false}, Case{5, true}, Case{0, true}, Case{-3, true}}) {
        rockship::SetS8(rockship::Puzzle("n230_power"), c.power);
        Cabin& cabin = Board("w3_z02_n220");
        Pull();
        ASSERT_TRUE(RunUntil([&] { return rockship::Enabled(At("lever_hs")); }, 300)) << int(c.power);
        EXPECT_EQ(c.longShake, ShakenFrames(40) > 20) << int(c.power);
        EXPECT_FALSE(cabin.IsGoingToZone4());
        EXPECT_TRUE(Exit2());
        EXPECT_EQ(1u, SoundInstances(rockship::Sound("w3_z02_n500_Rockship_false_Start")) > 0 ? 1u : 0u);
        Enter(rockship::kView);
    }
}

TEST_F(CabinTest, LeverLetGoBeforeItsEndSpringsBackWithoutEffect)
{
    rockship::SetS8(rockship::Puzzle("n230_power"), 7);
    Cabin& cabin = Board("w3_z02_n220");
    ClickDirect(At("lever_hs"));
    rockship::ReleaseRail(At("lever_rail"));
    Run(80);
    EXPECT_TRUE(rockship::Enabled(At("lever_hs")));
    EXPECT_FALSE(cabin.IsGoingToZone4());
    EXPECT_EQ(2u, cabin.GetZone());
}

// Full power: the exit closes, the start sounds, the windows play after the
// wait with a shake at frame 28, and the arrival opens zone 4's exit.
TEST_F(CabinTest, FullPowerCarriesThePlayerToZoneFourAndBack)
{
    rockship::SetS8(rockship::Puzzle("n230_power"), 7);
    Cabin& cabin = Board("w3_z02_n220");
    Pull();
    ASSERT_TRUE(RunUntil([&] { return cabin.IsGoingToZone4(); }, 300));
    EXPECT_FALSE(Exit2());
    EXPECT_EQ(1u, SoundInstances(rockship::Sound("w3_z02_n500_Rockship_True_Start")));
    ASSERT_TRUE(RunUntil([&] { return rockship::Playing(At("out0")); }, 100));
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(rockship::Playing(At("out" + std::to_string(i)))) << i;
    // No shake before frame 28, one from there.
    m_shakes = 0;
    ASSERT_TRUE(RunUntil([&] { return rockship::ShownFrame(At("out0")) >= 26; }, 200));
    EXPECT_EQ(0u, m_shakes);
    ASSERT_TRUE(RunUntil([&] { return cabin.GetZone() == 4; }, 300));
    EXPECT_LT(0u, m_shakes);
    EXPECT_EQ(4u, Variable<uint8_t>(rockship::Puzzle("rockship_zone")));
    EXPECT_TRUE(Exit4());
    EXPECT_FALSE(Exit2());
    EXPECT_TRUE(rockship::Enabled(At("lever_hs")));

    // The way back needs no power.
    rockship::SetS8(rockship::Puzzle("n230_power"), 0);
    Pull();
    ASSERT_TRUE(RunUntil([&] { return rockship::Playing(At("back0")); }, 300));
    EXPECT_FALSE(Exit4());
    ASSERT_TRUE(RunUntil([&] { return cabin.GetZone() == 2; }, 300));
    EXPECT_TRUE(Exit2());
    EXPECT_EQ(0u, cabin.GetElmoFader().GetCount());
}

TEST_F(CabinTest, QuickTravelIsForbiddenAboardAndBackOnlyInZoneTwo)
{
    struct Case {
        uint8_t zone;
        bool backAfter;
    };
    m_Data.WriteText("common/zip/w3/z02/n220/readme.txt", "");
    ai::AiZip::GetInstance().Init();
    for (const Case& c : {Case{2, true}, Case{4, false}}) {
        rockship::SetU8(rockship::Puzzle("rockship_zone"), c.zone);
        ai::ZipProcessNode(3, 2, 220);
        ai::ZipEnableAllNodes(3, true);
        ASSERT_TRUE(ai::ZipIsNodeEnabled(3, 2, 220));
        Cabin& cabin = Board("w1_z01_n010");
        EXPECT_FALSE(ai::ZipIsNodeEnabled(3, 2, 220)) << int(c.zone);
        cabin.OnDesactivate();
        EXPECT_EQ(c.backAfter, ai::ZipIsNodeEnabled(3, 2, 220)) << int(c.zone);
        Enter(rockship::kView);
    }
}

// The cabin left without having been entered gives back no camera limits.
TEST_F(CabinTest, LeavingWithoutEnteringLeavesTheCameraAlone)
{
    ai::CameraSetStartYaw(10.0f);
    Cabin cabin;
    ReadInit(cabin, InitFile(rockship::CabinKeys()).Text());
    cabin.OnDesactivate();
    EXPECT_NEAR(10.0f, ai::CameraGetStartYaw(), 0.01f);
}

TEST_F(CabinTest, LeavingGivesTheCameraLimitsBack)
{
    ai::CameraSetStartYaw(10.0f);
    Board("w3_z02_n220");
    EXPECT_NEAR(137.0f, ai::CameraGetStartYaw(), 0.01f);
    Enter(rockship::kView);
    EXPECT_NEAR(10.0f, ai::CameraGetStartYaw(), 0.01f);
}

// --- The dock's hotspot node -------------------------------------------------------

TEST_F(CabinTest, DockHotspotIsOpenExactlyWhileTheShipIsDocked)
{
    ContextTable dock(rockship::kDock);
    dock.Add("h_to_w3_z04_n010", "geometry")
        .Add("logic", "ai",
             {{"class", rockship::kDock},
              {"init", InitFile({{"m_rockship_hotspot", "string", rockship::In(rockship::kDock, "h_to_w3_z04_n010")},
                                 {"m_rockship_level", "string", rockship::Puzzle("rockship_level")}})
                           .Text()}});
    Describe(dock);
    for (int8_t level : {int8_t(2), int8_t(3), int8_t(1)}) {
        rockship::SetS8(rockship::Puzzle("rockship_level"), level);
        Enter(rockship::kDock);
        EXPECT_EQ(level == 2, rockship::Enabled(rockship::In(rockship::kDock, "h_to_w3_z04_n010"))) << int(level);
        // Evaluated once per visit.
        rockship::SetS8(rockship::Puzzle("rockship_level"), 2);
        EXPECT_EQ(level == 2, rockship::Enabled(rockship::In(rockship::kDock, "h_to_w3_z04_n010"))) << int(level);
        Enter(rockship::kView);
    }
}

} // namespace
} // namespace ai_bench
