/*
 * Steps sound instances frame by frame against a recording engine and checks their events, their
 * state and the engine calls they cause. Tests script the engine through maps keyed by request
 * handle: positions for the playback position, playing for whether the request is still alive, and
 * requestResults for the handles that new requests receive. Handle 7 is the one in use when a test
 * sets none. Frame takes milliseconds, while fades and positions are in seconds. Take empties a
 * log, so it is called before a step to leave only that step's entries.
 */
#include "SoundFixture.h"

namespace snd_test {
namespace {

using InstanceFrameTest = SoundTest;

TEST_F(InstanceFrameTest, FadeInDoneOnceTheTimePassesIt)
{
    SettingValues values;
    values.fadeIn = 0.05f;
    snd::Sound& sound = Everywhere(values);
    EventLog events(sound);
    sound.Play();
    events.Take();
    // 30 ms is still inside the 50 ms fade; the second frame brings the time to 60 ms and ends it.
    Frame(30);
    EXPECT_TRUE(sound.GetInstance(0)->IsFadeIn());
    Frame(30);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"fadein"}));
    EXPECT_EQ(sound.GetInstance(0)->GetFadeState(), snd::Instance::kPlaying);
    // The time runs on from the start of the sound and is not reset when the fade-in ends: 0.06,
    // not 0.01.
    EXPECT_NEAR(sound.GetInstance(0)->GetTime(), 0.06f, 1e-6f);
}

TEST_F(InstanceFrameTest, LoopsCountAtWrapsAndStopPastTheTotal)
{
    SettingValues values;
    values.nbLoop = 2;
    snd::Sound& sound = Everywhere(values, 4.0f);
    EventLog events(sound);
    sound.Play();
    events.Take();
    // A position lower than the one before counts as a wrap. 3.0 to 0.5 is loop 1 and 2.0 to 0.2
    // is loop 2, which still equals the allowed total.
    const float positions[] = {1.0f, 3.0f, 0.5f, 2.0f, 0.2f, 3.5f};
    for (float p : positions) {
        Engine().positions[7] = p;
        Frame(10);
    }
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"fadein", "loop 1", "loop 2"}));
    ASSERT_TRUE(sound.IsPlaying());
    // The delta is the distance covered since the previous frame: 3.5 - 0.2 = 3.3.
    EXPECT_NEAR(sound.GetInstance(0)->GetDelta(), 3.3f, 1e-5f);
    // Falling from 3.5 to 1.0 is the third wrap. It exceeds the total of 2, so the sound stops and
    // no "loop 3" event is sent.
    Engine().positions[7] = 1.0f;
    Frame(10);
    EXPECT_FALSE(sound.IsPlaying());
    // Stopped at once after its fade-in: the fade-out event stands for the cut.
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"fadeout", "stop"}));
}

TEST_F(InstanceFrameTest, EndlessLoopsNeverStopByCounting)
{
    SettingValues values;
    values.nbLoop = -1;
    snd::Sound& sound = Everywhere(values, 4.0f);
    sound.Play();
    for (int i = 0; i < 20; ++i) {
        Engine().positions[7] = (i % 2) ? 3.0f : 1.0f;
        Frame(10);
    }
    ASSERT_TRUE(sound.IsPlaying());
    // The position falls at i = 2, 4, ... 18, which makes 9 wraps in 20 frames. The first frame
    // has nothing to fall from.
    EXPECT_EQ(sound.GetInstance(0)->GetLoopCount(), 9);
}

TEST_F(InstanceFrameTest, FadeOutStartsEarlySoItEndsWithTheEvent)
{
    struct Case {
        float pitch;
        float before;
        // The fade starts at length - fade * pitch, because pitch 2 covers two seconds of the
        // event in each second of fade. With length 10 and fade 2 that is 8 for pitch 1 and 6 for
        // pitch 2, and each pair of positions straddles it.
        float after;
    } cases[] = {{1.0f, 7.9f, 8.1f}, {2.0f, 5.9f, 6.1f}};
    for (const Case& c : cases) {
        SettingValues values;
        values.fadeOut = 2.0f;
        values.pitch = c.pitch;
        snd::Sound& sound = Everywhere(values, 10.0f);
        sound.Play();
        Engine().positions[7] = 1.0f;
        Frame(10);
        Engine().positions[7] = c.before;
        Frame(10);
        EXPECT_FALSE(sound.GetInstance(0)->IsFadeOut());
        Take();
        Engine().positions[7] = c.after;
        Frame(10);
        EXPECT_TRUE(sound.GetInstance(0)->IsFadeOut());
        EXPECT_EQ(Engine().CallsStartingWith("SND_fn_vStopSoundRequestWithFade"),
                  (std::vector<std::string>{"SND_fn_vStopSoundRequestWithFade(7, 2, 0)"}));
        sound.StopNow();
    }
}

TEST_F(InstanceFrameTest, DroppedRequestCountsAsAtTheEnd)
{
    snd::Sound& withLength = Everywhere({}, 3.0f);
    withLength.Play();
    // A position of -2 means that the engine has dropped the request. The instance then takes its
    // position to be the event length, here 3.
    Engine().positions[7] = -2.0f;
    Frame(10);
    EXPECT_FLOAT_EQ(withLength.GetInstance(0)->GetPosition(), 3.0f);
    withLength.StopNow();

    // With a length of -1 there is no end to put the position at, so it reads -1.
    snd::Sound& withoutLength = Everywhere({}, -1.0f);
    withoutLength.Play();
    Frame(10);
    EXPECT_FLOAT_EQ(withoutLength.GetInstance(0)->GetPosition(), -1.0f);
}

