/*
 * Draws lists of camera-facing sprites as indexed quads, four vertices and two triangles each.
 * Update expands the sprite arrays on the CPU into one interleaved dynamic vertex buffer, and
 * rebuilds the vertex declaration or index buffer only when the layout changes or the list
 * outgrows them. Render then draws from that state, so it depends on the sprite count, sort mode,
 * layout and stride left by the last Update. A device resource registered for each list drops and
 * recreates the vertex buffer around a device reset, while the managed index buffer survives it.
 */
#include "Conversions.h"
#include "DeviceBody.h"
#include "PrimitiveBody.h"
#include "Release.h"

#include <orvo_dx/CoordinateSystem.h>
#include <orvo_dx/DeviceResource.h>
#include <orvo_dx/Module.h>

#include <orvo/Array.h>
#include <orvo/ArraySpriteInfo.h>

#include <base/Vector2.h>
#include <base/Vector3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace orvo_api {

namespace {

// 16-bit indices reach 65,536 vertices: four a sprite.
constexpr uint32_t kSpritesPerBatch = 16384;

// Layout flags as stored in Body::layout. Just the bits in kLayoutShape change the vertex format;
// the two coordinate-source bits alter the values written, not the declaration.
constexpr uint32_t kLayoutBase = 1;
constexpr uint32_t kLayoutInfoCoordinates = 4;
constexpr uint32_t kLayoutPlainCoordinates = 2;
constexpr uint32_t kLayoutSecondSet = 8;
constexpr uint32_t kLayoutColor = 0x10;
constexpr uint32_t kLayoutEmitted = 0x20;
constexpr uint32_t kLayoutShape = kLayoutSecondSet | kLayoutColor | kLayoutEmitted;

// Takes elements column, column + 4 and column + 8, so column 1 is elements 1, 5 and 9. The fourth
// row is left out.
oxa::Vector3 Column(const oxa::Matrix44& m, int column)
{
    return oxa::Vector3(m.m[column], m.m[4 + column], m.m[8 + column]);
}

// A zero vector comes back unchanged instead of dividing by zero; Update later tests the axis for
// that case before it allows rotation.
oxa::Vector3 Normalised(const oxa::Vector3& v)
{
    const float length = v.GetLength();
    return length > 0.0f ? v * (1.0f / length) : v;
}

// Rodrigues' rotation of v by `angle` about the unit `axis`.
oxa::Vector3 Rotated(const oxa::Vector3& v, const oxa::Vector3& axis, float angle)
{
    // The angle is in radians. A quarter turn of (1, 0, 0) about (0, 0, 1) has cross product (0,
    // 1, 0) and dot 0, giving (0, 1, 0). The dot term matters when v is not perpendicular to the
    // axis, as can happen with cylindrical billboarding.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const oxa::Vector3 cross(axis.y * v.z - axis.z * v.y, axis.z * v.x - axis.x * v.z, axis.x * v.y - axis.y * v.x);
    const float dot = axis.x * v.x + axis.y * v.y + axis.z * v.z;
    return v * c + cross * s + axis * (dot * (1.0f - c));
}

// What the vertices of a sprite list are built from.
struct SpriteSource {
    // The pointers are borrowed from the caller's arrays and used only during one Update. Count is
    // already limited to the shortest array, so WriteSprites does no bounds checks of its own.
    const oxa::Vector3* centres;
    const oxa::ColorPacked* diffuseColours; // null: no diffuse colour
    const oxa::ColorPacked* emittedColours; // null: no emitted colour
    const orvo::SpriteInfo* info;           // null: every sprite width by height
    oxa::Vector3 up;
    oxa::Vector3 right;
    oxa::Vector3 axis;
    float width;
    float height;
    uint32_t count;
    bool rotate;
    bool infoCoordinates;
};

// Writes four camera-facing vertices a sprite. The layout is a template
// argument, so the vertex size and which fields it holds are known where
// each corner is written: position, the colours present, then one or two
// coordinate sets.
template <bool kDiffuse, bool kEmitted, bool kSecondSet>
void WriteSprites(const SpriteSource& source, uint8_t* out)
{
    // Must equal the stride Update derives for the declaration. Position, one colour and one
    // coordinate set take 12 + 4 + 8 = 24 bytes; with everything present it is 12 + 4 + 4 + 16 =
    // 36.
    constexpr uint32_t kStride = 12u + (kDiffuse ? 4u : 0u) + (kEmitted ? 4u : 0u) + (kSecondSet ? 16u : 8u);
    const orvo::SpriteInfo* const info = source.info;
    for (uint32_t sprite = 0; sprite < source.count; ++sprite) {
        float halfWidth = source.width * 0.5f;
        float halfHeight = source.height * 0.5f;
        float angle = 0.0f;
        // One rectangle per coordinate set, as first and second corner. The whole image is the
        // default, which the second set keeps when there is no sprite info.
        oxa::Vector2 corners[2][2] = {{{0.0f, 0.0f}, {1.0f, 1.0f}}, {{0.0f, 0.0f}, {1.0f, 1.0f}}};
        if (info != nullptr) {
            halfWidth = info[sprite].GetWidth() * 0.5f;
            halfHeight = info[sprite].GetHeight() * 0.5f;
            angle = info[sprite].GetRotation();
            info[sprite].GetTexCoord0(corners[0][0], corners[0][1]);
            info[sprite].GetTexCoord1(corners[1][0], corners[1][1]);
        }
        // Sprite info also supplies first-set coordinates when the caller has them switched off,
        // so they are put back to the whole image here.
        if (!source.infoCoordinates)
            corners[0][0] = oxa::Vector2(0.0f, 0.0f), corners[0][1] = oxa::Vector2(1.0f, 1.0f);
        // Half-extent vectors: rotating these two turns all four corners. For width 2 and height
        // 4, a is up * 2 and b is right * 1, so corner 0 lies at p + 2 up - 1 right.
        oxa::Vector3 a = source.up * halfHeight;
        oxa::Vector3 b = source.right * halfWidth;
        if (source.rotate && angle != 0.0f) {
            a = Rotated(a, source.axis, angle);
            b = Rotated(b, source.axis, angle);
        }
        const oxa::Vector3& p = source.centres[sprite];
        D3DCOLOR diffuse = 0;
        D3DCOLOR emitted = 0;
        // The colour pointer may be null when its flag is false, so the read is compiled out and
        // not merely skipped.
        if constexpr (kDiffuse)
            ConvertColorPacked(source.diffuseColours[sprite], diffuse);
        if constexpr (kEmitted)
            ConvertColorPacked(source.emittedColours[sprite], emitted);
        // Corner k: u from the rectangle's side (k >= 2), v from its row (odd
        // k). Each corner is written from registers: an array of the four,
        // read back in wider pieces than it was written, stalls every load.
        auto corner = [&](int k, const oxa::Vector3& vertex) {
            uint8_t* at = out;
            std::memcpy(at, &vertex, 12);
            at += 12;
            if constexpr (kDiffuse) {
                std::memcpy(at, &diffuse, 4);
                at += 4;
            }
            if constexpr (kEmitted) {
                std::memcpy(at, &emitted, 4);
                at += 4;
            }
            for (int set = 0; set < (kSecondSet ? 2 : 1); ++set) {
                const float uv[2] = {k >= 2 ? corners[set][1].x : corners[set][0].x,
                                     (k & 1) ? corners[set][1].y : corners[set][0].y};
                std::memcpy(at, uv, 8);
                at += 8;
            }
            // Moves the shared output pointer on, so the calls below must stay in the order 0 to 3
            // that the index pattern expects.
            out += kStride;
        };
        // Corners 0 and 1 are the upper and lower left, 2 and 3 the upper and lower right.
        corner(0, p + a - b);
        corner(1, p - a - b);
        corner(2, p + a + b);
        corner(3, p - a + b);
    }
}

} // namespace

