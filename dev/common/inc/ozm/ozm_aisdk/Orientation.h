#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/OrientationModifierLookAt.h>
#include <ozm_tavik/OrientationUpdateManager.h>

#include <base/Vector3.h>

#include <cstdint>

namespace ai {

// The orientation update manager (made on first use) and its modifiers:
// impulses, vibrations, look-ats and turns that follow an animated
// geometry. A modifier is known by the identifier the manager gave it; 0 is
// no modifier.

// The vibration's curve: constant, or decreasing for any other value.
enum OrientationVibrationType : uint32_t { ORIENTATION_VIBRATION_CONSTANT = 0, ORIENTATION_VIBRATION_DECREASING = 1 };

tavik::COrientationUpdateManager::MoveSignal& OrientationGetSignalMove();
tavik::COrientationUpdateManager::MoveSignal& OrientationGetSignalVibrationMove();
tavik::COrientationUpdateManager::MoveSignal& OrientationGetSignalCursorSmoothMove();
tavik::COrientationUpdateManager::NameSignal& OrientationGetSignalStartOfLookAt();
// Class-wide: every look-at's end, with its name.
tavik::COrientationModifierLookAt::NameSignal& OrientationGetSignalEndOfLookAt();

// Adds the vector to the manager's velocity.
void OrientationAddImpulse(const oxa::Vector3& impulse);
void OrientationAddCursorMove(const oxa::Vector3& move);
void OrientationGetVelocity(oxa::Vector3& velocity);
float OrientationGetInertiaLevel();
void OrientationSetInertiaLevel(float level);
void OrientationReset();
void OrientationPauseAllModifier();
void OrientationResumeAllModifier();
bool OrientationRemoveModifier(uint32_t id);
uint32_t OrientationVibration(float duration, float amplitude, float frequency, float angle, float angleDeviation,
                              OrientationVibrationType type);

// Look-ats: a turn of the view toward a target at a speed, shaped by an
// interpolator (null: "global.default_look_at"). A zero target direction
// makes no look-at and gives 0.
uint32_t OrientationLookAt(const char* name, const oxa::Vector3& target, float speed, tavik::Resource* interpolator);
// Toward a yaw and a pitch, in degrees (note the order: yaw first).
uint32_t OrientationLookAt(const char* name, float yaw, float pitch, float speed, tavik::Resource* interpolator);
// Toward a rail's look-at point, a scene node's translation, or straight
// ahead (0, 1, 0) for any other resource.
uint32_t OrientationLookAt(const char* name, const ResPtr& target, float speed, tavik::Resource* interpolator);

// Turns that follow an animated geometry.
uint32_t OrientationTargetAnim(const ResPtr& geometry, float k1, float k2);
uint32_t OrientationTargetAnimFixed(const ResPtr& geometry);

// Adds the look-at and orientation commands to the command manager.
void RegisterCommandsOrientation();

} // namespace ai
