/*
 * Follows a picture from the decoder into the texture of a Video: format and clearing, locking,
 * copying, and which frames are copied as time passes. A scripted source plays the decoder and
 * records in m_Last what was decoded and copied, while Pixel reads the texture back. Opening the
 * codec, directly or through Initialize, creates the texture, so the tests read it only
 * afterwards. Alpha and monochrome are set before opening, as the format follows from them.
 */
#include <ozm_tavik_test/FunctionSlot.h>
#include "ScriptedVideoSource.h"

#include <orvo_shader_test/ShaderFixture.h>

#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>
#include <ozm_tavik/VideoTexture.h>

#include <orvo/Texture.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Video textures over the recording back end, fed by the scripted decoder
// (8 x 4 pictures).
class VideoTextureTest : public orvo_shader_test::ShaderFixture {
protected:
    void SetUp() override
    {
        ShaderFixture::SetUp();
        tavik::VideoSource::Install(&m_Source);
        m_Video.SetName("clip");
    }
    // m_Video is a member and outlives this method, so its codec is closed by hand while the
    // source and the graphics fixture still exist.
    void TearDown() override
    {
        m_Video.Codec().Close();
        tavik::VideoSource::Install(nullptr);
        tavik::VideoManager::DestroySingletonInstance();
        ShaderFixture::TearDown();
    }
    // Needs an open codec, as the texture is used unchecked. The pitch counts bytes, so a texel
    // lies at y * pitch plus x times its size: one byte for luminance, four otherwise. The bits
    // are read before ModifyEnd, which ends the access to them.
    uint32_t Pixel(uint32_t x, uint32_t y)
    {
        orvo::Texture* texture = m_Video.Texture()->Texture()->Get();
        uint8_t* bits = nullptr;
        uint32_t pitch = 0, slice = 0;
        texture->ModifyBegin(true);
        texture->GetImageLODAddress(0, bits, pitch, slice);
        uint32_t value = 0;
        if (texture->GetNumberOfBitsPerPixel() == 8)
            value = bits[y * pitch + x];
        else
            std::memcpy(&value, bits + y * pitch + x * 4, 4);
        texture->ModifyEnd();
        return value;
    }

    tavik_test::ScriptedSource m_Source;
    tavik::Video m_Video;
};

TEST_F(VideoTextureTest, FormatsFollowTheVideoAndStartCleared)
{
    struct Case {
        bool alpha, monochrome;
        gfx_tools::EnumPixelFormat format;
        bool opaqueFill;
        uint32_t cleared;
    };
    const Case cases[] = {
        {false, false, gfx_tools::PIXELFORMAT_ARGB_8888, true, 0xff000000u},
        {true, false, gfx_tools::PIXELFORMAT_ARGB_8888, false, 0u},
        // Alpha wins over monochrome.
        {true, true, gfx_tools::PIXELFORMAT_ARGB_8888, false, 0u},
        {false, true, gfx_tools::PIXELFORMAT_L_8, false, 0u},
    };
    for (const Case& c : cases) {
        m_Video.Alpha(c.alpha);
        m_Video.Monochrome(c.monochrome);
        m_Video.Codec().Open(&m_Video);
        ASSERT_NE(m_Video.Texture(), nullptr);
        tavik::TextureResource* resource = m_Video.Texture()->Texture();
        ASSERT_NE(resource, nullptr);
        EXPECT_STREQ(resource->GetName(), "clip");
        EXPECT_EQ(resource->Get()->GetRequestedPixelFormat(), c.format);
        EXPECT_EQ(m_Video.Texture()->Description().m_OpaqueFill, c.opaqueFill);
        // Texel (7, 3) is the last of the 8 x 4 picture, so the clearing has to reach the far
        // corner.
        EXPECT_EQ(Pixel(7, 3), c.cleared);
        m_Video.Codec().Close();
    }
}

TEST_F(VideoTextureTest, LockTwiceLocksOnce)
{
    m_Video.Codec().Open(&m_Video);
    tavik::VideoTexture& texture = *m_Video.Texture();
    tavik::TextureDesc desc;
    texture.Lock(desc);
    ASSERT_TRUE(texture.TextureLocked());
    EXPECT_NE(desc.m_Bits, nullptr);
    // A row of 8 texels at 4 bytes takes 32 bytes; the pitch may be larger.
    EXPECT_GE(desc.m_Pitch, 32u);
    tavik::TextureDesc second;
    // The odd pitch marks the descriptor: a second lock must leave it untouched, and a single
    // Unlock is then enough.
    second.m_Pitch = 1234;
    texture.Lock(second);
    EXPECT_EQ(second.m_Pitch, 1234u);
    EXPECT_EQ(second.m_Bits, nullptr);
    texture.Unlock();
    EXPECT_FALSE(texture.TextureLocked());
    EXPECT_FALSE(texture.Texture()->Get()->IsModifying());
}

