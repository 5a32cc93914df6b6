// One run through the whole irrigation puzzle from a fresh state: device 3
// moved at zone 1, the gates closed and opened, the chariot slid along the
// beam and pulled to its rail's start, the traps cranked; every view then
// shows the state the operated nodes left.

#include "IrrigationNodes.h"

#include <ozm_ai_w4/w4_z02_n160.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;
namespace nodes = irrigation_nodes;

// Lets one test walk through several nodes in turn. Each visit describes a table, enters it, acts
// or looks, and leaves, and the puzzle's state is what carries over from one visit to the next.
class IrrigationRunTest : public IrrigationBench {
protected:
    void SetUp() override
    {
        // The base goes first because the calls below describe resources on the bench it prepares.
        // The shared resources are set up once here, since several nodes are entered in the same
        // test.
        IrrigationBench::SetUp();
        nodes::zone1_chariot::Shared(*this);
        nodes::sluice_gates::Shared(*this);
        nodes::jacks::Shared(*this);
        SharedLayer("layer_n201", {"state_crochet_gauche", "state_ls_crochet_gauche_sec"});
    }
    // The node must be described before it is entered, because entering refers to it by its
    // context name alone.
    void EnterNode(const ContextTable& node)
    {
        Describe(node);
        Enter(node.Context());
    }
    // A view whose class is its node's name.
    void EnterView(ContextTable table, const KeyTable& keys)
    {
        // The table is a copy, so adding the logic leaves the caller's table as it was.
        table.Add("logic", "ai", {{"class", table.Context()}, {"init", InitFile(keys).Text()}});
        EnterNode(table);
    }
    // Goes to another node, which ends the visit. The test reads the puzzle after this step, and
    // asks the logic object itself when it needs a state during a visit.
    void Leave() { Enter("w4_z02_n020"); }
    // Used mostly as the end of a wait: a grip that is enabled again shows that the node is ready
    // for the next action.
    static bool On(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsEnable(handle);
    }
    // Asks for both playing and looping, so a video that is merely playing through once does not
    // count.
    static bool Turning(const std::string& video)
    {
        ResPtr handle(video.c_str());
        return ai::VideoIsPlaying(handle) && ai::VideoGetLooping(handle);
    }
};

