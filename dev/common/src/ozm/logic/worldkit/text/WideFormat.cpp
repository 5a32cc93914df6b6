/*
 * Writes whole numbers into wide text without letting it grow past kWideFormatLimit. WideFormat
 * spends a list of numbers on the conversions of a format, while WideFormatNumbered places one
 * number in a pattern; both write digits through AppendWideDecimal and everything through
 * AppendCapped, which cuts at the limit. Conversions they do not recognise are copied as text and
 * are not treated as errors.
 */
#include <ozm_ai_worldkit/WideFormat.h>

#include <algorithm>

namespace ai {

namespace {

void AppendCapped(tavik::WideString& out, std::u16string_view text)
{
    // Needed for the subtraction below, which would wrap around if the text were already longer
    // than the limit.
    if (out.size() >= kWideFormatLimit)
        return;
    out.append(text.substr(0, kWideFormatLimit - out.size()));
}

void AppendCapped(tavik::WideString& out, char16_t unit) { AppendCapped(out, std::u16string_view(&unit, 1)); }

} // namespace

void AppendWideDecimal(tavik::WideString& out, int64_t number, std::size_t width, char16_t pad)
{
    // Digits from the lowest; the magnitude taken unsigned so that the
    // lowest int64_t has one too.
    char16_t digits[24];
    std::size_t count = 0;
    // Unsigned subtraction wraps in a defined way: -5 converts to 2^64 - 5, and 0 minus that is 5.
    uint64_t magnitude = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    // The body runs at least once, so that 0 yields the digit "0" and not an empty text.
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const std::size_t length = count + (number < 0 ? 1 : 0);
    // The sign counts towards the width: -5 at width 4 has length 2 and gets 2 pads. The cap keeps
    // a huge width from causing a long loop.
    const std::size_t padding = width > length ? std::min(width - length, kWideFormatLimit) : 0;
    // A zero pad goes after the sign, a blank one before it.
    if (number < 0 && pad == u'0')
        AppendCapped(out, u'-');
    for (std::size_t i = 0; i < padding; ++i)
        AppendCapped(out, pad);
    if (number < 0 && pad != u'0')
        AppendCapped(out, u'-');
    while (count > 0)
        AppendCapped(out, digits[--count]);
}

tavik::WideString WideFormat(std::u16string_view format, std::initializer_list<int64_t> numbers)
{
    tavik::WideString out;
    const int64_t* next = numbers.begin();
    std::size_t i = 0;
    while (i < format.size() && out.size() < kWideFormatLimit) {
        if (format[i] != u'%') {
            AppendCapped(out, format[i++]);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            AppendCapped(out, u'%');
            i += 2;
            continue;
        }
        // "%", an optional "0", width digits, "d".
        std::size_t end = i + 1;
        const bool zero = end < format.size() && format[end] == u'0';
        if (zero)
            ++end;
        std::size_t width = 0;
        while (end < format.size() && format[end] >= u'0' && format[end] <= u'9') {
            // Capped after each digit, so a long run of digits cannot overflow the width.
            width = std::min<std::size_t>(width * 10 + static_cast<std::size_t>(format[end] - u'0'), kWideFormatLimit);
            ++end;
        }
        // A number is used up only by a complete conversion, so a malformed one leaves it for the
        // next.
        if (end < format.size() && format[end] == u'd' && next != numbers.end()) {
            AppendWideDecimal(out, *next++, width, zero ? u'0' : u' ');
            i = end + 1;
        } else {
            // Just the "%" is copied and the scan goes on right behind it, so the rest, such as
            // "5s" in "%5s", follows as ordinary text.
            AppendCapped(out, u'%');
            ++i;
        }
    }
    return out;
}

bool WideFormatNumbered(std::u16string_view pattern, int64_t number, tavik::WideString& out)
{
    // Emptied before the pattern is read, so the pattern must not be a view into the same string.
    out.clear();
    bool numbered = false;
    std::size_t i = 0;
    while (i < pattern.size() && out.size() < kWideFormatLimit) {
        if (pattern[i] == u'%' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == u'%') {
                AppendCapped(out, u'%');
                i += 2;
                continue;
            }
            // Only a bare "%d" counts, and only the first. "%02d" and later ones fall through and
            // are copied unit by unit.
            if (pattern[i + 1] == u'd' && !numbered) {
                AppendWideDecimal(out, number);
                numbered = true;
                i += 2;
                continue;
            }
        }
        AppendCapped(out, pattern[i++]);
    }
    return numbered;
}

} // namespace ai
