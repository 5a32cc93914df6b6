/*
 * Checks how charges stored at one node show, fade and are stored again at the decay node. The
 * first fixture writes the stored variables by hand and arrives from a chosen node; the derived
 * one puts the real device in its node and lets it do the charging. Charges count only on arrival
 * from the device's node, so the order of the Enter calls is part of each test. The last test goes
 * through the other energy devices as well, and shows that the instrument's tuning reaches this
 * node by its flag.
 */
#include "TuningInstrumentScene.h"
#include "TutorialDeviceScene.h"
#include "Zone2DeviceScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_tutorial_device.h>
#include <ozm_ai_w3/w3_z02_n104.h>
#include <ozm_ai_w3/w3_z06_n050.h>
#include <ozm_ai_w3/w3_z06_n080.h>

#include "world/LayerRecord.h"

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Decay = ai::w3_z06_n050;

constexpr const char* kDecay = "w3_z06_n050";

std::string Here(const std::string& name) { return tutorial::In(kDecay, name); }

// The shared flag keys come first and the node's own follow; the key order test compares the
// logic's reads with this sequence, so new keys must go where the logic reads them.
KeyTable DecayKeys()
{
    KeyTable keys = vantrel::VantrelFlagKeys();
    keys.insert(keys.end(), {{"m_sel_panel", "string", Here("sel")},
                             {"m_sel_panel_state[0]", "string", Here("sel_video0")},
                             {"m_sel_panel_state[1]", "string", Here("sel_video1")},
                             {"m_con_panel", "string", Here("con")},
                             {"m_con_panel_state[0]", "string", Here("con_video0")},
                             {"m_con_panel_state[1]", "string", Here("con_video1")},
                             {"m_layer_default", "string", "global.vantrel_layer"},
                             {"m_hotspot_node_070", "string", Here("to_070")},
                             {"m_layerVelthOk", "string", "ok"},
                             {"m_layerVelthBroken", "string", "broken"},
                             {"m_layerVelthBrokenNoElev", "string", "noelev"},
                             {"m_delay1_final", "string", tutorial::Var("delay1")},
                             {"m_delay2_final", "string", tutorial::Var("delay2")},
                             {"m_n052_pierre_charged", "string", tutorial::Var("stone")},
                             {"m_n052_statuette_charged", "string", tutorial::Var("statuette")},
                             {"m_Last_ID", "string", tutorial::Var("last")},
                             {"m_energy_fade_speed", "u32", "50"},
                             {"m_energy_fade_method", "u32", "1"},
                             {"m_pierre_charged", "string", Here("stone")},
                             {"m_statuette_charged_glow", "string", Here("glow")},
                             {"m_statuette_charged_lo", "string", Here("lo")}});
    return keys;
}

