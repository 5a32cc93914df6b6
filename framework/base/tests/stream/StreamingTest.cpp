#include <test_support/TempFolder.h>

#include <base/Exception.h>
#include <base/File.h>
#include <base/FileException.h>
#include <base/Provider.h>
#include <base/StreamingBuffer.h>
#include <base/StreamingManager.h>
#include <base/StreamingRequest.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using oxa::StreamingBuffer;
using oxa::StreamingManager;
using oxa::StreamingRequest;

// A file over bytes in memory; byte i holds i mod 251, so any stretch shows
// where it came from. It can be made to fail its reads.
class MemoryFile : public oxa::File {
public:
    enum Failure { None, Exit, ExitNow, Error, Foreign };

    explicit MemoryFile(uint32_t size, Failure failure = None, bool* deleted = nullptr)
        : File("/memory", nullptr, size, 0x41, true, false), m_Failure(failure), m_Deleted(deleted)
    {
    }
    ~MemoryFile() override
    {
        if (m_Deleted)
            *m_Deleted = true;
    }
    static uint8_t At(uint64_t position) { return static_cast<uint8_t>(position % 251); }

protected:
    uint32_t DoRead(void* buffer, uint32_t count) override
    {
        if (m_Failure == Exit)
            throw oxa::ExitException();
        if (m_Failure == ExitNow)
            throw oxa::ExitNowException();
        if (m_Failure == Error)
            throw oxa::FileException("Unknown error", oxa::PathObject(), oxa::DiskDrive::ErrorUnknown);
        if (m_Failure == Foreign)
            throw BufferOverflow(); // what a file of another library over a fixed buffer may raise
        const uint64_t position = GetFilePosition();
        const uint32_t n = position >= GetFileSize() ? 0 : static_cast<uint32_t>(std::min<uint64_t>(count, GetFileSize() - position));
        for (uint32_t i = 0; i < n; ++i)
            static_cast<uint8_t*>(buffer)[i] = At(position + i);
        return n;
    }
    uint64_t DoSeek(uint64_t position) override { return position; }

private:
    Failure m_Failure;
    bool* m_Deleted;
};

bool Continues(const std::vector<uint8_t>& bytes, uint64_t from)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != MemoryFile::At(from + i))
            return false;
    }
    return true;
}

