#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>
#include <base/Vector3.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

class InitStruct;

// Makes a particle system carry animated actors: every live particle is
// drawn as one clone of a multi-geometry, the clones being handed out in turn
// from the actor groups, each group playing its clip in a loop from a random
// point. Optionally the hand (the cursor ray) pushes the particles away while
// the view turns.
class AiPSEmitActors : public Ai {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    // The clones of one multi-geometry and the clip they play. The bounding
    // sphere is the orbital behaviours' view test of its actors.
    struct ActorGroup {
        ResPtr m_multiActor;
        ResPtr m_clip;
        uint32_t m_cloneCount = 0;
        uint32_t m_remainingCount = 0;
        float m_boundingSphereRadius = 100000.0f;
        oxa::Vector3 m_boundingCenterOffset{0.0f, 0.0f, 0.0f};

        void Serialize(InitStruct& init);
    };
    // Which clone a particle carries: actor `actor` of group `group`.
    struct ActorAssignment {
        uint32_t group = 0;
        uint32_t actor = 0;
    };

    AiPSEmitActors() = default;
    AiPSEmitActors(const AiPSEmitActors&) = delete;
    AiPSEmitActors& operator=(const AiPSEmitActors&) = delete;
    ~AiPSEmitActors() override = default;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void InitActorGroups();
    // The hand repulsion, once per frame.
    void OnDoFrame(uint32_t elapsed, uint32_t frame);

    const oxa::Vector<ActorGroup>& GetActorGroups() const { return m_actorGroups; }
    const oxa::Vector<ActorAssignment>& GetActorAssignments() const { return m_actorAssignments; }
    uint32_t GetCarriedCount() const { return m_carriedCount; }
    uint32_t GetActorTotal() const { return m_actorTotal; }
    bool IsEnabled() const { return m_enabled; }
    // The clone that particle `index` carries; null past the carried ones.
    tavik::Resource* GetCarriedActor(uint32_t index) const;

protected:
    // The four hand-repulsion keys, in their reading order.
    void ReadHandRepulsion(InitStruct& init);
    // The single group of the keys "m_multiActor" and "m_clip".
    void ReadSingleActorGroup(InitStruct& init);
    // The groups of a list scope, appended after those already there.
    void ReadActorGroupList(InitStruct& init, const char* scope);

    ResPtr m_condition{"NULL"};
    ResPtr m_particleSystem{"NULL"};
    ResPtr m_emitter{"NULL"};
    ResPtr m_emitterDummy{"NULL"};
    ResPtr m_handRepulsor{"NULL"};
    ResPtr m_renderer{"NULL"};
    oxa::Vector<ActorGroup> m_actorGroups;
    oxa::Vector<ActorAssignment> m_actorAssignments;
    bool m_isHandRepulsing = false;
    float m_cursorModeStrengthAdjust = 3.0f;
    float m_freeViewModeStrengthAdjust = 3.0f;
    uint32_t m_carriedCount = 0;
    uint32_t m_actorTotal = 0;
    bool m_enabled = true;

private:
    void HandOutActors();
};

} // namespace ai
