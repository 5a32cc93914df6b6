/*
 * Drives the ai video functions through named handles, script commands and script blocks, and
 * checks the videos, their signals and the log. The tests pin down how a handle is read: as a
 * video or each video child, as children only, as the first video child by name, or as a video
 * alone. In the block tests Start runs a script up to its wait, a signal from the video releases
 * it, and by the next Frame the following line has run.
 */
#include "world/VideoWorld.h"

#include <ozm_aisdk/VideoMarker.h>

#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/SoundResource.h>

#include <ozm_snd/Sound.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;
using Events = std::vector<std::string>;
using tavik_test::VideoSignalRecorder;

// The last `count` events.
Events Tail(const Events& events, size_t count)
{
    // The count is capped at the number of events, so a short list comes back whole instead of the
    // iterator passing its beginning: 4 asked of 2 events gives 2. The cast makes the offset
    // signed before it is subtracted.
    return Events(events.end() - static_cast<std::ptrdiff_t>(std::min(count, events.size())), events.end());
}

// Three videos "global.a" to "global.c" (made in the order c, a, b so that
// name order shows), the material "global.screen" over them, and a lone
// variable "global.count" that is neither video nor group of videos.
class VideoTest : public VideoWorld {
protected:
    void SetUp() override
    {
        VideoWorld::SetUp();
        m_C = MakeVideo("c");
        m_A = MakeVideo("a");
        m_B = MakeVideo("b");
        // The material also gets a child variable "note" holding 7, which is no video; the tests
        // reach it as "global.screen.note".
        m_Screen = MakeMaterial("screen", {m_C, m_A, m_B});
        m_Global->AddResource(Variable("count", 3u));
    }
    // Answers in name order a, b, c, not in the order the videos were made.
    std::vector<uint32_t> Starts() const { return {m_A->StartFrame(), m_B->StartFrame(), m_C->StartFrame()}; }
    std::vector<bool> Playing() const { return {m_A->Playing(), m_B->Playing(), m_C->Playing()}; }

    tavik::Video* m_A = nullptr;
    tavik::Video* m_B = nullptr;
    tavik::Video* m_C = nullptr;
    tavik::MaterialResource* m_Screen = nullptr;
};

TEST_F(VideoTest, FanOutReachesAVideoOrEachVideoChildAndLeavesOtherResourcesAlone)
{
    ai::VideoPlay(ResPtr("global.screen"), 3, 6);
    EXPECT_EQ(Starts(), (std::vector<uint32_t>{3, 3, 3}));
    EXPECT_EQ(Playing(), (std::vector<bool>{true, true, true}));
    // The child that is no video is passed over and keeps its value.
    EXPECT_EQ(ResPtr("global.screen.note").Cast<tavik::VariableResource>()->GetValue()->Get<uint32_t>()[0], 7u);

    ai::VideoStop(ResPtr("global.a"));
    EXPECT_EQ(Playing(), (std::vector<bool>{false, true, true}));
    ai::VideoSetLooping(ResPtr("global.screen"), true);
    EXPECT_TRUE(m_A->Loop() && m_B->Loop() && m_C->Loop());

    // A resource without video children is a group of none: nothing, no error.
    ai::VideoPlay(ResPtr("global.count"));
    ai::VideoSetFPS(ResPtr("global.count"), 5);
    // A name that does not exist is an error, unlike an existing resource without videos.
    EXPECT_EQ(Raised([] { ai::VideoPlay(ResPtr("global.nothing")); }), "Resource not found: global.nothing");

    // Set-up commands fan out too.
    RunCommand("VideoSetFPS(global.screen, 12)");
    RunCommand("VideoDropEveryOtherFrame(global.screen, true)");
    // Type 2 is OptimizationFullSynch, the value that the refused 9 below must leave in place.
    RunCommand("VideoSetOptimizationType(global.screen, 2)");
    for (const tavik::Video* video : {m_A, m_B, m_C}) {
        EXPECT_EQ(video->FrameRate(), 12.0f);
        EXPECT_TRUE(video->IsDroppingEveryOtherFrame());
        EXPECT_EQ(video->OptimizationType(), tavik::OptimizationFullSynch);
    }
    ai::VideoSetOptimizationType(ResPtr("global.a"), 9);
    EXPECT_EQ(m_A->OptimizationType(), tavik::OptimizationFullSynch) << "an unknown type is refused";
}

