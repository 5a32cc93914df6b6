#include "../command/CommandFile.h"
#include <ozm_aisdk/Warning.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/Engine.h>

#include <ozm_tavik/Context.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ResourceManager.h>

#include <ozm_base/EncryptedString.h>

#include <base/Serializer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace ai {

namespace {

// The reason-only form of a block error naming a label and the block.
[[noreturn]] void ThrowLabelError(const char* format, const char* label, const char* block)
{
    char reason[256];
    std::snprintf(reason, sizeof reason, format, label, block);
    throw CommandException(reason);
}

// The line text of a label: "Label(<name>)".
oxa::BasicString LabelLine(const oxa::BasicString& name)
{
    oxa::BasicString line("Label(");
    line += name;
    line += ')';
    return line;
}

// The context whose files are being read, or "".
const char* LoadingContextName()
{
    const tavik::ResourceManager* const manager = tavik::ResourceManager::GetSingletonInstanceFast();
    const tavik::Context* const context = manager ? manager->GetLoadingContext() : nullptr;
    return context ? context->GetName() : "";
}

} // namespace

CommandBlock* CommandBlock::ms_current = nullptr;

// ------------------------------------------------------------- sleepers

CommandBlockSleeperTimer::CommandBlockSleeperTimer(uint32_t milliseconds)
    : m_Timer(milliseconds, true, Timer::TIMER_TYPE_CONTEXT), m_TimerSlot(this, &CommandBlockSleeperTimer::OnTimer)
{
    m_Timer.Connect(m_TimerSlot);
}

void CommandBlockSleeperTimer::OnTimer(Timer& timer)
{
    timer.Stop();
    m_Done = true;
}

CommandBlockSignalSleeper::CommandBlockSignalSleeper()
    : m_Link(&m_Signal), m_SignalSlot(this, &CommandBlockSignalSleeper::OnSignal)
{
    m_Signal.Connect(m_SignalSlot);
}

void CommandBlockSignalSleeper::OnSignal()
{
    // The awaited signal reaches the sleeper once.
    m_Link.Disconnect();
    m_Done = true;
}

// ------------------------------------------------------------- the block

const ozm_base::Class* CommandBlock::GetStaticType()
{
    static const ozm_base::Class record("CommandBlock", tavik::Resource::GetStaticType(), 0, nullptr);
    return &record;
}

CommandBlock::CommandBlock() : m_FrameSlot(this, &CommandBlock::OnDoFrame)
{
    // At the timers' level, disabled until the block waits.
    EngineGetSignalDoFrame().Connect(m_FrameSlot, Timer::kFrameLevel, false);
}

CommandBlock::~CommandBlock()
{
    EndRuns(true);
    Clear();
    m_FrameSlot.Disconnect();
}

tavik::Resource* CommandBlock::CreateResource(oxa::ParsedEntry*)
{
    return new CommandBlock();
}

tavik::Resource* CommandBlock::SerializeResource(oxa::Serializer& serializer)
{
    std::unique_ptr<CommandBlock> block(new CommandBlock());
    serializer.Begin();
    block->Serialize(serializer);
    serializer.End();
    return block.release();
}

void CommandBlock::RegisterLoader()
{
    tavik::ResourceLoader& loader = tavik::ResourceLoader::Instance();
    loader.Register(ResourceName(), &CommandBlock::CreateResource);
    loader.Register(ResourceID(), &CommandBlock::SerializeResource);
}

