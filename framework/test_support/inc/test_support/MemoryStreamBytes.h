#pragma once

#include <base/StreamMemory.h>

#include <concepts>
#include <cstdint>
#include <string>

namespace oxa::test {

// The bytes a memory stream holds, as a std::string or any container built
// from a range of bytes (std::vector<uint8_t>). The stream is flushed first:
// only the bytes it has handed back to its block are there.
template <class Bytes = std::string>
Bytes MemoryStreamBytes(oxa::OutputMemoryStream& stream)
{
    stream.Flush();
    uint32_t size = 0;
    const uint8_t* data = stream.GetBuffer(size);
    return Bytes(data, data + size);
}

// The bytes `write` writes into a fresh memory stream. Writers made inside
// `write` are gone (and have flushed what they held) before the bytes are
// taken.
template <class Bytes = std::string, class Write>
    requires std::invocable<Write&, oxa::OutputMemoryStream&>
Bytes MemoryStreamBytes(Write&& write)
{
    oxa::OutputMemoryStream stream;
    write(stream);
    return MemoryStreamBytes<Bytes>(stream);
}

} // namespace oxa::test
