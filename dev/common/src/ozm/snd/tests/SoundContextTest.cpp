/*
 * Checks how the manager moves sounds between contexts and how the loader keeps them. A test
 * places sounds with one setting per context, hands them to the manager's loader, then steps the
 * manager with BeforeContextChange and ContextChange and reads back the sound, its instances and
 * the recorded engine calls. BeforeContextChange lets go of sounds that have no setting in the
 * next context, and ContextChange applies the new setting's behaviour. The last tests cover
 * unloading, replacing a sound by name and the manager's video setting.
 */
#include "SoundFixture.h"

#include <ozm_snd/SoundLoader.h>

namespace snd_test {
namespace {

class SoundContextTest : public SoundTest {
protected:
    // A placed sound of the given type with a setting in each context, owned
    // by the manager's loader.
    snd::Sound& Placed(const char* name, uint32_t type, std::vector<std::pair<snd::Context, int32_t>> settings)
    {
        auto* sound = new snd::Sound(name, 1, 1);
        sound->SetSoundType(type);
        // The default setting is filled with kNothing and volume 0, so a start, a stop or a
        // non-zero volume seen in a test comes from a context's setting.
        Fill(sound->GetDefaultSetting(), {});
        for (const auto& [context, behaviour] : settings) {
            SettingValues values;
            values.behaviour = behaviour;
            // The volume encodes the node, so a test can tell from an instance's volume which
            // setting is in force: kA gives -1, kB gives -2 and kC gives -3.
            values.volume = -1.0f * static_cast<float>(context.GetNode());
            Fill(sound->GetSetting(context), values);
        }
        m_Manager->GetLoader().AddSound(sound);
        return *sound;
    }
};

// The three contexts differ in the node alone, which is why the tests call the manager with (1, 1,
// n).
const snd::Context kA(1, 1, 1);
const snd::Context kB(1, 1, 2);
const snd::Context kC(1, 1, 3);

TEST_F(SoundContextTest, ContextChangeStartsPlacedSoundsByBehaviour)
{
    // Both placed types must behave alike, so the whole sequence runs once for each.
    for (uint32_t type : {snd::Sound::kPlaced, snd::Sound::kPlaced2}) {
        snd::Sound& sound = Placed(type == 0 ? "zero" : "two", type, {{kA, snd::Setting::kPlay}, {kB, snd::Setting::kStop}});
        EXPECT_FALSE(sound.IsInit());
        m_Manager->ContextChange(1, 1, 1);
        EXPECT_TRUE(sound.IsInit());
        // Addresses are compared, not values: the current setting has to be the very object stored
        // for kA.
        EXPECT_EQ(sound.GetCurrentSetting(), &sound.GetSetting(kA));
        ASSERT_EQ(sound.GetInstanceNumber(), 1u);
        EXPECT_FLOAT_EQ(sound.GetInstance(0)->GetVolumeDistance(), -1.0f);
        // Entering again does not start a second copy.
        m_Manager->ContextChange(1, 1, 1);
        EXPECT_EQ(sound.GetInstanceNumber(), 1u);

        // The sound has a setting for node 2, so the first step leaves it playing. The stop comes
        // from kStop in ContextChange, and takes effect without a frame because the fade-out is 0.
        m_Manager->BeforeContextChange(1, 1, 2);
        EXPECT_TRUE(sound.IsPlaying());
        m_Manager->ContextChange(1, 1, 2);
        EXPECT_FALSE(sound.IsPlaying());
        // The sound leaves the loader before the next pass, so that pass's context changes act on
        // its own sound only.
        m_Manager->GetLoader().RemoveSound(&sound);
    }
}

TEST_F(SoundContextTest, LeavingForANodeWithoutSettingFadesOutAndClearsReplay)
{
    snd::Sound& sound = Placed("replay", snd::Sound::kPlaced, {{kA, snd::Setting::kReplay}});
    m_Manager->ContextChange(1, 1, 1);
    ASSERT_TRUE(sound.IsPlaying());
    EXPECT_TRUE(sound.IsInReplayBehaviour());
    // Drops the calls made while starting, so that the check below sees those of
    // BeforeContextChange alone.
    Take();
    m_Manager->BeforeContextChange(1, 1, 3);
    EXPECT_EQ(sound.GetCurrentSetting(), nullptr);
    EXPECT_FALSE(sound.IsInReplayBehaviour());
    // Placed fills the setting with a fade-out of 0, so the 0.5 seconds here are not the sound's
    // own. The first number is the request being stopped.
    EXPECT_EQ(Engine().CallsStartingWith("SND_fn_vStopSoundRequestWithFade"),
              (std::vector<std::string>{"SND_fn_vStopSoundRequestWithFade(7, 0.5, 0)"}));
    m_Manager->ContextChange(1, 1, 3);
    // The sound keeps fading out.
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_EQ(m_Manager->GetCurrentContext(), kC);
}

TEST_F(SoundContextTest, TransitionGlidesPlayingInstancesToTheNewSetting)
{
    // kNothing neither starts nor stops, so the instance from node 1 lives on in node 2 and only
    // its values move.
    snd::Sound& sound = Placed("glide", snd::Sound::kPlaced, {{kA, snd::Setting::kPlay}, {kB, snd::Setting::kNothing}});
    m_Manager->GetLoader().SetTransitionTime(1.0f);
    m_Manager->ContextChange(1, 1, 1);
    // The reference stays usable across the change because the same instance goes on playing.
    snd::Instance& instance = *sound.GetInstance(0);
    m_Manager->BeforeContextChange(1, 1, 2);
    m_Manager->ContextChange(1, 1, 2);
    // The change itself must not jump. With a transition of 1 second from -1 to -2, 500 ms give
    // -1.5 and 1000 ms give -2.
    EXPECT_FLOAT_EQ(instance.GetVolumeDistance(), -1.0f);
    Frame(500);
    EXPECT_FLOAT_EQ(instance.GetVolumeDistance(), -1.5f);
    Frame(500);
    EXPECT_FLOAT_EQ(instance.GetVolumeDistance(), -2.0f);
}

TEST_F(SoundContextTest, EverywhereSoundsTakePartOnlyAtNoNode)
{
    // No type is set, so this sound has the type a new Sound starts with. It is initialised at
    // context (0, 0, 0) and left alone at a real node.
    auto* sound = new snd::Sound("everywhere", 1, 1);
    Fill(sound->GetDefaultSetting(), {});
    m_Manager->GetLoader().AddSound(sound);
    m_Manager->ContextChange(1, 1, 1);
    EXPECT_FALSE(sound->IsInit());
    m_Manager->ContextChange(0, 0, 0);
    EXPECT_TRUE(sound->IsInit());
    EXPECT_EQ(sound->GetCurrentSetting(), &sound->GetDefaultSetting());
}

TEST_F(SoundContextTest, NodeWithoutListKeepsThePreviousList)
{
    snd::Sound& sound = Placed("kept", snd::Sound::kPlaced, {{kA, snd::Setting::kPlay}, {kC, snd::Setting::kStop}});
    m_Manager->ContextChange(1, 1, 1);
    // No sound has a setting for node 2, so there is no list to switch to. BeforeContextChange is
    // left out on purpose of the check: it would let the sound go, as in the fade-out test above.
    m_Manager->ContextChange(1, 1, 2);
    ASSERT_NE(m_Manager->GetLoader().GetCurrentNodeList(), nullptr);
    EXPECT_EQ(m_Manager->GetLoader().GetCurrentNodeList()->size(), 1u);
    EXPECT_TRUE(sound.IsPlaying());
    // The list of node 1 is still current, so node 3's stop reaches the sound.
    m_Manager->ContextChange(1, 1, 3);
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SoundContextTest, StopSoundNodeStopsCurrentAndNextNode)
{
    snd::Sound& first = Placed("first", snd::Sound::kPlaced, {{kA, snd::Setting::kPlay}});
    snd::Sound& second = Placed("second", snd::Sound::kPlaced, {{kB, snd::Setting::kPlay}});
    m_Manager->ContextChange(1, 1, 1);
    // A second copy of the same sound, so the stop has to end more than one instance.
    first.PlayOver();
    // The second sound has no setting for node 1, so its node 2 setting is chosen by hand; without
    // a current setting nothing would start.
    second.SetCurrentSetting(&second.GetSetting(kB));
    second.Play();
    m_Manager->StopSoundNode(1, 1, 2);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
    // Stopping a node also moves the manager there, without a call of ContextChange.
    EXPECT_EQ(m_Manager->GetCurrentContext(), kB);
}

TEST_F(SoundContextTest, SoundSendSignalReachesEveryInstance)
{
    snd::Sound& sound = Placed("signal", snd::Sound::kPlaced, {{kA, snd::Setting::kPlay}});
    m_Manager->ContextChange(1, 1, 1);
    // The flag is passed down to an instance that is already playing, not just kept for later
    // ones.
    m_Manager->SoundSendSignal(false);
    EXPECT_FALSE(sound.GetInstance(0)->IsSendingSignal());
    m_Manager->SoundSendSignal(true);
    EXPECT_TRUE(sound.GetInstance(0)->IsSendingSignal());
}

TEST_F(SoundContextTest, DeInitUnloadsEverySound)
{
    snd::Sound& sound = Placed("gone", snd::Sound::kPlaced, {{kA, snd::Setting::kPlay}});
    m_Manager->ContextChange(1, 1, 1);
    ASSERT_TRUE(sound.IsPlaying());
    Take();
    // The loader owns the sound, so the reference must not be used after this call. The checks
    // below ask the loader and the call log instead.
    m_Manager->DeInit();
    EXPECT_EQ(m_Manager->GetLoader().GetSoundNb(), 0u);
    EXPECT_FALSE(m_Manager->GetLoader().IsLoaded());
    const std::vector<std::string> calls = Take();
    // Has to be an assertion that ends the test, since front() on an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    // The playing request is stopped before any other engine call of the shutdown.
    EXPECT_EQ(calls.front(), "SND_fn_vStopSoundRequest(7)");
}

TEST_F(SoundContextTest, LoaderReplacesAndRemovesByName)
{
    snd::SoundLoader& loader = m_Manager->GetLoader();
    auto* a = new snd::Sound("same", 1, 1);
    loader.AddSound(a);
    EXPECT_TRUE(loader.IsLoaded());
    auto* b = new snd::Sound("same", 2, 2);
    loader.AddSound(b);
    EXPECT_EQ(loader.GetSoundNb(), 1u);
    EXPECT_EQ(loader.GetSound("same"), b);
    // The replaced sound stays alive for whoever took it before (the
    // framework's sound resources), until the loader unloads.
    EXPECT_EQ(a->GetName(), "same");
    EXPECT_EQ(a->GetGroupeId(), 1);
    EXPECT_EQ(loader.GetSound("other"), nullptr);
    // Removing the replacement leaves the name empty; the replaced sound does not come back into
    // the count.
    loader.RemoveSound(b);
    EXPECT_EQ(loader.GetSoundNb(), 0u);
}

TEST_F(SoundContextTest, VideoSettingHoldsItsStartValues)
{
    snd::Setting& video = m_Manager->GetVideoSetting();
    // The start value differs from the first expected one, and each later expected value differs
    // from the one before it, so a GetValue that left its output untouched would fail here.
    float f = -1.0f;
    video.GetVolume()->GetValue(f);
    EXPECT_FLOAT_EQ(f, 0.0f);
    video.GetFadeOut()->GetValue(f);
    EXPECT_FLOAT_EQ(f, 0.5f);
    video.GetPitch()->GetValue(f);
    EXPECT_FLOAT_EQ(f, 1.0f);
    int32_t loops = -1;
    video.GetNbLoop()->GetValue(loops);
    EXPECT_EQ(loops, 0);
    oxa::Vector3 position(0.0f, 0.0f, 0.0f);
    video.GetPosition()->GetValue(position);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_EQ(video.GetPanning(), nullptr);
    EXPECT_EQ(video.GetBehaviour(), 0);
}

} // namespace
} // namespace snd_test
