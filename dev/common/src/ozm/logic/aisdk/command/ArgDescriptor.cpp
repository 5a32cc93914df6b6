// Argument texts to values and values to result texts. The texts are read by
// the standard formatted input under the process's fixed "C" locale, after a
// bounded copy: a text holds no terminator of its own past its length.

#include <ozm_aisdk/CommandTemplate.h>

#include <cstdio>
#include <cstring>

namespace ai::detail {

namespace {

constexpr size_t kNumberText = 256;

// Reads one field of `format` from `text` into `value`; a text that gives no
// field raises the error naming `typeName`. An empty or blank text reads as
// the end of input, not as a failure, and leaves `value` as it was.
template <class T>
void Scan(const oxa::BasicString& text, const char* format, const char* typeName, T& value)
{
    char bounded[kNumberText];
    const size_t length = text.size() < kNumberText - 1 ? text.size() : kNumberText - 1;
    std::memcpy(bounded, text.data(), length);
    bounded[length] = '\0';
    if (std::sscanf(bounded, format, &value) == 0) {
        char reason[256];
        std::snprintf(reason, sizeof(reason), "Argument error, cannot assign '%s' to type %s", text.c_str(), typeName);
        throw CommandException(reason);
    }
}

} // namespace

uint32_t ArgumentToU32(const oxa::BasicString& text)
{
    unsigned int value = 0;
    Scan(text, "%u", "oxaU32", value);
    return value;
}

uint16_t ArgumentToU16(const oxa::BasicString& text)
{
    unsigned short value = 0;
    Scan(text, "%hu", "oxaU16", value);
    return value;
}

uint8_t ArgumentToU8(const oxa::BasicString& text)
{
    unsigned int value = 0; // read at 32 bits, of which the low 8 are kept
    Scan(text, "%u", "oxaU8", value);
    return static_cast<uint8_t>(value & 0xFFu);
}

int32_t ArgumentToS32(const oxa::BasicString& text)
{
    int value = 0;
    Scan(text, "%i", "oxaS32", value);
    return value;
}

int16_t ArgumentToS16(const oxa::BasicString& text)
{
    short value = 0;
    Scan(text, "%hi", "oxaS16", value);
    return value;
}

int8_t ArgumentToS8(const oxa::BasicString& text)
{
    int value = 0; // read at 32 bits, of which the low 8 are kept
    Scan(text, "%i", "oxaS8", value);
    return static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFFu));
}

float ArgumentToF32(const oxa::BasicString& text)
{
    float value = 0.0f;
    Scan(text, "%g", "oxaF32", value);
    return value;
}

double ArgumentToF64(const oxa::BasicString& text)
{
    double value = 0.0;
    Scan(text, "%lg", "oxaF64", value);
    return value;
}

bool ArgumentToBool(const oxa::BasicString& text)
{
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    throw CommandException("oxaBool string convertion error, should be 'true' or 'false'");
}

void ResultFromU32(uint32_t value, oxa::BasicString& result)
{
    char text[kNumberText];
    std::snprintf(text, sizeof(text), "%u", value);
    result = text;
}

void ResultFromF32(float value, oxa::BasicString& result)
{
    char text[kNumberText];
    std::snprintf(text, sizeof(text), "%.10g", static_cast<double>(value));
    result = text;
}

} // namespace ai::detail
