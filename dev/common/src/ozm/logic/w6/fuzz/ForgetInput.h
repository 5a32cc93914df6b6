#pragma once

// What one fuzz input leaves in a bench that lives for the whole run: the
// diagnostics it provoked, the journal of its signals, what it printed on
// the console, and the calls the recording sound engine and rendering back
// end kept. Forgotten after each input, or a long run grows without end.

#include "world/MenuBench.h"

#include <ozm_ai_testbench/Bench.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <orvo_recording/Recorder.h>

#include <test_support/DebuggerCapture.h>

#include <base/Exception.h>

namespace ai_menu_test {

inline void ForgetInput(oxa::test::DebuggerCapture& capture, ai_bench::Journal& journal)
{
    capture.Clear();
    journal.Take();
    ai_bench::Bench::ClearConsole();
    snd_test::RecordingEngine::Get().Take();
    orvo_recording::Recorder::Get().TakeCalls();
}

// The end of an input: its node left for the new-game node, so that its
// objects are deactivated and freed, the sounds it left playing stopped,
// then what it left forgotten.
inline void EndInput(ai_bench::Bench& bench, oxa::test::DebuggerCapture& capture)
{
    try {
        bench.Enter(kNewGameNode);
        bench.Step();
    } catch (const oxa::Exception&) {
    }
    bench.StopSounds();
    ForgetInput(capture, bench.GetJournal());
}

} // namespace ai_menu_test
