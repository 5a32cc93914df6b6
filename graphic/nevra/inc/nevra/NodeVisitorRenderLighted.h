#pragma once

#include <nevra/NodeVisitorRender.h>

#include <base/BoundingVolume.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <vector>

namespace orvo {
class RenderTask;
} // namespace orvo

namespace nevra {

// Lighting in two steps: walks collect the lights met (culled against the
// frustum) and the render tasks that survive culling; Render then submits
// each task with every collected light whose volume reaches it. Lights stay
// collected across walks until ClearLights (or Render, when asked).
class NodeVisitorRenderLighted : public NodeVisitorRenderBase {
public:
    struct CollectedLight {
        Light* m_light = nullptr;
        oxa::RefPtr<oxa::BoundingVolume> m_volume;
    };
    struct CollectedRenderTask {
        orvo::RenderTask* m_renderTask = nullptr;
        uint32_t m_planeMask = 0;
        oxa::RefPtr<oxa::BoundingVolume> m_volume;
    };

    NodeVisitorRenderLighted();

    using NodeVisitorAll::Visit;
    void Visit(Node* node, Light* light) override;
    void Visit(Node* node, GeometricInstance* instance) override;

    // Submits the collected tasks through the camera (nothing without one),
    // then forgets them.
    void Render();
    void ClearLights() { m_lights.clear(); }
    void ClearLightsOnRender(bool clear) { m_clearLightsOnRender = clear; }

    uint32_t GetNumberOfCollectedLights() const { return static_cast<uint32_t>(m_lights.size()); }
    uint32_t GetNumberOfCollectedRenderTasks() const { return static_cast<uint32_t>(m_renderTasks.size()); }

private:
    static constexpr uint32_t MAX_INITIAL_LIGHTS = 50;
    static constexpr uint32_t MAX_INITIAL_RENDERTASKS = 50;

    std::vector<CollectedLight> m_lights;
    std::vector<CollectedRenderTask> m_renderTasks;
    bool m_clearLightsOnRender = false;
};

} // namespace nevra
