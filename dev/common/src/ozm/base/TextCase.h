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

// ASCII letters only, the file manager's rule for names: the bytes of UTF-8
// names stay as they are.
inline char AsciiLowerChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

} // namespace ozm_base
