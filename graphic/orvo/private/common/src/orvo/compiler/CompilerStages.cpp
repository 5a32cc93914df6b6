/*
 * Records the texture stages of a pixel shader. StageBegin adds a stage command, the setters fill
 * it in, and StageEnd either keeps it and registers it with the vertex shader command, or removes
 * it when the pass reads too many textures. Settings given by parameter follow two patterns:
 * operations, arguments, flags and modes are read once and their parameter is marked critical,
 * while textures, colours and bump values are bound to a slot so that later changes reach the
 * command. Stage and texture counts are shared with BeginPass, which restarts them for each pass.
 */
#include <orvo/CompilerFrontEndVersion1.h>

#include <orvo/Command.h>
#include <orvo/CommandList.h>
#include <orvo/Configuration.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>
#include <orvo/Texture.h>
#include <orvo_api/Commands.h>

#include <base/TextOutputDevice.h>
#include <base/ThreadManager.h>

#include "CompilerSupport.h"

#include <cassert>

namespace orvo {

namespace {

// The stage limits of the device.
uint32_t MaxBlendStages()
{
    const Configuration* configuration = Configuration::Get();
    // Without a configuration the limit is 0, so StageBegin falls back on the first stage.
    return configuration ? configuration->caps.min_max.max_texture_blend_stages : 0;
}

uint32_t MaxTextureStages()
{
    const Configuration* configuration = Configuration::Get();
    // With a limit of 0, StageEnd keeps only stages recorded while no texture has been counted.
    return configuration ? configuration->caps.min_max.max_texture_stages : 0;
}

// The implementation's numbering of a stage's three arguments: the third
// operand of multiply-add and interpolation is its argument 0.
constexpr uint32_t kArgument1 = 1;
constexpr uint32_t kArgument2 = 2;
// SetColorArg3 and SetAlphaArg3 therefore pass 0, not 3.
constexpr uint32_t kArgument3 = 0;

} // namespace

// Forgets the stages of the previous shader. Only the pointers go; the commands themselves stay in
// the command list.
void CompilerFrontEndVersion1::PixelShaderBegin()
{
    m_stageStack.clear();
    m_stageStack.shrink_to_fit();
    m_constantColorUsed = false;
}

// True as soon as no further stage fits. With a limit of 8, stages 0 to 7 can begin, and an index
// of 8 answers true.
bool CompilerFrontEndVersion1::MaxStageExceeded() const
{
    return m_currentStageIndex >= MaxBlendStages();
}

// True already at the limit, whereas StageEnd still accepts a stage that brings the count exactly
// there. With a limit of 4, a count of 4 answers true here and the stage is kept; a count of 5
// removes it.
bool CompilerFrontEndVersion1::MaxTexStageExceeded() const
{
    return m_textureStageCount >= MaxTextureStages();
}

// Raises the count of texture reads, not the stage index. Each argument counts at most once per
// stage, so calling this for the colour and then the alpha operation does not count it twice. An
// argument the operation ignores is left out: with SELECTARG2, a texture in argument 1 adds
// nothing, while an interpolation with textures in all three adds 3.
void CompilerFrontEndVersion1::RefreshCurStageIndex(TEXTUREOP& op, TEXTUREARGUMENT& arg1, TEXTUREARGUMENT& arg2,
                                                    TEXTUREARGUMENT& arg3)
{
    const uint32_t operation = op.Get();
    if (!m_argumentCounted[0] && arg1.Get() == TEXTUREARGUMENT_TEXTURE && operation != TEXTUREOP_SELECTARG2) {
        ++m_textureStageCount;
        m_argumentCounted[0] = true;
    }
    if (!m_argumentCounted[1] && arg2.Get() == TEXTUREARGUMENT_TEXTURE && operation != TEXTUREOP_SELECTARG1) {
        ++m_textureStageCount;
        m_argumentCounted[1] = true;
    }
    // Only these two operations read a third argument, so a texture left there under another
    // operation costs nothing.
    if (!m_argumentCounted[2] && arg3.Get() == TEXTUREARGUMENT_TEXTURE &&
        (operation == TEXTUREOP_MULTIPLYADD || operation == TEXTUREOP_LERP)) {
        ++m_textureStageCount;
        m_argumentCounted[2] = true;
    }
}

void CompilerFrontEndVersion1::StageBegin()
{
    // Checked before anything is allocated or added, so a refused stage leaves no command behind.
    if (m_currentStageIndex >= MaxBlendStages())
        Fallback("The effect asks for more stages than the GPU supports.");
    m_inStage = true;
    // A new stage counts its own texture reads afresh.
    m_argumentCounted[0] = m_argumentCounted[1] = m_argumentCounted[2] = false;
    CommandStage* command = NewCommand<CommandStage>(static_cast<uint32_t>(m_currentStageIndex));
    m_currentStageCommand = command;
    AddCommand(command);
    m_stageStack.push_back(command);
    // Taken before the stage binds anything: what lies above this mark at StageEnd belongs to this
    // stage.
    m_stageSlotMark = Slots().GetSize();
}

void CompilerFrontEndVersion1::StageEnd()
{
    m_inStage = false;
    if (!m_currentStageCommand)
        return;
    // The count covers the whole pass so far, not this stage alone.
    if (m_textureStageCount <= MaxTextureStages()) {
        ++m_currentStageIndex;
        // There is no vertex shader command when stages are described outside ApplyShader; the
        // stage is then kept without being registered.
        if (m_currentVertexShaderCommand)
            m_currentVertexShaderCommand->GetVertexShader()->RegisterStage(m_currentStageCommand->GetStage());
        return;
    }
    // The stage reads more textures than the device can: it goes, and so do
    // the bindings it made, which would otherwise write into the freed
    // command. The next stage takes its index.
    Slots().Truncate(m_stageSlotMark);
    if (!m_stageStack.empty())
        m_stageStack.pop_back();
    // Relies on the stage's command being the last one in the list, so nothing else may be added
    // between StageBegin and StageEnd.
    GetCurrentCommandList()->RemoveLastCommand();
    // The stage before it becomes current again, so that BeginPass marks that one as the last
    // stage.
    m_currentStageCommand = m_stageStack.empty() ? nullptr : m_stageStack.back();
}

void CompilerFrontEndVersion1::SetColorArg1(_TEXTUREARGUMENT argument)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetColorArg(kArgument1, argument);
}

