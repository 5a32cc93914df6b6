// The command-block script reader over arbitrary bytes: the bytes are a
// ".cmd" file on an in-memory drive, read into a block against the block,
// variable and console commands, listed, started and driven for a few
// frames.

#include "MemoryDrive.h"

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/Engine.h>

#include <test_support/DebuggerCapture.h>

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/RefPtr.h>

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

struct Setup {
    Setup() : m_Drive(new oxa_fuzz::MemoryDrive())
    {
        oxa::FileManager::Instance().Mount("/fuzz/", m_Drive);
        ai::RegisterCommandsCommandBlock();
        ai::RegisterCommandsVariable();
    }
    oxa::test::DebuggerCapture m_Capture;
    oxa::RefPtr<oxa::DiskDrive> m_Drive;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup setup;
    setup.m_Capture.Clear();
    static_cast<oxa_fuzz::MemoryDrive*>(setup.m_Drive.Get())->m_Bytes.assign(reinterpret_cast<const char*>(data),
                                                                             size);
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
