#include "InputFixture.h"

#include <ozm_tavik/InputScript.h>

#include <cctype>

namespace tavik_test {
namespace {

using tavik::InputManager;
using tavik::MouseEvent;
using orvo_app::WindowEvent;

TEST(InputManagerBeforeInit, EveryOperationDoesNothingAndAnswersFalse)
{
    ASSERT_EQ(nullptr, InputManager::GetSingletonInstance());
    EXPECT_FALSE(InputManager::IsInitialised());
    InputManager::Enable(true);
    InputManager::EnableKeyboard(false);
    InputManager::SetCategory(2);
    InputManager::SimulateMouseEventOnNextFrame(0, 2);
    InputManager::AddLocKeyEvent('a', false);
    InputManager::SetMouseCapture(true);
    EXPECT_EQ(0u, InputManager::GetCategory());
    EXPECT_FALSE(InputManager::IsKeyPressed(10));
    EXPECT_EQ(MouseEvent::STATE_RELEASED, InputManager::GetMouseButtonState(0));
    EXPECT_FALSE(InputManager::IsMouseButton(0, MouseEvent::STATE_RELEASED));
    EXPECT_FALSE(InputManager::IsMouseButtonChanged(0, MouseEvent::STATE_RELEASED));
    EXPECT_FALSE(InputManager::IsMouseMoved());
    oxa::Vector3 move(7.0f, 8.0f, 9.0f);
    InputManager::GetMouseMove(move);
    EXPECT_EQ(7.0f, move.x);
    WindowEvent event;
    event.type = WindowEvent::TYPE_KEY_DOWN;
    event.key = 'a';
    EXPECT_FALSE(InputManager::HandleWindowEvent(event));
    // The getters give signals that nothing emits, whatever the category.
    EXPECT_EQ(&InputManager::GetKeySignal(0), &InputManager::GetKeySignal(4));
    EXPECT_EQ(&InputManager::GetMouseSignal(1), &InputManager::GetMouseSignal(99));
    InputManager::GetLocKeySignal();
    InputManager::GetMouseMoveSignal(3);
    EXPECT_EQ(nullptr, InputManager::GetSingletonInstance());
}

TEST_F(InputTest, InitCreatesOneManagerThatStartsDisabledAndStartsTypedText)
{
    InputManager* manager = InputManager::GetSingletonInstance();
    ASSERT_NE(nullptr, manager);
    InputManager::Init(nullptr);
    EXPECT_EQ(manager, InputManager::GetSingletonInstance());
    EXPECT_EQ(manager, InputManager::GetSingletonInstanceFast());
    EXPECT_EQ(1, manager->GetDisableCount());
    EXPECT_TRUE(manager->IsKeyboardEnabled());
    EXPECT_EQ(1, m_Platform.textStarts);

    // Disabled: the key is recorded but not delivered.
    EXPECT_TRUE(Key(true, "INPUT_A"));
    EXPECT_TRUE(InputManager::IsKeyPressed(10));
    EXPECT_EQ(Strings{}, FrameAndTake());
}

TEST_F(InputTest, AKeyGoesDownOnceToCategoryThreeThenTheCurrentOne)
{
    InputManager::Enable(true);
    Key(true, "INPUT_A");
    EXPECT_EQ((Strings{"key3 INPUT_A/0", "key0 INPUT_A/0"}), FrameAndTake());
    // Held and repeated: nothing more; released: nothing.
    Key(true, "INPUT_A", 0, true);
    EXPECT_EQ(Strings{}, FrameAndTake());
    Key(false, "INPUT_A");
    EXPECT_FALSE(InputManager::IsKeyPressed(10));
    EXPECT_EQ(Strings{}, FrameAndTake());
    // Down and up between two frames (a tap): the press now, its release
    // taken in the next frame.
    Key(true, "INPUT_B");
    Key(false, "INPUT_B");
    EXPECT_EQ((Strings{"key3 INPUT_B/0", "key0 INPUT_B/0"}), FrameAndTake());
    EXPECT_FALSE(InputManager::IsKeyPressed(11)); // up already: no repeat follows
    EXPECT_EQ(Strings{}, FrameAndTake());
    // Every press, in the order they came, the same key twice too.
    Key(true, "INPUT_Z");
    Key(true, "INPUT_0");
    Key(false, "INPUT_Z");
    Key(true, "INPUT_Z");
    EXPECT_EQ((Strings{"key3 INPUT_Z/0", "key0 INPUT_Z/0", "key3 INPUT_0/0", "key0 INPUT_0/0", "key3 INPUT_Z/0",
                       "key0 INPUT_Z/0"}),
              FrameAndTake());
    // A key the game has no identifier for is ignored.
    WindowEvent unknown;
    unknown.type = WindowEvent::TYPE_KEY_DOWN;
    unknown.key = WindowEvent::KEY_PAUSE;
    EXPECT_TRUE(InputManager::HandleWindowEvent(unknown));
    EXPECT_EQ(Strings{}, FrameAndTake());
}

TEST_F(InputTest, TheCurrentCategoryChoosesTheSecondSignal)
{
    InputManager::Enable(true);
    const struct {
        uint32_t set;
        uint32_t current;
        Strings delivered;
    } cases[] = {
        {2, 2, {"mouse3 0:2", "mouse2 0:2", "key3 INPUT_C/0", "key2 INPUT_C/0"}},
        {1, 1, {"mouse3 0:2", "mouse1 0:2", "key3 INPUT_C/0", "key1 INPUT_C/0"}},
        // Category 3 as the current one hears everything twice.
        {3, 3, {"mouse3 0:2", "mouse3 0:2", "key3 INPUT_C/0", "key3 INPUT_C/0"}},
        // Nothing is emitted on category 4, which every larger value selects.
        {4, 4, {"mouse3 0:2", "key3 INPUT_C/0"}},
        {77, 4, {"mouse3 0:2", "key3 INPUT_C/0"}},
        {0, 0, {"mouse3 0:2", "mouse0 0:2", "key3 INPUT_C/0", "key0 INPUT_C/0"}},
    };
    for (const auto& c : cases) {
        InputManager::SetCategory(c.set);
        EXPECT_EQ(c.current, InputManager::GetCategory());
        Key(true, "INPUT_C");
        Button(0, true);
        Frame();
        Key(false, "INPUT_C");
        Button(0, false);
        Frame();
        Strings delivered = Take();
        std::erase_if(delivered, [](const std::string& s) { return s.find(":1") != std::string::npos; });
        EXPECT_EQ(c.delivered, delivered) << "category " << c.set;
    }
}

TEST_F(InputTest, ModifiersAreOredFlagsAndTheSystemKeyCountsAsCtrl)
{
    InputManager::Enable(true);
    const struct {
        uint32_t held;
        const char* flags;
    } cases[] = {
        {0, "0"},
        {WindowEvent::MODIFIER_CTRL, "1"},
        {WindowEvent::MODIFIER_GUI, "1"},
        {WindowEvent::MODIFIER_ALT, "2"},
        {WindowEvent::MODIFIER_SHIFT, "4"},
        {WindowEvent::MODIFIER_CTRL | WindowEvent::MODIFIER_SHIFT, "5"},
        {WindowEvent::MODIFIER_GUI | WindowEvent::MODIFIER_ALT | WindowEvent::MODIFIER_SHIFT, "7"},
    };
    for (const auto& c : cases) {
        Tap("INPUT_M", c.held);
        EXPECT_EQ((Strings{std::string("key3 INPUT_M/") + c.flags, std::string("key0 INPUT_M/") + c.flags}), Take());
    }
}

TEST_F(InputTest, EachKeyCarriesTheModifiersHeldWhenItWentDown)
{
    InputManager::Enable(true);
    InputManager::SetCategory(4);
    Key(true, "INPUT_A", WindowEvent::MODIFIER_CTRL);
    Key(true, "INPUT_B", WindowEvent::MODIFIER_SHIFT);
    Key(false, "INPUT_LCONTROL"); // Ctrl let go before the frame
    EXPECT_EQ((Strings{"key3 INPUT_A/1", "key3 INPUT_B/4"}), FrameAndTake());

    // Ctrl-X ends the game even when Ctrl comes up first.
    InputManager::EnableKeyboard(false);
    Key(true, "INPUT_X", WindowEvent::MODIFIER_CTRL);
    Key(true, "INPUT_Q");
    Frame();
    EXPECT_TRUE(tavik::Engine::GetSingletonInstance()->IsExited());
}

TEST_F(InputTest, CtrlXEndsTheGameOnlyWhenKeysAreNotDelivered)
{
    tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
    InputManager::Enable(true);
    Tap("INPUT_X", WindowEvent::MODIFIER_CTRL);
    EXPECT_EQ((Strings{"key3 INPUT_X/1", "key0 INPUT_X/1"}), Take());
    EXPECT_FALSE(engine->IsExited());

    InputManager::EnableKeyboard(false);
    Tap("INPUT_X");
    EXPECT_FALSE(engine->IsExited()); // X alone is only a key
    Tap("INPUT_X", WindowEvent::MODIFIER_GUI);
    EXPECT_EQ(Strings{}, Take());
    EXPECT_TRUE(engine->IsExited());
}

TEST_F(InputTest, CtrlXEndsTheGameWhileInputIsDisabled)
{
    Tap("INPUT_X", WindowEvent::MODIFIER_CTRL);
    EXPECT_EQ(Strings{}, Take());
    EXPECT_TRUE(tavik::Engine::GetSingletonInstance()->IsExited());
}

TEST_F(InputTest, DisablingNestsAndTheCountNeverGoesBelowZero)
{
    InputManager* manager = InputManager::GetSingletonInstance();
    InputManager::Enable(true);
    InputManager::Enable(true); // already 0
    EXPECT_EQ(0, manager->GetDisableCount());
    InputManager::Enable(false);
    InputManager::Enable(false);
    InputManager::Enable(true);
    EXPECT_EQ(1, manager->GetDisableCount());
    Key(true, "INPUT_D");
    Button(1, true);
    Text("d");
    EXPECT_EQ(Strings{}, FrameAndTake());
    // The changes were consumed while disabled: they are not delivered later.
    InputManager::Enable(true);
    EXPECT_EQ((Strings{"mouse3 1:0", "mouse0 1:0"}), FrameAndTake());
}

TEST_F(InputTest, TheKeyboardSwitchStopsKeysAndTextButNotTheMouse)
{
    InputManager::Enable(true);
    InputManager::EnableKeyboard(false);
    EXPECT_FALSE(InputManager::GetSingletonInstance()->IsKeyboardEnabled());
    Key(true, "INPUT_K");
    Text("k");
    Button(2, true);
    Motion(1, 0);
    EXPECT_EQ((Strings{"mouse3 2:2", "mouse0 2:2", "move3 1,0,0", "move0 1,0,0"}), FrameAndTake());
    EXPECT_TRUE(InputManager::IsKeyPressed(20));
    InputManager::EnableKeyboard(true);
    Key(true, "INPUT_L");
    Text("l");
    EXPECT_EQ((Strings{"mouse3 2:0", "mouse0 2:0", "key3 INPUT_L/0", "key0 INPUT_L/0", "lockey 108"}),
              FrameAndTake());
}

TEST_F(InputTest, ButtonsGoDownHoldAndComeUpWithTheFramesState)
{
    InputManager::Enable(true);
    Button(0, true);
    EXPECT_EQ((Strings{"mouse3 0:2", "mouse0 0:2"}), FrameAndTake());
    EXPECT_EQ(MouseEvent::STATE_PRESSED, InputManager::GetMouseButtonState(0));
    EXPECT_TRUE(InputManager::IsMouseButton(0, MouseEvent::STATE_PRESSED));
    EXPECT_TRUE(InputManager::IsMouseButtonChanged(0, MouseEvent::STATE_PRESSED));
    EXPECT_TRUE(InputManager::IsMouseButtonChanged(0, MouseEvent::STATE_HELD));
    EXPECT_FALSE(InputManager::IsMouseButtonChanged(0, MouseEvent::STATE_RELEASED));
    EXPECT_FALSE(InputManager::IsMouseButtonChanged(0, 7));
    EXPECT_EQ(MouseEvent::STATE_RELEASED, InputManager::GetMouseButtonState(1));

    EXPECT_EQ((Strings{"mouse3 0:0", "mouse0 0:0"}), FrameAndTake());
    EXPECT_EQ(MouseEvent::STATE_HELD, InputManager::GetMouseButtonState(0));
    EXPECT_FALSE(InputManager::IsMouseButtonChanged(0, MouseEvent::STATE_HELD));

    Button(0, false);
    EXPECT_EQ((Strings{"mouse3 0:1", "mouse0 0:1"}), FrameAndTake());
    EXPECT_EQ(MouseEvent::STATE_RELEASED, InputManager::GetMouseButtonState(0));
    EXPECT_TRUE(InputManager::IsMouseButtonChanged(0, MouseEvent::STATE_RELEASED));
    EXPECT_FALSE(InputManager::IsMouseButtonChanged(0, MouseEvent::STATE_PRESSED));

    EXPECT_EQ(Strings{}, FrameAndTake());
    EXPECT_FALSE(InputManager::IsMouseButtonChanged(0, MouseEvent::STATE_RELEASED));
    // A button past the three is ignored.
    Button(5, true);
    EXPECT_EQ(Strings{}, FrameAndTake());
}

TEST_F(InputTest, TwoPressesInOneFrameAreDeliveredInTwoFrames)
{
    InputManager::Enable(true);
    Button(0, true);
    Button(2, true);
    EXPECT_EQ((Strings{"mouse3 0:2", "mouse0 0:2"}), FrameAndTake());
    EXPECT_EQ(MouseEvent::STATE_RELEASED, InputManager::GetMouseButtonState(2));
    EXPECT_EQ((Strings{"mouse3 0:0", "mouse0 0:0", "mouse3 2:2", "mouse0 2:2"}), FrameAndTake());
    EXPECT_EQ(MouseEvent::STATE_PRESSED, InputManager::GetMouseButtonState(2));
}

TEST_F(InputTest, APressAndItsReleaseInOneFrameStillMakeAClick)
{
    InputManager::Enable(true);
    // A tap: the press goes out first, its release in the next frame.
    Button(0, true);
    Button(0, false);
    EXPECT_EQ((Strings{"mouse3 0:2", "mouse0 0:2"}), FrameAndTake());
    EXPECT_EQ(MouseEvent::STATE_PRESSED, InputManager::GetMouseButtonState(0));
    EXPECT_EQ((Strings{"mouse3 0:1", "mouse0 0:1"}), FrameAndTake());
    EXPECT_TRUE(InputManager::IsMouseButtonChanged(0, MouseEvent::STATE_RELEASED));
    EXPECT_EQ(Strings{}, FrameAndTake());

    // Pressed again before the frame: one press, still held.
    Button(0, true);
    Button(0, false);
    Button(0, true);
    EXPECT_EQ((Strings{"mouse3 0:2", "mouse0 0:2"}), FrameAndTake());
    EXPECT_EQ((Strings{"mouse3 0:0", "mouse0 0:0"}), FrameAndTake());
    Button(0, false);
    EXPECT_EQ((Strings{"mouse3 0:1", "mouse0 0:1"}), FrameAndTake());

    // A tap whose press waits behind another button's press keeps its
    // release for after it; a tap of a Ctrl-click ends as a secondary one.
    Button(2, true);
    Button(0, true);
    Button(0, false);
    EXPECT_EQ((Strings{"mouse3 0:2", "mouse0 0:2"}), FrameAndTake());
    Button(2, false);
    EXPECT_EQ((Strings{"mouse3 0:1", "mouse0 0:1", "mouse3 2:2", "mouse0 2:2"}), FrameAndTake());
    EXPECT_EQ((Strings{"mouse3 2:1", "mouse0 2:1"}), FrameAndTake());
    Button(0, true, WindowEvent::MODIFIER_CTRL);
    Button(0, false);
    EXPECT_EQ((Strings{"mouse3 1:2", "mouse0 1:2"}), FrameAndTake());
    EXPECT_EQ((Strings{"mouse3 1:1", "mouse0 1:1"}), FrameAndTake());
}

TEST_F(InputTest, ACtrlClickIsASecondaryPressAndRelease)
{
    InputManager::Enable(true);
    Button(0, true, WindowEvent::MODIFIER_CTRL);
    EXPECT_EQ((Strings{"mouse3 1:2", "mouse0 1:2"}), FrameAndTake());
    Button(0, false); // Ctrl already let go
    EXPECT_EQ((Strings{"mouse3 1:1", "mouse0 1:1"}), FrameAndTake());
    Button(0, true);
    EXPECT_EQ((Strings{"mouse3 0:2", "mouse0 0:2"}), FrameAndTake());
    // A middle release during a Ctrl-click is the middle button's own.
    Button(0, false);
    Frame();
    Button(0, true, WindowEvent::MODIFIER_CTRL);
    Button(2, true);
    Frame();
    Take();
    Button(2, false);
    Button(0, false);
    // The middle press waited for a frame of its own: it is still a click.
    EXPECT_EQ((Strings{"mouse3 1:1", "mouse0 1:1", "mouse3 2:2", "mouse0 2:2"}), FrameAndTake());
    EXPECT_EQ((Strings{"mouse3 2:1", "mouse0 2:1"}), FrameAndTake());
}

TEST_F(InputTest, MotionAddsUpUntilDeliveredWithTheWheelAsThirdComponent)
{
    // The disable count does not hold motion back.
    Motion(3, -4);
    Motion(2, 1);
    Wheel(-1);
    EXPECT_EQ((Strings{"move3 5,-3,-1", "move0 5,-3,-1"}), FrameAndTake());
    EXPECT_TRUE(InputManager::IsMouseMoved());
    oxa::Vector3 move(0.0f, 0.0f, 0.0f);
    InputManager::GetMouseMove(move);
    EXPECT_EQ(5.0f, move.x);
    EXPECT_EQ(-3.0f, move.y);
    EXPECT_EQ(-1.0f, move.z);

    // A report without movement is no motion.
    Motion(0, 0);
    Wheel(0);
    EXPECT_EQ(Strings{}, FrameAndTake());
    EXPECT_FALSE(InputManager::IsMouseMoved());
    oxa::Vector3 untouched(9.0f, 9.0f, 9.0f);
    InputManager::GetMouseMove(untouched);
    EXPECT_EQ(9.0f, untouched.x);
}

TEST_F(InputTest, AFramesMotionGoesOutBeforeItsButtonsAndAPressActsWhereThePointerWasThen)
{
    InputManager::Enable(true);
    // Every emission of category 0 with the pointer's place as a listener
    // asks it then.
    Strings heard;
    const auto at = [] {
        oxa::Vector2 pointer(-1.0f, -1.0f);
        InputManager::GetPointerPosition(pointer);
        return " at " + std::to_string(int(pointer.x * 100.0f)) + "," + std::to_string(int(pointer.y * 100.0f));
    };
    MouseSlot mouse([&](const tavik::MouseEvent& e) {
        heard.push_back("mouse " + std::to_string(e.m_Button) + ":" + std::to_string(e.m_State) + at());
    });
    MoveSlot move([&](const tavik::MouseMoveEvent& e) {
        heard.push_back("move " + Number(e.m_X) + "," + Number(e.m_Y) + at());
    });
    InputManager::GetMouseSignal(0).Connect(mouse);
    InputManager::GetMouseMoveSignal(0).Connect(move);

    // A move and a click within one frame (a tablet, a remote desktop, a
    // pointer brought into the window and clicked at once): the move first.
    PointerAt(0.2f, 0.3f, 4, 2);
    Button(0, true);
    Button(0, false);
    Frame();
    EXPECT_EQ((Strings{"move 4,2 at 20,30", "mouse 0:2 at 20,30"}), heard);
    heard.clear();
    Frame();
    EXPECT_EQ((Strings{"mouse 0:1 at 20,30"}), heard);
    heard.clear();

    // Pressed, then moved on within the frame: the press where the pointer
    // was pressed, the rest of the move after it; the frame's move is all
    // of it.
    PointerAt(0.4f, 0.4f, 5, 0);
    Button(0, true);
    PointerAt(0.6f, 0.5f, 7, 3);
    Wheel(1);
    Frame();
    EXPECT_EQ((Strings{"move 5,0 at 40,40", "mouse 0:2 at 40,40", "move 7,3 at 60,50"}), heard);
    oxa::Vector3 frameMove(0.0f, 0.0f, 0.0f);
    InputManager::GetMouseMove(frameMove);
    EXPECT_EQ(12.0f, frameMove.x);
    EXPECT_EQ(1.0f, frameMove.z);
    heard.clear();
    // Dragged on, then let go where the drag ended.
    PointerAt(0.7f, 0.5f, 3, 0);
    Button(0, false);
    Frame();
    EXPECT_EQ((Strings{"move 3,0 at 70,50", "mouse 0:1 at 70,50"}), heard);
    heard.clear();

    // A press alone, with no move after it, sees the pointer where it is.
    PointerAt(0.9f, 0.1f, 1, 0);
    Button(2, true);
    Frame();
    EXPECT_EQ((Strings{"move 1,0 at 90,10", "mouse 2:2 at 90,10"}), heard);
}

TEST_F(InputTest, ASimulatedEventWaitsForAButtonAndReplacesItsEvent)
{
    InputManager::Enable(true);
    InputManager::SimulateMouseEventOnNextFrame(1, MouseEvent::STATE_RELEASED);
    EXPECT_EQ(Strings{}, FrameAndTake());
    Button(0, true);
    EXPECT_EQ((Strings{"mouse3 1:1", "mouse0 1:1"}), FrameAndTake());
    EXPECT_EQ((Strings{"mouse3 0:0", "mouse0 0:0"}), FrameAndTake());
}

TEST_F(InputTest, TypedTextBecomesUtf16UnitsAndMalformedTextIsDropped)
{
    InputManager::Enable(true);
    EXPECT_TRUE(Text("a\xC3\xA9\xE2\x82\xAC"));           // a, e acute, euro sign
    EXPECT_TRUE(Text("\xF0\x9D\x84\x9E"));                // outside the basic plane
    EXPECT_TRUE(Text("\xC3"));                            // cut short
    EXPECT_TRUE(Text("\xE2\x82"));                        // cut short
    EXPECT_TRUE(Text("x\x80y"));                          // stray continuation
    EXPECT_TRUE(Text("\t\x7F"));                          // control characters come as keys
    InputManager::AddLocKeyEvent(0x25, true);
    EXPECT_EQ((Strings{"lockey 97", "lockey 233", "lockey 8364", "lockey 55348", "lockey 56606", "lockey 37 special"}),
              FrameAndTake());

    // A record whose text does not end inside it is dropped, not read past.
    WindowEvent full;
    full.type = WindowEvent::TYPE_TEXT;
    std::memset(full.text, 'q', sizeof(full.text));
    EXPECT_TRUE(InputManager::HandleWindowEvent(full));
    EXPECT_EQ(Strings{}, FrameAndTake());
}

TEST_F(InputTest, EditingKeysGiveTheirCodesAndEnterAndBackspaceArePlainCharacters)
{
    InputManager::Enable(true);
    InputManager::SetCategory(4); // keys to category 3 only
    const struct {
        const char* key;
        const char* event;
    } cases[] = {
        {"INPUT_END", "lockey 35 special"},    {"INPUT_HOME", "lockey 36 special"},
        {"INPUT_LEFT", "lockey 37 special"},   {"INPUT_UP", "lockey 38 special"},
        {"INPUT_RIGHT", "lockey 39 special"},  {"INPUT_DOWN", "lockey 40 special"},
        {"INPUT_INSERT", "lockey 45 special"}, {"INPUT_DELETE", "lockey 46 special"},
        {"INPUT_ENTER", "lockey 13"},          {"INPUT_BACKSPACE", "lockey 8"},
    };
    for (const auto& c : cases) {
        Key(true, c.key);
        Key(true, c.key, 0, true); // a repeat moves on once more
        Key(false, c.key);
        // Down and up within the frame: the key once, the edit twice.
        EXPECT_EQ((Strings{std::string("key3 ") + c.key + "/0", c.event, c.event}), FrameAndTake()) << c.key;
    }
    // Other keys make no localised-key event, repeated or not.
    Key(true, "INPUT_TAB");
    Key(true, "INPUT_TAB", 0, true);
    EXPECT_EQ((Strings{"key3 INPUT_TAB/0"}), FrameAndTake());
}

TEST_F(InputTest, ACaptureGoesToThePlatformAndARefusalChangesNothing)
{
    InputManager::SetMouseCapture(true);
    m_Platform.refuseCapture = true;
    InputManager::SetMouseCapture(false);
    EXPECT_EQ((std::vector<bool>{true, false}), m_Platform.captures);
    Motion(1, 1);
    EXPECT_EQ((Strings{"move3 1,1,0", "move0 1,1,0"}), FrameAndTake());
}

TEST_F(InputTest, TheCaptureFollowsTheGamesWishWhileTheWindowHasTheFocus)
{
    // The pointer is hidden over the window from the start; full screen
    // alone captures nothing.
    EXPECT_EQ((std::vector<bool>{true}), m_Platform.hides);
    tavik::Engine::GetSingletonInstance()->SetFullScreen(true, false);
    EXPECT_TRUE(m_Platform.captures.empty());

    InputManager::SetMouseCapture(true);
    InputManager::SetMouseCapture(true); // no change, no call
    EXPECT_TRUE(InputManager::IsMouseCaptured());
    Focus(false); // given back with the focus
    EXPECT_FALSE(InputManager::IsMouseCaptured());
    Focus(true); // and taken again
    InputManager::SetMouseCapture(false);
    Focus(false);
    Focus(true); // not wished: stays free
    EXPECT_EQ((std::vector<bool>{true, false, true, false}), m_Platform.captures);
    EXPECT_FALSE(InputManager::IsMouseCaptured());

    // A scripted run never takes the player's mouse, nor moves it.
    InputManager::GetSingletonInstance()->SetScript(std::make_unique<tavik::InputScript>());
    InputManager::SetMouseCapture(true);
    InputManager::WarpPointer(oxa::Vector2(0.5f, 0.5f));
    EXPECT_FALSE(InputManager::IsMouseCaptured());
    EXPECT_EQ(4u, m_Platform.captures.size());
    EXPECT_TRUE(m_Platform.warps.empty());
}

TEST_F(InputTest, ThePointerIsWhereTheWindowSystemSaysUnlessCaptured)
{
    oxa::Vector2 pointer(-1.0f, -1.0f);
    EXPECT_FALSE(InputManager::GetPointerPosition(pointer));
    PointerAt(0.25f, 0.75f);
    ASSERT_TRUE(InputManager::GetPointerPosition(pointer));
    EXPECT_FLOAT_EQ(0.25f, pointer.x);
    EXPECT_FLOAT_EQ(0.75f, pointer.y);
    // A place outside the window and a relative move tell nothing new.
    PointerAt(1.5f, 0.5f);
    Motion(3, 4);
    ASSERT_TRUE(InputManager::GetPointerPosition(pointer));
    EXPECT_FLOAT_EQ(0.25f, pointer.x);

    // Warped by the game: the platform is asked and the place is known.
    InputManager::WarpPointer(oxa::Vector2(0.5f, 0.4f));
    ASSERT_EQ(1u, m_Platform.warps.size());
    EXPECT_FLOAT_EQ(0.4f, m_Platform.warps[0].second);
    ASSERT_TRUE(InputManager::GetPointerPosition(pointer));
    EXPECT_FLOAT_EQ(0.4f, pointer.y);

    // Captured, the pointer is nowhere and is not moved.
    InputManager::SetMouseCapture(true);
    EXPECT_FALSE(InputManager::GetPointerPosition(pointer));
    PointerAt(0.5f, 0.5f);
    InputManager::WarpPointer(oxa::Vector2(0.1f, 0.1f));
    EXPECT_FALSE(InputManager::GetPointerPosition(pointer));
    EXPECT_EQ(1u, m_Platform.warps.size());
    // Nor without the focus.
    InputManager::SetMouseCapture(false);
    Focus(false);
    InputManager::WarpPointer(oxa::Vector2(0.1f, 0.1f));
    EXPECT_EQ(1u, m_Platform.warps.size());
}

TEST_F(InputTest, ThePointerFoundAtANewPlaceWithoutRelativeMotionIsAMove)
{
    InputManager::Enable(true);
    oxa::Vector2 pointer;
    // The pointer enters the window: the window system tells where, with no
    // relative motion. That is a move, and the place is known.
    PointerAt(0.3f, 0.6f, 0, 0);
    EXPECT_EQ((Strings{"move3 0,0,0", "move0 0,0,0"}), FrameAndTake());
    EXPECT_TRUE(InputManager::IsMouseMoved());
    ASSERT_TRUE(InputManager::GetPointerPosition(pointer));
    EXPECT_FLOAT_EQ(0.3f, pointer.x);
    // Told again at the same place: nothing moved.
    PointerAt(0.3f, 0.6f, 0, 0);
    EXPECT_EQ(Strings{}, FrameAndTake());
    EXPECT_FALSE(InputManager::IsMouseMoved());
    // Left and entered elsewhere.
    PointerAt(0.8f, 0.1f, 0, 0);
    EXPECT_EQ((Strings{"move3 0,0,0", "move0 0,0,0"}), FrameAndTake());
    // Where the game put the pointer itself is no news either.
    InputManager::WarpPointer(oxa::Vector2(0.5f, 0.5f));
    PointerAt(0.5f, 0.5f, 0, 0);
    EXPECT_EQ(Strings{}, FrameAndTake());
    // Captured, the system's place means nothing.
    InputManager::SetMouseCapture(true);
    PointerAt(0.2f, 0.2f, 0, 0);
    EXPECT_EQ(Strings{}, FrameAndTake());
}

TEST_F(InputTest, ATapMadeWhileInputIsOffGivesNothingLater)
{
    // Input starts off: a key's and a button's taps are heard by nobody.
    Tap("INPUT_Q");
    Key(true, "INPUT_W");
    Key(false, "INPUT_W");
    Button(0, true);
    Button(0, false);
    EXPECT_EQ(Strings{}, FrameAndTake());
    InputManager::Enable(true);
    // No lone release follows, and the key is up.
    EXPECT_EQ(Strings{}, FrameAndTake());
    EXPECT_FALSE(InputManager::IsKeyPressed(32));
    EXPECT_EQ(MouseEvent::STATE_RELEASED, InputManager::GetMouseButtonState(0));
    // The same taps with input on: each press once, then nothing.
    Key(true, "INPUT_W");
    Key(false, "INPUT_W");
    Button(0, true);
    Button(0, false);
    EXPECT_EQ((Strings{"mouse3 0:2", "mouse0 0:2", "key3 INPUT_W/0", "key0 INPUT_W/0"}), FrameAndTake());
    EXPECT_EQ((Strings{"mouse3 0:1", "mouse0 0:1"}), FrameAndTake());
    EXPECT_EQ(Strings{}, FrameAndTake());
}

TEST_F(InputTest, AKeyTappedAgainBeforeItsPressWentOutIsTwoPressesAndStaysDown)
{
    InputManager::Enable(true);
    Key(true, "INPUT_E");
    Key(false, "INPUT_E");
    Key(true, "INPUT_E");
    EXPECT_EQ((Strings{"key3 INPUT_E/0", "key0 INPUT_E/0", "key3 INPUT_E/0", "key0 INPUT_E/0"}), FrameAndTake());
    EXPECT_EQ(Strings{}, FrameAndTake());
    EXPECT_TRUE(InputManager::IsKeyPressed(14));
    // A tap in the frame its release waits for is a new press.
    Key(false, "INPUT_E");
    Frame();
    Key(true, "INPUT_E");
    Key(false, "INPUT_E");
    EXPECT_EQ((Strings{"key3 INPUT_E/0", "key0 INPUT_E/0"}), FrameAndTake());
}

TEST_F(InputTest, KeysTypedFasterThanTheFramesComeOutInOrderWithTheirOwnModifiers)
{
    // "EngineVersion()" typed within one frame, as a fast typist or a
    // program typing keys a millisecond apart sends it: shift held for the
    // capitals and the brackets, letters repeated.
    InputManager::Enable(true);
    InputManager::SetCategory(InputManager::CATEGORY_CONSOLE);
    const char* const text = "EngineVersion()";
    Strings expected;
    for (const char* c = text; *c; ++c) {
        const bool shifted = *c == 'E' || *c == 'V' || *c == '(' || *c == ')';
        std::string name = "INPUT_";
        name += *c == '(' ? '9' : *c == ')' ? '0' : static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
        const uint32_t modifiers = shifted ? WindowEvent::MODIFIER_SHIFT : 0;
        if (shifted)
            Key(true, "INPUT_LSHIFT");
        Key(true, name.c_str(), modifiers);
        Key(false, name.c_str(), modifiers);
        if (shifted)
            Key(false, "INPUT_LSHIFT");
        const std::string flags = std::to_string(shifted ? tavik::KeyEvent::MODIFIER_SHIFT : 0);
        if (shifted)
            expected.push_back("key2 INPUT_LSHIFT/0");
        expected.push_back("key2 " + name + "/" + flags);
    }
    Strings console;
    for (const std::string& delivered : FrameAndTake()) {
        if (delivered.rfind("key2 ", 0) == 0)
            console.push_back(delivered);
    }
    EXPECT_EQ(expected, console);
    // Every key is up a delivery later.
    Frame();
    EXPECT_FALSE(InputManager::IsKeyPressed(14));
}

TEST_F(InputTest, ARepeatOfAKeyThatIsNotTheLastPressedIsANewPressWhoseReleaseWasLost)
{
    InputManager::Enable(true);
    InputManager::SetCategory(InputManager::CATEGORY_CONSOLE);
    const auto keys = [this] {
        Strings console;
        for (const std::string& delivered : FrameAndTake())
            if (delivered.rfind("key2 ", 0) == 0)
                console.push_back(delivered);
        return console;
    };
    // "eVe" typed a millisecond a key: the window system lost the first e's
    // release and calls the second e a repeat.
    Key(true, "INPUT_E");
    Key(true, "INPUT_LSHIFT");
    Key(true, "INPUT_V", WindowEvent::MODIFIER_SHIFT);
    Key(false, "INPUT_V", WindowEvent::MODIFIER_SHIFT);
    Key(false, "INPUT_LSHIFT");
    Key(true, "INPUT_E", 0, true);
    Key(false, "INPUT_E");
    EXPECT_EQ((Strings{"key2 INPUT_E/0", "key2 INPUT_LSHIFT/0", "key2 INPUT_V/" + std::to_string(tavik::KeyEvent::MODIFIER_SHIFT), "key2 INPUT_E/0"}), keys());
    Frame();
    EXPECT_FALSE(InputManager::IsKeyPressed(14));
    // A key held down repeats: one press, however many repeats follow.
    Key(true, "INPUT_E");
    Key(true, "INPUT_E", 0, true);
    Key(true, "INPUT_E", 0, true);
    EXPECT_EQ((Strings{"key2 INPUT_E/0"}), keys());
    Key(true, "INPUT_E", 0, true);
    EXPECT_EQ(Strings{}, keys());
    EXPECT_TRUE(InputManager::IsKeyPressed(14));
}

TEST_F(InputTest, TheClipboardIsThePlatformsTextAndEmptyWithoutOne)
{
    m_Platform.clipboard = "pasted \xC3\xA9";
    EXPECT_STREQ("pasted \xC3\xA9", tavik::Clipboard::Text().c_str());
    tavik::InputPlatform::Install(nullptr);
    EXPECT_STREQ("", tavik::Clipboard::Text().c_str());
    InputManager::SetMouseCapture(true); // the null platform refuses quietly
}

} // namespace
} // namespace tavik_test
