/*
 * Draws one compiled water region with offsets from tables, from an interactive provider and from
 * both together, and compares each destination pixel with a slow per-pixel calculation in doubles.
 * SetUp compiles the mask, fills a random raster and points it at m_Destination; Draw writes
 * there, and Check works out each pixel again from m_Mask, m_Raster and the same offsets. The
 * Bilerp flag has to be set before Draw and left alone until Check is done, because Check reads it
 * back from the region. The last test covers the painting of runs and the alpha given to water
 * pixels.
 */
#include "WaterTestSupport.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/WaterOffsetTables.h>
#include <ozm_tavik/WaterRLERegion.h>
#include <ozm_tavik/WaterRaster.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

namespace water_test {
namespace {

using tavik::FaceRaster;
using tavik::WaterFace;
using tavik::WaterRLERegion;

// Face, region, raster and offset tables all share this size, so one x or y indexes them all
// without translation.
constexpr uint32_t kSize = 64;

// The filter table as fractions: F selects the row, G the column; the
// weights of P00, P01, P10, P11.
constexpr double kWeights[5][5][4] = {
    {{1, 0, 0, 0}, {.75, .25, 0, 0}, {.5, .5, 0, 0}, {.25, .75, 0, 0}, {0, 1, 0, 0}},
    {{.75, 0, .25, 0}, {.5, .25, .25, 0}, {.375, .375, .125, .125}, {.25, .5, 0, .25}, {0, .75, 0, .25}},
    {{.5, 0, .5, 0}, {.375, .125, .375, .125}, {.25, .25, .25, .25}, {.125, .375, .125, .375}, {0, .5, 0, .5}},
    {{.25, 0, .75, 0}, {.25, 0, .5, .25}, {.125, .125, .375, .375}, {0, .25, .25, .5}, {0, .25, 0, .75}},
    {{0, 0, 1, 0}, {0, 0, .75, .25}, {0, 0, .5, .5}, {0, 0, .25, .75}, {0, 0, 0, 1}},
};

int FloorDiv256(int v)
{
    // Integer division would round toward zero; flooring puts −1 at pixel −1 with a fraction of
    // 255, which agrees with the & 255 in Reference.
    return static_cast<int>(std::floor(v / 256.0));
}

// The displaced pixel, written plainly from the rules of the kernels.
uint32_t Reference(const FaceRaster& raster, int x, int y, int dx, int dy, int limit, bool bilerp, bool tableRule)
{
    const int width = static_cast<int>(raster.Width());
    const int height = static_cast<int>(raster.Height());
    // Offsets are in 256ths of a pixel, the limit in whole pixels: under limit 3 an offset of
    // 20000 becomes 768, three pixels.
    dx = std::clamp(dx, -256 * limit, 256 * limit);
    dy = std::clamp(dy, -256 * limit, 256 * limit);
    int c = x + FloorDiv256(dx);
    // Rows are clamped to the raster and stay filtered, unlike columns, which lose the filter near
    // both sides.
    const int r = std::clamp(y + FloorDiv256(dy), 0, height - 1);
    bool filter = bilerp;
    if (c < 0) {
        c = 0;
        filter = false;
    } else if (c >= width - 2) {
        // The two rules part only here: with width 64, column 62 becomes 63 under the table rule
        // and stays 62 under the other.
        c = tableRule ? width - 1 : std::min(c, width - 1);
        filter = false;
    }
    if (!filter)
        return raster.Row(r)[c];
    // The fractions to the nearest quarter, halves up.
    const int f = static_cast<int>(std::floor((dy & 255) / 64.0 + 0.5));
    // An offset of −300 gives pixel −2 and fraction 212, hence index 3. An offset of −1 gives
    // fraction 255 and index 4, which is all P01 when f is 0, so the undisplaced column comes
    // back.
    const int g = static_cast<int>(std::floor((dx & 255) / 64.0 + 0.5));
    // The last row has nothing beneath it and is blended with itself.
    const int below = std::min(r + 1, height - 1);
    const uint32_t p[4] = {raster.Row(r)[c], raster.Row(r)[c + 1], raster.Row(below)[c], raster.Row(below)[c + 1]};
    uint32_t result = 0;
    // The four weights of an entry add up to 1, so no byte carries into the next. Sums are cut,
    // not rounded: bytes 1, 1, 1 and 0 at .25 each give .75, stored as 0.
    for (int shift = 0; shift < 32; shift += 8) {
        double sum = 0;
        for (int k = 0; k < 4; ++k)
            sum += kWeights[f][g][k] * ((p[k] >> shift) & 255u);
        result |= static_cast<uint32_t>(std::floor(sum + 1e-9)) << shift;
    }
    return result;
}

// A bottom face of one 64-pixel region: runs of several limits (none, 0x40,
// 3, 5 and the largest, 63) over rows 0 to 40 and 60 to 63, rows 41 to 59 dry.
class KernelTest : public WaterFixture {
protected:
    void SetUp() override
    {
        WaterFixture::SetUp();
        MaskImage mask(kSize, kSize);
        // Later fills overwrite earlier ones, so their order matters. The low six bits are the
        // limit: 0x45 gives 5, 0x7f gives 63.
        mask.Fill(0, 0, 64, 41, 0x45);
        mask.Fill(0, 5, 10, 20, 0x40);
        mask.Fill(50, 0, 14, 30, 0x7f);
        mask.Fill(20, 10, 8, 8, 0x03);
        mask.Fill(0, 60, 64, 4, 0x45);
        Compile(m_Face, tavik::FACE_BOTTOM, mask, 1, 1, kSize);
        ASSERT_EQ(1u, m_Face.SliceCount());
        m_Region = m_Face.GetSlice(0, 0)->RegionBegin()->get();
        m_Mask = mask;
        m_Raster.Set(nullptr, tavik::FACE_BOTTOM, kSize, kSize, 1, 1);
        // The fixed seed repeats the same pixels in each run, and random pixels make a fetch from
        // the wrong place very likely to show.
        std::mt19937 random(7);
        for (uint32_t i = 0; i < kSize * kSize; ++i)
            m_Raster.Pixels()[i] = random();
        m_Destination.assign(kSize * kSize, 0xDEADBEEF);
        m_Raster.SetDestination(reinterpret_cast<uint8_t*>(m_Destination.data()), kSize * 4);
    }

