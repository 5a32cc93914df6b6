/*
 * Tests the chariot of w4_z01_n070, whose rail position selects one of three stops and thereby
 * which side, left or right, has running water. EnterChariot stores the stop in device 3 and
 * enters the node; Hold and Release then act as the player's hand, and the tests watch the videos,
 * layer, rail direction and sounds that follow. A side that dries up restricts the rail until its
 * stopping animations are over, so several tests must run frames before the next check. The scene
 * comes from the shared irrigation helpers.
 */
#include "IrrigationNodes.h"

#include <ozm_ai_w4/w4_z01_n070.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/RailResource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kZone1ChariotNode = "w4_z01_n070";
using irrigation_nodes::zone1_chariot::ChariotKeys;
namespace zone1_chariot = irrigation_nodes::zone1_chariot;

class Zone1ChariotTest : public IrrigationBench {
protected:
    void SetUp() override
    {
        IrrigationBench::SetUp();
        irrigation_nodes::zone1_chariot::Shared(*this);
    }
    // The device is set before the node is entered, because the activation takes the chariot's
    // stop from it: 0 is left, 1 the middle and 2 right.
    ai::w4_z01_n070& EnterChariot(uint8_t device3)
    {
        SetDevice(kDevice3, device3);
        Describe(irrigation_nodes::zone1_chariot::Node());
        Enter(kZone1ChariotNode);
        return Logic<ai::w4_z01_n070>(zone1_chariot::N + "logic");
    }
    static ResPtr Rail() { return ResPtr((zone1_chariot::N + "rail").c_str()); }
    static ResPtr Video(const std::string& path) { return ResPtr((zone1_chariot::N + path).c_str()); }
    static bool Playing(const std::string& path) { return ai::VideoIsPlaying(Video(path)); }
    // Tells which video the panel has as its current state, whether or not that video is running.
    // Tests that care about motion pair it with Playing.
    static bool Shows(const std::string& panel, const std::string& video)
    {
        return Shown(zone1_chariot::N + panel) == Res(zone1_chariot::N + panel + ".states." + video);
    }
    // As the tests use it, 0 lets the rail move only right, 1 only left, and 2 leaves it free both
    // ways.
    static uint32_t Direction() { return Rail().Cast<tavik::RailResource>()->GetDirection(); }
    static float RailAt() { return ai::CursorRailGetControlPointPosition(Rail()); }
    static std::string Layer() { return LayerState("shared.layer_n070"); }
    static bool Visible(const std::string& panel)
    {
        ResPtr handle((zone1_chariot::N + panel).c_str());
        return ai::GeometryIsVisible(handle);
    }
    // Drags without letting go.
    void Hold(float position) { Drag(zone1_chariot::N + "rail", position, false); }
    void Release() { ai::CursorRailRelease(Rail()); }
};

TEST_F(Zone1ChariotTest, ReadsItsKeysInOrder)
{
    // Created before the node is entered, so that it catches the reads of the init text.
    KeyLog log;
    EnterChariot(0);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(ChariotKeys()));
}

