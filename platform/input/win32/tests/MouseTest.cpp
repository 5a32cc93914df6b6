/*
 * Checks the native Windows mouse, which learns of movement, buttons and window activation through
 * message hooks. The tests send messages through a scripted Windows layer that calls the installed
 * hooks; these gather state shared by the class, Read() samples it and Update() hands it to the
 * controls. Cursor position, capture, clipping and the hook list are then read back from the
 * script. Both the shared state and the script outlive a mouse object, so they are reset around
 * each test.
 */
#include <input_win32/InputWin32Mouse.h>

#include "platform/standin/Win32.h"

#include <gtest/gtest.h>

#include <optional>

namespace input {
namespace {

using standin::Win32Script;

// A window at (100, 50) of 200 x 100 pixels: its centre is (200, 100).
standin::HWND const kMouseWindow = reinterpret_cast<standin::HWND>(0x10);

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears the last position and button states, so that the first move of a test really
        // counts as the first.
        CInputWin32Mouse::ResetSharedState();
        Win32Script::Get().Reset();
        // Left, top, right and bottom. The right and bottom edges lie outside, so the last pixel
        // is (299, 149).
        Win32Script::Get().windowRects[kMouseWindow] = {100, 50, 300, 150};
        // Created only after the script is reset, since the hooks it installs are recorded there.
        m_mouse.emplace();
        ASSERT_TRUE(m_mouse->Initialize());
    }

    void TearDown() override
    {
        // Destroying the mouse removes its hooks, which has to happen while the script still knows
        // them.
        m_mouse.reset();
        CInputWin32Mouse::ResetSharedState();
        Win32Script::Get().Reset();
    }

    static void Move(int32_t x, int32_t y) { Win32Script::Get().Mouse(standin::WM_MOUSEMOVE, x, y, kMouseWindow); }
    // Presses carry position (0, 0), so the button test looks at the buttons alone.
    static void Press(standin::UINT message) { Win32Script::Get().Mouse(message, 0, 0, kMouseWindow); }

    // One pass of the worker and one frame.
    void Frame()
    {
        m_mouse->Read();
        m_mouse->Update();
    }
    // Controls 0 and 1 are X and Y; 2, 3 and 4 are the left, right and middle buttons.
    float Value(size_t control) const { return m_mouse->m_controls[control]->Value(); }

    std::optional<CInputWin32Mouse> m_mouse;
};

TEST_F(MouseTest, HasTwoAxesAndThreeButtonsAndInstallsBothHooksUntilDeleted)
{
    EXPECT_EQ(m_mouse->m_code, kInputDeviceMouse);
    EXPECT_EQ(m_mouse->m_name, "Mouse (win32 native)");
    EXPECT_EQ(m_mouse->m_description, "Mouse (win32 native)");
    const struct {
        uint32_t code;
        // The three buttons share one code, so only name and order tell them apart.
        const char* name;
    } expected[] = {{0x40000, "X Axis"},
                    {0x40001, "Y Axis"},
                    {0x10000, "Left button"},
                    {0x10000, "Right button"},
                    {0x10000, "Middle button"}};
    ASSERT_EQ(m_mouse->m_controls.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(m_mouse->m_controls[i]->m_code, expected[i].code);
        EXPECT_EQ(m_mouse->m_controls[i]->m_name, expected[i].name);
        EXPECT_EQ(m_mouse->m_controls[i]->m_displayName, expected[i].name);
    }

    const Win32Script& script = Win32Script::Get();
    ASSERT_EQ(script.hooks.size(), 2u);
    // One hook sees mouse messages, the other messages sent to windows. Both are bound to the
    // current thread.
    EXPECT_NE(script.Hook(standin::WH_MOUSE), nullptr);
    EXPECT_NE(script.Hook(standin::WH_CALLWNDPROC), nullptr);
    for (const auto& [handle, hook] : script.hooks)
        EXPECT_EQ(hook.threadId, standin::GetCurrentThreadId());
    // A second initialisation installs nothing more.
    ASSERT_TRUE(m_mouse->Initialize());
    EXPECT_EQ(script.hooks.size(), 2u);
    m_mouse.reset();
    EXPECT_TRUE(script.hooks.empty());
}

