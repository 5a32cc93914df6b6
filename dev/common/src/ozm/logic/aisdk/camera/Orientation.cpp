#include "../block/SignalWait.h"

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Orientation.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/Interpolator.h>
#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/OrientationModifierTargetAnim.h>
#include <ozm_tavik/OrientationModifierVibration.h>
#include <ozm_tavik/RailResource.h>

#include <base/MathUtil.h>

#include <cmath>

namespace ai {

namespace {

// Look-ats that scripts start without naming them.
constexpr const char* kCommandLookAtName = "CommandBlockLookAt";
const oxa::Vector3 kStraightAhead(0.0f, 1.0f, 0.0f);

tavik::COrientationUpdateManager& Updates() { return *tavik::COrientationUpdateManager::GetSingletonInstance(); }

tavik::Interpolator* InterpolatorOf(tavik::Resource* resource)
{
    if (!resource)
        return nullptr;
    ResPtr handle(resource);
    return handle.Cast<tavik::Interpolator>();
}

// Where a look-at toward a resource turns.
oxa::Vector3 TargetOf(ResPtr& target)
{
    if (target.IsInstanceOf(tavik::RailResource::GetStaticType()))
        return static_cast<tavik::RailResource*>(target.GetPtr())->GetLookAtPoint();
    if (target.IsInstanceOf(tavik::NevraNodeResource::GetStaticType())) {
        const oxa::Matrix44& local = static_cast<tavik::NevraNodeResource*>(target.GetPtr())->GetLocalMatrix();
        return oxa::Vector3(local(0, 3), local(1, 3), local(2, 3));
    }
    return kStraightAhead;
}

tavik::GeometryResource* GeometryOf(const ResPtr& handle)
{
    return const_cast<ResPtr&>(handle).Cast<tavik::GeometryResource>();
}

// --- The commands' own forms.

void LookAt(ResPtr& target, float speed, ResPtr& interpolator)
{
    OrientationLookAt(kCommandLookAtName, target, speed, interpolator.GetPtr());
}

void LookAtDefault(ResPtr& target, float speed) { OrientationLookAt(kCommandLookAtName, target, speed, nullptr); }

// Scripts give the pitch first.
void LookAtPitchYaw(float pitch, float yaw, float speed)
{
    OrientationLookAt(kCommandLookAtName, yaw, pitch, speed, nullptr);
}

void LookAtPitchYawWithName(float pitch, float yaw, float speed, const char* name)
{
    OrientationLookAt(name, yaw, pitch, speed, nullptr);
}

uint32_t CameraAddVibration(float duration, float amplitude, float frequency, float angle, float angleDeviation,
                            uint32_t type)
{
    return OrientationVibration(duration, amplitude, frequency, angle, angleDeviation,
                                static_cast<OrientationVibrationType>(type));
}

void OrientationWaitSignalEndOfLookAt() { WaitFor(OrientationGetSignalEndOfLookAt()); }
void OrientationWaitSignalStartOfLookAt() { WaitFor(OrientationGetSignalStartOfLookAt()); }

} // namespace

tavik::COrientationUpdateManager::MoveSignal& OrientationGetSignalMove() { return Updates().SignalMove; }
tavik::COrientationUpdateManager::MoveSignal& OrientationGetSignalVibrationMove()
{
    return Updates().SignalVibrationMove;
}
tavik::COrientationUpdateManager::MoveSignal& OrientationGetSignalCursorSmoothMove()
{
    return Updates().SignalCursorSmoothMove;
}
tavik::COrientationUpdateManager::NameSignal& OrientationGetSignalStartOfLookAt()
{
    return Updates().SignalStartOfLookAt;
}
tavik::COrientationModifierLookAt::NameSignal& OrientationGetSignalEndOfLookAt()
{
    return tavik::COrientationModifierLookAt::GetSignalEndOfLookAt();
}

void OrientationAddImpulse(const oxa::Vector3& impulse) { Updates().AddVelocity(impulse); }
void OrientationAddCursorMove(const oxa::Vector3& move) { Updates().AddCursorMove(move); }
void OrientationGetVelocity(oxa::Vector3& velocity) { Updates().GetVelocity(velocity); }
float OrientationGetInertiaLevel() { return Updates().GetInertiaLevel(); }
void OrientationSetInertiaLevel(float level) { Updates().SetInertiaLevel(level); }
void OrientationReset() { Updates().Reset(); }
void OrientationPauseAllModifier() { Updates().PauseAllModifiers(); }
void OrientationResumeAllModifier() { Updates().ResumeAllModifiers(); }
bool OrientationRemoveModifier(uint32_t id) { return Updates().RemoveModifier(id); }

uint32_t OrientationVibration(float duration, float amplitude, float frequency, float angle, float angleDeviation,
                              OrientationVibrationType type)
{
    const auto function = type != ORIENTATION_VIBRATION_CONSTANT
                              ? tavik::COrientationModifierVibration::FUNCTION_EXP_DECREASE
                              : tavik::COrientationModifierVibration::FUNCTION_CONSTANT;
    return Updates().AddModifier(
        new tavik::COrientationModifierVibration(duration, amplitude, frequency, angle, angleDeviation, function));
}

uint32_t OrientationLookAt(const char* name, const oxa::Vector3& target, float speed, tavik::Resource* interpolator)
{
    if (target.x == 0.0f && target.y == 0.0f && target.z == 0.0f)
        return tavik::COrientationUpdateManager::ms_InvalidModifierTag;
    tavik::Interpolator* const curve = InterpolatorOf(interpolator);
    return Updates().AddLookAtModifier(new tavik::COrientationModifierLookAt(name, target, speed, curve));
}

uint32_t OrientationLookAt(const char* name, float yaw, float pitch, float speed, tavik::Resource* interpolator)
{
    const float yawRadians = yaw * oxa::MATH_DEGREES_TO_RADIANS;
    const float pitchRadians = pitch * oxa::MATH_DEGREES_TO_RADIANS;
    const oxa::Vector3 direction(-std::sin(yawRadians) * std::cos(pitchRadians),
                                 std::cos(yawRadians) * std::cos(pitchRadians), std::sin(pitchRadians));
    return OrientationLookAt(name, direction, speed, interpolator);
}

uint32_t OrientationLookAt(const char* name, const ResPtr& target, float speed, tavik::Resource* interpolator)
{
    return OrientationLookAt(name, TargetOf(const_cast<ResPtr&>(target)), speed, interpolator);
}

uint32_t OrientationTargetAnim(const ResPtr& geometry, float k1, float k2)
{
    return Updates().AddModifier(new tavik::COrientationModifierTargetAnim(GeometryOf(geometry), k1, k2));
}

uint32_t OrientationTargetAnimFixed(const ResPtr& geometry)
{
    return Updates().AddModifier(new tavik::COrientationModifierTargetAnim(GeometryOf(geometry)));
}

void RegisterCommandsOrientation()
{
    CommandManager::AddCommand(MakeCommand("LookAt", &LookAt));
    CommandManager::AddCommand(MakeCommand("LookAtDefault", &LookAtDefault));
    CommandManager::AddCommand(MakeCommand("LookAtPitchYaw", &LookAtPitchYaw));
    CommandManager::AddCommand(MakeCommand("LookAtPitchYawWithName", &LookAtPitchYawWithName));
    CommandManager::AddCommand(MakeCommand("CameraAddVibration", &CameraAddVibration));
    CommandManager::AddCommand(MakeCommand("OrientationWaitSignalEndOfLookAt", &OrientationWaitSignalEndOfLookAt));
    CommandManager::AddCommand(MakeCommand("OrientationWaitSignalStartOfLookAt", &OrientationWaitSignalStartOfLookAt));
}

} // namespace ai
