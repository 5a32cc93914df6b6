#include <tavik_video/FfmpegVideoSource.h>

#include <ozm_tavik/Video.h>

#include <ozm_tavik/VideoIO.h>

#include <base/Exception.h>
#include <base/FileSizeBound.h>
#include <base/StreamingRequest.h>

#include <tavik_video/HeldClip.h>
#include <tavik_video/KeyFrames.h>
#include "FfmpegLibrary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tavik {

namespace {

constexpr int kAvioBufferSize = 32768;
// The ring the input's idle reads fill: a quarter second at the default rate.
constexpr uint32_t kRingBytes = 128 * 1024;
// Room after a converted row's pixels for the converter's block stores.
constexpr size_t kConvertedRowPadding = 64;
// How long the reader waits before trying again when the decoder holds the
// input.
constexpr std::chrono::milliseconds kReaderPause{2};

struct FormatCloser {
    void operator()(AVFormatContext* format) const { ffmpeg::Av().avformat_close_input(&format); }
};
struct CodecCloser {
    void operator()(AVCodecContext* codec) const { ffmpeg::Av().avcodec_free_context(&codec); }
};
struct FrameCloser {
    void operator()(AVFrame* frame) const { ffmpeg::Av().av_frame_free(&frame); }
};
struct PacketCloser {
    void operator()(AVPacket* packet) const { ffmpeg::Av().av_packet_free(&packet); }
};
struct AvioCloser {
    void operator()(AVIOContext* avio) const
    {
        ffmpeg::Av().av_freep(&avio->buffer);
        ffmpeg::Av().avio_context_free(&avio);
    }
};
struct ScaleCloser {
    void operator()(SwsContext* scale) const { ffmpeg::Av().sws_freeContext(scale); }
};

// The most frames a file may say it holds.
constexpr uint32_t kMostFrames = 1u << 20;
// A video read whole at open is a short clip: one larger is refused by name
// rather than held.
constexpr oxa::FileSizeBound kPreloadLimit{"preloaded video", uint64_t(256) << 20};

// Decoders open now, in every source.
std::atomic<uint32_t> g_OpenDecoders{0};

class FfmpegVideoHandle final : public VideoHandle {
public:
    FfmpegVideoHandle() { ++g_OpenDecoders; }
    ~FfmpegVideoHandle() override;
    // The libraries this handle's FFmpeg objects need; false without them.
    bool HasLibraries() const { return m_Library.IsLoaded(); }
    const std::string& LibraryError() const { return m_Library.Error(); }
    FfmpegVideoHandle(const FfmpegVideoHandle&) = delete;
    FfmpegVideoHandle& operator=(const FfmpegVideoHandle&) = delete;

    // False with the reason in `error`. The input is read on demand until
    // Stream() starts its reader.
    bool Open(Video* video, uint32_t flags, VideoSource::OpenCallback open, std::string& error);
    // Keeps the input ahead of the decoder from now on, unless it was read whole.
    void Stream();
    // Every frame decoded into a clip held in memory, in at most `limit`
    // bytes of pictures; null, and the handle as it was after its open,
    // when a frame does not decode or the pictures take more.
    std::unique_ptr<HeldClip> Hold(size_t limit);

    void SetVolume(uint32_t, int32_t) override {}
    void GetSummary(VideoSourceSummary& summary) const override;
    void DoFrame() override;
    const char* FrameError() const override { return m_FrameError.empty() ? nullptr : m_FrameError.c_str(); }
    void NextFrame() override { ++m_Current; }
    void Goto(uint32_t frame, uint32_t) override { m_Current = frame; }
    uint32_t GetKeyFrame(uint32_t frame, uint32_t direction) const override;
    void SetVideoOnOff(int32_t on) override { m_VideoOn = on != 0; }
    void CopyToBuffer(void* destination, uint32_t pitch, uint32_t height, uint32_t x, uint32_t y,
                      uint32_t surfaceType) override;
    uint32_t FrameNum() const override { return m_Current; }
    VideoPlane Luminance() const override;
    VideoPlane AlphaPlane() const override;

private:
    struct Entry {
        int64_t m_Pts;
        bool m_Key;
        // Where the frame's block lies in the file, for the game's own format.
        uint32_t m_Offset = 0;
        uint32_t m_Size = 0;
    };

    static int ReadPacket(void* opaque, uint8_t* buffer, int size);
    static int64_t Seek(void* opaque, int64_t offset, int whence);

