/*
 * Keeps a vertex array's elements in system memory and copies them into a Direct3D vertex or index
 * buffer. AllocateBuffer hands out zeroed storage, the caller writes the elements there, and
 * ModifyEnd uploads them to the current device. The system copy stays in the body after the
 * upload, and the body releases the buffers when the array is destroyed.
 */
#include "ArrayBody.h"

#include "DeviceBody.h"
#include "Release.h"

#include <orvo/Command.h>

#include <cstring>

namespace orvo_api {

namespace {

template <class Buffer>
void Fill(Buffer* buffer, const std::vector<uint8_t>& elements)
{
    void* data = nullptr;
    // Locking with offset and size 0 maps the whole buffer, which must be at least as long as
    // `elements`.
    if (buffer == nullptr || elements.empty() || FAILED(buffer->Lock(0, 0, &data, 0)))
        return;
    std::memcpy(data, elements.data(), elements.size());
    buffer->Unlock();
}

} // namespace

ArrayVertex::Body::~Body()
{
    ReleaseAndClear(vertexBuffer);
    ReleaseAndClear(indexBuffer);
}

ArrayVertex::ArrayVertex(uint32_t elementCount, uint32_t elementSize)
    : m_elementCount(elementCount), m_elementSize(elementSize), m_body(new Body)
{
}

ArrayVertex::~ArrayVertex()
{
    delete m_body;
}

// A draw finds the array's buffers in the body.
void ArrayVertex::AddDrawReads(orvo::ReplayReads& reads) const
{
    reads.Add(m_body);
}

void ArrayVertex::SetAllocationType(uint32_t type)
{
    m_body->allocationType = type;
}

// The pointer holds until the next call, which reassigns the storage; it is null when count or
// size is 0.
void* ArrayVertex::AllocateBuffer()
{
    m_body->elements.assign(static_cast<std::size_t>(m_elementCount) * m_elementSize, uint8_t{0});
    return m_body->elements.empty() ? nullptr : m_body->elements.data();
}

void ArrayVertex::ModifyEnd()
{
    Body& body = *m_body;
    IDirect3DDevice9* const device = orvo_dx::GetCurrentD3DDevice();
    const auto length = static_cast<UINT>(body.elements.size());
    if (device == nullptr || length == 0)
        return;
    // The dynamic type decides which of the two buffers is used. A buffer is created once, at the
    // length of that moment, and later calls refill it; after a failed creation the pointer stays
    // null, Fill does nothing and the next call tries again.
    if (dynamic_cast<ArrayVertexIndex*>(this) != nullptr) {
        if (body.indexBuffer == nullptr &&
            FAILED(device->CreateIndexBuffer(length, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                             &body.indexBuffer, nullptr)))
            body.indexBuffer = nullptr;
        Fill(body.indexBuffer, body.elements);
    } else {
        if (body.vertexBuffer == nullptr &&
            FAILED(device->CreateVertexBuffer(length, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &body.vertexBuffer,
                                              nullptr)))
            body.vertexBuffer = nullptr;
        Fill(body.vertexBuffer, body.elements);
    }
}

} // namespace orvo_api
