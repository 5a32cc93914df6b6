/*
 * Draws primitives whose vertex data lies in separate arrays, one Direct3D stream for each. The
 * Created methods hand their arrays to BuildStreams, which fills the Body with streams, strides,
 * colour flags and a vertex declaration. Render then passes that Body and a small draw callback to
 * DrawArrays, which binds, sets states, draws and restores. ArraysHeld has to make the Body before
 * Created runs, because Created writes through it unchecked. The vertex and index buffers stay the
 * property of the arrays, which must therefore outlive the draws.
 */
#include "ArrayBody.h"
#include "Conversions.h"
#include "DeviceBody.h"
#include "PrimitiveBody.h"
#include "Release.h"

#include <orvo_dx/Module.h>

#include <orvo/Array.h>
#include <orvo/Command.h>
#include <orvo/Configuration.h>
#include <orvo/SkinningParameters.h>

#include <cstring>
#include <vector>

namespace orvo_api {

namespace {

// Takes no reference. Null storage gives a null buffer, and the stream still keeps its number in
// the declaration.
IDirect3DVertexBuffer9* BufferOf(const orvo_api::ArrayVertex* storage)
{
    return storage != nullptr ? storage->GetBody().vertexBuffer : nullptr;
}

// Adds one stream with one element at offset 0.
void AddStream(PrimitiveArrays::Body& body, std::vector<D3DVERTEXELEMENT9>& elements,
               const orvo_api::ArrayVertex* storage, uint8_t type, uint8_t usage, uint8_t usageIndex, UINT stride)
{
    // An array too many is dropped together with its element, so streams and declaration still
    // match.
    if (body.streamCount >= PrimitiveArrays::Body::kMaxStreams)
        return;
    // Streams are numbered in the order of the calls, without gaps for absent arrays: with
    // positions and one coordinate set only, the set is on stream 1.
    const uint8_t stream = body.streamCount++;
    body.streams[stream] = BufferOf(storage);
    body.strides[stream] = stride;
    elements.push_back(D3DVERTEXELEMENT9{stream, 0, type, D3DDECLMETHOD_DEFAULT, usage, usageIndex});
}

void SetState(IDirect3DDevice9* d3d, D3DRENDERSTATETYPE state, DWORD value)
{
    d3d->SetRenderState(state, value);
}

// Direct3D lets a device switch to software processing between draws only if it was created with
// mixed vertex processing. The switch is wanted when the bones outnumber the matrices: with a
// limit of 20, 21 bones go to software and 20 do not. Without a configuration the answer is no.
bool UsesSoftwareSkinning(const Device::Body& device, const orvo::SkinningParameters* skinning)
{
    const orvo::Configuration* config = orvo::Configuration::Get();
    return (device.behaviourFlags & D3DCREATE_MIXED_VERTEXPROCESSING) != 0 && skinning != nullptr && config &&
           skinning->GetNumberOfBones() > config->caps.min_max.max_skinning_matrices;
}

} // namespace

void SetColourMaterialStates(IDirect3DDevice9& d3d, bool diffuse, bool emitted)
{
    if (diffuse)
        d3d.SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    // The emitted colour moves to the first vertex colour when there is no diffuse one, matching
    // the usage index BuildStreams gives it. DrawArrays applies the same rule in its own lines, so
    // the three places must change together.
    if (emitted)
        d3d.SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, diffuse ? D3DMCS_COLOR2 : D3DMCS_COLOR1);
    if (diffuse || emitted)
        d3d.SetRenderState(D3DRS_COLORVERTEX, TRUE);
}

// Writes fixed defaults, whichever colours the draw had and whatever was set before it.
void RestoreColourMaterialStates(IDirect3DDevice9& d3d)
{
    d3d.SetRenderState(D3DRS_COLORVERTEX, FALSE);
    d3d.SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
    d3d.SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL);
}

PrimitiveArrays::Body::~Body()
{
    // Only the declaration was created for this Body; streams and indices are borrowed from the
    // arrays and must not be released here.
    ReleaseAndClear(declaration);
}

PrimitiveArrays::~PrimitiveArrays()
{
    delete m_body;
}

void PrimitiveArrays::ArraysHeld()
{
    m_body = new Body;
}

// Nothing is prepared on the processor: where vertex blending is active, the device blends during
// the draw, using the states DrawArrays sets.
void PrimitiveArrays::ComputeSkinning() {}

// The streams live in the platform's buffers, which no draw reads here.
void PrimitiveArrays::AddBodyReads(orvo::ReplayReads& reads) const
{
    reads.Add(m_body);
}

