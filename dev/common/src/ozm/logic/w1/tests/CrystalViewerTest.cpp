/*
 * Tests the crystal viewer logic ai::w1_z02_n041, in which two rails dial a shape and a colour,
 * five door buttons place the dialled crystal, and a sixth button compares the placed crystals
 * with the configured solutions. ViewerKeys writes the init text, SetUp builds the global
 * variables and sounds, and EnterViewer describes the node and enters it either normally or as a
 * restored save does. Dialling is done by emitting the rails' vertex signals, and results are read
 * from the logic, the videos, the journal of requests and the sound recorder. Whatever outlasts
 * the node lives in global variables, so a test sets those before entering and reads them after a
 * pause or after leaving.
 */
#include "ObservatoryNodes.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z02.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Video.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_tavik/InputEvents.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/PanelResource.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Viewer = ai::w1_z02_n041;

constexpr const char* kCrystalViewerNode = "w1_z02_n041";
// Ends in a dot so that resource names can be appended directly. It is built from the constant
// above, as the variable prefix below is kept apart for the global context.
const std::string kCrystalViewerAt = std::string(kCrystalViewerNode) + ".";
const std::string kCrystalViewerVars = "global.state.crystal_viewer.";

// Builds the text of an array key: "m_screen_panel_state_kf" with {2, 4} becomes
// "m_screen_panel_state_kf[2][4]".
std::string Idx(const std::string& key, std::initializer_list<int> indices)
{
    std::string text = key;
    for (int i : indices)
        text += "[" + std::to_string(i) + "]";
    return text;
}

// The frame of the key frame for shape s (1 to 8) and colour c.
uint32_t CrystalFrame(uint32_t shape, uint32_t color) { return 1 + (shape - 1) * 6 + color; }
// Colours 0 to 5 land on frames 1, 20, 39, 58, 77 and 96, all within the 101 frames of the
// rheostat's rail state.
uint32_t ReostatDetent(uint32_t color) { return 1 + 19 * color; }
// Shapes 0 to 8 land on frames 1, 13, 25 and so on up to 97, again within 101 frames. Detent 0 is
// the rest position and means no crystal.
uint32_t SliderDetent(uint32_t shape) { return 1 + 12 * shape; }

// Solutions: s, then door d's (shape, colour).
using Solutions = std::vector<std::vector<std::pair<int, int>>>;

