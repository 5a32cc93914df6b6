#pragma once

#include <atomic>
#include <cstdint>

namespace oxa {
class StreamingRequest;
}

namespace tavik {

class Video;

// The file input a decoder reads a video through. The open callback fills
// the six input callbacks; the decoder supplies the lock callbacks (each
// optional) and may run the idle callback on a thread of its own, which is
// why the buffered and free counts only change by atomic adds. Reads go
// through a ring of `m_RingSize` bytes the decoder hands over in SetInfo,
// filled 16 KB at a time by idle calls from the video's streaming request.
struct VideoIO {
    // Offsets are file positions relative to the base offset; this one means
    // "where the last read ended".
    static constexpr uint32_t kCurrent = 0xFFFFFFFFu;
    // Ring sizes and background reads come in steps of this many bytes.
    static constexpr uint32_t kBlock = 16384;

    using ReadHeaderFunc = uint32_t (*)(VideoIO& io, uint32_t offset, void* destination, uint32_t size);
    using ReadFrameFunc = uint32_t (*)(VideoIO& io, uint32_t frame, uint32_t offset, void* destination,
                                       uint32_t size);
    using BufferSizeFunc = uint32_t (*)(VideoIO& io, uint32_t size);
    using SetInfoFunc = void (*)(VideoIO& io, void* buffer, uint32_t size, uint32_t fileSize, uint32_t value);
    using IdleFunc = int32_t (*)(VideoIO& io);
    using CloseFunc = void (*)(VideoIO& io);
    using LockFunc = void (*)(VideoIO& io);
    using TryLockFunc = int32_t (*)(VideoIO& io);

    ReadHeaderFunc m_ReadHeader = nullptr;
    ReadFrameFunc m_ReadFrame = nullptr;
    BufferSizeFunc m_BufferSize = nullptr;
    SetInfoFunc m_SetInfo = nullptr;
    IdleFunc m_Idle = nullptr;
    CloseFunc m_Close = nullptr;

    std::atomic<uint32_t> m_ReadError{0};
    std::atomic<uint32_t> m_Reading{0};
    uint32_t m_TotalRead = 0;
    uint32_t m_RingSize = 0;
    uint32_t m_HighWater = 0;
    // What the decoder may count on being buffered.
    std::atomic<uint32_t> m_Counted{0};
    std::atomic<uint32_t> m_Buffered{0};
    oxa::StreamingRequest* m_Request = nullptr;
    Video* m_Video = nullptr;
    // How far the file was read, and how far the decoder was handed bytes.
    uint32_t m_ReadPosition = 0;
    uint32_t m_HandedPosition = 0;
    uint8_t* m_RingRead = nullptr;
    std::atomic<uint32_t> m_Free{0};
    uint8_t* m_RingStart = nullptr;
    uint8_t* m_RingEnd = nullptr;
    uint8_t* m_RingWrite = nullptr;
    // When set, close leaves the request alive.
    uint32_t m_KeepRequest = 0;
    uint32_t m_BaseOffset = 0;
    uint32_t m_FileSize = 0;
    uint32_t m_Info = 0;

    LockFunc m_Lock = nullptr;
    TryLockFunc m_TryLock = nullptr;
    LockFunc m_Unlock = nullptr;
    LockFunc m_LockFailed = nullptr;
    // The decoder's own data for its lock callbacks.
    void* m_CodecData = nullptr;

    // Back to its state before the open callback ran.
    void Clear();
};

// The framework's file input: reads a video through a streaming request of
// the streaming manager, paired with the video in the video manager.
namespace VideoStreamIO {
int32_t Open(VideoIO& io, Video* video);
uint32_t ReadHeader(VideoIO& io, uint32_t offset, void* destination, uint32_t size);
uint32_t ReadFrame(VideoIO& io, uint32_t frame, uint32_t offset, void* destination, uint32_t size);
uint32_t GetBufferSize(VideoIO& io, uint32_t size);
void SetInfo(VideoIO& io, void* buffer, uint32_t size, uint32_t fileSize, uint32_t value);
int32_t Idle(VideoIO& io);
void Close(VideoIO& io);
} // namespace VideoStreamIO

} // namespace tavik
