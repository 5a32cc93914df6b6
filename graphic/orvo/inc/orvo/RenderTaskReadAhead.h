#pragma once

#include <orvo/Command.h>

#include <base/ContainerAllocator.h>

#include <cstddef>
#include <cstdint>

namespace orvo {

class RenderTask;

// Reads a camera's next render task ahead while the current one draws.
//
// A scene hands its tasks to a camera in much the same order frame after
// frame, and each task's objects (the task, its command list, the compiled
// commands and what they point to) lie far apart in memory: drawing many
// small tasks waits on their reads one task after the other. The camera
// keeps the order of the tasks it drew and, for a task drawn in the same
// place twice, the memory it read; when a task comes again in its place, the
// reads of the task that followed it last time start, so that they arrive
// while this one draws.
//
// A frame is what the camera draws between two ends of rendering of its
// device. The recorded addresses are only ever prefetched, never read
// through: a task destroyed since costs a useless read ahead, nothing else.
// A frame in another order only loses the read ahead where it differs.
class RenderTaskReadAhead {
public:
    // The tasks a camera keeps the order of; the tasks past it in a frame
    // draw without reading ahead.
    static constexpr std::size_t kMaxTasks = 16384;

    // Tells that `task` is drawn now: starts the reads of the task that
    // followed it when it was last drawn. The next task drawn is taken as
    // its follower. True when the last call started the reads of `task`.
    bool Draw(const RenderTask& task);
    // After `task` (the one given to the last Draw) was drawn: records what
    // it read, once its commands compiled.
    void Drawn(const RenderTask& task);
    // The frame ended: the next task drawn is the first of the next one.
    void EndFrame() { m_next = 0; }

    // The number of tasks whose order is kept.
    std::size_t GetTaskCount() const { return m_entries.size(); }
    // The lines started by the last Draw; for the tests.
    uint32_t GetLastPrefetchCount() const { return m_lastPrefetchCount; }

private:
    struct Entry {
        const void* task = nullptr;
        // Whether the reads were taken, and the list and compiled form they
        // were taken with: they are taken again once either changed.
        bool taken = false;
        const void* list = nullptr;
        const void* compiled = nullptr;
        ReplayReads reads;
    };

    oxa::Vector<Entry> m_entries;
    // The place of the next task in the kept order.
    std::size_t m_next = 0;
    uint32_t m_lastPrefetchCount = 0;
    // The task whose reads the last Draw started.
    const void* m_started = nullptr;
};

} // namespace orvo