void CommandBlock::Serialize(oxa::Serializer& serializer)
{
    tavik::Resource::Serialize(serializer);
    if (serializer.IsWriting()) {
        oxa::Vector<oxa::BasicString> lines;
        for (uint32_t index = 0; index <= m_Commands.size(); ++index) {
            // Labels ordered by name, not by index: gather those of this index.
            for (const auto& [name, at] : m_Labels)
                if (at == index)
                    lines.push_back(LabelLine(name));
            if (index < m_Commands.size())
                lines.push_back(m_Commands[index]->m_SourceText);
        }
        auto count = static_cast<uint32_t>(lines.size());
        serializer.Serialize(count);
        for (const oxa::BasicString& line : lines) {
            ozm_base::EncryptedString stored(line);
            serializer.Begin();
            stored.Serialize(serializer);
            serializer.End();
        }
        return;
    }
    uint32_t count = 0;
    serializer.Serialize(count);
    // Every stored line takes at least its 4-byte length.
    if (uint64_t(count) * 4u > serializer.GetTextCapacity())
        throw oxa::Exception("The command block's line count is more than the data that holds it.");
    const bool execute = GetQualityValue() == QUALITY_VALUE_EXECUTE;
    for (uint32_t i = 0; i < count; ++i) {
        ozm_base::EncryptedString line;
        serializer.Begin();
        line.Serialize(serializer);
        serializer.End();
        if (execute)
            AddLine(line.c_str(), LineSource{nullptr, i + 1});
    }
}

bool CommandBlock::Load(oxa::ParsedEntry*, tavik::Context* context)
{
    tavik::Context* loading = context;
    if (loading == nullptr && tavik::ResourceManager::GetSingletonInstanceFast() != nullptr)
        loading = tavik::ResourceManager::GetSingletonInstanceFast()->GetLoadingContext();
    char path[256];
    const int length =
        std::snprintf(path, sizeof path, "%scommand_block/%s.cmd", loading ? loading->GetPath() : "", GetName());
    // A cut path would name another file.
    if (length < 0 || static_cast<size_t>(length) >= sizeof path)
        throw CommandException(("The path of the command block's script is longer than " +
                                std::to_string(sizeof path - 1) + " characters")
                                   .c_str());
    AddCommandFile(path);
    return true;
}

void CommandBlock::AddCommandFile(const char* path)
{
    const oxa::Vector<char> bytes = ReadCommandFile(path);

    // A line feed ends a line; a carriage return before it belongs to the
    // line end. A line too long for the line buffer is left out, never cut,
    // however it ends: the buffer keeps one byte past the limit to tell.
    oxa::BasicString line;
    bool tooLong = false;
    uint32_t number = 1;
    auto add = [&] {
        if (tooLong || line.size() > kMaxLineLength)
            LeaveOut(line.substr(0, 40).c_str(), LineSource{path, number},
                     ("it is longer than " + std::to_string(kMaxLineLength) + " bytes").c_str(), true);
        else if (!line.empty())
            AddLine(line.c_str(), LineSource{path, number});
        line.clear();
        tooLong = false;
    };
    for (const char byte : bytes) {
        if (byte == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            add();
            ++number;
        } else if (line.size() < kMaxLineLength + 1) {
            line.push_back(byte);
        } else {
            tooLong = true;
        }
    }
    // The last line keeps its bytes as they are: one over the limit by its
    // carriage return alone is too long too.
    add();
}

void CommandBlock::AddCommand(const char* line)
{
    AddLine(line, LineSource{});
}

void CommandBlock::AddLine(const char* line, const LineSource& source)
{
    if (line == nullptr)
        return;
    const char* position = line;
    while (*position == ' ')
        ++position;
    if (*position == ';')
        return;
    const bool label = std::strncmp(position, "Label", 5) == 0;
    try {
        if (label) {
            const char* name = position + 5;
            while (*name == ' ' || *name == '(' || *name == '"')
                ++name;
            const size_t length = std::strcspn(name, " )\"");
            // A longer name is not cut: it would be another label.
            if (length > kMaxLabelLength) {
                LeaveOut(line, source,
                         ("its label is longer than " + std::to_string(kMaxLabelLength) + " characters").c_str(),
                         false);
                return;
            }
            AddLabel(oxa::BasicString(name, length).c_str());
            return;
        }
        AddCommand(CommandManager::Compile(line));
    } catch (const oxa::Exception& error) {
        // A line that does not compile or repeats a label is left out; the
        // block keeps every other line.
        LeaveOut(line, source, error.GetReason(), !label);
    }
}

