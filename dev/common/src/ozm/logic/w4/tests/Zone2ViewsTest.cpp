/*
 * Enters the views that only display the irrigation puzzle and checks which panel state or layer
 * state each one picks from the saved devices and streams. The tests are tables of cases: set the
 * variables, enter through EnterView, compare what is shown, then Leave. The same key table builds
 * the node's init file and, in most tests, is compared with the keys the node really read, so its
 * order matters. Values past the last picture are part of the tables: panels then stay as loaded
 * and their names turn up in the captured debug output.
 */
#include "IrrigationScene.h"

#include <ozm_ai_w4/w4_z02_views.h>

#include <ozm_aisdk/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

class Zone2ViewsTest : public IrrigationBench {
protected:
    // Adds the logic object to the caller's table, with the node name as its class and the keys as
    // its init file, then enters the node. The table is taken by value because it is extended
    // here. View has to be the class registered under that node name, or a base of it.
    template <class View>
    View& EnterView(const std::string& node, ContextTable table, const KeyTable& keys)
    {
        table.Add("logic", "ai", {{"class", node}, {"init", InitFile(keys).Text()}});
        Describe(table);
        Enter(node);
        return Logic<View>(node + ".logic");
    }
    // Leaving also makes each pass of a loop a fresh entry, so that the view reads the variables
    // set for the next case.
    void Leave() { Enter("w4_z02_n020"); }
};

TEST_F(Zone2ViewsTest, ThePaddleWheelShowsDevice3AndTheGearTurnsWhileEngaged)
{
    const std::string n = "w4_z02_n110.";
    // The keys stand in the order in which the node reads them, because the log is compared as a
    // sequence; a new key belongs at the place where the node reads it.
    KeyTable keys = {{"m_wheel_panel", "string", n + "wheel"}};
    AddStates(keys, "m_wheel_panel_state", n + "wheel", 3);
    keys.push_back({"m_rightWheel_panel", "string", n + "gear"});
    keys.push_back({"m_rightWheel_panel_state", "string", n + "gear.states.turn"});
    keys.push_back({"m_wheelState_variable", "string", DeviceVariable(kDevice3)});
    // The wheel has pictures for 0 to 2, so 5 stands for a saved value without one.
    for (uint8_t state : {0, 1, 2, 5}) {
        const std::string name = "device 3 at " + std::to_string(state);
        SetDevice(kDevice3, state);
        // Both recorders have to be alive before the node is entered, as the keys are read and a
        // missing picture is reported during the entry.
        oxa::test::DebuggerCapture capture;
        KeyLog log;
        EnterView<ai::w4_z02_n110>("w4_z02_n110",
                                   ContextTable("w4_z02_n110")
                                       .Add("wheel", "panel", {{"states", States("s", 3)}})
                                       .Add("gear", "panel", {{"states", "turn:8"}}),
                                   keys);
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys)) << name;
        if (state < 3) {
            EXPECT_EQ(Res(n + "wheel.states.s" + std::to_string(state)), Shown(n + "wheel")) << name;
            EXPECT_FALSE(capture.Contains("wheel")) << name;
        } else {
            EXPECT_EQ(nullptr, Shown(n + "wheel")) << name << ": as loaded";
            EXPECT_TRUE(capture.Contains(n + "wheel")) << capture.Text();
        }
        ResPtr gear((n + "gear.states.turn").c_str());
        EXPECT_EQ(Res(n + "gear.states.turn"), Shown(n + "gear")) << name;
        // The gear turns for every value but 0. At 5 it therefore runs too, although the wheel has
        // no picture for that value.
        EXPECT_EQ(state != 0, ai::VideoIsPlaying(gear)) << name;
        EXPECT_EQ(state != 0, ai::VideoGetLooping(gear)) << name;
        Leave();
    }
}

