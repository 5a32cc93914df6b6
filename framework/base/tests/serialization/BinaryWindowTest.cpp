// The binary serialisers move scalars straight through the stream's window
// unless script output is on, when every call takes the virtual operations.
// Random records, written and read both ways, over windows of every size,
// must give the same bytes, the same values and the same errors.

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/Exception.h>
#include <base/StreamMemory.h>

#include "SerializerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// A provider that serves its bytes in windows of `chunk` bytes.
class ChunkProvider : public oxa::Provider {
public:
    ChunkProvider(const std::string& data, uint32_t chunk) : m_Data(data.begin(), data.end()), m_Chunk(chunk)
    {
        SetReady(true);
    }
    void Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end) override
    {
        const uint32_t size = static_cast<uint32_t>(m_Data.size());
        const uint32_t start = std::min(position, size);
        const uint32_t stop = std::min(start + m_Chunk, size);
        m_Window.assign(m_Data.begin() + start, m_Data.begin() + stop);
        begin = m_Window.data();
        current = begin;
        end = begin + (stop - start);
    }
    void Return(uint8_t*) override {}
    using oxa::Provider::Return;

private:
    std::vector<uint8_t> m_Data;
    uint32_t m_Chunk;
    std::vector<uint8_t> m_Window;
};

// The twelve scalar types, a packed array of four 16-bit values, the three
// structure calls, a run of five characters and two 32-bit values 8 bytes
// apart.
constexpr int kKinds = 18;

struct Field {
    int kind;
    uint64_t bits; // the value's bytes, zero-extended
};

template <class Body>
void WithType(int kind, Body body)
{
    switch (kind) {
    case 0: body(char{}); break;
    case 1: body(bool{}); break;
    case 2: body(double{}); break;
    case 3: body(float{}); break;
    case 4: body(int64_t{}); break;
    case 5: body(uint64_t{}); break;
    case 6: body(int32_t{}); break;
    case 7: body(uint32_t{}); break;
    case 8: body(int16_t{}); break;
    case 9: body(uint16_t{}); break;
    case 10: body(static_cast<signed char>(0)); break;
    default: body(static_cast<unsigned char>(0)); break;
    }
}

std::vector<Field> RandomRecord(std::mt19937& random, size_t count)
{
    std::vector<Field> fields(count);
    for (Field& field : fields) {
        field.kind = static_cast<int>(random() % kKinds);
        field.bits = (uint64_t(random()) << 32) | random();
        // Only the value's own bytes: what a pass leaves in a field.
        uint32_t width = 8; // the arrays' bytes
        if (field.kind < 12)
            WithType(field.kind, [&](auto zero) { width = sizeof(zero); });
        else if (field.kind > 12 && field.kind < 16)
            width = 0;
        else if (field.kind == 16)
            width = 5;
        if (width < 8)
            field.bits &= (uint64_t(1) << (8 * width)) - 1;
        if (field.kind == 1)
            field.bits &= 1;
    }
    return fields;
}

// Passes every field through `s`: a write of the fields' values, or a read
// that stores what it got into them. Returns the stream position after each
// field.
std::vector<uint32_t> Pass(oxa::Serializer& s, std::vector<Field>& fields, const oxa::StreamCursor& cursor)
{
    std::vector<uint32_t> positions;
    for (Field& field : fields) {
        if (field.kind < 12) {
            WithType(field.kind, [&](auto zero) {
                using T = decltype(zero);
                T value;
                std::memcpy(&value, &field.bits, sizeof(T));
                s.Serialize(value);
                if constexpr (std::is_same_v<T, bool>)
                    field.bits = value ? 1 : 0;
                else {
                    field.bits = 0;
                    std::memcpy(&field.bits, &value, sizeof(T));
                }
            });
        } else if (field.kind == 12) {
            uint16_t words[4];
            std::memcpy(words, &field.bits, sizeof words);
            s.Serialize(words, 4, sizeof(uint16_t));
            std::memcpy(&field.bits, words, sizeof words);
        } else if (field.kind == 16) {
            char text[5];
            std::memcpy(text, &field.bits, sizeof text);
            s.Serialize(text, 5, 1);
            std::memcpy(&field.bits, text, sizeof text);
        } else if (field.kind == 17) {
            uint32_t spaced[4] = {};
            std::memcpy(&spaced[0], &field.bits, 4);
            std::memcpy(&spaced[2], reinterpret_cast<const char*>(&field.bits) + 4, 4);
            s.Serialize(spaced, 2, 2 * sizeof(uint32_t));
            std::memcpy(&field.bits, &spaced[0], 4);
            std::memcpy(reinterpret_cast<char*>(&field.bits) + 4, &spaced[2], 4);
        } else if (field.kind == 13) {
            s.Identify("Label");
        } else if (field.kind == 14) {
            s.Begin();
        } else {
            s.End();
        }
        positions.push_back(cursor.position);
    }
    return positions;
}

