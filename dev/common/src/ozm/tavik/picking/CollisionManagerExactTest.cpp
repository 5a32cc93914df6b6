/*
 * Answers whether a picking ray really touches a geometry, down to the transparency of the picture
 * at the point it meets. Visit hands the render tasks of an instance to TestTask, which moves the
 * ray into the task's space and takes triangles from a TriangleEnumerator. An intersected triangle
 * goes through InterpolateUV when coordinates are wanted, and at texel precision on to
 * PassesAlphaTest, which asks ReadTexelAlpha or a panel's video. Two flags carry the outcome
 * between calls: m_Hit is the answer and m_Done stops the walk. They are separate because a texel
 * hit sets m_Hit while the walk goes on.
 */
#include "picking/CollisionManagerExactTest.h"

#include <ozm_tavik/EffectParameters.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/MaterialResource.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/TriangleEnumerator.h>
#include <ozm_tavik/Video.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>

#include <orvo/Array.h>
#include <orvo/EditablePrimitive.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/InterleavedPrimitive.h>
#include <orvo/Matrix.h>
#include <orvo/RenderTask.h>
#include <orvo/Texture.h>

#include <loaders/PixelFormat.h>

#include <base/Geometry.h>
#include <base/Matrix44.h>
#include <base/Triangle.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace tavik {

namespace {

// Access permissions whose pixels can be locked and read.
bool IsLockable(orvo::AccessPermissions access)
{
    return access == 0 || (access >= 5 && access <= 7);
}

// Texel index of a coordinate on a side of `size` texels.
uint32_t TexelIndex(float coordinate, uint32_t size)
{
    // Clamping first keeps coordinates outside 0 to 1 on the edge texels instead of wrapping them.
    // The product is truncated: with 256 texels, 0.5 gives 127.5 and so index 127, and 1.0 gives
    // 255. A size of 0 would wrap size - 1 around, so callers must rule it out.
    const float clamped = std::clamp(coordinate, 0.0f, 1.0f);
    return std::min(static_cast<uint32_t>(static_cast<float>(size - 1) * clamped), size - 1);
}

// An 8-bit value of the bits of `mask` in `pixel`.
uint8_t ChannelTo8Bits(uint64_t pixel, uint64_t mask)
{
    // Shifting by the mask's trailing zeros brings the channel down to bit 0, and adding half of
    // max rounds to the nearest value. With mask 0xF000 and pixel 0x8000, max is 15 and value is
    // 8, so the result is (2040 + 7) / 15 = 136. The mask must not be 0, or there is no max to
    // divide by.
    const uint64_t max = mask >> std::countr_zero(mask);
    const uint64_t value = (pixel & mask) >> std::countr_zero(mask);
    return static_cast<uint8_t>((value * 255 + max / 2) / max);
}

// The video that a panel's current state plays: the state itself, or the
// first video of a material; null for anything else.
Video* PanelVideoOf(GeometryResource& geometry)
{
    if (!geometry.IsInstanceOf(PanelResource::GetStaticType()))
        return nullptr;
    Resource* state = static_cast<PanelResource&>(geometry).GetCurrentState();
    if (!state)
        return nullptr;
    if (state->IsInstanceOf(Video::GetStaticType()))
        return static_cast<Video*>(state);
    if (state->IsInstanceOf(MaterialResource::GetStaticType()))
        return static_cast<MaterialResource*>(state)->GetVideo();
    return nullptr;
}

bool ReadUVEditable(orvo::EditablePrimitive& primitive, const uint32_t* indices, oxa::Vector2* uvs)
{
    orvo::ArrayVertexTexCoord* array = nullptr;
    uint32_t id = 0;
    primitive.GetArrayVertexTexCoordByIndex(0, array, id);
    if (!array || !array->GetArray())
        return false;
    // A false return can leave earlier corners already written, so uvs counts only after true.
    for (int corner = 0; corner < 3; ++corner) {
        if (indices[corner] >= array->GetNumberOfElements())
            return false;
        uvs[corner] = array->GetArray()[indices[corner]];
    }
    return true;
}

bool ReadUVInterleaved(orvo::InterleavedPrimitive& primitive, const uint32_t* indices, oxa::Vector2* uvs)
{
    using Element = orvo::InterleavedPrimitive::VertexElement;
    const Element* found = nullptr;
    for (uint16_t i = 0; i < primitive.GetNbrVertexElement() && !found; ++i) {
        const Element& element = primitive.GetVertexElement()[i];
        if (element.usage == Element::USAGE_TEXCOORD && element.usageIndex == 0 && element.type == Element::TYPE_FLOAT2)
            found = &element;
    }
    // The sum is widened to 64 bits so that a huge offset cannot wrap around and pass the check.
    if (!found || uint64_t(found->offset) + 2 * sizeof(float) > primitive.GetVertexSizeInBytes())
        return false;
    // All three indices are checked before the lock, so no early return can leave the vertex
    // buffer locked.
    for (int corner = 0; corner < 3; ++corner) {
        if (indices[corner] >= primitive.GetVertexCount())
            return false;
    }
    const uint8_t* vertices = primitive.LockVertexBuffer();
    if (vertices) {
        for (int corner = 0; corner < 3; ++corner) {
            float pair[2];
            std::memcpy(pair, vertices + size_t(indices[corner]) * primitive.GetVertexSizeInBytes() + found->offset,
                        sizeof pair);
            uvs[corner] = oxa::Vector2(pair[0], pair[1]);
        }
    }
    primitive.UnlockVertexBuffer();
    return vertices != nullptr;
}

} // namespace

