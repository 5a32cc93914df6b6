#pragma once

#include <cstdint>
#include <vector>

namespace oxa {
class Frustum;
class Serializer;
} // namespace oxa

namespace tavik {

class FacePoint;
class FacePointHolder;
class FaceRaster;
class InteractiveOffsetProvider;
class WaterBottomTable;
class WaterMaskReader;
class WaterSideTables;

// One run of equal mask bytes along a row: the low six bits of the value are
// how far (in pixels) a water pixel may move; 0 is no water.
struct WaterRun {
    int8_t count;
    int8_t value;
};

// The runs of one row; together they cover the region's width.
struct WaterLine {
    std::vector<WaterRun> runs;
};

// Consecutive rows that hold water, one line per row.
struct WaterLineBlock {
    uint32_t firstRowInSlice = 0;
    uint32_t firstRowInFace = 0;
    std::vector<WaterLine> lines;
};

// A square block of a slice, with its water rows run-length coded. Drawing
// walks the rows: rows outside the blocks and runs without water are copied,
// water pixels are read displaced by the offsets of a provider.
class WaterRLERegion {
public:
    // Regions are coded with signed-byte run counts.
    static constexpr uint32_t kMaxSize = 127;

    WaterRLERegion() = default;
    virtual ~WaterRLERegion() = default;

    bool IsUsed() const { return m_Used; }
    uint32_t RegionSize() const { return m_Size; }
    void SetStartTextureCoordsInSlice(uint32_t x, uint32_t y)
    {
        m_XInSlice = x;
        m_YInSlice = y;
    }
    void GetStartTextureCoordsInSlice(uint32_t& x, uint32_t& y) const
    {
        x = m_XInSlice;
        y = m_YInSlice;
    }
    void SetStartTextureCoordsInFace(uint32_t x, uint32_t y)
    {
        m_XInFace = x;
        m_YInFace = y;
    }
    void GetStartTextureCoordsInFace(uint32_t& x, uint32_t& y) const
    {
        x = m_XInFace;
        y = m_YInFace;
    }
    uint32_t XInFace() const { return m_XInFace; }
    uint32_t YInFace() const { return m_YInFace; }
    uint32_t XInSlice() const { return m_XInSlice; }
    uint32_t YInSlice() const { return m_YInSlice; }
    void SetSubSliceCoords(uint32_t row, uint32_t column)
    {
        m_CellRow = row;
        m_CellColumn = column;
        m_HasCell = true;
    }
    void GetSubSliceCoords(uint32_t& row, uint32_t& column) const
    {
        row = m_CellRow;
        column = m_CellColumn;
    }
    // Whether the region starts at a cell of its slice's cell table.
    bool HasCell() const { return m_HasCell; }
    const std::vector<WaterLineBlock>& GetLineBlocks() const { return m_Blocks; }
    bool Bilerp() const { return m_Bilerp; }
    void Bilerp(bool bilerp) { m_Bilerp = bilerp; }

    // Writes the region (reading goes through the face, which checks it).
    void Serialize(oxa::Serializer& serializer);
    // Reads one region of the slice that `reader` stands at; throws the
    // reader's exception when the region does not fit.
    void Read(WaterMaskReader& reader);
    // Run-length codes size × size mask bytes starting at `bytes`, rows
    // `stride` bytes apart, at the coordinates set before. False, and a
    // cleared region, when no row holds water.
    bool CompileFromRasterData(const uint8_t* bytes, uint32_t size, uint32_t stride);
    void Clear();

    // The four corners: (yf + 1, xf), (yf + 1, xf + 1), (yf, xf + 1), (yf, xf)
    // in regions of `regionSize` on the face.
    void Init(FacePointHolder* holder, uint32_t regionSize);
    // Visible while one of its corners is not culled.
    bool IsVisible(const oxa::Frustum& frustum) const;

    // The walk without displacement.
    void CopyRegion(FaceRaster& raster) const;
    // The kernels: texture-aligned on the bottom face, texture-aligned on a
    // side face (level table in use), interactive, and interactive plus the
    // bottom table.
    void Draw(FaceRaster& raster, const WaterBottomTable& table) const;
    void Draw(FaceRaster& raster, const WaterSideTables& tables) const;
    void Draw(FaceRaster& raster, const InteractiveOffsetProvider& provider) const;
    void Draw(FaceRaster& raster, const InteractiveOffsetProvider& provider, const WaterBottomTable& table) const;

    // Paints the runs into the destination (`bits`, `pitch` bytes a row, at
    // the region's slice coordinates): grey (value, or the run's mask value
    // when value is 0) shifted left by four, alpha 255.
    void Mark(uint8_t* bits, uint32_t pitch, uint8_t value) const;
    // Makes the water opaque in the face raster: the rows before the first
    // block and the rows of the blocks.
    void AssignReflectionTransparency(bool bottom, FaceRaster& raster, float edge, float horizon) const;

private:
    bool m_Used = false;
    uint32_t m_Size = 0;
    uint32_t m_XInSlice = 0;
    uint32_t m_YInSlice = 0;
    uint32_t m_XInFace = 0;
    uint32_t m_YInFace = 0;
    uint32_t m_CellRow = 0;
    uint32_t m_CellColumn = 0;
    bool m_HasCell = false;
    std::vector<WaterLineBlock> m_Blocks;
    FacePoint* m_Corners[4] = {nullptr, nullptr, nullptr, nullptr};
    bool m_Bilerp = false;
};

} // namespace tavik
