/*
 * Collects lights and render tasks during the walk and draws them afterwards in Render. The two
 * steps are separate because a light may be met after tasks it reaches, so the pairing has to wait
 * until the walk is over. Render activates on each task the lights whose volumes meet its own,
 * then submits the task with the plane mask found while culling.
 */
#include <nevra/NodeVisitorRenderLighted.h>

#include <nevra/Camera.h>
#include <nevra/GeometricInstance.h>
#include <nevra/Light.h>
#include <nevra/Node.h>

#include <orvo/Light.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

namespace nevra {

namespace {

constexpr uint32_t kAllLightedPlanes = 0xFFFFFFFFu;

} // namespace

NodeVisitorRenderLighted::NodeVisitorRenderLighted()
{
    m_lights.reserve(MAX_INITIAL_LIGHTS);
    m_renderTasks.reserve(MAX_INITIAL_RENDERTASKS);
}

void NodeVisitorRenderLighted::Visit(Node* node, Light* light)
{
    oxa::BoundingVolume* volume = light->GetTransformedBoundingVolume();
    uint32_t mask = kAllLightedPlanes;
    // A light without a volume cannot be culled and is kept. The mask is needed for the call but
    // is not stored for a light.
    const bool culled = m_frustum && volume && volume->IsCulled(*m_frustum, mask);
    if (!culled)
        m_lights.push_back(CollectedLight{light, volume});
    VisitChildren(node);
}

void NodeVisitorRenderLighted::Visit(Node* node, GeometricInstance* instance)
{
    if (instance->GetIsVisible() && instance->GetNumberOfLOD() > 0) {
        GeometricInstanceLOD* lod = instance->GetLOD(0);
        for (uint32_t i = 0; i < lod->GetNumberOfRenderTask(); ++i) {
            orvo::RenderTask* task = lod->GetRenderTask(i);
            orvo::Primitive* primitive = task->GetPrimitive();
            if (!primitive || !task->IsVisible())
                continue;
            uint32_t mask = kAllLightedPlanes;
            oxa::BoundingVolume* volume = lod->GetTransformedPrimitiveBoundingVolume(i);
            // Stays null when the volume was not tested, even if the level has one; Render then
            // lets each collected light reach the task.
            oxa::BoundingVolume* tested = nullptr;
            if (m_frustum && primitive->IsBoundingNeeded() && lod->IsBoundingNeeded(i) && volume) {
                if (volume->IsCulled(*m_frustum, mask))
                    continue;
                tested = volume;
            }
            m_renderTasks.push_back(CollectedRenderTask{task, mask, tested});
        }
    }
    VisitChildren(node);
}

void NodeVisitorRenderLighted::Render()
{
    if (m_camera) {
        for (CollectedRenderTask& collected : m_renderTasks) {
            for (CollectedLight& light : m_lights) {
                // A volume on either side missing means the light reaches the task.
                if (collected.m_volume && light.m_volume && !collected.m_volume->IsIntersected(light.m_volume.Get()))
                    continue;
                // A scene light may have no core light behind it, and then there is nothing to
                // activate.
                if (orvo::Light* core = light.m_light->GetLight())
                    collected.m_renderTask->ActivateLight(core);
            }
            // Submitted only after the loop over the lights, so that its lights are active when it
            // is drawn.
            m_camera->Render(collected.m_renderTask, collected.m_planeMask);
        }
    }
    // Lights can be kept for the next call, but the tasks are dropped each time, even when there
    // was no camera to draw them.
    if (m_clearLightsOnRender)
        m_lights.clear();
    m_renderTasks.clear();
}

} // namespace nevra
