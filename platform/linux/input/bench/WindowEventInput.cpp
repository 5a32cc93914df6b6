// A frame of the game's input over the path the game program takes: window
// events queued by SDL (keys pressed and released, mouse motion, a button and
// the wheel) taken and translated by the application shell, recorded by the
// framework's input manager and delivered to its listeners at the engine's
// frame; against a plain SDL program taking the same events from the same
// queue into arrays of key and button states and a motion sum, and calling
// its listener with what changed: each key pressed, the left button's state,
// the frame's motion. Both sides push their frame's events into SDL's queue
// first, as the window system would, and both listeners fold what they hear
// into a record: the two records must be the same.

#include <orvo_app/NativeShell.h>

#include <tavik_input/WindowInputPlatform.h>

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/KeyTable.h>

#include <RatioBenchmark.h>
#include <SdlTestEvents.h>

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace {

// The keys a frame presses, and releases at the next.
constexpr std::array<SDL_Keycode, 4> kFrameKeys = {SDLK_w, SDLK_a, SDLK_LSHIFT, SDLK_SPACE};
constexpr uint32_t kMotions = 6;

// One frame's events: the keys down on even frames and up on odd ones, six
// motions, the left button likewise, one wheel step.
void PushFrameEvents(uint32_t frame)
{
    const bool down = frame % 2 == 0;
    for (const SDL_Keycode key : kFrameKeys)
        oxa_sdl_test::PushKey(key, down, KMOD_NONE, false);
    for (uint32_t motion = 0; motion < kMotions; ++motion)
        oxa_sdl_test::PushMotion(int32_t(motion % 3) - 1, 1);
    oxa_sdl_test::PushButton(SDL_BUTTON_LEFT, down);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    oxa_sdl_test::Push(wheel);
}

// What a side's listener heard, in order, folded into one number.
class Heard {
public:
    void Key(int32_t value, uint32_t modifiers) { Fold(1, uint32_t(value), modifiers, 0); }
    void Button(uint32_t button, uint32_t state) { Fold(2, button, state, 0); }
    void Move(float x, float y, float z) { Fold(3, Bits(x), Bits(y), Bits(z)); }

    uint64_t Count() const { return m_Count; }
    bool operator==(const Heard& other) const { return m_Count == other.m_Count && m_Fold == other.m_Fold; }

private:
    static uint32_t Bits(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    void Fold(uint32_t kind, uint32_t a, uint32_t b, uint32_t c)
    {
        for (const uint32_t word : {kind, a, b, c})
            m_Fold = (m_Fold ^ word) * 0x100000001B3ull;
        ++m_Count;
    }

    uint64_t m_Fold = 0xCBF29CE484222325ull;
    uint64_t m_Count = 0;
};

template <class Event>
class HearingSlot : public oxa::SlotCall<void, const Event&> {
public:
    explicit HearingSlot(Heard& heard) : m_Heard(heard) {}
    void Call(const Event& event) override;

private:
    Heard& m_Heard;
};

template <>
void HearingSlot<tavik::KeyEvent>::Call(const tavik::KeyEvent& event)
{
    m_Heard.Key(tavik::KeyTable::ToKeyValue(event.m_Key), event.m_Modifiers);
}
template <>
void HearingSlot<tavik::MouseEvent>::Call(const tavik::MouseEvent& event)
{
    m_Heard.Button(event.m_Button, event.m_State);
}
template <>
void HearingSlot<tavik::MouseMoveEvent>::Call(const tavik::MouseMoveEvent& event)
{
    m_Heard.Move(event.m_X, event.m_Y, event.m_Z);
}

// The game's side: the engine's input manager on the window input platform.
class GameInput {
public:
    GameInput()
    {
        tavik::Engine::GetSingletonInstance();
        tavik::InputPlatform::Install(std::make_unique<tavik::WindowInputPlatform>());
        tavik::InputManager::Init(nullptr);
        tavik::InputManager::Enable(true);
        using tavik::InputManager;
        InputManager::GetKeySignal(InputManager::CATEGORY_ALWAYS).Connect(m_Key);
        InputManager::GetMouseSignal(InputManager::CATEGORY_ALWAYS).Connect(m_Mouse);
        InputManager::GetMouseMoveSignal(InputManager::CATEGORY_ALWAYS).Connect(m_Move);
    }
    ~GameInput()
    {
        tavik::InputManager::DestroySingletonInstance();
        tavik::InputPlatform::Install(nullptr);
        tavik::Engine::DestroySingletonInstance();
    }
    GameInput(const GameInput&) = delete;
    GameInput& operator=(const GameInput&) = delete;

    void Frame()
    {
        PushFrameEvents(m_Frame);
        // The shell's loop hands each event to the game application, which
        // hands it to the input manager.
        orvo_app::WindowEvent event;
        while (orvo_app::native::PollEvent(event))
            tavik::InputManager::HandleWindowEvent(event);
        tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(20, ++m_Frame);
    }

    const Heard& GetHeard() const { return m_Heard; }

private:
    uint32_t m_Frame = 0;
    Heard m_Heard;
    HearingSlot<tavik::KeyEvent> m_Key{m_Heard};
    HearingSlot<tavik::MouseEvent> m_Mouse{m_Heard};
    HearingSlot<tavik::MouseMoveEvent> m_Move{m_Heard};
};

// The plain program's listener, called through its interface.
class PlainListener {
public:
    virtual ~PlainListener() = default;
    virtual void OnKey(SDL_Keycode key, uint32_t modifiers) = 0;
    virtual void OnButton(uint32_t button, uint32_t state) = 0;
    virtual void OnMove(float x, float y, float z) = 0;
};

class HearingListener final : public PlainListener {
public:
    void OnKey(SDL_Keycode key, uint32_t modifiers) override { m_Heard.Key(key, modifiers); }
    void OnButton(uint32_t button, uint32_t state) override { m_Heard.Button(button, state); }
    void OnMove(float x, float y, float z) override { m_Heard.Move(x, y, z); }
    const Heard& GetHeard() const { return m_Heard; }

private:
    Heard m_Heard;
};

// The plain program: key and button states in arrays, changes delivered to
// listeners at the frame.
class PlainInput {
public:
    explicit PlainInput(PlainListener& listener) : m_Listener(&listener)
    {
        // The same keys the engine knows, each an index.
        for (SDL_Keycode key = SDLK_SPACE; key <= SDLK_z; ++key)
            m_Index.emplace(key, uint16_t(m_Index.size()));
        for (const SDL_Keycode key : {SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RCTRL, SDLK_LALT, SDLK_RALT})
            m_Index.emplace(key, uint16_t(m_Index.size()));
    }

    void Frame()
    {
        PushFrameEvents(m_Frame++);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (event.key.repeat)
                    break;
                const auto found = m_Index.find(event.key.keysym.sym);
                if (found == m_Index.end())
                    break;
                Key& key = m_Keys[found->second];
                const bool down = event.type == SDL_KEYDOWN;
                if (down && !key.pressed)
                    m_Pressed[m_PressedCount++] = Press{event.key.keysym.sym, Modifiers(event.key.keysym.mod)};
                key.pressed = down;
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button < m_Buttons.size()) {
                    m_Buttons[event.button.button].pressed = event.type == SDL_MOUSEBUTTONDOWN;
                    m_Buttons[event.button.button].changed = true;
                }
                break;
            case SDL_MOUSEMOTION:
                m_Move[0] += float(event.motion.xrel);
                m_Move[1] += float(event.motion.yrel);
                m_Moved = true;
                break;
            case SDL_MOUSEWHEEL:
                m_Move[2] += float(event.wheel.y);
                m_Moved = true;
                break;
            default:
                break;
            }
        }
        // The listener is called through a pointer the compiler cannot
        // follow: a real call, as the game's slots are.
        benchmark::DoNotOptimize(m_Listener);
        for (uint32_t button = 1; button < m_Buttons.size(); ++button) {
            Key& state = m_Buttons[button];
            if (state.changed || state.pressed)
                m_Listener->OnButton(button - 1, !state.pressed  ? uint32_t(tavik::MouseEvent::STATE_RELEASED)
                                                 : state.changed ? uint32_t(tavik::MouseEvent::STATE_PRESSED)
                                                                 : uint32_t(tavik::MouseEvent::STATE_HELD));
            state.changed = false;
        }
        if (m_Moved)
            m_Listener->OnMove(m_Move[0], m_Move[1], m_Move[2]);
        m_Moved = false;
        m_Move = {};
        for (uint32_t i = 0; i < m_PressedCount; ++i)
            m_Listener->OnKey(m_Pressed[i].key, m_Pressed[i].modifiers);
        m_PressedCount = 0;
    }