// Releases the default-pool vertex buffer around a reset and makes it again,
// empty, with the size it had.
class SpriteListDeviceResource final : public DeviceResource {
public:
    explicit SpriteListDeviceResource(SpriteList::Body& body) : m_body(body) {}
    void OnDeviceLost() override;
    void OnDeviceReset(uint16_t width, uint16_t height) override;
    // With the pointer cleared, Body's destructor no longer tries to unregister from a device that
    // is gone.
    void OnDeviceDestroyed() override { m_device = nullptr; }

    Device* m_device = nullptr;

private:
    // The body owns this object, so the reference stays valid for its whole life.
    SpriteList::Body& m_body;
};

struct SpriteList::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    ~Body()
    {
        // Unregister first, so that the device holds no pointer to a resource about to be
        // destroyed.
        if (resource && resource->m_device != nullptr)
            UnregisterResource(*resource->m_device, resource.get());
        ReleaseAndClear(vertices);
        ReleaseAndClear(indices);
        ReleaseAndClear(declaration);
    }

    // Uses the remembered vertexBytes, so callers set the size first; zero means no Update has
    // needed a buffer yet. Dynamic buffers cannot live in the managed pool, which is why this one
    // needs the reset handling. On failure the pointer stays null, and Update stops before
    // writing.
    void CreateVertices()
    {
        IDirect3DDevice9* const device = orvo_dx::GetCurrentD3DDevice();
        if (device != nullptr && vertexBytes != 0 &&
            FAILED(device->CreateVertexBuffer(vertexBytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT,
                                              &vertices, nullptr)))
            vertices = nullptr;
    }

    void FillIndices()
    {
        void* data = nullptr;
        if (indices == nullptr || FAILED(indices->Lock(0, 0, &data, 0)))
            return;
        auto* index = static_cast<uint16_t*>(data);
        // A batch's indices start again at 0: each batch draws from its own
        // base vertex.
        for (uint32_t sprite = 0; sprite < indexCapacity; ++sprite) {
            // Sprite 16383 starts at vertex 65532 and ends at 65535, the largest 16-bit index;
            // sprite 16384 starts at 0 again. The triangles are (0, 1, 2) and (2, 1, 3), sharing
            // the diagonal from corner 1 to corner 2.
            const auto first = static_cast<uint16_t>(4u * (sprite % kSpritesPerBatch));
            const uint16_t pattern[6] = {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                                         static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 1),
                                         static_cast<uint16_t>(first + 3)};
            std::memcpy(index + 6u * sprite, pattern, sizeof(pattern));
        }
        indices->Unlock();
    }

    IDirect3DVertexBuffer9* vertices = nullptr;
    // Size of the buffer, kept while the buffer itself is released so that a reset can recreate
    // it.
    UINT vertexBytes = 0;
    IDirect3DIndexBuffer9* indices = nullptr;
    // Counted in sprites, not indices; zero when the last creation failed.
    uint32_t indexCapacity = 0;
    // Flags from the last Update, zero before the first. Render reads the colour bits to set the
    // material states.
    uint32_t layout = 0;
    UINT stride = 0;
    bool withoutInfo = true;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    std::unique_ptr<SpriteListDeviceResource> resource;
    // Limits the overflow message in Render to one per list, not one per frame.
    bool overflowReported = false;
};

