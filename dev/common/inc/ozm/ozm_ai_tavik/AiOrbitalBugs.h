#pragma once

#include <ozm_ai_tavik/AiPSEmitActors.h>

#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>
#include <base/Frustum.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <cstdint>

namespace nevra {
class Node;
}

namespace orvo {
class ArrayVertexPos;
}

namespace ai {

// A swarm of creatures orbiting points of the scene: a particle system whose
// forces are points of orbit carries one actor per particle. The forces and
// the emitter are placed on panels or geometries of the node, panels and
// planes hide the swarm behind them by depth, all particles are emitted at
// once, and every frame the actors whose bounding sphere leaves the view are
// hidden and frozen.
class AiOrbitalBugs : public AiPSEmitActors {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    // The lowest layer below which no marking panel lies.
    static constexpr uint32_t kNoMarkingLayer = 100;

    // A force of the system at the centre of an orbit, and what places it
    // and marks depth around it.
    struct PointOfOrbit {
        ResPtr m_force{"NULL"};
        ResPtr m_panel{"NULL"};
        bool m_panelMarksZ = true;
        bool m_getPosFromPanel = true;
        ResPtr m_geometry{"NULL"};
        bool m_getPosFromGeometry = false;
        bool m_geometryMarksZ = false;

        void Serialize(InitStruct& init);
    };

    // One carried actor: its node, the node it hangs from while shown, and
    // the positions of its debug box (only once the visual is made).
    struct Bug {
        ResPtr m_actor;
        oxa::RefPtr<nevra::Node> m_node;
        oxa::RefPtr<nevra::Node> m_attachment;
        oxa::RefPtr<orvo::ArrayVertexPos> m_boxVertices;
    };

    AiOrbitalBugs();
    AiOrbitalBugs(const AiOrbitalBugs&) = delete;
    AiOrbitalBugs& operator=(const AiOrbitalBugs&) = delete;
    ~AiOrbitalBugs() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // A debugging aid: a white and red box drawn around every carried actor.
    void InitVisual();
    void InitBoundingVolumes();
    // The view test of every carried actor, once per frame.
    void OnDoFrame(uint32_t elapsed, uint32_t frame);

    const oxa::Vector<PointOfOrbit>& GetPointsOfOrbit() const { return m_pointsOfOrbit; }
    const oxa::Vector<Bug>& GetBugs() const { return m_bugs; }
    float GetDepthPanelAdjust() const { return m_depthPanelAdjust; }
    bool IsVisualShown() const { return m_visual; }

    static constexpr uint32_t kBoxVertexCount = 24;

protected:
    // Every carried actor hidden and frozen.
    void DetachAllActors();
    // The twelve edges of the cube of half size `halfSize` around `centre`.
    void UpdateBoundingBoxVertices(Bug* bug, const oxa::Vector3& centre, float halfSize);

    // The keys that both orbital classes read first, up to the depth
    // adjustment and the condition; the single group's keys when asked.
    void ReadOrbitalKeys(InitStruct& init, bool singleGroup);

    oxa::Vector<PointOfOrbit> m_pointsOfOrbit;
    float m_depthPanelAdjust = 10.0f;
    oxa::Vector<Bug> m_bugs;
    bool m_visual = false;
    bool m_running = false;

private:
    void PlaceForces();
    static void Hide(Bug& bug);
    static void Show(Bug& bug);

    // The camera's planes of the frame, kept to reuse their storage.
    oxa::Frustum m_frustum;
};

} // namespace ai
