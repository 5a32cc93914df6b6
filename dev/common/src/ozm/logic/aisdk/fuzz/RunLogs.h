#pragma once

// The logs of a test world that lives for a whole fuzz run. Nothing in the
// run reads them, and kept they would grow with every input: libFuzzer takes
// an input that allocated more than it freed for a leak, runs it a second
// time and then scans the whole heap, which cost the programs whose world
// kept its logs most of their time.

#include "world/World.h"

#include <ozm_tavik/Console.h>

#include <ozm_snd/SoundTracer.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <orvo_recording/Recorder.h>

namespace ai_fuzz {

// From here on the recording sound engine and rendering back end keep a log
// of their calls, or none (World::Open has the sound engine keep its log
// again).
inline void KeepCallLogs(bool keep)
{
    snd_test::RecordingEngine::Get().KeepCalls(keep);
    orvo_recording::Recorder::Get().KeepCalls(keep);
}

// Made at the start of an input: when the input ends, however it returns,
// the logs the world's logic wrote during it are emptied (the test logic's
// events, the console's pages, the sound tracer's lines, the diagnostics the
// world captured).
class ForgetLogsAtEnd {
public:
    explicit ForgetLogsAtEnd(ai_test::World& world) : m_World(world) {}
    ~ForgetLogsAtEnd()
    {
        ai_test::Events().clear();
        if (tavik::Console* console = tavik::Console::GetSingletonInstanceFast())
            console->ClearPages();
        snd::SoundTracerDebugOutput::GetDefault().Clear();
        m_World.m_Capture.Clear();
    }
    ForgetLogsAtEnd(const ForgetLogsAtEnd&) = delete;
    ForgetLogsAtEnd& operator=(const ForgetLogsAtEnd&) = delete;

private:
    ai_test::World& m_World;
};

} // namespace ai_fuzz
