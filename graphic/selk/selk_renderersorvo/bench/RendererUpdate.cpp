// The renderers' end of update against plain loops writing the same bytes:
// the sprite renderer packing 10,000 float colours (red, green and blue, or
// hue, saturation and value) under the blending alpha and turning tiles into
// texture corners, and the geometry renderer building 1,000 particle
// matrices from position, orientation and scale.
#include <selk_renderersorvo/RendererOrvoGeometry.h>
#include <selk_renderersorvo/RendererOrvoSprite.h>

#include <selk/ParticleInterfaces.h>

#include <nevra/Module.h>
#include <orvo/ArraySpriteInfo.h>
#include <orvo/Module.h>
#include <orvo_shaderlib/Module.h>

#include <base/ColorPacked.h>
#include <base/Matrix44.h>
#include <base/Vector2.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Each count serves as the capacity given to Initialize, the live particle count and the length of
// the plain loop, so both sides work through the same number of elements.
constexpr uint32_t kSprites = 10000;
constexpr uint32_t kGeometries = 1000;

// Brings the libraries up for one benchmark run and takes them down in reverse order. Each
// benchmark declares it before its renderer, so the renderer is destroyed first, while the
// libraries are still up.
struct Engine {
    Engine()
    {
        orvo::Init();
        orvo_shader::Init();
        nevra::Init();
    }
    ~Engine()
    {
        nevra::Shutdown();
        orvo_shader::Shutdown();
        orvo::Shutdown();
    }
};

// Returns the bare data pointer of a channel; the view ends with the call. Callers keep writing
// through that pointer, so they rely on the renderer leaving the channel's storage in place.
template <class T>
T* Lock(selk::Renderer& renderer, uint32_t id)
{
    selk::ParticleData<T> view;
    renderer.LockParticleData(id, view, selk::DataAccessType{});
    return view.m_Data;
}

// Scales to 255, truncates toward zero and keeps the low 8 bits: 0.5 gives 127, while 1.5 gives
// 382 and wraps to 126.
uint8_t Byte(float value)
{
    // The test is negated so that a NaN, which fails both comparisons, also returns 0. It must
    // come before the cast, since converting an out-of-range float to an integer is undefined.
    const float scaled = value * 255.0f;
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f))
        return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(scaled));
}

void SpriteEndUpdate(benchmark::State& state, bool hsv)
{
    const Engine engine;
    selk_renderer::RendererOrvoSprite renderer;
    renderer.Initialize(kSprites);
    // Four by four tiles match the indices 0 to 15 written below and the 0.25 steps of the plain
    // loop.
    renderer.SetTextureTiling(4, 4);
    renderer.CreateParticleData(selk::IColorRGBAF::ClassInterfaceID);
    renderer.CreateParticleData(selk::ISpriteTextureTiling1::ClassInterfaceID);
    renderer.IsColorHSV(hsv);
    renderer.SetBlendingAlpha(200);
    renderer.SetCurParticleCount(kSprites);
    selk::ColorRGBAF* colors = Lock<selk::ColorRGBAF>(renderer, selk::IColorRGBAF::ClassInterfaceID);
    uint8_t* tiles = Lock<uint8_t>(renderer, selk::ISpriteTextureTiling1::ClassInterfaceID);
    for (uint32_t i = 0; i < kSprites; ++i) {
        // 97 and 16 share no factor, so a pairing of colour and tile comes back only after 1,552
        // sprites.
        const float f = static_cast<float>(i % 97) / 97.0f;
        colors[i] = hsv ? selk::ColorRGBAF(f, 1.0f, 0.8f, f * 359.0f) : selk::ColorRGBAF(f, 1.0f - f, 0.5f, f);
        tiles[i] = static_cast<uint8_t>(i % 16);
    }

    // The plain loop gets its own colours, taken after the fill, so its writes to the change marks
    // never touch the renderer's elements.
    std::vector<selk::ColorRGBAF> source(colors, colors + kSprites);
    std::vector<uint32_t> packed(kSprites);
    std::vector<orvo::SpriteInfo> records(kSprites);
    // About 0.784, worked out once outside the loop; a float alpha of 0.5 then packs to 100.
    const float alphaScale = 200.0f * 0.003921569f;

    oxa::bench::CompareWithPeer(
        state, 0.5,
        [&] {
            // The lock is taken for its effect, not its pointer: handing the colours out for
            // writing is what makes the next EndUpdate convert them.
            Lock<selk::ColorRGBAF>(renderer, selk::IColorRGBAF::ClassInterfaceID);
            // The HSV conversion skips unmarked elements and clears the marks it handles, so they
            // are set again before every pass. The RGB path does not look at them.
            if (hsv) {
                for (uint32_t i = 0; i < kSprites; ++i)
                    colors[i].m_Modified = 3;
            }
            renderer.EndUpdate();
        },
        [&] {
            for (uint32_t i = 0; i < kSprites; ++i) {
                selk::ColorRGBAF& c = source[i];
                float r = c.r, g = c.g, b = c.b;
                if (hsv) {
                    c.m_Modified = 3;
                    // Hue in degrees becomes a sector of 60 degrees and the fraction within it.
                    // Hue 90 with saturation 1 and value 0.8 gives h = 1.5, so k = 1, fr = 0.5, p
                    // = 0 and q = 0.4; case 1 then yields red 0.4, green 0.8, blue 0.
                    const float h = c.r * 0.016666668f;
                    const float k = std::trunc(h);
                    const float fr = h - k;
                    const float p = c.b * (1.0f - c.g), q = c.b * (1.0f - c.g * fr),
                                t = c.b * (1.0f - c.g * (1.0f - fr));
                    switch (static_cast<int>(k)) {
                    case 0: r = c.b, g = t, b = p; break;
                    case 1: r = q, g = c.b, b = p; break;
                    case 2: r = p, g = c.b, b = t; break;
                    case 3: r = p, g = q, b = c.b; break;
                    case 4: r = t, g = p, b = c.b; break;
                    default: r = c.b, g = p, b = q; break;
                    }
                    c.m_Modified = 0;
                }
                packed[i] = (uint32_t{Byte(r)} << 24) | (uint32_t{Byte(g)} << 16) | (uint32_t{Byte(b)} << 8) |
                            Byte(alphaScale * c.a);
                // Tiles count along a row first: tile 6 is column 2, row 1, with corners (0.5,
                // 0.25) and (0.75, 0.5).
                const uint32_t column = tiles[i] % 4, row = tiles[i] / 4;
                records[i].SetTexCoord0(oxa::Vector2(column * 0.25f, row * 0.25f),
                                        oxa::Vector2((column + 1) * 0.25f, (row + 1) * 0.25f));
            }
            // Keeps the compiler from dropping the loop's stores, whose results nothing else
            // reads.
            benchmark::DoNotOptimize(packed.data());
            benchmark::DoNotOptimize(records.data());
        },
        kSprites);
}

