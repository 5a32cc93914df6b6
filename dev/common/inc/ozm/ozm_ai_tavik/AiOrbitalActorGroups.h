#pragma once

#include <ozm_ai_tavik/AiOrbitalBugs.h>

#include <base/Vector3.h>

namespace ai {

// The orbital swarm with several actor groups, orbiting about the vertical.
class AiOrbitalActorGroups : public AiOrbitalBugs {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    AiOrbitalActorGroups() = default;
    AiOrbitalActorGroups(const AiOrbitalActorGroups&) = delete;
    AiOrbitalActorGroups& operator=(const AiOrbitalActorGroups&) = delete;
    ~AiOrbitalActorGroups() override = default;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Read and kept; activation always fixes the axis to the vertical.
    bool IsRotationAxisFixed() const { return m_isRotationAxisFixed; }
    const oxa::Vector3& GetRotationAxis() const { return m_rotationAxis; }

private:
    bool m_isRotationAxisFixed = false;
    oxa::Vector3 m_rotationAxis{0.0f, 0.0f, 1.0f};
};

} // namespace ai
