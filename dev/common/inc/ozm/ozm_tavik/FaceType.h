#pragma once

#include <cstdint>

namespace tavik {

// The six faces of the panoramic cube, each named by the axis it faces:
// back −Y, front +Y, left −X, right +X, top +Z, bottom −Z. Texture boxes and
// water index their faces, slices and masks by it.
enum FaceType : uint32_t {
    FACE_BACK = 0,
    FACE_FRONT = 1,
    FACE_LEFT = 2,
    FACE_RIGHT = 3,
    FACE_TOP = 4,
    FACE_BOTTOM = 5
};

constexpr uint32_t kFaceTypeCount = 6;

} // namespace tavik
