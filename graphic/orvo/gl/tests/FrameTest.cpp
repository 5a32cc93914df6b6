// Whole frames on OpenGL: a perspective camera, a textured opaque mesh, a
// blended sprite list and a screen sprite, each compiled from an effect and
// replayed when the camera's render groups flush, read back and compared
// with values worked out by hand.

#include "../../tests/effect/EffectTestSupport.h"

#include <GLFixture.h>

#include <orvo/AutoPopStatePusher.h>
#include <orvo/Array.h>
#include <orvo/CameraPerspective.h>
#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/Matrix.h>
#include <orvo/Shader.h>
#include <orvo/ParameterTexture.h>
#include <orvo/RenderTask.h>
#include <orvo/SpriteList.h>

#include <base/ColorPacked.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace orvo_gl_test {
namespace {

// A shader whose description the test gives.
template <class Base>
class Shader : public Base {
public:
    Shader(orvo::RenderTask* task, std::function<void()> define) : Base(task), m_define(std::move(define)) {}
    void DefineShader() override { m_define(); }

private:
    std::function<void()> m_define;
};

class FrameTest : public GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        CreateDevice();
        orvo_test::TestEffect::Register();
        m_camera = orvo::CameraPerspective::Create(m_device.Get(), 90.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f,
                                                   100.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
                                                   orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f,
                                                   1.0f);
    }
    void TearDown() override
    {
        m_tasks.clear();
        m_effects.clear();
        m_camera.Reset();
        orvo_test::TestEffect::Unregister();
        GLFixture::TearDown();
    }

    orvo::Texture* Solid(uint32_t argb)
    {
        orvo::Texture* texture = MakeTexture(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 0);
        texture->ModifyBegin(false);
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->GetImageLODAddress(0, address, pitch, slicePitch);
        for (uint32_t at = 0; at + 4 <= slicePitch; at += 4)
            std::memcpy(address + at, &argb, 4);
        texture->ModifyEnd();
        return texture;
    }

    // An effect of one unlit pass: texture × vertex colour, blended by the
    // result's alpha when `blended`.
    orvo_test::TestEffect* Effect(orvo::Texture* texture, bool blended)
    {
        oxa::RefPtr<orvo_test::TestEffect> effect = orvo_test::TestEffect::Make();
        auto* compiler = orvo::CompilerFrontEndVersion1::GetCompilerInstance();
        effect->m_frontEnd = compiler;
        effect->m_semiTransparent = blended;
        auto reference = std::make_shared<orvo::TEXREF>();
        reference->Set(texture);
        effect->m_define = [compiler, reference](orvo::RenderTask* task, uint32_t) {
            orvo::AutoPopStatePusherLighting unlit(compiler);
            unlit.Push(false);
            Shader<orvo::VertexShader> vertex(task, [] {});
            Shader<orvo::PixelShader> pixel(task, [&] { StagePass(compiler, *reference); });
            compiler->EffectBegin();
            compiler->UseShader(&vertex, &pixel);
            compiler->RenderPass();
            compiler->EffectEnd();
            return orvo::Effect::RESULT_OK;
        };
        m_effects.push_back(effect);
        return effect.Get();
    }

    // The pixel shader: texture × vertex colour.
    static void StagePass(orvo::CompilerFrontEndVersion1* compiler, orvo::TEXREF& texture)
    {
        orvo::TEXTUREOP op;
        op.Set(orvo::TEXTUREOP_MODULATE);
        orvo::TEXTUREARGUMENT texel, diffuse;
        texel.Set(orvo::TEXTUREARGUMENT_TEXTURE);
        diffuse.Set(orvo::TEXTUREARGUMENT_DIFFUSE);
        compiler->PixelShaderBegin();
        compiler->StageBegin();
        compiler->RefreshCurStageIndex(op, texel, diffuse, diffuse);
        compiler->SetColorOp(op);
        compiler->SetColorArg1(texel);
        compiler->SetColorArg2(diffuse);
        compiler->SetAlphaOp(op);
        compiler->SetAlphaArg1(texel);
        compiler->SetAlphaArg2(diffuse);
        compiler->SetTexture(texture);
        compiler->StageEnd();
    }

    orvo::RenderTask* Task(orvo::Primitive* primitive, orvo::Effect* effect)
    {
        oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(primitive, effect, nullptr);
        const oxa::RefPtr<orvo::Matrix> world = orvo::Matrix::Create(oxa::Matrix44::Identity);
        task->SetWorldMatrix(world.Get());
        m_tasks.push_back(task);
        return task.Get();
    }

    template <class Kind, class T>
    static oxa::RefPtr<Kind> MakeArray(const std::vector<T>& elements)
    {
        return Kind::Create(static_cast<uint32_t>(elements.size()), elements.data());
    }

    static Rgba At(uint32_t x, uint32_t y) { return PixelAt(gl_test::ReadPixels(x, y, 1, 1), 1, 0, 0); }

    oxa::RefPtr<orvo::Camera> m_camera;
    std::vector<oxa::RefPtr<orvo_test::TestEffect>> m_effects;
    std::vector<oxa::RefPtr<orvo::RenderTask>> m_tasks;
};

