#pragma once

#include <ozm_tavik/FaceType.h>

#include <base/MathUtil.h>
#include <base/Matrix44.h>

#include <cstdint>

namespace tavik {

// The rotation taking the panoramic cube's front face (+Y) to `face`, on
// column vectors; the identity for the front face and for any other value.
inline oxa::Matrix44 FaceRotation(uint32_t face)
{
    oxa::Matrix44 rotation = oxa::Matrix44::Identity;
    switch (face) {
    case FACE_BACK: return rotation.SetRotationZ(-oxa::MATH_PI);
    case FACE_LEFT: return rotation.SetRotationZ(oxa::MATH_PI / 2.0f);
    case FACE_RIGHT: return rotation.SetRotationZ(-oxa::MATH_PI / 2.0f);
    case FACE_TOP: return rotation.SetRotationX(oxa::MATH_PI / 2.0f);
    case FACE_BOTTOM: return rotation.SetRotationX(-oxa::MATH_PI / 2.0f);
    default: return rotation;
    }
}

} // namespace tavik
