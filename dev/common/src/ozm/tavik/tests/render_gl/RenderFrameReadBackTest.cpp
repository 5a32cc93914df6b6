// One frame of the game program drawn by the render module on llvmpipe and
// read back: a panel wall in front of the camera fills the letter-boxed wide
// viewport with the default effect's magenta, the bands above and below keep
// the frame's black.

#include "../engine/EngineFixture.h"

#include <ozm_tavik/Node.h>
#include <ozm_tavik/OrvoModuleBase.h>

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

#include <cstring>

namespace tavik_test {
namespace {

class RenderFrameReadBackTest : public EngineTest {
protected:
    // A two-sided quad 5 units ahead, 100 units wide and high.
    static oxa::RefPtr<nevra::Node> MakeWall()
    {
        const oxa::Vector3 corners[] = {{-50, 5, -50}, {50, 5, -50}, {50, 5, 50}, {-50, 5, 50}};
        const uint16_t indices[] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
        oxa::RefPtr<orvo::IndexedTriangleList> wall = orvo::IndexedTriangleList::Create();
        wall->SetArrayVertexPos(oxa::RefPtr<orvo::ArrayVertexPos>(orvo::ArrayVertexPos::Create(4, corners)).Get());
        wall->SetArrayVertexIndex(
            oxa::RefPtr<orvo::ArrayVertexIndex>(orvo::ArrayVertexIndex::Create(12, indices)).Get());
        oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(wall.Get(), nullptr, nullptr);
        nevra::GeometricInstanceLOD* lod = nevra::GeometricInstanceLOD::Create();
        lod->AddRenderTask(task.Get(), new oxa::BoundingSphere(oxa::Vector3(0, 5, 0), 75.0f));
        nevra::GeometricInstance* instance = nevra::GeometricInstance::Create();
        instance->AddLOD(lod);
        oxa::RefPtr<nevra::Node> node = nevra::Node::Create();
        node->SetObject(instance);
        return node;
    }

    // The back buffer as the scene left it, before the cursor and console.
    void ReadBack()
    {
        orvo::Device* device = tavik::OrvoModuleBase::GetSingletonInstance()->GetDevice();
        oxa::RefPtr<orvo::Texture> copy = device->CopyBackBufferToTexture(false, nullptr, true, 0, 0);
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
        m_Pixels.assign(height, std::vector<uint32_t>(width));
        for (uint32_t y = 0; y < height; ++y)
            std::memcpy(m_Pixels[y].data(), address + static_cast<size_t>(y) * pitch, width * 4u);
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

TEST_F(RenderFrameReadBackTest, APanelFillsTheWideViewportBetweenTheBlackBands)
{
    tavik::Node description;
    oxa::RefPtr<nevra::Node> wall = MakeWall();
    OnFrame(0, [&](uint32_t, uint32_t frame) {
        if (frame != 1)
            return;
        description.AddChildToLayer(0, tavik::Node::LAYER_NODE_PANEL, wall.Get());
        description.Activate();
        tavik::OrvoModuleBase::GetSingletonInstance()->m_SignalBeforeCursor.Connect(m_BeforeCursor);
        Engine().Exit();
    });
    TestApplication application;
    application.SetRunning(true);
    ASSERT_TRUE(application.NativeOnRun());
    description.Deactivate();

    ASSERT_EQ(m_Width, 800u);
    ASSERT_EQ(m_Height, 600u);
    // The wide viewport covers 0.175 to 0.925 of the height: 105 to 555.
    for (uint32_t x : {10u, 400u, 790u}) {
        EXPECT_EQ(Rgb(x, 300), 0xFF00FFu) << x;
        EXPECT_EQ(Rgb(x, 120), 0xFF00FFu) << x;
        EXPECT_EQ(Rgb(x, 540), 0xFF00FFu) << x;
        EXPECT_EQ(Rgb(x, 20), 0u) << x;
        EXPECT_EQ(Rgb(x, 580), 0u) << x;
    }
}

} // namespace
} // namespace tavik_test
