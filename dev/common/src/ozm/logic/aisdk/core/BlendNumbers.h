#pragma once

// Scripts number the output-blend arguments from 1 to 15, the rendering
// engine from 0; a number past the table names no argument of the engine.

#include <ozm_aisdk/Warning.h>

#include <orvo/ParameterRenderEnum.h>

#include <cstdint>

namespace ai {

inline bool IsBlendNumber(int32_t number) { return number >= 1 && number <= 15; }

inline orvo::_OUTPUTBLENDARG BlendArgument(int32_t number) { return static_cast<orvo::_OUTPUTBLENDARG>(number - 1); }

// Both numbers are in the table; otherwise one warning naming `owner`, and
// false: the caller changes nothing.
inline bool CheckBlendNumbers(int32_t source, int32_t destination, const char* owner)
{
    if (IsBlendNumber(source) && IsBlendNumber(destination))
        return true;
    AI_WARNING("The blend mode (%d, %d) of \"%s\" is not one of 1 to 15; it is not changed.", source, destination,
               owner);
    return false;
}

} // namespace ai