// Read once and not bound to a slot, hence the critical mark. Every setter below that takes an
// argument, operation, flag or mode as a parameter does the same and then calls its fixed-value
// form.
void CompilerFrontEndVersion1::SetColorArg1(TEXTUREARGUMENT& argument)
{
    argument.SetCritical();
    SetColorArg1(static_cast<_TEXTUREARGUMENT>(argument.Get()));
}

void CompilerFrontEndVersion1::SetColorArg2(_TEXTUREARGUMENT argument)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetColorArg(kArgument2, argument);
}

void CompilerFrontEndVersion1::SetColorArg2(TEXTUREARGUMENT& argument)
{
    argument.SetCritical();
    SetColorArg2(static_cast<_TEXTUREARGUMENT>(argument.Get()));
}

// The third operand goes to the implementation's argument 0; passing 3 would not match its
// numbering.
void CompilerFrontEndVersion1::SetColorArg3(_TEXTUREARGUMENT argument)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetColorArg(kArgument3, argument);
}

void CompilerFrontEndVersion1::SetColorArg3(TEXTUREARGUMENT& argument)
{
    argument.SetCritical();
    SetColorArg3(static_cast<_TEXTUREARGUMENT>(argument.Get()));
}

// The alpha arguments use the same numbering as the colour ones but are stored by separate calls,
// so setting one side leaves the other to its own setter.
void CompilerFrontEndVersion1::SetAlphaArg1(_TEXTUREARGUMENT argument)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetAlphaArg(kArgument1, argument);
}

void CompilerFrontEndVersion1::SetAlphaArg1(TEXTUREARGUMENT& argument)
{
    argument.SetCritical();
    SetAlphaArg1(static_cast<_TEXTUREARGUMENT>(argument.Get()));
}