// Both arguments are kept by reference and must outlive the visitor. The flags are never reset, so
// one visitor serves one test.
CollisionExactTestVisitor::CollisionExactTestVisitor(GeometryResource& geometry, const oxa::Segment3D& ray)
    : m_Geometry(geometry), m_Ray(ray)
{
}

void CollisionExactTestVisitor::Visit(nevra::Node* node, nevra::GeometricInstance* instance)
{
    if (m_Done)
        return;
    if (instance->GetNumberOfLOD() > 0) {
        nevra::GeometricInstanceLOD* lod = instance->GetLOD(0);
        for (uint32_t i = 0; i < lod->GetNumberOfRenderTask() && !m_Done; ++i) {
            orvo::RenderTask* task = lod->GetRenderTask(i);
            // An unsupported primitive ends this instance's test.
            if (!task || TestTask(*task))
                break;
        }
    }
    if (!m_Done)
        VisitChildren(node);
}

bool CollisionExactTestVisitor::TestTask(orvo::RenderTask& task)
{
    orvo::Primitive* primitive = task.GetPrimitive();
    const std::unique_ptr<TriangleEnumerator> triangles(CreateTriangleEnumerator(primitive));
    if (!triangles)
        return true;

    // The ray in the task's local space.
    oxa::Matrix44 toLocal = oxa::Matrix44::Identity;
    if (const orvo::Matrix* world = task.GetWorldMatrix())
        toLocal.Inverse(*world->GetMatrix44());
    oxa::Vector3 origin;
    oxa::Vector3 end;
    // Both ends are transformed as points and then subtracted, which cancels the translation but
    // keeps any scale in the direction. For a task moved by (10, 0, 0), a ray from (10, 0, 5)
    // along (0, 0, -10) gets the origin (0, 0, 5) and keeps its direction.
    toLocal.TransformPoint(origin, m_Ray.Origin());
    toLocal.TransformPoint(end, m_Ray.Origin() + m_Ray.Direction());
    const oxa::Segment3D local(origin, end - origin);

    const uint32_t precision = m_Geometry.GetCollisionPrecision();
    // The alpha test needs coordinates even if the geometry did not ask for them. At texel
    // precision a primitive without readable coordinates therefore never counts as hit.
    const bool computeUV = precision == GeometryResource::COLLISION_PRECISION_TEXEL || m_Geometry.ComputeCollisionUV();
    oxa::Triangle triangle;
    oxa::Vector3 corners[3];
    uint32_t indices[3];
    for (uint32_t j = 0; j < triangles->GetNbOfTriangles(); ++j) {
        triangles->GetTriangle(j, triangle, corners, indices);
        oxa::Vector3 point;
        float t = 0.0f;
        if (!oxa::FindIntersection(local, triangle, point, t))
            continue;
        oxa::Vector2 uv(0.0f, 0.0f);
        const bool hasUV = computeUV && InterpolateUV(*primitive, indices, corners, point, uv);
        if (hasUV)
            m_Geometry.SetCollisionUV(uv);
        // Without the texel test, the first intersected triangle in index order settles the answer
        // for the whole subtree.
        if (precision != GeometryResource::COLLISION_PRECISION_TEXEL) {
            m_Hit = true;
            m_Done = true;
            return false;
        }
        // The alpha test marks a hit but goes on: a later triangle may
        // still write its coordinates.
        if (hasUV && PassesAlphaTest(task, uv))
            m_Hit = true;
        // PassesAlphaTest sets m_Done for a video that is not ready; the remaining triangles could
        // not change that answer.
        if (m_Done)
            return false;
    }
    return false;
}

