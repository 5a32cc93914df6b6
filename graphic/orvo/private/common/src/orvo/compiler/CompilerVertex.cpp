/*
 * Records material, constant colour, matrix, skinning and light state into the commands of the
 * list being compiled. Setters taking a plain value write it once into the current vertex shader
 * command; those taking a parameter object also bind its signal to the same command setter, so a
 * later change reaches the command without a new compile. The setters depend on VertexCommand():
 * when it yields null, the value and the binding are both skipped. Skinning needs a current vertex
 * shader command and is refreshed through the task's compiled signal, while light bindings go into
 * the slot stack held by the task.
 */
#include <orvo/CompilerFrontEndVersion1.h>

#include <orvo/Command.h>
#include <orvo/Light.h>
#include <orvo/ParameterList.h>
#include <orvo/RenderTask.h>
#include <orvo/Shader.h>
#include <orvo_api/Commands.h>

#include "CompilerSupport.h"

#include <cassert>

namespace orvo {

namespace {

// A standard light's parameter, found by its id in the class's list.
template <class P>
P* FindLightParameter(Light* light, uint32_t id)
{
    ParameterList* list = light->GetParameterList();
    // A light without a parameter list yields null, which the caller has to accept. The cast is
    // unchecked, so P must be the class registered under this id: asking for F32 with the id of a
    // colour parameter would compile and then read the wrong type.
    return list ? static_cast<P*>(list->GetParameterFromId(id, light)) : nullptr;
}

} // namespace

// --- Material.

void CompilerFrontEndVersion1::SetMaterialEmitted(const oxa::Color& color)
{
    // With no vertex command there is nothing to write to and the call has no effect. A plain
    // colour has no signal to follow, so it stays in the command until another call replaces it.
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        vertex->SetMaterialEmitted(color);
    }
}

void CompilerFrontEndVersion1::SetMaterialEmitted(const oxa::ColorPacked& color)
{
    // The explicit conversion selects the float colour overload; passing the packed colour on as
    // it is would call this same method again without end.
    SetMaterialEmitted(oxa::Color(color));
}

void CompilerFrontEndVersion1::SetMaterialEmitted(COLOR_F32_4& color)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        vertex->SetMaterialEmitted(ValueOf(color));
        // The bound setter is the one that took the current value just above. Keep the two in
        // step, or a later change of the parameter would land in a different piece of state than
        // the first value did.
        Slots().Bind(color.m_signal, vertex, &orvo_api::CommandVertexShader::SetMaterialEmitted);
    }
}

void CompilerFrontEndVersion1::SetMaterialEmitted(COLOR_U32& color)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        // A packed parameter goes to the command in packed form through its own setter, with no
        // conversion to float. The signal below is bound to that packed setter too, since its
        // argument has to fit what this parameter delivers.
        vertex->SetMaterialEmissive(ValueOf(color));
        Slots().Bind(color.m_signal, vertex, &orvo_api::CommandVertexShader::SetMaterialEmissive);
    }
}

void CompilerFrontEndVersion1::SetMaterialEmitted(COLOR_F32_4_PTR& color)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        // ValueOf has no overload for this parameter type, so its content is taken with Get() and
        // goes to the setter made for the pointer form.
        vertex->SetMaterialEmittedPtr(color.Get());
        Slots().Bind(color.m_signal, vertex, &orvo_api::CommandVertexShader::SetMaterialEmittedPtr);
    }
}

void CompilerFrontEndVersion1::SetMaterialAmbient(const oxa::Color& color)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        vertex->SetMaterialAmbientColor(color);
    }
}

void CompilerFrontEndVersion1::SetMaterialAmbient(const oxa::ColorPacked& color)
{
    SetMaterialAmbient(oxa::Color(color));
}

void CompilerFrontEndVersion1::SetMaterialAmbient(COLOR_F32_4& color)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        vertex->SetMaterialAmbientColor(ValueOf(color));
        Slots().Bind(color.m_signal, vertex, &orvo_api::CommandVertexShader::SetMaterialAmbientColor);
    }
}

