#include <base/Allocator.h>

namespace oxa {

uint32_t MEM_InitErrorCategory(uint32_t, const char*)
{
    // Registered with the error manager once it exists.
    return 0xFFFFFFFFu;
}

} // namespace oxa
