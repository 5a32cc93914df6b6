#include "../scene/SceneTestSupport.h"

#include <orvo/Command.h>
#include <orvo/ParameterTexture.h>
#include <orvo_api/Commands.h>

namespace orvo_test {
namespace {

class DefaultResourcesTest : public SceneFixture {
protected:
    static orvo::DefaultResources& Defaults() { return *orvo::DefaultResources::GetInstance(); }
    static bool ClassesRegistered()
    {
        const bool effect = orvo::ResourceParameterizedFactory::IsRegistered(orvo::EffectDefault::kClassID);
        const bool method = orvo::ResourceParameterizedFactory::IsRegistered(orvo::RenderMethodDefault::kClassID);
        EXPECT_EQ(effect, method);
        return effect && method;
    }
};

TEST_F(DefaultResourcesTest, TheFirstDeviceBuildsTheSetAndTheLastOneDestroysIt)
{
    orvo::DefaultResources& defaults = Defaults();
    EXPECT_EQ(defaults.GetUserCount(), 1u);
    EXPECT_TRUE(ClassesRegistered());
    EXPECT_NE(defaults.GetIdentityMatrix(), nullptr);
    EXPECT_EQ(defaults.GetDefaultRenderMethod()->GetGroupIndex(), 0u);
    EXPECT_EQ(Registry().GetDefaultRenderMethod(), defaults.GetDefaultRenderMethod());
    EXPECT_EQ(orvo::TEXREF::GetDefaultTexture(), defaults.GetDefaultTexture());

    // A second device: the first stops being current so that Create makes one.
    m_device->ResetDevice(0, 0);
    oxa::RefPtr<orvo::Device> second = orvo::Device::Create(nullptr, 320, 200, 1024, 768, false);
    ASSERT_NE(second.Get(), m_device.Get());
    EXPECT_EQ(defaults.GetUserCount(), 2u);
    const orvo::Effect* effect = defaults.GetDefaultEffectDefault();

    m_camera.Reset(); // it holds the first device
    m_device.Reset();
    EXPECT_EQ(defaults.GetUserCount(), 1u);
    EXPECT_TRUE(ClassesRegistered());
    EXPECT_EQ(defaults.GetDefaultEffectDefault(), effect);

    second.Reset();
    EXPECT_EQ(defaults.GetUserCount(), 0u);
    EXPECT_FALSE(ClassesRegistered());
    EXPECT_EQ(defaults.GetDefaultEffectDefault(), nullptr);
    EXPECT_EQ(defaults.GetDefaultRenderTask(), nullptr);
    EXPECT_EQ(Registry().GetDefaultRenderMethod(), nullptr);
    EXPECT_EQ(Registry().GetSlotCount(), 0u);
    EXPECT_EQ(orvo::TEXREF::GetDefaultTexture(), nullptr);
    EXPECT_EQ(orvo::CompilerFrontEndVersion1::GetDefaults(), nullptr);

    // A task made now has no effect to fall back on; a new device builds a
    // new set.
    const oxa::RefPtr<ScenePrimitive> primitive = ScenePrimitive::Make();
    const oxa::RefPtr<orvo::RenderTask> bare = orvo::RenderTask::Create(primitive.Get(), nullptr, nullptr);
    EXPECT_EQ(bare->GetEffect(), nullptr);
    CreateDevice();
    EXPECT_EQ(defaults.GetUserCount(), 1u);
    EXPECT_TRUE(ClassesRegistered());
    EXPECT_EQ(Registry().GetDefaultRenderMethod()->GetGroupIndex(), 0u);
}

TEST_F(DefaultResourcesTest, TheDefaultTextureIsAGreyFramedChecker)
{
    orvo::Texture* texture = Defaults().GetDefaultTexture();
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t depth = 0;
    texture->GetTextureDimensions(width, height, depth);
    EXPECT_EQ(width, 8u);
    EXPECT_EQ(height, 8u);
    EXPECT_EQ(texture->GetPixelFormat(), gfx_tools::PIXELFORMAT_ARGB_8888);

    texture->ModifyBegin(true);
    uint8_t* address = nullptr;
    uint32_t pitch = 0;
    uint32_t slicePitch = 0;
    texture->GetImageLODAddress(0, address, pitch, slicePitch);
    ASSERT_NE(address, nullptr);
    auto pixel = [&](uint32_t x, uint32_t y) { return reinterpret_cast<const uint32_t*>(address + y * pitch)[x]; };
    EXPECT_EQ(pixel(0, 0), 0xFF808080u);
    EXPECT_EQ(pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(1, 2), 0xFF000000u);
    EXPECT_EQ(pixel(6, 6), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(7, 3), 0xFF808080u);
    texture->ModifyEnd();
}

TEST_F(DefaultResourcesTest, TheDefaultEffectIsSemiTransparentByItsPrimitiveOrItsAlpha)
{
    orvo::EffectDefault* effect = Defaults().GetDefaultEffectDefault();
    const oxa::RefPtr<ScenePrimitive> primitive = ScenePrimitive::Make();
    const oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(primitive.Get(), nullptr, nullptr);
    EXPECT_EQ(task->GetEffect(), effect);

    const struct {
        orvo::Primitive::TransparentType kind;
        float alpha;
        bool semiTransparent;
    } cases[] = {
        {orvo::Primitive::TRANSPARENT_NONE, 0.5f, false},
        {orvo::Primitive::TRANSPARENT_BLENDED, 1.0f, true},
        {orvo::Primitive::TRANSPARENT_FROM_EFFECT, 1.0f, false},
        {orvo::Primitive::TRANSPARENT_FROM_EFFECT, 0.5f, true},
    };
    for (const auto& c : cases) {
        primitive->m_transparency = c.kind;
        effect->m_material.m_alpha.Set(c.alpha);
        EXPECT_EQ(effect->IsSemiTransparent(task.Get()), c.semiTransparent) << c.kind << " " << c.alpha;
    }
    effect->m_material.m_alpha.Set(1.0f);
}

TEST_F(DefaultResourcesTest, TheDefaultEffectRecordsOneLitPassWithAGreyStageAndAlphaBlending)
{
    orvo::RenderTask* task = MakeTask(3, 4);
    task->Compile();
    const orvo::CommandList* list = task->GetCommandList();
    ASSERT_NE(list, nullptr);
    const orvo_api::CommandVertexShader* vertex = nullptr;
    const orvo_api::CommandStage* stage = nullptr;
    const orvo_api::CommandRender* render = nullptr;
    int stages = 0;
    int renders = 0;
    for (std::size_t i = 0; i < list->GetCommandCount(); ++i) {
        orvo::Command* command = list->GetCommand(i);
        if (auto* v = dynamic_cast<orvo::CommandVertexShader*>(command))
            vertex = v->GetVertexShader();
        if (auto* st = dynamic_cast<orvo::CommandStage*>(command)) {
            stage = st->GetStage();
            ++stages;
        }
        if (auto* r = dynamic_cast<orvo::CommandRender*>(command)) {
            render = r->GetRender();
            ++renders;
        }
    }
    ASSERT_NE(vertex, nullptr);
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(stages, 1);
    EXPECT_EQ(renders, 1);

    // The material: magenta emitted and diffuse light, black ambient light.
    using Vertex = orvo_api::CommandVertexShader;
    EXPECT_EQ(vertex->GetMaterialColor(Vertex::MATERIAL_EMISSIVE).GetValue(),
              oxa::ColorPacked(255, 0, 255, 255).GetValue());
    EXPECT_EQ(vertex->GetMaterialColor(Vertex::MATERIAL_AMBIENT).GetValue(), oxa::ColorPacked(0, 0, 0, 255).GetValue());
    EXPECT_EQ(vertex->GetMaterialColor(Vertex::MATERIAL_DIFFUSE).GetValue(),
              oxa::ColorPacked(255, 0, 255, 255).GetValue());
    EXPECT_EQ(vertex->GetWorldMatrix().m[3], 3.0f);
    // The stage selects the constant colour, an opaque mid grey.
    EXPECT_EQ(vertex->GetConstantColor().GetValue(), oxa::ColorPacked(0x7F, 0x7F, 0x7F, 0xFF).GetValue());
    EXPECT_EQ(stage->GetColorOp(), orvo::TEXTUREOP_SELECTARG1);
    EXPECT_EQ(stage->GetAlphaOp(), orvo::TEXTUREOP_SELECTARG1);
    EXPECT_EQ(stage->GetColorArg(1), orvo::TEXTUREARGUMENT_CONSTANT);
    EXPECT_EQ(stage->GetAlphaArg(1), orvo::TEXTUREARGUMENT_CONSTANT);
    EXPECT_EQ(render->GetOutputBlendSrc(), orvo::OUTPUTBLENDARG_SRCALPHA);
    EXPECT_EQ(render->GetOutputBlendOp(), orvo::OUTPUTBLENDOP_ADD);
    EXPECT_EQ(render->GetOutputBlendDst(), orvo::OUTPUTBLENDARG_INVSRCALPHA);

    Log().TakeCalls();
    task->Render();
    EXPECT_EQ(Log().TakeCalls(), (Calls{"CommandVertexShader::Execute 3 4 0", "CommandStage::Execute 0 0 0",
                                        "CommandRender::Execute back 1"}));
}

TEST_F(DefaultResourcesTest, TheDefaultEffectHasOnePassOnly)
{
    orvo::RenderTask* task = MakeTask(3, 4);
    orvo::CompilerFrontEndVersion1* compiler = orvo::CompilerFrontEndVersion1::GetCompilerInstance();
    EXPECT_EQ(Defaults().GetDefaultEffectDefault()->DefineEffect(task, 1), orvo::Effect::RESULT_USE_DEFAULT);
    EXPECT_EQ(compiler->GetLastPassKind(), 0);
}

} // namespace
} // namespace orvo_test
