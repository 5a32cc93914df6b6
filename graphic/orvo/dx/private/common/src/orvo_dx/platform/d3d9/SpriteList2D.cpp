#include "Conversions.h"
#include "DeviceBody.h"
#include "PrimitiveBody.h"
#include "Release.h"

#include <orvo_dx/CoordinateSystem.h>
#include <orvo_dx/Module.h>

#include <orvo/Array.h>

#include <base/Vector2.h>
#include <base/Vector3.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace orvo_api {

namespace {

// 16-bit indices reach 65,536 vertices: four a sprite. Longer lists draw in
// batches, each from its own base vertex over the same indices.
constexpr uint32_t kSpritesPerBatch = 16384;
constexpr UINT kPositionBytes = 12;
constexpr UINT kColourBytes = 4;
constexpr UINT kCoordinateBytes = 8;

// The index buffer every screen sprite list draws with, as large as the
// longest living list needs (at most one batch), and the lists alive.
struct SharedIndices {
    IDirect3DIndexBuffer9* buffer = nullptr;
    uint32_t capacity = 0;
    uint32_t lists = 0;
};
SharedIndices g_indices;

void HoldSharedIndices(IDirect3DDevice9& device, uint32_t sprites)
{
    const uint32_t needed = std::min(sprites, kSpritesPerBatch);
    if (g_indices.buffer != nullptr && g_indices.capacity >= needed)
        return;
    ReleaseAndClear(g_indices.buffer);
    g_indices.capacity = 0;
    if (FAILED(device.CreateIndexBuffer(needed * 12u, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                        &g_indices.buffer, nullptr))) {
        g_indices.buffer = nullptr;
        return;
    }
    void* data = nullptr;
    if (FAILED(g_indices.buffer->Lock(0, 0, &data, 0)))
        return;
    auto* index = static_cast<uint16_t*>(data);
    for (uint32_t sprite = 0; sprite < needed; ++sprite) {
        const auto first = static_cast<uint16_t>(4u * sprite);
        const uint16_t pattern[6] = {first,
                                     static_cast<uint16_t>(first + 1),
                                     static_cast<uint16_t>(first + 2),
                                     static_cast<uint16_t>(first + 1),
                                     static_cast<uint16_t>(first + 3),
                                     static_cast<uint16_t>(first + 2)};
        std::memcpy(index + 6u * sprite, pattern, sizeof(pattern));
    }
    g_indices.buffer->Unlock();
    g_indices.capacity = needed;
}

// A managed buffer of four vertices a sprite, each sprite's written by
// `write` (sprite, its four vertices' bytes).
IDirect3DVertexBuffer9* MakeBuffer(IDirect3DDevice9& device, uint32_t sprites, UINT vertexBytes, const auto& write)
{
    IDirect3DVertexBuffer9* buffer = nullptr;
    if (FAILED(device.CreateVertexBuffer(sprites * 4u * vertexBytes, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &buffer,
                                         nullptr)))
        return nullptr;
    void* data = nullptr;
    if (SUCCEEDED(buffer->Lock(0, 0, &data, 0))) {
        auto* out = static_cast<uint8_t*>(data);
        for (uint32_t sprite = 0; sprite < sprites; ++sprite)
            write(sprite, out + sprite * 4u * vertexBytes);
        buffer->Unlock();
    }
    return buffer;
}

// Sprite i's colour on its four vertices; white for sprites past the
// array's end.
IDirect3DVertexBuffer9* MakeColours(IDirect3DDevice9& device, uint32_t sprites, const orvo::ArrayVertexColor& colours)
{
    const oxa::ColorPacked* given = colours.GetArray();
    const uint32_t count = given != nullptr ? colours.GetNumberOfElements() : 0;
    return MakeBuffer(device, sprites, kColourBytes, [&](uint32_t sprite, uint8_t* out) {
        D3DCOLOR colour = 0xFFFFFFFFu;
        if (sprite < count)
            ConvertColorPacked(given[sprite], colour);
        for (int k = 0; k < 4; ++k)
            std::memcpy(out + k * kColourBytes, &colour, kColourBytes);
    });
}

D3DMATRIX Platform(const oxa::Matrix44& matrix)
{
    D3DMATRIX out{};
    ConvertMatrix(matrix, out);
    return out;
}

} // namespace

