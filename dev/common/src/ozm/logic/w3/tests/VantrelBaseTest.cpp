/*
 * Tests the shared base of the vantrel nodes through a probe class that uses its rail, layer,
 * panels and transition, and tests the room's helper logic beside it. The fixture registers the
 * probe's creator and builds a layer with the state names the init keys refer to; EnterProbe then
 * describes a node around the probe and enters it. State passes through global variables: a test
 * sets the flags, entering reads them into the probe, and leaving writes most of them back. Flags
 * therefore have to be set before EnterProbe, and after any earlier visit has ended.
 */
#include "VantrelScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include "world/LayerRecord.h"

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_vantrel.h>
#include <ozm_ai_w3/w3_vt_utils.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kVantrelBaseNode = "w3_z05_n050";

// A vantrel node that uses every member of the base, as the derived nodes
// do, and can start a transition on demand.
class ProbeVantrel : public ai::w3_vantrel {
public:
    // Registered in SetUp under the class name that EnterProbe writes into its node.
    static ai::Ai* Create() { return ai::CreateLogic<ProbeVantrel>(); }
    ~ProbeVantrel() override { ++s_Destroyed; }
    void OnLoadInitStruct(ai::InitStruct& init) override
    {
        // The base reads its flags first, then come the rail, layer and panel keys. ProbeKeys
        // lists them in this same order, and ReadsItsKeysInOrder fails if the two differ.
        w3_vantrel::OnLoadInitStruct(init);
        LoadRailMembers(init);
        LoadLayerMembers(init);
        LoadPanelMembers(init);
    }
    void OnActivate() override
    {
        // The base is activated first because the layer and panel states applied below depend on
        // the flags.
        w3_vantrel::OnActivate();
        ConnectRail();
        ApplyLayerState();
        ApplyPanelStates();
    }
    void StartTransition()
    {
        // Both resources, exit and exit_video, are described by EnterProbe, so a transition can
        // only be started in its node.
        m_transition.Make(ResPtr(vantrel::In(kVantrelBaseNode, "exit").c_str()),
                          ResPtr(vantrel::In(kVantrelBaseNode, "exit_video").c_str()), ResPtr("global.transition_interpolator"),
                          ResPtr(), 3, 5, 70, 0.5f, true);
    }
    // The array follows the order of vantrel::kFlags, so that index i means the same flag in both.
    // The index must be below 7, and the tuned flag comes last, at 6.
    bool Flag(uint32_t i) const
    {
        const bool flags[] = {m_velth_state,        m_selecteur_position,          m_bac_statuette_position,
                              m_statue_in_velth_container, m_statue_in_roc_container, m_elevator_z06_n070_position,
                              m_instrument_well_tuned};
        return flags[i];
    }
    void SetFlags(bool value)
    {
        m_velth_state = m_selecteur_position = m_bac_statuette_position = m_statue_in_velth_container =
            m_statue_in_roc_container = m_elevator_z06_n070_position = m_instrument_well_tuned = value;
    }

    // Static, because it has to be read after the probe itself is gone.
    static inline int s_Destroyed = 0;
};

// The init keys of the probe, in the order its OnLoadInitStruct reads them. Their paths lead to
// the resources of EnterProbe, apart from the layer, which SetUp places in the global context.
KeyTable ProbeKeys()
{
    KeyTable keys = vantrel::VantrelFlagKeys();
    const std::string n = std::string(kVantrelBaseNode) + ".";
    keys.insert(keys.end(), {{"m_rail_panel", "string", n + "lever"},
                             {"m_rail_panel_state", "string", n + "lever_video"},
                             {"m_rail_panel_state_kf[0]", "string", n + "lever_video.start"},
                             {"m_rail_panel_state_kf[1]", "string", n + "lever_video.end"},
                             {"m_rail", "string", n + "rail"},
                             {"m_hotspotRail", "string", n + "rail_hs"},
                             {"m_layer_default", "string", "global.vantrel_layer"},
                             {"m_hotspot_node_070", "string", n + "to_070"},
                             {"m_layerVelthOk", "string", "ok"},
                             {"m_layerVelthBroken", "string", "broken"},
                             {"m_layerVelthBrokenNoElev", "string", "noelev"},
                             {"m_sel_panel", "string", n + "sel"},
                             {"m_sel_panel_state[0]", "string", n + "sel.states.s0"},
                             {"m_sel_panel_state[1]", "string", n + "sel.states.s1"},
                             {"m_con_panel", "string", n + "con"},
                             {"m_con_panel_state[0]", "string", n + "con.states.c0"},
                             {"m_con_panel_state[1]", "string", n + "con.states.c1"}});
    return keys;
}

