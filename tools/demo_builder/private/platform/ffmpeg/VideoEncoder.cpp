/*
 * Encodes pictures drawn by a callback into a Motion-JPEG AVI file through FFmpeg. For each frame
 * the callback fills one shared pixel buffer, ToYuv converts it into a reused AVFrame, and the
 * encoder's packets go to the AVI writer before the next frame is painted. The order is fixed:
 * open the encoder, open the file, write the header, send the frames, flush, write the trailer.
 * Faults are thrown as std::runtime_error, and the unique_ptr deleters then release the FFmpeg
 * objects.
 */
#include "VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <memory>
#include <stdexcept>
#include <string>

namespace demo {
namespace {

struct FormatCloser {
    void operator()(AVFormatContext* format) const
    {
        // pb stays null until avio_open succeeds, so an earlier failure has no file to close.
        // Freeing the context does not close the file, hence this comes first.
        if (format->pb)
            avio_closep(&format->pb);
        avformat_free_context(format);
    }
};
struct CodecFreer {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

uint8_t Clamp(int value)
{
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// Full-range BT.601, as JPEG has it: luminance for every pixel, chroma from
// each 2 × 2 block's average.
void ToYuv(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height, AVFrame& frame)
{
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // The top byte of a pixel is ignored; red, green and blue follow it from high to low.
            const uint32_t p = pixels[size_t(y) * width + x];
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 256, so white gives (256 * 255 + 128) >> 8 = 255. Rows are
            // stepped by linesize, which may exceed the width because of padding.
            frame.data[0][size_t(y) * frame.linesize[0] + x] = Clamp((77 * r + 150 * g + 29 * b + 128) >> 8);
        }
    }
    for (uint32_t y = 0; y < height / 2; ++y) {
        for (uint32_t x = 0; x < width / 2; ++x) {
            int r = 0, g = 0, b = 0;
            for (uint32_t dy = 0; dy < 2; ++dy)
                for (uint32_t dx = 0; dx < 2; ++dx) {
                    const uint32_t p = pixels[size_t(2 * y + dy) * width + 2 * x + dx];
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                }
            r /= 4;
            g /= 4;
            b /= 4;
            // The weights add up to 0, so any grey gives 128. Pure blue gives ((128 * 255 + 128)
            // >> 8) + 128 = 256, one too many for a byte, which Clamp brings to 255.
            frame.data[1][size_t(y) * frame.linesize[1] + x] = Clamp(((-43 * r - 85 * g + 128 * b + 128) >> 8) + 128);
            frame.data[2][size_t(y) * frame.linesize[2] + x] = Clamp(((128 * r - 107 * g - 21 * b + 128) >> 8) + 128);
        }
    }
}

} // namespace

void EncodeVideo(const std::filesystem::path& file, const VideoShape& shape, const PaintFrame& paint)
{
    const std::string path = file.string();
    // Throws, so the code after a failed check can rely on what was checked.
    const auto fail = [&](const char* what) { throw std::runtime_error(path + ": " + what); };
    // Chroma is taken from whole 2 × 2 blocks, so an odd last row or column would have none.
    if (shape.width == 0 || shape.height == 0 || shape.width % 2 || shape.height % 2 || shape.frames == 0 ||
        shape.framesPerSecond == 0)
        fail("a video has an even width and height, frames and a frame rate");

    AVFormatContext* rawFormat = nullptr;
    if (avformat_alloc_output_context2(&rawFormat, nullptr, "avi", path.c_str()) < 0 || !rawFormat)
        fail("the AVI writer cannot be made");
    const std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!encoder)
        fail("this FFmpeg has no Motion-JPEG encoder");
    AVStream* stream = avformat_new_stream(format.get(), nullptr);
    const std::unique_ptr<AVCodecContext, CodecFreer> codec(avcodec_alloc_context3(encoder));
    if (!stream || !codec)
        fail("the video stream cannot be made");
    codec->width = static_cast<int>(shape.width);
    codec->height = static_cast<int>(shape.height);
    codec->pix_fmt = AV_PIX_FMT_YUVJ420P;
    // One tick lasts one frame, which lets the frame number serve as its timestamp below.
    codec->time_base = AVRational{1, static_cast<int>(shape.framesPerSecond)};
    codec->framerate = AVRational{static_cast<int>(shape.framesPerSecond), 1};
    // A fixed, good quality.
    codec->flags |= AV_CODEC_FLAG_QSCALE;
    codec->global_quality = FF_QP2LAMBDA * 3;
    // The encoder reads its flags when it is opened, so this must precede avcodec_open2.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(codec.get(), encoder, nullptr) < 0 ||
        avcodec_parameters_from_context(stream->codecpar, codec.get()) < 0)
        fail("the Motion-JPEG encoder refuses the video's shape");
    stream->time_base = codec->time_base;
    if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
        fail("cannot be written");
    if (avformat_write_header(format.get(), nullptr) < 0)
        fail("the AVI header cannot be written");

    const std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    const std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    if (!frame || !packet)
        fail("out of memory");
    frame->format = codec->pix_fmt;
    frame->width = codec->width;
    frame->height = codec->height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        fail("out of memory");
    // Writes out every packet the encoder has ready. EAGAIN means it wants another frame and
    // AVERROR_EOF that the flush is complete; both end the loop normally.
    const auto drain = [&] {
        int result = 0;
        while ((result = avcodec_receive_packet(codec.get(), packet.get())) == 0) {
            // Writing the header may change the stream's time base, so timestamps are converted
            // from the encoder's.
            av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format.get(), packet.get()) < 0)
                fail("a frame cannot be written");
        }
        if (result != AVERROR(EAGAIN) && result != AVERROR_EOF)
            fail("the encoder failed");
    };
    std::vector<uint32_t> pixels(size_t(shape.width) * shape.height);
    for (uint32_t n = 0; n < shape.frames; ++n) {
        paint(n, pixels);
        // The encoder may still hold a reference to the frame's buffers; this gives the frame its
        // own before they are overwritten.
        if (av_frame_make_writable(frame.get()) < 0)
            fail("out of memory");
        ToYuv(pixels, shape.width, shape.height, *frame);
        frame->pts = n;
        if (avcodec_send_frame(codec.get(), frame.get()) < 0)
            fail("the encoder refuses a frame");
        drain();
    }
    // A null frame tells the encoder that no more follow, so the last drain collects what it still
    // holds.
    avcodec_send_frame(codec.get(), nullptr);
    drain();
    if (av_write_trailer(format.get()) < 0)
        fail("the AVI index cannot be written");
}

} // namespace demo
