// The water's drawing kernels, its wave step and its sine against plain
// peers, in one run:
// - each kernel over a 64 × 64 region of water against memcpy of the same
//   rows and against a plain float bilinear displacement of the same pixels
//   (ratio = peer time / kernel time, per pixel);
// - one wave step on a 256 × 256 grid against the same stencil in floats;
// - WaterFastSin::Sin against sinf.
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InteractiveWaterOffsetProvider.h>
#include <ozm_tavik/WaterFace.h>
#include <ozm_tavik/WaterFastSin.h>
#include <ozm_tavik/WaterOffsetTables.h>
#include <ozm_tavik/WaterRLERegion.h>
#include <ozm_tavik/WaterRaster.h>

#include "RenderingCore.h"

#include <RatioBenchmark.h>


#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

// Both numbers are compile-time constants: 64 × 64 gives 4096 pixels. kPixels sizes the buffers
// and is also the item count handed to the comparison, so the times come out per pixel.
constexpr uint32_t kSize = 64;
constexpr uint64_t kPixels = kSize * kSize;

// One region of water (limit 5) on a 64 × 64 face, its raster of noise, a
// destination, wavy tables and an interactive provider in motion.
struct Bed {
    // The interactive water's collision quad is made of rendering-core
    // arrays.
    tavik_bench::RenderingCore core;
    // Members are destroyed in reverse order, so everything from here down is gone before the core
    // above shuts the modules down. Keep new members below it.
    tavik::WaterFace face;
    // Borrowed from the face's only slice, so it must not be deleted here or used after the face.
    tavik::WaterRLERegion* region = nullptr;
    tavik::FaceRaster raster;
    std::vector<uint32_t> destination = std::vector<uint32_t>(kPixels);
    tavik::WaterBottomTable table;
    tavik::WaterSideTables side;
    tavik::InteractiveOffsetProvider interactive;
    std::vector<float> dxFloat = std::vector<float>(kSize);
    std::vector<float> dyFloat = std::vector<float>(kSize);

    Bed()
    {
        // One value for the whole mask and a slicing of 1 × 1, so the first region of slice (0, 0)
        // is the one all the kernels draw.
        std::vector<uint8_t> mask(kPixels, 0x45);
        face.Type(tavik::FACE_BOTTOM);
        face.SetSlicing(1, 1);
        face.CompileFromRasterData(mask.data(), kSize, kSize, kSize, kSize);
        region = face.GetSlice(0, 0)->RegionBegin()->get();
        raster.Set(nullptr, tavik::FACE_BOTTOM, kSize, kSize, 1, 1);
        // A fixed seed gives the same noise in each run, so figures from different runs rest on
        // the same pixels.
        std::mt19937 random(3);
        for (uint64_t i = 0; i < kPixels; ++i)
            raster.Pixels()[i] = random();
        // The pitch is in bytes: 64 pixels of 4 bytes make 256. The raster writes into this
        // vector's storage, so the vector must not be resized afterwards.
        raster.SetDestination(reinterpret_cast<uint8_t*>(destination.data()), kSize * 4);
        table.Allocate(kSize);
        side.Allocate(kSize);
        for (uint32_t i = 0; i < kSize; ++i) {
            // The tables hold 1/256 pixel, which is why the float copies divide by 256. The crest
            // of 700 is about 2.73 pixels, within the limit of 5. For i = 5 the wave is about
            // 698.2: the bottom table gets 698, the side rows -698, the side level 349, and the
            // float offsets are about 2.73 and -2.73.
            const double wave = std::sin(i * 0.3) * 700.0;
            table.Data()[i] = static_cast<int16_t>(wave);
            side.Rows()[i] = static_cast<int16_t>(-wave);
            side.Level(0)[i] = static_cast<int16_t>(wave / 2);
            dxFloat[i] = static_cast<float>(wave / 256.0);
            dyFloat[i] = static_cast<float>(-wave / 256.0);
        }
        interactive.StableThreshold(0.0f);
        interactive.Viscosity(0.99f);
        interactive.Init(100.0f, kSize);
        interactive.Update(&face);
        interactive.Drop(0.4f, 0.4f, 40.0f);
        for (uint32_t frame = 0; frame < 3; ++frame)
            interactive.AdvanceTimer(1000, frame);
        // The offsets are rasterized once here, after the drop has moved for three steps. The
        // timed kernels then only call Draw, and the cost of the wave step stays out of their
        // figures.
        interactive.UpdateBegin();
        interactive.RasterizeRegion(region);
    }
    // The body runs before any member is destroyed, so the provider is cleared and the engine
    // singleton destroyed while the rendering core is still up.
    ~Bed()
    {
        interactive.Clear();
        tavik::Engine::DestroySingletonInstance();
    }

