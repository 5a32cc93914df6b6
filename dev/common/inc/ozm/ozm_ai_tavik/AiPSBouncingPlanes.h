#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>
#include <base/Plane.h>

#include <cstdint>

namespace ai {

// Gives a particle system planes to bounce on, each taken from the first
// triangle of a geometry of the node, so that level designers place them as
// ordinary geometry. The planes are computed on the first frame after each
// activation, once the scene's matrices are in place, and the system may
// then be started.
class AiPSBouncingPlanes : public Ai {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    struct PlaneEntry {
        ResPtr m_plane;
        float m_speedLossFactor = 0.0f;
        void Serialize(InitStruct& init);
    };

    AiPSBouncingPlanes() = default;
    AiPSBouncingPlanes(const AiPSBouncingPlanes&) = delete;
    AiPSBouncingPlanes& operator=(const AiPSBouncingPlanes&) = delete;
    ~AiPSBouncingPlanes() override;

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    // Runs once per activation: it disables itself first.
    void OnDoFrame(uint32_t elapsed, uint32_t frame);

    // The plane through the first triangle of the geometry, placed by its
    // global matrix in a world layer and by its local one elsewhere. False,
    // with a warning, for a geometry without a triangle or whose first
    // triangle has no area. A handle that is no geometry raises the cast
    // error.
    static bool ComputePlane(ResPtr& geometry, oxa::Plane& plane);

    const oxa::Vector<PlaneEntry>& GetPlanes() const { return m_planes; }

private:
    ResPtr m_particleSystem;
    oxa::Vector<PlaneEntry> m_planes;
    bool m_bStartParticleSystem = false;
};

} // namespace ai
