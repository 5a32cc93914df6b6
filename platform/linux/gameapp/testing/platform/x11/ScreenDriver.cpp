/*
 * Drives an X display as a client: input goes out through XTEST, and window pictures and the
 * pointer's image are read back. Open() installs the error handlers, connects and checks for XTEST
 * before it hands the connection to an XScreenDriver, which closes it when destroyed. FindWindow()
 * sets m_Window, which Grab(), WindowOrigin() and DestroyWindow() work on, so it has to come first
 * and be repeated when the game replaces its window.
 */
#include "ScreenDriver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <cstdlib>
#include <cstring>

namespace play_test {
namespace {

// Windows come and go while the game starts: a request on one that has just
// gone fails, and is answered as "no such window" instead of ending the
// process as Xlib would.
int IgnoreErrors(Display*, XErrorEvent*)
{
    // Xlib ignores this result; the failed call itself returns zero or null, which the methods
    // below test for.
    return 0;
}

// A display that goes away (a test ends the server it started) leaves the
// driver's requests failing instead of ending the test's process.
int IgnoreConnectionLoss(Display*)
{
    return 0;
}

// Xlib calls this after the handler above has returned. Its default would exit the process, so
// both are needed to survive a lost connection.
void StayAfterConnectionLoss(Display*, void*) {}

class XScreenDriver final : public ScreenDriver {
public:
    explicit XScreenDriver(Display* display) : m_Display(display) {}
    ~XScreenDriver() override { XCloseDisplay(m_Display); }

    bool FindWindow(const std::string& title) override
    {
        // A failed search clears the previous window as well, so later grabs answer false rather
        // than use an old id.
        m_Window = Search(DefaultRootWindow(m_Display), title, 0);
        return m_Window != 0;
    }

    bool Grab(Picture& picture) override
    {
        XWindowAttributes attributes;
        if (!m_Window || !XGetWindowAttributes(m_Display, m_Window, &attributes) ||
            attributes.map_state != IsViewable)
            return false;
        // Comes back null when the window vanishes or changes unsuitably after the check above, as
        // the error handler swallows the X error.
        XImage* image = XGetImage(m_Display, m_Window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!image)
            return false;
        picture.width = static_cast<uint32_t>(attributes.width);
        picture.height = static_cast<uint32_t>(attributes.height);
        picture.pixels.resize(size_t(picture.width) * picture.height);
        // The common layout already matches 0xRRGGBB and can be copied a pixel at a time; other
        // layouts take the slower path through XGetPixel and the colour masks.
        const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                            image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                            image->byte_order == LSBFirst;
        for (uint32_t y = 0; y < picture.height && direct; ++y) {
            // Rows are stepped by bytes_per_line, which may include padding beyond the width.
            const auto* row = reinterpret_cast<const uint8_t*>(image->data) + size_t(y) * image->bytes_per_line;
            for (uint32_t x = 0; x < picture.width; ++x) {
                uint32_t pixel = 0;
                std::memcpy(&pixel, row + size_t(x) * 4, sizeof pixel);
                // The fourth byte is not part of the colour and may hold anything, so it is
                // cleared.
                picture.pixels[size_t(y) * picture.width + x] = pixel & 0xFFFFFFu;
            }
        }
        for (uint32_t y = 0; y < picture.height && !direct; ++y)
            for (uint32_t x = 0; x < picture.width; ++x) {
                const unsigned long pixel = XGetPixel(image, static_cast<int>(x), static_cast<int>(y));
                picture.pixels[size_t(y) * picture.width + x] =
                    static_cast<uint32_t>(Channel(pixel, image->red_mask) << 16 |
                                          Channel(pixel, image->green_mask) << 8 | Channel(pixel, image->blue_mask));
            }
        XDestroyImage(image);
        return true;
    }

    bool WindowOrigin(int& x, int& y) override
    {
        Window child = 0;
        // Translates the window's own (0, 0) into root coordinates, which stays right when a
        // window manager has put the window inside a frame.
        return m_Window &&
               XTranslateCoordinates(m_Display, m_Window, DefaultRootWindow(m_Display), 0, 0, &x, &y, &child);
    }

    bool PointerPosition(int& x, int& y) override
    {
        Window root = 0, child = 0;
        int windowX = 0, windowY = 0;
        unsigned int mask = 0;
        // Asked relative to the root, so x and y are screen coordinates; the window-relative pair
        // would only repeat them and is dropped.
        return XQueryPointer(m_Display, DefaultRootWindow(m_Display), &root, &child, &x, &y, &windowX, &windowY,
                             &mask);
    }

    void MovePointerTo(int x, int y) override
    {
        // The last argument of the XTEST calls is a delay in milliseconds; CurrentTime is 0, so
        // the event is due at once.
        XTestFakeMotionEvent(m_Display, DefaultScreen(m_Display), x, y, CurrentTime);
        // Xlib buffers requests. XSync sends them and waits until the server has handled them, so
        // the event has been made when the method returns.
        XSync(m_Display, False);
    }