TEST_F(VideoTextureTest, BlitsCopyThePictureInItsFormat)
{
    struct Case {
        bool alpha, monochrome;
        uint32_t copyType;
        uint32_t pixel;
    };
    const Case cases[] = {
        // Opaque filled over the decoder's open alpha byte.
        {false, false, 0x80000003u, 0xff102003u},
        {true, false, 0x80000005u, 0x80102003u},
        // The luminance plane's byte at (5, 2).
        {false, true, 0u, 5u + 32u},
    };
    for (const Case& c : cases) {
        m_Video.Alpha(c.alpha);
        m_Video.Monochrome(c.monochrome);
        m_Video.Codec().Open(&m_Video);
        // The scripted colour pixels carry the frame number in their lowest byte, hence the 03
        // that ends both expected values.
        m_Video.Codec().Goto(3);
        m_Video.Codec().DoFrame();
        m_Video.Codec().Blit(false);
        EXPECT_EQ(m_Source.m_Last->m_CopyType, c.copyType);
        EXPECT_EQ(Pixel(5, 2), c.pixel);
        EXPECT_FALSE(m_Video.Texture()->TextureLocked());
        m_Video.Codec().Close();
    }
}

TEST_F(VideoTextureTest, StepsCopyOnlyTheLastFrameTheyCoverOrEveryOtherOnRequest)
{
    m_Video.Initialize();
    m_Video.FrameRate(25.0f);
    m_Video.Play();
    m_Video.DoFrameFunc(0, 1);
    // At 25 frames a second a picture lasts 40 ms, so 120 ms cover three. The second argument
    // counts the calls, not the pictures.
    m_Video.DoFrameFunc(120, 2); // decodes 2 to 4, copies 4
    EXPECT_EQ(m_Source.m_Last->m_Pictures, (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(m_Source.m_Last->m_Copies, (std::vector<uint32_t>{1, 4}));

    // Odd frames only, and the last two.
    m_Video.DropEveryOtherFrame(true);
    m_Source.m_Last->m_Copies.clear();
    // Six steps of 40 ms lead from picture 5 to 10. Pictures 6 and 8 are skipped, but 10 is copied
    // although it is even, as it ends the video.
    for (uint32_t frame = 3; frame <= 8; ++frame)
        m_Video.DoFrameFunc(40, frame);
    EXPECT_EQ(m_Source.m_Last->m_Copies, (std::vector<uint32_t>{5, 7, 9, 10}));
    EXPECT_FALSE(m_Video.Playing());
}

TEST_F(VideoTextureTest, OutOfViewStepsDecodeWithoutCopyingUntilTheEnd)
{
    m_Video.Initialize();
    m_Video.FrameRate(25.0f);
    m_Video.FrustumState(0); // partial: decode without the upload
    ASSERT_EQ(m_Video.Decompressiontype(), 1u);
    m_Video.Play();
    // The first step passes no time and decodes picture 1; nine steps of 40 ms then lead to 10.
    for (uint32_t frame = 1; frame <= 10; ++frame)
        m_Video.DoFrameFunc(frame == 1 ? 0 : 40, frame);
    EXPECT_EQ(m_Source.m_Last->m_Pictures.size(), 10u);
    EXPECT_EQ(m_Source.m_Last->m_Copies, (std::vector<uint32_t>{9, 10}));
}

// A damaged stretch of the file: the player sees the last picture that
// decoded, and the log names the file once, however often the stretch plays.
TEST_F(VideoTextureTest, FramesThatFailKeepTheLastPictureAndAreReportedOnce)
{
    m_Video.FileName("clips/lantern.bik");
    m_Video.Initialize();
    // Set after Initialize, which opens the codec and so makes the decoder that m_Last points to.
    m_Source.m_Last->m_Failing = {3, 4};
    m_Video.FrameRate(25.0f);
    m_Video.Loop(true);
    m_Video.Play();
    oxa::test::DebuggerCapture capture;
    std::vector<uint32_t> shown;
    for (uint32_t step = 1; step <= 2 * 10; ++step) {
        m_Video.DoFrameFunc(step == 1 ? 0 : 40, step);
        // In step 12 frame 2 is passed over without a copy and frame 3 fails, so picture 1 stays
        // where the first round showed 2.
        shown.push_back(Pixel(0, 0) & 0xff);
    }
    // After the loop's return to 1, one step covers frames 2 and 3.
    EXPECT_EQ(shown, (std::vector<uint32_t>{1, 2, 2, 2, 5, 6, 7, 8, 9, 10, 1, 1, 1, 5, 6, 7, 8, 9, 10, 1}));
    // Frame 4 fails too, and the loop meets frame 3 again, yet one message is all that may appear.
    EXPECT_EQ(capture.MessageCount(), 1u);
    EXPECT_TRUE(capture.Contains("The Video (clips/lantern.bik) cannot decode its frame 3.\nReason: scripted damage"));
}

TEST_F(VideoTextureTest, DoOneFrameShowsTheCurrentFrameAtOnce)
{
    m_Video.Initialize();
    m_Video.Codec().Goto(6);
    uint32_t shown = 0;
    tavik_test::FunctionSlot<tavik::Resource*, uint32_t> slot([&](tavik::Resource*, uint32_t frame) { shown = frame; });
    m_Video.VideoFrameChangeSignal.Connect(slot);
    // Without any Play, this call alone copies frame 6 and signals its number.
    m_Video.DoOneFrame();
    EXPECT_EQ(shown, 6u);
    EXPECT_EQ(m_Source.m_Last->m_Copies, (std::vector<uint32_t>{6}));
    EXPECT_EQ(Pixel(0, 0), 0xff102006u);
}

} // namespace