TEST_F(Zone1ChariotTest, ActivationShowsEachStopWithItsSidesRunning)
{
    struct Case {
        uint8_t state;
        uint32_t frame;
        float rail;
        const char* layer;
        bool left;  // the left side runs
        bool right; // the right side runs
        // One digit per stream, with stream 1 first. In "110000111" streams 3 to 6 are dry.
        const char* streams;
    };
    // 60 frames: the drag's range is 1 to 59, and the rail, set last, puts
    // the video where it shows the rail.
    const Case cases[] = {{0, 1, 0.0f, "state_r1on_r2on_r3off", true, false, "110000111"},
                          {1, 30, 0.5f, "state_r1on_r2on_r3on", true, true, "111011111"},
                          {2, 59, 1.0f, "state_r1off_r2on_r3on", false, true, "011011000"}};
    for (const Case& c : cases) {
        // Clears the puzzle first, because the previous pass stored its own stop when it left the
        // node.
        SetPuzzle({});
        ai::w4_z01_n070& chariot = EnterChariot(c.state);
        const std::string name = "state " + std::to_string(c.state);
        EXPECT_EQ(c.state, chariot.GetPosition()) << name;
        EXPECT_EQ(c.frame, ai::VideoGetCurrentFrame(Video("chariot.states.run"))) << name;
        EXPECT_FLOAT_EQ(c.rail, RailAt()) << name;
        EXPECT_EQ(c.layer, Layer()) << name;
        // Builds the string from streams 1 to 9, so a failure shows at once which streams differ.
        EXPECT_EQ(c.streams, [&] {
            std::string s;
            for (uint32_t i = 1; i <= 9; ++i)
                s += chariot.GetRuisseauState(i) ? '1' : '0';
            return s;
        }()) << name;
        // A running side loops; a dry one runs its last cycle, and the rail
        // then moves only away from it.
        EXPECT_EQ(c.left, ai::VideoGetLooping(Video("gear_l.states.loop"))) << name;
        EXPECT_EQ(c.right, ai::VideoGetLooping(Video("gear_r.states.loop"))) << name;
        EXPECT_EQ(c.left, Visible("flow_l")) << name;
        EXPECT_EQ(c.right, Visible("flow_r")) << name;
        // Sides that run on entry go straight to their loops; the starting animation belongs to a
        // change made during play.
        EXPECT_FALSE(Playing("gear_l.states.start") || Playing("gear_r.states.start")) << name;
        EXPECT_EQ(2u, Direction()) << name << ": the activation frees the rail last";
        EXPECT_TRUE(Playing("wheel.states.turn") && Playing("transmission.states.loop")) << name;
        // Leaving the node must keep the stop: device 3 is read back from the puzzle afterwards
        // and not from the chariot.
        Enter("w4_z02_n020");
        EXPECT_EQ(c.state, ReadPuzzle().devices[kDevice3]) << name;
    }
}

TEST_F(Zone1ChariotTest, AtTheLowQualityLevelTheLoopsDecodeTheCheapWay)
{
    // The level is set before the entry, so the activation already finds it. The dragged chariot
    // video must not get the loops' setting, as the last check shows.
    SetQualityLevel(2);
    EnterChariot(1);
    for (const char* loop : {"gear_r.states.loop", "gear_l.states.loop", "flow_r.states.loop", "flow_l.states.loop",
                             "wheel.states.turn", "transmission.states.loop"})
        EXPECT_EQ(3u, ai::VideoGetOptimizationType(Video(loop))) << loop;
    EXPECT_NE(3u, ai::VideoGetOptimizationType(Video("chariot.states.run")));
}

TEST_F(Zone1ChariotTest, DraggingAcrossABandSwitchesTheStopAndStartsTheDrySideVisibly)
{
    ai::w4_z01_n070& chariot = EnterChariot(0);
    // The bands' edges are strict.
    Hold(0.25f);
    // Exactly 0.25 still belongs to the left stop, and exactly 0.75 further down still belongs to
    // the middle.
    EXPECT_EQ(0u, chariot.GetPosition());
    Hold(0.4f);
    EXPECT_EQ(1u, chariot.GetPosition());
    // The drag spreads 0 to 1 over frames 1 to 59: 1 + 0.4 * 58 = 24.2, which gives frame 24.
    EXPECT_EQ(24u, ai::VideoGetCurrentFrame(Video("chariot.states.run")));
    EXPECT_EQ("state_r1on_r2on_r3on", Layer());
    EXPECT_TRUE(Shows("gear_r", "start") && Playing("gear_r.states.start"));
    EXPECT_TRUE(Shows("flow_r", "start") && Playing("flow_r.states.start"));
    EXPECT_TRUE(Visible("flow_r"));
    // The starting animations hand over to the loops.
    ASSERT_TRUE(RunUntil([&] { return Shows("gear_r", "loop") && Shows("flow_r", "loop"); }, 100, 50));
    EXPECT_TRUE(ai::VideoGetLooping(Video("flow_r.states.loop")));
    Hold(0.75f);
    EXPECT_EQ(1u, chariot.GetPosition());
    // Let go near the middle: the snap comes to the same stop and replays
    // nothing.
    Hold(0.5f);
    Release();
    Run(40, 50);
    // The snap's range stops three frames short of the end, the drag's one:
    // the rail set at the stop puts the video back on the drag's frame.
    EXPECT_EQ(30u, ai::VideoGetCurrentFrame(Video("chariot.states.run")));
    EXPECT_FLOAT_EQ(0.5f, RailAt());
    EXPECT_TRUE(Shows("gear_r", "loop"));
    // The snap reached the stop the drag had already chosen, so the start must not run a second
    // time.
    EXPECT_FALSE(Playing("gear_r.states.start"));
    EXPECT_EQ(1u, chariot.GetDevice3State());
}