// Lists the keys in the order in which the logic reads them, which the first test checks. The
// loops are therefore split by array and not by door: all button panels, then all crystal panels,
// and so on. Merging them would change the order.
KeyTable ViewerKeys(const Solutions& solutions = {})
{
    KeyTable keys = {{"m_Activated", "bool", "true"},
                     {"m_timeToWaitForCrystal", "u32", "1000"},
                     {"m_timeToGoback", "u32", "2500"},
                     {"m_railContextualState", "u32", "9"},
                     {"m_railGrabState", "u32", "6"}};
    const auto add = [&keys](const std::string& key, const std::string& type, const std::string& value) {
        keys.push_back({key, type, value});
    };
    // Six buttons face five doors: bt0 to bt4 belong to the doors of the same number, and bt5 is
    // the view button.
    for (int b = 0; b < 6; ++b)
        add(Idx("m_bt_panel", {b}), "string", kCrystalViewerAt + "bt" + std::to_string(b));
    for (int d = 0; d < 5; ++d)
        add(Idx("m_crystal_panel", {d}), "string", kCrystalViewerAt + "cris" + std::to_string(d));
    for (int d = 0; d < 5; ++d)
        add(Idx("m_door_panel", {d}), "string", kCrystalViewerAt + "door" + std::to_string(d));
    add("m_screen_panel", "string", kCrystalViewerAt + "screen");
    add("m_reostat_panel", "string", kCrystalViewerAt + "reostat");
    add("m_slider_panel", "string", kCrystalViewerAt + "slider");
    add("m_mainScreen_panel", "string", kCrystalViewerAt + "main");
    for (int b = 0; b < 6; ++b)
        add(Idx("m_bt_panel_state", {b}), "string", kCrystalViewerAt + "bt" + std::to_string(b) + ".states.press");
    for (int d = 0; d < 5; ++d)
        add(Idx("m_crystal_panel_state", {d}), "string",
            kCrystalViewerAt + "cris" + std::to_string(d) + ".states.crystals");
    for (int d = 0; d < 5; ++d)
        add(Idx("m_door_panel_state", {d}), "string", kCrystalViewerAt + "door" + std::to_string(d) + ".states.move");
    add("m_screen_panel_state", "string", kCrystalViewerAt + "screen.states.defil");
    add("m_reostat_panel_state", "string", kCrystalViewerAt + "reostat.states.rail");
    add("m_slider_panel_state", "string", kCrystalViewerAt + "slider.states.rail");
    for (int s = 0; s < 5; ++s)
        add(Idx("m_mainScreen_panel_state", {s}), "string",
            kCrystalViewerAt + "main.states.picture" + std::to_string(s));
    // The value leaves out d, so the five doors share one set of 8 * 6 = 48 key frame variables
    // although the loops write 240 rows.
    for (int d = 0; d < 5; ++d)
        for (int s = 0; s < 8; ++s)
            for (int c = 0; c < 6; ++c)
                add(Idx("m_crystal_panel_state_kf", {d, s, c}), "string",
                    kCrystalViewerAt + "kf_" + std::to_string(s) + "_" + std::to_string(c));
    for (int d = 0; d < 5; ++d)
        add(Idx("m_door_panel_state_kf_open", {d}), "string", kCrystalViewerAt + "kf_open");
    // The preview screen uses the same 48 variables as the crystals, so one dialled pair gives the
    // same frame number in both videos.
    for (int s = 0; s < 8; ++s)
        for (int c = 0; c < 6; ++c)
            add(Idx("m_screen_panel_state_kf", {s, c}), "string",
                kCrystalViewerAt + "kf_" + std::to_string(s) + "_" + std::to_string(c));
    for (int c = 0; c < 6; ++c)
        add(Idx("m_reostat_panel_state_kf", {c}), "string", kCrystalViewerAt + "kr_" + std::to_string(c));
    // Nine rows for eight shapes, because the slider has an extra detent for no crystal.
    for (int s = 0; s < 9; ++s)
        add(Idx("m_slider_panel_state_kf", {s}), "string", kCrystalViewerAt + "ks_" + std::to_string(s));
    add("m_sliderRail", "string", kCrystalViewerAt + "slider_rail");
    add("m_reostatRail", "string", kCrystalViewerAt + "reostat_rail");
    add("m_sliderHotspot", "string", kCrystalViewerAt + "slider_grab");
    add("m_reostatHotspot", "string", kCrystalViewerAt + "reostat_grab");
    add("m_antennaActivated_variable", "string", "global.state.antenna_puzzle.is_activated");
    // The spelling of these two paths has to equal the one in SetUp, where the variables are
    // added.
    add("m_currentCrystalColor_variable", "string", kCrystalViewerVars + "current_crytal_color");
    add("m_currentCrystalShape_variable", "string", kCrystalViewerVars + "current_crytal_shape");
    // The first letter picks the middle of the key: "color" with door 2 gives
    // m_doorColor_variable[2] and the path ending in current_door2_color. All five doors come for
    // one kind before the next kind starts.
    for (const char* kind : {"open", "color", "shape"})
        for (int d = 0; d < 5; ++d)
            add(Idx(std::string("m_door") + (kind[0] == 'o' ? "Open" : kind[0] == 'c' ? "Color" : "Shape") +
                        "_variable",
                    {d}),
                "string", kCrystalViewerVars + "current_door" + std::to_string(d) + "_" + kind);
    add("m_static_panel", "string", kCrystalViewerAt + "static");
    add("m_static_panel_loop_state", "string", kCrystalViewerAt + "static.states.loop");
    add("m_static_panel_odr_state", "string", kCrystalViewerAt + "static.states.odr");
    for (int s = 0; s < 5; ++s)
        for (int d = 0; d < 5; ++d)
            for (int e = 0; e < 2; ++e) {
                // Entry 0 of the pair is the shape and entry 1 the colour. Solutions left out stay
                // at 0, which is five empty doors. A solution that is given must hold five pairs,
                // since the inner index runs to 4 for each of them.
                int value = 0;
                if (s < static_cast<int>(solutions.size()))
                    value = e == 0 ? solutions[s][d].first : solutions[s][d].second;
                add(Idx("CrystalPerSolutionForDoor", {s, d, e}), "u8", std::to_string(value));
            }
    add("m_lightsetGlitch", "string", "global.ls_glitch");
    add("m_TimeOfShortGlitch", "u32", "1500");
    add("m_timeToWaitCrystalComing", "u32", "200");
    add("m_soundWrongSequence", "string", "shared.sound.wrong");
    add("m_soundRightScreenTurnsOn", "string", "shared.sound.warm_up");
    add("m_soundCrystalComing", "string", "shared.sound.crystal_up");
    add("m_soundCrystalGoing", "string", "shared.sound.crystal_down");
    return keys;
}

