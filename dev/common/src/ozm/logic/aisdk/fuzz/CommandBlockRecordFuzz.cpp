// The command block's binary record over arbitrary bytes: read as a resource
// of the block's class, then written back and read again.

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/CommandRegistration.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/MemoryStreamBytes.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/Exception.h>
#include <base/StreamMemory.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

struct Setup {
    Setup() { ai::RegisterCommandsCommandBlock(); }
    oxa::test::DebuggerCapture m_Capture;
};

std::unique_ptr<tavik::Resource> Read(const void* data, size_t size)
{
    oxa::InputMemoryStream stream(data, static_cast<uint32_t>(size));
    oxa::BinaryReader reader(&stream, nullptr);
    return std::unique_ptr<tavik::Resource>(ai::CommandBlock::SerializeResource(reader));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup setup;
    setup.m_Capture.Clear();
    std::unique_ptr<tavik::Resource> block;
    try {
        block = Read(data, size);
    } catch (const oxa::Exception&) {
        return 0;
    }
    const std::string written = oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        writer.Begin();
        block->Serialize(writer);
        writer.End();
    });
    // What a block writes, it reads back.
    Read(written.data(), written.size());
    return 0;
}
