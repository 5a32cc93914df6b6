/*
 * Plays a puzzle panel on which levels are poured between six rows, behind a door that has to be
 * opened first. EnterPanel puts saved levels, key frames and tones into the contexts, then
 * describes and enters the node, whose logic takes them up on activation. A test then follows the
 * player's steps: OpenDoor, a source button, a destination button, enter. The new levels are
 * stored when enter is pressed, while row videos, lights and tones follow over later frames, so
 * Pour and the tests use PlayOut to let the videos finish.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/w1_z04.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Video.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Panel = ai::w1_z04_n110;

// The panel's own resources keep their default names in this context.
constexpr const char* kPowerPanelNode = "w5_z04_n111";
// Has to agree with the world, zone and node numbers in PanelKeys, 5, 4 and 110, since the tests
// recognise a return by this name.
constexpr const char* kReturnNode = "w5_z04_n110";
// Key frames: a button's press stays down at frame 10; a row video shows
// level L at frame 5L + 1, so that each level crosses one tone threshold.
constexpr uint32_t kPressed = 10;
// Light frames for a row that holds something, a row at its capacity and a row on its target. Row
// 4 is full at 6, for example, while row 5 is on target at 6. The three differ, so a wrongly
// chosen light shows.
constexpr uint32_t kPartial = 5, kFull = 6, kOnTarget = 7;

// The number is passed twice so that one helper serves formats with one or two number fields;
// snprintf ignores an argument left over. With 3, "p_row%02u" gives p_row03. A third field would
// have no argument to read, and text beyond 127 characters is cut.
std::string Two(const char* format, uint32_t number)
{
    char text[128];
    std::snprintf(text, sizeof(text), format, number, number);
    return text;
}

// Every member in reading order. The resources of the node keep their
// defaults; key frames, tones and the six lights point at this test's own.
KeyTable PanelKeys(bool day = true)
{
    KeyTable keys = {{"m_isDay", "bool", day ? "true" : "false"},
                     {"m_goBackWorld", "u32", "5"},
                     {"m_goBackZone", "u32", "4"},
                     {"m_goBackNode", "u32", "110"}};
    const auto add = [&](const std::string& key, const std::string& value) { keys.push_back({key, "string", value}); };
    // The names cross over: m_bta members point to p_btd resources, and m_btd members to p_bta.
    // The Source and Destination helpers go by the resource, where p_bta is the source button of a
    // row.
    for (uint32_t i = 1; i <= 6; ++i)
        add(Two("m_bta%02u_panel", i), Two("w5_z04_n111.p_btd%02u", i));
    for (uint32_t i = 1; i <= 6; ++i)
        add(Two("m_btd%02u_panel", i), Two("w5_z04_n111.p_bta%02u", i));
    for (uint32_t i = 1; i <= 6; ++i)
        add(Two("m_row%02u_panel", i), Two("w5_z04_n111.p_row%02u", i));
    add("m_enter_panel", "w5_z04_n111.p_enter");
    for (uint32_t i = 0; i < 6; ++i)
        add("m_lights_panel[" + std::to_string(i) + "]", "w5_z04_n111.p_symbol" + std::to_string(i + 1));
    for (uint32_t i = 1; i <= 6; ++i)
        add(Two("m_bta%02u_panel_state_action", i), Two("w5_z04_n111.p_btd%02u.states.p_btd%02u_action", i));
    for (uint32_t i = 1; i <= 6; ++i)
        add(Two("m_btd%02u_panel_state_action", i), Two("w5_z04_n111.p_bta%02u.states.p_bta%02u_action", i));
    add("m_enter_panel_state_action", "w5_z04_n111.p_enter.states.p_enter_action");
    // Up and down alternate within each row here, unlike the buttons, whose members are read one
    // whole group after the other.
    for (uint32_t i = 1; i <= 6; ++i) {
        add(Two("m_row%02u_panel_state_up", i), Two("w5_z04_n111.p_row%02u.states.p_row%02u_power_up", i));
        add(Two("m_row%02u_panel_state_down", i), Two("w5_z04_n111.p_row%02u.states.p_row%02u_power_down", i));
    }
    for (uint32_t i = 0; i < 6; ++i)
        add("m_lights_panel_state[" + std::to_string(i) + "]",
            "w5_z04_n111.p_symbol" + std::to_string(i + 1) + ".states.light");
    // The six lights share three variables, so index k stands for the same frame in each row.
    for (uint32_t i = 0; i < 6; ++i)
        for (uint32_t k = 0; k < 3; ++k)
            add("m_lights_panel_state_kf[" + std::to_string(i) + "][" + std::to_string(k) + "]",
                "global.kf.light" + std::to_string(k));
    // Eleven entries, because level 0 has a frame of its own: level 0 stands at frame 1 and level
    // 10 at frame 51.
    for (uint32_t i = 0; i < 11; ++i)
        add("m_row_panel_state_down_kf[" + std::to_string(i) + "]", "global.kf.level" + std::to_string(i));
    add("m_bta_panel_state_action_kf", "global.kf.pressed");
    for (uint32_t i = 1; i <= 6; ++i)
        add("m_row" + std::to_string(i) + "Level_variable",
            "global.state.power_puzzle.row" + std::to_string(i) + "_powerlevel");
    add("m_buttonWaterWheel_variable", "global.state.power_puzzle.waterwheel_button_on");
    // This list alone fixes the reading order; the table inside it only translates a member into
    // its resource. A key without a match there would add no row, and ReadsItsKeysInOrder would
    // then report a difference.
    for (const char* key : {"m_reset_rail", "m_reset_hotspot", "m_reset_panel", "m_reset_panel_video", "m_door_panel",
                            "m_door_close_rail", "m_door_close_hotspot", "m_door_close_video", "m_door_open_rail",
                            "m_door_open_hotspot", "m_door_open_video"}) {
        static const std::vector<std::pair<std::string, std::string>> names = {
            {"m_reset_rail", "r_reset"},
            {"m_reset_hotspot", "h_reset"},
            {"m_reset_panel", "p_reset"},
            {"m_reset_panel_video", "p_reset.states.p_reset_action"},
            {"m_door_panel", "p_porte"},
            {"m_door_close_rail", "r_porte_ferme"},
            {"m_door_close_hotspot", "h_porte_ferme"},
            {"m_door_close_video", "p_porte.states.p_porte_action_ferme"},
            {"m_door_open_rail", "r_porte_ouvre"},
            {"m_door_open_hotspot", "h_porte_ouvre"},
            {"m_door_open_video", "p_porte.states.p_porte_action"}};
        for (const auto& [member, name] : names)
            if (member == key)
                add(key, std::string("w5_z04_n111.") + name);
    }
    add("m_incubator_sound", "shared.sound.Amb_Comp");
    for (uint32_t i = 0; i < 10; ++i)
        add("m_tone_up_sound[" + std::to_string(i) + "]", "shared.tone.up" + std::to_string(i));
    for (uint32_t i = 0; i < 10; ++i)
        add("m_tone_down_sound[" + std::to_string(i) + "]", "shared.tone.down" + std::to_string(i));
    return keys;
}

class PowerPanelTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kReturnNode);
        // Sounds play on for a minute, so that the tests can count them.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        // After the clear, both classes that the nodes of these tests use have to be registered
        // here, or their logic could not be created.
        ai::CreatorRegistry::Instance().Clear();
        ai::Ai::RegisterCreator("w1_z04_n110", &Panel::Create);
        ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
    }

    // The saved levels of rows 1 to 6 and the water wheel, then the node.
    Panel& EnterPanel(const std::vector<uint32_t>& levels, bool waterWheel = true, bool day = true)
    {
        // The caller has to pass at least six levels, as rows 1 to 6 read levels[0] to levels[5].
        // They are stored as u8, so a value such as 200 fits although no row can hold it.
        ContextTable global("global");
        for (uint32_t row = 1; row <= 6; ++row) {
            global.Add("state.power_puzzle.row" + std::to_string(row) + "_powerlevel", "variable",
                       {{"type", "u8"}, {"value", std::to_string(levels[row - 1])}});
            // Declared without a value: the logic sets these flags itself when it compares each
            // row with its target.
            global.Add("state.power_puzzle.row" + std::to_string(row) + "_on", "variable", {{"type", "bool"}});
        }
        global.Add("state.power_puzzle.waterwheel_button_on", "variable",
                   {{"type", "bool"}, {"value", waterWheel ? "true" : "false"}});
        global.Add("kf.pressed", "variable", {{"value", std::to_string(kPressed)}});
        for (uint32_t k = 0; k < 3; ++k)
            global.Add("kf.light" + std::to_string(k), "variable", {{"value", std::to_string(kPartial + k)}});
        for (uint32_t level = 0; level <= 10; ++level)
            global.Add("kf.level" + std::to_string(level), "variable", {{"value", std::to_string(5 * level + 1)}});
        Describe(global);
        ContextTable shared("shared");
        shared.Add("sound.Amb_Comp", "sound");
        for (uint32_t i = 0; i < 10; ++i)
            shared.Add("tone.up" + std::to_string(i), "sound").Add("tone.down" + std::to_string(i), "sound");
        Describe(shared);

        ContextTable node(kPowerPanelNode);
        for (uint32_t i = 1; i <= 6; ++i) {
            node.Add(Two("p_btd%02u", i), "panel", {{"states", Two("p_btd%02u_action:20", i)}});
            node.Add(Two("p_bta%02u", i), "panel", {{"states", Two("p_bta%02u_action:20", i)}});
            // A row's videos run through its levels: 5 frames a level.
            const std::string frames = ":" + std::to_string(5 * Panel::Capacity(i) + 1);
            // Five frames a level plus the first one: row 6 holds 4 levels and gets 21 frames, the
            // last being that of level 4.
            node.Add(Two("p_row%02u", i), "panel",
                     {{"states", Two("p_row%02u_power_up", i) + frames + " " + Two("p_row%02u_power_down", i) + frames}});
            node.Add("p_symbol" + std::to_string(i), "panel", {{"states", "light:10"}});
        }
        node.Add("p_enter", "panel", {{"states", "p_enter_action:10"}})
            .Add("p_reset", "panel", {{"states", "p_reset_action:30"}})
            .Add("p_porte", "panel", {{"states", "p_porte_action:60 p_porte_action_ferme:46"}})
            .Add("r_reset", "rail")
            .Add("r_porte_ferme", "rail")
            .Add("r_porte_ouvre", "rail")
            .Add("h_reset", "geometry")
            .Add("h_porte_ferme", "geometry")
            .Add("h_porte_ouvre", "geometry")
            .Add("logic", "ai", {{"class", "w1_z04_n110"}, {"init", InitFile(PanelKeys(day)).Text()}});
        Describe(node);
        Enter(kPowerPanelNode);
        // Drops what entering wrote to the journal, so that a later Take shows only what the test
        // itself caused.
        GetJournal().Take();
        return Logic<Panel>(std::string(kPowerPanelNode) + ".logic");
    }

    static ResPtr Res(const std::string& name) { return ResPtr((std::string(kPowerPanelNode) + "." + name).c_str()); }
    static uint32_t Frame(const std::string& video) { return ai::VideoGetCurrentFrame(Res(video)); }
    static bool Enabled(const std::string& geometry)
    {
        ResPtr handle = Res(geometry);
        return ai::HotstopIsEnable(handle);
    }
    // Buttons are judged by Enabled and lights by Visible; the two states are asked for
    // separately.
    static bool Visible(const std::string& geometry)
    {
        ResPtr handle = Res(geometry);
        return ai::GeometryIsVisible(handle);
    }
    static std::string Light(uint32_t row) { return "p_symbol" + std::to_string(row); }
    static uint32_t LightFrame(uint32_t row) { return Frame(Light(row) + ".states.light"); }
    static std::string Source(uint32_t row) { return Two("p_bta%02u", row); }
    static std::string Destination(uint32_t row) { return Two("p_btd%02u", row); }
    static std::string SourcePress(uint32_t row) { return Two("p_bta%02u.states.p_bta%02u_action", row); }
    static std::string DestinationPress(uint32_t row) { return Two("p_btd%02u.states.p_btd%02u_action", row); }
    static std::string Up(uint32_t row) { return Two("p_row%02u.states.p_row%02u_power_up", row); }
    static std::string Down(uint32_t row) { return Two("p_row%02u.states.p_row%02u_power_down", row); }
    static ClickResult Press(const std::string& geometry)
    {
        return ClickDirect(std::string(kPowerPanelNode) + "." + geometry);
    }
    // Reads the stored variable, which can differ from the level the logic works with: at night
    // GetLevel gives the target while this stays at 0.
    static uint8_t SavedLevel(uint32_t row)
    {
        return Variable<uint8_t>("global.state.power_puzzle.row" + std::to_string(row) + "_powerlevel");
    }
    // By day the flag is true only exactly on the target. Row 6 has its target at 3, so with 4
    // levels it is full and its flag is off.
    static bool RowFlag(uint32_t row)
    {
        return Variable<bool>("global.state.power_puzzle.row" + std::to_string(row) + "_on");
    }
    bool VideoIdle(const std::string& video) { return !Res(video).Cast<tavik::Video>()->Playing(); }
    // Gives up at the limit without failing the test, so the checks that follow have to show
    // whether the video got to its end.
    void PlayOut(const std::string& video)
    {
        RunUntil([&] { return VideoIdle(video); }, 400);
    }
    // Clicks the door-open hotspot and drags its rail all the way.
    void OpenDoor()
    {
        // The click is handled only while the door is shut, since opening the door turns this
        // hotspot off. The step after the video gives the logic time to act on its end before a
        // test looks at the buttons.
        EXPECT_TRUE(Press("h_porte_ouvre").handled);
        Drag(std::string(kPowerPanelNode) + ".r_porte_ouvre", 1.0f);
        PlayOut("p_porte.states.p_porte_action");
        Step();
    }
    // Source row, destination row, enter; the rows' videos played out.
    void Pour(uint32_t source, uint32_t destination)
    {
        // The source comes first, because the destination buttons stay shut until a source that is
        // not empty has been selected. Both videos are waited for, so that lights and tones have
        // followed on return.
        Press(Source(source));
        Press(Destination(destination));
        EXPECT_TRUE(Press("p_enter").handled);
        PlayOut(Down(source));
        PlayOut(Up(destination));
    }
};

TEST_F(PowerPanelTest, ReadsItsKeysInOrder)
{
    // The log has to exist before the node is entered, because entering is what reads the init
    // text; there is no separate ReadInit here.
    KeyLog log;
    EnterPanel({9, 0, 0, 0, 6, 0});
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(PanelKeys()));
}

TEST_F(PowerPanelTest, ActivationShowsTheSavedLevelsWithTheirLightsAndKeepsTheButtonsShut)
{
    Panel& panel = EnterPanel({9, 3, 0, 6, 6, 3});
    // Each row's rising video stands at its level's frame.
    const uint32_t levels[] = {9, 3, 0, 6, 6, 3};
    // Rows 1, 5 and 6 stand on their targets of 9, 6 and 3. Row 2 is partly filled, row 4 is full
    // at 6, and the 0 for the empty row 3 means that its light is not checked.
    const uint32_t lights[] = {kOnTarget, kPartial, 0, kFull, kOnTarget, kOnTarget};
    for (uint32_t row = 1; row <= 6; ++row) {
        // Level 9, for example, puts the rising video at frame 5 x 9 + 1 = 46.
        EXPECT_EQ(5 * levels[row - 1] + 1, Frame(Up(row))) << row;
        EXPECT_EQ(Res(Up(row)).GetPtr(), Res(Two("p_row%02u", row)).Cast<tavik::PanelResource>()->GetCurrentState());
        EXPECT_EQ(levels[row - 1] == Panel::Target(row), RowFlag(row)) << row;
        // (An empty row's light is hidden; the context's own activation
        // shows its panels again after the logic's, so it is checked where
        // a row empties during the visit.)
        if (lights[row - 1] != 0) {
            EXPECT_EQ(lights[row - 1], LightFrame(row)) << row;
        }
        // Nothing behind the closed door may react yet; of the controls checked here, only the
        // hotspot that opens the door is on.
        EXPECT_FALSE(Enabled(Source(row)));
        EXPECT_FALSE(Enabled(Destination(row)));
    }
    EXPECT_FALSE(Enabled("p_enter"));
    EXPECT_FALSE(Enabled("h_reset"));
    EXPECT_FALSE(Enabled("h_porte_ferme"));
    EXPECT_TRUE(Enabled("h_porte_ouvre"));
    // Row 6 on target hums; no tone rang while the rows were set.
    Step();
    EXPECT_EQ(1u, SoundInstances("shared.sound.Amb_Comp"));
    for (uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ(0u, SoundInstances("shared.tone.up" + std::to_string(i)));
    // A level outside the table looks up frame 1.
    EXPECT_EQ(1u, panel.LevelFrame(11));
    EXPECT_EQ(51u, panel.LevelFrame(10));
}

// Saved levels come back as bytes: one above the row's capacity would pour
// more than the row holds.
TEST_F(PowerPanelTest, ASavedLevelAboveTheCapacityIsTakenAsFull)
{
    // In place before EnterPanel, because the message about the level comes out during activation.
    oxa::test::DebuggerCapture capture;
    Panel& panel = EnterPanel({200, 0, 0, 0, 6, 0});
    EXPECT_TRUE(capture.Contains("row 1 holds level 200")) << capture.Text();
    EXPECT_EQ(10u, panel.GetLevel(1));
    OpenDoor();
    // Row 1 counts as 10 and row 6 has room for 4, so 4 levels move and 6 stay behind.
    Pour(1, 6);
    EXPECT_EQ(6u, SavedLevel(1));
    EXPECT_EQ(4u, SavedLevel(6));
}

TEST_F(PowerPanelTest, OpeningTheDoorEnablesTheButtonsOnlyWithTheWaterWheel)
{
    Panel& panel = EnterPanel({9, 0, 0, 0, 6, 0});
    OpenDoor();
    EXPECT_FALSE(panel.IsDoorClosed());
    EXPECT_TRUE(Enabled("p_enter"));
    EXPECT_TRUE(Enabled("h_reset"));
    // The two door hotspots change places: the closing one comes on and the opening one goes off.
    EXPECT_TRUE(Enabled("h_porte_ferme"));
    EXPECT_FALSE(Enabled("h_porte_ouvre"));
    EXPECT_TRUE(Enabled(Source(1)));
    // The open door frees the sources, but a destination still waits for a source to be selected.
    EXPECT_FALSE(Enabled(Destination(1)));
    EXPECT_TRUE(GetJournal().Take("request").empty());
}

TEST_F(PowerPanelTest, WithoutTheWaterWheelTheSourcesStayShutAndRowsThreeAndFourBlink)
{
    EnterPanel({9, 0, 2, 2, 6, 0}, false);
    OpenDoor();
    // The door opens without the water wheel too; it is the missing wheel that keeps the source
    // shut.
    EXPECT_FALSE(Enabled(Source(1)));
    // Every 250 ms rows 3 and 4 hide, then show frame 3.
    RunUntil([] { return !Visible(Light(3)); }, 40);
    EXPECT_FALSE(Visible(Light(4)));
    RunUntil([] { return Visible(Light(3)); }, 40);
    // Frame 3 is none of the light frames 5, 6 and 7, so it tells the blinking apart from the
    // light that belongs to the rows' level of 2.
    EXPECT_EQ(3u, LightFrame(3));
    EXPECT_EQ(3u, LightFrame(4));
}

TEST_F(PowerPanelTest, PouringStopsWhenTheDestinationIsFull)
{
    Panel& panel = EnterPanel({10, 0, 0, 0, 6, 3});
    OpenDoor();
    // Row 6 was on target: the hum starts, and stops once the row is full.
    Press(Source(1));
    EXPECT_EQ(1u, panel.GetSelectedSource());
    EXPECT_TRUE(Enabled(Destination(6)));
    // Row 6 is emptied for a second visit. Enter is called directly then, because EnterPanel would
    // describe the contexts again with a new set of saved levels.
    ai::VariableSetValue(ResPtr("global.state.power_puzzle.row6_powerlevel"), uint8_t(0));
    Leave();
    Enter(kPowerPanelNode);
    // The logic is looked up again for the second visit, and the reference from the first one is
    // not used any more.
    Panel& again = Logic<Panel>(std::string(kPowerPanelNode) + ".logic");
    OpenDoor();
    Press(Source(1));
    Press(Destination(6));
    EXPECT_EQ(6u, again.GetSelectedDestination());
    EXPECT_TRUE(Press("p_enter").handled);
    // Stored before the videos have played out: row 6 takes 4 levels, so row 1 goes from 10 to 6.
    EXPECT_EQ(6u, SavedLevel(1));
    EXPECT_EQ(4u, SavedLevel(6));
    // The destination is full: released, the source stays selected.
    EXPECT_EQ(1u, again.GetSelectedSource());
    EXPECT_EQ(0u, again.GetSelectedDestination());
    // The falling video of row 1 runs from level 10's frame for 4 levels.
    EXPECT_TRUE(Res(Down(1)).Cast<tavik::Video>()->Playing());
    PlayOut(Down(1));
    // The falling video counts down from the row's capacity: 5 x (10 - 6) + 1 = 21. The rising
    // video of row 6 also ends at 21, there from 5 x 4 + 1.
    EXPECT_EQ(21u, Frame(Down(1)));
    PlayOut(Up(6));
    EXPECT_EQ(21u, Frame(Up(6)));
    // The row has passed its target of 3 on the way to 4. It therefore shows the light for full,
    // its flag is off and the hum is silent.
    EXPECT_EQ(kFull, LightFrame(6));
    EXPECT_FALSE(RowFlag(6));
    EXPECT_EQ(0u, SoundInstances("shared.sound.Amb_Comp"));
    // Four rising levels rang tones 1 to 4.
    for (uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ(i < 4 ? 1u : 0u, SoundInstances("shared.tone.up" + std::to_string(i))) << i;
}

TEST_F(PowerPanelTest, SelectionRules)
{
    Panel& panel = EnterPanel({9, 0, 0, 0, 6, 0});
    OpenDoor();
    // An empty source presses and releases, and leaves the destinations
    // shut.
    EXPECT_TRUE(Press(Source(2)).handled);
    EXPECT_EQ(0u, panel.GetSelectedSource());
    EXPECT_FALSE(Enabled(Destination(1)));

    EXPECT_TRUE(Press(Source(1)).handled);
    EXPECT_EQ(1u, panel.GetSelectedSource());
    // A click on the selected source is left to others.
    EXPECT_FALSE(Press(Source(1)).handled);
    // The source row as destination: a full press that selects nothing.
    EXPECT_TRUE(Press(Destination(1)).handled);
    EXPECT_EQ(0u, panel.GetSelectedDestination());
    EXPECT_TRUE(Press(Destination(3)).handled);
    EXPECT_EQ(3u, panel.GetSelectedDestination());
    EXPECT_FALSE(Press(Destination(3)).handled);
    // Another source that is the destination takes the destination away.
    ai::VariableSetValue(ResPtr("global.state.power_puzzle.row3_powerlevel"), uint8_t(0));
    // Row 5 is not the chosen destination, so the source changes from 1 to 5 and row 3 stays
    // selected.
    EXPECT_TRUE(Press(Source(5)).handled);
    EXPECT_EQ(5u, panel.GetSelectedSource());
    EXPECT_EQ(3u, panel.GetSelectedDestination());
}

TEST_F(PowerPanelTest, TheResetLeverPutsBackTheStartingLevels)
{
    // Each row starts above its reset level, so all six have to fall.
    Panel& panel = EnterPanel({10, 3, 2, 1, 7, 4});
    OpenDoor();
    Press(Source(1));
    // The lever works before the end of its rail: 0.8 is enough here.
    Drag(std::string(kPowerPanelNode) + ".r_reset", 0.8f);
    // The levels may change some time after the drag, so one row is waited for before all six are
    // compared.
    RunUntil([&] { return panel.GetLevel(3) == 0; }, 200);
    const uint32_t expected[] = {9, 0, 0, 0, 6, 0};
    for (uint32_t row = 1; row <= 6; ++row)
        EXPECT_EQ(expected[row - 1], SavedLevel(row)) << row;
    // The reset also drops the selected source, which shuts the destination buttons again.
    EXPECT_EQ(0u, panel.GetSelectedSource());
    EXPECT_FALSE(Enabled(Destination(2)));
    // An emptied row's light goes out at the end of its falling video.
    PlayOut(Down(3));
    EXPECT_FALSE(Visible(Light(3)));
    // Row 1 and row 5 fall from full to their reset level on the falling
    // video.
    EXPECT_EQ(Res(Down(1)).GetPtr(), Res("p_row01").Cast<tavik::PanelResource>()->GetCurrentState());
    PlayOut(Down(1));
    // One level below full is frame 5 x 1 + 1 = 6 of the falling video, for row 1 from 10 to 9 as
    // for row 5 from 7 to 6.
    EXPECT_EQ(6u, Frame(Down(1)));
    PlayOut(Down(5));
    EXPECT_EQ(6u, Frame(Down(5)));
    // The lever runs back to the start of its rail without another drag.
    RunUntil([] { return ai::CursorRailGetControlPointPosition(Res("r_reset")) == 0.0f; }, 400);
}

TEST_F(PowerPanelTest, SolvingThePanelClosesTheDoorAndReturnsThePlayer)
{
    // Saved so that one pour of row 2 into row 4 solves it.
    EnterPanel({9, 2, 5, 3, 6, 0});
    OpenDoor();
    // Row 2 gives its 2 levels to row 4, which goes from 3 to 5 and so reaches its target; row 3
    // is there already. Row 6 stays empty, below its target of 3, so the panel counts as solved
    // without it.
    Pour(2, 4);
    EXPECT_TRUE(RowFlag(3));
    EXPECT_TRUE(RowFlag(4));
    // The static mode is already set by the end of the pour, ahead of the return that the last
    // check waits for.
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, ai::AiUserControls::GetInstance().GetMode());
    // Two seconds later the door closes; its end leaves.
    EXPECT_TRUE(RunUntil([] { return CurrentNode() == kReturnNode; }, 400));
}

TEST_F(PowerPanelTest, AtNightTheRowsShowTheirTargetsAndEnterOnlyAnimates)
{
    // With m_isDay false the saved zeros are not what is shown: each row stands at its target with
    // the light to match. This is display only. The flags stay off and the saved levels are still
    // 0 after enter, so a visit at night leaves the stored puzzle as it was.
    Panel& panel = EnterPanel({0, 0, 0, 0, 0, 0}, true, false);
    for (uint32_t row = 1; row <= 6; ++row) {
        EXPECT_EQ(Panel::Target(row), panel.GetLevel(row));
        EXPECT_EQ(kOnTarget, LightFrame(row));
        EXPECT_FALSE(RowFlag(row));
    }
    OpenDoor();
    // The water wheel is on in this test, so it is the night that keeps the source shut.
    EXPECT_FALSE(Enabled(Source(1)));
    EXPECT_TRUE(Press("p_enter").handled);
    EXPECT_TRUE(Res("p_enter.states.p_enter_action").Cast<tavik::Video>()->Playing());
    for (uint32_t row = 1; row <= 6; ++row)
        EXPECT_EQ(0u, SavedLevel(row));
}

TEST_F(PowerPanelTest, TheSecondButtonClosesAnOpenDoorOrLeavesAtOnce)
{
    // The door is never opened here, so there is no closing to wait for, and a single step after
    // the press is enough to leave.
    EnterPanel({9, 0, 0, 0, 6, 0});
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_PRESSED);
    Step();
    EXPECT_EQ(kReturnNode, CurrentNode());
}

TEST_F(PowerPanelTest, TheSecondButtonWithTheDoorOpenClosesItFirst)
{
    Panel& panel = EnterPanel({9, 0, 0, 0, 6, 0});
    OpenDoor();
    // The left button is tried first to show that a press of another button leaves the door open.
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_LEFT, tavik::MouseEvent::STATE_PRESSED);
    EXPECT_FALSE(panel.IsDoorClosed());
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_PRESSED);
    // The door counts as closed from the press on, but the player is still in the node at that
    // moment and goes back only later, unlike with a door that was shut all along.
    EXPECT_TRUE(panel.IsDoorClosed());
    EXPECT_EQ(kPowerPanelNode, CurrentNode());
    EXPECT_TRUE(RunUntil([] { return CurrentNode() == kReturnNode; }, 400));
}

TEST_F(PowerPanelTest, AnExitRequestNeverLeavesThePanel)
{
    EnterPanel({9, 0, 0, 0, 6, 0});
    // The signal hands these variables to its listeners, which can change them. The panel raises
    // refusals from 0 to 1 and leaves the node number at 3.
    uint32_t world = 1, zone = 2, node = 3, refusals = 0;
    ai::AiUserControls::GetInstance().m_signalExitSubnode.Emit(world, zone, node, refusals);
    EXPECT_EQ(1u, refusals);
    EXPECT_EQ(3u, node);
}

TEST_F(PowerPanelTest, OnlyAFlashbackEndedElsewhereSendsThePlayerBack)
{
    EnterPanel({9, 0, 0, 0, 6, 0});
    ai::AiAmuletManager& amulet = ai::AiAmuletManager::GetInstance();
    // This flashback begins while the panel is active, so its end keeps the player here. The
    // second EndFlashback has no start of its own and counts as one from elsewhere, which sends
    // the player back. The order matters: the panel must remember the start for one end only.
    amulet.m_signalFlashback.Emit();
    amulet.EndFlashback();
    Step();
    EXPECT_EQ(kPowerPanelNode, CurrentNode());
    amulet.EndFlashback();
    Step();
    EXPECT_EQ(kReturnNode, CurrentNode());
}

} // namespace
} // namespace ai_bench
