#pragma once

#include <orvo_gl/CommandSampler.h>
#include <orvo_gl/PostProcess.h>

#include <orvo_api/CompilerFrontEndVersion1.h>

#include <base/RefPtr.h>

namespace oxa {
class SingletonCreator;
}

namespace orvo_gl {

// The OpenGL back end's compiler: the fixed-function operations of the core,
// the built-in post-process pixel shaders and the sampler protocol they
// describe their textures with. Every other programmable operation keeps
// the core's refusal, so effects fall back to their fixed-function forms.
class CompilerFrontEnd final : public orvo_api::CompilerFrontEndVersion1 {
public:
    static CompilerFrontEnd* ms_SingletonInstance;

    void RenderPass() override;

    // The parameter-object forms stay the core's refusals.
    using orvo::CompilerFrontEndVersion1::DXSamplerSetTexCoordId;
    using orvo::CompilerFrontEndVersion1::DXSamplerSetTexCoordMode;
    using orvo::CompilerFrontEndVersion1::DXSamplerSetTexCoordProjected;
    using orvo::CompilerFrontEndVersion1::DXSamplerSetTextureAddressMode;
    using orvo::CompilerFrontEndVersion1::DXSamplerSetTextureFilterType;

    void ASMSamplerBegin(uint32_t stage) override;
    void ASMSamplerEnd() override;
    void ASMEnd() override {}
    void DXSamplerSetTexture(orvo::TEXREF& texture) override;
    void DXSamplerSetTexCoordId(uint32_t id) override;
    void DXSamplerSetTexCoordMode(orvo::_TEXCOORDMODE mode) override;
    void DXSamplerSetTexCoordType(orvo::_TEXCOORDTYPE type) override;
    void DXSamplerSetTexCoordProjected(bool projected) override;
    void DXSamplerSetTextureAddressMode(orvo::TextureAddress axis, orvo::_TEXTUREADDRESSMODE mode) override;
    void DXSamplerSetTextureFilterType(orvo::TextureFilter kind, orvo::_TEXTUREFILTERTYPE filter) override;

    void CompileOutFocusPS() override { Prepare(PostProcessShader::OutFocus); }
    void CompileBlurPS() override { Prepare(PostProcessShader::Blur); }
    void CompileAlphaLutPS() override { Prepare(PostProcessShader::AlphaLut); }
    void CompileAlpha2GreyPS() override { Prepare(PostProcessShader::Alpha2Grey); }
    void CompileConstColorPS(orvo::F32 constant) override;
    void EnableOutFocusPS() override { Enable(PostProcessShader::OutFocus); }
    void EnableBlurPS() override { Enable(PostProcessShader::Blur); }
    void EnableAlphaLutPS() override { Enable(PostProcessShader::AlphaLut); }
    void EnableAlpha2GreyPS() override { Enable(PostProcessShader::Alpha2Grey); }
    void EnableConstColorPS() override { Enable(PostProcessShader::ConstColor); }

    // For tests: the sampler being described, and whether a post-process
    // shader was enabled in this compilation.
    CommandSampler* GetCurrentSampler() const { return m_currentSampler; }
    bool IsPostProcessShaderEnabled() const { return m_postProcessShaderEnabled; }

protected:
    void PreCompile(orvo::RenderTask* task) override;
    void PostCompile(orvo::RenderTask* task) override;

private:
    friend class oxa::SingletonCreator;

    static constexpr uint32_t kShaderCount = 5;

    CompilerFrontEnd();
    ~CompilerFrontEnd() = default;

    void Prepare(PostProcessShader shader, float value = 0.0f);
    void Enable(PostProcessShader shader);
    // The open sampler while a post-process shader describes it; null
    // otherwise (its setters then do nothing).
    CommandSamplerImp* Sampler() const;

    bool m_postProcessShaderEnabled = false;
    CommandSampler* m_currentSampler = nullptr;
    // Counted: a pending command outlives the list of an earlier
    // compilation that held it.
    oxa::RefPtr<CommandPs> m_pending[kShaderCount];
};

} // namespace orvo_gl
