/*
 * Exercises the linking book room, node w1_z06_n010, where a pivoting sphere decides whether the
 * two books or the way outside can be clicked. EnterRoom sets the saved flags first, then builds
 * and enters the node, and a Step lets the room finish its set-up on the first frame. While the
 * sphere is pivoted the room holds a pushed copy of the quick travel state, which AiZip shares
 * with the whole program, so the tests follow the push count through pause, resume and leaving.
 * Others check the flight from each book, the live action that plays once, and the signals the
 * room has to ignore.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z06.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/ResourceManager.h>

#include "world/LayerRecord.h"

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kLinkingBookRoomNode = "w1_z06_n010";
constexpr const char* kPivoted = "global.state.welkmoor_general.z06_n010_sphere_pivoted";
constexpr const char* kFirstTime = "global.state.live_action_welkmoor.firstTime_w1_z06_n010";
constexpr const char* kBeenTo = "global.state.progress.been_to_bellwarth";
constexpr const char* kBellwarth = "global.state.personality_test.player_personalityLB_w1_z06_n010_Bellwarth";
constexpr const char* kOstryl = "global.state.personality_test.player_personalityLB_w1_z06_n010_Ostryl";

// Input and expected result in one: the room is given this table as init text, and its reads are
// compared with the same rows in order. The two personality flags, kBellwarth and kOstryl, are not
// among the keys, although clicking a book sets them.
KeyTable RoomKeys()
{
    const std::string n = std::string(kLinkingBookRoomNode) + ".";
    return {{"m_firstTimeInNode_variable", "string", kFirstTime},
            {"m_beenToBellwarth_variable", "string", kBeenTo},
            {"m_beenToOstrel_variable", "string", "global.state.progress.been_to_ostrel"},
            {"m_vantrel_resolved_variable", "string", "global.state.progress.vantrel"},
            {"m_totem_resolved_variable", "string", "global.state.progress.totem"},
            {"m_last_node_variable", "string", "global.state.game.last_node"},
            {"m_bridge_at_200_variable", "string", "global.state.progress.bridge_at_200"},
            {"m_spherePivoted_variable", "string", kPivoted},
            {"m_drem_panel", "string", n + "drem"},
            {"m_drem_panel_state", "string", n + "drem.states.live"},
            {"m_bridge_panel", "string", n + "bridge"},
            {"m_bridge_panel_state[0]", "string", n + "bridge.states.open"},
            {"m_bridge_panel_state[1]", "string", n + "bridge.states.shut"},
            {"m_hotspotToOutside", "string", n + "outside"},
            {"m_book_hotspots[0]", "string", n + "book0"},
            {"m_book_hotspots[1]", "string", n + "book1"},
            {"m_lever_panel", "string", n + "lever"},
            {"m_lever_panel_state", "string", n + "lever.states.move"},
            {"m_lever_rail", "string", n + "lever_rail"},
            {"m_lever_hotspot", "string", n + "lever_hotspot"},
            {"m_sphere_panel", "string", n + "sphere"},
            {"m_sphere_panel_state[0]", "string", n + "sphere.states.rest"},
            {"m_sphere_panel_state[1]", "string", n + "sphere.states.pivot"},
            {"m_flyBy_panel[0]", "string", n + "flyby0"},
            {"m_flyBy_panel[1]", "string", n + "flyby1"},
            {"m_flyBy_panel_state[0]", "string", n + "flyby0.states.loop"},
            {"m_flyBy_panel_state[1]", "string", n + "flyby1.states.loop"},
            {"m_flyBy_transition_panel[0]", "string", n + "link0"},
            {"m_flyBy_transition_panel[1]", "string", n + "link1"},
            {"m_flyBy_transition_panel_state[0]", "string", n + "link0.states.link"},
            {"m_flyBy_transition_panel_state[1]", "string", n + "link1.states.link"},
            {"m_sphereMove_sound[0]", "string", "global.sound.sphere"},
            {"m_sphereMove_sound[1]", "string", "global.sound.sphere"},
            {"m_layer_default", "string", n + "layer"},
            {"m_mask_layer", "string", "NULL"},
            {"m_layer_state[0]", "string", "state_rest"},
            {"m_layer_state[1]", "string", "state_pivot"},
            {"m_corvathAgeWorld", "u32", "3"},
            {"m_corvathAgeZone", "u32", "1"},
            {"m_corvathAgeNode", "u32", "10"},
            {"m_dremmonAgeWorld", "u32", "2"},
            {"m_dremmonAgeZone", "u32", "2"},
            {"m_dremmonAgeNode", "u32", "10"}};
}

class LinkingBookRoomTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z06_n020");
        ai::InitAi_w1();
        // All the room's flags are declared as bool without a value. Those that matter to a test
        // get one in EnterRoom or in the test itself.
        ContextTable global("global");
        for (const char* name :
             {"state.welkmoor_general.z06_n010_sphere_pivoted", "state.live_action_welkmoor.firstTime_w1_z06_n010",
              "state.progress.been_to_bellwarth", "state.progress.been_to_ostrel", "state.progress.vantrel",
              "state.progress.totem", "state.progress.bridge_at_200",
              "state.personality_test.player_personalityLB_w1_z06_n010_Bellwarth",
              "state.personality_test.player_personalityLB_w1_z06_n010_Ostryl"})
            global.Add(name, "variable", {{"type", "bool"}});
        // The sound and the two interpolators live in the global context, outside the room's own
        // table. Both sphere sound keys name the same sound.
        global.Add("transition_interpolator", "interpolator", {{"duration", "50"}})
            .Add("transition_end_interpolator", "interpolator", {{"duration", "50"}})
            .Add("sound.sphere", "sound");
        Describe(global);
        // A node of world 1 that quick travel knows, visited.
        m_Data.WriteText("common/zip/w1/z03/n050/readme.txt", "");
        ai::AiZip::GetInstance().Init();
        ai::ZipProcessNode(1, 3, 50);
    }

    // The three flags must be set before Enter, because the room takes its starting state from
    // them. The defaults describe a room with no live action pending and no progress made.
    ai::w1_z06_n010& EnterRoom(bool pivoted, bool firstTime = false, bool beenTo = false)
    {
        ai::VariableSetValue(ResPtr(kPivoted), pivoted);
        ai::VariableSetValue(ResPtr(kFirstTime), firstTime);
        ai::VariableSetValue(ResPtr(kBeenTo), beenTo);
        ContextTable table(kLinkingBookRoomNode);
        table.Add("drem", "panel", {{"states", "live:6"}})
            .Add("bridge", "panel", {{"states", "open:2 shut:2"}})
            .Add("outside", "geometry", {{"distance", "400"}})
            .Add("book0", "geometry")
            .Add("book1", "geometry", {{"distance", "300"}})
            .Add("lever", "panel", {{"states", "move:11"}})
            .Add("lever_rail", "rail")
            .Add("lever_hotspot", "geometry", {{"distance", "350"}})
            .Add("sphere", "panel", {{"states", "rest:4 pivot:4"}})
            .Add("flyby0", "panel", {{"states", "loop:4"}})
            .Add("flyby1", "panel", {{"states", "loop:4"}})
            .Add("link0", "panel", {{"states", "link:4"}})
            .Add("link1", "panel", {{"states", "link:4"}})
            .Add("snd_stop_all_sound_to_flyover", "block")
            .Add("logic", "ai", {{"class", kLinkingBookRoomNode}, {"init", InitFile(RoomKeys()).Text()}});
        Describe(table);
        Enter(kLinkingBookRoomNode);
        {
            // The layer has no pictures, which its loading reports.
            oxa::test::DebuggerCapture capture;
            ai_test::LayerRecord record;
            record.states = {"state_default", "state_rest", "state_pivot"};
            Place(*Manager()->GetCurrentContext(), "layer", ai_test::MakeLayer(record));
        }
        return Logic<ai::w1_z06_n010>(std::string(kLinkingBookRoomNode) + ".logic");
    }
    // Counts the quick travel copies now held: 1 while the pivoted room is active and 0 after it
    // is paused or left.
    static uint32_t Pushed() { return ai::AiZip::GetInstance().GetPushedWorldCount(); }
    static bool Enabled(const std::string& name)
    {
        ResPtr geometry((std::string(kLinkingBookRoomNode) + "." + name).c_str());
        return ai::GeometryIsEnable(geometry);
    }
    static std::string LayerState()
    {
        ResPtr layer((std::string(kLinkingBookRoomNode) + ".layer").c_str());
        return ai::LayerGetCurrentStateName(layer);
    }
};

TEST_F(LinkingBookRoomTest, ReadsItsKeysInOrder)
{
    ai::w1_z06_n010& room = EnterRoom(false);
    KeyLog log;
    // The log starts after the room has been entered and the init text is read a second time, so
    // just this one reading is compared.
    ReadInit(room, InitFile(RoomKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(RoomKeys()));
}

TEST_F(LinkingBookRoomTest, ThePivotedSphereShowsTheBooksAndGreysQuickTravel)
{
    // Both positions run in one test, the resting sphere first. The second pass therefore also
    // shows that entering with another flag value replaces the first room's state.
    for (const bool pivoted : {false, true}) {
        ai::w1_z06_n010& room = EnterRoom(pivoted);
        Step();
        EXPECT_EQ(pivoted, Enabled("book0")) << pivoted;
        EXPECT_EQ(pivoted, Enabled("book1")) << pivoted;
        // The way outside is the reverse of the books: it can be clicked while the sphere rests
        // and is off once the sphere is pivoted.
        EXPECT_EQ(!pivoted, Enabled("outside")) << pivoted;
        EXPECT_EQ(pivoted ? "state_pivot" : "state_rest", LayerState()) << pivoted;
        EXPECT_EQ(pivoted, room.HoldsZip());
        EXPECT_EQ(pivoted ? 1u : 0u, Pushed());
        // Greyed means that the visited node reads as disabled while the push is held, and leaving
        // the room makes it enabled again.
        EXPECT_EQ(!pivoted, ai::ZipIsNodeEnabled(1, 3, 50)) << pivoted;
        Enter("w1_z06_n020");
        EXPECT_EQ(0u, Pushed()) << "leaving gives the state back";
        EXPECT_TRUE(ai::ZipIsNodeEnabled(1, 3, 50));
    }
}

// A pause and resume before the first frame used to push twice and leave a
// stale copy behind, which a later pop restored over the player's travel.
TEST_F(LinkingBookRoomTest, QuickTravelIsPushedOnceAcrossPauseAndResume)
{
    ai::w1_z06_n010& room = EnterRoom(true);
    // Comes before any frame has run, so this pause has to undo the push made on entry. Resuming
    // pushes once more, and the count goes 1, 0, 1.
    room.ResPause();
    EXPECT_EQ(0u, Pushed());
    room.ResResume();
    EXPECT_EQ(1u, Pushed());
    Step(); // the sphere set-up applies the pivoted sphere again
    EXPECT_EQ(1u, Pushed());
    room.ResPause();
    EXPECT_EQ(0u, Pushed());
    EXPECT_TRUE(ai::ZipIsNodeEnabled(1, 3, 50));
    // A second pause in a row must leave the count at 0, since the copy was already given back by
    // the first.
    room.ResPause();
    EXPECT_EQ(0u, Pushed()) << "nothing held, nothing popped";
    room.ResResume();
    EXPECT_EQ(1u, Pushed());
    Enter("w1_z06_n020");
    EXPECT_EQ(0u, Pushed());
}

TEST_F(LinkingBookRoomTest, EachBookSetsOnlyItsOwnFlagAndFliesToItsWorld)
{
    // Names the book to click, the flag it must set and the flag it must leave alone.
    struct Case {
        const char* book;
        const char* set;
        const char* unset;
    };
    for (const Case& c : {Case{"book0", kBellwarth, kOstryl}, Case{"book1", kOstryl, kBellwarth}}) {
        // Both flags are cleared on every pass, because the previous book left one of them set and
        // the unset check would fail on it.
        ai::VariableSetValue(ResPtr(kBellwarth), false);
        ai::VariableSetValue(ResPtr(kOstryl), false);
        ai::w1_z06_n010& room = EnterRoom(true);
        Step();
        // Empties the journal of what entering produced, so the comparison below can demand
        // exactly one block entry from the click.
        GetJournal().Take();
        ClickDirect(std::string(kLinkingBookRoomNode) + "." + c.book);
        EXPECT_TRUE(Variable<bool>(c.set)) << c.book;
        EXPECT_FALSE(Variable<bool>(c.unset)) << c.book;
        EXPECT_NE(nullptr, room.CurrentTransition());
        EXPECT_EQ(std::vector<std::string>{"block snd_stop_all_sound_to_flyover"}, GetJournal().Take("block"));
        // The second click comes while the transition exists already. The flag must be set to true
        // each time and not toggled, or this click would turn it off.
        ClickDirect(std::string(kLinkingBookRoomNode) + "." + c.book);
        EXPECT_TRUE(Variable<bool>(c.set)) << "taken twice, still set";
        Enter("w1_z06_n020");
    }
}

TEST_F(LinkingBookRoomTest, ALeverLetGoAtItsRestDoesNothing)
{
    ai::w1_z06_n010& room = EnterRoom(false);
    Step();
    // The release is emitted at position 0 with no lever grabbed. The room must not treat it as a
    // pull, so the hotspot stays on and no transition is made.
    ai::CursorGetSignalRailReleased(ResPtr("w1_z06_n010.lever_rail")).Emit(nullptr, 0.0f);
    EXPECT_TRUE(Enabled("lever_hotspot"));
    EXPECT_EQ(nullptr, room.CurrentTransition());
}

TEST_F(LinkingBookRoomTest, TheLiveActionPlaysOnceAfterProgress)
{
    // No progress yet: nothing plays, and it may play later.
    ai::w1_z06_n010& early = EnterRoom(false, true, false);
    GetJournal().Take();
    Run(5);
    EXPECT_TRUE(GetJournal().Take("lookat lookat_dremmon").empty());
    EXPECT_TRUE(early.IsFirstTime());
    Enter("w1_z06_n020");
    EXPECT_TRUE(Variable<bool>(kFirstTime));

    ai::w1_z06_n010& later = EnterRoom(false, true, true);
    GetJournal().Take();
    // Two frames are enough for the look to start but not to end, so the journal holds the start
    // entry alone.
    Run(2);
    EXPECT_EQ(std::vector<std::string>{"lookat lookat_dremmon start"}, GetJournal().Take("lookat lookat_dremmon"));
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr("w1_z06_n010.drem.states.live")));
    // The flag drops as soon as the scene starts, not when it ends. The room then writes false on
    // leaving, and the next visit won't play it again.
    EXPECT_FALSE(later.IsFirstTime());
    Enter("w1_z06_n020");
    EXPECT_FALSE(Variable<bool>(kFirstTime));
}

TEST_F(LinkingBookRoomTest, AnotherLookAtChangesNeitherHandNorMode)
{
    EnterRoom(false);
    Step();
    ai::AiUserControls& controls = ai::AiUserControls::GetInstance();
    controls.SetMode(ai::AiUserControls::GAME_MODE_STATIC);
    // The end signal is shared by every look-at and carries just a name, so the room has to filter
    // on it. Static mode is set first to make a wrong reaction visible, and lookat_generic then
    // proves that the handler is connected.
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_other"));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, controls.GetMode());
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_generic"));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, controls.GetMode());
}

} // namespace
} // namespace ai_bench
