#pragma once

// The resource kinds the bench adds to the framework's loader for rows that
// have no text form of their own: "bench_square" (a clickable square) and
// "bench_video" (a video over the bench's scripted decoder).

namespace ai_bench {

void RegisterBenchKinds();

} // namespace ai_bench
