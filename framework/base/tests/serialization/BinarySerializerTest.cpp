/*
 * Drives the binary readers and writers in both byte orders and checks the exact bytes, the values
 * read back and the errors. Writers run in an inner scope on a memory stream, so that their
 * destruction flushes before MemoryStreamBytes takes the result. That string then backs an input
 * stream, either whole or cut short, for a reader built directly or picked from the header by
 * Open. Streams and readers work on the caller's string, which therefore has to outlive them.
 */
#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/Exception.h>

#include "SerializerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using oxa::test::MemoryStreamBytes;
using serialtest::Recorder;
using serialtest::Sample;

namespace {

// Gives the eight header bytes followed by whatever `fill` wrote. `fill` is a plain function
// pointer, so a lambda passed here cannot capture anything.
template <class WriterType>
std::string WriteWithHeader(void (*fill)(oxa::Serializer&))
{
    oxa::OutputMemoryStream stream;
    {
        WriterType writer(&stream, nullptr);
        writer.WriteUniqueHeader();
        fill(writer);
    }
    return MemoryStreamBytes(stream);
}

// Takes ownership of the raw pointer that Create returns. The reader draws on the caller's stream,
// so the stream must live as long as the reader is used.
std::unique_ptr<oxa::Reader> Open(oxa::InputMemoryStream& stream)
{
    return std::unique_ptr<oxa::Reader>(oxa::GenericReader::Create(&stream, nullptr));
}

} // namespace

TEST(BinarySerializer, HeaderNamesTheByteOrderAndCreatePicksTheReader)
{
    auto fill = [](oxa::Serializer& s) {
        uint32_t value = 258;
        s.Serialize(value);
    };
    const std::string native = WriteWithHeader<oxa::BinaryWriter>(fill);
    const std::string swapped = WriteWithHeader<oxa::BinarySwapperWriter>(fill);
    // 258 is 0x0102, so its bytes are 02 01 00 00 with the low byte first and 00 00 01 02 swapped.
    // The length 12 is spelled out because the literal holds zero bytes, at which a std::string
    // built without a length would stop.
    EXPECT_EQ(native, std::string("oxa/b0-l\x02\x01\x00\x00", 12));
    EXPECT_EQ(swapped, std::string("oxa/b0-b\x00\x00\x01\x02", 12));

    for (const std::string& bytes : {native, swapped}) {
        oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
        auto reader = Open(stream);
        ASSERT_NE(reader, nullptr);
        // Open returns the base type, so a cast has to tell which reader Create chose. The two
        // strings differ from their last header byte on, which lets `bytes == swapped` serve as
        // the expected answer.
        const bool isSwapper = dynamic_cast<oxa::BinarySwapperReader*>(reader.get()) != nullptr;
        EXPECT_EQ(isSwapper, bytes == swapped);
        EXPECT_TRUE(reader->IsReading());
        EXPECT_EQ(reader->GetVersion(), 0u);
        EXPECT_EQ(reader->GetArchive(), nullptr);
        EXPECT_FALSE(reader->IsScriptOutputEnabled());
        // Create has already consumed the header, so the first value read is the one right behind
        // it.
        uint32_t value = 0;
        reader->Serialize(value);
        EXPECT_EQ(value, 258u);
    }
}

// The refused inputs are another format name of sufficient length, a header one byte short of
// eight, the right letters in the wrong case, and no bytes at all.
TEST(BinarySerializer, CreateRefusesOtherHeadersAndShortStreams)
{
    for (const std::string& bytes : {std::string("oxa/text1234"), std::string("oxa/b0-"), std::string("OXA/B0-L1234"),
                                    std::string()}) {
        oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
        EXPECT_THROW(oxa::GenericReader::Create(&stream, nullptr), UnknownFormat) << bytes;
    }
}

TEST(BinarySerializer, ValuesHaveTheirNaturalWidthsAndNothingElse)
{
    oxa::OutputMemoryStream stream;
    {
        oxa::BinarySwapperWriter writer(&stream, nullptr);
        // 1.0 has the bits 0x3FF0000000000000, which the swapping writer puts out high byte first.
        // The label and the block calls around it add no bytes, so the total is 8 + 6 = 14.
        double one = 1.0;
        writer.Identify("Size");
        writer.Begin();
        writer.Serialize(one);
        writer.End();
        // Three unsigned shorts out of 8-byte structures: six bytes.
        struct Wide {
            uint16_t value;
            char padding[6];
        } wide[3] = {{1, {}}, {2, {}}, {3, {}}};
        // The stride of 8 steps from one `value` to the next and skips the padding. The result
        // counts elements, not bytes.
        EXPECT_EQ(writer.Serialize(&wide[0].value, 3, sizeof(Wide)), 3u);
    }
    EXPECT_EQ(MemoryStreamBytes(stream), std::string("\x3F\xF0\x00\x00\x00\x00\x00\x00"
                                                     "\x00\x01\x00\x02\x00\x03",
                                                     14));
}

