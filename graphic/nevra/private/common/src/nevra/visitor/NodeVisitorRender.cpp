/*
 * Visitors that act on the instances they meet: one draws the visible tasks of the first level
 * through a camera, one sets visibility and one sets the render method of the tasks. They go on to
 * the children whatever happened to the instance, so a hidden or culled instance does not stop the
 * nodes below it from being handled.
 */
#include <nevra/NodeVisitorRender.h>

#include <nevra/Camera.h>
#include <nevra/Functors.h>
#include <nevra/GeometricInstance.h>
#include <nevra/Node.h>

#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

namespace nevra {

namespace {

constexpr uint32_t kAllPlanes = 0xFFFFFFFFu;

} // namespace

void NodeVisitorRenderBase::SetCamera(Node* node)
{
    SetCamera(Camera::FromNode(node));
}

void NodeVisitorRender::Visit(Node* node, GeometricInstance* instance)
{
    if (m_camera && instance->GetIsVisible() && instance->GetNumberOfLOD() > 0) {
        // By index, the count read again after each task: submitting a task
        // may reach code that changes the level.
        const std::vector<GeometricInstanceLOD::RenderTaskEntry>& entries = instance->GetLOD(0)->GetRenderTaskEntries();
        for (size_t i = 0; i < entries.size(); ++i) {
            // Taken afresh on each turn, since a reference into the vector would not survive its
            // reallocation.
            const GeometricInstanceLOD::RenderTaskEntry& entry = entries[i];
            orvo::RenderTask* task = entry.m_renderTask.Get();
            const orvo::Primitive* primitive = task->GetPrimitive();
            if (!primitive || !task->IsVisible())
                continue;
            uint32_t mask = kAllPlanes;
            oxa::BoundingVolume* volume = entry.m_transformedPrimitiveBoundingVolume.Get();
            // The volume is tested only if both the level's entry and the primitive ask for
            // bounding. An untested task is drawn with all mask bits set.
            const bool culled = m_frustum && volume && entry.m_isBoundingNeeded && primitive->IsBoundingNeeded() &&
                                volume->IsCulled(*m_frustum, mask);
            if (culled)
                continue;
            // Counts the tasks handed to the camera, not those found; the count is not reset here.
            ++m_primitivesRendered;
            m_camera->Render(task, mask);
        }
    }
    VisitChildren(node);
}

void NodeVisitorVisibility::Visit(Node* node, GeometricInstance* instance)
{
    // The setter is called only when the value would change.
    if (instance->GetIsVisible() != m_isVisible)
        instance->SetIsVisible(m_isVisible);
    VisitChildren(node);
}

void NodeVisitorSetRenderMethod::Visit(Node* node, GeometricInstance* instance)
{
    Functors::RenderTask::SetRenderMethod functor(m_renderMethod);
    instance->ForEachRenderTask(functor);
    VisitChildren(node);
}

} // namespace nevra
