/*
 * Checks VideoCodec against a scripted decoder and VideoManager on its own. A Video owns the
 * codec, the codec opens the file through the installed VideoSource, and the scripted source
 * records the flags, the open count and the last handle for the tests to inspect. Settings such as
 * alpha or preload have to be set on the video before Open, because the open flags are taken from
 * them. Frames count from 1.
 */
#include "ScriptedVideoSource.h"

#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoCodec.h>
#include <ozm_tavik/VideoIO.h>
#include <ozm_tavik/VideoManager.h>
#include <ozm_tavik/VideoSource.h>
#include <ozm_tavik/VideoTexture.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using tavik_test::ScriptedHandle;
using tavik_test::ScriptedSource;

class VideoCodecTest : public testing::Test {
protected:
    void SetUp() override
    {
        tavik::VideoSource::Install(&m_Source);
        m_Video.FileName("clips/intro.bik");
    }
    void TearDown() override
    {
        // The codec is closed while the source that gave out its handle is still installed. The
        // manager goes last, since closing may still need it.
        m_Video.Codec().Close();
        tavik::VideoSource::Install(nullptr);
        tavik::VideoManager::DestroySingletonInstance();
    }

    // Declared before the video and so destroyed after it: the video's codec must not outlast its
    // decoder.
    ScriptedSource m_Source;
    tavik::Video m_Video;
};

TEST_F(VideoCodecTest, OpenReadsTheSummaryAndMakesATexture)
{
    m_Video.Datarate(123456);
    tavik::VideoCodec& codec = m_Video.Codec();
    codec.Open(&m_Video);
    ASSERT_TRUE(codec.IsOpened());
    // The first two flags are present in every open of these tests. The third belongs to a video
    // that is not preloaded.
    EXPECT_EQ(m_Source.m_Flags, 0x2000000u | 0x80000u | 0x200000u);
    EXPECT_EQ(m_Source.m_Last->m_Volume, 32768);
    EXPECT_EQ(codec.DataRate(), 123456u);
    EXPECT_EQ(codec.FileName(), "clips/intro.bik");
    EXPECT_EQ(codec.Length(), 10u);
    tavik::VideoCodec::Summary summary;
    codec.GetSummary(summary);
    EXPECT_EQ(summary.m_Width, 8u);
    EXPECT_EQ(summary.m_Height, 4u);
    EXPECT_NEAR(summary.m_FrameRate, 29.97f, 0.01f);
    ASSERT_NE(codec.Texture(), nullptr);
    // The texture and the video point at each other, and both links go with Close.
    EXPECT_EQ(codec.Texture()->GetVideo(), &m_Video);
    EXPECT_EQ(m_Video.Texture(), codec.Texture());

    // A second open changes nothing.
    codec.Open(&m_Video);
    EXPECT_EQ(m_Source.m_Opens, 1u);
    codec.Close();
    EXPECT_FALSE(codec.IsOpened());
    EXPECT_EQ(codec.Texture(), nullptr);
}

TEST_F(VideoCodecTest, FlagsFollowTheVideo)
{
    struct Case {
        bool preload, alpha, monochrome;
        uint32_t flags, surface;
    };
    // Preload swaps 0x200000 for 0x2000. With alpha and monochrome both set, alpha wins: 0x100000
    // appears, 0x20000 does not, and the surface is 5. Monochrome takes effect in the last case,
    // where it stands alone.
    const Case cases[] = {
        {true, false, false, 0x2000u, 3u},
        {false, true, true, 0x200000u | 0x100000u, 5u},
        {false, false, true, 0x200000u | 0x20000u, 0x20000u},
    };
    for (const Case& c : cases) {
        tavik::Video video;
        video.Preload(c.preload);
        video.Alpha(c.alpha);
        video.Monochrome(c.monochrome);
        video.Codec().Open(&video);
        // 0x2080000 is 0x2000000 | 0x80000, the two flags common to all the cases.
        EXPECT_EQ(m_Source.m_Flags, c.flags | 0x2080000u);
        EXPECT_EQ(video.Codec().SurfaceType(), c.surface);
        video.Codec().Close();
    }
}

TEST_F(VideoCodecTest, FramesAndKeyframes)
{
    tavik::VideoCodec& codec = m_Video.Codec();
    codec.Open(&m_Video);
    ASSERT_TRUE(codec.IsOpened());
    ScriptedHandle& handle = *m_Source.m_Last;
    EXPECT_EQ(codec.CurrentFrame(), 1u);
    EXPECT_TRUE(codec.IsKeyframe());
    // NextFrame moves the position and DoFrame decodes what is there, so the handle reports frame
    // 2 only after both.
    codec.NextFrame();
    codec.DoFrame();
    EXPECT_EQ(handle.m_Decoded, 2u);
    EXPECT_FALSE(codec.IsKeyframe());
    codec.GotoNextKF();
    EXPECT_EQ(codec.CurrentFrame(), 5u);
    codec.Goto(7);
    codec.GotoPrevKF();
    EXPECT_EQ(codec.CurrentFrame(), 5u);
    // Keyframes 1, 5 and 9 of 10 frames.
    EXPECT_EQ(codec.NextKeyframe(1), 5);
    EXPECT_EQ(codec.NextKeyframe(4), 5);
    EXPECT_EQ(codec.NextKeyframe(9), -1);
    EXPECT_EQ(codec.PrevKeyframe(7), 5);
    EXPECT_EQ(codec.PrevKeyframe(5), 1);
    // Simulating turns the picture off in the decoder, and ending it turns the picture on again.
    codec.Simulate(true);
    EXPECT_EQ(handle.m_VideoOn, 0);
    codec.Simulate(false);
    EXPECT_EQ(handle.m_VideoOn, 1);
}

