#pragma once

#include <base/Matrix44.h>
#include <base/Vector3.h>

namespace orvo_dx {

// The conversions between the engine's and the user's coordinate systems,
// as the cameras were last given them.
const oxa::Matrix44& GetUserToEngine();
const oxa::Matrix44& GetEngineToUser();

// The direction a light points to before its matrix turns it: the engine's
// negative y axis in the user's coordinate system, as it was when the last
// device was created.
void RecordLightReferenceDirection();

// The camera matrix, with the coordinate-system conversion, that a camera
// set last: what camera-facing sprites face.
const oxa::Matrix44& GetCameraMatrixConverted();
const oxa::Vector3& GetLightReferenceDirection();

// What screen-aligned sprites are laid out in: the mapping of the unit
// square onto the projection window of the camera whose projection was
// applied last (x' = l + x (r - l), y' = b + y (t - b)), and that camera's
// near distance.
const oxa::Matrix44& GetScreenMatrix();
float GetScreenNear();

} // namespace orvo_dx
