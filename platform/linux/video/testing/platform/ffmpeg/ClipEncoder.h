#pragma once

// Lossless test clips made at run time with libavformat and libavcodec:
// FFV1 in NUT with a fixed keyframe interval. Frame n (from 1) paints
// luminance LumaOf(n) and alpha AlphaOf(n), flat, or with a moving ramp
// added to the luminance for clips whose decoding should cost something.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

#include <cstdint>
#include <cstring>
#include <string>

namespace tavik_video_testing {

struct ClipShape {
    int width = 32;
    int height = 16;
    int frames = 12;
    int keyInterval = 4;
    AVPixelFormat format = AV_PIX_FMT_YUV420P;
    // Adds a ramp that moves one pixel a frame.
    bool textured = false;
    // Motion JPEG in AVI, as the demo's videos are, instead of FFV1 in NUT
    // (the format then one of the full-range YUVJ ones).
    bool motionJpeg = false;
};

inline uint8_t LumaOf(int frame)
{
    return static_cast<uint8_t>(16 + 15 * frame);
}

inline uint8_t AlphaOf(int frame)
{
    return static_cast<uint8_t>(255 - 20 * frame);
}

inline bool EncodeClip(const std::string& path, const ClipShape& shape)
{
    AVFormatContext* output = nullptr;
    if (avformat_alloc_output_context2(&output, nullptr, shape.motionJpeg ? "avi" : "nut", path.c_str()) < 0)
        return false;
    const AVCodec* encoder = avcodec_find_encoder(shape.motionJpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_FFV1);
    AVStream* stream = avformat_new_stream(output, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    codec->width = shape.width;
    codec->height = shape.height;
    codec->pix_fmt = shape.format;
    codec->time_base = AVRational{1, 25};
    codec->framerate = AVRational{25, 1};
    codec->gop_size = shape.keyInterval;
    bool ok = avcodec_open2(codec, encoder, nullptr) >= 0;
    ok = ok && avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
    stream->time_base = codec->time_base;
    ok = ok && avio_open(&output->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
    ok = ok && avformat_write_header(output, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    frame->format = shape.format;
    frame->width = shape.width;
    frame->height = shape.height;
    ok = ok && av_frame_get_buffer(frame, 0) >= 0;
    auto drain = [&] {
        while (avcodec_receive_packet(codec, packet) == 0) {
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(output, packet);
        }
    };
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(shape.format);
    for (int n = 1; ok && n <= shape.frames; ++n) {
        ok = av_frame_make_writable(frame) >= 0;
        for (int plane = 0; ok && plane < 4 && frame->data[plane]; ++plane) {
            const bool chroma = descriptor->nb_components > 2 && (plane == 1 || plane == 2);
            const uint8_t value = plane == 0 ? LumaOf(n) : chroma ? 128 : AlphaOf(n);
            const int rows = chroma ? shape.height >> descriptor->log2_chroma_h : shape.height;
            for (int row = 0; row < rows; ++row) {
                uint8_t* line = frame->data[plane] + row * frame->linesize[plane];
                std::memset(line, value, size_t(frame->linesize[plane]));
                if (shape.textured && plane == 0) {
                    for (int x = 0; x < shape.width; ++x)
                        line[x] = static_cast<uint8_t>(value + ((x + row + n) & 63));
                }
            }
        }
        frame->pts = n - 1;
        ok = ok && avcodec_send_frame(codec, frame) >= 0;
        drain();
    }
    avcodec_send_frame(codec, nullptr);
    drain();
    ok = ok && av_write_trailer(output) >= 0;
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avio_closep(&output->pb);
    avformat_free_context(output);
    return ok;
}

} // namespace tavik_video_testing