// Runs the decay logic beside a device node that has no device, so nothing but the test writes the
// charges before arrival.
class ChargeDecayTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, tutorial::kAway);
        ai::InitAi_w3();
        Describe(vantrel::VantrelGlobal());
        Describe(tutorial::DeviceGlobal());
        {
            // The layer has no pictures, which its loading reports.
            oxa::test::DebuggerCapture capture;
            ai_test::LayerRecord record;
            // These names must match the three m_layerVelth keys, which hold plain state names and
            // not paths.
            record.states = {"state_default", "ok", "broken", "noelev"};
            // Placed straight into the global context, under the name that m_layer_default gives
            // as "global.vantrel_layer".
            Place(*Manager()->GetGlobalContext(), "vantrel_layer", ai_test::MakeLayer(record));
        }
        Describe(ContextTable(tutorial::kAway).Add("floor", "geometry"));
        // The device's node without the device, so that the tests set what it
        // would have stored.
        Describe(tutorial::DeviceNode(WithDevice()));
        ContextTable node(kDecay);
        // Each panel gets two videos of its own, sel_video0 and sel_video1 for "sel", which the
        // m_sel_panel_state keys name; "con" goes the same way.
        for (const char* panel : {"sel", "con"})
            node.Add(panel, "panel", {{"states", "still:2"}})
                .Add(std::string(panel) + "_video0", "video", {{"frames", "2"}})
                .Add(std::string(panel) + "_video1", "video", {{"frames", "2"}});
        for (const char* geometry : {"to_070", "stone", "glow", "lo"})
            node.Add(geometry, "geometry");
        node.Add("decay", "ai", {{"class", "w3_z06_n050"}, {"init", InitFile(DecayKeys()).Text()}});
        Describe(node);
    }
    // Asked from SetUp, when the test object is fully built, so the derived fixture's answer is
    // the one used.
    virtual bool WithDevice() const { return false; }
    static void SetU32(const std::string& path, uint32_t value) { ai::VariableSetValue(ResPtr(path.c_str()), value); }
    static uint32_t U32(const std::string& path)
    {
        uint32_t value = 0;
        ai::VariableGetValue(ResPtr(path.c_str()), value);
        return value;
    }
    // Writes all five stored values together, so that none is left over from an earlier arrival.
    // The first delay runs on timer 0 and the second on timer 1.
    static void Charges(bool stone, uint32_t statuette, uint32_t delay1, uint32_t delay2, uint32_t last)
    {
        ai::VariableSetValue(ResPtr(tutorial::Var("stone").c_str()), stone);
        SetU32(tutorial::Var("statuette"), statuette);
        SetU32(tutorial::Var("delay1"), delay1);
        SetU32(tutorial::Var("delay2"), delay2);
        SetU32(tutorial::Var("last"), last);
    }
    // Arrives at the node from `from`, with the charges set meanwhile.
    Decay& ArriveFrom(const std::string& from, bool stone, uint32_t statuette, uint32_t delay1, uint32_t delay2,
                      uint32_t last)
    {
        // The charges are written between the two Enter calls: leaving the decay node stores its
        // own values, so anything set before that would be lost.
        Enter(from);
        Charges(stone, statuette, delay1, delay2, last);
        Enter(kDecay);
        return Logic<Decay>(Here("decay"));
    }
};

