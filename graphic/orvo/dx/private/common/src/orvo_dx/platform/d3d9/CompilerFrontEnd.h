/*
 * Describes one stateful object that receives begin, set and end calls and builds Direct3D 9
 * commands from them, with assembly programs addressed by register number and high-level programs
 * by constant name. The program kind, the open sampler and the two loaders are kept between calls,
 * so what a setting does depends on the calls that came before it. Both kinds of program share the
 * sampler settings and the world matrix setters. Plain values and parameter objects arrive through
 * separate overloads, because a parameter has to be followed after the call.
 */
#pragma once

#include <orvo_dx/CommandSampler.h>
#include "ShaderCommands.h"

#include <orvo_api/CompilerFrontEndVersion1.h>

#include <base/RefPtr.h>

#include <cstdint>
#include <type_traits>
#include <vector>

namespace oxa {
// The friend line in the class needs only this name, so the full definition need not be included
// here.
class SingletonCreator;
}

namespace orvo_dx {

// The Direct3D 9 compiler: the core's fixed-function operations, plus
// assembly and high-level programs with their samplers and constants. The
// built-in post-process pixel shaders keep the core's refusal, so effects
// asking for them fall back.
class CompilerFrontEnd final : public orvo_api::CompilerFrontEndVersion1 {
public:
    // A plain pointer: it holds no reference and keeps nothing alive by itself.
    static CompilerFrontEnd* ms_SingletonInstance;

    // PROGRAM_NONE is both the initial state and the state after either kind of program ends, so a
    // test against it tells whether a program is open.
    enum ProgramKind : uint32_t { PROGRAM_NONE = 0, PROGRAM_ASM = 1, PROGRAM_HLSL = 2 };

    void RenderPass() override;

    // Assembly samplers are picked by stage number and high-level ones by name, so only the
    // high-level form has a lookup that can miss.
    void ASMSamplerBegin(uint32_t stage) override;
    void ASMSamplerAddIndex(uint32_t stage) override;
    void ASMSamplerEnd() override;
    void ASMBegin(orvo::ShaderLoader* loader) override;
    // Only the kind is reset. The loaders in m_vertexLoader and m_pixelLoader stay referenced
    // after the program ends.
    void ASMEnd() override { m_programKind = PROGRAM_NONE; }
    // Every overload takes a non-const reference, so the value must be a named variable:
    // ASMSetConstant(3, 1.0f) does not compile. The overload chosen by the argument's type also
    // decides which kind of constant is set.
    void ASMSetConstant(uint32_t reg, orvo::COLOR_U32_PTR& value) override;
    void ASMSetConstant(uint32_t reg, orvo::COLOR_U32& value) override;
    void ASMSetConstant(uint32_t reg, orvo::F32_4& value) override;
    void ASMSetConstant(uint32_t reg, oxa::Vector4& value) override;
    void ASMSetConstant(uint32_t reg, orvo::F32_4x4& value) override;
    void ASMSetConstant(uint32_t reg, oxa::Matrix44& value) override;
    void ASMSetConstant(uint32_t reg, int32_t& value) override;
    void ASMSetConstant(uint32_t reg, orvo::S32& value) override;
    void ASMSetConstant(uint32_t reg, bool& value) override;
    void ASMSetConstant(uint32_t reg, orvo::BOOL& value) override;
    void ASMSetConstant(uint32_t reg, float& value) override;
    void ASMSetConstant(uint32_t reg, orvo::F32& value) override;
    void ASMSetConstant(uint32_t reg, oxa::Color& value) override;
    void ASMSetConstant(uint32_t reg, orvo::COLOR_F32_4& value) override;
    void ASMSetPredefinedConstant(uint32_t reg, orvo::PredefinedConstant constant) override;
    void HLSLSamplerBegin(const char* name) override;
    void HLSLSamplerEnd() override;
    void HLSLBegin(orvo::ShaderLoaderHLSL* loader) override;
    // Has the same effect as ASMEnd: m_hlslSamplerFound and m_currentSampler keep their values, so
    // closing the sampler is left to HLSLSamplerEnd.
    void HLSLEnd() override { m_programKind = PROGRAM_NONE; }
    void HLSLSetConstant(const char* name, orvo::F32_4& value) override;
    void HLSLSetConstant(const char* name, oxa::Vector4& value) override;
    void HLSLSetConstant(const char* name, orvo::F32_4x4& value) override;
    void HLSLSetConstant(const char* name, oxa::Matrix44& value) override;
    void HLSLSetConstant(const char* name, int32_t& value) override;
    void HLSLSetConstant(const char* name, orvo::S32& value) override;
    void HLSLSetConstant(const char* name, bool& value) override;
    void HLSLSetConstant(const char* name, orvo::BOOL& value) override;
    void HLSLSetConstant(const char* name, float& value) override;
    void HLSLSetConstant(const char* name, orvo::F32& value) override;
    void HLSLSetConstant(const char* name, oxa::Color& value) override;
    void HLSLSetConstant(const char* name, orvo::COLOR_F32_4& value) override;
    void HLSLSetPredefinedConstant(const char* name, orvo::PredefinedConstant constant) override;
    // None of the DXSampler calls names a stage or a sampler. They apply to the one opened last,
    // so they belong between a sampler's begin and end.
    void DXSamplerSetTexture(orvo::TEXREF& texture) override;
    // This overload takes a parameter whose later changes matter, while the uint32_t one below
    // takes a fixed number. The other pairs of settings divide in the same way.
    void DXSamplerSetTexCoordId(orvo::S32& id) override;
    void DXSamplerSetTexCoordId(uint32_t id) override;
    void DXSamplerSetTexCoordMode(orvo::TEXCOORDMODE& mode) override;
    void DXSamplerSetTexCoordMode(orvo::_TEXCOORDMODE mode) override;
    void DXSamplerSetTexCoordType(orvo::_TEXCOORDTYPE type) override;
    void DXSamplerSetTexCoordProjected(orvo::BOOL& projected) override;
    void DXSamplerSetTexCoordProjected(bool projected) override;
    void DXSamplerSetBumpEnvMat(orvo::F32_2x2& matrix) override;
    void DXSamplerSetBumpEnvMat(oxa::Matrix22& matrix) override;
    void DXSamplerSetBumpLuminanceScale(orvo::F32& scale) override;
    void DXSamplerSetBumpLuminanceScale(float scale) override;
    void DXSamplerSetBumpLuminanceOffset(orvo::F32& offset) override;
    void DXSamplerSetBumpLuminanceOffset(float offset) override;
    void DXSamplerSetTextureAddressMode(orvo::TextureAddress axis, orvo::TEXTUREADDRESSMODE& mode) override;
    void DXSamplerSetTextureAddressMode(orvo::TextureAddress axis, orvo::_TEXTUREADDRESSMODE mode) override;
    void DXSamplerSetTextureFilterType(orvo::TextureFilter kind, orvo::TEXTUREFILTERTYPE& filter) override;
    void DXSamplerSetTextureFilterType(orvo::TextureFilter kind, orvo::_TEXTUREFILTERTYPE filter) override;
    void DXSetWorldMatrix(orvo::F32_4x4& matrix) override;
    void DXSetWorldMatrix(oxa::Matrix44& matrix) override;

