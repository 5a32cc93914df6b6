/*
 * Formats allocator and page manager statistics as text tables and sends them to a stream.
 * StatisticsWriter builds each text in a line buffer and hands it to the virtual Write;
 * StreamStatisticsWriter passes it on to the given stream, else the default debugger stream, else
 * stderr. The page manager's dump takes its lock, then prints usage rows and page listings as the
 * flags ask, walking the metapages of the free set and then of the full set.
 */
#include <base/Allocator.h>
#include <base/AllocatorStatistics.h>
#include <base/DebuggerStream.h>
#include <base/PageManager.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace oxa {

void StatisticsWriter::Print(const char* format, ...)
{
    char line[kLineBufferSize];
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf returns the length the whole text needs, even when it was cut, or a negative value
    // on error. A text of 3000 characters thus gives 3000, and the write below must limit the
    // length itself.
    const int length = std::vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    if (length <= 0)
        return;
    // A text too long for the buffer is cut to its first 2047 characters.
    Write(line, length < int(kLineBufferSize) ? uint32_t(length) : kLineBufferSize - 1);
}

void StatisticsWriter::PrintUsageHeading(const char* name)
{
    // Names shorter than 15 characters are padded to keep the columns aligned; longer ones are cut
    // at 63 by this buffer.
    char column[64];
    std::snprintf(column, sizeof(column), "%-15s", name ? name : "");
    Print("%s\t%15s\t%15s\t%15s\t%15s\t%15s\t%20s\t%15s\t%15s\t%15s\t%15s\t%15s\t%20s\r\n", column, "Curr. nbr alloc",
          "Curr. req size", "Curr. used size", "Curr. nbr pages", "Curr page size", "Curr. nbr pages full",
          "Peak nbr alloc", "Peak req size", "Peak used size", "Peak nbr pages", "Peak page size",
          "Peak nbr pages full");
}

// The column widths and their order repeat those of PrintUsageHeading, so the two formats must
// change together. Page sizes are worked out from the page counts: 3 pages print as 12288 bytes.
void StatisticsWriter::PrintUsageRow(const char* name, const AllocatorUsageRecord& usage)
{
    char column[64];
    std::snprintf(column, sizeof(column), "%-15s", name ? name : "");
    Print("%s\t%15u\t%15u\t%15u\t%15u\t%15u\t%20u\t%15u\t%15u\t%15u\t%15u\t%15u\t%20u\r\n", column,
          usage.allocations, usage.requestedBytes, usage.usedBytes, usage.pages, usage.pages * 4096u,
          usage.fullPages, usage.peakAllocations, usage.peakRequestedBytes, usage.peakUsedBytes, usage.peakPages,
          usage.peakPages * 4096u, usage.peakFullPages);
}

// The default instance may be null too, so m_Stream is tested again before each use.
StreamStatisticsWriter::StreamStatisticsWriter(OutputStream* stream)
    : m_Stream(stream ? stream : DebuggerStream::GetDefaultInstance())
{
}

void StreamStatisticsWriter::Write(const char* text, uint32_t length)
{
    if (m_Stream)
        m_Stream->Write(text, length);
    else
        std::fwrite(text, 1, length, stderr); // the debugger stream is gone (after exit)
}

void StreamStatisticsWriter::Flush()
{
    if (m_Stream)
        m_Stream->Flush();
}

void BasePageManagerStrategy::DumpStatistics(uint32_t flags, OutputStream* stream)
{
    StreamStatisticsWriter writer(stream);
    DumpStatistics(flags, writer);
}

void BasePageManagerStrategy::DumpUsageRow(StatisticsWriter& writer, const char* name,
                                           const PageManagerUsageRecord& usage)
{
    // The widths match the "Desc" heading printed by DumpStatistics, including the missing tab
    // between the fifth and sixth numbers.
    writer.Print("%-20s\t%18u\t%20u\t%18u\t%18u\t%20u%18u\t\r\n", name, usage.requests, usage.usedPages,
                 usage.osPages, usage.peakRequests, usage.peakUsedPages, usage.peakOsPages);
}

