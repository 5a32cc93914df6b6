// The framework's video input as the decoder drives it, with its reading
// thread: a file is opened through the streamed input, its header read at
// offsets, then a thread keeps the ring filled by idle calls (as the
// decoder's reader does, under the decoder's lock) while frames are read
// at the offsets and sizes the input gives. Every byte handed over must be
// the file's byte at that place; a short read is only allowed at the end of
// the file. Anything else (a wrong byte, a read outside the ring, a race the
// sanitizers see, a request left behind) is a bug.
//
// Input: byte 0 picks the ring (1 to 4 blocks); bytes 1-2 the file's size
// (up to 160 KB, its bytes a fixed pattern of their position); byte 3 a
// header read. Then each 4 bytes are one step: byte 0 the kind (a read at
// an offset, a read where the last one ended, a read at the current
// position, or a wait for the thread to fill the ring), bytes 1-2 where and
// byte 3 how much.

#include "VideoFuzzSetup.h"

#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoIO.h>
#include <ozm_tavik/VideoManager.h>

#include <base/StreamingRequest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kLargestFile = 160 * 1024;

uint8_t PatternByte(uint32_t position)
{
    return static_cast<uint8_t>(position ^ (position >> 8) ^ ((position >> 16) * 7));
}

// The decoder's side of the input: its lock, and its reading thread, which
// calls the idle callback until it is stopped.
class Decoder {
public:
    explicit Decoder(tavik::VideoIO& io) : m_IO(io)
    {
        io.m_CodecData = &m_Mutex;
        io.m_Lock = [](tavik::VideoIO& in) { static_cast<std::recursive_mutex*>(in.m_CodecData)->lock(); };
        io.m_Unlock = [](tavik::VideoIO& in) { static_cast<std::recursive_mutex*>(in.m_CodecData)->unlock(); };
        io.m_TryLock = [](tavik::VideoIO& in) {
            return int32_t(static_cast<std::recursive_mutex*>(in.m_CodecData)->try_lock());
        };
    }
    ~Decoder() { Stop(); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    void Start()
    {
        m_Reader = std::thread([this] {
            while (!m_Stop.load()) {
                if (m_IO.m_Idle(m_IO) <= 0)
                    std::this_thread::yield();
                m_Calls.fetch_add(1);
            }
        });
    }
    void Stop()
    {
        m_Stop = true;
        if (m_Reader.joinable())
            m_Reader.join();
    }
    // Lets the thread run a few more idle calls.
    void Wait() const
    {
        const uint64_t until = m_Calls.load() + 8;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
        while (m_Calls.load() < until && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }

private:
    tavik::VideoIO& m_IO;
    std::recursive_mutex m_Mutex;
    std::thread m_Reader;
    std::atomic<bool> m_Stop{false};
    std::atomic<uint64_t> m_Calls{0};
};

// A read of `size` bytes at `offset` handed the file's bytes, and all of
// them but where the file ends.
void Check(uint32_t offset, uint32_t size, uint32_t got, const std::vector<uint8_t>& out, uint32_t fileSize)
{
    const uint32_t expected = offset >= fileSize ? 0 : std::min(size, fileSize - offset);
    if (got != expected)
        __builtin_trap();
    for (uint32_t i = 0; i < got; ++i) {
        if (out[i] != PatternByte(offset + i))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const video_fuzz::Setup setup("tavik-video-reader-fuzz");
    if (size < 4 || size > 4096)
        return 0;
    const uint32_t ringSize = tavik::VideoIO::kBlock * (1u + data[0] % 4u);
    const uint32_t fileSize = 1u + (uint32_t(data[1] | data[2] << 8) * 5u) % kLargestFile;
    std::string file(fileSize, '\0');
    for (uint32_t i = 0; i < fileSize; ++i)
        file[i] = static_cast<char>(PatternByte(i));
    setup.Write(file);

    {
        tavik::Video video;
        video.FileName(setup.Virtual().c_str());
        tavik::VideoIO io;
        Decoder decoder(io);
        if (!tavik::VideoStreamIO::Open(io, &video))
            __builtin_trap(); // the file is there
        std::vector<uint8_t> ring(io.m_BufferSize(io, ringSize));
        io.m_SetInfo(io, ring.data(), uint32_t(ring.size()), io.m_Request->Length(), 0);
        if (io.m_FileSize != fileSize)
            __builtin_trap();

        // The probe's and the frame table's reads, before the thread starts.
        std::vector<uint8_t> out;
        const auto header = [&](uint32_t offset, uint32_t length) {
            length = offset >= fileSize ? 0 : std::min(length, fileSize - offset);
            out.assign(length, 0);
            Check(offset, length, io.m_ReadHeader(io, offset, out.data(), length), out, fileSize);
        };
        header(0, 44);
        header((uint32_t(data[3]) * fileSize) >> 8, 4u * (1u + data[3]));
        header(0, 2048);

        decoder.Start();
        // Where the decoder would read next: the end of its last read.
        uint32_t position = io.m_HandedPosition;
        for (size_t step = 4; step + 4 <= size; step += 4) {
            const uint8_t kind = data[step] % 4;
            const uint32_t where = (uint32_t(data[step + 1] | data[step + 2] << 8) * fileSize) >> 16;
            const uint32_t length = 1u + uint32_t(data[step + 3]) * 257u;
            if (kind == 3) {
                decoder.Wait();
                continue;
            }
            const uint32_t offset = kind == 0 ? where : position;
            // The decoder never asks beyond the end of the file.
            const uint32_t wanted = offset >= fileSize ? 0 : std::min(length, fileSize - offset);
            if (wanted == 0)
                continue;
            out.assign(wanted, 0);
            const uint32_t got = io.m_ReadFrame(io, 0, kind == 2 ? tavik::VideoIO::kCurrent : offset, out.data(),
                                                wanted);
            Check(offset, wanted, got, out, fileSize);
            position = offset + got;
        }
        decoder.Stop();
        io.m_Close(io);
    }
    if (tavik::VideoManager::GetSingletonInstance()->Count() != 0)
        __builtin_trap();
    tavik::VideoManager::DestroySingletonInstance();
    return 0;
}
