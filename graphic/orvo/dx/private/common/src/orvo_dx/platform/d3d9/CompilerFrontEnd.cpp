/*
 * Turns the calls an effect makes while a render task compiles into commands for shader programs,
 * samplers and constants. PreCompile clears the per-task state, a program's begin call records its
 * loader, and sampler settings go to the sampler currently open. Names in high-level programs are
 * resolved to registers by Lookup and then follow the register-based path. Engine parameters are
 * either bound to a setter through the task's slot stack or read once and marked critical.
 * Predefined constants are gathered until RenderPass, which emits them as one command.
 */
#include "CompilerFrontEnd.h"

#include <orvo_dx/Module.h>

#include <orvo/Command.h>
#include <orvo/CommandList.h>
#include <orvo/Configuration.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterEnum.h>
#include <orvo/ParameterPtr.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

#include <base/InstanceManager.h>

namespace orvo_dx {

using orvo_api::ConstantKind;

CompilerFrontEnd* CompilerFrontEnd::ms_SingletonInstance = nullptr;

namespace {

// V appears only in the return type and the body, so callers have to name both template arguments.
// The value starts zeroed or default-constructed before GetData fills it.
template <class P, class V>
V Current(const P& parameter)
{
    V value{};
    parameter.GetData(value);
    return value;
}

} // namespace

void CompilerFrontEnd::PreCompile(orvo::RenderTask* task)
{
    // Constants gathered for a previous task must not leak into this one; shrink_to_fit also asks
    // the vector to give its storage back.
    m_predefined.clear();
    m_predefined.shrink_to_fit();
    m_vertexLoader = nullptr;
    m_pixelLoader = nullptr;
    m_programKind = PROGRAM_NONE;
    m_currentSampler = nullptr;
    // Reset here so that the message about a missing sampler can appear once for each compiled
    // task.
    m_missingSamplerReported = false;
    orvo::CompilerFrontEndVersion1::PreCompile(task);
}

void CompilerFrontEnd::PostCompile(orvo::RenderTask* task)
{
    // Lets go of the loaders as soon as the task is done rather than at the next PreCompile. A
    // later Lookup without a new program finds no loader and counts as not found.
    m_vertexLoader = nullptr;
    m_pixelLoader = nullptr;
    orvo::CompilerFrontEndVersion1::PostCompile(task);
}

void CompilerFrontEnd::RenderPass()
{
    // The pending shaders are applied before the constants command is added, and both come ahead
    // of the base class's own work for the pass.
    ApplyShader(m_pendingVertexShader, m_pendingPixelShader);
    if (!m_predefined.empty()) {
        oxa::RefPtr<orvo_api::CommandPredefinedConstants> command =
            new orvo_api::CommandPredefinedConstants(std::move(m_predefined));
        // A moved-from vector is valid but has no promised content, so it is emptied explicitly
        // before the next pass starts gathering.
        m_predefined = {};
        AddCommand(command.Get());
    }
    orvo::CompilerFrontEndVersion1::RenderPass();
}

// Returns 0 without a configuration, which makes every stage index fail the callers' `>=` test.
uint32_t CompilerFrontEnd::StageLimit() const
{
    const orvo::Configuration* config = orvo::Configuration::Get();
    return config ? config->caps.min_max.max_texture_stages : 0u;
}

// --- Samplers.

void CompilerFrontEnd::ASMSamplerBegin(uint32_t stage)
{
    if (stage >= StageLimit())
        Fallback("orvoASMSamplerBegin : the hardware does not support the given stage");
    oxa::RefPtr<CommandSampler> sampler = new CommandSampler(stage);
    // The sampler stays current until ASMSamplerEnd, and the DXSampler setters called in between
    // write to it.
    m_currentSampler = sampler.Get();
    AddCommand(sampler.Get());
}

void CompilerFrontEnd::ASMSamplerAddIndex(uint32_t stage)
{
    if (stage >= StageLimit())
        Fallback("orvoASMSamplerBegin : the hardware does not support the given stage");
    if (m_currentSampler != nullptr)
        m_currentSampler->GetSampler()->AddStage(stage);
    else
        Sampler(); // reports the missing sampler
}

void CompilerFrontEnd::ASMSamplerEnd()
{
    // Registration waits until the end because the vertex command copies the coordinate type,
    // projected flag and stage list at that moment. Done at the beginning, it would record the
    // values from before the effect's settings. Without a vertex shader command there is nothing
    // to register with.
    if (m_currentSampler != nullptr && m_currentVertexShaderCommand != nullptr)
        m_currentVertexShaderCommand->GetVertexShader()->RegisterStage(m_currentSampler->GetSampler());
    m_currentSampler = nullptr;
}

void CompilerFrontEnd::HLSLSamplerBegin(const char* name)
{
    // The result is remembered because the setters and HLSLSamplerEnd depend on it: a name the
    // program lacks turns the whole block into a quiet no-op.
    m_hlslSamplerFound = Lookup(name, m_registers);
    if (!m_hlslSamplerFound)
        return;
    const uint32_t limit = StageLimit();
    // One name can cover several registers, and each is checked before the sampler is built. With
    // a limit of 8, registers 6 and 8 lead to the fallback because of 8.
    for (const uint32_t reg : m_registers)
        if (reg >= limit)
            Fallback("orvoHLSLSamplerBegin : the hardware does not support enough stages");
    oxa::RefPtr<CommandSampler> sampler = new CommandSampler(m_registers);
    m_currentSampler = sampler.Get();
    AddCommand(sampler.Get());
}

void CompilerFrontEnd::HLSLSamplerEnd()
{
    // A block whose name was not found opened no sampler, so there is nothing to register or
    // close.
    if (m_hlslSamplerFound)
        ASMSamplerEnd();
}

// Sets the current value at once and then binds the parameter's signal to the same setter, so the
// sampler is right even before the first signal. std::type_identity_t keeps `value` out of
// template deduction: Arg comes from the setter alone and the value converts to it.
template <class Arg, class Signal>
void CompilerFrontEnd::SetAndFollow(CommandSamplerImp& sampler, void (orvo_api::CommandStage::*setter)(Arg),
                                    std::type_identity_t<Arg> value, Signal& signal)
{
    // The setter is a member of the base class, so the object is named through that type for the
    // call and for the binding alike.
    orvo_api::CommandStage& stage = sampler;
    (stage.*setter)(value);
    GetCurrentRenderTask()->GetSlotStackUserData().Bind(signal, &stage, setter);
}

CommandSamplerImp* CompilerFrontEnd::Sampler()
{
    // A setting inside a high-level sampler block whose name was not found is dropped without a
    // message, because a missing name is a normal case there.
    if (!m_hlslSamplerFound && m_programKind != PROGRAM_ASM)
        return nullptr;
    if (m_currentSampler == nullptr) {
        // Callers must accept null. The message is given once, however many settings follow.
        if (!m_missingSamplerReported) {
            m_missingSamplerReported = true;
            Report("A sampler setting outside any sampler is ignored.");
        }
        return nullptr;
    }
    return m_currentSampler->GetSampler();
}

void CompilerFrontEnd::DXSamplerSetTexture(orvo::TEXREF& texture)
{
    CommandSamplerImp* sampler = Sampler();
    if (sampler == nullptr)
        return;
    SetAndFollow(*sampler, &orvo_api::CommandStage::SetTexture, texture.Get(), texture.m_signal);
    // Reached only when a sampler accepted the texture, so an ignored setting does not touch the
    // render target.
    AjustRenderTargetWithNewTexture(texture.Get());
}

void CompilerFrontEnd::DXSamplerSetTexCoordId(orvo::S32& id)
{
    // The value is read once and nothing is bound to its signal. The other setters that take a
    // parameter without binding it mark it critical in the same way.
    id.SetCritical(true);
    DXSamplerSetTexCoordId(static_cast<uint32_t>(Current<orvo::S32, int32_t>(id)));
}

void CompilerFrontEnd::DXSamplerSetTexCoordId(uint32_t id)
{
    CommandSamplerImp* sampler = Sampler();
    // Generated coordinates do not come from the vertices, so no index is looked up. This makes
    // the order matter: the mode has to be set before the coordinate id to have this effect.
    if (sampler == nullptr || m_texCoordsGenerated)
        return;
    // The effect names a coordinate set by id, but the sampler needs its position in the
    // primitive's vertices. If the primitive answers index 1 for id 7, the sampler reads set 1. A
    // task without a primitive cannot answer and takes the fallback.
    orvo::Primitive* primitive = GetCurrentRenderTask()->GetPrimitive();
    uint32_t index = 0;
    if (primitive == nullptr || !primitive->GetIndexForTexCoordById(id, index))
        Fallback("The effect asks for an array of vertex coordinates not present in the associated primitive.");
    sampler->SetTexCoordIndex(index);
}

void CompilerFrontEnd::DXSamplerSetTexCoordMode(orvo::TEXCOORDMODE& mode)
{
    mode.SetCritical(true);
    DXSamplerSetTexCoordMode(static_cast<orvo::_TEXCOORDMODE>(mode.Get()));
}

void CompilerFrontEnd::DXSamplerSetTexCoordMode(orvo::_TEXCOORDMODE mode)
{
    if (CommandSamplerImp* sampler = Sampler()) {
        sampler->SetTexCoordMode(mode);
        // Updated only when a sampler accepted the mode, so an ignored setting cannot change how
        // later coordinate ids are treated.
        m_texCoordsGenerated = mode != orvo::TEXCOORDMODE_PASSTHRU;
    }
}

void CompilerFrontEnd::DXSamplerSetTexCoordType(orvo::_TEXCOORDTYPE type)
{
    if (CommandSamplerImp* sampler = Sampler())
        sampler->SetTexCoordType(type);
}

void CompilerFrontEnd::DXSamplerSetTexCoordProjected(orvo::BOOL& projected)
{
    projected.SetCritical(true);
    DXSamplerSetTexCoordProjected(Current<orvo::BOOL, bool>(projected));
}

void CompilerFrontEnd::DXSamplerSetTexCoordProjected(bool projected)
{
    if (CommandSamplerImp* sampler = Sampler())
        sampler->SetTexCoordProjected(projected);
}

void CompilerFrontEnd::DXSamplerSetBumpEnvMat(orvo::F32_2x2& matrix)
{
    // Bound rather than marked critical, so a new matrix can reach the sampler through its setter.
    // The overload taking a plain matrix stores the value once.
    if (CommandSamplerImp* sampler = Sampler())
        SetAndFollow(*sampler, &orvo_api::CommandStage::SetBumpEnvMat, matrix.Get(), matrix.m_signal);
}

void CompilerFrontEnd::DXSamplerSetBumpEnvMat(oxa::Matrix22& matrix)
{
    if (CommandSamplerImp* sampler = Sampler())
        sampler->SetBumpEnvMat(matrix);
}

void CompilerFrontEnd::DXSamplerSetBumpLuminanceScale(orvo::F32& scale)
{
    if (CommandSamplerImp* sampler = Sampler())
        SetAndFollow(*sampler, &orvo_api::CommandStage::SetBumpLuminanceScale, Current<orvo::F32, float>(scale),
                     scale.m_signal);
}

void CompilerFrontEnd::DXSamplerSetBumpLuminanceScale(float scale)
{
    if (CommandSamplerImp* sampler = Sampler())
        sampler->SetBumpLuminanceScale(scale);
}

void CompilerFrontEnd::DXSamplerSetBumpLuminanceOffset(orvo::F32& offset)
{
    if (CommandSamplerImp* sampler = Sampler())
        SetAndFollow(*sampler, &orvo_api::CommandStage::SetBumpLuminanceOffset, Current<orvo::F32, float>(offset),
                     offset.m_signal);
}

void CompilerFrontEnd::DXSamplerSetBumpLuminanceOffset(float offset)
{
    if (CommandSamplerImp* sampler = Sampler())
        sampler->SetBumpLuminanceOffset(offset);
}

void CompilerFrontEnd::DXSamplerSetTextureAddressMode(orvo::TextureAddress axis, orvo::TEXTUREADDRESSMODE& mode)
{
    mode.SetCritical(true);
    DXSamplerSetTextureAddressMode(axis, static_cast<orvo::_TEXTUREADDRESSMODE>(mode.Get()));
}

void CompilerFrontEnd::DXSamplerSetTextureAddressMode(orvo::TextureAddress axis, orvo::_TEXTUREADDRESSMODE mode)
{
    if (CommandSamplerImp* sampler = Sampler())
        sampler->SetTextureAddressMode(axis, mode);
}

void CompilerFrontEnd::DXSamplerSetTextureFilterType(orvo::TextureFilter kind, orvo::TEXTUREFILTERTYPE& filter)
{
    filter.SetCritical(true);
    DXSamplerSetTextureFilterType(kind, static_cast<orvo::_TEXTUREFILTERTYPE>(filter.Get()));
}

void CompilerFrontEnd::DXSamplerSetTextureFilterType(orvo::TextureFilter kind, orvo::_TEXTUREFILTERTYPE filter)
{
    if (CommandSamplerImp* sampler = Sampler())
        sampler->SetTextureFilterType(kind, filter);
}

void CompilerFrontEnd::DXSetWorldMatrix(orvo::F32_4x4& matrix)
{
    // The matrix belongs to the vertex shader command, so a call made while there is none has no
    // effect and binds nothing.
    if (m_currentVertexShaderCommand == nullptr)
        return;
    orvo_api::CommandVertexShader* vertex = m_currentVertexShaderCommand->GetVertexShader();
    // The slot targets the vertex shader object inside the command, the same object that receives
    // the current value below.
    GetCurrentRenderTask()->GetSlotStackUserData().Bind(matrix.m_signal, vertex,
                                                        &orvo_api::CommandVertexShader::SetWorldMatrix);
    vertex->SetWorldMatrix(matrix.Get());
}

void CompilerFrontEnd::DXSetWorldMatrix(oxa::Matrix44& matrix)
{
    if (m_currentVertexShaderCommand != nullptr)
        m_currentVertexShaderCommand->GetVertexShader()->SetWorldMatrix(matrix);
}

// --- Programs.

void CompilerFrontEnd::ProgramBegin(orvo::ShaderLoader* loader, ProgramKind kind)
{
    // Recorded before any sampler call, because Sampler() accepts settings outside a found
    // high-level block only for PROGRAM_ASM.
    m_programKind = kind;
    oxa::RefPtr<orvo::Command> command;
    if (IsVertexShader()) {
        NotifyStagesThatVertexShaderIsProgrammable(true);
        // The loader is kept apart from the command because Lookup needs it to resolve names.
        // Vertex and pixel loaders have separate members, so beginning one program does not
        // replace the other's loader.
        m_vertexLoader = loader;
        command = new orvo_api::CommandVertexShaderProgram(loader);
    } else {
        m_pixelLoader = loader;
        command = new orvo_api::CommandPixelShaderProgram(loader);
    }
    AddCommand(command.Get());
}

void CompilerFrontEnd::ASMBegin(orvo::ShaderLoader* loader)
{
    if (loader == nullptr)
        Fallback("orvoASMBegin : shaderLoader is invalid");
    ProgramBegin(loader, PROGRAM_ASM);
}

void CompilerFrontEnd::HLSLBegin(orvo::ShaderLoaderHLSL* loader)
{
    if (loader == nullptr)
        Fallback("The HLSL shader given could not be used : not found or not compiling.");
    ProgramBegin(loader, PROGRAM_HLSL);
}

bool CompilerFrontEnd::Lookup(const char* name, std::vector<uint32_t>& registers)
{
    orvo::ShaderLoader* const loader = IsVertexShader() ? m_vertexLoader.Get() : m_pixelLoader.Get();
    // Cleared first so that registers of an earlier name cannot be mistaken for this one's.
    // Callers share m_registers as scratch space, so its content holds only until the next lookup.
    registers.clear();
    if (loader == nullptr) {
        Report("A shader name was looked up with no program loaded: it counts as not found.");
        return false;
    }
    // A null name, a failed query and an empty list all count as not found. A true result
    // therefore guarantees at least one register, which callers need before they use front().
    return name != nullptr && loader->GetRegisters(registers, name) && !registers.empty();
}

// --- Constants.

template <ConstantKind Kind, class Value>
void CompilerFrontEnd::AddConstant(uint32_t reg, const Value& value)
{
    orvo::Command* command = nullptr;
    // Whether a constant is for the vertex or pixel shader is a template argument, so this
    // run-time test has to choose between two separate types.
    if (IsVertexShader()) {
        auto* constant = new orvo_api::CommandShaderConstant<Kind, true>(reg);
        constant->GetConstant()->SetValue(value);
        command = constant;
    } else {
        auto* constant = new orvo_api::CommandShaderConstant<Kind, false>(reg);
        constant->GetConstant()->SetValue(value);
        command = constant;
    }
    // Holds a reference for the duration of AddCommand, so the new command cannot be destroyed
    // midway and is released here if nobody else keeps it.
    const oxa::RefPtr<orvo::Command> held(command);
    AddCommand(command);
}

template <ConstantKind Kind, class Parameter>
void CompilerFrontEnd::AddBoundConstant(uint32_t reg, Parameter& parameter)
{
    using Value = typename orvo_api::ConstantValue<Kind>::Type;
    // The value is read before the command exists and stored in either branch, so the constant is
    // correct even if the signal never fires.
    const Value value = Current<Parameter, Value>(parameter);
    orvo::SlotStack& slots = GetCurrentRenderTask()->GetSlotStackUserData();
    orvo::Command* command = nullptr;
    if (IsVertexShader()) {
        auto* constant = new orvo_api::CommandShaderConstant<Kind, true>(reg);
        constant->GetConstant()->SetValue(value);
        // The binding goes to the inner constant object, not to the command wrapped around it, and
        // SetValue must be named with the same kind and shader flag as that object.
        slots.Bind(parameter.m_signal, constant->GetConstant(), &orvo_api::CommandShaderConstantImp<Kind, true>::SetValue);
        command = constant;
    } else {
        auto* constant = new orvo_api::CommandShaderConstant<Kind, false>(reg);
        constant->GetConstant()->SetValue(value);
        slots.Bind(parameter.m_signal, constant->GetConstant(), &orvo_api::CommandShaderConstantImp<Kind, false>::SetValue);
        command = constant;
    }
    const oxa::RefPtr<orvo::Command> held(command);
    AddCommand(command);
}

// In this group the engine's parameter types go to AddBoundConstant and follow their signal, while
// plain values go to AddConstant and keep what they held at the time of the call.
void CompilerFrontEnd::ASMSetConstant(uint32_t reg, orvo::COLOR_U32_PTR& value)
{
    AddBoundConstant<ConstantKind::PackedPtr>(reg, value);
}
// A packed colour and a pointer to one use different constant kinds, since the kind decides which
// value type is read from the parameter and stored.
void CompilerFrontEnd::ASMSetConstant(uint32_t reg, orvo::COLOR_U32& value)
{
    AddBoundConstant<ConstantKind::Packed>(reg, value);
}
void CompilerFrontEnd::ASMSetConstant(uint32_t reg, orvo::F32_4& value)
{
    AddBoundConstant<ConstantKind::Float4>(reg, value);
}
void CompilerFrontEnd::ASMSetConstant(uint32_t reg, oxa::Vector4& value)
{
    AddConstant<ConstantKind::Float4>(reg, value);
}
void CompilerFrontEnd::ASMSetConstant(uint32_t reg, orvo::F32_4x4& value)
{
    AddBoundConstant<ConstantKind::Matrix>(reg, value);
}
void CompilerFrontEnd::ASMSetConstant(uint32_t reg, oxa::Matrix44& value)
{
    AddConstant<ConstantKind::Matrix>(reg, value);
}
void CompilerFrontEnd::ASMSetConstant(uint32_t reg, int32_t& value)
{
    AddConstant<ConstantKind::Integer>(reg, value);
}
void CompilerFrontEnd::ASMSetConstant(uint32_t reg, orvo::S32& value)
{
    AddBoundConstant<ConstantKind::Integer>(reg, value);
}
void CompilerFrontEnd::ASMSetConstant(uint32_t reg, bool& value)
{
    AddConstant<ConstantKind::Boolean>(reg, value);
}
void CompilerFrontEnd::ASMSetConstant(uint32_t reg, orvo::BOOL& value)
{
    AddBoundConstant<ConstantKind::Boolean>(reg, value);
}
void CompilerFrontEnd::ASMSetConstant(uint32_t reg, float& value)
{
    AddConstant<ConstantKind::Float>(reg, value);
}
void CompilerFrontEnd::ASMSetConstant(uint32_t reg, orvo::F32& value)
{
    AddBoundConstant<ConstantKind::Float>(reg, value);
}
void CompilerFrontEnd::ASMSetConstant(uint32_t reg, oxa::Color& value)
{
    AddConstant<ConstantKind::Color>(reg, value);
}
void CompilerFrontEnd::ASMSetConstant(uint32_t reg, orvo::COLOR_F32_4& value)
{
    AddBoundConstant<ConstantKind::Color>(reg, value);
}

void CompilerFrontEnd::ASMSetPredefinedConstant(uint32_t reg, orvo::PredefinedConstant constant)
{
    // Only recorded here; RenderPass turns the list into a command. Vertex and pixel entries share
    // the list, so the kind of shader is stored with each entry while it is still known.
    m_predefined.push_back({constant, reg, IsVertexShader()});
}

// A high-level constant goes to the first register of its name; a name the
// program does not have records nothing.
#define OXA_DX_HLSL_CONSTANT(Type)                                                                                \
    void CompilerFrontEnd::HLSLSetConstant(const char* name, Type& value)                                        \
    {                                                                                                            \
        if (Lookup(name, m_registers))                                                                           \
            ASMSetConstant(m_registers.front(), value);                                                          \
    }

// The values are non-const references, so an int32_t cannot slip into the bool or float overload
// by conversion. Packed colours have no by-name form in this list and are set by register.
OXA_DX_HLSL_CONSTANT(orvo::F32_4)
OXA_DX_HLSL_CONSTANT(oxa::Vector4)
OXA_DX_HLSL_CONSTANT(orvo::F32_4x4)
OXA_DX_HLSL_CONSTANT(oxa::Matrix44)
OXA_DX_HLSL_CONSTANT(int32_t)
OXA_DX_HLSL_CONSTANT(orvo::S32)
OXA_DX_HLSL_CONSTANT(bool)
OXA_DX_HLSL_CONSTANT(orvo::BOOL)
OXA_DX_HLSL_CONSTANT(float)
OXA_DX_HLSL_CONSTANT(orvo::F32)
OXA_DX_HLSL_CONSTANT(oxa::Color)
OXA_DX_HLSL_CONSTANT(orvo::COLOR_F32_4)

#undef OXA_DX_HLSL_CONSTANT

void CompilerFrontEnd::HLSLSetPredefinedConstant(const char* name, orvo::PredefinedConstant constant)
{
    // As with ordinary constants, just the first register is used: a name that maps to registers 4
    // and 9 records 4.
    if (Lookup(name, m_registers))
        ASMSetPredefinedConstant(m_registers.front(), constant);
}

} // namespace orvo_dx

namespace orvo_api {

orvo::CompilerFrontEndVersion1* CompilerFrontEndVersion1::CreateSingletonInstance()
{
    using orvo_dx::CompilerFrontEnd;
    // An instance that is already registered is returned as it is, and creation is reached only
    // while the pointer is null. Callers receive the derived front end through the base type.
    if (CompilerFrontEnd* instance = CompilerFrontEnd::ms_SingletonInstance)
        return instance;
    return oxa::SingletonCreator::CreateStatic<CompilerFrontEnd>();
}

} // namespace orvo_api
