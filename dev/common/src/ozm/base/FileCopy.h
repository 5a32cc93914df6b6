#pragma once

#include <cstdint>
#include <functional>

namespace oxa {
class File;
}

namespace ozm_base {

// Copies `size` bytes of an open file, from its current position, to `write`
// in chunks of 65536 bytes. A file that ends before `size` raises
// oxa::Exception instead of being read again and again; `write` raises its
// own error when the destination does not take a chunk.
void CopyFileBytes(oxa::File& input, uint64_t size, const std::function<void(const uint8_t*, uint32_t)>& write);

} // namespace ozm_base
