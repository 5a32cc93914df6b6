// The strict readers of one value text (every number type of the
// descriptions, and bool) and the rail's direction word, over arbitrary
// text: each line of the input is read as every type. A value that reads
// must read back the same from the text it is written as, and a text with
// blanks around the number is never a value (a text ends at its first zero
// byte, as the parser hands texts over).

#include "parameter/ValueHandlers.h"

#include <ozm_tavik/RailResource.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

template <class T>
void ReadAs(const std::string& text)
{
    T value{};
    if (!tavik::ParseValueText(text.c_str(), value))
        return;
    // Whatever reads is a number written without blanks around it.
    if (text.empty() || text.front() == ' ' || text.back() == ' ')
        std::abort();
    char written[64];
    const auto result = std::to_chars(written, written + sizeof written, value);
    if (result.ec != std::errc())
        std::abort();
    T again{};
    if (!tavik::ParseValueText(std::string(written, result.ptr).c_str(), again))
        std::abort();
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value) ? !std::isnan(again) : again != value)
            std::abort();
    } else if (again != value) {
        std::abort();
    }
}

void ReadLine(const std::string& line)
{
    ReadAs<uint8_t>(line);
    ReadAs<uint16_t>(line);
    ReadAs<uint32_t>(line);
    ReadAs<int8_t>(line);
    ReadAs<int16_t>(line);
    ReadAs<int32_t>(line);
    ReadAs<float>(line);
    ReadAs<double>(line);
    bool flag = false;
    if (tavik::ParseValueText(line.c_str(), flag)) {
        bool again = !flag;
        if (!tavik::ParseValueText(flag ? "true" : "false", again) || again != flag)
            std::abort();
    }
    tavik::RailResource::DirectionType direction = tavik::RailSegment::DIRECTION_FORWARD;
    if (tavik::RailResource::ParseDirection(line.c_str(), direction) &&
        direction > tavik::RailSegment::DIRECTION_BIDIRECTIONAL)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        ReadLine(std::string(line.substr(0, line.find('\0'))));
        at = end + 1;
    }
    return 0;
}