TEST_F(VideoTest, ChildrenOnlyFunctionsNeverTouchAVideoNamedDirectly)
{
    auto* sound = new tavik::SoundResource("track", nullptr);
    m_Global->AddResource(sound);
    // A video named directly has no video children, so the call finds nothing to act on and raises
    // nothing.
    ai::VideoSetSound(ResPtr("global.a"), ResPtr("global.track"));
    EXPECT_EQ(m_A->Sound(), nullptr);
    EXPECT_EQ(ai::VideoGetSound(ResPtr("global.screen")), nullptr);
    ai::VideoSetSound(ResPtr("global.screen"), ResPtr("global.track"));
    for (const tavik::Video* video : {m_A, m_B, m_C}) {
        EXPECT_EQ(video->Sound(), sound);
        EXPECT_EQ(video->OptimizationType(), tavik::OptimizationPartial);
    }
    EXPECT_EQ(ai::VideoGetSound(ResPtr("global.screen")), sound);
    // The target is a valid group here; it is the sound argument that fails the cast.
    EXPECT_TRUE(IsCastError([] { ai::VideoSetSound(ResPtr("global.screen"), ResPtr("global.count")); }));

    // The master is made after the material and is not one of its children, so it is not told to
    // follow itself.
    tavik::Video* master = MakeVideo("master");
    ai::VideoSynchronizeOnMaster(ResPtr("global.a"), ResPtr("global.master"));
    EXPECT_EQ(m_A->GetVideoMaster(), nullptr);
    RunCommand("VideoSynchronizeOnMaster(global.screen, global.master)");
    EXPECT_EQ(m_B->GetVideoMaster(), master);
}

TEST_F(VideoTest, QueriesReadTheFirstVideoChildAndFailWithoutOne)
{
    // Two different start frames tell which child answers: 4 from "global.a", 6 from "global.b".
    m_A->StartFrame(4);
    m_B->StartFrame(6);
    EXPECT_EQ(ai::VideoGetStartFrame(ResPtr("global.screen")), 4u) << "a comes first by name";
    EXPECT_EQ(ai::VideoFirstFrame(ResPtr("global.b")), 6u);
    EXPECT_EQ(ai::VideoLastFrame(ResPtr("global.screen")), 10u);
    EXPECT_EQ(ai::VideoGetLastFrame(ResPtr("global.screen")), 10u);
    // The length is that of the whole clip and not of the range: with the start frame at 4 it is
    // still 10, not 7.
    EXPECT_EQ(ai::VideoGetLength(ResPtr("global.screen")), 10u);
    EXPECT_EQ(ai::VideoGetWidth(ResPtr("global.a")), 8u);
    EXPECT_EQ(ai::VideoGetHeight(ResPtr("global.a")), 4u);
    EXPECT_TRUE(ai::VideoIsInitialized(ResPtr("global.screen")));
    m_A->FrameRate(12.9f);
    // The rate is cut and not rounded: 12.9 reads as 12.
    EXPECT_EQ(ai::VideoGetFPS(ResPtr("global.screen")), 12u);

    const std::string failure = Raised([] { ai::VideoGetStartFrame(ResPtr("global.count")); });
    EXPECT_TRUE(IsCastError(failure)) << failure;
    EXPECT_NE(failure.find(ai::VideoClass()->GetName()), std::string::npos) << failure;

    // A video whose decoder is closed has no size.
    MakeVideo("closed", false);
    // A closed decoder gives a size of 0 and raises nothing, so a caller has to expect 0 until the
    // video is initialised.
    EXPECT_EQ(ai::VideoGetWidth(ResPtr("global.closed")), 0u);
    EXPECT_EQ(ai::VideoGetHeight(ResPtr("global.closed")), 0u);
    EXPECT_FALSE(ai::VideoIsInitialized(ResPtr("global.closed")));
    ai::VideoInitialize(ResPtr("global.closed"));
    EXPECT_TRUE(ai::VideoIsInitialized(ResPtr("global.closed")));
}

