#pragma once

#include "D3D9.h"

#include <base/RefCounted.h>

#include <cstdint>
#include <vector>

namespace orvo {

// What the back end needs of a loaded shader program. The loaders come from
// the shader-loader library; the back end only sets the program they hand
// out and asks them where a named constant or sampler lies.
class ShaderLoader : public oxa::RefCounted {
public:
    ShaderLoader() = default;
    ShaderLoader(const ShaderLoader&) = delete;
    ShaderLoader& operator=(const ShaderLoader&) = delete;
    ~ShaderLoader() override = default;

    // The program for `device`: an IDirect3DVertexShader9 for a vertex
    // program, an IDirect3DPixelShader9 for a pixel program; null when none.
    virtual void* GetShader(IDirect3DDevice9* device) = 0;
    // Fills `registers` with the registers of the named constant or sampler;
    // false when the program has no such name.
    virtual bool GetRegisters(std::vector<uint32_t>& registers, const char* name) = 0;
};

// A loader of a high-level program.
class ShaderLoaderHLSL : public ShaderLoader {};

} // namespace orvo
