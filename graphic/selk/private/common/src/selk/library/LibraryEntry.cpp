/*
 * Copies the library's name into the caller's buffer, cut to fit and always terminated: a size of
 * 3 gives "Se".
 */
#include <selk/LibraryEntry.h>

#include <algorithm>
#include <cstring>

namespace selk {

void CopyLibraryName(char* buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return;
    static constexpr char name[] = "Selk";
    const size_t length = std::min<size_t>(sizeof(name) - 1, size - 1);
    std::memcpy(buffer, name, length);
    buffer[length] = '\0';
}

} // namespace selk
