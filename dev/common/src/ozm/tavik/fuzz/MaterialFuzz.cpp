// The binary records of the materials (blender, layer extract, lightmap
// modulate-add, shadow) from arbitrary bytes, read through the resource
// loader's factories inside a node context that holds a light set, an
// interpolator and videos for their paths to name; each material read then
// builds its effect, takes a pair of tasks, is shown, hidden and
// deactivated, and goes through every shadow technique.
//
// The record is read by a description entry of the context's loading, as
// a context file would be, so that its dotted paths ("w1_z02_n003.ls",
// ".i", ".v", ".w") resolve in the context.
//
// Input: the first byte picks the record (its value modulo 4); the rest is
// the stream, starting with its byte-order header, so either reader is
// reached.

#include "FuzzSetup.h"

#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/LayerExtractResource.h>
#include <ozm_tavik/LightmapModAddResource.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/LoaderManager.h>
#include <ozm_tavik/MaterialResource.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/Video.h>

#include <orvo/ExternalDataContainer.h>
#include <orvo/RenderTask.h>

#include <cstddef>
#include <cstdint>

namespace {

oxa::RefPtr<orvo::RenderTask> SliceTask()
{
    oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(nullptr, nullptr, nullptr));
    oxa::RefPtr<orvo::ExternalDataContainer> container(orvo::ExternalDataContainer::Create());
    container->AddExternalData(new tavik::TextureBoxSliceExternalData());
    task->SetExternalDataContainer(container.Get());
    return task;
}

struct Input {
    uint32_t classId;
    const uint8_t* data;
    size_t size;
};
Input g_Input{};

// The record of the current input, read through the loader's factory of its
// class; null when it is refused.
tavik::Resource* ReadMaterial(oxa::ParsedEntry*)
{
    return tavik_fuzz::ReadRecord(g_Input.classId, g_Input.data, g_Input.size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static tavik_fuzz::MaterialRegistry registry;
    static const tavik_fuzz::Setup setup(tavik_fuzz::kOrvo);
    static const bool registered = [] {
        tavik::TextureBoxMaterialRegistry::Set(&registry);
        tavik::ResourceManager::GetSingletonInstance();
        tavik::ResourceLoader::Instance().Register("fuzz_material", &ReadMaterial);
        return true;
    }();
    (void)registered;
    if (!tavik_fuzz::Accept(size))
        return 0;
    static const uint32_t kClasses[] = {3, 16, 19, 66};
    const uint32_t classId = kClasses[data[0] % 4];

    // A new context per input, so nothing of one input outlives it. Its
    // name is the one dotted paths start with: "w1_z02_n003".
    tavik::Context context("/fuzz-no-such-folder/", tavik::ContextIdentifier(1, 2, 3));
    context.SetName(tavik::Context::BuildName(context.Identifier()).c_str());
    auto* lightset = new tavik::LightsetResource();
    lightset->SetName("ls");
    context.AddResource(lightset);
    auto* interpolator = new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 100);
    interpolator->SetName("i");
    context.AddResource(interpolator);
    for (const char* name : {"v", "w"}) {
        auto* video = new tavik::Video();
        video->SetName(name);
        context.AddResource(video);
    }

    // Read while the context loads, so that the record's paths resolve in it.
    g_Input = {classId, data + 1, size - 1};
    tavik::LoaderManager::GetSingletonInstance()->LoadContext(&context, {"resource(fuzz_material, m)"});
    tavik::Resource* resource = context.FindResourceInHolder("m");
    if (!resource || !resource->IsInstanceOf(tavik::MaterialResource::GetStaticType()))
        return 0;
    auto* material = static_cast<tavik::MaterialResource*>(resource);
    material->Activate();
    material->GetEffect();
    const oxa::RefPtr<orvo::RenderTask> main = SliceTask();
    const oxa::RefPtr<orvo::RenderTask> second = SliceTask();
    material->AssignToRenderTasks(second.Get(), main.Get());
    material->SetRenderTaskVisibility(second.Get(), main.Get(), true);
    for (uint32_t technique : {0u, 1u, 4u, 2u})
        registry.shadow.SetTechnique(technique);
    lightset->SetIntensity(oxa::Vector3(0.5f, 0.25f, 1.0f));
    material->FrustumState(1);
    material->SetRenderTaskVisibility(second.Get(), main.Get(), false);
    material->Deactivate();
    return 0;
}