    void MovePointerBy(int dx, int dy) override
    {
        XTestFakeRelativeMotionEvent(m_Display, dx, dy, CurrentTime);
        XSync(m_Display, False);
    }

    void Button(unsigned button, bool press) override
    {
        XTestFakeButtonEvent(m_Display, button, press ? True : False, CurrentTime);
        XSync(m_Display, False);
    }

    void Click(unsigned button) override
    {
        XTestFakeButtonEvent(m_Display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_Display, button, False, CurrentTime);
        XSync(m_Display, False);
    }

    void MoveAndClick(int x, int y, unsigned button) override
    {
        // All three events are queued before the single XSync, with no round trip between them
        // that would let the game see the move on its own.
        XTestFakeMotionEvent(m_Display, DefaultScreen(m_Display), x, y, CurrentTime);
        XTestFakeButtonEvent(m_Display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_Display, button, False, CurrentTime);
        XSync(m_Display, False);
    }

    void Key(const char* name, bool press) override
    {
        // XTEST takes key codes, so the name goes through the keysym to whichever key the current
        // keyboard mapping assigns to it.
        const KeyCode code = XKeysymToKeycode(m_Display, XStringToKeysym(name));
        XTestFakeKeyEvent(m_Display, code, press ? True : False, CurrentTime);
        XSync(m_Display, False);
    }

    void DestroyWindow() override
    {
        if (!m_Window)
            return;
        XDestroyWindow(m_Display, m_Window);
        XSync(m_Display, False);
        // Forgotten at once, so that no later request names a destroyed window; FindWindow() has
        // to find the next one.
        m_Window = 0;
    }

    bool PointerShown(bool& shown) override
    {
        int event = 0, error = 0;
        if (!XFixesQueryExtension(m_Display, &event, &error))
            return false;
        XFixesCursorImage* image = XFixesGetCursorImage(m_Display);
        if (!image)
            return false;
        shown = false;
        const unsigned long count = static_cast<unsigned long>(image->width) * image->height;
        // The top byte of each cursor pixel is its alpha, so one pixel that is not fully
        // transparent is enough and ends the loop.
        for (unsigned long i = 0; i < count && !shown; ++i)
            shown = (image->pixels[i] >> 24) != 0;
        XFree(image);
        return true;
    }

private:
    // The mask's bits of the pixel as 8 bits.
    static unsigned long Channel(unsigned long pixel, unsigned long mask)
    {
        // A zero mask has no lowest bit for the loop below to find.
        if (!mask)
            return 0;
        unsigned shift = 0;
        while (!((mask >> shift) & 1u))
            ++shift;
        const unsigned long value = (pixel & mask) >> shift;
        const unsigned long top = mask >> shift;
        // Scales narrower channels to the full range: mask 0xF800 gives shift 11 and top 31, so a
        // value of 31 becomes 255 and 16 becomes 131.
        return top == 0xFF ? value : value * 0xFF / top;
    }

    // Depth-first search for a viewable window whose name equals the title exactly; 0 when there
    // is none. A window with the right name that is not viewable is passed over, but its children
    // are still searched.
    Window Search(Window window, const std::string& title, int depth)
    {
        char* name = nullptr;
        if (XFetchName(m_Display, window, &name) && name) {
            const bool same = title == name;
            XFree(name);
            XWindowAttributes attributes;
            if (same && XGetWindowAttributes(m_Display, window, &attributes) && attributes.map_state == IsViewable)
                return window;
        }
        // The root is depth 0, so names are checked down to depth 3. Going below the root's
        // children matters because window managers may wrap a program's window in frames of their
        // own.
        if (depth > 2)
            return 0;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_Display, window, &root, &parent, &children, &count))
            return 0;
        Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i)
            found = Search(children[i], title, depth + 1);
        // The list belongs to the caller and is null for a window without children.
        if (children)
            XFree(children);
        return found;
    }

    Display* m_Display;
    Window m_Window = 0;
};

} // namespace

std::unique_ptr<ScreenDriver> ScreenDriver::Open(std::string& reason)
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        reason = "no X display (DISPLAY is not set)";
        return nullptr;
    }
    // These two handlers hold for the whole process and are in place before connecting; the exit
    // handler further down belongs to one display and needs it open.
    XSetErrorHandler(&IgnoreErrors);
    XSetIOErrorHandler(&IgnoreConnectionLoss);
    Display* display = XOpenDisplay(name);
    if (!display) {
        reason = std::string("the X display ") + name + " cannot be opened";
        return nullptr;
    }
    XSetIOErrorExitHandler(display, &StayAfterConnectionLoss, nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        // No driver owns the connection yet, so it is closed here by hand.
        XCloseDisplay(display);
        reason = "the X server has no test extension (XTEST)";
        return nullptr;
    }
    return std::make_unique<XScreenDriver>(display);
}

} // namespace play_test