    // The demuxer the file's name says, or null.
    static const AVInputFormat* NamedFormat(Video* video);
    // The input opened from its start as `format`, or probed without one;
    // null when it is none, or when memory runs out (then said in `error`).
    AVFormatContext* OpenInput(const AVInputFormat* format, std::string& error);
    bool BuildIndex();
    // The game's own format: its demuxer seeks back to frame 1 on every seek
    // and says the last frame is no keyframe, so its frames are read by the
    // file's offset table instead. False when the table is unusable.
    bool BuildOwnIndex(std::string& error);
    // Decodes frame `frame` of the own index into the picture; its audio
    // blocks are skipped. The frame number, 0 on a failure, whose reason
    // is then in m_FrameError.
    uint32_t DecodeOwn(uint32_t frame);
    bool OwnIndex() const { return m_AudioTracks != kNoOwnIndex; }
    // Frame number of a decoded picture's timestamp, 0 when it is none of ours.
    uint32_t FrameOf(int64_t pts) const;
    // The next picture the decoder gives: its frame number, 0 at the end or
    // on a failure, whose reason is then in m_FrameError.
    uint32_t DecodeNext();
    // The reason of a failed frame, in m_FrameError: `what`, and FFmpeg's
    // words for `code` when it gave one.
    void FailFrame(const char* what, int code = 0);
    bool HasPicture() const { return m_Decoded != 0; }
    // The frames the file says it holds: those its index found, then those
    // its container declares but a damage lost.
    uint32_t Frames() const { return uint32_t(m_Index.size()) + m_Lost; }
    // The whole file into memory; false when it cannot be read whole.
    bool Preload();
    // Keeps the ring filled while the video is open.
    void StartReader();
    void StopReader();
    void ReaderLoop();
    // The input's frame read, for the decoder: it takes bytes out of the
    // ring or moves the input, after which the reader may have work again.
    uint32_t ReadFrame(uint32_t frame, uint32_t offset, void* destination, uint32_t size);

    // First, so that it outlives every FFmpeg object below.
    ffmpeg::LibraryHold m_Library;
    VideoIO m_IO;
    std::recursive_mutex m_Mutex;
    std::vector<uint8_t> m_Ring;
    std::unique_ptr<AVIOContext, AvioCloser> m_Avio;
    std::unique_ptr<AVFormatContext, FormatCloser> m_Format;
    std::unique_ptr<AVCodecContext, CodecCloser> m_Codec;
    std::unique_ptr<AVFrame, FrameCloser> m_Frame;
    std::unique_ptr<AVPacket, PacketCloser> m_Packet;
    std::unique_ptr<SwsContext, ScaleCloser> m_Scale;
    // What the converter writes into: its vector paths store whole blocks of
    // pixels and may run past a row's last pixel, so its rows are padded and
    // the pixels are copied into the caller's rows after.
    std::vector<uint8_t> m_Converted;
    // The file, when it was read whole at open; reads are then served here.
    std::vector<uint8_t> m_Preloaded;
    std::thread m_Reader;
    std::mutex m_ReaderMutex;
    std::condition_variable m_ReaderWake;
    bool m_ReaderStop = false;
    // Counts the decoder's frame reads, under the reader's mutex: a reader
    // that found nothing to read sleeps until it changes.
    uint64_t m_ReaderWork = 0;
    std::vector<Entry> m_Index;
    std::vector<int64_t> m_SortedPts;
    // The time of the last frame in the file's order.
    int64_t m_LastPacketPts = AV_NOPTS_VALUE;
    static constexpr uint32_t kNoOwnIndex = 0xFFFFFFFFu;
    std::vector<uint8_t> m_Block;
    uint32_t m_AudioTracks = kNoOwnIndex;
    // Frames the container declares after the last one its packets hold:
    // they play as frames that fail, so that a damaged file keeps its
    // length and says what it lost.
    uint32_t m_Lost = 0;
    int m_Stream = -1;
    uint64_t m_Position = 0;
    uint32_t m_Current = 1;
    // The frame the picture holds, 0 when it holds none that may be used.
    uint32_t m_Decoded = 0;
    bool m_Indexing = true;
    bool m_VideoOn = true;
    bool m_Draining = false;
    // Why the last DoFrame gave no picture; empty when it gave one.
    std::string m_FrameError;
};

FfmpegVideoHandle::~FfmpegVideoHandle()
{
    StopReader();
    // The decoder lets go of the input before the input closes.
    m_Scale.reset();
    m_Codec.reset();
    m_Format.reset();
    m_Avio.reset();
    if (m_IO.m_Close)
        m_IO.m_Close(m_IO);
    --g_OpenDecoders;
}

int FfmpegVideoHandle::ReadPacket(void* opaque, uint8_t* buffer, int size)
{
    auto* self = static_cast<FfmpegVideoHandle*>(opaque);
    VideoIO& io = self->m_IO;
    if (size <= 0 || self->m_Position >= io.m_FileSize)
        return AVERROR_EOF;
    const uint32_t position = static_cast<uint32_t>(self->m_Position);
    const uint32_t wanted = std::min<uint32_t>(uint32_t(size), io.m_FileSize - position);
    if (!self->m_Preloaded.empty()) {
        std::memcpy(buffer, self->m_Preloaded.data() + position, wanted);
        self->m_Position += wanted;
        return int(wanted);
    }
    // Probing and indexing read the header way; playing reads frames.
    const uint32_t got = self->m_Indexing ? io.m_ReadHeader(io, position, buffer, wanted)
                                          : self->ReadFrame(0, position, buffer, wanted);
    self->m_Position += got;
    return got ? int(got) : AVERROR_EOF;
}

int64_t FfmpegVideoHandle::Seek(void* opaque, int64_t offset, int whence)
{
    auto* self = static_cast<FfmpegVideoHandle*>(opaque);
    const int64_t size = self->m_IO.m_FileSize;
    int64_t target = 0;
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = int64_t(self->m_Position) + offset;
        break;
    case SEEK_END:
        target = size + offset;
        break;
    default:
        return -1;
    }
    if (target < 0 || target > size)
        return -1;
    self->m_Position = uint64_t(target);
    return target;
}

