// Arbitrary text as an XML file of configuration overrides: read from
// memory or from disk, every override read is registered and applied
// through one of the typed parse callbacks, and the list is written as XML
// and read back. Malformed documents add nothing; anything else (a crash, a
// write past a parameter's buffer, a leak) is a bug.
//
// Input: byte 0 picks the reader (even: the text, odd: the file); the rest
// is the document.

#include <orvo_base/ConfigOverride.h>
#include <orvo_base/ConfigOverrideXML.h>

#include <test_support/TempFolder.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using orvo::ConfigOverride;

// Storage for one parameter of each type, so that every override read has
// a callback and none is reported as unknown.
struct Values {
    bool flag;
    int8_t s8;
    uint8_t u8;
    int16_t s16;
    uint16_t u16;
    int32_t s32;
    uint32_t u32;
    float f32;
    char text[8];
    oxa::BasicString string;
};

void RegisterEveryName(ConfigOverride& overrides, Values& values, ConfigOverride::StringBuffer& buffer)
{
    using Callback = ConfigOverride::ParseCallback;
    const std::pair<Callback, void*> kinds[] = {
        {&ConfigOverride::ParseCallbackBool, &values.flag},   {&ConfigOverride::ParseCallbackS8, &values.s8},
        {&ConfigOverride::ParseCallbackU8, &values.u8},       {&ConfigOverride::ParseCallbackS16, &values.s16},
        {&ConfigOverride::ParseCallbackU16, &values.u16},     {&ConfigOverride::ParseCallbackS32, &values.s32},
        {&ConfigOverride::ParseCallbackU32, &values.u32},     {&ConfigOverride::ParseCallbackF32, &values.f32},
        {&ConfigOverride::ParseCallbackString, &buffer},      {&ConfigOverride::ParseCallbackOxaString, &values.string},
    };
    oxa::BasicString name, value;
    for (uint32_t index = 0; index < overrides.GetParameterNb(); ++index) {
        overrides.GetParameter(index, name, value);
        const auto& [callback, data] = kinds[index % std::size(kinds)];
        overrides.RegisterParameter(name.c_str(), callback, data);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const oxa::test::TempFolder folder("orvo-override-fuzz");
    if (size < 1 || size > (1u << 16))
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    ConfigOverride overrides;
    if (data[0] & 1) {
        folder.WriteText("override.xml", text);
        orvo::LoadXMLconfigOverride(folder.Virtual("override.xml").c_str(), &overrides);
    } else {
        orvo::ConvertXMLtoConfigOverride(text.c_str(), &overrides);
    }
    Values values{};
    ConfigOverride::StringBuffer buffer{values.text, sizeof values.text};
    RegisterEveryName(overrides, values, buffer);
    overrides.ApplyOverrides();

    // Written and read again: every name written is a valid one.
    oxa::BasicString written;
    orvo::ConvertConfigOverrideToXML(&overrides, written);
    ConfigOverride again;
    orvo::ConvertXMLtoConfigOverride(written.c_str(), &again);
    if (again.GetParameterNb() > overrides.GetParameterNb())
        __builtin_trap();
    return 0;
}
