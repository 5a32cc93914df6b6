#include <base/String.h>

#include <cstring>

namespace oxa {

uint32_t StringCopy(char* destination, const char* source, uint32_t maxLength, uint32_t capacity)
{
    const uint32_t limit = maxLength < capacity - 1 ? maxLength : capacity - 1;
    uint32_t copied = 0;
    while (copied < limit && source[copied] != '\0') {
        destination[copied] = source[copied];
        ++copied;
    }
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