void ExpectNear(const Rgba& actual, const Rgba& expected)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 2) << "channel " << i;
}

TEST_F(FrameTest, AMeshASpriteListAndAScreenSpriteDrawThroughTheCamera)
{
    const oxa::ColorPacked white(0xFFFFFFFFu);
    // A wall 5 units ahead, much wider than the view.
    oxa::RefPtr<orvo::IndexedTriangleList> wall = orvo::IndexedTriangleList::Create();
    wall->SetArrayVertexPos(MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{
                                {-50, 5, -50}, {50, 5, -50}, {50, 5, 50}, {-50, 5, 50}})
                                .Get());
    wall->SetArrayVertexIndex(MakeArray<orvo::ArrayVertexIndex>(std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}).Get());
    wall->SetArrayVertexColor(MakeArray<orvo::ArrayVertexColor>(std::vector<oxa::ColorPacked>(4, white)).Get());
    wall->SetArrayVertexTexCoordById(0, MakeArray<orvo::ArrayVertexTexCoord>(std::vector<oxa::Vector2>{
                                            {0, 0}, {1, 0}, {1, 1}, {0, 1}})
                                            .Get());
    // A red sprite, half transparent, 3 units ahead on the axis.
    oxa::RefPtr<orvo::SpriteList> sprites = orvo::SpriteList::Create();
    sprites->SetArrayVertexPos(MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{{0, 3, 0}}).Get());
    sprites->SetArrayVertexColor(
        MakeArray<orvo::ArrayVertexColor>(std::vector<oxa::ColorPacked>{oxa::ColorPacked(0xFF000080u)}).Get());
    sprites->SetSpriteWidth(1.0f);
    sprites->SetSpriteHeight(1.0f);
    // A green screen sprite over x 0.1 to 0.3, y 0.2 to 0.4.
    oxa::RefPtr<orvo::SpriteList2D> screen = orvo::SpriteList2D::Create();
    screen->SetArrayVertexPos(
        MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{{0.1f, 0.2f, 0}, {0.3f, 0.4f, 0}}).Get());
    screen->SetArrayVertexTexCoordById(
        0, MakeArray<orvo::ArrayVertexTexCoord>(std::vector<oxa::Vector2>{{0, 0}, {1, 1}}).Get());
    screen->SetArrayVertexColor(MakeArray<orvo::ArrayVertexColor>(
                                    std::vector<oxa::ColorPacked>{oxa::ColorPacked(0x00FF00FFu), oxa::ColorPacked(0x00FF00FFu)})
                                    .Get());

    orvo::Texture* white4 = Solid(0xFFFFFFFFu);
    orvo::RenderTask* wallTask = Task(wall.Get(), Effect(Solid(0xFF336699u), false));
    orvo::RenderTask* spriteTask = Task(sprites.Get(), Effect(white4, true));
    orvo::RenderTask* screenTask = Task(screen.Get(), Effect(white4, false));

    for (int frame = 0; frame < 2; ++frame) {
        m_device->Clear(7);
        m_device->BeginRendering();
        m_camera->Render(spriteTask);
        m_camera->Render(wallTask);
        m_camera->Render(screenTask);
        m_device->EndRendering();

        SCOPED_TRACE(frame);
        // The wall everywhere else: its texture × white.
        ExpectNear(At(2, 2), {0x33, 0x66, 0x99, 0xFF});
        // The sprite over it: half red, half wall.
        ExpectNear(At(kWidth / 2, kHeight / 2), {(255 + 0x33) / 2, 0x66 / 2, 0x99 / 2, 0xFF});
        // The screen sprite, opaque green.
        ExpectNear(At(12, 14), {0, 255, 0, 255});
    }
}

} // namespace
} // namespace orvo_gl_test
