/*
 * Controls a nevra node tree at run time by walking it and changing its instances, render tasks
 * and effects. Wireframe, colour writing and priority sorting are kept as members and copied into
 * each task's GeometryExternalData, where the geometry render method reads them. Activation, pause
 * and the collision switch together decide when the geometry is registered with the collision
 * manager, with m_EventsEnabled carrying the wish across a pause. Effects are published as pixel
 * effects and matched to tasks by instance name, so CreatePixelEffects has to run before
 * CloneOrvoEffects or ShareNamedEffects can have any effect.
 */
#include <ozm_tavik/GeometryResource.h>

#include "geometry/GeometryVisitors.h"

#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/EffectParameters.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/GeometryRenderMethod.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/PixelEffectResource.h>

#include <nevra/Camera.h> // the render visitors hold their camera
#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRender.h>

#include <orvo/EditablePrimitive.h>
#include <orvo/Effect.h>
#include <orvo/RenderTask.h>
#include <orvo/ResourceParameterizedFactory.h>

#include <cstring>

namespace tavik {

const ozm_base::Class GeometryResource::ms_class("GeometryResource", &NevraNodeResource::ms_class, 0, nullptr);

GeometryResource::CursorSignal GeometryResource::SignalPostActivate;

namespace {

orvo::ArrayVertexColor* VertexColorsOf(orvo::RenderTask* task)
{
    // The cast gives null both for a task without a primitive and for a primitive that is not
    // editable, so the vertex colour functors skip either kind.
    auto* primitive = dynamic_cast<orvo::EditablePrimitive*>(task->GetPrimitive());
    return primitive ? primitive->GetArrayVertexColor() : nullptr;
}

// The render module's geometry render method, which every task of a
// geometry is routed through; none while the module has not made it.
orvo::RenderMethod* ModuleGeometryRenderMethod()
{
    const OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    return module ? module->GetGeometryRenderMethod() : nullptr;
}

} // namespace

// --- Signals and functors.

void GeometryResource::SetAlphaFunctor::operator()(orvo::RenderTask* task) const
{
    if (task->GetEffect())
        SetEffectAlpha(task->GetEffect(), m_Alpha);
}

void GeometryResource::SetColorEmittedFunctor::operator()(orvo::RenderTask* task) const
{
    if (task->GetEffect())
        SetEffectEmittedColor(task->GetEffect(), m_Color.x, m_Color.y, m_Color.z);
}

void GeometryResource::SetColorDiffuseFunctor::operator()(orvo::RenderTask* task) const
{
    if (task->GetEffect())
        SetEffectDiffuseColor(task->GetEffect(), m_Color.x, m_Color.y, m_Color.z);
}

void GeometryResource::SetBlendModeFunctor::operator()(orvo::Effect* effect) const
{
    if (effect)
        SetEffectBlendMode(effect, m_Src, m_Dst);
}

// Points the task at the effect now held by the pixel effect of the same name. The match is exact
// and case-sensitive, the first entry wins, and a task whose effect has no name or no match keeps
// what it has.
void GeometryResource::ReplaceEffectsFunctor::operator()(orvo::RenderTask* task) const
{
    orvo::Effect* effect = task->GetEffect();
    const char* name = effect ? effect->GetInstanceName() : nullptr;
    if (!name)
        return;
    for (PixelEffectResource* pixelEffect : m_List) {
        if (std::strcmp(pixelEffect->GetName(), name) == 0) {
            task->SetEffect(pixelEffect->GetEffect());
            return;
        }
    }
}

// Writes the same absolute alpha to every vertex and keeps the current red, green and blue. The
// alpha stored before is lost, and if ModulateVertexDiffuseAlphaFunctor has saved no colours yet,
// its later save picks up the value written here.
void GeometryResource::SetVertexDiffuseAlphaFunctor::operator()(orvo::RenderTask* task) const
{
    orvo::ArrayVertexColor* colors = VertexColorsOf(task);
    if (!colors)
        return;
    oxa::ColorPacked* elements = nullptr;
    colors->ModifyBegin(elements);
    const uint8_t alpha = oxa::ColorPacked::ByteFromFloat(m_Alpha);
    for (uint32_t i = 0; i < colors->GetNumberOfElements(); ++i) {
        oxa::ColorPacked& color = elements[i];
        color.Set(oxa::ColorPacked::ByteFromFloat(color.GetRedF()), oxa::ColorPacked::ByteFromFloat(color.GetGreenF()),
                  oxa::ColorPacked::ByteFromFloat(color.GetBlueF()), alpha);
    }
    colors->ModifyEnd();
}

// Scales the saved alpha, not the current one, so repeated calls do not compound. With a saved
// alpha of 0.5, a factor of 0.5 gives 0.25 however often it is applied, and a factor of 1 brings
// back 0.5. Red, green and blue also come from the save, so colour changes made after it are
// overwritten.
void GeometryResource::ModulateVertexDiffuseAlphaFunctor::operator()(orvo::RenderTask* task) const
{
    orvo::ArrayVertexColor* colors = VertexColorsOf(task);
    if (!colors)
        return;
    GeometryExternalData* data = ExternalDataOf<GeometryExternalData>(task, true);
    if (!data)
        return;
    const uint32_t count = colors->GetNumberOfElements();
    // The colours as they were at the first call; saved again should the
    // array have been replaced by one of another size.
    if (!data->GetSavedVertexColors() || data->GetSavedVertexColorCount() != count) {
        // When the copy cannot be made, the vertex colours stay as they are.
        if (!data->SaveVertexColors(colors->GetArray(), count))
            return;
    }
    const oxa::ColorPacked* saved = data->GetSavedVertexColors();
    oxa::ColorPacked* elements = nullptr;
    colors->ModifyBegin(elements);
    for (uint32_t i = 0; i < count; ++i) {
        const oxa::ColorPacked& rest = saved[i];
        const float alpha = m_Alpha * rest.GetAlphaF();
        elements[i].Set(rest.GetRed(), rest.GetGreen(), rest.GetBlue(), oxa::ColorPacked::ByteFromFloat(alpha));
    }
    colors->ModifyEnd();
}

// --- Life.

GeometryResource::GeometryResource() = default;

GeometryResource::~GeometryResource()
{
    // The collision manager keeps raw pointers: a geometry that goes while
    // registered must not stay behind in it.
    if (CCollisionManager* manager = CCollisionManager::GetSingletonInstanceFast())
        manager->Unregister(this);
    m_PixelEffectList.clear();
}


// --- Activation and pause.

void GeometryResource::TakeNodeFromSource()
{
    // The instance check is what makes the static_cast valid. If the source is missing, is no
    // geometry or has no node of that name, the present node stays in place.
    Resource* source = Resource::GetResource(m_SourceResourceName.c_str());
    auto* geometry = source && source->IsInstanceOf(GeometryResource::GetStaticType())
                         ? static_cast<GeometryResource*>(source)
                         : nullptr;
    if (!geometry)
        return;
    if (nevra::Node* node = FindNodeByName(geometry->GetNode(), m_SourceNodePath.c_str()))
        Set(node);
}

void GeometryResource::RegisterForCollisions()
{
    CCollisionManager::GetSingletonInstance()->Register(this);
}

// Tells listeners that the cursor has left, if it was over the geometry, and then unregisters.
// Callers clear m_IsIntersected only afterwards, because clearing it earlier would suppress the
// leave signal.
void GeometryResource::LeaveCollisions()
{
    CCollisionManager* manager = CCollisionManager::GetSingletonInstance();
    if (IsIntersected()) {
        CursorLeave();
        manager->SetSignaling(true);
    }
    manager->Unregister(this);
}

void GeometryResource::Activate()
{
    NevraNodeResource::Activate();
    // The node is taken over before the signal goes out, so listeners of SignalPostActivate
    // already see the final one.
    if (m_FromResource)
        TakeNodeFromSource();
    if (m_CollisionData.m_EventsEnabled)
        RegisterForCollisions();
    SignalPostActivate.Emit(this);
}

void GeometryResource::Deactivate()
{
    // Stays set while the base class deactivates and while leave handlers run from
    // LeaveCollisions.
    m_Deactivating = true;
    NevraNodeResource::Deactivate();
    // A paused geometry was already unregistered in ResPause, so there is nothing to leave.
    if (m_CollisionData.m_EventsEnabled && !IsPaused())
        LeaveCollisions();
    // Collision events stay off until they are enabled again.
    m_CollisionData.m_IsIntersected = false;
    m_CollisionData.m_EventsEnabled = false;
    m_Deactivating = false;
}

void GeometryResource::ResPause()
{
    CCollisionManager* manager = CCollisionManager::GetSingletonInstance();
    // Asked before Unregister, since afterwards the answer would be false and ResResume would not
    // register the geometry again. The flag thus takes the real registration state at the moment
    // of the pause.
    m_CollisionData.m_EventsEnabled = manager->IsRegistered(this);
    manager->Unregister(this);
    SetPauseVisibility(false);
    m_CollisionData.m_IsIntersected = false;
    NevraNodeResource::ResPause();
}

void GeometryResource::ResResume()
{
    NevraNodeResource::ResResume();
    SetPauseVisibility(true);
    // Covers both a registration recorded by ResPause and one requested through
    // EnableCollisionEvents during the pause.
    if (m_CollisionData.m_EventsEnabled)
        RegisterForCollisions();
}

void GeometryResource::EnableCollisionEvents(bool enable)
{
    if (enable) {
        if (!m_CollisionData.m_EventsEnabled) {
            // While paused only the flag is set, and ResResume does the registering. A second
            // enable finds the flag set and does nothing.
            if (!IsPaused())
                RegisterForCollisions();
            m_CollisionData.m_EventsEnabled = true;
        }
        return;
    }
    if (m_CollisionData.m_EventsEnabled && !IsPaused())
        LeaveCollisions();
    m_CollisionData.m_IsIntersected = false;
    m_CollisionData.m_EventsEnabled = false;
}

// --- Cursor signals.

void GeometryResource::CursorEnter()
{
    m_SignalCursorEnter.Emit(this);
}

void GeometryResource::CursorLeave()
{
    m_SignalCursorLeave.Emit(this);
}

void GeometryResource::CursorClick(bool& handled, bool& stop)
{
    m_SignalClick.EmitUntilStopped(this, handled, stop);
}

void GeometryResource::VertexPosChanged()
{
    m_SignalVertexPosChanged.Emit(this);
}

// --- Visibility.

void GeometryResource::Visible(bool visible)
{
    // The flag is written to the whole subtree. Without a node the new state is still recorded and
    // signalled through KeepVisible.
    if (nevra::Node* node = GetNode()) {
        nevra::NodeVisitorVisibility visitor(visible);
        node->Accept(&visitor);
    }
    KeepVisible(visible);
}

// Records and signals the state without touching any node.
void GeometryResource::KeepVisible(bool visible)
{
    m_Visible = visible;
    m_SignalVisibility.Emit(this, visible);
}

// Reaches only the instance on the root node itself; children, m_Visible and the visibility signal
// are left alone.
void GeometryResource::SetVisibilityNotRecursive(bool visible)
{
    nevra::Node* node = GetNode();
    nevra::Object* object = node ? node->GetObject() : nullptr;
    if (nevra::GeometricInstance* instance = object ? object->GetGeometricInstance() : nullptr)
        instance->SetIsVisible(visible);
}

void GeometryResource::SetPauseVisibility(bool show)
{
    nevra::Node* node = GetNode();
    // A node taken from another geometry is part of that geometry's tree, so its visibility is not
    // changed from here.
    if (m_FromResource || !node)
        return;
    if (show) {
        NodeVisitorRestoreVisiblity visitor;
        node->Accept(&visitor);
    } else {
        // The frame number lets the visitor recognise a second pause within the same frame, when
        // the instances are already hidden and their flags no longer worth saving.
        Engine* engine = Engine::GetSingletonInstanceFast();
        NodeVisitorBackupVisiblityAndSet visitor(engine ? engine->GetCurrentFrameNumber() : 0);
        node->Accept(&visitor);
    }
}

// --- Colour and blend.

void GeometryResource::SetBlendAlpha(float alpha)
{
    if (nevra::Node* node = GetNode()) {
        NodeVisitorSetAlpha visitor(alpha);
        node->Accept(&visitor);
    }
}

// Reads a single effect and takes it for the whole tree, so the result is representative only if
// the alpha is uniform. With no node or no effect found it is 1, the visitor's initial value.
float GeometryResource::GetBlendAlpha()
{
    NodeVisitorGetAlpha visitor;
    if (nevra::Node* node = GetNode())
        node->Accept(&visitor);
    return visitor.GetAlpha();
}

// The colour is written to the effect and not to the task, so other tasks that use the same effect
// object change with it.
void GeometryResource::SetBlendColor(float red, float green, float blue)
{
    const oxa::Vector3 color(red, green, blue);
    ForEachRenderTask(GetNode(), SetColorDiffuseFunctor(color));
}

void GeometryResource::SetEmittedBlendColor(float red, float green, float blue)
{
    const oxa::Vector3 color(red, green, blue);
    ForEachRenderTask(GetNode(), SetColorEmittedFunctor(color));
}

void GeometryResource::SetBlendMode(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst)
{
    const SetBlendModeFunctor functor(src, dst);
    // The functor takes an effect, not a task, and copes with the null of a task that has none.
    ForEachRenderTask(GetNode(), [&](orvo::RenderTask* task) { functor(task->GetEffect()); });
}

void GeometryResource::SetVertexDiffuseAlpha(float alpha)
{
    ForEachRenderTask(GetNode(), SetVertexDiffuseAlphaFunctor(alpha));
}

void GeometryResource::ModulateVertexDiffuseAlpha(float alpha)
{
    ForEachRenderTask(GetNode(), ModulateVertexDiffuseAlphaFunctor(alpha));
}

// --- Render flags.

void GeometryResource::RenderWireframe(bool wireframe)
{
    // Stored before the test below, because SetExternalData reads the members. The first call to
    // any of the three flag setters goes there and writes all three flags plus the render method;
    // later calls update just their own flag.
    m_RenderWireframe = wireframe;
    if (!m_ExternalDataSet)
        return SetExternalData();
    ForEachRenderTask(GetNode(), [&](orvo::RenderTask* task) {
        if (GeometryExternalData* data = ExternalDataOf<GeometryExternalData>(task, true))
            data->RenderWireframe(wireframe);
    });
}

// With false, the render method puts the tasks into its slot without colour writes, even when they
// are blended.
void GeometryResource::WriteToColor(bool write)
{
    m_WriteToColor = write;
    if (!m_ExternalDataSet)
        return SetExternalData();
    ForEachRenderTask(GetNode(), [&](orvo::RenderTask* task) {
        if (GeometryExternalData* data = ExternalDataOf<GeometryExternalData>(task, true))
            data->WriteToColor(write);
    });
}

// With true, unblended tasks also go to the sorted slot of the render method.
void GeometryResource::SortUsingPriority(bool sort)
{
    m_SortUsingPriority = sort;
    if (!m_ExternalDataSet)
        return SetExternalData();
    ForEachRenderTask(GetNode(), [&](orvo::RenderTask* task) {
        if (GeometryExternalData* data = ExternalDataOf<GeometryExternalData>(task, true))
            data->SortUsingPriority(sort);
    });
}

void GeometryResource::SetExternalData()
{
    orvo::RenderMethod* method = ModuleGeometryRenderMethod();
    ForEachRenderTask(GetNode(), [&](orvo::RenderTask* task) {
        if (GeometryExternalData* data = ExternalDataOf<GeometryExternalData>(task, true)) {
            data->WriteToColor(m_WriteToColor);
            data->RenderWireframe(m_RenderWireframe);
            data->SortUsingPriority(m_SortUsingPriority);
        }
        // Set even when the external data could not be made, since the render method draws such a
        // task with default flags.
        task->SetRenderMethod(method);
    });
    m_ExternalDataSet = true;
}

void GeometryResource::SetTransparencyPriority(int32_t priority)
{
    ForEachRenderTask(GetNode(), [&](orvo::RenderTask* task) { task->SetTransparencyPriority(priority); });
}

void GeometryResource::RemoveBoundingVolume()
{
    if (nevra::Node* node = GetNode()) {
        NodeVisitorRemoveBoundingVolume visitor;
        node->Accept(&visitor);
    }
}

// --- Pixel effects.

void GeometryResource::CreatePixelEffects()
{
    // The resources of an earlier walk go with the list, so that a reload
    // neither keeps stale effects nor collides with their names.
    for (PixelEffectResource* old : m_PixelEffectList) {
        // Deleted only once it has been removed, as a resource still attached would leave a
        // dangling pointer behind.
        if (RemoveResource(old))
            delete old;
    }
    m_PixelEffectList.clear();
    // Publishes one pixel effect per distinct, non-empty effect name. Three tasks with effects
    // named a, b and a give two entries, and the first a supplies the effect. A return inside the
    // lambda ends the work on one task only; the walk goes on.
    ForEachRenderTask(GetNode(), [&](orvo::RenderTask* task) {
        orvo::Effect* effect = task->GetEffect();
        const char* name = effect ? effect->GetInstanceName() : nullptr;
        if (!name || !*name)
            return;
        for (PixelEffectResource* known : m_PixelEffectList) {
            if (std::strcmp(known->GetName(), name) == 0)
                return;
        }
        PixelEffectResource* pixelEffect = PixelEffectResource::CreateForEffect(effect);
        if (!pixelEffect)
            return;
        if (!AddResource(pixelEffect)) {
            // A child of that name exists already: the effect is not published.
            delete pixelEffect;
            return;
        }
        m_PixelEffectList.push_back(pixelEffect);
    });
}

// Gives each pixel effect an effect object of its own with the same parameter values, so that
// later changes no longer reach other users of the old one. An effect whose class is not
// registered, or whose creation fails, is kept as it is.
void GeometryResource::CloneOrvoEffects()
{
    for (PixelEffectResource* pixelEffect : m_PixelEffectList) {
        orvo::Effect* old = pixelEffect->GetEffect();
        if (!old || !orvo::ResourceParameterizedFactory::IsRegistered(old->GetClassID()))
            continue;
        oxa::RefPtr<orvo::Effect> made =
            static_cast<orvo::Effect*>(orvo::ResourceParameterizedFactory::Create(old->GetClassID()));
        if (!made)
            continue;
        // One list serves both objects: index i names the same parameter in each, and the object
        // passed along selects whose value is meant.
        orvo::ParameterList* list = old->GetParameterList();
        for (uint32_t i = 0; list && i < list->GetParamNb(); ++i) {
            orvo::Parameter* from = list->GetParameter(i, old);
            orvo::Parameter* to = list->GetParameter(i, made.Get());
            if (from && to)
                from->CloneValue(to, orvo::CLONE_DEEP);
        }
        // Named as the effect it replaces, so that its tasks find it again.
        made->SetInstanceName(old->GetInstanceName());
        // Comes after the last use of old, because replacing the effect may release it.
        pixelEffect->SetEffect(made.Get());
    }
    // Up to here the tasks still hold the old effects; this walk moves them to the clones by name.
    ShareNamedEffects();
}

void GeometryResource::ShareNamedEffects() { ForEachRenderTask(GetNode(), ReplaceEffectsFunctor(m_PixelEffectList)); }

} // namespace tavik