TEST(BinarySerializer, BoolsReadAnyNonZeroByteAsTrueAndWriteOne)
{
    const unsigned char data[] = {2, 0, 7, 9};
    oxa::InputMemoryStream input(data, sizeof data);
    oxa::BinaryReader reader(&input, nullptr);
    // `single`, `many[0]` and `many[2]` start as the opposite of what is expected, so a variable
    // the reader left alone would fail the test.
    bool single = false;
    reader.Serialize(single);
    bool many[3] = {true, true, false};
    EXPECT_EQ(reader.Serialize(many, 3, 1), 3u);
    EXPECT_TRUE(single);
    EXPECT_FALSE(many[0]);
    EXPECT_TRUE(many[1]);
    EXPECT_TRUE(many[2]);

    oxa::OutputMemoryStream output;
    {
        oxa::BinaryWriter writer(&output, nullptr);
        writer.Serialize(single);
        writer.Serialize(many, 3, 1);
    }
    EXPECT_EQ(MemoryStreamBytes(output), std::string("\x01\x00\x01\x01", 4));
}

// The length takes four bytes and no terminator follows the characters. "Mesh" gives 4 + 4 bytes
// and the empty text just its four zero bytes, 12 in all.
TEST(BinarySerializer, TextsAreALengthAndTheirCharacters)
{
    oxa::OutputMemoryStream stream;
    {
        oxa::BinaryWriter writer(&stream, nullptr);
        oxa::BasicString mesh("Mesh"), empty;
        oxa::SerializeString(mesh, writer);
        oxa::SerializeString(empty, writer);
    }
    EXPECT_EQ(MemoryStreamBytes(stream), std::string("\x04\x00\x00\x00Mesh\x00\x00\x00\x00", 12));
}

// The parameter is true for the swapping writer. The reader is not told; Open finds the byte order
// in the header.
class BinaryRoundTrip : public testing::TestWithParam<bool> {};

TEST_P(BinaryRoundTrip, EveryTypeAndArrayComesBackExactly)
{
    Sample written = Sample::Filled();
    oxa::OutputMemoryStream output;
    {
        std::unique_ptr<oxa::BinaryWriter> writer;
        if (GetParam())
            writer = std::make_unique<oxa::BinarySwapperWriter>(&output, nullptr);
        else
            writer = std::make_unique<oxa::BinaryWriter>(&output, nullptr);
        writer->WriteUniqueHeader();
        written.Serialize(*writer);
    }
    const std::string bytes = MemoryStreamBytes(output);
    oxa::InputMemoryStream input(bytes.data(), static_cast<uint32_t>(bytes.size()));
    auto reader = Open(input);
    Sample read;
    // A text of length zero must replace what the variable held before, not leave it standing.
    read.empty = "not empty before";
    read.Serialize(*reader);
    EXPECT_TRUE(read == written);
    // Equality alone would not notice surplus bytes. One more character must fail, which shows
    // that the reads used up everything the writer produced.
    char extra;
    EXPECT_THROW(reader->Serialize(extra), oxa::Exception) << "the data ends here";
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, BinaryRoundTrip, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Swapped" : "Native"; });

TEST(BinarySerializer, TruncatedDataIsReportedNotTakenForValues)
{
    const unsigned char data[] = {1, 2, 3, 4, 5, 6};
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        // Both branches must convert to one type, hence the explicit return type.
        auto make = [&](oxa::InputStream* stream) -> std::unique_ptr<oxa::BinaryReader> {
            if (swapped)
                return std::make_unique<oxa::BinarySwapperReader>(stream, nullptr);
            return std::make_unique<oxa::BinaryReader>(stream, nullptr);
        };
        {
            // A single value the stream cannot complete raises an error.
            oxa::InputMemoryStream stream(data, sizeof data);
            auto reader = make(&stream);
            uint32_t first = 0;
            reader->Serialize(first);
            // The first value took four of the six bytes, so two are left for one that needs
            // eight.
            uint64_t second = 0;
            EXPECT_THROW(reader->Serialize(second), oxa::Exception);
        }
        {
            // Arrays report the whole elements the stream delivered, the
            // swapping reader included.
            oxa::InputMemoryStream stream(data, sizeof data);
            auto reader = make(&stream);
            uint16_t values[5] = {};
            // Six bytes hold three of the five 16-bit elements. The bytes 1, 2 make 0x0201 in
            // native order and 0x0102 swapped, and `values[3]` keeps its zero.
            EXPECT_EQ(reader->Serialize(values, 5, 2), 3u);
            EXPECT_EQ(values[0], swapped ? 0x0102 : 0x0201);
            EXPECT_EQ(values[3], 0);
        }
        {
            oxa::InputMemoryStream stream(data, sizeof data);
            auto reader = make(&stream);
            uint32_t values[2][2] = {};
            // The stride of 8 aims at `values[0][0]` and `values[1][0]`. The first takes four
            // bytes and the second finds two, so one whole element is reported and nothing is
            // thrown.
            EXPECT_EQ(reader->Serialize(&values[0][0], 2, 8), 1u) << "strided";
        }
    }
}