TEST_F(VideoCodecTest, AlphaReadsFromTheBottomRow)
{
    m_Video.Alpha(true);
    tavik::VideoCodec& codec = m_Video.Codec();
    codec.Open(&m_Video);
    uint8_t alpha = 0;
    // The video is 8 by 4 and v runs upwards. (0, 0) reads 3 * 16, the first column of the last
    // stored row; (1, 1) reads 7, the last column of the first row. A coordinate of exactly 1 has
    // to stay on the last pixel and not step past it.
    ASSERT_TRUE(codec.GetAlpha(alpha, 0.0f, 0.0f));
    EXPECT_EQ(alpha, 3 * 16);
    ASSERT_TRUE(codec.GetAlpha(alpha, 1.0f, 1.0f));
    EXPECT_EQ(alpha, 7);
    // A value no pixel check here expects: a refused read must leave the output untouched.
    alpha = 99;
    EXPECT_FALSE(codec.GetAlpha(alpha, -0.5f, 0.5f));
    EXPECT_FALSE(codec.GetAlpha(alpha, 0.5f, 1.5f));
    EXPECT_EQ(alpha, 99);
    // The setting is read at each call, so switching it off ends the reads although the codec
    // stays open.
    m_Video.Alpha(false);
    EXPECT_FALSE(codec.GetAlpha(alpha, 0.5f, 0.5f));
}

TEST_F(VideoCodecTest, AFailedOpenIsReportedAndReadsAsOneFrame)
{
    struct Case {
        bool install, fail;
        const char* reason;
    };
    // The first case has a decoder that refuses the file, the second has none installed. Both use
    // the same codec, so a failed open must leave it able to try again and report the new reason.
    const Case cases[] = {{true, true, "Reason: scripted failure"}, {false, false, "Reason: no video decoder"}};
    for (const Case& c : cases) {
        tavik::VideoSource::Install(c.install ? &m_Source : nullptr);
        m_Source.m_Fail = c.fail;
        oxa::test::DebuggerCapture capture;
        tavik::VideoCodec& codec = m_Video.Codec();
        codec.Open(&m_Video);
        EXPECT_FALSE(codec.IsOpened());
        EXPECT_TRUE(capture.Contains("CRITICAL ERROR in VideoCodec::Open\nThe Video (clips/intro.bik) Failed to Open."));
        EXPECT_TRUE(capture.Contains(c.reason));
        EXPECT_EQ(codec.Length(), 1u);
        EXPECT_EQ(codec.CurrentFrame(), 1u);
        tavik::VideoCodec::Summary summary;
        // A failed codec has no summary to give and must leave the caller's fields as they are.
        summary.m_Width = 77;
        codec.GetSummary(summary);
        EXPECT_EQ(summary.m_Width, 77u);
        EXPECT_EQ(codec.Texture(), nullptr);
        // Neither call may touch the missing handle; the test passes by getting through them.
        codec.DoFrame();
        codec.Goto(3);
    }
}

TEST_F(VideoCodecTest, AnInputWithoutItsRequestFailsTheOpen)
{
    // The source now needs an input for the file, and the path does not exist. The open has to
    // fail without leaving an entry in the manager.
    m_Source.m_UseInput = true;
    m_Video.FileName("/no/such/folder/clip.bik");
    oxa::test::DebuggerCapture capture;
    m_Video.Codec().Open(&m_Video);
    EXPECT_FALSE(m_Video.Codec().IsOpened());
    EXPECT_EQ(tavik::VideoManager::Instance().Count(), 0u);
}

TEST(VideoManagerTest, PairsVideosWithRequestsBothWays)
{
    tavik::VideoManager& manager = tavik::VideoManager::Instance();
    tavik::Video first;
    tavik::Video second;
    // Made-up addresses: the pairs are compared by pointer, and nothing may dereference these two.
    auto* a = reinterpret_cast<oxa::StreamingRequest*>(0x1000);
    auto* b = reinterpret_cast<oxa::StreamingRequest*>(0x2000);
    manager.Add(&first, a);
    manager.Add(&second, b);
    // A pair with either half null is ignored, so the two pairs above stay as they were.
    manager.Add(nullptr, b);
    manager.Add(&first, nullptr);
    EXPECT_EQ(manager.Request(&first), a);
    EXPECT_EQ(manager.Video(b), &second);
    // Neither video sets a data rate, so each counts with the default one.
    EXPECT_EQ(manager.TotalDatarate(), 2u * tavik::VideoCodec::kDefaultDataRate);
    // A pair can be removed from either side, by its request or by its video, and both lookups
    // then give null.
    manager.Remove(a);
    EXPECT_EQ(manager.Request(&first), nullptr);
    manager.Remove(&second);
    EXPECT_EQ(manager.FindVideo(b), nullptr);
    EXPECT_EQ(manager.Count(), 0u);
    tavik::VideoManager::DestroySingletonInstance();
}

} // namespace
