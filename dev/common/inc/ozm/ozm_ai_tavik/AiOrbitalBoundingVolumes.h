#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>

#include <base/ContainerAllocator.h>
#include <base/Vector3.h>

namespace ai {

class InitStruct;

// The bounding sphere of each actor model that the orbital behaviours test
// against the view: a radius and the offset of its centre from the actor's
// position. One object, made by the global context, serves every node.
class AiOrbitalBoundingVolumes : public Ai, public LogicSingleton<AiOrbitalBoundingVolumes> {
public:
    static constexpr char kInstanceName[] = "AiOrbitalBoundingVolumes";
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    // The sphere of a model not in the table.
    static constexpr float kUnknownModelRadius = 1000.0f;

    struct BoundingVolume {
        oxa::BasicString m_modelName{"NULL"};
        float m_boundingSphereRadius = 1.0f;
        oxa::Vector3 m_boundingCenterOffset{0.0f, 0.0f, 0.0f};

        void Serialize(InitStruct& init);
    };

    AiOrbitalBoundingVolumes() = default;
    AiOrbitalBoundingVolumes(const AiOrbitalBoundingVolumes&) = delete;
    AiOrbitalBoundingVolumes& operator=(const AiOrbitalBoundingVolumes&) = delete;
    ~AiOrbitalBoundingVolumes() override = default;

    void OnLoadInitStruct(InitStruct& init) override;

    // The entry of that exact model name, or the unknown model's sphere.
    void GetBoundingVolume(const char* modelName, float& radius, oxa::Vector3& centerOffset) const;
    // The same through the instance; without one every model is unknown.
    static void FindBoundingVolume(const char* modelName, float& radius, oxa::Vector3& centerOffset);

    std::size_t GetVolumeCount() const { return m_volumes.size(); }

private:
    // A name given twice keeps its first entry.
    oxa::Map<oxa::BasicString, BoundingVolume> m_volumes;
};

} // namespace ai