void CompilerFrontEndVersion1::SetAlphaArg2(_TEXTUREARGUMENT argument)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetAlphaArg(kArgument2, argument);
}

void CompilerFrontEndVersion1::SetAlphaArg2(TEXTUREARGUMENT& argument)
{
    argument.SetCritical();
    SetAlphaArg2(static_cast<_TEXTUREARGUMENT>(argument.Get()));
}

void CompilerFrontEndVersion1::SetAlphaArg3(_TEXTUREARGUMENT argument)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetAlphaArg(kArgument3, argument);
}

void CompilerFrontEndVersion1::SetAlphaArg3(TEXTUREARGUMENT& argument)
{
    argument.SetCritical();
    SetAlphaArg3(static_cast<_TEXTUREARGUMENT>(argument.Get()));
}

// Takes no argument number, since a stage has a single result.
void CompilerFrontEndVersion1::SetResultArg(_TEXTUREARGUMENT argument)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetResultArg(argument);
}

void CompilerFrontEndVersion1::SetResultArg(TEXTUREARGUMENT& argument)
{
    argument.SetCritical();
    SetResultArg(static_cast<_TEXTUREARGUMENT>(argument.Get()));
}

// Does not count textures: RefreshCurStageIndex has to be called with the operation and its
// arguments for StageEnd to see them.
void CompilerFrontEndVersion1::SetColorOp(_TEXTUREOP op)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetColorOp(op);
}

void CompilerFrontEndVersion1::SetColorOp(TEXTUREOP& op)
{
    op.SetCritical();
    SetColorOp(static_cast<_TEXTUREOP>(op.Get()));
}

void CompilerFrontEndVersion1::SetAlphaOp(_TEXTUREOP op)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetAlphaOp(op);
}

void CompilerFrontEndVersion1::SetAlphaOp(TEXTUREOP& op)
{
    op.SetCritical();
    SetAlphaOp(static_cast<_TEXTUREOP>(op.Get()));
}

// Recorded by a call separate from SetColorArg1, so the flag has to be set in addition to the
// argument.
void CompilerFrontEndVersion1::SetColorArg1AlphaReplicate(bool on)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetColorArgAlphaReplicate(kArgument1, on);
}

void CompilerFrontEndVersion1::SetColorArg1AlphaReplicate(BOOL& on)
{
    on.SetCritical();
    SetColorArg1AlphaReplicate(on.Get());
}

void CompilerFrontEndVersion1::SetColorArg2AlphaReplicate(bool on)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetColorArgAlphaReplicate(kArgument2, on);
}

void CompilerFrontEndVersion1::SetColorArg2AlphaReplicate(BOOL& on)
{
    on.SetCritical();
    SetColorArg2AlphaReplicate(on.Get());
}

// The flag goes to argument 0, the same number SetColorArg3 uses, so that the two describe one
// operand.
void CompilerFrontEndVersion1::SetColorArg3AlphaReplicate(bool on)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetColorArgAlphaReplicate(kArgument3, on);
}

void CompilerFrontEndVersion1::SetColorArg3AlphaReplicate(BOOL& on)
{
    on.SetCritical();
    SetColorArg3AlphaReplicate(on.Get());
}

void CompilerFrontEndVersion1::SetAlphaArg1AlphaReplicate(bool on)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetAlphaArgAlphaReplicate(kArgument1, on);
}

void CompilerFrontEndVersion1::SetAlphaArg1AlphaReplicate(BOOL& on)
{
    on.SetCritical();
    SetAlphaArg1AlphaReplicate(on.Get());
}

void CompilerFrontEndVersion1::SetAlphaArg2AlphaReplicate(bool on)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetAlphaArgAlphaReplicate(kArgument2, on);
}

void CompilerFrontEndVersion1::SetAlphaArg2AlphaReplicate(BOOL& on)
{
    on.SetCritical();
    SetAlphaArg2AlphaReplicate(on.Get());
}

// Uses argument 0 like SetAlphaArg3, on the alpha side of the stage.
void CompilerFrontEndVersion1::SetAlphaArg3AlphaReplicate(bool on)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetAlphaArgAlphaReplicate(kArgument3, on);
}

