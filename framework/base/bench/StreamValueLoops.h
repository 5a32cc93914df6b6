#pragma once

// The typed-value loops the stream benchmarks time: 32-bit values read one by
// one and summed, or counted values written one by one.

#include <cstdint>

namespace oxa::bench {

// The sum of the bytes / 4 values read from the stream.
template <class Stream>
uint32_t SumValues(Stream& stream, uint32_t bytes)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < bytes / 4; ++i) {
        uint32_t value;
        stream.Read(value);
        sum += value;
    }
    return sum;
}

// Writes the values 0, 1, ... filling bytes, then flushes.
template <class Stream>
void WriteCounting(Stream& stream, uint32_t bytes)
{
    for (uint32_t i = 0; i < bytes / 4; ++i)
        stream.Write(i);
    stream.Flush();
}

} // namespace oxa::bench
