#pragma once

// The projection window as the cameras keep it: six floats, left, right,
// bottom, top, near and far, in that order.

namespace orvo {

inline void ReadFrustumWindow(const float (&window)[6], float& left, float& right, float& bottom, float& top,
                              float& nearPlane, float& farPlane)
{
    left = window[0];
    right = window[1];
    bottom = window[2];
    top = window[3];
    nearPlane = window[4];
    farPlane = window[5];
}

inline void WriteFrustumWindow(float (&window)[6], float left, float right, float bottom, float top, float nearPlane,
                               float farPlane)
{
    window[0] = left;
    window[1] = right;
    window[2] = bottom;
    window[3] = top;
    window[4] = nearPlane;
    window[5] = farPlane;
}

} // namespace orvo
