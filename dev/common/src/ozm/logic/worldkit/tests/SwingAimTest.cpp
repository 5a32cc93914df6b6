#include <ozm_ai_worldkit/SwingAim.h>

#include <gtest/gtest.h>

namespace {

TEST(SwingAimTest, EachHalfIsALineAndTheAimJumpsAtTheMiddle)
{
    ai::SwingAim aim;
    // Yaw 126.4 at 0, 130 at the middle seen from 0, 340 seen from 1, 312.4
    // at 1; pitch -9 at both ends and 90 at the middle.
    aim.Compute(126.4f, -9.0f, 130.0f, 340.0f, 90.0f, 312.4f, -9.0f);
    struct Case {
        float position, pitch, yaw;
    };
    // 0.5 takes the upper half; just below it the lower.
    for (const Case& c : {Case{0.0f, -9.0f, 126.4f}, Case{0.25f, 40.5f, 128.2f}, Case{0.4999f, 89.98f, 129.999f},
                          Case{0.5f, 90.0f, 340.0f}, Case{0.75f, 40.5f, 326.2f}, Case{1.0f, -9.0f, 312.4f}}) {
        float pitch = 0, yaw = 0;
        aim.At(c.position, pitch, yaw);
        EXPECT_NEAR(c.pitch, pitch, 1e-3) << c.position;
        EXPECT_NEAR(c.yaw, yaw, 1e-3) << c.position;
    }
}

} // namespace
