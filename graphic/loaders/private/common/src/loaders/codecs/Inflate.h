#pragma once

#include <cstddef>
#include <cstdint>

namespace gfx_tools::codecs {

// Inflates one whole zlib stream (RFC 1950 around RFC 1951) into exactly
// `outSize` bytes at `out`, in one pass over a contiguous output: long
// matches are copied in wide steps, which a decoder called row by row into a
// sliding window cannot do.
//
// True only for a stream that the zlib library would inflate without error
// to the same bytes: a valid header without a preset dictionary, every
// block well formed (code sets neither over-subscribed nor incomplete beyond
// what zlib allows, no distance before the output's start or beyond the
// header's window), exactly `outSize` bytes out, its Adler-32 check right,
// and ending exactly at `in + inSize`. Anything else, damaged or merely
// unusual, gives false, and the caller takes its general decoder; the
// bytes at `out` are then unspecified.
bool InflateZlibExactly(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize);

// The Adler-32 checksum of `size` bytes, continuing from `adler` (1 for a
// fresh sum).
uint32_t Adler32(uint32_t adler, const uint8_t* data, size_t size);

} // namespace gfx_tools::codecs
