#pragma once

#include <base/AllocationOperators.h>
#include <base/CriticalSection.h>

#include <atomic>
#include <cstdint>

namespace oxa {

class File;
class StreamingBuffer;

// One streamed file: a part of it (from an offset, for a length) read ahead
// into a ring buffer at a data rate. The streaming manager's worker fills the
// ring as time is granted to it; the consumer copies out of it and may top it
// up itself with Read. Locks are taken in the order manager, request, ring.
class StreamingRequest {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static constexpr uint32_t kMarker = 0x12345678;

    // The path forms open the file through the file manager for reading (and
    // report its failures); the request owns the file. Defaults: buffer size =
    // one second of data, offset 0, length = the rest of the file, owned.
    // Null when no request can be made.
    static StreamingRequest* Create(const char* path, uint32_t dataRate);
    static StreamingRequest* Create(const char* path, uint32_t dataRate, uint32_t bufferSize);
    static StreamingRequest* Create(const char* path, uint32_t dataRate, uint32_t bufferSize, uint32_t offset);
    static StreamingRequest* Create(const char* path, uint32_t dataRate, uint32_t bufferSize, uint32_t offset,
                                    uint32_t length);
    static StreamingRequest* Create(File* file, uint32_t dataRate);
    static StreamingRequest* Create(File* file, uint32_t dataRate, uint32_t bufferSize);
    static StreamingRequest* Create(File* file, uint32_t dataRate, uint32_t bufferSize, uint32_t offset);
    static StreamingRequest* Create(File* file, uint32_t dataRate, uint32_t bufferSize, uint32_t offset,
                                    uint32_t length);
    static StreamingRequest* Create(File* file, uint32_t dataRate, uint32_t bufferSize, uint32_t offset,
                                    uint32_t length, bool ownsFile);

    ~StreamingRequest();
    StreamingRequest(const StreamingRequest&) = delete;
    StreamingRequest& operator=(const StreamingRequest&) = delete;

    // A paused request is passed over by the worker; Read and Copy still work.
    void Pause(bool paused) { m_Paused = paused; }
    bool Paused() const { return m_Paused; }

    uint32_t Datarate() const { return m_DataRate; }
    // The ring's capacity (0 without a ring).
    uint32_t BufferSize() const;
    // Bytes of the file the request streams.
    uint32_t Length() const { return m_Length; }
    bool IsDone();
    // True when reading the file raised an error in the worker; the request
    // is then done.
    bool HasFailed();
    uint32_t DataAvailable();
    // Milliseconds of streaming time granted so far, and bytes read since
    // creation or the last Reset.
    uint32_t Elapsed();
    uint32_t BytesRead();

    uint32_t Copy(void* destination, uint32_t n);
    // Fills the ring towards `target` bytes read in all: at most half a second
    // of data at once, a quarter of a second when the target is reached.
    void Read(int32_t target);
    // Streams again from a file offset to the end of the file.
    void Reset(uint32_t offset);

private:
    friend class StreamingManager;

    StreamingRequest(File* file, uint32_t dataRate, uint32_t bufferSize, uint32_t length, bool ownsFile);

    // The worker's share of a pass, in milliseconds.
    void Execute(uint32_t share);
    // Stops a request whose file failed.
    void Fail();

    File* m_File;
    std::atomic<bool> m_Paused{false};
    bool m_OwnsFile;
    uint32_t m_Length;
    uint32_t m_Elapsed = 0;
    uint32_t m_DataRate;
    uint32_t m_Remaining;
    uint32_t m_BufferSize;
    uint32_t m_BytesRead = 0;
    StreamingBuffer* m_Buffer;
    CriticalSection m_Lock;
    uint32_t m_Marker = kMarker;
    bool m_Failed = false;
};

} // namespace oxa
