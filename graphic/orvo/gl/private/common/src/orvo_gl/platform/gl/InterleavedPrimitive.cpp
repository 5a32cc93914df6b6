/*
 * Draws an indexed mesh from interleaved vertices held in system memory. The constructor allocates
 * both buffers and notes for each known element where it lies; the caller then fills the buffers
 * through the lock calls, and UnlockVertexBuffer puts colours in OpenGL's byte order and drops the
 * recorded list. Draw replays that list if it can, and otherwise checks the indices, binds the
 * arrays and records the draw as it makes it.
 */
#include <orvo_gl/ArrayBody.h>
#include <orvo_gl/DisplayLists.h>
#include <orvo_gl/platform/gl/ClientArrays.h>

#include <orvo_api/InterleavedPrimitive.h>

#include <epoxy/gl.h>

#include <cstring>

namespace orvo_api {

// The buffers in system memory, where each element lies in a vertex, and
// the display list (the first of the block) that replays the draw until the
// vertices change.
struct InterleavedPrimitive::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    static constexpr uint32_t kTexCoordSets = 8;
    static constexpr uint32_t kLists = 8;

    // Only one colour element is kept: usage index 0 makes it diffuse, any other index emissive.
    enum ColorKind : uint8_t { kNoColor = 0, kDiffuse = 1, kEmissive = 2 };

    Body() = default;
    // The array records point into this body's own vertex buffer, so a copy would point into the
    // buffer of another.
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    GLenum mode = GL_TRIANGLES;
    MemoryBlock vertexBuffer;
    MemoryBlock indexBuffer;
    orvo_gl::DisplayLists lists{kLists};
    // In all these records a null address means that the vertex has no such element.
    GLArrayRecord positions;
    GLArrayRecord colors;
    GLArrayRecord normals;
    GLArrayRecord texCoords[kTexCoordSets];
    ColorKind colorKind = kNoColor;
    // Offset of the colour element in a vertex.
    uint32_t colorOffset = 0;
};

namespace {

constexpr uint32_t kUsagePosition = 0;
constexpr uint32_t kUsageNormal = 3;

} // namespace

InterleavedPrimitive::InterleavedPrimitive(uint16_t elementCount, const VertexElement* elements, uint32_t indexCount,
                                           uint32_t vertexCount, uint16_t vertexSizeInBytes,
                                           TransparentType transparent, InterleavedPrimitiveType type)
    : orvo::InterleavedPrimitive(elementCount, elements, indexCount, vertexCount, vertexSizeInBytes, transparent,
                                 type),
      m_body(new Body)
{
    Body& body = *m_body;
    // The products are taken in 64 bits, since 32 could wrap to a small size: 70000 vertices of
    // 65535 bytes are 4587450000 bytes, past the 32-bit limit, and that buffer is then not
    // allocated.
    const uint64_t indexBytes = uint64_t{GetNbrIndex()} * 2;
    const uint64_t vertexBytes = uint64_t{GetVertexCount()} * GetVertexSizeInBytes();
    if (indexBytes <= 0xFFFFFFFFu)
        body.indexBuffer.Allocate(static_cast<uint32_t>(indexBytes));
    if (vertexBytes <= 0xFFFFFFFFu)
        body.vertexBuffer.Allocate(static_cast<uint32_t>(vertexBytes));
    body.mode = GetInterleavedType() == INTERLEAVED_TRIANGLE_FAN ? GL_TRIANGLE_FAN : GL_TRIANGLES;

    uint8_t* base = static_cast<uint8_t*>(body.vertexBuffer.Get());
    const int32_t stride = GetVertexSizeInBytes();
    // Without a vertex buffer no element is recorded, positions stay null and Draw does nothing.
    for (uint16_t i = 0; base && i < GetNbrVertexElement(); ++i) {
        const VertexElement& element = GetVertexElement()[i];
        GLArrayRecord* record = nullptr;
        GLArrayRecord form;
        uint32_t bytes = 0;
        if (element.usage == kUsagePosition) {
            record = &body.positions;
            form = {.components = 3, .type = GL_FLOAT, .stride = stride, .address = nullptr};
            bytes = 12;
        } else if (element.usage == kUsageNormal) {
            record = &body.normals;
            form = {.components = 3, .type = GL_FLOAT, .stride = stride, .address = nullptr};
            bytes = 12;
        } else if (element.usage == VertexElement::USAGE_TEXCOORD && element.usageIndex < Body::kTexCoordSets) {
            record = &body.texCoords[element.usageIndex];
            form = {.components = 2, .type = GL_FLOAT, .stride = stride, .address = nullptr};
            bytes = 8;
        } else if (element.usage == VertexElement::USAGE_COLOR) {
            record = &body.colors;
            form = {.components = 4, .type = GL_UNSIGNED_BYTE, .stride = stride, .address = nullptr};
            bytes = 4;
        }
        // An element reaching past its vertex would have OpenGL read past
        // the buffer at the last vertex.
        if (!record || uint64_t{element.offset} + bytes > GetVertexSizeInBytes())
            continue;
        // With vertices of 24 bytes, texture coordinates at offset 12 end at 20 and are kept; at
        // offset 20 they would end at 28 and are left out. Of two elements for the same record,
        // the later one wins.
        form.address = base + element.offset;
        *record = form;
        if (record == &body.colors) {
            body.colorKind = element.usageIndex == 0 ? Body::kDiffuse : Body::kEmissive;
            body.colorOffset = element.offset;
        }
    }
}

