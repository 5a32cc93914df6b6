#pragma once

#include <cstdint>

namespace tavik {

// Keeps frames from following each other faster than a frame rate: at the
// end of each frame it sleeps what is left of the frame's period. A display
// that waits for its refresh at each swap paces the frames itself; one that
// refuses to would otherwise have the loop draw the same still picture as
// fast as the machine can. Periods count from the previous frame's due time,
// so that short sleeps and long frames even out; a frame later than a whole
// period starts the count again from its own end.
class FramePacer {
public:
    // Where the time comes from and where the rest of a frame is slept.
    class Timing {
    public:
        virtual ~Timing() = default;
        virtual uint64_t NowMicroseconds() const = 0;
        virtual void SleepMicroseconds(uint64_t microseconds) = 0;
    };

    // When the display refuses the swap interval and tells no refresh rate.
    static constexpr uint32_t kDefaultRefreshRate = 60;

    // The timing is not owned and must outlive the pacer.
    explicit FramePacer(Timing& timing) : m_Timing(timing) {}

    // Frames per second at most; 0 leaves the frames unpaced.
    void SetFrameRate(uint32_t framesPerSecond);
    uint32_t GetFrameRate() const { return m_FrameRate; }

    // The frame rate the engine keeps to: the preference's own value when it
    // has one (`limit` at or above 0, 0 for none); otherwise none when each
    // swap waits for the display, the display's refresh rate when it does
    // not (the default rate when the display tells none).
    static uint32_t ChooseFrameRate(int64_t limit, bool swapWaits, uint32_t refreshRate);

    // Called once a frame is done: sleeps until the frame's period is over.
    void EndFrame();

private:
    Timing& m_Timing;
    uint32_t m_FrameRate = 0;
    uint64_t m_Period = 0;
    bool m_Started = false;
    uint64_t m_Due = 0;
};

} // namespace tavik
