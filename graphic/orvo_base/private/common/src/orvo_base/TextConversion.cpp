#include <orvo_base/TextConversion.h>

#include <base/AllocationOperators.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

namespace orvo {

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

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

float ParseLeadingFloat(const char* text)
{
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    // from_chars takes a minus sign but not a plus sign.
    const bool plus = *p == '+';
    if (plus && p[1] != '-')
        ++p;
    float value = 0.0f;
    const auto result = std::from_chars(p, p + std::strlen(p), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // atof saturates: huge magnitudes give infinity, tiny ones zero.
        double wide = 0.0;
        if (std::from_chars(p, result.ptr, wide, std::chars_format::general).ec == std::errc())
            return static_cast<float>(wide);
        const std::string_view number(p, static_cast<size_t>(result.ptr - p));
        const size_t exponent = number.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && exponent + 1 < number.size() &&
                          number[exponent + 1] == '-';
        const float magnitude = tiny ? 0.0f : std::numeric_limits<float>::infinity();
        return *p == '-' ? -magnitude : magnitude;
    }
    return result.ec == std::errc() ? value : 0.0f;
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
