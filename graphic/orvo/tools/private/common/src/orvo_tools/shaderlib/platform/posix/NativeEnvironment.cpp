/*
 * Copies one process environment variable into a string; an unset name leaves the string
 * untouched.
 */
#include "../../NativeEnvironment.h"

#include <cstdlib>

namespace orvo_tools::native {

bool GetEnvironmentVariable(const char* name, oxa::BasicString& value)
{
    const char* found = std::getenv(name);
    if (!found)
        return false;
    value = found;
    return true;
}

} // namespace orvo_tools::native
