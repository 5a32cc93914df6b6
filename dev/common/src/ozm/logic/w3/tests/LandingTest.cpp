/*
 * Drives the elevator nodes of zones 1 and 5 through the bench: the two call-button landings, the
 * shaft bottom, the shaft view and the cabin lever. Each test sets the global variables first,
 * then describes and enters a node, since the state found on entry decides what is shown and which
 * ways are open. Clicks and look-at ends then move the logic on, and the tests compare panel
 * states, hotspots, the control mode and the stored variables. A changed elevator state reaches
 * its global variable when the node is left, so several tests go to kLandingElsewhere before
 * reading it.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_elevator_landings.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoMarker.h>

#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using UC = ai::AiUserControls;

constexpr const char* kLandingElevator = "global.state.corvath_general.elevator_state";
constexpr const char* kLandingElsewhere = "w3_z04_n010";
constexpr const char* kCallSound = "shared.sound.call";
constexpr const char* kHereSound = "shared.sound.here";
constexpr uint32_t kCabinFrames = 30;
// Lies strictly inside the 30 frames of the arrival video, so a cabin standing at its key frame
// cannot be mistaken for one at the start or the end.
constexpr uint32_t kCabinKeyFrame = 12;

// One landing of the call-button family and what tells it apart.
struct LandingCase {
    const char* node;
    const char* cls;
    // The value of elevator_state that means the cabin is at this landing: 2 for the zone 1 node,
    // 0 for the zone 5 node.
    uint8_t here;
    const char* hotspotKey;
    // Name of the look-at whose end brings the cabin. The two landings use different spellings,
    // and each one ignores the other's.
    const char* lookAt;
    // True where the cabin panels switch to their arrival state at the click, false where they
    // wait for the look-at to end.
    bool cabinsAtClick;
};
const LandingCase kLandings[] = {
    {"w3_z01_n190", "w3_z01_n190", 2, "m_h_to_w3_z01_n200", "LookAtElevator", false},
    {"w3_z05_n020", "w3_z05_n020", 0, "m_h_to_w3_z05_n010", "lookAt_elevator", true},
};

class LandingTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kLandingElsewhere);
        ai::InitAi_w3();
        Describe(ContextTable("global")
                     .Add("state.corvath_general.elevator_state", "variable", {{"type", "u8"}})
                     .Add("state.vantrel.selecteur", "variable", {{"type", "bool"}})
                     .Add("state.vantrel.velth_broken", "variable", {{"type", "bool"}})
                     .Add("state.corvath_general.blocked_up", "variable", {{"type", "bool"}}));
        ContextTable shared("shared");
        for (const char* sound : {"call", "here", "SFX_CV_Asc_Shake", "SFX_CV_boutton_asc_courrant",
                                  "w3_z01_n080_callbutton_push_defectueux"})
            shared.Add(std::string("sound.") + sound, "sound");
        Describe(shared);
        // A plain node to stand on while no landing is active; entering it is how the tests leave
        // a landing.
        Describe(ContextTable(kLandingElsewhere).Add("node", "ai", {{"class", "BenchNode"}}));
    }
    void TearDown() override
    {
        // Reset before the bench goes down, so that a view turn started by a call does not carry
        // over into the next test.
        ai::OrientationReset();
        Bench::TearDown();
    }
    // Describes the landing's node with its keys, enters it and returns its logic. The elevator
    // variable must be set before the call, because the landing takes its state from it on entry.
    ai::w3_elevator_landing& EnterLanding(const LandingCase& landing)
    {
        const std::string at = std::string(landing.node) + ".";
        KeyTable cabins;
        for (int k = 0; k < 2; ++k)
            cabins.push_back({"m_ascenseur_panel[" + std::to_string(k) + "]", "string", at + "cab" + std::to_string(k)});
        for (int k = 0; k < 2; ++k)
            cabins.push_back({"m_ascenseur_panel_state[" + std::to_string(k) + "]", "string",
                              at + "cab" + std::to_string(k) + ".states.arrive"});
        // Both cabins name the same variable, so one value, kCabinKeyFrame, places both videos.
        for (int k = 0; k < 2; ++k)
            cabins.push_back({"m_ascenseur_panel_state_kf[" + std::to_string(k) + "]", "string", at + "kf"});
        const KeyTable variable = {{"m_elevator_state_variable", "string", kLandingElevator}};
        const KeyTable button = {{"m_callbutton_panel", "string", at + "button"},
                                 {"m_callbutton_panel_state", "string", at + "button.states.push"}};
        const KeyTable hotspot = {{landing.hotspotKey, "string", at + "h_cabin"}};
        // Goes into the zone 5 order alone; it is the frame at which that landing's marker is
        // expected.
        const KeyTable frame = {{"m_frame_video2", "u32", "13"}};
        const KeyTable sounds = {{"m_callbutton_sound[0]", "string", kCallSound},
                                 {"m_callbutton_sound[1]", "string", kHereSound}};
        // Each landing reads its keys in its own order.
        const std::vector<const KeyTable*> order =
            landing.here == 2 ? std::vector<const KeyTable*>{&variable, &button, &cabins, &hotspot, &sounds}
                              : std::vector<const KeyTable*>{&button, &cabins, &hotspot, &variable, &frame, &sounds};
        // The parts are joined in the landing's order into one init text. The pointers refer to
        // tables local to this function, and the rows are copied here while those still exist.
        KeyTable keys;
        for (const KeyTable* part : order)
            keys.insert(keys.end(), part->begin(), part->end());
        Describe(ContextTable(landing.node)
                     .Add("button", "panel", {{"states", "push:5"}})
                     .Add("cab0", "panel", {{"states", "idle:2 arrive:" + std::to_string(kCabinFrames)}})
                     .Add("cab1", "panel", {{"states", "idle:2 arrive:" + std::to_string(kCabinFrames)}})
                     .Add("kf", "variable", {{"type", "u32"}, {"value", std::to_string(kCabinKeyFrame)}})
                     .Add("h_cabin", "geometry")
                     .Add("logic", "ai", {{"class", landing.cls}, {"init", InitFile(keys).Text()}}));
        Enter(landing.node);
        return Logic<ai::w3_elevator_landing>(at + "logic");
    }
    static bool Enabled(const std::string& path)
    {
        ResPtr handle(path.c_str());
        return ai::GeometryIsEnable(handle);
    }
    static const tavik::Resource* Shown(const std::string& panel)
    {
        return ResPtr(panel.c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
    }
    // Compares the resource the panel currently shows with the one the path names, by identity. A
    // state of the same name on another panel does not match: "cab0.states.arrive" is not
    // "cab1.states.arrive".
    static bool Shows(const std::string& panel, const std::string& state)
    {
        return Shown(panel) == ResPtr((panel + ".states." + state).c_str()).GetPtr();
    }
    static void SetElevator(uint8_t value) { ai::VariableSetValue(ResPtr(kLandingElevator), value); }
    static uint8_t Elevator() { return Variable<uint8_t>(kLandingElevator); }
    static UC::GameMode Mode() { return UC::GetInstance().GetMode(); }
    // Gives each marker as name@frame, followed by " on" if it is enabled, for example
    // "start_video_bas@13 on", so that one comparison covers name, frame, state and count.
    static std::vector<std::string> Markers(const std::string& video)
    {
        tavik::VideoMarkerList list;
        ai::VideoEnumerateMarkers(ResPtr(video.c_str()), list);
        std::vector<std::string> names;
        for (const tavik::VideoMarker* marker : list)
            names.push_back(std::string(marker->m_Name) + "@" + std::to_string(marker->m_Frame) +
                            (marker->m_Enabled ? " on" : ""));
        return names;
    }
};

// With the cabin away, a call turns the view in the landing's mode and
// brings the cabins when the landing's own look-at ends (a foreign one is
// ignored); the way in opens when the first cabin has arrived, and the
// cabin's level is written only when the landing is left.
TEST_F(LandingTest, ACallWithTheCabinAwayBringsItAndOpensTheWayIn)
{
    for (const LandingCase& l : kLandings) {
        // Leaves the previous landing first, so that its write on leaving comes before
        // SetElevator() and cannot replace the value set for this case.
        Enter(kLandingElsewhere);
        // Picks the other end of the shaft: here 2 gives away 0, and here 0 gives away 2.
        const uint8_t away = l.here == 0 ? 2 : 0;
        SetElevator(away);
        ai::w3_elevator_landing& landing = EnterLanding(l);
        const std::string at = std::string(l.node) + ".";
        EXPECT_FALSE(Enabled(at + "h_cabin")) << l.node;
        EXPECT_FALSE(Shows(at + "cab0", "arrive")) << l.node;
        // Empties the journal, so the wait for the look-at's end below is not met by an older
        // entry.
        GetJournal().Take();

        EXPECT_TRUE(ClickDirect(at + "button").handled) << l.node;
        EXPECT_TRUE(ai::VideoIsPlaying(ResPtr((at + "button.states.push").c_str()))) << l.node;
        EXPECT_EQ(UC::GAME_MODE_STATIC, Mode()) << l.node << ": no free look while the view turns";
        EXPECT_FALSE(UC::GetInstance().IsHandShown()) << l.node;
        // Here the two landings differ: in zone 5 the cabin already shows its arrival at the
        // click, in zone 1 it does not yet.
        EXPECT_EQ(l.cabinsAtClick, Shows(at + "cab1", "arrive")) << l.node;

        // The other landing's look-at name serves as the foreign one. Its end must leave the mode
        // static and the elevator state at the away value.
        const char* foreign = l.cabinsAtClick ? "LookAtElevator" : "lookAt_elevator";
        ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(foreign));
        EXPECT_EQ(UC::GAME_MODE_STATIC, Mode()) << l.node << ": a foreign look-at";
        EXPECT_EQ(away, landing.GetElevatorState()) << l.node;

        const std::string end = std::string("lookat ") + l.lookAt + " end";
        ASSERT_TRUE(RunUntil([&] { return !GetJournal().Take(end).empty(); }, 600)) << l.node;
        EXPECT_EQ(UC::GAME_MODE_FREE_LOOK, Mode()) << l.node;
        // The landing's own state changes as soon as the look-at ends, while the global variable
        // still holds the away value. Between this moment and leaving, the two differ on purpose.
        EXPECT_EQ(l.here, landing.GetElevatorState()) << l.node;
        EXPECT_TRUE(Shows(at + "cab0", "arrive") && Shows(at + "cab1", "arrive")) << l.node;
        EXPECT_TRUE(ai::VideoIsPlaying(ResPtr((at + "cab1.states.arrive").c_str()))) << l.node;
        EXPECT_FALSE(Enabled(at + "h_cabin")) << l.node;
        EXPECT_EQ(away, Elevator()) << l.node << ": written on leaving only";

        // The look-at's end does not open the way in: the hotspot stays disabled while the arrival
        // video runs, which is why a second wait is needed.
        ASSERT_TRUE(RunUntil([&] { return Enabled(at + "h_cabin"); }, 200)) << l.node;
        Enter(kLandingElsewhere);
        EXPECT_EQ(l.here, Elevator()) << l.node;
    }
}

// With the cabin here, the cabins stand at their key frame, the way in is
// open and a call only plays the button and the second sound; a click while
// the button still plays is swallowed unhandled.
TEST_F(LandingTest, ACallWithTheCabinHereOnlyPlaysTheButton)
{
    for (const LandingCase& l : kLandings) {
        Enter(kLandingElsewhere);
        SetElevator(l.here);
        EnterLanding(l);
        const std::string at = std::string(l.node) + ".";
        EXPECT_TRUE(Enabled(at + "h_cabin")) << l.node;
        EXPECT_TRUE(Shows(at + "cab0", "arrive")) << l.node;
        EXPECT_EQ(kCabinKeyFrame, ai::VideoGetCurrentFrame(ResPtr((at + "cab1.states.arrive").c_str()))) << l.node;
        GetJournal().Take();
        // The mode is kept for comparison, since a call with the cabin here must not take the
        // controls away. The emptied journal likewise shows that no look-at was started.
        const UC::GameMode mode = Mode();
        EXPECT_TRUE(ClickDirect(at + "button").handled) << l.node;
        Step();
        EXPECT_EQ(mode, Mode()) << l.node;
        EXPECT_TRUE(GetJournal().Take("lookat").empty()) << l.node;
        // One step after the first click the five-frame push video is still playing, so this click
        // is neither handled nor stopped.
        const ClickResult again = ClickDirect(at + "button");
        EXPECT_FALSE(again.handled || again.stop) << l.node;
    }
}

// The zone-5 landing owns the marker "start_video_bas" on its first cabin
// video while it is active, once however often it activates.
TEST_F(LandingTest, TheZoneFiveMarkerLivesWithTheLanding)
{
    // Uses the zone 5 entry of the table. The 13 in the marker comes from the m_frame_video2 key.
    ai::w3_elevator_landing& landing = EnterLanding(kLandings[1]);
    const std::string video = "w3_z05_n020.cab0.states.arrive";
    EXPECT_EQ(std::vector<std::string>{"start_video_bas@13 on"}, Markers(video));
    // A second activation with no deactivation between must not add a second marker, and the
    // single OnDesactivate() below must still remove it.
    landing.OnActivate();
    EXPECT_EQ(std::vector<std::string>{"start_video_bas@13 on"}, Markers(video));
    landing.OnDesactivate();
    EXPECT_TRUE(Markers(video).empty());
    EXPECT_TRUE(Markers("w3_z05_n020.cab1.states.arrive").empty());
}

// Reuses the landing fixture's globals, sounds and panel helpers for the shaft's bottom node,
// which depends on three flags instead of the elevator level.
class ShaftBottomTest : public LandingTest {
protected:
    ai::w3_z01_n080& EnterBottom(bool selector, bool velthBroken, bool blockedUp)
    {
        // The three flags are written before the node is entered, because they decide what it
        // shows and which way is open from the start.
        ai::VariableSetValue(ResPtr("global.state.vantrel.selecteur"), selector);
        ai::VariableSetValue(ResPtr("global.state.vantrel.velth_broken"), velthBroken);
        ai::VariableSetValue(ResPtr("global.state.corvath_general.blocked_up"), blockedUp);
        const std::string at = "w3_z01_n080.";
        KeyTable keys = {{"m_vantrel_selecteur_position_variable", "string", "global.state.vantrel.selecteur"},
                         {"m_elevator_blocked_up_variable", "string", "global.state.corvath_general.blocked_up"},
                         {"m_vantrel_velth_broken_variable", "string", "global.state.vantrel.velth_broken"},
                         {"m_callbutton_panel", "string", at + "button"},
                         {"m_callbutton_panel_state", "string", at + "button.states.push"}};
        ContextTable table("w3_z01_n080");
        // All four panel keys come first and the state keys follow in a loop of their own, so the
        // two arrays are not interleaved in the init text.
        for (int k = 0; k < 4; ++k)
            keys.push_back({"m_ascenseur_panel[" + std::to_string(k) + "]", "string", at + "asc" + std::to_string(k)});
        for (int k = 0; k < 4; ++k) {
            const std::string n = std::to_string(k);
            // The second index picks the state: 0 is the rise, 20 frames long, and 1 is the
            // elevator stuck at the top. The same pass adds the panel that owns both.
            keys.push_back({"m_ascenseur_panel_state[" + n + "][0]", "string", at + "asc" + n + ".states.up"});
            keys.push_back({"m_ascenseur_panel_state[" + n + "][1]", "string", at + "asc" + n + ".states.stuck"});
            table.Add("asc" + n, "panel", {{"states", "idle:2 up:20 stuck:2"}});
        }
        keys.push_back({"m_h_to_w3_z01_n250", "string", at + "h250"});
        keys.push_back({"m_h_to_w3_z01_n081", "string", at + "h081"});
        Describe(table.Add("button", "panel", {{"states", "push:5"}})
                     .Add("h250", "geometry")
                     .Add("h081", "geometry")
                     .Add("logic", "ai", {{"class", "w3_z01_n080"}, {"init", InitFile(keys).Text()}}));
        Enter("w3_z01_n080");
        return Logic<ai::w3_z01_n080>(at + "logic");
    }
    static bool WayUp() { return Enabled("w3_z01_n080.h250"); }
    static bool WayOn() { return Enabled("w3_z01_n080.h081"); }
};

// The call brings the elevator up for good only with the selector off and
// the velth broken: both ways close while it rises, then the way to node
// 250 opens; written back on leaving, and found stuck up again.
TEST_F(ShaftBottomTest, TheCallBringsTheElevatorUpOnceTheVelthIsBroken)
{
    ai::w3_z01_n080& bottom = EnterBottom(false, true, false);
    // Before the call the way on is open and the way up closed; once the elevator has risen they
    // have changed places.
    EXPECT_TRUE(WayOn());
    EXPECT_FALSE(WayUp());
    ASSERT_TRUE(ClickDirect("w3_z01_n080.button").handled);
    // The flag is already set at the click, before the rise has ended; the ways follow later, when
    // WayUp() becomes true.
    EXPECT_TRUE(bottom.IsElevatorBlockedUp());
    EXPECT_TRUE(Shows("w3_z01_n080.asc3", "up"));
    EXPECT_FALSE(WayUp() || WayOn()) << "no way out while it rises";
    ASSERT_TRUE(RunUntil([] { return WayUp(); }, 200));
    EXPECT_FALSE(WayOn());
    Enter(kLandingElsewhere);
    EXPECT_TRUE(Variable<bool>("global.state.corvath_general.blocked_up"));

    // Enters with the elevator already up: the panels show the stuck state without a rise, and the
    // way up is open at once with no wait.
    EnterBottom(false, true, true);
    EXPECT_TRUE(Shows("w3_z01_n080.asc2", "stuck"));
    EXPECT_TRUE(WayUp());
    EXPECT_FALSE(WayOn());
}

// With the velth intact the call shakes and fails; with the selector on it
// does nothing more than the push.
TEST_F(ShaftBottomTest, TheCallFailsOtherwise)
{
    struct Case {
        bool selector, velth;
    };
    // These are three of the four combinations of the two flags. The fourth, selector off and
    // velth broken, is the one that brings the elevator up in the test above.
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        Enter(kLandingElsewhere);
        ai::w3_z01_n080& bottom = EnterBottom(c.selector, c.velth, false);
        ASSERT_TRUE(ClickDirect("w3_z01_n080.button").handled);
        EXPECT_FALSE(bottom.IsElevatorBlockedUp()) << c.selector << c.velth;
        EXPECT_FALSE(Shows("w3_z01_n080.asc0", "up"));
        // A failed call leaves the way on open, so the player is not shut in.
        EXPECT_TRUE(WayOn());
    }
}

// The zone-1 shaft shows the still cabin only at level 2.
TEST_F(LandingTest, TheShaftShowsTheStillCabinAtZoneOne)
{
    // Level 1 is tried as well as the two landings' values, so that a test for "not 0" in the
    // logic would be caught.
    for (const uint8_t level : {uint8_t{0}, uint8_t{1}, uint8_t{2}}) {
        Enter(kLandingElsewhere);
        SetElevator(level);
        Describe(ContextTable("w3_z01_n100")
                     .Add("asc", "panel", {{"states", "idle:2 still:2"}})
                     .Add("logic", "ai",
                          {{"class", "w3_z01_n100"},
                           {"init", InitFile({{"m_ascenseur_panel", "string", "w3_z01_n100.asc"},
                                              {"m_ascenseur_panel_video_static", "string",
                                               "w3_z01_n100.asc.states.still"},
                                              {"m_global_elevator_state", "string", kLandingElevator}})
                                        .Text()}}));
        Enter("w3_z01_n100");
        EXPECT_EQ(level == 2, Shows("w3_z01_n100.asc", "still")) << int{level};
    }
}

// The zone-1 cabin's lever cannot pass 0.55 of its rail.
TEST_F(LandingTest, TheZoneOneCabinLeverStopsShortOfTheRailsEnd)
{
    const std::string at = "w3_z01_n200.";
    Describe(ContextTable("w3_z01_n200")
                 .Add("lever", "panel", {{"states", "move:20"}})
                 .Add("rail", "rail")
                 .Add("hot", "geometry")
                 .Add("kf", "variable", {{"type", "u32"}, {"value", "10"}})
                 .Add("logic", "ai",
                      {{"class", "w3_z01_n200"},
                       {"init", InitFile({{"m_asccontrole_panel", "string", at + "lever"},
                                          {"m_asccontrole_panel_state", "string", at + "lever.states.move"},
                                          {"m_asccontrole_panel_state_kf_neutral", "string", at + "kf"},
                                          {"m_global_elevator_stateVariable", "string", kLandingElevator},
                                          {"m_asccontrole_rail", "string", at + "rail"},
                                          {"m_asccontrole_rail_hotspot", "string", at + "hot"}})
                                    .Text()}}));
    Enter("w3_z01_n200");
    // Nothing in this test writes the variable, so the 2 comes from entering the cabin, and it is
    // stored at once instead of on leaving.
    EXPECT_EQ(2, Elevator());
    // Both start outside the range expected of the rail, so a call that left them untouched would
    // fail. The lever is not grabbed here: the limit already holds on entry.
    float low = -1.0f, high = -1.0f;
    ai::CursorRailGetRange(ResPtr((at + "rail").c_str()), low, high);
    EXPECT_FLOAT_EQ(0.0f, low);
    EXPECT_FLOAT_EQ(0.55f, high);
}

} // namespace
} // namespace ai_bench
