/*
 * Holds the process-wide choice of where shader-program operations go and which program branch is
 * selected. By default the operations reach the compiler through a forwarding object, until
 * another front end is installed. The sampler helpers in StageSettings.h ask for the front end on
 * each call, so they follow a replacement, while its stage helpers talk to the compiler directly.
 */
#include <ozm_shaderlib/ShaderPrograms.h>

#include <orvo/CompilerFrontEndVersion1.h>

namespace ozm_shaderlib {

namespace {

// Forwards every operation to the process's compiler.
class CompilerShaderPrograms final : public ShaderProgramFrontEnd {
public:
    void ASMBegin(orvo::ShaderLoader* loader) override { Compiler().ASMBegin(loader); }
    void ASMSetConstant(uint32_t reg, orvo::COLOR_U32_PTR& value) override { Compiler().ASMSetConstant(reg, value); }
    void ASMSamplerBegin(uint32_t index) override { Compiler().ASMSamplerBegin(index); }
    void ASMSamplerEnd() override { Compiler().ASMSamplerEnd(); }
    void ASMEnd() override { Compiler().ASMEnd(); }

    void HLSLBegin(orvo::ShaderLoaderHLSL* loader) override { Compiler().HLSLBegin(loader); }
    // Both overloads are kept apart here, so the argument's type picks the matching overload of
    // the compiler.
    void HLSLSetConstant(const char* name, orvo::F32& value) override { Compiler().HLSLSetConstant(name, value); }
    void HLSLSetConstant(const char* name, float& value) override { Compiler().HLSLSetConstant(name, value); }
    void HLSLSamplerBegin(const char* name) override { Compiler().HLSLSamplerBegin(name); }
    void HLSLSamplerEnd() override { Compiler().HLSLSamplerEnd(); }
    void HLSLEnd() override { Compiler().HLSLEnd(); }

    void DXSamplerSetTexture(orvo::TEXREF& texture) override { Compiler().DXSamplerSetTexture(texture); }
    void DXSamplerSetTexCoordMode(orvo::_TEXCOORDMODE mode) override { Compiler().DXSamplerSetTexCoordMode(mode); }
    void DXSamplerSetTexCoordType(orvo::_TEXCOORDTYPE type) override { Compiler().DXSamplerSetTexCoordType(type); }
    void DXSamplerSetTexCoordProjected(bool projected) override
    {
        Compiler().DXSamplerSetTexCoordProjected(projected);
    }
    void DXSamplerSetTexCoordId(orvo::S32& id) override { Compiler().DXSamplerSetTexCoordId(id); }
    void DXSamplerSetTexCoordId(uint32_t id) override { Compiler().DXSamplerSetTexCoordId(id); }
    void DXSamplerSetTextureAddressMode(orvo::TextureAddress axis, orvo::_TEXTUREADDRESSMODE mode) override
    {
        Compiler().DXSamplerSetTextureAddressMode(axis, mode);
    }
    void DXSamplerSetTextureFilterType(orvo::TextureFilter kind, orvo::_TEXTUREFILTERTYPE filter) override
    {
        Compiler().DXSamplerSetTextureFilterType(kind, filter);
    }

private:
    // Looked up on each operation and never cached, so the forwarder can be constructed before the
    // compiler exists. The instance must exist by the time an operation is forwarded, because the
    // pointer is dereferenced unchecked.
    static orvo::CompilerFrontEndVersion1& Compiler() { return *orvo::CompilerFrontEndVersion1::GetCompilerInstance(); }
};

CompilerShaderPrograms g_compilerShaderPrograms;
// Null means the default forwarder is in use. The pointer is not owned.
ShaderProgramFrontEnd* g_frontEnd = nullptr;
ShaderProgramBranch g_branch = ShaderProgramBranch::Mac;

} // namespace

ShaderProgramBranch GetShaderProgramBranch()
{
    return g_branch;
}

void SetShaderProgramBranch(ShaderProgramBranch branch)
{
    // Just stores the value; nothing is compiled again by this call.
    g_branch = branch;
}

ShaderProgramFrontEnd& GetShaderProgramFrontEnd()
{
    // Both arms are lvalues, so the result refers to the chosen object itself and no copy is made.
    return g_frontEnd ? *g_frontEnd : g_compilerShaderPrograms;
}

void SetShaderProgramFrontEnd(ShaderProgramFrontEnd* frontEnd)
{
    // The caller keeps the object alive for as long as it is installed, and passes null to return
    // to the default.
    g_frontEnd = frontEnd;
}

} // namespace ozm_shaderlib