bool FfmpegVideoHandle::Preload()
{
    const uint32_t size = m_IO.m_FileSize;
    if (size == 0)
        return true;
    m_Preloaded.resize(size);
    if (m_IO.m_ReadHeader(m_IO, 0, m_Preloaded.data(), size) != size) {
        m_Preloaded.clear();
        return false;
    }
    return true;
}

void FfmpegVideoHandle::StartReader()
{
    m_Reader = std::thread([this] { ReaderLoop(); });
}

void FfmpegVideoHandle::StopReader()
{
    if (!m_Reader.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(m_ReaderMutex);
        m_ReaderStop = true;
    }
    m_ReaderWake.notify_all();
    m_Reader.join();
}

void FfmpegVideoHandle::ReaderLoop()
{
    std::unique_lock<std::mutex> guard(m_ReaderMutex);
    while (!m_ReaderStop) {
        const uint64_t work = m_ReaderWork;
        guard.unlock();
        // Idle reads one block while the ring has room.
        const int32_t read = m_IO.m_Idle ? m_IO.m_Idle(m_IO) : 0;
        guard.lock();
        if (read > 0)
            continue;
        if (read < 0) {
            // The decoder holds the input: soon free again.
            m_ReaderWake.wait_for(guard, kReaderPause, [this] { return m_ReaderStop; });
        } else {
            // A full ring, the end of the file or a read error: nothing
            // changes until the decoder reads from the ring or moves the
            // input. A still picture's clip costs no wake-ups meanwhile.
            m_ReaderWake.wait(guard, [&] { return m_ReaderStop || m_ReaderWork != work; });
        }
    }
}

uint32_t FfmpegVideoHandle::ReadFrame(uint32_t frame, uint32_t offset, void* destination, uint32_t size)
{
    const uint32_t got = m_IO.m_ReadFrame(m_IO, frame, offset, destination, size);
    if (m_Reader.joinable()) {
        {
            std::lock_guard<std::mutex> guard(m_ReaderMutex);
            ++m_ReaderWork;
        }
        m_ReaderWake.notify_one();
    }
    return got;
}