// Every solution distinct and none all zeros, unless a test says otherwise.
Solutions Distinct()
{
    Solutions solutions;
    // Solution s has shape s + 1 behind all doors and colour d + 1 behind door d. Solution 3 thus
    // has shape 4 everywhere and colour 3 at door 2. A viewer with no crystal placed matches none
    // of them.
    for (int s = 0; s < 5; ++s)
        solutions.push_back({{s + 1, 1}, {s + 1, 2}, {s + 1, 3}, {s + 1, 4}, {s + 1, 5}});
    return solutions;
}

class CrystalViewerTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        // The sounds' instances last a minute, so that each start counts.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        MakeStandardGlobal(*this, "w1_z02_n040");
        ai::InitAi_w1();
        ContextTable global("global");
        // The antenna variable starts as true, so the viewer has power unless a test clears it
        // before entering.
        global.Add("state.game.last_node", "variable", {{"type", "string"}, {"value", "w1_z02_n040"}})
            .Add("state.antenna_puzzle.is_activated", "variable", {{"type", "bool"}, {"value", "true"}})
            .Add("state.crystal_viewer.current_crytal_color", "variable")
            .Add("state.crystal_viewer.current_crytal_shape", "variable")
            .Add("state.personality_test.player_personality_w1_z02_n041_SeeOderinCrystalViewer", "variable",
                 {{"type", "bool"}});
        // The open flags are declared as bool. Colour and shape name no type, and the tests read
        // and write them as uint32_t.
        for (int d = 0; d < 5; ++d) {
            const std::string door = "state.crystal_viewer.current_door" + std::to_string(d);
            global.Add(door + "_open", "variable", {{"type", "bool"}})
                .Add(door + "_color", "variable")
                .Add(door + "_shape", "variable");
        }
        Describe(global);
        Place(*Manager()->GetGlobalContext(), "ls_glitch", new tavik::LightsetResource());
        Describe(ContextTable("shared")
                     .Add("sound.wrong", "sound")
                     .Add("sound.warm_up", "sound")
                     .Add("sound.crystal_up", "sound")
                     .Add("sound.crystal_down", "sound"));
    }

    // The node entered as a restored save enters it: from the node itself,
    // the last node left as the save holds it.
    Viewer& EnterViewer(const std::string& init, bool restored = false)
    {
        ContextTable node(kCrystalViewerNode);
        for (int b = 0; b < 6; ++b)
            node.Add("bt" + std::to_string(b), "panel", {{"states", "press:5"}});
        for (int d = 0; d < 5; ++d) {
            node.Add("cris" + std::to_string(d), "panel", {{"states", "crystals:60"}});
            node.Add("door" + std::to_string(d), "panel", {{"states", "move:20"}});
        }
        node.Add("screen", "panel", {{"states", "defil:60"}})
            .Add("reostat", "panel", {{"states", "rail:101"}})
            .Add("slider", "panel", {{"states", "rail:101"}})
            .Add("main", "panel", {{"states", "picture0:8 picture1:8 picture2:8 picture3:8 picture4:8"}})
            .Add("static", "panel", {{"states", "loop:6 odr:8"}})
            .Add("kf_open", "variable", {{"value", "10"}})
            .Add("slider_rail", "rail")
            .Add("reostat_rail", "rail")
            .Add("slider_grab", "geometry")
            .Add("reostat_grab", "geometry")
            .Add("snd_play_white_noise", "block")
            .Add("snd_stop_white_noise", "block");
        // Names count shapes from 0 while CrystalFrame counts them from 1: kf_2_4 holds the frame
        // for shape 3 and colour 4, which is 1 + 2 * 6 + 4 = 17.
        for (uint32_t s = 1; s <= 8; ++s)
            for (uint32_t c = 0; c < 6; ++c)
                node.Add("kf_" + std::to_string(s - 1) + "_" + std::to_string(c), "variable",
                         {{"value", std::to_string(CrystalFrame(s, c))}});
        for (uint32_t c = 0; c < 6; ++c)
            node.Add("kr_" + std::to_string(c), "variable", {{"value", std::to_string(ReostatDetent(c))}});
        for (uint32_t s = 0; s < 9; ++s)
            node.Add("ks_" + std::to_string(s), "variable", {{"value", std::to_string(SliderDetent(s))}});
        // A context activates its resources in the order of their names:
        // the logic comes after the panels, whose activation shows them.
        node.Add("zlogic", "ai", {{"class", kCrystalViewerNode}, {"init", init}});
        Describe(node);
        if (restored) {
            // This change leaves the last node variable alone, so the "none" set by the test is
            // still there when the logic looks at it. The Update then carries the change out
            // before the logic is fetched below.
            ai::ContextChangeNoLastNodeUpdate(1, 2, 41);
            Manager()->Update();
        } else {
            Enter(kCrystalViewerNode);
        }
        return Logic<Viewer>(kCrystalViewerAt + "zlogic");
    }
    // A call without arguments picks this overload, because the other one has no default for its
    // init text.
    Viewer& EnterViewer(const Solutions& solutions = Distinct(), bool restored = false)
    {
        return EnterViewer(InitFile(ViewerKeys(solutions)).Text(), restored);
    }

    // The overloads for uint32_t and bool make the suffix in calls such as SetGlobal(path, 2u)
    // necessary: a plain 2 converts equally well to both, and the call would not compile.
    static void SetGlobal(const std::string& path, uint32_t value) { ai::VariableSetValue(ResPtr(path.c_str()), value); }
    static void SetGlobal(const std::string& path, bool value) { ai::VariableSetValue(ResPtr(path.c_str()), value); }
    static void SetLastNode(const char* node)
    {
        ai::VariableSetValue(ResPtr("global.state.game.last_node"), oxa::BasicString(node));
    }

    // The control point reaching a vertex, as the rail reports it.
    static void ReachVertex(const char* rail, uint32_t vertex)
    {
        // Emits the rail's own signal with the rail as sender, so the logic hears of a detent
        // without a drag being simulated.
        ResPtr handle((kCrystalViewerAt + rail).c_str());
        ai::CursorGetSignalRailControlPointAtVertex(handle).Emit(handle.GetPtr(), vertex, 0.0f);
    }
    // Takes the shape first, as the solutions do, but reports the colour first. Shapes run from 0
    // to 8, with 0 for none, and colours from 0 to 5.
    static void Dial(uint32_t shape, uint32_t color)
    {
        ReachVertex("reostat_rail", color);
        ReachVertex("slider_rail", shape);
    }
    static uint32_t Frame(const std::string& video)
    {
        return ai::VideoGetCurrentFrame(ResPtr((kCrystalViewerAt + video).c_str()));
    }
    static bool Visible(const std::string& geometry)
    {
        ResPtr handle((kCrystalViewerAt + geometry).c_str());
        return ai::GeometryIsVisible(handle);
    }
    // Returns the resource itself, so a test compares it by address with what Res finds under the
    // state's full name.
    static tavik::Resource* State(const std::string& panel)
    {
        return ResPtr((kCrystalViewerAt + panel).c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
    }
    static tavik::Resource* Res(const std::string& name) { return ResPtr((kCrystalViewerAt + name).c_str()).GetPtr(); }
    static ai::AiUserControls& Controls() { return ai::AiUserControls::GetInstance(); }

    // A door button pressed and its door opened.
    void PlaceAndOpen(Viewer& viewer, uint32_t door)
    {
        ClickDirect(kCrystalViewerAt + "bt" + std::to_string(door));
        // An update lasts 16 ms, so 200 of them give 3200 ms, well above the configured waits of
        // 1000 and 200 ms together. The Run after it gives the door further time before the next
        // one is dialled.
        ASSERT_TRUE(RunUntil([&] { return viewer.IsDoorOpen(door); }, 200));
        Run(30);
    }
    void RightClick()
    {
        MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_PRESSED);
    }
};

