#pragma once

#include <cstdint>

namespace oxa {

// The system flag that the rendering and scene libraries set on their own
// error categories. The manager stores it and reads it nowhere: it marks the
// category as a library's for whoever inspects the flags.
inline constexpr uint32_t kLibraryCategorySystemFlag = 64;

// Registers a library's error category, named after the library, under
// "Root" and sets kLibraryCategorySystemFlag on it. Returns the new index, or
// "Root" (0) while no manager can be had (a re-entrant creation or after
// exit). Each call registers a new category: the library keeps its own
// once-only guard.
uint32_t RegisterLibraryErrorCategory(const char* name);

} // namespace oxa