bool FfmpegVideoHandle::Open(Video* video, uint32_t flags, VideoSource::OpenCallback open, std::string& error)
{
    m_IO.m_CodecData = &m_Mutex;
    m_IO.m_Lock = [](VideoIO& io) { static_cast<std::recursive_mutex*>(io.m_CodecData)->lock(); };
    m_IO.m_Unlock = [](VideoIO& io) { static_cast<std::recursive_mutex*>(io.m_CodecData)->unlock(); };
    m_IO.m_TryLock = [](VideoIO& io) {
        return int32_t(static_cast<std::recursive_mutex*>(io.m_CodecData)->try_lock());
    };
    if (!open || !open(m_IO, video) || !m_IO.m_Request) {
        error = "the video's input cannot be opened";
        return false;
    }
    m_Ring.resize(m_IO.m_BufferSize(m_IO, kRingBytes));
    m_IO.m_SetInfo(m_IO, m_Ring.data(), uint32_t(m_Ring.size()), m_IO.m_Request->Length(), 0);
    const bool preload = (flags & VideoSource::kPreload) != 0;
    if (preload) {
        try {
            oxa::CheckFileSize(video ? video->FileName() : nullptr, m_IO.m_FileSize, kPreloadLimit);
        } catch (const oxa::Exception& refused) {
            error = refused.GetReason();
            return false;
        }
        if (!Preload()) {
            error = "the file cannot be read whole";
            return false;
        }
    }

    // The format the file's name gives first: probing tries every demuxer
    // the libraries hold, and brings each one's code into memory.
    const AVInputFormat* named = NamedFormat(video);
    AVFormatContext* format = named ? OpenInput(named, error) : nullptr;
    if (!format && error.empty())
        format = OpenInput(nullptr, error);
    if (!format) {
        if (error.empty())
            error = "the file is no video";
        return false;
    }
    m_Format.reset(format);
    if (ffmpeg::Av().avformat_find_stream_info(format, nullptr) < 0) {
        error = "the file's streams cannot be read";
        return false;
    }
    const AVCodec* decoder = nullptr;
    m_Stream = ffmpeg::Av().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (m_Stream < 0 || !decoder) {
        error = "the file has no video stream that can be decoded";
        return false;
    }
    m_Codec.reset(ffmpeg::Av().avcodec_alloc_context3(decoder));
    m_Frame.reset(ffmpeg::Av().av_frame_alloc());
    m_Packet.reset(ffmpeg::Av().av_packet_alloc());
    if (!m_Codec || !m_Frame || !m_Packet ||
        ffmpeg::Av().avcodec_parameters_to_context(m_Codec.get(), format->streams[m_Stream]->codecpar) < 0 ||
        ffmpeg::Av().avcodec_open2(m_Codec.get(), decoder, nullptr) < 0) {
        error = "the video stream's decoder cannot be opened";
        return false;
    }
    const bool own = std::strcmp(format->iformat->name, "bink") == 0;
    if (own ? !BuildOwnIndex(error) : !BuildIndex()) {
        if (!own)
            error = "the video stream has no frames";
        return false;
    }
    m_Indexing = false;
    return true;
}

const AVInputFormat* FfmpegVideoHandle::NamedFormat(Video* video)
{
    static constexpr std::pair<const char*, const char*> kNamed[] = {{".avi", "avi"}, {".bik", "bink"}};
    const std::string name = video ? video->FileName() : "";
    for (const auto& [extension, demuxer] : kNamed) {
        const size_t length = std::strlen(extension);
        if (name.size() > length && name.compare(name.size() - length, length, extension) == 0)
            return ffmpeg::Av().av_find_input_format(demuxer);
    }
    return nullptr;
}

AVFormatContext* FfmpegVideoHandle::OpenInput(const AVInputFormat* named, std::string& error)
{
    m_Format.reset();
    m_Avio.reset();
    m_Position = 0;
    auto* buffer = static_cast<uint8_t*>(ffmpeg::Av().av_malloc(kAvioBufferSize));
    AVIOContext* avio =
        buffer ? ffmpeg::Av().avio_alloc_context(buffer, kAvioBufferSize, 0, this, &ReadPacket, nullptr, &Seek)
               : nullptr;
    if (!avio) {
        ffmpeg::Av().av_free(buffer);
        error = "out of memory";
        return nullptr;
    }
    m_Avio.reset(avio);
    AVFormatContext* format = ffmpeg::Av().avformat_alloc_context();
    if (!format) {
        error = "out of memory";
        return nullptr;
    }
    format->pb = avio;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // On failure the context is freed by the call itself.
    if (ffmpeg::Av().avformat_open_input(&format, nullptr, named, nullptr) < 0)
        return nullptr;
    return format;
}

void FfmpegVideoHandle::Stream()
{
    if (m_Preloaded.empty())
        StartReader();
}

