/*
 * Replaces the engine's clock by one that moves a fixed step each frame. The first frame reads the
 * preference and, for a usable step, hands a Source to the engine; that frame and those after it
 * advance it.
 */
#include "FrameClock.h"

#include <ozm_base/Preference.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
constexpr uint32_t kLongestFrame = 100;
}

class FrameClock::Source final : public tavik::EngineClockSource {
public:
    // One tick is one millisecond: at a step of 20, three frames read 60.
    uint64_t ReadTicks() const override { return m_Milliseconds; }
    uint64_t TicksPerMilliSecond() const override { return 1; }
    void Advance(uint32_t milliseconds) { m_Milliseconds += milliseconds; }

private:
    uint64_t m_Milliseconds = 0;
};

FrameClock::FrameClock()
{
    tavik::Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, 0);
}

FrameClock::~FrameClock()
{
    m_FrameSlot.Disconnect();
    // The engine may already be gone when this runs.
    if (m_Source)
        if (tavik::Engine* engine = tavik::Engine::GetSingletonInstanceFast())
            engine->SetClockSource(nullptr);
}

void FrameClock::OnFrame(uint32_t, uint32_t)
{
    if (!m_PreferenceRead) {
        // Set before parsing, so a bad value is reported once and not every frame.
        m_PreferenceRead = true;
        const std::string text = tavik::Engine::GetSingletonInstance()->GetPreference().Get("input.frame_time", "0");
        char* end = nullptr;
        const unsigned long value = std::strtoul(text.c_str(), &end, 10);
        // Refuses an empty text, "20ms" and "101".
        if (end == text.c_str() || *end != '\0' || value > kLongestFrame) {
            std::fprintf(stderr, "gameapp: input.frame_time (\"%s\") is no number of milliseconds from 0 to %u; the "
                                 "wall clock is kept\n",
                         text.c_str(), kLongestFrame);
            return;
        }
        m_FrameTime = static_cast<uint32_t>(value);
        if (m_FrameTime == 0)
            return;
        auto source = std::make_unique<Source>();
        // Taken before the move below empties source.
        m_Source = source.get();
        tavik::Engine::GetSingletonInstance()->SetClockSource(std::move(source));
    }
    if (m_Source)
        m_Source->Advance(m_FrameTime);
}