TEST_F(MouseTest, MovesAccumulateBetweenReadsAndTheFirstMoveOnlyRecordsThePosition)
{
    // The first move comes from nowhere: no jump by the whole position.
    Move(150, 80);
    Frame();
    EXPECT_EQ(Value(0), 0.0f);
    EXPECT_EQ(Value(1), 0.0f);
    EXPECT_EQ(Win32Script::Get().capture, kMouseWindow);

    // Steps of +3 and +7 give 10 in X, and -2 and +12 give 10 in Y. Movement back and forth has to
    // be summed with its sign.
    Move(153, 78);
    Move(160, 90);
    Frame();
    EXPECT_EQ(Value(0), 10.0f);
    EXPECT_EQ(Value(1), 10.0f);
    // No message in between: no movement.
    Frame();
    EXPECT_EQ(Value(0), 0.0f);
    EXPECT_EQ(Value(1), 0.0f);
    // Every hook call is passed on, also those with a negative code, which
    // change nothing.
    const uint32_t passed = Win32Script::Get().hooksPassedOn;
    // Taken as a move, this would add 10 and 5. Windows requires hooks to pass on calls with a
    // negative code without acting on them.
    Win32Script::Get().Mouse(standin::WM_MOUSEMOVE, 170, 95, kMouseWindow, -1);
    Frame();
    EXPECT_EQ(Value(0), 0.0f);
    EXPECT_EQ(Win32Script::Get().hooksPassedOn, passed + 1);
}

// Recentring keeps the cursor from stopping at the border, where further movement would no longer
// be seen.
TEST_F(MouseTest, ReachingTheBorderRecentresTheCursorAndCountsOnFromTheCentre)
{
    Move(250, 100);
    // Counts +49 from 250 before the cursor is moved to the centre.
    Move(299, 100); // the last column
    EXPECT_EQ(Win32Script::Get().cursor.x, 200);
    EXPECT_EQ(Win32Script::Get().cursor.y, 100);
    // Measured from the centre (200, 100), this is +5 and +3. Measured from the last message at
    // 299 it would be -94.
    Move(205, 103);
    Frame();
    EXPECT_EQ(Value(0), 49.0f + 5.0f);
    EXPECT_EQ(Value(1), 3.0f);

    // Left column, top row and bottom row; the right column was reached above.
    for (const standin::POINT border : {standin::POINT{100, 120}, {180, 50}, {180, 149}}) {
        // Moved away so that a cursor found at the centre must have been put there by this
        // message.
        Win32Script::Get().cursor = {0, 0};
        Move(border.x, border.y);
        EXPECT_EQ(Win32Script::Get().cursor.x, 200) << border.x << "," << border.y;
        EXPECT_EQ(Win32Script::Get().cursor.y, 100);
    }
    Win32Script::Get().cursor = {0, 0};
    Move(298, 148); // inside, one pixel off the border
    EXPECT_EQ(Win32Script::Get().cursor.x, 0);
}

TEST_F(MouseTest, ButtonsKeepTheirStateAcrossReadsUntilTheMatchingMessage)
{
    Press(standin::WM_LBUTTONDOWN);
    Press(standin::WM_MBUTTONDOWN);
    Frame();
    EXPECT_EQ(Value(2), 1.0f);
    EXPECT_EQ(Value(3), -1.0f);
    EXPECT_EQ(Value(4), 1.0f);
    // No message arrives before this frame, yet the button stays down, whereas an axis would fall
    // back to 0.
    Frame();
    EXPECT_EQ(Value(2), 1.0f);

    Press(standin::WM_LBUTTONUP);
    Press(standin::WM_RBUTTONDOWN);
    // Sent after the button was released, so a double click taken as a press would show as 1.
    Press(standin::WM_LBUTTONDBLCLK); // changes nothing
    Press(standin::WM_MBUTTONUP);
    Frame();
    EXPECT_EQ(Value(2), -1.0f);
    EXPECT_EQ(Value(3), 1.0f);
    EXPECT_EQ(Value(4), -1.0f);
    Press(standin::WM_RBUTTONUP);
    Frame();
    EXPECT_EQ(Value(3), -1.0f);
}

TEST_F(MouseTest, ActivationHidesTheCursorOnceAndCentresItAndDeactivationReleasesTheClip)
{
    Win32Script& script = Win32Script::Get();
    script.Activate(kMouseWindow, true);
    // Windows shows the cursor while its display count is 0 or more, so -1 hides it.
    EXPECT_EQ(script.cursorCount, -1);
    EXPECT_EQ(script.cursor.x, 200);
    EXPECT_EQ(script.cursor.y, 100);

    script.cursor = {0, 0};
    script.Activate(kMouseWindow, true);
    // Another decrement would give -2, and a single call to show the cursor would no longer bring
    // it back.
    EXPECT_EQ(script.cursorCount, -1); // already hidden
    EXPECT_EQ(script.cursor.x, 200);

    script.Activate(kMouseWindow, false);
    EXPECT_EQ(script.clipReleases, 1u);
    // A negative code is ignored here too, so the count of clip releases stays at 1.
    script.Activate(kMouseWindow, false, -1);
    EXPECT_EQ(script.clipReleases, 1u);
}

} // namespace
} // namespace input
