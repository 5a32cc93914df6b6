/*
 * Runs the window input platform under a real game loop and checks what the input manager makes of
 * window-system events. Each test fills an InputGame with steps, and the game runs one step per
 * frame after the engine's own frame. Events queued by one step are therefore handled before the
 * next step, which reads them as strings through Take. The slots of the game write those strings
 * into one shared list, so their order there is the order of delivery. The engine outlives the run
 * and is destroyed in TearDown.
 */
#include <InputTestSupport.h>

#include <tavik_input/WindowInputPlatform.h>

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/KeyTable.h>

#include <orvo_app/Application.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <orvo/Device.h>
#include <orvo/Module.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavik_input_test {
namespace {

using tavik::InputManager;

// Lets a lambda be connected to a signal: the signal calls Call, which passes the event on to the
// stored function.
template <class Event>
class EventSlot : public oxa::SlotCall<void, const Event&> {
public:
    explicit EventSlot(std::function<void(const Event&)> call) : m_Call(std::move(call)) {}
    void Call(const Event& event) override { m_Call(event); }

private:
    std::function<void(const Event&)> m_Call;
};

// A game whose frames run the engine and whose window events go to the
// input manager, as the game application hands them on. The first frame
// takes what the window system says of itself (on an X server, the pointer
// found in the new window: a move to where it is) and forgets it; each
// frame after, after the engine's, runs the test's step for that frame; the
// run ends after the last step.
class InputGame : public orvo_app::Application {
public:
    using Step = std::function<void()>;

    InputGame() : Application("Input test", 64, 48, 32, false) {}

    bool OnInitDeviceIndependent() override { return orvo::Init(); }
    bool OnShutdownDeviceIndependent() override
    {
        // Initialisation is counted, so a single Shutdown need not bring it to an end; this
        // repeats until the count is zero.
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
        return true;
    }
    bool OnInitDeviceDependent() override
    {
        // The platform has to be in place before the manager starts, since the manager takes text
        // input and capture from it.
        tavik::InputPlatform::Install(std::make_unique<tavik::WindowInputPlatform>());
        InputManager::Init(nullptr);
        InputManager::Enable(true);
        InputManager::GetKeySignal(InputManager::CATEGORY_ALWAYS).Connect(m_Key);
        InputManager::GetMouseSignal(InputManager::CATEGORY_ALWAYS).Connect(m_Mouse);
        InputManager::GetMouseMoveSignal(InputManager::CATEGORY_ALWAYS).Connect(m_Move);
        InputManager::GetLocKeySignal().Connect(m_LocKey);
        return true;
    }
    bool OnShutdownDeviceDependent() override
    {
        // The reverse of the start: the manager goes first, while the platform it works through is
        // still installed.
        InputManager::DestroySingletonInstance();
        tavik::InputPlatform::Install(nullptr);
        return true;
    }
    void OnDeviceResize() override {}
    void OnDeviceRenderOneFrame() override
    {
        tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
        engine->DoFrame();
        if (!m_Settled) {
            m_Settled = true;
            delivered.clear();
            return;
        }
        // The index moves on before the step's body runs. Once the engine has exited, the steps
        // left are skipped.
        if (!engine->IsExited() && m_Next < steps.size())
            steps[m_Next++]();
        // Checked in the same frame as the last step, so events queued by that step are not read
        // by another one. A final check needs a step of its own.
        if (m_Next >= steps.size() || engine->IsExited())
            SetRunning(false);
    }
    bool OnWindowMessage(const orvo_app::WindowEvent& event) override
    {
        return InputManager::HandleWindowEvent(event);
    }

    bool Run()
    {
        SetRunning(true);
        return NativeOnRun();
    }

    // Swapping leaves the list empty, so a step sees just what was delivered since the Take before
    // it.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(delivered);
        return taken;
    }

    std::vector<Step> steps;
    std::vector<std::string> delivered;

private:
    size_t m_Next = 0;
    bool m_Settled = false;
    // Written as name/modifiers, for example "INPUT_A/5". The slots capture this, so the game must
    // stay where it was built.
    EventSlot<tavik::KeyEvent> m_Key{[this](const tavik::KeyEvent& e) {
        delivered.push_back(std::string(tavik::KeyTable::GetName(e.m_Key)) + "/" + std::to_string(e.m_Modifiers));
    }};
    EventSlot<tavik::MouseEvent> m_Mouse{[this](const tavik::MouseEvent& e) {
        delivered.push_back("button " + std::to_string(e.m_Button) + ":" + std::to_string(e.m_State));
    }};
    // The casts cut off fractions, so the tests compare whole numbers.
    EventSlot<tavik::MouseMoveEvent> m_Move{[this](const tavik::MouseMoveEvent& e) {
        delivered.push_back("move " + std::to_string(int(e.m_X)) + "," + std::to_string(int(e.m_Y)) + "," +
                            std::to_string(int(e.m_Z)));
    }};
    EventSlot<tavik::LocKeyEvent> m_LocKey{[this](const tavik::LocKeyEvent& e) {
        delivered.push_back("lockey " + std::to_string(e.m_Code) + (e.m_Special ? " special" : ""));
    }};
};

class WindowInputPlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the game starts the window system, which picks its driver then.
        ChooseHeadlessVideo();
        // The engine's frames reach the sound layer, which records here.
        snd_test::RecordingEngine::Get().Reset();
    }
    void TearDown() override { tavik::Engine::DestroySingletonInstance(); }
};

using Strings = std::vector<std::string>;

TEST_F(WindowInputPlatformTest, EveryKeyIdentifierIsReachedByItsKeySymbol)
{
    const std::vector<int32_t> symbols = KeySymbols();
    // The loops below use a key identifier as an index into symbols, so a differing count has to
    // stop the test here.
    ASSERT_EQ(tavik::KeyEvent::KEY_COUNT, symbols.size());
    InputGame game;
    Strings expected;
    for (tavik::KeyEvent::KeyType key = 0; key < symbols.size(); ++key)
        expected.push_back(std::string(tavik::KeyTable::GetName(key)) + "/0");
    game.steps = {
        [&] {
            EXPECT_TRUE(IsTextInputActive());
            for (const int32_t symbol : symbols)
                PushKey(symbol, true);
        },
        [&] {
            Strings keys = game.Take();
            // The editing keys also queue their localised-key events.
            std::erase_if(keys, [](const std::string& s) { return s.rfind("lockey", 0) == 0; });
            EXPECT_EQ(expected, keys);
            // The keys are still down at this point: their releases are queued further below and
            // arrive with the next frame.
            for (tavik::KeyEvent::KeyType key = 0; key < symbols.size(); ++key)
                EXPECT_TRUE(InputManager::IsKeyPressed(key)) << tavik::KeyTable::GetName(key);
            for (const int32_t symbol : symbols)
                PushKey(symbol, false);
        },
        [&] {
            // A release changes the pressed state but delivers no key event, hence the empty list.
            EXPECT_EQ(Strings{}, game.Take());
            for (tavik::KeyEvent::KeyType key = 0; key < symbols.size(); ++key)
                EXPECT_FALSE(InputManager::IsKeyPressed(key));
        },
    };
    EXPECT_TRUE(game.Run());
}

TEST_F(WindowInputPlatformTest, ModifiersTextEditingKeysButtonsAndMotionArriveOncePerFrame)
{
    InputGame game;
    game.steps = {
        [&] {
            // The digits fill places 0 to 9 of the symbols, so 10 is A and 11 is B. Each press
            // carries its own modifiers: the first arrives as "INPUT_A/5", the second as
            // "INPUT_B/3".
            PushKey(KeySymbols()[10], true, HELD_LCTRL | HELD_RSHIFT);
            PushKey(KeySymbols()[11], true, HELD_RGUI | HELD_LALT);
            // The two bytes after the h are one UTF-8 character, U+00E9, so the text arrives as
            // the codes 104 and 233.
            PushText("h\xC3\xA9");
            PushKey(SymbolOfReturn(), true);
            PushKey(SymbolOfBackspace(), true);
            PushKey(SymbolOfLeftArrow(), true);
            // A repeat of the held arrow: it adds a second "lockey 37 special" but no second
            // "INPUT_LEFT/0".
            PushKey(SymbolOfLeftArrow(), true, HELD_NONE, true);
            PushButton(1, true);
            // The two motions are added up into one move: 3 + 2 = 5 and -1 + 2 = 1, with the
            // wheel's 1 as the third number.
            PushMotion(3, -1);
            PushMotion(2, 2);
            PushWheel(1);
        },
        [&] {
            // Delivery goes by kind and not by queue order: button, move, keys, then localised
            // keys, although the keys were pushed first.
            EXPECT_EQ((Strings{"button 0:2", "move 5,1,1", "INPUT_A/5", "INPUT_B/3", "INPUT_ENTER/0",
                               "INPUT_BACKSPACE/0", "INPUT_LEFT/0", "lockey 104", "lockey 233", "lockey 13",
                               "lockey 8", "lockey 37 special", "lockey 37 special"}),
                      game.Take());
            PushButton(1, false);
            PushButton(3, true);
            PushButton(4, true); // a button the game does not know
        },
        [&] {
            // The system's button 3 arrives as button 1, and state 2 is a press where 1 is a
            // release. Button 4 leaves no trace.
            EXPECT_EQ((Strings{"button 0:1", "button 1:2"}), game.Take());
            PushButton(3, false);
            PushButton(2, true);
        },
        [&] {
            EXPECT_EQ((Strings{"button 1:1", "button 2:2"}), game.Take());
            // A left click with Ctrl held is the right button.
            SetHeldModifiers(HELD_RCTRL);
            PushButton(1, true);
        },
        [&] {
            // Cleared only after the frame that handled the click, so that Ctrl still counted for
            // it.
            SetHeldModifiers(HELD_NONE);
            // The click with Ctrl comes as button 1, not 0. The middle button, pressed a frame
            // earlier and not released, now reports state 0.
            EXPECT_EQ((Strings{"button 1:2", "button 2:0"}), game.Take());
        },
    };
    EXPECT_TRUE(game.Run());
}

