/*
 * Tests the typed and block transfers of the stream classes over three kinds of backing:
 * caller-owned buffers, growing memory and a provider that hands out small windows.
 * ChunkedProvider stands in for a block-wise source and logs the requests, which lets the tests
 * check how often and where a stream asks for data. Bytes supplies recognisable input, and
 * FromBytes computes the expected values. Fixed buffers throw at their end, whereas the other
 * sources end in short counts and zeros.
 */
#include <base/ProviderBuffer.h>
#include <base/ProviderMemory.h>
#include <base/Stream.h>
#include <base/StreamBuffer.h>
#include <base/StreamMemory.h>

#include <test_support/MemoryStreamBytes.h>

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace {

// Serves a byte vector in fixed-size windows, like a file read block by
// block, and records what the stream asks for and gives back.
class ChunkedProvider : public oxa::Provider {
public:
    ChunkedProvider(std::vector<uint8_t> data, uint32_t chunk) : m_Data(std::move(data)), m_Chunk(chunk)
    {
        SetReady(true);
    }

    // Hands out the window that starts exactly at position, not at a multiple of the chunk size.
    // With 12 bytes and chunks of 5, a request for 5 covers offsets 5 to 9, and one for 12 gives
    // an empty window.
    void Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end) override
    {
        requests.push_back(position);
        // A position past the data is pulled back to its end; otherwise the iterators below would
        // leave the vector.
        const uint32_t start = position < m_Data.size() ? position : static_cast<uint32_t>(m_Data.size());
        const uint32_t stop = std::min<uint32_t>(start + m_Chunk, static_cast<uint32_t>(m_Data.size()));
        // Refilling the vector can move its storage, so pointers from an earlier request must not
        // be used any more.
        m_Window.assign(m_Data.begin() + start, m_Data.begin() + stop);
        // It also keeps the vector from being empty, so begin points to real storage even at the
        // end of the data.
        m_Window.push_back(0xEE); // a guard byte beyond the window's end
        begin = m_Window.data();
        current = begin;
        end = begin + (stop - start);
    }
    // Counts the windows handed back. The using declaration that follows keeps other overloads of
    // the base visible, which this override would hide.
    void Return(uint8_t*) override { ++returns; }
    using oxa::Provider::Return;

    std::vector<uint32_t> requests;
    int returns = 0;

private:
    std::vector<uint8_t> m_Data;
    uint32_t m_Chunk;
    std::vector<uint8_t> m_Window;
};