void CompilerFrontEndVersion1::SetAlphaArg3AlphaReplicate(BOOL& on)
{
    on.SetCritical();
    SetAlphaArg3AlphaReplicate(on.Get());
}

// Applies to the result selection made by SetResultArg, not to one of the three inputs.
void CompilerFrontEndVersion1::SetResultArgAlphaReplicate(bool on)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetResultArgAlphaReplicate(on);
}

void CompilerFrontEndVersion1::SetResultArgAlphaReplicate(BOOL& on)
{
    on.SetCritical();
    SetResultArgAlphaReplicate(on.Get());
}

// Independent of the alpha replicate flag: each is handed to the stage by its own call, and both
// may be set for the same argument.
void CompilerFrontEndVersion1::SetColorArg1Complement(bool on)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetColorArgComplement(kArgument1, on);
}

void CompilerFrontEndVersion1::SetColorArg1Complement(BOOL& on)
{
    on.SetCritical();
    SetColorArg1Complement(on.Get());
}

void CompilerFrontEndVersion1::SetColorArg2Complement(bool on)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetColorArgComplement(kArgument2, on);
}

void CompilerFrontEndVersion1::SetColorArg2Complement(BOOL& on)
{
    on.SetCritical();
    SetColorArg2Complement(on.Get());
}

// Numbered 0 for the implementation, as for the other settings of the third colour argument.
void CompilerFrontEndVersion1::SetColorArg3Complement(bool on)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetColorArgComplement(kArgument3, on);
}

void CompilerFrontEndVersion1::SetColorArg3Complement(BOOL& on)
{
    on.SetCritical();
    SetColorArg3Complement(on.Get());
}

void CompilerFrontEndVersion1::SetAlphaArg1Complement(bool on)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetAlphaArgComplement(kArgument1, on);
}

void CompilerFrontEndVersion1::SetAlphaArg1Complement(BOOL& on)
{
    on.SetCritical();
    SetAlphaArg1Complement(on.Get());
}

void CompilerFrontEndVersion1::SetAlphaArg2Complement(bool on)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetAlphaArgComplement(kArgument2, on);
}

void CompilerFrontEndVersion1::SetAlphaArg2Complement(BOOL& on)
{
    on.SetCritical();
    SetAlphaArg2Complement(on.Get());
}

// Numbered 0 for the implementation, as for the other settings of the third alpha argument.
void CompilerFrontEndVersion1::SetAlphaArg3Complement(bool on)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetAlphaArgComplement(kArgument3, on);
}

void CompilerFrontEndVersion1::SetAlphaArg3Complement(BOOL& on)
{
    on.SetCritical();
    SetAlphaArg3Complement(on.Get());
}

void CompilerFrontEndVersion1::SetResultArgComplement(bool on)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetResultArgComplement(on);
}

void CompilerFrontEndVersion1::SetResultArgComplement(BOOL& on)
{
    on.SetCritical();
    SetResultArgComplement(on.Get());
}

// Turns a coordinate set's id into its index in the primitive to be drawn, and gives the stage
// that index. The id itself is not stored, so the result holds only for the primitive it was
// looked up in.
void CompilerFrontEndVersion1::SetTexCoordId(uint32_t id)
{
    // Generated coordinates need no set from the mesh, so a missing one must not cause a fallback.
    // This works only if SetTexCoordMode was called before; the flag also carries over to later
    // stages until the mode is set again.
    if (m_texCoordsGenerated)
        return;
    uint32_t index = 0;
    if (m_quadPrimitive) {
        // A full-screen quad draws with its own coordinates, whatever set of
        // the task's mesh the shader names: the quad's set of that id when it
        // has one, else its first.
        if (!m_quadPrimitive->GetIndexForTexCoordById(id, index))
            index = 0;
        // The quad path does not fall back on an unknown id: it settles for index 0.
        if (orvo_api::CommandStage* stage = Stage())
            stage->SetTexCoordIndex(index);
        return;
    }
    Primitive* primitive = GetCurrentRenderTask()->GetPrimitive();
    // The mesh gets no such substitute: with no primitive, or without the set, the technique is
    // abandoned.
    if (!primitive || !primitive->GetIndexForTexCoordById(id, index)) {
        oxa::TextOutputDeviceDebugger debugger(false);
        debugger.Write("CompilerFrontEndVersion1::SetTexCoordId -> WRONG\n");
        oxa::ThreadManager::Sleep();
        // Throws, so the index below is used only after a successful lookup.
        Fallback("The effect asks for an array of vertex coordinates not present in the associated primitive.");
    }
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetTexCoordIndex(index);
}

