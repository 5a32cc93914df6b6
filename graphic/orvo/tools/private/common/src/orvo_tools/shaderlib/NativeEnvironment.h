#pragma once

// The platform's environment, as the shader-library loader reads it. The
// body lives in platform/<name>/NativeEnvironment.cpp.

#include <base/ContainerAllocator.h>

namespace orvo_tools::native {

// The variable's value; false when it is not set.
bool GetEnvironmentVariable(const char* name, oxa::BasicString& value);

} // namespace orvo_tools::native
