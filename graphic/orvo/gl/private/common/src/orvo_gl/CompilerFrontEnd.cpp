/*
 * Turns an effect's post-process shaders and samplers into commands of the pass being compiled. A
 * shader is first prepared into a pending slot, and enabling it later adds that command to the
 * pass. Samplers are then opened, described by the DXSampler setters and closed, which hands them
 * to the vertex-processing command. The setters act only between opening and closing, and only
 * once a shader is enabled.
 */
#include <orvo_gl/CompilerFrontEnd.h>

#include <orvo_gl/DeviceBody.h>

#include <orvo/Command.h>
#include <orvo/CommandList.h>
#include <orvo/Configuration.h>
#include <orvo/ParameterTexture.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

#include <base/InstanceManager.h>

namespace orvo_gl {

CompilerFrontEnd* CompilerFrontEnd::ms_SingletonInstance = nullptr;

CompilerFrontEnd::CompilerFrontEnd()
{
    GetFragmentProgramState();
}

void CompilerFrontEnd::PreCompile(orvo::RenderTask* task)
{
    // Both are reset because the sampler pointer is not counted and may refer to a command of an
    // earlier compilation. The pending shaders are kept.
    m_postProcessShaderEnabled = false;
    m_currentSampler = nullptr;
    orvo::CompilerFrontEndVersion1::PreCompile(task);
}

void CompilerFrontEnd::PostCompile(orvo::RenderTask* task)
{
    orvo::CompilerFrontEndVersion1::PostCompile(task);
}

void CompilerFrontEnd::RenderPass()
{
    ApplyShader(m_pendingVertexShader, m_pendingPixelShader);
    orvo::CompilerFrontEndVersion1::RenderPass();
}

// The slot is filled only after the program is built. If the command or its implementation is
// missing, the slot keeps its earlier content.
void CompilerFrontEnd::Prepare(PostProcessShader shader, float value)
{
    oxa::RefPtr<CommandPs> command = new CommandPs(shader);
    if (!command || !command->GetShaderImp())
        return;
    command->GetShaderImp()->Build(value);
    m_pending[static_cast<uint32_t>(shader)] = command;
}

void CompilerFrontEnd::CompileConstColorPS(orvo::F32 constant)
{
    float value = 0.0f;
    // The constant is read once, here. No change signal is bound to it, unlike the texture in
    // DXSamplerSetTexture.
    constant.GetData(value);
    Prepare(PostProcessShader::ConstColor, value);
}

void CompilerFrontEnd::Enable(PostProcessShader shader)
{
    CommandPs* command = m_pending[static_cast<uint32_t>(shader)].Get();
    // An effect that never prepared the shader cannot have it here.
    if (!command)
        Fallback("The post-process shader was enabled before it was compiled.");
    // From here on Sampler() can return the open sampler; setters called before this are ignored.
    m_postProcessShaderEnabled = true;
    AddCommand(command);
}

void CompilerFrontEnd::ASMSamplerBegin(uint32_t stage)
{
    const orvo::Configuration* configuration = orvo::Configuration::Get();
    // Without a configuration only stage 0 is accepted. With 4 stages configured, stage 3 passes
    // and stage 4 falls back; kUnitCount also bounds the index, since the device's per-unit caches
    // have that many entries.
    const uint32_t stages = configuration ? configuration->caps.min_max.max_texture_stages : 1u;
    if (stage >= stages || stage >= orvo_api::Device::Body::kUnitCount)
        Fallback("orvoASMSamplerBegin : the hardware does not support the given stage");
    oxa::RefPtr<CommandSampler> sampler = new CommandSampler(stage);
    if (!sampler || !sampler->GetSampler())
        return;
    // A plain pointer: once the local reference is gone, it relies on the one held through
    // AddCommand.
    m_currentSampler = sampler.Get();
    AddCommand(sampler.Get());
}

void CompilerFrontEnd::ASMSamplerEnd()
{
    // Registration waits until the sampler has been described. With no vertex-processing command,
    // the sampler is closed without being registered.
    if (m_currentSampler && m_currentVertexShaderCommand) {
        if (orvo_api::CommandVertexShader* vertex = m_currentVertexShaderCommand->GetVertexShader())
            vertex->RegisterStage(m_currentSampler->GetSampler());
    }
    m_currentSampler = nullptr;
}

CommandSamplerImp* CompilerFrontEnd::Sampler() const
{
    // The single gate for all the setters.
    return m_postProcessShaderEnabled && m_currentSampler ? m_currentSampler->GetSampler() : nullptr;
}

void CompilerFrontEnd::DXSamplerSetTexture(orvo::TEXREF& texture)
{
    CommandSamplerImp* sampler = Sampler();
    if (!sampler)
        return;
    if (orvo::RenderTask* task = GetCurrentRenderTask()) {
        // Later changes of the texture parameter go straight to the sampler through this binding.
        // The cast is there because SetTexture is a member of CommandStage.
        task->GetSlotStackUserData().Bind(texture.m_signal, static_cast<orvo_api::CommandStage*>(sampler),
                                          &orvo_api::CommandStage::SetTexture);
    }
    // The signal only reports later changes, so the present texture is set directly.
    sampler->SetTexture(texture.Get());
    AjustRenderTargetWithNewTexture(texture.Get());
}

void CompilerFrontEnd::DXSamplerSetTexCoordId(uint32_t id)
{
    CommandSamplerImp* sampler = Sampler();
    // Generated coordinates do not come from the primitive, so its arrays are not searched. The
    // mode must be set before the id for this to apply.
    if (!sampler || m_texCoordsGenerated)
        return;
    orvo::RenderTask* task = GetCurrentRenderTask();
    orvo::Primitive* primitive = task ? task->GetPrimitive() : nullptr;
    uint32_t index = 0;
    // The effect names a coordinate set by id, while the sampler needs its index in this
    // primitive, so the same id may give different indices on different primitives.
    if (!primitive || !primitive->GetIndexForTexCoordById(id, index))
        Fallback("The effect asks for an array of vertex coordinates not present in the associated primitive.");
    sampler->SetTexCoordIndex(index);
}

void CompilerFrontEnd::DXSamplerSetTexCoordMode(orvo::_TEXCOORDMODE mode)
{
    if (CommandSamplerImp* sampler = Sampler()) {
        sampler->SetTexCoordMode(mode);
        // Remembered for DXSamplerSetTexCoordId; every mode but pass-through counts as generated.
        m_texCoordsGenerated = mode != orvo::TEXCOORDMODE_PASSTHRU;
    }
}

void CompilerFrontEnd::DXSamplerSetTexCoordType(orvo::_TEXCOORDTYPE type)
{
    if (CommandSamplerImp* sampler = Sampler())
        sampler->SetTexCoordType(type);
}

void CompilerFrontEnd::DXSamplerSetTexCoordProjected(bool projected)
{
    if (CommandSamplerImp* sampler = Sampler())
        sampler->SetTexCoordProjected(projected);
}

void CompilerFrontEnd::DXSamplerSetTextureAddressMode(orvo::TextureAddress axis, orvo::_TEXTUREADDRESSMODE mode)
{
    if (CommandSamplerImp* sampler = Sampler())
        sampler->SetTextureAddressMode(axis, mode);
}

void CompilerFrontEnd::DXSamplerSetTextureFilterType(orvo::TextureFilter kind, orvo::_TEXTUREFILTERTYPE filter)
{
    if (CommandSamplerImp* sampler = Sampler())
        sampler->SetTextureFilterType(kind, filter);
}

} // namespace orvo_gl

namespace orvo_api {

// Defining the base class's factory here makes this compiler the one the core receives. An
// existing instance is returned instead of creating a second.
orvo::CompilerFrontEndVersion1* CompilerFrontEndVersion1::CreateSingletonInstance()
{
    using orvo_gl::CompilerFrontEnd;
    if (CompilerFrontEnd* instance = CompilerFrontEnd::ms_SingletonInstance)
        return instance;
    return oxa::SingletonCreator::CreateStatic<CompilerFrontEnd>();
}

} // namespace orvo_api
