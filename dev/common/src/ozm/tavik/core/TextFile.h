#pragma once

#include <string>

namespace tavik {

// The whole text of a virtual file; false when it cannot be read.
bool ReadText(const char* path, std::string& text);

} // namespace tavik
