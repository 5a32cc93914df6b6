#pragma once

#include <base/FileSizeBound.h>

#include <string>

namespace tavik {

// The whole text of a virtual file; false when it cannot be read. A file
// past the limit of its kind throws, naming it, before any of it is read.
bool ReadText(const char* path, std::string& text, const oxa::FileSizeBound& limit);

} // namespace tavik