TEST_F(CrystalViewerTest, ReadsItsKeysInOrderAndBuildsTheSolutions)
{
    // Here the log must exist before the entry, since it is the entry that reads the keys.
    KeyLog log;
    const Viewer& viewer = EnterViewer();
    // The node was entered with the Distinct solutions while this table has zeros in their place,
    // so the match rests on the keys and their order and not on the values.
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(ViewerKeys()));
    for (uint32_t s = 0; s < 5; ++s)
        for (uint32_t d = 0; d < 5; ++d) {
            EXPECT_EQ(s + 1, viewer.GetSolution(s).crystals[d].shape);
            EXPECT_EQ(d + 1, viewer.GetSolution(s).crystals[d].color);
        }
    EXPECT_TRUE(viewer.IsPowered());
    // The grab pose over the lever whatever the init file names (9 there).
    ai::AiUserControls& controls = ai::AiUserControls::GetInstance();
    ResPtr over((kCrystalViewerAt + "slider_grab").c_str());
    // Clearing first removes any earlier hover, so that the state computed by the update comes
    // from the slider's hotspot.
    controls.ContextualClear();
    controls.ContextualEnter(over.GetPtr());
    controls.UpdateContextualCursor();
    EXPECT_EQ(4u, controls.GetContextualState());
    EXPECT_TRUE(ClickDirect(kCrystalViewerAt + "slider_grab").handled);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr((kCrystalViewerAt + "slider_rail").c_str())));
}