TEST_F(VideoTest, FunctionsWithTheirOwnRuleAnswerForGroupsAndOtherResources)
{
    EXPECT_STREQ(ai::VideoFileName(ResPtr("global.a")), "clips/a.bik");
    // For a group the answer is a null pointer and no error, so a caller must check it before
    // using it as text.
    EXPECT_EQ(ai::VideoFileName(ResPtr("global.screen")), nullptr);
    m_A->Preload(true);
    EXPECT_TRUE(ai::VideoPreload(ResPtr("global.a")));
    EXPECT_FALSE(ai::VideoPreload(ResPtr("global.screen")));
    EXPECT_THROW(ai::VideoFileName(ResPtr("global.nothing")), oxa::Exception);

    // Only the first and the last child by name get a time of their own, 1 and 3, so the answer
    // shows which of the two is read.
    m_A->Time(1.0f);
    m_C->Time(3.0f);
    EXPECT_EQ(ai::VideoGetTime(ResPtr("global.screen")), 3.0f) << "the last child by name";
    EXPECT_EQ(ai::VideoGetTime(ResPtr("global.count")), 0.0f);
    m_A->DropEveryOtherFrame(true);
    // Only "global.a" drops frames, and that is enough for the group to answer true.
    EXPECT_TRUE(ai::VideoIsDroppingEveryOtherFrame(ResPtr("global.screen")));
    EXPECT_FALSE(ai::VideoIsDroppingEveryOtherFrame(ResPtr("global.count")));

    // Direct functions want a video.
    for (const std::function<void()>& call : std::vector<std::function<void()>>{
             [] { ai::VideoSkip(ResPtr("global.screen")); },
             [] { ai::VideoGetOptimizationType(ResPtr("global.screen")); },
             [] { ai::VideoDecompressiontype(ResPtr("global.screen")); },
             [] { ai::VideoInterpolateFps(ResPtr("global.screen"), ResPtr("global.a")); },
         })
        EXPECT_TRUE(IsCastError(call));
    EXPECT_EQ(ai::VideoGetOptimizationType(ResPtr("global.a")), tavik::OptimizationPartial);
    EXPECT_EQ(ai::VideoDecompressiontype(ResPtr("global.a")), 0u);

    auto* ramp = new tavik::InterpolatorLinear<float>(10.0f, 20.0f, 1000);
    ramp->SetName("ramp");
    m_Global->AddResource(ramp);
    // The command ties the frame rate to the interpolator; the rate then follows when the
    // interpolator is evaluated. The ramp runs from 10 to 20 over 1000, so at 500 it gives 10 + 10
    // * 500 / 1000 = 15.
    RunCommand("VideoInterpolateFps(global.a, global.ramp)");
    ramp->Evaluate(500.0f);
    EXPECT_FLOAT_EQ(m_A->FrameRate(), 15.0f);
}

TEST_F(VideoTest, SignalsComeFromTheVideoOrTheMaterialOnly)
{
    // The addresses are compared because a connection works only on the very signal object that
    // the video or material emits; an equal copy would stay silent.
    EXPECT_EQ(&ai::VideoGetSignalPlay(ResPtr("global.a")), &m_A->VideoPlaySignal);
    EXPECT_EQ(&ai::VideoGetSignalStop(ResPtr("global.screen")), &m_Screen->VideoStopSignal);
    EXPECT_EQ(&ai::VideoGetSignalFrameChange(ResPtr("global.screen")), &m_Screen->VideoFrameChangeSignal);
    EXPECT_EQ(&ai::VideoGetSignalPause(ResPtr("global.b")), &m_B->VideoPauseSignal);
    EXPECT_EQ(&ai::VideoGetSignalLastFrame(ResPtr("global.screen")), &m_Screen->VideoLastFrameSignal);
    EXPECT_EQ(&ai::VideoGetSignalKeyFrame(ResPtr("global.screen")), &m_Screen->VideoKeyframeSignal);
    EXPECT_EQ(&ai::VideoGetSignalMarker(ResPtr("global.c")), &m_C->VideoMarkerSignal);

    auto* panel = new tavik::PanelResource();
    panel->SetName("panel");
    m_Global->AddResource(panel);
    // A panel is neither a video nor a material, so it has no such signal to give.
    EXPECT_TRUE(IsCastError([] { ai::VideoGetSignalLastFrame(ResPtr("global.panel")); }));
    // A wait holds up a command block, and a command run on its own has none.
    EXPECT_THROW(RunCommand("VideoWaitSignalStop(global.a)"), oxa::Exception) << "outside a block";
}

