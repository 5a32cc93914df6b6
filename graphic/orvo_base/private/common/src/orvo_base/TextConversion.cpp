#include <orvo_base/TextConversion.h>

#include <base/AllocationOperators.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

namespace orvo {

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The start of a number as the C library's atoi and atof find it: past the
// leading white space and one optional sign.
const char* SkipSpaceAndSign(const char* text, bool& negative)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    return text;
}

} // namespace

oxa::BasicString AsciiLowerCase(const char* text)
{
    oxa::BasicString lower(text);
    for (char& c : lower)
        c = AsciiLower(c);
    return lower;
}

bool AsciiEqualNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        if (AsciiLower(*a) != AsciiLower(*b))
            return false;
    }
    return *a == *b;
}

int64_t ParseLeadingInteger(const char* text)
{
    bool negative;
    uint64_t value = 0;
    for (const char* p = SkipSpaceAndSign(text, negative); *p >= '0' && *p <= '9'; ++p)
        value = value * 10 + static_cast<uint64_t>(*p - '0');
    return static_cast<int64_t>(negative ? 0 - value : value);
}

float ParseLeadingFloat(const char* text)
{
    // One sign, then an unsigned number: from_chars takes neither a plus
    // sign nor the "0x" of a hexadecimal number, which atof both reads.
    bool negative;
    const char* p = SkipSpaceAndSign(text, negative);
    if (*p == '+' || *p == '-')
        return 0.0f;
    const bool hexadecimal = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    const std::chars_format format = hexadecimal ? std::chars_format::hex : std::chars_format::general;
    const char* digits = hexadecimal ? p + 2 : p;
    const char* end = digits + std::strlen(digits);

    float magnitude = 0.0f;
    const auto result = std::from_chars(digits, end, magnitude, format);
    if (result.ec == std::errc::result_out_of_range) {
        // atof saturates: huge magnitudes give infinity, tiny ones zero.
        double wide = 0.0;
        if (std::from_chars(digits, result.ptr, wide, format).ec == std::errc()) {
            magnitude = static_cast<float>(wide);
        } else {
            const std::string_view number(digits, static_cast<size_t>(result.ptr - digits));
            const size_t exponent = number.find_first_of(hexadecimal ? "pP" : "eE");
            const bool tiny = exponent != std::string_view::npos && exponent + 1 < number.size() &&
                              number[exponent + 1] == '-';
            magnitude = tiny ? 0.0f : std::numeric_limits<float>::infinity();
        }
    } else if (result.ec != std::errc()) {
        // "0x" without hexadecimal digits still reads as 0, as anything
        // that does not begin with a number.
        magnitude = 0.0f;
    }
    return negative ? -magnitude : magnitude;
}

oxa::BasicString FormatFixed(float value)
{
    // Large enough for the widest float in fixed notation with 6 decimals.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value),
                                      std::chars_format::fixed, 6);
    return oxa::BasicString(buffer, result.ptr);
}

char* CopyText(const char* text)
{
    if (!text)
        text = "";
    const std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(oxa::ClassAllocation::GeneralNew(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

} // namespace orvo
