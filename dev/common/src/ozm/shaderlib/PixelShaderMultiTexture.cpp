/*
 * Builds a pixel shader of N texture stages from settings the caller supplies by pointer. For each
 * stage DefineShader sets the colour and alpha combination, then addressing and filtering, then
 * the texture and its coordinates, all between StageBegin and StageEnd. Stages are linked by their
 * second argument, which is the vertex colour at stage 0 and the previous result after that. All
 * the pointers of a stage must be set before compiling, since they are dereferenced unchecked.
 */
#include <ozm_shaderlib/PixelShaderMultiTexture.h>

#include <orvo/CompilerFrontEndVersion1.h>

namespace ozm_shaderlib {

namespace {

// A stage's colour or alpha combination: the operation over (texture, what
// came before, texture), counted for the stage before it is set.
void SetCombination(orvo::CompilerFrontEndVersion1& compiler, orvo::TEXTUREOP& op, orvo::_TEXTUREARGUMENT previous,
                    bool alpha)
{
    // The stage count takes the arguments as parameter objects while the setters below take plain
    // values, hence these local wrappers. Both must name the same arguments.
    orvo::TEXTUREARGUMENT texel(orvo::TEXTUREARGUMENT_TEXTURE);
    orvo::TEXTUREARGUMENT before(previous);
    orvo::TEXTUREARGUMENT third(orvo::TEXTUREARGUMENT_TEXTURE);
    // With this argument order SELECTARG1 yields the texture, SELECTARG2 what came before, and
    // MODULATE their product.
    compiler.RefreshCurStageIndex(op, texel, before, third);
    if (alpha) {
        compiler.SetAlphaArg1(orvo::TEXTUREARGUMENT_TEXTURE);
        compiler.SetAlphaArg2(previous);
        compiler.SetAlphaArg3(orvo::TEXTUREARGUMENT_TEXTURE);
        compiler.SetAlphaOp(op);
    } else {
        compiler.SetColorArg1(orvo::TEXTUREARGUMENT_TEXTURE);
        compiler.SetColorArg2(previous);
        compiler.SetColorArg3(orvo::TEXTUREARGUMENT_TEXTURE);
        compiler.SetColorOp(op);
    }
}

} // namespace

template <uint8_t N>
void PixelShaderMultiTexture<N>::DefineShader()
{
    orvo::CompilerFrontEndVersion1& compiler = *orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    compiler.SetCompilationContext(__FILE__, __LINE__);
    compiler.PixelShaderBegin();
    for (uint32_t s = 0; s < N; ++s) {
        // A device with fewer stages draws the ones it has.
        if (compiler.MaxStageExceeded())
            continue;
        Stage& stage = m_stages[s];
        compiler.SetCompilationContext(__FILE__, __LINE__);
        compiler.StageBegin();

        // Stage 0 has no earlier stage to read, so the vertex colour starts the chain.
        const orvo::_TEXTUREARGUMENT previous = s == 0 ? orvo::TEXTUREARGUMENT_DIFFUSE : orvo::TEXTUREARGUMENT_CURRENT;
        SetCombination(compiler, *stage.m_colorOp, previous, false);
        SetCombination(compiler, *stage.m_alphaOp, previous, true);

        compiler.SetCompilationContext(__FILE__, __LINE__);
        compiler.SetTextureAddressMode(orvo::TEXTURE_ADDRESS_U, *stage.m_addressU);
        compiler.SetTextureAddressMode(orvo::TEXTURE_ADDRESS_V, *stage.m_addressV);
        // A stage carries settings for U and V only, so W is fixed to clamp.
        compiler.SetTextureAddressMode(orvo::TEXTURE_ADDRESS_W, orvo::TEXTUREADDRESSMODE_CLAMP);
        // One filter setting serves minification, magnification and mip levels alike; LINEAR
        // therefore also blends between mips.
        compiler.SetTextureFilterType(orvo::TEXTURE_FILTER_MIN, *stage.m_filter);
        compiler.SetTextureFilterType(orvo::TEXTURE_FILTER_MAG, *stage.m_filter);
        compiler.SetTextureFilterType(orvo::TEXTURE_FILTER_MIP, *stage.m_filter);

        // The generation mode decides the coordinates' mode, size and
        // projection, so it is read critical like the setters' parameters.
        compiler.SetCompilationContext(__FILE__, __LINE__);
        stage.m_texCoordMode->SetCritical();
        compiler.SetTexture(*stage.m_texture);
        // Each case sets mode, component count and projection together, because they must agree: a
        // normal has three components, while a projected position needs the fourth as its divisor.
        switch (stage.m_texCoordMode->Get()) {
        case orvo::TEXCOORDMODE_CAMERASPACENORMAL:
            compiler.SetTexCoordMode(orvo::TEXCOORDMODE_CAMERASPACENORMAL);
            compiler.SetTexCoordType(orvo::TEXCOORDTYPE_COUNT3);
            compiler.SetTexCoordProjected(false);
            break;
        case orvo::TEXCOORDMODE_CAMERASPACEPOSITION:
            compiler.SetTexCoordMode(orvo::TEXCOORDMODE_CAMERASPACEPOSITION);
            compiler.SetTexCoordType(orvo::TEXCOORDTYPE_COUNT4);
            compiler.SetTexCoordProjected(true);
            break;
        // Any other mode is treated as plain two-component coordinates taken from the mesh.
        default:
            compiler.SetTexCoordMode(orvo::TEXCOORDMODE_PASSTHRU);
            compiler.SetTexCoordType(orvo::TEXCOORDTYPE_COUNT2);
            compiler.SetTexCoordProjected(false);
            break;
        }
        compiler.SetTexCoordId(*stage.m_texCoordId);
        compiler.StageEnd();
    }
}

// The template body is visible only in this source, so these are the sizes other sources can link
// against. A new stage count needs its own line here.
template class PixelShaderMultiTexture<1>;
template class PixelShaderMultiTexture<2>;
template class PixelShaderMultiTexture<3>;
template class PixelShaderMultiTexture<4>;

} // namespace ozm_shaderlib