    void Memcpy()
    {
        for (uint32_t y = 0; y < kSize; ++y)
            std::memcpy(raster.DestinationRow(y), raster.Row(y), kSize * 4);
    }

    // The same displacement in floats: offsets limited to 5 pixels, rows and
    // columns kept on the raster, four taps blended per channel.
    void FloatBilinear()
    {
        for (uint32_t y = 0; y < kSize; ++y) {
            uint32_t* out = raster.DestinationRow(y);
            const float dy = std::fmin(std::fmax(dyFloat[y], -5.0f), 5.0f);
            for (uint32_t x = 0; x < kSize; ++x) {
                const float dx = std::fmin(std::fmax(dxFloat[x], -5.0f), 5.0f);
                // The limit is 62, not 63, because the taps also read column c + 1 and row r + 1.
                // For x = 63 and dx = 2.5, 65.5 becomes 62: c = 62, u = 0, and column 63 is read
                // with no weight.
                const float fx = std::fmin(std::fmax(x + dx, 0.0f), kSize - 2.0f);
                const float fy = std::fmin(std::fmax(y + dy, 0.0f), kSize - 2.0f);
                const int c = static_cast<int>(fx);
                const int r = static_cast<int>(fy);
                const float u = fx - c;
                const float v = fy - r;
                const uint32_t* row = raster.Row(r);
                const uint32_t* below = raster.Row(r + 1);
                uint32_t pixel = 0;
                // One pass for each of the four bytes of a pixel. With 100 on the left, 200 on the
                // right and u = 0.25, top is 125. The weights sum to one, so a blended channel
                // stays within its 8 bits, and the cast drops the fraction.
                for (int shift = 0; shift < 32; shift += 8) {
                    const float top = ((row[c] >> shift) & 255) * (1 - u) + ((row[c + 1] >> shift) & 255) * u;
                    const float bottom =
                        ((below[c] >> shift) & 255) * (1 - u) + ((below[c + 1] >> shift) & 255) * u;
                    pixel |= static_cast<uint32_t>(top * (1 - v) + bottom * v) << shift;
                }
                out[x] = pixel;
            }
        }
    }
};

// Built by the first kernel benchmark that asks for it and kept until the program ends, so the
// set-up is paid once, outside the timed lambdas.
Bed& TheBed()
{
    static Bed bed;
    return bed;
}

void Kernel(benchmark::State& state, bool bilerp, int kind, bool againstMemcpy)
{
    Bed& bed = TheBed();
    // The region is shared by all the kernel benchmarks, so the filter is set on each run and not
    // inherited from the one before.
    bed.region->Bilerp(bilerp);
    // The type of the offset argument picks the Draw overload: bottom table, side tables,
    // interactive, or interactive with the bottom table. The switch and the indirect call happen
    // once per 4096 pixels.
    const std::function<void()> kernel = [&bed, kind] {
        switch (kind) {
        case 0:
            bed.region->Draw(bed.raster, bed.table);
            break;
        case 1:
            bed.region->Draw(bed.raster, bed.side);
            break;
        case 2:
            bed.region->Draw(bed.raster, bed.interactive);
            break;
        default:
            bed.region->Draw(bed.raster, bed.interactive, bed.table);
            break;
        }
        benchmark::DoNotOptimize(bed.destination.data());
    };
    if (againstMemcpy) {
        oxa::bench::CompareWithPeer(
            state, 0.05, kernel,
            [&bed] {
                bed.Memcpy();
                benchmark::DoNotOptimize(bed.destination.data());
            },
            kPixels);
    } else {
        oxa::bench::CompareWithPeer(
            state, 1.0, kernel,
            [&bed] {
                bed.FloatBilinear();
                benchmark::DoNotOptimize(bed.destination.data());
            },
            kPixels);
    }
    // Must follow the comparison, which fills "ours" with nanoseconds per pixel: 0.5 ns gives 2e9
    // pixels per second.
    state.counters["pixels_per_s"] = benchmark::Counter(1e9 / state.counters["ours"]);
}

