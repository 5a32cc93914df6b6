/*
 * The effect that draws a font's glyph pages: a texture, two texture operations and an alpha, on
 * top of a material. Constructing it defines the parameters; DefineEffect then fills the material
 * and records a single alpha-blended pass with the font shaders. IsSemiTransparent tells whether a
 * task needs blending, looking at the texture, the vertex colours and the material's alpha in that
 * order.
 */
#include <orvo_tools/EffectDefaultFont.h>

#include "FontShaders.h"

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/EditablePrimitive.h>
#include <orvo/RenderTask.h>
#include <orvo/Texture.h>

namespace orvo_tools {

EffectDefaultFont::EffectDefaultFont()
{
    DefineParameters();
    // Set only once the parameters are defined. The list is shared by the whole class, and
    // Font::ShutdownDefaultEffect clears it.
    ms_parameterList.IsInitialized() = true;
}

void EffectDefaultFont::DefineParameters()
{
    constexpr auto persistence = orvo::Parameter::PERSISTENCE_TRANSIENT;
    m_material.DefineParameters(this, 0, persistence);
    m_texture.DefineParameter(this, "texture", 1, persistence);
    m_colorOp.DefineParameter(this, "color op", 2, persistence, orvo::TEXTUREOP_MODULATE);
    m_alphaOp.DefineParameter(this, "alpha op", 3, persistence, orvo::TEXTUREOP_MODULATE);
    m_alpha.DefineParameter(this, "alpha", 4, persistence, orvo::Parameter::GUITYPE_DEFAULT, 1.0f,
                            orvo::detail::F32Limits::kLowest, orvo::detail::F32Limits::kHighest);
}

orvo::CompilerFrontEnd* EffectDefaultFont::CreateCompilerFrontEnd()
{
    return KeepCurrentCompilerFrontEndVersion();
}

orvo::Effect::Result EffectDefaultFont::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    compiler.EffectBegin();
    // Technique 0 is the only one. The others must still close the bracket opened by EffectBegin
    // before they return.
    if (technique != 0) {
        compiler.EffectEnd();
        return RESULT_USE_DEFAULT;
    }
    VertexShaderFont vertexShader(task, *this);
    PixelShaderFont pixelShader(task, *this);
    // Glyphs take their colour from the vertices, lit as if by white light.
    float alpha = 1.0f;
    m_alpha.GetData(alpha);
    m_material.m_ambient.Set(0.0f, 0.0f, 0.0f, 1.0f);
    m_material.m_diffuse.Set(1.0f, 1.0f, 1.0f, 1.0f);
    m_material.m_emitted.Set(1.0f, 1.0f, 1.0f, 1.0f);
    m_material.m_specular.Set(0.0f, 0.0f, 0.0f, 1.0f);
    m_material.m_specularExponent.Set(1.0f);
    // IsSemiTransparent reads the alpha back from the material, so the effect's own alpha
    // parameter reaches it through this line.
    m_material.m_alpha.Set(alpha);
    RecordAlphaBlendedPass(compiler, task, vertexShader, pixelShader);
    compiler.EffectEnd();
    return RESULT_OK;
}

bool EffectDefaultFont::IsSemiTransparent(orvo::RenderTask* task)
{
    // Without the default resources an empty page reference holds no
    // texture at all, and says nothing about blending.
    if (const orvo::Texture* texture = m_texture.Get()) {
        if (texture->GetTransparency() == orvo::Texture::TRANSPARENCY_BLENDED)
            return true;
    }
    orvo::Primitive* primitive = task ? task->GetPrimitive() : nullptr;
    // A null primitive, or one of another kind, makes the cast yield null and leaves the decision
    // to the alpha below.
    if (auto* editable = dynamic_cast<orvo::EditablePrimitive*>(primitive)) {
        if (const orvo::ArrayVertexColor* colors = editable->GetArrayVertexColor())
            return colors->NeedsBlending();
    }
    float alpha = 1.0f;
    m_material.m_alpha.GetData(alpha);
    return alpha != 1.0f;
}

} // namespace orvo_tools
