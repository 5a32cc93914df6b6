// The command compiler and Execute over arbitrary bytes: the bytes are one
// line, compiled with nested calls refused, then executed with nested calls
// run, against commands of every argument and result type.

#include "FuzzCommands.h"

#include <test_support/DebuggerCapture.h>

#include <base/Exception.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static oxa::test::DebuggerCapture capture;
    ai_fuzz::RegisterFuzzCommands();
    capture.Clear();
    const std::string line(reinterpret_cast<const char*>(data), size);
    try {
        std::unique_ptr<ai::CompiledCommand> compiled(ai::CommandManager::Compile(line.c_str()));
        oxa::BasicString result;
        compiled->Execute(result);
        compiled->Execute(ai::CompiledCommand::NO_RETURN);
    } catch (const oxa::Exception&) {
    }
    try {
        oxa::BasicString result;
        ai::CommandManager::Execute(line.c_str(), result);
    } catch (const oxa::Exception&) {
    }
    return 0;
}
