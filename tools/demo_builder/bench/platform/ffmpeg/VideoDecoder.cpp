/*
 * Reads a whole video file through FFmpeg but decodes only until one picture comes out; every path
 * after a successful open ends in the same cleanup.
 */
#include "platform/Decoders.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace demo_bench {

uint64_t IndexVideoAndDecodeFirstFrame(const std::string& path)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) != 0)
        return 0;
    uint64_t bytes = 0;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Streams are probed first, since some containers tell their codecs only once packets are
    // read; a negative index skips to the cleanup.
    const int stream = avformat_find_stream_info(format, nullptr) >= 0
                           ? av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)
                           : -1;
    if (stream >= 0 && packet && frame) {
        const AVCodecParameters* parameters = format->streams[stream]->codecpar;
        const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
        codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
        bool decoding = codec && avcodec_parameters_to_context(codec, parameters) >= 0 &&
                        avcodec_open2(codec, decoder, nullptr) >= 0;
        bool decoded = false;
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == stream) {
                bytes += static_cast<uint64_t>(packet->size);
                // A decoder may take several packets before it gives a picture; once it has, later
                // packets are only counted.
                if (decoding && !decoded && avcodec_send_packet(codec, packet) >= 0)
                    decoded = avcodec_receive_frame(codec, frame) >= 0;
            }
            av_packet_unref(packet);
        }
        // The sum stands only with a decoded picture, so 0 means failure.
        if (!decoded)
            bytes = 0;
    }
    // These calls accept null pointers, so the cleanup also suits a failed allocation.
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return bytes;
}

} // namespace demo_bench
