#pragma once

#include <base/ContainerAllocator.h>

namespace orvo {
class ShaderLoaderHLSL;
}

// The loader of shader source files that effects ask for high-level pixel
// shaders. This build compiles no shader source: every request answers
// null, and the effects that ask record the default shader instead.
namespace orvo_shaderloader {

// Frees what the loader holds; it holds nothing.
void Shutdown();
// The pixel shader of `fileName` at `entryPoint`; always null here.
orvo::ShaderLoaderHLSL* CreatePixelShaderHLSLFromFile(oxa::BasicString fileName, oxa::BasicString entryPoint);

} // namespace orvo_shaderloader
