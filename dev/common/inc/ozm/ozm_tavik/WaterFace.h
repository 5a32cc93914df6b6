#pragma once

#include <ozm_tavik/FaceType.h>
#include <ozm_tavik/WaterFacePoint.h>
#include <ozm_tavik/WaterSlice.h>

#include <base/Vector3.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace oxa {
class Frustum;
class InputStream;
class Serializer;
} // namespace oxa

namespace tavik {

class CubeRaster;
class FaceRaster;
class OffsetProvider;
class TextureBox;
class WaterSliceVisibility;

// What a face asks of the state that holds it: the slice of another face,
// for the copies across the cube's edges. Null when that state has none.
class WaterSliceLookup {
public:
    virtual ~WaterSliceLookup() = default;
    virtual WaterSlice* GetSlice(FaceType face, uint32_t row, uint32_t column) = 0;
};

// The water of one cube face: its slices with their run-length masks, read
// from a ".rle" mask file or compiled from mask bytes.
//
// Mask file: the 8-byte serialiser header ("oxa/b0-l" little-endian values,
// "oxa/b0-b" big-endian), then u32 face type, width, height, slice rows,
// slice columns, slice count; per slice u32 row, column, width, height,
// region count; per region u32 x and y in face, x and y in slice, size,
// block count; per block u32 first row in slice and line count; per line the
// u32 run count; per run i8 count and i8 mask value. Every count, size and
// position is checked against the face and the bytes left before it is used.
class WaterFace {
public:
    using SliceList = std::vector<std::unique_ptr<WaterSlice>>;
    // The largest face edge a mask may describe (the raster holds a face).
    static constexpr uint32_t kMaxEdge = 4096;

    WaterFace() = default;
    ~WaterFace();
    WaterFace(const WaterFace&) = delete;
    WaterFace& operator=(const WaterFace&) = delete;

    // Reads a mask file. A missing file, an unknown header or a mask that does
    // not hold together raises an oxa::Exception naming the file (the header
    // check raises UnknownFormat); the face is then left as it was.
    void LoadFromRLEFile(const char* path);
    // The same from a stream of `size` bytes (header included); `name` names
    // the mask in the exceptions.
    void LoadFromRLEStream(oxa::InputStream& stream, uint64_t size, const char* name);
    // Writes the face, or reads one checked as LoadFromRLEFile does (the face
    // is replaced only by a whole, valid one).
    void Serialize(oxa::Serializer& serializer);
    // Compiles the face from mask bytes with the slicing set before.
    bool CompileFromRasterData(const uint8_t* bytes, uint32_t width, uint32_t height, uint32_t stride,
                               uint32_t regionSize);

    // Setting the type sets the normal, which points into the cube; the top
    // face has none.
    void Type(FaceType type);
    FaceType Type() const { return m_Type; }
    const oxa::Vector3& Normal() const { return m_Normal; }
    bool IsUsed() const { return m_Used; }
    // Whether the face is turned toward a viewer looking along the direction.
    bool IsVisible(const oxa::Vector3& viewDirection) const;
    // Whether the face can be drawn: it has slices and is not the top face.
    bool IsDrawable() const { return m_Type != FACE_TOP && !m_Slices.empty(); }

    void SetSlicing(uint32_t rows, uint32_t columns)
    {
        m_SliceRows = rows;
        m_SliceColumns = columns;
    }
    void GetSlicing(uint32_t& rows, uint32_t& columns) const
    {
        rows = m_SliceRows;
        columns = m_SliceColumns;
    }
    uint32_t Width() const { return m_Width; }
    uint32_t Height() const { return m_Height; }

    // Prepares drawing over a cube of the given half-extent: the corner
    // points, the face raster (sized here) and the slices.
    void Init(float cubeHalfExtent, CubeRaster* cubeRaster);
    // The same over a texture box: its half-extent, and each slice takes the
    // box's picture of it as source and draws into the box's dynamic slice.
    void Init(TextureBox* cube, CubeRaster* cubeRaster);
    void GetVisibleSlices(OffsetProvider* provider, const oxa::Frustum& frustum, WaterSliceVisibility* visibility);
    void Draw(OffsetProvider* provider, const oxa::Frustum& frustum);
    void DrawSlice(OffsetProvider* provider, const oxa::Frustum& frustum, WaterSlice* slice);
    void Bilerp(bool bilerp);
    bool Bilerp() const { return m_Bilerp; }
    void Mark(uint8_t value);
    void AssignReflectionTransparency(float edge, float horizon);
    // Copies every slice that has a destination back into it.
    void Blit();
    void DeInit();
    // Every slice forgets the box being destroyed (WaterSlice::ForgetCube).
    void ForgetCube();
    WaterSlice* GetSlice(uint32_t row, uint32_t column) const;
    void Clear();

    SliceList::const_iterator SliceBegin() const { return m_Slices.begin(); }
    SliceList::const_iterator SliceEnd() const { return m_Slices.end(); }
    size_t SliceCount() const { return m_Slices.size(); }

    FacePointHolder& GetPointHolder() { return m_PointHolder; }
    FaceRaster* GetFaceRaster() const { return m_Raster; }
    void SetOwner(WaterSliceLookup* owner) { m_Owner = owner; }
    WaterSliceLookup* GetOwner() const { return m_Owner; }

private:
    void ReadChecked(WaterMaskReader& reader);
    void AdoptSlices();

    bool m_Used = false;
    FaceType m_Type = FACE_BACK;
    oxa::Vector3 m_Normal{0.0f, 0.0f, 0.0f};
    SliceList m_Slices;
    uint32_t m_SliceRows = 0;
    uint32_t m_SliceColumns = 0;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    bool m_Bilerp = false;
    FaceRaster* m_Raster = nullptr;
    FacePointHolder m_PointHolder;
    WaterSliceLookup* m_Owner = nullptr;
};

} // namespace tavik