TEST_F(Zone2ViewsTest, TheChariotFromAfarShowsItsTextureTrapsAndRope)
{
    const std::string n = "w4_z02_n190.";
    // This is the order in which the keys are read, not the order of the states: state 0 shows
    // front_left, the last entry, and state 4 shows back_center, the first.
    const char* textures[] = {"back_center", "back_right", "back_left", "front_center", "front_right", "front_left"};
    KeyTable keys = {{"m_chariot_panel", "string", n + "chariot"}};
    for (const char* texture : textures)
        keys.push_back({std::string("m_chariot_") + texture + "_texture", "string", n + "chariot.states." + texture});
    keys.push_back({"m_leftTrap_panel", "string", n + "trap_l"});
    AddStates(keys, "m_leftTrap_panel_state", n + "trap_l", 3);
    keys.push_back({"m_rope_panel", "string", n + "rope"});
    AddStates(keys, "m_rope_panel_state", n + "rope", 3);
    keys.push_back({"m_rightTrap_panel", "string", n + "trap_r"});
    AddStates(keys, "m_rightTrap_panel_state", n + "trap_r", 3);
    keys = WithIrrigationKeys(keys);
    // Returns the address because a lambda with a deduced return type drops the reference and
    // would return the view by value. It captures the finished key table by reference and builds a
    // new context table for each entry.
    const auto enter = [&] {
        return &EnterView<ai::w4_z02_n190>(
            "w4_z02_n190",
            ContextTable("w4_z02_n190")
                .Add("chariot", "panel",
                     {{"states", "back_center:2 back_right:2 back_left:2 front_center:2 front_right:2 front_left:2"}})
                .Add("trap_l", "panel", {{"states", States("s", 3)}})
                .Add("rope", "panel", {{"states", States("s", 3)}})
                .Add("trap_r", "panel", {{"states", States("s", 3)}}),
            keys);
    };
    struct Case {
        uint8_t device2;
        uint8_t block;
        const char* texture; // null: as loaded
        bool traps;
    };
    // States 0 to 2 show a front texture and 4 and 5 a back one. The left trap, the rope and the
    // right trap all take the block as their state number. The last case goes one past the end of
    // both ranges.
    for (const Case& c : {Case{0, 0, "front_left", true}, Case{2, 1, "front_right", true},
                          Case{4, 2, "back_center", true}, Case{5, 1, "back_right", true}, Case{6, 3, nullptr, false}}) {
        const std::string name = "device 2 at " + std::to_string(c.device2) + ", block " + std::to_string(c.block);
        // The streams mix ones and zeros, so a value lost or moved when the view writes the puzzle
        // back would show in the comparison after Leave.
        SetPuzzle({{1, c.device2, c.block, 2, 1}, "011011000"});
        oxa::test::DebuggerCapture capture;
        ai::w4_z02_n190& view = *enter();
        EXPECT_EQ(c.device2, view.GetChariotState()) << name;
        EXPECT_EQ(c.texture ? Res(n + "chariot.states." + c.texture) : nullptr, Shown(n + "chariot")) << name;
        for (const char* panel : {"trap_l", "rope", "trap_r"}) {
            const std::string shown = n + panel;
            EXPECT_EQ(c.traps ? Res(shown + ".states.s" + std::to_string(c.block)) : nullptr, Shown(shown))
                << name << " " << panel;
        }
        // In the last case the chariot and the right trap both have to be named in the output.
        EXPECT_EQ(!c.traps, capture.Contains(n + "chariot") && capture.Contains(n + "trap_r")) << capture.Text();
        Leave();
        EXPECT_EQ(c.device2, ReadPuzzle().devices[kDevice2]) << name << ": written back as read";
        EXPECT_EQ("011011000", ReadPuzzle().streams) << name;
    }
}

