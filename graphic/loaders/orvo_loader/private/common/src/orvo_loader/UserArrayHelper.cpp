#include <orvo_loader/StreamFields.h>
#include <orvo_loader/UserArrayHelper.h>

#include <base/Exception.h>

namespace orvo_loader {

void UserArrayHelper::Fill(orvo::UserArray& array, oxa::Serializer&)
{
    const uint32_t elementSize = array.GetElementSize();
    m_type = elementSize != 0 && elementSize % 4 == 0 ? 1 : 0;
    m_size = elementSize / SizeOf(m_type);
    m_count = array.GetNumberOfElements();
    m_data = static_cast<const uint8_t*>(array.GetArray());
}

void UserArrayHelper::Serialize(oxa::Serializer& serializer)
{
    uint32_t type = m_type;
    Field(serializer, "Size", m_size);
    Field(serializer, "Type", type);
    m_type = static_cast<uint8_t>(type);
    Field(serializer, "NbrElement", m_count);
    const uint64_t bytes = uint64_t{m_size} * m_count * SizeOf(m_type);
    if (serializer.IsWriting()) {
        ByteArray(serializer, "data", const_cast<uint8_t*>(m_data), static_cast<uint32_t>(bytes));
        return;
    }
    serializer.Identify("data");
    serializer.Begin();
    ReadElements(serializer, bytes, 1, "data", m_read,
                 [&](uint8_t* first, uint32_t count) { ReadArray(serializer, first, count, "data"); });
    serializer.End();
}

CreatedResource UserArrayHelper::Create(oxa::Serializer&)
{
    const uint64_t elementSize = uint64_t{m_size} * SizeOf(m_type);
    if (elementSize > UINT32_MAX)
        ThrowRowError("The element size is beyond what a user array holds", "Size");
    orvo::UserArray* array =
        orvo::UserArray::Create(m_count, static_cast<uint32_t>(elementSize), m_read.empty() ? nullptr : m_read.data());
    return {array, true};
}

void RegisterUserArray()
{
    static ResourceDescriptor<UserArrayHelper> userArray("orvo::UserArray");
}

} // namespace orvo_loader
