// A small scene of core objects on a core device, compiled through the
// Direct3D compiler and replayed frame after frame on the stand-in.

#include "../../tests/effect/EffectTestSupport.h"

#include "ShaderLoaders.h"
#include "StandInFixture.h"

#include <orvo_dx/platform/d3d9/CompilerFrontEnd.h>
#include <orvo_dx/platform/d3d9/DeviceBody.h>
#include <orvo_dx/platform/d3d9/Lights.h>
#include <orvo_dx/platform/d3d9/PrimitiveBody.h>
#include <orvo_dx/platform/d3d9/TexCoordMatrices.h>

#include <orvo/Array.h>
#include <orvo/CameraPerspective.h>
#include <orvo/CompileInfo.h>
#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Configuration.h>
#include <orvo/Device.h>
#include <orvo/FrameBuffer.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/RenderTask.h>
#include <orvo/SkinningParameters.h>
#include <orvo/SpriteList.h>
#include <orvo/Texture.h>
#include <orvo/Module.h>

#include <base/RefPtr.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvo_dx::test {
namespace {

using gfx_tools::PIXELFORMAT_ARGB_8888;

class SceneTest : public StandInFixture {
protected:
    // Limits go into the configuration before the device is created or anything is compiled. The
    // ASSERTs leave SetUp early when the configuration or the device is missing, so TearDown has
    // to cope with a null m_device.
    void SetUp() override
    {
        StandInFixture::SetUp();
        orvo::Init();
        m_config = orvo::Configuration::Get();
        ASSERT_NE(m_config, nullptr);
        m_config->caps.min_max.max_texture_blend_stages = 2;
        m_config->caps.min_max.max_texture_stages = 2;
        m_config->caps.texture.textureOp[orvo::TEXTUREOP_SELECTARG1] = true;
        // These slots live outside the fixture and outlast a test; resetting them makes the
        // results independent of what ran before.
        orvo_api::ResetLightSlots();
        orvo_api::ResetTexCoordMatrixStages();
        orvo_api::ResetScreenSpriteIndices();
        orvo_test::TestEffect::Register();
        m_device = orvo::Device::Create(&m_window, 32, 16, 0, 0, false);
        ASSERT_NE(m_device, nullptr);
        m_camera = orvo::CameraPerspective::Create(m_device.Get(), 90, orvo::Camera::APERTURE_HORIZONTAL, 0.5f, 100.0f,
                                                   0, 0, 1, 1, 1, orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f,
                                                   0.5f, 1, 1);
        // The cast is unchecked: it holds as long as the version 1 front end in use is the
        // Direct3D one.
        m_compiler = static_cast<CompilerFrontEnd*>(orvo::CompilerFrontEndVersion1::GetCompilerInstance());
        m_texture = std::make_unique<orvo::TEXREF>();
        m_texture->Set(orvo::Texture::Create(PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, 0, nullptr));
        m_pixel = new Loader(new IDirect3DPixelShader9);
        // The loader reports register 6 for the name tint, which is where the test later looks for
        // the value.
        m_pixel->m_names = {{"tint", {6}}};
        m_assembly = new Loader(new IDirect3DPixelShader9);
    }

    void TearDown() override
    {
        // Tasks go before the effects they were made with, and the pooled target before the device
        // whose pool lent its texture.
        m_tasks.clear();
        m_effects.clear();
        m_target.reset();
        // An empty reference falls back to the device's default texture:
        // the reference goes before the device does.
        m_texture.reset();
        // m_device is null when SetUp stopped early. The body remembers the programs set last;
        // they come from the loaders dropped right after, so it has to forget them first.
        if (m_device) {
            m_device->GetImpDevice()->GetBody().pixelShader = nullptr;
            m_device->GetImpDevice()->GetBody().vertexShader = nullptr;
        }
        m_pixel = nullptr;
        m_assembly = nullptr;
        m_camera.Reset();

        m_device.Reset();
        orvo_test::TestEffect::Unregister();
        orvo_api::ResetTexCoordMatrixStages();
        orvo_api::ResetScreenSpriteIndices();
        orvo::Shutdown();
        ReleaseDirect3D();
        StandInFixture::TearDown();
    }

    IDirect3DDevice9& D3D() const { return *m_device->GetImpDevice()->GetBody().device; }

    // The prefix decides how much is matched: "SetTexture(" with its parenthesis leaves
    // SetTextureStageState out, while "SetRenderState" takes in each state and value.
    std::vector<std::string> Calls(const std::string& prefix) const { return LoggedCalls(D3D(), prefix); }

