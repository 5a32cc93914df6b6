#pragma once

// The bytes of a service's save-game block, written and read back the way
// the save-game file holds them: in the host's byte order, by a reader that
// knows how many bytes it has left, as the save-game reader's does.

#include <test_support/MemoryStreamBytes.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/StreamMemory.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace ai_logic_test {

class BoundedBlockReader : public oxa::BinaryReader {
public:
    BoundedBlockReader(oxa::InputMemoryStream& stream) : BinaryReader(&stream, nullptr), m_Stream(stream) {}
    uint32_t GetTextCapacity() const override
    {
        return static_cast<uint32_t>(m_Stream.GetSize() - m_Stream.GetPosition());
    }

private:
    oxa::InputMemoryStream& m_Stream;
};

template <class Service>
std::string WriteBlock(Service& service)
{
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        service.Serialize(writer);
    });
}

// The block read into `block`; raises what the reading raises.
template <class Service>
void ReadBlock(const std::string& bytes, typename Service::SaveBlock& block)
{
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    BoundedBlockReader reader(stream);
    Service::ReadSaveBlock(reader, block);
}

// The reading form of Serialize over the bytes.
template <class Service>
void ReadInto(Service& service, const std::string& bytes)
{
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    BoundedBlockReader reader(stream);
    service.Serialize(reader);
}

// Little-endian bytes of the values given, as a block's fields are laid out.
class BlockBytes {
public:
    template <class T>
    BlockBytes& operator<<(T value)
    {
        static_assert(std::is_integral_v<T>);
        for (size_t i = 0; i < sizeof(T); ++i)
            m_Bytes += static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF);
        return *this;
    }
    const std::string& Get() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

} // namespace ai_logic_test
