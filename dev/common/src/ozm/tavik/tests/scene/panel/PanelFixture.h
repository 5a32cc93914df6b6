#pragma once

// Panels over the recording back end: a device, the resource manager and a
// context holding the states, with the panel optimizer made anew for each
// test.

#include <ozm_tavik_test/FunctionSlot.h>
#include "TavikTestUtil.h"
#include "scene/geometry/GeometryFixture.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/DepthProviderManager.h>
#include <ozm_tavik/LoaderManager.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>

#include <orvo_shaderlib/Effect_0Tex.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>
#include <orvo_shader_test/ShaderFixture.h>

#include <orvo/Texture.h>

#include <test_support/TempFolder.h>

#include <base/ParsedSection.h>
#include <base/QueryDevice.h>
#include <base/RefPtr.h>
#include <base/Slot.h>

#include <functional>
#include <memory>

namespace tavik_panel_test {

using tavik_test::FunctionSlot;

// A depth layer with fixed values.
class FixedDepthLayer : public tavik::DepthLayerSource {
public:
    FixedDepthLayer(float zNear, float zFar, float exponent) : m_Near(zNear), m_Far(zFar), m_Exponent(exponent) {}
    float GetZNear() const override { return m_Near; }
    float GetZFar() const override { return m_Far; }
    float GetZExponent() const override { return m_Exponent; }

private:
    float m_Near;
    float m_Far;
    float m_Exponent;
};

// The class-wide state panels touch, put back around every test.
inline void ResetPanelClassState()
{
    tavik::PanelOptimizer::DestroySingletonInstance();
    tavik_geometry_test::ResetGeometryClassState();
}

// A texture resource "name" around a new 4 x 4 texture, among the panel's
// states.
inline tavik::TextureResource* AddPanelTexture(tavik::PanelResource* panel, const char* name)
{
    oxa::RefPtr<orvo::Texture> texture(
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    tavik::TextureResource* resource = tavik::TextureResource::CreateResource(name, texture.Get());
    panel->GetStatesContainer()->AddChild(resource);
    return resource;
}

// Gives access to what loading builds, for panels made in memory.
class TestPanel : public tavik::PanelResource {
public:
    void Build(float distance, float width, float height, uint32_t nx, uint32_t ny, bool spherised)
    {
        tavik_test::Description text(Text(distance, width, height, nx, ny, spherised));
        LoadParameters(text.File(), nullptr);
    }
    static std::string Text(float distance, float width, float height, uint32_t nx, uint32_t ny, bool spherised)
    {
        return "{panel distance(f32, " + std::to_string(distance) + ") width(f32, " + std::to_string(width) +
               ") height(f32, " + std::to_string(height) + ") nx(u32, " + std::to_string(nx) + ") ny(u32, " +
               std::to_string(ny) + ") spherised(bool, " + (spherised ? "true" : "false") + ")}";
    }
    using PanelResource::BuildVideoCallbackMap;
};

class PanelFixture : public orvo_shader_test::ShaderFixture {
protected:
    void SetUp() override
    {
        ShaderFixture::SetUp();
        oxa::QueryDevice::SetSilent(true);
        ResetClassState();
        tavik::ResourceManager::GetSingletonInstance();
        m_Folder.WriteText(tavik::LoaderManager::kListFileName, "");
        m_Context = std::make_unique<tavik::Context>(m_Folder.Virtual().c_str(), tavik::ContextIdentifier(1, 2, 3));
        m_Context->SetName(tavik::Context::BuildName(m_Context->Identifier()).c_str());
    }
    void TearDown() override
    {
        m_Context.reset();
        tavik::ResourceManager::DestroySingletonInstance();
        ResetClassState();
        ShaderFixture::TearDown();
    }
    static void ResetClassState() { ResetPanelClassState(); }

    // A panel of the context with a "states" container, built from the
    // given plane values.
    tavik::PanelResource* MakePanel(const char* name, float distance = 2.0f, uint32_t nx = 1, uint32_t ny = 1,
                                    bool spherised = false)
    {
        auto* panel = new TestPanel();
        panel->SetName(name);
        m_Context->AddResource(panel);
        panel->Build(distance, 1.0f, 1.0f, nx, ny, spherised);
        return panel;
    }

    static tavik::TextureResource* AddTexture(tavik::PanelResource* panel, const char* name)
    {
        return AddPanelTexture(panel, name);
    }
    // Makes the resource the panel's state (the texture overload only shows it).
    static void Select(tavik::PanelResource* panel, tavik::Resource* state) { panel->SetState(state); }

    tavik::Video* AddVideo(tavik::PanelResource* panel, const char* name)
    {
        auto* video = new tavik::Video();
        video->SetName(name);
        panel->GetStatesContainer()->AddChild(video);
        return video;
    }

    oxa::test::TempFolder m_Folder{"panel"};
    std::unique_ptr<tavik::Context> m_Context;
};

} // namespace tavik_panel_test
