/*
 * Supplies what the serialiser tests share. Recorder turns the calls it receives into a list of
 * texts, and serves both as the serialiser under test and as the mirror of a binary reader or
 * writer. Written runs a writer on a memory stream and returns the bytes. Sample is an object that
 * serialises itself in either direction and compares bit for bit, so a filled one can be written,
 * read into another and checked.
 */
#pragma once

#include <base/Serializer.h>

#include <base/StreamMemory.h>

#include <test_support/MemoryStreamBytes.h>

#include <cstring>
#include <string>
#include <vector>

namespace serialtest {

// A writer that records every call it receives as one short text.
class Recorder : public oxa::Writer {
public:
    // Entries stand in the order of the calls. Tests clear the list between steps to look at one
    // step alone.
    std::vector<std::string> calls;

    using oxa::Serializer::Serialize;
// NAME must be a string literal, since it is joined to the "=" beside it at compile time. The
// macro is undefined after its last use so that it does not spread to the files that include this
// header.
#define RECORD_SCALAR(T, NAME)                                          \
    void SerializeValue(T& value) override { calls.push_back(NAME "=" + Text(value)); }
    RECORD_SCALAR(char, "char")
    RECORD_SCALAR(bool, "bool")
    RECORD_SCALAR(double, "double")
    RECORD_SCALAR(float, "float")
    RECORD_SCALAR(int64_t, "s64")
    RECORD_SCALAR(uint64_t, "u64")
    RECORD_SCALAR(int32_t, "s32")
    RECORD_SCALAR(uint32_t, "u32")
    RECORD_SCALAR(int16_t, "s16")
    RECORD_SCALAR(uint16_t, "u16")
    RECORD_SCALAR(signed char, "s8")
    RECORD_SCALAR(unsigned char, "u8")
#undef RECORD_SCALAR
    uint32_t SerializeValues(uint32_t* first, uint32_t count, uint32_t stride) override
    {
        // The heading goes in before the base class walks the elements, which then arrive one by
        // one in SerializeValue. An array holding 5 and 6 leaves "u32[2]", "u32=5", "u32=6".
        calls.push_back("u32[" + std::to_string(count) + "]");
        return oxa::Serializer::SerializeValues(first, count, stride);
    }
    uint32_t SerializeValues(unsigned char* first, uint32_t count, uint32_t stride) override
    {
        calls.push_back("u8[" + std::to_string(count) + "]");
        return oxa::Serializer::SerializeValues(first, count, stride);
    }
    void IdentifyLabel(const char* label) override { calls.push_back(std::string("Identify ") + label); }
    void BeginBlock() override { calls.push_back("Begin"); }
    void EndBlock() override { calls.push_back("End"); }

private:
    // The order of the cases matters: char must come out as the character itself, and bool as a
    // word, before the one-byte case catches them. That case turns signed and unsigned char into
    // numbers, so -2 gives "-2".
    template <class T>
    static std::string Text(T value)
    {
        if constexpr (std::is_same_v<T, char>)
            return std::string(1, value);
        else if constexpr (std::is_same_v<T, bool>)
            return value ? "true" : "false";
        else if constexpr (sizeof(T) == 1)
            return std::to_string(int(value));
        else
            return std::to_string(value);
    }
};

// The bytes a W built on a memory stream leaves there once `body` has driven
// it and it is gone (a writer flushes on destruction).
template <class W, class Body>
std::string Written(Body body)
{
    // W must be constructible from a stream pointer alone. It is destroyed when this lambda
    // returns, after `body` has finished with it.
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        W writer(&stream);
        body(writer);
    });
}

// An object with one field of each scalar type, arrays (one of them strided
// through an array of structures) and a text: the round-trip fixture of the
// serialiser tests.
struct Sample {
    // Its members differ in size, so there is normally padding between them. They are serialised
    // as two strided arrays, which keeps the padding out of the data.
    struct Pair {
        uint16_t key;
        uint64_t value;
    };

    // The scalars start at zero and none of them is zero in Filled(), so one that a reader skips
    // makes the comparison fail.
    char c = 0;
    bool b = false;
    double d = 0;
    float f = 0;
    int64_t s64 = 0;
    uint64_t u64 = 0;
    int32_t s32 = 0;
    uint32_t u32 = 0;
    int16_t s16 = 0;
    uint16_t u16 = 0;
    signed char s8 = 0;
    unsigned char u8 = 0;
    double doubles[3] = {};
    float floats[3] = {};
    int32_t longs[3] = {};
    bool flags[3] = {};
    unsigned char bytes[3] = {};
    Pair pairs[2] = {};
    oxa::BasicString text;
    oxa::BasicString empty;