TEST_F(VideoTest, PlayStopPauseAndTheEndOfARange)
{
    VideoSignalRecorder seen(*m_A);
    ai::VideoPlay(ResPtr("global.a"), 2, 4);
    // This call gives no range, and as the video already plays it sends no second "play".
    ai::VideoPlay(ResPtr("global.a"));
    EXPECT_EQ(seen.Take(), Events{"play"}) << "a playing video is not restarted";

    // Pausing is a toggle: the second call lets the video run on, and neither call ends the play.
    ai::VideoPause(ResPtr("global.a"));
    ai::VideoPause(ResPtr("global.a"));
    EXPECT_EQ(seen.Take(), (Events{"pause", "unpause"}));
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr("global.a")));
    EXPECT_FALSE(ai::VideoIsPaused(ResPtr("global.a")));

    PlayOut(*m_A);
    // The number of frame signals on the way is left open, so only the last four events are
    // compared. At a natural end the last frame is reported before the stop, and "last" closes the
    // sequence.
    EXPECT_EQ(Tail(seen.Take(), 4), (Events{"finished", "frame 4", "stop", "last"}));
    EXPECT_EQ(ai::VideoGetCurrentFrame(ResPtr("global.a")), 4u);

    ai::VideoStop(ResPtr("global.a"));
    ai::VideoStopOnly(ResPtr("global.a"));
    EXPECT_EQ(seen.Take(), (Events{"stop", "stop"})) << "also when not playing";

    // In reverse the first number is the higher one: the video runs down from 5 and ends on 3.
    ai::VideoPlayReverse(ResPtr("global.a"), 5, 3);
    EXPECT_TRUE(m_A->PlayingReverse());
    PlayOut(*m_A);
    EXPECT_EQ(Tail(seen.Take(), 4), (Events{"finished", "frame 3", "stop", "last"}));

    // A skip ends a playing video at once; a stopped one is left alone.
    ai::VideoPlay(ResPtr("global.a"), 1, 10);
    // Throws away the events of the play, so that only those of the skip are compared.
    seen.Take();
    ai::VideoSkip(ResPtr("global.a"));
    // A skip sends "last" first and reports no frame, while a natural end sends it after
    // "finished", the frame and "stop". A listener must not count on one order for both.
    EXPECT_EQ(seen.Take(), (Events{"last", "finished", "stop"}));
    ai::VideoSkip(ResPtr("global.a"));
    EXPECT_TRUE(seen.Take().empty());

    ai::VideoGotoPlay(ResPtr("global.a"), 6u);
    EXPECT_EQ(seen.Take(), (Events{"play", "frame 6"}));
    EXPECT_EQ(m_A->Codec().CurrentFrame(), 6u);
}

TEST_F(VideoTest, KeyframeArgumentsGiveFramesAndOtherValuesAreRefused)
{
    Keyframe(*m_A, "door_open", 3);
    Keyframe(*m_A, "door_shut", 7);
    m_Global->AddResource(Variable("wrong", 2.5f));
    // The keyframes belong to "global.a" but set the range of all three videos, as only their
    // numbers, 3 and 7, are taken.
    ai::VideoPlay(ResPtr("global.screen"), ResPtr("global.a.door_open"), ResPtr("global.a.door_shut"));
    EXPECT_EQ(Starts(), (std::vector<uint32_t>{3, 3, 3}));
    EXPECT_EQ(m_C->StopFrame(), 7u);
    // The videos are stopped before the next plays, because a playing video is not restarted.
    ai::VideoStop(ResPtr("global.screen"));
    ai::VideoPlay(ResPtr("global.b"), ResPtr("global.a.door_open"), 9u);
    EXPECT_EQ(m_B->StopFrame(), 9u);
    ai::VideoPlay(ResPtr("global.c"), 2u, ResPtr("global.a.door_open"));
    EXPECT_EQ(m_C->StartFrame(), 2u);
    EXPECT_EQ(m_C->StopFrame(), 3u);
    ai::VideoSetStartFrame(ResPtr("global.a"), ResPtr("global.a.door_shut"));
    // Start and stop may be the same frame, which leaves a range of a single frame.
    ai::VideoSetStopFrame(ResPtr("global.a"), ResPtr("global.a.door_shut"));
    EXPECT_EQ(m_A->StartFrame(), 7u);
    EXPECT_EQ(m_A->StopFrame(), 7u);

    RunCommand("VideoGotoKeyframe(global.screen, global.a.door_shut)");
    EXPECT_EQ(ai::VideoGetCurrentFrame(ResPtr("global.b")), 7u);

    const std::string wrong = Raised([] { ai::VideoSetStartFrame(ResPtr("global.a"), ResPtr("global.wrong")); });
    // The message must name both the offending resource and its type, so that a script author can
    // find the wrong argument.
    EXPECT_NE(wrong.find("global.wrong"), std::string::npos) << wrong;
    EXPECT_NE(wrong.find("f32"), std::string::npos) << wrong;
    EXPECT_TRUE(IsCastError([] { ai::VideoPlay(ResPtr("global.a"), ResPtr("global.b")); }));

    // Seeking reads the keyframe once, before the group is visited; playing
    // reads it for each video, so a group without videos never reads it.
    EXPECT_NE(Raised([] { ai::VideoGoto(ResPtr("global.count"), ResPtr("global.wrong")); }), "");
    EXPECT_EQ(Raised([] { ai::VideoPlay(ResPtr("global.count"), ResPtr("global.wrong")); }), "");
}

