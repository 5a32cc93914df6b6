#pragma once

namespace sibbe_ext {

// Lower-cases the engine's path in place (the caller sees the change): the
// engine's data names were made for case-insensitive file systems.
void LowerCaseInPlace(char* path);

} // namespace sibbe_ext
