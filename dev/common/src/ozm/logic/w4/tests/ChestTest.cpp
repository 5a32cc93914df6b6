/*
 * Tests a chest door moved by a rail, where the rail position also sets the video frame: 0 is
 * closed at frame 1 and 1 is open at frame 61. Each test enters node 241 with a chosen last node,
 * which decides how the door stands at first, then drags the rail or sends a back request. The
 * checks follow the door's state, the way on behind it, the input lock and the return to node 240.
 */
#include "IrrigationNodes.h"

#include <ozm_ai_w4/w4_z02_n241.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/InputManager.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Controls = ai::AiUserControls;
using irrigation_nodes::chest::ChestKeys;
namespace chest = irrigation_nodes::chest;

// Adds what the shared bench lacks for the chest: the last-node variable, which EnterChest writes,
// and node 240, where a back request leads.
class ChestTest : public IrrigationBench {
protected:
    void SetUp() override
    {
        IrrigationBench::SetUp();
        Describe(ContextTable("global").Add("state.game.last_node", "variable", {{"type", "string"}}));
        Describe(ContextTable("w4_z02_n240").Add("spot", "geometry"));
    }
    // The last node is written before the entry, because the logic takes the door's first state
    // from it. The node is described anew on each call, so take the returned logic again after a
    // second entry.
    ai::w4_z02_n241& EnterChest(const std::string& from)
    {
        ai::VariableSetValue(ResPtr("global.state.game.last_node"), oxa::BasicString(from.c_str()));
        ContextTable node = irrigation_nodes::chest::Resources();
        node.Add("logic", "ai", {{"class", "w4_z02_n241"}, {"init", InitFile(ChestKeys()).Text()}});
        Describe(node);
        Enter("w4_z02_n241");
        return Logic<ai::w4_z02_n241>(chest::N + "logic");
    }
    static bool WayOn()
    {
        ResPtr way((chest::N + "way_on").c_str());
        return ai::GeometryIsEnable(way);
    }
    static ResPtr Rail() { return ResPtr((chest::N + "rail").c_str()); }
    static uint32_t Frame() { return ai::VideoGetCurrentFrame(ResPtr((chest::N + "chest.states.open").c_str())); }
    // A count and not a flag, so the test compares it with the value it had before.
    static int32_t InputOff() { return tavik::InputManager::GetSingletonInstance()->GetDisableCount(); }
    static void Back() { MouseButton(ai::INPUT_CATEGORY_ALWAYS, 1, 2); }
};

TEST_F(ChestTest, TheDoorStandsOpenOnlyForThePlayerComingBackFromBehindIt)
{
    // Made before the node is entered, so that it is there when the logic reads its init keys; an
    // empty comparison means they match ChestKeys.
    KeyLog log;
    ai::w4_z02_n241& chest = EnterChest("w4_z02_n181");
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(ChestKeys()));
    EXPECT_TRUE(chest.IsDoorOpen());
    EXPECT_EQ(61u, Frame());
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(Rail()));
    EXPECT_TRUE(WayOn());
    Enter("w4_z02_n240");
    ai::w4_z02_n241& closed = EnterChest("w4_z02_n240");
    EXPECT_FALSE(closed.IsDoorOpen());
    EXPECT_EQ(1u, Frame());
    EXPECT_FALSE(WayOn());
}

TEST_F(ChestTest, TheDoorOpensPastThreeQuartersAndClosesBelowHalfWay)
{
    ai::w4_z02_n241& chest = EnterChest("w4_z02_n240");
    const ClickResult click = ClickDirect(chest::N + "door");
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(Rail()));
    // The click leaves the rail grabbed, so it is let go before the drags begin.
    ai::CursorRailRelease(Rail());
    // The order matters, since between the two limits the door keeps its last state: 0.6 stays
    // closed at first but stays open after 0.8. The limits themselves change nothing: 0.75 does
    // not open a closed door and 0.5 does not close an open one.
    struct Case {
        float at;
        bool open;
    };
    // From closed, then from what each let-go left.
    for (const Case& c : {Case{0.6f, false}, Case{0.8f, true}, Case{0.6f, true}, Case{0.4f, false}, Case{0.75f, false},
                          Case{0.76f, true}, Case{0.5f, true}}) {
        const std::string name = "let go at " + std::to_string(c.at);
        Drag(chest::N + "rail", c.at);
        // State and way on are checked before the wait for the glide, so they must already be
        // settled by the let-go.
        EXPECT_EQ(c.open, chest.IsDoorOpen()) << name;
        EXPECT_EQ(c.open, WayOn()) << name;
        // The door glides to its end, the video with it.
        ASSERT_TRUE(RunUntil([&] { return !ai::CursorRailIsMoving(Rail()); }, 200)) << name;
        EXPECT_FLOAT_EQ(c.open ? 1.0f : 0.0f, ai::CursorRailGetControlPointPosition(Rail())) << name;
        EXPECT_EQ(c.open ? 61u : 1u, Frame()) << name;
    }
}

TEST_F(ChestTest, ABackRequestClosesAnOpenDoorFirstAndGoesBack)
{
    EnterChest("w4_z02_n181");
    // The controls never go back on their own here.
    uint32_t world = 4, zone = 2, node = 241, refusals = 0;
    // The last argument comes back changed: the chest adds one refusal to the 0 passed in, which
    // keeps the exit in its own hands.
    Controls::GetInstance().m_signalExitSubnode.Emit(world, zone, node, refusals);
    EXPECT_EQ(1u, refusals);
    const int32_t off = InputOff();
    Back();
    // Input is held off once while the door closes, and the node changes after that. The count
    // must then be back at its old value, or the player would be left without input in node 240.
    EXPECT_EQ(off + 1, InputOff());
    ResPtr door((chest::N + "door").c_str());
    EXPECT_FALSE(ai::GeometryIsEnable(door));
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr((chest::N + "chest.states.open").c_str())));
    EXPECT_EQ("w4_z02_n241", CurrentNode());
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w4_z02_n240"; }, 200));
    EXPECT_EQ(off, InputOff());
}

TEST_F(ChestTest, ABackRequestLeavesAClosedDoorAtOnceButNotInStaticMode)
{
    EnterChest("w4_z02_n240");
    Controls::GetInstance().SetMode(Controls::GAME_MODE_STATIC);
    Back();
    Step();
    EXPECT_EQ("w4_z02_n241", CurrentNode()) << "ignored";
    // Free look is restored first, so that the next two events are ignored for their button or
    // state and not for the mode.
    Controls::GetInstance().SetMode(Controls::GAME_MODE_FREE_LOOK);
    // Other buttons and states are not a back request.
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, 0, 2);
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, 1, 1);
    Step();
    EXPECT_EQ("w4_z02_n241", CurrentNode());
    Back();
    Step();
    EXPECT_EQ("w4_z02_n240", CurrentNode());
}

} // namespace
} // namespace ai_bench
