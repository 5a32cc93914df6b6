// ExecuteFile over arbitrary bytes: the bytes are a file of command lines on
// an in-memory drive, run against commands of every argument and result
// type; the first failing line ends the file.

#include "FuzzCommands.h"
#include "MemoryDrive.h"

#include <test_support/DebuggerCapture.h>

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>

namespace {

struct Setup {
    Setup() : m_Drive(new ai_fuzz::MemoryDrive("probe.cmd"))
    {
        oxa::FileManager::Instance().Mount("/fuzz/", m_Drive);
        ai_fuzz::RegisterFuzzCommands();
    }
    oxa::test::DebuggerCapture m_Capture;
    oxa::RefPtr<oxa::DiskDrive> m_Drive;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup setup;
    setup.m_Capture.Clear();
    static_cast<ai_fuzz::MemoryDrive*>(setup.m_Drive.Get())->m_Bytes.assign(reinterpret_cast<const char*>(data), size);
    try {
        ai::CommandManager::ExecuteFile("/fuzz/probe.cmd");
    } catch (const oxa::Exception&) {
    }
    return 0;
}
