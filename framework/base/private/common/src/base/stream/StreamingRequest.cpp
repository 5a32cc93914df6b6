/*
 * Streams a byte range of a file at a set data rate through a StreamingBuffer. The path overloads
 * of Create open the file, and every overload ends in the one that builds the request and seeks to
 * the offset. Repeated calls to Execute then turn elapsed time into a byte target and have Read
 * refill the buffer, while Copy hands the buffered bytes to the consumer. Progress, failure state
 * and buffer contents are shared between callers and guarded by m_Lock.
 */
#include <base/StreamingRequest.h>

#include <base/File.h>
#include <base/FileManager.h>
#include <base/StreamingBuffer.h>

#include <algorithm>
#include <memory>

namespace oxa {

StreamingRequest* StreamingRequest::Create(const char* path, uint32_t dataRate)
{
    // The data rate doubles as the buffer size, so the buffer holds what 1000 units of Execute
    // time deliver.
    return Create(path, dataRate, dataRate);
}

StreamingRequest* StreamingRequest::Create(const char* path, uint32_t dataRate, uint32_t bufferSize)
{
    return Create(path, dataRate, bufferSize, 0);
}

StreamingRequest* StreamingRequest::Create(const char* path, uint32_t dataRate, uint32_t bufferSize,
                                           uint32_t offset)
{
    File* file = FileManager::Instance().OpenFile(path, File::ReadAccess | File::OpenExisting);
    if (!file)
        return nullptr;
    const uint64_t size = file->GetFileSize();
    // The length runs from the offset to the end of the file, cut to 32 bits: size 1000 and offset
    // 200 give 800. The comparison comes first because size - offset is unsigned and would wrap
    // for an offset past the end; such a request gets length 0 and is done from the start.
    const uint32_t length = offset < size ? static_cast<uint32_t>(std::min<uint64_t>(size - offset, 0xFFFFFFFFu)) : 0;
    return Create(file, dataRate, bufferSize, offset, length, true);
}

StreamingRequest* StreamingRequest::Create(const char* path, uint32_t dataRate, uint32_t bufferSize,
                                           uint32_t offset, uint32_t length)
{
    File* file = FileManager::Instance().OpenFile(path, File::ReadAccess | File::OpenExisting);
    if (!file)
        return nullptr;
    // The caller's length is not compared with the file size here; Read ends the request early
    // when the file turns out shorter.
    return Create(file, dataRate, bufferSize, offset, length, true);
}

StreamingRequest* StreamingRequest::Create(File* file, uint32_t dataRate)
{
    return Create(file, dataRate, dataRate);
}

StreamingRequest* StreamingRequest::Create(File* file, uint32_t dataRate, uint32_t bufferSize)
{
    return Create(file, dataRate, bufferSize, 0);
}

StreamingRequest* StreamingRequest::Create(File* file, uint32_t dataRate, uint32_t bufferSize, uint32_t offset)
{
    if (!file)
        return nullptr;
    const uint64_t size = file->GetFileSize();
    const uint32_t length = offset < size ? static_cast<uint32_t>(std::min<uint64_t>(size - offset, 0xFFFFFFFFu)) : 0;
    // The overloads without an ownsFile parameter pass true, so the request takes over the file
    // and deletes it in its destructor.
    return Create(file, dataRate, bufferSize, offset, length, true);
}

StreamingRequest* StreamingRequest::Create(File* file, uint32_t dataRate, uint32_t bufferSize, uint32_t offset,
                                           uint32_t length)
{
    return Create(file, dataRate, bufferSize, offset, length, true);
}

// With ownsFile false the caller keeps the file and must keep it alive as long as the request,
// which reads through the bare pointer.
StreamingRequest* StreamingRequest::Create(File* file, uint32_t dataRate, uint32_t bufferSize, uint32_t offset,
                                           uint32_t length, bool ownsFile)
{
    if (!file)
        return nullptr;
    StreamingRequest* request = new StreamingRequest(file, dataRate, bufferSize, length, ownsFile);
    if (!request) {
        if (ownsFile)
            delete file;
        return nullptr;
    }
    // A file that cannot seek is read from its current position, whatever the offset.
    if (file->IsSeekSupported()) {
        try {
            file->Seek(File::SeekFromStart, offset);
        } catch (...) {
            // Deleting the request also deletes the file if it is owned, so the caller must not
            // use an owned file after this exception.
            delete request;
            throw;
        }
    }
    return request;
}

StreamingRequest::StreamingRequest(File* file, uint32_t dataRate, uint32_t bufferSize, uint32_t length,
                                   bool ownsFile)
    : m_File(file), m_OwnsFile(ownsFile), m_Length(length), m_DataRate(dataRate), m_Remaining(length),
      m_BufferSize(bufferSize), m_Buffer(StreamingBuffer::Create(bufferSize))
{
}

StreamingRequest::~StreamingRequest()
{
    delete m_Buffer;
    m_Buffer = nullptr;
    // A borrowed file is left open for its owner.
    if (m_OwnsFile)
        delete m_File;
    m_File = nullptr;
}

uint32_t StreamingRequest::BufferSize() const { return m_Buffer ? m_Buffer->Size() : 0; }

// Done means that nothing is left to fetch from the file; the buffer may still hold bytes for
// Copy. It is also true after Fail, so HasFailed tells the two endings apart.
bool StreamingRequest::IsDone()
{
    ScopedLock lock(m_Lock);
    return m_Remaining == 0;
}

bool StreamingRequest::HasFailed()
{
    ScopedLock lock(m_Lock);
    return m_Failed;
}

uint32_t StreamingRequest::DataAvailable()
{
    ScopedLock lock(m_Lock);
    return m_Buffer ? m_Buffer->DataAvailable() : 0;
}

uint32_t StreamingRequest::Elapsed()
{
    ScopedLock lock(m_Lock);
    return m_Elapsed;
}

uint32_t StreamingRequest::BytesRead()
{
    ScopedLock lock(m_Lock);
    return m_BytesRead;
}

uint32_t StreamingRequest::Copy(void* destination, uint32_t n)
{
    ScopedLock lock(m_Lock);
    return m_Buffer ? m_Buffer->Copy(destination, n) : 0;
}

// Fetches one portion from the file, where target is the total number of bytes that should have
// been read by now. The portion is the shortfall, limited to half the data rate: at rate 48000
// with target 40000 and 10000 bytes read, the shortfall of 30000 is cut to 24000.
void StreamingRequest::Read(int32_t target)
{
    ScopedLock lock(m_Lock);
    if (!m_Buffer || m_Remaining == 0 || m_Buffer->IsFull())
        return;
    int64_t amount = int64_t(target) - int64_t(m_BytesRead);
    if (amount > int64_t(m_DataRate / 2))
        amount = m_DataRate / 2;
    // A request that is level with or ahead of its target still reads a quarter of the rate, 12000
    // bytes at rate 48000, to fill the buffer in advance.
    if (amount <= 0)
        amount = m_DataRate / 4;
    // Keeps m_Remaining from wrapping below zero when it is reduced by the bytes received.
    if (amount > int64_t(m_Remaining))
        amount = m_Remaining;
    const uint32_t got = m_Buffer->Read(*m_File, static_cast<uint32_t>(amount));
    m_BytesRead += got;
    m_Remaining -= got;
    // A file that delivers nothing while the ring has room is shorter than
    // the request said: the request is done rather than asking forever.
    if (got == 0 && amount > 0)
        m_Remaining = 0;
}

void StreamingRequest::Execute(uint32_t share)
{
    // Read takes m_Lock again while it is held here, so the lock must be one that the same thread
    // can take twice.
    ScopedLock lock(m_Lock);
    m_Elapsed += share;
    if (m_Buffer && m_Buffer->DataAvailable() < m_BufferSize && m_Remaining > 0) {
        // The rate counts bytes per 1000 units of share: 48000 with 500 units elapsed makes 24000
        // bytes due. The product is formed in 64 bits, and the result is limited below because
        // Read takes a signed 32-bit target.
        const uint64_t due = uint64_t(m_DataRate) * m_Elapsed / 1000;
        Read(static_cast<int32_t>(std::min<uint64_t>(due, 0x7FFFFFFF)));
    }
}

void StreamingRequest::Fail()
{
    ScopedLock lock(m_Lock);
    // Clearing the remainder makes later Execute and Read calls do nothing.
    m_Remaining = 0;
    m_Failed = true;
}

void StreamingRequest::Reset(uint32_t offset)
{
    ScopedLock lock(m_Lock);
    const uint64_t size = m_File->GetFileSize();
    m_Elapsed = 0;
    m_BytesRead = 0;
    m_Failed = false;
    m_Length = static_cast<uint32_t>(std::min<uint64_t>(size, 0xFFFFFFFFu));
    m_Remaining = offset < size ? static_cast<uint32_t>(std::min<uint64_t>(size - offset, 0xFFFFFFFFu)) : 0;
    // Bytes buffered from the old position must go, or Copy would deliver them ahead of those from
    // the new offset.
    if (m_Buffer)
        m_Buffer->Reset();
    m_File->Seek(File::SeekFromStart, offset);
}

} // namespace oxa
