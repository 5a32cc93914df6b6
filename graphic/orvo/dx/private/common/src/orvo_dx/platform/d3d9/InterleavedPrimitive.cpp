/*
 * Draws a mesh whose vertex elements share one interleaved stream. The constructor turns the
 * element list into a vertex declaration and makes the vertex and index buffers; the caller fills
 * these through the lock and unlock pairs, and Draw binds them and issues one indexed call.
 * Everything passes through the Body, whose three Direct3D pointers stay null when there is no
 * device or a creation fails.
 */
#include "DeviceBody.h"
#include "PrimitiveBody.h"
#include "Release.h"

#include <orvo/Configuration.h>
#include <orvo_api/InterleavedPrimitive.h>

#include <vector>

namespace orvo_api {

// One declaration over one interleaved stream, and the buffers the caller
// writes into; managed, so they outlive device resets.
struct InterleavedPrimitive::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    UINT primitiveCount = 0;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    IDirect3DVertexBuffer9* vertices = nullptr;
    IDirect3DIndexBuffer9* indices = nullptr;
    // Set when the elements include colour 0 (diffuse) or colour 1 (emitted); Draw uses the two
    // flags to pick the material sources it switches.
    bool hasDiffuse = false;
    bool hasEmitted = false;
};

namespace {

// Zero offset and size lock the whole buffer. A missing buffer and a failed lock both give null,
// so callers must test the result before writing.
template <class Buffer>
void* LockWhole(Buffer* buffer)
{
    void* data = nullptr;
    if (buffer == nullptr || FAILED(buffer->Lock(0, 0, &data, 0)))
        return nullptr;
    return data;
}

} // namespace

InterleavedPrimitive::InterleavedPrimitive(uint16_t elementCount, const VertexElement* elements, uint32_t indexCount,
                                           uint32_t vertexCount, uint16_t vertexSizeInBytes,
                                           TransparentType transparent, InterleavedPrimitiveType type)
    : orvo::InterleavedPrimitive(elementCount, elements, indexCount, vertexCount, vertexSizeInBytes, transparent,
                                 type),
      m_body(new Body)
{
    Body& body = *m_body;
    // Type 1 draws its indices as one strip.
    const bool strip = type != INTERLEAVED_TRIANGLE_LIST;
    body.type = strip ? D3DPT_TRIANGLESTRIP : D3DPT_TRIANGLELIST;
    // 12 indices make 10 triangles as a strip or 4 as a list. The test keeps a strip of fewer than
    // 3 indices from wrapping the unsigned subtraction to a huge count.
    body.primitiveCount = strip ? (indexCount > 2 ? indexCount - 2 : 0) : indexCount / 3;

    const orvo::Configuration* config = orvo::Configuration::Get();
    // Without a configuration the limit is 0, and all texture coordinate elements are dropped.
    const uint32_t stages = config ? config->caps.min_max.max_texture_stages : 0u;
    std::vector<D3DVERTEXELEMENT9> declared;
    declared.reserve(std::size_t{GetNbrVertexElement()} + 1);
    for (uint16_t i = 0; i < GetNbrVertexElement(); ++i) {
        const VertexElement& element = GetVertexElement()[i];
        // A dropped set keeps its bytes in the vertex. Offsets are copied as given, so the
        // elements behind it still read the right place: with 2 stages, sets 0 and 1 are declared
        // and set 2 is passed over.
        if (element.usage == VertexElement::USAGE_TEXCOORD && element.usageIndex >= stages)
            continue;
        if (element.usage == VertexElement::USAGE_COLOR) {
            body.hasDiffuse = body.hasDiffuse || element.usageIndex == 0;
            body.hasEmitted = body.hasEmitted || element.usageIndex == 1;
        }
        declared.push_back(D3DVERTEXELEMENT9{0, static_cast<uint16_t>(element.offset), static_cast<uint8_t>(element.type),
                                             D3DDECLMETHOD_DEFAULT, static_cast<uint8_t>(element.usage),
                                             static_cast<uint8_t>(element.usageIndex)});
    }
    // Direct3D reads the array up to this end mark; the extra reserved place is for it.
    declared.push_back(D3DDECL_END);

    IDirect3DDevice9* const device = orvo_dx::GetCurrentD3DDevice();
    if (device == nullptr)
        return;
    if (FAILED(device->CreateVertexDeclaration(declared.data(), &body.declaration)))
        body.declaration = nullptr;
    const UINT vertexBytes = vertexCount * UINT{vertexSizeInBytes};
    if (vertexBytes != 0 &&
        FAILED(device->CreateVertexBuffer(vertexBytes, 0, 0, D3DPOOL_MANAGED, &body.vertices, nullptr)))
        body.vertices = nullptr;
    // Two bytes an index, matching the uint16_t pointer LockIndexBuffer returns, so no index can
    // exceed 65535.
    if (indexCount != 0 &&
        FAILED(device->CreateIndexBuffer(indexCount * 2u, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &body.indices, nullptr)))
        body.indices = nullptr;
}

InterleavedPrimitive::~InterleavedPrimitive()
{
    // The Body holds plain pointers, so the references must be dropped before it is deleted.
    ReleaseAndClear(m_body->declaration);
    ReleaseAndClear(m_body->vertices);
    ReleaseAndClear(m_body->indices);
    delete m_body;
}

uint16_t* InterleavedPrimitive::LockIndexBuffer()
{
    return static_cast<uint16_t*>(LockWhole(m_body->indices));
}

void InterleavedPrimitive::UnlockIndexBuffer()
{
    if (m_body->indices != nullptr)
        m_body->indices->Unlock();
}

uint8_t* InterleavedPrimitive::LockVertexBuffer()
{
    return static_cast<uint8_t*>(LockWhole(m_body->vertices));
}

void InterleavedPrimitive::UnlockVertexBuffer()
{
    if (m_body->vertices != nullptr)
        m_body->vertices->Unlock();
}

void InterleavedPrimitive::Draw(bool setStreams, bool restoreStates)
{
    IDirect3DDevice9* const d3d = orvo_dx::GetCurrentD3DDevice();
    const Body& body = *m_body;
    if (d3d == nullptr)
        return;
    const bool colours = body.hasDiffuse || body.hasEmitted;
    // Without setStreams the draw relies on the bindings and colour states an earlier draw left on
    // the device.
    if (setStreams) {
        if (body.hasDiffuse)
            d3d->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
        // Colour 1 is the platform's second vertex colour even when there is no colour 0, so the
        // source does not depend on hasDiffuse.
        if (body.hasEmitted)
            d3d->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_COLOR2);
        if (colours)
            d3d->SetRenderState(D3DRS_COLORVERTEX, TRUE);
        d3d->SetVertexDeclaration(body.declaration);
        d3d->SetStreamSource(0, body.vertices, 0, GetVertexSizeInBytes());
        d3d->SetIndices(body.indices);
    }
    d3d->DrawIndexedPrimitive(body.type, 0, 0, GetVertexCount(), 0, body.primitiveCount);
    // This sets the material defaults, not the values found before the draw.
    if (restoreStates && colours)
        RestoreColourMaterialStates(*d3d);
}

} // namespace orvo_api
