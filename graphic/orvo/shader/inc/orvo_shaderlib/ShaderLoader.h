#pragma once

#include <base/ContainerAllocator.h>

namespace orvo {
class ShaderLoader;
class ShaderLoaderHLSL;
} // namespace orvo

// The loader of shader source files that effects ask for programmable pixel
// shaders. This build compiles no shader source: every request answers
// null, and the effects that ask record the default shader instead. Tests
// of the effects' programmable branches install a stand-in that hands out
// loaders of their own.
namespace orvo_shaderloader {

// Frees what the loader holds; it holds nothing.
void Shutdown();
// The pixel shader of `fileName` at `entryPoint`; null here.
orvo::ShaderLoaderHLSL* CreatePixelShaderHLSLFromFile(oxa::BasicString fileName, oxa::BasicString entryPoint);
// The assembly pixel shader of the virtual path `fileName`; null here. The
// caller hands the loader to the compiler and does not release it.
orvo::ShaderLoader* CreatePixelShaderASMFromFile(oxa::BasicString fileName);

// A stand-in for the platform's loader: while one is installed, the two
// functions above answer what it answers. Null puts the platform's back.
class StandIn {
public:
    virtual orvo::ShaderLoaderHLSL* CreatePixelShaderHLSL(const oxa::BasicString& fileName,
                                                          const oxa::BasicString& entryPoint) = 0;
    virtual orvo::ShaderLoader* CreatePixelShaderASM(const oxa::BasicString& fileName) = 0;

protected:
    ~StandIn() = default;
};
void SetStandIn(StandIn* standIn);
StandIn* GetStandIn();

} // namespace orvo_shaderloader
