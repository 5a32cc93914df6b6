/*
 * Checks a door that is either open or barred, depending on a global variable that is set before
 * the node is entered. An open door leaves the way on and transitions as they were and ignores
 * clicks. A barred one turns off the hotspot to the next node, clears the can_transit variable and
 * plays the bar videos on both panels at a click, until deactivation allows transitions again.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/w1_z04.h>

#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Door = ai::w1_z04_n120;

constexpr const char* kBarredDoorNode = "w1_z04_n120";

// One table serves twice: its text initialises the node and its rows are what the key log is
// compared with. The rows must therefore stand in the order in which the node reads them.
KeyTable DoorKeys()
{
    return {{"m_hotspotTo130", "string", "w1_z04_n120.h_to_w1_z04_n130"},
            {"m_doorOpen_variable", "string", "global.state.welkmoor_general.z04_n120_door_open"},
            {"m_doorHotspot", "string", "w1_z04_n120.h_porte"},
            {"m_door_panel[0]", "string", "w1_z04_n120.p_porte"},
            {"m_door_panel[1]", "string", "w1_z04_n120.p_porte2"},
            {"m_door_panel_state[0]", "string", "w1_z04_n120.p_porte.states.p_porte_barre_c"},
            {"m_door_panel_state[1]", "string", "w1_z04_n120.p_porte2.states.p_porte_barre_c"}};
}

class BarredDoorTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z04_n130");
        // Clearing the registry first leaves the door and the bench node as the two classes these
        // tests can create.
        ai::CreatorRegistry::Instance().Clear();
        ai::Ai::RegisterCreator("w1_z04_n120", &Door::Create);
        ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
    }
    void EnterDoor(bool open)
    {
        // The global rows come before Enter because the door chooses its behaviour as it is
        // activated. can_transit starts out true, so a false value after entry is the door's
        // doing.
        Describe(ContextTable("global")
                     .Add("state.welkmoor_general.z04_n120_door_open", "variable",
                          {{"type", "bool"}, {"value", open ? "true" : "false"}})
                     .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "true"}}));
        Describe(ContextTable(kBarredDoorNode)
                     .Add("h_to_w1_z04_n130", "geometry")
                     .Add("h_porte", "geometry", {{"distance", "40"}})
                     .Add("p_porte", "panel", {{"states", "p_porte_barre_c:12"}})
                     .Add("p_porte2", "panel", {{"states", "p_porte_barre_c:12"}})
                     .Add("logic", "ai", {{"class", "w1_z04_n120"}, {"init", InitFile(DoorKeys()).Text()}}));
        Enter(kBarredDoorNode);
    }
    static bool CanTransit() { return Variable<bool>("global.state.game.can_transit"); }
    static bool WayOn()
    {
        ResPtr hotspot("w1_z04_n120.h_to_w1_z04_n130");
        return ai::HotstopIsEnable(hotspot);
    }
    static tavik::Video* Bars(const char* panel)
    {
        return ResPtr((std::string("w1_z04_n120.") + panel + ".states.p_porte_barre_c").c_str()).Cast<tavik::Video>();
    }
};

TEST_F(BarredDoorTest, ReadsItsKeysInOrder)
{
    KeyLog log;
    EnterDoor(true);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(DoorKeys()));
}

TEST_F(BarredDoorTest, AnOpenDoorLeavesTheWayOnAndTransitionsAlone)
{
    EnterDoor(true);
    EXPECT_TRUE(WayOn());
    EXPECT_TRUE(CanTransit());
    // The door takes no click.
    EXPECT_FALSE(ClickDirect("w1_z04_n120.h_porte").handled);
    EXPECT_FALSE(Bars("p_porte")->Playing());
}

TEST_F(BarredDoorTest, ABarredDoorForbidsTransitionsUntilTheNodeIsLeftAndRattlesOnEveryClick)
{
    EnterDoor(false);
    EXPECT_FALSE(WayOn());
    EXPECT_FALSE(CanTransit());
    // The second pass shows that the rattle can be repeated. Each pass waits, for a limited time,
    // until the 12-frame video has stopped, so that the next Playing check reflects the new click
    // and not the tail of the last one.
    for (int click = 0; click < 2; ++click) {
        const ClickResult result = ClickDirect("w1_z04_n120.h_porte");
        EXPECT_TRUE(result.handled);
        EXPECT_TRUE(result.stop);
        EXPECT_TRUE(Bars("p_porte")->Playing());
        EXPECT_TRUE(Bars("p_porte2")->Playing());
        RunUntil([] { return !Bars("p_porte")->Playing(); }, 100);
    }
    // Deactivation is called directly, which tests the return of can_transit without needing
    // another node to enter.
    Logic<Door>("w1_z04_n120.logic").OnDesactivate();
    EXPECT_TRUE(CanTransit());
}

} // namespace
} // namespace ai_bench
