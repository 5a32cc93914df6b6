// The projector's projection from the render module's camera.

#include <ozm_tavik_test/RenderModuleFixture.h>

#include <ozm_tavik/ProjectorEffect.h>
#include <ozm_tavik/TextureBoxRenderer.h>

#include <gtest/gtest.h>

#include <cmath>

namespace tavik_render_test {
namespace {

using ProjectorProjectionTest = RenderModuleFixture;

// The expected matrix is built by hand from the module camera's near and far planes, so the
// projector must share those planes and take only the angle from SetProjectorFov.
TEST_F(ProjectorProjectionTest, TheFieldOfViewBuildsABiasedProjectionOnTheModuleCamerasPlanes)
{
    Start();
    tavik::ProjectorEffect& projector = *Module().GetTBoxRenderer()->GetProjectorEffect();
    nevra::Camera* camera = nevra::Camera::FromNode(Module().GetCameraFull());
    ASSERT_NE(camera, nullptr);
    const float n = camera->GetNear();
    const float f = camera->GetFar();

    for (float degrees : {30.0f, 90.0f}) {
        SCOPED_TRACE(degrees);
        projector.SetProjectorFov(degrees);
        EXPECT_TRUE(projector.AreMatricesDirty());
        // The near distance cancels out of n / d: at 90 degrees d is 2n and n / d is 0.5.
        const float d = n * std::tan(degrees * 0.017453292f * 0.5f) * 2.0f;
        const oxa::Matrix44 projection(n / d, 0, 0, 0, 0, n / d, 0, 0, 0, 0, -f / (f - n), -f * n / (f - n), 0, 0,
                                       -1, 0);
        // Maps x and y from -1..1 to 0..1 and flips y, so +1 lands on 0, while depth passes
        // unchanged. At 90 degrees the product holds 0.25 in m[0] and -0.25 in m[5].
        const oxa::Matrix44 bias(0.5f, 0, 0, 0.5f, 0, -0.5f, 0, 0.5f, 0, 0, 0, 1, 0, 0, 0, 1);
        const oxa::Matrix44 expected = bias * projection;
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(projector.GetProjectorProjection().m[i], expected.m[i], 1e-4f * std::fabs(expected.m[i]) + 1e-6f)
                << i;
    }
}

} // namespace
} // namespace tavik_render_test