void CompilerFrontEndVersion1::SetMaterialAmbient(COLOR_U32& color)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        vertex->SetMaterialAmbient(ValueOf(color));
        Slots().Bind(color.m_signal, vertex, &orvo_api::CommandVertexShader::SetMaterialAmbient);
    }
}

// The diffuse setters keep the diffuse alpha: it is the material's alpha,
// which only SetMaterialAlpha sets.
void CompilerFrontEndVersion1::SetMaterialDiffuse(const oxa::Color& color)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        vertex->SetMaterialDiffuseRGB(color);
    }
}

void CompilerFrontEndVersion1::SetMaterialDiffuse(const oxa::ColorPacked& color)
{
    SetMaterialDiffuse(oxa::Color(color));
}

void CompilerFrontEndVersion1::SetMaterialDiffuse(COLOR_F32_4& color)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        vertex->SetMaterialDiffuseRGB(ValueOf(color));
        Slots().Bind(color.m_signal, vertex, &orvo_api::CommandVertexShader::SetMaterialDiffuseRGB);
    }
}

void CompilerFrontEndVersion1::SetMaterialDiffuse(COLOR_U32& color)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        vertex->SetMaterialDiffuseRGBPacked(ValueOf(color));
        Slots().Bind(color.m_signal, vertex, &orvo_api::CommandVertexShader::SetMaterialDiffuseRGBPacked);
    }
}

void CompilerFrontEndVersion1::SetMaterialSpecular(const oxa::Color& color)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        vertex->SetMaterialSpecularColor(color);
    }
}

void CompilerFrontEndVersion1::SetMaterialSpecular(const oxa::ColorPacked& color)
{
    SetMaterialSpecular(oxa::Color(color));
}

void CompilerFrontEndVersion1::SetMaterialSpecular(COLOR_F32_4& color)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        vertex->SetMaterialSpecularColor(ValueOf(color));
        Slots().Bind(color.m_signal, vertex, &orvo_api::CommandVertexShader::SetMaterialSpecularColor);
    }
}

void CompilerFrontEndVersion1::SetMaterialSpecular(COLOR_U32& color)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        vertex->SetMaterialSpecular(ValueOf(color));
        Slots().Bind(color.m_signal, vertex, &orvo_api::CommandVertexShader::SetMaterialSpecular);
    }
}

void CompilerFrontEndVersion1::SetMaterialSpecularExponent(const float& exponent)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        vertex->SetMaterialSpecularExponent(exponent);
    }
}

void CompilerFrontEndVersion1::SetMaterialSpecularExponent(F32& exponent)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        vertex->SetMaterialSpecularExponent(ValueOf(exponent));
        Slots().Bind(exponent.m_signal, vertex, &orvo_api::CommandVertexShader::SetMaterialSpecularExponent);
    }
}

void CompilerFrontEndVersion1::SetMaterialAlpha(const float& alpha)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        // The value is passed on as given, with no clamping here.
        vertex->SetMaterialAlpha(alpha);
    }
}

void CompilerFrontEndVersion1::SetMaterialAlpha(F32& alpha)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetMaterialUsed();
        vertex->SetMaterialAlpha(ValueOf(alpha));
        Slots().Bind(alpha.m_signal, vertex, &orvo_api::CommandVertexShader::SetMaterialAlpha);
    }
}

// --- Global constant colour.

void CompilerFrontEndVersion1::SetConstantColor(oxa::ColorPacked color)
{
    // Set ahead of the command lookup, so the use of the constant colour is noted even when there
    // is no vertex command to receive it.
    m_constantColorUsed = true;
    if (orvo_api::CommandVertexShader* vertex = VertexCommand())
        vertex->SetConstantColor(color);
}

void CompilerFrontEndVersion1::SetConstantColor(COLOR_U32& color)
{
    m_constantColorUsed = true;
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetConstantColor(ValueOf(color));
        Slots().Bind(color.m_signal, vertex, &orvo_api::CommandVertexShader::SetConstantColor);
    }
}

void CompilerFrontEndVersion1::SetConstantColorPtr(COLOR_U32_PTR& color)
{
    m_constantColorUsed = true;
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        vertex->SetConstantColorPtr(color.Get());
        Slots().Bind(color.m_signal, vertex, &orvo_api::CommandVertexShader::SetConstantColorPtr);
    }
}

