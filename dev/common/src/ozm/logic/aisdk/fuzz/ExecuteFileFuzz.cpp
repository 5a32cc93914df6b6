// ExecuteFile over arbitrary bytes: the bytes are a file of command lines on
// an in-memory drive, run against commands of every argument and result
// type; the first failing line ends the file.

#include "FuzzCommands.h"
#include "MemoryDrive.h"

#include <base/Exception.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_fuzz::FuzzDrive drive("probe.cmd");
    ai_fuzz::RegisterFuzzCommands();
    drive.SetBytes(data, size);
    try {
        ai::CommandManager::ExecuteFile("/fuzz/probe.cmd");
    } catch (const oxa::Exception&) {
    }
    return 0;
}