// Waits (bounded, so a broken worker fails instead of hanging) until the
// condition holds.
bool WaitFor(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(StreamingBuffer, HoldsOneByteLessAndCopiesInStreamOrder)
{
    std::unique_ptr<StreamingBuffer> ring(StreamingBuffer::Create(1000));
    MemoryFile file(5000);
    EXPECT_EQ(ring->Size(), 999u);
    EXPECT_EQ(ring->Read(file, 5000), 999u);
    EXPECT_TRUE(ring->IsFull());
    EXPECT_EQ(ring->Read(file, 10), 0u);

    std::vector<uint8_t> out(600);
    EXPECT_EQ(ring->Copy(out.data(), 600), 600u);
    EXPECT_TRUE(Continues(out, 0));
    EXPECT_EQ(ring->Read(file, 600), 600u); // wraps around the ring's end
    out.assign(2000, 0);
    EXPECT_EQ(ring->Copy(out.data(), 2000), 999u);
    out.resize(999);
    EXPECT_TRUE(Continues(out, 600));
    EXPECT_EQ(ring->DataAvailable(), 0u);

    // Drained part of the way round, it takes a whole ring's fill again and
    // gives it back in order.
    out.assign(300, 0);
    EXPECT_EQ(ring->Read(file, 300), 300u);
    EXPECT_EQ(ring->Copy(out.data(), 300), 300u);
    EXPECT_TRUE(Continues(out, 1599));
    EXPECT_EQ(ring->Read(file, 5000), 999u);
    out.assign(999, 0);
    EXPECT_EQ(ring->Copy(out.data(), 999), 999u);
    EXPECT_TRUE(Continues(out, 1899));

    // A file that runs out ends the fill.
    MemoryFile shortFile(10);
    ring->Reset();
    EXPECT_EQ(ring->Read(shortFile, 500), 10u);
    EXPECT_EQ(ring->Read(shortFile, 500), 0u);
}

TEST(StreamingRequest, ConsumerReadsArePacedByTheDataRate)
{
    std::unique_ptr<StreamingRequest> request(StreamingRequest::Create(new MemoryFile(10000), 1000, 4000));
    EXPECT_EQ(request->BufferSize(), 3999u);
    request->Read(0); // nothing due yet: a quarter of a second
    EXPECT_EQ(request->DataAvailable(), 250u);
    request->Read(5000); // far behind: half a second at most
    EXPECT_EQ(request->BytesRead(), 750u);
    request->Read(900);
    EXPECT_EQ(request->BytesRead(), 900u);

    // Limited by the ring's free space...
    std::unique_ptr<StreamingRequest> small(StreamingRequest::Create(new MemoryFile(10000), 1000, 101));
    small->Read(0);
    EXPECT_EQ(small->DataAvailable(), 100u);
    small->Read(0);
    EXPECT_EQ(small->BytesRead(), 100u);
    // ...and by what remains.
    std::unique_ptr<StreamingRequest> tail(StreamingRequest::Create(new MemoryFile(10000), 1000, 4000, 9900));
    tail->Read(0);
    EXPECT_EQ(tail->BytesRead(), 100u);
    EXPECT_TRUE(tail->IsDone());
}

TEST(StreamingRequest, StreamsFromAnOffsetAndAgainAfterReset)
{
    oxa::test::TempFolder tmp;
    std::string content(10000, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(MemoryFile::At(i));
    tmp.WriteText("stream.bin", content);

    std::unique_ptr<StreamingRequest> request(StreamingRequest::Create(tmp.Virtual("stream.bin").c_str(), 4000, 8000, 4000));
    ASSERT_TRUE(request);
    std::vector<uint8_t> received;
    auto drain = [&] {
        for (int guard = 0; guard < 1000 && !request->IsDone(); ++guard) {
            request->Read(0);
            std::vector<uint8_t> chunk(request->DataAvailable());
            chunk.resize(request->Copy(chunk.data(), static_cast<uint32_t>(chunk.size())));
            received.insert(received.end(), chunk.begin(), chunk.end());
        }
    };
    drain();
    EXPECT_EQ(received.size(), 6000u);
    EXPECT_TRUE(Continues(received, 4000));

    request->Reset(0);
    EXPECT_FALSE(request->IsDone());
    received.clear();
    drain();
    EXPECT_EQ(received.size(), 10000u);
    EXPECT_TRUE(Continues(received, 0));

    EXPECT_THROW(StreamingRequest::Create(tmp.Virtual("missing.bin").c_str(), 1000), oxa::FileNotFoundException);
}

// The worker, driven through the manager as the frame loop does.
class StreamingWorker : public ::testing::Test {
protected:
    StreamingManager& manager = StreamingManager::Instance();
    std::vector<std::unique_ptr<StreamingRequest>> requests;

    StreamingRequest* Add(StreamingRequest* request)
    {
        requests.emplace_back(request);
        manager.Add(request);
        return request;
    }
    void TearDown() override
    {
        for (auto& request : requests)
            manager.Remove(request.get());
    }
};

TEST_F(StreamingWorker, FillsAtTheDataRate)
{
    StreamingRequest* request = Add(StreamingRequest::Create(new MemoryFile(100000), 1000, 4000));
    EXPECT_EQ(manager.Count(), 1u);
    EXPECT_EQ(manager.HighestDataRate(), 1000u);

    manager.Execute(500);
    ASSERT_TRUE(WaitFor([&] { return request->Elapsed() == 500; }));
    EXPECT_EQ(request->BytesRead(), 500u);
    manager.Execute(2000); // 2.5 s due, at most half a second per fill
    ASSERT_TRUE(WaitFor([&] { return request->Elapsed() == 2500; }));
    EXPECT_EQ(request->BytesRead(), 1000u);
    EXPECT_EQ(manager.TotalBytesAvailable(), 1000u);

    // Two requests share the step; a paused one still counts in the division.
    StreamingRequest* second = Add(StreamingRequest::Create(new MemoryFile(100000), 2000, 4000));
    StreamingRequest* paused = Add(StreamingRequest::Create(new MemoryFile(100000), 3000, 4000));
    paused->Pause(true);
    manager.Execute(300);
    ASSERT_TRUE(WaitFor([&] { return second->Elapsed() == 100; }));
    EXPECT_EQ(request->Elapsed(), 2600u);
    EXPECT_EQ(second->BytesRead(), 200u);
    EXPECT_EQ(paused->Elapsed(), 0u);
    EXPECT_EQ(manager.HighestDataRate(), 3000u);
}

TEST_F(StreamingWorker, ReadFailuresStayOnTheWorker)
{
    StreamingRequest* failing = Add(StreamingRequest::Create(new MemoryFile(1000, MemoryFile::Error), 1000, 4000));
    StreamingRequest* healthy = Add(StreamingRequest::Create(new MemoryFile(100000), 1000, 4000));
    manager.Execute(200);
    ASSERT_TRUE(WaitFor([&] { return healthy->Elapsed() == 100; }));
    EXPECT_TRUE(failing->HasFailed());
    EXPECT_TRUE(failing->IsDone());
    EXPECT_EQ(healthy->BytesRead(), 100u);

    // A declined read-error question ends the application's work on the main
    // thread, at its next frame; the worker survives it.
    StreamingRequest* exiting = Add(StreamingRequest::Create(new MemoryFile(1000, MemoryFile::Exit), 1000, 4000));
    manager.Remove(healthy);
    manager.Remove(failing);
    manager.Execute(100);
    ASSERT_TRUE(WaitFor([&] { return exiting->Elapsed() == 100; }));
    manager.Count(); // waits for the pass to end
    EXPECT_THROW(manager.Execute(100), oxa::ExitException);
    manager.Remove(exiting);
    manager.Add(healthy);
    manager.Execute(100);
    ASSERT_TRUE(WaitFor([&] { return healthy->Elapsed() == 200; }));
    EXPECT_EQ(healthy->BytesRead(), 200u);
}

TEST_F(StreamingWorker, ForeignErrorsStopTheirRequestAndExitNowIsHandedOver)
{
    StreamingRequest* foreign = Add(StreamingRequest::Create(new MemoryFile(1000, MemoryFile::Foreign), 1000, 4000));
    StreamingRequest* healthy = Add(StreamingRequest::Create(new MemoryFile(100000), 1000, 4000));
    manager.Execute(200);
    ASSERT_TRUE(WaitFor([&] { return healthy->Elapsed() == 100; }));
    EXPECT_TRUE(foreign->HasFailed());
    // The worker lives on: the next frame is served.
    manager.Execute(200);
    ASSERT_TRUE(WaitFor([&] { return healthy->Elapsed() == 200; }));
    EXPECT_EQ(healthy->BytesRead(), 200u);
    manager.Remove(foreign);

    // The immediate exit reaches the main thread as itself.
    StreamingRequest* exiting = Add(StreamingRequest::Create(new MemoryFile(1000, MemoryFile::ExitNow), 1000, 4000));
    manager.Execute(200);
    ASSERT_TRUE(WaitFor([&] { return exiting->Elapsed() == 100; }));
    manager.Count(); // waits for the pass to end
    EXPECT_THROW(manager.Execute(100), oxa::ExitNowException);
    manager.Remove(exiting);
    EXPECT_NO_THROW(manager.Execute(100)); // handed over once
}

TEST(StreamingShutdown, RequestsStillRegisteredAreDeleted)
{
    if (StreamingManager::GetSingletonInstanceFast())
        GTEST_SKIP() << "needs a process without a streaming manager (as each test has under CTest)";
    bool* deleted = static_cast<bool*>(::mmap(nullptr, sizeof(bool), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(deleted, MAP_FAILED);
    *deleted = false;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StreamingManager::Instance().Add(StreamingRequest::Create(new MemoryFile(1000, MemoryFile::None, deleted), 1000));
        std::exit(0); // the exit handlers destroy the manager
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(*deleted);
    ::munmap(deleted, sizeof(bool));
}

} // namespace
