#include <base/String.h>

#include <cstring>

namespace oxa {

uint32_t StringCopy(char* destination, const char* source, uint32_t maxLength, uint32_t capacity)
{
    const uint32_t limit = maxLength < capacity - 1 ? maxLength : capacity - 1;
    // The library's scan and copy: every path the file layers resolve is
    // copied several times, and a loop of our own is instrumented byte by
    // byte in the sanitizer build. Reads exactly what a loop stopping at the
    // limit or the terminator would.
    const void* const end = std::memchr(source, '\0', limit);
    const uint32_t copied = end ? static_cast<uint32_t>(static_cast<const char*>(end) - source) : limit;
    std::memmove(destination, source, copied);
    destination[copied < capacity - 1 ? copied : capacity - 1] = '\0';
    return copied;
}

uint32_t StringAppend(char* destination, const char* source, uint32_t maxLength, uint32_t capacity)
{
    const uint32_t length = static_cast<uint32_t>(strnlen(destination, capacity));
    if (length >= capacity) {
        // Not terminated inside the buffer: terminate it and append nothing.
        destination[capacity - 1] = '\0';
        return 0;
    }
    return StringCopy(destination + length, source, maxLength, capacity - length);
}

} // namespace oxa

int32_t StringCompare(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        const signed char x = static_cast<signed char>(*a);
        const signed char y = static_cast<signed char>(*b);
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}
