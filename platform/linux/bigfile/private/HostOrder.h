#pragma once

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>

#include <bit>
#include <type_traits>

namespace oxa::bigfile {

// Every word of a bigfile is little-endian whatever the processor: these are
// the reader and writer that match the host's byte order for it.
constexpr bool kHostIsLittleEndian = std::endian::native == std::endian::little;
using HostOrderReader = std::conditional_t<kHostIsLittleEndian, BinaryReader, BinarySwapperReader>;
using HostOrderWriter = std::conditional_t<kHostIsLittleEndian, BinaryWriter, BinarySwapperWriter>;

// An index entry: reserved, offset, size, reserved, name length, then the
// name with its terminating zero.
constexpr uint32_t kEntryHeaderSize = 20;
// The one-file layout starts with the index length.
constexpr uint32_t kLengthWordSize = 4;

} // namespace oxa::bigfile