// "Displaced" runs with the filter off, "Filtered" with it on.
void BM_BottomDisplacedVsMemcpy(benchmark::State& s) { Kernel(s, false, 0, true); }
void BM_BottomDisplacedVsFloat(benchmark::State& s) { Kernel(s, false, 0, false); }
void BM_BottomFilteredVsMemcpy(benchmark::State& s) { Kernel(s, true, 0, true); }
void BM_BottomFilteredVsFloat(benchmark::State& s) { Kernel(s, true, 0, false); }
void BM_SideFilteredVsMemcpy(benchmark::State& s) { Kernel(s, true, 1, true); }
void BM_SideFilteredVsFloat(benchmark::State& s) { Kernel(s, true, 1, false); }
// The peers don't depend on the kind: the float one still displaces by the bed's sine waves, so
// only the cost per pixel is comparable, not the picture.
void BM_InteractiveFilteredVsMemcpy(benchmark::State& s) { Kernel(s, true, 2, true); }
void BM_InteractiveFilteredVsFloat(benchmark::State& s) { Kernel(s, true, 2, false); }
void BM_CombinedFilteredVsMemcpy(benchmark::State& s) { Kernel(s, true, 3, true); }
void BM_CombinedFilteredVsFloat(benchmark::State& s) { Kernel(s, true, 3, false); }

// One wave step on 256 × 256 (water everywhere, never still) against the
// same two passes over floats.
void BM_WaveStepVsFloat(benchmark::State& state)
{
    constexpr uint32_t kFace = 1024;
    constexpr uint32_t n = kFace / 4;
    tavik::InteractiveOffsetProvider provider;
    provider.StableThreshold(-1.0f);
    provider.Viscosity(0.98f);
    provider.UpdateRepeats(1);
    provider.Init(100.0f, kFace);
    // A flat index covers the grid: 257 is row 1, column 1.
    for (uint32_t i = 0; i < n * n; ++i)
        provider.Element(i / n, i % n).flags = 0;
    provider.Drop(0.5f, 0.5f, 50.0f);
    std::vector<float> height(n * n, 0.0f);
    std::vector<float> velocity(n * n, 0.0f);
    // Index 32768 + 128 is row 128, column 128. Without this push the peer's grid would stay all
    // zero.
    velocity[n * n / 2 + n / 2] = 50.0f;
    uint32_t frame = 0;
    oxa::bench::CompareWithPeer(
        state, 1.0, [&] { provider.AdvanceTimer(1000, ++frame); },
        [&] {
            // The border cells are skipped because the stencil reads all eight neighbours; their
            // height stays 0.
            for (uint32_t i = 1; i + 1 < n; ++i) {
                for (uint32_t l = 1; l + 1 < n; ++l) {
                    const uint32_t k = i * n + l;
                    const float s4 = height[k - n] + height[k + n] + height[k - 1] + height[k + 1];
                    const float sd = height[k - n - 1] + height[k - n + 1] + height[k + n - 1] + height[k + n + 1];
                    // The weights add up to 20 of 25, so even a level surface is drawn back to
                    // zero: at height 35 all around, (35 - 28) / 7 adds 1 to the velocity, and the
                    // next pass subtracts it from the height.
                    velocity[k] += (height[k] - (4.0f * s4 + sd) / 25.0f) / 7.0f;
                }
            }
            bool still = true;
            // A second pass, because the first needs every neighbour's height from before the
            // step. The seeded cell goes to -50 in the first step and its velocity falls from 50
            // to 49.
            for (uint32_t i = 1; i + 1 < n; ++i) {
                for (uint32_t l = 1; l + 1 < n; ++l) {
                    const uint32_t k = i * n + l;
                    height[k] -= velocity[k];
                    velocity[k] *= 0.98f;
                    // An absolute value is never at or below -1, so this ends up false; it stands
                    // for the cost of a stillness test.
                    still = still && std::fabs(height[k]) <= -1.0f;
                }
            }
            benchmark::DoNotOptimize(still);
            benchmark::DoNotOptimize(height.data());
        });
    provider.Clear();
    tavik::Engine::DestroySingletonInstance();
}

