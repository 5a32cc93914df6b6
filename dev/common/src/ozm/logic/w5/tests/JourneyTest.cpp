/*
 * Plays one continuous route through several nodes, so that what one node leaves behind is what
 * the next one finds. Globals carry the state between them: the photo taken, the power and the
 * elevator's position. Some moves are made by the test with Enter, while others must come from the
 * logic itself and are awaited by polling CurrentNode. Each stage relies on the one before, which
 * is why the steps use ASSERT and stop the test at the first failure.
 */
#include "Arrival.h"
#include "Cabin.h"
#include "Landings.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w5/w5_z01.h>
#include <ozm_ai_w5/w5_z02.h>

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/PictureDeviceHandler.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Widget.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;

class JourneyTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w5_z01_n010");
        ai::InitAi_w5();
        Describe(w5::LandingGlobals());
        m_Bar = &w5::MakeArrivalGlobals(*this);
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
        Describe(w5::ArrivalTable());
        // Node 020 serves just as a destination, so a plain bench node stands there.
        Describe(ContextTable("w5_z01_n020").Add("node", "ai", {{"class", "BenchNode"}}));
        for (const char* node : {"w5_z01_n040", "w5_z02_n130"})
            Describe(w5::LandingTable(node, w5::LandingKeys(node)));
        Describe(w5::CabinTable());
    }
    void TearDown() override
    {
        ai::OrientationReset();
        Bench::TearDown();
    }
    static bool Enabled(const char* geometry)
    {
        ResPtr handle(geometry);
        return ai::GeometryIsEnable(handle);
    }
    // Works one cabin lever by its number, which selects both the hotspot and the rail. The
    // position is set before the release, so that the lever is let go at that place.
    static void MoveLever(uint32_t lever, float position)
    {
        const std::string n = std::to_string(lever);
        ClickDirect(std::string(w5::kCabin) + ".hot" + n);
        ResPtr rail((std::string(w5::kCabin) + ".rail" + n).c_str());
        ai::CursorRailSetControlPointPosition(rail, position);
        ai::CursorRailRelease(rail);
    }

    ai::AiGameInterfaceBar* m_Bar = nullptr;
};

// The waterfall: the character photographed, the way to node 020; the
// zone-1 landing with power: a full pull opens the door into the cabin;
// the ride down to the zone-2 stop and out of the cabin, where the door
// stands open from the ride.
TEST_F(JourneyTest, FromTheWaterfallThroughTheElevatorToZoneTwo)
{
    Enter(w5::kArrival);
    ResPtr first("w5_z01_n010.ilvanne.states.first");
    // Waits up to 400 frames of 50 ms, which is 20 seconds of bench time.
    ASSERT_TRUE(RunUntil([&] { return ai::VideoIsPlaying(first); }, 400, 50));
    ResPtr camera("global.bar.camera");
    bool handled = false, stop = false;
    ai::WidgetButtonGetSignalPress(camera).Emit(camera.GetPtr(), handled, stop);
    ASSERT_TRUE(m_Bar->GetPictureDeviceHandler()->IsClickEnabled());
    // The signal stands for the finished photograph; the move to node 020 must then follow without
    // an Enter.
    m_Bar->GetPictureDeviceHandler()->m_signalPictureTaken.Emit();
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w5_z01_n020"; }, 400, 50));
    EXPECT_TRUE(Variable<bool>(w5::kTookPhoto));

    // Set before the landing is entered: without power its rail is held to the first tenth and a
    // pull opens nothing.
    ai::VariableSetValue(ResPtr(w5::kPower), true);
    Enter("w5_z01_n040");
    auto& upper = Logic<ai::w5_z01_n040>("w5_z01_n040.logic");
    ASSERT_FALSE(upper.IsDoorOpened());
    ClickDirect("w5_z01_n040.grab");
    ResPtr rail("w5_z01_n040.rail");
    ai::CursorRailSetControlPointPosition(rail, 1.0f);
    // Setting the position alone does not report the end of the rail, so the arrival at vertex 2,
    // the last one, is emitted by hand.
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return upper.IsDoorOpened(); }, 400, 50));
    EXPECT_TRUE(Enabled("w5_z01_n040.to_cabin"));

    Enter(w5::kCabin);
    auto& cabin = Logic<ai::w5_z01_n290>(std::string(w5::kCabin) + ".logic");
    ASSERT_EQ(ai::WelkmoorJoyride::POSITION_N040, cabin.GetElevatorPosition());
    MoveLever(0, 0.0f);
    ResPtr ride("w5_z01_n290.ride0.states.down");
    // Checked before the wait below, which would otherwise end at once for a ride that never
    // began.
    ASSERT_TRUE(ai::VideoIsPlaying(ride));
    ASSERT_TRUE(RunUntil([&] { return !ai::VideoIsPlaying(ride); }, 400, 50));
    MoveLever(1, 1.0f);
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w5_z02_n130"; }, 400));

    auto& lower = Logic<ai::w5_z02_n130>("w5_z02_n130.logic");
    EXPECT_TRUE(lower.IsDoorOpened());
    // Arriving from the cabin, the door starts with 5000 already counted, half of its 10000.
    EXPECT_EQ(5000u, lower.GetTimerValue());
    EXPECT_TRUE(Enabled("w5_z02_n130.to_cabin"));
    EXPECT_FALSE(Variable<bool>(w5::kElevatorAtN040));
}

} // namespace
} // namespace ai_bench
