/*
 * Follows a single sound from Init through play, fade and stop, and checks each step against the
 * engine's call log, the relayed events and the instance's values. Most tests take a sound from
 * Everywhere and start it by hand, so no context change is involved. A request ends when a test
 * clears its entry in the engine's playing table; the next Frame notices this, and the instance is
 * then removed or, in replay, started again.
 */
#include "SoundFixture.h"

#include <ozm_snd/SoundLoader.h>

namespace snd_test {
namespace {

// The engine log writes an instance's address as its object id, in signed decimal, so the expected
// calls are built the same way.
std::string Address(const void* p) { return std::to_string(reinterpret_cast<intptr_t>(p)); }

TEST_F(SoundTest, InitFindsTheEventAndChoosesTheSetting)
{
    Engine().eventLength = 4.5f;
    snd::Sound everywhere("a", 3, 2);
    everywhere.Init();
    EXPECT_TRUE(everywhere.IsInit());
    // The event id packs the last constructor argument into the high half and the one before it
    // into the low half: 2 * 65536 + 3 = 131075.
    EXPECT_EQ(everywhere.GetSibbeEventId(), 2u * 65536u + 3u);
    EXPECT_EQ(Engine().CallsStartingWith("SND_fn_hGetSoundEventHandleFromEditorId").at(0),
              "SND_fn_hGetSoundEventHandleFromEditorId(131075)");
    EXPECT_FLOAT_EQ(everywhere.GetLength(), 4.5f);
    EXPECT_EQ(everywhere.GetSibbeEventName(), "EVT_Test");
    EXPECT_EQ(everywhere.GetCurrentSetting(), &everywhere.GetDefaultSetting());
    EXPECT_TRUE(everywhere.RequestPlay());

    snd::Sound placed("b", 1, 0);
    placed.SetSoundType(snd::Sound::kPlaced);
    placed.Init();
    EXPECT_TRUE(placed.IsInit());
    // Being initialised is not enough to play: a placed sound that has not been given a context's
    // setting refuses.
    EXPECT_FALSE(placed.RequestPlay());

    // From here the engine knows no event. Its length is still 4.5, so HasLength being false shows
    // that an unknown event leaves the sound without one.
    Engine().eventHandle = 0;
    snd::Sound unknown("c", 9, 9);
    unknown.Init();
    EXPECT_FALSE(unknown.IsInit());
    EXPECT_FALSE(unknown.HasLength());
}

TEST_F(SoundTest, PlayStartsOneInstancePlayOverAnother)
{
    SettingValues values;
    values.fadeIn = 0.25f;
    snd::Sound& sound = Everywhere(values);
    sound.SetLine(3);
    sound.SetVolumeAi(-4.0f);
    sound.Play();
    ASSERT_EQ(sound.GetInstanceNumber(), 1u);
    const snd::Instance* first = sound.GetInstance(0);
    // The request carries the instance, the object type of the sound's line, the event and the
    // setting's fade-in time, which ties SetLine(3) and the fade-in of 0.25 to what the engine
    // receives.
    EXPECT_EQ(Engine().CallsStartingWith("SND_fn_lSendSoundRequest").at(0),
              "SND_fn_lSendSoundRequest(" + Address(first) + ", " +
                  std::to_string(m_Manager->GetObjectTypeId(snd::Manager::Line3)) + ", " + std::to_string(kEvent) +
                  ", 0, 0.25, 0, 4095)");
    EXPECT_FLOAT_EQ(first->GetVolumeAi(), -4.0f);
    EXPECT_TRUE(first->IsFollowing());

    // Play does nothing while an instance is playing; PlayOver adds one regardless.
    sound.Play();
    EXPECT_EQ(sound.GetInstanceNumber(), 1u);
    sound.PlayOver();
    EXPECT_EQ(sound.GetInstanceNumber(), 2u);
    // An index at or past the count gives null: with two instances, 2 is the first such index.
    EXPECT_EQ(sound.GetInstance(2), nullptr);
    EXPECT_EQ(sound.GetInstance(99), nullptr);

    // Without a current setting nothing starts.
    sound.SetCurrentSetting(nullptr);
    sound.PlayOver();
    EXPECT_EQ(sound.GetInstanceNumber(), 2u);
}

TEST_F(SoundTest, RefusedRequestLeavesNoInstanceAndALaterPlayTriesAgain)
{
    snd::Sound& sound = Everywhere();
    EventLog events(sound);
    // One refusal is queued, so the first request fails and the next one is accepted.
    Engine().requestResults = {-1};
    sound.Play();
    EXPECT_FALSE(sound.IsPlaying());
    // A refused request is not reported at all, not even with a begin event.
    EXPECT_TRUE(events.Take().empty());

    sound.Play();
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"begin", "play"}));
}