namespace {

// The declaration and streams of the held arrays, in the order the platform
// reads them: position, normal, colours, coordinate sets, skinning.
void BuildStreams(PrimitiveArrays::Body& body, const orvo::ArrayVertexPos* positions,
                  const orvo::ArrayVertexNormal* normals, const orvo::ArrayVertexColor* diffuse,
                  const orvo::ArrayVertexColor* emitted, const oxa::RefPtr<orvo::ArrayVertexTexCoord>* texCoords,
                  uint32_t texCoordSets, const orvo::SkinningParameters* skinning,
                  const orvo::ArrayVertexBlendingIndex* blendIndices, const orvo::ArrayVertexBlendingWeight* weights)
{
    std::vector<D3DVERTEXELEMENT9> elements;
    elements.reserve(PrimitiveArrays::Body::kMaxStreams + 1);
    // Each stream holds one tightly packed element, so the stride is the element's size: 12 bytes
    // for three floats, 4 for a packed colour, 8 for two floats.
    if (positions)
        AddStream(body, elements, positions->GetImplementation(), D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0, 12);
    if (normals)
        AddStream(body, elements, normals->GetImplementation(), D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0, 12);
    body.hasDiffuse = diffuse != nullptr;
    body.hasEmitted = emitted != nullptr;
    if (diffuse)
        AddStream(body, elements, diffuse->GetImplementation(), D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0, 4);
    if (emitted)
        AddStream(body, elements, emitted->GetImplementation(), D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR,
                  diffuse ? 1 : 0, 4);
    // A missing set is passed over but the others keep their own usage index: sets 0 and 2 alone
    // become coordinates 0 and 2 on neighbouring streams.
    for (uint32_t set = 0; texCoords != nullptr && set < texCoordSets; ++set)
        if (const orvo::ArrayVertexTexCoord* coordinates = texCoords[set].Get())
            AddStream(body, elements, coordinates->GetImplementation(), D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD,
                      static_cast<uint8_t>(set), 8);
    if (skinning) {
        if (blendIndices)
            AddStream(body, elements, blendIndices->GetImplementation(), D3DDECLTYPE_UBYTE4,
                      D3DDECLUSAGE_BLENDINDICES, 0, 4);
        const uint32_t influences = skinning->GetNumberOfInfluences();
        // The device works out the last weight as 1 minus the others, so n influences store n - 1
        // floats. The declaration's float types count up from 0 for a single float: 3 influences
        // give type 1, two floats, and a stride of 8. One influence needs no weights.
        if (weights && influences >= 2 && influences <= 4)
            AddStream(body, elements, weights->GetImplementation(), static_cast<uint8_t>(influences - 2),
                      D3DDECLUSAGE_BLENDWEIGHT, 0, (influences - 1) * 4);
    }
    elements.push_back(D3DDECL_END);
    IDirect3DDevice9* const device = orvo_dx::GetCurrentD3DDevice();
    if (device != nullptr && FAILED(device->CreateVertexDeclaration(elements.data(), &body.declaration)))
        body.declaration = nullptr;
}

// Binds the streams and the states the arrays imply, draws, and undoes the
// states when asked.
void DrawArrays(const PrimitiveArrays::Body& body, const orvo::SkinningParameters* skinning, bool setStreams,
                bool restoreStates, const auto& draw)
{
    Device* const device = Device::GetCurrentDevice();
    IDirect3DDevice9* const d3d = orvo_dx::GetCurrentD3DDevice();
    if (device == nullptr || d3d == nullptr)
        return;
    const Device::Body& state = device->GetBody();
    const bool colours = body.hasDiffuse || body.hasEmitted;
    // Skinning data alone is not enough: while the device's blending flag is off, the blend states
    // are left untouched even though the skinning streams are bound.
    const bool blending = state.vertexBlendingActive && skinning != nullptr;
    const bool software = blending && UsesSoftwareSkinning(state, skinning);
    // Binding and restoring are separate choices, so a run of draws of the same object can bind on
    // the first and restore on the last. A draw that skips binding depends on what the earlier one
    // left.
    if (setStreams) {
        if (colours)
            SetState(d3d, D3DRS_COLORVERTEX, TRUE);
        if (body.hasDiffuse)
            SetState(d3d, D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
        if (body.hasEmitted)
            SetState(d3d, D3DRS_EMISSIVEMATERIALSOURCE, body.hasDiffuse ? D3DMCS_COLOR2 : D3DMCS_COLOR1);
        if (blending) {
            if (software)
                d3d->SetSoftwareVertexProcessing(TRUE);
            const uint32_t influences = skinning->GetNumberOfInfluences();
            SetState(d3d, D3DRS_INDEXEDVERTEXBLENDENABLE, TRUE);
            // The platform's values equal the number of stored weights, so 3 influences pass 2.
            // One influence needs the named constant, because a plain 0 means blending disabled.
            SetState(d3d, D3DRS_VERTEXBLEND, influences <= 1 ? D3DVBF_0WEIGHTS : influences - 1);
        }
        d3d->SetVertexDeclaration(body.declaration);
        // Higher streams from an earlier draw stay bound; the declaration does not refer to them.
        for (UINT stream = 0; stream < body.streamCount; ++stream)
            d3d->SetStreamSource(stream, body.streams[stream], 0, body.strides[stream]);
        if (body.indices != nullptr)
            d3d->SetIndices(body.indices);
    }
    draw(d3d);
    if (restoreStates) {
        if (colours)
            RestoreColourMaterialStates(*d3d);
        if (blending) {
            if (software)
                d3d->SetSoftwareVertexProcessing(FALSE);
            SetState(d3d, D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE);
            SetState(d3d, D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
        }
    }
}

// The number of coordinate sets a triangle list declares: the smaller of the device's stage limit
// and the sets an object can hold, or 0 without a configuration.
uint32_t TextureStageLimit()
{
    const orvo::Configuration* config = orvo::Configuration::Get();
    const uint32_t stages = config ? config->caps.min_max.max_texture_stages : 0u;
    return stages < PrimitiveArrays::kTexCoordSets ? stages : PrimitiveArrays::kTexCoordSets;
}

} // namespace

void IndexedTriangleList::Created()
{
    // m_indices holds the skinning's bone indices. The triangle indices are in m_indexArray, whose
    // buffer is noted below without a reference.
    BuildStreams(*m_body, m_positions.Get(), m_normals.Get(), m_diffuse.Get(), m_emitted.Get(), m_texCoords,
                 TextureStageLimit(), m_skinning.Get(), m_indices.Get(), m_weights.Get());
    if (const orvo_api::ArrayVertexIndex* storage = m_indexArray ? m_indexArray->GetImplementation() : nullptr)
        m_body->indices = storage->GetBody().indexBuffer;
}

void IndexedTriangleList::Render(bool setStreams, bool restoreStates)
{
    DrawArrays(*m_body, m_skinning.Get(), setStreams, restoreStates, [this](IDirect3DDevice9* d3d) {
        // One or two leftover indices are ignored: 11 indices draw 3 triangles.
        d3d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, m_vertexCount, 0, m_indexCount / 3);
    });
}

void IndexedTriangleStrip::Render(bool setStreams, bool restoreStates)
{
    DrawArrays(*m_body, m_skinning.Get(), setStreams, restoreStates, [this](IDirect3DDevice9* d3d) {
        // Each index after the first two adds a triangle, so 5 indices draw 3. The test keeps the
        // subtraction from falling below zero; streams and states are bound even when nothing is
        // drawn.
        if (m_indexCount >= 3)
            d3d->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, m_vertexCount, 0, m_indexCount - 2);
    });
}

