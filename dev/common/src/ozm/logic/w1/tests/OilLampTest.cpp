/*
 * Enters the node with the oil lamp and the linking book, and a plain lamp in a second node, and
 * checks what they show for saved and changed states. Brightness and the open book are kept in
 * global variables, which the tests write before entering and read back after leaving. Once
 * inside, rails and hotspots are driven by drags, clicks or signals emitted by hand, and the
 * effect is read from video frames, light intensity and enabled geometry. Moving to w1_z03_n091
 * ends a visit so that the next one starts from the saved values.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z03.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Lightset.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/LightsetResource.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using LampBook = ai::w1_z03_n090;
using OilLamp = ai::w1_z03_oil_lamp_effect;

constexpr const char* kOilLampNode = "w1_z03_n090";
const std::string kOilLampAt = std::string(kOilLampNode) + ".";
// The lamp here and the one in w1_z03_n080 both name this variable, so the brightness left by one
// node is what the other finds.
const std::string kIntensity = "global.state.welkmoor_general.lamp_position";
const std::string kBookOpen = "global.state.welkmoor_general.book_open";

// The prefix goes to the panel keys alone; the variable and the two light sets are global. That
// lets one table serve the lamp with the book and the plain lamp in another node.
KeyTable OilLampKeys(const std::string& at)
{
    return {{"m_LampCurrentRailPositionVariable", "string", kIntensity},
            {"m_lampLightSet[0]", "string", "global.lamp_a"},
            {"m_lampLightSet[1]", "string", "global.lamp_b"},
            {"m_lamp_panel", "string", at + "lamp"},
            {"m_lamp_panel_state", "string", at + "lamp.states.burn"}};
}

KeyTable LampBookKeys()
{
    // The lamp's keys come first and the book's own after them, which is the order
    // ReadsItsKeysInOrder compares with. Appended the other way round, they would fail that test.
    KeyTable keys = OilLampKeys(kOilLampAt);
    const KeyTable more = {{"m_hand", "string", "global.hand"},
                           {"m_animHandGrabRail", "string", "global.grab"},
                           {"m_animHandGrabRailEnd", "string", "global.grab_end"},
                           {"m_rail", "string", kOilLampAt + "lever_rail"},
                           {"m_rail_book", "string", kOilLampAt + "book_rail"},
                           {"m_hotspotRail", "string", kOilLampAt + "lever_grab"},
                           {"m_hotspotRailBook", "string", kOilLampAt + "book_grab"},
                           {"m_flame_panel", "string", kOilLampAt + "flame"},
                           {"m_linking_book_panel", "string", kOilLampAt + "book"},
                           {"m_manette_panel", "string", kOilLampAt + "lever"},
                           {"m_flyby_panel", "string", kOilLampAt + "preview"},
                           {"m_flame_panel_state", "string", kOilLampAt + "flame.states.burn"},
                           {"m_linking_bool_panel_state", "string", kOilLampAt + "book.states.open"},
                           {"m_manette_panel_state", "string", kOilLampAt + "lever.states.move"},
                           {"m_flyby_panel_state", "string", kOilLampAt + "preview.states.loop"},
                           {"m_flame_panel_state_kf", "string", kOilLampAt + "flame_kf"},
                           {"m_linking_bool_panel_state_kf", "string", kOilLampAt + "book_kf"},
                           {"m_h_to_w4_z01_n010", "string", kOilLampAt + "fly"},
                           {"m_last_nodeVariable", "string", "global.state.game.last_node"},
                           {"m_book_openVariable", "string", kBookOpen},
                           {"m_flybyFS_panel", "string", kOilLampAt + "flyfs"},
                           {"m_flybyFS_panel_state", "string", kOilLampAt + "flyfs.states.transit"}};
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

class OilLampTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z03_n091");
        ai::InitAi_w1();
        Describe(ContextTable("global")
                     .Add("state.game.last_node", "variable", {{"type", "string"}})
                     .Add("state.welkmoor_general.lamp_position", "variable", {{"type", "f32"}})
                     .Add("state.welkmoor_general.book_open", "variable", {{"type", "bool"}})
                     .Add("state.personality_test.player_personalityLB_w1_z03_n090_Quellis", "variable",
                          {{"type", "bool"}})
                     .Add("transition_interpolator", "interpolator", {{"duration", "100"}}));
        Place(*Manager()->GetGlobalContext(), "lamp_a", new tavik::LightsetResource());
        Place(*Manager()->GetGlobalContext(), "lamp_b", new tavik::LightsetResource());
    }
    // Enters the lamp book as if coming from lastNode. The saved values and the node's table have
    // to be in place before the context change, because the logic sets up flame, lever and book
    // from them on arrival.
    LampBook& EnterLampBook(float intensity, const char* lastNode = "w1_z03_n080", bool bookOpen = false)
    {
        ai::VariableSetValue(ResPtr(kIntensity.c_str()), intensity);
        ai::VariableSetValue(ResPtr(kBookOpen.c_str()), bookOpen);
        Describe(ContextTable(kOilLampNode)
                     .Add("lever_rail", "rail")
                     .Add("book_rail", "rail")
                     .Add("lever_grab", "geometry")
                     .Add("book_grab", "geometry")
                     .Add("fly", "geometry")
                     .Add("flame", "panel", {{"states", "burn:40"}})
                     .Add("book", "panel", {{"states", "open:30"}})
                     .Add("lever", "panel", {{"states", "move:51"}})
                     .Add("preview", "panel", {{"states", "loop:10"}})
                     .Add("flyfs", "panel", {{"states", "transit:10"}})
                     .Add("flame_kf", "variable", {{"value", "20"}})
                     .Add("book_kf", "variable", {{"value", "15"}})
                     .Add("zlogic", "ai", {{"class", kOilLampNode}, {"init", InitFile(LampBookKeys()).Text()}}));
        // The last node as the arrival left it.
        ai::VariableSetValue(ResPtr("global.state.game.last_node"), oxa::BasicString(lastNode));
        // World 1, zone 3, node 90 is w1_z03_n090. This form of the change leaves the last node as
        // written just above, so the logic sees lastNode and not the node the bench was really in.
        ai::ContextChangeNoLastNodeUpdate(1, 3, 90);
        Manager()->Update();
        return Logic<LampBook>(kOilLampAt + "zlogic");
    }
    static uint32_t Frame(const std::string& video)
    {
        return ai::VideoGetCurrentFrame(ResPtr((kOilLampAt + video).c_str()));
    }
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(ResPtr((kOilLampAt + video).c_str())); }
    // Reads the x component of lamp_a; lamp_b is not looked at.
    static float LightIntensity()
    {
        ResPtr lights("global.lamp_a");
        return ai::LightsetGetIntensity(lights).x;
    }
    static bool Enabled(const std::string& geometry)
    {
        ResPtr handle((kOilLampAt + geometry).c_str());
        return ai::GeometryIsEnable(handle);
    }
    // Emits the rail's vertex signal by hand, with position 1.0, so the handlers run without a
    // drag along the rail.
    static void ReachVertex(const std::string& rail, uint32_t vertex)
    {
        ResPtr handle((kOilLampAt + rail).c_str());
        ai::CursorGetSignalRailControlPointAtVertex(handle).Emit(handle.GetPtr(), vertex, 1.0f);
    }
};

// NaN needs a case of its own: it compares false with both bounds, so a plain clamp would hand it
// through, while here it has to become 0.
TEST(OilLampIntensityTest, ASavedIntensityIsHeldToWhatTheLampBurns)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float saved, held;
    };
    for (const Case& c : {Case{0.5f, 0.5f}, Case{-2.0f, 0.0f}, Case{7.0f, 1.0f}, Case{nan, 0.0f}, Case{1.0f, 1.0f}})
        EXPECT_FLOAT_EQ(c.held, OilLamp::HeldIntensity(c.saved)) << c.saved;
}

TEST_F(OilLampTest, ReadsItsKeysInOrder)
{
    KeyLog log;
    EnterLampBook(0.5f);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(LampBookKeys()));
}

TEST_F(OilLampTest, TheLampStartsAtItsSavedBrightness)
{
    // Frames start at 1, so a saved 0 gives 1 for both. 0.5 gives 0.5 * 20 = 10 and 0.5 * 50 = 25;
    // 0.97 gives 19.4 and 48.5, cut to 19 and 48; 5.0 is held to 1 and gives 20 and 50.
    struct Case {
        float saved;
        uint32_t flame, lever;
        bool burning;
    };
    // Flame key frame 20, lever video of 51 frames; a saved value past
    // the lever's end burns as at its end.
    for (const Case& c : {Case{0.0f, 1, 1, false}, Case{0.5f, 10, 25, false}, Case{0.97f, 19, 48, true},
                          Case{5.0f, 20, 50, true}}) {
        SCOPED_TRACE(c.saved);
        const LampBook& lamp = EnterLampBook(c.saved);
        EXPECT_EQ(c.flame, Frame("flame.states.burn"));
        EXPECT_EQ(c.lever, Frame("lever.states.move"));
        // Compared with the lamp's own intensity and not with the saved value, since 5.0 is held
        // to 1.
        EXPECT_FLOAT_EQ(lamp.GetIntensity(), LightIntensity());
        // Entering sets the frame but plays nothing. The flame starts with the step that follows,
        // and then just when it is bright enough: 0.97 does it, 0.5 does not.
        EXPECT_FALSE(Playing("flame.states.burn"));
        Step();
        EXPECT_EQ(c.burning, Playing("flame.states.burn")) << "the flame burns on its own from the first frame";
        Enter("w1_z03_n091");
    }
}

TEST_F(OilLampTest, TheLeverSetsTheBrightnessThatOtherNodesFind)
{
    LampBook& lamp = EnterLampBook(1.0f);
    Step();
    ResPtr rail((kOilLampAt + "lever_rail").c_str());
    ai::CursorGetSignalRailControlPointChanged(rail).Emit(rail.GetPtr(), 1.0f);
    EXPECT_TRUE(Playing("flame.states.burn")) << "at the end the flame keeps burning";
    // Moving off the end stops the free-running flame and ties its frame to the lever again. The
    // frames expected here, 11 and 26, are one above those found on entry for the same 0.5.
    ai::CursorGetSignalRailControlPointChanged(rail).Emit(rail.GetPtr(), 0.5f);
    EXPECT_FALSE(Playing("flame.states.burn"));
    EXPECT_EQ(11u, Frame("flame.states.burn"));
    EXPECT_EQ(26u, Frame("lever.states.move"));
    EXPECT_FLOAT_EQ(0.5f, LightIntensity());
    ReachVertex("lever_rail", 2);
    EXPECT_TRUE(Playing("flame.states.burn")) << "the last vertex lights the flame again";
    // ReachVertex passed position 1.0 with its signal, yet the intensity stays at 0.5: the vertex
    // relights the flame and does not set the brightness.
    EXPECT_FLOAT_EQ(0.5f, lamp.GetIntensity());
    Enter("w1_z03_n091");
    EXPECT_FLOAT_EQ(0.5f, Variable<float>(kIntensity));
}

TEST_F(OilLampTest, TheBookOpensOnItsRailAndItsHotspotFliesThePlayerToWorldFour)
{
    LampBook& lamp = EnterLampBook(0.5f);
    EXPECT_FALSE(Enabled("fly"));
    // Let go half way, the book closes again.
    Drag(kOilLampAt + "book_rail", 0.5f);
    EXPECT_EQ(8u, Frame("book.states.open"));
    // The closing is played over several steps, 200 at the most here. ASSERT ends the test if it
    // does not finish, as the frame and rail checks below hold for a book at rest.
    ASSERT_TRUE(RunUntil([] { return !Playing("book.states.open"); }, 200));
    EXPECT_EQ(1u, Frame("book.states.open"));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(ResPtr((kOilLampAt + "book_rail").c_str())));
    // At the rail's end it opens for good.
    ClickDirect(kOilLampAt + "book_grab");
    // Vertex 2 is the rail's end. The book counts as open and loses its grab hotspot at once,
    // while the preview has to be waited for.
    ReachVertex("book_rail", 2);
    EXPECT_TRUE(lamp.IsBookOpen());
    EXPECT_FALSE(Enabled("book_grab"));
    ASSERT_TRUE(RunUntil([] { return Playing("preview.states.loop"); }, 200));
    EXPECT_TRUE(Enabled("fly"));
    const ClickResult click = ClickDirect(kOilLampAt + "fly");
    EXPECT_FALSE(click.handled) << "the fly-by leaves the click to others";
    // The click is not taken, but it still creates the fly-by and sets the personality variable,
    // so handled does not tell whether a click had an effect.
    ASSERT_NE(nullptr, lamp.GetFlyBy());
    EXPECT_TRUE(Variable<bool>("global.state.personality_test.player_personalityLB_w1_z03_n090_Quellis"));
    ClickDirect(kOilLampAt + "fly");
    EXPECT_NE(nullptr, lamp.GetFlyBy()) << "a second fly-by replaces the first";
}

TEST_F(OilLampTest, TheBookStaysOpenOnlyAcrossTheSubNodes)
{
    struct Case {
        const char* from;
        bool open;
    };
    // The saved flag is true in all three cases, so what decides is the node of origin: from 091
    // and 093 the book is found open, from 080 it is shut and its grab hotspot is back.
    for (const Case& c : {Case{"w1_z03_n091", true}, Case{"w1_z03_n093", true}, Case{"w1_z03_n080", false}}) {
        SCOPED_TRACE(c.from);
        const LampBook& lamp = EnterLampBook(0.5f, c.from, true);
        EXPECT_EQ(c.open, lamp.IsBookOpen());
        EXPECT_EQ(c.open, Enabled("fly"));
        EXPECT_EQ(c.open, Playing("preview.states.loop"));
        EXPECT_EQ(!c.open, Enabled("book_grab"));
        Enter("w1_z03_n091");
    }
}

TEST_F(OilLampTest, ALampInAnotherNodeShowsItsPanelWhenBrighterThanAGlimmer)
{
    for (const float intensity : {0.5f, 0.1f}) {
        SCOPED_TRACE(intensity);
        ai::VariableSetValue(ResPtr(kIntensity.c_str()), intensity);
        Describe(
            ContextTable("w1_z03_n080")
                .Add("lamp", "panel", {{"states", "burn:10"}})
                .Add("zlogic", "ai",
                     {{"class", "w1_z03_oil_lamp_effect"}, {"init", InitFile(OilLampKeys("w1_z03_n080.")).Text()}}));
        Enter("w1_z03_n080");
        // The comparison is strict and both sides are the same float, so 0.1 itself does not play
        // the panel. The light sets still get 0.1, as the next check shows.
        EXPECT_EQ(intensity > 0.1f, ai::VideoIsPlaying(ResPtr("w1_z03_n080.lamp.states.burn")));
        EXPECT_FLOAT_EQ(intensity, LightIntensity());
        Enter("w1_z03_n091");
    }
}

} // namespace
} // namespace ai_bench
