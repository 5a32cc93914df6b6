/*
 * Checks when input is held back around a context change, and how a script can stand in for the
 * window system. An accepted change or resume raises the disable count, and input is delivered
 * again once the count is back at 0. A frame delivers input first and then runs the step that
 * activates a pending context, so a plain request needs two frames to settle. A request that never
 * activates still has to return its disable, or input would stay blocked.
 */
#include "InputFixture.h"

#include <ozm_tavik/InputScript.h>

namespace tavik_test {
namespace {

using tavik::ContextIdentifier;
using tavik::InputManager;

// Provides two nodes, 21 and 22, to move between, and starts with the count at 1 until a test
// enables input or a first context is activated.
class InputContextTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        WriteContext("common/", "\n");
        WriteContext("shared/", "\n");
        WriteNode(6, 1, 21, "a");
        WriteNode(6, 1, 22, "b");
        snd_test::RecordingEngine::Get().knownBankSets = {"w6_z01_n021", "w6_z01_n022"};
    }
    static int32_t Count() { return InputManager::GetSingletonInstance()->GetDisableCount(); }
};

TEST_F(InputContextTest, AChangeDisablesAndTheFrameAfterItsActivationEnables)
{
    // Takes away the disable that the manager starts with, so the counts below come from the
    // context change alone.
    InputManager::Enable(true);
    Manager()->ContextChange(ContextIdentifier(6, 1, 21));
    EXPECT_EQ(1, Count());
    Text("typed before"); // dropped with the activation
    Key(true, "INPUT_A");
    Frame(); // delivers nothing, then the step activates the context
    EXPECT_EQ(Strings{}, Take());
    // The context is active by now, but its disable lasts until the next frame.
    EXPECT_EQ(1, Count());
    Text("z");
    Key(true, "INPUT_B");
    // The key pressed while the count was still 1 is delivered here; the text typed beside it is
    // not.
    Frame(); // the first frame after the activation
    EXPECT_EQ(0, Count());
    EXPECT_EQ((Strings{"key3 INPUT_B/0", "key0 INPUT_B/0"}), Take());
    EXPECT_EQ(Strings{}, FrameAndTake());
    EXPECT_EQ(0, Count());
}

TEST_F(InputContextTest, EachActivationBeforeAFrameTakesOneDisableAway)
{
    // The start: 1, plus the initial change; the first context gives both
    // back, for the player's first node to take clicks.
    Manager()->SetInitialContext(ContextIdentifier(6, 1, 21));
    Manager()->LoadStartUpContexts();
    EXPECT_EQ(2, Count());
    ChangeTo(6, 1, 22);
    EXPECT_EQ(3, Count());
    // A single frame gives back all three: the start's, the initial change's and that of the
    // change to 22.
    Frame();
    EXPECT_EQ(0, Count());
    Frame();
    EXPECT_EQ(0, Count());
    // ChangeTo leaves the context already active, unlike a bare ContextChange, so one frame is
    // enough to return to 0.
    ChangeTo(6, 1, 21);
    EXPECT_EQ(1, Count());
    Frame();
    EXPECT_EQ(0, Count());
}

TEST_F(InputContextTest, AnAcceptedResumeDisablesAndAVetoedOneDoesNot)
{
    InputManager::Enable(true);
    ChangeTo(6, 1, 21);
    Frame();
    EXPECT_EQ(0, Count());
    // Marks node 21 as the one to come back to; the resume below returns there from 22.
    Manager()->ContextPause();
    ChangeTo(6, 1, 22);
    Frame();
    EXPECT_EQ(0, Count());

    bool refuse = true;
    // The slot answers through the reference parameter. It captures refuse by reference, so
    // flipping the flag later changes the answer without connecting again.
    FunctionSlot<uint32_t, uint32_t, uint32_t, bool&> veto([&](uint32_t, uint32_t, uint32_t, bool& allowed) {
        allowed = !refuse;
    });
    Manager()->GetResumeVetoSignal().Connect(veto);
    EXPECT_FALSE(Manager()->ContextResume());
    EXPECT_EQ(0, Count());
    refuse = false;
    EXPECT_TRUE(Manager()->ContextResume());
    EXPECT_EQ(1, Count());
    Frame(); // the resume runs and activates
    EXPECT_EQ(1, Count());
    Frame();
    EXPECT_EQ(0, Count());
    veto.Disconnect();
}

