/*
 * Builds and takes down the surroundings a material test needs, and offers helpers that make
 * textures, resources and initialised materials in one call. Resources go to the context and
 * materials to the fixture's own list, so tests work with plain pointers. Materials reach the
 * recording registry through the static pointer that SetUp sets and TearDown clears. TaskPair
 * supplies the render tasks a material is assigned to, while Packed and Value turn effect
 * parameters into plain numbers to compare.
 */
#pragma once

// Materials over the recording back end: a device, the resource manager,
// a node context holding the resources the materials name, and a stand-in
// for the texture-box renderer's lists and shadow effect.

#include "TavikTestUtil.h"

#include <ozm_tavik/Context.h>
#include <ozm_tavik/LayerExtractResource.h>
#include <ozm_tavik/LightmapModAddResource.h>
#include <ozm_tavik/LoaderManager.h>
#include <ozm_tavik/MaterialResource.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/ShadowEffect.h>
#include <ozm_tavik/TextureBoxSliceExternalData.h>
#include <ozm_tavik/TextureResource.h>

#include <orvo_shader_test/ShaderFixture.h>

#include <orvo/Effect.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterValue.h>
#include <orvo/RenderTask.h>
#include <orvo/Texture.h>

#include <test_support/TempFolder.h>

#include <base/QueryDevice.h>
#include <base/RefPtr.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tavik_material_test {

// Keeps what registers, as the renderer's lists would.
class RecordingRegistry : public tavik::TextureBoxMaterialRegistry {
public:
    // Being sets, the lists count a repeated registration once and take the removal of an absent
    // material without complaint.
    void RegisterLayerExtractResource(tavik::LayerExtractResource* m) override { layerExtract.insert(m); }
    void UnRegisterLayerExtractResource(tavik::LayerExtractResource* m) override { layerExtract.erase(m); }
    void RegisterLighmapModAddNoRenderToTexResource(tavik::LightmapModAddResource* m) override { lightmap.insert(m); }
    void UnRegisterLighmapModAddNoRenderToTexResource(tavik::LightmapModAddResource* m) override
    {
        lightmap.erase(m);
    }
    tavik::ShadowEffect* GetShadowEffect() override { return &shadow; }

    std::set<tavik::LayerExtractResource*> layerExtract;
    std::set<tavik::LightmapModAddResource*> lightmap;
    // Handed out by address, so a technique a test sets here is set on the same object the
    // materials get from the registry.
    tavik::ShadowEffect shadow;
};

// Parameter values as the tests compare them.
inline uint32_t Packed(const orvo::COLOR_U32& color)
{
    uint32_t value = 0;
    // Red sits in the highest byte and alpha in the lowest: red 1, green 0, blue 1 with full alpha
    // reads 0xFF00FFFF.
    color.Get(value);
    return value;
}
inline float Value(const orvo::F32& number)
{
    float value = 0.0f;
    number.GetData(value);
    return value;
}

// A slice's pair of tasks, the main one carrying slice data.
struct TaskPair {
    TaskPair()
    {
        main = orvo::RenderTask::Create(nullptr, nullptr, nullptr);
        second = orvo::RenderTask::Create(nullptr, nullptr, nullptr);
        // Both tasks get slice data of their own and start hidden, so a task found visible later
        // was shown on purpose.
        for (orvo::RenderTask* task : {main.Get(), second.Get()}) {
            oxa::RefPtr<orvo::ExternalDataContainer> container(orvo::ExternalDataContainer::Create());
            container->AddExternalData(new tavik::TextureBoxSliceExternalData());
            task->SetExternalDataContainer(container.Get());
            task->SetVisible(false);
        }
    }
    static uint32_t TypeOf(orvo::RenderTask* task)
    {
        // The result of Of is used unchecked, so the task passed in must carry slice data.
        return tavik::TextureBoxSliceExternalData::Of(task)->GetSliceType();
    }

    oxa::RefPtr<orvo::RenderTask> main;
    oxa::RefPtr<orvo::RenderTask> second;
};

class MaterialFixture : public orvo_shader_test::ShaderFixture {
protected:
    void SetUp() override
    {
        ShaderFixture::SetUp();
        oxa::QueryDevice::SetSilent(true);
        tavik::ResourceManager::GetSingletonInstance();
        m_Folder.WriteText(tavik::LoaderManager::kListFileName, "");
        m_Context = std::make_unique<tavik::Context>(m_Folder.Virtual().c_str(), tavik::ContextIdentifier(1, 2, 3));
        // Named as loading names it, so that dotted paths resolve before too.
        m_Context->SetName(tavik::Context::BuildName(m_Context->Identifier()).c_str());
        tavik::TextureBoxMaterialRegistry::Set(&m_Registry);
    }
    void TearDown() override
    {
        // Materials go first, while the registry, the textures and the light sets they point to
        // still exist. The context follows, and the resource manager goes after it, the reverse of
        // SetUp.
        m_Materials.clear();
        tavik::TextureBoxMaterialRegistry::Set(nullptr);
        m_Context.reset();
        tavik::ResourceManager::DestroySingletonInstance();
        ShaderFixture::TearDown();
    }

    // A texture resource "name" of the context around a new 4 × 4 texture.
    tavik::TextureResource* AddTexture(const char* name,
                                       gfx_tools::EnumPixelFormat format = gfx_tools::PIXELFORMAT_ARGB_8888)
    {
        oxa::RefPtr<orvo::Texture> texture(orvo::Texture::Create(format, 4, 4, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
        tavik::TextureResource* resource = tavik::TextureResource::CreateResource(name, texture.Get());
        m_Context->AddResource(resource);
        return resource;
    }
    template <class T>
    T* Add(const char* name, T* resource)
    {
        resource->SetName(name);
        m_Context->AddResource(resource);
        return resource;
    }
    static orvo::Texture* TextureOf(tavik::Resource* resource)
    {
        // The cast is unchecked: pass a TextureResource, such as AddTexture returns.
        return static_cast<tavik::TextureResource*>(resource)->Get();
    }

    // A material of class M over the sources, initialised.
    template <class M>
    M* Make(const std::vector<tavik::Resource*>& sources, const std::vector<tavik::LightsetResource*>& lightsets,
            M* material = nullptr)
    {
        // A test passes its own material when it must set options on it before Initialize runs.
        if (!material)
            material = new M();
        // The list owns the material from here on, including one the caller created.
        m_Materials.emplace_back(material);
        // Both calls take the same two lists, and the sources are in place before Initialize works
        // on them.
        material->SetSources(sources, lightsets);
        material->Initialize(sources, lightsets);
        return material;
    }

    std::string Path(const char* name) const { return std::string(m_Context->GetName()) + "." + name; }

    oxa::test::TempFolder m_Folder{"material"};
    std::unique_ptr<tavik::Context> m_Context;
    RecordingRegistry m_Registry;
    std::vector<std::unique_ptr<tavik::MaterialResource>> m_Materials;
};

} // namespace tavik_material_test
