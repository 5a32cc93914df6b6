#include <ozm_tavik/VideoIO.h>
#include <ozm_tavik/VideoManager.h>

#include <test_support/WaitUntil.h>

#include <base/File.h>
#include <base/StreamingManager.h>
#include <base/StreamingRequest.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using tavik::VideoIO;
namespace io = tavik::VideoStreamIO;

// A file over bytes in memory; byte i holds i mod 251, so any stretch shows
// where it came from.
class MemoryFile : public oxa::File {
public:
    explicit MemoryFile(uint32_t size) : File("/memory", nullptr, size, 0x41, true, false) {}
    static uint8_t At(uint64_t position) { return static_cast<uint8_t>(position % 251); }

protected:
    uint32_t DoRead(void* buffer, uint32_t count) override
    {
        const uint64_t position = GetFilePosition();
        const uint32_t n =
            position >= GetFileSize() ? 0 : static_cast<uint32_t>(std::min<uint64_t>(count, GetFileSize() - position));
        for (uint32_t i = 0; i < n; ++i)
            static_cast<uint8_t*>(buffer)[i] = At(position + i);
        return n;
    }
    uint64_t DoSeek(uint64_t position) override { return position; }
};

bool Continues(const uint8_t* bytes, uint32_t n, uint64_t from)
{
    for (uint32_t i = 0; i < n; ++i) {
        if (bytes[i] != MemoryFile::At(from + i))
            return false;
    }
    return true;
}

// An IO record over a request on a memory file, with a ring of the given
// size and the decoder's lock callbacks over one mutex, as a decoder sets
// it up.
class VideoStreamIOTest : public testing::Test {
protected:
    void Make(uint32_t fileSize, uint32_t ringBytes, bool locks = true)
    {
        m_Request.reset(oxa::StreamingRequest::Create(new MemoryFile(fileSize), 409600));
        ASSERT_NE(m_Request, nullptr);
        m_IO.m_Request = m_Request.get();
        if (locks) {
            m_IO.m_CodecData = &m_Mutex;
            m_IO.m_Lock = [](VideoIO& record) { static_cast<std::recursive_mutex*>(record.m_CodecData)->lock(); };
            m_IO.m_Unlock = [](VideoIO& record) {
                static_cast<std::recursive_mutex*>(record.m_CodecData)->unlock();
            };
            m_IO.m_TryLock = [](VideoIO& record) {
                return int32_t(static_cast<std::recursive_mutex*>(record.m_CodecData)->try_lock());
            };
        }
        m_Ring.assign(ringBytes, 0);
        io::SetInfo(m_IO, m_Ring.data(), ringBytes, fileSize, 7);
    }
    void TearDown() override { m_IO.m_Request = nullptr; }

    std::recursive_mutex m_Mutex;
    std::unique_ptr<oxa::StreamingRequest> m_Request;
    std::vector<uint8_t> m_Ring;
    VideoIO m_IO;
};

TEST_F(VideoStreamIOTest, BufferSizesRoundUpAndRingsDown)
{
    VideoIO record;
    EXPECT_EQ(io::GetBufferSize(record, 1), 16384u);
    EXPECT_EQ(io::GetBufferSize(record, 16384), 16384u);
    EXPECT_EQ(io::GetBufferSize(record, 16385), 32768u);
    EXPECT_EQ(io::GetBufferSize(record, 0xFFFFFFFFu) % 16384, 0u);

    Make(100000, 40000);
    EXPECT_EQ(m_IO.m_RingSize, 32768u);
    EXPECT_EQ(m_IO.m_RingEnd - m_IO.m_RingStart, 32768);
    EXPECT_EQ(m_IO.m_Free, 32768u);
    EXPECT_EQ(m_IO.m_Buffered, 0u);
    EXPECT_EQ(m_IO.m_FileSize, 100000u);
    EXPECT_EQ(m_IO.m_Info, 7u);
}

TEST_F(VideoStreamIOTest, HeaderReadsRepositionAndCount)
{
    Make(100000, 32768);
    uint8_t bytes[64];
    ASSERT_EQ(io::ReadHeader(m_IO, 0, bytes, 64), 64u);
    EXPECT_TRUE(Continues(bytes, 64, 0));
    ASSERT_EQ(io::ReadHeader(m_IO, VideoIO::kCurrent, bytes, 16), 16u);
    EXPECT_TRUE(Continues(bytes, 16, 64));
    ASSERT_EQ(io::ReadHeader(m_IO, 5000, bytes, 32), 32u);
    EXPECT_TRUE(Continues(bytes, 32, 5000));
    EXPECT_EQ(m_IO.m_ReadPosition, 5032u);
    EXPECT_EQ(m_IO.m_HandedPosition, 5032u);
    EXPECT_EQ(m_IO.m_Counted, 32768u);
    // A short read at the end of the file.
    EXPECT_EQ(io::ReadHeader(m_IO, 99990, bytes, 64), 10u);
    EXPECT_TRUE(Continues(bytes, 10, 99990));
    EXPECT_EQ(m_IO.m_Counted, 0u);
}

