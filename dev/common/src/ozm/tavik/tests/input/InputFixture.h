#pragma once

#include "../manager/ContextFixture.h"

#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/InputPlatform.h>
#include <ozm_tavik/KeyTable.h>

#include <orvo_app/WindowEvent.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace tavik_test {

// A platform that remembers what the manager asked of it.
class RecordingInputPlatform : public tavik::InputPlatform {
public:
    struct Record {
        int textStarts = 0;
        std::vector<bool> captures;
        std::string clipboard;
        // When set, a capture request is still logged but answered with false.
        bool refuseCapture = false;
        std::vector<bool> hides;
        std::vector<std::pair<float, float>> warps;
    };
    explicit RecordingInputPlatform(Record& record) : m_Record(record) {}

    void StartTextInput() override { ++m_Record.textStarts; }
    bool SetMouseCapture(bool capture) override
    {
        m_Record.captures.push_back(capture);
        return !m_Record.refuseCapture;
    }
    void HidePointer(bool hidden) override { m_Record.hides.push_back(hidden); }
    bool WarpPointer(float x, float y) override
    {
        m_Record.warps.emplace_back(x, y);
        return true;
    }
    oxa::BasicString GetClipboardText() const override { return oxa::BasicString(m_Record.clipboard.c_str()); }

private:
    // Not owned: the record must outlive the platform, which TearDown ensures by replacing the
    // platform while the fixture still exists.
    Record& m_Record;
};

// The engine and contexts of ContextTest with an initialised input manager
// whose every signal writes what it receives into `m_Delivered`.
class InputTest : public ContextTest {
protected:
    using WindowEvent = orvo_app::WindowEvent;
    using InputManager = tavik::InputManager;

    void SetUp() override
    {
        ContextTest::SetUp();
        // Must come before Init, which already uses the platform: right after SetUp the record
        // holds one text start and one hide.
        tavik::InputPlatform::Install(std::make_unique<RecordingInputPlatform>(m_Platform));
        InputManager::Init(nullptr);
        ConnectAll();
    }
    void TearDown() override
    {
        // The slots go first, while the manager they were connected through still exists.
        m_Listeners.clear();
        InputManager::DestroySingletonInstance();
        InputManager::SetCloseHandler(nullptr);
        tavik::InputPlatform::Install(nullptr);
        ContextTest::TearDown();
    }

    // Dropping the old slots first lets a second call replace the connections instead of doubling
    // each string.
    void ConnectAll()
    {
        m_Listeners.clear();
        for (uint32_t category = 0; category < InputManager::CATEGORY_COUNT; ++category) {
            const std::string c = std::to_string(category);
            // `c` is captured by value because the loop's string ends with each pass. A press of A
            // with Ctrl, heard on category 3, reads "key3 INPUT_A/1".
            auto& key = m_Listeners.emplace_back(std::make_unique<KeySlot>([this, c](const tavik::KeyEvent& e) {
                m_Delivered.push_back("key" + c + " " + tavik::KeyTable::GetName(e.m_Key) + "/" +
                                      std::to_string(e.m_Modifiers));
            }));
            // The list stores the base type, hence the cast back to the type just made. `key`
            // refers into the vector, so it is used before the next emplace_back, which may move
            // the elements.
            InputManager::GetKeySignal(category).Connect(static_cast<KeySlot&>(*key));
            auto& mouse = m_Listeners.emplace_back(std::make_unique<MouseSlot>([this, c](const tavik::MouseEvent& e) {
                // Button, then state: "mouse0 0:2" is button 0 just pressed, on category 0.
                m_Delivered.push_back("mouse" + c + " " + std::to_string(e.m_Button) + ":" +
                                      std::to_string(e.m_State));
            }));
            InputManager::GetMouseSignal(category).Connect(static_cast<MouseSlot&>(*mouse));
            auto& move = m_Listeners.emplace_back(std::make_unique<MoveSlot>([this, c](const tavik::MouseMoveEvent& e) {
                m_Delivered.push_back("move" + c + " " + Number(e.m_X) + "," + Number(e.m_Y) + "," + Number(e.m_Z));
            }));
            InputManager::GetMouseMoveSignal(category).Connect(static_cast<MoveSlot&>(*move));
        }
        // Localised keys have a single signal without categories, so this string carries no
        // category number.
        auto& text = m_Listeners.emplace_back(std::make_unique<LocKeySlot>([this](const tavik::LocKeyEvent& e) {
            m_Delivered.push_back("lockey " + std::to_string(e.m_Code) + (e.m_Special ? " special" : ""));
        }));
        InputManager::GetLocKeySignal().Connect(static_cast<LocKeySlot&>(*text));
    }

