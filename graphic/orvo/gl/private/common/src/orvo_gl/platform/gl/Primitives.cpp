#include <orvo_gl/PrimitiveBody.h>
#include <orvo_gl/Skinning.h>
#include <orvo_gl/platform/gl/ClientArrays.h>

#include <orvo/Command.h>

#include <epoxy/gl.h>

namespace orvo_api {

namespace {

void Lower(uint32_t& limit, uint32_t count)
{
    if (count < limit)
        limit = count;
}

// Reaches the skinning and the body of any draw object (protected members
// of the contract).
struct HeldArrays : PrimitiveArrays {
    static void Skin(PrimitiveArrays& p) { (p.*&HeldArrays::ComputeSkinning)(); }
    static PrimitiveArrays::Body& BodyOf(PrimitiveArrays& p) { return *(p.*&HeldArrays::m_body); }
};

template <class CoreArray>
const typename CoreArray::ElementType* StoredElements(const CoreArray* array, uint32_t& count)
{
    count = array ? array->GetNumberOfElements() : 0;
    return array ? array->GetArray() : nullptr;
}

// Skins the primitive on the processor and binds the skinned positions, and
// the skinned normals when the primitive draws `normals`.
[[gnu::noinline, gnu::cold]] void BindSkinnedStreams(PrimitiveArrays& primitive, const GLArrayRecord* normals)
{
    PrimitiveArrays::Body& body = HeldArrays::BodyOf(primitive);
    HeldArrays::Skin(primitive);
    const GLArrayRecord skinnedPositions{.components = 3, .type = GL_FLOAT, .stride = 0, .address = body.skinnedPositions.data()};
    const GLArrayRecord skinnedNormals{.components = 3, .type = GL_FLOAT, .stride = 0, .address = body.skinnedNormals.data()};
    gl_draw::BindNormals(normals && !body.skinnedNormals.empty() ? &skinnedNormals : nullptr);
    gl_draw::BindPositions(skinnedPositions);
}

// Binds what the draw reads; false when there are no positions to draw.
[[gnu::hot]] bool BindStreams(PrimitiveArrays& primitive, bool withTexCoords, bool withNormals)
{
    using namespace gl_draw;
    PrimitiveArrays::Body& body = HeldArrays::BodyOf(primitive);
    Device::Body* device = CurrentDevice();
    gl_draw::BindColors(LiveRecord(body.colors), body.emissive);

    if (withTexCoords) {
        const GLArrayRecord* sets[PrimitiveArrays::kTexCoordSets];
        for (uint32_t set = 0; set < PrimitiveArrays::kTexCoordSets; ++set)
            sets[set] = LiveRecord(body.texCoords[set]);
        BindTexCoords(device, sets, PrimitiveArrays::kTexCoordSets);
    } else {
        // Points bind no coordinates; arrays left enabled by an earlier draw
        // may point into a primitive that no longer exists.
        DisableTexCoords(device);
    }

    const GLArrayRecord* positions = LiveRecord(body.positions);
    if (!positions)
        return false;
    const GLArrayRecord* normals = withNormals ? LiveRecord(body.normals) : nullptr;
    if (device && device->skinningActive) [[unlikely]] {
        BindSkinnedStreams(primitive, normals);
    } else {
        BindNormals(normals);
        BindPositions(*positions);
    }
    return true;
}

// Draws `count` vertices in array order, no more than every array holds.
void DrawArrays(const PrimitiveArrays::Body& body, GLenum mode, uint32_t count, bool restoreStates)
{
    if (count > body.vertexLimit)
        count = body.vertexLimit;
    if (count > 0)
        glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    gl_draw::RestoreColors(restoreStates && body.colors, true);
}

} // namespace

void PrimitiveArrays::ComputeSkinning()
{
    // Skinning reads the elements as stored, not their OpenGL copies.
    SkinningInput input;
    uint32_t normalCount = 0;
    input.positions = StoredElements(m_positions.Get(), input.vertexCount);
    input.normals = StoredElements(m_normals.Get(), normalCount);
    if (input.normals && normalCount < input.vertexCount)
        input.normals = nullptr;
    input.blendingIndices = StoredElements(m_indices.Get(), input.blendingIndexCount);
    input.weights = StoredElements(m_weights.Get(), input.weightCount);
    input.influences = m_skinning ? m_skinning->GetNumberOfInfluences() : 1;
    const Device::Body* device = gl_draw::CurrentDevice();
    SkinVertices(input, device ? device->skinningPalette : nullptr, m_body->skinnedPositions, m_body->skinnedNormals);
}

// The arrays' OpenGL copies are current: the body keeps how many vertices
// every one of them can serve.
void PrimitiveArrays::ArraysHeld()
{
    m_body = new Body;
    // The diffuse colours win; given emitted colours they still feed the
    // emissive material colour.
    const orvo::ArrayVertexColor* colors = m_diffuse ? m_diffuse.Get() : m_emitted.Get();
    m_body->positions = GLRecordSlotOf(m_positions.Get());
    m_body->normals = GLRecordSlotOf(m_normals.Get());
    m_body->colors = GLRecordSlotOf(colors);
    m_body->emissive = m_emitted != nullptr;
    for (uint32_t set = 0; set < kTexCoordSets; ++set)
        m_body->texCoords[set] = GLRecordSlotOf(m_texCoords[set].Get());

    uint32_t limit = GLCountOf(m_positions.Get());
    if (m_normals)
        Lower(limit, GLCountOf(m_normals.Get()));
    if (colors)
        Lower(limit, GLCountOf(colors));
    for (const oxa::RefPtr<orvo::ArrayVertexTexCoord>& set : m_texCoords)
        if (set)
            Lower(limit, GLCountOf(set.Get()));
    m_body->vertexLimit = limit;
}

PrimitiveArrays::~PrimitiveArrays()
{
    delete m_body;
}

// A draw reads the streams' records, the flags and the limits, which open
// the body; the arrays add their records and copies.
void PrimitiveArrays::AddBodyReads(orvo::ReplayReads& reads) const
{
    if (!m_body)
        return;
    const char* start = reinterpret_cast<const char*>(m_body);
    const char* end = reinterpret_cast<const char*>(&m_body->indexBound + 1);
    reads.Add(start, static_cast<std::size_t>(end - start));
}

void IndexedTriangleList::Created()
{
    // The draw count is the primitives' count, read from no more indices
    // than the copy holds.
    const uint32_t available = GLCountOf(m_indexArray.Get());
    if (m_indexCount > available)
        m_indexCount = available;
    m_body->indices = GLRecordSlotOf(m_indexArray.Get());
    const GLArrayRecord* record = LiveRecord(m_body->indices);
    const uint16_t* copy = record ? static_cast<const uint16_t*>(record->address) : nullptr;
    uint32_t bound = 0;
    for (uint32_t i = 0; copy && i < m_indexCount; ++i)
        if (copy[i] >= bound)
            bound = copy[i] + 1u;
    m_body->indexBound = bound;
}

namespace {

void DrawIndexed(PrimitiveArrays& primitive, uint32_t indexCount, GLenum mode, bool setStreams, bool restoreStates)
{
    if (setStreams && !BindStreams(primitive, true, true))
        return;
    const PrimitiveArrays::Body& body = HeldArrays::BodyOf(primitive);
    const GLArrayRecord* indices = LiveRecord(body.indices);
    // An index past an array would have OpenGL read outside it: such
    // geometry is not drawn.
    if (indices && indexCount > 0 && body.indexBound <= body.vertexLimit)
        gl_draw::DrawIndices(mode, indexCount, body.vertexLimit, indices->address);
    gl_draw::RestoreColors(restoreStates && body.colors, true);
}

} // namespace

[[gnu::hot]] void IndexedTriangleList::Render(bool setStreams, bool restoreStates)
{
    DrawIndexed(*this, m_indexCount, GL_TRIANGLES, setStreams, restoreStates);
}

void IndexedTriangleStrip::Render(bool setStreams, bool restoreStates)
{
    DrawIndexed(*this, m_indexCount, GL_TRIANGLE_STRIP, setStreams, restoreStates);
}

void LineList::Created() {}

void LineList::Render(bool setStreams, bool restoreStates)
{
    if (setStreams) {
        if (!BindStreams(*this, true, false))
            return;
        gl_draw::DisableNormals();
    }
    DrawArrays(*m_body, GL_LINES, m_vertexCount, restoreStates);
}

void PointList::Created() {}

void PointList::Render(bool setStreams, bool restoreStates)
{
    if (setStreams) {
        if (!BindStreams(*this, false, false))
            return;
        glPointSize(m_pointSize);
        gl_draw::DisableNormals();
    }
    DrawArrays(*m_body, GL_POINTS, m_pointCount, restoreStates);
}

} // namespace orvo_api
