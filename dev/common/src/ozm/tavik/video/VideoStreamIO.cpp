/*
 * Feeds a video decoder from a streaming request through callbacks that Open installs in a
 * VideoIO. Header reads go straight to the request; afterwards SetInfo supplies a ring buffer,
 * Idle fills it block by block, and ReadFrame empties it and reads directly when it runs short.
 * m_ReadPosition is where reading the file stands and m_HandedPosition where the decoder stands;
 * the bytes between them are those in the ring. The decoder's lock guards the request, which Idle
 * and ReadFrame share, while atomic counts let ReadFrame take buffered bytes without it.
 */
#include <ozm_tavik/VideoIO.h>

#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>

#include <base/Exception.h>
#include <base/StreamingManager.h>
#include <base/StreamingRequest.h>

#include <algorithm>
#include <cstring>

namespace tavik {

// Resets everything but the lock callbacks and their data. It also clears m_ReadError, which
// otherwise stops all further frame and idle reads.
void VideoIO::Clear()
{
    // The lock callbacks and their data are the decoder's: they outlive a
    // reopen of the input.
    const LockFunc lock = m_Lock;
    const TryLockFunc tryLock = m_TryLock;
    const LockFunc unlock = m_Unlock;
    const LockFunc lockFailed = m_LockFailed;
    void* const codecData = m_CodecData;
    m_ReadHeader = nullptr;
    m_ReadFrame = nullptr;
    m_BufferSize = nullptr;
    m_SetInfo = nullptr;
    m_Idle = nullptr;
    m_Close = nullptr;
    m_ReadError = 0;
    m_Reading = 0;
    m_TotalRead = 0;
    m_RingSize = 0;
    m_HighWater = 0;
    m_Counted = 0;
    m_Buffered = 0;
    m_Request = nullptr;
    m_Video = nullptr;
    m_ReadPosition = 0;
    m_HandedPosition = 0;
    m_RingRead = nullptr;
    m_Free = 0;
    m_RingStart = nullptr;
    m_RingEnd = nullptr;
    m_RingWrite = nullptr;
    m_KeepRequest = 0;
    m_BaseOffset = 0;
    m_FileSize = 0;
    m_Info = 0;
    m_Lock = lock;
    m_TryLock = tryLock;
    m_Unlock = unlock;
    m_LockFailed = lockFailed;
    m_CodecData = codecData;
}

namespace VideoStreamIO {

namespace {

void Lock(VideoIO& io)
{
    if (io.m_Lock)
        io.m_Lock(io);
}

void Unlock(VideoIO& io)
{
    if (io.m_Unlock)
        io.m_Unlock(io);
}

// Reads `size` bytes through the request, topping it up while it holds too
// few. Fewer come only where the file (or its reading) ends.
uint32_t ReadThrough(oxa::StreamingRequest* request, uint8_t* destination, uint32_t size)
{
    if (size == 0 || !request)
        return 0;
    request->Pause(false);
    // Read is given a running total, not an amount: wanting 1000 bytes with 400 available asks for
    // BytesRead() plus 600.
    const uint32_t available = request->DataAvailable();
    if (available < size)
        request->Read(static_cast<int32_t>(request->BytesRead() + (size - available)));
    uint32_t done = 0;
    while (done < size) {
        const uint32_t got = request->Copy(destination + done, size - done);
        done += got;
        if (done == size)
            break;
        const uint32_t before = request->BytesRead();
        request->Read(static_cast<int32_t>(before + (size - done)));
        // The end is assumed only when nothing was copied, the read brought nothing new and
        // nothing is waiting. An empty copy alone may just mean the data had not arrived yet.
        if (got == 0 && request->BytesRead() == before && request->DataAvailable() == 0)
            break;
    }
    return done;
}

// What the decoder may count on: the rest of the file, as far as the ring
// can hold it.
uint32_t Countable(const VideoIO& io)
{
    // The comparison avoids unsigned wrap-around, for instance while m_FileSize is still 0 before
    // SetInfo.
    const uint32_t left = io.m_FileSize > io.m_HandedPosition ? io.m_FileSize - io.m_HandedPosition : 0;
    return std::min(left, io.m_RingSize);
}

// Streams again from `offset`; both positions stand there afterwards, so the
// next read continues exactly where the decoder asked.
void Reposition(VideoIO& io, uint32_t offset)
{
    // Positions in VideoIO are relative to m_BaseOffset, which is added only for the request. The
    // ring is not touched here; ReadFrame empties it after calling this.
    if (io.m_Request) {
        io.m_Request->Reset(offset + io.m_BaseOffset);
        io.m_Request->Read(static_cast<int32_t>(io.m_Request->Datarate() / 4));
    }
    io.m_ReadPosition = offset;
    io.m_HandedPosition = offset;
}

// Moves a ring pointer forward with wrap-around: in a ring of 65536 bytes, position 60000 plus
// 10000 becomes 4464. A ring of size 0 is returned early to avoid a modulo by zero.
uint8_t* Advance(const VideoIO& io, uint8_t* pointer, uint32_t distance)
{
    if (io.m_RingSize == 0)
        return pointer;
    const uint32_t position = static_cast<uint32_t>(pointer - io.m_RingStart);
    return io.m_RingStart + (position + distance) % io.m_RingSize;
}

// Takes what the ring holds towards `size` bytes.
uint32_t CopyFromRing(VideoIO& io, uint8_t* destination, uint32_t size)
{
    const uint32_t n = std::min(size, io.m_Buffered.load());
    if (n == 0)
        return 0;
    const uint32_t toEnd = static_cast<uint32_t>(io.m_RingEnd - io.m_RingRead);
    // A range that crosses the ring's end is copied in two parts: 10000 bytes from position 60000
    // of 65536 are 5536 up to the end and 4464 from the start.
    const uint32_t first = std::min(n, toEnd);
    std::memcpy(destination, io.m_RingRead, first);
    if (n > first)
        std::memcpy(destination + first, io.m_RingStart, n - first);
    io.m_RingRead = Advance(io, io.m_RingRead, n);
    io.m_Buffered.fetch_sub(n);
    // Space is released only after the bytes are copied out. Idle may run at the same time and
    // would otherwise overwrite them.
    io.m_Free.fetch_add(n);
    io.m_HandedPosition += n;
    return n;
}

} // namespace

// Returns 1 with the callbacks installed, or 0 with them cleared. The request belongs to `io` from
// here on and is deleted by Close.
int32_t Open(VideoIO& io, Video* video)
{
    io.Clear();
    if (!video)
        return 0;
    oxa::StreamingRequest* request = nullptr;
    try {
        request = oxa::StreamingRequest::Create(video->FileName(), video->Datarate());
    } catch (const oxa::Exception&) {
        // A file that cannot be opened is the open's failure, reported by the codec.
        request = nullptr;
    }
    // Without its request the video has no input: the open fails rather than
    // handing the decoder callbacks that can read nothing.
    if (!request)
        return 0;
    // The streaming manager serves the request, while the video manager makes it findable by
    // video. Close undoes both.
    oxa::StreamingManager::Instance().Add(request);
    VideoManager::Instance().Add(video, request);
    io.m_Request = request;
    io.m_Video = video;
    io.m_ReadHeader = &ReadHeader;
    io.m_ReadFrame = &ReadFrame;
    io.m_BufferSize = &GetBufferSize;
    io.m_SetInfo = &SetInfo;
    io.m_Idle = &Idle;
    io.m_Close = &Close;
    return 1;
}

// Bypasses the ring, so both positions advance by the same amount. kCurrent continues where the
// last read ended.
uint32_t ReadHeader(VideoIO& io, uint32_t offset, void* destination, uint32_t size)
{
    Lock(io);
    if (offset != VideoIO::kCurrent && offset != io.m_ReadPosition)
        Reposition(io, offset);
    const uint32_t got = ReadThrough(io.m_Request, static_cast<uint8_t*>(destination), size);
    io.m_ReadPosition += got;
    io.m_HandedPosition += got;
    io.m_TotalRead += got;
    io.m_Counted = Countable(io);
    Unlock(io);
    return got;
}

// Delivers `size` bytes from the ring first and the file second. Fewer come back only when reading
// falls short, which also sets m_ReadError and makes later calls return 0.
uint32_t ReadFrame(VideoIO& io, uint32_t, uint32_t offset, void* destination, uint32_t size)
{
    if (io.m_ReadError)
        return 0;
    uint8_t* const out = static_cast<uint8_t*>(destination);
    bool locked = false;
    if (offset != VideoIO::kCurrent && offset != io.m_HandedPosition) {
        Lock(io);
        locked = true;
        // With 1000 handed out and 5000 read, a request for 3000 drops 2000 bytes and keeps the
        // other 2000 buffered. An offset behind the decoder or past the buffered data needs a new
        // stream position and an empty ring.
        if (offset > io.m_HandedPosition && offset <= io.m_ReadPosition) {
            // The bytes are in the ring: skip over the ones not wanted.
            const uint32_t distance = offset - io.m_HandedPosition;
            io.m_HandedPosition = offset;
            io.m_RingRead = Advance(io, io.m_RingRead, distance);
            io.m_Buffered.fetch_sub(distance);
            io.m_Free.fetch_add(distance);
        } else {
            Reposition(io, offset);
            io.m_RingRead = io.m_RingStart;
            io.m_RingWrite = io.m_RingStart;
            io.m_Free = io.m_RingSize;
            io.m_Buffered = 0;
        }
    }
    // First attempt without the lock, which suffices when the ring already holds enough.
    uint32_t done = CopyFromRing(io, out, size);
    while (done < size) {
        if (!locked) {
            // An idle read may have landed meanwhile: look again under the lock.
            Lock(io);
            locked = true;
            done += CopyFromRing(io, out + done, size - done);
            continue;
        }
        const uint32_t wanted = size - done;
        // The ring is empty by now and the lock held, so the request stands exactly at the next
        // byte the decoder wants and can be read straight into its buffer.
        const uint32_t got = ReadThrough(io.m_Request, out + done, wanted);
        if (got < wanted)
            io.m_ReadError = 1;
        io.m_ReadPosition += got;
        io.m_HandedPosition += got;
        io.m_TotalRead += got;
        done += got;
        break;
    }
    io.m_Counted = Countable(io);
    // Idle adds whole blocks only. With a ring of 4 blocks and 3.5 buffered, no further block
    // fits, so the decoder may count on 3.5 rather than 4.
    if (io.m_Counted < io.m_Buffered + VideoIO::kBlock)
        io.m_Counted = std::min(io.m_Counted.load(), io.m_Buffered.load());
    if (locked)
        Unlock(io);
    return done;
}

uint32_t GetBufferSize(VideoIO&, uint32_t size)
{
    // Rounds up to whole blocks: one byte over a block gives two, and 0 stays 0. The sum is made
    // in 64 bits so it cannot overflow, then capped at the largest whole number of blocks that 32
    // bits hold.
    const uint64_t rounded = (uint64_t(size) + VideoIO::kBlock - 1) / VideoIO::kBlock * VideoIO::kBlock;
    return static_cast<uint32_t>(std::min<uint64_t>(rounded, 0xFFFFFFFFu / VideoIO::kBlock * VideoIO::kBlock));
}

// Takes over the decoder's buffer as the ring, without owning it. The positions are kept, so
// read-ahead continues where the header reads stopped.
void SetInfo(VideoIO& io, void* buffer, uint32_t size, uint32_t fileSize, uint32_t value)
{
    Lock(io);
    // Rounding down to whole blocks lets Idle write each block in one piece, since a block then
    // never crosses the ring's end.
    io.m_RingSize = size / VideoIO::kBlock * VideoIO::kBlock;
    io.m_RingStart = static_cast<uint8_t*>(buffer);
    io.m_RingRead = io.m_RingStart;
    io.m_RingWrite = io.m_RingStart;
    io.m_RingEnd = io.m_RingStart + io.m_RingSize;
    io.m_Free = io.m_RingSize;
    io.m_Buffered = 0;
    io.m_FileSize = fileSize;
    io.m_Info = value;
    Unlock(io);
}

// Reads ahead at most one block. Returns the bytes read, 0 when there is nothing to do or an error
// is set, and -1 when the lock was not obtained; it does not wait for it.
int32_t Idle(VideoIO& io)
{
    if (io.m_ReadError)
        return 0;
    if (!io.m_TryLock || !io.m_TryLock(io)) {
        if (io.m_LockFailed)
            io.m_LockFailed(io);
        return -1;
    }
    uint32_t got = 0;
    const uint32_t left = io.m_FileSize > io.m_ReadPosition ? io.m_FileSize - io.m_ReadPosition : 0;
    // A tail shorter than a block is never read ahead; ReadFrame fetches it directly.
    if (io.m_Free >= VideoIO::kBlock && left >= VideoIO::kBlock) {
        io.m_Reading = 1;
        got = ReadThrough(io.m_Request, io.m_RingWrite, VideoIO::kBlock);
        io.m_Reading = 0;
        if (got < VideoIO::kBlock)
            io.m_ReadError = 1;
        io.m_TotalRead += got;
        io.m_ReadPosition += got;
        io.m_RingWrite = Advance(io, io.m_RingWrite, got);
        io.m_Free.fetch_sub(got);
        // Raised only once the bytes are in place, because ReadFrame may take them without the
        // lock as soon as they are counted.
        const uint32_t buffered = io.m_Buffered.fetch_add(got) + got;
        io.m_HighWater = std::max(io.m_HighWater, buffered);
    } else {
        // Nothing more will be added for now, so the decoder may count only on what is buffered.
        io.m_Counted = io.m_Buffered.load();
    }
    Unlock(io);
    return static_cast<int32_t>(got);
}

void Close(VideoIO& io)
{
    Lock(io);
    // The request leaves both managers before it is deleted, so neither is left with a dangling
    // pointer. Either manager may already be gone, hence the null tests. With m_KeepRequest set,
    // the request stays alive and registered.
    if (!io.m_KeepRequest && io.m_Request) {
        if (VideoManager* manager = VideoManager::GetSingletonInstanceFast())
            manager->Remove(io.m_Request);
        if (oxa::StreamingManager* streaming = oxa::StreamingManager::GetSingletonInstanceFast())
            streaming->Remove(io.m_Request);
        delete io.m_Request;
        // Makes a second Close harmless.
        io.m_Request = nullptr;
    }
    Unlock(io);
}

} // namespace VideoStreamIO

} // namespace tavik
