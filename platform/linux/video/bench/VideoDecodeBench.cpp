// Four 640 x 480 clips playing together: each step decodes the next frame
// of every clip and copies it as 32-bit colour, through the framework's
// decoder over the streamed input, against a bare libavcodec decode loop
// with sws_scale over the same packets held in memory. Run both in one
// invocation; the ratio is the bare loop's time over ours. Then the open of
// a clip grown to 3 GB, zeros after its frames, against the 100 ms a frame
// may take at most.
#include "../testing/platform/ffmpeg/ClipEncoder.h"

#include <tavik_video/FfmpegVideoSource.h>

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>

#include <RatioBenchmark.h>
#include <test_support/TempFolder.h>

extern "C" {
#include <libswscale/swscale.h>
}

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kClips = 4;
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 50;

// One clip decoded the bare way: its packets in memory, its decoder and its
// scaler, restarting at the first packet after the last.
class BareClip {
public:
    explicit BareClip(const std::string& path)
    {
        AVFormatContext* format = nullptr;
        if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
            return;
        avformat_find_stream_info(format, nullptr);
        const AVCodec* decoder = nullptr;
        const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        m_Codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(m_Codec, format->streams[stream]->codecpar);
        avcodec_open2(m_Codec, decoder, nullptr);
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream)
                m_Packets.push_back(av_packet_clone(packet));
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
        avformat_close_input(&format);
        m_Frame = av_frame_alloc();
    }
    ~BareClip()
    {
        for (AVPacket* packet : m_Packets)
            av_packet_free(&packet);
        av_frame_free(&m_Frame);
        avcodec_free_context(&m_Codec);
        sws_freeContext(m_Scale);
    }
    BareClip(const BareClip&) = delete;
    BareClip& operator=(const BareClip&) = delete;

    void Step(uint8_t* destination)
    {
        if (m_Next == m_Packets.size()) {
            avcodec_flush_buffers(m_Codec);
            m_Next = 0;
        }
        avcodec_send_packet(m_Codec, m_Packets[m_Next++]);
        if (avcodec_receive_frame(m_Codec, m_Frame) < 0)
            return;
        m_Scale = sws_getCachedContext(m_Scale, m_Frame->width, m_Frame->height, AVPixelFormat(m_Frame->format),
                                       m_Frame->width, m_Frame->height, AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr,
                                       nullptr);
        uint8_t* planes[4] = {destination, nullptr, nullptr, nullptr};
        int strides[4] = {kWidth * 4, 0, 0, 0};
        sws_scale(m_Scale, m_Frame->data, m_Frame->linesize, 0, m_Frame->height, planes, strides);
    }

private:
    std::vector<AVPacket*> m_Packets;
    AVCodecContext* m_Codec = nullptr;
    AVFrame* m_Frame = nullptr;
    SwsContext* m_Scale = nullptr;
    size_t m_Next = 0;
};

void RatioDecodeFourClips(benchmark::State& state)
{
    oxa::test::TempFolder folder("tavik-video-bench");
    tavik_video_testing::ClipShape shape;
    shape.width = kWidth;
    shape.height = kHeight;
    shape.frames = kFrames;
    shape.keyInterval = 10;
    shape.textured = true;
    tavik::FfmpegVideoSource source;
    tavik::VideoSource::Install(&source);
    std::vector<std::unique_ptr<tavik::Video>> videos;
    std::vector<std::unique_ptr<BareClip>> bare;
    for (int i = 0; i < kClips; ++i) {
        const std::string name = "clip" + std::to_string(i) + ".nut";
        if (!tavik_video_testing::EncodeClip(folder.Native(name), shape)) {
            state.SkipWithError("the clips cannot be encoded");
            return;
        }
        auto video = std::make_unique<tavik::Video>();
        video->FileName(folder.Virtual(name).c_str());
        video->Codec().Open(video.get());
        if (!video->Codec().IsOpened()) {
            state.SkipWithError("a clip does not open");
            return;
        }
        videos.push_back(std::move(video));
        bare.push_back(std::make_unique<BareClip>(folder.Native(name)));
    }
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4 * kClips);
    oxa::bench::CompareWithPeer(
        state, 0.8,
        [&] {
            for (int i = 0; i < kClips; ++i) {
                tavik::VideoHandle& handle = *videos[size_t(i)]->Codec().Handle();
                handle.DoFrame();
                handle.CopyToBuffer(pixels.data() + size_t(i) * kWidth * kHeight * 4, kWidth * 4, kHeight, 0, 0,
                                    tavik::VideoHandle::kSurface32 | tavik::VideoHandle::kCopyAll);
                handle.NextFrame();
                if (handle.FrameNum() > uint32_t(kFrames))
                    handle.Goto(1, 0);
            }
            benchmark::DoNotOptimize(pixels.data());
        },
        [&] {
            for (int i = 0; i < kClips; ++i)
                bare[size_t(i)]->Step(pixels.data() + size_t(i) * kWidth * kHeight * 4);
            benchmark::DoNotOptimize(pixels.data());
        },
        kClips);
    videos.clear();
    tavik::VideoSource::Install(nullptr);
    tavik::VideoManager::DestroySingletonInstance();
    tavik::PanelOptimizer::DestroySingletonInstance();
    tavik::Engine::DestroySingletonInstance();
}
BENCHMARK(RatioDecodeFourClips)->Name("Ratio/Video/DecodeAndCopyFour640x480Clips")->Iterations(20);

// The open (frame index included) and the first and last frames of a
// 48-frame motion-JPEG AVI grown to 3 GB: what entering a node with such a
// video costs the frame that opens it.
void OpenAVideoGrownTo3GB(benchmark::State& state)
{
    oxa::test::TempFolder folder("tavik-video-grown-bench");
    tavik_video_testing::ClipShape shape;
    shape.width = 128;
    shape.height = 96;
    shape.frames = 48;
    shape.keyInterval = 8;
    shape.motionJpeg = true;
    shape.format = AV_PIX_FMT_YUVJ420P;
    const std::string path = folder.Native("lantern.avi");
    if (!tavik_video_testing::EncodeClip(path, shape)) {
        state.SkipWithError("the clip cannot be encoded");
        return;
    }
    std::filesystem::resize_file(path, uint64_t(3) << 30); // sparse: no disk used
    tavik::FfmpegVideoSource source;
    tavik::VideoSource::Install(&source);
    tavik::Video video;
    video.FileName(folder.Virtual("lantern.avi").c_str());
    bool opened = true;
    oxa::bench::CompareWithLimit(state, 100e6, [&] {
        video.Codec().Open(&video);
        opened = opened && video.Codec().IsOpened();
        if (opened) {
            tavik::VideoHandle& handle = *video.Codec().Handle();
            handle.DoFrame();
            handle.Goto(uint32_t(shape.frames), 0);
            handle.DoFrame();
        }
        video.Codec().Close();
    });
    if (!opened)
        state.SkipWithError("the grown clip does not open");
    tavik::VideoSource::Install(nullptr);
    tavik::VideoManager::DestroySingletonInstance();
    tavik::PanelOptimizer::DestroySingletonInstance();
    tavik::Engine::DestroySingletonInstance();
}
BENCHMARK(OpenAVideoGrownTo3GB)->Name("Ratio/Video/OpenAndPlayAClipGrownTo3GB")->Iterations(5);

} // namespace
