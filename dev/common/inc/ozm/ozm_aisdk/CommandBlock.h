#pragma once

#include <ozm_aisdk/Command.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <ozm_tavik/Resource.h>

#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Interface.h>
#include <base/Signal.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>

namespace ai {

// One wait of a command block; the block goes on once it is done.
class Sleeper : public oxa::Interface {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    Sleeper() = default;
    Sleeper(const Sleeper&) = delete;
    Sleeper& operator=(const Sleeper&) = delete;
    ~Sleeper() override = default;

    virtual void Pause() {}
    virtual void Resume() {}

    bool IsDone() const { return m_Done; }

protected:
    bool m_Done = false;
};

// A wait of a number of milliseconds, counted by a context timer, so that it
// stops counting while paused.
class CommandBlockSleeperTimer : public Sleeper {
public:
    explicit CommandBlockSleeperTimer(uint32_t milliseconds);

    void Pause() override { m_Timer.Stop(); }
    void Resume() override { m_Timer.Start(); }

private:
    void OnTimer(Timer& timer);

    Timer m_Timer;
    TimerSignal::Descriptor::FunctionMember<CommandBlockSleeperTimer> m_TimerSlot;
};

// A wait for a signal: the awaited signal drives this sleeper's own signal
// through the link; the first emission ends the wait and cuts the link.
// Pausing does not hold the signal back.
class CommandBlockSignalSleeper : public Sleeper {
public:
    using SignalType = oxa::Signal<oxa::DescArg0<void>, 1>;
    using Link = oxa::DescArg0<void>::SignalLink;

    CommandBlockSignalSleeper();

    SignalType& GetSignal() { return m_Signal; }
    // Connect this to the awaited signal.
    Link& GetLink() { return m_Link; }

private:
    void OnSignal();

    SignalType m_Signal;
    Link m_Link;
    oxa::DescArg0<void>::FunctionMember<CommandBlockSignalSleeper> m_SignalSlot;
};

// A named script of compiled commands with labels between them. Started, it
// runs its commands one after another within the call until one leaves it
// waiting or the list ends; a waiting block goes on from the engine's
// per-frame signal once the wait is done.
class CommandBlock : public tavik::Resource {
public:
    using ExecuteSignal = oxa::Signal<oxa::DescArg2<void, tavik::Resource*, const char*>, 1>;
    using BlockSignal = oxa::Signal<oxa::DescArg1<void, tavik::Resource*>, 1>;
    using CommandList = std::list<oxa::BasicString, oxa::ContainerAllocatorGeneralAlloc<oxa::BasicString>>;

    static const uint32_t ms_id = 6;
    static const uint32_t ms_version = 1;
    static constexpr uint32_t QUALITY_VALUE_EXECUTE = 0;
    static constexpr uint32_t QUALITY_VALUE_DISABLED = 1;
    // A script line holds at most this many bytes.
    static constexpr uint32_t kMaxLineLength = 1023;
    // A label name holds at most this many characters.
    static constexpr uint32_t kMaxLabelLength = 255;

    CommandBlock();
    CommandBlock(const CommandBlock&) = delete;
    CommandBlock& operator=(const CommandBlock&) = delete;
    ~CommandBlock() override;

    const ozm_base::Class* GetType() const override { return GetStaticType(); }
    uint32_t GetVersion() const override { return ms_version; }
    // Reading: the lines of a binary record, added at quality value 0 only.
    // Writing: the commands' texts, each label before the command it points
    // at and the labels of the end last, so that it reads back the same.
    void Serialize(oxa::Serializer& serializer) override;
    // Reads "<context path>command_block/<name>.cmd".
    bool Load(oxa::ParsedEntry* entry, tavik::Context* context) override;
    uint32_t ID() const override { return ms_id; }
    void ResPause() override;
    void ResResume() override;

    void Start();
    void Stop();
    void Clear();
    // One script line: a comment, a label or a command; a line that does not
    // compile or repeats a label is left out with a warning, and a wait for a
    // signal set by the command right after it does not wait.
    void AddCommand(const char* line);
    void AddCommand(CompiledCommand* command);
    void AddCommandFile(const char* path);
    void AddLabel(const char* name);
    void GoToLabel(const char* name);
    // Appends the script as text: "Label(<name>)" before the command a label
    // points at, then each command's source.
    void GetCommandsList(CommandList& list) const;
    void SetSleeper(Sleeper* sleeper);
    void ClearSleeper();

    bool IsRunning() const { return m_Running; }
    bool IsWaiting() const { return m_FrameSlot.IsEnabled(); }
    uint32_t GetCommandCount() const { return static_cast<uint32_t>(m_Commands.size()); }

