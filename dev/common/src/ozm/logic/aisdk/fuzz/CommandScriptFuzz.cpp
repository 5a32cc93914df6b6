// The command-block script reader over arbitrary bytes: the bytes are a
// ".cmd" file on an in-memory drive, read into a block against the block,
// variable and console commands, listed, started and driven for a few
// frames.

#include "MemoryDrive.h"

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/Engine.h>

#include <base/Exception.h>

#include <cstddef>
#include <cstdint>

namespace {

// A script may loop for ever within one run (a label and a jump to it): the
// fuzzer ends a run after this many commands.
constexpr uint32_t kCommandBudget = 10000;

class CommandBudget : public ai::CommandBlock::ExecuteSignal::Descriptor::Slot {
public:
    void Call(tavik::Resource*, const char*) override
    {
        if (++m_Count > kCommandBudget)
            throw oxa::Exception("The fuzzed script ran out of its command budget.");
    }
    uint32_t m_Count = 0;
};

// The drive at "/fuzz/" and the commands a script may call.
struct CommandScriptSetup {
    CommandScriptSetup()
    {
        ai::RegisterCommandsCommandBlock();
        ai::RegisterCommandsVariable();
    }
    ai_fuzz::FuzzDrive m_Drive{"probe.cmd"};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CommandScriptSetup setup;
    setup.m_Drive.SetBytes(data, size);
    ai::CommandBlock block;
    block.SetName("probe");
    CommandBudget budget;
    block.GetSignalExecute().Connect(budget);
    block.AddCommandFile("/fuzz/probe.cmd");
    ai::CommandBlock::CommandList list;
    block.GetCommandsList(list);
    try {
        block.Start();
    } catch (const oxa::Exception&) {
        // A command that fails ends the run; the block stays usable.
    }
    // A resumed run that fails is reported, never thrown.
    for (uint32_t frame = 0; frame < 4; ++frame)
        ai::EngineGetSignalDoFrame().Emit(500, frame);
    return 0;
}
