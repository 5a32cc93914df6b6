#pragma once

#include "TavikTestUtil.h"
#include "scene/node/RootLayersFixture.h"

#include <ozm_tavik/Context.h>
#include <ozm_tavik/LoaderManager.h>

#include <bigfile/BigFileWriter.h>
#include <nevra/Light.h>
#include <nevra/Module.h>
#include <nevra/Node.h>
#include <nevra_loader/Module.h>
#include <orvo/Light.h>
#include <orvo/Module.h>
#include <orvo_loader/Module.h>
#include <orvo_loader/ResourceDescriptor.h>

#include <test_support/TempFolder.h>

#include <base/ClassDescriptor.h>
#include <base/FileArchive.h>
#include <base/RefPtr.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tavik_light_test {

// The rendering core and the scene-file loaders over the recording back
// end, the static root layers, and a node context in a folder of its own
// whose "graphic/" folder takes the export bundles the tests make.
class LightFixture : public tavik_scene_test::RootLayersFixture {
protected:
    void SetUp() override
    {
        RootLayersFixture::SetUp();
        orvo::Init();
        nevra::Init();
        m_OrvoLoaderCount = orvo_loader::GetInitCount();
        orvo_loader::Init();
        m_NevraLoaderCount = nevra_loader::GetInitCount();
        nevra_loader::Init();
        std::filesystem::create_directories(m_Folder.Native("graphic"));
        m_Folder.WriteText(tavik::LoaderManager::kListFileName, "");
        m_Context = std::make_unique<tavik::Context>(m_Folder.Virtual().c_str(), tavik::ContextIdentifier(1, 2, 3));
    }
    void TearDown() override
    {
        m_Context.reset();
        nevra_loader::SetInitCount(m_NevraLoaderCount);
        orvo_loader::SetInitCount(m_OrvoLoaderCount);
        nevra::Shutdown();
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
        RootLayersFixture::TearDown();
    }

    // A standard light of the rendering engine with that colour.
    template <class Standard>
    static oxa::RefPtr<nevra::Node> StandardLight(float r, float g, float b, float a)
    {
        oxa::RefPtr<orvo::Light> light(static_cast<Standard*>(Standard::Create()));
        static_cast<Standard*>(light.Get())->m_diffuseColor.Set(r, g, b, a);
        oxa::RefPtr<nevra::Light> placed(nevra::Light::Create(light.Get()));
        oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
        node->SetObject(placed.Get());
        return node;
    }
    static orvo::COLOR_F32_4& ColorOf(nevra::Node* node)
    {
        orvo::Light* light = static_cast<nevra::Light*>(node->GetObject())->GetLight();
        if (light->GetClassID() == orvo::LightStdSpot::kClassID)
            return static_cast<orvo::LightStdSpot*>(light)->m_diffuseColor;
        return static_cast<orvo::LightStdOmni*>(light)->m_diffuseColor;
    }

    // Root (no object) with, in order: an omni light (0.8, 0.6, 0.4, 1), a
    // spot light (1, 1, 1, 0.5), a placed light without an engine light, and
    // a plain node.
    static oxa::RefPtr<nevra::Node> LightTree()
    {
        oxa::RefPtr<nevra::Node> root(nevra::Node::Create());
        root->AddChild(StandardLight<orvo::LightStdOmni>(0.8f, 0.6f, 0.4f, 1.0f).Get());
        root->AddChild(StandardLight<orvo::LightStdSpot>(1.0f, 1.0f, 1.0f, 0.5f).Get());
        oxa::RefPtr<nevra::Light> bare(nevra::Light::Create(nullptr));
        oxa::RefPtr<nevra::Node> bareNode(nevra::Node::Create());
        bareNode->SetObject(bare.Get());
        root->AddChild(bareNode.Get());
        oxa::RefPtr<nevra::Node> plain(nevra::Node::Create());
        root->AddChild(plain.Get());
        return root;
    }

    // The export bundle "graphic/<bundle>" of the context's folder, holding
    // the tree under "notshared/<bundle>/hierarchy/<name>", or those bytes
    // in its place when they are given.
    void WriteBundle(const std::string& bundle, const std::string& name, nevra::Node* tree,
                     const std::string& bytes = "")
    {
        std::string content = bytes;
        if (tree) {
            oxa::FileArchive archive(1, m_Folder.Virtual().c_str(), nullptr);
            archive.SetResourceName(orvo_loader::ToObject(tree), "saved");
            archive.BeginSave();
            archive.Save(*oxa::ClassDescriptor::Find(tree->GetClassName()), orvo_loader::ToObject(tree));
            archive.EndSave();
            content = oxa::test::ReadNativeFile(m_Folder.Native("saved.bin"));
        }
        oxa::BigFileWriter writer;
        writer.Add("notshared/" + bundle + "/hierarchy/" + name + ".bin", content);
        writer.Write(m_Folder.Virtual("graphic/" + bundle).c_str(), oxa::BigFileWriter::OneFile);
    }

    // Loads the context with the description entries (after an empty list).
    void LoadContext(const std::vector<std::string>& entries)
    {
        tavik::LoaderManager::GetSingletonInstance()->LoadContext(m_Context.get(), entries);
    }
    // A description file of the folder and the entry that loads it.
    std::string Describe(const char* type, const char* name, const std::string& description)
    {
        const std::string file = std::string(name) + ".dsc";
        m_Folder.WriteText(file, description);
        return std::string("resource(") + type + ", " + name + ", \"" + m_Folder.Virtual(file) + "\")";
    }

    oxa::test::TempFolder m_Folder{"lights"};
    std::unique_ptr<tavik::Context> m_Context;
    int32_t m_OrvoLoaderCount = 0;
    int32_t m_NevraLoaderCount = 0;
};

} // namespace tavik_light_test
