// The strict readers of one value text (every number type of the
// descriptions, and bool), the rail's direction word and a widget's typed
// fields, over arbitrary text: each line of the input is read as every type,
// and each section of the input read as a description gives its first
// entries as a widget's fields of every type. A value that reads
// must read back the same from the text it is written as, and a text with
// blanks around the number is never a value (a text ends at its first zero
// byte, as the parser hands texts over). A field that does not read keeps
// the value it had.

#include "FuzzSetup.h"
#include "parameter/ValueHandlers.h"

#include <ozm_tavik/RailResource.h>
#include <ozm_tavik/Widget2D.h>

#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Parser.h>

#include <base/Vector2.h>
#include <base/Vector3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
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

// Reads field `node` as a T over `kept`; a field that does not read must
// leave it as it was.
template <class T>
void ReadField(const oxa::ParsedSection& section, uint32_t node, const tavik::Resource& widget, const T& kept)
{
    T value = kept;
    if (!tavik::ReadWidgetField(&section, node, widget, value) && !(value == kept))
        std::abort();
}

void ReadWidgetFields(const char* text, size_t size)
{
    const std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(text, size, "fuzz.dsc"));
    if (!file)
        return;
    tavik::Resource widget;
    widget.SetName("fuzz");
    for (uint32_t i = 0; i < file->GetChildCount(); ++i) {
        const oxa::ParsedNode* node = file->GetChild(i);
        if (!node || node->GetType() != oxa::ParsedNode::kSection)
            continue;
        const auto& section = *static_cast<const oxa::ParsedSection*>(node);
        for (uint32_t field = 0; field <= 8; ++field) {
            ReadField(section, field, widget, 0.5f);
            ReadField(section, field, widget, true);
            ReadField(section, field, widget, 7u);
            ReadField(section, field, widget, oxa::Vector2(1.0f, 2.0f));
            ReadField(section, field, widget, oxa::Vector3(1.0f, 2.0f, 3.0f));
            ReadField(section, field, widget, oxa::BasicString("kept"));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const tavik_fuzz::Setup setup(0);
    if (size > 4096)
        return 0;
    ReadWidgetFields(reinterpret_cast<const char*>(data), size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        ReadLine(std::string(line.substr(0, line.find('\0'))));
        at = end + 1;
    }
    return 0;
}
