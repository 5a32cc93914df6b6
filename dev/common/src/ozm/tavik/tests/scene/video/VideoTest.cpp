/*
 * Checks a Video on its own, with no decoder source installed and no codec opened: its pause, stop
 * and frustum signals, its answers while the codec is closed, and its class identity. The signal
 * tests attach a VideoListener, drive the video through its methods and compare the recorded
 * strings with the expected sequence, so a missing signal fails as much as a surplus one.
 */
#include <ozm_tavik/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down the pause, stop and frustum signals of one video in order.
class VideoListener {
public:
    // The slots call back through this object's address, so it must stay where it is once
    // connected. Each test declares it after the video, which makes it go first.
    explicit VideoListener(tavik::Video& video)
    {
        m_Pause.Set(this, &VideoListener::OnPause);
        m_Stop.Set(this, &VideoListener::OnStop);
        m_Frustum.Set(this, &VideoListener::OnFrustum);
        video.VideoPauseSignal.Connect(m_Pause);
        video.VideoStopSignal.Connect(m_Stop);
        video.VideoFrustumSignal.Connect(m_Frustum);
    }

    std::vector<std::string> m_Events;

private:
    void OnPause(tavik::Resource*, bool paused) { m_Events.push_back(paused ? "pause" : "unpause"); }
    void OnStop(tavik::Resource*) { m_Events.push_back("stop"); }
    void OnFrustum(tavik::Resource*, uint32_t state) { m_Events.push_back("frustum " + std::to_string(state)); }

    tavik::Video::VideoPausedSignal::Descriptor::FunctionMember<VideoListener> m_Pause;
    tavik::Video::VideoSignal::Descriptor::FunctionMember<VideoListener> m_Stop;
    tavik::Video::VideoFrameSignal::Descriptor::FunctionMember<VideoListener> m_Frustum;
};

TEST(VideoTest, PauseResumeAndStopSignalEachChangeOnce)
{
    tavik::Video video;
    VideoListener listener(video);

    video.Paused(true);
    video.Paused(true); // no change, no signal
    EXPECT_TRUE(video.Paused());
    video.Resume();
    video.Resume(); // not paused any more: nothing
    EXPECT_FALSE(video.Paused());
    video.Pause();
    video.Playing(true);
    video.Stop(); // unpauses first, then stops
    EXPECT_FALSE(video.Paused());
    EXPECT_FALSE(video.Playing());
    video.Stop(); // a stopped video still signals its stop

    const std::vector<std::string> expected{"pause", "unpause", "pause", "unpause", "stop", "stop"};
    EXPECT_EQ(listener.m_Events, expected);
}

TEST(VideoTest, FrustumStatesReachListenersOnlyOnceTheVideoIsReady)
{
    tavik::Video video;
    VideoListener listener(video);

    EXPECT_FALSE(video.AcceptsFrustumState());
    // Sent before the video is ready, state 2 is dropped and not kept for later: only state 1
    // shows up in the events.
    video.FrustumState(2);
    video.Initialized(true);
    EXPECT_TRUE(video.AcceptsFrustumState());
    video.FrustumState(1);

    const std::vector<std::string> expected{"frustum 1"};
    EXPECT_EQ(listener.m_Events, expected);
}

TEST(VideoTest, ClosedCodecHasNoPictureNorAlpha)
{
    tavik::Video video;
    EXPECT_FALSE(video.Codec().IsOpened());
    EXPECT_EQ(video.Texture(), nullptr);
    EXPECT_EQ(video.Codec().DataRate(), tavik::VideoCodec::kDefaultDataRate);
    EXPECT_EQ(video.Decompressiontype(), 0u);

    // An arbitrary mark, so that an output left alone by the failing call can be told from one set
    // to 0 or 255.
    uint8_t alpha = 77;
    EXPECT_FALSE(video.Codec().GetAlpha(alpha, 0.5f, 0.5f));
    EXPECT_EQ(alpha, 77);
}

TEST(VideoTest, IsAResourceOfItsOwnClass)
{
    tavik::Video video;
    EXPECT_TRUE(video.IsInstanceOf(tavik::Video::GetStaticType()));
    EXPECT_TRUE(video.IsInstanceOf(tavik::Resource::GetStaticType()));
    EXPECT_EQ(video.ID(), 41u);
    EXPECT_STREQ(tavik::Video::ResourceName(), "video");
}

} // namespace