KeyTable UtilsKeys()
{
    // The same four limits the room falls back on without an init file.
    KeyTable keys = {{"m_MinPitch", "f32", "-40"}, {"m_MaxPitch", "f32", "80"}, {"m_MinYaw", "f32", "111"},
                     {"m_MaxYaw", "f32", "310"}};
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({vantrel::Indexed("m_h_to_subnodes", i), "string", vantrel::In(vantrel::kRoom, "to_sub" + std::to_string(i))});
    keys.push_back({"m_h_to_w3_z05_n100", "string", vantrel::In(vantrel::kRoom, "to_100")});
    return keys;
}

class VantrelBaseTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, vantrel::kElsewhere);
        ai::InitAi_w3();
        // Has to be done before a node naming this class is entered.
        ai::Ai::RegisterCreator("w3_test_vantrel", &ProbeVantrel::Create);
        Describe(vantrel::VantrelGlobal());
        {
            // The layer has no pictures, which its loading reports.
            oxa::test::DebuggerCapture capture;
            ai_test::LayerRecord record;
            // The last three names are the values of the m_layerVelth keys in ProbeKeys; a state
            // renamed here must be renamed there.
            record.states = {"state_default", "ok", "broken", "noelev"};
            Place(*Manager()->GetGlobalContext(), "vantrel_layer", ai_test::MakeLayer(record));
        }
        Describe(ContextTable(vantrel::kElsewhere).Add("floor", "geometry"));
        // The count is static and would otherwise carry over from one test to the next.
        ProbeVantrel::s_Destroyed = 0;
    }
    // Describes the node and enters it, in that order, and returns the probe of this visit. It may
    // be called again after leaving, as the layer test does for each of its cases.
    ProbeVantrel& EnterProbe(const std::string& init = InitFile(ProbeKeys()).Text())
    {
        ContextTable table(kVantrelBaseNode);
        table.Add("lever", "panel", {{"states", "still:2"}})
            .Add("lever_video", "video", {{"frames", "110"}, {"keyframes", "start:1 end:101"}})
            .Add("rail", "rail")
            .Add("rail_hs", "geometry")
            .Add("to_070", "geometry")
            .Add("sel", "panel", {{"states", "s0:2 s1:2"}})
            .Add("con", "panel", {{"states", "c0:2 c1:2"}})
            .Add("exit", "panel", {{"states", "e:4"}})
            .Add("exit_video", "video", {{"frames", "4"}})
            .Add("logic", "ai", {{"class", "w3_test_vantrel"}, {"init", init}});
        Describe(table);
        Enter(kVantrelBaseNode);
        return Logic<ProbeVantrel>(vantrel::In(kVantrelBaseNode, "logic"));
    }
    static std::string LayerState()
    {
        ResPtr layer("global.vantrel_layer");
        return ai::LayerGetCurrentStateName(layer);
    }
};

TEST_F(VantrelBaseTest, TheTotalPowerIsTheWrappedSumOfTheConsolesWithoutAnyObject)
{
    struct Case {
        int8_t top, bottom, zone4;
        uint8_t total;
    };
    // The sum is kept in eight bits without sign: 100 + 100 + 100 is 300, and 300 - 256 leaves 44;
    // -1 becomes 255; 127 + 127 + 2 is 256 and becomes 0.
    for (const Case& c : {Case{4, 4, 4, 12}, Case{0, 0, 0, 0}, Case{100, 100, 100, 44}, Case{-1, 0, 0, 255},
                          Case{127, 127, 2, 0}}) {
        // No node is entered here: both static functions work from what SetPower stores.
        vantrel::SetPower(c.top, c.bottom, c.zone4);
        EXPECT_EQ(c.total, ai::w3_vt_utils::GetTotalPower()) << int(c.top) << " " << int(c.bottom);
        EXPECT_EQ(c.total, ai::w3_vantrel::GetTotalPower());
    }
}

