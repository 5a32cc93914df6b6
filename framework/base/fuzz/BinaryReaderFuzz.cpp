// Feeds arbitrary bytes to the reader factory and reads a fixed routine of
// every kind of value, arrays and texts from them: a corrupt or truncated
// stream must end in the library's exceptions, never in a read out of bounds
// or an allocation sized by a corrupt length.

#include <base/BinaryReader.h>
#include <base/Exception.h>
#include <base/StreamMemory.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

void ReadEverything(oxa::Serializer& s)
{
    char c;
    bool b;
    double d;
    float f;
    int64_t s64;
    uint64_t u64;
    int32_t s32;
    uint32_t u32;
    int16_t s16;
    uint16_t u16;
    signed char s8;
    unsigned char u8;
    s.Serialize(c), s.Serialize(b), s.Serialize(d), s.Serialize(f), s.Serialize(s64), s.Serialize(u64);
    s.Serialize(s32), s.Serialize(u32), s.Serialize(s16), s.Serialize(u16), s.Serialize(s8), s.Serialize(u8);
    uint16_t shorts[5];
    double doubles[3];
    bool flags[4];
    struct {
        uint32_t key;
        float value;
    } pairs[3];
    s.Serialize(shorts, 5, 2);
    s.Serialize(doubles, 3, 8);
    s.Serialize(flags, 4, 1);
    s.Serialize(&pairs[0].key, 3, sizeof pairs[0]);
    s.Serialize(&pairs[0].value, 3, sizeof pairs[0]);
    for (int i = 0; i < 4; ++i) {
        oxa::BasicString text;
        oxa::SerializeString(text, s);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    oxa::InputMemoryStream stream(data, static_cast<uint32_t>(size));
    try {
        std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
        if (reader)
            ReadEverything(*reader);
    } catch (const UnknownFormat&) {
    } catch (const oxa::Exception&) {
    }
    return 0;
}
