#pragma once

namespace snd {

// Reports a fault of the sound data (a name that resolves to nothing, a file
// that cannot be used) under the layer's error category, formatted and
// bounded like every message of the layer.
void ReportDataFault(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace snd
