/*
 * Moves a user array through a stream as size, type, element count and a raw data block. Fill
 * takes these from the array and checks the data before writing; Serialize derives the block's
 * length from the three values in either direction; Create builds the array from the bytes read.
 */
#include <orvo_loader/StreamFields.h>
#include <orvo_loader/UserArrayHelper.h>

#include <base/Exception.h>

#include <utility>

namespace orvo_loader {

namespace {

// Widening the first factor makes the product 64-bit: 65536 times 65536 one-byte values give
// 4294967296, where 32 bits would give 0 and slip past the limit test in Serialize.
uint64_t ByteCount(uint32_t size, orvo::UserArray::Type type, uint32_t count)
{
    return uint64_t{size} * count * orvo::UserArray::SizeOf(type);
}

} // namespace

void UserArrayHelper::Fill(orvo::UserArray& array, oxa::Serializer&)
{
    m_size = array.GetSize();
    m_type = array.GetType();
    m_count = array.GetNumberOfElements();
    m_data = array.GetData();
    // Refused before anything is written: the file would hold bytes the
    // array does not have.
    const uint64_t bytes = array.GetByteCount();
    if (bytes != 0 && (!m_data || m_data->GetSize() < bytes))
        ThrowLoaderError("The user array holds fewer data bytes than its counts describe.");
}

void UserArrayHelper::Serialize(oxa::Serializer& serializer)
{
    uint32_t type = m_type;
    Field(serializer, "Size", m_size);
    Field(serializer, "Type", type);
    // Just the low byte selects the type: 258 is taken as 2.
    m_type = static_cast<orvo::UserArray::Type>(type & 0xFFu);
    Field(serializer, "NbrElement", m_count);
    const uint64_t bytes = ByteCount(m_size, m_type, m_count);
    if (serializer.IsWriting()) {
        ByteArray(serializer, "data", m_data ? m_data->GetBytes() : nullptr, static_cast<uint32_t>(bytes));
        return;
    }
    if (bytes > UINT32_MAX)
        ThrowRowError("The data are beyond what a user array holds", "data");
    serializer.Identify("data");
    serializer.Begin();
    ReadElements(serializer, bytes, 1, "data", m_read,
                 [&](uint8_t* first, uint32_t count) { ReadArray(serializer, first, count, "data"); });
    serializer.End();
}

CreatedResource UserArrayHelper::Create(oxa::Serializer&)
{
    // The bytes are moved out of m_read, so another Create needs another reading Serialize first.
    m_data = orvo::UserArrayData::Create(std::move(m_read));
    if (!m_data)
        throw oxa::MemoryException();
    return {orvo::UserArray::Create(m_size, m_type, m_count, m_data.Get()), true};
}

void RegisterUserArray()
{
    static ResourceDescriptor<UserArrayHelper> userArray("orvo::UserArray");
}

} // namespace orvo_loader