std::unique_ptr<HeldClip> FfmpegVideoHandle::Hold(size_t limit)
{
    if (m_Lost != 0)
        return nullptr;
    VideoSourceSummary summary;
    GetSummary(summary);
    std::vector<HeldClip::Picture> pictures;
    std::vector<bool> keyframes;
    pictures.reserve(m_Index.size());
    keyframes.reserve(m_Index.size());
    size_t bytes = 0;
    for (uint32_t frame = 1; frame <= m_Index.size(); ++frame) {
        m_Current = frame;
        DoFrame();
        if (m_Decoded != frame)
            break;
        const AVFrame& decoded = *m_Frame;
        HeldClip::Picture picture;
        picture.m_Width = uint32_t(decoded.width);
        picture.m_Height = uint32_t(decoded.height);
        const VideoPlane luminance = Luminance();
        const VideoPlane alpha = AlphaPlane();
        bytes += size_t(picture.m_Width) * picture.m_Height * 4 + size_t(luminance.m_Pitch) * luminance.m_Rows +
                 size_t(alpha.m_Pitch) * alpha.m_Rows;
        if (bytes > limit)
            break;
        picture.m_Colour.resize(size_t(picture.m_Width) * picture.m_Height);
        CopyToBuffer(picture.m_Colour.data(), picture.m_Width * 4, picture.m_Height, 0, 0, kSurface32Alpha);
        picture.m_Luminance.assign(luminance.m_Data, luminance.m_Data + size_t(luminance.m_Pitch) * luminance.m_Rows);
        picture.m_LuminancePitch = luminance.m_Pitch;
        if (alpha.m_Data) {
            picture.m_Alpha.assign(alpha.m_Data, alpha.m_Data + size_t(alpha.m_Pitch) * alpha.m_Rows);
            picture.m_AlphaPitch = alpha.m_Pitch;
        }
        pictures.push_back(std::move(picture));
        keyframes.push_back(m_Index[frame - 1].m_Key);
    }
    if (pictures.size() != m_Index.size()) {
        // As opened: the next picture is decoded afresh from its keyframe.
        m_Current = 1;
        m_Decoded = 0;
        m_FrameError.clear();
        return nullptr;
    }
    return std::make_unique<HeldClip>(summary, std::move(pictures), std::move(keyframes));
}

bool FfmpegVideoHandle::BuildIndex()
{
    AVFormatContext* format = m_Format.get();
    AVStream* stream = format->streams[m_Stream];
    // The container's own index, read with its header, when it lists every
    // frame the container declares (an AVI's does): no packet is read, so a
    // file of any size, or one grown past its frames, opens at once. Other
    // files are read through, packet by packet.
    const int listed = ffmpeg::Av().avformat_index_get_entries_count(stream);
    if (listed > 0 && listed <= int(kMostFrames) && stream->nb_frames == listed) {
        for (int i = 0; i < listed; ++i) {
            const AVIndexEntry* entry = ffmpeg::Av().avformat_index_get_entry(stream, i);
            if (!entry) {
                m_Index.clear();
                break;
            }
            m_Index.push_back({entry->timestamp, (entry->flags & AVINDEX_KEYFRAME) != 0});
        }
    }
    const bool fromContainer = !m_Index.empty();
    while (!fromContainer && ffmpeg::Av().av_read_frame(format, m_Packet.get()) >= 0) {
        if (m_Packet->stream_index == m_Stream) {
            const int64_t pts = m_Packet->pts != AV_NOPTS_VALUE ? m_Packet->pts : m_Packet->dts;
            m_Index.push_back({pts, (m_Packet->flags & AV_PKT_FLAG_KEY) != 0});
        }
        ffmpeg::Av().av_packet_unref(m_Packet.get());
    }
    if (m_Index.empty() || !m_Index.front().m_Key)
        return false;
    m_LastPacketPts = m_Index.back().m_Pts;
    // Frames count in presentation order.
    std::stable_sort(m_Index.begin(), m_Index.end(), [](const Entry& a, const Entry& b) { return a.m_Pts < b.m_Pts; });
    m_SortedPts.reserve(m_Index.size());
    for (const Entry& entry : m_Index)
        m_SortedPts.push_back(entry.m_Pts);
    const int64_t declared = format->streams[m_Stream]->nb_frames;
    if (declared > int64_t(m_Index.size()) && declared <= int64_t(kMostFrames))
        m_Lost = uint32_t(declared - int64_t(m_Index.size()));
    return true;
}

namespace {

uint32_t ReadU32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// The game's format: a 44-byte header whose frame count is at 8 and audio
// track count at 40, then 12 bytes a track and an offset table of one more
// entry than frames, bit 0 of each entry its frame's keyframe flag.
constexpr uint32_t kOwnHeader = 44;
constexpr uint32_t kOwnMaxTracks = 256;

} // namespace

