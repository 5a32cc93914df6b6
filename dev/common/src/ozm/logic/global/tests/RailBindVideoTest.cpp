/*
 * Ties videos to a rail and checks that moving the rail's control point picks the matching frame
 * in each video's own range. The binder holds one current rail and a list of video entries; a
 * position set on that rail goes straight through to the frames, with no time stepped in between.
 * Changing the rail or enabling the binder does not itself move a video, so the tests move a rail
 * before expecting a new frame.
 */
#include "RailVideoWorld.h"

#include <ozm_ai_global/AiRailBindVideo.h>

namespace ai_logic_test {
namespace {

class RailBindVideoTest : public RailVideoWorld {
protected:
    uint32_t Current(ai::ResPtr& video) { return ai::VideoGetCurrentFrame(video); }
    ai::AiRailBindVideo m_Binder;
};

TEST_F(RailBindVideoTest, EachVideoShowsTheFrameAtTheRailsFractionOfItsOwnRange)
{
    m_Binder.SetRail(m_LeverHandle);
    m_Binder.AddVideo(m_SlideHandle, 2, 8);
    // Added without a range, the video gets its own start frame up to one before its stop frame.
    m_Binder.AddVideo(m_OtherHandle);
    ASSERT_EQ(2u, m_Binder.Videos().size());
    const uint32_t start = ai::VideoGetStartFrame(m_OtherHandle);
    const uint32_t stop = ai::VideoGetStopFrame(m_OtherHandle);
    EXPECT_EQ(start, m_Binder.Videos()[1].firstFrame);
    EXPECT_EQ(stop - 1, m_Binder.Videos()[1].lastFrame) << "bound up to the frame before the stop frame";

    struct Case {
        float position;
        uint32_t slide;
    };
    // The slide's range 2 to 8 spans 6 frames, and the result is rounded to the nearest: 0.3 gives
    // 2 + 1.8 = 3.8, so 4, and 0.25 gives exactly 3.5, which goes up to 4.
    for (const Case c : {Case{0.0f, 2}, Case{1.0f, 8}, Case{0.5f, 5}, Case{0.3f, 4}, Case{0.25f, 4}}) {
        ai::CursorRailSetControlPointPosition(m_LeverHandle, c.position);
        EXPECT_EQ(c.slide, Current(m_SlideHandle)) << c.position;
        EXPECT_EQ(ai::VideoPositionToFrameNumber(start, stop - 1, c.position), Current(m_OtherHandle)) << c.position;
    }

    // Removing takes the first entry of the video only.
    m_Binder.AddVideo(m_SlideHandle, 1, 3);
    // The slide is now listed twice, as 2 to 8 in front and 1 to 3 at the end. Dropping the front
    // entry leaves the other video first and the 1 to 3 entry at index 1, hence the first frame of
    // 1 below.
    m_Binder.RemoveVideo(m_SlideHandle);
    ASSERT_EQ(2u, m_Binder.Videos().size());
    EXPECT_EQ(1u, m_Binder.Videos()[1].firstFrame);
    // A video that is not in the list leaves the list as it was.
    m_Binder.RemoveVideo(ai::ResPtr("global.p"));
    EXPECT_EQ(2u, m_Binder.Videos().size());
}

TEST_F(RailBindVideoTest, OnlyTheCurrentRailDrivesTheVideosAndOnce)
{
    int shown = 0;
    ai_test::FunctionListener<tavik::Resource*, uint32_t> onFrame([&](tavik::Resource*, uint32_t) { ++shown; });
    m_Slide->VideoFrameChangeSignal.Connect(onFrame);
    m_Binder.AddVideo(m_SlideHandle, 1, 9);
    m_Binder.SetRail(m_LeverHandle);
    m_Binder.SetRail(m_LeverHandle);
    ai::CursorRailSetControlPointPosition(m_LeverHandle, 1.0f);
    EXPECT_EQ(9u, Current(m_SlideHandle));
    EXPECT_EQ(1, shown) << "the same rail twice keeps one connection";

    m_Binder.SetRail(m_KnobHandle);
    ai::CursorRailSetControlPointPosition(m_LeverHandle, 0.0f);
    EXPECT_EQ(9u, Current(m_SlideHandle)) << "the old rail no longer drives the video";
    ai::CursorRailSetControlPointPosition(m_KnobHandle, 0.0f);
    EXPECT_EQ(1u, Current(m_SlideHandle));

    // Back to the first rail: its held connection is on again, the knob's off.
    m_Binder.SetRail(m_LeverHandle);
    // Were the knob still connected, this would show frame 9.
    ai::CursorRailSetControlPointPosition(m_KnobHandle, 1.0f);
    EXPECT_EQ(1u, Current(m_SlideHandle));
    // Halfway through 1 to 9 is 1 + 4 = 5.
    ai::CursorRailSetControlPointPosition(m_LeverHandle, 0.5f);
    EXPECT_EQ(5u, Current(m_SlideHandle));
}

TEST_F(RailBindVideoTest, ADisabledBinderFreezesTheVideosUntilTheRailMovesAgain)
{
    m_Binder.SetRail(m_LeverHandle);
    m_Binder.AddVideo(m_SlideHandle, 1, 9);
    ai::CursorRailSetControlPointPosition(m_LeverHandle, 0.0f);
    m_Binder.Enable(false);
    // The move made while disabled is dropped, not queued: the video stays on frame 1 even after
    // enabling, and follows again from the next move.
    ai::CursorRailSetControlPointPosition(m_LeverHandle, 1.0f);
    EXPECT_EQ(1u, Current(m_SlideHandle));
    m_Binder.Enable(true);
    EXPECT_EQ(1u, Current(m_SlideHandle)) << "no catching up";
    ai::CursorRailSetControlPointPosition(m_LeverHandle, 0.5f);
    EXPECT_EQ(5u, Current(m_SlideHandle));
}

} // namespace
} // namespace ai_logic_test