void CommandBlock::LeaveOut(const char* line, const LineSource& source, const char* reason, bool command)
{
    if (source.file != nullptr)
        AI_WARNING("The command block \"%s\" leaves out line %u of \"%s\", \"%s\": %s", GetName(), source.line,
                   source.file, line, reason);
    else if (source.line != 0)
        // A stored block is read with its context's resource files.
        AI_WARNING("The command block \"%s\"%s%s%s leaves out its stored line %u, \"%s\": %s", GetName(),
                   *LoadingContextName() ? " of \"" : "", LoadingContextName(), *LoadingContextName() ? "\"" : "",
                   source.line, line, reason);
    else
        AI_WARNING("The command block \"%s\" leaves out the line \"%s\": %s", GetName(), line, reason);
    // What waits for a command that is not there must not wait; a label left
    // out is waited for by nothing.
    if (command && (m_AfterLeftOut.empty() || m_AfterLeftOut.back() != m_Commands.size()))
        m_AfterLeftOut.push_back(static_cast<uint32_t>(m_Commands.size()));
}

bool CommandBlock::FollowsLeftOutLine(uint32_t index) const
{
    return std::binary_search(m_AfterLeftOut.begin(), m_AfterLeftOut.end(), index);
}

void CommandBlock::AddCommand(CompiledCommand* command)
{
    if (command != nullptr)
        m_Commands.emplace_back(command);
}

void CommandBlock::AddLabel(const char* name)
{
    if (m_Labels.find(std::string_view(name)) != m_Labels.end())
        ThrowLabelError("Label: %s already exist in command block: %s", name, GetName());
    m_Labels.emplace(oxa::BasicString(name), static_cast<uint32_t>(m_Commands.size()));
}

void CommandBlock::GoToLabel(const char* name)
{
    const auto found = m_Labels.find(std::string_view(name));
    if (found == m_Labels.end())
        ThrowLabelError("Label: %s don't exist in command block: %s", name, GetName());
    m_Position = found->second;
}

void CommandBlock::GetCommandsList(CommandList& list) const
{
    for (uint32_t index = 0; index < m_Commands.size(); ++index) {
        // Only the first label of an index, in the labels' order.
        for (const auto& [name, at] : m_Labels) {
            if (at == index) {
                list.push_back(LabelLine(name));
                break;
            }
        }
        list.push_back(m_Commands[index]->m_SourceText);
    }
}

void CommandBlock::SetSleeper(Sleeper* sleeper)
{
    m_Sleeper.reset(sleeper);
}

void CommandBlock::ClearSleeper()
{
    m_Sleeper.reset();
}

void CommandBlock::ResPause()
{
    tavik::Resource::ResPause();
    if (m_Sleeper)
        m_Sleeper->Pause();
}

void CommandBlock::ResResume()
{
    tavik::Resource::ResResume();
    if (m_Sleeper)
        m_Sleeper->Resume();
}

void CommandBlock::Start()
{
    if (IsPaused())
        return;
    Stop();
    m_Running = true;
    m_Position = 0;
    m_SignalStart.Emit(this);
    Execute();
}

void CommandBlock::Stop()
{
    if (!m_Running)
        return;
    ClearSleeper();
    m_Running = false;
    m_SignalStop.Emit(this);
}

void CommandBlock::Clear()
{
    Stop();
    EndRuns(false);
    m_Commands.clear();
    m_AfterLeftOut.clear();
    m_Labels.clear();
    m_Position = 0;
    if (m_FrameSlot.IsEnabled())
        m_FrameSlot.Disable();
}

void CommandBlock::EndRuns(bool destroyed)
{
    for (Run* run = m_Runs; run != nullptr; run = run->outer) {
        run->ended = true;
        run->destroyed = run->destroyed || destroyed;
    }
    if (destroyed)
        m_Runs = nullptr;
}

