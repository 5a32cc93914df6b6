/*
 * Turns the start of a text into a number: integers through strtoll and strtoull, reals through
 * from_chars. The output is written only on success, and characters after the number are ignored.
 */
#include "NumberText.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace oxa::numbertext {

namespace {

// from_chars skips no blanks itself, unlike strtoll.
std::string_view SkipBlanks(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    return text.substr(i);
}

template <class T>
bool ParseRealAs(std::string_view text, T& value)
{
    text = SkipBlanks(text);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    T parsed;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec == std::errc::invalid_argument)
        return false;
    // Out of range: the formatted input functions give the infinity or zero
    // they round to; from_chars leaves the value alone, so say so.
    if (result.ec == std::errc::result_out_of_range)
        return false;
    value = parsed;
    return true;
}

} // namespace

bool ParseSigned(std::string_view text, int64_t& value)
{
    // The C functions need a terminator, which a string_view does not promise.
    const std::string copy(text);
    const char* begin = copy.c_str();
    char* end = nullptr;
    // Base 0 lets the prefix choose: "0x1F" gives 31 and "010" gives 8.
    const long long parsed = std::strtoll(begin, &end, 0);
    if (end == begin)
        return false;
    value = parsed;
    return true;
}

bool ParseUnsigned(std::string_view text, uint64_t& value)
{
    const std::string copy(text);
    const char* begin = copy.c_str();
    char* end = nullptr;
    // Base 10 ignores prefixes: "010" gives 10, and "-1" wraps to 18446744073709551615.
    const unsigned long long parsed = std::strtoull(begin, &end, 10);
    if (end == begin)
        return false;
    value = parsed;
    return true;
}

bool ParseReal(std::string_view text, double& value)
{
    return ParseRealAs(text, value);
}

bool ParseReal(std::string_view text, float& value)
{
    return ParseRealAs(text, value);
}

} // namespace oxa::numbertext
