#pragma once

// The building blocks of the sky effects: their unlit material and the
// stages they share. Every sky stage repeats in U and V, clamps in W and
// samples bilinearly.

#include <orvo_shaderlib/StageProgram.h>

#include <orvo/Material.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>

namespace orvo_shader::sky {

// Emitted white saturates the lit colour whatever the lights, so the stages
// see opaque white as the diffuse colour; ambient, diffuse and specular are
// opaque black.
void MakeUnlitMaterial(orvo::MATERIAL& material, float specularExponent);

// The sampling of every sky stage.
void Sampling(const StageProgram& program);

// The base: its texture times the lit colour, the texture's own alpha.
void BaseStage(const StageProgram& program, orvo::TEXREF& texture, orvo::S32& texCoordId);

// A layer laid over what the stages before it gave, through the layer's
// alpha; the alphas add up. `constant`, when given, is bound as the pixel
// shader's constant colour.
void LayerStage(const StageProgram& program, orvo::TEXREF& texture, orvo::S32& texCoordId,
                orvo::COLOR_U32* constant);

} // namespace orvo_shader::sky
