// The state snapshot reader over arbitrary bytes, into a tree holding a
// variable of every parameter type, nested containers and names a stream
// need not hold. A snapshot that fails to read must leave the tree as it
// was; one that reads must read the same again from what the tree writes.

#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/StateSnapshot.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/VariableResource.h>

#include <ozm_base/Any.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/MemoryStreamBytes.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/Exception.h>
#include <base/Quaternion.h>
#include <base/StreamMemory.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Variable(tavik::ContainerResource* parent, const char* name, const ozm_base::Any& value)
{
    auto* variable = new tavik::VariableResource();
    variable->SetName(name);
    variable->InitValue(value);
    parent->AddChild(variable);
}

tavik::ContainerResource* Container(tavik::ContainerResource* parent, const char* name)
{
    tavik::ContainerResource* container = tavik::ContainerResource::Create();
    container->SetName(name);
    if (parent)
        parent->AddChild(container);
    return container;
}

struct StateSnapshotSetup {
    StateSnapshotSetup() : m_Root(Container(nullptr, "state")), m_Handle(m_Root)
    {
        Variable(m_Root, "", ozm_base::Any(true));
        Variable(m_Root, "u8", ozm_base::Any(uint8_t(1)));
        Variable(m_Root, "u16", ozm_base::Any(uint16_t(2)));
        Variable(m_Root, "u32", ozm_base::Any(3u));
        Variable(m_Root, "s8", ozm_base::Any(int8_t(-4)));
        Variable(m_Root, "s16", ozm_base::Any(int16_t(-5)));
        Variable(m_Root, "s32", ozm_base::Any(-6));
        Variable(m_Root, "f32", ozm_base::Any(7.5f));
        Variable(m_Root, "f64", ozm_base::Any(8.25));
        Variable(m_Root, "text", ozm_base::Any(oxa::BasicString("nine")));
        Variable(m_Root, "v2", ozm_base::Any(oxa::Vector2(1, 2)));
        Variable(m_Root, "v3", ozm_base::Any(oxa::Vector3(1, 2, 3)));
        Variable(m_Root, "q", ozm_base::Any(oxa::Quaternion(0, 0, 0, 1)));
        tavik::ContainerResource* inner = Container(m_Root, "inner");
        Variable(inner, "u32", ozm_base::Any(10u));
        Variable(Container(inner, "a"), "text", ozm_base::Any(oxa::BasicString("deep")));
        Container(m_Root, "empty");
    }

    std::string Write()
    {
        return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
            oxa::BinaryWriter writer(&stream, nullptr);
            writer << m_Handle;
        });
    }

    oxa::test::DebuggerCapture m_Capture;
    tavik::ContainerResource* m_Root; // lives as long as the process
    ai::ResPtr m_Handle;
};

bool Read(ai::ResPtr& handle, const void* data, size_t size)
{
    oxa::InputMemoryStream stream(data, static_cast<uint32_t>(size));
    oxa::BinaryReader reader(&stream, nullptr);
    try {
        reader << handle;
    } catch (const oxa::Exception&) {
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static StateSnapshotSetup setup;
    setup.m_Capture.Clear();
    const std::string before = setup.Write();
    if (!Read(setup.m_Handle, data, size)) {
        if (setup.Write() != before)
            std::abort(); // a failed read changed the tree
        return 0;
    }
    const std::string written = setup.Write();
    if (!Read(setup.m_Handle, written.data(), written.size()) || setup.Write() != written)
        std::abort(); // what the tree writes does not read back
    return 0;
}