TEST_F(VideoTest, FramesAndPositionsConvertBothWays)
{
    struct ToFrame {
        uint32_t first, last;
        float position;
        uint32_t frame;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The frame is first + position * (last - first), rounded to the nearest: 10 + 0.26 * 10 =
    // 12.6 gives 13, where cutting would give 12. A negative position and NaN give the first
    // frame. A position above 1 is not held at the last frame, and a result too large for the type
    // stops at UINT32_MAX.
    for (const ToFrame c : {ToFrame{1, 101, 0.5f, 51}, ToFrame{1, 101, 0.0f, 1}, ToFrame{1, 101, 1.0f, 101},
                            ToFrame{10, 20, 0.26f, 13}, ToFrame{1, 101, -3.0f, 1}, ToFrame{1, 101, nan, 1},
                            ToFrame{0, 100, 1e30f, UINT32_MAX}})
        EXPECT_EQ(ai::VideoPositionToFrameNumber(c.first, c.last, c.position), c.frame) << c.position;
    struct ToPosition {
        uint32_t first, last, frame;
        float position;
    };
    // The position is (frame - first) / (last - first), held between 0 and 1: (51 - 1) / 100 =
    // 0.5, while 500 gives 1 and a frame before the first gives 0. A range of a single frame, 5 to
    // 5, also gives 0 instead of dividing by zero.
    for (const ToPosition c : {ToPosition{1, 101, 51, 0.5f}, ToPosition{1, 101, 101, 1.0f},
                               ToPosition{1, 101, 500, 1.0f}, ToPosition{11, 21, 5, 0.0f}, ToPosition{5, 5, 1, 0.0f}})
        EXPECT_FLOAT_EQ(ai::VideoFrameNumberToPosition(c.first, c.last, c.frame), c.position) << c.frame;

    // The handle forms use the first video's start frame and the frame
    // before its stop frame.
    m_A->StartFrame(1);
    m_A->StopFrame(10);
    // With the range 1 to 10 the last frame used is 9, so half way is 1 + 0.5 * 8 = 5. The two
    // calls below go back the same way: (5 - 1) / 8 = 0.5 and (9 - 1) / 8 = 1.
    EXPECT_EQ(ai::VideoPositionToFrameNumber(ResPtr("global.screen"), 0.5f), 5u);
    EXPECT_FLOAT_EQ(ai::VideoFrameNumberToPosition(ResPtr("global.screen"), 5), 0.5f);
    EXPECT_FLOAT_EQ(ai::VideoFrameNumberToPosition(ResPtr("global.screen"), 9), 1.0f);
    // Each child lands on 1 + 0.75 * 8 = 7.
    ai::VideoGotoFloat(ResPtr("global.screen"), 0.75f);
    for (const tavik::Video* video : {m_A, m_B, m_C})
        EXPECT_EQ(video->Codec().CurrentFrame(), 7u);

    ai::VideoGotoStart(ResPtr("global.b"));
    EXPECT_EQ(m_B->Codec().CurrentFrame(), 1u);
}

TEST_F(VideoTest, PanelNamesComeFromThePanelOrTheFirstTwoPartsOfTheName)
{
    auto* panel = new tavik::PanelResource();
    panel->SetName("wall");
    m_Global->AddResource(panel);
    // Only "global.a" gets a panel; "global.b" stays without one to show the other outcome.
    m_A->Panel(panel);
    struct Case {
        const char* handle;
        const char* name;
    };
    // A video gives the name of its panel, and one without a panel leaves the text as it was.
    // Other resources give the first two parts of their own name, so "global.screen.note" becomes
    // "global.screen", and a name of one part comes back whole.
    for (const Case c : {Case{"global.a", "global.wall"}, Case{"global.b", "unchanged"},
                         Case{"global.screen.note", "global.screen"}, Case{"global", "global"}}) {
        // The text is filled beforehand, so that a call which writes nothing can be told from one
        // which writes an empty name.
        oxa::BasicString out("unchanged");
        ai::VideoExtractPanelName(out, ResPtr(c.handle));
        EXPECT_STREQ(out.c_str(), c.name) << c.handle;
    }
}

TEST_F(VideoTest, EachWaitCommandHoldsTheBlockUntilItsSignal)
{
    // The marker at frame 3 gives the full play something to pass, which the wait for the marker
    // signal needs.
    tavik::VideoMarker* marker = ai::VideoAddMarker(ResPtr("global.a"), 3, "knock", true, nullptr);
    struct Case {
        const char* wait;
        const char* cause;
    };
    // Each row pairs a wait with a command that makes "global.a" send the awaited signal.
    const Case cases[] = {
        {"VideoWaitSignalPlay", "VideoPlayFull(global.a)"},
        {"VideoWaitSignalStop", "VideoStop(global.a)"},
        {"VideoWaitSignalFrameChange", "VideoGotoStart(global.a)"},
        {"VideoWaitSignalPause", "VideoPause(global.a)"},
        {"VideoWaitSignalLastFrame", "VideoPlayFull(global.a)"},
        {"VideoWaitSignalKeyFrame", "VideoPlayFull(global.a)"},
        {"VideoWaitSignalMarker", "VideoPlayFull(global.a)"},
    };
    int index = 0;
    for (const Case& c : cases) {
        // The stop sends its own signal, so it has to come before the block is started; later it
        // would release the wait for a stop too early.
        ai::VideoStop(ResPtr("global.a"));
        // The row that pauses may leave the video paused, and as Pause() is a toggle it is called
        // only then.
        if (m_A->Paused())
            m_A->Pause();
        // The running number gives each row a block name of its own.
        ai::CommandBlock* block =
            Script("wait" + std::to_string(index++), std::string(c.wait) + "(global.a)\r\nLog(done)\r\n");
        block->Start();
        Frame(40);
        // A frame has passed and nothing is logged, so the block is really held and has not just
        // run through.
        EXPECT_TRUE(TakeLog().empty()) << c.wait;
        RunCommand(c.cause);
        // Some rows are released by the command itself, others only as the video runs to its end;
        // playing it out covers both.
        PlayOut(*m_A);
        Frame(40);
        EXPECT_EQ(TakeLog(), Lines{"done"}) << c.wait;
    }
    // The marker is taken off the video before its memory is freed, since removing it does not
    // free it. The memory goes back through the library's own allocator and not through a plain
    // delete.
    ai::VideoRemoveMarker(ResPtr("global.a"), marker);
    oxa::ClassAllocation::GeneralDelete(marker);

}

TEST_F(VideoTest, AMaterialsWaitEndsOnceEachOfItsVideosHasSentTheSignal)
{
    ai::CommandBlock* block = Script("screen_wait", "VideoWaitSignalLastFrame(global.screen)\r\nLog(all_ended)\r\n");
    block->Start();
    ai::VideoPlay(ResPtr("global.a"), 1, 2);
    ai::VideoPlay(ResPtr("global.b"), 1, 2);
    // "global.a" is not played out by name: the time that passes for the others carries it to its
    // end too.
    PlayOut(*m_B);
    Frame(40);
    // "global.c" has not played yet, so its signal is still missing and the block must go on
    // waiting.
    EXPECT_TRUE(TakeLog().empty());
    ai::VideoPlay(ResPtr("global.c"), 1, 2);
    PlayOut(*m_C);
    Frame(40);
    EXPECT_EQ(TakeLog(), Lines{"all_ended"});
}

TEST_F(VideoTest, CommandsRunTheirFunctions)
{
    Keyframe(*m_B, "k4", 4);
    Keyframe(*m_B, "k6", 6);
    // The script commands have names of their own where the functions share the name VideoPlay and
    // differ only in their arguments.
    RunCommand("VideoPlayStartStopKF(global.b, global.b.k4, global.b.k6)");
    EXPECT_EQ(m_B->StartFrame(), 4u);
    EXPECT_EQ(m_B->StopFrame(), 6u);
    // A playing video is not restarted, so it is stopped before the next range is played.
    RunCommand("VideoStop(global.b)");
    RunCommand("VideoPlayStartKF(global.b, global.b.k6)");
    EXPECT_EQ(m_B->StartFrame(), 6u);
    RunCommand("VideoPause(global.b)");
    EXPECT_TRUE(m_B->Paused());
    // The video is still paused from the command before; a skip ends it all the same.
    RunCommand("VideoSkip(global.b)");
    EXPECT_FALSE(m_B->Playing());
    RunCommand("VideoSetLooping(global.b, true)");
    EXPECT_TRUE(m_B->Loop());
    // "global.b" has no master here, so this only shows that the command runs without raising.
    RunCommand("VideoCatchUpWithMaster(global.b)");
    RunCommand("VideoEnableOptimization(true)");
    EXPECT_TRUE(tavik::PanelOptimizer::Optimized());
    // The switch is static and outlives the test, so it is left off.
    RunCommand("VideoEnableOptimization(false)");
    EXPECT_FALSE(tavik::PanelOptimizer::Optimized());
    // The argument "fast" is not a number, and the command raises instead of setting a rate.
    EXPECT_THROW(RunCommand("VideoSetFPS(global.b, fast)"), oxa::Exception);
}

// Plays a sound resource through the sound layer.
void PlaySoundResource(ResPtr& sound) { sound.Cast<tavik::SoundResource>()->Play(); }

// The whole road: a block plays an introduction on a panel, waits for its
// last frame, then plays a sound.
TEST_F(VideoTest, ABlockPlaysAVideoOnAPanelAndASoundAfterItsLastFrame)
{
    // The sound is a local of this test and the resource made below holds only a pointer to it,
    // which decides the order of the clean-up at the end.
    snd::Sound bell("bell", 1, 1);
    bell.SetCurrentSetting(&bell.GetDefaultSetting());
    m_Global->AddResource(new tavik::SoundResource("bell", &bell));
    // The command must be known before the block that uses it is started.
    ai::CommandManager::AddCommand(ai::MakeCommand("PlaySoundResource", &PlaySoundResource));
    auto* panel = new tavik::PanelResource();
    panel->SetName("wall");
    m_Global->AddResource(panel);
    tavik::Video* intro = MakeVideo("intro");
    intro->Panel(panel);
    // The recorder is attached before the block starts, so that it catches the "play" sent by the
    // first line.
    VideoSignalRecorder seen(*intro);
    ai::CommandBlock* block = Script("play_intro", "VideoPlayFull(global.intro)\r\n"
                                              "VideoWaitSignalLastFrame(global.intro)\r\n"
                                              "Log(intro_over)\r\n"
                                              "PlaySoundResource(global.bell)\r\n");
    block->Start();
    // Start runs the first line at once, without a frame in between, and then holds at the wait.
    EXPECT_TRUE(intro->Playing());
    // Five frames do not bring the clip to its end, so neither the log nor the sound layer may
    // have seen anything yet.
    for (int i = 0; i < 5; ++i)
        Frame(40);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(snd_test::RecordingEngine::Get().CallsStartingWith("SND_fn_lSendSoundRequest").empty());
    PlayOut(*intro);
    Frame(40);
    EXPECT_EQ(TakeLog(), Lines{"intro_over"});
    EXPECT_EQ(snd_test::RecordingEngine::Get().CallsStartingWith("SND_fn_lSendSoundRequest").size(), 1u);
    EXPECT_EQ(intro->Codec().CurrentFrame(), 10u);
    const Events events = seen.Take();
    // Ends the test on a short list, because front() and back() must not be called on an empty
    // one.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), "play");
    EXPECT_EQ(events.back(), "last");
    // The resource goes before the sound it holds.
    ResPtr sound("global.bell");
    // Left in the group, the resource would live until TearDown and point to a sound that is gone
    // once this test returns.
    sound.GetPtr();
    sound.Delete();
}

} // namespace
} // namespace ai_test
