// One frame of a small sprite system drawn by the OpenGL back end on Mesa's
// software renderer, headless: each particle shows its own colour.

#include <CommandFixture.h>

#include <selk_renderersorvo/RendererOrvoSprite.h>

#include <selk/ParticleInterfaces.h>

#include <nevra/Module.h>
#include <orvo/RenderTask.h>
#include <orvo_gl/TransformState.h>
#include <orvo_shaderlib/Module.h>

namespace selk_renderer_gl_test {
namespace {

class SpriteDrawTest : public orvo_gl_test::CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        orvo_shader::Init();
        nevra::Init();
        // A camera whose right is x and whose up is y, so that the identity
        // transforms show the sprites face on.
        orvo_api::TransformState* state = orvo_api::TransformState::GetSingletonInstance();
        m_savedCamera = state->m_inverseCamera;
        state->m_inverseCamera = oxa::Matrix44(1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1);
    }
    void TearDown() override
    {
        orvo_api::TransformState::GetSingletonInstance()->m_inverseCamera = m_savedCamera;
        nevra::Shutdown();
        orvo_shader::Shutdown();
        CommandFixture::TearDown();
    }

    static orvo_gl_test::Rgba At(int32_t x, int32_t y) { return orvo_gl_test::PixelAt(gl_test::ReadPixels(x, y, 1, 1), 1, 0, 0); }

    oxa::Matrix44 m_savedCamera;
};

TEST_F(SpriteDrawTest, TwoParticlesShowTheirPackedColours)
{
    selk_renderer::RendererOrvoSprite renderer;
    renderer.SetDefaultSpriteSize(0.5f, 0.5f);
    ASSERT_TRUE(renderer.Initialize(2));
    // Particles are drawn textured: a white texture shows their colours as
    // they are.
    const oxa::RefPtr<orvo::Texture> white(SolidTexture(0xFFFFFFFFu));
    renderer.SetTexture(white.Get());
    ASSERT_TRUE(renderer.CreateParticleData(selk::IPositionV3::ClassInterfaceID));
    ASSERT_TRUE(renderer.CreateParticleData(selk::IColorRGBAF::ClassInterfaceID));
    selk::Renderer& engineSide = renderer;
    engineSide.SetCurParticleCount(2);
    selk::ParticleData<oxa::Vector3> positions;
    engineSide.LockParticleData(selk::IPositionV3::ClassInterfaceID, positions, selk::DataAccessType{});
    positions[0] = oxa::Vector3(-0.5f, -0.5f, 0.0f);
    positions[1] = oxa::Vector3(0.5f, 0.5f, 0.0f);
    engineSide.UnlockParticleData(selk::IPositionV3::ClassInterfaceID);
    selk::ParticleData<selk::ColorRGBAF> colors;
    engineSide.LockParticleData(selk::IColorRGBAF::ClassInterfaceID, colors, selk::DataAccessType{});
    colors[0] = selk::ColorRGBAF(1.0f, 0.0f, 0.0f, 1.0f); // alpha, blue, green, red: red
    colors[1] = selk::ColorRGBAF(1.0f, 1.0f, 0.0f, 0.0f); // blue
    renderer.EndUpdate();

    orvo::RenderTask* task = renderer.GetRenderTask();
    ASSERT_NE(task, nullptr);
    Api().Clear(7, nullptr, nullptr);
    task->Compile();
    task->Render();
    // The window is 64 by 48: the sprites sit around (16, 12) and (48, 36).
    // The window's own alpha is not the particles' business: colours only.
    struct Case {
        int32_t x, y;
        int red, green, blue;
    };
    for (const Case& c : {Case{16, 12, 255, 0, 0}, Case{48, 36, 0, 0, 255}, Case{48, 12, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const orvo_gl_test::Rgba pixel = At(c.x, c.y);
        EXPECT_NEAR(pixel[0], c.red, 2);
        EXPECT_NEAR(pixel[1], c.green, 2);
        EXPECT_NEAR(pixel[2], c.blue, 2);
    }
}

} // namespace
} // namespace selk_renderer_gl_test
