/*
 * Lets a test see what an effect asks of the shader compiler and loader without either doing any
 * work. While it lives, one object serves as both: loads go to m_files, program operations go to
 * m_calls as short texts in call order, and some arguments are also kept by address. The tokens
 * link the two sides, since a Begin call notes whether it was given the loader that this recorder
 * handed out.
 */
#pragma once

// A stand-in for the compiler's shader-program operations and the shader
// loader, for tests of the effects' Windows branch: it accepts and records
// every call, and hands out a loader token for each file asked for, or none
// when told to fail.

#include <ozm_shaderlib/ShaderPrograms.h>

#include <orvo_shaderlib/ShaderLoader.h>

#include <orvo/ParameterTexture.h>

#include <string>
#include <vector>

namespace ozm_shaderlib_test {

// Keep only one alive at a time: the destructor sets both places to null, not to a recorder
// installed earlier.
class ShaderProgramRecorder final : public ozm_shaderlib::ShaderProgramFrontEnd, public orvo_shaderloader::StandIn {
public:
    // Installs itself in both places; the destructor puts both back.
    ShaderProgramRecorder()
    {
        ozm_shaderlib::SetShaderProgramFrontEnd(this);
        orvo_shaderloader::SetStandIn(this);
    }
    ~ShaderProgramRecorder()
    {
        ozm_shaderlib::SetShaderProgramFrontEnd(nullptr);
        orvo_shaderloader::SetStandIn(nullptr);
    }
    // A copy would not be installed, yet its destructor would take the original out of both
    // places.
    ShaderProgramRecorder(const ShaderProgramRecorder&) = delete;
    ShaderProgramRecorder& operator=(const ShaderProgramRecorder&) = delete;

    // The tokens are addresses of private ints under another type. They serve only to be compared,
    // must not be dereferenced, and last as long as the recorder.
    orvo::ShaderLoader* AsmToken() { return reinterpret_cast<orvo::ShaderLoader*>(&m_asmToken); }
    orvo::ShaderLoaderHLSL* HlslToken() { return reinterpret_cast<orvo::ShaderLoaderHLSL*>(&m_hlslToken); }

    // The loader.
    orvo::ShaderLoaderHLSL* CreatePixelShaderHLSL(const oxa::BasicString& fileName,
                                                  const oxa::BasicString& entryPoint) override
    {
        // Noted before the failure check, so a refused load is listed too. File "a.hlsl" with
        // entry "main" becomes "a.hlsl@main".
        m_files.push_back(std::string(fileName.c_str()) + "@" + entryPoint.c_str());
        return m_failLoads ? nullptr : HlslToken();
    }
    orvo::ShaderLoader* CreatePixelShaderASM(const oxa::BasicString& fileName) override
    {
        m_files.emplace_back(fileName.c_str());
        return m_failLoads ? nullptr : AsmToken();
    }

    // The compiler's operations.
    void ASMBegin(orvo::ShaderLoader* loader) override
    {
        Record(loader == AsmToken() ? "ASMBegin token" : "ASMBegin other");
    }
    void ASMSetConstant(uint32_t reg, orvo::COLOR_U32_PTR& value) override
    {
        Record("ASMSetConstant " + std::to_string(reg));
        // Keeps the parameter's address, not its colour, so a test can tell which parameter was
        // bound. The pointer is good only while that parameter lives.
        m_constants.push_back(&value);
    }
    void ASMSamplerBegin(uint32_t index) override { Record("ASMSamplerBegin " + std::to_string(index)); }
    void ASMSamplerEnd() override { Record("ASMSamplerEnd"); }
    void ASMEnd() override { Record("ASMEnd"); }

    void HLSLBegin(orvo::ShaderLoaderHLSL* loader) override
    {
        Record(loader == HlslToken() ? "HLSLBegin token" : "HLSLBegin other");
    }
    void HLSLSetConstant(const char* name, orvo::F32& value) override
    {
        // Logs the value held at the time of the call; a later change to the parameter doesn't
        // alter the text. Both overloads print six decimals, so 0.5 gives "0.500000".
        Record(std::string("HLSLSetConstant ") + name + " " + std::to_string(ValueOf(value)));
    }
    void HLSLSetConstant(const char* name, float& value) override
    {
        Record(std::string("HLSLSetConstant ") + name + " " + std::to_string(value));
    }
    void HLSLSamplerBegin(const char* name) override { Record(std::string("HLSLSamplerBegin ") + name); }
    void HLSLSamplerEnd() override { Record("HLSLSamplerEnd"); }
    void HLSLEnd() override { Record("HLSLEnd"); }

    void DXSamplerSetTexture(orvo::TEXREF& texture) override
    {
        Record("DXSamplerSetTexture");
        m_textures.push_back(&texture);
    }
    void DXSamplerSetTexCoordMode(orvo::_TEXCOORDMODE mode) override
    {
        // Enumerators are logged as their integer values here and in the calls below, so expected
        // texts must use numbers.
        Record("DXSamplerSetTexCoordMode " + std::to_string(mode));
    }
    void DXSamplerSetTexCoordType(orvo::_TEXCOORDTYPE type) override
    {
        Record("DXSamplerSetTexCoordType " + std::to_string(type));
    }
    void DXSamplerSetTexCoordProjected(bool projected) override
    {
        Record(std::string("DXSamplerSetTexCoordProjected ") + (projected ? "1" : "0"));
    }
    void DXSamplerSetTexCoordId(orvo::S32& id) override
    {
        // Gives the same text as the plain integer overload, so the log doesn't show which of the
        // two was called.
        Record("DXSamplerSetTexCoordId " + std::to_string(id.Get()));
    }
    void DXSamplerSetTexCoordId(uint32_t id) override { Record("DXSamplerSetTexCoordId " + std::to_string(id)); }
    void DXSamplerSetTextureAddressMode(orvo::TextureAddress axis, orvo::_TEXTUREADDRESSMODE mode) override
    {
        Record("DXSamplerSetTextureAddressMode " + std::to_string(axis) + " " + std::to_string(mode));
    }
    void DXSamplerSetTextureFilterType(orvo::TextureFilter kind, orvo::_TEXTUREFILTERTYPE filter) override
    {
        Record("DXSamplerSetTextureFilterType " + std::to_string(kind) + " " + std::to_string(filter));
    }

    // Both lists only grow. Loads and operations are kept apart, so their order relative to each
    // other isn't recorded.
    std::vector<std::string> m_calls;
    std::vector<std::string> m_files;
    std::vector<orvo::COLOR_U32_PTR*> m_constants;
    std::vector<orvo::TEXREF*> m_textures;
    // Read at each load, so a test can switch it midway.
    bool m_failLoads = false;

private:
    static float ValueOf(const orvo::F32& value)
    {
        float data = 0.0f;
        value.GetData(data);
        return data;
    }
    void Record(std::string call) { m_calls.push_back(std::move(call)); }

    int m_asmToken = 0;
    int m_hlslToken = 0;
};

} // namespace ozm_shaderlib_test
