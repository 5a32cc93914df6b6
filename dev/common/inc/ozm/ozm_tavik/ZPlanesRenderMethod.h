#pragma once

#include <ozm_tavik/RenderMethodFrame.h>

#include <cstdint>

namespace tavik {

// Writes the z-planes into the depth buffer: each plane task received in a
// frame gets a scene manager of its own and is drawn with an alpha test
// against its own reference, so that it writes depth only where the depth
// image says the scenery stands nearer than the plane.
class ZPlanesRenderMethod : public RenderMethodFrame<ZPlanesRenderMethod> {
public:
    static constexpr uint32_t kClassID = 0x49C00234u;
    static constexpr const char* kEditionName = "ZPlanesRenderMethod render method";
    static constexpr uint32_t kMaxPlanes = 10;

    void CreateSceneManagers(orvo::RenderGroup* group) override;
    void Render(orvo::RenderGroup* group, orvo::RenderGroup* source) override;
    void Render(orvo::RenderGroup* group, orvo::RenderTask* task) override;
    void FlushOpaque(orvo::RenderGroup* group, void* pass) override;

    // Whether the planes also colour the pixels they pass (red), to show them.
    void ShowPlanes(bool show) { m_ShowPlanes = show; }
    bool IsShowingPlanes() const { return m_ShowPlanes; }
    // The plane tasks received since the last flush.
    uint32_t GetTaskCount() const { return m_TaskCount; }

protected:
    friend class orvo::ResourceParameterized;
    ZPlanesRenderMethod() = default;
    ~ZPlanesRenderMethod() override = default;

private:
    uint32_t m_TaskCount = 0;
    uint8_t m_DepthAlphaRefs[kMaxPlanes] = {};
    bool m_ShowPlanes = false;
};

} // namespace tavik
