/*
 * Wraps an array of positions into a scene node that draws them as lines. The line list, effect
 * and render state go into a render task, the task into a level of detail, that into a geometric
 * instance, and the instance into the node. Only the node is returned, and the caller still has to
 * hang it in a scene.
 */
#include <ozm_tavik/DebugLines.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>

#include <orvo/Array.h>
#include <orvo/LineList.h>
#include <orvo/RenderState.h>
#include <orvo/RenderTask.h>

#include <orvo_shaderlib/Effect_0Tex.h>

namespace tavik {

oxa::RefPtr<nevra::Node> CreateDebugLineNode(orvo::ArrayVertexPos* positions)
{
    const oxa::RefPtr<orvo::LineList> lines(orvo::LineList::Create());
    lines->SetArrayVertexPos(positions);

    using LineEffect = orvo_shader::Effect_0Tex;
    const oxa::RefPtr<LineEffect> effect(static_cast<LineEffect*>(LineEffect::Create()));
    effect->m_material.m_alpha.Set(1.0f);
    effect->m_material.m_emitted.Set(1.0f, 1.0f, 1.0f, 1.0f);
    effect->m_material.m_ambient.Set(1.0f, 1.0f, 1.0f, 1.0f);
    effect->m_material.m_diffuse.Set(1.0f, 0.0f, 0.0f, 1.0f);
    effect->m_material.m_specular.Set(0.0f, 0.0f, 0.0f, 1.0f);
    // One times the source plus zero times what is already there: a line value of 0.8 over 0.5
    // gives 0.8, so lines replace the background.
    effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    effect->m_blendOp.Set(orvo::OUTPUTBLENDOP_ADD);
    effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);

    const oxa::RefPtr<orvo::RenderState> state(orvo::RenderState::Create());
    const oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(lines.Get(), effect.Get(), state.Get()));
    const oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
    lod->AddRenderTask(task.Get());
    const oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
    instance->AddLOD(lod.Get());
    oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    node->SetObject(instance.Get());
    return node;
}

} // namespace tavik
