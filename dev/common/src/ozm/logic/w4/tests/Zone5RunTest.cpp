#include "Zone5Scene.h"

#include <ozm_ai_w4/w4_z05_brennock.h>
#include <ozm_ai_w4/w4_z05_stenope.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Sound.h>

#include <cmath>
#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Controls = ai::AiUserControls;

class Zone5RunTest : public zone5::Zone5Bench {};

// Once the key puzzle is won: Brennock waits, the horn sounds, his first
// speech opens the personality test; the stenope is turned, the trapdoor
// opened from node 60 and closed again from node 50 after Dremmon's scene,
// each node showing what the others left.
TEST_F(Zone5RunTest, FromTheWonKeyThroughBrennocksSpeechTheStenopeAndTheTrapdoor)
{
    Set(zone5::kKeyWon, true);
    Set(zone5::kHere, true);
    Set(zone5::kFirstTime, true);
    Set(zone5::kDremmon, true);
    Set(zone5::kIrrigationClosed, true);
    Set(zone5::kIrrigationDone, true);

    // Node 30: he waits; the horn sounds a tick after arrival.
    Enter("w4_z05_n030");
    EXPECT_TRUE(Playing("w4_z05_n030.brennock.states.wait"));
    SoundsStarted();
    Run(12, 100);
    EXPECT_EQ(1u, SoundsStarted());

    // Node 130: the first speech, the view given back at its marker.
    Enter("w4_z05_n130");
    const float minPitch = ai::CameraGetMinPitch();
    Step();
    EXPECT_TRUE(Variable<bool>(zone5::kTestBegun));
    EXPECT_FALSE(Hand().IsHandShown());
    ASSERT_TRUE(RunUntil([] { return !Variable<bool>(zone5::kFirstTime); }, 2000, 200));
    EXPECT_TRUE(Hand().IsHandShown());
    EXPECT_FLOAT_EQ(minPitch, ai::CameraGetMinPitch());
    EXPECT_TRUE(On(std::string(zone5::N130) + "h_to_w4_z05_n030"));
    Enter("w4_z05_n030");
    Enter("w4_z05_n130");
    EXPECT_TRUE(Playing(std::string(zone5::N130) + "brennock.states.idle")) << "later visits idle";
    EXPECT_TRUE(Hand().IsHandShown());

    // Node 60: the stenope turned half way, then the trapdoor opened.
    EnterSixty(true);
    ASSERT_TRUE(ClickDirect(std::string(zone5::N60) + "stenope_lever").handled);
    ai::CursorRailSetControlPointPosition(ResPtr("w4_z05_n060.stenope_rail"), 0.5f);
    ai::CursorRailRelease(ResPtr("w4_z05_n060.stenope_rail"));
    EXPECT_FLOAT_EQ(0.5f, Variable<float>(zone5::kStenopePosition));
    PullTo(zone5::N60, 2);
    ASSERT_TRUE(RunUntil([] { return On(std::string(zone5::N60) + "h_to_w4_z05_n040"); }, 400));
    EXPECT_TRUE(Variable<bool>(zone5::kTrapdoor));

    // Node 40 sees it open, the irrigation done.
    Enter("w4_z05_n040");
    EXPECT_EQ(Res(std::string(zone5::N40) + "trappe.states.open"), Shown(std::string(zone5::N40) + "trappe"));
    EXPECT_TRUE(On(std::string(zone5::N40) + "h_to_w4_z05_n060"));

    // Node 50: Dremmon's scene, then its lever closes the trapdoor.
    Enter("w4_z05_n050");
    EXPECT_FALSE(On(std::string(zone5::N50) + "lever"));
    ASSERT_TRUE(RunUntil([] { return !Variable<bool>(zone5::kDremmon); }, 2000, 40));
    EXPECT_TRUE(Hand().IsHandShown());
    PullTo(zone5::N50, 2);
    EXPECT_FALSE(Variable<bool>(zone5::kTrapdoor));
    ResPtr door(zone5::kDoorClose);
    ai::SoundGetSignalStop(door).Emit(door.GetPtr());
    EXPECT_TRUE(On(std::string(zone5::N50) + "lever"));

    Enter("w4_z05_n040");
    EXPECT_EQ(Res(std::string(zone5::N40) + "trappe.states.closed"), Shown(std::string(zone5::N40) + "trappe"));
    EXPECT_FALSE(On(std::string(zone5::N40) + "h_to_w4_z05_n060"));

    // Back at node 60 all stands as left.
    EnterSixty(true);
    EXPECT_EQ(Res(std::string(zone5::N60) + "trappedoor.states.open"), Shown(std::string(zone5::N60) + "trappedoor"));
    EXPECT_FALSE(On(std::string(zone5::N60) + "h_to_w4_z05_n040"));
    EXPECT_FLOAT_EQ(0.5f, RailPosition("w4_z05_n060.stenope_rail"));
    oxa::Vector3 orientation;
    ai::AfxProjectorGetProjectorOrientation(orientation);
    EXPECT_NEAR(26.4f, orientation.y * 180.0f / 3.14159265f, 1e-3);
    Enter("w4_z05_n050");
    EXPECT_FALSE(Playing(std::string(zone5::N50) + "dremmon.states.speech")) << "Dremmon's scene played once";
}

} // namespace
} // namespace ai_bench
