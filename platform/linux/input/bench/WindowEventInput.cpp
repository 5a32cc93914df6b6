// A frame of the game's input over the path the game program takes: window
// events queued by SDL (keys pressed and released, mouse motion, a button and
// the wheel) taken and translated by the application shell, recorded by the
// framework's input manager and delivered to its listeners at the engine's
// frame; against a plain SDL program taking the same events from the same
// queue into arrays of key and button states and a motion sum, and calling
// its listeners with what changed. Both sides push their frame's events into
// SDL's queue first, as the window system would.

#include <orvo_app/NativeShell.h>

#include <tavik_input/WindowInputPlatform.h>

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InputManager.h>

#include <RatioBenchmark.h>
#include <SdlTestEvents.h>

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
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

template <class Event>
class CountingSlot : public oxa::SlotCall<void, const Event&> {
public:
    void Call(const Event&) override { ++m_Count; }
    uint32_t m_Count = 0;
};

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

    uint32_t Delivered() const { return m_Key.m_Count + m_Mouse.m_Count + m_Move.m_Count; }

private:
    uint32_t m_Frame = 0;
    CountingSlot<tavik::KeyEvent> m_Key;
    CountingSlot<tavik::MouseEvent> m_Mouse;
    CountingSlot<tavik::MouseMoveEvent> m_Move;
};

// The plain program: key and button states in arrays, changes delivered to
// listeners at the frame.
class PlainInput {
public:
    PlainInput()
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
                if (key.pressed != down && !key.changed)
                    m_Changed[m_ChangedCount++] = found->second;
                key.changed = key.changed || key.pressed != down;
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
        for (Key& button : m_Buttons) {
            if (button.changed || button.pressed)
                Deliver(button.pressed);
            button.changed = false;
        }
        if (m_Moved)
            Deliver(m_Move[0] + m_Move[1] + m_Move[2] != 0.0f);
        m_Moved = false;
        m_Move = {};
        for (uint32_t i = 0; i < m_ChangedCount; ++i) {
            Key& key = m_Keys[m_Changed[i]];
            Deliver(key.pressed);
            key.changed = false;
        }
        m_ChangedCount = 0;
    }

    uint32_t Delivered() const { return m_Delivered; }

private:
    struct Key {
        bool pressed = false;
        bool changed = false;
    };

    // A listener's call, which the compiler cannot see through.
    void Deliver(bool state)
    {
        benchmark::DoNotOptimize(state);
        ++m_Delivered;
    }

    uint32_t m_Frame = 0;
    std::unordered_map<SDL_Keycode, uint16_t> m_Index;
    std::array<Key, 256> m_Keys{};
    std::array<uint16_t, 256> m_Changed{};
    uint32_t m_ChangedCount = 0;
    std::array<Key, 6> m_Buttons{};
    std::array<float, 3> m_Move{};
    bool m_Moved = false;
    uint32_t m_Delivered = 0;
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
        PlainInput plain;
        oxa::bench::CompareWithPeer(
            state, 0.6, [&] { game.Frame(); }, [&] { plain.Frame(); });
        if (game.Delivered() == 0 || plain.Delivered() == 0)
            state.SkipWithError("no input was delivered");
    }
    SDL_Quit();
}
BENCHMARK(RatioWindowEvents)->Name("Ratio/Input/WindowEvents/keys:4/motions:6");

} // namespace