bool FfmpegVideoHandle::BuildOwnIndex(std::string& error)
{
    error = "the video's frame table is damaged";
    uint8_t header[kOwnHeader];
    if (m_IO.m_ReadHeader(m_IO, 0, header, kOwnHeader) != kOwnHeader)
        return false;
    const uint32_t frames = ReadU32(header + 8);
    const uint32_t tracks = ReadU32(header + 40);
    if (frames == 0 || frames > kMostFrames || tracks > kOwnMaxTracks)
        return false;
    // Counts are bounded above, so the table's size cannot wrap.
    const uint32_t tableOffset = kOwnHeader + 12 * tracks;
    const uint32_t tableSize = 4 * (frames + 1);
    if (uint64_t(tableOffset) + tableSize > m_IO.m_FileSize)
        return false;
    std::vector<uint8_t> table(tableSize);
    if (m_IO.m_ReadHeader(m_IO, tableOffset, table.data(), tableSize) != tableSize)
        return false;
    m_Index.clear();
    m_Index.reserve(frames);
    for (uint32_t i = 0; i < frames; ++i) {
        const uint32_t entry = ReadU32(table.data() + 4 * i);
        const uint32_t start = entry & ~1u;
        const uint32_t end = std::min(ReadU32(table.data() + 4 * (i + 1)) & ~1u, m_IO.m_FileSize);
        if (start < tableOffset + tableSize || end <= start)
            return false;
        m_Index.push_back({int64_t(i), (entry & 1u) != 0, start, end - start});
    }
    if (!m_Index.front().m_Key)
        return false;
    m_SortedPts.clear();
    for (const Entry& entry : m_Index)
        m_SortedPts.push_back(entry.m_Pts);
    m_AudioTracks = tracks;
    return true;
}

uint32_t FfmpegVideoHandle::DecodeOwn(uint32_t frame)
{
    const Entry& entry = m_Index[frame - 1];
    // A packet's size is an int.
    if (entry.m_Size > uint32_t(INT32_MAX)) {
        FailFrame("its block is larger than a packet may be");
        return 0;
    }
    m_Block.resize(size_t(entry.m_Size) + AV_INPUT_BUFFER_PADDING_SIZE);
    if (ReadFrame(frame, entry.m_Offset, m_Block.data(), entry.m_Size) != entry.m_Size) {
        FailFrame("its bytes cannot be read");
        return 0;
    }
    std::memset(m_Block.data() + entry.m_Size, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    // Each audio track's block comes first: its size, then its bytes.
    uint32_t at = 0;
    for (uint32_t track = 0; track < m_AudioTracks; ++track) {
        if (entry.m_Size - at < 4 || ReadU32(m_Block.data() + at) > entry.m_Size - at - 4) {
            FailFrame("its audio blocks run past its end");
            return 0;
        }
        at += 4 + ReadU32(m_Block.data() + at);
    }
    m_Packet->data = m_Block.data() + at;
    m_Packet->size = int(entry.m_Size - at);
    m_Packet->pts = entry.m_Pts;
    m_Packet->dts = entry.m_Pts;
    m_Packet->flags = entry.m_Key ? AV_PKT_FLAG_KEY : 0;
    const int sent = ffmpeg::Av().avcodec_send_packet(m_Codec.get(), m_Packet.get());
    m_Packet->data = nullptr;
    m_Packet->size = 0;
    const int received = sent < 0 ? sent : ffmpeg::Av().avcodec_receive_frame(m_Codec.get(), m_Frame.get());
    if (received < 0) {
        FailFrame("the decoder refuses it", received);
        return 0;
    }
    return frame;
}

uint32_t FfmpegVideoHandle::FrameOf(int64_t pts) const
{
    const auto found = std::lower_bound(m_SortedPts.begin(), m_SortedPts.end(), pts);
    if (found == m_SortedPts.end() || *found != pts)
        return 0;
    return uint32_t(found - m_SortedPts.begin()) + 1;
}

uint32_t FfmpegVideoHandle::DecodeNext()
{
    for (;;) {
        const int received = ffmpeg::Av().avcodec_receive_frame(m_Codec.get(), m_Frame.get());
        if (received == 0) {
            const int64_t pts =
                m_Frame->best_effort_timestamp != AV_NOPTS_VALUE ? m_Frame->best_effort_timestamp : m_Frame->pts;
            const uint32_t frame = FrameOf(pts);
            if (frame != 0)
                return frame;
            continue;
        }
        if (received != AVERROR(EAGAIN) || m_Draining) {
            FailFrame(received == AVERROR_EOF || m_Draining ? "the file's frames end before it" : "the decoder refuses it",
                      received == AVERROR_EOF ? 0 : received);
            return 0;
        }
        for (;;) {
            if (ffmpeg::Av().av_read_frame(m_Format.get(), m_Packet.get()) < 0) {
                m_Draining = true;
                ffmpeg::Av().avcodec_send_packet(m_Codec.get(), nullptr);
                break;
            }
            const bool ours = m_Packet->stream_index == m_Stream;
            const int64_t pts = m_Packet->pts != AV_NOPTS_VALUE ? m_Packet->pts : m_Packet->dts;
            const int sent = ours ? ffmpeg::Av().avcodec_send_packet(m_Codec.get(), m_Packet.get()) : 0;
            ffmpeg::Av().av_packet_unref(m_Packet.get());
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                FailFrame("the decoder refuses it", sent);
                return 0;
            }
            if (ours) {
                // Past the last frame the index holds the file holds no
                // frame: the decoder gives what it keeps without the rest
                // of the file (zeros, or gigabytes of anything) being read.
                if (pts == m_LastPacketPts) {
                    m_Draining = true;
                    ffmpeg::Av().avcodec_send_packet(m_Codec.get(), nullptr);
                }
                break;
            }
        }
    }
}