TEST_F(VideoStreamIOTest, IdleFillsTheRingAndFrameReadsTakeFromIt)
{
    Make(100000, 32768);
    EXPECT_EQ(io::Idle(m_IO), 16384);
    EXPECT_EQ(io::Idle(m_IO), 16384);
    // The ring is full: nothing more, and the decoder may count on what it holds.
    EXPECT_EQ(io::Idle(m_IO), 0);
    EXPECT_EQ(m_IO.m_Counted, 32768u);
    EXPECT_EQ(m_IO.m_HighWater, 32768u);
    EXPECT_EQ(m_IO.m_Free, 0u);

    std::vector<uint8_t> frame(20000);
    ASSERT_EQ(io::ReadFrame(m_IO, 1, VideoIO::kCurrent, frame.data(), 20000), 20000u);
    EXPECT_TRUE(Continues(frame.data(), 20000, 0));
    EXPECT_EQ(m_IO.m_Buffered, 32768u - 20000u);
    EXPECT_EQ(m_IO.m_Free, 20000u);
    // Room for one block again; it lands at the ring's start after the wrap.
    EXPECT_EQ(io::Idle(m_IO), 16384);
    // This read splits at the ring's end.
    ASSERT_EQ(io::ReadFrame(m_IO, 2, 20000, frame.data(), 20000), 20000u);
    EXPECT_TRUE(Continues(frame.data(), 20000, 20000));
    EXPECT_EQ(m_IO.m_TotalRead, 3u * 16384u);
}

TEST_F(VideoStreamIOTest, FrameReadsSkipInsideTheRingOrReposition)
{
    Make(100000, 32768);
    io::Idle(m_IO);
    io::Idle(m_IO);
    uint8_t bytes[100];
    // Ahead, within what was read: skipped inside the ring.
    ASSERT_EQ(io::ReadFrame(m_IO, 1, 1000, bytes, 100), 100u);
    EXPECT_TRUE(Continues(bytes, 100, 1000));
    EXPECT_EQ(m_IO.m_Buffered, 32768u - 1100u);
    EXPECT_EQ(m_IO.m_Free, 1100u);
    // Behind the handed position: the request streams again and the ring empties.
    ASSERT_EQ(io::ReadFrame(m_IO, 1, 10, bytes, 100), 100u);
    EXPECT_TRUE(Continues(bytes, 100, 10));
    EXPECT_EQ(m_IO.m_Buffered, 0u);
    EXPECT_EQ(m_IO.m_Free, 32768u);
    EXPECT_EQ(m_IO.m_RingWrite, m_IO.m_RingStart);
    // Beyond what was read: repositioned too.
    ASSERT_EQ(io::ReadFrame(m_IO, 9, 70000, bytes, 100), 100u);
    EXPECT_TRUE(Continues(bytes, 100, 70000));
    EXPECT_EQ(m_IO.m_HandedPosition, 70100u);
}

TEST_F(VideoStreamIOTest, TheFileTailReachesTheDecoderThroughFrameReads)
{
    Make(16384 + 16383, 65536);
    EXPECT_EQ(io::Idle(m_IO), 16384);
    // 16383 bytes are left: too few for a background read.
    EXPECT_EQ(io::Idle(m_IO), 0);
    EXPECT_EQ(m_IO.m_Counted, 16384u);
    std::vector<uint8_t> bytes(40000);
    EXPECT_EQ(io::ReadFrame(m_IO, 1, VideoIO::kCurrent, bytes.data(), 40000), 16384u + 16383u);
    EXPECT_TRUE(Continues(bytes.data(), 16384 + 16383, 0));
    // The short read marks the input failed: frame and idle reads give nothing more.
    EXPECT_EQ(m_IO.m_ReadError, 1u);
    EXPECT_EQ(io::ReadFrame(m_IO, 2, 0, bytes.data(), 10), 0u);
    EXPECT_EQ(io::Idle(m_IO), 0);
}

TEST_F(VideoStreamIOTest, IdleWithoutTheLockReportsAFailure)
{
    Make(100000, 32768, false);
    // No try-lock and no failure callback: skipped, nothing read.
    EXPECT_EQ(io::Idle(m_IO), -1);
    static int failures = 0;
    m_IO.m_TryLock = [](VideoIO&) { return int32_t(0); };
    m_IO.m_LockFailed = [](VideoIO&) { ++failures; };
    EXPECT_EQ(io::Idle(m_IO), -1);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(m_IO.m_Buffered, 0u);
}

TEST_F(VideoStreamIOTest, IdleOnAnotherThreadKeepsTheBytesInOrder)
{
    const uint32_t size = 2000000;
    Make(size, 65536);
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        while (!stop)
            io::Idle(m_IO);
    });
    std::vector<uint8_t> bytes(3000);
    uint32_t position = 0;
    bool inOrder = true;
    while (position < size) {
        const uint32_t got = io::ReadFrame(m_IO, 1, VideoIO::kCurrent, bytes.data(), 3000);
        if (got == 0)
            break;
        inOrder = inOrder && Continues(bytes.data(), got, position);
        position += got;
    }
    stop = true;
    reader.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(position, size);
    EXPECT_EQ(m_IO.m_Buffered + m_IO.m_Free, m_IO.m_RingSize);
}

TEST(VideoManagerBudgetTest, EachFrameGrantsTheWorkerTheFrameTime)
{
    std::unique_ptr<oxa::StreamingRequest> request(oxa::StreamingRequest::Create(new MemoryFile(1000000), 40000));
    oxa::StreamingManager& streaming = oxa::StreamingManager::Instance();
    streaming.Add(request.get());
    // 100 ms at 40000 bytes per second: 4000 bytes become due.
    tavik::VideoManager::Instance().DoFrameFunc(100, 0);
    EXPECT_TRUE(oxa::test::WaitUntil([&] { return request->DataAvailable() >= 4000; }));
    EXPECT_LT(request->DataAvailable(), 40000u);
    streaming.Remove(request.get());
    tavik::VideoManager::DestroySingletonInstance();
}

} // namespace
