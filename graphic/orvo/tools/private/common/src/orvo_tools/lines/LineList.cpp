/*
 * Builds render tasks that draw line lists, from ready vertex arrays or from raw points and
 * colours. The public overloads prepare the arrays and choose the material colour; CreateTask then
 * joins a line list, a line effect and a new render state. Local RefPtrs hold the new objects, so
 * an early return releases whatever was already created.
 */
#include <orvo_tools/LineList.h>

#include <orvo_tools/EffectLine.h>

#include <orvo/RenderState.h>

#include <base/RefPtr.h>

namespace orvo_tools {

namespace {

// A new line effect in one colour: emitted as given but opaque, the other
// material colours black, the colour's alpha carried by the diffuse alpha.
oxa::RefPtr<EffectLine> CreateLineEffect(const oxa::Color& color)
{
    oxa::RefPtr<EffectLine> effect(static_cast<EffectLine*>(EffectLine::Create()));
    if (!effect)
        return effect;
    orvo::MATERIAL& material = effect->m_material;
    // The colour (1, 0.5, 0, 0.25) gives emitted (1, 0.5, 0, 1) and diffuse (0, 0, 0, 0.25).
    material.m_emitted.Set(color.r, color.g, color.b, 1.0f);
    material.m_ambient.Set(0.0f, 0.0f, 0.0f, 1.0f);
    material.m_diffuse.Set(0.0f, 0.0f, 0.0f, color.a);
    material.m_specular.Set(0.0f, 0.0f, 0.0f, 1.0f);
    material.m_specularExponent.Set(1.0f);
    return effect;
}

// The task over a new line list of `positions` and, when given, per-vertex
// emitted `colors`.
orvo::RenderTask* CreateTask(orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* colors,
                             const oxa::Color& color, orvo::LineList** lineList)
{
    // Also catches a failed array creation in the overloads that take raw points, which pass their
    // result on unchecked.
    if (!positions)
        return nullptr;
    const oxa::RefPtr<orvo::LineList> lines(orvo::LineList::Create());
    const oxa::RefPtr<EffectLine> effect = CreateLineEffect(color);
    const oxa::RefPtr<orvo::RenderState> state(orvo::RenderState::Create());
    if (!lines || !effect || !state)
        return nullptr;
    lines->SetArrayVertexPos(positions);
    if (colors)
        lines->SetArrayVertexColorEmitted(colors);
    orvo::RenderTask* task = orvo::RenderTask::Create(lines.Get(), effect.Get(), state.Get());
    // Written only on success, so a caller must test the returned task before using its pointer.
    // No reference is added for the caller.
    if (task && lineList)
        *lineList = lines.Get();
    return task;
}

const oxa::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace

orvo::RenderTask* CreateLineListRenderTask(orvo::ArrayVertexPos* positions, const oxa::Color& color,
                                           orvo::LineList** lineList)
{
    return CreateTask(positions, nullptr, color, lineList);
}

orvo::RenderTask* CreateLineListRenderTask(uint32_t count, const oxa::Vector3* points, const oxa::Color& color,
                                           orvo::LineList** lineList)
{
    const oxa::RefPtr<orvo::ArrayVertexPos> positions(orvo::ArrayVertexPos::Create(count, points));
    return CreateTask(positions.Get(), nullptr, color, lineList);
}

orvo::RenderTask* CreateLineListRenderTask(orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* colors,
                                           orvo::LineList** lineList)
{
    // CreateTask takes null colours to mean a list in one colour, so without this check the result
    // would be a plain white list instead of a null task.
    if (!colors)
        return nullptr;
    return CreateTask(positions, colors, kWhite, lineList);
}

orvo::RenderTask* CreateLineListRenderTask(uint32_t count, const oxa::Vector3* points,
                                           const oxa::ColorPacked* colors, orvo::LineList** lineList)
{
    const oxa::RefPtr<orvo::ArrayVertexPos> positions(orvo::ArrayVertexPos::Create(count, points));
    const oxa::RefPtr<orvo::ArrayVertexColor> vertexColors(orvo::ArrayVertexColor::Create(count, colors));
    // Only the colours are tested here, for the same reason as in the overload above; CreateTask
    // itself rejects null positions.
    if (!vertexColors)
        return nullptr;
    return CreateTask(positions.Get(), vertexColors.Get(), kWhite, lineList);
}

} // namespace orvo_tools