// --- Matrices.

void CompilerFrontEndVersion1::SetWorldMatrix(const oxa::Matrix44& matrix)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand())
        vertex->SetWorldMatrix(matrix);
}

void CompilerFrontEndVersion1::SetWorldMatrix(F32_4x4& matrix)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        // Here the binding precedes the first value, the reverse of the colour setters. In both
        // orders the command ends up with the parameter's current value and the binding in place.
        Slots().Bind(matrix.m_signal, vertex, &orvo_api::CommandVertexShader::SetWorldMatrix);
        vertex->SetWorldMatrix(matrix.Get());
    }
}

void CompilerFrontEndVersion1::SetTexCoordMatrix(const oxa::Matrix44& matrix, uint32_t stage)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand())
        vertex->SetTexCoordMatrix(matrix, stage);
}

void CompilerFrontEndVersion1::SetTexCoordMatrix(F32_4x4& matrix, uint32_t stage)
{
    if (orvo_api::CommandVertexShader* vertex = VertexCommand()) {
        // The stage is stored with the binding as an extra argument, because the signal belongs to
        // the matrix and knows nothing of stages. Bound with stage 2, a change of the matrix calls
        // SetTexCoordMatrix with the new matrix and 2.
        Slots().Bind(matrix.m_signal, vertex, &orvo_api::CommandVertexShader::SetTexCoordMatrix, stage);
        vertex->SetTexCoordMatrix(matrix.Get(), stage);
    }
}

// --- Skinning.

void CompilerFrontEndVersion1::PrepareSkinningMatrixArray(RenderTask* task)
{
    // Tested before the assertion, so a task without skinning may come through here with no
    // shaders applied.
    if (!task || !task->IsUsingSkinning())
        return;
    assert(m_currentVertexShaderCommand && "skinning needs applied shaders");
    // With assertions compiled out, a missing command ends the call instead of being dereferenced.
    if (!m_currentVertexShaderCommand)
        return;
    // The palette size is given to the shader now, while the matrices themselves follow when the
    // task's signal runs the slot connected below.
    m_currentVertexShaderCommand->GetVertexShader()->SetSkinningPaletteSize(task->GetSkinningMatrixArraySize());
    CommandVertexShader::TaskSlot& slot = m_currentVertexShaderCommand->GetTaskSlot();
    // The slot belongs to the command and may still be attached from an earlier call. It is
    // detached first, then aimed at the command, and connected last, so it never sits on a signal
    // with an outdated target.
    slot.Disconnect();
    slot.Set(m_currentVertexShaderCommand, &CommandVertexShader::SetSkinningMatrices);
    task->m_compiledSignal.Connect(slot);
}

void CompilerFrontEndVersion1::SetSkinningMatrices(RenderTask* task)
{
    assert(m_currentVertexShaderCommand && "skinning needs applied shaders");
    // Loads the matrices at once instead of waiting for the signal. The command's method does the
    // check for a null or unskinned task, but the assertion above comes first, so even such a task
    // needs applied shaders.
    if (m_currentVertexShaderCommand)
        m_currentVertexShaderCommand->SetSkinningMatrices(task);
}

void CommandVertexShader::SetSkinningMatrices(RenderTask* task)
{
    // Repeated here because this method is reached both from the signal and from the direct call,
    // and the direct path does not test the task.
    if (!task || !task->IsUsingSkinning())
        return;
    const uint8_t count = task->GetSkinningMatrixArraySize();
    oxa::Vector<oxa::Matrix44> matrices(count);
    // Index and count share the type uint8_t, so the index stays below a count of at most 255 and
    // cannot wrap. A count of 3 fills entries 0, 1 and 2; a count of 0 skips the loop and still
    // passes an empty palette on.
    for (uint8_t bone = 0; bone < count; ++bone)
        task->GetSkinningMatrix(bone, matrices[bone]);
    // The array is local, so the pointer is valid only until this method returns.
    GetVertexShader()->SetSkinningMatrices(matrices.data(), count);
}

