#include <orvo/RenderTaskReadAhead.h>

#include <orvo/RenderTask.h>

namespace orvo {

[[gnu::hot]] bool RenderTaskReadAhead::Draw(const RenderTask& task)
{
    const bool started = m_started == &task;
    m_started = nullptr;
    m_lastPrefetchCount = 0;
    if (m_next >= m_entries.size() || m_entries[m_next].task != &task) [[unlikely]] {
        // Past the kept order (frames the device does not end): a task that
        // starts it starts it again. Otherwise this frame's order replaces
        // the kept one from here on.
        if (m_next < m_entries.size() || m_entries.empty() || m_entries[0].task != &task)
            return started;
        m_next = 0;
    }
    // The kept order itself is read one entry a task, far from what the
    // caches still hold: the entry after the next one is read ahead too, as
    // memory read once, like the tasks' own lines.
    if (m_next + 2 < m_entries.size()) {
        const char* later = reinterpret_cast<const char*>(&m_entries[m_next + 2]);
        for (std::size_t offset = 0; offset < sizeof(Entry); offset += ReplayReads::kLineSize)
            __builtin_prefetch(later + offset, 0, 0);
    }
    if (m_next + 1 < m_entries.size()) {
        const Entry& following = m_entries[m_next + 1];
        following.reads.Prefetch();
        m_lastPrefetchCount = following.reads.GetCount();
        if (following.taken)
            m_started = following.task;
    }
    return started;
}

[[gnu::hot]] void RenderTaskReadAhead::Drawn(const RenderTask& task)
{
    const std::size_t place = m_next++;
    if (place >= kMaxTasks) [[unlikely]]
        return;
    if (place == m_entries.size()) [[unlikely]]
        m_entries.emplace_back();
    Entry& entry = m_entries[place];
    if (entry.task != &task) [[unlikely]] {
        // A new task in the place: its reads are taken when it comes here
        // again, so that a frame in another order each time costs no more
        // than the task's name.
        entry.task = &task;
        entry.taken = false;
        entry.reads.Clear();
        return;
    }
    const CommandList* list = task.GetCommandList();
    const CommandListImp* compiled = list ? list->GetImp() : nullptr;
    if (entry.taken && entry.list == list && entry.compiled == compiled) [[likely]]
        return;
    // The reads are taken again only after the task's commands compiled again.
    entry.taken = true;
    entry.list = list;
    entry.compiled = compiled;
    entry.reads.Clear();
    task.AddDrawReads(entry.reads);
}

} // namespace orvo
