/*
 * Routes render tasks into slots of a render group by the flags that GeometryExternalData carries
 * for each task, and flushes those slots under the device state they need. CreateSceneManagers has
 * to fill the slots first, since a task bound for a slot without a manager is dropped silently.
 * Render hands tasks to the managers, and FlushOpaque and FlushTransparent flush them later. The
 * external data also owns vertex arrays and a wireframe copy of its task, which uses the owner's
 * primitive and render state but an effect held by the render method.
 */
#include <ozm_tavik/GeometryRenderMethod.h>

#include "geometry/GeometryVisitors.h"

#include <orvo_shaderlib/Effect_0Tex.h>

#include <orvo/Device.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/RenderGroup.h>
#include <orvo/RenderTask.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo/SceneManager.h>
#include <orvo_api/Device.h>
#include <orvo_api/StatePushPop.h>

#include <base/AllocationOperators.h>
#include <orvo/Primitive.h>

#include <cstring>
#include <new>

namespace tavik {

// --- GeometryExternalData.

GeometryExternalData::~GeometryExternalData()
{
    // Both arrays are owned here, so whatever is stored in them has to come from the matching
    // oxa::ClassAllocation::GeneralNew.
    oxa::ClassAllocation::GeneralDelete(m_rippleVertexPosInitial);
    oxa::ClassAllocation::GeneralDelete(m_savedVertexColors);
}

// Takes ownership of positions and frees the array held before. Handing in the pointer already
// held must change nothing, or the block would be freed and then kept.
void GeometryExternalData::SetRippleVertexPosInitial(oxa::Vector3* positions)
{
    if (positions == m_rippleVertexPosInitial)
        return;
    oxa::ClassAllocation::GeneralDelete(m_rippleVertexPosInitial);
    m_rippleVertexPosInitial = positions;
}

bool GeometryExternalData::SaveVertexColors(const oxa::ColorPacked* colors, uint32_t count)
{
    // The old copy goes before the new one is made, so colors must not point into it. Pointer and
    // count are reset together, which leaves a matching null and 0 when count is 0 (result true)
    // or when the allocation fails (result false).
    oxa::ClassAllocation::GeneralDelete(m_savedVertexColors);
    m_savedVertexColors = nullptr;
    m_savedVertexColorCount = 0;
    if (count == 0)
        return true;
    void* block = oxa::ClassAllocation::GeneralNew(sizeof(oxa::ColorPacked) * count);
    if (!block)
        return false;
    std::memcpy(block, colors, sizeof(oxa::ColorPacked) * count);
    m_savedVertexColors = static_cast<oxa::ColorPacked*>(block);
    m_savedVertexColorCount = count;
    return true;
}

orvo::RenderTask* GeometryExternalData::GetWireframeTask(orvo::RenderTask* owner, orvo::Effect* wireframe)
{
    orvo::Primitive* primitive = owner->GetPrimitive();
    if (!primitive)
        return nullptr;
    // The copy is created once and stays owned by m_wireframeTask; callers get a plain pointer to
    // it.
    if (!m_wireframeTask) {
        m_wireframeTask = orvo::RenderTask::Create(primitive, wireframe, owner->GetRenderState());
        if (!m_wireframeTask)
            return nullptr;
    }
    // Refreshed on every call, because the owner may have received another primitive, state,
    // matrix or priority since the copy was made.
    m_wireframeTask->SetPrimitive(primitive);
    m_wireframeTask->SetEffect(wireframe);
    m_wireframeTask->SetRenderState(owner->GetRenderState());
    m_wireframeTask->SetWorldMatrix(owner->GetWorldMatrix());
    m_wireframeTask->SetTransparencyPriority(owner->GetTransparencyPriority());
    return m_wireframeTask.Get();
}

// --- GeometryRenderMethod.

namespace {

void RenderInto(orvo::RenderGroup* group, uint32_t slot, orvo::RenderTask* task)
{
    if (slot < group->GetNumberOfSceneManagers()) {
        if (orvo::SceneManager* manager = group->GetSceneManager(slot))
            manager->Render(task);
    }
}

orvo::SceneManager* ManagerOf(orvo::RenderGroup* group, uint32_t slot)
{
    return slot < group->GetNumberOfSceneManagers() ? group->GetSceneManager(slot) : nullptr;
}

// Keeps one render state pushed on the group's device while it lives.
template <uint32_t Index>
class ScopedDeviceState {
public:
    ScopedDeviceState(orvo::RenderGroup* group, typename orvo::RenderStateValue<Index>::Argument value)
        : m_device(group->GetDevice() ? group->GetDevice()->GetImpDevice() : nullptr)
    {
        // The command lives in a temporary reference for this statement only. Without a device
        // neither the push nor the pop runs, so the two stay balanced.
        if (m_device)
            oxa::RefPtr<orvo::CommandImp>(orvo_api::CreateStatePush<Index>(value))->Execute(m_device);
    }
    ~ScopedDeviceState()
    {
        if (m_device)
            oxa::RefPtr<orvo::CommandImp>(orvo_api::CreateStatePop<Index>())->Execute(m_device);
    }
    // A copy would pop the same state a second time on its destruction.
    ScopedDeviceState(const ScopedDeviceState&) = delete;
    ScopedDeviceState& operator=(const ScopedDeviceState&) = delete;

private:
    orvo_api::Device* m_device;
};

} // namespace

void GeometryRenderMethod::Register(bool listed)
{
    orvo::ResourceParameterizedFactory::Register(kClassID, GetEditionClassName(), &Create, listed, 1);
    orvo::ResourceParameterized::OnRegister();
}

void GeometryRenderMethod::Unregister()
{
    orvo::ResourceParameterizedFactory::Unregister(kClassID);
    ms_parameterList.ClearParameterList();
}

GeometryRenderMethod::GeometryRenderMethod()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

GeometryRenderMethod::~GeometryRenderMethod() = default;

orvo::Effect* GeometryRenderMethod::GetWireframeEffect()
{
    // Made on first use and then shared by the wireframe copies this method draws; after a failed
    // creation the next call tries again.
    if (!m_wireframeEffect) {
        auto* effect = static_cast<orvo_shader::Effect_0Tex*>(orvo_shader::Effect_0Tex::Create());
        if (!effect)
            return nullptr;
        effect->m_material.m_alpha.Set(1.0f);
        // Ambient, diffuse and specular are 0, so the lines take their colour from the emitted
        // term alone and do not depend on lighting.
        effect->m_material.m_emitted.Set(0xFFFFFFFFu);
        effect->m_material.m_ambient.Set(0u);
        effect->m_material.m_diffuse.Set(0u);
        effect->m_material.m_specular.Set(0u);
        effect->m_material.m_specularExponent.Set(1.0f);
        // The blend works out as source * 1 + destination * 0, so the lines replace what is behind
        // them.
        effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
        effect->m_blendOp.Set(orvo::OUTPUTBLENDOP_ADD);
        effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
        m_wireframeEffect = effect;
    }
    return m_wireframeEffect.Get();
}

void GeometryRenderMethod::CreateSceneManagers(orvo::RenderGroup* group)
{
    const orvo::SceneManagerFactory* factory = orvo::SceneManagerFactory::GetSingletonInstance();
    const uint32_t modes[] = {3, 3, 4, 3};
    for (uint32_t slot = 0; slot < 4; ++slot)
        group->SetSceneManager(factory->Create(group->GetCamera(), modes[slot], true), slot);
}

void GeometryRenderMethod::Render(orvo::RenderGroup* group, orvo::RenderTask* task)
{
    // Passing false keeps drawing from allocating data: a task without any counts as writing
    // colour, unsorted and without wireframe.
    GeometryExternalData* data = ExternalDataOf<GeometryExternalData>(task, false);
    const bool writesColor = !data || data->IsWritingToColor();
    const bool sorted = data && data->IsSortedUsingPriority();
    // The colour test comes first, so a blended task with colour writing off goes to
    // SLOT_NO_COLOR_WRITE and not to SLOT_SORTED. An unblended task reaches SLOT_SORTED only when
    // its data asks for sorting by priority.
    if (!writesColor)
        RenderInto(group, SLOT_NO_COLOR_WRITE, task);
    else if (task->IsBlended() || sorted)
        RenderInto(group, SLOT_SORTED, task);
    else
        RenderInto(group, SLOT_OPAQUE, task);

    // The wireframe is drawn in addition to the task itself, not in place of it. A missing effect
    // or primitive leaves out just the wireframe.
    if (data && data->IsRenderingWireframe()) {
        orvo::Effect* wireframe = GetWireframeEffect();
        if (orvo::RenderTask* copy = wireframe ? data->GetWireframeTask(task, wireframe) : nullptr)
            RenderInto(group, SLOT_WIREFRAME, copy);
    }
    AddCenterPositionToGroup(group, task);
}

void GeometryRenderMethod::Render(orvo::RenderGroup* group, orvo::RenderGroup* source)
{
    for (uint32_t slot : {SLOT_SORTED, SLOT_OPAQUE, SLOT_WIREFRAME}) {
        if (orvo::SceneManager* manager = ManagerOf(group, slot))
            manager->Render(source);
    }
}

void GeometryRenderMethod::FlushOpaque(orvo::RenderGroup* group, void* pass)
{
    if (orvo::SceneManager* manager = ManagerOf(group, SLOT_OPAQUE))
        manager->Flush(pass);
    orvo::SceneManager* wireframe = ManagerOf(group, SLOT_WIREFRAME);
    if (wireframe && !wireframe->IsEmpty()) {
        // The fill mode stays pushed up to the end of this block, so it covers the flush and
        // nothing after it.
        ScopedDeviceState<orvo::RENDERSTATE_FILLMODE> fill(group, orvo::FILLMODE_WIREFRAME);
        wireframe->Flush(pass);
    }
}

void GeometryRenderMethod::FlushTransparent(orvo::RenderGroup* group, void* pass)
{
    orvo::SceneManager* noColor = ManagerOf(group, SLOT_NO_COLOR_WRITE);
    if (noColor && !noColor->IsEmpty()) {
        // A mask of 0 blocks every colour channel, so these tasks can only affect depth or
        // stencil. The mask has to be popped before the sorted tasks are flushed, or they would
        // draw no colour either.
        ScopedDeviceState<orvo::RENDERSTATE_COLORWRITEMASK> mask(group, oxa::ColorPacked(0u));
        noColor->Flush(pass);
    }
    if (orvo::SceneManager* manager = ManagerOf(group, SLOT_SORTED))
        manager->Flush(pass);
}

} // namespace tavik