TEST_F(ChargeDecayTest, ReadsItsKeysInOrder)
{
    Enter(kDecay);
    // The log is made after the node was entered, so it is the explicit read below that gets
    // compared.
    KeyLog log;
    ReadInit(Logic<Decay>(Here("decay")), InitFile(DecayKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(DecayKeys()));
}

TEST_F(ChargeDecayTest, FromAnyOtherNodeNothingIsChargedAndLeavingWritesNothingCharged)
{
    // Everything is stored as charged, with both delays at 500, yet arriving from a node other
    // than the device's takes none of it over.
    Decay& decay = ArriveFrom(tutorial::kAway, true, 1, 500, 500, 1);
    EXPECT_FALSE(decay.IsPierreCharged());
    EXPECT_EQ(0u, decay.GetStatuetteCharge());
    EXPECT_FALSE(decay.GetDelayTimer(0).IsStarted());
    EXPECT_FALSE(decay.GetDelayTimer(1).IsStarted());
    Enter(tutorial::kAway);
    // The stored 500 and the stone's flag are gone after the visit: leaving writes the empty state
    // over them instead of keeping the old values.
    EXPECT_EQ(0u, U32(tutorial::Var("delay1")));
    EXPECT_EQ(0u, U32(tutorial::Var("statuette")));
    EXPECT_FALSE(vantrel::GetFlag(tutorial::Var("stone")));
}

// A statuette charge (one, or more held to one) shows both geometries and
// the first tick fades them out.
TEST_F(ChargeDecayTest, TheStatuettesChargeFadesAtTheFirstTick)
{
    // A stored 5 must come out as the same single charge as a stored 1.
    for (const uint32_t stored : {1u, 5u}) {
        // Only the second delay is set, so timer 1 alone runs; its first tick is due after 300.
        Decay& decay = ArriveFrom(tutorial::kNode, false, stored, 0, 300, 2);
        EXPECT_EQ(1u, decay.GetStatuetteCharge()) << stored;
        EXPECT_EQ(2u, decay.GetStatuetteGlow()) << "both geometries";
        EXPECT_FALSE(decay.GetDelayTimer(0).IsStarted()) << "a delay of 0 leaves its timer stopped";
        ASSERT_TRUE(decay.GetDelayTimer(1).IsStarted());
        // Four frames of 100 make 400, which passes the tick at 300 and leaves a little time for
        // the fade to finish.
        Run(4, 100);
        EXPECT_EQ(0u, decay.GetStatuetteCharge());
        EXPECT_EQ(0u, decay.GetStatuetteGlow());
        Enter(tutorial::kAway);
    }
}

// The stone fades at the first tick and the timer its delay ran on stops;
// a tick of the other timer then falls through to the statuette.
TEST_F(ChargeDecayTest, TheStonesChargeFadesAndStopsItsTimer)
{
    // The delays are set apart so that the ticks can be told from each other: after 400 the timer
    // of 300 has fired and the one of 800 has not.
    Decay& decay = ArriveFrom(tutorial::kNode, true, 0, 300, 800, 1);
    EXPECT_EQ(1u, decay.GetPierreGlow());
    Run(4, 100);
    EXPECT_FALSE(decay.IsPierreCharged());
    EXPECT_EQ(0u, decay.GetPierreGlow());
    EXPECT_FALSE(decay.GetDelayTimer(0).IsStarted());
    EXPECT_TRUE(decay.GetDelayTimer(1).IsStarted()) << "the other keeps firing";
    // Brings the total to 1000, past the second timer's 800. The stone is no longer charged by
    // then, so this tick goes to the statuette and stops the timer, even though the statuette
    // holds no charge here.
    Run(6, 100);
    EXPECT_FALSE(decay.GetDelayTimer(1).IsStarted()) << "its tick fell through to the statuette";
}

// Leaving with a delay running stores the time left, and the device's node
// continues from it.
TEST_F(ChargeDecayTest, LeavingStoresTheTimeLeft)
{
    // The delay is far longer than the stay, so no tick comes and the stone must still be charged
    // on leaving.
    ArriveFrom(tutorial::kNode, true, 0, 5000, 0, 1);
    Run(20, 100);
    Enter(tutorial::kAway);
    // Twenty frames of 100 take 2000 off the 5000 and leave 3000; the lower bound allows for one
    // more frame spent on the way.
    EXPECT_GE(U32(tutorial::Var("delay1")), 2900u);
    EXPECT_LE(U32(tutorial::Var("delay1")), 3000u);
    EXPECT_TRUE(vantrel::GetFlag(tutorial::Var("stone")));
}

// Puts the real device into its node, so the charges come from playing it and not from variables
// set by the test.
class DeviceToDecayTest : public ChargeDecayTest {
protected:
    bool WithDevice() const override { return true; }
    // At the device: the crank charges the stone, the pedestal passes the
    // charge into the statuette and comes back down.
    void ChargeTheStatuette()
    {
        Enter(tutorial::kNode);
        auto& device = Logic<ai::w3_tutorial_device>(tutorial::At("device"));
        ClickDirect(tutorial::At("manivelle_h_rail"));
        vantrel::MoveRail(tutorial::At("manivelle_rail"), 0.8f);
        vantrel::ReleaseRail(tutorial::At("manivelle_rail"), 0.8f);
        ClickDirect(tutorial::At("socle_h_rail"));
        vantrel::MoveRail(tutorial::At("socle_rail"), 1.0f);
        vantrel::ReleaseRail(tutorial::At("socle_rail"), 1.0f);
        // A failed ASSERT ends only this helper, which is why the tests call it inside
        // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with an uncharged statuette.
        ASSERT_EQ(1u, device.GetStatuetteCharge());
        // Ends the pedestal's way down at once, so that the device is done with it before the
        // player leaves.
        vantrel::EndVideo(tutorial::At("socle_panel_video_descend"));
        Run(10, 100);
    }
};

// The statuette charged at the device is still charged beside it.
TEST_F(DeviceToDecayTest, AStatuetteChargedAtTheDeviceIsStillChargedHere)
{
    ASSERT_NO_FATAL_FAILURE(ChargeTheStatuette());
    // Entered straight from the device's node. A stop anywhere between would drop the charge, and
    // ArriveFrom would overwrite what the device stored.
    Enter(kDecay);
    Decay& decay = Logic<Decay>(Here("decay"));
    EXPECT_EQ(1u, decay.GetStatuetteCharge());
    EXPECT_EQ(2u, decay.GetStatuetteGlow());
}

// One run through the energy devices: the statuette charged at zone 6 is
// still charged at node 050; at zone 2 the cranked crystal, connected by its
// lever, raises the rock; the instrument tuned and left, node 050 reads it
// tuned.
TEST_F(DeviceToDecayTest, OneRunChargesRaisesTheRockAndTunesTheInstrument)
{
    // The other two devices' nodes are described only here, since the first test of this fixture
    // does not visit them.
    Describe(zone2::Zone2Global());
    Describe(zone2::DeviceNode(InitFile(zone2::DeviceKeys()).Text()));
    Describe(tuning::InstrumentGlobal(false));
    Describe(tuning::InstrumentNode(InitFile(tuning::InstrumentKeys()).Text()));

    ASSERT_NO_FATAL_FAILURE(ChargeTheStatuette());
    Enter(kDecay);
    EXPECT_EQ(1u, Logic<Decay>(Here("decay")).GetStatuetteCharge());
    // Read before the instrument is touched, so that the tuned result at the end is known to come
    // from this run.
    EXPECT_FALSE(Logic<Decay>(Here("decay")).IsInstrumentTuned());

    Enter(zone2::kDevice);
    auto& rock = Logic<ai::w3_z02_n104>(zone2::At("device"));
    ClickDirect(zone2::At("wheelRailHotspot"));
    // Each turn moves the rail to 0.9 and back to 0; six of them must bring the crystal to full
    // power, which the assert checks before the lever is tried.
    for (int turn = 0; turn < 6; ++turn) {
        vantrel::MoveRail(zone2::At("wheelRail"), 0.9f);
        vantrel::MoveRail(zone2::At("wheelRail"), 0.0f);
    }
    ASSERT_FLOAT_EQ(100.0f, rock.GetCrystalPower());
    // The player lets go of the crank before walking on.
    ai::CursorRailRelease(ResPtr(zone2::At("wheelRail").c_str()));
    ClickDirect(zone2::At("leverRailHotspot"));
    // The squeeze video has to be over before the lever reaches its end.
    ASSERT_TRUE(RunUntil([] { return !vantrel::Playing(zone2::At("squeeze0")); }, 100));
    ResPtr lever(zone2::At("leverRail").c_str());
    // Reports the lever at its end vertex by raising the rail's signal directly, without dragging
    // the rail there.
    ai::CursorGetSignalRailControlPointAtVertex(lever).Emit(lever.GetPtr(), 1, 1.0f);
    ASSERT_TRUE(rock.IsConnected());
    ASSERT_TRUE(RunUntil([&] { return rock.GetRockPosition() >= 1.0f; }, 400));

    Enter(tuning::kNode);
    auto& instrument = Logic<ai::w3_z06_n080>(tuning::At("instrument"));
    // Notches per wheel: two for the first, none for the second, eight for the third. The array is
    // indexed up to kWheels, so it needs an entry for each wheel.
    const uint32_t turns[] = {2, 0, 8};
    for (uint32_t wheel = 0; wheel < tuning::kWheels; ++wheel) {
        ClickDirect(tuning::Wheel("hotspot", wheel));
        // Goes notch by notch, as a hand would: the third wheel passes 1 to 8 in turn. For the
        // second the loop does not run, and the wheel must still stand at notch 0.
        for (uint32_t notch = 1; notch <= turns[wheel]; ++notch)
            vantrel::MoveRail(tuning::Wheel("rail", wheel), tuning::FramePosition(notch));
        ASSERT_EQ(turns[wheel], instrument.GetNotch(wheel));
    }
    // Arrives from the instrument's node, not the device's, so the tuning is read whichever of the
    // two nodes the player comes from, unlike the charges.
    Enter(kDecay);
    EXPECT_TRUE(Logic<Decay>(Here("decay")).IsInstrumentTuned());
    EXPECT_TRUE(vantrel::GetFlag(vantrel::Flag("tuned")));
}

} // namespace
} // namespace ai_bench
