// Whole frames on OpenGL: a perspective camera, a textured opaque mesh, a
// blended sprite list and a screen sprite, each compiled from an effect and
// replayed when the camera's render groups flush, read back and compared
// with values worked out by hand.

#include <FrameScene.h>
#include <GLFixture.h>

namespace orvo_gl_test {
namespace {

class FrameTest : public GLFixture {};

void ExpectNear(const Rgba& actual, const Rgba& expected)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 2) << "channel " << i;
}

Rgba At(uint32_t x, uint32_t y)
{
    return PixelAt(gl_test::ReadPixels(static_cast<int32_t>(x), static_cast<int32_t>(y), 1, 1), 1, 0, 0);
}

TEST_F(FrameTest, AMeshASpriteListAndAScreenSpriteDrawThroughTheCamera)
{
    FrameScene scene(CreateDevice());
    // The second frame replays what the first compiled.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        scene.DrawFrame();
        // The wall everywhere else: its texture × white.
        ExpectNear(At(2, 2), {0x33, 0x66, 0x99, 0xFF});
        // The sprite over it: half red, half wall.
        ExpectNear(At(kWidth / 2, kHeight / 2), {(255 + 0x33) / 2, 0x66 / 2, 0x99 / 2, 0xFF});
        // The screen sprite, opaque green: x 0.1 to 0.3 of 64, y 0.2 to 0.4 of 48.
        ExpectNear(At(12, 14), {0, 255, 0, 255});
        ExpectNear(At(24, 14), {0x33, 0x66, 0x99, 0xFF});
    }
}

} // namespace
} // namespace orvo_gl_test
