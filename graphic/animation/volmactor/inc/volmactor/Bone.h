#pragma once

#include <volmactor/SkeletonElement.h>
#include <volmactor/TENormal_Scale.h>

#include <volm/TransformElementContainer.h>

#include <cstdint>
#include <memory>

namespace VOLM {
class TransformInterface;
}

namespace VOLMActor {

class BoneModel;

// A bone of an actor's skeleton: a position, a rotation and a scale, each
// animated or constant as its model says, whose animated elements clips
// drive by name. Renderers of skinned channels know the bone by its id.
class Bone : public SkeletonElement {
public:
    // Builds the bone's elements, registering the animated ones with `ti`,
    // and starts at the model's rest pose.
    Bone(const BoneModel& model, VOLM::TransformInterface& ti);

    // local = [R × S p; 0 0 0 1] from the current rotation R, scale S and
    // position p.
    void Animate();
    // A locked bone keeps its pose whatever the clips say.
    void SetLocked(bool locked) override;

    // The identifier of the filtered name.
    uint32_t GetId() const { return m_Id; }
    VOLM::TECPosition& GetPosition() { return *m_Position; }
    VOLM::TECRotation& GetRotation() { return *m_Rotation; }
    TENormal_Scale& GetScale() { return *m_Scale; }

private:
    std::unique_ptr<VOLM::TECPosition> m_Position;
    std::unique_ptr<VOLM::TECRotation> m_Rotation;
    std::unique_ptr<TENormal_Scale> m_Scale;
    uint32_t m_Id;
};

} // namespace VOLMActor
