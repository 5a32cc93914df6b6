// One water frame drawn into a slice's dynamic texture on the OpenGL back
// end (llvmpipe), while the engine runs: the pixels the texture uploads are
// those the kernels write into memory with the same tables, and the water
// moved.

#include "../engine/EngineFixture.h"
#include "DriverThreads.h"
#include "TexturePixels.h"
#include "CameraPlanes.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/OffsetProviderTextureAligned.h>
#include <ozm_tavik/WaterFace.h>
#include <ozm_tavik/WaterRaster.h>

#include <orvo/Texture.h>

#include <base/Frustum.h>

#include <vector>

namespace tavik_test {
namespace {

constexpr uint32_t kSize = 64;

class WaterFrameUploadTest : public EngineTest {
protected:
    static oxa::RefPtr<orvo::Texture> Picture(orvo::AccessPermissions access)
    {
        oxa::RefPtr<orvo::Texture> texture(orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, kSize, kSize, 1,
                                                                 1, access, nullptr));
        return texture;
    }

    void DrawWaterFrame()
    {
        // A picture of stripes: every row and column its own colour.
        oxa::RefPtr<orvo::Texture> source = Picture(orvo::ACCESS_DEFAULT);
        source->ModifyBegin(false);
        uint8_t* address = nullptr;
        uint32_t pitch = 0;
        uint32_t slicePitch = 0;
        source->GetImageLODAddress(0, address, pitch, slicePitch);
        ASSERT_NE(address, nullptr);
        for (uint32_t y = 0; y < kSize; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(address + static_cast<size_t>(y) * pitch);
            for (uint32_t x = 0; x < kSize; ++x)
                row[x] = 0xFF000000u | (x * 4u) << 16 | (y * 4u) << 8 | ((x ^ y) & 0xFFu);
        }
        source->ModifyEnd();
        // The slice's dynamic texture, as the texture box makes it.
        oxa::RefPtr<orvo::Texture> destination = Picture(4);

        // The bottom face all water (limit 5), one slice of one region.
        std::vector<uint8_t> mask(kSize * kSize, 0x45);
        tavik::WaterFace face;
        face.Type(tavik::FACE_BOTTOM);
        face.SetSlicing(1, 1);
        ASSERT_TRUE(face.CompileFromRasterData(mask.data(), kSize, kSize, kSize, kSize));
        tavik::CubeRaster cube;
        face.Init(100.0f, &cube);
        tavik::WaterSlice* slice = face.GetSlice(0, 0);
        ASSERT_NE(slice, nullptr);
        slice->SetSourceTexture(source.Get());
        slice->SetDestinationTexture(destination.Get());

        tavik::TextureAlignedOffsetProvider waves;
        waves.SetUsed(true);
        waves.Amplitude(3.0f);
        waves.Frequency(4.0f);
        waves.Init(100.0f, kSize);
        waves.UpdateBegin();
        waves.Delta(250);
        ASSERT_TRUE(waves.Update(&face));

        // Looking straight down at the bottom face.
        oxa::Frustum planes = CameraPlanesLooking(oxa::Vector3(0.0f, 0.001f, -1.0f));
        slice->Draw(&waves, face.GetFaceRaster(), planes);

        // The same region drawn into memory with the same tables.
        std::vector<uint32_t> expected(kSize * kSize);
        tavik::FaceRaster* raster = face.GetFaceRaster();
        raster->SetDestination(reinterpret_cast<uint8_t*>(expected.data()), kSize * 4u);
        for (auto region = slice->RegionBegin(); region != slice->RegionEnd(); ++region)
            waves.Update(region->get(), raster);
        raster->SetDestination(nullptr, 0);
        waves.UpdateEnd();

        // The pixels the texture hands to the device when it is unlocked.
        EXPECT_TRUE(ReadTexturePixels(*destination, kSize, kSize, m_Pixels));
        m_Expected = expected;
        m_Source.assign(raster->Row(0), raster->Row(0) + kSize * kSize);
        face.DeInit();
    }

    std::vector<uint32_t> m_Pixels;
    std::vector<uint32_t> m_Expected;
    std::vector<uint32_t> m_Source;
};

TEST_F(WaterFrameUploadTest, TheDrawnWaterIsWhatTheTextureUploads)
{
    TAVIK_SKIP_UNDER_LEAK_CHECKER();
    OnFrame(0, [&](uint32_t, uint32_t frame) {
        if (frame != 1)
            return;
        DrawWaterFrame();
        Engine().Exit();
    });
    TestApplication application;
    application.SetRunning(true);
    ASSERT_TRUE(application.NativeOnRun());

    ASSERT_EQ(m_Pixels.size(), size_t{kSize * kSize});
    ASSERT_EQ(m_Expected.size(), m_Pixels.size());
    uint32_t moved = 0;
    for (uint32_t i = 0; i < m_Pixels.size(); ++i) {
        ASSERT_EQ(m_Expected[i], m_Pixels[i]) << "pixel " << i % kSize << ", " << i / kSize;
        moved += m_Pixels[i] != m_Source[i] ? 1u : 0u;
    }
    EXPECT_GT(moved, kSize * kSize / 4);
}

} // namespace
} // namespace tavik_test
