#include "world/LogicWorld.h"

#include <ozm_ai_global/AiEvent.h>
#include <ozm_ai_global/AiGeometricEvent.h>
#include <ozm_ai_global/Init.h>

#include "world/GlobalServices.h"

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>

#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/InputScript.h>

#include <test_support/DebuggerCapture.h>

#include <memory>

namespace ai_logic_test {
namespace {

std::string EventInit(const std::string& enter, const std::string& leave, const std::string& click)
{
    return "m_geo(string, global.door)\n"
           "m_cmd_enter(string, " + enter + ")\n"
           "m_cmd_leave(string, " + leave + ")\n"
           "m_cmd_click(string, " + click + ")\n";
}

class GeometricEventTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::InitAi_global();
        m_Door = Square("door");
    }
    ai::AiGeometricEvent& Event() { return Object<ai::AiGeometricEvent>("door_event"); }
    // What the blocks logged since the last call.
    std::vector<std::string> Log() { return TakeLog(); }

    BlendGeometry* m_Door = nullptr;
    ai::ResPtr m_DoorHandle{"global.door"};
};

TEST_F(GeometricEventTest, AClickStartsTheBlockAndIsNotTakenAgainUntilTheBlockStops)
{
    Script("opened", "Log(open)\nWaitTestSignal()\nLog(done)\n");
    AddLogic("AiGeometricEvent", "door_event", EventInit("NULL", "NULL", "global.opened"));
    Enter();
    EXPECT_TRUE(ai::GeometryIsEnable(m_DoorHandle)) << "an activated event makes its geometry a hotspot";
    EXPECT_TRUE(Event().IsClickEnabled());
    EXPECT_FALSE(Event().IsEnterEnabled());

    // Entering the hotspot does nothing; the click starts the block.
    Frame(16);
    EXPECT_TRUE(m_Door->IsIntersected());
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(Click());
    EXPECT_EQ(Lines{"open"}, Log());

    // While the block waits the handler is off: the click is not taken.
    EXPECT_FALSE(Click());
    EXPECT_TRUE(Log().empty());

    block_commands::TestSignal().Emit();
    Frame(16);
    EXPECT_EQ(Lines{"done"}, Log());
    EXPECT_TRUE(Click());
    EXPECT_EQ(Lines{"open"}, Log());
}

// A misspelt block or geometry leaves its event unconnected, as nothing
// could start; the game says so once for the object and member, naming
// the name, however often the node is entered.
TEST_F(GeometricEventTest, AMisspeltNameIsToldOnceAndLeavesItsEventUnconnected)
{
    Script("opened", "Log(open)\n");
    AddLogic("AiGeometricEvent", "door_event", EventInit("NULL", "NULL", "global.opend"));
    AddLogic("AiGeometricEvent", "wall_event",
             "m_geo(string, global.wal)\nm_cmd_enter(string, NULL)\nm_cmd_leave(string, NULL)\n"
             "m_cmd_click(string, global.opened)\n");
    oxa::test::DebuggerCapture capture;
    Enter();
    Frame(16);
    EXPECT_FALSE(Event().IsClickEnabled());
    EXPECT_FALSE(Click());
    EXPECT_TRUE(Log().empty());
    const std::string told = capture.Text();
    EXPECT_NE(told.find("door_event"), std::string::npos) << told;
    EXPECT_NE(told.find("\"global.opend\" in m_cmd_click"), std::string::npos) << told;
    EXPECT_NE(told.find("\"global.wal\" in m_geo"), std::string::npos) << told;
    EXPECT_EQ(told.find("NULL"), std::string::npos) << "no name is no mistake: " << told;
    const size_t messages = capture.MessageCount();
    Leave();
    Enter();
    Frame(16);
    EXPECT_EQ(capture.MessageCount(), messages) << capture.Text();
}

