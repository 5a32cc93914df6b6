/*
 * Checks the node w1_z01_n250, where a lever moves a library down and up and so opens or closes
 * the way on. EnterLibrary builds the node from one key table and returns its logic, and Pull
 * imitates a full pull of the lever. Each pull starts a look at the room, after which the
 * library's video runs, so the tests wait for the look first and then for the hotspots. The
 * library's position is not kept between visits.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z01.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kLibraryNode = "w1_z01_n250";

// Serves both as the init text the node loads and as the list its reads are compared with, so the
// order of the rows matters. The four lever keys have to stay at the end.
KeyTable LibraryKeys()
{
    return {{"m_lightset", "string", "NULL"},
            {"m_bibliotheque_panel", "string", "w1_z01_n250.p_bibli"},
            {"m_bibliotheque_panel_state[0]", "string", "w1_z01_n250.p_bibli.states.down"},
            {"m_bibliotheque_panel_state[1]", "string", "w1_z01_n250.p_bibli.states.up"},
            {"m_h_to_w1_z07_n030", "string", "w1_z01_n250.on"},
            {"m_lever_panel", "string", "w1_z01_n250.lever"},
            {"m_lever_panel_state", "string", "w1_z01_n250.lever.states.pull"},
            {"m_rail", "string", "w1_z01_n250.rail"},
            {"m_railHotspot", "string", "w1_z01_n250.grab"},
            {"m_railSensitivity", "f32", "0.5"}};
}

class LibraryTest : public Bench {
protected:
    // The bench starts in w1_z01_n240, the neighbour that a later test goes back to in order to
    // leave the library.
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z01_n240");
        ai::InitAi_w1();
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
    }
    void TearDown() override
    {
        ai::OrientationReset();
        Bench::TearDown();
    }
    // Each state is given as a name and a number of frames, so the lever has 21 frames and each
    // library movement has 6. A second call describes and enters the node afresh.
    ai::w1_z01_n250& EnterLibrary()
    {
        Describe(ContextTable(kLibraryNode)
                     .Add("lever", "panel", {{"states", "pull:21"}})
                     .Add("rail", "rail")
                     .Add("grab", "geometry")
                     .Add("on", "geometry")
                     .Add("p_bibli", "panel", {{"states", "down:6 up:6"}})
                     .Add("logic", "ai", {{"class", kLibraryNode}, {"init", InitFile(LibraryKeys()).Text()}}));
        Enter(kLibraryNode);
        return Logic<ai::w1_z01_n250>("w1_z01_n250.logic");
    }
    static bool On(const char* geometry)
    {
        ResPtr handle((std::string(kLibraryNode) + "." + geometry).c_str());
        return ai::GeometryIsEnable(handle);
    }
    static bool Playing(const char* state)
    {
        return ai::VideoIsPlaying(ResPtr((std::string("w1_z01_n250.p_bibli.states.") + state).c_str()));
    }
    // Reads about 0.1 while the library holds the lever and 1.0 when the lever can be pulled all
    // the way.
    static float RangeHigh()
    {
        float low = 0.0f;
        float high = 0.0f;
        ai::CursorRailGetRange(ResPtr("w1_z01_n250.rail"), low, high);
        return high;
    }
    // Needs the grab hotspot to be on, because the click on it takes hold of the lever. The signal
    // for vertex 2 at position 1.0 then stands for reaching the end of the rail.
    void Pull()
    {
        ClickDirect("w1_z01_n250.grab");
        ResPtr rail("w1_z01_n250.rail");
        ai::CursorRailSetControlPointPosition(rail, 1.0f);
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2, 1.0f);
    }
    // Waits for the end entry of the look, not its start, for up to 300 steps of 50 ms.
    bool LookedAtRoom()
    {
        return RunUntil([&] { return !GetJournal().Take("lookat lookAtRoom end").empty(); }, 300, 50);
    }
};

TEST_F(LibraryTest, ReadsItsKeysWithTheLeverKeysLast)
{
    // Must exist before EnterLibrary, as the keys are read while the node loads.
    KeyLog log;
    EnterLibrary();
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(LibraryKeys()));
}

// Down after a look at the room, the way on open; up again after the next
// pull, the way closed at once. The lever stays almost still until the
// library has finished moving.
TEST_F(LibraryTest, EachPullMovesTheLibraryTheOtherWay)
{
    ai::w1_z01_n250& library = EnterLibrary();
    EXPECT_FALSE(On("on"));
    Pull();
    ASSERT_TRUE(LookedAtRoom());
    // IsLibraryDown already reports the new position once the look is over, even if the video has
    // yet to finish.
    EXPECT_TRUE(library.IsLibraryDown());
    EXPECT_TRUE(Playing("down") || On("on"));
    EXPECT_NEAR(0.1f, RangeHigh(), 1e-5f);
    ASSERT_TRUE(RunUntil([] { return On("on"); }, 100));
    EXPECT_FLOAT_EQ(1.0f, RangeHigh());
    // The way on and the grab hotspot are waited for separately. The next Pull would click a
    // hotspot that is still off without this second wait.
    ASSERT_TRUE(RunUntil([] { return On("grab"); }, 100));
    Pull();
    EXPECT_FALSE(On("on")) << "closed as soon as the lever is pulled";
    ASSERT_TRUE(LookedAtRoom());
    EXPECT_FALSE(library.IsLibraryDown());
    EXPECT_EQ(ResPtr("w1_z01_n250.p_bibli.states.up").GetPtr(),
              ResPtr("w1_z01_n250.p_bibli").Cast<tavik::PanelResource>()->GetCurrentState());
    ASSERT_TRUE(RunUntil([] { return !Playing("up"); }, 100));
    // The end of the upward movement must not switch the way on as the end of the downward one
    // does.
    EXPECT_FALSE(On("on"));
}

TEST_F(LibraryTest, AReleaseBeforeThePullSlidesTheLeverBackAndLeavesTheLibrary)
{
    ai::w1_z01_n250& library = EnterLibrary();
    ClickDirect("w1_z01_n250.grab");
    Drag("w1_z01_n250.rail", 0.6f);
    EXPECT_FALSE(On("grab"));
    ASSERT_TRUE(RunUntil([] { return On("grab"); }, 100));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(ResPtr("w1_z01_n250.rail")));
    EXPECT_FALSE(library.IsLibraryDown());
    // The prefix matches both the start and the end of the look, so an empty result shows that
    // none was begun.
    EXPECT_TRUE(GetJournal().Take("lookat lookAtRoom").empty());
}

TEST_F(LibraryTest, EveryEntryStartsWithTheLibraryUp)
{
    EnterLibrary();
    Pull();
    ASSERT_TRUE(LookedAtRoom());
    // The node is left in the state furthest from its start, down with the way open, so anything
    // carried over would show on the next entry.
    ASSERT_TRUE(RunUntil([] { return On("on"); }, 100));
    Describe(ContextTable("w1_z01_n240").Add("floor", "geometry"));
    Enter("w1_z01_n240");
    ai::w1_z01_n250& again = EnterLibrary();
    EXPECT_FALSE(again.IsLibraryDown());
    EXPECT_FALSE(On("on"));
    // With the library up, the panel waits on the down state, the movement the next pull will
    // play.
    EXPECT_EQ(ResPtr("w1_z01_n250.p_bibli.states.down").GetPtr(),
              ResPtr("w1_z01_n250.p_bibli").Cast<tavik::PanelResource>()->GetCurrentState());
}

} // namespace
} // namespace ai_bench
