#pragma once

// A player's hands and eyes on a real X display: the pointer and keys are
// sent through the server's test extension, as a mouse and a keyboard send
// them, and the game window's picture is read back from the server.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace play_test {

// Colours as 0xRRGGBB, rows from the top.
struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(uint32_t x, uint32_t y) const { return pixels[y * width + x]; }
};

class ScreenDriver {
public:
    virtual ~ScreenDriver() = default;

    // The display named by the environment, or null with the reason why not
    // (no display, no test extension).
    static std::unique_ptr<ScreenDriver> Open(std::string& reason);

    // Finds the shown top-level window of that title; false while there is
    // none.
    virtual bool FindWindow(const std::string& title) = 0;
    // The found window's picture; false when it cannot be read.
    virtual bool Grab(Picture& picture) = 0;
    // Where the found window's top-left corner lies on the screen.
    virtual bool WindowOrigin(int& x, int& y) = 0;

    // Where the pointer is on the screen.
    virtual bool PointerPosition(int& x, int& y) = 0;
    // The pointer put at a screen position, then moved by so many pixels.
    virtual void MovePointerTo(int x, int y) = 0;
    virtual void MovePointerBy(int dx, int dy) = 0;
    // Button 1 is the left one; a click sends the press and the release at
    // once, as a tap on a touchpad does.
    virtual void Button(unsigned button, bool press) = 0;
    virtual void Click(unsigned button) = 0;
    // The pointer put at a screen position and a button clicked there in one
    // request, as `xdotool mousemove X Y click 1` sends them: the game sees
    // the move and the click within one frame.
    virtual void MoveAndClick(int x, int y, unsigned button) = 0;
    // A key by its X key name ("Escape") pressed or let go.
    virtual void Key(const char* name, bool press) = 0;
    // The found window destroyed by this client, as a window manager or
    // `xdotool windowclose` can destroy another program's window.
    virtual void DestroyWindow() = 0;
    // Whether the pointer's image the server shows now has a visible pixel
    // (false over a window that hides it); false when it cannot be read.
    virtual bool PointerShown(bool& shown) = 0;
};

} // namespace play_test
