#pragma once

// A render task over a primitive of the tests' own, compiled through the
// process's effect compiler with a scripted effect.

#include "../RenderingFixture.h"
#include "../effect/EffectTestSupport.h"

#include <orvo/Command.h>
#include <orvo/CommandList.h>
#include <orvo/CompileInfo.h>
#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Primitive.h>
#include <orvo/PrimitiveInterface.h>
#include <orvo/RenderTask.h>
#include <orvo_api/Commands.h>

#include <base/BoundingSphere.h>

#include <string>
#include <vector>

namespace orvo_test {

class ScriptedDrawObject : public orvo::PrimitiveInterface {
public:
    void Render(bool, bool) override {}
};

// Carries the texture-coordinate sets it is given; each compile counts and
// may make a new draw object.
class ScriptedPrimitive : public orvo::Primitive {
public:
    static ScriptedPrimitive* Make() { return new ScriptedPrimitive; }

    oxa::BoundingVolume* GetBoundingVolume() override { return &m_sphere; }
    TransparentType IsTransparent() override { return TRANSPARENT_NONE; }
    PrimitiveType GetPrimitiveType() const override { return PRIMITIVE_EDITABLE; }
    void Compile(orvo::CompileInfo&) override
    {
        ++m_compileCount;
        if (!GetImpPrimitive())
            ReplaceDrawObject();
    }
    void SetBuffersAllocationType(orvo::ArrayBase::BufferAllocationType) override {}
    bool GetIndexForTexCoordById(uint32_t id, uint32_t& index) override
    {
        for (uint32_t i = 0; i < m_texCoordIds.size(); ++i) {
            if (m_texCoordIds[i] == id) {
                index = i;
                return true;
            }
        }
        return false;
    }
    // A new draw object, announced to whoever is bound to the primitive.
    void ReplaceDrawObject() { SetImplementation(new ScriptedDrawObject); }

    std::vector<uint32_t> m_texCoordIds;
    int m_compileCount = 0;

private:
    oxa::BoundingSphere m_sphere;
};

class CompilerFixture : public RenderingFixture {
protected:
    void SetUp() override
    {
        RenderingFixture::SetUp();
        CreateDevice();
        // Each test installs the defaults it needs, if any.
        orvo::CompilerFrontEndVersion1::SetDefaults(nullptr);
        TestEffect::Register();
        m_compiler = orvo::CompilerFrontEndVersion1::GetCompilerInstance();
        m_effect = TestEffect::Make();
        m_effect->m_frontEnd = m_compiler;
        m_primitive = ScriptedPrimitive::Make();
        m_task = orvo::RenderTask::Create(m_primitive.Get(), m_effect.Get(), nullptr);
        Config().caps.min_max.max_texture_blend_stages = 8;
        Config().caps.min_max.max_texture_stages = 8;
        Log().TakeCalls();
    }
    void TearDown() override
    {
        m_task.Reset();
        m_primitive.Reset();
        m_effect.Reset();
        orvo::CompilerFrontEndVersion1::SetDefaults(nullptr);
        TestEffect::Unregister();
        RenderingFixture::TearDown();
    }

    // Runs the compile loop for the task, as the task itself does.
    void CompileTask()
    {
        orvo::CompileInfo info(m_task.Get());
        m_compiler->Compile(info);
    }
    orvo::CommandList* List() const { return m_task->GetCommandList(); }
    std::size_t CommandCount() const { return List() ? List()->GetCommandCount() : 0; }
    template <class C>
    C* CommandAt(std::size_t index) const
    {
        return dynamic_cast<C*>(List()->GetCommand(index));
    }
    // The recorded commands, by kind: S stage, V vertex shader, R render,
    // L light, P push or pop.
    std::string Kinds() const
    {
        std::string kinds;
        for (std::size_t i = 0; i < CommandCount(); ++i) {
            orvo::Command* command = List()->GetCommand(i);
            kinds += dynamic_cast<orvo::CommandStage*>(command)          ? 'S'
                     : dynamic_cast<orvo::CommandVertexShader*>(command) ? 'V'
                     : dynamic_cast<orvo::CommandRender*>(command)       ? 'R'
                     : dynamic_cast<orvo::CommandLight*>(command)        ? 'L'
                                                                         : 'P';
        }
        return kinds;
    }

    orvo::CompilerFrontEndVersion1* m_compiler = nullptr;
    oxa::RefPtr<TestEffect> m_effect;
    oxa::RefPtr<ScriptedPrimitive> m_primitive;
    oxa::RefPtr<orvo::RenderTask> m_task;
};

} // namespace orvo_test

#include <orvo/Shader.h>

#include <functional>

namespace orvo_test {

// Shaders whose descriptions the test scripts.
class ScriptedPixelShader : public orvo::PixelShader {
public:
    ScriptedPixelShader(orvo::RenderTask* task, std::function<void()> define)
        : orvo::PixelShader(task), m_define(std::move(define))
    {
    }
    void DefineShader() override
    {
        if (m_define)
            m_define();
    }

private:
    std::function<void()> m_define;
};

class ScriptedVertexShader : public orvo::VertexShader {
public:
    ScriptedVertexShader(orvo::RenderTask* task, std::function<void()> define)
        : orvo::VertexShader(task), m_define(std::move(define))
    {
    }
    orvo::RenderTask* Task() const { return GetRenderTask(); }
    void DefineShader() override
    {
        if (m_define)
            m_define();
    }

private:
    std::function<void()> m_define;
};

} // namespace orvo_test