void LineList::Created()
{
    BuildStreams(*m_body, m_positions.Get(), nullptr, m_diffuse.Get(), m_emitted.Get(), m_texCoords, kTexCoordSets,
                 m_skinning.Get(), m_indices.Get(), m_weights.Get());
}

void LineList::Render(bool setStreams, bool restoreStates)
{
    // Two vertices make a line and an odd last one is left out: 7 vertices draw 3 lines.
    DrawArrays(*m_body, m_skinning.Get(), setStreams, restoreStates,
               [this](IDirect3DDevice9* d3d) { d3d->DrawPrimitive(D3DPT_LINELIST, 0, m_vertexCount / 2); });
}

void PointList::Created()
{
    // No coordinate sets are passed: with point sprites enabled, the device generates the
    // coordinates across each point.
    BuildStreams(*m_body, m_positions.Get(), nullptr, m_diffuse.Get(), m_emitted.Get(), nullptr, 0, m_skinning.Get(),
                 m_indices.Get(), m_weights.Get());
}

void PointList::Render(bool setStreams, bool restoreStates)
{
    DrawArrays(*m_body, m_skinning.Get(), setStreams, restoreStates, [this, setStreams](IDirect3DDevice9* d3d) {
        // The point-sprite states stay set after the draw.
        if (setStreams) {
            d3d->SetRenderState(D3DRS_POINTSPRITEENABLE, TRUE);
            // With scaling off the size is in pixels and does not shrink with distance.
            d3d->SetRenderState(D3DRS_POINTSCALEENABLE, FALSE);
            // Render states are DWORDs, so the float travels as its bit pattern: 1.0f is sent as
            // 0x3F800000.
            d3d->SetRenderState(D3DRS_POINTSIZE, FloatBits(m_pointSize));
        }
        d3d->DrawPrimitive(D3DPT_POINTLIST, 0, m_pointCount);
    });
}

} // namespace orvo_api
