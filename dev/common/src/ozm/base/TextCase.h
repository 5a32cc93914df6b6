#pragma once

#if __has_include(<base/SystemBase.h>)
#include <base/SystemBase.h>
#define OZM_BASE_HAS_SYSTEM_BASE 1
#endif

namespace ozm_base {

// The base library's 8-bit case tables (ASCII and the Latin-1 letters).
#ifdef OZM_BASE_HAS_SYSTEM_BASE
inline char LowerChar(char c)
{
    return oxa::SystemBase::ToLower(c);
}
inline char UpperChar(char c)
{
    return oxa::SystemBase::ToUpper(c);
}
#else
inline char LowerChar(char c)
{
    const unsigned char b = static_cast<unsigned char>(c);
    const bool upper = (b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDD && b != 0xD0 && b != 0xD7);
    return static_cast<char>(upper ? b + 0x20 : b);
}
inline char UpperChar(char c)
{
    const unsigned char b = static_cast<unsigned char>(c);
    const bool lower = (b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFD && b != 0xF0 && b != 0xF7);
    return static_cast<char>(lower ? b - 0x20 : b);
}
#endif

} // namespace ozm_base
