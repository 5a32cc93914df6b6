#pragma once

#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/OrientationModifier.h>

namespace tavik {

class GeometryResource;

// Keeps the view on a node resource, either pulled toward it through the
// manager's inertia (following mode: velocity impulses from the angular
// error and from the target's own motion) or by copying the node's
// orientation into the camera whenever its local matrix changes (fixed
// mode). The angles of a plain node are those of its position seen from the
// origin; a panel gives its own orientation. Lasts until removed.
class COrientationModifierTargetAnim : public COrientationModifier {
public:
    // Following mode: position gain k1, rate gain k2.
    COrientationModifierTargetAnim(GeometryResource* target, float k1, float k2);
    // Fixed mode.
    explicit COrientationModifierTargetAnim(GeometryResource* target);
    ~COrientationModifierTargetAnim() override;

    bool Apply(float dt) override;

private:
    using MatrixSlot = NevraNodeResource::LocalMatrixSignal::Descriptor::FunctionMember<COrientationModifierTargetAnim>;

    // In radians.
    void GetTargetOrientation(float& yaw, float& pitch, float& roll) const;
    void OnObjectMatrixChanged(Resource* sender, const oxa::Matrix44& matrix);

    MatrixSlot m_MatrixSlot;
    GeometryResource* m_Target;
    float m_PreviousYaw = 0.0f;
    float m_PreviousPitch = 0.0f;
    float m_K1 = 0.0f;
    float m_K2 = 0.0f;
    bool m_Fixed;
};

} // namespace tavik
