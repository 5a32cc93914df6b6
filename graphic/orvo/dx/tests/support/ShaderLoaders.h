#pragma once

// Shader descriptions and loaders over the stand-in's shaders, for effects
// compiled in tests.

#include <orvo_dx/platform/d3d9/ShaderLoader.h>
#include <orvo_dx/platform/standin/StandIn.h>

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/ParameterTexture.h>
#include <orvo/RenderTask.h>
#include <orvo/Shader.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvo_dx::test {

template <class Base>
class Shader : public Base {
public:
    Shader(orvo::RenderTask* task, std::function<void()> define) : Base(task), m_define(std::move(define)) {}
    void DefineShader() override { m_define(); }

private:
    std::function<void()> m_define;
};

// A loader over a stand-in shader object (or none), with a table of names.
class Loader final : public orvo::ShaderLoaderHLSL {
public:
    explicit Loader(StandInObject* shader) : m_shader(shader) {}
    ~Loader() override
    {
        if (m_shader != nullptr)
            m_shader->Release();
    }
    void* GetShader(IDirect3DDevice9*) override { return m_shader; }
    bool GetRegisters(std::vector<uint32_t>& registers, const char* name) override
    {
        const auto found = m_names.find(name);
        if (found == m_names.end())
            return false;
        registers = found->second;
        return true;
    }

    StandInObject* m_shader;
    std::map<std::string, std::vector<uint32_t>> m_names;
};

// One fixed-function stage showing `texture` as it is.
inline void DefineTexturedStage(orvo::CompilerFrontEndVersion1& compiler, orvo::TEXREF& texture)
{
    orvo::TEXTUREOP op;
    op.Set(orvo::TEXTUREOP_SELECTARG1);
    orvo::TEXTUREARGUMENT texel;
    texel.Set(orvo::TEXTUREARGUMENT_TEXTURE);
    compiler.StageBegin();
    compiler.RefreshCurStageIndex(op, texel, texel, texel);
    compiler.SetColorOp(op);
    compiler.SetColorArg1(texel);
    compiler.SetAlphaOp(op);
    compiler.SetAlphaArg1(texel);
    compiler.SetTexture(texture);
    compiler.StageEnd();
}

} // namespace orvo_dx::test
