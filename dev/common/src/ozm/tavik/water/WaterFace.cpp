/*
 * Holds the water of one cube face as a list of slices, filled either from a stored mask or from
 * raw raster bytes. Init then ties the slices to a shared point grid and to the face's raster, and
 * until that has succeeded the drawing calls do nothing. For a frame, the offset provider is first
 * updated for this face, the cached culling results are dropped, and the slices inside the frustum
 * are listed or drawn. Slices without water are not kept, so an absent slice is normal.
 */
#include <ozm_tavik/WaterFace.h>

#include "WaterMaskReader.h"

#include <ozm_tavik/OffsetProvider.h>
#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/WaterDiagnostics.h>
#include <ozm_tavik/WaterRaster.h>
#include <ozm_tavik/WaterSliceVisibility.h>

#include <base/FileManager.h>
#include <base/FileStream.h>
#include <base/GenericReader.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

namespace tavik {

namespace {

// The 8-byte header of a binary serialiser stream.
constexpr uint64_t kHeaderSize = 8;
// The fixed part of a face record, and the least a slice record takes.
constexpr uint32_t kFaceRecordSize = 24;
constexpr uint32_t kSliceRecordSize = 20;

} // namespace

WaterFace::~WaterFace() = default;

// A null path is refused like a missing file, with an empty name in the message.
void WaterFace::LoadFromRLEFile(const char* path)
{
    const char* name = path ? path : "";
    if (!path || !oxa::FileManager::Instance().FileExists(path)) {
        const std::string text = std::string("Water mask \"") + name + "\": the file cannot be opened.";
        throw oxa::Exception(text.c_str());
    }
    oxa::InputFileStream stream(path);
    LoadFromRLEStream(stream, stream.GetSize(), name);
}

void WaterFace::LoadFromRLEStream(oxa::InputStream& stream, uint64_t size, const char* name)
{
    std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
    if (!reader)
        throw oxa::MemoryException();
    // The byte budget leaves out the header, which is not part of the face record. A stream of 8
    // bytes or fewer gets a budget of 0 and fails at the first check.
    WaterMaskReader maskReader(*reader, name ? name : "", size > kHeaderSize ? size - kHeaderSize : 0);
    try {
        reader->Begin();
        ReadChecked(maskReader);
        reader->End();
    } catch (const oxa::Exception& error) {
        // The serialiser's own refusals are told with the mask's name.
        if (std::strncmp(error.GetReason(), "Water mask", 10) == 0)
            throw;
        maskReader.Fail(error.GetReason());
    }
}

// Reading takes the checked path, so the fields written below must keep the order in which
// ReadChecked takes them.
void WaterFace::Serialize(oxa::Serializer& serializer)
{
    if (serializer.IsReading()) {
        WaterMaskReader reader(serializer, "", serializer.GetTextCapacity());
        ReadChecked(reader);
        return;
    }
    uint32_t type = m_Type;
    uint32_t sliceCount = static_cast<uint32_t>(m_Slices.size());
    serializer.Serialize(type);
    serializer.Serialize(m_Width);
    serializer.Serialize(m_Height);
    serializer.Serialize(m_SliceRows);
    serializer.Serialize(m_SliceColumns);
    serializer.Serialize(sliceCount);
    for (const std::unique_ptr<WaterSlice>& slice : m_Slices)
        slice->Serialize(serializer);
}

// Reads and checks the whole record before it changes a member. The order of the reads is the
// stored layout.
void WaterFace::ReadChecked(WaterMaskReader& reader)
{
    reader.RequireRecords(1, kFaceRecordSize, "the data ends early");
    const uint32_t type = reader.ReadU32();
    const uint32_t width = reader.ReadU32();
    const uint32_t height = reader.ReadU32();
    const uint32_t sliceRows = reader.ReadU32();
    const uint32_t sliceColumns = reader.ReadU32();
    const uint32_t sliceCount = reader.ReadU32();
    reader.Check(type < kFaceTypeCount, "the face type is not one of the six faces");
    reader.Check(width >= 1 && width <= kMaxEdge && height >= 1 && height <= kMaxEdge,
                 "the face size is not between 1 and 4096");
    reader.Check(sliceRows >= 1 && sliceRows <= height && sliceColumns >= 1 && sliceColumns <= width,
                 "the face's slicing does not fit the face");
    reader.Check(uint64_t{sliceCount} <= uint64_t{sliceRows} * sliceColumns, "the face has more slices than its slicing");
    // Refuses an impossible count before the loop starts: 100 slices need at least 2000 bytes
    // left.
    reader.RequireRecords(sliceCount, kSliceRecordSize, "the face has more slices than the data holds");
    // The slices check their own values against these fields, so they are set before the first
    // slice is read.
    reader.faceWidth = width;
    reader.faceHeight = height;
    reader.sliceRows = sliceRows;
    reader.sliceColumns = sliceColumns;

    // Read into a list of its own, so that a refused mask leaves the face as
    // it was.
    SliceList slices;
    std::set<std::pair<uint32_t, uint32_t>> seen;
    for (uint32_t i = 0; i < sliceCount; ++i) {
        auto slice = std::make_unique<WaterSlice>();
        slice->Read(reader);
        // The position is noted before empty slices are dropped, so an empty slice also counts as
        // a duplicate.
        reader.Check(seen.insert({slice->SliceRow(), slice->SliceCol()}).second, "two slices share one position");
        // A slice without regions holds no water.
        if (slice->RegionCount() > 0)
            slices.push_back(std::move(slice));
    }
    // Releases what the old slices hold while they are still in the list; the next line destroys
    // them.
    DeInit();
    m_Slices = std::move(slices);
    Type(static_cast<FaceType>(type));
    m_Width = width;
    m_Height = height;
    m_SliceRows = sliceRows;
    m_SliceColumns = sliceColumns;
    m_Used = !m_Slices.empty();
    AdoptSlices();
}

// Gives new slices their pointer back to this face and the current filter setting. Both ways of
// filling the list must end here.
void WaterFace::AdoptSlices()
{
    for (const std::unique_ptr<WaterSlice>& slice : m_Slices) {
        slice->SetOwner(this);
        slice->Bilerp(m_Bilerp);
    }
}

// Cuts the raster by the row and column counts already set on the face. The old content is cleared
// first, so a failure leaves the face without slices. Returns whether any slice holds water.
bool WaterFace::CompileFromRasterData(const uint8_t* bytes, uint32_t width, uint32_t height, uint32_t stride,
                                      uint32_t regionSize)
{
    Clear();
    m_Width = width;
    m_Height = height;
    if (!bytes || m_SliceRows == 0 || m_SliceColumns == 0)
        return false;
    const uint32_t sliceWidth = width / m_SliceColumns;
    const uint32_t sliceHeight = height / m_SliceRows;
    for (uint32_t i = 0; i < m_SliceRows; ++i) {
        for (uint32_t j = 0; j < m_SliceColumns; ++j) {
            auto slice = std::make_unique<WaterSlice>();
            slice->SetSliceCoords(i, j);
            // One byte stands for one pixel. With a stride of 512 and slices of 128 by 128, slice
            // (1, 2) starts at 1 * 512 * 128 + 2 * 128 = 65792. The casts make the products size_t
            // before they can overflow 32 bits.
            const uint8_t* corner = bytes + static_cast<size_t>(i) * stride * sliceHeight + static_cast<size_t>(j) * sliceWidth;
            if (slice->CompileFromRasterData(corner, sliceWidth, sliceHeight, stride, regionSize))
                m_Slices.push_back(std::move(slice));
        }
    }
    m_Used = !m_Slices.empty();
    AdoptSlices();
    return m_Used;
}

// The normals point into the cube, towards a viewer inside it. The top face leaves the previous
// normal in place, which is why IsVisible tests for it by type.
void WaterFace::Type(FaceType type)
{
    m_Type = type;
    switch (type) {
    case FACE_BACK:
        m_Normal = oxa::Vector3(0.0f, 1.0f, 0.0f);
        break;
    case FACE_FRONT:
        m_Normal = oxa::Vector3(0.0f, -1.0f, 0.0f);
        break;
    case FACE_LEFT:
        m_Normal = oxa::Vector3(1.0f, 0.0f, 0.0f);
        break;
    case FACE_RIGHT:
        m_Normal = oxa::Vector3(-1.0f, 0.0f, 0.0f);
        break;
    case FACE_BOTTOM:
        m_Normal = oxa::Vector3(0.0f, 0.0f, 1.0f);
        break;
    default:
        // The top face has no normal: it is never drawn.
        break;
    }
}

// A face is seen when the view runs against its normal: looking along (0, -1, 0) gives -1 with the
// back face's normal.
bool WaterFace::IsVisible(const oxa::Vector3& viewDirection) const
{
    return m_Type != FACE_TOP && m_Normal.Dot(viewDirection) < 0.0f;
}

void WaterFace::Init(float cubeHalfExtent, CubeRaster* cubeRaster)
{
    if (!IsDrawable() || !cubeRaster)
        return;
    // The first region's size sets the grid for the whole face, so all regions are taken to share
    // it.
    const uint32_t regionSize = m_Slices.front()->RegionCount() > 0 ? (*m_Slices.front()->RegionBegin())->RegionSize() : 0;
    if (regionSize == 0)
        return;
    // The cube's edge is twice the half extent. With a half extent of 100, regions of 16 and a
    // width of 512, the step is 6.25, and 32 steps span the edge of 200. This also empties the old
    // grid, so it comes before the slices receive the holder.
    m_PointHolder.Init(m_Type, cubeHalfExtent,
                       cubeHalfExtent * static_cast<float>(regionSize) / static_cast<float>(m_Width) * 2.0f);
    m_Raster = &cubeRaster->GetFace(m_Type);
    m_Raster->Set(cubeRaster, m_Type, m_Width, m_Height, m_SliceColumns, m_SliceRows);
    for (const std::unique_ptr<WaterSlice>& slice : m_Slices)
        slice->Init(&m_PointHolder, m_Raster->SliceHeight(), m_Raster, m_Type);
}

void WaterFace::Init(TextureBox* cube, CubeRaster* cubeRaster)
{
    if (!cube)
        return;
    Init(cube->Radius(), cubeRaster);
    // The raster pointer is still null if the other Init has never succeeded, and then the slices
    // get no textures.
    if (!m_Raster)
        return;
    for (const std::unique_ptr<WaterSlice>& slice : m_Slices) {
        slice->SetSourceTexture(
            cube->GetTexture(TextureBox::TEXTURE_STATIC, m_Type, slice->SliceRow(), slice->SliceCol()));
        slice->SetCube(cube);
    }
}

void WaterFace::GetVisibleSlices(OffsetProvider* provider, const oxa::Frustum& frustum,
                                 WaterSliceVisibility* visibility)
{
    if (!provider || !visibility || !IsDrawable() || !m_Raster || !provider->Update(this))
        return;
    // The points cache their plane tests, which would otherwise still answer for the previous
    // frustum.
    m_PointHolder.SetDirty();
    WaterDiagnostics* diagnostics = WaterDiagnostics::GetSingletonInstance();
    for (const std::unique_ptr<WaterSlice>& slice : m_Slices) {
        if (slice->IsVisible(frustum)) {
            visibility->AddVisibleSlice(this, slice.get());
            diagnostics->Inc();
        }
    }
}

void WaterFace::Draw(OffsetProvider* provider, const oxa::Frustum& frustum)
{
    if (!provider || !IsDrawable() || !m_Raster || !provider->Update(this))
        return;
    m_PointHolder.SetDirty();
    WaterDiagnostics* diagnostics = WaterDiagnostics::GetSingletonInstance();
    for (const std::unique_ptr<WaterSlice>& slice : m_Slices) {
        if (slice->IsVisible(frustum)) {
            diagnostics->Inc();
            slice->Draw(provider, m_Raster, frustum);
        }
    }
}

// Updates the provider again, because another face may have been current since the slices were
// listed. The points are not marked dirty, so the frustum has to be the one used for that listing.
void WaterFace::DrawSlice(OffsetProvider* provider, const oxa::Frustum& frustum, WaterSlice* slice)
{
    if (provider && slice && IsDrawable() && m_Raster && provider->Update(this))
        slice->Draw(provider, m_Raster, frustum);
}

void WaterFace::Bilerp(bool bilerp)
{
    // Kept on the face as well, so that slices loaded later start with the same setting.
    m_Bilerp = bilerp;
    for (const std::unique_ptr<WaterSlice>& slice : m_Slices)
        slice->Bilerp(bilerp);
}

void WaterFace::Mark(uint8_t value)
{
    for (const std::unique_ptr<WaterSlice>& slice : m_Slices)
        slice->Mark(value);
}

void WaterFace::AssignReflectionTransparency(float edge, float horizon)
{
    for (const std::unique_ptr<WaterSlice>& slice : m_Slices)
        slice->AssignReflectionTransparency(m_Type == FACE_BOTTOM, m_Raster, edge, horizon);
}

void WaterFace::Blit()
{
    for (const std::unique_ptr<WaterSlice>& slice : m_Slices) {
        if (orvo::Texture* destination = slice->GetDestinationTexture())
            slice->OnTextureUpdate(destination);
    }
}

// The slices stay in the list, unlike in Clear, which destroys them.
void WaterFace::DeInit()
{
    for (const std::unique_ptr<WaterSlice>& slice : m_Slices)
        slice->DeInit();
}

void WaterFace::ForgetCube()
{
    for (const std::unique_ptr<WaterSlice>& slice : m_Slices)
        slice->ForgetCube();
}

// Null also answers for a position whose slice was dropped because it held no water.
WaterSlice* WaterFace::GetSlice(uint32_t row, uint32_t column) const
{
    for (const std::unique_ptr<WaterSlice>& slice : m_Slices) {
        if (slice->SliceRow() == row && slice->SliceCol() == column)
            return slice.get();
    }
    return nullptr;
}

// Type, size and slicing survive; CompileFromRasterData relies on the slicing after it has called
// this.
void WaterFace::Clear()
{
    m_Slices.clear();
    m_PointHolder.Clear();
    m_Used = false;
}

} // namespace tavik