ScreenSprites::~ScreenSprites()
{
    for (IDirect3DVertexBuffer9*& buffer : buffers)
        ReleaseAndClear(buffer);
    if (g_indices.lists > 0 && --g_indices.lists == 0) {
        ReleaseAndClear(g_indices.buffer);
        g_indices.capacity = 0;
    }
}

void ResetScreenSpriteIndices()
{
    ReleaseAndClear(g_indices.buffer);
    g_indices = SharedIndices{};
}

// The rectangles are turned into static buffers once: the core makes a new
// draw object whenever its list changes.
SpriteList2D::SpriteList2D(uint32_t vertexCount, orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* emitted,
                           orvo::ArrayVertexColor* diffuse, orvo::ArrayVertexTexCoord* texCoords)
    : PrimitiveArrays(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
      m_vertexCount(0)
{
    Body& body = *m_body;
    body.screen = std::make_unique<ScreenSprites>();
    ScreenSprites& screen = *body.screen;
    ++g_indices.lists;
    const D3DMATRIX identity = Platform(oxa::Matrix44::Identity);
    screen.savedWorld = screen.savedView = screen.world = identity;

    const oxa::Vector3* corners = positions != nullptr ? positions->GetArray() : nullptr;
    const uint32_t available = corners != nullptr ? positions->GetNumberOfElements() : 0;
    uint32_t sprites = std::min(vertexCount, available) / 2;
    // Buffer sizes are 32-bit: a list too long for them draws nothing.
    if (sprites > std::numeric_limits<UINT>::max() / (4u * kPositionBytes)) {
        orvo_dx::Report("A screen sprite list is too long for its vertex buffers and is not drawn.");
        sprites = 0;
    }
    IDirect3DDevice9* const device = orvo_dx::GetCurrentD3DDevice();
    if (device == nullptr || sprites == 0)
        return;

    std::vector<D3DVERTEXELEMENT9> elements;
    auto addStream = [&](IDirect3DVertexBuffer9* buffer, UINT stride, uint8_t type, uint8_t usage, uint8_t index) {
        const auto stream = static_cast<uint8_t>(elements.size());
        screen.buffers[stream] = buffer;
        body.streams[stream] = buffer;
        body.strides[stream] = stride;
        body.streamCount = static_cast<uint8_t>(stream + 1);
        elements.push_back(D3DVERTEXELEMENT9{stream, 0, type, D3DDECLMETHOD_DEFAULT, usage, index});
    };

    // Each sprite's corners (x0, y0) and (x1, y1) span (x0, y0), (x1, y0),
    // (x0, y1), (x1, y1) at z = 0.
    addStream(MakeBuffer(*device, sprites, kPositionBytes,
                         [corners](uint32_t sprite, uint8_t* out) {
                             const oxa::Vector3& a = corners[2 * sprite];
                             const oxa::Vector3& b = corners[2 * sprite + 1];
                             const float vertices[4][3] = {
                                 {a.x, a.y, 0.0f}, {b.x, a.y, 0.0f}, {a.x, b.y, 0.0f}, {b.x, b.y, 0.0f}};
                             std::memcpy(out, vertices, sizeof(vertices));
                         }),
              kPositionBytes, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0);
    body.hasDiffuse = diffuse != nullptr;
    body.hasEmitted = emitted != nullptr;
    if (diffuse != nullptr)
        addStream(MakeColours(*device, sprites, *diffuse), kColourBytes, D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0);
    if (emitted != nullptr)
        addStream(MakeColours(*device, sprites, *emitted), kColourBytes, D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR,
                  diffuse != nullptr ? 1 : 0);
    if (texCoords != nullptr) {
        // The corners again, with v turned so that the image's first row lies
        // on the second corner's row; a sprite without coordinates shows the
        // whole image.
        const oxa::Vector2* uv = texCoords->GetArray();
        const uint32_t given = uv != nullptr ? texCoords->GetNumberOfElements() / 2 : 0;
        addStream(MakeBuffer(*device, sprites, kCoordinateBytes,
                             [uv, given](uint32_t sprite, uint8_t* out) {
                                 const oxa::Vector2 a = sprite < given ? uv[2 * sprite] : oxa::Vector2(0.0f, 0.0f);
                                 const oxa::Vector2 b = sprite < given ? uv[2 * sprite + 1] : oxa::Vector2(1.0f, 1.0f);
                                 const float vertices[4][2] = {
                                     {a.x, 1.0f - a.y}, {b.x, 1.0f - a.y}, {a.x, 1.0f - b.y}, {b.x, 1.0f - b.y}};
                                 std::memcpy(out, vertices, sizeof(vertices));
                             }),
                  kCoordinateBytes, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 0);
    }
    elements.push_back(D3DDECL_END);
    if (FAILED(device->CreateVertexDeclaration(elements.data(), &body.declaration)))
        body.declaration = nullptr;

    HoldSharedIndices(*device, sprites);
    screen.spriteCount = sprites;
    m_vertexCount = sprites * 4u;
}

void SpriteList2D::Render(bool setStreams, bool restoreStates)
{
    Body& body = *m_body;
    ScreenSprites& screen = *body.screen;
    IDirect3DDevice9* const d3d = orvo_dx::GetCurrentD3DDevice();
    if (screen.spriteCount == 0 || d3d == nullptr)
        return;
    const bool colours = body.hasDiffuse || body.hasEmitted;
    if (setStreams) {
        SetColourMaterialStates(*d3d, body.hasDiffuse, body.hasEmitted);
        d3d->GetTransform(D3DTS_WORLD, &screen.savedWorld);
        d3d->GetTransform(D3DTS_VIEW, &screen.savedView);
        // The rectangles are in the unit square of the screen: the view maps
        // it onto the camera's window just past its near plane, where the
        // projection spreads the window over the viewport.
        const D3DMATRIX userToEngine = Platform(orvo_dx::GetUserToEngine());
        const D3DMATRIX engineToUser = Platform(orvo_dx::GetEngineToUser());
        const D3DMATRIX screenMatrix = Platform(orvo_dx::GetScreenMatrix());
        D3DXMatrixMultiply(&screen.world, &userToEngine, &screen.savedWorld);
        D3DMATRIX view{};
        D3DXMatrixMultiply(&view, &engineToUser, &screenMatrix);
        view.m[3][2] = std::bit_cast<float>(0xBF800008u) * orvo_dx::GetScreenNear();
        d3d->SetVertexDeclaration(body.declaration);
        for (UINT stream = 0; stream < body.streamCount; ++stream)
            d3d->SetStreamSource(stream, body.streams[stream], 0, body.strides[stream]);
        d3d->SetIndices(g_indices.buffer);
        d3d->SetTransform(D3DTS_VIEW, &view);
    }
    d3d->SetTransform(D3DTS_WORLD, &screen.world);
    for (uint32_t first = 0; first < screen.spriteCount; first += kSpritesPerBatch) {
        const uint32_t sprites = std::min(kSpritesPerBatch, screen.spriteCount - first);
        d3d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, static_cast<int>(4u * first), 0, 4u * sprites, 0, 2u * sprites);
    }
    if (restoreStates) {
        if (colours)
            RestoreColourMaterialStates(*d3d);
        d3d->SetTransform(D3DTS_VIEW, &screen.savedView);
        d3d->SetTransform(D3DTS_WORLD, &screen.savedWorld);
    }
}

} // namespace orvo_api
