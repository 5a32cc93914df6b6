#include <orvo_gl/ArrayBody.h>

#include <orvo/Command.h>

#include <base/Allocator.h>
#include <base/ColorPacked.h>
#include <base/Mem.h>
#include <base/Vector2.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace orvo_api {

void* MemoryBlock::Allocate(uint32_t size)
{
    Release();
    if (size == 0)
        return nullptr;
    oxa::Allocator* allocator = oxa::Mem::GetGeneralAlloc();
    m_address = allocator->MallocNoThrow(size);
    if (!m_address) {
        allocator->vError(oxa::Allocator::kMallocFailed);
        return nullptr;
    }
    m_size = size;
    return m_address;
}

void MemoryBlock::Release()
{
    if (m_address)
        oxa::Mem::GetGeneralAlloc()->Free(m_address);
    m_address = nullptr;
    m_size = 0;
}

namespace {

using Kind = ArrayVertex::Body::Kind;

Kind KindOf(const ArrayVertex& array)
{
    if (dynamic_cast<const ArrayVertexIndex*>(&array))
        return Kind::Index;
    if (dynamic_cast<const ArrayVertexPos*>(&array))
        return Kind::Position;
    if (dynamic_cast<const ArrayVertexNormal*>(&array))
        return Kind::Normal;
    if (dynamic_cast<const ArrayVertexColor*>(&array))
        return Kind::Color;
    if (dynamic_cast<const ArrayVertexTexCoord*>(&array))
        return Kind::TexCoord;
    // Skinning weights and indices are read by the processor only.
    return Kind::SystemOnly;
}

// The OpenGL form of one element of each kind: components, type, bytes.
struct GLForm {
    int32_t components;
    GLenum type;
    uint32_t size;
};

GLForm FormOf(Kind kind)
{
    switch (kind) {
    case Kind::Index:
        return {1, GL_UNSIGNED_SHORT, 2};
    case Kind::Position:
    case Kind::Normal:
        return {3, GL_FLOAT, 12};
    case Kind::Color:
        return {4, GL_UNSIGNED_BYTE, 4};
    case Kind::TexCoord:
        return {2, GL_FLOAT, 8};
    default:
        return {0, 0, 0};
    }
}

// Where an OpenGL copy of `size` bytes goes: a small one in the body, a
// larger one in a block of its own, kept while its size holds. Null for no
// bytes or when memory ran out. A copy that moves forgets its record first,
// so that no record names memory given back.
uint8_t* CopyStorage(ArrayVertex::Body& body, uint32_t size)
{
    using Body = ArrayVertex::Body;
    if (size != 0 && size <= Body::kSmallCopyBytes) {
        if (body.gl.address != body.smallCopy) {
            body.gl = GLArrayRecord{};
            body.glCount = 0;
            body.glData.Release();
        }
        return body.smallCopy;
    }
    if (body.glData.GetSize() != size || !body.glData.Get()) {
        body.gl = GLArrayRecord{};
        body.glCount = 0;
        body.glData.Allocate(size);
    }
    return static_cast<uint8_t*>(body.glData.Get());
}

} // namespace

ArrayVertex::ArrayVertex(uint32_t elementCount, uint32_t elementSize)
    : m_elementCount(elementCount), m_elementSize(elementSize), m_body(new Body)
{
}

ArrayVertex::~ArrayVertex()
{
    delete m_body;
}

void ArrayVertex::AddDrawReads(orvo::ReplayReads& reads) const
{
    if (!m_body)
        return;
    const Body& body = *m_body;
    reads.Add(&body.gl, sizeof(body.gl));
    // The copy as far as its first line: all of a small one, beside the
    // record.
    if (body.gl.address) {
        const std::size_t bytes = std::size_t{body.glCount} * FormOf(body.kind).size;
        reads.Add(body.gl.address, std::min<std::size_t>(bytes, orvo::ReplayReads::kLineSize));
    }
}

void ArrayVertex::SetAllocationType(uint32_t)
{
    // Client-side arrays only: there is no buffer to place.
}

void* ArrayVertex::AllocateBuffer()
{
    if (!m_body)
        return nullptr;
    const uint64_t size = uint64_t{m_elementCount} * m_elementSize;
    if (size > 0xFFFFFFFFu)
        return nullptr;
    return m_body->data.Allocate(static_cast<uint32_t>(size));
}

void ArrayVertex::ModifyEnd()
{
    if (!m_body)
        return;
    Body& body = *m_body;
    if (body.kind == Kind::Unknown)
        body.kind = KindOf(*this);
    const GLForm form = FormOf(body.kind);
    if (form.size == 0)
        return;

    // The copy is sized from the OpenGL element, read from no more
    // elements than the storage holds.
    const uint32_t stored = m_elementSize ? body.data.GetSize() / m_elementSize : 0;
    const uint32_t count = m_elementCount < stored ? m_elementCount : stored;
    const uint32_t size = count * form.size;
    uint8_t* target = CopyStorage(body, size);
    if (!target && size != 0)
        return;
    const uint8_t* source = static_cast<const uint8_t*>(body.data.Get());
    bool opaque = false;
    if (count != 0 && m_elementSize >= form.size) {
        switch (body.kind) {
        case Kind::Color:
            // By value: red sits in the packed colour's most significant
            // byte, and OpenGL reads red, green, blue, alpha in this order.
            opaque = true;
            for (uint32_t i = 0; i < count; ++i) {
                uint32_t value;
                std::memcpy(&value, source + std::size_t{i} * m_elementSize, sizeof value);
                const oxa::ColorPacked color(value);
                uint8_t* out = target + std::size_t{i} * 4;
                out[0] = color.GetRed();
                out[1] = color.GetGreen();
                out[2] = color.GetBlue();
                out[3] = color.GetAlpha();
                opaque = opaque && out[3] == 255;
            }
            break;
        case Kind::TexCoord:
            // Images are stored top row first; OpenGL's t runs upwards.
            for (uint32_t i = 0; i < count; ++i) {
                float uv[2];
                std::memcpy(uv, source + std::size_t{i} * m_elementSize, sizeof uv);
                uv[1] = 1.0f - uv[1];
                std::memcpy(target + std::size_t{i} * 8, uv, sizeof uv);
            }
            break;
        default:
            if (m_elementSize == form.size)
                std::memcpy(target, source, size);
            else
                for (uint32_t i = 0; i < count; ++i)
                    std::memcpy(target + std::size_t{i} * form.size, source + std::size_t{i} * m_elementSize,
                                form.size);
            break;
        }
    }
    body.gl.components = form.components;
    body.gl.type = form.type;
    body.gl.stride = 0;
    body.gl.opaque = opaque;
    body.gl.address = target;
    body.glCount = count;
}

} // namespace orvo_api
