/*
 * Turns a size over its limit into an Exception that names the file and both sizes.
 */
#include <base/FileSizeBound.h>

#include <base/Exception.h>

#include <cinttypes>
#include <cstdio>

namespace oxa {

void CheckFileSize(const char* path, uint64_t size, const FileSizeBound& limit)
{
    // The bound is inclusive: exactly maxBytes passes.
    if (size <= limit.maxBytes)
        return;
    constexpr double kMiB = 1024.0 * 1024.0;
    // A very long path is cut to fit, losing the sizes after it.
    char text[512];
    std::snprintf(text, sizeof text,
                  "the %s %s is %" PRIu64 " bytes (%.1f MiB), more than the %.1f MiB a %s may hold",
                  limit.kind, path ? path : "(unnamed)", size, double(size) / kMiB, double(limit.maxBytes) / kMiB,
                  limit.kind);
    throw Exception(text);
}

} // namespace oxa
