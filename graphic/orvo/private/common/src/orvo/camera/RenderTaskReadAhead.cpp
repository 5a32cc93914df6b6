#include <orvo/RenderTaskReadAhead.h>

#include <orvo/RenderTask.h>

#include <algorithm>

namespace orvo {

namespace {

// Starts reading the lines of `bytes` bytes from `address` into the second
// level: the task they belong to comes after the current one, which is not to
// be pushed out of the first.
void PrefetchSpan(const void* address, std::size_t bytes)
{
    const char* line = reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(address) &
                                                     ~std::uintptr_t(ReplayReads::kLineSize - 1));
    const char* end = static_cast<const char*>(address) + bytes;
    for (; line < end; line += ReplayReads::kLineSize)
        __builtin_prefetch(line, 0, 2);
}

} // namespace

void RenderTaskReadAhead::Prefetch(const Entry& entry)
{
    PrefetchSpan(entry.task, sizeof(RenderTask));
    if (entry.list)
        PrefetchSpan(entry.list, sizeof(CommandList));
    for (uint32_t i = 0; i < entry.count; ++i)
        __builtin_prefetch(entry.lines[i], 0, 2);
    m_lastPrefetchCount = entry.count;
}

void RenderTaskReadAhead::Draw(const RenderTask& task)
{
    m_lastPrefetchCount = 0;
    if (m_next >= m_entries.size() || m_entries[m_next].task != &task) {
        // Past the kept order (frames the device does not end): a task that
        // starts it starts it again. Otherwise this frame's order replaces
        // the kept one from here on.
        if (m_next < m_entries.size() || m_entries.empty() || m_entries[0].task != &task)
            return;
        m_next = 0;
    }
    if (m_next + 1 < m_entries.size())
        Prefetch(m_entries[m_next + 1]);
}

void RenderTaskReadAhead::Drawn(const RenderTask& task)
{
    const std::size_t place = m_next++;
    if (place >= kMaxTasks)
        return;
    if (place == m_entries.size())
        m_entries.emplace_back();
    Entry& entry = m_entries[place];
    const CommandList* list = task.GetCommandList();
    const CommandListImp* compiled = list ? list->GetImp() : nullptr;
    if (entry.task == &task && entry.list == list && entry.compiled == compiled)
        return;
    entry.task = &task;
    entry.list = list;
    entry.compiled = compiled;
    entry.count = 0;
    if (compiled) {
        const ReplayReads& reads = list->GetReplayReads();
        entry.count = std::min(reads.GetCount(), kCommandLines);
        for (uint32_t i = 0; i < entry.count; ++i)
            entry.lines[i] = reads.GetLine(i);
    }
}

} // namespace orvo
