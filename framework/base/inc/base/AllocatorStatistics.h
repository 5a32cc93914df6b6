#pragma once

#include <cinttypes>
#include <cstdint>

namespace oxa {

class OutputStream;

// A marker of an allocator's counters at one moment. Dumps take a "from" and
// a "to" marker; no allocator of the library filters by them yet.
struct AllocatorStatMarker {
    AllocatorStatMarker() = default;
    explicit AllocatorStatMarker(uint32_t value) : m_Value(value) {}
    uint32_t m_Value = 0;
};

// The ten usage counters of an allocator. Raising a current counter raises
// its peak with it; FreeAll zeroes the current counters and keeps the peaks.
struct AllocatorUsageRecord {
    uint32_t peakFullPages = 0;
    uint32_t peakPages = 0;
    uint32_t peakAllocations = 0;
    uint32_t peakRequestedBytes = 0;
    uint32_t peakUsedBytes = 0;
    uint32_t fullPages = 0;
    uint32_t pages = 0;
    uint32_t allocations = 0;
    uint32_t requestedBytes = 0;
    uint32_t usedBytes = 0;

    static void Raise(uint32_t& current, uint32_t& peak, uint32_t amount)
    {
        current += amount;
        if (current > peak)
            peak = current;
    }
    void AddFullPages(uint32_t n) { Raise(fullPages, peakFullPages, n); }
    void AddPages(uint32_t n) { Raise(pages, peakPages, n); }
    void AddAllocation(uint32_t requested, uint32_t used)
    {
        Raise(allocations, peakAllocations, 1);
        Raise(requestedBytes, peakRequestedBytes, requested);
        Raise(usedBytes, peakUsedBytes, used);
    }
    // Changes the requested bytes by a signed amount (an in-place
    // reallocation), raising the peak when they grow.
    void AdjustRequested(int64_t delta)
    {
        requestedBytes = static_cast<uint32_t>(requestedBytes + delta);
        if (requestedBytes > peakRequestedBytes)
            peakRequestedBytes = requestedBytes;
    }
    void ClearCurrent() { fullPages = pages = allocations = requestedBytes = usedBytes = 0; }
};

// The page manager's six counters, also kept per metapage.
struct PageManagerUsageRecord {
    uint32_t osPages = 0;
    uint32_t usedPages = 0;
    uint32_t requests = 0;
    uint32_t peakOsPages = 0;
    uint32_t peakUsedPages = 0;
    uint32_t peakRequests = 0;

    void AddOsPages(uint32_t n) { AllocatorUsageRecord::Raise(osPages, peakOsPages, n); }
    void AddUsed(uint32_t pages)
    {
        AllocatorUsageRecord::Raise(usedPages, peakUsedPages, pages);
        AllocatorUsageRecord::Raise(requests, peakRequests, 1);
    }
    void RemoveUsed(uint32_t pages)
    {
        usedPages -= pages;
        requests -= 1;
    }
};

// Addresses in dumps: at least eight hexadecimal digits, all of a 64-bit one.
#define OXA_DUMP_ADDRESS "0x%08" PRIXPTR

// Flag bits of DumpStatistics.
enum AllocatorDumpFlags : uint32_t {
    kDumpUsage = 0x01,
    kDumpBlocks = 0x02,
    kDumpTags = 0x04,
    kDumpFreeLists = 0x08,
    kDumpMetapageRows = 0x10,
    kDumpNothingFromHybrid = 0x20,
};

} // namespace oxa

namespace oxa {

// Where statistics dumps write: each line is formatted into a 2048-byte
// buffer (a longer text is cut to its first 2047 characters) and handed to
// Write; an empty text writes nothing.
class StatisticsWriter {
public:
    static constexpr uint32_t kLineBufferSize = 2048;

    virtual ~StatisticsWriter() = default;

    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A usage table row: a name column and the ten counters, pages also as bytes.
    void PrintUsageHeading(const char* name);
    void PrintUsageRow(const char* name, const AllocatorUsageRecord& usage);

    virtual void Write(const char* text, uint32_t length) = 0;
    virtual void Flush() {}
};

// Writes to an output stream; a null stream means the debugger output.
class StreamStatisticsWriter : public StatisticsWriter {
public:
    explicit StreamStatisticsWriter(OutputStream* stream);
    void Write(const char* text, uint32_t length) override;
    void Flush() override;

private:
    OutputStream* m_Stream;
};

} // namespace oxa
