/*
 * Exercises the w1_z09_n060 logic on a test bench: a door moved by dragging rails, a drawer behind
 * it opened by a button, and a lamp. One key table serves both as the init text the logic is built
 * from and as the list its reads are compared with. The fixture sets up the globals, describes the
 * node and enters it, and the tests then drag, click and run frames. Results are read from the
 * logic's own getters, from hotspots and videos, and from global variables. Those variables
 * outlive a visit to the node, so the last node must be set before entering.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z09.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// Used in three ways: as the name of the context table, as the class of the ai object in that
// table, and as the prefix of the paths built below.
constexpr const char* kSlidingDoorNode = "w1_z09_n060";
constexpr const char* kDoor = "global.state.welkmoor_general.z09_n060_door_open";
constexpr const char* kDrawer = "global.state.welkmoor_general.z09_n060_drawer_open";
constexpr const char* kLamp = "global.state.welkmoor_general.z09_n060_lamp_open";
constexpr const char* kCanOpen = "global.state.game.can_open_to_subnode";
constexpr const char* kSlidingDoorLastNode = "global.state.game.last_node";

// The order of the rows matters: the same table is passed to KeyLog::Compare, so a key moved in
// the logic's reading must move here too. With day false, four lamp keys follow the common ones.
KeyTable DoorKeys(bool day)
{
    const std::string n = std::string(kSlidingDoorNode) + ".";
    KeyTable keys = {{"m_day", "bool", day ? "true" : "false"},
                     {"m_panel", "string", n + "door"},
                     {"m_button_panel", "string", n + "button"},
                     {"m_doors_panel", "string", n + "drawer"},
                     {"m_lampclick_panel", "string", n + "lamp"},
                     {"m_lampclick_cmdblk", "string", n + "on_click"},
                     {"m_button_panel_state", "string", n + "button.states.push"},
                     {"m_doors_panel_state_kf_open", "string", n + "drawer_open_kf"},
                     {"m_doors_panel_state", "string", n + "drawer.states.open"},
                     {"m_video", "string", n + "door.states.slide"},
                     {"m_videoKeyframeOpen", "string", n + "kf_open"},
                     {"m_videoKeyframeHalfOpened", "string", n + "kf_half_opened"},
                     {"m_videoKeyframeHalfClosed", "string", n + "kf_half_closed"},
                     {"m_subnodeHotspot", "string", n + "to_061"},
                     {"m_subnodeName", "string", "w1_z09_n061"},
                     {"m_subnodeName2", "string", "w1_z09_n062"},
                     {"m_subnodeName3", "string", "w1_z09_n063"},
                     {"m_subnodeHotspot2", "string", n + "to_062"},
                     {"m_subnodeHotspot3", "string", n + "to_063"},
                     {"m_railHotspot[0]", "string", n + "grab_open"},
                     {"m_railHotspot[1]", "string", n + "grab_close"},
                     {"m_rail[0]", "string", n + "rail_open"},
                     {"m_rail[1]", "string", n + "rail_close"},
                     {"m_hand", "string", "global.cursor.hand_a"},
                     {"m_railGrabStartClip", "string", "NULL"},
                     {"m_railGrabEndClip", "string", "NULL"},
                     {"m_returnSpeed", "f32", "2"},
                     {"m_doorsOpen_variable", "string", kDrawer},
                     {"m_bigDoorOpen_variable", "string", kDoor}};
    // The lamp rows go last and by night only. If they were added by day as well, the day pass of
    // the key test would expect reads that the logic does not make.
    if (!day) {
        keys.push_back({"m_lamp60Open_variable", "string", kLamp});
        keys.push_back({"m_lamp60geo[0]", "string", n + "beam"});
        keys.push_back({"m_lamp60geo[1]", "string", n + "beam_glow"});
        keys.push_back({"m_lamp60faders_name", "string", "NULL"});
    }
    return keys;
}

// Fixture for the door node. SetUp leaves the player's last node at w1_z09_n050 and the n060 node
// undescribed, so a test can still set variables before EnterNode builds the logic.
class SlidingDoorTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z09_n050");
        // The w1 classes must be registered before a node whose table names one of them is
        // entered.
        ai::InitAi_w1();
        Describe(ContextTable("global")
                     .Add("state.welkmoor_general.z09_n060_door_open", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.z09_n060_drawer_open", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.z09_n060_lamp_open", "variable", {{"type", "bool"}})
                     .Add("state.game.can_open_to_subnode", "variable", {{"type", "bool"}, {"value", "1"}}));
    }

    // Describes the node afresh and enters it. The default last node is not one of the three
    // sub-nodes in the key table, so the door starts shut; passing w1_z09_n062 instead makes the
    // logic keep the door and drawer flags.
    ai::w1_z09_n060& EnterNode(bool day = false, const std::string& lastNode = "w1_z09_n050")
    {
        // Written ahead of Enter, because the logic decides from the last node whether the door
        // and drawer stay open.
        ai::VariableSetValue(ResPtr(kSlidingDoorLastNode), oxa::BasicString(lastNode.c_str()));
        ContextTable table(kSlidingDoorNode);
        // The three key frames lie in rising order inside the 20 frames of the slide: 6 half
        // opened, 10 open, 15 half closed. The drawer's key frame 5 is the length of its own
        // video.
        table.Add("door", "panel", {{"states", "slide:20"}})
            .Add("kf_half_opened", "variable", {{"value", "6"}})
            .Add("kf_open", "variable", {{"value", "10"}})
            .Add("kf_half_closed", "variable", {{"value", "15"}})
            .Add("button", "panel", {{"states", "push:3"}})
            .Add("drawer", "panel", {{"states", "open:5"}})
            .Add("drawer_open_kf", "variable", {{"value", "5"}})
            .Add("lamp", "geometry", {{"distance", "300"}})
            .Add("on_click", "block")
            .Add("beam", "geometry", {{"distance", "400"}})
            .Add("beam_glow", "geometry", {{"distance", "450"}})
            .Add("rail_open", "rail")
            .Add("rail_close", "rail", {{"yaw", "30"}})
            .Add("logic", "ai", {{"class", kSlidingDoorNode}, {"init", InitFile(DoorKeys(day)).Text()}});
        for (const char* hotspot : {"to_061", "to_062", "to_063", "grab_open", "grab_close"})
            table.Add(hotspot, "geometry", {{"distance", "500"}});
        Describe(table);
        Enter(kSlidingDoorNode);
        return Logic<ai::w1_z09_n060>(std::string(kSlidingDoorNode) + ".logic");
    }
    // Tells whether a hotspot is enabled, which is a different question from whether it is drawn;
    // the beam test asks GeometryIsVisible for that.
    static bool On(const std::string& name)
    {
        ResPtr geometry((std::string(kSlidingDoorNode) + "." + name).c_str());
        return ai::GeometryIsEnable(geometry);
    }
    static bool Playing(const std::string& video)
    {
        return ai::VideoIsPlaying(ResPtr((std::string(kSlidingDoorNode) + "." + video).c_str()));
    }
    // Drags the rail to its last vertex, as the cursor reaching it does.
    void DragToEnd(const std::string& name)
    {
        ResPtr rail(name.c_str());
        Drag(name, 1.0f, false);
        // Vertices count from zero, so the last one is the count minus one: a rail of two vertices
        // emits index 1.
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(),
                                                               ai::CursorRailGetNumberOfVertices(rail) - 1, 1.0f);
    }
    // The ASSERT returns from this helper alone, not from the test that called it. After a timeout
    // of 100 frames the failure is recorded and the caller goes on with a shut door.
    void OpenDoor(const ai::w1_z09_n060& node)
    {
        DragToEnd("w1_z09_n060.rail_open");
        ASSERT_TRUE(RunUntil([&] { return node.IsDoorOpen(); }, 100));
    }
};

TEST_F(SlidingDoorTest, ReadsItsKeysInOrderWithTheLampOnlyByNight)
{
    for (const bool day : {false, true}) {
        ai::w1_z09_n060& node = EnterNode(day);
        // The log starts after EnterNode, so the reads made while the node was being entered stay
        // out of the comparison and ReadInit's are what it sees.
        KeyLog log;
        ReadInit(node, InitFile(DoorKeys(day)).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(DoorKeys(day))) << day;
        Enter("w1_z09_n050");
    }
}

TEST_F(SlidingDoorTest, TheDoorOpensAtTheRailsEndAndSpringsBackBeforeIt)
{
    ai::w1_z09_n060& node = EnterNode();
    EXPECT_TRUE(On("grab_open"));
    EXPECT_FALSE(On("button"));
    // Halfway along, the last vertex has not been reached, so the slide video must not start.
    Drag("w1_z09_n060.rail_open", 0.5f);
    EXPECT_FALSE(Playing("door.states.slide"));
    // Waits for a position below 0.001 instead of exactly zero, since the rail comes back over
    // several frames in floating point.
    EXPECT_TRUE(RunUntil([] { return ai::CursorRailGetControlPointPosition(ResPtr("w1_z09_n060.rail_open")) < 1e-3f; },
                         100))
        << "let go early, the rail springs back";
    EXPECT_FALSE(node.IsDoorOpen());
    OpenDoor(node);
    EXPECT_TRUE(On("to_061"));
    EXPECT_TRUE(On("button"));
    // The two grab hotspots swap with the door: the opening one goes off as the closing one comes
    // on, and the reverse after shutting.
    EXPECT_FALSE(On("grab_open"));
    EXPECT_TRUE(On("grab_close"));
    // And shut again.
    DragToEnd("w1_z09_n060.rail_close");
    ASSERT_TRUE(RunUntil([&] { return !node.IsDoorOpen(); }, 100));
    EXPECT_FALSE(On("to_061"));
    EXPECT_TRUE(On("grab_open"));
    // The variable is checked after leaving the node, with the door shut again by then.
    Enter("w1_z09_n050");
    EXPECT_FALSE(Variable<bool>(kDoor));
}

TEST_F(SlidingDoorTest, TheButtonOpensTheDrawerOnceBehindAnOpenDoor)
{
    ai::w1_z09_n060& node = EnterNode();
    // A click with the door shut is still handled, yet it leaves the drawer closed. The handled
    // result therefore says nothing about the drawer.
    EXPECT_TRUE(ClickDirect("w1_z09_n060.button").handled);
    EXPECT_FALSE(node.IsDrawerOpen()) << "the door is shut";
    OpenDoor(node);
    EXPECT_TRUE(ClickDirect("w1_z09_n060.button").handled);
    // The drawer counts as open from the click itself, while its sub-node hotspots come on later,
    // once the push video and the drawer's own have run.
    EXPECT_TRUE(node.IsDrawerOpen());
    ASSERT_TRUE(RunUntil([] { return On("to_062"); }, 100)) << "push video, then the drawer's";
    EXPECT_TRUE(On("to_063"));
    EXPECT_TRUE(ClickDirect("w1_z09_n060.button").handled);
    EXPECT_TRUE(Playing("button.states.push"));
    // Ten frames outlast the three of the push video, so a second opening of the drawer would have
    // begun by now.
    Run(10);
    EXPECT_FALSE(Playing("drawer.states.open")) << "the drawer is not played again";
    Enter("w1_z09_n050");
    EXPECT_TRUE(Variable<bool>(kDrawer));
    EXPECT_TRUE(Variable<bool>(kCanOpen));
}

TEST_F(SlidingDoorTest, ARailHotspotIsRefusedWhileSubNodesAreClosed)
{
    EnterNode();
    // With this flag false the same click on the rail hotspot goes unhandled; setting it back is
    // enough to have it accepted, without entering the node again.
    ai::VariableSetValue(ResPtr(kCanOpen), false);
    EXPECT_FALSE(ClickDirect("w1_z09_n060.grab_open").handled);
    ai::VariableSetValue(ResPtr(kCanOpen), true);
    EXPECT_TRUE(ClickDirect("w1_z09_n060.grab_open").handled);
}

TEST_F(SlidingDoorTest, OnlyASubNodesReturnKeepsDoorAndDrawer)
{
    // Both flags are set before entering, so the first visit shows them kept and the second, from
    // w1_z09_n050, shows the drawer shut and the opening rail offered again.
    ai::VariableSetValue(ResPtr(kDoor), true);
    ai::VariableSetValue(ResPtr(kDrawer), true);
    ai::w1_z09_n060& back = EnterNode(false, "w1_z09_n062");
    EXPECT_TRUE(back.IsDoorOpen());
    EXPECT_TRUE(back.IsDrawerOpen());
    EXPECT_FALSE(On("grab_open"));
    EXPECT_TRUE(On("grab_close"));
    EXPECT_TRUE(On("to_062"));
    // With the door already open the closing rail waits at its start, ready for a full drag.
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(ResPtr("w1_z09_n060.rail_close")));
    Enter("w1_z09_n050");

    ai::w1_z09_n060& elsewhere = EnterNode(false, "w1_z09_n050");
    EXPECT_FALSE(elsewhere.IsDrawerOpen());
    EXPECT_FALSE(On("to_062"));
    EXPECT_TRUE(On("grab_open"));
}

TEST_F(SlidingDoorTest, TheLampClickStartsItsBlockAndByNightTheBeamFollowsItsFlag)
{
    for (const bool day : {false, true}) {
        // The flag is global and the previous pass left it true, so it is cleared before the node
        // is entered again.
        ai::VariableSetValue(ResPtr(kLamp), false);
        EnterNode(day);
        ResPtr beam("w1_z09_n060.beam");
        const bool before = ai::GeometryIsVisible(beam);
        ai::VariableSetValue(ResPtr(kLamp), true);
        // Empties the journal so that the block entry checked below can come from the click alone.
        GetJournal().Take();
        EXPECT_TRUE(ClickDirect("w1_z09_n060.lamp").handled);
        EXPECT_EQ(std::vector<std::string>{"block on_click"}, GetJournal().Take("block")) << day;
        if (!day) {
            EXPECT_FALSE(before);
            EXPECT_TRUE(ai::GeometryIsVisible(beam));
        } else {
            EXPECT_EQ(before, ai::GeometryIsVisible(beam)) << "by day the beam is left alone";
        }
        Enter("w1_z09_n050");
    }
}

} // namespace
} // namespace ai_bench
