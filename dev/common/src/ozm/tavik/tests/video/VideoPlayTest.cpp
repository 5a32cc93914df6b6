/*
 * Plays videos step by step and checks the frames decoded, the signals given and where the time
 * comes from: the engine, a playing soundtrack or a master video. Step emits the engine's frame
 * signal; while the video's frame slot is enabled, the video adds the elapsed time and decodes one
 * frame for each whole period in it. The fixture's video has a period of 40 ms, so 80 ms are two
 * frames. The start frame of a play needs no time at all, which is what the Step(0) calls are for.
 */
#include <ozm_tavik_test/FunctionSlot.h>
#include "TavikTestUtil.h"
#include "VideoFixture.h"
#include "VideoSignalRecorder.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;
using tavik_test::VideoSignalRecorder;

// A soundtrack whose clock the test sets.
class ScriptedSoundtrack : public tavik::SoundResource {
public:
    ScriptedSoundtrack() : SoundResource("door", nullptr) {}
    bool IsSoundPlaying() const override { return m_Playing; }
    void LastInstancePosition(float& position, float& delta) const override
    {
        position = m_Position;
        delta = m_Delta;
    }
    void Reset() override { ++m_Resets; }

    // While false, the video goes by the engine's elapsed time.
    bool m_Playing = true;
    // In seconds, like m_Delta. -1 means the position is unknown, and the time then grows by
    // m_Delta.
    float m_Position = -1.0f;
    float m_Delta = 0.0f;
    int m_Resets = 0;
};

class VideoPlayTest : public tavik_test::VideoFixture {
protected:
    void SetUp() override
    {
        VideoFixture::SetUp();
        MakeVideo();
    }
    // One engine frame of `elapsed` ms, as the engine's signal gives it.
    void Step(uint32_t elapsed) { tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(elapsed, ++m_Frame); }
    // Frames decoded with a picture, in decoding order and with repeats: a loop gives 1, 2, 3, 1.
    const std::vector<uint32_t>& Pictures() const { return m_Source.m_Last->m_Pictures; }

    // Raised before each emit, so the first Step carries frame 1 and no two Steps of a test share
    // a number.
    uint32_t m_Frame = 0;
};

TEST_F(VideoPlayTest, InitializeTakesTheFileValuesOverTheLogics)
{
    tavik::Video video;
    video.StartFrame(4);
    video.StopFrame(7);
    // Made after the two setters, so it holds just the signals from Initialize.
    VideoSignalRecorder recorder(video);
    video.Initialize();
    EXPECT_TRUE(video.Initialized());
    EXPECT_TRUE(video.ForcePlay());
    EXPECT_EQ(video.StartFrame(), 1u);
    EXPECT_EQ(video.FirstFrame(), 1u);
    EXPECT_EQ(video.StopFrame(), 10u);
    EXPECT_EQ(video.LastFrame(), 10u);
    EXPECT_EQ(video.Width(), 8u);
    EXPECT_NEAR(video.FrameRate(), 29.97f, 0.01f);
    // The signal carries a whole number: 29.97 is cut to 29, not rounded to 30.
    EXPECT_EQ(recorder.Take(), (Events{"fps 29"}));
}