void FfmpegVideoHandle::FailFrame(const char* what, int code)
{
    m_FrameError = what;
    char words[AV_ERROR_MAX_STRING_SIZE] = {};
    if (code < 0 && ffmpeg::Av().av_strerror(code, words, sizeof(words)) == 0)
        m_FrameError += std::string(" (") + words + ")";
}

void FfmpegVideoHandle::DoFrame()
{
    const uint32_t target = m_Current;
    if (!m_VideoOn || target < 1 || target > Frames() || m_Decoded == target)
        return;
    m_FrameError.clear();
    if (target > m_Index.size()) {
        m_Decoded = 0;
        m_FrameError = "the file holds " + std::to_string(m_Index.size()) + " of its " + std::to_string(Frames()) +
                       " frames, the others lost in a damage";
        return;
    }
    uint32_t frame = 0;
    if (OwnIndex()) {
        uint32_t from = target;
        if (m_Decoded == 0 || m_Decoded + 1 != target) {
            from = GetKeyFrame(target, kKeyframePrevious);
            ffmpeg::Av().avcodec_flush_buffers(m_Codec.get());
        }
        m_Decoded = 0;
        // Silently from the keyframe up to the target.
        bool decoded = from != 0;
        if (!decoded)
            FailFrame("no keyframe comes before it");
        for (uint32_t f = from; decoded && f < target; ++f)
            decoded = DecodeOwn(f) != 0;
        frame = decoded ? DecodeOwn(target) : 0;
    } else if (m_Decoded != 0 && m_Decoded + 1 == target) {
        frame = DecodeNext();
    } else {
        // Pictures depend on the ones before them back to a keyframe: start
        // there and decode silently up to the target.
        const uint32_t key = GetKeyFrame(target, kKeyframePrevious);
        m_Decoded = 0;
        if (key == 0 || ffmpeg::Av().av_seek_frame(m_Format.get(), m_Stream, m_Index[key - 1].m_Pts, AVSEEK_FLAG_BACKWARD) < 0) {
            FailFrame("the file cannot be read from its keyframe");
            return;
        }
        ffmpeg::Av().avcodec_flush_buffers(m_Codec.get());
        m_Draining = false;
        do {
            frame = DecodeNext();
        } while (frame != 0 && frame < target);
    }
    m_Decoded = frame == target ? frame : 0;
    // Decoding on past the target (a frame missing from the file) fails too.
    if (m_Decoded == 0 && m_FrameError.empty())
        m_FrameError = "the file's frames skip it";
}

uint32_t FfmpegVideoHandle::GetKeyFrame(uint32_t frame, uint32_t direction) const
{
    return FindKeyFrame(uint32_t(m_Index.size()), frame, direction,
                        [this](uint32_t f) { return m_Index[f - 1].m_Key; });
}

void FfmpegVideoHandle::GetSummary(VideoSourceSummary& summary) const
{
    const AVStream* stream = m_Format->streams[m_Stream];
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0)
        rate = AVRational{25, 1};
    summary.m_Width = uint32_t(stream->codecpar->width);
    summary.m_Height = uint32_t(stream->codecpar->height);
    summary.m_FrameRate = uint32_t(rate.num);
    summary.m_FrameRateDiv = uint32_t(rate.den);
    summary.m_Frames = Frames();
}

