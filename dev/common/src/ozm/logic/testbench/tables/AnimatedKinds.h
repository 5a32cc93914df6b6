#pragma once

// The animated resource kinds: "bench_model" (an actor model over the
// animation libraries' small test figure, with named clips) and
// "bench_multi_geometry" (copies of a model geometry, or actors of a model
// for a multi-actor, made as the framework's own multi-object resources)
// and "bench_fader" (an animation interpolator fading in and out).

namespace ai_bench {

void RegisterAnimatedKinds();

} // namespace ai_bench