TEST_F(InputContextTest, EveryRequestThatNeverActivatesGivesItsDisableBack)
{
    WriteNode(6, 1, 23, "c");
    InputManager::Enable(true);
    ChangeTo(6, 1, 21);
    Frame();
    Manager()->ContextPause();
    ChangeTo(6, 1, 22);
    Frame();
    ASSERT_EQ(0, Count());
    // Two frames are enough for any request to run and release its disable, so a count above 0
    // afterwards is one that was never given back.
    auto settle = [] {
        Frame(); // the step runs what is pending
        Frame(); // the frame after an activation
        return Count();
    };

    // Refused when asked: the node does not exist.
    Manager()->ContextChange(ContextIdentifier(6, 1, 99));
    EXPECT_EQ(0, settle());
    EXPECT_STREQ("w6_z01_n022", Manager()->GetCurrentContext()->GetName());

    // Refused at the step: the node went away after the request.
    Manager()->ContextChange(ContextIdentifier(6, 1, 23));
    std::filesystem::remove_all(m_Data.Native(NodeFolder(6, 1, 23)));
    EXPECT_EQ(0, settle());
    EXPECT_STREQ("w6_z01_n022", Manager()->GetCurrentContext()->GetName());
    WriteNode(6, 1, 23, "c");

    // Two requests before one step: the later one runs.
    Manager()->ContextChange(ContextIdentifier(6, 1, 22));
    // Two disables are taken but only one context activates, so the replaced request has to return
    // its own.
    Manager()->ContextChange(ContextIdentifier(6, 1, 23));
    EXPECT_EQ(0, settle());
    EXPECT_STREQ("w6_z01_n023", Manager()->GetCurrentContext()->GetName());

    // A change dropped by a resume, then two resumes before one step.
    Manager()->ContextChange(ContextIdentifier(6, 1, 22));
    // The resume drops the pending change to 22 and goes back to the paused 21, with both disables
    // returned.
    ASSERT_TRUE(Manager()->ContextResume());
    EXPECT_EQ(0, settle());
    EXPECT_STREQ("w6_z01_n021", Manager()->GetCurrentContext()->GetName());
    Manager()->ContextPause();
    ChangeTo(6, 1, 22);
    Frame();
    ASSERT_TRUE(Manager()->ContextResume());
    ASSERT_TRUE(Manager()->ContextResume());
    EXPECT_EQ(0, settle());
    EXPECT_STREQ("w6_z01_n021", Manager()->GetCurrentContext()->GetName());
}

class ScriptedInputTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        // The base set-up has already made a manager. It is removed so that each test can set
        // input.script before Init, which is where the script is chosen.
        InputManager::DestroySingletonInstance();
    }
    // The order matters: the file and the preference come before Init, and the slots are connected
    // afterwards, to the new manager. Enable then clears the starting disable, so the script's
    // first frame is delivered.
    void StartWithScript(const std::string& text)
    {
        m_Data.WriteText("input/play.txt", text);
        tavik::Engine::GetSingletonInstance()->GetPreference().Set("input.script", "/gamedata/input/play.txt");
        InputManager::Init(nullptr);
        ConnectAll();
        InputManager::Enable(true);
    }
    void TearDown() override
    {
        tavik::Engine::GetSingletonInstance()->GetPreference().Set("input.script", "");
        InputTest::TearDown();
    }
};

TEST_F(ScriptedInputTest, TheScriptReplacesWindowEventsAndPlaysEachFrameBeforeItsDelivery)
{
    // Each line begins with the number of the frame it plays in. A semicolon starts a comment,
    // except inside quotes, where it is text.
    StartWithScript("; a test run\n"
                    "1 keydown INPUT_A cs\n"
                    "2 keyup INPUT_A\n"
                    "2 move 4 -2 1\n"
                    "2 text \"h\xC3\xA9; ok\"\n"
                    "3 buttondown 2\n"
                    "4 close\n");
    ASSERT_TRUE(InputManager::GetSingletonInstance()->IsScripted());
    int closes = 0;
    InputManager::SetCloseHandler([&] { ++closes; });
    Key(true, "INPUT_Q"); // the window system's keys are not taken
    EXPECT_FALSE(InputManager::IsKeyPressed(26));

    EXPECT_EQ((Strings{"key3 INPUT_A/5", "key0 INPUT_A/5"}), FrameAndTake());
    // The text arrives as one message per character, not per byte: the two bytes C3 A9 become the
    // single code 233, and the quoted semicolon arrives as 59.
    EXPECT_EQ((Strings{"move3 4,-2,1", "move0 4,-2,1", "lockey 104", "lockey 233", "lockey 59", "lockey 32",
                       "lockey 111", "lockey 107"}),
              FrameAndTake());
    EXPECT_EQ((Strings{"mouse3 2:2", "mouse0 2:2"}), FrameAndTake());
    EXPECT_EQ(0, closes);
    Frame();
    EXPECT_EQ(1, closes);
    // With a close handler set, the close goes to the handler and the engine keeps running.
    EXPECT_FALSE(tavik::Engine::GetSingletonInstance()->IsExited());
}

TEST_F(ScriptedInputTest, CloseWithoutAnApplicationEndsTheEngine)
{
    StartWithScript("2 close ; the end\n");
    Frame();
    EXPECT_FALSE(tavik::Engine::GetSingletonInstance()->IsExited());
    Frame();
    EXPECT_TRUE(tavik::Engine::GetSingletonInstance()->IsExited());
}

TEST_F(ScriptedInputTest, AMissingScriptIsReportedAndTheWindowSystemStays)
{
    // The path names no file, so Init warns and goes on unscripted; window keys are then accepted
    // as usual.
    tavik::Engine::GetSingletonInstance()->GetPreference().Set("input.script", "/gamedata/none.txt");
    InputManager::Init(nullptr);
    EXPECT_FALSE(InputManager::GetSingletonInstance()->IsScripted());
    EXPECT_TRUE(m_Warnings.Contains("/gamedata/none.txt"));
    EXPECT_TRUE(Key(true, "INPUT_Q"));
    EXPECT_TRUE(InputManager::IsKeyPressed(26));
}

} // namespace
} // namespace tavik_test