TEST_F(CrystalViewerTest, SolutionsCompareDoorByDoor)
{
    ai::CrystalSolution a;
    ai::CrystalSolution b;
    EXPECT_TRUE(a == b);
    a.crystals[0] = {};
    a.crystals[0].shape = 2;
    b.crystals[1].shape = 2;
    EXPECT_FALSE(a == b) << "the same crystal behind another door";
    b.crystals[1].shape = 0;
    b.crystals[0].shape = 2;
    EXPECT_TRUE(a == b);
    // A difference in nothing but the colour of the last door: a comparison that looked at shapes
    // alone, or stopped one door early, would still call the two equal.
    b.crystals[4].color = 1;
    EXPECT_FALSE(a == b);
}

TEST_F(CrystalViewerTest, UnpoweredTheButtonsOnlyPressAndTheLeversSpringBackAndARightClickLeavesAtOnce)
{
    // Has to come before the entry, because the viewer finds out there whether it has power.
    SetGlobal("global.state.antenna_puzzle.is_activated", false);
    Viewer& viewer = EnterViewer();
    EXPECT_FALSE(viewer.IsPowered());
    EXPECT_TRUE(ClickDirect(kCrystalViewerAt + "bt2").handled);
    // As many updates as the powered test gives door 0 to open, so a door that was going to open
    // would have done so.
    Run(100);
    EXPECT_FALSE(viewer.IsDoorOpen(2));
    EXPECT_EQ(0u, viewer.GetPlacedCrystals().crystals[2].shape);
    // The slider dialled and let go returns to its first detent.
    ReachVertex("slider_rail", 2);
    EXPECT_EQ(0u, SoundInstances("shared.sound.warm_up")) << "no warm-up without power";
    Drag(kCrystalViewerAt + "slider_rail", 0.6f);
    EXPECT_TRUE(RunUntil([] { return Frame("slider.states.rail") == SliderDetent(0); }, 300));
    // A few more updates show that the slider rests on its first detent and did not just pass over
    // it.
    Run(5);
    EXPECT_EQ(1u, Frame("slider.states.rail"));
    // Taking the journal empties it, so the check below sees the requests made after the right
    // click.
    GetJournal().Take();
    RightClick();
    // A single update is enough, whereas a viewer with something dialled lets its 2500 ms pass
    // first.
    Step();
    EXPECT_EQ(std::vector<std::string>{"request w1_z02_n040"}, GetJournal().Take("request"));
}

TEST_F(CrystalViewerTest, ADoorPlacesTheDialledCrystalThenOpensAndReopensWithTheCrystalDialledNow)
{
    Viewer& viewer = EnterViewer();
    EXPECT_FALSE(Visible("screen")) << "the preview is hidden at activation";
    Dial(3, 2);
    // Dial reports two vertices, yet the warm-up sound starts once.
    EXPECT_EQ(1u, SoundInstances("shared.sound.warm_up"));
    EXPECT_TRUE(Visible("screen"));
    EXPECT_EQ(CrystalFrame(3, 2), Frame("screen.states.defil"));
    ReachVertex("reostat_rail", 4);
    // Moving the rheostat alone updates the preview: for shape 3 the frame goes from 1 + 12 + 2 =
    // 15 to 1 + 12 + 4 = 17.
    EXPECT_EQ(CrystalFrame(3, 4), Frame("screen.states.defil"));

    ClickDirect(kCrystalViewerAt + "bt1");
    // No update has run since the click, so these checks prove that the crystal is placed and
    // shown at once and that the door alone takes time.
    EXPECT_EQ(3u, viewer.GetPlacedCrystals().crystals[1].shape);
    EXPECT_EQ(4u, viewer.GetPlacedCrystals().crystals[1].color);
    EXPECT_TRUE(Visible("cris1"));
    EXPECT_EQ(CrystalFrame(3, 4), Frame("cris1.states.crystals"));
    // While the door waits and moves, no door button answers.
    EXPECT_FALSE(ClickDirect(kCrystalViewerAt + "bt0").handled);
    Run(14); // 224 ms: the crystal arrives
    EXPECT_EQ(1u, SoundInstances("shared.sound.crystal_up"));
    EXPECT_FALSE(viewer.IsDoorOpen(1));
    ASSERT_TRUE(RunUntil([&] { return viewer.IsDoorOpen(1); }, 100));
    EXPECT_TRUE(ClickDirect(kCrystalViewerAt + "bt0").handled) << "the buttons are back once the door opens";
    Run(100);
    EXPECT_TRUE(viewer.IsDoorOpen(0));

    // Pressing an open door closes it, then places what is dialled now.
    Dial(0, 0);
    ClickDirect(kCrystalViewerAt + "bt1");
    // Closing comes first: the crystal dialled now is looked for after the door has shut, and the
    // door then opens again by itself.
    ASSERT_TRUE(RunUntil([&] { return !viewer.IsDoorOpen(1); }, 100));
    EXPECT_EQ(1u, SoundInstances("shared.sound.crystal_down"));
    EXPECT_EQ(0u, viewer.GetPlacedCrystals().crystals[1].shape);
    EXPECT_FALSE(Visible("cris1")) << "an empty door shows no crystal";
    ASSERT_TRUE(RunUntil([&] { return viewer.IsDoorOpen(1); }, 200));
    // Door 0 was dialled empty: closing it plays no crystal-going sound.
    ClickDirect(kCrystalViewerAt + "bt0");
    Run(100);
    EXPECT_EQ(1u, SoundInstances("shared.sound.crystal_down"));
}