void BasePageManagerStrategy::DumpMetapage(StatisticsWriter& writer, uint32_t flags, Metapage* metapage)
{
    // A listing needs both its flag and something to list, so a metapage with neither prints no
    // heading.
    const bool listUsed = (flags & kDumpBlocks) && metapage->usedPages;
    const bool listFree = (flags & kDumpFreeLists) && metapage->freeRuns.GetCount();
    if (!listUsed && !listFree)
        return;
    // Ranges are printed half-open, as [start, end[: the end is the first address after the range.
    writer.Print("\r\nMetapage statistics:\r\nAge: %u\tMetapage Range: [" OXA_DUMP_ADDRESS ", " OXA_DUMP_ADDRESS
                 "[\tPages used: %u\tNbr of pages:%u\r\n[%10s, %10s[\t%12s\t%8s\r\n",
                 metapage->age, reinterpret_cast<uintptr_t>(metapage->firstPage),
                 reinterpret_cast<uintptr_t>(metapage->end), metapage->usedPages, metapage->pages, "Start", "End",
                 "Nbr Pages", "Owner");
    if (listUsed) {
        // The stretches between the free runs, page by page: each sequence of
        // pages with one owner makes one line.
        auto listStretch = [&](char* from, char* to) {
            while (from < to) {
                // The top 8 bits of a page's entry hold the slot of its owner. Three pages with
                // owners 3, 3 and 5 give two lines, one of 2 pages and one of 1.
                const uint32_t owner = ReadEntry(from) >> 24;
                char* end = from + PageRange::kPageSize;
                while (end < to && (ReadEntry(end) >> 24) == owner)
                    end += PageRange::kPageSize;
                writer.Print("[" OXA_DUMP_ADDRESS ", " OXA_DUMP_ADDRESS "[\t%12u\t" OXA_DUMP_ADDRESS "\r\n",
                             reinterpret_cast<uintptr_t>(from), reinterpret_cast<uintptr_t>(end),
                             static_cast<uint32_t>((end - from) >> PageRange::kPageShift),
                             reinterpret_cast<uintptr_t>(GetOwnerBySlot(static_cast<uint8_t>(owner))));
                // The next line starts at the page that ended this one, so each round moves on by
                // at least one page.
                from = end;
            }
        };
        char* position = metapage->firstPage;
        // The used stretches are the gaps between free runs, which must come in address order. In
        // a metapage of 10 pages with free runs at pages 2 to 4 and 7 to 9, the stretches are 0 to
        // 1 and 5 to 6.
        for (MemChunkTree::Iterator it = metapage->freeRuns.Begin(); it != metapage->freeRuns.End(); ++it) {
            char* run = static_cast<char*>(it.GetAddress());
            listStretch(position, run);
            position = run + uint64_t(it.GetSize()) * PageRange::kPageSize;
        }
        // What follows the last free run, or the whole metapage when it has none. If a run reaches
        // the end, the stretch is empty and prints nothing.
        listStretch(position, metapage->end);
    }
    if (listFree) {
        uint32_t runs = 0;
        for (MemChunkTree::Iterator it = metapage->freeRuns.Begin(); it != metapage->freeRuns.End(); ++it, ++runs) {
            char* run = static_cast<char*>(it.GetAddress());
            writer.Print("[" OXA_DUMP_ADDRESS ", " OXA_DUMP_ADDRESS "[\t%12u\t  unused\r\n",
                         reinterpret_cast<uintptr_t>(run),
                         reinterpret_cast<uintptr_t>(run + uint64_t(it.GetSize()) * PageRange::kPageSize),
                         it.GetSize());
        }
        writer.Print("Nbr of unused pages nodes: %u\r\n", runs);
    }
}

void BasePageManagerStrategy::DumpStatistics(uint32_t flags, StatisticsWriter& writer)
{
    // Held to the end of the dump, output and flush included, so a slow stream keeps the lock for
    // as long as it writes.
    AllocatorScopedLock guard(m_Lock);
    MetapageSet* sets[] = {&m_FreeSet, &m_FullSet};
    if (flags & kDumpUsage) {
        writer.Print("\r\nDumping memory usage statistics for PageManager\r\n");
        writer.Print("%-20s\t%18s\t%20s\t%18s\t%18s\t%20s%18s\t\r\n", "Desc", "Curr. nbr requests",
                     "Curr. nbr used pages", "Curr nbr OS pages", "Peak nbr requests", "Peak nbr used pages",
                     "Peak nbr OS pages");
        // Rows per metapage come only together with the usage table: their flag has no effect
        // without kDumpUsage.
        if (flags & kDumpMetapageRows) {
            for (MetapageSet* set : sets) {
                for (NativeTreeNode* node = set->byEnd.GetFirst(); node;
                     node = IntrusiveTree<NativeTreeLinks>::Next(node)) {
                    Metapage* metapage = FromEndNode(node);
                    // Room for "meta-", five digits and the terminator. snprintf cuts longer ages,
                    // so 123456 prints as "meta-12345".
                    char name[11];
                    std::snprintf(name, sizeof(name), "meta-%u", metapage->age);
                    DumpUsageRow(writer, name, metapage->usage);
                }
            }
        }
        // The total comes from the manager's own record, not from adding up the rows above, so it
        // prints the same with or without them.
        DumpUsageRow(writer, "Total", m_Usage);
    }
    if (flags & (kDumpBlocks | kDumpFreeLists)) {
        for (MetapageSet* set : sets) {
            for (NativeTreeNode* node = set->byEnd.GetFirst(); node; node = IntrusiveTree<NativeTreeLinks>::Next(node))
                DumpMetapage(writer, flags, FromEndNode(node));
        }
    }
    writer.Flush();
}

} // namespace oxa
