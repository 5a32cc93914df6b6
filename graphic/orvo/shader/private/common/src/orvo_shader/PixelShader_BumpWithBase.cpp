#include <orvo_shaderlib/PixelShader_BumpWithBase.h>

#include <orvo_shaderlib/StageProgram.h>

namespace orvo_shader {

namespace {

// What the bump programmes read besides their environment.
struct BumpInputs {
    // The base stage's, all null for the programmes without one.
    orvo::TEXREF* m_baseTexture;
    orvo::S32* m_baseTexCoordId;
    orvo::TEXTUREADDRESSMODE* m_baseAddressU;
    orvo::TEXTUREADDRESSMODE* m_baseAddressV;
    orvo::TEXREF& m_bumpTexture;
    orvo::S32& m_bumpTexCoordId;
    orvo::F32_2x2& m_bumpMatrix;
    // Both null without the luminance.
    orvo::F32* m_luminanceScale;
    orvo::F32* m_luminanceOffset;
};

// The lit base texture, colour and alpha.
void BaseStage(const StageProgram& program, const BumpInputs& in)
{
    if (!program.Begin())
        return;
    program.AddressModes(*in.m_baseAddressU, *in.m_baseAddressV);
    program.Color(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
    program.Alpha(orvo::TEXTUREOP_MODULATE, orvo::TEXTUREARGUMENT_DIFFUSE, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
    program.Sample(*in.m_baseTexture, *in.m_baseTexCoordId);
    program.End();
}

// The offsets that shift the next stage's coordinates (and, with the
// luminance, scale it). `first` passes through: the base stage's result, or
// the lit colour where there is no base stage.
void BumpStage(const StageProgram& program, const BumpInputs& in, orvo::_TEXTUREARGUMENT first)
{
    if (!program.Begin())
        return;
    const bool luminance = in.m_luminanceScale && in.m_luminanceOffset;
    program.AddressModes(orvo::TEXTUREADDRESSMODE_WRAP, orvo::TEXTUREADDRESSMODE_WRAP);
    program.Color(luminance ? orvo::TEXTUREOP_BUMPENVMAPLUMINANCE : orvo::TEXTUREOP_BUMPENVMAP, first, orvo::TEXTUREARGUMENT_TEXTURE,
                  orvo::TEXTUREARGUMENT_TEXTURE);
    program.Alpha(orvo::TEXTUREOP_SELECTARG1, first, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_TEXTURE);
    program.Sample(in.m_bumpTexture, in.m_bumpTexCoordId);
    // Bound: a new matrix or luminance reaches the recorded stage without a
    // compile.
    program.At();
    program.Compiler().SetBumpEnvMat(in.m_bumpMatrix);
    if (luminance) {
        program.Compiler().SetBumpLuminanceScale(*in.m_luminanceScale);
        program.Compiler().SetBumpLuminanceOffset(*in.m_luminanceOffset);
    }
    program.End();
}

// The environment read at the shifted coordinates and combined with what
// came before. It is read through the bump texture's coordinates unless its
// mode generates them, in which case the identifier is ignored.
void EnvironmentStage(const StageProgram& program, orvo::TEXREF& texture, orvo::TEXTUREOP& op, orvo::TEXCOORDMODE& mode,
                      orvo::S32& bumpTexCoordId)
{
    if (!program.Begin())
        return;
    program.AddressModes(orvo::TEXTUREADDRESSMODE_WRAP, orvo::TEXTUREADDRESSMODE_WRAP);
    program.Color(op, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE);
    program.Alpha(op, orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE, orvo::TEXTUREARGUMENT_DIFFUSE);
    program.At();
    orvo::CompilerFrontEndVersion1& c = program.Compiler();
    c.SetTexture(texture);
    c.SetTexCoordMode(mode);
    c.SetTexCoordType(orvo::TEXCOORDTYPE_COUNT2);
    c.SetTexCoordProjected(false);
    c.SetTexCoordId(bumpTexCoordId);
    program.End();
}

void DefineProgramme(const BumpInputs& in, orvo::TEXREF& envTexture, orvo::TEXTUREOP& envOp, orvo::TEXCOORDMODE& envMode)
{
    const StageProgram program;
    if (in.m_baseTexture)
        BaseStage(program, in);
    BumpStage(program, in, in.m_baseTexture ? orvo::TEXTUREARGUMENT_CURRENT : orvo::TEXTUREARGUMENT_DIFFUSE);
    EnvironmentStage(program, envTexture, envOp, envMode, in.m_bumpTexCoordId);
}

} // namespace

void PixelShader_BumpWithBase::DefineShader()
{
    DefineProgramme({m_baseTexture, m_baseTexCoordId, m_baseAddressU, m_baseAddressV, *m_bumpTexture,
                     *m_bumpTexCoordId, *m_bumpMatrix, nullptr, nullptr},
                    *m_envTexture, *m_envColorOp, *m_envTexCoordMode);
}

void PixelShader_BumpLumWithBase::DefineShader()
{
    DefineProgramme({m_baseTexture, m_baseTexCoordId, m_baseAddressU, m_baseAddressV, *m_bumpTexture,
                     *m_bumpTexCoordId, *m_bumpMatrix, m_bumpLuminanceScale, m_bumpLuminanceOffset},
                    *m_envTexture, *m_envColorOp, *m_envTexCoordMode);
}

void PixelShader_Bump::DefineShader()
{
    DefineProgramme(
        {nullptr, nullptr, nullptr, nullptr, *m_bumpTexture, *m_bumpTexCoordId, *m_bumpMatrix, nullptr, nullptr},
        *m_envTexture, *m_envColorOp, *m_envTexCoordMode);
}

void PixelShader_BumpLum::DefineShader()
{
    DefineProgramme({nullptr, nullptr, nullptr, nullptr, *m_bumpTexture, *m_bumpTexCoordId, *m_bumpMatrix,
                     m_bumpLuminanceScale, m_bumpLuminanceOffset},
                    *m_envTexture, *m_envColorOp, *m_envTexCoordMode);
}

} // namespace orvo_shader
