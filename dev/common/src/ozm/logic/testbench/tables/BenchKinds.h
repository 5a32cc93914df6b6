#pragma once

// The resource kinds the bench adds to the framework's loader for rows that
// have no text form of their own: "bench_square" (a clickable square),
// "bench_video" (a video over the bench's scripted decoder) and
// "bench_panel" (a panel read from its description file).

#include <string>

namespace ai_bench {

void RegisterBenchKinds();

// A panel's description file is parsed when a load of its context first
// reads it and kept until the bench writes it again: a fuzz run enters the
// same node for every input, and each entry would parse every panel's file
// anew. Forgetting a file (the bench rewrote it) or all of them (the bench
// is taken down) makes the next load read it again.
void ForgetBenchPanelFile(const std::string& path);
void ForgetBenchPanelFiles();

} // namespace ai_bench
