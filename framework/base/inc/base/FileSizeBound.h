#pragma once

#include <cstdint>

namespace oxa {

// A file read whole is first measured against the most a file of its kind
// may hold: one grown past it (damaged, or zeros appended) is refused by
// name before any of it is held, instead of costing the memory and the time
// its size asks for.
struct FileSizeBound {
    const char* kind; // what the file is, in words: "resource list", "texture file"
    uint64_t maxBytes;
};

// Throws oxa::Exception naming the file, its size and the limit when `size`
// is past it.
void CheckFileSize(const char* path, uint64_t size, const FileSizeBound& limit);

} // namespace oxa
