#include <orvo_api/Array.h>
#include <orvo_recording/Recorder.h>

#include <orvo/Command.h>

#include <vector>

namespace orvo_api {

// The recorded platform copy of the elements.
struct ArrayVertex::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    uint32_t m_allocationType = 0;
    std::vector<uint8_t> m_elements;
    std::vector<uint8_t> m_platformCopy;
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
}

void* ArrayVertex::AllocateBuffer()
{
    m_body->m_elements.assign(static_cast<std::size_t>(m_elementCount) * m_elementSize, uint8_t{0});
    return m_body->m_elements.empty() ? nullptr : m_body->m_elements.data();
}

void ArrayVertex::ModifyEnd()
{
    m_body->m_platformCopy = m_body->m_elements;
    orvo_recording::Recorder::Get().Record("Array::ModifyEnd %u %u %u", m_elementCount, m_elementSize,
                                           m_body->m_allocationType);
}

} // namespace orvo_api
