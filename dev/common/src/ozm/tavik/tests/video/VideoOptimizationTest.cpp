/*
 * Checks how a video's optimization policies answer the frustum states sent to it: the state a
 * policy reaches, the decompression type it gives the video and whether it forces a blit. The
 * frustum states are 0 for outside, 1 for near the view and 2 for in view. A table covers the
 * short sequences, and the tests after it follow single effects such as waiting for a keyframe or
 * dropping time. The type has to be chosen before the frustum states are sent, because a policy
 * listens only while it is active.
 */
#include "VideoFixture.h"
#include "TavikTestUtil.h"

#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoOptimization.h>

#include <gtest/gtest.h>

#include <vector>

namespace {


using VideoOptimizationTest = tavik_test::VideoFixture;

// The expected values hold after the last frustum state; steps in between are not checked, which
// is why {1}, {1, 0} and {1, 0, 1} have rows of their own.
struct Transition {
    tavik::EOptimizationType type;
    std::vector<uint32_t> frustums;
    uint32_t state;
    // 0 decodes with pictures. FullSynch reaches 3, time without pictures, by way of near, as in
    // {1, 0}; {0} alone leaves it at 0.
    uint32_t decompression;
    // True in the rows that come back to 2 from another state. {2} alone finds the policy in state
    // 0 already, so nothing is forced.
    bool force;
};

// Every row starts from a fresh policy (state 0, type 0) and sends the
// frustum states in order.
const Transition kTransitions[] = {
    // Partial.
    {tavik::OptimizationPartial, {2}, 0, 0, false},
    {tavik::OptimizationPartial, {0}, 3, 1, false},
    {tavik::OptimizationPartial, {1}, 1, 1, false},
    {tavik::OptimizationPartial, {1, 1}, 1, 1, false},
    {tavik::OptimizationPartial, {1, 0}, 3, 1, false},
    {tavik::OptimizationPartial, {1, 2}, 0, 0, true},
    {tavik::OptimizationPartial, {0, 0}, 3, 1, false},
    {tavik::OptimizationPartial, {0, 1}, 1, 1, false},
    {tavik::OptimizationPartial, {0, 2}, 0, 0, true},
    // FullNotSynch.
    {tavik::OptimizationFullNotSynch, {2}, 0, 0, false},
    {tavik::OptimizationFullNotSynch, {0}, 3, 2, false},
    {tavik::OptimizationFullNotSynch, {1}, 1, 2, false},
    {tavik::OptimizationFullNotSynch, {1, 0}, 1, 2, false},
    {tavik::OptimizationFullNotSynch, {0, 1}, 3, 2, false},
    {tavik::OptimizationFullNotSynch, {1, 2}, 0, 0, true},
    {tavik::OptimizationFullNotSynch, {0, 2}, 0, 0, true},
    // FullSynch; near from outside waits for the keyframe after frame 1.
    {tavik::OptimizationFullSynch, {2}, 0, 0, false},
    {tavik::OptimizationFullSynch, {0}, 3, 0, false},
    {tavik::OptimizationFullSynch, {1}, 1, 1, false},
    {tavik::OptimizationFullSynch, {1, 2}, 0, 0, true},
    {tavik::OptimizationFullSynch, {1, 0}, 3, 3, false},
    {tavik::OptimizationFullSynch, {1, 0, 0}, 3, 3, false},
    {tavik::OptimizationFullSynch, {1, 0, 1}, 2, 3, false},
    {tavik::OptimizationFullSynch, {1, 0, 1, 1}, 2, 3, false},
    {tavik::OptimizationFullSynch, {1, 0, 1, 0}, 3, 3, false},
    {tavik::OptimizationFullSynch, {1, 0, 1, 2}, 0, 0, true},
    // Straight back into view from outside: pictures again, forced.
    {tavik::OptimizationFullSynch, {1, 0, 2}, 0, 0, true},
};

TEST_F(VideoOptimizationTest, FrustumStatesMoveEachPolicyThroughItsTable)
{
    for (const Transition& row : kTransitions) {
        // A new video for each row, so that no policy state carries over from the row before.
        tavik::Video video;
        video.Initialize();
        video.OptimizationType(row.type);
        for (uint32_t frustum : row.frustums)
            video.FrustumState(frustum);
        const tavik::VideoOptimization* policy = video.Optimization(row.type);
        const std::string what = "type " + std::to_string(row.type) + " after " +
                                 testing::PrintToString(row.frustums);
        EXPECT_EQ(policy->State(), row.state) << what;
        EXPECT_EQ(video.Decompressiontype(), row.decompression) << what;
        EXPECT_EQ(policy->ForceBlit(), row.force) << what;
    }
}

TEST_F(VideoOptimizationTest, NearTheViewPicturesResumeAtTheAwaitedKeyframe)
{
    tavik::Video video;
    video.Initialize();
    video.OptimizationType(tavik::OptimizationFullSynch);
    const auto* policy = static_cast<const tavik::VideoOptimizationFullSynch*>(video.Optimization(tavik::OptimizationFullSynch));
    // Near, outside, near: the policy lands in state 2 and picks the next keyframe after the
    // current frame, here 5.
    for (uint32_t frustum : {1u, 0u, 1u})
        video.FrustumState(frustum);
    EXPECT_EQ(policy->FrameWaiting(), 5u);
    // Emitted by hand, so nothing is decoded: 4 is short of the awaited 5 and changes nothing,
    // then 5 ends the wait with state 4.
    video.VideoFrameChangeSignal.Emit(&video, 4);
    EXPECT_EQ(policy->State(), 2u);
    video.VideoFrameChangeSignal.Emit(&video, 5);
    EXPECT_EQ(policy->State(), 4u);
    EXPECT_EQ(video.Decompressiontype(), 0u);
    EXPECT_TRUE(policy->ForceBlit());

    // Past the last keyframe the search starts again from the start frame.
    video.FrustumState(0);
    video.Codec().Goto(9);
    video.FrustumState(1);
    EXPECT_EQ(policy->FrameWaiting(), 1u);
    EXPECT_EQ(video.Decompressiontype(), 3u);
}

TEST_F(VideoOptimizationTest, WithoutAnyKeyframeNearTheViewDecodesAtOnce)
{
    tavik_test::WarningRecorder warnings;
    // Has to be set before Initialize, which opens the file; without an open file there is no
    // keyframe to find.
    m_Source.m_Fail = true;
    tavik::Video video;
    video.Initialize();
    video.OptimizationType(tavik::OptimizationFullSynch);
    for (uint32_t frustum : {1u, 0u, 1u})
        video.FrustumState(frustum);
    const tavik::VideoOptimization* policy = video.Optimization(tavik::OptimizationFullSynch);
    // The same state 2 as when waiting, but with type 0 at once: waiting for a keyframe that
    // cannot come would keep the pictures off.
    EXPECT_EQ(policy->State(), 2u);
    EXPECT_EQ(video.Decompressiontype(), 0u);
    EXPECT_TRUE(policy->ForceBlit());
}

TEST_F(VideoOptimizationTest, PoliciesKeepTheirStateAcrossActivationsAndListenOnlyWhileActive)
{
    tavik::Video video;
    video.Initialize();
    video.FrustumState(0); // partial: outside
    video.OptimizationType(tavik::OptimizationNone);
    video.FrustumState(2); // partial no longer listens
    EXPECT_EQ(video.Decompressiontype(), 0u);
    video.OptimizationType(tavik::OptimizationPartial);
    // Still 3 from the first call. Had the policy heard the 2 sent meanwhile, it would be in state
    // 0, as in the table's {0, 2} row. Activating it again also gives the video its type 1 back.
    EXPECT_EQ(video.Optimization(tavik::OptimizationPartial)->State(), 3u);
    EXPECT_EQ(video.Decompressiontype(), 1u);
}

TEST_F(VideoOptimizationTest, OnlyTheStandingStillPolicyClearsItsForceFlagAfterAStep)
{
    for (tavik::EOptimizationType type : {tavik::OptimizationPartial, tavik::OptimizationFullNotSynch}) {
        tavik::Video video;
        video.Initialize();
        video.OptimizationType(type);
        video.FrustumState(1);
        video.FrustumState(2);
        tavik::VideoOptimization* policy = video.Optimization(type);
        ASSERT_TRUE(policy->ForceBlit());
        policy->DoFrame();
        // After the step Partial still has the flag, while FullNotSynch has dropped it.
        EXPECT_EQ(policy->ForceBlit(), type == tavik::OptimizationPartial) << type;
    }
}

TEST_F(VideoOptimizationTest, StandingStillPausesTheVideoAndDropsItsTime)
{
    tavik::Video video;
    video.Initialize();
    video.OptimizationType(tavik::OptimizationFullNotSynch);
    video.FrameRate(25.0f);
    video.Play();
    video.DoFrameFunc(0, 1);
    video.FrustumState(0);
    // Standing still loses these 100 ms; kept, they would have given two frames of 40 ms and a
    // rest of 20.
    video.DoFrameFunc(100, 2);
    EXPECT_EQ(video.Codec().CurrentFrame(), 1u);
    EXPECT_FLOAT_EQ(video.Time(), 0.0f);
    video.FrustumState(2);
    video.DoFrameFunc(40, 3);
    EXPECT_EQ(video.Codec().CurrentFrame(), 2u);
}

TEST_F(VideoOptimizationTest, SimulatingKeepsTimeWithoutPictures)
{
    tavik::Video video;
    video.Initialize();
    video.OptimizationType(tavik::OptimizationFullSynch);
    video.FrameRate(25.0f);
    video.Play();
    video.DoFrameFunc(0, 1);
    // Near first, then outside: 0 alone would leave decompression type 0, and the frames would
    // keep their pictures.
    for (uint32_t frustum : {1u, 0u})
        video.FrustumState(frustum);
    video.DoFrameFunc(120, 2); // frames 2 to 4 without pictures
    for (uint32_t frustum : {1u})
        video.FrustumState(frustum); // waits for 5
    video.DoFrameFunc(40, 3); // 5: the awaited keyframe
    video.DoFrameFunc(40, 4); // 6 with its picture
    EXPECT_EQ(video.Codec().CurrentFrame(), 6u);
    // 5 is missing because the policy hears of it through the frame change signal, when it has
    // already been decoded without a picture; type 0 counts from 6 on.
    EXPECT_EQ(m_Source.m_Last->m_Pictures, (std::vector<uint32_t>{1, 6}));
}

} // namespace
