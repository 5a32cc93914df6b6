/*
 * Feeds input in at different depths and checks what the logic side hears. Clicks go straight to a
 * geometry or through the collision manager, drags work a rail, and keys, mouse buttons and the
 * quality level are set directly. The last two tests read the journal instead, where a look-at and
 * a context change leave their lines in order.
 */
#include <ozm_ai_testbench/Bench.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>

#include <ozm_tavik/InputManager.h>

#include <ozm_tavik_test/FunctionSlot.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using Lines = std::vector<std::string>;
using ClickSlot = tavik_test::FunctionSlot<tavik::Resource*, bool&, bool&>;

// Gives each test a "door" to click and a "lever" to drag in the global context. The base SetUp
// runs first, since Describe works on the bench it prepares.
class InputTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        Describe(ContextTable("global").Add("door", "geometry").Add("lever", "rail"));
    }
};

// Level 0 hears a click first; a handler that takes it sets both flags and
// the later levels never hear it.
TEST_F(InputTest, DirectClicksReachHandlersByPriorityAndReturnHandledAndStop)
{
    // The slots capture this list by reference. Being declared before them, it is destroyed after
    // them.
    Lines heard;
    ClickSlot late([&](tavik::Resource*, bool&, bool&) { heard.push_back("late"); });
    ClickSlot taker([&](tavik::Resource*, bool& handled, bool& stop) {
        heard.push_back("taker");
        handled = stop = true;
    });
    auto& signal = ai::GeometryGetSignalCursorClick(ai::ResPtr("global.door"));
    signal.Connect(late, 5);
    // With "late" alone connected nobody touches the flags, so both come back false although the
    // click was heard.
    const ClickResult refused = ClickDirect("global.door");
    EXPECT_FALSE(refused.handled);
    EXPECT_FALSE(refused.stop);
    // Connected second but at level 0, the taker comes before level 5. The second click therefore
    // adds "taker" and no further "late", which gives two lines in total.
    signal.Connect(taker, 0);
    const ClickResult taken = ClickDirect("global.door");
    EXPECT_TRUE(taken.handled);
    EXPECT_TRUE(taken.stop);
    EXPECT_EQ((Lines{"late", "taker"}), heard);
}

TEST_F(InputTest, AClickThroughTheCollisionManagerFindsTheSquareUnderTheCursor)
{
    int clicks = 0;
    ClickSlot taker([&](tavik::Resource*, bool& handled, bool& stop) {
        ++clicks;
        handled = stop = true;
    });
    ai::GeometryGetSignalCursorClick(ai::ResPtr("global.door")).Connect(taker);
    // The call names no geometry, so the door gets the click only if it is found under the cursor.
    // The counter shows that it arrives once.
    EXPECT_TRUE(ClickThroughCollision());
    EXPECT_EQ(1, clicks);
}

TEST_F(InputTest, ADragMovesTheRailThroughTheCursorManagerAndTheReleaseTellsWhere)
{
    std::vector<float> released;
    tavik_test::FunctionSlot<tavik::Resource*, float> onRelease(
        [&](tavik::Resource*, float position) { released.push_back(position); });
    const ai::ResPtr lever("global.lever");
    ai::CursorGetSignalRailReleased(lever).Connect(onRelease);
    // A drag lets go at its end by default, so the release signal fires once and carries the
    // position the rail was left at.
    Drag("global.lever", 0.8f);
    EXPECT_NEAR(0.8f, ai::CursorRailGetControlPointPosition(lever), 1e-4f);
    ASSERT_EQ(1u, released.size());
    EXPECT_NEAR(0.8f, released[0], 1e-4f);
    // Passing false keeps the hold, so no second release may be recorded and the count stays at 1.
    Drag("global.lever", 0.1f, false);
    EXPECT_EQ(1u, released.size()) << "held on";
}

TEST_F(InputTest, KeysMouseButtonsAndTheQualityLevelReachTheLogic)
{
    Lines heard;
    tavik_test::FunctionSlot<const tavik::KeyEvent&> onKey(
        [&](const tavik::KeyEvent& key) { heard.push_back("key " + std::to_string(key.m_Key)); });
    tavik_test::FunctionSlot<const tavik::MouseEvent&> onMouse([&](const tavik::MouseEvent& mouse) {
        heard.push_back("mouse " + std::to_string(mouse.m_Button) + " " + std::to_string(mouse.m_State));
    });
    // The slots listen on the same category the events below are sent to.
    ai::InputGetSignalKey(ai::InputCategory(2)).Connect(onKey);
    ai::InputGetSignalMouse(ai::InputCategory(2)).Connect(onMouse);
    Key(ai::InputCategory(2), 72);
    MouseButton(ai::InputCategory(2), 1, tavik::MouseEvent::STATE_PRESSED);
    // The final 2 is STATE_PRESSED written as a number, after button 1.
    EXPECT_EQ((Lines{"key 72", "mouse 1 2"}), heard);
    SetQualityLevel(3);
    EXPECT_EQ(3u, ai::EngineGetQualityLevel());
}

TEST_F(InputTest, ALookAtIsJournaledFromItsStartToItsEnd)
{
    ai::CameraSetMinPitch(-80.0f);
    ai::CameraSetMaxPitch(80.0f);
    EXPECT_NE(0u, ai::OrientationLookAt("turn", 90.0f, 10.0f, 2.0f, nullptr));
    // Take removes the lines it returns. The condition consumes the end line as soon as it
    // appears, which is why just the start line is left for the check below.
    EXPECT_TRUE(RunUntil([&] { return !GetJournal().Take("lookat turn end").empty(); }, 200, 50));
    EXPECT_EQ(Lines{"lookat turn start"}, GetJournal().Take("lookat"));
}

TEST_F(InputTest, AContextChangeIsJournaledWithTheActivation)
{
    Describe(ContextTable("w6_z01_n030").Add("lamp", "geometry"));
    Enter("w6_z01_n030");
    // Take without an argument returns the journal's lines whatever their prefix, so an extra line
    // between request and activation would fail here.
    EXPECT_EQ((Lines{"request w6_z01_n030", "activate w6_z01_n030"}), GetJournal().Take());
    EXPECT_TRUE(Exists("w6_z01_n030.lamp"));
}

} // namespace
} // namespace ai_bench
