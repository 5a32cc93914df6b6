#include <base/SystemBase.h>

namespace oxa {

namespace {

constexpr bool InRange(unsigned c, unsigned first, unsigned last)
{
    return c >= first && c <= last;
}

// The Latin-1 capitals that have a small form in the character set.
constexpr bool IsCaseCapital(unsigned c)
{
    return InRange(c, 'A', 'Z') || InRange(c, 0xC0, 0xCF) || InRange(c, 0xD1, 0xD6) || InRange(c, 0xD8, 0xDD);
}

constexpr bool IsCaseSmall(unsigned c)
{
    return c >= 0x20 && IsCaseCapital(c - 0x20);
}

constexpr bool IsLetterCode(unsigned c)
{
    return InRange(c, 'A', 'Z') || InRange(c, 'a', 'z') || InRange(c, 0xC0, 0xD6) || InRange(c, 0xD8, 0xDD) ||
           InRange(c, 0xE0, 0xEF) || InRange(c, 0xF1, 0xF6) || InRange(c, 0xF8, 0xFD) || c == 0xFF;
}

// Above 127: the visible Latin-1 characters (0xA1 to 0xFF without the soft
// hyphen 0xAD) and the typographic quotes 0x91 to 0x94 that text tools put
// into dialogue files: 98 codes.
constexpr bool IsPrintableCode(unsigned c)
{
    return InRange(c, 32, 126) || InRange(c, 0x91, 0x94) || (InRange(c, 0xA1, 0xFF) && c != 0xAD);
}

constexpr CharTable BuildLowerCase()
{
    CharTable table{};
    for (unsigned c = 0; c < 256; ++c)
        table.m_Bytes[c] = static_cast<uint8_t>(IsCaseCapital(c) ? c + 0x20 : c);
    return table;
}

constexpr CharTable BuildUpperCase()
{
    CharTable table{};
    for (unsigned c = 0; c < 256; ++c)
        table.m_Bytes[c] = static_cast<uint8_t>(IsCaseSmall(c) ? c - 0x20 : c);
    return table;
}

constexpr CharTable BuildAlphaNumFlag()
{
    CharTable table{};
    for (unsigned c = 0; c < 256; ++c)
        table.m_Bytes[c] = InRange(c, '0', '9') ? SystemBase::kDigit : IsLetterCode(c) ? SystemBase::kLetter : 0;
    return table;
}

constexpr CharTable BuildAsciiFlag()
{
    CharTable table{};
    for (unsigned c = 0; c < 256; ++c) {
        unsigned flags = 0;
        if (c < 32 || c == 127)
            flags |= SystemBase::kControl;
        if (InRange(c, '0', '9'))
            flags |= SystemBase::kDigit;
        if (InRange(c, 9, 13) || c == ' ')
            flags |= SystemBase::kSpace;
        if (IsLetterCode(c)) {
            flags |= SystemBase::kLetter;
            // Capitals stand below the small letters in both halves.
            flags |= (InRange(c, 'A', 'Z') || InRange(c, 0xC0, 0xDF)) ? SystemBase::kUpper : SystemBase::kLower;
        }
        if (IsPrintableCode(c)) {
            flags |= SystemBase::kPrintable;
            if (c != ' ' && !IsLetterCode(c) && !InRange(c, '0', '9'))
                flags |= SystemBase::kPunctuation;
        }
        table.m_Bytes[c] = static_cast<uint8_t>(flags);
    }
    return table;
}

} // namespace

// Constant-initialised: usable from any static constructor of any library.
constinit const CharTable SystemBase::ms_LowerCase = BuildLowerCase();
constinit const CharTable SystemBase::ms_UpperCase = BuildUpperCase();
constinit const CharTable SystemBase::ms_AsciiFlag = BuildAsciiFlag();
constinit const CharTable SystemBase::ms_AlphaNumFlag = BuildAlphaNumFlag();

void SystemBase::ToLowerCase(char* text)
{
    if (!text)
        return;
    for (; *text; ++text)
        *text = ToLower(*text);
}

void SystemBase::ToUpperCase(char* text)
{
    if (!text)
        return;
    for (; *text; ++text)
        *text = ToUpper(*text);
}

} // namespace oxa