void CommandBlock::Execute(Failure* failure)
{
    Run run;
    run.outer = m_Runs;
    m_Runs = &run;
    // Leaves the run on every way out, unless the block is gone.
    struct Leave {
        CommandBlock* block;
        Run& run;
        ~Leave()
        {
            if (!run.destroyed)
                block->m_Runs = run.outer;
        }
    } leave{this, run};

    while (m_Position < m_Commands.size()) {
        CompiledCommand& command = *m_Commands[m_Position];
        m_SignalExecute.Emit(this, command.m_SourceText.c_str());
        if (run.ended)
            return;
        CommandBlock* const outer = ms_current;
        ms_current = this;
        const uint32_t index = m_Position++;
        try {
            command.Execute(CompiledCommand::NO_RETURN);
        } catch (...) {
            ms_current = outer;
            if (failure != nullptr && !run.destroyed)
                failure->block = GetNameString();
            if (failure != nullptr && !run.ended)
                failure->source = command.m_SourceText;
            throw;
        }
        ms_current = outer;
        if (run.ended)
            return;
        if (m_Sleeper) {
            // A wait for a signal right after a line that was left out would
            // wait for what that line was to start, for ever: it does not
            // wait. A timed wait ends by itself and is kept.
            const bool awaitsLeftOut = FollowsLeftOutLine(index) &&
                                       dynamic_cast<const CommandBlockSleeperTimer*>(m_Sleeper.get()) == nullptr;
            if (!m_Sleeper->IsDone() && !awaitsLeftOut) {
                if (!m_FrameSlot.IsEnabled())
                    m_FrameSlot.Enable();
                return;
            }
            ClearSleeper();
        }
    }
    Stop();
}

void CommandBlock::OnDoFrame(uint32_t, uint32_t)
{
    if (IsPaused())
        return;
    if (!m_Sleeper) {
        m_FrameSlot.Disable();
        return;
    }
    if (!m_Sleeper->IsDone())
        return;
    ClearSleeper();
    m_FrameSlot.Disable();
    // A failing command must not leave the frame: it is reported, and the
    // block keeps its position and running mark.
    // The block may be gone by now: the report uses only what the run left.
    Failure failure;
    try {
        Execute(&failure);
    } catch (const oxa::Exception& error) {
        AI_WARNING("The command block \"%s\" failed in \"%s\": %s", failure.block.c_str(), failure.source.c_str(),
                   error.GetReason());
    }
}

// ------------------------------------------------------------- flat functions

namespace {

CommandBlock* BlockOf(ResPtr& handle)
{
    return handle.Cast<CommandBlock>();
}

CommandBlock& Current(const char* reason)
{
    CommandBlock* const block = CommandBlock::GetCurrentCommandBlock();
    if (block == nullptr)
        throw CommandException(reason);
    return *block;
}

} // namespace

const ozm_base::Class* CommandBlockClass() { return CommandBlock::GetStaticType(); }
void CommandBlockStart(ResPtr& block) { BlockOf(block)->Start(); }
void CommandBlockStop(ResPtr& block) { BlockOf(block)->Stop(); }
void CommandBlockClear(ResPtr& block) { BlockOf(block)->Clear(); }
void CommandBlockAddCommand(ResPtr& block, const char* line) { BlockOf(block)->AddCommand(line); }
void CommandBlockGetCommandsList(ResPtr& block, CommandBlock::CommandList& list)
{
    BlockOf(block)->GetCommandsList(list);
}
CommandBlock::ExecuteSignal& CommandBlockGetSignalExecute(ResPtr& block) { return BlockOf(block)->GetSignalExecute(); }
CommandBlock::BlockSignal& CommandBlockGetSignalStart(ResPtr& block) { return BlockOf(block)->GetSignalStart(); }
CommandBlock::BlockSignal& CommandBlockGetSignalStop(ResPtr& block) { return BlockOf(block)->GetSignalStop(); }

void CommandBlockSleep(uint32_t milliseconds)
{
    Current("Cannot use CommandBlockSleep outside the scope of a command block")
        .SetSleeper(new CommandBlockSleeperTimer(milliseconds));
}

void CommandBlockCurrentSetSleeper(Sleeper* sleeper)
{
    // Owned from here on, also when there is no block to take it.
    std::unique_ptr<Sleeper> owned(sleeper);
    Current("Cannot use a Wait outside the scope of a command block").SetSleeper(owned.release());
}

} // namespace ai
