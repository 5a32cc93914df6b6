#pragma once

// Panels in a current context over the recording back end: the render
// module started (its z-box and z-planes render methods exist), a data
// drive at "/gamedata/" whose global context holds a quality database, and
// the start-up contexts loaded up to the node 1, 2, 3, which becomes the
// current context. A texture box read from a binary record can stand in the
// current context as its depth layer.

#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"
#include "scene/panel/PanelFixture.h"
#include <ozm_tavik_test/RenderModuleFixture.h>

#include <ozm_tavik/Context.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/LoaderManager.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/TextureBox.h>

#include <ozm_shaderlib/BasicColorEffects.h>
#include <ozm_tavik/Effect_ZPlanes.h>

#include <base/FileManager.h>
#include <base/Loader.h>

#include <memory>
#include <string>

namespace tavik_panel_test {

class PanelContextFixture : public tavik_render_test::RenderModuleFixture {
protected:
    static tavik::ContextIdentifier NodeId() { return tavik::ContextIdentifier(1, 2, 3); }

    void SetUp() override
    {
        RenderModuleFixture::SetUp();
        Start();
        ResetPanelClassState();
        ResetEffectLists();
    }
    void TearDown() override
    {
        tavik::ResourceManager::DestroySingletonInstance();
        oxa::FileManager& files = oxa::FileManager::Instance();
        for (const char* mount : {"/gamedata/", "/common/", "/shared/", "/node/"})
            files.Unmount(mount);
        oxa::Loader::ReleaseCachedFiles();
        // The singletons listening to the engine's frame go before it.
        ResetPanelClassState();
        ResetEffectLists();
        tavik::Engine::DestroySingletonInstance();
        RenderModuleFixture::TearDown();
    }
    static void ResetEffectLists()
    {
        ozm_shaderlib::Effect_ConstantColor::ms_parameterList.ClearParameterList();
        tavik::Effect_ZPlanes::ms_parameterList.ClearParameterList();
    }

    // Loads the start-up contexts at the engine's quality level; the
    // database gives `levels` ("entry(...)" lines) for the names of the
    // current context's resources.
    void Enter(uint32_t qualityLevel, const std::string& levels = "")
    {
        oxa::FileManager& files = oxa::FileManager::Instance();
        files.Unmount("/gamedata/");
        ASSERT_EQ(files.Mount("/gamedata/", m_Data.Virtual("data/").c_str()), oxa::FileManager::MountOk);
        const std::string list = tavik::LoaderManager::kListFileName;
        m_Data.WriteText("data/common/" + list, "quality.dsc\n");
        m_Data.WriteText("data/common/quality.dsc", "resource(quality_database, quality, \"levels.dsc\")\n");
        m_Data.WriteText("data/common/levels.dsc", levels);
        m_Data.WriteText("data/shared/" + list, "");
        m_Data.WriteText("data" + tavik::ResourceManager::NodePath(NodeId()).substr(9) + list, "");
        tavik::Engine::GetSingletonInstance()->SetQualityValue(qualityLevel);
        tavik::ResourceManager* manager = tavik::ResourceManager::GetSingletonInstance();
        manager->SetInitialContext(NodeId());
        // The shared context asks for a sound loader, which these tests
        // have no use for: its warning is kept out of the output.
        tavik_test::WarningRecorder quiet;
        manager->LoadStartUpContexts();
        ASSERT_NE(manager->GetCurrentContext(), nullptr);
    }
    static tavik::Context& Current() { return *tavik::ResourceManager::GetSingletonInstance()->GetCurrentContext(); }
    // The full name the quality database knows a resource of the current
    // context by.
    static std::string FullName(const char* name)
    {
        return std::string(tavik::Context::BuildName(NodeId()).c_str()) + "." + name;
    }

    // A panel of the current context, 1 x 1 at `distance`, with a "states"
    // container.
    tavik::PanelResource* MakePanel(const char* name, float distance = 2.0f)
    {
        auto* panel = new TestPanel();
        panel->SetName(name);
        Current().AddResource(panel);
        panel->Build(distance, 1.0f, 1.0f, 1, 1, false);
        return panel;
    }
    static tavik::TextureResource* AddTexture(tavik::PanelResource* panel, const char* name)
    {
        return AddPanelTexture(panel, name);
    }

    // The current context's depth layer: a z-box with that mapping, read
    // from its record (without a bundle: it loads no picture).
    tavik::TextureBox* AddZLayer(float zNear, float zFar, float exponent)
    {
        const std::string record = tavik_test::Write(tavik_test::Format::Native, [&](oxa::Serializer& s) {
            s.Begin();
            std::unique_ptr<tavik::TextureBox> blank(new tavik::TextureBox());
            blank->tavik::NevraNodeResource::Serialize(s);
            tavik::WriteScrambledBlock(s, "");
            float radius = 10.0f, n = zNear, f = zFar, e = exponent;
            bool zBox = true, layerMask = false;
            uint32_t layerIndex = 0, none = 0;
            s.Serialize(radius);
            s.Serialize(zBox);
            s.Serialize(n);
            s.Serialize(f);
            s.Serialize(e);
            s.Serialize(layerMask);
            s.Serialize(layerIndex);
            s.Serialize(none); // components
            s.Serialize(none); // states
            s.End();
        });
        tavik::TextureBox* box = nullptr;
        tavik_test::WarningRecorder quiet; // no bundle to open
        tavik_test::Read(tavik_test::Format::Native, record, [&](oxa::Serializer& s) {
            box = static_cast<tavik::TextureBox*>(tavik::ResourceLoader::Create(tavik::TextureBox::ResourceID(), s));
        });
        if (box) {
            box->SetName(tavik::DepthProviderManager::kZLayerName);
            Current().AddResource(box);
        }
        return box;
    }

    oxa::test::TempFolder m_Data{"panel_context"};
};

} // namespace tavik_panel_test