TEST_F(IrrigationRunTest, AFreshPuzzleWorkedThroughItsNodesShowsTheSameStateEverywhere)
{
    SetPuzzle({});
    // Zone 1: the chariot to the middle stop sends water down both sides.
    EnterNode(nodes::zone1_chariot::Node());
    // Half way along the rail is the middle stop, which the check below reads as 1 for device 3.
    Drag(nodes::zone1_chariot::N + "rail", 0.5f);
    Run(40, 50);
    Leave();
    EXPECT_EQ(1u, ReadPuzzle().devices[kDevice3]);
    // One character for each of the nine streams, starting with stream 1: here stream 4 is the
    // only dry one.
    EXPECT_EQ("111011111", ReadPuzzle().streams);

    // The gates closed on the running water, then opened again.
    EnterNode(nodes::sluice_gates::Node());
    const std::string gates = nodes::sluice_gates::N;
    Drag(gates + "wheel2", 0.45f, false);
    // An ASSERT, because the next drag makes sense only once the gates have finished. Without it a
    // stuck gate would show up as confusing failures further down.
    ASSERT_TRUE(RunUntil([&] { return On(gates + "quad0"); }, 300));
    // Read from the logic while still in the node. The closed gates are a passing state, since
    // they are opened again before the node is left.
    EXPECT_FALSE(Logic<ai::w4_z02_n160>(gates + "logic").GetRuisseauState(9)) << "closed: stream 9 dry";
    Drag(gates + "wheel1", 0.55f, false);
    ASSERT_TRUE(RunUntil([&] { return On(gates + "quad0"); }, 300));
    Leave();
    // Closing and opening cancel out, so device 1 is 0 and stream 9 runs again.
    EXPECT_EQ(0u, ReadPuzzle().devices[kDevice1]);
    EXPECT_TRUE(Variable<bool>(StreamVariable(9)));

    // The chariot slid right and back left on the beam, then pulled to its
    // rail's start with the hook left.
    EnterNode(nodes::zone2_chariot::BeamNode());
    const std::string beam = nodes::zone2_chariot::B;
    // Each slide uses its own rail and waits for the grab of that side before the next step.
    Drag(beam + "rail_r", 0.9f);
    ASSERT_TRUE(RunUntil([&] { return On(beam + "grab_r"); }, 300));
    Drag(beam + "rail_l", 0.1f);
    ASSERT_TRUE(RunUntil([&] { return On(beam + "grab_l"); }, 300));
    Leave();
    // After sliding there and back device 2 is 0. It is the pull in the end node that then sets it
    // to 3.
    EXPECT_EQ(0u, ReadPuzzle().devices[kDevice2]);
    EnterNode(nodes::zone2_chariot::EndNode());
    const std::string end = nodes::zone2_chariot::E;
    Drag(end + "rail", 0.3f);
    ASSERT_TRUE(RunUntil([&] { return On(end + "grab"); }, 300));
    Leave();
    EXPECT_EQ(3u, ReadPuzzle().devices[kDevice2]);

    // The first handle cranked to its end swings the traps: block 1, both
    // branches of the river run.
    EnterNode(nodes::jacks::Node());
    const std::string jacks = nodes::jacks::N;
    ASSERT_TRUE(ClickDirect(jacks + "h0").handled);
    ResPtr handle((jacks + "r0").c_str());
    // The rail's point is moved first and the signal is sent by hand afterwards, so whatever
    // handles the signal finds the handle already at its end.
    ai::CursorRailSetControlPointPosition(handle, 1.0f);
    ai::CursorGetSignalRailControlPointAtVertex(handle).Emit(handle.GetPtr(), 2u, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return On(jacks + "h0"); }, 300));
    Run(40);
    Leave();
    // Kept until the end of the test, where it is compared with the state after all the views were
    // visited.
    const Puzzle puzzle = ReadPuzzle();
    // Devices 1, 2 and 3 keep the values 0, 3 and 1 from the earlier steps, and the crank adds the
    // block's 1.
    EXPECT_EQ((std::array<uint8_t, 5>{0, 3, 1, 1, 0}), puzzle.devices);
    EXPECT_EQ("111111111", puzzle.streams);

    // Every view agrees on re-entry.
    EnterNode(nodes::zone1_chariot::Node());
    // All streams run now, so the node entered first shows the layer state with r1, r2 and r3 on.
    EXPECT_EQ("state_r1on_r2on_r3on", LayerState("shared.layer_n070"));
    Leave();
    {
        const std::string n = "w4_z02_n190.";
        KeyTable keys = {{"m_chariot_panel", "string", n + "chariot"}};
        // These keys are told apart by name and not by index, so the order of the list has no
        // effect.
        const char* textures[] = {"back_center", "back_right", "back_left", "front_center", "front_right", "front_left"};
        for (const char* texture : textures)
            keys.push_back({std::string("m_chariot_") + texture + "_texture", "string", n + "chariot.states." + texture});
        for (const char* panel : {"leftTrap", "rope", "rightTrap"}) {
            keys.push_back({std::string("m_") + panel + "_panel", "string", n + panel});
            AddStates(keys, std::string("m_") + panel + "_panel_state", n + panel, 3);
        }
        ContextTable table("w4_z02_n190");
        table.Add("chariot", "panel",
                  {{"states", "back_center:2 back_right:2 back_left:2 front_center:2 front_right:2 front_left:2"}});
        for (const char* panel : {"leftTrap", "rope", "rightTrap"})
            table.Add(panel, "panel", {{"states", States("s", 3)}});
        EnterView(table, WithIrrigationKeys(keys));
        EXPECT_EQ(Res(n + "chariot.states.back_left"), Shown(n + "chariot"));
        // Both traps and the rope are expected in their second state, s1.
        for (const char* panel : {"leftTrap", "rope", "rightTrap"})
            EXPECT_EQ(Res(n + panel + ".states.s1"), Shown(n + panel)) << panel;
        Leave();
    }
    EnterView(ContextTable("w4_z02_n201"),
              {{"m_chariotState_variable", "string", DeviceVariable(kDevice2)},
               {"m_river3State_variable", "string", StreamVariable(3)},
               {"m_layerdefault", "string", "shared.layer_n201"}});
    // With device 2 at 3 and stream 3 running, the layer shows this state and not the second one
    // placed in SetUp.
    EXPECT_EQ("state_crochet_gauche", LayerState("shared.layer_n201"));
    Leave();
    // Both views take the same keys. Device 2 is 3, and of the six chariot states s3 is the one
    // expected.
    for (const std::string node : {"w4_z02_n210", "w4_z02_n220"}) {
        const std::string n = node + ".";
        KeyTable keys = {{"m_chariot_panel", "string", n + "chariot"}};
        AddStates(keys, "m_chariot_panel_state", n + "chariot", 6);
        keys.push_back({"m_chariotState_variable", "string", DeviceVariable(kDevice2)});
        keys.push_back({"m_trapState_variable", "string", DeviceVariable(kBlock)});
        keys.push_back({"m_rightTrap_panel", "string", n + "trap"});
        AddStates(keys, "m_rightTrap_panel_state", n + "trap", 3);
        EnterView(ContextTable(node).Add("chariot", "panel", {{"states", States("s", 6)}}).Add("trap", "panel",
                                                                                         {{"states", States("s", 3)}}),
                  keys);
        EXPECT_EQ(Res(n + "chariot.states.s3"), Shown(n + "chariot")) << node;
        // The trap's state is checked for this node alone, although both nodes get the trap panel
        // and its keys.
        if (node == "w4_z02_n210") {
            EXPECT_EQ(Res(n + "trap.states.s1"), Shown(n + "trap"));
        }
        Leave();
    }
    // Each of these views has a wheel that rests in one of three states and a gear that must loop.
    for (const std::string node : {"w4_z02_n110", "w4_z01_n060"}) {
        const std::string n = node + ".";
        KeyTable keys = {{"m_wheel_panel", "string", n + "wheel"}};
        AddStates(keys, "m_wheel_panel_state", n + "wheel", 3);
        keys.push_back({"m_rightWheel_panel", "string", n + "gear"});
        keys.push_back({"m_rightWheel_panel_state", "string", n + "gear.states.turn"});
        EnterView(ContextTable(node).Add("wheel", "panel", {{"states", States("s", 3)}}).Add("gear", "panel",
                                                                                       {{"states", "turn:8"}}),
                  keys);
        EXPECT_EQ(Res(n + "wheel.states.s1"), Shown(n + "wheel")) << node;
        EXPECT_TRUE(Turning(n + "gear.states.turn")) << node;
        Leave();
    }
    EnterView(ContextTable("w4_z01_n050").Add("gear", "panel", {{"states", "turn:8"}}),
              {{"m_leftWheel_panel", "string", "w4_z01_n050.gear"},
               {"m_leftWheel_panel_state", "string", "w4_z01_n050.gear.states.turn"}});
    EXPECT_TRUE(Turning("w4_z01_n050.gear.states.turn"));
    Leave();
    // Compared with the copy taken after the last operated node, so a write during any later visit
    // that changed a value would show here.
    EXPECT_EQ(puzzle.devices, ReadPuzzle().devices) << "the views write nothing";
    EXPECT_EQ(puzzle.streams, ReadPuzzle().streams);
}

} // namespace
} // namespace ai_bench