    // Cuts towards zero, so 0.9 gives "0" and -3.7 gives "-3"; fractions of a move don't show in
    // the strings.
    static std::string Number(float value) { return std::to_string(static_cast<int>(value)); }

    // Window events as the window system would send them.
    static bool Key(bool down, const char* name, uint32_t modifiers = 0, bool repeat = false)
    {
        tavik::KeyEvent::KeyType key = 0;
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value. An unknown name fails the test, but the event is still sent.
        EXPECT_TRUE(tavik::KeyTable::FindByName(name, key)) << name;
        WindowEvent event;
        event.type = down ? WindowEvent::TYPE_KEY_DOWN : WindowEvent::TYPE_KEY_UP;
        event.key = tavik::KeyTable::ToKeyValue(key);
        event.modifiers = modifiers;
        event.repeat = repeat;
        return InputManager::HandleWindowEvent(event);
    }
    // The frame in between delivers the press before the release arrives. The release itself is
    // left for the next frame; for both within one frame, call Key twice instead.
    static void Tap(const char* name, uint32_t modifiers = 0)
    {
        Key(true, name, modifiers);
        Frame();
        Key(false, name, modifiers);
    }
    static bool Text(const char* utf8)
    {
        WindowEvent event;
        event.type = WindowEvent::TYPE_TEXT;
        // Text longer than kTextSize - 1 bytes is cut there, possibly inside a multi-byte
        // character.
        std::strncpy(event.text, utf8, WindowEvent::kTextSize - 1);
        return InputManager::HandleWindowEvent(event);
    }
    static void Button(uint8_t button, bool down, uint32_t modifiers = 0)
    {
        WindowEvent event;
        event.type = down ? WindowEvent::TYPE_BUTTON_DOWN : WindowEvent::TYPE_BUTTON_UP;
        event.button = button;
        event.modifiers = modifiers;
        InputManager::HandleWindowEvent(event);
    }
    // Relative movement only: it adds to the frame's move but doesn't change the known pointer
    // position.
    static void Motion(int32_t dx, int32_t dy)
    {
        WindowEvent event;
        event.type = WindowEvent::TYPE_MOTION;
        event.x = dx;
        event.y = dy;
        InputManager::HandleWindowEvent(event);
    }
    // A move of the pointer over the window to fractions of its size.
    static void PointerAt(float x, float y, int32_t dx = 1, int32_t dy = 0)
    {
        WindowEvent event;
        event.type = WindowEvent::TYPE_MOTION;
        event.x = dx;
        event.y = dy;
        // Marks pointerX and pointerY as meaningful. With dx and dy both 0 the manager reports a
        // move only if the place is new, which is why dx defaults to 1.
        event.absolute = true;
        event.pointerX = x;
        event.pointerY = y;
        InputManager::HandleWindowEvent(event);
    }
    static void Focus(bool gained)
    {
        WindowEvent event;
        event.type = gained ? WindowEvent::TYPE_FOCUS_GAINED : WindowEvent::TYPE_FOCUS_LOST;
        InputManager::HandleWindowEvent(event);
    }
    static void Wheel(int32_t steps)
    {
        WindowEvent event;
        event.type = WindowEvent::TYPE_WHEEL;
        // Steps travel in `y`, as vertical motion does, and the type tells them apart. They come
        // out as the third number of a move: Motion(5, -3) and Wheel(-1) give "move3 5,-3,-1".
        event.y = steps;
        InputManager::HandleWindowEvent(event);
    }

    // Handling an event only records it; the strings appear once a frame has run.
    static void Frame() { tavik::Engine::GetSingletonInstance()->DoFrame(); }

    // The emissions since the last call, in order.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        // The swap empties m_Delivered, so frames run without a Take between them end up in one
        // list.
        taken.swap(m_Delivered);
        return taken;
    }
    // A frame, then what it delivered.
    std::vector<std::string> FrameAndTake()
    {
        Frame();
        return Take();
    }

    using KeySlot = FunctionSlot<const tavik::KeyEvent&>;
    using MouseSlot = FunctionSlot<const tavik::MouseEvent&>;
    using MoveSlot = FunctionSlot<const tavik::MouseMoveEvent&>;
    using LocKeySlot = FunctionSlot<const tavik::LocKeyEvent&>;

    RecordingInputPlatform::Record m_Platform;
    // Held by pointer so that each connected slot keeps its address while the vector grows.
    std::vector<std::unique_ptr<oxa::Slot>> m_Listeners;
    std::vector<std::string> m_Delivered;
};

using Strings = std::vector<std::string>;

} // namespace tavik_test
