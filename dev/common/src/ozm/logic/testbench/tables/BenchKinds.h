#pragma once

// The resource kinds the bench adds to the framework's loader for rows that
// have no text form of their own: "bench_square" (a clickable square),
// "bench_video" (a video over the bench's scripted decoder) and
// "bench_panel" (a panel read from its description file).

namespace ai_bench {

void RegisterBenchKinds();

} // namespace ai_bench