TEST_F(WindowInputPlatformTest, AWarpDropsOnlyTheMotionItMakes)
{
    InputGame game;
    bool warped = false;
    game.steps = {
        [&] {
            // The player's moves, queued when the game puts the pointer at
            // the middle of the 64 x 48 window.
            if (!PushPointerMotion(10, 10, 2, 1) || !PushPointerMotion(20, 12, 10, 2))
                return;
            tavik::WindowInputPlatform platform;
            // Half of 64 x 48 is pixel 32,24. The queued motions end at 10,10 and 20,12, so
            // neither matches the warp's report and both must survive it.
            warped = platform.WarpPointer(0.5f, 0.5f);
        },
        [&] {
            // Without a window that has the keyboard nothing was queued or warped; the remaining
            // steps pass over their checks and the test is skipped at the end.
            if (!warped)
                return;
            // Both of the player's moves, and none of the warp's.
            EXPECT_EQ((Strings{"move 12,3,0"}), game.Take());
            oxa::Vector2 pointer;
            ASSERT_TRUE(InputManager::GetPointerPosition(pointer));
            // The pointer stands at the centre of pixel 20, where the player's last motion ended,
            // as a fraction of the width: 20.5 / 64 is about 0.32, not the warp's 0.5.
            EXPECT_FLOAT_EQ(20.5f / 64.0f, pointer.x);
        },
        [&] {
            if (warped) {
                EXPECT_EQ(Strings{}, game.Take()) << "the warp's own motion came later";
            }
        },
    };
    EXPECT_TRUE(game.Run());
    if (!warped)
        GTEST_SKIP() << "the video driver gives no window the keyboard";
}

TEST_F(WindowInputPlatformTest, CtrlXWithTheKeyboardOffEndsTheRun)
{
    InputGame game;
    game.steps = {
        [&] {
            // With the keyboard off the key must not reach the slots, yet Ctrl+X still has to exit
            // the engine. The second step exists to keep the run going if it does not: reaching it
            // is the failure.
            InputManager::EnableKeyboard(false);
            PushKey(KeySymbols()[tavik::KeyTable::KEY_X], true, HELD_LCTRL);
        },
        [&] { ADD_FAILURE() << "the run went on"; },
    };
    EXPECT_TRUE(game.Run());
    EXPECT_TRUE(tavik::Engine::GetSingletonInstance()->IsExited());
    EXPECT_EQ(Strings{}, game.Take());
}

TEST_F(WindowInputPlatformTest, CaptureFollowsTheSystemsAnswerAndTheClipboardIsTheSystems)
{
    tavik::WindowInputPlatform platform;
    // Before the window system runs there is no clipboard.
    EXPECT_STREQ("", platform.GetClipboardText().c_str());
    InputGame game;
    game.steps = {
        [&] {
            const bool taken = platform.SetMouseCapture(true);
            // Either answer passes, because a headless driver may refuse the capture; what counts
            // is that the answer agrees with the system's state.
            EXPECT_EQ(taken, IsRelativeMouse());
            InputManager::SetMouseCapture(true); // a refusal is not an error
            EXPECT_TRUE(platform.SetMouseCapture(false));
            EXPECT_FALSE(IsRelativeMouse());
            ASSERT_TRUE(SetClipboard("copied \xC3\xA9 text"));
            EXPECT_STREQ("copied \xC3\xA9 text", tavik::Clipboard::Text().c_str());
            ASSERT_TRUE(SetClipboard(""));
            EXPECT_STREQ("", tavik::Clipboard::Text().c_str());
        },
    };
    EXPECT_TRUE(game.Run());
}

} // namespace
} // namespace tavik_input_test
