/*
 * Draws the lines at the top of a console page (page name, node name, frame rate, camera angles
 * and field of view) and measures the frame rate they show. ComputeFps counts its own calls in a
 * time window and publishes a new rate when the window is full. That window, the rate and the
 * clock reader are shared by all headers, so the measuring must be driven once per frame, not once
 * per header. The text functions build the strings both for drawing and for ShownText, and use
 * zeros or an empty name when there is no camera or context.
 */
#include <ozm_tavik/ConsoleHeader.h>

#include "ConsoleLayout.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/ResourceManager.h>

#include <orvo_tools/Page.h>

#include <base/Clock.h>

#include <cstdio>

namespace tavik {

float ConsoleHeader::ms_fps = 0.0f;

namespace {

constexpr float kHeaderTop = 0.95f;
constexpr float kSecondLine = 0.93f;
// The node name sits left of the page's centre.
constexpr float kNodeNameOffset = 0.12f;

ConsoleHeader::ClockReader& Reader()
{
    // Being local to the function, the reader is created on first use, whatever the order in which
    // other files set up their statics. Window does the same.
    static ConsoleHeader::ClockReader reader;
    return reader;
}

uint64_t NowInMicroSeconds()
{
    if (Reader())
        return Reader()();
    // Ticks divided by ticks per microsecond: 6000000 ticks at 3000 per microsecond are 2000
    // microseconds. A frequency of zero gives time 0 instead of a division by zero.
    const uint64_t perMicroSecond = oxa::Clock::GetFrequencyInMicroSecond();
    return perMicroSecond ? oxa::Clock::Read() / perMicroSecond : 0;
}

// The window being counted: its start and the frames drawn since.
struct RateWindow {
    uint64_t start = 0;
    uint32_t frames = 0;
    bool started = false;
};

RateWindow& Window()
{
    static RateWindow window;
    return window;
}

// Every format gets two values; one with a single field ignores the second, as printf does with
// surplus arguments. Text beyond 127 characters is cut.
oxa::BasicString Format(const char* format, double a, double b)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return oxa::BasicString(text);
}

// Right-aligned against the page's right margin.
float RightAligned(const orvo_tools::Page& page, const char* text)
{
    return 1.0f - console_layout::kMargin - page.GetRelativeStringWidth(text) / page.GetWidth();
}

} // namespace

ConsoleHeader::ConsoleHeader() = default;

// Starts a new window but keeps the last rate on show; ResetFrameRate also sets it to zero.
void ConsoleHeader::StartTime()
{
    Window() = RateWindow{NowInMicroSeconds(), 0, true};
}

// An empty reader brings back the system clock. The open window keeps its start from the old
// clock, so call ResetFrameRate after a switch to measure cleanly.
void ConsoleHeader::SetClockReader(ClockReader reader)
{
    Reader() = std::move(reader);
}

void ConsoleHeader::ResetFrameRate()
{
    ms_fps = 0.0f;
    StartTime();
}

void ConsoleHeader::ComputeFps()
{
    RateWindow& window = Window();
    const uint64_t now = NowInMicroSeconds();
    // The first call only opens a window and counts no frame, so the count equals the intervals
    // since the start. A clock that has gone back also restarts it, since the unsigned difference
    // below would become huge.
    if (!window.started || now < window.start) {
        window = RateWindow{now, 0, true};
        return;
    }
    ++window.frames;
    const uint64_t elapsed = now - window.start;
    if (elapsed < kRateWindowMicroSeconds)
        return;
    // Divides by the time that really passed, not the nominal window: 30 frames in 500000
    // microseconds give 60. Until a window closes, the former rate stays.
    ms_fps = static_cast<float>(static_cast<double>(window.frames) * 1000000.0 / static_cast<double>(elapsed));
    window = RateWindow{now, 0, true};
}