TEST_F(CrystalViewerTest, TheViewButtonActsOnEveryMatchingSolutionInOrderOrGlitches)
{
    struct Case {
        const char* name;
        Solutions solutions;
        uint8_t shown; // 255: no match
        bool wrongSound;
        bool staticMode;
    };
    Solutions zeros = Distinct();
    // No door gets a crystal in this test, so the viewer holds five empty doors, and a solution of
    // zeros is the one that matches. Its index decides what the view button does.
    zeros[0] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    Solutions picture = Distinct();
    picture[3] = zeros[0];
    Solutions twice = Distinct();
    // Both matching solutions act in turn. Index 0 comes first and index 2 last, which is why the
    // case expects 2 as the solution shown.
    twice[0] = zeros[0];
    twice[2] = zeros[0];
    Solutions special = Distinct();
    special[1] = zeros[0];
    const Case cases[] = {
        {"no match", Distinct(), 0, true, false},
        {"all zeros at 0: a short glitch", zeros, 0, false, false},
        {"a picture", picture, 3, false, true},
        {"both equal ones, in order", twice, 2, false, true},
        {"the special video", special, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Viewer& viewer = EnterViewer(c.solutions);
        // Starting from a known mode makes the switch to static visible and gives the waits below
        // a mode to return to.
        Controls().SetMode(ai::AiUserControls::GAME_MODE_SCREEN_FIXED);
        // Counted per case, because the sound played by the first case would otherwise be counted
        // again in the later ones.
        const uint32_t wrong = SoundInstances("shared.sound.wrong");
        GetJournal().Take();
        EXPECT_TRUE(ClickDirect(kCrystalViewerAt + "bt5").handled);
        EXPECT_EQ(c.wrongSound ? wrong + 1 : wrong, SoundInstances("shared.sound.wrong"));
        EXPECT_EQ(c.shown, viewer.GetShownSolution());
        EXPECT_EQ(c.staticMode ? ai::AiUserControls::GAME_MODE_STATIC : ai::AiUserControls::GAME_MODE_SCREEN_FIXED,
                  Controls().GetMode());
        if (c.wrongSound) {
            EXPECT_EQ(std::vector<std::string>{"block snd_play_white_noise"}, GetJournal().Take("block"));
        }
        // From index 2 on a solution has a picture of its own on the main screen. Index 1 plays a
        // video on the static panel, and index 0 leaves that panel in its loop.
        if (c.shown >= 2) {
            EXPECT_EQ(Res("main.states.picture" + std::to_string(c.shown)), State("main"));
            EXPECT_TRUE(Visible("main"));
            EXPECT_FALSE(Visible("static"));
            EXPECT_FALSE(ClickDirect(kCrystalViewerAt + "bt5").handled) << "the view button waits for the picture";
            // The picture state lasts 8 frames, so 100 updates leave ample room for the controls
            // to come back.
            ASSERT_TRUE(RunUntil([] { return ai::AiUserControls::GetInstance().GetMode() ==
                                             ai::AiUserControls::GAME_MODE_SCREEN_FIXED; },
                                 100));
            EXPECT_TRUE(ClickDirect(kCrystalViewerAt + "bt5").handled);
        }
        if (c.shown == 1) {
            EXPECT_EQ(Res("static.states.odr"), State("static"));
            EXPECT_TRUE(viewer.HasSeenSpecial());
            ASSERT_TRUE(RunUntil([] { return ai::AiUserControls::GetInstance().GetMode() ==
                                             ai::AiUserControls::GAME_MODE_SCREEN_FIXED; },
                                 100));
            EXPECT_EQ(Res("static.states.loop"), State("static"));
            // The variable is read after leaving the node, while HasSeenSpecial already answers
            // inside it.
            Enter("w1_z02_n040");
            EXPECT_TRUE(Variable<bool>(
                "global.state.personality_test.player_personality_w1_z02_n041_SeeOderinCrystalViewer"));
        }
        if (c.shown == 0) {
            EXPECT_EQ(Res("static.states.loop"), State("static"));
        }
        // Leaving makes the next round a new entry, with a node described from that case's
        // solutions.
        Enter("w1_z02_n040");
    }
}

// The whole road to a picture: the antenna raised in its node powers the
// viewer, whose doors then hold a configured solution that the view button
// shows.
TEST_F(CrystalViewerTest, TheAntennaRaisedPowersTheViewerWhichShowsAConfiguredSolution)
{
    // Cleared here so that the power seen later has to come from the antenna node and not from the
    // default in SetUp.
    SetGlobal(observatory::kAntennaActivated, false);
    EXPECT_FALSE(EnterViewer().IsPowered());
    Describe(observatory::AntennaNode());
    Enter("w1_z02_n120");
    const std::string antenna = observatory::kAntennaAt;
    EXPECT_TRUE(ClickDirect(antenna + "button").handled);
    // The lever is tried after the raising video has ended, and the Step that follows gives the
    // antenna's logic an update to react to that end.
    ASSERT_TRUE(RunUntil([&] { return !ai::VideoIsPlaying(ResPtr((antenna + "antenna.states.raise").c_str())); }, 200));
    Step();
    EXPECT_TRUE(ClickDirect(antenna + "lever").handled);
    Run(50);
    Enter("w1_z02_n040");

    // The viewer is entered a second time, since it takes its power from the variable on entry.
    Viewer& viewer = EnterViewer();
    EXPECT_TRUE(viewer.IsPowered());
    // Solution 3 of the configured ones: shape 4 behind every door, door d
    // with colour d + 1.
    for (uint32_t door = 0; door < 5; ++door) {
        // Dialling precedes the button, because a door takes whatever is dialled when its button
        // is pressed.
        Dial(4, door + 1);
        PlaceAndOpen(viewer, door);
    }
    EXPECT_TRUE(ClickDirect(kCrystalViewerAt + "bt5").handled);
    EXPECT_EQ(3u, viewer.GetShownSolution());
    EXPECT_EQ(Res("main.states.picture3"), State("main"));
    EXPECT_TRUE(Visible("main"));
}

TEST_F(CrystalViewerTest, OnlyASaveTakenInTheNodeBringsTheDoorsBackAndBadSavedCrystalsReadAsNone)
{
    SetGlobal(kCrystalViewerVars + "current_crytal_shape", 2u);
    SetGlobal(kCrystalViewerVars + "current_crytal_color", 1u);
    SetGlobal(kCrystalViewerVars + "current_door3_open", true);
    SetGlobal(kCrystalViewerVars + "current_door3_shape", 4u);
    SetGlobal(kCrystalViewerVars + "current_door3_color", 5u);
    // Shape 9 and colour 6 are the first values past the levers' ranges, which end at 8 and 5.
    SetGlobal(kCrystalViewerVars + "current_door2_shape", 9u);
    SetGlobal(kCrystalViewerVars + "current_door2_color", 6u);
    {
        Viewer& viewer = EnterViewer();
        EXPECT_EQ(0u, viewer.GetCurrentShape());
        EXPECT_FALSE(viewer.IsDoorOpen(3));
        EXPECT_EQ(0u, viewer.GetPlacedCrystals().crystals[3].color);
        Enter("w1_z02_n040");
    }
    EXPECT_EQ(0u, Variable<uint32_t>(kCrystalViewerVars + "current_door3_color"))
        << "the normal entry emptied the doors";
    // The normal entry above has emptied the variables, so the save's contents are written again
    // before the second entry.
    SetGlobal(kCrystalViewerVars + "current_door3_color", 5u);
    SetGlobal(kCrystalViewerVars + "current_door3_shape", 4u);
    SetGlobal(kCrystalViewerVars + "current_crytal_shape", 2u);
    SetGlobal(kCrystalViewerVars + "current_crytal_color", 1u);
    SetGlobal(kCrystalViewerVars + "current_door3_open", true);
    SetGlobal(kCrystalViewerVars + "current_door2_shape", 9u);
    SetGlobal(kCrystalViewerVars + "current_door2_color", 6u);
    // "none" marks a save taken inside the node. It is the value a pause writes to this variable,
    // as the last test shows.
    SetLastNode("none");
    // Created after the first entry, so the text it captures belongs to the restored one.
    oxa::test::DebuggerCapture capture;
    Viewer& viewer = EnterViewer(Distinct(), true);
    EXPECT_EQ(2u, viewer.GetCurrentShape());
    EXPECT_EQ(1u, viewer.GetCurrentColor());
    EXPECT_TRUE(viewer.IsDoorOpen(3));
    EXPECT_EQ(4u, viewer.GetPlacedCrystals().crystals[3].shape);
    EXPECT_EQ(5u, viewer.GetPlacedCrystals().crystals[3].color);
    // For shape 4 and colour 5 this is frame 1 + 3 * 6 + 5 = 24.
    EXPECT_EQ(CrystalFrame(4, 5), Frame("cris3.states.crystals"));
    EXPECT_TRUE(Visible("cris3"));
    // The restored door stands at the value of kf_open straight away, without playing its opening.
    EXPECT_EQ(10u, Frame("door3.states.move"));
    EXPECT_FALSE(Visible("screen")) << "hidden at activation, a shape dialled or not";
    // A shape or colour no lever can dial reads as no crystal, reported.
    EXPECT_EQ(0u, viewer.GetPlacedCrystals().crystals[2].shape);
    EXPECT_EQ(0u, viewer.GetPlacedCrystals().crystals[2].color);
    EXPECT_TRUE(capture.Contains("current_door2_shape"));
    EXPECT_TRUE(capture.Contains("current_door2_color"));
    // The rails stand on the restored detents.
    EXPECT_FLOAT_EQ(ai::CursorRailGetVertexPosition(ResPtr((kCrystalViewerAt + "slider_rail").c_str()), 2),
                    ai::CursorRailGetControlPointPosition(ResPtr((kCrystalViewerAt + "slider_rail").c_str())));
}

TEST_F(CrystalViewerTest, ARailVertexPastTheDetentsIsIgnoredWithAWarning)
{
    Viewer& viewer = EnterViewer();
    oxa::test::DebuggerCapture capture;
    // Vertices 6 and 9 are one past the last detents, 5 for the colour and 8 for the shape. The
    // dialled values stay at 0, and each rail reports under its own name.
    ReachVertex("reostat_rail", 6);
    ReachVertex("slider_rail", 9);
    EXPECT_EQ(0u, viewer.GetCurrentColor());
    EXPECT_EQ(0u, viewer.GetCurrentShape());
    EXPECT_TRUE(capture.Contains("rheostat"));
    EXPECT_TRUE(capture.Contains("slider"));
}

TEST_F(CrystalViewerTest, ARightClickWithSomethingDialledWaitsWhileTheLeversAndDoorsGoBack)
{
    Viewer& viewer = EnterViewer();
    // Shape 1 with colour 0 is a real crystal: a zero shape means none, a zero colour does not.
    Dial(1, 0);
    ClickDirect(kCrystalViewerAt + "bt0");
    ASSERT_TRUE(RunUntil([&] { return viewer.IsDoorOpen(0); }, 200));
    Run(30);
    GetJournal().Take();
    RightClick();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Controls().GetMode());
    EXPECT_FALSE(Visible("screen"));
    // Ten updates are 160 ms, far short of the 2500 ms, so no request may have been made yet.
    Run(10);
    EXPECT_TRUE(GetJournal().Take("request").empty());
    EXPECT_TRUE(viewer.IsDoorOpen(0)) << "the flags stay as they are";
    // In the static mode a second right click is ignored.
    RightClick();
    // Together with the ten updates before, this makes 170 * 16 = 2720 ms since the first right
    // click.
    Run(160); // past 2500 ms
    // The list holds exactly one request, so the second click neither added one nor started the
    // wait anew.
    EXPECT_EQ(std::vector<std::string>{"request w1_z02_n040"}, GetJournal().Take("request"));
}

