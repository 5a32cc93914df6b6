/*
 * Carries a resource's instance name through a serializer as a length row followed by the
 * characters: TakeFrom then Serialize when writing, Serialize then ApplyTo when reading.
 */
#include <orvo_loader/ResourceDescriptor.h>
#include <orvo_loader/StreamFields.h>

#include <cstring>

namespace orvo_loader {

void InstanceName::TakeFrom(const orvo::Resource& resource)
{
    m_text = resource.GetInstanceName();
    m_length = m_text ? static_cast<uint32_t>(std::strlen(m_text)) : 0;
}

void InstanceName::Serialize(oxa::Serializer& serializer)
{
    Field(serializer, "InstanceName Length", m_length);
    if (m_length == 0)
        return;
    if (serializer.IsWriting()) {
        CharArray(serializer, "InstanceName", const_cast<char*>(m_text), m_length);
        return;
    }
    serializer.Identify("InstanceName");
    serializer.Begin();
    ReadElements(serializer, m_length, 1, "InstanceName", m_read,
                 [&](char* first, uint32_t count) { ReadArray(serializer, first, count, "InstanceName"); });
    // The stream holds no terminator, so one is added here: "Box" arrives as 3 characters and
    // m_read ends with 4, while m_length stays 3.
    m_read.push_back('\0');
    serializer.End();
    m_text = m_read.data();
}

void InstanceName::ApplyTo(orvo::Resource& resource) const
{
    if (m_length != 0)
        resource.SetInstanceName(m_read.data());
}

} // namespace orvo_loader
