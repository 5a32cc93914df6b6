/*
 * Stores one square region of a water mask as run-length coded rows and redraws that region of a
 * cube face from them. The rows come from Read, which checks stored data, or from
 * CompileFromRasterData, which codes raw mask bytes; consecutive coded rows form a block. The Draw
 * overloads differ in where a pixel's offset comes from: each hands WalkRegion a small function
 * giving dx and dy, or falls back to CopyRegion when its offsets do not fit. Positions are held
 * twice, because the raster is addressed by face position and the destination by slice position.
 */
#include <ozm_tavik/WaterRLERegion.h>

#include "WaterKernels.h"
#include "WaterMaskReader.h"

#include <ozm_tavik/InteractiveWaterOffsetProvider.h>
#include <ozm_tavik/WaterFacePoint.h>
#include <ozm_tavik/WaterOffsetTables.h>

#include <base/Serializer.h>

namespace tavik {

using water::ColumnRule;
using water::WalkRegion;

// The field order here is the one Read expects, so the two must change together. A block's row in
// the face is not written, as Read derives it from the region's position.
void WaterRLERegion::Serialize(oxa::Serializer& serializer)
{
    if (!serializer.IsWriting())
        return;
    serializer.Serialize(m_XInFace);
    serializer.Serialize(m_YInFace);
    serializer.Serialize(m_XInSlice);
    serializer.Serialize(m_YInSlice);
    serializer.Serialize(m_Size);
    uint32_t blockCount = static_cast<uint32_t>(m_Blocks.size());
    serializer.Serialize(blockCount);
    for (WaterLineBlock& block : m_Blocks) {
        uint32_t lineCount = static_cast<uint32_t>(block.lines.size());
        serializer.Serialize(block.firstRowInSlice);
        serializer.Serialize(lineCount);
        for (WaterLine& line : block.lines) {
            uint32_t runCount = static_cast<uint32_t>(line.runs.size());
            serializer.Serialize(runCount);
            for (WaterRun& run : line.runs) {
                signed char count = run.count;
                signed char value = run.value;
                serializer.Serialize(count);
                serializer.Serialize(value);
            }
        }
    }
}

void WaterRLERegion::Read(WaterMaskReader& reader)
{
    m_XInFace = reader.ReadU32();
    m_YInFace = reader.ReadU32();
    m_XInSlice = reader.ReadU32();
    m_YInSlice = reader.ReadU32();
    m_Size = reader.ReadU32();
    const uint32_t blockCount = reader.ReadU32();
    // A full row may be a single run, and run counts are signed bytes, so the side may not exceed
    // what such a byte holds.
    reader.Check(m_Size >= 1 && m_Size <= kMaxSize, "a region size is not between 1 and 127");
    // The sums are made in 64 bits: in 32 bits a start of 4294967295 plus a size of 1 would wrap
    // to 0 and pass.
    reader.Check(uint64_t{m_XInSlice} + m_Size <= reader.sliceWidth &&
                     uint64_t{m_YInSlice} + m_Size <= reader.sliceHeight,
                 "a region leaves its slice");
    // The face position must follow from the slice's place in the face: in slice column 1 of width
    // 256, a region at x 64 has to state 320.
    reader.Check(uint64_t{reader.sliceColumn} * reader.sliceWidth + m_XInSlice == m_XInFace &&
                     uint64_t{reader.sliceRow} * reader.sliceHeight + m_YInSlice == m_YInFace,
                 "a region's face position does not match its slice position");
    reader.Check(blockCount <= m_Size, "a region's block count does not fit the region");
    // A block begins with two 32-bit numbers, hence 8 bytes each; the count is checked before
    // memory is reserved for it.
    reader.RequireRecords(blockCount, 8, "a region has more blocks than the data holds");
    m_Blocks.clear();
    m_Blocks.reserve(blockCount);
    uint32_t nextRow = 0; // the first region row a block may start at
    for (uint32_t b = 0; b < blockCount; ++b) {
        WaterLineBlock block;
        block.firstRowInSlice = reader.ReadU32();
        const uint32_t lineCount = reader.ReadU32();
        // Blocks may touch but not overlap. This also keeps the subtraction below from wrapping
        // under zero.
        reader.Check(block.firstRowInSlice >= m_YInSlice + nextRow, "a block starts outside its region or out of order");
        const uint32_t first = block.firstRowInSlice - m_YInSlice;
        reader.Check(lineCount >= 1 && uint64_t{first} + lineCount <= m_Size, "a block's lines leave its region");
        reader.RequireRecords(lineCount, 4, "a block has more lines than the data holds");
        block.firstRowInFace = m_YInFace + first;
        block.lines.resize(lineCount);
        for (WaterLine& line : block.lines) {
            const uint32_t runCount = reader.ReadU32();
            reader.Check(runCount >= 1 && runCount <= m_Size, "a line's run count does not fit the region");
            reader.RequireRecords(runCount, 2, "a line has more runs than the data holds");
            line.runs.resize(runCount);
            uint32_t covered = 0;
            for (WaterRun& run : line.runs) {
                run.count = reader.ReadI8();
                run.value = reader.ReadI8();
                reader.Check(run.count > 0, "a run count is not positive");
                covered += static_cast<uint32_t>(run.count);
            }
            // Mark advances its pointer by the run counts alone, so runs longer than the row would
            // carry it out of the region.
            reader.Check(covered == m_Size, "a line's runs do not fill its row");
        }
        nextRow = first + lineCount;
        m_Blocks.push_back(std::move(block));
    }
    m_Used = true;
}

// Takes one byte per mask pixel, with rows stride bytes apart. The region's slice and face
// positions must be set beforehand, since the blocks take their first rows from them. Returns
// false and leaves the region empty when no row holds a value above 0.
bool WaterRLERegion::CompileFromRasterData(const uint8_t* bytes, uint32_t size, uint32_t stride)
{
    Clear();
    if (!bytes || size == 0 || size > kMaxSize)
        return false;
    m_Size = size;
    bool inBlock = false;
    for (uint32_t row = 0; row < size; ++row) {
        const uint8_t* line = bytes + static_cast<size_t>(row) * stride;
        bool water = false;
        WaterLine coded;
        for (uint32_t x = 0; x < size;) {
            uint32_t count = 1;
            // Codes equal neighbours as one run: the row 0 0 3 3 3 0 becomes (2, 0), (3, 3), (1,
            // 0). Dry pixels are coded too, so the runs of a kept row add up to size.
            while (x + count < size && line[x + count] == line[x])
                ++count;
            // The byte is read as signed, so values from 128 up count as negative and do not make
            // the row a water row.
            water = water || static_cast<int8_t>(line[x]) > 0;
            coded.runs.push_back({static_cast<int8_t>(count), static_cast<int8_t>(line[x])});
            x += count;
        }
        // A row without water is dropped and closes the block. Water in rows 2, 3 and 6 gives a
        // block of two lines at 2 and a block of one line at 6.
        if (!water) {
            inBlock = false;
            continue;
        }
        if (!inBlock) {
            WaterLineBlock block;
            block.firstRowInSlice = m_YInSlice + row;
            block.firstRowInFace = m_YInFace + row;
            m_Blocks.push_back(std::move(block));
            inBlock = true;
        }
        m_Blocks.back().lines.push_back(std::move(coded));
    }
    if (m_Blocks.empty()) {
        Clear();
        return false;
    }
    m_Used = true;
    return true;
}

// The positions in slice and face are kept, because CompileFromRasterData clears first and then
// builds on them.
void WaterRLERegion::Clear()
{
    m_Blocks.clear();
    m_Used = false;
    m_Size = 0;
}

void WaterRLERegion::Init(FacePointHolder* holder, uint32_t regionSize)
{
    if (!holder || regionSize == 0)
        return;
    // Regions lie on a grid of regionSize, so the division gives grid indices: x 128 with size 64
    // is column 2, and its corners lie in columns 2 and 3. The four points are stored in order
    // round the square.
    const uint32_t xf = m_XInFace / regionSize;
    const uint32_t yf = m_YInFace / regionSize;
    m_Corners[0] = holder->GetPoint(yf + 1, xf);
    m_Corners[1] = holder->GetPoint(yf + 1, xf + 1);
    m_Corners[2] = holder->GetPoint(yf, xf + 1);
    m_Corners[3] = holder->GetPoint(yf, xf);
}

bool WaterRLERegion::IsVisible(const oxa::Frustum& frustum) const
{
    return FacePoint::MayBeInView(m_Corners, frustum);
}

void WaterRLERegion::CopyRegion(FaceRaster& raster) const
{
    // The last argument is true here, where destination rows are written, and false in
    // AssignReflectionTransparency, which touches the raster alone.
    if (!water::CanWalk(*this, raster, true))
        return;
    // Copies the whole square, including the rows that no block covers.
    for (uint32_t row = 0; row < m_Size; ++row)
        std::memcpy(raster.DestinationRow(m_YInSlice + row) + m_XInSlice, raster.Row(m_YInFace + row) + m_XInFace,
                    m_Size * 4u);
}

// One table serves both axes, indexed by the pixel's column and row in the face, so it has to
// reach the larger of the two face sides.
void WaterRLERegion::Draw(FaceRaster& raster, const WaterBottomTable& table) const
{
    // The table covers the face it was built for; another face size is copied.
    if (table.Size() < raster.Width() || table.Size() < raster.Height())
        return CopyRegion(raster);
    const int16_t* offsets = table.Data();
    WalkRegion(*this, raster, ColumnRule::Table, [offsets](int32_t x, int32_t y, int32_t& dx, int32_t& dy) {
        dx = offsets[x];
        dy = offsets[y];
    });
}

void WaterRLERegion::Draw(FaceRaster& raster, const WaterSideTables& tables) const
{
    if (tables.Size() < raster.Width() || tables.Size() < raster.Height())
        return CopyRegion(raster);
    const int16_t* columns = tables.Columns();
    const int16_t* rows = tables.Rows();
    WalkRegion(*this, raster, ColumnRule::Table, [columns, rows](int32_t x, int32_t y, int32_t& dx, int32_t& dy) {
        dx = columns[x];
        dy = rows[y];
    });
}

namespace {

// The interactive offsets are those of the region rasterised last.
bool MatchesOffsets(const WaterRLERegion& region, const InteractiveOffsetProvider& provider)
{
    // The buffer holds a single region at a time, so both the position and the size must fit
    // before it is indexed.
    return provider.OffsetBuffer() && region.RegionSize() <= InteractiveOffsetProvider::kRegionSize &&
           region.XInFace() == provider.LastRegionX() && region.YInFace() == provider.LastRegionY();
}

} // namespace

void WaterRLERegion::Draw(FaceRaster& raster, const InteractiveOffsetProvider& provider) const
{
    if (!MatchesOffsets(*this, provider))
        return CopyRegion(raster);
    const int32_t* buffer = provider.OffsetBuffer();
    const int32_t x0 = static_cast<int32_t>(m_XInFace);
    const int32_t y0 = static_cast<int32_t>(m_YInFace);
    constexpr int32_t kSide = InteractiveOffsetProvider::kRegionSize;
    WalkRegion(*this, raster, ColumnRule::Clamp, [=](int32_t x, int32_t y, int32_t& dx, int32_t& dy) {
        // The buffer holds dx, dy pairs in rows of kSide pairs, even for a smaller region. The
        // pixel 3 to the right of and 2 below the region's corner is at 2 * (2 * kSide + 3).
        const int32_t* pair = buffer + 2 * ((y - y0) * kSide + (x - x0));
        dx = pair[0];
        dy = pair[1];
    });
}

void WaterRLERegion::Draw(FaceRaster& raster, const InteractiveOffsetProvider& provider,
                          const WaterBottomTable& table) const
{
    // Both sources must fit, because their offsets are added for each pixel.
    if (!MatchesOffsets(*this, provider) || table.Size() < raster.Width() || table.Size() < raster.Height())
        return CopyRegion(raster);
    const int32_t* buffer = provider.OffsetBuffer();
    const int16_t* offsets = table.Data();
    const int32_t x0 = static_cast<int32_t>(m_XInFace);
    const int32_t y0 = static_cast<int32_t>(m_YInFace);
    constexpr int32_t kSide = InteractiveOffsetProvider::kRegionSize;
    WalkRegion(*this, raster, ColumnRule::Clamp, [=](int32_t x, int32_t y, int32_t& dx, int32_t& dy) {
        const int32_t* pair = buffer + 2 * ((y - y0) * kSide + (x - x0));
        dx = pair[0] + offsets[x];
        dy = pair[1] + offsets[y];
    });
}

// Paints the coded rows in grey for viewing the mask. A value of 0 shows each run by its own
// value; any other value paints all runs alike.
void WaterRLERegion::Mark(uint8_t* bits, uint32_t pitch, uint8_t value) const
{
    if (!bits)
        return;
    for (const WaterLineBlock& block : m_Blocks) {
        uint32_t y = block.firstRowInSlice;
        for (const WaterLine& line : block.lines) {
            // The pitch counts bytes, while m_XInSlice is added after the cast and so counts
            // pixels.
            uint32_t* destination = reinterpret_cast<uint32_t*>(bits + static_cast<size_t>(y) * pitch) + m_XInSlice;
            for (const WaterRun& run : line.runs) {
                // A run value of 5 becomes grey 0x50 and the pixel 0xFF505050. The mask keeps the
                // shifted value in one byte, so 16 turns to 0.
                const uint32_t grey = (static_cast<uint32_t>(value ? value : static_cast<uint8_t>(run.value)) << 4) & 0xFFu;
                const uint32_t pixel = 0xFF000000u | (grey << 16) | (grey << 8) | grey;
                for (int32_t i = 0; i < run.count; ++i)
                    *destination++ = pixel;
            }
            ++y;
        }
    }
}

void WaterRLERegion::AssignReflectionTransparency(bool, FaceRaster& raster, float, float) const
{
    // The loop below looks at the first block, so a region without blocks has to leave here.
    if (m_Blocks.empty() || !water::CanWalk(*this, raster, false))
        return;
    const auto opaque = [&raster](uint32_t y, uint32_t x, uint32_t count) {
        uint32_t* pixel = raster.Row(y) + x;
        for (uint32_t i = 0; i < count; ++i)
            pixel[i] |= 0xFF000000u;
    };
    // Rows above the first block get full alpha across the whole width; the coded rows follow
    // below. The colour bits stay as they are.
    for (uint32_t y = m_YInFace; y < m_Blocks.front().firstRowInFace; ++y)
        opaque(y, m_XInFace, m_Size);
    for (const WaterLineBlock& block : m_Blocks) {
        uint32_t y = block.firstRowInFace;
        for (const WaterLine& line : block.lines) {
            uint32_t covered = 0;
            for (const WaterRun& run : line.runs)
                covered += run.count > 0 ? static_cast<uint32_t>(run.count) : 0u;
            // The length is capped at the region's side, so the write stays in its row whatever
            // the runs add up to.
            opaque(y++, m_XInFace, std::min(covered, m_Size));
        }
    }
}

} // namespace tavik