void FfmpegVideoHandle::CopyToBuffer(void* destination, uint32_t pitch, uint32_t height, uint32_t, uint32_t,
                                     uint32_t surfaceType)
{
    if (!HasPicture() || !destination)
        return;
    const AVFrame* frame = m_Frame.get();
    const bool alpha = (surfaceType & ~kCopyAll) == kSurface32Alpha;
    const int rows = std::min<int>(int(height), frame->height);
    if (rows <= 0 || pitch < uint32_t(frame->width) * 4)
        return;
    // Little-endian words 0xAARRGGBB are the bytes B, G, R, A.
    m_Scale.reset(ffmpeg::Av().sws_getCachedContext(m_Scale.release(), frame->width, frame->height, AVPixelFormat(frame->format),
                                       frame->width, frame->height, AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr,
                                       nullptr));
    if (!m_Scale)
        return;
    const int matrix = frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
    const int fullRange = frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
    ffmpeg::Av().sws_setColorspaceDetails(m_Scale.get(), ffmpeg::Av().sws_getCoefficients(matrix), fullRange, ffmpeg::Av().sws_getCoefficients(SWS_CS_DEFAULT),
                             1, 0, 1 << 16, 1 << 16);
    const size_t rowBytes = size_t(frame->width) * 4;
    const size_t stride = (rowBytes + kConvertedRowPadding + 63) & ~size_t(63);
    // Rows start on 64-byte boundaries, as the converter's vector stores like.
    m_Converted.resize(stride * (size_t(frame->height) + 1) + 64);
    void* start = m_Converted.data();
    size_t space = m_Converted.size();
    auto* converted = static_cast<uint8_t*>(std::align(64, stride * (size_t(frame->height) + 1), start, space));
    uint8_t* planes[4] = {converted, nullptr, nullptr, nullptr};
    int strides[4] = {int(stride), 0, 0, 0};
    ffmpeg::Av().sws_scale(m_Scale.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
    // A destination shorter than the picture takes its first rows only.
    for (int row = 0; row < rows; ++row)
        std::memcpy(static_cast<uint8_t*>(destination) + size_t(row) * pitch, converted + size_t(row) * stride,
                    rowBytes);
    auto* bytes = static_cast<uint8_t*>(destination);
    for (int row = 0; row < rows; ++row) {
        auto* words = reinterpret_cast<uint32_t*>(bytes + size_t(row) * pitch);
        for (int column = 0; column < frame->width; ++column) {
            if (!alpha)
                words[column] &= 0x00FFFFFFu;
        }
    }
}

VideoPlane FfmpegVideoHandle::Luminance() const
{
    if (!HasPicture())
        return {};
    return {m_Frame->data[0], uint32_t(m_Frame->linesize[0]), uint32_t(m_Frame->height)};
}

VideoPlane FfmpegVideoHandle::AlphaPlane() const
{
    if (!HasPicture())
        return {};
    const AVPixFmtDescriptor* descriptor = ffmpeg::Av().av_pix_fmt_desc_get(AVPixelFormat(m_Frame->format));
    if (!descriptor || !(descriptor->flags & AV_PIX_FMT_FLAG_ALPHA) || !(descriptor->flags & AV_PIX_FMT_FLAG_PLANAR))
        return {};
    const int plane = descriptor->comp[3].plane;
    return {m_Frame->data[plane], uint32_t(m_Frame->linesize[plane]), uint32_t(m_Frame->height)};
}

} // namespace

std::unique_ptr<VideoHandle> FfmpegVideoSource::Open(Video* video, uint32_t flags)
{
    auto handle = std::make_unique<FfmpegVideoHandle>();
    if (!handle->HasLibraries()) {
        m_Error = handle->LibraryError();
        return nullptr;
    }
    // Failures reach the caller through GetError; the libraries stay quiet.
    ffmpeg::Av().av_log_set_level(AV_LOG_QUIET);
    std::string error;
    if (!handle->Open(video, flags, m_Open, error)) {
        m_Error = error;
        return nullptr;
    }
    m_Error.clear();
    VideoSourceSummary summary;
    handle->GetSummary(summary);
    // An estimate from the summary first, so that a long video is not
    // decoded whole only to find out.
    constexpr size_t kBytesPerPixel = 6;
    if (size_t(summary.m_Frames) * summary.m_Width * summary.m_Height * kBytesPerPixel <= m_HoldLimit) {
        // Destroying the decoder closes its input and lets its libraries go.
        if (std::unique_ptr<HeldClip> held = handle->Hold(m_HoldLimit))
            return held;
    }
    handle->Stream();
    return handle;
}

uint32_t FfmpegVideoSource::OpenDecoders()
{
    return g_OpenDecoders.load();
}

namespace {

class FfmpegReadiness final : public VideoSource::Readiness {
    ffmpeg::LibraryReadiness m_Libraries;
};

} // namespace

std::unique_ptr<VideoSource::Readiness> FfmpegVideoSource::Prepare()
{
    return std::make_unique<FfmpegReadiness>();
}

bool FfmpegVideoSource::LibrariesLoaded()
{
    return ffmpeg::LibrariesLoaded();
}

} // namespace tavik