// Long packed arrays in the other byte order, whole or cut inside an element
// far into the array, come back value for value; nothing past the last whole
// element read is reversed or touched beyond the stream's own bytes.
template <class T>
void CheckLongSwappedArray(uint32_t count, uint32_t cut)
{
    std::vector<T> values(count);
    // The cast keeps the low bytes of the product. The first uint16_t is 0x0708, which differs
    // from its reversal 0x0807, so a missed swap shows.
    for (uint32_t i = 0; i < count; ++i)
        values[i] = static_cast<T>(0x0102030405060708ull * (i + 1));
    oxa::OutputMemoryStream output;
    {
        oxa::BinarySwapperWriter writer(&output, nullptr);
        writer.Serialize(values.data(), count, sizeof(T));
    }
    const std::string bytes = MemoryStreamBytes(output);
    ASSERT_EQ(bytes.size(), size_t(count) * sizeof(T));
    // A cut of 0 stands for the whole data; any other value is the number of bytes the reader
    // gets.
    const uint32_t available = cut ? cut : static_cast<uint32_t>(bytes.size());
    oxa::InputMemoryStream input(bytes.data(), available);
    oxa::BinarySwapperReader reader(&input, nullptr);
    std::vector<T> read(count + 1, T(0x55));
    const uint32_t whole = available / sizeof(T);
    EXPECT_EQ(reader.Serialize(read.data(), count, sizeof(T)), whole);
    for (uint32_t i = 0; i < whole; ++i)
        ASSERT_EQ(read[i], values[i]) << "element " << i;
    // The element at index `whole` is left out, because a cut may leave some of its bytes there.
    // Those after it must still hold the filler.
    for (uint32_t i = whole + 1; i <= count; ++i)
        ASSERT_EQ(read[i], T(0x55)) << "element " << i;
}

TEST(BinarySerializer, LongSwappedArraysComeBackWholeOrUpToTheirEnd)
{
    for (uint32_t count : {1u, 17u, 20011u}) {
        SCOPED_TRACE(count);
        CheckLongSwappedArray<uint16_t>(count, 0);
        CheckLongSwappedArray<uint32_t>(count, 0);
        CheckLongSwappedArray<uint64_t>(count, 0);
    }
    // Each cut falls inside an element: 33333 bytes are 16666 shorts and one byte, 50001 are 12500
    // 32-bit values and one byte, 100003 are 12500 64-bit values and three bytes.
    CheckLongSwappedArray<uint16_t>(20011, 33333);
    CheckLongSwappedArray<uint32_t>(20011, 50001);
    CheckLongSwappedArray<uint64_t>(20011, 100003);
}

// The literal is split before "abc" because these letters are hex digits and would otherwise be
// read as part of the last escape.
TEST(BinarySerializer, CorruptTextLengthFailsAtTheEndOfTheData)
{
    // A length of 0xFFFFFFF0 followed by three characters: the reader must
    // neither allocate for the whole length nor accept the text.
    const std::string bytes = std::string("oxa/b0-l\xF0\xFF\xFF\xFF" "abc", 15);
    oxa::InputMemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
    auto reader = Open(stream);
    oxa::BasicString text;
    EXPECT_THROW(oxa::SerializeString(text, *reader), oxa::Exception);
}

TEST(BinarySerializer, MirrorSeesEveryCallOnlyWhileScriptOutputIsOn)
{
    Recorder mirror;
    oxa::OutputMemoryStream output;
    {
        oxa::BinarySwapperWriter writer(&output, &mirror);
        EXPECT_EQ(writer.GetDatabase(false), nullptr);
        EXPECT_EQ(writer.GetDatabase(true), &mirror);
        // Written while script output is off, this value reaches the stream but not the mirror. It
        // is the 1 that the reader below gets back.
        uint32_t hidden = 1;
        writer.Serialize(hidden);
        writer.EnableScriptOutput(true);
        float f = 1.0f;
        int32_t l = -1;
        writer.Identify("F");
        writer.Serialize(f);
        writer.Serialize(l);
    }
    // The swapping writer hands on the host value under the unsigned type.
    EXPECT_EQ(mirror.calls, (std::vector<std::string>{"Identify F", "u32=1065353216", "u32=4294967295"}));

    const std::string bytes = MemoryStreamBytes(output);
    oxa::InputMemoryStream input(bytes.data(), static_cast<uint32_t>(bytes.size()));
    Recorder readMirror;
    oxa::BinarySwapperReader reader(&input, &readMirror);
    reader.EnableScriptOutput(true);
    // With a count of 1, the mirror sees the old 5 while the stream's 1 ends up in the variable; 6
    // and 7 are not passed on. The signed -2 appears as 256 - 2 = 254.
    uint32_t values[3] = {5, 6, 7};
    signed char sc = -2;
    reader.Serialize(values, 1, 4);
    reader.Serialize(sc);
    // Readers pass the variable before the read, under the unsigned type.
    EXPECT_EQ(readMirror.calls, (std::vector<std::string>{"u32[1]", "u32=5", "u8=254"}));
    EXPECT_EQ(values[0], 1u);
}
