/*
 * Presents lists, strips and interleaved primitives alike, as a number of triangles and, for each,
 * three corners with their vertex indices. CreateTriangleEnumerator picks the reader by class
 * name, and its caller then runs an index from 0 up to GetNbOfTriangles() through GetTriangle. A
 * triangle whose indices or buffers cannot be read comes back as three zero corners with zero
 * indices, not as an error. Corners stay in the primitive's own space, so a ray has to be brought
 * there first.
 */
#include <ozm_tavik/TriangleEnumerator.h>

#include <base/Matrix44.h>

#include <cstring>
#include <string_view>

namespace tavik {

namespace {

// GetTriangle has no failure result, so its outputs must be defined even when nothing was read;
// both edges built from these corners have zero length.
void SetDegenerate(oxa::Vector3* corners, uint32_t* indices)
{
    for (int corner = 0; corner < 3; ++corner) {
        corners[corner].Set(0.0f, 0.0f, 0.0f);
        indices[corner] = 0;
    }
}

// What the list and the strip share: triangle `index` starts at index
// position `first`. The corners come from the primitive's own bounded read
// (in object space), which gives three corners at the origin outside its
// arrays; the vertex indices are read under the same bounds.
void ReadIndexedTriangle(orvo::IndexedTriangles* primitive, uint32_t index, uint64_t first, oxa::Vector3* corners,
                         uint32_t* indices)
{
    const orvo::ArrayVertexIndex* indexArray = primitive->GetArrayVertexIndex();
    const orvo::ArrayVertexPos* positionArray = primitive->GetArrayVertexPos();
    const uint16_t* stored = indexArray ? indexArray->GetArray() : nullptr;
    const uint32_t positionCount =
        positionArray && positionArray->GetArray() ? positionArray->GetNumberOfElements() : 0;
    // The position is 64 bits wide, so neither 3 * index nor first + 2 can wrap. With 9 stored
    // indices, first = 6 passes because 8 < 9, and first = 7 is refused.
    bool inside = stored && first + 2 < indexArray->GetNumberOfElements();
    for (uint32_t corner = 0; corner < 3 && inside; ++corner)
        inside = stored[first + corner] < positionCount;
    if (!inside) {
        SetDegenerate(corners, indices);
        return;
    }
    primitive->GetTriangle(index, nullptr, nullptr, nullptr, oxa::Matrix44::Identity, corners[0], corners[1],
                           corners[2]);
    for (uint32_t corner = 0; corner < 3; ++corner)
        indices[corner] = stored[first + corner];
}

// The usage code of a vertex element that holds the position.
constexpr uint32_t kUsagePosition = 0;
constexpr uint32_t kPositionSize = 3 * sizeof(float);

} // namespace

// A triangle is one corner and the two edges leaving it: (1, 0, 0), (3, 0, 0), (1, 2, 0) become
// the origin (1, 0, 0) with edges (2, 0, 0) and (0, 2, 0).
void TriangleEnumerator::MakeTriangle(oxa::Triangle& triangle, const oxa::Vector3* corners)
{
    triangle.Origin() = corners[0];
    triangle.Edge0() = corners[1] - corners[0];
    triangle.Edge1() = corners[2] - corners[0];
}

// --- List ------------------------------------------------------------------

TriangleEnumeratorList::TriangleEnumeratorList(orvo::IndexedTriangleList* primitive) : m_Primitive(primitive) {}

uint32_t TriangleEnumeratorList::GetNbOfTriangles() const
{
    return m_Primitive->GetNumberOfTriangles();
}

void TriangleEnumeratorList::GetTriangle(uint32_t index, oxa::Triangle& triangle, oxa::Vector3* corners,
                                         uint32_t* indices) const
{
    // List triangles share no index positions: triangle 2 takes positions 6, 7 and 8.
    ReadIndexedTriangle(m_Primitive.Get(), index, uint64_t{3} * index, corners, indices);
    MakeTriangle(triangle, corners);
}

// --- Strip -----------------------------------------------------------------

TriangleEnumeratorStrip::TriangleEnumeratorStrip(orvo::IndexedTriangleStrip* primitive) : m_Primitive(primitive) {}

uint32_t TriangleEnumeratorStrip::GetNbOfTriangles() const
{
    return m_Primitive->GetNumberOfTriangles();
}

void TriangleEnumeratorStrip::GetTriangle(uint32_t index, oxa::Triangle& triangle, oxa::Vector3* corners,
                                          uint32_t* indices) const
{
    // Each strip triangle starts one position after the previous one and shares two with it:
    // triangle 2 takes positions 2, 3 and 4.
    ReadIndexedTriangle(m_Primitive.Get(), index, index, corners, indices);
    MakeTriangle(triangle, corners);
}

// --- Interleaved -----------------------------------------------------------

TriangleEnumeratorInterleaved::TriangleEnumeratorInterleaved(orvo::InterleavedPrimitive* primitive)
    : m_Primitive(primitive)
{
}

int32_t TriangleEnumeratorInterleaved::FindPositionOffset() const
{
    const orvo::InterleavedPrimitive::VertexElement* elements = m_Primitive->GetVertexElement();
    for (uint16_t i = 0; elements && i < m_Primitive->GetNbrVertexElement(); ++i) {
        if (elements[i].usage != kUsagePosition)
            continue;
        // The first position element decides, and no later one is tried. At offset 24 in a 32-byte
        // vertex it would end at 36, so the answer is -1.
        const uint64_t end = uint64_t{elements[i].offset} + kPositionSize;
        return end <= m_Primitive->GetVertexSizeInBytes() ? static_cast<int32_t>(elements[i].offset) : -1;
    }
    return -1;
}

uint32_t TriangleEnumeratorInterleaved::GetNbOfTriangles() const
{
    // Without a usable position the count is 0, so a caller's loop never starts.
    if (FindPositionOffset() < 0)
        return 0;
    // A fan of 5 indices gives 3 triangles, and fewer than 3 indices give none instead of wrapping
    // below zero. Otherwise indices go in threes and a remainder is dropped: 7 give 2.
    const uint32_t count = m_Primitive->GetNbrIndex();
    if (m_Primitive->GetInterleavedType() == orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_FAN)
        return count > 2 ? count - 2 : 0;
    return count / 3;
}

void TriangleEnumeratorInterleaved::GetTriangle(uint32_t index, oxa::Triangle& triangle, oxa::Vector3* corners,
                                                uint32_t* indices) const
{
    // Set first, so that every path below that reads nothing still leaves defined outputs.
    SetDegenerate(corners, indices);
    const int32_t offset = FindPositionOffset();
    const bool fan = m_Primitive->GetInterleavedType() == orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_FAN;
    // A fan keeps position 0 as its shared corner: triangle 2 takes positions 0, 3 and 4, where a
    // list would take 6, 7 and 8.
    const uint64_t positions[3] = {fan ? 0 : uint64_t{3} * index, fan ? uint64_t{index} + 1 : uint64_t{3} * index + 1,
                                   fan ? uint64_t{index} + 2 : uint64_t{3} * index + 2};
    if (offset >= 0 && positions[2] < m_Primitive->GetNbrIndex()) {
        const uint16_t* indexBuffer = m_Primitive->LockIndexBuffer();
        // The vertex buffer is locked only once the index buffer is, and the unlocks run in
        // reverse order. Both are released before returning, so a caller may lock them again
        // between triangles.
        const uint8_t* vertexBuffer = indexBuffer ? m_Primitive->LockVertexBuffer() : nullptr;
        if (vertexBuffer) {
            const uint32_t stride = m_Primitive->GetVertexSizeInBytes();
            // All three indices are checked before any is copied, so a result never mixes real
            // corners with zero ones.
            bool inside = true;
            for (int corner = 0; corner < 3 && inside; ++corner)
                inside = indexBuffer[positions[corner]] < m_Primitive->GetVertexCount();
            for (int corner = 0; corner < 3 && inside; ++corner) {
                indices[corner] = indexBuffer[positions[corner]];
                float xyz[3];
                std::memcpy(xyz, vertexBuffer + std::size_t{indices[corner]} * stride + offset, sizeof(xyz));
                corners[corner].Set(xyz[0], xyz[1], xyz[2]);
            }
            m_Primitive->UnlockVertexBuffer();
        }
        if (indexBuffer)
            m_Primitive->UnlockIndexBuffer();
    }
    MakeTriangle(triangle, corners);
}

// --- Creation --------------------------------------------------------------

TriangleEnumerator* CreateTriangleEnumerator(orvo::Primitive* primitive)
{
    // The caller owns the returned object and must delete it. Null stands for a null primitive or
    // a class without a reader.
    if (!primitive)
        return nullptr;
    const std::string_view name = primitive->GetClassName();
    if (name == orvo::IndexedTriangleList::ClassName())
        return new TriangleEnumeratorList(static_cast<orvo::IndexedTriangleList*>(primitive));
    if (name == orvo::IndexedTriangleStrip::ClassName())
        return new TriangleEnumeratorStrip(static_cast<orvo::IndexedTriangleStrip*>(primitive));
    if (name == orvo::InterleavedPrimitive::ClassName())
        return new TriangleEnumeratorInterleaved(static_cast<orvo::InterleavedPrimitive*>(primitive));
    return nullptr;
}

} // namespace tavik