// --- Lights.

void CompilerFrontEndVersion1::SetActiveVertexLights(VertexShader& vs, RenderTask*,
                                                     const oxa::Vector<oxa::RefPtr<Light>>& lights, uint32_t first,
                                                     uint32_t count)
{
    // The list and its range go to the shader unchanged; the task plays no part in the choice.
    vs.SetActiveLights(lights, first, count);
}

void CompilerFrontEndVersion1::SetActivePixelLights(PixelShader& ps, RenderTask*,
                                                    const oxa::Vector<oxa::RefPtr<Light>>& lights, uint32_t first,
                                                    uint32_t count)
{
    ps.SetActiveLights(lights, first, count);
}

void CompilerFrontEndVersion1::SetLight(RenderTask* task, Light* light)
{
    // A light that supplies no command adds nothing to the list and gets no bindings.
    CommandLight* command = light->GetCommand();
    if (!command)
        return;
    // Recorded before the class is tested, so a light of another class still takes effect through
    // its command; it just gets none of the bindings below.
    AddCommand(command);
    const uint32_t classId = light->GetClassID();
    if (classId != LightStdOmni::kClassID && classId != LightStdDirect::kClassID &&
        classId != LightStdSpot::kClassID)
        return;

    orvo_api::CommandLight* imp = command->GetLight();
    // These bindings go to the task's own slot stack, not to Slots() as in the setters above.
    SlotStack& slots = task->GetSlotStackUserData();
    // Binds a parameter to the light command's setter, then hands the
    // command its current value.
    auto follow = [&](auto* parameter, auto setter) {
        // A parameter missing from the light leaves the matching value in the command untouched.
        if (!parameter)
            return;
        slots.Bind(parameter->m_signal, imp, setter);
        (imp->*setter)(ValueOf(*parameter));
    };
    // Three things must agree in each of these calls: the id, the parameter class it stands for,
    // and a setter accepting what ValueOf returns for that class, here a matrix, a colour or a
    // float.
    follow(FindLightParameter<F32_4x4>(light, LIGHTPARAM_MATRIX), &orvo_api::CommandLight::SetLightMatrix);
    follow(FindLightParameter<COLOR_F32_4>(light, LIGHTPARAM_AMBIENT), &orvo_api::CommandLight::SetAmbient);
    follow(FindLightParameter<COLOR_F32_4>(light, LIGHTPARAM_DIFFUSE), &orvo_api::CommandLight::SetDiffuse);
    follow(FindLightParameter<COLOR_F32_4>(light, LIGHTPARAM_SPECULAR), &orvo_api::CommandLight::SetSpecular);
    // The returns peel the classes off in order: a direct light follows 4 parameters, an omni
    // light adds range and three attenuations for 8, and a spot light adds its cone and falloff
    // for 11. A new parameter therefore belongs above the return of the simplest class that has
    // it.
    if (classId == LightStdDirect::kClassID)
        return;
    follow(FindLightParameter<F32>(light, LIGHTPARAM_RANGE), &orvo_api::CommandLight::SetRange);
    follow(FindLightParameter<F32>(light, LIGHTPARAM_CONSTANT_ATTENUATION), &orvo_api::CommandLight::SetAttenuation0);
    follow(FindLightParameter<F32>(light, LIGHTPARAM_LINEAR_ATTENUATION), &orvo_api::CommandLight::SetAttenuation1);
    follow(FindLightParameter<F32>(light, LIGHTPARAM_QUADRATIC_ATTENUATION), &orvo_api::CommandLight::SetAttenuation2);
    if (classId != LightStdSpot::kClassID)
        return;
    follow(FindLightParameter<F32>(light, LIGHTPARAM_INNER_CONE_ANGLE), &orvo_api::CommandLight::SetInnerConeAngle);
    follow(FindLightParameter<F32>(light, LIGHTPARAM_OUTER_CONE_ANGLE), &orvo_api::CommandLight::SetOuterConeAngle);
    follow(FindLightParameter<F32>(light, LIGHTPARAM_FALLOFF), &orvo_api::CommandLight::SetFalloff);
}

} // namespace orvo