    static Sample Filled()
    {
        Sample s;
        s.c = 'Q';
        s.b = true;
        // A third has no exact binary form, so the value survives only if all its bits do.
        s.d = -1.0 / 3.0;
        s.f = 0.1f;
        s.s64 = -0x123456789ABCDLL;
        s.u64 = 0xFEDCBA9876543210ULL;
        s.s32 = -123456789;
        s.u32 = 0xDEADBEEF;
        s.s16 = -12345;
        s.u16 = 0xBEEF;
        s.s8 = -7;
        s.u8 = 200;
        // The last two are out of float's range, so a detour through float would lose them.
        s.doubles[0] = 1.5, s.doubles[1] = -2e300, s.doubles[2] = 1e-300;
        s.floats[0] = 3.25f, s.floats[1] = -0.0f, s.floats[2] = 1e30f;
        s.longs[0] = 1, s.longs[1] = -2, s.longs[2] = 0x7FFFFFFF;
        s.flags[0] = true, s.flags[1] = false, s.flags[2] = true;
        s.bytes[0] = 0, s.bytes[1] = 128, s.bytes[2] = 255;
        s.pairs[0] = {0x0102, 11};
        s.pairs[1] = {0xA0B0, 22};
        // Holds the characters that a markup format has to escape, along with spaces.
        s.text = "a <text> & \"quotes\" 'too'";
        return s;
    }

    // Serves reading and writing alike, with the direction decided by `s`; that is why it is not
    // const. The order of the calls is the layout of the data, and one sequence for both
    // directions keeps them in step.
    void Serialize(oxa::Serializer& s)
    {
        s.Identify("Scalars");
        s.Begin();
        s.Identify("c"), s.Serialize(c);
        s.Identify("b"), s.Serialize(b);
        s.Identify("d"), s.Serialize(d);
        s.Identify("f"), s.Serialize(f);
        s.Identify("s64"), s.Serialize(s64);
        s.Identify("u64"), s.Serialize(u64);
        s.Identify("s32"), s.Serialize(s32);
        s.Identify("u32"), s.Serialize(u32);
        s.Identify("s16"), s.Serialize(s16);
        s.Identify("u16"), s.Serialize(u16);
        s.Identify("s8"), s.Serialize(s8);
        s.Identify("u8"), s.Serialize(u8);
        s.End();
        s.Serialize(doubles, 3, sizeof(double));
        s.Serialize(floats, 3, sizeof(float));
        s.Serialize(longs, 3, sizeof(int32_t));
        s.Serialize(flags, 3, sizeof(bool));
        s.Serialize(bytes, 3, 1);
        // All keys go first and then all values: 0x0102, 0xA0B0, 11, 22. The stride is the whole
        // structure, while the pointer selects the member.
        s.Serialize(&pairs[0].key, 2, sizeof(Pair));
        s.Serialize(&pairs[0].value, 2, sizeof(Pair));
        s.Identify("Text");
        s.Begin();
        oxa::SerializeString(text, s);
        oxa::SerializeString(empty, s);
        s.End();
    }

    // The pairs are compared member by member because a memcmp over them would include padding,
    // whose bytes are not part of the value.
    bool operator==(const Sample& o) const
    {
        // Bitwise for the reals, so that -0.0 and exact bits count.
        return c == o.c && b == o.b && std::memcmp(&d, &o.d, sizeof d) == 0 &&
               std::memcmp(&f, &o.f, sizeof f) == 0 && s64 == o.s64 && u64 == o.u64 && s32 == o.s32 &&
               u32 == o.u32 && s16 == o.s16 && u16 == o.u16 && s8 == o.s8 && u8 == o.u8 &&
               std::memcmp(doubles, o.doubles, sizeof doubles) == 0 &&
               std::memcmp(floats, o.floats, sizeof floats) == 0 && std::memcmp(longs, o.longs, sizeof longs) == 0 &&
               std::equal(flags, flags + 3, o.flags) && std::memcmp(bytes, o.bytes, sizeof bytes) == 0 &&
               pairs[0].key == o.pairs[0].key && pairs[1].key == o.pairs[1].key &&
               pairs[0].value == o.pairs[0].value && pairs[1].value == o.pairs[1].value && text == o.text &&
               empty == o.empty;
    }
};

} // namespace serialtest
