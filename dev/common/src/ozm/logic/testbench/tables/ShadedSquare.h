#pragma once

// The "bench_shaded" resource kind: a clickable square drawn in layers,
// each with a pixel effect of its own (glows, scrolled materials).

namespace ai_bench {

void RegisterShadedSquare();

} // namespace ai_bench
