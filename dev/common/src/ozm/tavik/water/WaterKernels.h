#pragma once

#include <ozm_tavik/WaterRLERegion.h>
#include <ozm_tavik/WaterRaster.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tavik::water {

// The filter weights in eighths of P00, P01, P10 and P11, by the row
// fraction F and the column fraction G, each quantised to quarters.
inline constexpr uint8_t kQuarterWeights[5][5][4] = {
    {{8, 0, 0, 0}, {6, 2, 0, 0}, {4, 4, 0, 0}, {2, 6, 0, 0}, {0, 8, 0, 0}},
    {{6, 0, 2, 0}, {4, 2, 2, 0}, {3, 3, 1, 1}, {2, 4, 0, 2}, {0, 6, 0, 2}},
    {{4, 0, 4, 0}, {3, 1, 3, 1}, {2, 2, 2, 2}, {1, 3, 1, 3}, {0, 4, 0, 4}},
    {{2, 0, 6, 0}, {2, 0, 4, 2}, {1, 1, 3, 3}, {0, 2, 2, 4}, {0, 2, 0, 6}},
    {{0, 0, 8, 0}, {0, 0, 6, 2}, {0, 0, 4, 4}, {0, 0, 2, 6}, {0, 0, 0, 8}},
};

// Blends four ARGB words by the weights of (F, G). The channels are summed in
// two packed lanes (red and blue, alpha and green), each channel in 16 bits,
// so that eight times a channel never reaches its neighbour.
inline uint32_t BlendQuarters(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t f, uint32_t g)
{
    const uint8_t* w = kQuarterWeights[f][g];
    constexpr uint32_t kLane = 0x00FF00FFu;
    const uint32_t low = w[0] * (p00 & kLane) + w[1] * (p01 & kLane) + w[2] * (p10 & kLane) + w[3] * (p11 & kLane);
    const uint32_t high = w[0] * ((p00 >> 8) & kLane) + w[1] * ((p01 >> 8) & kLane) + w[2] * ((p10 >> 8) & kLane) +
                          w[3] * ((p11 >> 8) & kLane);
    return ((low >> 3) & kLane) | (((high >> 3) & kLane) << 8);
}

// The quarter of an 8.8 fraction: 0 to 4.
inline uint32_t Quarter(int32_t offset)
{
    return ((static_cast<uint32_t>(offset) & 255u) * 4u + 128u) >> 8;
}

// How displaced columns are kept on the raster: the texture-aligned kernels
// read the first column below 0 and the last one from width − 2 on, without
// filtering; the interactive kernels clamp to the raster and filter inside.
enum class ColumnRule { Table, Clamp };

// The displaced, possibly filtered pixel of face pixel (x, y) with offsets
// (dx, dy) limited to `limit` pixels.
inline uint32_t DisplacedPixel(const FaceRaster& raster, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t limit,
                               bool bilerp, ColumnRule rule)
{
    const int32_t bound = limit * 256;
    dx = std::clamp(dx, -bound, bound);
    dy = std::clamp(dy, -bound, bound);
    const int32_t width = static_cast<int32_t>(raster.Width());
    const int32_t height = static_cast<int32_t>(raster.Height());
    int32_t c = x + (dx >> 8);
    const int32_t r = std::clamp(y + (dy >> 8), 0, height - 1);
    bool filter = bilerp;
    if (c < 0) {
        c = 0;
        filter = false;
    } else if (c >= width - 2) {
        c = rule == ColumnRule::Table ? width - 1 : std::min(c, width - 1);
        filter = false;
    }
    const uint32_t* row = raster.Row(static_cast<uint32_t>(r));
    if (!filter)
        return row[c];
    const uint32_t* below = raster.Row(static_cast<uint32_t>(std::min(r + 1, height - 1)));
    return BlendQuarters(row[c], row[c + 1], below[c], below[c + 1], Quarter(dy), Quarter(dx));
}

// Whether a region can be walked on this raster and destination.
inline bool CanWalk(const WaterRLERegion& region, const FaceRaster& raster, bool needsDestination)
{
    const uint64_t size = region.RegionSize();
    return size > 0 && !raster.IsEmpty() && (!needsDestination || raster.DestinationBits()) &&
           region.XInFace() + size <= raster.Width() && region.YInFace() + size <= raster.Height();
}

// The walk every kernel shares: rows outside the blocks and runs without
// water are copied from the face raster to the destination; each water pixel
// is read displaced by offsets(x, y, dx, dy) (face coordinates, 8.8).
template <class Offsets>
void WalkRegion(const WaterRLERegion& region, FaceRaster& raster, ColumnRule rule, Offsets&& offsets)
{
    if (!CanWalk(region, raster, true))
        return;
    const uint32_t size = region.RegionSize();
    const uint32_t xFace = region.XInFace();
    const uint32_t xSlice = region.XInSlice();
    const uint32_t yFace = region.YInFace();
    const uint32_t ySlice = region.YInSlice();
    const bool bilerp = region.Bilerp();
    const auto copyRow = [&](uint32_t row) {
        std::memcpy(raster.DestinationRow(ySlice + row) + xSlice, raster.Row(yFace + row) + xFace, size * 4u);
    };
    uint32_t row = 0;
    for (const WaterLineBlock& block : region.GetLineBlocks()) {
        for (const uint32_t first = block.firstRowInSlice - ySlice; row < first; ++row)
            copyRow(row);
        for (const WaterLine& line : block.lines) {
            const int32_t y = static_cast<int32_t>(yFace + row);
            uint32_t* destination = raster.DestinationRow(ySlice + row) + xSlice;
            const uint32_t* source = raster.Row(yFace + row);
            int32_t x = static_cast<int32_t>(xFace);
            for (const WaterRun& run : line.runs) {
                const int32_t count = run.count;
                const int32_t limit = run.value & 0x3f;
                if (limit == 0) {
                    std::memcpy(destination, source + x, static_cast<size_t>(count) * 4u);
                } else {
                    for (int32_t i = 0; i < count; ++i) {
                        int32_t dx = 0;
                        int32_t dy = 0;
                        offsets(x + i, y, dx, dy);
                        destination[i] = DisplacedPixel(raster, x + i, y, dx, dy, limit, bilerp, rule);
                    }
                }
                destination += count;
                x += count;
            }
            ++row;
        }
    }
    for (; row < size; ++row)
        copyRow(row);
}

} // namespace tavik::water