void RatioSpriteEndUpdateRgb(benchmark::State& state) { SpriteEndUpdate(state, false); }
void RatioSpriteEndUpdateHsv(benchmark::State& state) { SpriteEndUpdate(state, true); }
BENCHMARK(RatioSpriteEndUpdateRgb)->Name("Ratio/SelkRenderer/SpriteEndUpdateRgb10000");
BENCHMARK(RatioSpriteEndUpdateHsv)->Name("Ratio/SelkRenderer/SpriteEndUpdateHsv10000");

void RatioGeometryTransforms(benchmark::State& state)
{
    const Engine engine;
    selk_renderer::RendererOrvoGeometry renderer;
    renderer.Initialize(kGeometries);
    renderer.CreateParticleData(selk::IPositionV3::ClassInterfaceID);
    renderer.CreateParticleData(selk::IOrientationQuat::ClassInterfaceID);
    renderer.CreateParticleData(selk::IScaleV3::ClassInterfaceID);
    renderer.SetCurParticleCount(kGeometries);
    oxa::Vector3* positions = Lock<oxa::Vector3>(renderer, selk::IPositionV3::ClassInterfaceID);
    oxa::Quaternion* turns = Lock<oxa::Quaternion>(renderer, selk::IOrientationQuat::ClassInterfaceID);
    oxa::Vector3* scales = Lock<oxa::Vector3>(renderer, selk::IScaleV3::ClassInterfaceID);
    for (uint32_t i = 0; i < kGeometries; ++i) {
        const float a = static_cast<float>(i) * 0.01f;
        positions[i] = oxa::Vector3(a, 2.0f * a, -a);
        // Sine and cosine of the same angle give a quaternion of unit length, which the matrix
        // formula below assumes because it does not normalise.
        turns[i] = oxa::Quaternion(0.0f, std::sin(a), 0.0f, std::cos(a));
        scales[i] = oxa::Vector3(1.0f + a, 1.0f, 2.0f);
    }
    renderer.EndUpdate(); // visibility set once

    std::vector<oxa::Matrix44> matrices(kGeometries);
    // No channel is locked again here, unlike in the colour benchmark: the particle nodes are
    // placed at every update.
    oxa::bench::CompareWithPeer(
        state, 0.6, [&] { renderer.EndUpdate(); },
        [&] {
            for (uint32_t i = 0; i < kGeometries; ++i) {
                const oxa::Quaternion& q = turns[i];
                const oxa::Vector3& s = scales[i];
                oxa::Matrix44& m = matrices[i];
                // Supplies the last four elements, 0, 0, 0, 1, which the assignments below leave
                // alone.
                m = oxa::Matrix44::Identity;
                const float x = q.x, y = q.y, z = q.z, w = q.w;
                // Each scale factor multiplies a whole column of the rotation, so a point is
                // scaled before it is turned. With x, y and z at 0 and w at 1, only the diagonal
                // remains and holds s.x, s.y and s.z.
                m.m[0] = (1 - 2 * (y * y + z * z)) * s.x;
                m.m[1] = 2 * (x * y - z * w) * s.y;
                m.m[2] = 2 * (x * z + y * w) * s.z;
                m.m[4] = 2 * (x * y + z * w) * s.x;
                m.m[5] = (1 - 2 * (x * x + z * z)) * s.y;
                m.m[6] = 2 * (y * z - x * w) * s.z;
                m.m[8] = 2 * (x * z - y * w) * s.x;
                m.m[9] = 2 * (y * z + x * w) * s.y;
                m.m[10] = (1 - 2 * (x * x + y * y)) * s.z;
                // The position fills the fourth column and is neither scaled nor rotated.
                m.m[3] = positions[i].x;
                m.m[7] = positions[i].y;
                m.m[11] = positions[i].z;
            }
            benchmark::DoNotOptimize(matrices.data());
        },
        kGeometries);
}
BENCHMARK(RatioGeometryTransforms)->Name("Ratio/SelkRenderer/GeometryTransforms1000");

} // namespace