TEST_F(GeometricEventTest, AClickStopsTheHotspotsBehindAndABlockOfNoWaitReenablesAtOnce)
{
    BlendGeometry* behind = Square("behind", 80.0f);
    Script("opened", "Log(open)\n");
    Script("behind_block", "Log(behind)\n");
    AddLogic("AiGeometricEvent", "door_event", EventInit("NULL", "NULL", "global.opened"));
    AddLogic("AiGeometricEvent", "behind_event",
             "m_geo(string, global.behind)\nm_cmd_enter(string, NULL)\nm_cmd_leave(string, NULL)\n"
             "m_cmd_click(string, global.behind_block)\n");
    Enter();
    Frame(16);
    ASSERT_TRUE(behind->IsIntersected());
    EXPECT_TRUE(Click());
    EXPECT_TRUE(Click());
    EXPECT_EQ((Lines{"open", "open"}), Log()) << "the nearer hotspot takes every click";

    // The far one gets the click once the near one's handler is off.
    RunCommand("AiGeometricEventDisableClick(w6_z01_n021.door_event)");
    EXPECT_TRUE(Click());
    EXPECT_EQ(Lines{"behind"}, Log());
}

TEST_F(GeometricEventTest, ABlockThatSwitchesItsHotspotOffLeavesItOff)
{
    Script("opened", "Log(open)\nWaitTestSignal()\nGeometryEnable(global.door, false)\n");
    AddLogic("AiGeometricEvent", "door_event", EventInit("NULL", "NULL", "global.opened"));
    Enter();
    EXPECT_TRUE(Click());
    block_commands::TestSignal().Emit();
    Frame(16);
    EXPECT_FALSE(ai::GeometryIsEnable(m_DoorHandle));
    EXPECT_FALSE(Click());

    // Its handler is on again: a script that switches the hotspot back on
    // finds it taking clicks.
    RunCommand("GeometryEnable(global.door, true)");
    Log();
    EXPECT_TRUE(Click());
    EXPECT_EQ(Lines{"open"}, Log());
}

TEST_F(GeometricEventTest, ScriptsSwitchEventsWhileTheirBlocksRun)
{
    Script("opened", "Log(open)\nWaitTestSignal()\n");
    AddLogic("AiGeometricEvent", "door_event", EventInit("NULL", "NULL", "global.opened"));
    Enter();

    // Switched off while its block runs: it stays off after the stop.
    EXPECT_TRUE(Click());
    RunCommand("AiGeometricEventDisableClick(w6_z01_n021.door_event)");
    block_commands::TestSignal().Emit();
    Frame(16);
    Log();
    EXPECT_FALSE(Click());
    EXPECT_TRUE(Log().empty());
    RunCommand("AiGeometricEventEnableClick(w6_z01_n021.door_event)");
    EXPECT_TRUE(Click());
    EXPECT_EQ(Lines{"open"}, Log());

    // Switched on while its block runs: the next click restarts the block.
    RunCommand("AiGeometricEventEnableClick(w6_z01_n021.door_event)");
    EXPECT_TRUE(Click());
    EXPECT_EQ(Lines{"open"}, Log());

    // All off, all on.
    block_commands::TestSignal().Emit();
    Frame(16);
    RunCommand("AiGeometricEventDisableAll(w6_z01_n021.door_event)");
    EXPECT_FALSE(Event().IsClickEnabled());
    EXPECT_FALSE(Click());
    RunCommand("AiGeometricEventEnableAll(w6_z01_n021.door_event)");
    EXPECT_TRUE(Event().IsClickEnabled());
    EXPECT_TRUE(Event().IsEnterEnabled()) << "a connection never made only changes the flag";
    EXPECT_TRUE(Click());
}

TEST_F(GeometricEventTest, EnterAndLeaveRunTheirBlocksAndActivatingTwiceKeepsOneConnection)
{
    Script("entered", "Log(enter)\n");
    Script("left", "Log(leave)\n");
    AddLogic("AiGeometricEvent", "door_event", EventInit("global.entered", "global.left", "NULL"));
    Enter();
    Event().OnActivate();
    Frame(16);
    EXPECT_EQ(Lines{"enter"}, Log());
    RunCommand("GeometryEnable(global.door, false)");
    EXPECT_EQ(Lines{"leave"}, Log());
    // Back over it: one start, not one per activation.
    RunCommand("GeometryEnable(global.door, true)");
    Frame(16);
    EXPECT_EQ(Lines{"enter"}, Log());
}

