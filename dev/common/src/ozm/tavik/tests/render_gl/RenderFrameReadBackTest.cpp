// One frame of the game program drawn by the render module on llvmpipe and
// read back.

#include "ReadBackFixture.h"

#include <ozm_tavik/AfterEffectManager.h>
#include <ozm_tavik/AmuletEffect.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_shaderlib/BasicColorEffects.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <orvo/Array.h>
#include <orvo/Device.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderTask.h>
#include <orvo/Texture.h>

#include <base/BoundingSphere.h>
#include <base/DescArg.h>

#include <algorithm>
#include <cstring>

namespace tavik_test {
namespace {

class RenderFrameReadBackTest : public FrameReadBackTest {
protected:
    // A two-sided quad `distance` ahead, far wider and higher than the view,
    // of one emitted colour.
    static oxa::RefPtr<nevra::Node> MakeWall(float distance, const oxa::ColorPacked& color)
    {
        return MakeSquare(distance, 50.0f, color, true);
    }
};

// The far layer's wall is drawn first and the near layer's over it (panels
// are drawn without depth test), straight through the chain's target.
TEST_F(RenderFrameReadBackTest, TheNearLayerIsDrawnOverTheFarOne)
{
    tavik::Node description;
    // The far wall stands nearer the eye: only the order of the layers
    // decides which one is seen.
    oxa::RefPtr<nevra::Node> far = MakeWall(5.0f, oxa::ColorPacked(0xFF, 0x00, 0xFF, 0xFF));
    oxa::RefPtr<nevra::Node> near = MakeWall(8.0f, oxa::ColorPacked(0x00, 0xFF, 0x00, 0xFF));
    OnFrame(0, [&](uint32_t, uint32_t frame) {
        if (frame != 1)
            return;
        description.AddChildToLayer(5, tavik::Node::LAYER_NODE_PANEL, far.Get());
        description.AddChildToLayer(0, tavik::Node::LAYER_NODE_PANEL, near.Get());
        description.Activate();
        ReadBackBeforeCursor();
        Engine().Exit();
    });
    TestApplication application;
    application.SetRunning(true);
    ASSERT_TRUE(application.NativeOnRun());
    description.Deactivate();

    ASSERT_GT(m_Width, 8u);
    ASSERT_GT(m_Height, 8u);
    EXPECT_EQ(Rgb(m_Width / 4, m_Height / 2), 0x00FF00u);
    EXPECT_EQ(Rgb(m_Width / 8, m_Height / 4), 0x00FF00u);
}

} // namespace
} // namespace tavik_test
