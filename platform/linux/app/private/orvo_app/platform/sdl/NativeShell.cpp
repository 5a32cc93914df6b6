#include <orvo_app/NativeShell.h>

#include <SDL.h>

#include <cstring>

namespace orvo_app::native {

namespace {

uint32_t TranslateModifiers(Uint16 held)
{
    uint32_t modifiers = 0;
    if (held & KMOD_CTRL)
        modifiers |= WindowEvent::MODIFIER_CTRL;
    if (held & KMOD_ALT)
        modifiers |= WindowEvent::MODIFIER_ALT;
    if (held & KMOD_SHIFT)
        modifiers |= WindowEvent::MODIFIER_SHIFT;
    if (held & KMOD_GUI)
        modifiers |= WindowEvent::MODIFIER_GUI;
    return modifiers;
}

bool TranslateButton(Uint8 sdlButton, uint8_t& button)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        button = WindowEvent::BUTTON_LEFT;
        return true;
    case SDL_BUTTON_RIGHT:
        button = WindowEvent::BUTTON_RIGHT;
        return true;
    case SDL_BUTTON_MIDDLE:
        button = WindowEvent::BUTTON_MIDDLE;
        return true;
    default:
        return false;
    }
}

// The window events the shell passes on; the size and the position carry
// their two values.
struct WindowEventType {
    SDL_WindowEventID from;
    WindowEvent::Type to;
    bool carriesValues;
};
constexpr WindowEventType kWindowEventTypes[] = {
    {SDL_WINDOWEVENT_CLOSE, WindowEvent::TYPE_CLOSE, false},
    // Also follows every SDL_WINDOWEVENT_RESIZED.
    {SDL_WINDOWEVENT_SIZE_CHANGED, WindowEvent::TYPE_SIZE_CHANGED, true},
    {SDL_WINDOWEVENT_MOVED, WindowEvent::TYPE_MOVED, true},
    {SDL_WINDOWEVENT_SHOWN, WindowEvent::TYPE_SHOWN, false},
    {SDL_WINDOWEVENT_HIDDEN, WindowEvent::TYPE_HIDDEN, false},
    {SDL_WINDOWEVENT_EXPOSED, WindowEvent::TYPE_EXPOSED, false},
    {SDL_WINDOWEVENT_MINIMIZED, WindowEvent::TYPE_MINIMIZED, false},
    {SDL_WINDOWEVENT_MAXIMIZED, WindowEvent::TYPE_MAXIMIZED, false},
    {SDL_WINDOWEVENT_RESTORED, WindowEvent::TYPE_RESTORED, false},
    {SDL_WINDOWEVENT_FOCUS_GAINED, WindowEvent::TYPE_FOCUS_GAINED, false},
    {SDL_WINDOWEVENT_FOCUS_LOST, WindowEvent::TYPE_FOCUS_LOST, false},
};

void TranslatePointer(const SDL_MouseMotionEvent& from, WindowEvent& to)
{
    SDL_Window* window = SDL_GetWindowFromID(from.windowID);
    int width = 0, height = 0;
    if (window)
        SDL_GetWindowSize(window, &width, &height);
    if (width <= 0 || height <= 0)
        return;
    // The middle of the pixel the pointer is on.
    to.absolute = true;
    to.pointerX = (static_cast<float>(from.x) + 0.5f) / static_cast<float>(width);
    to.pointerY = (static_cast<float>(from.y) + 0.5f) / static_cast<float>(height);
}

bool TranslateWindowEvent(const SDL_WindowEvent& from, WindowEvent& to)
{
    for (const WindowEventType& type : kWindowEventTypes) {
        if (from.event != type.from)
            continue;
        to.type = type.to;
        if (type.carriesValues) {
            to.x = from.data1;
            to.y = from.data2;
        }
        return true;
    }
    return false;
}