    // A task for `primitive` whose one pass is described by `pixel` (the
    // pixel shader's definition) after `before` (what precedes the pass).
    void Add(orvo::Primitive* primitive, std::function<void()> pixel, std::function<void()> before = nullptr)
    {
        oxa::RefPtr<orvo_test::TestEffect> effect = orvo_test::TestEffect::Make();
        effect->m_frontEnd = m_compiler;
        // The definition copies both callbacks, since the effect outlives this call. What the
        // callbacks captured by reference is not copied and must still exist in the test when the
        // effect is defined.
        effect->m_define = [this, pixel, before](orvo::RenderTask* task, uint32_t technique) {
            if (technique != 0)
                return orvo::Effect::RESULT_OK;
            Shader<orvo::PixelShader> ps(task, [&] {
                if (pixel)
                    pixel();
            });
            // The compiler gets pointers to both shader objects, so they stay in scope until
            // EffectEnd. The vertex shader defines nothing, and neither does the pixel shader when
            // pixel is null.
            Shader<orvo::VertexShader> vs(task, [] {});
            m_compiler->EffectBegin();
            // Runs inside the effect but ahead of RenderPass, so a target chosen and cleared here
            // applies to the pass that follows.
            if (before)
                before();
            m_compiler->UseShader(&vs, &ps);
            m_compiler->RenderPass();
            m_compiler->EffectEnd();
            return orvo::Effect::RESULT_OK;
        };
        oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(primitive, effect.Get(), nullptr);
        orvo::CompileInfo info(task.Get());
        m_compiler->Compile(info);
        m_effects.push_back(effect);
        m_tasks.push_back(task);
    }

    // The log is cleared first, so the calls made by BeginRendering and EndRendering count as part
    // of the frame. The camera becomes current before the tasks draw.
    void Frame()
    {
        D3D().ClearLog();
        m_device->BeginRendering();
        m_camera->MakeCurrent();
        for (const auto& task : m_tasks)
            task->Render();
        m_device->EndRendering();
    }

    orvo::Configuration* m_config = nullptr;
    HWND m_window = reinterpret_cast<HWND>(0x1234);
    oxa::RefPtr<orvo::Device> m_device;
    oxa::RefPtr<orvo::CameraPerspective> m_camera;
    CompilerFrontEnd* m_compiler = nullptr;
    std::unique_ptr<orvo::TEXREF> m_texture;
    oxa::RefPtr<Loader> m_pixel;
    oxa::RefPtr<Loader> m_assembly;
    // Created by the test that needs it but owned here, because the compiled task goes on using
    // the target after Add returns.
    std::unique_ptr<orvo::FrameBuffer> m_target;
    std::vector<oxa::RefPtr<orvo_test::TestEffect>> m_effects;
    std::vector<oxa::RefPtr<orvo::RenderTask>> m_tasks;
};

// Five tasks are compiled once and rendered three times. The first frame may set up anything, the
// second must repeat the draws without resending unchanged states, and the third must carry two
// new constant values without a new compile.
TEST_F(SceneTest, SceneRendersFrameAfterFrameSendingOnlyWhatChanged)
{
    const std::vector<oxa::Vector3> corners = {{-1, -1, -5}, {1, -1, -5}, {1, 1, -5}, {-1, 1, -5}};
    const std::vector<oxa::Vector2> uv(4);
    const std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};

