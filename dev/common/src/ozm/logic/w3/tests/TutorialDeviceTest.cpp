/*
 * Plays the tutorial device through its hotspots and rails and checks the charges, the delay
 * timers and the variables that outlive a visit to its node. Each test enters the node, turns the
 * crank to charge the stone or lifts the pedestal to hand the charge to the statuette, then reads
 * the result from the device or the global variables. Values meant to be read back must be set
 * before EnterDevice, as the device takes them up on entry.
 */
#include "TutorialDeviceScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_tutorial_device.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Sound.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Device = ai::w3_tutorial_device;

class TutorialDeviceTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, tutorial::kAway);
        // The node names its logic by class, so the module is initialised before anything can
        // enter that node.
        ai::InitAi_w3();
        Describe(tutorial::DeviceGlobal());
        Describe(ContextTable(tutorial::kAway).Add("floor", "geometry"));
        Describe(tutorial::DeviceNode());
    }
    // Gives the logic of the current visit; the tests take a new reference after each return to
    // the node.
    Device& EnterDevice()
    {
        Enter(tutorial::kNode);
        return Logic<Device>(tutorial::At("device"));
    }
    static uint32_t U32(const std::string& path)
    {
        // Starts at 0, so a read that writes nothing yields 0 and not an uninitialised number.
        uint32_t value = 0;
        ai::VariableGetValue(ResPtr(path.c_str()), value);
        return value;
    }
    static void SetU32(const std::string& path, uint32_t value) { ai::VariableSetValue(ResPtr(path.c_str()), value); }
    // One full use of the crank: click its hotspot, move the rail, let go at the same position.
    // The position runs from 0 to 1, and the release decides whether the stone is charged.
    static void Turn(float position)
    {
        ClickDirect(tutorial::At("manivelle_h_rail"));
        vantrel::MoveRail(tutorial::At("manivelle_rail"), position);
        vantrel::ReleaseRail(tutorial::At("manivelle_rail"), position);
    }
    static void Lift(float position)
    {
        ClickDirect(tutorial::At("socle_h_rail"));
        vantrel::MoveRail(tutorial::At("socle_rail"), position);
        vantrel::ReleaseRail(tutorial::At("socle_rail"), position);
    }
};

TEST_F(TutorialDeviceTest, ReadsItsKeysInOrder)
{
    Device& device = EnterDevice();
    KeyLog log;
    ReadInit(device, InitFile(tutorial::DeviceKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(tutorial::DeviceKeys()));
}

// Let go before half its video the crank charges nothing; after half it
// charges the stone once, turned again or not; charges in a row alternate
// the delay timers.
TEST_F(TutorialDeviceTest, TheCrankChargesTheStoneOnceAndChargesAlternateTheTimers)
{
    Device& device = EnterDevice();
    Turn(0.3f);
    EXPECT_FALSE(device.IsPierreCharged());
    EXPECT_EQ(0u, device.GetLastId());
    Turn(0.6f);
    EXPECT_TRUE(device.IsPierreCharged());
    EXPECT_EQ(1u, device.GetLastId());
    EXPECT_TRUE(device.GetDelayTimer(0).IsStarted());
    EXPECT_EQ(tutorial::kTimerLength, device.GetDelayTimer(0).GetTick());
    Turn(1.0f);
    EXPECT_EQ(1u, device.GetLastId()) << "a charged stone is not charged again";
    // The last ID is 1 here, so the next charges get 2, 1 and 2. ID n runs timer n - 1, which
    // makes them timers 1, 0 and 1. The click on the stone discharges it first, as a charged stone
    // would take no new charge.
    for (const uint32_t next : {2u, 1u, 2u}) {
        ClickDirect(tutorial::At("pierre_h"));
        EXPECT_FALSE(device.IsPierreCharged());
        Turn(0.8f);
        EXPECT_EQ(next, device.GetLastId());
        EXPECT_TRUE(device.GetDelayTimer(next - 1).IsStarted());
    }
}

TEST_F(TutorialDeviceTest, AStoneChargeFadesAfterItsDelay)
{
    Device& device = EnterDevice();
    ClickDirect(tutorial::At("pierre_h"));
    EXPECT_FALSE(device.IsPierreCharged()) << "the uncharged stone ignores clicks";
    Turn(0.8f);
    // 10000 / 100 - 2 is 98 steps of 100, or 9800, just short of the delay; the four steps after
    // it reach 10200 and pass it.
    Run(tutorial::kTimerLength / 100 - 2, 100);
    EXPECT_TRUE(device.IsPierreCharged());
    Run(4, 100);
    EXPECT_FALSE(device.IsPierreCharged());
    EXPECT_FALSE(device.GetDelayTimer(0).IsStarted());
}

// The pedestal lifted with the stone charged passes the charge on; without
// a charge, or with the statuette charged, it goes back down the rail.
TEST_F(TutorialDeviceTest, ThePedestalPassesTheChargeIntoTheStatuette)
{
    Device& device = EnterDevice();
    Lift(1.0f);
    EXPECT_EQ(0u, device.GetStatuetteCharge());
    ASSERT_TRUE(RunUntil([] { return !ai::CursorRailIsMoving(ResPtr(tutorial::At("socle_rail").c_str())); }, 200));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(ResPtr(tutorial::At("socle_rail").c_str())));

    Turn(0.8f);
    Lift(1.0f);
    EXPECT_FALSE(device.IsPierreCharged());
    EXPECT_EQ(1u, device.GetStatuetteCharge());
    EXPECT_TRUE(vantrel::Visible(tutorial::At("energy_transfer")));
    EXPECT_TRUE(vantrel::Enabled(tutorial::At("statuette_h")));
    EXPECT_FALSE(device.GetDelayTimer(0).IsStarted());

    // This second charge has ID 2 and so runs timer 1, which is the timer checked at the end.
    Turn(0.8f);
    Lift(1.0f);
    EXPECT_TRUE(device.IsPierreCharged()) << "the statuette holds one charge";
    EXPECT_EQ(1u, device.GetStatuetteCharge());

    ASSERT_TRUE(ClickDirect(tutorial::At("statuette_h")).handled);
    EXPECT_EQ(0u, device.GetStatuetteCharge());
    EXPECT_FALSE(vantrel::Enabled(tutorial::At("statuette_h")));
    EXPECT_TRUE(device.IsPierreCharged()) << "the stone keeps its charge and its delay";
    EXPECT_TRUE(device.GetDelayTimer(1).IsStarted());
}