TEST_F(SoundTest, RequestVolumeAddsAttenuationAndKeepsTheFloor)
{
    struct Case {
        float drawn;
        float attenuation;
        // The sum is floored, not each part: -90 and -10 are both above -96.3, but together they
        // make -100 and end at -96.3. -6 and -3 simply add up to -9.
        float expected;
    } cases[] = {{-100.0f, 0.0f, -96.3f}, {-90.0f, -10.0f, -96.3f}, {-6.0f, -3.0f, -9.0f}};
    for (const Case& c : cases) {
        SettingValues values;
        values.volume = c.drawn;
        snd::Sound& sound = Everywhere(values);
        // Set before Play, as the attenuation is added to the volume when the request is made.
        sound.SetConstantAttunuation(c.attenuation);
        sound.Play();
        ASSERT_TRUE(sound.IsPlaying());
        EXPECT_FLOAT_EQ(sound.GetInstance(0)->GetVolumeDistance(), c.expected);
    }
}

TEST_F(SoundTest, CurrentSettingFallsBackToTheDefaultPerValue)
{
    snd::Sound& sound = Everywhere({-3.0f, 0.0f, 0.0f, 1.5f, 0, 0});
    snd::Setting& local = sound.GetSetting(snd::Context(1, 1, 1));
    // Only the volume is set here, so the volume of -7 comes from this setting and the pitch of
    // 1.5 from the default one.
    local.SetVolume(new snd::InitValueConst<float>(-7.0f));
    sound.SetCurrentSetting(&local);
    sound.Play();
    ASSERT_TRUE(sound.IsPlaying());
    EXPECT_FLOAT_EQ(sound.GetInstance(0)->GetVolumeDistance(), -7.0f);
    EXPECT_FLOAT_EQ(sound.GetInstance(0)->GetPitch(), 1.5f);
}

TEST_F(SoundTest, StopWithoutFadeOutStopsAtOnceAndRemoves)
{
    snd::Sound& sound = Everywhere();
    EventLog events(sound);
    sound.Play();
    events.Take();
    Take();
    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(Take(), (std::vector<std::string>{"SND_fn_vStopSoundRequest(7)"}));
    // No frame has passed since Play, so the fade-in has not been reported yet. Stopping reports
    // it first, so listeners get it before the stop.
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"fadein", "stop"}));
}

TEST_F(SoundTest, StopWhileFadingInFiresFadeInThenFadeOutAndEndsWithTheRequest)
{
    SettingValues values;
    values.fadeIn = 1.0f;
    values.fadeOut = 2.0f;
    snd::Sound& sound = Everywhere(values);
    EventLog events(sound);
    sound.Play();
    events.Take();
    Take();
    sound.Stop();
    // The fade-in of 1 second is cut short: its event is fired at once, then the fade-out begins.
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"fadein", "fadeout"}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"SND_fn_vStopSoundRequestWithFade(7, 2, 0)"}));
    // The instance stays during the fade-out, because it is the end of the request that removes
    // it.
    ASSERT_TRUE(sound.IsPlaying());
    EXPECT_TRUE(sound.GetInstance(0)->IsFadeOut());
    // A second Stop during the fade-out is ignored, so the fade-out event is not repeated.
    sound.Stop();
    EXPECT_TRUE(events.Take().empty());

    // Marks request 7 as finished in the engine. The sound learns of it only in the next frame.
    Engine().playing[7] = 0;
    Frame(16);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"stop"}));
}

TEST_F(SoundTest, StopForceFadeSetsEveryFadeOut)
{
    snd::Sound& sound = Everywhere();
    sound.Play();
    sound.PlayOver();
    Take();
    // The setting's own fade-out is 0 and would stop at once; the given time replaces it for both
    // instances, which therefore remain until their requests end.
    sound.StopForceFade(0.5f);
    EXPECT_EQ(Engine().CallsStartingWith("SND_fn_vStopSoundRequestWithFade").size(), 2u);
    EXPECT_EQ(sound.GetInstanceNumber(), 2u);
}

// A listener of the stop event that stops its sound again must not make the
// sound stop or delete an instance twice.
class StopAgain {
public:
    explicit StopAgain(snd::Sound& sound) : m_Slot(this, &StopAgain::OnStop) { sound.GetStopSignal().Connect(m_Slot); }
    int calls = 0;

private:
    void OnStop(snd::Sound& sound, snd::Instance&)
    {
        ++calls;
        // Enters StopNow again from inside the sound's own stop, while other instances may still
        // be waiting for theirs.
        sound.StopNow();
    }
    snd::Sound::EventSignal::Descriptor::FunctionMember<StopAgain> m_Slot;
};

TEST_F(SoundTest, StopListenersMayStopTheSoundAgain)
{
    snd::Sound& sound = Everywhere();
    sound.Play();
    sound.PlayOver();
    sound.PlayOver();
    StopAgain listener(sound);
    sound.StopNow();
    EXPECT_FALSE(sound.IsPlaying());
    // One call for each of the three instances, in spite of the nested stops.
    EXPECT_EQ(listener.calls, 3);
}