TEST_F(CrystalViewerTest, APauseWritesTheStateAndMarksTheNodeForTheSave)
{
    Viewer& viewer = EnterViewer();
    Dial(2, 3);
    ClickDirect(kCrystalViewerAt + "bt4");
    ASSERT_TRUE(RunUntil([&] { return viewer.IsDoorOpen(4); }, 200));
    // Called directly, with the node still entered, so the values below are written by the pause
    // and not by leaving.
    viewer.ResPause();
    EXPECT_EQ("none", Variable<oxa::BasicString>("global.state.game.last_node"));
    EXPECT_EQ(2u, Variable<uint32_t>(kCrystalViewerVars + "current_crytal_shape"));
    EXPECT_EQ(3u, Variable<uint32_t>(kCrystalViewerVars + "current_crytal_color"));
    EXPECT_TRUE(Variable<bool>(kCrystalViewerVars + "current_door4_open"));
    EXPECT_EQ(2u, Variable<uint32_t>(kCrystalViewerVars + "current_door4_shape"));
    EXPECT_EQ(3u, Variable<uint32_t>(kCrystalViewerVars + "current_door4_color"));
    // Pairs with the pause above, so that the node is not left paused when the test ends.
    viewer.ResResume();
}

} // namespace
} // namespace ai_bench
