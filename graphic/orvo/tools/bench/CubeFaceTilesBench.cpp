// Building the 6 × 16 tiles of a panorama's cube faces as render tasks,
// against building the same quads' arrays in a plain loop.

#include <orvo_tools/Shapes.h>

#include <orvo/Device.h>
#include <orvo/Module.h>

#include <base/RefPtr.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <RatioBenchmark.h>

#include <vector>

namespace {

constexpr uint8_t kSide = 4; // 4 × 4 tiles a face
constexpr float kSize = 2.0f;

// The inner block ends before Shutdown(), so the tiles, then the device, are destroyed while the
// module is still up. Locals go in reverse order, so the device must stay declared before the
// tiles.
void BM_CubeFaceTilesAgainstPlainArrays(benchmark::State& state)
{
    orvo::Init();
    {
        const oxa::RefPtr<orvo::Device> device(orvo::Device::Create(nullptr, 640, 480, 1024, 768, false));
        std::vector<oxa::RefPtr<orvo::RenderTask>> tiles;
        std::vector<oxa::Vector3> positions;
        std::vector<oxa::Vector2> texCoords;
        std::vector<uint16_t> indices;
        oxa::bench::CompareWithPeer(
            state, 0.01,
            [&] {
                // Drops the references an earlier call left, so releasing old tasks is part of
                // this side's work; the vector keeps its capacity.
                tiles.clear();
                for (uint8_t face = 0; face < 6; ++face) {
                    for (uint8_t row = 0; row < kSide; ++row) {
                        for (uint8_t column = 0; column < kSide; ++column)
                            tiles.emplace_back(orvo_tools::GenerateCubicSphereFacePart(face, kSize, kSide, kSide, row,
                                                                                      column, false, false));
                    }
                }
                benchmark::DoNotOptimize(tiles.back().Get());
            },
            [&] {
                // The same quads, each in arrays of its own.
                const float h = kSize / 2, step = kSize / kSide;
                for (int quad = 0; quad < 6 * kSide * kSide; ++quad) {
                    // Quad 6 is column 2, row 1: with step 0.5 and h 1 its corner is u0 = 0, v0 =
                    // 0.5. Quads 16 apart coincide, as the face number never enters the position.
                    const float u0 = (quad % kSide) * step - h, v0 = h - (quad / kSide % kSide) * step;
                    positions.assign({{u0, v0, h}, {u0, v0 - step, h}, {u0 + step, v0 - step, h}, {u0 + step, v0, h}});
                    texCoords.assign({{0, 1}, {0, 0}, {1, 0}, {1, 1}});
                    // Two triangles sharing the diagonal from corner 1 (bottom left) to corner 3
                    // (top right).
                    indices.assign({0, 1, 3, 1, 2, 3});
                    benchmark::DoNotOptimize(positions.data());
                    benchmark::DoNotOptimize(texCoords.data());
                    benchmark::DoNotOptimize(indices.data());
                    positions.shrink_to_fit();
                    texCoords.shrink_to_fit();
                    indices.shrink_to_fit();
                    positions.clear();
                    texCoords.clear();
                    indices.clear();
                    // clear() keeps the capacity; shrinking the emptied vectors asks for the
                    // storage back, so that the next quad allocates again instead of reusing it.
                    positions.shrink_to_fit();
                    texCoords.shrink_to_fit();
                    indices.shrink_to_fit();
                }
            },
            6 * kSide * kSide);
    }
    orvo::Shutdown();
}

} // namespace

// The 96 in the name is 6 × kSide × kSide and must be changed by hand with kSide.
BENCHMARK(BM_CubeFaceTilesAgainstPlainArrays)->Name("Ratio/orvo_tools/CubeFaceTiles96/PlainArrays")->Iterations(20);
