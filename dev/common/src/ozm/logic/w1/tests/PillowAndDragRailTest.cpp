/*
 * Drives two pieces of node logic whose panel video is tied to a cursor rail: a pillow that
 * settles at one end of the rail, and an object that returns to rest after a drag. The fixture's
 * helpers set a state variable, describe a small node and enter it, in that order, because the
 * logic goes by the variable on activation. The tests click to grab the rail, place its control
 * point by hand, step, release, and check variables, hotspots and video frames. Loops end by
 * entering w1_z07_n010, so that the next round activates the node afresh.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z07.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kPillowNode = "w1_z07_n020";
constexpr const char* kObjectNode = "w1_z07_n040";
constexpr const char* kMoved = "global.state.welkmoor_general.z07_n020_pillow_moved";
constexpr const char* kPillowAndDragRailPending = "global.state.live_action_welkmoor.firstTime_w1_z06_n010";

// The rows stand in the order the logic reads them, since ReadKeysInOrder compares this table with
// the log of reads. The pillow gets no hotspot of its own, just the text NULL, so the tests click
// the pillow panel itself to grab the rail.
KeyTable PillowKeys()
{
    const std::string n = std::string(kPillowNode) + ".";
    return {{"m_pillowName", "string", kMoved},
            {"m_rail", "string", n + "rail"},
            {"m_panel", "string", n + "pillow"},
            {"m_hotspot", "string", "NULL"},
            {"m_video", "string", n + "pillow.states.slide"},
            {"m_hotspotSubNode", "string", n + "to_sub"}};
}

// A separate geometry takes the click here, and the variable works the other way round from the
// pillow's: true keeps the object inert.
KeyTable ObjectKeys()
{
    const std::string n = std::string(kObjectNode) + ".";
    return {{"m_stateName", "string", kPillowAndDragRailPending},
            {"m_rail", "string", n + "rail"},
            {"m_panel", "string", n + "object"},
            {"m_hotspot", "string", n + "grab"},
            {"m_video", "string", n + "object.states.move"}};
}

class PillowAndDragRailTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z07_n010");
        ai::InitAi_w1();
        // Both variables have to exist before a helper sets them; the helpers change the value and
        // do not declare anything in the global context.
        Describe(ContextTable("global")
                     .Add("state.welkmoor_general.z07_n020_pillow_moved", "variable", {{"type", "bool"}})
                     .Add("state.live_action_welkmoor.firstTime_w1_z06_n010", "variable", {{"type", "bool"}}));
    }

    ai::w1_z07_n020& EnterPillow(bool moved)
    {
        // Set before Enter, because activation places the rail and the sub-node hotspot by it: 1
        // and on for true, 0 and off for false.
        ai::VariableSetValue(ResPtr(kMoved), moved);
        ContextTable table(kPillowNode);
        table.Add("pillow", "panel", {{"states", "slide:20"}})
            .Add("rail", "rail")
            .Add("to_sub", "geometry", {{"distance", "500"}})
            .Add("logic", "ai", {{"class", kPillowNode}, {"init", InitFile(PillowKeys()).Text()}});
        Describe(table);
        Enter(kPillowNode);
        return Logic<ai::w1_z07_n020>(std::string(kPillowNode) + ".logic");
    }
    ai::w1_z07_n040& EnterObject(bool pending)
    {
        ai::VariableSetValue(ResPtr(kPillowAndDragRailPending), pending);
        ContextTable table(kObjectNode);
        // The video has 40 frames, more than the 30 at which the rail lets go by itself, so there
        // is still something left to play forward from there.
        table.Add("object", "panel", {{"states", "move:40"}, {"values", "0 0 60 2 2 0"}})
            .Add("rail", "rail")
            .Add("grab", "geometry")
            .Add("logic", "ai", {{"class", kObjectNode}, {"init", InitFile(ObjectKeys()).Text()}});
        Describe(table);
        Enter(kObjectNode);
        return Logic<ai::w1_z07_n040>(std::string(kObjectNode) + ".logic");
    }
    static bool On(const std::string& name)
    {
        ResPtr geometry(name.c_str());
        return ai::GeometryIsEnable(geometry);
    }
    static float Position(const std::string& rail)
    {
        return ai::CursorRailGetControlPointPosition(ResPtr(rail.c_str()));
    }
    static uint32_t SavePoints() { return ai::AiSaveGame::GetInstance().GetSavePointCount(); }
    static uint32_t ObjectFrame()
    {
        return ai::VideoGetCurrentFrame(ResPtr((std::string(kObjectNode) + ".object.states.move").c_str()));
    }
};

TEST_F(PillowAndDragRailTest, ReadKeysInOrder)
{
    ai::w1_z07_n020& pillow = EnterPillow(false);
    KeyLog log;
    ReadInit(pillow, InitFile(PillowKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(PillowKeys()));
    ai::w1_z07_n040& object = EnterObject(false);
    // Entering a node reads its init text as well, so the log is emptied here; otherwise those
    // reads would be compared along with the ones under test.
    log.Clear();
    ReadInit(object, InitFile(ObjectKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(ObjectKeys()));
}

// The release point decides the side: 0.5 still falls back to 0, while 0.6 runs on to 1. Each
// round starts in the opposite state, so the variable has to flip; a release that stored nothing
// would fail in all four cases.
TEST_F(PillowAndDragRailTest, ThePillowSettlesByWhereItIsLetGo)
{
    struct Case {
        float position;
        bool moved;
        // The sub-node hotspot: on at the release, and once settled.
        bool onAtRelease;
        bool onSettled;
    };
    // At 0.6 the hotspot is still off at the release and comes on once the rail has run to 1. At
    // 1.0 the pillow is already at its end, so the hotspot is on at once.
    for (const Case& c : {Case{0.5f, false, false, false}, Case{0.6f, true, false, true},
                          Case{1.0f, true, true, true}, Case{0.2f, false, false, false}}) {
        ai::w1_z07_n020& node = EnterPillow(!c.moved);
        const uint32_t saves = SavePoints();
        const ClickResult click = ClickDirect("w1_z07_n020.pillow");
        EXPECT_TRUE(click.handled && click.stop);
        EXPECT_FALSE(On("w1_z07_n020.to_sub")) << "not while held";
        EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr("w1_z07_n020.rail")));
        ai::CursorRailSetControlPointPosition(ResPtr("w1_z07_n020.rail"), c.position);
        Step();
        ai::CursorRailRelease(ResPtr("w1_z07_n020.rail"));
        EXPECT_EQ(c.moved, node.IsPillowMoved()) << c.position;
        EXPECT_EQ(c.moved, Variable<bool>(kMoved)) << c.position;
        // One release makes exactly one save point, also when the pillow falls back.
        EXPECT_EQ(saves + 1, SavePoints()) << c.position;
        EXPECT_EQ(c.onAtRelease, On("w1_z07_n020.to_sub")) << c.position;
        const float end = c.moved ? 1.0f : 0.0f;
        ASSERT_TRUE(RunUntil([&] { return std::abs(Position("w1_z07_n020.rail") - end) < 1e-3f; }, 200))
            << c.position;
        // One more step lets the node act on the rail's arrival before its hotspot is checked.
        Step();
        EXPECT_EQ(c.onSettled, On("w1_z07_n020.to_sub")) << c.position;
        Enter("w1_z07_n010");
    }
}

TEST_F(PillowAndDragRailTest, APillowMovedBeforeShowsMovedWithItsHotspot)
{
    for (const bool moved : {true, false}) {
        ai::w1_z07_n020& node = EnterPillow(moved);
        EXPECT_EQ(moved, node.IsPillowMoved());
        EXPECT_EQ(moved, On("w1_z07_n020.to_sub"));
        EXPECT_FLOAT_EQ(moved ? 1.0f : 0.0f, Position("w1_z07_n020.rail"));
        Enter("w1_z07_n010");
    }
}

// The click is refused, not swallowed: handled stays false and the rail stays free.
TEST_F(PillowAndDragRailTest, TheObjectIsInertUntilTheLiveActionWasSeen)
{
    ai::w1_z07_n040& node = EnterObject(true);
    EXPECT_TRUE(node.IsInert());
    EXPECT_FALSE(ClickDirect("w1_z07_n040.grab").handled);
    EXPECT_FALSE(ai::CursorRailIsGrabbed(ResPtr("w1_z07_n040.rail")));
}

// The turning point lies between 0.8 and 0.9. The frame at the release is kept and compared after
// a short run, which gives the direction. Both ways end with the rail at 0 and the hotspot on,
// ready for another drag.
TEST_F(PillowAndDragRailTest, TheObjectPlaysOnOrBackByItsRelease)
{
    struct Case {
        float position;
        bool forward;
    };
    for (const Case& c : {Case{0.8f, false}, Case{0.9f, true}, Case{0.3f, false}}) {
        EnterObject(false);
        ASSERT_TRUE(ClickDirect("w1_z07_n040.grab").handled);
        ai::CursorRailSetControlPointPosition(ResPtr("w1_z07_n040.rail"), c.position);
        Step();
        const uint32_t at = ObjectFrame();
        ai::CursorRailRelease(ResPtr("w1_z07_n040.rail"));
        // The hotspot goes off at the release and returns when the object rests, so the tests use
        // its return as the sign of rest.
        EXPECT_FALSE(On("w1_z07_n040.grab"));
        Run(4);
        if (c.forward)
            EXPECT_GT(ObjectFrame(), at) << c.position;
        else
            EXPECT_LT(ObjectFrame(), at) << c.position;
        ASSERT_TRUE(RunUntil([] { return On("w1_z07_n040.grab"); }, 200)) << c.position;
        EXPECT_FLOAT_EQ(0.0f, Position("w1_z07_n040.rail"));
        Enter("w1_z07_n010");
    }
}

// Nothing here calls the release: placed at 1.0, the rail has dropped its grab after a single
// step, with the video at frame 30 or later.
TEST_F(PillowAndDragRailTest, DraggedToFrameThirtyTheRailLetsGoByItself)
{
    EnterObject(false);
    ASSERT_TRUE(ClickDirect("w1_z07_n040.grab").handled);
    ai::CursorRailSetControlPointPosition(ResPtr("w1_z07_n040.rail"), 1.0f);
    Step();
    EXPECT_FALSE(ai::CursorRailIsGrabbed(ResPtr("w1_z07_n040.rail")));
    EXPECT_GE(ObjectFrame(), 30u);
    ASSERT_TRUE(RunUntil([] { return On("w1_z07_n040.grab"); }, 200));
}

// Both rounds let go at 0.3 and differ only in the button's state while the object runs back. If
// it is down when the object rests, the rail is grabbed again without a new click, but only after
// the frame on which the hotspot returns.
TEST_F(PillowAndDragRailTest, AButtonHeldOverTheRestedObjectGrabsItAgain)
{
    for (const bool held : {true, false}) {
        EnterObject(false);
        ASSERT_TRUE(ClickDirect("w1_z07_n040.grab").handled);
        ai::CursorRailSetControlPointPosition(ResPtr("w1_z07_n040.rail"), 0.3f);
        Step();
        ai::CursorRailRelease(ResPtr("w1_z07_n040.rail"));
        // Its hotspot is off while it moves: the press is no click.
        Play({held ? "buttondown 0" : "buttonup 0"});
        EXPECT_FALSE(ai::CursorRailIsGrabbed(ResPtr("w1_z07_n040.rail")));
        ASSERT_TRUE(RunUntil([] { return On("w1_z07_n040.grab"); }, 200));
        EXPECT_FALSE(ai::CursorRailIsGrabbed(ResPtr("w1_z07_n040.rail"))) << "not on the first frame";
        Run(3);
        EXPECT_EQ(held, ai::CursorRailIsGrabbed(ResPtr("w1_z07_n040.rail")));
        // Ends the grab and puts the button up, so that the second round does not start with a
        // held button.
        if (held) {
            ai::CursorRailRelease(ResPtr("w1_z07_n040.rail"));
            Play({"buttonup 0"});
            RunUntil([] { return On("w1_z07_n040.grab"); }, 200);
        }
        Enter("w1_z07_n010");
    }
}

} // namespace
} // namespace ai_bench