InterleavedPrimitive::~InterleavedPrimitive()
{
    delete m_body;
}

uint16_t* InterleavedPrimitive::LockIndexBuffer()
{
    return static_cast<uint16_t*>(m_body->indexBuffer.Get());
}

void InterleavedPrimitive::UnlockIndexBuffer() {}

uint8_t* InterleavedPrimitive::LockVertexBuffer()
{
    return static_cast<uint8_t*>(m_body->vertexBuffer.Get());
}

// The conversion covers every vertex at each call and is not remembered, so whoever locks the
// buffer again has to write all colours anew in the caller's order before unlocking.
void InterleavedPrimitive::UnlockVertexBuffer()
{
    Body& body = *m_body;
    uint8_t* base = static_cast<uint8_t*>(body.vertexBuffer.Get());
    if (body.colorKind != Body::kNoColor && base) {
        // By value: the caller writes alpha in the most significant byte,
        // then red, green and blue; OpenGL reads red, green, blue, alpha.
        for (uint32_t v = 0; v < GetVertexCount(); ++v) {
            uint8_t* color = base + std::size_t{v} * GetVertexSizeInBytes() + body.colorOffset;
            uint32_t value;
            // Copied bytewise because the element's offset need not be aligned for a 32-bit read.
            // The value 0x80FF4020 becomes the bytes FF 40 20 80.
            std::memcpy(&value, color, sizeof value);
            color[0] = static_cast<uint8_t>(value >> 16);
            color[1] = static_cast<uint8_t>(value >> 8);
            color[2] = static_cast<uint8_t>(value);
            color[3] = static_cast<uint8_t>(value >> 24);
        }
    }
    // A display list holds the vertex values read while it was compiled, so new ones show only
    // once it is recorded again.
    body.lists.Invalidate();
}

void InterleavedPrimitive::Draw(bool, bool)
{
    using namespace gl_draw;
    Body& body = *m_body;
    if (body.lists.Call(0))
        return;
    // Without positions or buffers there is nothing OpenGL could read.
    const uint16_t* indices = static_cast<const uint16_t*>(body.indexBuffer.Get());
    if (!body.positions.address || !indices)
        return;
    // An index past the vertices would have OpenGL read past the buffer.
    const uint32_t indexCount = GetNbrIndex();
    // This runs before the recording begins, so the early return cannot leave a list open. A
    // replayed list skips the check, having passed it when it was recorded.
    for (uint32_t i = 0; i < indexCount; ++i)
        if (indices[i] >= GetVertexCount())
            return;

    const bool record = body.lists.BeginRecording(0);
    // There may be no current device; emissive colours then count as unlit.
    Device::Body* device = CurrentDevice();
    if (body.colorKind == Body::kNoColor) {
        glDisableClientState(GL_COLOR_ARRAY);
    } else if (body.colorKind == Body::kEmissive && !(device && device->lightingEnabled)) {
        // Emissive colours mean nothing unlit: white, and no colour array of
        // an earlier draw left to read.
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glDisableClientState(GL_COLOR_ARRAY);
    } else {
        BindColors(&body.colors, body.colorKind == Body::kEmissive);
    }
    // Absent sets are passed as null entries, so that the position in the array remains the set's
    // number.
    const GLArrayRecord* sets[Body::kTexCoordSets];
    for (uint32_t set = 0; set < Body::kTexCoordSets; ++set)
        sets[set] = body.texCoords[set].address ? &body.texCoords[set] : nullptr;
    BindTexCoords(device, sets, Body::kTexCoordSets);
    BindNormals(body.normals.address ? &body.normals : nullptr);
    BindPositions(body.positions);
    if (indexCount > 0)
        DrawIndices(body.mode, indexCount, GetVertexCount(), indices);
    RestoreColors(body.colorKind != Body::kNoColor, true);
    // When no recording could begin, the draw has still been made directly, and the next Draw
    // tries to record again.
    if (record)
        body.lists.EndRecording(0);
}

} // namespace orvo_api