void CompilerFrontEndVersion1::SetTexCoordId(S32& id)
{
    id.SetCritical();
    // A negative id becomes a large one, -1 for instance 4294967295, and is then looked up like
    // any other.
    SetTexCoordId(static_cast<uint32_t>(id.Get()));
}

void CompilerFrontEndVersion1::SetTexCoordMode(_TEXCOORDMODE mode)
{
    // Updated even when no stage is begun, since SetTexCoordId reads the flag and not the stage.
    m_texCoordsGenerated = mode != TEXCOORDMODE_PASSTHRU;
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetTexCoordMode(mode);
}

void CompilerFrontEndVersion1::SetTexCoordMode(TEXCOORDMODE& mode)
{
    mode.SetCritical();
    SetTexCoordMode(static_cast<_TEXCOORDMODE>(mode.Get()));
}

// Unlike the mode, the type does not affect whether SetTexCoordId looks up a coordinate set.
void CompilerFrontEndVersion1::SetTexCoordType(_TEXCOORDTYPE type)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetTexCoordType(type);
}

void CompilerFrontEndVersion1::SetTexCoordProjected(bool on)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetTexCoordProjected(on);
}

void CompilerFrontEndVersion1::SetTexCoordProjected(BOOL& on)
{
    on.SetCritical();
    SetTexCoordProjected(on.Get());
}

// One call sets one axis; the others keep what they had.
void CompilerFrontEndVersion1::SetTextureAddressMode(TextureAddress axis, _TEXTUREADDRESSMODE mode)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetTextureAddressMode(axis, mode);
}

void CompilerFrontEndVersion1::SetTextureAddressMode(TextureAddress axis, TEXTUREADDRESSMODE& mode)
{
    mode.SetCritical();
    SetTextureAddressMode(axis, static_cast<_TEXTUREADDRESSMODE>(mode.Get()));
}

// Each kind of filter is set by its own call, as with the address axes.
void CompilerFrontEndVersion1::SetTextureFilterType(TextureFilter kind, _TEXTUREFILTERTYPE filter)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetTextureFilterType(kind, filter);
}

void CompilerFrontEndVersion1::SetTextureFilterType(TextureFilter kind, TEXTUREFILTERTYPE& filter)
{
    filter.SetCritical();
    SetTextureFilterType(kind, static_cast<_TEXTUREFILTERTYPE>(filter.Get()));
}

// Binds the parameter so that a texture changed after the compile reaches the stage, and also sets
// the present one. StageEnd takes the binding away again if it removes the stage.
void CompilerFrontEndVersion1::SetTexture(TEXREF& texture)
{
    orvo_api::CommandStage* stage = Stage();
    if (!stage)
        return;
    Slots().Bind(texture.m_signal, stage, &orvo_api::CommandStage::SetTexture);
    stage->SetTexture(texture.Get());
    // Done with the present texture only: the bound method is the stage's own, so a later texture
    // change does not grow the render target through it.
    AjustRenderTargetWithNewTexture(texture.Get());
}

// Bound like a plain texture but to the cube setter; the render target's size is not adjusted for
// it.
void CompilerFrontEndVersion1::SetTexture(TEXCUBEREF& texture)
{
    orvo_api::CommandStage* stage = Stage();
    if (!stage)
        return;
    Slots().Bind(texture.m_signal, stage, &orvo_api::CommandStage::SetCubeTexture);
    stage->SetCubeTexture(texture.Get());
}

