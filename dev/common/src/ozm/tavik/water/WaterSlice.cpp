/*
 * Draws the water of one slice of a cube face from its mask regions. The regions come from Read or
 * CompileFromRasterData, and Init then ties the slice to the face raster and its grid of cells.
 * Draw creates the dynamic texture when needed, makes sure the source pictures of this slice and
 * its neighbours are in the raster, and fills the texture: visible regions through the offset
 * provider, the rest as plain copies. m_RasterPending and m_NeighboursCopied record which copies
 * are still due, and DeInit sets them back so that the slice can be set up again.
 */
#include <ozm_tavik/WaterSlice.h>

#include "WaterMaskReader.h"
#include "WaterTextureLock.h"

#include <ozm_tavik/OffsetProvider.h>
#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/WaterFace.h>
#include <ozm_tavik/WaterFacePoint.h>
#include <ozm_tavik/WaterRaster.h>

#include <orvo/Texture.h>

#include <base/Serializer.h>

#include <algorithm>
#include <cstring>

namespace tavik {

using water::TextureLock;

WaterSlice::WaterSlice()
{
    m_UpdateSlot.Set(this, &WaterSlice::OnTextureUpdate);
}

WaterSlice::~WaterSlice() = default;

// The order of the fields is the one Read takes them in, with the regions last.
void WaterSlice::Serialize(oxa::Serializer& serializer)
{
    if (!serializer.IsWriting())
        return;
    uint32_t regionCount = static_cast<uint32_t>(m_Regions.size());
    serializer.Serialize(m_SliceRow);
    serializer.Serialize(m_SliceColumn);
    serializer.Serialize(m_Width);
    serializer.Serialize(m_Height);
    serializer.Serialize(regionCount);
    for (const std::unique_ptr<WaterRLERegion>& region : m_Regions)
        region->Serialize(serializer);
}

void WaterSlice::Read(WaterMaskReader& reader)
{
    m_SliceRow = reader.ReadU32();
    m_SliceColumn = reader.ReadU32();
    m_Width = reader.ReadU32();
    m_Height = reader.ReadU32();
    const uint32_t regionCount = reader.ReadU32();
    reader.Check(m_SliceRow < reader.sliceRows && m_SliceColumn < reader.sliceColumns,
                 "a slice lies outside the face's slicing");
    // Slice sizes come from a whole division of the face: 1024 pixels in 4 columns give 256.
    reader.Check(m_Width == reader.faceWidth / reader.sliceColumns && m_Height == reader.faceHeight / reader.sliceRows,
                 "a slice's size does not match the face's slicing");
    // A region covers at least one pixel of the slice.
    reader.Check(uint64_t{regionCount} <= uint64_t{m_Width} * m_Height, "a slice has more regions than pixels");
    // A region begins with six 32-bit numbers, hence at least 24 bytes each.
    reader.RequireRecords(regionCount, 24, "a slice has more regions than the data holds");
    // The regions check their own positions against these values, so they must be set before the
    // first region is read.
    reader.sliceRow = m_SliceRow;
    reader.sliceColumn = m_SliceColumn;
    reader.sliceWidth = m_Width;
    reader.sliceHeight = m_Height;
    m_Regions.clear();
    for (uint32_t i = 0; i < regionCount; ++i) {
        auto region = std::make_unique<WaterRLERegion>();
        region->Read(reader);
        m_Regions.push_back(std::move(region));
    }
    m_Used = !m_Regions.empty();
}

// The slice's row and column must be set beforehand, since the regions' face positions are built
// from them. Returns false when no region holds water.
bool WaterSlice::CompileFromRasterData(const uint8_t* bytes, uint32_t width, uint32_t height, uint32_t stride,
                                       uint32_t regionSize)
{
    m_Regions.clear();
    m_Used = false;
    m_Width = width;
    m_Height = height;
    if (!bytes || regionSize == 0 || regionSize > WaterRLERegion::kMaxSize)
        return false;
    // Regions that would cross the slice's edge are left out: a width of 200 with regions of 64
    // gives 3 columns, and the last 8 pixels have none.
    for (uint32_t r = 0; (r + 1) * regionSize <= height; ++r) {
        for (uint32_t c = 0; (c + 1) * regionSize <= width; ++c) {
            auto region = std::make_unique<WaterRLERegion>();
            const uint32_t x = c * regionSize;
            const uint32_t y = r * regionSize;
            region->SetStartTextureCoordsInSlice(x, y);
            // In slice column 2 of width 256, a region at x 64 starts at face column 576.
            region->SetStartTextureCoordsInFace(x + m_SliceColumn * width, y + m_SliceRow * height);
            // A region without water returns false and is dropped, so its place shows later as an
            // empty cell.
            if (region->CompileFromRasterData(bytes + static_cast<size_t>(y) * stride + x, regionSize, stride))
                m_Regions.push_back(std::move(region));
        }
    }
    m_Used = !m_Regions.empty();
    return m_Used;
}

void WaterSlice::Init(FacePointHolder* holder, uint32_t sliceHeight, FaceRaster* raster, FaceType type)
{
    m_Raster = raster;
    m_FaceType = type;
    m_Corners.clear();
    // Every cell starts as empty, and the loop over the regions below clears those that have one.
    // Draw copies the empty cells unchanged.
    std::memset(m_EmptyCells, 1, sizeof(m_EmptyCells));
    if (m_Regions.empty())
        return;
    // The first region's size stands for all of them and sets the cell grid.
    m_RegionSize = m_Regions.front()->RegionSize();
    if (m_RegionSize == 0)
        return;
    // The grid is limited to the fixed cell array. A region beyond it gets no cell, and Draw
    // copies it by itself when it is out of view.
    m_CellsPerSide = static_cast<uint8_t>(std::min<uint32_t>(m_Width / m_RegionSize, kMaxCellsPerSide));
    if (holder) {
        // Takes the points on the slice's left and right edges at each region row. With a height
        // of 256 and regions of 64 that is five rows, so ten points; slice row 1 starts at point
        // row 4.
        const uint32_t r0 = sliceHeight * m_SliceRow / m_RegionSize;
        const uint32_t c0 = m_SliceColumn * m_Width / m_RegionSize;
        const uint32_t c1 = m_Width * (m_SliceColumn + 1) / m_RegionSize;
        for (uint32_t i = 0; i <= sliceHeight / m_RegionSize; ++i) {
            m_Corners.push_back(holder->GetPoint(r0 + i, c0));
            m_Corners.push_back(holder->GetPoint(r0 + i, c1));
        }
    }
    for (const std::unique_ptr<WaterRLERegion>& region : m_Regions) {
        region->Init(holder, m_RegionSize);
        region->Bilerp(m_Bilerp);
        const uint32_t x = region->XInSlice();
        const uint32_t y = region->YInSlice();
        // Just a region lying exactly on the grid may claim a cell, because a cell is copied as
        // one whole square.
        if (x % m_RegionSize == 0 && y % m_RegionSize == 0 && x / m_RegionSize < m_CellsPerSide &&
            y / m_RegionSize < m_CellsPerSide) {
            m_EmptyCells[y / m_RegionSize][x / m_RegionSize] = 0;
            region->SetSubSliceCoords(y / m_RegionSize, x / m_RegionSize);
        }
    }
}

bool WaterSlice::IsVisible(const oxa::Frustum& frustum) const
{
    return FacePoint::MayBeInView(m_Corners, frustum);
}

void WaterSlice::Draw(OffsetProvider* provider, FaceRaster* raster, const oxa::Frustum& frustum)
{
    if (!m_Destination)
        AllocDynamicSlice();
    // Without a dynamic texture there is nothing to draw into.
    if (!m_Destination || !raster || raster->IsEmpty() || m_RegionSize == 0)
        return;
    // Must come before drawing, as the regions read their pixels from the raster.
    if (m_RasterPending)
        CopyToRaster(true);
    // This slice may already have been copied by a neighbour, which does not bring in the pixels
    // around it. The neighbours are then still due here.
    if (!m_NeighboursCopied)
        CopyNeighborSlices();
    TextureLock lock(m_Destination.Get(), m_Width, m_Height, false);
    if (!lock.Bits())
        return;
    // The raster writes through this pointer while the lock is held; it is taken back at the end
    // because the raster lives on after the lock.
    raster->SetDestination(lock.Bits(), lock.Pitch());
    uint8_t cells[kMaxCellsPerSide][kMaxCellsPerSide];
    // Works on a copy, since the cells of regions out of view are added for this draw alone.
    std::memcpy(cells, m_EmptyCells, sizeof(cells));
    for (const std::unique_ptr<WaterRLERegion>& region : m_Regions) {
        if (region->IsVisible(frustum)) {
            if (provider)
                provider->Update(region.get(), raster);
        } else if (region->HasCell()) {
            uint32_t row = 0;
            uint32_t column = 0;
            region->GetSubSliceCoords(row, column);
            // Marked rather than copied at once, so that it can join its neighbours in one wider
            // copy below.
            cells[row][column] = 1;
        } else {
            region->CopyRegion(*raster);
        }
    }
    // Whole runs of marked cells along a row go in one copy per pixel row.
    const uint32_t size = m_RegionSize;
    const uint32_t rasterX = m_SliceColumn * m_Width;
    const uint32_t rasterY = m_SliceRow * m_Height;
    for (uint32_t i = 0; i < m_CellsPerSide; ++i) {
        for (uint32_t j = 0; j < m_CellsPerSide;) {
            if (!cells[i][j]) {
                ++j;
                continue;
            }
            uint32_t end = j;
            // With regions of 64, a row of cells 0 1 1 0 1 gives one copy of 128 pixels at 64 and
            // one of 64 pixels at 256.
            while (end < m_CellsPerSide && cells[i][end])
                ++end;
            const uint32_t width = (end - j) * size;
            const uint32_t x = rasterX + j * size;
            if (x + width <= raster->Width()) {
                for (uint32_t k = 0; k < size; ++k) {
                    const uint32_t y = rasterY + i * size + k;
                    // The number of cell rows was taken from the slice's width, so a lower slice
                    // has to stop at its own height.
                    if (y >= raster->Height() || i * size + k >= m_Height)
                        break;
                    std::memcpy(lock.Row(i * size + k) + j * size, raster->Row(y) + x, width * 4u);
                }
            }
            j = end;
        }
    }
    raster->SetDestination(nullptr, 0);
}

void WaterSlice::Mark(uint8_t value)
{
    TextureLock lock(m_Destination.Get(), m_Width, m_Height, true);
    if (!lock.Bits())
        return;
    for (const std::unique_ptr<WaterRLERegion>& region : m_Regions)
        region->Mark(lock.Bits(), lock.Pitch(), value);
}

void WaterSlice::AssignReflectionTransparency(bool bottom, FaceRaster* raster, float edge, float horizon)
{
    // Until the source picture is in the raster, alpha set now would be overwritten by
    // CopyToRaster. The request is kept instead, a later one replacing it, and
    // ApplyPendingTransparency carries it out after the copy.
    if (m_RasterPending || !raster) {
        m_PendingTransparency = true;
        m_PendingBottom = bottom;
        m_PendingEdge = edge;
        m_PendingHorizon = horizon;
        return;
    }
    for (const std::unique_ptr<WaterRLERegion>& region : m_Regions)
        region->AssignReflectionTransparency(bottom, *raster, edge, horizon);
}

void WaterSlice::ApplyPendingTransparency()
{
    if (!m_PendingTransparency || !m_Raster)
        return;
    m_PendingTransparency = false;
    for (const std::unique_ptr<WaterRLERegion>& region : m_Regions)
        region->AssignReflectionTransparency(m_PendingBottom, *m_Raster, m_PendingEdge, m_PendingHorizon);
}

void WaterSlice::Bilerp(bool bilerp)
{
    // Kept in the slice as well, because Init hands the setting to the regions again.
    m_Bilerp = bilerp;
    for (const std::unique_ptr<WaterRLERegion>& region : m_Regions)
        region->Bilerp(bilerp);
}

void WaterSlice::SetSourceTexture(orvo::Texture* texture)
{
    m_Source = texture;
}

void WaterSlice::SetDestinationTexture(orvo::Texture* texture)
{
    m_Destination = texture;
}

orvo::Texture* WaterSlice::GetSourceTexture() const
{
    return m_Source.Get();
}

orvo::Texture* WaterSlice::GetDestinationTexture() const
{
    return m_Destination.Get();
}

// Refills the picture with the still image from the raster, without any offsets; the next Draw
// puts the moving water back.
void WaterSlice::OnTextureUpdate(orvo::Texture* texture)
{
    if (!m_Raster || m_Raster->IsEmpty())
        return;
    TextureLock lock(texture, m_Width, m_Height, false);
    if (!lock.Bits())
        return;
    const uint32_t x = m_SliceColumn * m_Width;
    const uint32_t y = m_SliceRow * m_Height;
    // The slice must lie wholly inside the raster, as the loop copies full rows.
    if (x + m_Width > m_Raster->Width() || y + m_Height > m_Raster->Height())
        return;
    for (uint32_t row = 0; row < m_Height; ++row)
        std::memcpy(lock.Row(row), m_Raster->Row(y + row) + x, m_Width * 4u);
}

// Brings the slice's source picture into the face raster as ARGB. With withNeighbours set it goes
// on to the slices around it; they are copied without that flag, which keeps the copying from
// spreading over the whole box.
void WaterSlice::CopyToRaster(bool withNeighbours)
{
    if (!m_Raster || m_Raster->IsEmpty())
        return;
    const uint32_t x = m_SliceColumn * m_Raster->SliceWidth();
    const uint32_t y = m_SliceRow * m_Raster->SliceHeight();
    if (m_Source && x + m_Width <= m_Raster->Width() && y + m_Height <= m_Raster->Height()) {
        TextureLock lock(m_Source.Get(), m_Width, m_Height, true);
        if (lock.Bits()) {
            // The raster holds ARGB, as the slice's dynamic picture does; a
            // source with red in its low bits (as a decoder may give a
            // picture) is turned round, or the water would show it with red
            // and blue exchanged.
            const gfx_tools::EnumPixelFormat format = m_Source->GetPixelFormat();
            const bool hasAlpha =
                format == gfx_tools::PIXELFORMAT_ARGB_8888 || format == gfx_tools::PIXELFORMAT_ABGR_8888;
            const bool redLow =
                format == gfx_tools::PIXELFORMAT_ABGR_8888 || format == gfx_tools::PIXELFORMAT_XBGR_8888;
            for (uint32_t row = 0; row < m_Height; ++row) {
                uint32_t* target = m_Raster->Row(y + row) + x;
                std::memcpy(target, lock.Row(row), m_Width * 4u);
                // An ARGB source needs no change after the row copy, so the loop then ends at
                // once.
                for (uint32_t i = 0; i < m_Width && (redLow || !hasAlpha); ++i) {
                    uint32_t pixel = target[i];
                    // Swaps the lowest and the third byte and keeps alpha and green: 0x80112233
                    // becomes 0x80332211.
                    if (redLow)
                        pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
                    // In a format without alpha the top byte carries no meaning, so it is set to
                    // opaque.
                    if (!hasAlpha)
                        pixel |= 0xFF000000u;
                    target[i] = pixel;
                }
            }
        }
    }
    // Cleared even when there was no source or no lock, so the copy is made once until DeInit asks
    // for it again. It must precede the pending transparency, which works on the copied pixels.
    m_RasterPending = false;
    ApplyPendingTransparency();
    if (withNeighbours && !m_NeighboursCopied)
        CopyNeighborSlices();
}

namespace {

// The face met when leaving a face across one of its edges, by face type.
constexpr FaceType kLeftOf[kFaceTypeCount] = {FACE_RIGHT, FACE_LEFT, FACE_BACK, FACE_FRONT, FACE_LEFT, FACE_LEFT};
// These tables are indexed by face type, so their entries must keep the order of the enumeration.
// The entries for FACE_BOTTOM are not reached, as CopyNeighborSlices does not cross that face's
// edges.
constexpr FaceType kRightOf[kFaceTypeCount] = {FACE_LEFT, FACE_RIGHT, FACE_FRONT, FACE_BACK, FACE_LEFT, FACE_LEFT};
constexpr FaceType kAbove[kFaceTypeCount] = {FACE_BOTTOM, FACE_BOTTOM, FACE_BOTTOM, FACE_BOTTOM, FACE_FRONT, FACE_FRONT};
constexpr FaceType kBelow[kFaceTypeCount] = {FACE_TOP, FACE_TOP, FACE_TOP, FACE_TOP, FACE_BACK, FACE_BACK};

} // namespace

// Looks at the eight slices around this one and has those still pending copied to their rasters.
// Across an edge it goes on at the opposite side of the next face: with 4 columns, the slice left
// of column 0 is column 3 of the face in kLeftOf.
void WaterSlice::CopyNeighborSlices()
{
    m_NeighboursCopied = true;
    if (!m_Owner)
        return;
    uint32_t rows = 0;
    uint32_t columns = 0;
    m_Owner->GetSlicing(rows, columns);
    // A type outside the tables is replaced, so the lookups below stay within them.
    const FaceType type = m_FaceType < kFaceTypeCount ? m_FaceType : FACE_BACK;
    for (int32_t dr = -1; dr <= 1; ++dr) {
        for (int32_t dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0)
                continue;
            // Signed and wider than the members, so that -1 stands for a step over the edge
            // instead of wrapping.
            int64_t row = int64_t{m_SliceRow} + dr;
            int64_t column = int64_t{m_SliceColumn} + dc;
            const bool rowOut = row < 0 || row >= rows;
            const bool columnOut = column < 0 || column >= columns;
            // A place beyond two edges at once belongs to no single adjoining face.
            if (rowOut && columnOut)
                continue;
            FaceType face = type;
            if (rowOut || columnOut) {
                if (type == FACE_BOTTOM)
                    continue;
                if (column < 0) {
                    face = kLeftOf[type];
                    column = int64_t{columns} - 1;
                } else if (column >= columns) {
                    face = kRightOf[type];
                    column = 0;
                } else if (row < 0) {
                    face = kAbove[type];
                    row = int64_t{rows} - 1;
                } else {
                    face = kBelow[type];
                    row = 0;
                }
            }
            WaterSlice* neighbour = nullptr;
            // The lookup reaches the other faces. Without it the owner can still give slices of
            // this same face.
            if (WaterSliceLookup* lookup = m_Owner->GetOwner())
                neighbour = lookup->GetSlice(face, static_cast<uint32_t>(row), static_cast<uint32_t>(column));
            else if (face == type)
                neighbour = m_Owner->GetSlice(static_cast<uint32_t>(row), static_cast<uint32_t>(column));
            if (neighbour && neighbour != this && neighbour->IsRasterPending())
                neighbour->CopyToRaster(false);
        }
    }
}