// Without an init file the room narrows the camera to its defaults; leaving
// gives back the limits found on entry, whatever changed them meanwhile.
TEST_F(VantrelBaseTest, TheRoomNarrowsTheCameraWhileActiveAndGivesItBack)
{
    Describe(ContextTable(vantrel::kRoom).Add("utils", "ai", {{"class", "w3_vt_utils"}}));
    // Each of the four differs from the room's own limit, so a limit that was not narrowed or not
    // given back shows up.
    ai::CameraSetMinPitch(-70.0f);
    ai::CameraSetMaxPitch(70.0f);
    ai::CameraSetStartYaw(10.0f);
    ai::CameraSetEndYaw(200.0f);
    Enter(vantrel::kRoom);
    EXPECT_FLOAT_EQ(-40.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(80.0f, ai::CameraGetMaxPitch());
    EXPECT_FLOAT_EQ(111.0f, ai::CameraGetStartYaw());
    EXPECT_FLOAT_EQ(310.0f, ai::CameraGetEndYaw());
    // Changed while the room is active, so the values checked after leaving can only be those
    // saved on entry.
    ai::CameraSetStartYaw(0.0f);
    ai::CameraSetMaxPitch(10.0f);
    Enter(vantrel::kElsewhere);
    EXPECT_FLOAT_EQ(-70.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(70.0f, ai::CameraGetMaxPitch());
    EXPECT_FLOAT_EQ(10.0f, ai::CameraGetStartYaw());
    EXPECT_FLOAT_EQ(200.0f, ai::CameraGetEndYaw());
}

TEST_F(VantrelBaseTest, TheRoomSwitchesItsHotspotGroupsOnRequest)
{
    ContextTable room(vantrel::kRoom);
    room.Add("to_100", "geometry");
    for (uint32_t i = 0; i < 4; ++i)
        room.Add("to_sub" + std::to_string(i), "geometry");
    room.Add("utils", "ai", {{"class", "w3_vt_utils"}, {"init", InitFile(UtilsKeys()).Text()}});
    Describe(room);
    Enter(vantrel::kRoom);
    auto& utils = Logic<ai::w3_vt_utils>(vantrel::In(vantrel::kRoom, "utils"));
    // Reads all four hotspots in order, so that comparing with four equal values also catches a
    // single one left behind.
    auto subnodes = [] {
        std::vector<bool> states;
        for (uint32_t i = 0; i < 4; ++i)
            states.push_back(vantrel::Enabled(vantrel::In(vantrel::kRoom, "to_sub" + std::to_string(i))));
        return states;
    };
    // Group 0 is the hotspot to_100 and group 1 the four to_sub hotspots. The number 2 names
    // neither, and the call must change nothing.
    utils.EnableHotspots(2, false);
    EXPECT_TRUE(vantrel::Enabled(vantrel::In(vantrel::kRoom, "to_100")));
    EXPECT_EQ(std::vector<bool>(4, true), subnodes());
    utils.EnableHotspots(0, false);
    EXPECT_FALSE(vantrel::Enabled(vantrel::In(vantrel::kRoom, "to_100")));
    EXPECT_EQ(std::vector<bool>(4, true), subnodes());
    utils.EnableHotspots(1, false);
    EXPECT_EQ(std::vector<bool>(4, false), subnodes());
    // Switching group 1 back on must leave group 0 off, which the last check confirms.
    utils.EnableHotspots(1, true);
    EXPECT_EQ(std::vector<bool>(4, true), subnodes());
    EXPECT_FALSE(vantrel::Enabled(vantrel::In(vantrel::kRoom, "to_100")));
}

TEST_F(VantrelBaseTest, ReadsItsKeysInOrder)
{
    ProbeVantrel& probe = EnterProbe();
    // Entering has already read the keys once; the log is made afterwards, for the second reading
    // alone.
    KeyLog log;
    ReadInit(probe, InitFile(ProbeKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(ProbeKeys()));
}

// The flags come from their variables; leaving writes six of them back and
// never the instrument-tuned one.
TEST_F(VantrelBaseTest, FlagsAreReadOnEntryAndAllButTheTunedOneWrittenBack)
{
    // Alternating values, true at the even indices, so that two flags swapped with a neighbour are
    // noticed. Index 6 starts true as well, which the last check of this test relies on.
    for (uint32_t i = 0; i < 7; ++i)
        vantrel::SetFlag(vantrel::Flag(vantrel::kFlags[i]), i % 2 == 0);
    ProbeVantrel& probe = EnterProbe();
    for (uint32_t i = 0; i < 7; ++i)
        EXPECT_EQ(i % 2 == 0, probe.Flag(i)) << vantrel::kFlags[i];
    // Every member is now false. The six variables that turn false were written on leaving, and
    // the tuned one still being true shows that it was not.
    probe.SetFlags(false);
    Enter(vantrel::kElsewhere);
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_FALSE(vantrel::GetFlag(vantrel::Flag(vantrel::kFlags[i]))) << vantrel::kFlags[i];
    EXPECT_TRUE(vantrel::GetFlag(vantrel::Flag("tuned")));
}

TEST_F(VantrelBaseTest, TheLeverVideoFollowsTheRailUpToTheFrameBeforeItsEnd)
{
    ProbeVantrel& probe = EnterProbe();
    EXPECT_EQ(101u, probe.GetRailEndFrame());
    const std::string video = vantrel::In(kVantrelBaseNode, "lever_video");
    // The position spans the key frames 1 to 101: 0.5 gives 1 + 0.5 * 100 = 51. At 1.0 the result
    // would be 101, the end frame itself, and is held to 100.
    for (const auto& [position, frame] : {std::pair{0.0f, 1u}, {0.5f, 51u}, {1.0f, 100u}}) {
        vantrel::MoveRail(vantrel::In(kVantrelBaseNode, "rail"), position);
        EXPECT_EQ(frame, vantrel::VideoFrame(video)) << position;
    }
}

// Let go between its ends the lever finishes its travel on its own, the
// hotspot off meanwhile: forward above the middle, back from it and below.
TEST_F(VantrelBaseTest, AReleasedLeverFinishesItsTravelByTheThreshold)
{
    ProbeVantrel& probe = EnterProbe();
    const std::string rail = vantrel::In(kVantrelBaseNode, "rail");
    const std::string video = vantrel::In(kVantrelBaseNode, "lever_video");
    const std::string hotspot = vantrel::In(kVantrelBaseNode, "rail_hs");

    // A click on the hotspot takes hold of the rail; it is let go at once so that the moves below
    // start from a free rail.
    EXPECT_TRUE(ClickDirect(hotspot).handled);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr(rail.c_str())));
    ai::CursorRailRelease(ResPtr(rail.c_str()));

    // Just above the middle. The case further down uses exactly 0.5, which counts as going back,
    // so together they fix the side on which the middle falls.
    vantrel::MoveRail(rail, 0.51f);
    vantrel::ReleaseRail(rail, 0.51f);
    EXPECT_FALSE(probe.IsRailReturning());
    EXPECT_FALSE(vantrel::Enabled(hotspot));
    // The limit of 300 steps makes a video that never stops fail the test instead of hanging it.
    ASSERT_TRUE(RunUntil([&] { return !vantrel::Playing(video); }, 300));
    EXPECT_GE(vantrel::VideoFrame(video), 100u) << "at the end key frame";
    EXPECT_TRUE(vantrel::Enabled(hotspot));
    // The control point has moved on from 0.51 to the end together with the video, so the next
    // grab starts where the lever is seen.
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(ResPtr(rail.c_str())));

    vantrel::MoveRail(rail, 0.5f);
    vantrel::ReleaseRail(rail, 0.5f);
    EXPECT_TRUE(probe.IsRailReturning());
    EXPECT_FALSE(vantrel::Enabled(hotspot));
    ASSERT_TRUE(RunUntil([&] { return !vantrel::Playing(video); }, 300));
    EXPECT_EQ(1u, vantrel::VideoFrame(video));
    EXPECT_TRUE(vantrel::Enabled(hotspot));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(ResPtr(rail.c_str())));
}