bool Translate(const SDL_Event& from, WindowEvent& to)
{
    to = WindowEvent{};
    switch (from.type) {
    case SDL_QUIT:
        to.type = WindowEvent::TYPE_QUIT;
        return true;
    case SDL_WINDOWEVENT:
        return TranslateWindowEvent(from.window, to);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        to.type = from.type == SDL_KEYDOWN ? WindowEvent::TYPE_KEY_DOWN : WindowEvent::TYPE_KEY_UP;
        // SDL's key symbols are the neutral values already: the character,
        // else the HID usage with the non-character bit.
        to.key = from.key.keysym.sym;
        to.modifiers = TranslateModifiers(from.key.keysym.mod);
        to.repeat = from.key.repeat != 0;
        return true;
    case SDL_TEXTINPUT:
        to.type = WindowEvent::TYPE_TEXT;
        static_assert(sizeof(from.text.text) <= WindowEvent::kTextSize);
        std::memcpy(to.text, from.text.text, sizeof(from.text.text));
        to.text[sizeof(from.text.text) - 1] = '\0';
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (!TranslateButton(from.button.button, to.button))
            return false;
        to.type = from.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::TYPE_BUTTON_DOWN : WindowEvent::TYPE_BUTTON_UP;
        to.modifiers = TranslateModifiers(static_cast<Uint16>(SDL_GetModState()));
        return true;
    case SDL_MOUSEMOTION:
        to.type = WindowEvent::TYPE_MOTION;
        to.x = from.motion.xrel;
        to.y = from.motion.yrel;
        // A captured mouse's position is SDL's own bookkeeping, not where
        // anything points.
        if (!SDL_GetRelativeMouseMode())
            TranslatePointer(from.motion, to);
        return true;
    case SDL_MOUSEWHEEL: {
        const int sign = from.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        to.type = WindowEvent::TYPE_WHEEL;
        to.x = from.wheel.x * sign;
        to.y = from.wheel.y * sign;
        return true;
    }
    default:
        return false;
    }
}

} // namespace

void PrepareEventLoop()
{
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The shell takes the interrupt and termination signals itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A click that gives the window the focus is the player's click too: a
    // pointer brought into the window and clicked at once (a tablet, a
    // remote desktop, a fast hand) acts where it came in. Left to itself SDL
    // drops a press that comes within moments of the focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_DisableScreenSaver();
}

void PresentWindow(void* window, const char* title, bool fullScreen, uint16_t width, uint16_t height)
{
    auto* sdlWindow = static_cast<SDL_Window*>(window);
    SDL_SetWindowTitle(sdlWindow, title);
    if (fullScreen) {
        SDL_DisplayMode wanted{};
        wanted.w = width;
        wanted.h = height;
        SDL_DisplayMode closest{};
        const int display = SDL_GetWindowDisplayIndex(sdlWindow);
        if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &wanted, &closest))
            SDL_SetWindowDisplayMode(sdlWindow, &closest);
        SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN); // refused without a mode: stays windowed
    } else {
        SDL_SetWindowResizable(sdlWindow, SDL_TRUE);
        SDL_SetWindowPosition(sdlWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_ShowWindow(sdlWindow);
}

void SetWindowTitle(void* window, const char* title)
{
    SDL_SetWindowTitle(static_cast<SDL_Window*>(window), title);
}

bool IsWindowFullScreen(void* window)
{
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(window)) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool ReadGammaRamp(void* window, uint16_t* ramp)
{
    return SDL_GetWindowGammaRamp(static_cast<SDL_Window*>(window), ramp, ramp + kRampSize, ramp + 2 * kRampSize) ==
           0;
}

bool WriteGammaRamp(void* window, const uint16_t* ramp)
{
    return SDL_SetWindowGammaRamp(static_cast<SDL_Window*>(window), ramp, ramp + kRampSize, ramp + 2 * kRampSize) ==
           0;
}

void SleepMilliseconds(uint32_t milliseconds)
{
    SDL_Delay(milliseconds);
}

bool IsSwapSynchronised()
{
    // A refused interval leaves the context's own, 0 on the displays that
    // refuse it; an adaptive one (-1) waits too, unless frames are late.
    return SDL_GL_GetSwapInterval() != 0;
}

uint32_t GetRefreshRate(void* window)
{
    auto* sdlWindow = static_cast<SDL_Window*>(window);
    SDL_DisplayMode mode{};
    if (sdlWindow && SDL_GetWindowDisplayMode(sdlWindow, &mode) == 0 && mode.refresh_rate > 0)
        return static_cast<uint32_t>(mode.refresh_rate);
    const int display = sdlWindow ? SDL_GetWindowDisplayIndex(sdlWindow) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        return static_cast<uint32_t>(mode.refresh_rate);
    return 0;
}

bool PollEvent(WindowEvent& event)
{
    SDL_Event sdlEvent;
    while (SDL_PollEvent(&sdlEvent)) {
        if (Translate(sdlEvent, event))
            return true;
    }
    return false;
}

} // namespace orvo_app::native
