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
// The frame rate is a running average over the time the frame spent outside
// the console's own drawing: the console stops the shared watch before it
// draws and starts it again after.
class ConsoleHeader {
public:
    // Microseconds since the watch was last started.
    using FrameTimeReader = std::function<uint64_t()>;

    ConsoleHeader();

    // Lays the header out on the page from its top (ComputeFps included).
    void Render(orvo_tools::Page* page);

    static void StartTime();
    static void StopTime();
    // Replaces the watch's reading (tests); an empty reader gives the watch
    // back.
    static void SetFrameTimeReader(FrameTimeReader reader);
    // The rate back to 0 and the watch restarted.
    static void ResetFrameRate();
    static float GetFps() { return ms_fps; }
    // Folds one frame's time into the rate.
    static void ComputeFps();

    oxa::BasicString PageName() const { return m_PageName; }
    void PageName(const oxa::BasicString& name) { m_PageName = name; }
    oxa::BasicString ToString() const;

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
