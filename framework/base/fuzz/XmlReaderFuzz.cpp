// Feeds arbitrary bytes to the XML reader and reads a routine of nested
// blocks, scalars, arrays and texts from them: a malformed or truncated
// document must end in the library's exception, never in a read or write out
// of bounds.

#include <base/Exception.h>
#include <base/StreamMemory.h>
#include <base/XMLReader.h>

#include <cstddef>
#include <cstdint>

namespace {

void ReadXmlEverything(oxa::Serializer& s)
{
    uint32_t u32;
    int64_t s64;
    double d;
    bool b;
    char c;
    unsigned char u8;
    signed char s8;
    float floats[3];
    unsigned char bytes[4];
    bool flags[3];
    char chars[6];
    char fixed[8];
    s.Identify("File Version"), s.Serialize(u32);
    s.Identify("Class Name");
    s.Begin();
    oxa::BasicString name;
    oxa::SerializeString(name, s);
    s.End();
    s.Identify("Object");
    s.Begin();
    s.Serialize(s64), s.Serialize(d), s.Serialize(b), s.Serialize(c), s.Serialize(u8), s.Serialize(s8);
    s.Identify("n"), s.Serialize(u32);
    s.Identify("n"), s.Serialize(u32);
    s.Begin();
    s.Serialize(floats, 3, 4);
    s.Serialize(bytes, 4, 1);
    s.Serialize(flags, 3, 1);
    s.Serialize(chars, 3, 2);
    s.Serialize(fixed, sizeof fixed, 1);
    s.End();
    s.End();
    s.End(); // one too many: must be harmless
    oxa::BasicString text;
    oxa::SerializeString(text, s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    oxa::InputMemoryStream stream(data, static_cast<uint32_t>(size));
    try {
        oxa::XMLReader reader(&stream);
        ReadXmlEverything(reader);
    } catch (const oxa::Exception&) {
    }
    return 0;
}