TEST_F(SoundTest, ReplayStartsAgainUntilStop)
{
    snd::Sound& sound = Everywhere();
    sound.RePlay();
    EXPECT_TRUE(sound.IsInReplayBehaviour());
    ASSERT_TRUE(sound.IsPlaying());
    Take();
    Engine().playing[7] = 0;
    Frame(16);
    // The request ended: the instance started a new one.
    EXPECT_TRUE(sound.IsPlaying());
    // The log was emptied after the first start, so this one request is the restart.
    EXPECT_EQ(Engine().CallsStartingWith("SND_fn_lSendSoundRequest").size(), 1u);
    // Stop also ends the replay; otherwise the finished request would be started again.
    sound.Stop();
    EXPECT_FALSE(sound.IsInReplayBehaviour());
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SoundTest, EventFlagOffSilencesRelaysButNotRemoval)
{
    snd::Sound& sound = Everywhere();
    EventLog events(sound);
    sound.Play();
    events.Take();
    sound.SendSignal(false);
    EXPECT_FALSE(sound.GetInstance(0)->IsSendingSignal());
    sound.StopNow();
    EXPECT_FALSE(sound.IsPlaying());
    // With the flag on, the same stop would have reported a fade-in and a stop.
    EXPECT_TRUE(events.Take().empty());
}

TEST_F(SoundTest, PauseFlagPausesNewInstancesAtOnce)
{
    snd::Sound& sound = Everywhere();
    m_Manager->SetPause(true);
    sound.Play();
    ASSERT_TRUE(sound.IsPlaying());
    EXPECT_EQ(Engine().CallsStartingWith("SND_fn_vPauseSoundObject").at(0),
              "SND_fn_vPauseSoundObject(" + Address(sound.GetInstance(0)) + ", " +
                  std::to_string(m_Manager->GetObjectTypeId(snd::Manager::Line0)) + ")");
    m_Manager->SetPause(false);
    sound.PlayOver();
    // The log was not emptied in between, so a count still at 1 means that the second instance was
    // started without a pause.
    EXPECT_EQ(Engine().CallsStartingWith("SND_fn_vPauseSoundObject").size(), 1u);
}

TEST_F(SoundTest, ObjectInfoReportsTheInstance)
{
    snd::Sound& sound = Everywhere({-5.0f, 0.0f, 0.0f, 1.25f, 0, 0});
    sound.GetDefaultSetting().SetPanning(new snd::VirtualPanning(0.0f, 64.0f, 90.0f, 90.0f, 90.0f, -10.0f));
    sound.Play();
    snd::Instance& instance = *sound.GetInstance(0);
    instance.SetVolumeAi(-2.0f, 0.0f);
    m_Manager->SetCameraYaw(90.0f);
    // The camera's yaw reaches the panning during the frame, so the frame has to come before the
    // query.
    Frame(16);
    const auto& callbacks = Engine().objectCallbacks.begin()->second;
    float pitch = 0.0f, volume = 0.0f;
    int32_t pan = 0;
    // The engine side asks for an instance's values through this callback, with the object id
    // telling it which one.
    callbacks.pfnGetInfo(instance.GetObjectId(), 0, &pitch, &pan, &volume);
    EXPECT_FLOAT_EQ(pitch, 1.25f);
    EXPECT_EQ(pan, 113);
    // Three parts add up: -2 set on the instance, -5 from the setting and -1 from the panning at
    // 90 degrees, which makes -8.
    EXPECT_FLOAT_EQ(volume, -2.0f - 5.0f - 1.0f);
}

} // namespace
TEST_F(SoundTest, FadeCurvesTheEngineDoesNotKnowFadeLinearly)
{
    // A description file's curve numbers reach the instance unchecked; the
    // engine knows the linear curve only.
    SettingValues values;
    values.fadeIn = 0.25f;
    values.fadeOut = 0.5f;
    snd::Sound& sound = Everywhere(values);
    sound.GetDefaultSetting().SetFadeInCurve(0x0A000000u);
    sound.GetDefaultSetting().SetFadeOutCurve(7u);
    sound.Init();
    Take();
    sound.Play();
    ASSERT_EQ(sound.GetInstanceNumber(), 1u);
    const std::string request = Engine().CallsStartingWith("SND_fn_lSendSoundRequest").at(0);
    // Only the end of the call is compared, since the start holds an address. The 0 after the fade
    // time is the curve that was sent in place of the setting's number.
    EXPECT_NE(request.find(", 0.25, 0, 4095)"), std::string::npos) << request;
    sound.Stop();
    const std::vector<std::string> stops = Engine().CallsStartingWith("SND_fn_vStopSoundRequestWithFade");
    ASSERT_FALSE(stops.empty());
    EXPECT_NE(stops.at(0).find(", 0.5, 0)"), std::string::npos) << stops.at(0);
}

} // namespace snd_test
