#pragma once

namespace ai {

// The pitch and yaw of something swung along a travel of 0 to 1: a straight
// line per angle on each half, the upper half from position 0.5 on, so that
// the aim may jump at the middle (the yaw at 0.5 seen from either end
// differs). Worked in single precision, so that every node swinging the same
// thing derives the same angles from the same position.
struct SwingAim {
    float yawSlope[2] = {};
    float yawOffset[2] = {};
    float pitchSlope[2] = {};
    float pitchOffset[2] = {};

    void Compute(float yawAt0, float pitchAt0, float yawAt050From0, float yawAt050From1, float pitchAt050,
                 float yawAt1, float pitchAt1);
    void At(float position, float& pitch, float& yaw) const;
};

} // namespace ai