void SpriteListDeviceResource::OnDeviceLost()
{
    ReleaseAndClear(m_body.vertices);
}

void SpriteListDeviceResource::OnDeviceReset(uint16_t, uint16_t)
{
    m_body.CreateVertices();
}

SpriteList::SpriteList() : m_body(new Body)
{
    m_body->resource = std::make_unique<SpriteListDeviceResource>(*m_body);
    // Without a current device the list is not registered, and m_device stays null so that
    // destruction skips unregistering.
    if (Device* device = Device::GetCurrentDevice()) {
        m_body->resource->m_device = device;
        RegisterResource(*device, m_body->resource.get());
    }
}

SpriteList::~SpriteList()
{
    delete m_body;
}

void SpriteList::SetSortMode(uint32_t mode)
{
    // Modes 0 and 1 use the same index pattern, so switching between them needs no refill. Going
    // from mode 2 to 0 does, as the buffer may hold another order.
    const bool refill = (mode == 0 || mode == 1) && m_sortMode != 0 && m_sortMode != 1;
    m_sortMode = mode;
    if (refill)
        m_body->FillIndices();
}

// Rebuilds the vertices for the given sprites. Positions are required; a null colour or info array
// means that feature is absent, and a null texCoordEnabled turns off both info coordinates and the
// second set.
void SpriteList::Update(uint32_t spriteCount, orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* emitted,
                        orvo::ArrayVertexColor* diffuse, orvo::ArraySpriteInfo* spriteInfo, float width, float height,
                        bool rotation, const bool* texCoordEnabled, uint32_t sortMode, bool cylindricalBillboarding)
{
    m_spriteCount = spriteCount;
    // The count is stored before this return, so an emptied list makes Render draw nothing.
    if (spriteCount == 0)
        return;
    Body& body = *m_body;
    IDirect3DDevice9* const device = orvo_dx::GetCurrentD3DDevice();
    if (device == nullptr || positions == nullptr || positions->GetArray() == nullptr)
        return;
    m_sortMode = sortMode;
    // The index buffer only grows: 150 sprites after 100 allocate 150 * 12 = 1800 bytes (six
    // 16-bit indices a sprite), and a later 80 reuse them.
    if (spriteCount > body.indexCapacity) {
        ReleaseAndClear(body.indices);
        if (FAILED(device->CreateIndexBuffer(spriteCount * 12u, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                             &body.indices, nullptr)))
            body.indices = nullptr;
        body.indexCapacity = body.indices != nullptr ? spriteCount : 0;
        if (sortMode == 0 || sortMode == 1)
            body.FillIndices();
    }

    const bool infoCoordinates = texCoordEnabled != nullptr && texCoordEnabled[0] && spriteInfo != nullptr;
    const bool secondSet = texCoordEnabled != nullptr && texCoordEnabled[1];
    const uint32_t layout = kLayoutBase | (infoCoordinates ? kLayoutInfoCoordinates : kLayoutPlainCoordinates) |
                            (secondSet ? kLayoutSecondSet : 0) | (diffuse ? kLayoutColor : 0) |
                            (emitted ? kLayoutEmitted : 0);
    // Compares the format bits alone, so switching between info and plain coordinates keeps the
    // declaration. A missing declaration forces a rebuild even if the bits match.
    if ((layout & kLayoutShape) != (body.layout & kLayoutShape) || body.declaration == nullptr) {
        // Room for the fullest case: position, two colours, two coordinate sets and the end
        // marker.
        D3DVERTEXELEMENT9 elements[6];
        uint32_t count = 0;
        uint16_t offset = 0;
        // Offsets accumulate in call order, so the calls below must follow the order in which
        // WriteSprites writes its fields.
        auto add = [&](uint8_t type, uint8_t usage, uint8_t usageIndex, uint16_t size) {
            elements[count++] = D3DVERTEXELEMENT9{0, offset, type, D3DDECLMETHOD_DEFAULT, usage, usageIndex};
            offset = static_cast<uint16_t>(offset + size);
        };
        add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0, 12);
        if (diffuse)
            add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0, 4);
        // Emitted colour takes the first colour slot when it is alone and the second when diffuse
        // is present.
        if (emitted)
            add(D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, diffuse ? 1 : 0, 4);
        add(D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 0, 8);
        if (secondSet)
            add(D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 1, 8);
        elements[count] = D3DDECL_END;
        ReleaseAndClear(body.declaration);
        if (FAILED(device->CreateVertexDeclaration(elements, &body.declaration)))
            body.declaration = nullptr;
        body.stride = offset;
    }
    body.layout = layout;
    body.withoutInfo = spriteInfo == nullptr;

    // With a 24-byte stride, 100 sprites need 24 * 4 * 100 = 9600 bytes. A shorter list keeps the
    // larger buffer.
    const UINT needed = body.stride * 4u * spriteCount;
    if (body.vertexBytes < needed) {
        ReleaseAndClear(body.vertices);
        body.vertexBytes = needed;
        body.CreateVertices();
    }
    void* data = nullptr;
    // Discarding lets the driver hand out fresh memory instead of waiting for draws still using
    // the old contents, so nothing here may rely on vertices from an earlier Update.
    if (body.vertices == nullptr || FAILED(body.vertices->Lock(0, 0, &data, D3DLOCK_DISCARD)))
        return;

    const oxa::Matrix44& camera = orvo_dx::GetCameraMatrixConverted();
    const oxa::Vector3 right = Normalised(Column(camera, 0));
    // Cylindrical billboarding takes up from a fixed axis of the user's coordinate system, so
    // sprites stay upright while right still follows the camera.
    const oxa::Vector3 up =
        Normalised(cylindricalBillboarding ? Column(orvo_dx::GetEngineToUser(), 1) : Column(camera, 1));
    const oxa::Vector3 axis = Normalised(Column(camera, 2));
    // Angles come from the sprite info, and a zero axis cannot define a rotation, so either one
    // missing turns it off.
    const bool rotate = rotation && spriteInfo != nullptr && axis.GetSquareLength() > 0.0f;
    const oxa::Vector3* centres = positions->GetArray();
    const oxa::ColorPacked* diffuseColours = diffuse ? diffuse->GetArray() : nullptr;
    const oxa::ColorPacked* emittedColours = emitted ? emitted->GetArray() : nullptr;
    const orvo::SpriteInfo* info = spriteInfo ? spriteInfo->GetArray() : nullptr;
    // The shortest array sets how many sprites are written, which keeps every read in bounds: 10
    // requested sprites with 8 diffuse colours give 8.
    const uint32_t available = std::min({spriteCount, positions->GetNumberOfElements(),
                                         diffuse ? diffuse->GetNumberOfElements() : spriteCount,
                                         emitted ? emitted->GetNumberOfElements() : spriteCount,
                                         spriteInfo ? spriteInfo->GetNumberOfElements() : spriteCount});
    const SpriteSource source{centres, diffuseColours, emittedColours, info, up, right, axis, width, height,
                              available, rotate, infoCoordinates};
    auto* out = static_cast<uint8_t*>(data);
    // The layout of the declaration: an empty colour array leaves no sprite to write.
    switch ((diffuse ? 1 : 0) | (emitted ? 2 : 0) | (secondSet ? 4 : 0)) {
    case 0: WriteSprites<false, false, false>(source, out); break;
    case 1: WriteSprites<true, false, false>(source, out); break;
    case 2: WriteSprites<false, true, false>(source, out); break;
    case 3: WriteSprites<true, true, false>(source, out); break;
    case 4: WriteSprites<false, false, true>(source, out); break;
    case 5: WriteSprites<true, false, true>(source, out); break;
    case 6: WriteSprites<false, true, true>(source, out); break;
    default: WriteSprites<true, true, true>(source, out); break;
    }
    body.vertices->Unlock();
}

