/*
 * Streams parts of files to the sound engine through one ring buffer per running request. Creating
 * a stream opens its file and gives out the record's address as handle; starting it replaces any
 * earlier request with one for the wanted range and adds that to the streaming manager.
 * Synchronising copies bytes out, reads on the calling thread when the ring holds too little, and
 * counts what was handed over until the started length is reached.
 */
#include "LiveHandles.h"
#include "PathText.h"
#include "StreamRecord.h"

#include <ozm_sibbe_ext/SndSystem.h>

#include <base/FileManager.h>
#include <base/StreamingManager.h>

#include <algorithm>
#include <cstdio>

namespace sibbe_ext {

void StreamRecord::StopRequest()
{
    if (!request)
        return;
    // The manager must let go of the request before it is deleted, or it would keep a pointer to
    // freed memory.
    if (oxa::StreamingManager* streaming = oxa::StreamingManager::GetSingletonInstanceFast())
        streaming->Remove(request);
    delete request;
    // Cleared so that a later stop, or the record's destructor, does not delete it twice.
    request = nullptr;
}

namespace {

// The one negative size that is accepted; it selects kDefaultBufferSize.
constexpr int32_t kDefaultBufferRequest = -2;
constexpr uint32_t kDefaultBufferSize = 102400;
constexpr int32_t kReadAhead = 0x10000;
constexpr int32_t kStreamErrorNumber = 14;

LiveHandles<StreamRecord>& Streams()
{
    static LiveHandles<StreamRecord> streams;
    return streams;
}

// Tops the ring up on the calling thread. A read error must not cross into
// the engine: the ring simply gets nothing, which the caller sees.
void ReadAhead(oxa::StreamingRequest& request)
{
    try {
        request.Read(kReadAhead);
    } catch (...) {
    }
}

void ReportShortStream(const StreamRecord& record)
{
    char message[512];
    // A long file name is cut at the end of the buffer, and the numbers after it are then lost.
    std::snprintf(message, sizeof(message), "Stream of %s stopped after %u of %u bytes (offset %u).",
                  record.file->GetFileName(), record.consumed, record.length, record.start);
    SND_fn_vDisplayError(kStreamErrorNumber, message);
}

int32_t Deliver(uint32_t total, uint32_t* delivered, int32_t result)
{
    // The count is optional for the caller and is written for short results too.
    if (delivered)
        *delivered = total;
    return result;
}

} // namespace
} // namespace sibbe_ext

using sibbe_ext::StreamRecord;
using sibbe_ext::Streams;

