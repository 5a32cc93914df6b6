/*
 * Streams a known number of bytes from an open file to a callback through one reused buffer.
 */
#include "FileCopy.h"

#include <base/ContainerAllocator.h>
#include <base/Exception.h>
#include <base/File.h>

#include <algorithm>

namespace ozm_base {

void CopyFileBytes(oxa::File& input, uint64_t size, const std::function<void(const uint8_t*, uint32_t)>& write)
{
    constexpr uint32_t kChunk = 65536;
    oxa::Vector<uint8_t> chunk(kChunk);
    uint64_t copied = 0;
    while (copied < size) {
        // The minimum is taken in 64 bits before narrowing; 70000 bytes are requested as 65536 and
        // then 4464, if reads come back full.
        const uint32_t wanted = static_cast<uint32_t>(std::min<uint64_t>(kChunk, size - copied));
        const uint32_t read = input.Read(chunk.data(), wanted);
        if (read == 0)
            throw oxa::Exception("Copy: the source ended before its size.");
        write(chunk.data(), read);
        copied += read;
    }
}

} // namespace ozm_base