TEST_F(Zone2ViewsTest, TheHookViewPicksItsLayerStateByHookAndRiver)
{
    // The layer is set up once for all cases and keeps its state between them. Each case up to the
    // sixth therefore expects another state than the one before it.
    SharedLayer("layer_n201", {"state_crochet_droite", "state_crochet_centre", "state_crochet_gauche",
                               "state_ls_crochet_droite_sec", "state_ls_crochet_centre_sec",
                               "state_ls_crochet_gauche_sec"});
    const KeyTable keys = {{"m_chariotState_variable", "string", DeviceVariable(kDevice2)},
                           {"m_river3State_variable", "string", StreamVariable(3)},
                           {"m_layerdefault", "string", "shared.layer_n201"},
                           {"m_layerCrochetDroit", "string", "state_crochet_droite"},
                           {"m_layerCrochetCentre", "string", "state_crochet_centre"},
                           {"m_layerCrochetGauche", "string", "state_crochet_gauche"},
                           {"m_layerCrochetDroit_r3off", "string", "state_ls_crochet_droite_sec"},
                           {"m_layerCrochetCentre_r3off", "string", "state_ls_crochet_centre_sec"},
                           {"m_layerCrochetGauche_r3off", "string", "state_ls_crochet_gauche_sec"}};
    struct Case {
        uint8_t chariot;
        bool river;
        const char* layer;
    };
    // The hook repeats every three chariot states: 0 and 3 are gauche, 1 and 4 centre, 2 and 5
    // droite. A dry river picks the name ending in sec. Chariot 6 has no hook of its own and
    // expects state_crochet_centre although the river is dry, which is also the state the case
    // before it shows.
    const Case cases[] = {{4, false, "state_ls_crochet_centre_sec"}, {0, true, "state_crochet_gauche"},
                          {3, false, "state_ls_crochet_gauche_sec"}, {2, true, "state_crochet_droite"},
                          {5, false, "state_ls_crochet_droite_sec"}, {1, true, "state_crochet_centre"},
                          {6, false, "state_crochet_centre"}};
    for (const Case& c : cases) {
        SetDevice(kDevice2, c.chariot);
        SetStream(3, c.river);
        KeyLog log;
        EnterView<ai::w4_z02_n201>("w4_z02_n201", ContextTable("w4_z02_n201"), keys);
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
        // The cast to int prints the number; a uint8_t would be written to the stream as a
        // character.
        EXPECT_EQ(c.layer, LayerState("shared.layer_n201")) << "chariot " << int(c.chariot) << (c.river ? " flowing" : " dry");
        Leave();
    }
}

TEST_F(Zone2ViewsTest, TheTwoChariotViewsShowTheChariotAndTrapByState)
{
    for (const std::string node : {"w4_z02_n210", "w4_z02_n220"}) {
        const std::string n = node + ".";
        // Only w4_z02_n210 reads the block and shows a trap, so its keys and checks are added for
        // that node alone.
        const bool trap = node == "w4_z02_n210";
        KeyTable keys = {{"m_chariot_panel", "string", n + "chariot"}};
        AddStates(keys, "m_chariot_panel_state", n + "chariot", 6);
        keys.push_back({"m_chariotState_variable", "string", DeviceVariable(kDevice2)});
        if (trap) {
            keys.push_back({"m_trapState_variable", "string", DeviceVariable(kBlock)});
            keys.push_back({"m_rightTrap_panel", "string", n + "trap"});
            AddStates(keys, "m_rightTrap_panel_state", n + "trap", 3);
        }
        // Chariot and block. The chariot has six pictures and the trap three, so the pair 6 and 3
        // is just past both and leaves the panels as loaded.
        for (const auto& [chariot, block] : std::vector<std::pair<uint8_t, uint8_t>>{{0, 0}, {5, 2}, {3, 1}, {6, 3}}) {
            const std::string name = node + " chariot " + std::to_string(chariot);
            SetDevice(kDevice2, chariot);
            SetDevice(kBlock, block);
            oxa::test::DebuggerCapture capture;
            KeyLog log;
            // The two nodes have different logic classes and nothing is asked of either here, so
            // the common base type is enough.
            EnterView<ai::Ai>(node,
                              ContextTable(node)
                                  .Add("chariot", "panel", {{"states", States("s", 6)}})
                                  .Add("trap", "panel", {{"states", States("s", 3)}}),
                              keys);
            EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys)) << name;
            EXPECT_EQ(chariot < 6 ? Res(n + "chariot.states.s" + std::to_string(chariot)) : nullptr, Shown(n + "chariot"))
                << name;
            if (trap) {
                EXPECT_EQ(block < 3 ? Res(n + "trap.states.s" + std::to_string(block)) : nullptr, Shown(n + "trap"))
                    << name;
            }
            EXPECT_EQ(chariot >= 6, capture.Contains(n + "chariot")) << capture.Text();
            Leave();
        }
    }
}

} // namespace
} // namespace ai_bench