// A fixed colour is stored as it is and needs no slot.
void CompilerFrontEndVersion1::SetStageConstantColor(oxa::ColorPacked color)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetConstantColor(color);
}

void CompilerFrontEndVersion1::SetStageConstantColor(const oxa::Color& color)
{
    // Converted to the packed form here, so both fixed-colour forms end in the same stage setter.
    SetStageConstantColor(oxa::ColorPacked(color));
}

// The binding and the direct call use the same stage method, so a later change is stored just as
// the first value was. The parameter needs no critical mark, since the slot follows it.
void CompilerFrontEndVersion1::SetStageConstantColor(COLOR_U32& color)
{
    orvo_api::CommandStage* stage = Stage();
    if (!stage)
        return;
    Slots().Bind(color.m_signal, stage, &orvo_api::CommandStage::SetConstantColor);
    stage->SetConstantColor(ValueOf(color));
}

void CompilerFrontEndVersion1::SetStageConstantColor(COLOR_F32_4& color)
{
    orvo_api::CommandStage* stage = Stage();
    if (!stage)
        return;
    // The value goes to the stage as a colour, through a setter of its own; binding
    // SetConstantColor instead would not fit the parameter's type.
    Slots().Bind(color.m_signal, stage, &orvo_api::CommandStage::SetConstantColorFromColor);
    stage->SetConstantColorFromColor(ValueOf(color));
}

void CompilerFrontEndVersion1::SetStageConstantColorPtr(COLOR_U32_PTR& color)
{
    orvo_api::CommandStage* stage = Stage();
    if (!stage)
        return;
    // What is followed is the pointer held by the parameter: the signal passes on a new pointer.
    Slots().Bind(color.m_signal, stage, &orvo_api::CommandStage::SetConstantColorPtr);
    stage->SetConstantColorPtr(color.Get());
}

void CompilerFrontEndVersion1::SetBumpEnvMat(const oxa::Matrix22& matrix)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetBumpEnvMat(matrix);
}

// Returns before binding when there is no stage, because the slot would need a command to write
// into.
void CompilerFrontEndVersion1::SetBumpEnvMat(F32_2x2& matrix)
{
    orvo_api::CommandStage* stage = Stage();
    if (!stage)
        return;
    Slots().Bind(matrix.m_signal, stage, &orvo_api::CommandStage::SetBumpEnvMat);
    stage->SetBumpEnvMat(matrix.Get());
}

void CompilerFrontEndVersion1::SetBumpLuminanceScale(float scale)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetBumpLuminanceScale(scale);
}

// The slot follows the parameter, so an animated scale changes the recorded stage without a
// critical mark.
void CompilerFrontEndVersion1::SetBumpLuminanceScale(F32& scale)
{
    orvo_api::CommandStage* stage = Stage();
    if (!stage)
        return;
    Slots().Bind(scale.m_signal, stage, &orvo_api::CommandStage::SetBumpLuminanceScale);
    stage->SetBumpLuminanceScale(ValueOf(scale));
}

void CompilerFrontEndVersion1::SetBumpLuminanceOffset(float offset)
{
    if (orvo_api::CommandStage* stage = Stage())
        stage->SetBumpLuminanceOffset(offset);
}

// Bound separately from the scale, so either of the two can change without the other.
void CompilerFrontEndVersion1::SetBumpLuminanceOffset(F32& offset)
{
    orvo_api::CommandStage* stage = Stage();
    if (!stage)
        return;
    Slots().Bind(offset.m_signal, stage, &orvo_api::CommandStage::SetBumpLuminanceOffset);
    stage->SetBumpLuminanceOffset(ValueOf(offset));
}

// Reaches the stages begun since the last PixelShaderBegin that StageEnd has not removed. Stages
// begun after this call are not told, so it must come after the pixel shader has described its
// stages, which is the order ApplyShader keeps.
void CompilerFrontEndVersion1::NotifyStagesThatVertexShaderIsProgrammable(bool programmable)
{
    for (CommandStage* stage : m_stageStack)
        stage->GetStage()->SetProgrammableVertexShader(programmable);
}

} // namespace orvo