TEST_F(GeometricEventTest, CommandsRefuseOtherLogicClassesAndLeaveThemAlone)
{
    Script("opened", "Log(open)\n");
    AddLogic("AiGeometricEvent", "door_event", EventInit("NULL", "NULL", "global.opened"));
    AddLogic("AiEvent", "plain_event", EventInit("global.opened", "global.opened", "global.opened"));
    AddLogic("AiGeometryFader", "fader", "");
    Enter();
    for (const char* command : {"AiGeometricEventEnableClick", "AiGeometricEventEnableEnter",
                                "AiGeometricEventEnableLeave", "AiGeometricEventEnableAll",
                                "AiGeometricEventDisableClick", "AiGeometricEventDisableEnter",
                                "AiGeometricEventDisableLeave", "AiGeometricEventDisableAll"}) {
        for (const char* other : {"plain_event", "fader"}) {
            const std::string error = CommandError(std::string(command) + "(w6_z01_n021." + other + ")");
            EXPECT_NE(std::string::npos, error.find("is not of the class AiGeometricEvent")) << command << error;
        }
        EXPECT_NE("", CommandError(std::string(command) + "(w6_z01_n021.nobody)"));
        EXPECT_NE("", CommandError(std::string(command) + "(global.lives)")) << "no logic resource";
    }
    // An "AiEvent" entry reacts to nothing.
    RunCommand("AiGeometricEventDisableClick(w6_z01_n021.door_event)");
    Frame(16);
    EXPECT_FALSE(Click());
    EXPECT_TRUE(Log().empty());
}

// The player's own click: a press and a release of the left button played
// through the input, taken by the user controls and offered by them to the
// hotspots under the cursor.
class PlayerClickTest : public GeometricEventTest {
protected:
    void SetUp() override
    {
        GeometricEventTest::SetUp();
        MakeGlobalService<ai::AiUserControls>(*this, "user_controls", "");
    }
    void PressAndRelease()
    {
        auto script = std::make_unique<tavik::InputScript>();
        const uint32_t first = ai::EngineGetCurrentFrameNumber() + 1;
        const std::string text =
            std::to_string(first) + " buttondown 0\n" + std::to_string(first + 1) + " buttonup 0\n";
        ASSERT_EQ(0u, script->Parse(text)) << text;
        tavik::InputManager::GetSingletonInstance()->SetScript(std::move(script));
        Frame(16);
        Frame(16);
        tavik::InputManager::GetSingletonInstance()->SetScript(nullptr);
    }
};

TEST_F(PlayerClickTest, AnEventWithOnlyAClickBlockRunsItWhenThePlayerClicksItsGeometry)
{
    Script("opened", "Log(open)\n");
    // A hotspot nobody listens to, nearer under the cursor, lets the click
    // go on to the one behind it.
    Square("lens", 20.0f);
    AddLogic("AiGeometricEvent", "door_event", EventInit("NULL", "NULL", "global.opened"));
    Enter();
    ai::AiUserControls::GetInstance().SetMode(ai::AiUserControls::GAME_MODE_SCREEN);
    ai::CursorSetPositionCenter();
    Frame(16);
    ASSERT_TRUE(m_Door->IsIntersected());

    PressAndRelease();
    EXPECT_EQ(Lines{"open"}, Log());

    // Back at the node after another one: the click is taken again, the
    // cursor never having left the geometry.
    Leave();
    Enter();
    ai::AiUserControls::GetInstance().SetMode(ai::AiUserControls::GAME_MODE_SCREEN);
    ai::CursorSetPositionCenter();
    Frame(16);
    PressAndRelease();
    EXPECT_EQ(Lines{"open"}, Log());
}

} // namespace
} // namespace ai_logic_test