TEST_F(VantrelBaseTest, ALeverReleasedAtAnEndStaysThere)
{
    EnterProbe();
    const std::string rail = vantrel::In(kVantrelBaseNode, "rail");
    const std::string video = vantrel::In(kVantrelBaseNode, "lever_video");
    for (const float end : {0.0f, 1.0f}) {
        vantrel::MoveRail(rail, end);
        // Taken before the release, to show that letting go at an end does not move the video.
        const uint32_t frame = vantrel::VideoFrame(video);
        vantrel::ReleaseRail(rail, end);
        // A few steps, so that a video wrongly started by the release would have begun to play.
        Run(3);
        EXPECT_FALSE(vantrel::Playing(video)) << end;
        EXPECT_EQ(frame, vantrel::VideoFrame(video)) << end;
        EXPECT_TRUE(vantrel::Enabled(vantrel::In(kVantrelBaseNode, "rail_hs"))) << end;
        EXPECT_FLOAT_EQ(end, ai::CursorRailGetControlPointPosition(ResPtr(rail.c_str())));
    }
}

TEST_F(VantrelBaseTest, TheLayerAndPanelsFollowTheVelthTheElevatorAndTheSelector)
{
    struct Case {
        bool velth, elevator, selector, tray;
        const char* layer;
        bool hotspot;
        const char* selState;
        // Null where the con panel is expected to be hidden and so shows no state.
        const char* conState;
    };
    // With velth false the layer is "ok" whatever the elevator does. With velth true the elevator
    // decides between "broken" and "noelev", and the hotspot to_070 is on only for "broken". The
    // sel panel follows the selector in each case, the con panel follows the tray only while velth
    // is false.
    for (const Case& c : {Case{false, true, true, true, "ok", false, "s1", "c1"},
                          Case{false, false, false, false, "ok", false, "s0", "c0"},
                          Case{true, true, false, true, "broken", true, "s0", nullptr},
                          Case{true, false, true, false, "noelev", false, "s1", nullptr}}) {
        vantrel::SetFlag(vantrel::Flag("velth"), c.velth);
        vantrel::SetFlag(vantrel::Flag("elevator_n070"), c.elevator);
        vantrel::SetFlag(vantrel::Flag("selecteur"), c.selector);
        vantrel::SetFlag(vantrel::Flag("bac_statuette"), c.tray);
        EnterProbe();
        EXPECT_EQ(c.layer, LayerState());
        EXPECT_EQ(c.hotspot, vantrel::Enabled(vantrel::In(kVantrelBaseNode, "to_070"))) << c.layer;
        EXPECT_TRUE(vantrel::Shows(vantrel::In(kVantrelBaseNode, "sel"), vantrel::In(kVantrelBaseNode, std::string("sel.states.") + c.selState)));
        if (c.conState)
            EXPECT_TRUE(
                vantrel::Shows(vantrel::In(kVantrelBaseNode, "con"), vantrel::In(kVantrelBaseNode, std::string("con.states.") + c.conState)));
        else
            EXPECT_FALSE(vantrel::Visible(vantrel::In(kVantrelBaseNode, "con")));
        // Leaving writes the probe's flags back to their variables, so it has to come before the
        // next case sets its own; the other way round those would be overwritten.
        Enter(vantrel::kElsewhere);
    }
}

// The base holds its transition: activation keeps it, a new one or
// DeleteTransition destroys it, and so does the node's destruction.
TEST_F(VantrelBaseTest, TheHeldTransitionLivesUntilDeletedReplacedOrTheNodeGoes)
{
    ProbeVantrel& probe = EnterProbe();
    probe.StartTransition();
    ai::Transition* const first = probe.GetTransition();
    ASSERT_NE(nullptr, first);
    // Activated a second time by hand, while the transition is held; the same pointer must come
    // back.
    probe.OnActivate();
    EXPECT_EQ(first, probe.GetTransition());
    probe.DeleteTransition();
    EXPECT_EQ(nullptr, probe.GetTransition());
    // Deleting with nothing held must do no harm.
    probe.DeleteTransition();
    probe.StartTransition();
    // The second start replaces the transition of the first, and that one is still held when the
    // node is left.
    probe.StartTransition();
    EXPECT_NE(nullptr, probe.GetTransition());
    Enter(vantrel::kElsewhere);
    // Only one probe was made in this test, so a count of 1 means that leaving destroyed it, once.
    EXPECT_EQ(1, ProbeVantrel::s_Destroyed);
}

} // namespace
} // namespace ai_bench
