/*
 * Holds a primitive's vertices and indices in vectors and logs how it is created, unlocked and
 * drawn. The constructor sizes both buffers once; the lock methods hand out pointers into them,
 * and unlocking just records the call. Draw reads no vertex data: it works out the triangle count
 * from the index count and reports the color use found at creation.
 */
#include <orvo/Configuration.h>
#include <orvo_api/InterleavedPrimitive.h>
#include <orvo_recording/Recorder.h>

#include <vector>

namespace orvo_api {

// The recorded buffers and the declaration the platform would get.
struct InterleavedPrimitive::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    std::vector<uint8_t> m_vertices;
    std::vector<uint16_t> m_indices;
    // Elements passed to the declaration: texture coordinates beyond the
    // device's stages are left out.
    uint32_t m_declaredElements = 0;
    bool m_usesColors = false;
};

namespace {

orvo_recording::Recorder& Log()
{
    return orvo_recording::Recorder::Get();
}

} // namespace

InterleavedPrimitive::InterleavedPrimitive(uint16_t elementCount, const VertexElement* elements, uint32_t indexCount,
                                           uint32_t vertexCount, uint16_t vertexSizeInBytes,
                                           TransparentType transparent, InterleavedPrimitiveType type)
    : orvo::InterleavedPrimitive(elementCount, elements, indexCount, vertexCount, vertexSizeInBytes, transparent,
                                 type),
      m_body(new Body)
{
    const orvo::Configuration* configuration = orvo::Configuration::Get();
    // Without a configuration, eight stages are assumed. With a limit of 2, texture coordinate
    // sets 0 and 1 are declared and set 2 is skipped, so the logged element count can be lower
    // than the one passed in.
    const uint32_t stages = configuration ? configuration->caps.min_max.max_texture_stages : 8;
    for (uint16_t i = 0; i < GetNbrVertexElement(); ++i) {
        const VertexElement& element = GetVertexElement()[i];
        if (element.usage == VertexElement::USAGE_TEXCOORD && element.usageIndex >= stages)
            continue;
        ++m_body->m_declaredElements;
        if (element.usage == VertexElement::USAGE_COLOR && element.usageIndex < 2)
            m_body->m_usesColors = true;
    }
    // The product is taken in std::size_t, so on 64-bit targets a large vertex count does not wrap
    // at 32 bits.
    m_body->m_vertices.resize(std::size_t{vertexCount} * vertexSizeInBytes);
    m_body->m_indices.resize(indexCount);
    Log().Record("InterleavedPrimitive::Create %u %u %u %u %u", m_body->m_declaredElements, indexCount, vertexCount,
                 vertexSizeInBytes, type);
}

InterleavedPrimitive::~InterleavedPrimitive()
{
    delete m_body;
}

uint16_t* InterleavedPrimitive::LockIndexBuffer()
{
    // An empty buffer gives a definite null, since data() of an empty vector may or may not be
    // null.
    return m_body->m_indices.empty() ? nullptr : m_body->m_indices.data();
}

void InterleavedPrimitive::UnlockIndexBuffer()
{
    Log().Record("InterleavedPrimitive::UnlockIndexBuffer");
}

uint8_t* InterleavedPrimitive::LockVertexBuffer()
{
    return m_body->m_vertices.empty() ? nullptr : m_body->m_vertices.data();
}

void InterleavedPrimitive::UnlockVertexBuffer()
{
    Log().Record("InterleavedPrimitive::UnlockVertexBuffer");
}

void InterleavedPrimitive::Draw(bool setStreams, bool restoreStates)
{
    const uint32_t indices = GetNbrIndex();
    const bool fan = GetInterleavedType() == INTERLEAVED_TRIANGLE_FAN;
    // A fan adds one triangle per index after the second, a list one per three: 6 indices make 4
    // triangles as a fan and 2 as a list. The test for more than 2 keeps the unsigned subtraction
    // from wrapping.
    const uint32_t triangles = fan ? (indices > 2 ? indices - 2 : 0) : indices / 3;
    Log().Record("InterleavedPrimitive::Draw %s %u %d %d %d", fan ? "fan" : "list", triangles, setStreams,
                 restoreStates, m_body->m_usesColors);
}

} // namespace orvo_api
