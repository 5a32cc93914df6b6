// Generating 10,000 particles on each emitter shape (zero acceleration, a
// launch speed along the axis, a position), against a plain loop of as many
// draws from a generator of the same kind.
#include "BenchSystem.h"

#include <selk/EShape.h>
#include <selk/ParticleInterfaces.h>

#include <base/RandomUniform.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

namespace {

constexpr uint32_t kShapeParticles = 10000;

// `draws` is what one particle of the shape takes: the speed and its
// position's.
template <class Shape>
void RatioShape(benchmark::State& state, uint32_t draws)
{
    // Destroying the system shuts it down, so it has to outlive both timed loops, which use its
    // shape and its position channel.
    selk_bench::BenchSystem system;
    system.channels = {new selk::IPositionV3(), new selk::IVelocityV3(), new selk::IAccelerationV3()};
    auto* shape = new Shape();
    shape->SetPositionParam(0, 2.0f);
    shape->SetPositionParam(1, 1.0f);
    shape->SetPositionParam(2, 3.0f);
    system.solvers = {shape};
    // Has to follow the two assignments above, because initialisation hands the channels and
    // solvers to the system and empties both vectors. With a count of 0 the system is started but
    // asks for no particles itself; they come from the direct calls in the timed loop.
    system.Fill(0);
    oxa::RandomUniform random(12345);
    float sum = 0.0f;
    oxa::bench::CompareWithPeer(
        state, 0.5,
        [&] {
            shape->GenerateNewParticles(kShapeParticles);
            benchmark::DoNotOptimize(system.GetInterface<selk::IPositionV3>()->GetData().m_Data);
        },
        [&] {
            // A cylinder with 4 draws a particle makes 10,000 * 4 = 40,000 calls here. A wrong
            // count for a shape would shift its ratio without any error.
            for (uint32_t i = 0; i < kShapeParticles * draws; ++i)
                sum += random.Random();
            // Without a visible use of the sum the compiler could drop the whole loop.
            benchmark::DoNotOptimize(sum);
        },
        kShapeParticles);
}

void RatioShapePoint(benchmark::State& state)
{
    // The single draw is the speed, since a point leaves nothing to choose for the position.
    RatioShape<selk::EPoint>(state, 1);
}
BENCHMARK(RatioShapePoint)->Name("Ratio/Selk/ShapePoint10000");
void RatioShapeRectangle(benchmark::State& state)
{
    RatioShape<selk::ERectangle>(state, 3);
}
BENCHMARK(RatioShapeRectangle)->Name("Ratio/Selk/ShapeRectangle10000");
void RatioShapeCircle(benchmark::State& state)
{
    RatioShape<selk::ECircle>(state, 3);
}
BENCHMARK(RatioShapeCircle)->Name("Ratio/Selk/ShapeCircle10000");
void RatioShapeCircleEdge(benchmark::State& state)
{
    // One draw fewer than the filled circle: the speed and a single value for the place on the
    // edge.
    RatioShape<selk::ECircleEdge>(state, 2);
}
BENCHMARK(RatioShapeCircleEdge)->Name("Ratio/Selk/ShapeCircleEdge10000");
void RatioShapeCylinder(benchmark::State& state)
{
    RatioShape<selk::ECylinder>(state, 4);
}
BENCHMARK(RatioShapeCylinder)->Name("Ratio/Selk/ShapeCylinder10000");
void RatioShapeCylinderEdge(benchmark::State& state)
{
    // Again one fewer than the filled shape, 3 against 4.
    RatioShape<selk::ECylinderEdge>(state, 3);
}
BENCHMARK(RatioShapeCylinderEdge)->Name("Ratio/Selk/ShapeCylinderEdge10000");
void RatioShapeSphere(benchmark::State& state)
{
    RatioShape<selk::ESphere>(state, 4);
}
BENCHMARK(RatioShapeSphere)->Name("Ratio/Selk/ShapeSphere10000");
void RatioShapeHalfSphere(benchmark::State& state)
{
    RatioShape<selk::EHalfSphere>(state, 4);
}
BENCHMARK(RatioShapeHalfSphere)->Name("Ratio/Selk/ShapeHalfSphere10000");
void RatioShapeBox(benchmark::State& state)
{
    // One draw for the speed and one for each of the three coordinates.
    RatioShape<selk::EBox>(state, 4);
}
BENCHMARK(RatioShapeBox)->Name("Ratio/Selk/ShapeBox10000");

} // namespace