    // A textured mesh through a fixed-function stage.
    oxa::RefPtr<orvo::IndexedTriangleList> mesh = orvo::IndexedTriangleList::Create();
    mesh->SetArrayVertexPos(orvo::ArrayVertexPos::Create(4, corners.data()));
    mesh->SetArrayVertexTexCoordById(0, orvo::ArrayVertexTexCoord::Create(4, uv.data()));
    mesh->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(6, indices.data()));
    Add(mesh.Get(), [this] { DefineTexturedStage(*m_compiler, *m_texture); });

    // A skinned mesh of two bones under an assembly program.
    oxa::RefPtr<orvo::IndexedTriangleList> skinned = orvo::IndexedTriangleList::Create();
    skinned->SetSkinningParameters(orvo::SkinningParameters::Create(2, 2));
    skinned->SetArrayVertexPos(orvo::ArrayVertexPos::Create(4, corners.data()));
    const std::vector<float> weights = {1.0f, 0.5f, 0.25f, 0.0f};
    // Taken byte by byte, 0x0100 has 0 in the lowest byte and 1 in the next, and 0x0001 has them
    // swapped, so the last two vertices name the two bones in the opposite order.
    const std::vector<uint32_t> bones = {0x0100u, 0x0100u, 0x0001u, 0x0001u};
    skinned->SetArrayBlendingWeight(orvo::ArrayVertexBlendingWeight::Create(4, weights.data()));
    skinned->SetArrayBlendingIndex(orvo::ArrayVertexBlendingIndex::Create(4, bones.data()));
    skinned->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(6, indices.data()));
    // The compiled task follows this object, not the number it held at compile time. It must
    // therefore live until the last Frame, and a later Set shows up without compiling again.
    orvo::F32 level;
    level.Set(0.5f);
    Add(skinned.Get(), [&] {
        m_compiler->ASMBegin(m_assembly.Get());
        m_compiler->ASMSetConstant(3, level);
        m_compiler->ASMEnd();
    });

    // Camera-facing sprites.
    oxa::RefPtr<orvo::SpriteList> sprites = orvo::SpriteList::Create();
    // Three of the four corners give three sprites, drawn as 12 vertices and 6 triangles.
    sprites->SetArrayVertexPos(orvo::ArrayVertexPos::Create(3, corners.data()));
    Add(sprites.Get(), nullptr);

    // A screen sprite under a high-level program with a bound constant.
    oxa::RefPtr<orvo::SpriteList2D> screen = orvo::SpriteList2D::Create();
    const std::vector<oxa::Vector3> rectangle = {{0.25f, 0.25f, 0}, {0.75f, 0.75f, 0}};
    screen->SetArrayVertexPos(orvo::ArrayVertexPos::Create(2, rectangle.data()));
    orvo::F32 tint;
    tint.Set(0.75f);
    Add(screen.Get(), [&] {
        m_compiler->HLSLBegin(m_pixel.Get());
        m_compiler->HLSLSetConstant("tint", tint);
        m_compiler->HLSLEnd();
    });

    // The textured mesh again, into a pooled target cleared first.
    m_target = std::make_unique<orvo::FrameBuffer>();
    Add(mesh.Get(), [this] { DefineTexturedStage(*m_compiler, *m_texture); },
        [this] {
            m_compiler->SetRenderTarget(m_target.get());
            m_compiler->ClearRenderTarget(0.0f, 0.0f, 1.0f, 1.0f);
        });
    ASSERT_EQ(m_tasks.size(), 5u);
    ASSERT_NE(m_target->GetTexture(), nullptr);
    ASSERT_NE(m_target->GetTexture()->Get(), nullptr) << "lent by the device's pool";

    Frame();
    // The fourth number is the vertex count and the last the triangle count, in the order the
    // tasks were added: 4 and 2 for a single quad, 12 and 6 for the three sprites.
    EXPECT_EQ(Calls("DrawIndexedPrimitive"), (std::vector<std::string>{"DrawIndexedPrimitive(4, 0, 0, 4, 0, 2)",
                                                                      "DrawIndexedPrimitive(4, 0, 0, 4, 0, 2)",
                                                                      "DrawIndexedPrimitive(4, 0, 0, 12, 0, 6)",
                                                                      "DrawIndexedPrimitive(4, 0, 0, 4, 0, 2)",
                                                                      "DrawIndexedPrimitive(4, 0, 0, 4, 0, 2)"}));
    EXPECT_EQ(Calls("SetPixelShader(shader)").size(), 2u);
    EXPECT_EQ(D3D().GetPixelConstant(3).f[0], 0.5f);
    EXPECT_EQ(D3D().GetPixelConstant(6).f[0], 0.75f);
    EXPECT_FALSE(Calls("SetRenderTarget").empty()) << "the pass into the pooled texture";
    EXPECT_FALSE(Calls("Clear(").empty());

    EXPECT_EQ(Calls("SetTexture(").size(), 1u) << "both textured passes share the stage";

    // The second frame sends what goes with every draw (transforms, streams,
    // programs switched between draws, constants, the target switch and its
    // clear) and nothing of the states that did not change.
    Frame();
    EXPECT_EQ(Calls("DrawIndexedPrimitive").size(), 5u);
    for (const char* unchanged : {"SetRenderState", "SetTextureStageState", "SetSamplerState", "SetTexture(",
                                  "SetLight", "LightEnable", "SetMaterial", "SetVertexShader("})
        EXPECT_TRUE(Calls(unchanged).empty()) << unchanged;
    EXPECT_EQ(Calls("SetRenderTarget"),
              (std::vector<std::string>{"SetRenderTarget(0, surface)", "SetRenderTarget(0, back buffer)"}));
    // The one clear is the pass's own: BeginRendering adds none to the log.
    EXPECT_EQ(Calls("Clear(").size(), 1u);

    // A changed parameter reaches the device at the next frame, alone.
    tint.Set(0.25f);
    level.Set(0.125f);
    Frame();
    EXPECT_EQ(D3D().GetPixelConstant(3).f[0], 0.125f);
    EXPECT_EQ(D3D().GetPixelConstant(6).f[0], 0.25f);
    EXPECT_TRUE(Calls("SetTextureStageState").empty());
    EXPECT_TRUE(Calls("SetRenderState").empty());
}

} // namespace
} // namespace orvo_dx::test
