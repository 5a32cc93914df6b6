#include "BenchKinds.h"

#include <ozm_ai_testbench/BenchVideoSource.h>

#include "world/LogicWorld.h"

#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Video.h>

#include <base/ParsedEntry.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace ai_bench {
namespace {

float FloatParameter(const oxa::ParsedEntry& entry, uint32_t index, float fallback)
{
    const char* text = entry.GetParameter(index);
    return text && *text ? std::strtof(text, nullptr) : fallback;
}

uint32_t UnsignedParameter(const oxa::ParsedEntry& entry, uint32_t index, uint32_t fallback)
{
    const char* text = entry.GetParameter(index);
    return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

// resource(bench_square, <name>, <distance>): a square of side 2 across the
// cursor's ray, `distance` ahead, which keeps its blending.
class BenchSquare : public ai_logic_test::BlendGeometry {
public:
    static tavik::Resource* FromEntry(oxa::ParsedEntry*) { return new BenchSquare(); }

    bool Load(oxa::ParsedEntry* entry, tavik::Context*) override
    {
        const float distance = FloatParameter(*entry, 2, 50.0f);
        oxa::RefPtr<orvo::IndexedTriangleList> square(orvo::IndexedTriangleList::Create());
        const oxa::Vector3 positions[] = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
        const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
        square->SetArrayVertexPos(orvo::ArrayVertexPos::Create(4, positions));
        square->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(6, indices));
        oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(square.Get(), nullptr, nullptr));
        oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
        oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
        oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
        lod->AddRenderTask(task.Get(), new oxa::BoundingSphere(oxa::Vector3(0, 0, 0), 1.5f));
        instance->AddLOD(lod.Get());
        node->SetObject(instance.Get());
        oxa::Matrix44 place = oxa::Matrix44::Identity;
        place.m[7] = distance;
        node->SetLocalMatrix(place);
        nevra::NodeVisitorRefresh refresh;
        node->Accept(&refresh);
        Set(node.Get());
        return true;
    }
};

// resource(bench_video, <name>, <frames>, <rate>, "<key>:<frame> ..."):
// a video of that many frames at that rate, with its key frames as
// variables under it.
class BenchVideo : public tavik::Video {
public:
    static tavik::Resource* FromEntry(oxa::ParsedEntry*) { return new BenchVideo(); }
    bool Load(oxa::ParsedEntry* entry, tavik::Context*) override;
};

bool BenchVideo::Load(oxa::ParsedEntry* entry, tavik::Context*)
{
    FileName((std::string("clips/") + GetName() + ".bik").c_str());
    if (BenchVideoSource* source = BenchVideoSource::Current())
        source->SetFrames(GetName(), UnsignedParameter(*entry, 2, 10));
    Initialize();
    FrameRate(FloatParameter(*entry, 3, 25.0f));
    std::istringstream keyframes(entry->GetParameter(4) ? entry->GetParameter(4) : "");
    for (std::string keyframe; keyframes >> keyframe;) {
        const size_t colon = keyframe.find(':');
        if (colon == std::string::npos)
            return false;
        auto* variable = new tavik::VariableResource();
        variable->SetName(keyframe.substr(0, colon).c_str());
        variable->InitValue(ozm_base::Any(static_cast<uint32_t>(std::strtoul(keyframe.c_str() + colon + 1, nullptr, 10))));
        AddResource(variable);
        AddKeyframe(variable);
    }
    return true;
}

} // namespace

void RegisterBenchKinds()
{
    tavik::ResourceLoader& loader = tavik::ResourceLoader::Instance();
    loader.Register("bench_square", &BenchSquare::FromEntry);
    loader.Register("bench_video", &BenchVideo::FromEntry);
}

} // namespace ai_bench
