#pragma once

#include <base/AllocationOperators.h>
#include <base/File.h>
#include <base/StreamingRequest.h>

#include <cstdint>
#include <memory>

namespace sibbe_ext {

// One stream of the engine: the file it reads and the streaming request that
// serves the part of it started last. The record's address is the stream
// handle.
struct StreamRecord {
    OXA_GENERAL_ALLOCATION_OPERATORS

    explicit StreamRecord(oxa::File* streamed, uint32_t ringSize) : file(streamed), bufferSize(ringSize) {}
    ~StreamRecord() { StopRequest(); }
    StreamRecord(const StreamRecord&) = delete;
    StreamRecord& operator=(const StreamRecord&) = delete;

    // Takes the request off the streaming worker and deletes it.
    void StopRequest();

    std::unique_ptr<oxa::File> file;
    oxa::StreamingRequest* request = nullptr;  // owned; null when none runs
    uint32_t consumed = 0;                     // bytes handed to the engine since the last start
    uint32_t start = 0;
    uint32_t length = 0;                       // bytes asked for by the last start
    uint32_t bufferSize;                       // ring size given to the requests
};

} // namespace sibbe_ext