std::string Write(std::vector<Field> fields, bool windowed, std::vector<uint32_t>& positions)
{
    oxa::OutputMemoryStream stream;
    {
        oxa::BinaryWriter writer(&stream, nullptr);
        // Script output without a mirror: every call goes the virtual way,
        // which moves the same bytes.
        writer.EnableScriptOutput(!windowed);
        positions = Pass(writer, fields, *stream.GetCursor());
    }
    return oxa::test::MemoryStreamBytes(stream);
}

struct ReadResult {
    std::vector<Field> fields;
    std::vector<uint32_t> positions;
    std::string error;
};

ReadResult Read(const std::string& bytes, std::vector<Field> fields, bool windowed, uint32_t chunk)
{
    ChunkProvider provider(bytes, chunk);
    oxa::InputStream stream(&provider);
    oxa::BinaryReader reader(&stream, nullptr);
    reader.EnableScriptOutput(!windowed);
    for (Field& field : fields)
        field.bits = 0;
    ReadResult result;
    try {
        result.positions = Pass(reader, fields, *stream.GetCursor());
    } catch (const oxa::Exception& error) {
        result.error = error.GetReason();
        result.positions.push_back(stream.GetPosition());
    }
    result.fields = fields;
    return result;
}

bool SameValues(const std::vector<Field>& a, const std::vector<Field>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Field& x, const Field& y) { return x.kind == y.kind && x.bits == y.bits; });
}

} // namespace

TEST(BinaryWindow, RandomRecordsWriteTheSameBytesAndReadBackTheSameValuesBothWays)
{
    std::mt19937 random(20261230);
    for (int round = 0; round < 200; ++round) {
        const std::vector<Field> fields = RandomRecord(random, 1 + random() % 300);
        std::vector<uint32_t> windowedPositions, virtualPositions;
        const std::string bytes = Write(fields, true, windowedPositions);
        ASSERT_EQ(bytes, Write(fields, false, virtualPositions)) << "round " << round;
        ASSERT_EQ(windowedPositions, virtualPositions);
        // Windows from one byte (every value straddles) to the whole record.
        for (const uint32_t chunk : {1u, 3u, 7u, 16u, static_cast<uint32_t>(1 + random() % 64), 1u << 20}) {
            const ReadResult windowed = Read(bytes, fields, true, chunk);
            const ReadResult plain = Read(bytes, fields, false, chunk);
            ASSERT_EQ(windowed.error, "") << "round " << round << ", windows of " << chunk;
            EXPECT_TRUE(SameValues(windowed.fields, fields)) << "round " << round << ", windows of " << chunk;
            EXPECT_TRUE(SameValues(plain.fields, fields));
            EXPECT_EQ(windowed.positions, windowedPositions);
            EXPECT_EQ(plain.positions, windowedPositions);
        }
    }
}

TEST(BinaryWindow, ArbitraryAndCutShortBytesReadTheSameValuesAndFailAtTheSameField)
{
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const std::vector<Field> fields = RandomRecord(random, 1 + random() % 100);
        // Any bytes, bools other than 0 and 1 and any float patterns among
        // them, often fewer than the record takes.
        std::string bytes(random() % 600, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        const uint32_t chunk = 1 + random() % 40;
        const ReadResult windowed = Read(bytes, fields, true, chunk);
        const ReadResult plain = Read(bytes, fields, false, chunk);
        EXPECT_EQ(windowed.error, plain.error) << "round " << round;
        EXPECT_TRUE(SameValues(windowed.fields, plain.fields)) << "round " << round;
        EXPECT_EQ(windowed.positions, plain.positions) << "round " << round;
    }
}

TEST(BinaryWindow, ScriptOutputTurnedOnMidwayMirrorsTheCallsFromThere)
{
    serialtest::Recorder mirror;
    oxa::OutputMemoryStream stream;
    {
        oxa::BinaryWriter writer(&stream, &mirror);
        uint32_t first = 1, second = 2;
        writer.Identify("First");
        writer.Serialize(first);
        writer.EnableScriptOutput(true);
        writer.Identify("Second");
        writer.Begin();
        writer.Serialize(second);
        writer.End();
        writer.EnableScriptOutput(false);
        writer.Serialize(first);
    }
    EXPECT_EQ(mirror.calls, (std::vector<std::string>{"Identify Second", "Begin", "u32=2", "End"}));
    EXPECT_EQ(oxa::test::MemoryStreamBytes(stream), std::string("\1\0\0\0\2\0\0\0\1\0\0\0", 12));
}
