// One frame of the game program drawn by the render module on llvmpipe and
// read back. With an after effect enabled the scene goes, through the full
// camera, into the chain's first target, which is read back once the frame
// is past its after effects.

#include "../engine/EngineFixture.h"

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

class RenderFrameReadBackTest : public EngineTest {
protected:
    // A two-sided quad `distance` ahead, far wider and higher than the view,
    // of one emitted colour.
    static oxa::RefPtr<nevra::Node> MakeWall(float distance, const oxa::ColorPacked& color)
    {
        const oxa::Vector3 corners[] = {
            {-50, distance, -50}, {50, distance, -50}, {50, distance, 50}, {-50, distance, 50}};
        const uint16_t indices[] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        oxa::RefPtr<orvo::IndexedTriangleList> wall = orvo::IndexedTriangleList::Create();
        wall->SetArrayVertexPos(oxa::RefPtr<orvo::ArrayVertexPos>(orvo::ArrayVertexPos::Create(4, corners)).Get());
        wall->SetArrayVertexIndex(
            oxa::RefPtr<orvo::ArrayVertexIndex>(orvo::ArrayVertexIndex::Create(12, indices)).Get());
        // Lit without lights: the emitted colour alone.
        oxa::RefPtr<ozm_shaderlib::Effect_0Tex> effect =
            static_cast<ozm_shaderlib::Effect_0Tex*>(ozm_shaderlib::Effect_0Tex::Create());
        effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
        effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
        effect->m_material.m_emitted.Set(color);
        effect->m_material.m_ambient.Set(oxa::ColorPacked(0x00, 0x00, 0x00, 0xFF));
        effect->m_material.m_diffuse.Set(oxa::ColorPacked(0x00, 0x00, 0x00, 0xFF));
        oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(wall.Get(), effect.Get(), nullptr);
        nevra::GeometricInstanceLOD* lod = nevra::GeometricInstanceLOD::Create();
        lod->AddRenderTask(task.Get(), new oxa::BoundingSphere(oxa::Vector3(0, distance, 0), 75.0f));
        nevra::GeometricInstance* instance = nevra::GeometricInstance::Create();
        instance->AddLOD(lod);
        oxa::RefPtr<nevra::Node> node = nevra::Node::Create();
        node->SetObject(instance);
        return node;
    }

    // The scene as the frame drew it into the after effects' first target.
    void ReadBack()
    {
        orvo::Texture* target = tavik::AfterEffectManager::GetSingletonInstance()->GetInitialRenderTarget();
        ASSERT_NE(target, nullptr);
        oxa::RefPtr<orvo::Texture> copy = target->CreateModifiableTexture(nullptr);
        ASSERT_NE(copy, nullptr);
        uint16_t width = 0, height = 0, depth = 0;
        copy->GetRequestedTextureDimensions(width, height, depth);
        m_Width = width;
        m_Height = height;
        copy->ModifyBegin(true);
        uint8_t* address = nullptr;
        uint32_t pitch = 0;
        uint32_t slicePitch = 0;
        copy->GetImageLODAddress(0, address, pitch, slicePitch);
        ASSERT_NE(address, nullptr);
        ASSERT_GT(pitch, 0u);
        // Only what the copy holds: its rows and their pitch bound the read.
        const uint32_t rows = std::min<uint32_t>(height, copy->GetSizeOfLODInBytes(0) / pitch);
        const uint32_t columns = std::min<uint32_t>(width, pitch / 4u);
        m_Pixels.assign(height, std::vector<uint32_t>(width));
        for (uint32_t y = 0; y < rows; ++y)
            std::memcpy(m_Pixels[y].data(), address + static_cast<size_t>(y) * pitch, columns * 4u);
        copy->ModifyEnd();
    }
    uint32_t Rgb(uint32_t x, uint32_t y) const { return m_Pixels[y][x] & 0x00FFFFFFu; }

    void OnBeforeCursor() { ReadBack(); }

    oxa::DescArg0<void>::FunctionMember<RenderFrameReadBackTest> m_BeforeCursor{
        this, &RenderFrameReadBackTest::OnBeforeCursor};
    std::vector<std::vector<uint32_t>> m_Pixels;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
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
        tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstance();
        module->GetAmuletEffect().Enable(true);
        module->m_SignalBeforeCursor.Connect(m_BeforeCursor);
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
