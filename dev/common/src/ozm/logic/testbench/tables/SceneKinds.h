#pragma once

// The scene resource kinds: "bench_effect" (a pixel effect of two or four
// texture stages), "bench_particles" (a generic sprite or geometry particle
// system of the effects engine, with orbital forces), "bench_flare" (a lens
// flare of two sprites) and "bench_node" (a bare scene node at a place).

namespace ai_bench {

void RegisterSceneKinds();

} // namespace ai_bench