// With setStreams false, the draw relies on declaration, streams and states already being set on
// the device; leaving restoreStates false keeps the colour states for a following draw.
void SpriteList::Render(bool setStreams, bool restoreStates)
{
    Body& body = *m_body;
    IDirect3DDevice9* const d3d = orvo_dx::GetCurrentD3DDevice();
    if (m_spriteCount == 0 || d3d == nullptr)
        return;
    const bool diffuse = (body.layout & kLayoutColor) != 0;
    const bool emitted = (body.layout & kLayoutEmitted) != 0;
    if (setStreams) {
        SetColourMaterialStates(*d3d, diffuse, emitted);
        d3d->SetVertexDeclaration(body.declaration);
        d3d->SetStreamSource(0, body.vertices, 0, body.stride);
        d3d->SetIndices(body.indices);
    }
    // 16-bit indices reach the first 16,384 sprites. In the list's own index
    // orders every batch reads the same index pattern from its base vertex;
    // the core's own order cannot be split, and draws its first batch.
    const bool batched = m_sortMode == 0 || m_sortMode == 1;
    uint32_t count = m_spriteCount;
    if (!batched && count > kSpritesPerBatch) {
        count = kSpritesPerBatch;
        if (!body.overflowReported) {
            body.overflowReported = true;
            orvo_dx::Report("A sprite list in its own index order draws only its first 16384 sprites.");
        }
    }
    for (uint32_t first = 0; first < count; first += kSpritesPerBatch) {
        // For 20000 batched sprites the second pass has first = 16384: base vertex 65536, 3616
        // sprites, 14464 vertices and 7232 triangles. The start index stays 0 because the pattern
        // repeats for each batch.
        const uint32_t sprites = std::min(kSpritesPerBatch, count - first);
        d3d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, static_cast<int>(4u * first), 0, 4u * sprites, 0, 2u * sprites);
    }
    if (restoreStates && (diffuse || emitted))
        RestoreColourMaterialStates(*d3d);
}

} // namespace orvo_api