void ConsoleHeader::Render(orvo_tools::Page* page)
{
    if (!page)
        return;
    RenderPageName(*page);
    RenderNodeName(*page);
    RenderFPS(*page);
    RenderOrientation(*page);
}

oxa::BasicString ConsoleHeader::ToString() const
{
    char fps[64];
    std::snprintf(fps, sizeof fps, "%.2f", static_cast<double>(ms_fps));
    return PageNameText(m_PageName) + "   NODE NAME: " + m_NodeName + "   FPS: " + fps;
}

// Five lines in the order in which Render draws them. The node name comes from the current
// context, whereas ToString uses m_NodeName.
oxa::BasicString ConsoleHeader::ShownText() const
{
    return PageNameText(m_PageName) + "\n" + NodeNameText() + "\n" + FpsText() + "\n" + OrientationText() + "\n" +
           FovText();
}

oxa::BasicString ConsoleHeader::PageNameText(const oxa::BasicString& pageName)
{
    return oxa::BasicString("PAGE NAME: ") + pageName;
}

oxa::BasicString ConsoleHeader::FpsText()
{
    const double fps = ms_fps;
    // The time is the mean per frame, so 50 frames per second show as 20.00 ms. Before the first
    // rate is known it reads 0.00 rather than dividing by zero.
    return Format("FPS: %.2f TIME: %.2f ms", fps, fps > 0.0 ? 1000.0 / fps : 0.0);
}

oxa::BasicString ConsoleHeader::OrientationText()
{
    const Camera* camera = Camera::GetSingletonInstanceFast();
    return Format("PITCH:%5.1f YAW:%5.1f", camera ? camera->GetPitch() : 0.0, camera ? camera->GetYaw() : 0.0);
}

oxa::BasicString ConsoleHeader::FovText()
{
    const Camera* camera = Camera::GetSingletonInstanceFast();
    return Format("FOV: %3.2f", camera ? camera->GetFOV() : 0.0, 0.0);
}

oxa::BasicString ConsoleHeader::NodeNameText()
{
    const ResourceManager* manager = ResourceManager::GetSingletonInstanceFast();
    const Context* context = manager ? manager->GetCurrentContext() : nullptr;
    return oxa::BasicString(context ? context->GetName() : "");
}

void ConsoleHeader::RenderPageName(orvo_tools::Page& page) const
{
    page.SetRelativeTextPosition(console_layout::kMargin, kHeaderTop);
    page.AddVariableString(PageNameText(m_PageName).c_str());
}

void ConsoleHeader::RenderNodeName(orvo_tools::Page& page)
{
    const ResourceManager* manager = ResourceManager::GetSingletonInstanceFast();
    if (!manager || !manager->GetCurrentContext())
        return;
    const oxa::BasicString name = NodeNameText();
    // Centred, then moved left by the offset: on a page of width 1, a name 0.2 wide starts at 0.4
    // - 0.12 = 0.28.
    page.SetRelativeTextPosition((page.GetWidth() - page.GetRelativeStringWidth(name.c_str())) * 0.5f - kNodeNameOffset,
                                 kHeaderTop);
    page.AddVariableString(name.c_str());
}

void ConsoleHeader::RenderFPS(orvo_tools::Page& page)
{
    const oxa::BasicString text = FpsText();
    page.SetRelativeTextPosition(RightAligned(page, text.c_str()), kHeaderTop);
    page.AddVariableString(text.c_str());
    page.GoToNextLine();
}

void ConsoleHeader::RenderOrientation(orvo_tools::Page& page)
{
    const oxa::BasicString orientation = OrientationText();
    // The angles and the field of view share the second line, at its right and left ends, so the
    // position is set anew for each.
    page.SetRelativeTextPosition(RightAligned(page, orientation.c_str()), kSecondLine);
    page.AddVariableString(orientation.c_str());
    page.SetRelativeTextPosition(console_layout::kMargin, kSecondLine);
    page.AddVariableString(FovText().c_str());
    page.GoToNextLine();
}

} // namespace tavik