TEST_F(InstanceFrameTest, EventWithoutPositionRestartsForPlayBehaviourOnly)
{
    for (int32_t behaviour : {snd::Setting::kPlay, snd::Setting::kStop}) {
        SettingValues values;
        values.behaviour = behaviour;
        values.nbLoop = 1;
        snd::Sound& sound = Everywhere(values);
        EventLog events(sound);
        // The first pass leaves playing[7] at 0. If it were kept, the second sound would look
        // finished from its first frame.
        Engine().playing.clear();
        Engine().positions[7] = -1.0f;
        sound.Play();
        Frame(10);
        events.Take();
        Take();
        // With the position at -1 no wrap can be seen, so the end of the event shows only through
        // the request no longer playing.
        Engine().playing[7] = 0;
        Frame(10);
        if (behaviour == snd::Setting::kPlay) {
            ASSERT_TRUE(sound.IsPlaying());
            EXPECT_EQ(events.Take(), (std::vector<std::string>{"loop 1", "begin", "play"}));
            EXPECT_EQ(Engine().CallsStartingWith("SND_fn_lSendSoundRequest").size(), 1u);
            // The loop total is used up: the next end stops it.
            Frame(10);
            EXPECT_FALSE(sound.IsPlaying());
        } else {
            EXPECT_FALSE(sound.IsPlaying());
            EXPECT_EQ(Engine().CallsStartingWith("SND_fn_lSendSoundRequest").size(), 0u);
        }
    }
}

TEST_F(InstanceFrameTest, RefusedRestartRemovesTheInstance)
{
    SettingValues values;
    values.behaviour = snd::Setting::kReplay;
    values.nbLoop = -1;
    snd::Sound& sound = Everywhere(values);
    Engine().positions[7] = -1.0f;
    sound.Play();
    Frame(10);
    Engine().playing[7] = 0;
    // Only the restart is refused, since the first request was already accepted. Endless loops do
    // not keep an instance alive once it has no request.
    Engine().requestResults = {-1};
    Frame(10);
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(InstanceFrameTest, PlayOverLetsTheOldRequestRingOutUntilTheInstanceStops)
{
    snd::Sound& sound = Everywhere();
    EventLog events(sound);
    Engine().requestResults = {7, 8};
    sound.Play();
    snd::Instance& instance = *sound.GetInstance(0);
    Frame(10);
    events.Take();
    Take();
    // The instance moves on to request 8 without stopping 7. Its listeners still get "stop" for
    // the old run before the new one begins.
    instance.PlayOver();
    EXPECT_EQ(instance.GetHandle(), 8);
    EXPECT_TRUE(Engine().CallsStartingWith("SND_fn_vStopSoundRequest").empty());
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"stop", "begin", "play"}));
    Frame(10);
    Take();
    instance.StopNow();
    // StopNow must stop both requests, the one let go first. The prefix also matches the calls
    // with a fade, so this shows that none was made.
    EXPECT_EQ(Engine().CallsStartingWith("SND_fn_vStopSoundRequest"),
              (std::vector<std::string>{"SND_fn_vStopSoundRequest(7)", "SND_fn_vStopSoundRequest(8)"}));
}

TEST_F(InstanceFrameTest, RequestsLetGoByPlayOverNeverOutliveTheInstance)
{
    // The replacing request is refused: the instance is deleted at once, and
    // the request it let go of must not keep naming it.
    snd::Sound& refused = Everywhere();
    Engine().requestResults = {7, -1};
    refused.Play();
    Frame(10);
    Take();
    refused.GetInstance(0)->PlayOver();
    EXPECT_FALSE(refused.IsPlaying());
    EXPECT_EQ(Engine().CallsStartingWith("SND_fn_vStopSoundRequest"),
              (std::vector<std::string>{"SND_fn_vStopSoundRequest(7)"}));

    // A fade-out fades the let-go request with the current one; one that
    // already ended is not stopped again.
    SettingValues values;
    values.fadeOut = 1.0f;
    snd::Sound& fading = Everywhere(values);
    // After two PlayOver calls 13 is the current request, and 11 and 12 have been let go.
    Engine().requestResults = {11, 12, 13};
    fading.Play();
    snd::Instance& instance = *fading.GetInstance(0);
    Frame(10);
    instance.PlayOver();
    Frame(10);
    instance.PlayOver();
    // 11 ends by itself, and the frame that follows lets the instance forget it. That is why
    // neither stop below names 11.
    Engine().playing[11] = 0;
    Frame(10);
    Take();
    instance.Stop();
    EXPECT_EQ(Engine().CallsStartingWith("SND_fn_vStopSoundRequestWithFade"),
              (std::vector<std::string>{"SND_fn_vStopSoundRequestWithFade(13, 1, 0)",
                                        "SND_fn_vStopSoundRequestWithFade(12, 1, 0)"}));
    fading.StopNow();
    // The open bracket in the prefix keeps out the calls with a fade, which begin with the same
    // name.
    EXPECT_EQ(Engine().CallsStartingWith("SND_fn_vStopSoundRequest("),
              (std::vector<std::string>{"SND_fn_vStopSoundRequest(12)", "SND_fn_vStopSoundRequest(13)"}));
}

TEST_F(InstanceFrameTest, TimeSignalDrivesGlides)
{
    snd::Sound& sound = Everywhere();
    sound.Play();
    snd::Instance& instance = *sound.GetInstance(0);
    instance.SetVolumeAi(-10.0f, 1.0f);
    // Half of the one-second glide gives half of the way from 0 to -10. The next 600 ms pass the
    // end, and the volume stays at the target and does not overshoot.
    Frame(500);
    EXPECT_FLOAT_EQ(instance.GetVolumeAi(), -5.0f);
    Frame(600);
    EXPECT_FLOAT_EQ(instance.GetVolumeAi(), -10.0f);
}

} // namespace
} // namespace snd_test
