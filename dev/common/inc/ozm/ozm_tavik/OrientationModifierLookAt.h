#pragma once

#include <ozm_tavik/OrientationModifier.h>

#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/Vector3.h>

namespace tavik {

class Interpolator;

// Turns the camera from where it looks now to a direction, along the curve
// of an interpolator (its value, read as a float, is the progress from 0 at
// the start to 1 at the target), then puts the view exactly on the target
// and ends with the end-of-look-at signal carrying its name. The yaw turns
// the shorter way round. Added with COrientationUpdateManager::AddLookAtModifier.
class COrientationModifierLookAt : public COrientationModifier {
public:
    using NameSignal = oxa::Signal<oxa::DescArg1<void, const oxa::BasicString&>, 1>;

    // `speed` in radians per second sets the duration (at least 1 s). Without
    // an interpolator the global "default_look_at" gives the curve; without
    // either the progress is the plain elapsed fraction. The interpolator is
    // not owned: its time warp is set so that its curve spans the duration,
    // and put back to 1 when the look-at ends in any way.
    COrientationModifierLookAt(const char* name, const oxa::Vector3& direction, float speed,
                               Interpolator* interpolator);
    ~COrientationModifierLookAt() override;

    bool Apply(float dt) override;

    const char* GetName() const { return m_Name.c_str(); }
    void Finish() { m_Finished = true; }
    float GetDuration() const { return m_Duration; }

    // Emitted with the name when a look-at completes (not when removed).
    static NameSignal& GetSignalEndOfLookAt() { return m_sigEndOfLookAt; }

private:
    // The angle in radians between the view axis and `direction` (unit).
    float ComputeAngularDistanceTo(const oxa::Vector3& direction) const;
    float Progress() const;

    static NameSignal m_sigEndOfLookAt;

    Interpolator* m_Interpolator;
    float m_Progress = 0.0f;
    float m_StartPitch = 0.0f;
    float m_StartYaw = 0.0f;
    oxa::Vector3 m_Target;
    float m_PitchDelta = 0.0f;
    float m_YawDelta = 0.0f;
    float m_Elapsed = 0.0f;
    float m_Duration = 1.0f;
    bool m_Finished = false;
    oxa::BasicString m_Name;
};

} // namespace tavik
