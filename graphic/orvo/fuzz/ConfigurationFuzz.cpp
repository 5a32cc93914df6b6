// The rendering configuration's overrides over arbitrary XML: every key of
// the configuration (the general settings, the render states by their
// symbols, the capabilities and the texture capabilities) is bound, the
// document's values are applied, and the configuration is written out as
// overrides again. A value that names no symbol or no number takes what the
// parse gives it (a render state the terminating value, which is written as
// an empty text, and an empty text leaves a key as it was); anything else (a
// crash, a read past a table) is a bug, and once written and read back, what
// the configuration writes must read back to itself.
//
// Input: the XML document.

#include <orvo/Configuration.h>

#include <orvo_base/ConfigOverride.h>
#include <orvo_base/ConfigOverrideXML.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The configuration written out as an XML document of overrides.
oxa::BasicString Written(const orvo::Configuration& configuration)
{
    orvo::ConfigOverride overrides;
    configuration.Create(&overrides, false);
    oxa::BasicString text;
    orvo::ConvertConfigOverrideToXML(&overrides, text);
    return text;
}

// Applies a document's overrides to the configuration.
void Apply(orvo::Configuration& configuration, const char* text)
{
    orvo::ConfigOverride overrides;
    orvo::ConvertXMLtoConfigOverride(text, &overrides);
    configuration.Register(&overrides);
    overrides.ApplyOverrides();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    orvo::Configuration configuration;
    Apply(configuration, text.c_str());
    const oxa::BasicString first = Written(configuration);

    orvo::Configuration again;
    Apply(again, first.c_str());
    const oxa::BasicString second = Written(again);
    orvo::Configuration third;
    Apply(third, second.c_str());
    if (Written(third) != second)
        __builtin_trap();
    return 0;
}
