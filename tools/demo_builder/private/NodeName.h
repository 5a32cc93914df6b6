#pragma once

#include <ozm_tavik/ContextIdentifier.h>

#include <string>

namespace demo {

// "w1_z01_n020" as a context identifier; throws SourceError (at `file` and
// `line`) for any other name.
tavik::ContextIdentifier NodeIdentifier(const std::string& file, unsigned line, const std::string& name);

} // namespace demo