bool CollisionExactTestVisitor::PassesAlphaTest(orvo::RenderTask& task, const oxa::Vector2& uv)
{
    orvo::Texture* texture = nullptr;
    if (orvo::Effect* effect = task.GetEffect())
        GetEffectTexture(effect, 0, texture);
    // The comparison with this value is strict: a test value of 0.5 gives 127, so alpha 128 passes
    // and 127 fails. Even at 0 a fully transparent texel fails.
    const auto threshold = static_cast<uint32_t>(m_Geometry.GetCollisionAlphaTestValue() * 255.0f);
    uint8_t alpha = 0;
    // A lockable texture decides alone: if its texel cannot be read the test fails, and the video
    // is not consulted.
    if (texture && IsLockable(texture->GetAccessPermissions()))
        return ReadTexelAlpha(*texture, uv, alpha) && alpha > threshold;

    // A picture decoded into a texture that cannot be read back: the
    // decoder knows the alpha of its frame.
    Video* video = PanelVideoOf(m_Geometry);
    if (!video)
        return false;
    if (!video->Initialized()) {
        m_Done = true;
        return true;
    }
    // A video without an alpha plane is opaque.
    if (!video->Codec().GetAlpha(alpha, uv.x, uv.y))
        alpha = 255;
    return alpha > threshold;
}

bool CollisionExactTestVisitor::ReadTexelAlpha(orvo::Texture& texture, const oxa::Vector2& uv, uint8_t& alpha)
{
    if (!IsLockable(texture.GetAccessPermissions()))
        return false;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t depth = 0;
    texture.GetTextureDimensions(width, height, depth, 0);
    const uint32_t bits = texture.GetNumberOfBitsPerPixel();
    const gfx_tools::PixelFormat* format = gfx_tools::PixelFormat::GetPixelFormat(texture.GetPixelFormat());
    // Only whole-byte texels carry their alpha in mask bits; compressed and
    // maskless formats have none to read.
    if (!format || !format->HasAlpha() || bits % 8 != 0 || bits == 0 || bits > 64) {
        alpha = 255;
        return true;
    }
    if (width == 0 || height == 0)
        return false;
    texture.ModifyBegin(true);
    uint8_t* address = nullptr;
    uint32_t pitch = 0;
    uint32_t slicePitch = 0;
    texture.GetImageLODAddress(0, address, pitch, slicePitch);
    const uint32_t bytes = bits / 8;
    // A row shorter than its texels would put the address computed below outside the row, so such
    // an image counts as unreadable. The result is kept in a flag rather than returned here
    // because ModifyEnd must still follow ModifyBegin.
    const bool readable = address && pitch >= uint64_t(width) * bytes;
    if (readable) {
        // Rows are counted from the opposite end to v: with a height of 4, v = 0 reads row 3 and v
        // = 1 reads row 0.
        const uint32_t row = height - 1 - TexelIndex(uv.y, height);
        const uint32_t column = TexelIndex(uv.x, width);
        // Texel values are stored in the host's (little-endian) order.
        uint64_t pixel = 0;
        const uint8_t* texel = address + size_t(row) * pitch + size_t(column) * bytes;
        for (uint32_t b = 0; b < bytes; ++b)
            pixel |= uint64_t(texel[b]) << (8 * b);
        alpha = ChannelTo8Bits(pixel, format->alphaMask);
    }
    texture.ModifyEnd();
    return readable;
}

bool CollisionExactTestVisitor::InterpolateUV(orvo::Primitive& primitive, const uint32_t* indices,
                                              const oxa::Vector3* corners, const oxa::Vector3& point,
                                              oxa::Vector2& uv)
{
    oxa::Vector2 uvs[3];
    const char* kind = primitive.GetClassName();
    bool read = false;
    // The class name picks the cast, so only these exact classes are read; any other leaves read
    // false.
    if (std::strcmp(kind, orvo::InterleavedPrimitive::ClassName()) == 0)
        read = ReadUVInterleaved(static_cast<orvo::InterleavedPrimitive&>(primitive), indices, uvs);
    else if (std::strcmp(kind, orvo::IndexedTriangleList::ClassName()) == 0 ||
             std::strcmp(kind, orvo::IndexedTriangleStrip::ClassName()) == 0)
        read = ReadUVEditable(static_cast<orvo::EditablePrimitive&>(primitive), indices, uvs);
    if (!read)
        return false;
    // Each corner weighs the area of the sub-triangle opposite it over the
    // whole triangle's area.
    const float whole = oxa::CrossProduct(corners[1] - corners[0], corners[2] - corners[0]).GetLength();
    // Written as a negation so that a NaN area is refused along with a zero one.
    if (!(whole > 0.0f))
        return false;
    // Both cross products are twice an area, so the factor cancels. For corners (0, 0, 0), (1, 0,
    // 0), (0, 1, 0) and the point (0.25, 0.25, 0) the weights are 0.5, 0.25 and 0.25. Point and
    // corners must be in the same space.
    const float w0 = oxa::CrossProduct(corners[1] - point, corners[2] - point).GetLength() / whole;
    const float w1 = oxa::CrossProduct(corners[2] - point, corners[0] - point).GetLength() / whole;
    const float w2 = oxa::CrossProduct(corners[0] - point, corners[1] - point).GetLength() / whole;
    uv = oxa::Vector2(uvs[0].x * w0 + uvs[1].x * w1 + uvs[2].x * w2, uvs[0].y * w0 + uvs[1].y * w1 + uvs[2].y * w2);
    return true;
}

} // namespace tavik