// Leaving stores what is left of the delays; coming back continues them.
// With nothing charged the delays start afresh.
TEST_F(TutorialDeviceTest, LeavingStoresTheDelaysLeftAndComingBackContinuesThem)
{
    EnterDevice();
    Turn(0.8f);
    Run(30, 100);
    Enter(tutorial::kAway);
    // Thirty steps of 100 use up 3000 of 10000 and leave 7000; the lower bound allows for one step
    // more.
    EXPECT_GE(U32(tutorial::Var("delay1")), 6900u);
    EXPECT_LE(U32(tutorial::Var("delay1")), 7000u);
    EXPECT_TRUE(ai_bench::vantrel::GetFlag(tutorial::Var("stone")));
    EXPECT_EQ(1u, U32(tutorial::Var("last")));
    Device& back = EnterDevice();
    EXPECT_TRUE(back.IsPierreCharged());
    EXPECT_EQ(U32(tutorial::Var("delay1")), back.GetDelayTimer(0).GetTick());
    EXPECT_TRUE(back.GetDelayTimer(0).IsStarted());

    ClickDirect(tutorial::At("pierre_h"));
    Enter(tutorial::kAway);
    // Planted values that a continued delay would pick up. With neither stone nor statuette
    // charged, the entry must ignore them and give 10000 and 0.
    SetU32(tutorial::Var("delay1"), 5);
    SetU32(tutorial::Var("last"), 2);
    Device& fresh = EnterDevice();
    EXPECT_EQ(tutorial::kTimerLength, fresh.GetDelayTimer(0).GetTick());
    EXPECT_EQ(tutorial::kTimerLength, fresh.GetDelayTimer(1).GetTick());
    EXPECT_EQ(0u, fresh.GetLastId());
    EXPECT_FALSE(fresh.GetDelayTimer(0).IsStarted());
}

// A timer restarted with a tick below what it had counted has no time left,
// rather than a difference that wraps.
TEST_F(TutorialDeviceTest, ADelayPastItsTickIsStoredAsNone)
{
    ai::VariableSetValue(ResPtr(tutorial::Var("stone").c_str()), true);
    SetU32(tutorial::Var("delay1"), 50000);
    SetU32(tutorial::Var("last"), 1);
    Device& device = EnterDevice();
    // With a tick of 50000, timer 0 counts about 11000 without running out. The next two charges
    // take ID 2 and then ID 1, so timer 0 starts again with a tick of 10000 below its count.
    // Unsigned, 10000 - 11000 would be 4294966296.
    Run(110, 100);
    ClickDirect(tutorial::At("pierre_h"));
    Turn(0.8f);
    ClickDirect(tutorial::At("pierre_h"));
    Turn(0.8f);
    ASSERT_EQ(1u, device.GetLastId());
    ASSERT_GT(device.GetDelayTimer(0).GetElapsed(), device.GetDelayTimer(0).GetTick());
    // Called directly, so the store is checked without leaving the node.
    device.OnDesactivate();
    EXPECT_EQ(0u, U32(tutorial::Var("delay1")));
}

// A statuette charge read back above one is held to one, so that its fade
// never passes its two geometries.
TEST_F(TutorialDeviceTest, AStatuetteChargeReadBackIsHeldToOne)
{
    SetU32(tutorial::Var("statuette"), 7);
    Device& device = EnterDevice();
    EXPECT_EQ(1u, device.GetStatuetteCharge());
    ASSERT_TRUE(ClickDirect(tutorial::At("statuette_h")).handled);
    EXPECT_EQ(0u, device.GetStatuetteCharge());
}

} // namespace
} // namespace ai_bench
