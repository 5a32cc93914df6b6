#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>

namespace ai {

// The base of world logic that warps a node's geometries through the warp
// after-effect: activation hands the geometries to the effect and hides
// them as ordinary geometry; derived classes decide when the effect runs.
class AiWarpBase : public Ai {
public:
    // One entry of the list, as the init file gives it.
    struct WarpGeometry {
        ResPtr m_geometry;
        void Serialize(InitStruct& init);
    };

    static Ai* Create();

    AiWarpBase() = default;
    ~AiWarpBase() override = default;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

protected:
    static void EnableWarpEffect();
    static void DisableWarpEffect();
    // Whether the init file listed any warp geometry, found or not.
    bool HasWarpGeometry() const { return !m_geo.empty(); }

private:
    oxa::Vector<WarpGeometry> m_geo;
};

} // namespace ai
