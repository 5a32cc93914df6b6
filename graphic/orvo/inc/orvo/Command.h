#pragma once

#include <orvo_base/Resource.h>

#include <base/AllocationOperators.h>
#include <base/DescArg.h>
#include <base/RefCounted.h>
#include <base/RefPtr.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace orvo_api {
class Device;
class CommandStage;
class CommandRender;
class CommandVertexShader;
class CommandLight;
} // namespace orvo_api

namespace orvo {

class RenderTask;

// The memory a replay of a compiled command list is about to read, as the
// lines it covers, gathered once when the list compiles: asked for all at
// once, the reads of the scattered command objects overlap instead of
// waiting one after the other. The addresses are hints only: one that went
// stale since it was gathered costs a useless read ahead, nothing else.
class ReplayReads {
public:
    static constexpr uint32_t kCapacity = 40;
    static constexpr uint32_t kLineSize = 64;

    // The lines of `bytes` bytes from `address` (nothing for null), as far
    // as the capacity goes; a line taken already is not taken twice. A
    // replay's objects share lines (a command and its draw object, the list
    // and a command): each prefetch of a line already on its way holds one
    // of the few reads a core keeps in flight, and the burst of a task's
    // reads waits on them.
    void Add(const void* address, std::size_t bytes = 1)
    {
        if (!address || bytes == 0)
            return;
        std::uintptr_t line = reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t(kLineSize - 1);
        const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(address) + bytes - 1) & ~std::uintptr_t(kLineSize - 1);
        for (; line <= last && m_count < kCapacity; line += kLineSize) {
            const void* const lineAddress = reinterpret_cast<const void*>(line);
            if (std::find(m_lines, m_lines + m_count, lineAddress) == m_lines + m_count)
                m_lines[m_count++] = lineAddress;
        }
    }
    // Starts the reads, into the first level cache even for memory read a
    // while ahead of its use: a task's reads are a few kilobytes at most,
    // and some processors drop prefetches aimed at the second level only
    // now and then, which left a frame of many small draws waiting on the
    // reads it had started. They are asked for as read once: a replay reads
    // its lines once a frame, and a frame of many small draws reads far more
    // of them than the caches hold, so kept as recently used they would only
    // push out the lines every draw reads (the driver's, the device's and
    // the scene's own).
    void Prefetch() const
    {
        for (uint32_t i = 0; i < m_count; ++i)
            __builtin_prefetch(m_lines[i], 0, 0);
    }
    uint32_t GetCount() const { return m_count; }
    // The first line of each span added, in order; `index` below GetCount().
    const void* GetLine(uint32_t index) const { return m_lines[index]; }
    void Clear() { m_count = 0; }

private:
    uint32_t m_count = 0;
    const void* m_lines[kCapacity] = {};
};

// The back end's half of a recorded command: it knows how to apply itself to
// the platform device. Replaying a command list calls Execute of each
// implementation in order.
class CommandImp : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    CommandImp& operator=(const CommandImp&) = delete;
    ~CommandImp() override = default;

    virtual void Execute(orvo_api::Device* device) = 0;
    // A copy of the implementation, or null when the class makes none.
    virtual CommandImp* Clone(EnumCloneType kind) const;
    // Adds what Execute reads: by default the object's first line; classes
    // add their whole object and what they point to.
    virtual void AddReplayReads(ReplayReads& reads) const;

protected:
    CommandImp() = default;
    // For Clone: a copy starts with no references.
    CommandImp(const CommandImp&) = default;
};

// The core's half of a recorded command: it owns one implementation, set by
// the subclass's constructor and never changed afterwards.
class Command : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    ~Command() override = default;

    CommandImp* GetImp() const { return m_imp.Get(); }

protected:
    explicit Command(CommandImp* imp) : m_imp(imp) {}

private:
    oxa::RefPtr<CommandImp> m_imp;
};

// A texture stage.
class CommandStage : public Command {
public:
    explicit CommandStage(uint32_t stage);
    orvo_api::CommandStage* GetStage() const;
};

// Output blending, then the draw of the bound primitive.
class CommandRender : public Command {
public:
    CommandRender();
    orvo_api::CommandRender* GetRender() const;
};

// The vertex processing of a pass. Its embedded slot follows a skinned
// render task's updates, copying the task's bone matrices into the palette.
class CommandVertexShader : public Command {
public:
    using TaskSlot = oxa::DescArg1<void, RenderTask*>::FunctionMember<CommandVertexShader>;

    CommandVertexShader();
    ~CommandVertexShader() override { m_taskSlot.Disconnect(); }
    orvo_api::CommandVertexShader* GetVertexShader() const;

    // Unbound until the compiler connects it to a skinned task.
    TaskSlot& GetTaskSlot() { return m_taskSlot; }
    // Copies `task`'s skinning matrices into the palette when every bone of
    // the task is connected.
    void SetSkinningMatrices(RenderTask* task);

private:
    TaskSlot m_taskSlot;
};

// Holds a render-state push or pop implementation made by the back end.
class CommandPushPopHolder : public Command {
public:
    explicit CommandPushPopHolder(CommandImp* imp) : Command(imp) {}
};

// A light, made on first request by the light.
class CommandLight : public Command {
public:
    explicit CommandLight(uint32_t lightType);
    orvo_api::CommandLight* GetLight() const;
};

} // namespace orvo
