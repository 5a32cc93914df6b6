/*
 * Checks how AiWidgetEvent and AiWidgetButtonEvent turn a widget's enter, leave and click signals
 * into script blocks. The fixture makes blocks that log and a button at global.play; a test loads
 * the logic, enters, emits the signals directly and compares the log. ClickPlay also reports the
 * two flags that a click handler sets, so a click that is taken without starting a block can be
 * told from one that is ignored. TakeLog is read between phases to keep their lines apart.
 */
#include "world/Listener.h"
#include "world/LogicWorld.h"

#include <ozm_ai_global/Init.h>

#include <ozm_tavik/Button.h>

namespace ai_logic_test {
namespace {

using ClickListener = FunctionListener<tavik::Resource*, bool&, bool&>;

class WidgetEventTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::InitAi_global();
        for (const char* block : {"enter", "leave", "click", "enter_disabled", "leave_disabled", "click_disabled"})
            Script(block, std::string("Log(") + block + ")\n");
        // The wait keeps this block running after its first line, so a second click finds it
        // unfinished. "click done" would appear only if the signal came.
        Script("long_click", "Log(click)\nWaitTestSignal()\nLog(click done)\n");
        Add(new tavik::Button(), "play");
    }
    // A click on the button as the window manager gives it: (handled, stop).
    std::pair<bool, bool> ClickPlay()
    {
        // Both flags start false and are passed by reference, so a true in the result was set by a
        // listener during this emission.
        bool handled = false;
        bool stop = false;
        m_Play.Cast<tavik::Widget>()->SignalClick.EmitUntilStopped(m_Play.GetPtr(), handled, stop);
        return {handled, stop};
    }
    void EnterAndLeavePlay()
    {
        auto* widget = m_Play.Cast<tavik::Widget>();
        widget->SignalEnter.Emit(widget);
        widget->SignalLeave.Emit(widget);
    }

    // Built with the fixture, before SetUp adds the button, so the handle goes by name and is to
    // be used only after SetUp.
    ai::ResPtr m_Play{"global.play"};
};

TEST_F(WidgetEventTest, AWidgetStartsItsBlocksAndAClickWhileOneRunsStartsItAnew)
{
    AddLogic("AiWidgetEvent", "play_event",
             "m_geo(string, global.play)\nm_cmd_enter(string, global.enter)\n"
             "m_cmd_leave(string, global.leave)\nm_cmd_click(string, global.long_click)\n");
    Enter();
    EnterAndLeavePlay();
    EXPECT_EQ((Lines{"enter", "leave"}), TakeLog());
    EXPECT_EQ(std::make_pair(true, true), ClickPlay());
    EXPECT_EQ(std::make_pair(true, true), ClickPlay());
    // Two "click" lines without "click done" show that the second click began the block again and
    // did not resume it or wait for its end.
    EXPECT_EQ((Lines{"click", "click"}), TakeLog());
}

TEST_F(WidgetEventTest, TheWidgetClickHandlerListensAtLevelOne)
{
    AddLogic("AiWidgetEvent", "play_event",
             "m_geo(string, global.play)\nm_cmd_enter(string, NULL)\n"
             "m_cmd_leave(string, NULL)\nm_cmd_click(string, global.click)\n");
    Enter();
    std::vector<std::string> heard;
    ClickListener first([&](tavik::Resource*, bool&, bool&) { heard.emplace_back("level 0"); });
    ClickListener after([&](tavik::Resource*, bool&, bool&) { heard.emplace_back("level 2"); });
    auto& click = ai::WidgetGetSignalClick(m_Play);
    // Listeners on both sides of level 1 locate the handler: the one at 0 hears the click first,
    // the one at 2 is cut off by the stop flag.
    click.Connect(first, 0);
    click.Connect(after, 2);
    ClickPlay();
    EXPECT_EQ(Lines{"level 0"}, heard) << "the event stops the click after level 1";
    EXPECT_EQ(Lines{"click"}, TakeLog());
}

TEST_F(WidgetEventTest, AButtonStartsTheBlocksOfItsState)
{
    AddLogic("AiWidgetButtonEvent", "play_event",
             "m_geo(string, global.play)\nm_cmd_enter(string, global.enter)\n"
             "m_cmd_leave(string, global.leave)\nm_cmd_click(string, global.click)\n"
             "m_cmd_enterDisable(string, global.enter_disabled)\n"
             "m_cmd_leaveDisable(string, global.leave_disabled)\n"
             "m_cmd_clickDisable(string, global.click_disabled)\n");
    Enter();
    struct Case {
        ai::ButtonState state;
        bool flashing;
        Lines blocks;
    };
    // The last two rows differ only in flashing: a disabled button that flashes starts the
    // ordinary blocks, not the disabled ones.
    const Case cases[] = {
        {ai::BUTTON_STATE_NORMAL, false, {"enter", "leave", "click"}},
        {ai::BUTTON_STATE_OVER, false, {"enter", "leave", "click"}},
        {ai::BUTTON_STATE_DISABLED, false, {"enter_disabled", "leave_disabled", "click_disabled"}},
        {ai::BUTTON_STATE_DISABLED, true, {"enter", "leave", "click"}},
    };
    for (const Case& c : cases) {
        // The button is shared by all rows, so a flash left from an earlier one must end before
        // the new state is set and checked.
        ai::WidgetButtonStopFlash(m_Play);
        ai::WidgetButtonSetState(m_Play, c.state);
        if (c.flashing)
            ai::WidgetButtonFlash(m_Play, 0.5f, 100.0f, ai::BUTTON_STATE_DISABLED, ai::BUTTON_STATE_DISABLED);
        ASSERT_EQ(c.flashing, ai::WidgetButtonIsFlashing(m_Play));
        EnterAndLeavePlay();
        EXPECT_EQ(std::make_pair(true, true), ClickPlay());
        EXPECT_EQ(c.blocks, TakeLog()) << "state " << c.state << (c.flashing ? " flashing" : "");
    }
}

TEST_F(WidgetEventTest, ADisabledButtonWithoutItsBlockTakesTheClickAndStartsNothing)
{
    AddLogic("AiWidgetButtonEvent", "play_event",
             "m_geo(string, global.play)\nm_cmd_enter(string, NULL)\n"
             "m_cmd_leave(string, NULL)\nm_cmd_click(string, global.click)\n");
    // This logic names a widget that does not exist, so entering also covers an unresolved m_geo.
    // Its click block must stay out of the log too.
    AddLogic("AiWidgetEvent", "nothing_event",
             "m_geo(string, global.nowhere)\nm_cmd_enter(string, global.enter)\n"
             "m_cmd_leave(string, NULL)\nm_cmd_click(string, global.click)\n");
    Enter();
    ai::WidgetButtonSetState(m_Play, ai::BUTTON_STATE_DISABLED);
    // No m_cmd_clickDisable is given and m_cmd_click does not stand in for it, so the click is
    // handled and stopped but the log stays empty.
    EXPECT_EQ(std::make_pair(true, true), ClickPlay());
    EXPECT_TRUE(TakeLog().empty());
}

} // namespace
} // namespace ai_logic_test
