#pragma once

#include <base/SystemBase.h>

namespace ozm_base {

// The base library's 8-bit case tables (ASCII and the Latin-1 letters).
inline char LowerChar(char c)
{
    return oxa::SystemBase::ToLower(c);
}
inline char UpperChar(char c)
{
    return oxa::SystemBase::ToUpper(c);
}

} // namespace ozm_base
