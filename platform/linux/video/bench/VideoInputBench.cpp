// The video input's two halves against the plain ways of moving the same
// bytes: frame reads through the IO record (the ring filled by idle reads
// from the streaming request) against memcpy of the bytes from memory, and
// a streaming request's fill of a whole file against read() of it. Run all
// in one invocation; each ratio is the plain way's time over ours.
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoIO.h>
#include <ozm_tavik/VideoManager.h>

#include <base/StreamingManager.h>
#include <base/StreamingRequest.h>

#include <RatioBenchmark.h>
#include <test_support/TempFolder.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kFileSize = 4u << 20;
constexpr uint32_t kChunk = tavik::VideoIO::kBlock;
constexpr uint32_t kRing = 256u << 10;

// A 4 MB file of counting bytes in a folder of its own.
class InputFile {
public:
    InputFile() : m_Folder("tavik-video-input-bench"), m_Bytes(kFileSize)
    {
        for (uint32_t i = 0; i < kFileSize; ++i)
            m_Bytes[i] = static_cast<uint8_t>(i * 7);
        m_Folder.WriteText("input.bin", std::string(m_Bytes.begin(), m_Bytes.end()));
    }
    std::string Native() const { return m_Folder.Native("input.bin"); }
    std::string Virtual() const { return m_Folder.Virtual("input.bin"); }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    oxa::test::TempFolder m_Folder;
    std::vector<uint8_t> m_Bytes;
};

void Release()
{
    tavik::VideoManager::DestroySingletonInstance();
    tavik::PanelOptimizer::DestroySingletonInstance();
    tavik::Engine::DestroySingletonInstance();
}

void RatioFrameReads(benchmark::State& state)
{
    InputFile file;
    tavik::Video video;
    video.FileName(file.Virtual().c_str());
    tavik::VideoIO io;
    if (!tavik::VideoStreamIO::Open(io, &video)) {
        state.SkipWithError("the input does not open");
        return;
    }
    std::vector<uint8_t> ring(kRing);
    io.m_SetInfo(io, ring.data(), kRing, io.m_Request->Length(), 0);
    std::vector<uint8_t> destination(kChunk);
    oxa::bench::CompareWithPeer(
        state, 0.5,
        [&] {
            // From the start of the file to its end, the ring topped up
            // before each read as the decoder's reader keeps it.
            uint32_t offset = 0;
            while (offset < kFileSize) {
                while (io.m_Idle(io) > 0) {
                }
                offset += io.m_ReadFrame(io, 1, offset, destination.data(), kChunk);
            }
            benchmark::DoNotOptimize(destination.data());
        },
        [&] {
            for (uint32_t offset = 0; offset < kFileSize; offset += kChunk)
                std::memcpy(destination.data(), file.Bytes().data() + offset, kChunk);
            benchmark::DoNotOptimize(destination.data());
        },
        kFileSize / kChunk);
    io.m_Close(io);
    Release();
}
BENCHMARK(RatioFrameReads)->Name("Ratio/Video/FrameReadsThroughTheIORecord")->Iterations(10);

void RatioStreamedFill(benchmark::State& state)
{
    InputFile file;
    std::unique_ptr<oxa::StreamingRequest> request(oxa::StreamingRequest::Create(file.Virtual().c_str(), 64u << 20));
    if (!request) {
        state.SkipWithError("the request does not open");
        return;
    }
    std::vector<uint8_t> destination(1u << 16);
    oxa::bench::CompareWithPeer(
        state, 0.6,
        [&] {
            request->Reset(0);
            uint32_t copied = 0;
            while (copied < kFileSize) {
                request->Read(int32_t(copied + uint32_t(destination.size())));
                const uint32_t got = request->Copy(destination.data(), uint32_t(destination.size()));
                if (got == 0)
                    break;
                copied += got;
            }
            benchmark::DoNotOptimize(destination.data());
        },
        [&] {
            const int descriptor = ::open(file.Native().c_str(), O_RDONLY);
            if (descriptor < 0)
                return;
            while (::read(descriptor, destination.data(), destination.size()) > 0) {
            }
            ::close(descriptor);
            benchmark::DoNotOptimize(destination.data());
        },
        kFileSize / uint32_t(destination.size()));
    request.reset();
    Release();
}
BENCHMARK(RatioStreamedFill)->Name("Ratio/Video/StreamedFillOfAFile")->Iterations(10);

} // namespace
