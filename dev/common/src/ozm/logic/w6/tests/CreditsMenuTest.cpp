/*
 * Drives the credits page in the menu bench and checks each way back to the main menu: the end
 * signal of the credits widget, the leave key and a mouse button going down. SetUp opens the page
 * and frees the input before every test, so events can be sent at once. The tests then wait for
 * the main menu's node to become current, or run a few steps and check that the credits page still
 * is.
 */
#include "world/MenuBench.h"

#include <ozm_ai_w6/AiCreditsMenu.h>

#include <string>
#include <vector>

namespace ai_menu_test {
namespace {

const std::string kCreditsWidget = std::string(kCreditsPage) + ".credits_menu_ui.main_credits";

class CreditsMenuTest : public MenuBench {
protected:
    void SetUp() override
    {
        MenuBench::SetUp();
        Open(static_cast<ai::AiMenuManager::eMenu>(7));
        FreeInput();
    }
    static void EndCredits()
    {
        // Emits the widget's end signal by hand, so no test has to sit through the credits.
        ai::ResPtr credits(kCreditsWidget.c_str());
        ai::WidgetCreditsGetSignalCreditsEnd(credits).Emit(credits.GetPtr());
    }
    bool BackAtMainMenu() { return RunUntil([&] { return CurrentNode() == kMainMenu; }, 30); }
};

TEST_F(CreditsMenuTest, ThePageRunsTheCreditsOnceWithTheHandFadedOut)
{
    EXPECT_FALSE(Controls().IsHandShown());
    EndCredits();
    EXPECT_TRUE(BackAtMainMenu());
    EXPECT_TRUE(Controls().IsHandShown());
}

TEST_F(CreditsMenuTest, OnlyTheLeaveKeyAndAButtonGoingDownLeave)
{
    // Near misses: keys one below the two exit candidates, a button let go and a button held. The
    // runs that follow give a wrongly accepted event time to change the node.
    Key(ai::INPUT_CATEGORY_ALWAYS, ai::AiCreditsMenu::kLeaveKey - 1);
    Key(ai::INPUT_CATEGORY_ALWAYS, 72 - 1);
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, 0, tavik::MouseEvent::STATE_RELEASED);
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, 1, tavik::MouseEvent::STATE_HELD);
    Run(5);
    EXPECT_EQ(kCreditsPage, CurrentNode());
    for (int exit = 0; exit < 2; ++exit) {
        SCOPED_TRACE(exit);
        if (exit == 0)
            Key(ai::INPUT_CATEGORY_ALWAYS, ai::AiCreditsMenu::kLeaveKey);
        else
            MouseButton(ai::INPUT_CATEGORY_ALWAYS, 2, tavik::MouseEvent::STATE_PRESSED);
        EXPECT_TRUE(BackAtMainMenu());
        // The exit just tried has left the page, so it must be opened again before the next one.
        Open(static_cast<ai::AiMenuManager::eMenu>(7));
        FreeInput();
    }
}

// Leaving disables the key and mouse handlers; the end's connection stays.
TEST_F(CreditsMenuTest, AfterLeavingOnlyTheEndOfTheCreditsStillAnswers)
{
    auto& credits = Logic<ai::AiCreditsMenu>(std::string(kCreditsPage) + ".logic");
    // Deactivates the logic directly while its node stays current, so that input can still arrive
    // after leaving.
    credits.OnDesactivate();
    Key(ai::INPUT_CATEGORY_ALWAYS, ai::AiCreditsMenu::kLeaveKey);
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, 0, tavik::MouseEvent::STATE_PRESSED);
    Run(3);
    EXPECT_EQ(kCreditsPage, CurrentNode());
    EndCredits();
    EXPECT_TRUE(BackAtMainMenu());
}

} // namespace
} // namespace ai_menu_test