extern "C" {

int32_t SND_fn_bInitStreamAsyncSnd(int32_t, int32_t) { return 1; }

void SND_fn_vDesInitStreamAsyncSnd(void) {}

SND_tdhSndStreamHandle SND_fn_hCreateStreamAsyncSnd(char* path, int32_t bufferSize)
{
    // A ring of no or negative size could never deliver (and a negative size
    // read as unsigned would ask for gigabytes): such streams are refused.
    if (!path || (bufferSize <= 0 && bufferSize != sibbe_ext::kDefaultBufferRequest))
        return SND_kInvalidHandle;
    sibbe_ext::LowerCaseInPlace(path);
    oxa::FileManager* manager = oxa::FileManager::GetSingletonInstance();
    if (!manager)
        return SND_kInvalidHandle;
    oxa::File* file = nullptr;
    try {
        file = manager->OpenFile(path, oxa::File::ReadAccess | oxa::File::OpenExisting);
    } catch (...) {
        return SND_kInvalidHandle;
    }
    if (!file)
        return SND_kInvalidHandle;
    const uint32_t ring =
        bufferSize == sibbe_ext::kDefaultBufferRequest ? sibbe_ext::kDefaultBufferSize : uint32_t(bufferSize);
    StreamRecord* record = new StreamRecord(file, ring);
    if (!record) {
        // Without a record nobody owns the file yet; once built, the record's unique_ptr does.
        delete file;
        return SND_kInvalidHandle;
    }
    return Streams().Insert(record);
}

void SND_fn_vStartStreamAsyncSnd(SND_tdhSndStreamHandle handle, uint32_t offset, uint32_t length)
{
    StreamRecord* record = Streams().Find(handle);
    if (!record || !record->file)
        return;
    const uint64_t size = record->file->GetFileSize();
    // An offset past the end leaves an earlier request and its counters as they were. An offset
    // equal to the size goes on with a length of 0.
    if (size < offset)
        return;
    // For a file of 1000 bytes, offset 900 and length 500 become a length of 100. The result never
    // exceeds the length passed in, so the cast loses nothing.
    length = static_cast<uint32_t>(std::min<uint64_t>(length, size - offset));
    // A request still running from an earlier start would be lost otherwise.
    record->StopRequest();
    record->consumed = 0;
    record->start = offset;
    record->length = length;
    try {
        record->request = oxa::StreamingRequest::Create(record->file.get(), record->bufferSize, record->bufferSize,
                                                        offset, length, false);
    } catch (...) {
        record->request = nullptr;
    }
    // The counters already describe the new start, but without a request a synchronisation that
    // asks for bytes answers SND_kStreamSyncUnusable.
    if (!record->request)
        return;
    oxa::StreamingManager* streaming = oxa::StreamingManager::GetSingletonInstance();
    // Without a manager the stream still works, as synchronising reads on its own thread.
    if (streaming)
        streaming->Add(record->request);
    if (length > 0)
        sibbe_ext::ReadAhead(*record->request);
}

int32_t SND_fn_eSynchStreamAsyncSnd(SND_tdhSndStreamHandle handle, uint32_t size, void* buffer, uint32_t* delivered)
{
    StreamRecord* record = Streams().Find(handle);
    if (!record || !record->file)
        return SND_kStreamSyncUnusable;
    // A size of 0 copies nothing and only asks: 1 when all bytes of the last start were handed
    // over and the ring is empty, otherwise 0.
    if (size == 0) {
        const bool drained = !record->request || record->request->DataAvailable() == 0;
        return record->consumed == record->length && drained ? 1 : 0;
    }
    if (!record->request || !buffer)
        return SND_kStreamSyncUnusable;

    oxa::StreamingRequest& request = *record->request;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    uint32_t total = 0;
    // Reads run on this thread (the worker may fill the ring as well), so
    // every pass either copies bytes or follows a read that brought none:
    // then the stream can deliver no more and the loop ends rather than spin.
    bool justRead = false;
    if (request.DataAvailable() < size) {
        sibbe_ext::ReadAhead(request);
        justRead = true;
    }
    for (;;) {
        // Copy may bring less than asked; the next pass goes on behind the bytes already written.
        const uint32_t got = request.Copy(out + total, size - total);
        record->consumed += got;
        total += got;
        // Tested before the full buffer, so the call that takes the last bytes does not answer
        // pending. With a length of 100000 and calls of 65536, the first is pending and the second
        // delivers 34464, which is short; with a length of 131072 the second fills its buffer and
        // answers ended.
        if (record->consumed >= record->length) {
            // This deletes what the local reference names, so request must not be used after it.
            record->StopRequest();
            return sibbe_ext::Deliver(total, delivered, total == size ? SND_kStreamSyncEnded : SND_kStreamSyncShort);
        }
        if (total >= size)
            return sibbe_ext::Deliver(total, delivered, SND_kStreamSyncPending);
        // The request is kept here, so a later call can try to read on.
        if (got == 0 && (justRead || request.IsDone())) {
            sibbe_ext::ReportShortStream(*record);
            return sibbe_ext::Deliver(total, delivered, SND_kStreamSyncShort);
        }
        sibbe_ext::ReadAhead(request);
        justRead = true;
    }
}

int32_t SND_fn_bIsLastStreamAsyncDoneSnd(SND_tdhSndStreamHandle handle)
{
    StreamRecord* record = Streams().Find(handle);
    // A stream that was not started, failed to start or was delivered to its end has no request
    // and counts as done.
    if (!record || !record->request)
        return 1;
    return record->request->IsDone() ? 1 : 0;
}

void SND_fn_vAbortLastStreamAsyncSnd(SND_tdhSndStreamHandle handle)
{
    StreamRecord* record = Streams().Find(handle);
    if (!record || !record->request)
        return;
    // The request is taken off the manager but not deleted: the record keeps it and its consumed
    // count until the stream is delivered to its end, started again or destroyed.
    if (oxa::StreamingManager* streaming = oxa::StreamingManager::GetSingletonInstanceFast())
        streaming->Remove(record->request);
}

// The handle leaves the set first, so later lookups refuse it. The record's destructor then stops
// the request before its file member is deleted, since the request was created on that file.
void SND_fn_vDestroyStreamAsyncSnd(SND_tdhSndStreamHandle handle) { delete Streams().Remove(handle); }

} // extern "C"
