/*
 * Queues made-up SDL events for the input tests and reads SDL's own state back, so that the tests
 * themselves need no SDL header. Keys, modifiers and buttons come in as plain numbers; the Held
 * bits are turned into SDL's modifier mask on the way. Events go through the oxa_sdl_test helpers,
 * and the motion and wheel events are filled in here first.
 */
#include <InputTestSupport.h>

#include <SdlTestEvents.h>

#include <SDL.h>

namespace tavik_input_test {

void ChooseHeadlessVideo()
{
    oxa_sdl_test::ChooseHeadlessVideo();
}

std::vector<int32_t> KeySymbols()
{
    // The place in this list is the key identifier, and tests index it directly: SDLK_a stands at
    // 10, after the ten digits. An entry added or moved out of step with the identifiers shifts
    // the ones after it.
    return {
        SDLK_0, SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_5, SDLK_6, SDLK_7, SDLK_8, SDLK_9,
        SDLK_a, SDLK_b, SDLK_c, SDLK_d, SDLK_e, SDLK_f, SDLK_g, SDLK_h, SDLK_i, SDLK_j, SDLK_k, SDLK_l, SDLK_m,
        SDLK_n, SDLK_o, SDLK_p, SDLK_q, SDLK_r, SDLK_s, SDLK_t, SDLK_u, SDLK_v, SDLK_w, SDLK_x, SDLK_y, SDLK_z,
        SDLK_MINUS, SDLK_EQUALS, SDLK_TAB, SDLK_LEFTBRACKET, SDLK_RIGHTBRACKET, SDLK_SEMICOLON, SDLK_QUOTE,
        SDLK_BACKQUOTE, SDLK_BACKSLASH, SDLK_COMMA, SDLK_PERIOD, SDLK_SLASH, SDLK_SPACE, SDLK_RETURN,
        SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4, SDLK_F5, SDLK_F6, SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12,
        SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4, SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9,
        SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_RSHIFT, SDLK_LSHIFT, SDLK_LCTRL, SDLK_KP_MULTIPLY, SDLK_LALT,
        SDLK_CAPSLOCK, SDLK_NUMLOCKCLEAR, SDLK_SCROLLLOCK, SDLK_KP_MINUS, SDLK_KP_PLUS, SDLK_KP_PERIOD,
        SDLK_KP_ENTER, SDLK_RCTRL, SDLK_KP_DIVIDE, SDLK_PRINTSCREEN, SDLK_RALT,
        SDLK_HOME, SDLK_PAGEUP, SDLK_UP, SDLK_LEFT, SDLK_RIGHT, SDLK_END, SDLK_DOWN, SDLK_PAGEDOWN,
        SDLK_INSERT, SDLK_DELETE, SDLK_LGUI, SDLK_RGUI, SDLK_APPLICATION,
    };
}

namespace {

// The Held bits have values of their own, so they are translated one by one; several may be set
// together, and HELD_NONE gives KMOD_NONE.
Uint16 ToModifiers(uint32_t held)
{
    Uint16 mod = KMOD_NONE;
    if (held & HELD_LCTRL)
        mod |= KMOD_LCTRL;
    if (held & HELD_RCTRL)
        mod |= KMOD_RCTRL;
    if (held & HELD_RGUI)
        mod |= KMOD_RGUI;
    if (held & HELD_LALT)
        mod |= KMOD_LALT;
    if (held & HELD_RSHIFT)
        mod |= KMOD_RSHIFT;
    return mod;
}

} // namespace

void SetHeldModifiers(uint32_t held)
{
    // Replaces SDL's whole modifier state rather than adding to it, and it lasts until the next
    // call, so a test must set HELD_NONE when done.
    SDL_SetModState(static_cast<SDL_Keymod>(ToModifiers(held)));
}

void PushKey(int32_t symbol, bool down, uint32_t held, bool repeat)
{
    oxa_sdl_test::PushKey(symbol, down, ToModifiers(held), repeat);
}

void PushText(const char* text)
{
    oxa_sdl_test::PushText(text);
}

void PushButton(uint8_t button, bool down)
{
    oxa_sdl_test::PushButton(button, down);
}

void PushMotion(int32_t dx, int32_t dy)
{
    oxa_sdl_test::PushMotion(dx, dy);
}

bool PushPointerMotion(int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    // The same window WarpPointer asks for, so a false here tells a test beforehand that a warp
    // would be refused too.
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (!window)
        return false;
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // The warp's filter compares window and position, so both must be filled in for the motion to
    // be judged as a real one would be.
    event.motion.windowID = SDL_GetWindowID(window);
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    oxa_sdl_test::Push(event);
    return true;
}

void PushWheel(int32_t steps)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = steps;
    // Marks the steps as not flipped, so a positive count keeps its sign.
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    oxa_sdl_test::Push(event);
}

int32_t SymbolOfLeftArrow()
{
    return SDLK_LEFT;
}

int32_t SymbolOfReturn()
{
    return SDLK_RETURN;
}

int32_t SymbolOfBackspace()
{
    return SDLK_BACKSPACE;
}

bool IsTextInputActive()
{
    return SDL_IsTextInputActive() == SDL_TRUE;
}

bool IsRelativeMouse()
{
    return SDL_GetRelativeMouseMode() == SDL_TRUE;
}

bool SetClipboard(const char* text)
{
    // SDL answers 0 on success.
    return SDL_SetClipboardText(text) == 0;
}

} // namespace tavik_input_test
