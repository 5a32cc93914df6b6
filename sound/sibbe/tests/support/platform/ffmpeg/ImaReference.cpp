/*
 * Encodes interleaved 16-bit samples to IMA-ADPCM WAV blocks with libavcodec. MakeContext prepares
 * the encoder, and Encode opens it, feeds it one codec frame per block and appends each packet's
 * bytes to the result. The owning pointers release the FFmpeg objects on every return path,
 * including the early ones.
 */
#include "support/ImaReference.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
}

#include <memory>

namespace {

struct ContextDeleter {
    // FFmpeg's free functions take the address of a pointer so they can null it; here that is the
    // local copy, as the unique_ptr is done with its own. The other two deleters work alike.
    void operator()(AVCodecContext* pContext) const { avcodec_free_context(&pContext); }
};
struct FrameDeleter {
    void operator()(AVFrame* pFrame) const { av_frame_free(&pFrame); }
};
struct PacketDeleter {
    void operator()(AVPacket* pPacket) const { av_packet_free(&pPacket); }
};
using Context = std::unique_ptr<AVCodecContext, ContextDeleter>;
using Frame = std::unique_ptr<AVFrame, FrameDeleter>;
using Packet = std::unique_ptr<AVPacket, PacketDeleter>;

// Returns null when the codec is absent or allocation fails. The context is configured but not yet
// opened.
Context MakeContext(const AVCodec* pCodec, uint32_t ulNbChannels, uint32_t ulRate)
{
    // The codec's own messages would only clutter the test's output.
    av_log_set_level(AV_LOG_QUIET);
    if (!pCodec)
        return nullptr;
    Context pContext(avcodec_alloc_context3(pCodec));
    if (!pContext)
        return nullptr;
    av_channel_layout_default(&pContext->ch_layout, static_cast<int>(ulNbChannels));
    pContext->sample_rate = static_cast<int>(ulRate);
    // Takes the first sample format the encoder lists, since opening fails on one it does not
    // support.
    pContext->sample_fmt = pCodec->sample_fmts ? pCodec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    return pContext;
}

} // namespace

namespace ImaReference {

Encoded Encode(const std::vector<int16_t>& awSamples, uint32_t ulNbChannels, uint32_t ulRate)
{
    Encoded stEncoded;
    Context pContext = MakeContext(avcodec_find_encoder(AV_CODEC_ID_ADPCM_IMA_WAV), ulNbChannels, ulRate);
    if (!pContext || avcodec_open2(pContext.get(), pContext->codec, nullptr) < 0)
        return stEncoded;
    // The encoder sets block_align and frame_size while opening, so neither can be read before
    // avcodec_open2 succeeds.
    stEncoded.ulBlockSize = static_cast<uint32_t>(pContext->block_align);
    stEncoded.ulFramesPerBlock = static_cast<uint32_t>(pContext->frame_size);
    const bool bPlanar = av_sample_fmt_is_planar(pContext->sample_fmt) != 0;
    Frame pFrame(av_frame_alloc());
    Packet pPacket(av_packet_alloc());
    const size_t ulFrames = awSamples.size() / ulNbChannels;
    // With a frame_size of 2041, 5000 input frames give blocks at 0 and 2041; the 918 left over do
    // not fill a third.
    for (size_t ulStart = 0; ulStart + pContext->frame_size <= ulFrames; ulStart += pContext->frame_size) {
        // Unreferencing also resets the frame's fields, so size, format and layout must be set
        // again before a buffer is requested. The encoder may still hold the old buffer, hence a
        // new one each time.
        av_frame_unref(pFrame.get());
        pFrame->nb_samples = pContext->frame_size;
        pFrame->format = pContext->sample_fmt;
        av_channel_layout_copy(&pFrame->ch_layout, &pContext->ch_layout);
        if (av_frame_get_buffer(pFrame.get(), 0) < 0)
            return Encoded{};
        for (int iIndex = 0; iIndex < pContext->frame_size; ++iIndex)
            for (uint32_t ulChannel = 0; ulChannel < ulNbChannels; ++ulChannel) {
                // The input index counts samples, not frames: start 2041, index 3, channel 1 of
                // stereo reads (2041 + 3) * 2 + 1 = 4089.
                const int16_t wValue = awSamples[(ulStart + static_cast<size_t>(iIndex)) * ulNbChannels + ulChannel];
                // A planar format has one plane per channel; a packed one keeps all channels
                // interleaved in plane 0.
                if (bPlanar)
                    reinterpret_cast<int16_t*>(pFrame->extended_data[ulChannel])[iIndex] = wValue;
                else
                    reinterpret_cast<int16_t*>(pFrame->extended_data[0])[iIndex * static_cast<int>(ulNbChannels) +
                                                                         static_cast<int>(ulChannel)] = wValue;
            }
        // A failure midway returns a fresh Encoded, so callers never see part of the data.
        if (avcodec_send_frame(pContext.get(), pFrame.get()) < 0)
            return Encoded{};
        // Draining until the encoder has no more to give keeps it ready to accept the next frame.
        while (avcodec_receive_packet(pContext.get(), pPacket.get()) == 0) {
            stEncoded.aucData.insert(stEncoded.aucData.end(), pPacket->data, pPacket->data + pPacket->size);
            av_packet_unref(pPacket.get());
        }
    }
    // A null frame tells the encoder that the input has ended, which releases packets it may have
    // held back.
    avcodec_send_frame(pContext.get(), nullptr);
    while (avcodec_receive_packet(pContext.get(), pPacket.get()) == 0) {
        stEncoded.aucData.insert(stEncoded.aucData.end(), pPacket->data, pPacket->data + pPacket->size);
        av_packet_unref(pPacket.get());
    }
    return stEncoded;
}

} // namespace ImaReference
