#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/Camera.h>

#include <base/Frustum.h>
#include <base/Matrix44.h>
#include <base/Vector3.h>

namespace ai {

// The player's camera (tavik::Camera, made on first use). Angles are in
// degrees; a viewport is x, y, width and height in fractions of the screen.

tavik::Camera::OrientationSignal& CameraGetSignalOrientationChanged();

float CameraGetPitch();
float CameraGetMinPitch();
float CameraGetMaxPitch();
float CameraGetYaw();
float CameraGetStartYaw();
float CameraGetEndYaw();
float CameraGetRoll();
float CameraGetFOV();
void CameraSetPitch(float pitch);
void CameraSetMinPitch(float pitch);
void CameraSetMaxPitch(float pitch);
void CameraSetYaw(float yaw);
void CameraSetStartYaw(float yaw);
void CameraSetEndYaw(float yaw);
void CameraSetRoll(float roll);
void CameraSetFOV(float fov);
// Pitch limits -90 to 90.
void CameraResetPitch();
// Yaw range 0 to 360.
void CameraResetYaw();
void CameraSetAngleOffset(float angle);
void CameraSetRotationOffset(const oxa::Vector3& axis);

// The look direction.
oxa::Vector3 CameraGetOrientation();
void CameraSetOrientation(const oxa::Vector3& direction);
// Looks toward the translation of a scene node's local matrix.
void CameraSetOrientation(const ResPtr& node);

// Rebuilt first when the camera marks it out of date.
const oxa::Matrix44& CameraGetTransformationMatrix();
void CameraSetTransformationMatrix(const oxa::Matrix44& matrix);
// From the game's coordinate system to the rendering engine's.
const oxa::Matrix44& CameraGetUserToOrvo();
oxa::Matrix44 CameraGetProjectionMatrix();
// Refreshed first when out of date.
const oxa::Frustum& CameraGetFrustumPlanesInWorldSpace();
void CameraGetViewport(float& x, float& y, float& width, float& height);
// Sets the wide viewport.
void CameraSetViewport(float x, float y, float width, float height);
// The letter-boxed wide viewport: 0, 0.175, 1, 0.75.
void CameraSetViewportToStdWide();

// Attaches a scene node to the view under a name, within pitch and yaw
// limits; an attached rail is marked attached to the camera. False, and a
// rail left unmarked, when the name is taken.
bool CameraAttachNode(const char* name, float minPitch, float maxPitch, float startYaw, float endYaw, ResPtr& node);
// False when nothing is attached under the name; a detached rail is marked
// no longer attached.
bool CameraDetachNode(const char* name);

// Adds the camera commands to the command manager.
void RegisterCommandsCamera();

} // namespace ai
