/*
 * Keeps the render tasks of one level of detail, each with a bounding volume in its own space and,
 * where bounding is needed, a second copy placed in the world by the node's matrix. The node is
 * reached through the owning instance, so a level without an instance, or whose instance has no
 * node, leaves its copies as they are. Attachment and matrix refreshes rewrite the copies from the
 * untransformed volumes, and events from a task replace them when its primitive or geometry
 * changes.
 */
#include <nevra/GeometricInstanceLOD.h>

#include <nevra/GeometricInstance.h>
#include <nevra/Node.h>

#include <orvo/Matrix.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

#include <algorithm>

namespace nevra {

GeometricInstanceLOD* GeometricInstanceLOD::Create()
{
    return new GeometricInstanceLOD;
}

// Each entry's connection goes with the entry, before its task.
GeometricInstanceLOD::~GeometricInstanceLOD() = default;

GeometricInstanceLOD* GeometricInstanceLOD::Clone(orvo::EnumCloneType type)
{
    if (type != orvo::CLONE_SHARED && type != orvo::CLONE_DEEP)
        return nullptr;
    GeometricInstanceLOD* clone = new GeometricInstanceLOD;
    if (!clone)
        return nullptr;
    for (const RenderTaskEntry& entry : m_renderTasks) {
        oxa::RefPtr<orvo::RenderTask> task(static_cast<orvo::RenderTask*>(entry.m_renderTask->Clone(type)));
        if (!task) {
            delete clone;
            return nullptr;
        }
        // A volume supplied by a caller is cloned for the new level. One that belongs to the
        // primitive stays null here, so that AddRenderTask takes it from the cloned task's
        // primitive instead of the source's.
        oxa::BoundingVolume* volume = nullptr;
        if (!entry.m_isPrimitiveVolume && entry.m_primitiveBoundingVolume)
            volume = entry.m_primitiveBoundingVolume->Clone();
        clone->AddRenderTask(task.Get(), volume);
        // The task is not null, so AddRenderTask has just appended an entry and back() is the one
        // for this task.
        clone->m_renderTasks.back().m_isPrimitiveVolume = entry.m_isPrimitiveVolume;
    }
    return clone;
}

const oxa::Matrix44* GeometricInstanceLOD::GetNodeMatrix() const
{
    if (!m_geometricInstance || !m_geometricInstance->GetNode())
        return nullptr;
    return m_geometricInstance->GetNode()->GetGlobalMatrix44();
}

void GeometricInstanceLOD::AddRenderTask(orvo::RenderTask* task, oxa::BoundingVolume* volume)
{
    if (!task)
        return;
    // A task listed twice is heard once: its first entry holds the connection.
    std::unique_ptr<TaskEventSlot> slot;
    // The search has to come before the new entry is stored, or the task would find itself and
    // never be connected.
    if (std::none_of(m_renderTasks.begin(), m_renderTasks.end(),
                     [task](const RenderTaskEntry& entry) { return entry.m_renderTask.Get() == task; })) {
        slot = std::make_unique<TaskEventSlot>(this, &GeometricInstanceLOD::OnSignalFromRenderTask);
        task->m_eventSignal.Connect(*slot);
    }
    Node* node = m_geometricInstance ? m_geometricInstance->GetNode() : nullptr;
    if (node)
        task->SetWorldMatrix(node->GetGlobalMatrix());

    RenderTaskEntry entry;
    entry.m_renderTask = task;
    entry.m_eventSlot = std::move(slot);
    entry.m_ownedVolume = volume;
    entry.m_primitiveBoundingVolume = volume;
    // A task without a primitive (a stored scene may hold one) keeps no volume.
    orvo::Primitive* primitive = task->GetPrimitive();
    const bool needsBounding = primitive && primitive->IsBoundingNeeded();
    // A supplied volume wins over the primitive's. The flag records which case it was, since
    // OnSignalFromRenderTask replaces only volumes taken from the primitive.
    if (!volume && needsBounding) {
        entry.m_primitiveBoundingVolume = primitive->GetBoundingVolume();
        entry.m_isPrimitiveVolume = true;
    }
    // With a node that moves things by (10, 0, 0), a volume centred at (1, 0, 0) gets a copy
    // centred at (11, 0, 0). Without a node the copy stays at (1, 0, 0) until RefreshDependencies
    // places it.
    if (needsBounding && entry.m_primitiveBoundingVolume) {
        oxa::BoundingVolume* source = entry.m_primitiveBoundingVolume;
        entry.m_transformedPrimitiveBoundingVolume =
            node ? source->CloneAndTransform(*node->GetGlobalMatrix44()) : source->Clone();
    }
    m_renderTasks.push_back(std::move(entry));
}

void GeometricInstanceLOD::ReserveRenderTasks(uint32_t count)
{
    m_renderTasks.reserve(count);
}

// While this is off, the world-space copies keep their last position. Switching it on recomputes
// nothing by itself; the copies catch up at the next refresh.
void GeometricInstanceLOD::SetIsBoundingNeeded(bool needed)
{
    for (RenderTaskEntry& entry : m_renderTasks)
        entry.m_isBoundingNeeded = needed;
}

void GeometricInstanceLOD::SetGeometricInstance(GeometricInstance* instance)
{
    // The pointer must be stored first, because RefreshDependencies finds the node through it.
    m_geometricInstance = instance;
    RefreshDependencies();
}

void GeometricInstanceLOD::RefreshDependencies()
{
    Node* node = m_geometricInstance ? m_geometricInstance->GetNode() : nullptr;
    if (!node)
        return;
    for (RenderTaskEntry& entry : m_renderTasks) {
        entry.m_renderTask->SetWorldMatrix(node->GetGlobalMatrix());
        if (entry.m_primitiveBoundingVolume && entry.m_transformedPrimitiveBoundingVolume && entry.m_isBoundingNeeded)
            entry.m_primitiveBoundingVolume->Transform(*entry.m_transformedPrimitiveBoundingVolume,
                                                       *node->GetGlobalMatrix44());
    }
}

// Updates the volumes only: the node rewrites its matrix resource in place, and the tasks were
// given that resource when they were added or attached. Starting from the untransformed volume
// each time keeps successive matrices from piling up.
void GeometricInstanceLOD::OnRefreshMatrix(const oxa::Matrix44& globalMatrix)
{
    for (RenderTaskEntry& entry : m_renderTasks) {
        if (entry.m_primitiveBoundingVolume && entry.m_transformedPrimitiveBoundingVolume && entry.m_isBoundingNeeded)
            entry.m_primitiveBoundingVolume->Transform(*entry.m_transformedPrimitiveBoundingVolume, globalMatrix);
    }
}

void GeometricInstanceLOD::OnSignalFromRenderTask(orvo::EnumEvent event, const void* sender, void*)
{
    if (event != orvo::EVENT_PRIMITIVE_CHANGED && event != orvo::EVENT_ARRAYVERTEXPOS_CHANGED &&
        event != orvo::EVENT_ARRAYSPRITEINFO_CHANGED)
        return;
    for (RenderTaskEntry& entry : m_renderTasks) {
        if (entry.m_renderTask.Get() != sender)
            continue;
        orvo::Primitive* primitive = entry.m_renderTask->GetPrimitive();
        if (!primitive || !entry.m_isPrimitiveVolume || !primitive->IsBoundingNeeded())
            return;
        entry.m_primitiveBoundingVolume = primitive->GetBoundingVolume();
        // Null while the level hangs under no node; an existing copy is then left alone, and a
        // missing one is made untransformed.
        const oxa::Matrix44* matrix = GetNodeMatrix();
        if (!entry.m_primitiveBoundingVolume)
            return;
        // The primitive may have replaced its volume by one of another kind,
        // so the world-space copy is made anew rather than written in place.
        if (matrix && entry.m_isBoundingNeeded)
            entry.m_transformedPrimitiveBoundingVolume = entry.m_primitiveBoundingVolume->CloneAndTransform(*matrix);
        else if (!entry.m_transformedPrimitiveBoundingVolume)
            entry.m_transformedPrimitiveBoundingVolume = entry.m_primitiveBoundingVolume->Clone();
        return;
    }
}

} // namespace nevra