private:
    struct Key {
        bool pressed = false;
        bool changed = false;
    };
    struct Press {
        SDL_Keycode key;
        uint32_t modifiers;
    };

    static uint32_t Modifiers(Uint16 held)
    {
        return ((held & (KMOD_CTRL | KMOD_GUI)) ? tavik::KeyEvent::MODIFIER_CTRL : 0) |
               ((held & KMOD_ALT) ? tavik::KeyEvent::MODIFIER_ALT : 0) |
               ((held & KMOD_SHIFT) ? tavik::KeyEvent::MODIFIER_SHIFT : 0);
    }

    PlainListener* m_Listener;
    uint32_t m_Frame = 0;
    std::unordered_map<SDL_Keycode, uint16_t> m_Index;
    std::array<Key, 256> m_Keys{};
    std::array<Press, 256> m_Pressed{};
    uint32_t m_PressedCount = 0;
    // By SDL's numbers: 1 is the left button.
    std::array<Key, 4> m_Buttons{};
    std::array<float, 3> m_Move{};
    bool m_Moved = false;
};

void RatioWindowEvents(benchmark::State& state)
{
    oxa_sdl_test::ChooseHeadlessVideo();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("SDL's video cannot start");
        return;
    }
    {
        GameInput game;
        HearingListener listener;
        PlainInput plain(listener);
        oxa::bench::CompareWithPeer(
            state, 0.6, [&] { game.Frame(); }, [&] { plain.Frame(); });
        if (game.GetHeard().Count() == 0)
            state.SkipWithError("no input was delivered");
        else if (!(game.GetHeard() == listener.GetHeard()))
            state.SkipWithError("the two sides' listeners heard different events");
    }
    SDL_Quit();
}
BENCHMARK(RatioWindowEvents)->Name("Ratio/Input/WindowEvents/keys:4/motions:6");

} // namespace
