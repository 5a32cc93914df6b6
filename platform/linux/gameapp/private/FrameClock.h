#pragma once

// A run option for scripted runs: with the preference "input.frame_time"
// (milliseconds, 1 to 100), the engine's clock moves that much a frame
// instead of with the wall clock, so that an input script, which counts
// frames, meets the game at the same moments on a fast machine and a slow
// one. Without it (or with 0) the engine keeps its own clock.

#include <ozm_tavik/Engine.h>

#include <base/Signal.h>

#include <cstdint>

class FrameClock {
public:
    // Listens to the engine's frames from now on; the preference is read at
    // the first.
    FrameClock();
    // Gives the engine its own clock back.
    ~FrameClock();
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    // The time a frame takes, 0 for the wall clock.
    uint32_t GetFrameTime() const { return m_FrameTime; }

private:
    class Source;
    void OnFrame(uint32_t timeStep, uint32_t frame);

    oxa::DescArg2<void, uint32_t, uint32_t>::FunctionMember<FrameClock> m_FrameSlot{this, &FrameClock::OnFrame};
    bool m_PreferenceRead = false;
    uint32_t m_FrameTime = 0;
    // The engine owns the source it was given; this is where it is stepped.
    Source* m_Source = nullptr;
};
