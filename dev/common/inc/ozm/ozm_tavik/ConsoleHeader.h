#pragma once

#include <base/ContainerAllocator.h>

#include <cstdint>
#include <functional>

namespace orvo_tools {
class Page;
} // namespace orvo_tools

namespace tavik {

// The top lines of a console page: the page and node names, the frame rate
// and the camera's orientation and field of view.
//
// The frame rate is the rate the player sees: the frames the console drew
// over the wall time they took, pacing waits and the console's own drawing
// included, counted over windows of kRateWindowMicroSeconds. The read-out
// therefore changes a few times a second, not every frame, and the page can
// keep its laid-out text between changes.
class ConsoleHeader {
public:
    // The monotonic clock in microseconds from an arbitrary origin.
    using ClockReader = std::function<uint64_t()>;
    static constexpr uint64_t kRateWindowMicroSeconds = 500000;

    ConsoleHeader();

    // Lays the header out on the page from its top.
    void Render(orvo_tools::Page* page);

    // Starts a new counting window, keeping the rate shown: the frames the
    // console was hidden for are not its frames.
    static void StartTime();
    // Replaces the clock (tests); an empty reader gives the system clock
    // back.
    static void SetClockReader(ClockReader reader);
    // The rate back to 0 and a new counting window.
    static void ResetFrameRate();
    static float GetFps() { return ms_fps; }
    // Counts one drawn frame; at the end of a window the rate becomes the
    // window's frames over its time.
    static void ComputeFps();

    oxa::BasicString PageName() const { return m_PageName; }
    void PageName(const oxa::BasicString& name) { m_PageName = name; }
    oxa::BasicString ToString() const;
    // Every text the header shows, one a line.
    oxa::BasicString ShownText() const;

    // The texts the header shows.
    static oxa::BasicString PageNameText(const oxa::BasicString& pageName);
    static oxa::BasicString FpsText();
    static oxa::BasicString OrientationText();
    static oxa::BasicString FovText();
    // The current context's name; empty without one.
    static oxa::BasicString NodeNameText();

private:
    void RenderPageName(orvo_tools::Page& page) const;
    static void RenderNodeName(orvo_tools::Page& page);
    static void RenderFPS(orvo_tools::Page& page);
    static void RenderOrientation(orvo_tools::Page& page);

    oxa::BasicString m_NodeName;
    oxa::BasicString m_PageName;

    static float ms_fps;
};

} // namespace tavik