    ExecuteSignal& GetSignalExecute() { return m_SignalExecute; }
    BlockSignal& GetSignalStart() { return m_SignalStart; }
    BlockSignal& GetSignalStop() { return m_SignalStop; }

    static const ozm_base::Class* GetStaticType();
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "command_block"; }
    static tavik::Resource* CreateResource(oxa::ParsedEntry* entry);
    static tavik::Resource* FromEntry(oxa::ParsedEntry* entry) { return CreateResource(entry); }
    static tavik::Resource* SerializeResource(oxa::Serializer& serializer);
    // The block one of whose commands runs now, or null.
    static CommandBlock* GetCurrentCommandBlock() { return ms_current; }
    static void RegisterLoader();

private:
    // One run of the block in progress, on the stack of Execute: Clear and
    // the destructor mark it, so that the run ends without touching what
    // they freed.
    struct Run {
        Run* outer = nullptr;
        bool ended = false;
        bool destroyed = false;
    };
    using FrameSlot = oxa::DescArg2<void, uint32_t, uint32_t>::FunctionMember<CommandBlock>;
    using CommandVector = oxa::Vector<std::unique_ptr<CompiledCommand>>;
    using LabelMap = std::map<oxa::BasicString, uint32_t, std::less<>,
                              oxa::ContainerAllocatorGeneralAlloc<std::pair<const oxa::BasicString, uint32_t>>>;

    // What a failing command leaves for the report: empty texts when the
    // command cleared or destroyed the block.
    struct Failure {
        oxa::BasicString block;
        oxa::BasicString source;
    };

    // Where a script line comes from, for the warning that leaves it out:
    // a line of a script file, a stored line (no file), or neither (a line
    // added by a command).
    struct LineSource {
        const char* file = nullptr;
        uint32_t line = 0;
    };

    void AddLine(const char* line, const LineSource& source);
    // Warns of a line left out, and, for a command line, marks the command
    // that now follows it.
    void LeaveOut(const char* line, const LineSource& source, const char* reason, bool command);
    bool FollowsLeftOutLine(uint32_t index) const;
    // Runs from the position; when a command fails, `failure` (when given)
    // is filled before the exception passes on.
    void Execute(Failure* failure = nullptr);
    void OnDoFrame(uint32_t timeStep, uint32_t frame);
    void EndRuns(bool destroyed);

    ExecuteSignal m_SignalExecute;
    BlockSignal m_SignalStart;
    BlockSignal m_SignalStop;
    bool m_Running = false;
    CommandVector m_Commands;
    uint32_t m_Position = 0;
    std::unique_ptr<Sleeper> m_Sleeper;
    FrameSlot m_FrameSlot;
    LabelMap m_Labels;
    // The indices, ascending, of the commands that follow a left-out line.
    oxa::Vector<uint32_t> m_AfterLeftOut;
    Run* m_Runs = nullptr;

    static CommandBlock* ms_current;
};

// The flat functions over blocks named by handle; a handle that names no
// block raises the handle's error.
const ozm_base::Class* CommandBlockClass();
void CommandBlockStart(ResPtr& block);
void CommandBlockStop(ResPtr& block);
void CommandBlockClear(ResPtr& block);
void CommandBlockAddCommand(ResPtr& block, const char* line);
void CommandBlockGetCommandsList(ResPtr& block, CommandBlock::CommandList& list);
CommandBlock::ExecuteSignal& CommandBlockGetSignalExecute(ResPtr& block);
CommandBlock::BlockSignal& CommandBlockGetSignalStart(ResPtr& block);
CommandBlock::BlockSignal& CommandBlockGetSignalStop(ResPtr& block);
// The running block waits that long; fails outside a block's command.
void CommandBlockSleep(uint32_t milliseconds);
// The running block takes the sleeper (always, also when this fails).
void CommandBlockCurrentSetSleeper(Sleeper* sleeper);
void CommandBlockIf(ResPtr& variable, ResPtr& block);
void CommandBlockIfNot(ResPtr& variable, ResPtr& block);
void CommandBlockIfElse(ResPtr& variable, ResPtr& whenTrue, ResPtr& whenFalse);
void CommandBlockRandom2(ResPtr& a, ResPtr& b);
void CommandBlockRandom3(ResPtr& a, ResPtr& b, ResPtr& c);
void CommandBlockRandom4(ResPtr& a, ResPtr& b, ResPtr& c, ResPtr& d);
void CommandBlockRandom5(ResPtr& a, ResPtr& b, ResPtr& c, ResPtr& d, ResPtr& e);
// Stops in an attached debugger; without one, a warning.
void CommandBlockDebuggerBreak();

// Registers the block with the resource loader, then adds its commands.
void RegisterCommandsCommandBlock();

} // namespace ai
