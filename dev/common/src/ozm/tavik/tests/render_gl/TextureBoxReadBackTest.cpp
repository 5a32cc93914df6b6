// A texture box of the game program drawn by the render module on llvmpipe
// and read back: its bundle, slice picture included, is written at test time
// and the box is loaded once the device exists.

#include "ReadBackFixture.h"

#include "../texturebox/TextureBoxRecord.h"

#include <ozm_tavik/LayerExtractResource.h>
#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/TextureBoxRenderer.h>

#include <ozm_base/BigFileBuilder.h>
#include <orvo_tools/TextureLoading.h>

#include <orvo/Texture.h>

#include <loaders/ImageCreator.h>
#include <loaders/ImageLoader.h>

#include <test_support/TempFolder.h>

#include <memory>
#include <string>

namespace tavik_test {
namespace {

using tavik_texturebox_test::BoxRecord;

class TextureBoxReadBackTest : public FrameReadBackTest {
protected:
    static constexpr uint16_t kSize = 8;

    // A PNG picture of one opaque colour (ARGB).
    static std::string SolidPng(uint32_t argb)
    {
        oxa::RefPtr<orvo::Texture> texture(
            orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, kSize, kSize, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->ModifyBegin(false);
        texture->GetImageLODAddress(0, address, pitch, slicePitch);
        for (uint32_t y = 0; address && y < kSize; ++y)
            std::fill_n(reinterpret_cast<uint32_t*>(address + size_t(y) * pitch), kSize, argb);
        texture->ModifyEnd();
        oxa::RefPtr<gfx_tools::ImageLoader> loader(gfx_tools::ImageCreator::CreateLoader("png"));
        orvo_tools::FillImageLoader(texture.Get(), loader.Get(), 95, nullptr, nullptr, nullptr);
        void* data = nullptr;
        uint32_t size = 0;
        loader->GetBuffer(0, data, size);
        const char* bytes = static_cast<const char*>(data);
        return bytes ? std::string(bytes, bytes + size) : std::string();
    }

    // A box of layer 2 whose front face is one slice of `argb`.
    std::unique_ptr<tavik::TextureBox> LoadBox(uint32_t argb)
    {
        m_Folder.WriteText("stage/cube.dsc", "{cube_mapping front_slicing(1, 1)}\n");
        m_Folder.WriteText("stage/day/front_01_01.png", SolidPng(argb));
        ozm_base::BigFileBuilder::BuildFromDirectory("texturebox_readback", m_Folder.Native("stage/").c_str(), true,
                                                     m_Folder.Native("box.ozmb").c_str());
        BoxRecord record;
        record.bundle = m_Folder.Virtual("box.ozmb");
        record.components = {"day"};
        record.states = {{3, {"state_default", "1", "day"}}};
        return tavik_texturebox_test::ReadBoxRecord(record);
    }

    // The box goes while the device it drew with still exists.
    void OnRenderEnd()
    {
        if (tavik::TextureBoxRenderer* renderer = tavik::TextureBoxRenderer::Get()) {
            // Served as the frame started: the layer went through it.
            m_ImageServed = renderer->GetColorBuffer() != nullptr;
            renderer->UnRegisterLayerExtractResource(&m_Extract);
        }
        m_Box.reset();
    }

    oxa::test::TempFolder m_Folder{"texturebox-readback"};
    std::unique_ptr<tavik::TextureBox> m_Box;
    tavik::LayerExtractResource m_Extract;
    bool m_ImageServed = false;
    oxa::DescArg0<void>::FunctionMember<TextureBoxReadBackTest> m_RenderEnd{this,
                                                                            &TextureBoxReadBackTest::OnRenderEnd};
};

// The view looks along +y at the box's front face, which fills it: its
// slice's picture is what the frame shows, drawn straight or, while a
// layer-extract material needs the layer's colour image, drawn into that
// image and copied.
class TextureBoxReadBackPathTest : public TextureBoxReadBackTest, public testing::WithParamInterface<bool> {};

TEST_P(TextureBoxReadBackPathTest, TheLayersBoxShowsItsSlicePicture)
{
    TAVIK_SKIP_UNDER_LEAK_CHECKER();
    const bool throughImage = GetParam();
    bool registered = false;
    bool imageHeld = false;
    OnFrame(0, [&](uint32_t, uint32_t frame) {
        if (frame != 1)
            return;
        m_Box = LoadBox(0xFF00FF00u);
        if (!m_Box)
            return;
        m_Box->Activate();
        tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstance();
        tavik::TextureBoxRenderer* renderer = module->GetTBoxRenderer();
        registered = renderer->HasTextureBoxToRender(tavik::Node::LAYER_NODE_TEXTURE_BOX, 2);
        if (throughImage)
            renderer->RegisterLayerExtractResource(&m_Extract);
        imageHeld = renderer->HoldsColorBuffer();
        module->m_SignalRenderEnd.Connect(m_RenderEnd);
        ReadBackBeforeCursor();
        Engine().Exit();
    });
    TestApplication application;
    application.SetRunning(true);
    ASSERT_TRUE(application.NativeOnRun());
    EXPECT_TRUE(registered);
    EXPECT_EQ(imageHeld, throughImage);
    EXPECT_EQ(m_ImageServed, throughImage);
    EXPECT_FALSE(m_Box);

    ASSERT_GT(m_Width, 8u);
    ASSERT_GT(m_Height, 8u);
    EXPECT_EQ(Rgb(m_Width / 2, m_Height / 2), 0x00FF00u);
    EXPECT_EQ(Rgb(m_Width / 8, m_Height / 4), 0x00FF00u);
}

INSTANTIATE_TEST_SUITE_P(Paths, TextureBoxReadBackPathTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ThroughTheColourImage" : "Straight");
                         });

} // namespace
} // namespace tavik_test
