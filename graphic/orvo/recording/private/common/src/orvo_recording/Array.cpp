#include <orvo_api/Array.h>
#include <orvo_recording/Recorder.h>

#include <orvo/Command.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace orvo_api {

// The elements and their recorded platform copy, in one block: the copy
// starts half a page away from the elements' page offset, so that copying
// them is not slowed by loads that seem to hit the stores just made (a copy
// between blocks whose offsets within a page nearly match runs at half speed).
struct ArrayVertex::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    static constexpr std::size_t kPage = 4096;

    uint8_t* Elements() const { return m_storage.get(); }
    uint8_t* PlatformCopy() const { return m_storage.get() + m_copyOffset; }

    uint32_t m_allocationType = 0;
    std::unique_ptr<uint8_t[]> m_storage;
    std::size_t m_size = 0;       // bytes of elements
    std::size_t m_copyOffset = 0; // where the platform copy starts
    // The log line of an upload, which only the allocation type changes.
    std::string m_uploadLine;
};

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
    reads.Add(m_body);
}

void ArrayVertex::SetAllocationType(uint32_t type)
{
    m_body->m_allocationType = type;
    m_body->m_uploadLine.clear();
}

void* ArrayVertex::AllocateBuffer()
{
    Body& body = *m_body;
    const std::size_t size = static_cast<std::size_t>(m_elementCount) * m_elementSize;
    body.m_storage.reset();
    body.m_size = 0;
    if (size == 0)
        return nullptr;
    const std::size_t offset = size + (Body::kPage + Body::kPage / 2 - size % Body::kPage) % Body::kPage;
    body.m_storage.reset(new (std::nothrow) uint8_t[offset + size]);
    if (!body.m_storage)
        return nullptr;
    // The elements start zeroed; the copy is written by the first upload.
    std::memset(body.Elements(), 0, size);
    body.m_size = size;
    body.m_copyOffset = offset;
    return body.Elements();
}

void ArrayVertex::ModifyEnd()
{
    if (m_body->m_size != 0)
        std::memcpy(m_body->PlatformCopy(), m_body->Elements(), m_body->m_size);
    std::string& line = m_body->m_uploadLine;
    if (line.empty()) {
        char text[64];
        std::snprintf(text, sizeof text, "Array::ModifyEnd %u %u %u", m_elementCount, m_elementSize,
                      m_body->m_allocationType);
        line = text;
    }
    orvo_recording::Recorder::Get().RecordLine(line);
}

} // namespace orvo_api
