#pragma once

#include <base/FileSizeLimit.h>

#include <string>

namespace tavik {

// The whole text of a virtual file; false when it cannot be read. A file
// past the limit of its kind throws, naming it, before any of it is read.
bool ReadText(const char* path, std::string& text, const oxa::FileSizeLimit& limit);

} // namespace tavik
