/*
 * Describes yaw and pitch over a swing as straight lines, one pair for each half of the position
 * range, which Compute stores and At evaluates. Yaw has separate values on either side of 0.5 and
 * may jump there; pitch is continuous.
 */
#include <ozm_ai_worldkit/SwingAim.h>

namespace ai {

void SwingAim::Compute(float yawAt0, float pitchAt0, float yawAt050From0, float yawAt050From1, float pitchAt050,
                       float yawAt1, float pitchAt1)
{
    yawSlope[0] = 2.0f * (yawAt050From0 - yawAt0);
    yawOffset[0] = yawAt0;
    pitchSlope[0] = 2.0f * (pitchAt050 - pitchAt0);
    pitchOffset[0] = pitchAt0;
    yawSlope[1] = 2.0f * (yawAt1 - yawAt050From1);
    // The offset is the line's value at position 0: yaw 30 at 0.5 and 50 at 1 give slope 40 and
    // offset 10.
    yawOffset[1] = yawAt1 - yawSlope[1];
    pitchSlope[1] = 2.0f * (pitchAt1 - pitchAt050);
    pitchOffset[1] = pitchAt1 - pitchSlope[1];
}

void SwingAim::At(float position, float& pitch, float& yaw) const
{
    // Exactly 0.5 belongs to the second half.
    const int half = position < 0.5f ? 0 : 1;
    yaw = yawOffset[half] + yawSlope[half] * position;
    pitch = pitchOffset[half] + pitchSlope[half] * position;
}

} // namespace ai