    // For tests.
    ProgramKind GetProgramKind() const { return m_programKind; }
    // Null on a new front end, so a caller must test it before use.
    CommandSampler* GetCurrentSampler() const { return m_currentSampler; }
    bool IsHLSLSamplerFound() const { return m_hlslSamplerFound; }
    orvo::ShaderLoader* GetVertexLoader() const { return m_vertexLoader.Get(); }
    orvo::ShaderLoader* GetPixelLoader() const { return m_pixelLoader.Get(); }
    std::size_t GetPendingPredefinedCount() const { return m_predefined.size(); }

protected:
    void PreCompile(orvo::RenderTask* task) override;
    void PostCompile(orvo::RenderTask* task) override;

private:
    // The constructor and destructor are private, so code outside the class cannot create the
    // front end, or destroy it through this type, except through this friend.
    friend class oxa::SingletonCreator;

    CompilerFrontEnd() = default;
    ~CompilerFrontEnd() = default;

    // Common entry for both program kinds. The kind is passed in because the loader argument has
    // the base type for either of them.
    void ProgramBegin(orvo::ShaderLoader* loader, ProgramKind kind);
    // The sampler settings act only inside a found high-level sampler or an
    // assembly program, and only while a sampler is open.
    CommandSamplerImp* Sampler();
    // Gives the sampler the parameter's current value and keeps it following
    // the parameter's later changes.
    template <class Arg, class Signal>
    void SetAndFollow(CommandSamplerImp& sampler, void (orvo_api::CommandStage::*setter)(Arg),
                      std::type_identity_t<Arg> value, Signal& signal);
    // The registers of a name in the current phase's program; false when
    // the name is not there (or no program is held).
    bool Lookup(const char* name, std::vector<uint32_t>& registers);
    // The constant's kind is a template argument, fixed at compile time by the calling overload.
    // The value comes by const reference, so a converted temporary will do here.
    template <orvo_api::ConstantKind Kind, class Value>
    void AddConstant(uint32_t reg, const Value& value);
    // Takes the parameter itself by non-const reference, not a copy of its value, since a bound
    // constant depends on the parameter object.
    template <orvo_api::ConstantKind Kind, class Parameter>
    void AddBoundConstant(uint32_t reg, Parameter& parameter);
    uint32_t StageLimit() const;

    std::vector<orvo_api::CommandPredefinedConstantsImp::Entry> m_predefined;
    // Counted references: a loader stays alive while it is held here, even if the caller drops its
    // own.
    oxa::RefPtr<orvo::ShaderLoader> m_vertexLoader;
    oxa::RefPtr<orvo::ShaderLoader> m_pixelLoader;
    ProgramKind m_programKind = PROGRAM_NONE;
    bool m_hlslSamplerFound = false;
    // Not a counted reference. Null means that no sampler is open.
    CommandSampler* m_currentSampler = nullptr;
    bool m_missingSamplerReported = false;
    // Reuse keeps the vector's capacity and saves an allocation per name. The contents last only
    // until the next lookup, so they must be used up before it.
    std::vector<uint32_t> m_registers; // reused by every lookup
};

} // namespace orvo_dx