void WaterSlice::AllocDynamicSlice()
{
    if (!m_Cube || m_Destination)
        return;
    // The box makes the dynamic picture first and is then asked for it; a null result leaves the
    // still picture in the material.
    m_Cube->AllocDynamicSlice(m_FaceType, m_SliceRow, m_SliceColumn);
    m_Destination = m_Cube->GetTexture(TextureBox::TEXTURE_DYNAMIC, m_FaceType, m_SliceRow, m_SliceColumn);
    if (!m_Destination)
        return;
    // The slice's picture may be rebuilt (a lost device): it is then drawn
    // again from the face raster.
    if (TextureBoxSliceUpdater::UpdateTextureSignal* signal =
            m_Cube->GetUpdateTextureSignal(m_FaceType, m_SliceRow, m_SliceColumn))
        signal->Connect(m_UpdateSlot);
    // The material is switched last, once the dynamic picture is known to exist.
    m_Cube->SetTextureToMaterial(TextureBox::TEXTURE_DYNAMIC, m_FaceType, m_SliceRow, m_SliceColumn);
}

// Returns the slice to its still picture and drops its textures. The mask regions stay, but Init
// must run again before the slice can use the raster.
void WaterSlice::DeInit()
{
    m_UpdateSlot.Disconnect();
    if (m_Cube && m_Destination) {
        // The material goes back to the still picture before the dynamic one is freed, so it does
        // not refer to a freed slice.
        m_Cube->SetTextureToMaterial(TextureBox::TEXTURE_STATIC, m_FaceType, m_SliceRow, m_SliceColumn);
        m_Cube->FreeDynamicSlice(m_FaceType, m_SliceRow, m_SliceColumn);
    }
    m_Destination = nullptr;
    m_Source = nullptr;
    // Marks both copies as due again, because the next raster will not hold this slice's picture.
    m_RasterPending = true;
    m_NeighboursCopied = false;
    m_Raster = nullptr;
}

void WaterSlice::ForgetCube()
{
    // The box's own signals are gone with it: nothing here may reach it.
    m_Cube = nullptr;
    // With m_Cube null this skips the calls into the box and just drops the textures, the slot and
    // the raster.
    DeInit();
}

} // namespace tavik
