// Writing a state snapshot of 1,000 variables and reading it back into the
// same tree, against a memcpy of the bytes written. Every variable is looked
// up by name as it is read back, so the target is far below a plain copy.
#include "BenchWorld.h"

#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/StateSnapshot.h>

#include <test_support/MemoryStreamBytes.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/StreamMemory.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// "global.bench": 1,000 variables of three types, a tenth of them in ten
// nested containers.
void MakeTree()
{
    tavik::ContainerResource* root = tavik::ContainerResource::Create();
    root->SetName("bench");
    tavik::ContainerResource* group = nullptr;
    for (uint32_t i = 0; i < 1000; ++i) {
        if (i >= 900 && i % 10 == 0) {
            group = tavik::ContainerResource::Create();
            group->SetName(("group" + std::to_string(i)).c_str());
            root->AddChild(group);
        }
        auto* variable = new tavik::VariableResource();
        variable->SetName(("variable_" + std::to_string(i)).c_str());
        switch (i % 3) {
        case 0:
            variable->InitValue(ozm_base::Any(i));
            break;
        case 1:
            variable->InitValue(ozm_base::Any(float(i) * 0.5f));
            break;
        default:
            variable->InitValue(ozm_base::Any(oxa::BasicString("visited")));
            break;
        }
        (group ? group : root)->AddChild(variable);
    }
    tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext()->AddResource(root);
}

void Ratio_StateSnapshot(benchmark::State& state)
{
    ai_bench::OpenWorld();
    static const bool made = [] {
        MakeTree();
        return true;
    }();
    (void)made;
    ai::ResPtr handle("global.bench");
    const std::string bytes = oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        writer << handle;
    });
    std::vector<char> copy(bytes.size());
    oxa::bench::CompareWithPeer(
        state, 0.0005,
        [&] {
            oxa::OutputMemoryStream out;
            {
                oxa::BinaryWriter writer(&out, nullptr);
                writer << handle;
            }
            out.Flush();
            uint32_t size = 0;
            const uint8_t* data = out.GetBuffer(size);
            oxa::InputMemoryStream in(data, size);
            oxa::BinaryReader reader(&in, nullptr);
            reader << handle;
        },
        [&] {
            std::memcpy(copy.data(), bytes.data(), bytes.size());
            benchmark::DoNotOptimize(copy.data());
            benchmark::ClobberMemory();
        });
}

BENCHMARK(Ratio_StateSnapshot)->Name("Ratio/StateSnapshotWriteRead1000");

} // namespace
