/*
 * Works out the processor clock and the video memory, then writes a small configuration text whose
 * resolution and quality settings follow from the two. DetectSystemConfiguration drives it: the
 * native readers deliver raw text, the parsers turn that into hertz with 0 for unknown,
 * ClockFromHertz scales the result, and FormatDetectedConfiguration picks one of two fixed blocks.
 * A failed detection is no error: it counts as 0 and ends in the lower block. No state is kept
 * between calls.
 */
#include <orvo_app/SystemDetection.h>

#include <orvo_app/NativeDetection.h>

#include <base/Exception.h>
#include <base/FileException.h>
#include <base/ReplacingFile.h>
#include <base/Stream.h>

#include <cstdio>
#include <cstring>
#include <exception>

namespace orvo_app {

namespace {

constexpr int32_t kHighProfileClock = 1000;
constexpr int64_t kHighProfileVideoMemory = 0x2000000; // 32 MiB

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A decimal number at `text`, its fraction kept to `fractionDigits` places
// and the result scaled by 10^fractionDigits; read without the locale. False
// when no digit is there or the value would not fit.
bool ParseScaled(const char* text, uint32_t fractionDigits, uint64_t& value)
{
    value = 0;
    bool any = false;
    for (; IsDigit(*text); ++text, any = true) {
        // Leaves room for value * 10 plus a digit of up to 9, so the step below cannot wrap.
        if (value > (UINT64_MAX - 9) / 10)
            return false;
        value = value * 10 + static_cast<uint64_t>(*text - '0');
    }
    if (*text == '.')
        ++text;
    // Runs once per place even when the digits run out, so missing places count as zeros: "2400.5"
    // with six places gives 24005, then 2400500000. Digits past the last place stay unread, which
    // truncates the number.
    for (uint32_t place = 0; place < fractionDigits; ++place) {
        if (value > (UINT64_MAX - 9) / 10)
            return false;
        value *= 10;
        if (IsDigit(*text)) {
            value += static_cast<uint64_t>(*text - '0');
            ++text;
            any = true;
        }
    }
    return any;
}

} // namespace

int32_t ClockFromHertz(uint64_t hertz)
{
    // The shift divides by 1048576, not by a million: 3200000000 Hz gives 3051, and 1000000000 Hz
    // gives 953, which is below kHighProfileClock.
    const uint64_t clock = hertz >> 20;
    return clock > INT32_MAX ? INT32_MAX : static_cast<int32_t>(clock);
}

uint64_t ParseCpuFrequencyFile(const char* text)
{
    while (IsBlank(*text))
        ++text;
    uint64_t kilohertz = 0;
    // The text is in kilohertz; the second test keeps the multiplication by 1000 from wrapping.
    if (!ParseScaled(text, 0, kilohertz) || kilohertz > UINT64_MAX / 1000)
        return 0;
    return kilohertz * 1000;
}

uint64_t ParseCpuInfo(const char* text)
{
    static const char kKey[] = "cpu MHz";
    for (const char* line = text; *line;) {
        // The key counts only at the start of a line. A line without a readable number is passed
        // over, and the first one that parses gives the result.
        if (std::strncmp(line, kKey, sizeof(kKey) - 1) == 0) {
            const char* at = line + sizeof(kKey) - 1;
            while (IsBlank(*at))
                ++at;
            if (*at == ':') {
                ++at;
                while (IsBlank(*at))
                    ++at;
                uint64_t hertz = 0; // megahertz to six places are hertz
                if (ParseScaled(at, 6, hertz))
                    return hertz;
            }
        }
        const char* next = std::strchr(line, '\n');
        if (!next)
            break;
        line = next + 1;
    }
    return 0;
}

bool IsSoftwareRenderer(const char* rendererName)
{
    // A renderer without a name is treated as software, so its memory does not count.
    if (!rendererName)
        return true;
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (std::strstr(rendererName, software))
            return true;
    return false;
}

bool IsHighProfile(int32_t clock, int64_t videoMemory)
{
    // Both comparisons are strict: exactly 32 MiB stays in the lower profile.
    return clock > kHighProfileClock && videoMemory > kHighProfileVideoMemory;
}

oxa::BasicString FormatDetectedConfiguration(int32_t clock, int64_t videoMemory)
{
    char frequency[64];
    std::snprintf(frequency, sizeof(frequency), "\tfrequency\t( %ld )\n", static_cast<long>(clock));
    oxa::BasicString text = ";\n;OSX system environment\n;\n\n{system\n";
    text += frequency;
    text += "}\n";
    text += "{Detection\n    {GameOptions\n";
    if (IsHighProfile(clock, videoMemory)) {
        text += "        MaximumResX ( 1024 )\n"
                "        MaximumResY ( 768 )\n"
                "        SuggestedResX ( 800 )\n"
                "        SuggestedResY (600)\n"
                "        GraphicsQuality (2)\n";
    } else {
        text += "        MaximumResX ( 800 )\n"
                "        MaximumResY ( 600 )\n"
                "        SuggestedResX ( 640 )\n"
                "        SuggestedResY (480)\n"
                "        GraphicsQuality (0)\n";
    }
    text += "    }\n}\n";
    return text;
}

bool WriteDetectedConfiguration(const char* path, int32_t clock, int64_t videoMemory)
{
    const oxa::BasicString text = FormatDetectedConfiguration(clock, videoMemory);
    try {
        oxa::ReplacingFile file(path);
        const auto size = static_cast<uint32_t>(text.size());
        if (file.Stream().Write(text.data(), size) != size)
            return false; // never committed: the old file stays
        file.Commit();
        return true;
    } catch (const oxa::Exception&) {
    } catch (const std::exception&) {
    }
    return false;
}

void DetectSystemConfiguration(const char* path)
{
    if (!path || !*path)
        return;
    uint64_t hertz = ParseCpuFrequencyFile(native::ReadCpuFrequencyFile().c_str());
    if (hertz == 0)
        hertz = ParseCpuInfo(native::ReadCpuInfo().c_str());
    oxa::BasicString renderer;
    uint64_t videoMemory = 0;
    // Only the first renderer counts, and only when it is accelerated.
    if (!native::QueryFirstRenderer(renderer, videoMemory) || IsSoftwareRenderer(renderer.c_str()))
        videoMemory = 0;
    // Clamped before the cast, so a huge size cannot turn negative and fail the profile test.
    const int64_t memory = videoMemory > INT64_MAX ? INT64_MAX : static_cast<int64_t>(videoMemory);
    WriteDetectedConfiguration(path, ClockFromHertz(hertz), memory);
}

} // namespace orvo_app