// Byte i holds i + 1 modulo 256, so the sequence starts over after 256 bytes.
std::vector<uint8_t> Bytes(uint32_t count)
{
    std::vector<uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

// Copies the bytes in the machine's own order and from any address, so expected values need
// neither a fixed byte order nor alignment.
template <class T>
T FromBytes(const uint8_t* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

TEST(InputBufferStream, ExactFitValueGivesWindowBackAndNextReadOverflows)
{
    const uint8_t buffer[4] = {0x11, 0x22, 0x33, 0x44};
    oxa::InputBufferStream stream(buffer, buffer + 4);
    EXPECT_TRUE(stream.IsOpen());
    uint32_t value = 0;
    stream.Read(value);
    EXPECT_EQ(value, FromBytes<uint32_t>(buffer));
    EXPECT_EQ(stream.GetPosition(), 4u);
    uint8_t byte = 0;
    // Reading the last byte of a fixed buffer is still fine; just the next access throws.
    EXPECT_THROW(stream.Read(byte), BufferOverflow);
}

TEST(InputBufferStream, SetBufferRestartsAtTheNewStart)
{
    const uint8_t first[3] = {1, 2, 3};
    const uint8_t second[2] = {7, 8};
    oxa::InputBufferStream stream;
    EXPECT_FALSE(stream.IsOpen());
    stream.SetBuffer(first, first + 3);
    uint8_t byte = 0;
    stream.Read(byte);
    // Two bytes of the first buffer are still unread here and have to be dropped.
    stream.SetBuffer(second, second + 2);
    stream.Read(byte);
    EXPECT_EQ(byte, 7);
}

TEST(OutputBufferStream, FillsToTheEndThenOverflows)
{
    uint8_t buffer[4] = {};
    oxa::OutputBufferStream stream(buffer, buffer + 4, buffer);
    stream.Write(uint32_t{0xA1B2C3D4});
    // No Flush is needed, because the exact fit has already handed the window back.
    EXPECT_EQ(stream.GetWrittenTo(), buffer + 4);
    EXPECT_EQ(FromBytes<uint32_t>(buffer), 0xA1B2C3D4u);
    EXPECT_THROW(stream.Write(uint8_t{1}), BufferOverflow);
}

TEST(OutputBufferStream, FlushAndResetTrackWhatWasWritten)
{
    uint8_t buffer[8] = {};
    oxa::OutputBufferStream stream(buffer, buffer + 8, buffer);
    stream.Write(uint16_t{0x0201});
    stream.Write(uint8_t{3});
    // Three of eight bytes are used, so the window is still open and has to be flushed before the
    // written end is asked for.
    stream.Flush();
    EXPECT_EQ(stream.GetWrittenTo(), buffer + 3);

    // After a reset the next text starts at the buffer's start again.
    stream.Reset();
    EXPECT_EQ(stream.GetWrittenTo(), buffer);
    stream.Write(uint8_t{9});
    stream.Flush();
    EXPECT_EQ(buffer[0], 9);
    EXPECT_EQ(stream.GetWrittenTo(), buffer + 1);
}

TEST(OutputMemoryStream, OnlyHandedBackBytesAreCommitted)
{
    oxa::OutputMemoryStream stream;
    EXPECT_TRUE(stream.IsOpen());
    stream.Write(uint32_t{0x04030201});
    stream.Flush();
    uint32_t size = 0;
    const uint8_t* data = stream.GetBuffer(size);
    ASSERT_EQ(size, 4u);
    EXPECT_EQ(FromBytes<uint32_t>(data), 0x04030201u);

    oxa::OutputMemoryStream odd;
    // The memory provider works in windows of 2 bytes. The first two characters fill one and count
    // at once; the third waits in a half-filled window, so the size is 2 until a flush.
    odd.Write("xyz", 3);
    odd.GetBuffer(size);
    EXPECT_EQ(size, 2u);
}

TEST(OutputMemoryStream, GrowsAcrossManyWindows)
{
    const std::vector<uint8_t> bytes = Bytes(5001);
    oxa::OutputMemoryStream stream;
    stream.Write(bytes.data(), 1000);
    for (uint32_t i = 1000; i < 3000; ++i)
        stream.Write(bytes[i]);
    // This loop writes 250 values of 8 bytes, from 3000 up to 5000.
    for (uint32_t i = 3000; i + 8 <= 5000; i += 8)
        stream.Write(FromBytes<uint64_t>(&bytes[i]));
    // The total of 5001 is odd, so the last byte sits in a half-filled window and must still be
    // part of the result.
    stream.Write(&bytes[5000], 1);
    EXPECT_EQ(oxa::test::MemoryStreamBytes<std::vector<uint8_t>>(stream), bytes);
}

// The memory stream writes straight into its block where it can; what its
// owner sees must stay what plain 2-byte windows give: the committed size after
// every step, the bytes, and the moments the block grows (its address changes).
TEST(OutputMemoryStream, MatchesTwoByteWindowsAtEveryStep)
{
    // The same provider behind a plain OutputStream serves as the yardstick for the memory stream.
    oxa::OutputMemoryProvider reference;
    oxa::OutputStream windowed(&reference);
    oxa::OutputMemoryStream stream;
    const std::vector<uint8_t> bytes = Bytes(300);
    // A fixed seed makes each run take the same 4000 steps, so a reported step number can be
    // reproduced.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t range) {
        // The arithmetic wraps in 32 bits, and the upper half supplies the result. The range must
        // not be 0, as it is used as a divisor.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    uint32_t size = 0;
    const uint8_t* referenceData = reference.GetBuffer(size);
    const uint8_t* streamData = stream.GetBuffer(size);
    for (int step = 0; step < 4000; ++step) {
        // The start is at most 199 and a block at most 99 bytes long, so reads stay inside the 300
        // bytes.
        const uint8_t* at = &bytes[next(200)];
        switch (next(7)) {
        case 0:
            windowed.Write(at[0]);
            stream.Write(at[0]);
            break;
        case 1:
            windowed.Write(FromBytes<uint16_t>(at));
            stream.Write(FromBytes<uint16_t>(at));
            break;
        case 2:
            windowed.Write(FromBytes<uint32_t>(at));
            stream.Write(FromBytes<uint32_t>(at));
            break;
        case 3:
            windowed.Write(FromBytes<uint64_t>(at));
            stream.Write(FromBytes<uint64_t>(at));
            break;
        case 4: {
            const uint32_t count = next(100);
            EXPECT_EQ(windowed.Write(at, count), stream.Write(at, count));
            break;
        }
        case 5:
            // Three 16-bit elements lie at byte offsets 0, 4 and 8, which writes 6 bytes out of a
            // span of 10.
            EXPECT_EQ(windowed.Write(reinterpret_cast<const uint16_t*>(at), 3, 4),
                      stream.Write(reinterpret_cast<const uint16_t*>(at), 3, 4));
            break;
        default:
            windowed.Flush();
            stream.Flush();
            break;
        }
        uint32_t referenceSize = 0;
        uint32_t streamSize = 0;
        const uint8_t* referenceNow = reference.GetBuffer(referenceSize);
        const uint8_t* streamNow = stream.GetBuffer(streamSize);
        ASSERT_EQ(streamSize, referenceSize) << "step " << step;
        ASSERT_EQ(std::memcmp(streamNow, referenceNow, streamSize), 0) << "step " << step;
        // The two blocks have unrelated addresses, so what is compared is whether each has moved
        // since the previous step.
        ASSERT_EQ(streamNow != streamData, referenceNow != referenceData) << "step " << step;
        referenceData = referenceNow;
        streamData = streamNow;
    }
    EXPECT_EQ(stream.GetPosition(), windowed.GetPosition());
}

TEST(InputMemoryStream, ReadsStopAtTheEndAndLeaveZeros)
{
    const std::vector<uint8_t> bytes = Bytes(10);
    oxa::InputMemoryStream stream(bytes.data(), 10);
    EXPECT_EQ(stream.GetSize(), 10u);
    uint8_t target[100] = {};
    EXPECT_EQ(stream.Read(target, 100), 10u);
    EXPECT_EQ(std::memcmp(target, bytes.data(), 10), 0);

    // All bits are set beforehand, so a read that leaves the value alone would be noticed.
    uint32_t value = 0xFFFFFFFF;
    stream.Read(value);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(stream.Read(target, 5), 0u);
    EXPECT_EQ(stream.GetPosition(), 10u);
}

TEST(InputStream, ValueThatStraddlesTwoWindows)
{
    // Windows of 5 bytes: the second 16-bit value starts at offset 4, one byte
    // before the first window ends.
    const std::vector<uint8_t> bytes = Bytes(12);
    ChunkedProvider provider(bytes, 5);
    oxa::InputStream stream(&provider);
    uint32_t first = 0;
    uint16_t second = 0;
    uint32_t third = 0;
    stream.Read(first);
    stream.Read(second);
    stream.Read(third);
    EXPECT_EQ(first, FromBytes<uint32_t>(&bytes[0]));
    EXPECT_EQ(second, FromBytes<uint16_t>(&bytes[4]));
    EXPECT_EQ(third, FromBytes<uint32_t>(&bytes[6]));
    // The third value takes offsets 6 to 9 and ends exactly with the second window, so no request
    // for offset 10 follows.
    EXPECT_EQ(provider.requests, (std::vector<uint32_t>{0, 5}));
    EXPECT_EQ(provider.returns, 2); // the exact fit gave the second window back
}

TEST(InputStream, PartialValueAtTheEndReadsWhatThereIs)
{
    const std::vector<uint8_t> bytes = Bytes(6);
    ChunkedProvider provider(bytes, 4);
    oxa::InputStream stream(&provider);
    uint32_t value = 0;
    stream.Read(value);
    // Two of the eight bytes exist. The others must become zero although all bits were set before;
    // comparing with a widened 16-bit value relies on little-endian order.
    uint64_t tail = ~0ull;
    stream.Read(tail);
    EXPECT_EQ(tail, FromBytes<uint16_t>(&bytes[4]));
    EXPECT_EQ(stream.GetPosition(), 6u);
}

TEST(InputStream, BlockReadSpansWindows)
{
    const std::vector<uint8_t> bytes = Bytes(20);
    ChunkedProvider provider(bytes, 6);
    oxa::InputStream stream(&provider);
    uint8_t head = 0;
    stream.Read(head);
    uint8_t target[15] = {};
    // After the first byte, 5 bytes come from the first window, 6 from the second and 4 from the
    // third.
    EXPECT_EQ(stream.Read(target, 15), 15u);
    EXPECT_EQ(std::memcmp(target, &bytes[1], 15), 0);
    EXPECT_EQ(provider.requests, (std::vector<uint32_t>{0, 6, 12}));
    // Sixteen of the 20 bytes are gone, so the count drops to 4.
    EXPECT_EQ(stream.Read(target, 15), 4u);
    EXPECT_EQ(std::memcmp(target, &bytes[16], 4), 0);
}

TEST(InputStream, SkipWithinAndBeyondTheWindow)
{
    const std::vector<uint8_t> bytes = Bytes(32);
    ChunkedProvider provider(bytes, 8);
    oxa::InputStream stream(&provider);
    uint8_t byte = 0;
    stream.Read(byte);
    stream.Skip(2); // inside the window
    stream.Read(byte);
    EXPECT_EQ(byte, bytes[3]);
    stream.Skip(10); // past the window's end
    stream.Read(byte);
    EXPECT_EQ(byte, bytes[14]);
    // The skip leads from offset 4 to 14. The window at 8 is not requested in between, so skipped
    // data is not loaded.
    EXPECT_EQ(provider.requests, (std::vector<uint32_t>{0, 14}));
}

TEST(InputStream, ArraysPackedStridedAndShort)
{
    const std::vector<uint8_t> bytes = Bytes(16);
    {
        // Packed: one block transfer across windows.
        ChunkedProvider provider(bytes, 3);
        oxa::InputStream stream(&provider);
        uint16_t values[8] = {};
        EXPECT_EQ(stream.Read(values, 8, sizeof(uint16_t)), 8u);
        EXPECT_EQ(std::memcmp(values, bytes.data(), 16), 0);
    }
    {
        // Strided: each element in the first half of an 8-byte record.
        ChunkedProvider provider(bytes, 5);
        oxa::InputStream stream(&provider);
        uint32_t records[4][2] = {};
        EXPECT_EQ(stream.Read(&records[0][0], 4, 8), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(records[i][0], FromBytes<uint32_t>(&bytes[i * 4]));
            EXPECT_EQ(records[i][1], 0u);
        }
    }
    {
        // Fewer elements than asked at the end; a stride of 0 moves nothing.
        ChunkedProvider provider(bytes, 16);
        oxa::InputStream stream(&provider);
        uint64_t values[8] = {};
        // A stride of 16 bytes puts the elements at values[0] and values[2]. The 16 bytes of input
        // are enough for two of the four.
        EXPECT_EQ(stream.Read(values, 4, 16), 2u);
        EXPECT_EQ(values[2], FromBytes<uint64_t>(&bytes[8]));
        EXPECT_EQ(stream.Read(values, 4, 0), 0u);
    }
}

TEST(OutputStream, StridedWriteAndNoProvider)
{
    uint8_t buffer[6] = {};
    oxa::OutputBufferStream stream(buffer, buffer + 6, buffer);
    const uint16_t records[3][2] = {{0x0102, 0}, {0x0304, 0}, {0x0506, 0}};
    // The zeros between the elements are skipped, so 6 bytes are written, which fill the buffer
    // exactly and need no flush.
    EXPECT_EQ(stream.Write(&records[0][0], 3, 4), 3u);
    EXPECT_EQ(stream.GetWrittenTo(), buffer + 6);
    EXPECT_EQ(FromBytes<uint16_t>(&buffer[2]), 0x0304);

    // Streams without a provider do not throw: writing reports 0 elements and reading sets the
    // value to zero.
    oxa::OutputStream unbound;
    EXPECT_FALSE(unbound.IsOpen());
    EXPECT_EQ(unbound.Write("ab", 2), 0u);
    oxa::InputStream unread;
    uint32_t value = 5;
    unread.Read(value);
    EXPECT_EQ(value, 0u);
}

} // namespace