void BM_FastSinVsSinf(benchmark::State& state)
{
    tavik::WaterFastSin* sine = tavik::WaterFastSin::GetSingletonInstance();
    sine->Init();
    constexpr int kAngles = 1024;
    std::vector<int32_t> angles(kAngles);
    std::vector<float> radians(kAngles);
    for (int i = 0; i < kAngles; ++i) {
        // The large stride scatters the angles over the period instead of walking it in order. The
        // largest product, 1023 × 100537, is about 103 million and fits an int.
        angles[i] = (i * 100537) % tavik::WaterFastSin::kPeriod;
        // The integer angles count 1/16384 of a radian, so 16384 is 1.0 here and both sides take
        // the sine of the same angles.
        radians[i] = angles[i] / 16384.0f;
    }
    oxa::bench::CompareWithPeer(
        state, 1.0,
        [&] {
            int32_t sum = 0;
            for (const int32_t angle : angles)
                sum += sine->Sin(angle);
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            float sum = 0;
            for (const float angle : radians)
                sum += sinf(angle);
            benchmark::DoNotOptimize(sum);
        },
        kAngles);
}

} // namespace

// Fixed iteration counts replace the library's own search for a run length.
BENCHMARK(BM_BottomDisplacedVsMemcpy)->Name("Ratio/WaterBottomDisplacedVsMemcpy")->Iterations(200);
BENCHMARK(BM_BottomDisplacedVsFloat)->Name("Ratio/WaterBottomDisplacedVsFloatBilinear")->Iterations(200);
BENCHMARK(BM_BottomFilteredVsMemcpy)->Name("Ratio/WaterBottomFilteredVsMemcpy")->Iterations(200);
BENCHMARK(BM_BottomFilteredVsFloat)->Name("Ratio/WaterBottomFilteredVsFloatBilinear")->Iterations(200);
BENCHMARK(BM_SideFilteredVsMemcpy)->Name("Ratio/WaterSideFilteredVsMemcpy")->Iterations(200);
BENCHMARK(BM_SideFilteredVsFloat)->Name("Ratio/WaterSideFilteredVsFloatBilinear")->Iterations(200);
BENCHMARK(BM_InteractiveFilteredVsMemcpy)->Name("Ratio/WaterInteractiveFilteredVsMemcpy")->Iterations(200);
BENCHMARK(BM_InteractiveFilteredVsFloat)->Name("Ratio/WaterInteractiveFilteredVsFloatBilinear")->Iterations(200);
BENCHMARK(BM_CombinedFilteredVsMemcpy)->Name("Ratio/WaterCombinedFilteredVsMemcpy")->Iterations(200);
BENCHMARK(BM_CombinedFilteredVsFloat)->Name("Ratio/WaterCombinedFilteredVsFloatBilinear")->Iterations(200);
// Half the iterations of the others; one step covers 65536 cells, against 4096 pixels for a
// kernel.
BENCHMARK(BM_WaveStepVsFloat)->Name("Ratio/WaterWaveStep256VsFloat")->Iterations(100);
BENCHMARK(BM_FastSinVsSinf)->Name("Ratio/WaterFastSinVsSinf")->Iterations(200);