    // Compares the destination with the reference pixel by pixel.
    void Check(const std::function<void(int, int, int&, int&)>& offsets, bool tableRule)
    {
        // A failed ASSERT leaves only this function, so a test goes on to its next draw after the
        // first wrong pixel.
        for (int y = 0; y < static_cast<int>(kSize); ++y) {
            for (int x = 0; x < static_cast<int>(kSize); ++x) {
                const uint8_t mask = m_Mask.At(x, y);
                const bool inBlock = y <= 40 || y >= 60;
                const int limit = inBlock ? (mask & 0x3f) : 0;
                // Dry rows and runs of limit 0 expect the source pixel, so Draw has to copy them
                // rather than skip them.
                uint32_t expected = m_Raster.Row(y)[x];
                if (limit) {
                    int dx = 0;
                    int dy = 0;
                    offsets(x, y, dx, dy);
                    expected = Reference(m_Raster, x, y, dx, dy, limit, m_Region->Bilerp(), tableRule);
                }
                ASSERT_EQ(expected, m_Destination[y * kSize + x]) << "at " << x << ", " << y;
            }
        }
    }

    MaskImage m_Mask{1, 1};
    WaterFace m_Face;
    WaterRLERegion* m_Region = nullptr;
    FaceRaster m_Raster;
    std::vector<uint32_t> m_Destination;
};

// Offsets of every kind: fractions, −1, whole pixels, beyond every limit.
int16_t TableOffset(uint32_t i)
{
    static const int16_t kValues[] = {-1, 0, 32, 96, 64, 128, 192, 255, 256, -256, -300, 700, -5000, 20000, 1, -129, 383};
    return kValues[i % (sizeof(kValues) / sizeof(kValues[0]))];
}

TEST_F(KernelTest, TextureAlignedKernelsMatchThePlainReference)
{
    tavik::WaterBottomTable bottom;
    bottom.Allocate(kSize);
    tavik::WaterSideTables side;
    side.Allocate(kSize);
    // The list has 17 values, a prime, so the strides 7 and 5 still visit each of them while
    // pairing rows and columns differently.
    for (uint32_t i = 0; i < kSize; ++i) {
        bottom.Data()[i] = TableOffset(i);
        side.Rows()[i] = TableOffset(i * 7 + 3);
        side.Level(2)[i] = TableOffset(i * 5 + 1);
    }
    side.UseLevel(2);
    for (const bool bilerp : {false, true}) {
        SCOPED_TRACE(bilerp ? "filtered" : "displaced");
        m_Region->Bilerp(bilerp);
        m_Region->Draw(m_Raster, bottom);
        Check(
            [&](int x, int y, int& dx, int& dy) {
                dx = bottom[x];
                dy = bottom[y];
            },
            true);
        m_Region->Draw(m_Raster, side);
        Check(
            [&](int x, int y, int& dx, int& dy) {
                dx = side.Level(2)[x];
                dy = side.Rows()[y];
            },
            true);
    }
}

TEST_F(KernelTest, InteractiveAndCombinedKernelsMatchThePlainReference)
{
    tavik::InteractiveOffsetProvider provider;
    provider.StableThreshold(0.0f);
    provider.Viscosity(0.98f);
    provider.NormalAdjust(0.25f);
    provider.Init(100.0f, kSize);
    ASSERT_TRUE(provider.Update(&m_Face));
    provider.Drop(0.3f, 0.25f, 40.0f);
    provider.Drop(0.9f, 0.1f, -30.0f);
    for (uint32_t frame = 1; frame <= 3; ++frame)
        provider.AdvanceTimer(40, frame);
    // Drops and timer steps come before this point and nothing advances after it, since the
    // kernels and the reference must read the same offsets.
    provider.UpdateBegin();
    ASSERT_TRUE(provider.RasterizeRegion(m_Region));
    const auto interactive = [&](int x, int y, int& dx, int& dy) {
        short sx = 0;
        short sy = 0;
        provider.GetOffsets(sx, sy, static_cast<short>(x), static_cast<short>(y));
        dx = sx;
        dy = sy;
    };
    tavik::WaterBottomTable bottom;
    bottom.Allocate(kSize);
    for (uint32_t i = 0; i < kSize; ++i)
        bottom.Data()[i] = TableOffset(i * 3);
    bool moved = false;
    for (const bool bilerp : {false, true}) {
        SCOPED_TRACE(bilerp ? "filtered" : "displaced");
        m_Region->Bilerp(bilerp);
        m_Region->Draw(m_Raster, provider);
        Check(interactive, false);
        // Taken before the combined draw overwrites the destination. Without it, a provider giving
        // only zero offsets would pass as a plain copy.
        for (uint32_t i = 0; i < kSize * kSize; ++i)
            moved = moved || m_Destination[i] != m_Raster.Pixels()[i];
        m_Region->Draw(m_Raster, provider, bottom);
        Check(
            [&](int x, int y, int& dx, int& dy) {
                interactive(x, y, dx, dy);
                // The limit applies to the sum, not to each part: 700 + 700 is 1400, which limit 5
                // cuts to 1280.
                dx += bottom[x];
                dy += bottom[y];
            },
            false);
    }
    EXPECT_TRUE(moved);
    provider.Clear();
    tavik::Engine::DestroySingletonInstance();
}

TEST_F(KernelTest, MarksPaintTheRunsAndTransparencyMakesWaterOpaque)
{
    m_Region->Mark(reinterpret_cast<uint8_t*>(m_Destination.data()), kSize * 4, 0);
    EXPECT_EQ(0xFF505050u, m_Destination[0]);           // 0x45 << 4, truncated
    EXPECT_EQ(0xFFF0F0F0u, m_Destination[5 * kSize + 50]); // 0x7f << 4
    EXPECT_EQ(0xDEADBEEFu, m_Destination[45 * kSize + 3]); // rows outside the blocks stay
    // A last argument other than 0 replaces the runs' own value: 3 << 4 gives 0x30 where the 0x45
    // run gave 0x50.
    m_Region->Mark(reinterpret_cast<uint8_t*>(m_Destination.data()), kSize * 4, 3);
    EXPECT_EQ(0xFF303030u, m_Destination[kSize + 1]);

    // The random pixels carry random alpha, so it is cleared first; any alpha found afterwards was
    // set by the call.
    for (uint32_t i = 0; i < kSize * kSize; ++i)
        m_Raster.Pixels()[i] &= 0x00FFFFFFu;
    m_Region->AssignReflectionTransparency(true, m_Raster, 0.9f, 0.5f);
    EXPECT_EQ(0xFF000000u, m_Raster.Row(0)[3] & 0xFF000000u);
    EXPECT_EQ(0u, m_Raster.Row(50)[3] & 0xFF000000u); // between the blocks
    EXPECT_EQ(0xFF000000u, m_Raster.Row(63)[63] & 0xFF000000u);
}

} // namespace
} // namespace water_test