TEST_F(Zone1ChariotTest, AJumpStraightPastTheMiddleSwitchesFromOneEndToTheOther)
{
    ai::w4_z01_n070& chariot = EnterChariot(0);
    ASSERT_TRUE(RunUntil([&] { return Direction() == 2u; }, 100, 50)) << "the right side has stopped";
    // Goes from the left band past 0.75 in one move, so the middle stop is never selected and one
    // side must start while the other stops.
    Hold(0.9f);
    EXPECT_EQ(2u, chariot.GetPosition());
    EXPECT_EQ("state_r1off_r2on_r3on", Layer());
    EXPECT_FALSE(chariot.GetRuisseau1State());
    EXPECT_TRUE(chariot.GetRuisseau3State());
    // The right water runs where the activation at the left stop hid it.
    EXPECT_TRUE(Visible("flow_r"));
    EXPECT_TRUE(Playing("flow_r.states.loop"));
    EXPECT_EQ(0u, Direction()) << "the left side stops: the rail only moves right";
    // The sound instances are counted after a step has run.
    Step();
    EXPECT_EQ(1u, SoundInstances("shared.sound.mech_r"));
    EXPECT_EQ(0u, SoundInstances("shared.sound.mech_l"));
}

TEST_F(Zone1ChariotTest, AStoppingSideRunsItsLastCycleThenItsStopAndFreesTheRail)
{
    EnterChariot(1);
    // From the middle into the left band: the right side dries, so the rail may go on only to the
    // left.
    Hold(0.1f);
    EXPECT_EQ(1u, Direction());
    EXPECT_FALSE(ai::VideoGetLooping(Video("gear_r.states.loop")));
    // The last cycle is hurried, at 90 frames per second against the usual 15. The rate and the
    // looping flag must both be put back once the stop animation takes over, or the next start
    // would inherit them.
    EXPECT_EQ(90u, ai::VideoGetFPS(Video("flow_r.states.loop")));
    ASSERT_TRUE(RunUntil([&] { return Shows("flow_r", "stop"); }, 100, 50));
    EXPECT_EQ(15u, ai::VideoGetFPS(Video("flow_r.states.loop")));
    EXPECT_TRUE(ai::VideoGetLooping(Video("flow_r.states.loop"))) << "ready for the next start";
    EXPECT_EQ(1u, Direction()) << "until the water has stopped";
    // Order to keep: the loop finishes, the stop animation shows, and only when that has ended is
    // the rail free again.
    ASSERT_TRUE(RunUntil([&] { return Direction() == 2u; }, 100, 50));
    EXPECT_TRUE(Shows("gear_r", "stop"));
    Release();
}

TEST_F(Zone1ChariotTest, ASnapToAnotherStopThanTheDragsReplaysItsStart)
{
    ai::w4_z01_n070& chariot = EnterChariot(0);
    Hold(0.25f);
    EXPECT_EQ(0u, chariot.GetPosition());
    Release();
    // Let go on the band's edge: the chariot runs on to the middle, and only
    // there does the right side start.
    EXPECT_FALSE(Playing("gear_r.states.start"));
    ASSERT_TRUE(RunUntil([&] { return chariot.GetPosition() == 1u; }, 100, 50));
    // The snap's range is frames 1 to 57 of the 60, so the middle falls on 1 + 0.5 * 56 = 29. The
    // drag's range would give 30.
    EXPECT_EQ(29u, ai::VideoGetCurrentFrame(Video("chariot.states.run")));
    EXPECT_TRUE(Shows("gear_r", "start"));
    EXPECT_EQ(1u, chariot.GetDevice3State());
}

TEST_F(Zone1ChariotTest, TheTransmissionTurnsWithTheChariot)
{
    EnterChariot(0);
    Hold(0.5f);
    ResPtr transmission((zone1_chariot::N + "transmission").c_str());
    // The yaw starts from 159.5 and loses 0.05 for each frame of the chariot's video. Position 0.5
    // is frame 30, so 159.5 - 1.5 = 158 is expected.
    EXPECT_NEAR(159.5f - 0.05f * 30.0f, ai::PanelGetYaw(transmission), 1e-3f);
    Release();
}

} // namespace
} // namespace ai_bench
