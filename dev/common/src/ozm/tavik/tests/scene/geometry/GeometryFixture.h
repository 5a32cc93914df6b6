#pragma once

// Geometry resources over the recording back end: a device, subtrees built
// in memory (nodes with one geometric instance of one level of detail, its
// tasks over triangle lists with vertex colours and named built-in effects),
// and the class-wide state of geometries put back around every test.

#include <ozm_tavik_test/FunctionSlot.h>

#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/GeometryResource.h>

#include <orvo_shaderlib/Effect_0Tex.h>
#include <ozm_shaderlib/BasicColorEffects.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>
#include <orvo_shader_test/ShaderFixture.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>

#include <orvo/Array.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderTask.h>

#include <bigfile/BigFileWriter.h>
#include <nevra_loader/Module.h>
#include <orvo_loader/Module.h>
#include <orvo_loader/ResourceDescriptor.h>
#include <orvo_shaderlib/Module.h>

#include <base/ClassDescriptor.h>
#include <base/ColorPacked.h>
#include <base/FileArchive.h>
#include <test_support/TempFolder.h>
#include <base/RefPtr.h>
#include <base/Slot.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace tavik_geometry_test {

using tavik_test::FunctionSlot;

// The class-wide state geometries touch, put back around every test.
inline void ResetGeometryClassState()
{
    tavik::CCollisionManager::DestroySingletonInstance();
    tavik::GeometryResource::SignalPostActivate.DisconnectAll();
    orvo_shader::Effect_0Tex::ms_parameterList.ClearParameterList();
    ozm_shaderlib::Effect_0Tex::ms_parameterList.ClearParameterList();
    orvo_shader::Effect_1Tex_Modulate::ms_parameterList.ClearParameterList();
}
using CursorSlot = FunctionSlot<tavik::Resource*>;
using ClickSlot = FunctionSlot<tavik::Resource*, bool&, bool&>;

class GeometryFixture : public orvo_shader_test::ShaderFixture {
protected:
    void SetUp() override
    {
        ShaderFixture::SetUp();
        ResetClassState();
    }
    void TearDown() override
    {
        m_Nodes.clear();
        ResetClassState();
        ShaderFixture::TearDown();
    }

    static void ResetClassState() { ResetGeometryClassState(); }

    static oxa::RefPtr<orvo_shader::Effect_0Tex> NoTextureEffect(const char* name)
    {
        oxa::RefPtr<orvo_shader::Effect_0Tex> effect(
            static_cast<orvo_shader::Effect_0Tex*>(orvo_shader::Effect_0Tex::Create()));
        if (name)
            effect->SetInstanceName(name);
        return effect;
    }

    // The game's untextured effect: a class the geometry publishes as a
    // pixel effect.
    static oxa::RefPtr<ozm_shaderlib::Effect_0Tex> GameNoTextureEffect(const char* name)
    {
        oxa::RefPtr<ozm_shaderlib::Effect_0Tex> effect(
            static_cast<ozm_shaderlib::Effect_0Tex*>(ozm_shaderlib::Effect_0Tex::Create()));
        if (name)
            effect->SetInstanceName(name);
        return effect;
    }

    // A task over a triangle list with the given vertex colours (none: no
    // colour array), drawn with `effect`.
    static oxa::RefPtr<orvo::RenderTask> Task(orvo::Effect* effect, std::initializer_list<uint32_t> colors = {},
                                              const char* name = nullptr)
    {
        oxa::RefPtr<orvo::IndexedTriangleList> primitive(orvo::IndexedTriangleList::Create());
        if (colors.size() != 0) {
            std::vector<oxa::ColorPacked> packed;
            for (uint32_t color : colors)
                packed.emplace_back(color);
            oxa::RefPtr<orvo::ArrayVertexColor> array(
                orvo::ArrayVertexColor::Create(static_cast<uint32_t>(packed.size()), packed.data()));
            primitive->SetArrayVertexColor(array.Get());
        }
        oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(primitive.Get(), effect, nullptr));
        if (name)
            task->SetInstanceName(name);
        return task;
    }

    // A node named `name` whose instance has one level holding `tasks`.
    nevra::Node* Node(const char* name, std::initializer_list<orvo::RenderTask*> tasks)
    {
        oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
        node->SetName(name);
        node->SetInstanceName(name);
        oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
        oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
        for (orvo::RenderTask* task : tasks)
            lod->AddRenderTask(task);
        instance->AddLOD(lod.Get());
        node->SetObject(instance.Get());
        m_Nodes.push_back(node);
        return node.Get();
    }

    static nevra::GeometricInstance* InstanceOf(nevra::Node* node)
    {
        return node->GetObject()->GetGeometricInstance();
    }

    static uint32_t ColorAt(orvo::RenderTask* task, uint32_t index)
    {
        auto* primitive = static_cast<orvo::IndexedTriangleList*>(task->GetPrimitive());
        return primitive->GetArrayVertexColor()->GetArray()[index].GetValue();
    }

    // Writes the export bigfile `bundle` (a path in `folder`) holding
    // `node` as the hierarchy "notshared/<name>/hierarchy/<file>"; answers
    // the bigfile's virtual path.
    static std::string Bundle(const oxa::test::TempFolder& folder, nevra::Node* node, const std::string& bundle,
                              const std::string& name, const std::string& file)
    {
        orvo_loader::Init();
        nevra_loader::Init();
        const std::string staging = "staging_" + file + "/";
        {
            oxa::FileArchive archive(13, folder.Virtual(staging).c_str(), nullptr);
            oxa::ClassDescriptor* descriptor = oxa::ClassDescriptor::Find(node->GetClassName());
            archive.SetResourceName(orvo_loader::ToObject(node), file.c_str());
            archive.BeginSave();
            archive.Save(*descriptor, orvo_loader::ToObject(node));
            archive.EndSave();
        }
        oxa::FileArchive probe(1, folder.Virtual(staging).c_str(), nullptr);
        const std::string saved = file + probe.GetExtension();
        oxa::BigFileWriter writer;
        writer.Add("notshared/" + name + "/hierarchy/" + saved,
                   oxa::test::ReadNativeFile(folder.Native(staging + saved)));
        writer.Write(folder.Virtual(bundle).c_str(), oxa::BigFileWriter::TwoFiles);
        return folder.Virtual(bundle);
    }

    std::vector<oxa::RefPtr<nevra::Node>> m_Nodes;
};

} // namespace tavik_geometry_test