TEST_F(VideoPlayTest, EachStepDecodesEveryFrameItsTimeCoversAndKeepsTheRest)
{
    m_Video->Play();
    EXPECT_TRUE(m_Video->FrameSlotEnabled());
    Step(0); // the forced first frame, without waiting a period
    EXPECT_EQ(m_Video->Codec().CurrentFrame(), 1u);
    // Two periods of 40 ms, for frames 2 and 3, and 20 ms left over.
    Step(100);
    EXPECT_EQ(m_Video->Codec().CurrentFrame(), 3u);
    EXPECT_FLOAT_EQ(m_Video->Time(), 20.0f);
    // The 20 ms kept and these 20 make one full period: frame 4, with nothing left.
    Step(20);
    EXPECT_EQ(m_Video->Codec().CurrentFrame(), 4u);
    EXPECT_FLOAT_EQ(m_Video->Time(), 0.0f);
    EXPECT_EQ(Pictures(), (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST_F(VideoPlayTest, ANaturalEndSignalsInItsOrderAndStopsStepping)
{
    VideoSignalRecorder recorder(*m_Video);
    m_Video->StopFrame(3);
    m_Video->Play();
    Step(0);
    // Decodes 2 and 3, but the frame signal comes once a step, for the frame it ends on; hence no
    // "frame 2" in the list.
    Step(80);
    EXPECT_EQ(recorder.Take(),
              (Events{"play", "key 1", "frame 1", "finished", "frame 3", "stop", "last"}));
    EXPECT_FALSE(m_Video->Playing());
    EXPECT_FALSE(m_Video->FrameSlotEnabled());
    // Ten periods change nothing, because the disabled slot no longer hears the engine's signal.
    Step(400);
    EXPECT_EQ(m_Video->Codec().CurrentFrame(), 3u);
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(VideoPlayTest, ALoopRestartsAtItsStartFrameWithoutEndSignals)
{
    ScriptedSoundtrack sound;
    // Leaves the time to Step. Playing at position -1 with a delta of 0, it would add no time and
    // the loop would never reach its end.
    sound.m_Playing = false;
    m_Video->Sound(&sound);
    VideoSignalRecorder recorder(*m_Video);
    m_Video->Loop(true);
    m_Video->StopFrame(3);
    m_Video->Play();
    Step(0);
    Step(80); // reaches the stop frame: back to 1, with the soundtrack
    // The codec stands at 1 again, but that frame's picture and signals come only with the next
    // step.
    EXPECT_EQ(m_Video->Codec().CurrentFrame(), 1u);
    EXPECT_EQ(sound.m_Resets, 1);
    Step(0); // the restart frame is decoded at once
    EXPECT_EQ(Pictures(), (std::vector<uint32_t>{1, 2, 3, 1}));
    EXPECT_EQ(recorder.Take(), (Events{"play", "key 1", "frame 1", "frame 3", "key 1", "frame 1"}));
    EXPECT_TRUE(m_Video->Playing());

    // From another start frame the soundtrack is left alone.
    m_Video->Stop();
    m_Video->StartFrame(2);
    m_Video->Play();
    Step(0);
    // One period reaches stop frame 3, and the loop goes back to 2.
    Step(40);
    EXPECT_EQ(m_Video->Codec().CurrentFrame(), 2u);
    EXPECT_EQ(sound.m_Resets, 1);
}

TEST_F(VideoPlayTest, AReversePlayRunsDownToItsStopFrame)
{
    VideoSignalRecorder recorder(*m_Video);
    m_Video->StartFrame(6);
    m_Video->StopFrame(4);
    m_Video->PlayReverse();
    EXPECT_TRUE(m_Video->PlayingReverse());
    Step(0);
    // Decodes 5 and 4. A keyframe is signalled even when passed on the way, so "key 5" appears
    // without a "frame 5".
    Step(80);
    EXPECT_EQ(Pictures(), (std::vector<uint32_t>{6, 5, 4}));
    EXPECT_EQ(recorder.Take(), (Events{"play", "frame 6", "key 5", "finished", "frame 4", "stop", "last"}));
    EXPECT_FALSE(m_Video->PlayingReverse());
}

TEST_F(VideoPlayTest, PlaysThatCannotStartSayWhy)
{
    VideoSignalRecorder recorder(*m_Video);
    m_Video->Freeze(true);
    m_Video->Play();
    EXPECT_FALSE(m_Video->Playing());
    m_Video->Freeze(false);
    m_Video->Play();
    // Take also empties the recorder, so the next check sees only the calls made after it.
    recorder.Take();
    m_Video->Play(); // already playing
    m_Video->PlayReverse();
    EXPECT_TRUE(recorder.Take().empty());

    m_Video->Stop();
    m_Video->StartFrame(5);
    m_Video->StopFrame(5);
    // Start and stop are the same frame, so there is nothing to play: the list below has no "play"
    // and ends with "finished".
    m_Video->PlayReverse();
    EXPECT_EQ(recorder.Take(), (Events{"stop", "last", "finished"}));
    EXPECT_FALSE(m_Video->Playing());
    EXPECT_FALSE(m_Video->FrameSlotEnabled());
}

TEST_F(VideoPlayTest, PauseSkipAndResourcePauseDriveTheStepping)
{
    VideoSignalRecorder recorder(*m_Video);
    m_Video->Play();
    m_Video->Paused(true);
    m_Video->Paused(true); // no change, no signal
    EXPECT_FALSE(m_Video->FrameSlotEnabled());
    m_Video->Play(); // still playing: nothing
    m_Video->Resume();
    EXPECT_TRUE(m_Video->FrameSlotEnabled());

    m_Video->ResPause();
    EXPECT_TRUE(m_Video->Paused());
    EXPECT_FALSE(m_Video->FrameSlotEnabled());
    m_Video->ResResume();
    EXPECT_TRUE(m_Video->FrameSlotEnabled());

    // Ends the play with "last", "finished", "stop", another order than at a natural end, and sets
    // the force flag.
    m_Video->Skip();
    EXPECT_FALSE(m_Video->Playing());
    EXPECT_TRUE(m_Video->ForcePlay());
    m_Video->ResResume(); // not playing: stays still
    EXPECT_FALSE(m_Video->FrameSlotEnabled());
    // The second "pause" and the "unpause" after it come from ResPause and ResResume. The closing
    // "unpause" follows the skip, though stepping stays off.
    EXPECT_EQ(recorder.Take(), (Events{"play", "pause", "unpause", "pause", "unpause", "last", "finished", "stop",
                                       "unpause"}));
}

TEST_F(VideoPlayTest, AVideoThatCannotOpenStillEndsItsPlay)
{
    tavik_test::WarningRecorder warnings;
    m_Source.m_Fail = true;
    tavik::Video video;
    video.FileName("clips/missing.bik");
    VideoSignalRecorder recorder(video);
    // Play initializes a video that is not yet initialized. The failed open gives one warning and
    // still leaves the video initialized and playing, so that its end signals can follow.
    video.Play();
    EXPECT_TRUE(warnings.Contains("The Video (clips/missing.bik) Failed to Open."));
    EXPECT_EQ(warnings.Count(), 1u);
    EXPECT_TRUE(video.Initialized());
    Step(0);
    Step(0);
    EXPECT_EQ(recorder.Take(), (Events{"play", "frame 1", "finished", "frame 1", "stop", "last"}));
}

TEST_F(VideoPlayTest, ASlaveStepsWithItsLatestMasterOnly)
{
    tavik::Video master;
    tavik::Video other;
    for (tavik::Video* video : {&master, &other}) {
        video->Initialize();
        video->FrameRate(25.0f);
    }
    m_Video->SetVideoMaster(&master);
    m_Video->SetVideoMaster(m_Video.get()); // ignored
    EXPECT_EQ(m_Video->GetVideoMaster(), &master);
    master.Play();
    m_Video->Play();
    Step(0);
    Step(80);
    EXPECT_EQ(master.Codec().CurrentFrame(), 3u);
    EXPECT_EQ(m_Video->Codec().CurrentFrame(), 3u);

    // Another master replaces the first: one step a frame, from its time.
    m_Video->SetVideoMaster(&other);
    other.Play();
    Step(0);
    // The first master is still playing and gets the same 40 ms. A slave listening to both would
    // be at 5, not 4.
    Step(40);
    EXPECT_EQ(master.Codec().CurrentFrame(), 4u);
    EXPECT_EQ(m_Video->Codec().CurrentFrame(), 4u);
    EXPECT_EQ(other.Codec().CurrentFrame(), 2u);

    // Caught up at once from the master's accumulated time.
    other.Time(85.0f);
    m_Video->CatchUpWithMaster();
    EXPECT_EQ(m_Video->Codec().CurrentFrame(), 6u);

    // Without a master the video keeps its own time again.
    m_Video->SetVideoMaster(nullptr);
    Step(40);
    EXPECT_EQ(m_Video->Codec().CurrentFrame(), 7u);
}

TEST_F(VideoPlayTest, AMasterGoneLeavesItsSlaveOnItsOwnClock)
{
    auto master = std::make_unique<tavik::Video>();
    m_Video->SetVideoMaster(master.get());
    // The slave does not own its master; when the master is destroyed, the slave's pointer to it
    // becomes null.
    master.reset();
    EXPECT_EQ(m_Video->GetVideoMaster(), nullptr);
    // Without a master this must change nothing: the play below still starts at 1 and needs a full
    // period to reach 2.
    m_Video->CatchUpWithMaster();
    m_Video->Play();
    Step(0);
    Step(40);
    EXPECT_EQ(m_Video->Codec().CurrentFrame(), 2u);
}

TEST_F(VideoPlayTest, ASoundtrackGoneLeavesTheEnginesTime)
{
    auto sound = std::make_unique<ScriptedSoundtrack>();
    m_Video->Sound(sound.get());
    // This soundtrack counted as playing, with a delta of 0. Frame 2 below shows that the video is
    // back on the engine's 40 ms.
    sound.reset();
    EXPECT_EQ(m_Video->Sound(), nullptr);
    m_Video->Play();
    Step(0);
    Step(40);
    EXPECT_EQ(m_Video->Codec().CurrentFrame(), 2u);
}

TEST_F(VideoPlayTest, APassDecodesAtMostTheWholeFile)
{
    // The period shrinks to a millionth of a millisecond, so 100 ms would ask for about a hundred
    // million frames in one pass.
    m_Video->FrameRate(1.0e9f); // a damaged file's rate
    m_Video->StopFrame(1);      // behind the play: never reached going forward
    m_Video->Play();
    Step(0);
    Step(100);
    // One picture from Step(0), then 11 from the capped pass over a file whose last frame is 10.
    // The time not used up is dropped, so it cannot pile up for the next pass.
    EXPECT_EQ(Pictures().size(), 1u + 11u);
    EXPECT_FLOAT_EQ(m_Video->Time(), 0.0f);
    EXPECT_TRUE(m_Video->Playing());
}

TEST_F(VideoPlayTest, ThePlayingSoundtrackDrivesTheTime)
{
    ScriptedSoundtrack sound;
    m_Video->Sound(&sound);
    m_Video->Play();
    float seen = -1.0f;
    tavik_test::FunctionSlot<tavik::Resource*, float> slot([&](tavik::Resource*, float time) { seen = time; });
    m_Video->VideoTimeSignal.Connect(slot);
    // In each row grown is the time in ms that the signal reports, and last is the sound position
    // kept for comparison in the next row.
    struct Case {
        const char* what;
        uint32_t frame;
        float position;
        float delta;
        float grown;
        float last;
    };
    // Each row follows the one before, from a time of 0 and 30 elapsed ms;
    // frame 0 is the soundtrack's reset frame.
    const Case cases[] = {
        {"restarted in this frame", 0, 0.5f, 0.01f, 30.0f, 0.0f},
        {"moved on", 7, 0.5f, 0.01f, 500.0f, 0.5f},
        {"stood still", 8, 0.5f, 0.01f, 10.0f, 0.51f},
        {"position unknown", 9, -1.0f, 0.02f, 20.0f, -0.98f},
    };
    // In the reset frame the 30 elapsed ms count and the kept position becomes 0. Row two moves
    // from 0 to 0.5 s, which gives 500 ms. Row three finds 0.5 again, so the delta of 0.01 s
    // counts as 10 ms and 0.5 + 0.01 is kept. With the position unknown the delta counts too: 20
    // ms, and -1 + 0.02 is kept.
    for (const Case& row : cases) {
        sound.m_Position = row.position;
        sound.m_Delta = row.delta;
        // Back to 0, so that the signal shows the growth of this row alone.
        m_Video->Time(0.0f);
        m_Video->DoFrameFunc(30, row.frame);
        EXPECT_NEAR(seen, row.grown, 1e-3f) << row.what;
        EXPECT_NEAR(m_Video->LastSoundPosition(), row.last, 1e-5f) << row.what;
    }

    // A soundtrack that does not play leaves the engine's time.
    sound.m_Playing = false;
    m_Video->Time(0.0f);
    m_Video->DoFrameFunc(30, 12);
    EXPECT_FLOAT_EQ(seen, 30.0f);
}

TEST_F(VideoPlayTest, ASoundtrackTurnsTheStandingStillTypeIntoThePartialOne)
{
    ScriptedSoundtrack sound;
    m_Video->OptimizationType(tavik::OptimizationNone);
    // Attaching a soundtrack moves even None to Partial.
    m_Video->Sound(&sound);
    EXPECT_EQ(m_Video->OptimizationType(), tavik::OptimizationPartial);
    // Asking for FullNotSynch gives Partial while there is a soundtrack: standing still drops the
    // video's time, and the sound would run ahead. FullSynch keeps time, so it is accepted below.
    m_Video->OptimizationType(tavik::OptimizationFullNotSynch);
    EXPECT_EQ(m_Video->OptimizationType(), tavik::OptimizationPartial);
    m_Video->OptimizationType(tavik::OptimizationFullSynch);
    EXPECT_EQ(m_Video->OptimizationType(), tavik::OptimizationFullSynch);
}

TEST_F(VideoPlayTest, FrameRatesFromInterpolatorsAndKeyframeVariables)
{
    tavik_test::WarningRecorder warnings;
    VideoSignalRecorder recorder(*m_Video);
    ozm_base::Any rate(12.5f);
    // The period follows the rate, 1000 / 12.5 = 80 ms. This way of setting it gives no fps
    // signal, as the list at the end shows.
    m_Video->FrameRate(nullptr, rate);
    EXPECT_FLOAT_EQ(m_Video->FrameRate(), 12.5f);
    EXPECT_FLOAT_EQ(m_Video->TimeFrame(), 80.0f);
    ozm_base::Any text("fast");
    // Text is no rate: it gives a warning and the old rate stays.
    m_Video->FrameRate(nullptr, text);
    EXPECT_FLOAT_EQ(m_Video->FrameRate(), 12.5f);
    EXPECT_EQ(warnings.Count(), 1u);
    m_Video->FrameRate(-3.0f); // stored, the signal carries no wrapped number
    // Turned into an unsigned number, -3 would wrap to a huge value, so the signal says 0.
    EXPECT_EQ(recorder.Take(), (Events{"fps 0"}));
}

} // namespace
