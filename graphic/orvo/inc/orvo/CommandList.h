#pragma once

#include <orvo/Command.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/RefCounted.h>
#include <base/RefPtr.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace orvo {

// The compiled form of a command list: the implementations in execution
// order. Replay is a flat loop of virtual calls, unless the back end replays
// the list its own way (SetReplay).
class CommandListImp : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static CommandListImp* Create() { return new CommandListImp; }

    CommandListImp(const CommandListImp&) = delete;
    CommandListImp& operator=(const CommandListImp&) = delete;
    ~CommandListImp() override = default;

    // The back end reads the list again once it changed.
    void AddCommandImp(CommandImp* imp)
    {
        m_imps.emplace_back(imp);
        std::fill(std::begin(m_record), std::end(m_record), static_cast<unsigned char>(0));
    }
    // Adds what a replay reads: the object, the implementations' table and
    // what each implementation reads.
    void AddReplayReads(ReplayReads& reads) const
    {
        reads.Add(this, sizeof(*this));
        reads.Add(m_imps.data(), m_imps.size() * sizeof(m_imps[0]));
        for (const oxa::RefPtr<CommandImp>& imp : m_imps)
            imp->AddReplayReads(reads);
    }
    void Execute(orvo_api::Device* device)
    {
        if (ms_replay && ms_replay(*this, device))
            return;
        const std::size_t count = m_imps.size();
        for (std::size_t i = 0; i < count; ++i)
            m_imps[i]->Execute(device);
    }
    std::size_t GetCommandImpCount() const { return m_imps.size(); }
    CommandImp* GetCommandImp(std::size_t index) const { return m_imps[index].Get(); }

    // A back end may replay a list its own way: the replay makes the calls
    // the implementations' Execute would, in order, or returns false and the
    // implementations run. It keeps what it derives from the list (which
    // implementations it holds) in the list's record, zeroed until then,
    // which lies in the list's own lines and is read ahead with them.
    using Replay = bool (*)(CommandListImp& list, orvo_api::Device* device);
    static void SetReplay(Replay replay) { ms_replay = replay; }
    static constexpr std::size_t kRecordBytes = 16;
    unsigned char* GetRecord() { return m_record; }

private:
    CommandListImp() = default;

    static inline Replay ms_replay = nullptr;

    // In the engine's allocator, beside the implementations: a replay reads
    // the table of every list it draws.
    oxa::Vector<oxa::RefPtr<CommandImp>> m_imps;
    alignas(8) unsigned char m_record[kRecordBytes] = {};
};

// What an effect recorded for one render task, in recording order. Any
// change drops the compiled form; the next draw rebuilds it.
class CommandList : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static CommandList* Create() { return new CommandList; }

    CommandList(const CommandList&) = delete;
    CommandList& operator=(const CommandList&) = delete;
    ~CommandList() override = default;

    void AddCommand(Command* command);
    // Nothing to drop on an empty list but the compiled form.
    void RemoveLastCommand();
    // Drops every command and the compiled form; the list is reused.
    void Clear();
    // Builds the compiled form: one implementation per command.
    void Compile();
    CommandListImp* GetImp() const { return m_compiled.Get(); }

    std::size_t GetCommandCount() const { return m_commands.size(); }
    Command* GetCommand(std::size_t index) const { return m_commands[index].Get(); }

    // Starts the reads of a replay of the compiled form, as gathered when it
    // was built; nothing while there is none.
    void PrefetchReplay() const { m_reads.Prefetch(); }
    const ReplayReads& GetReplayReads() const { return m_reads; }
    // Adds what a replay of the compiled form reads: the list's own line,
    // then the lines gathered when the compiled form was built.
    void AddReplayReads(ReplayReads& reads) const
    {
        reads.Add(&m_compiled, sizeof(m_compiled));
        for (uint32_t i = 0; i < m_reads.GetCount(); ++i)
            reads.Add(m_reads.GetLine(i));
    }
    // Compiles when needed, then replays on `device`.
    void Execute(orvo_api::Device* device)
    {
        if (!m_compiled)
            Compile();
        m_compiled->Execute(device);
    }

private:
    CommandList() = default;

    void DropCompiled();

    std::vector<oxa::RefPtr<Command>> m_commands;
    oxa::RefPtr<CommandListImp> m_compiled;
    ReplayReads m_reads;
};

} // namespace orvo
