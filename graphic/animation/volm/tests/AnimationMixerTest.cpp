/*
 * Plays clips of constant value on a mixer and checks slot weights, played times, the driven value
 * and the order of callbacks. The fixture ties a test object to a mixer of two layers with two
 * slots each for cross-fading: layer 0 has slots 0 and 1, layer 1 has slots 2 and 3. The object
 * reports a finished slot to the mixer, and the mixer reports to a Recorder, whose optional hook
 * lets a test act inside a callback. Time moves in steps of 1/120 s, so a 0.5 s transition takes
 * 60 steps and checks of a completed one wait for 61.
 */
#include "TestObject.h"
#include "VolmTestSupport.h"

#include <volm/AnimationMixer.h>
#include <volm/Clip.h>
#include <volm/Layer.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using VOLM::Animation;
using VOLM::AnimationMixer;
using VOLM::Clip;
using volmtest::MakeAnimation;
using volmtest::Ramp;

using ClipRef = oxa::RefPtr<Clip>;
using AnimRef = oxa::RefPtr<Animation>;

constexpr float kQuantum = 1.0f / 120.0f;

// Every callback of the mixer, in order, as "kind:clip name".
struct Recorder {
    std::vector<std::string> events;
    // Runs after the event is stored, so events.size() already counts the current one. It may stay
    // empty.
    std::function<void(const std::string& kind, const Clip* clip)> react;
    // The pointers serve as keys for comparison; they hold no reference and do not keep a clip
    // alive.
    std::vector<std::pair<const Clip*, std::string>> names;

    // Searches by address. A clip not made by MakeClip gives "?", so an event about some other
    // clip would show up in a comparison instead of passing unseen.
    std::string Name(const Clip* clip) const
    {
        for (const auto& [known, name] : names) {
            if (known == clip)
                return name;
        }
        return "?";
    }
    void Record(const char* kind, const Clip* clip)
    {
        // The name is looked up before the hook runs, since a hook may call MakeClip, which adds
        // to names.
        events.push_back(std::string(kind) + ":" + Name(clip));
        if (react)
            react(kind, clip);
    }
    // The four entry points cast the user pointer back, so what is registered with the mixer has
    // to be the address of a Recorder.
    static void Released(void* user, const Clip* clip) { static_cast<Recorder*>(user)->Record("released", clip); }
    static void Finished(void* user, const Clip* clip) { static_cast<Recorder*>(user)->Record("finished", clip); }
    static void Ended(void* user, const Clip* clip) { static_cast<Recorder*>(user)->Record("ended", clip); }
    static void StartEnd(void* user, const Clip* clip) { static_cast<Recorder*>(user)->Record("start-end", clip); }
};

class AnimationMixerTest : public volmtest::VolmTest {
protected:
    // The members are constructed before this body runs, so the address of recorder can be
    // registered here although it is declared last.
    AnimationMixerTest() : object(4), mixer(2, 4)
    {
        value = object.Add<VOLM::TENormal_Real>("mixer value", 0.0f);
        // Hands the end of a slot's animation on to the mixer, with the slot number to tell which
        // clip is meant.
        object.onFinished = [this](uint16_t slot) { mixer.CurrentAnimationIsFinished(&object, slot); };
        mixer.Init(&object);
        mixer.RegisterClipReleasedCallback(&Recorder::Released, &recorder);
        mixer.RegisterClipFinishedCallback(&Recorder::Finished, &recorder);
        mixer.RegisterClipEndedCallback(&Recorder::Ended, &recorder);
        mixer.RegisterClipStartEndCallback(&Recorder::StartEnd, &recorder);
    }

    // A clip on `layer` over a constant value.
    ClipRef MakeClip(const std::string& name, float duration, float constant, bool looping, uint16_t layer = 0)
    {
        // The ramp begins and ends at the same value, so the output depends on the weights and not
        // on the time played. The track name has to equal the one given to object.Add.
        AnimRef animation = MakeAnimation(duration, {Ramp("mixer value", duration, constant, constant)});
        ClipRef clip(Clip::Create(layer, animation.Get(), looping));
        recorder.names.emplace_back(clip.Get(), name);
        return clip;
    }
    // A slot without a layer reads as 0, so a result of 0 does not tell an empty slot from a layer
    // of no weight.
    float Coef(uint16_t slot) const
    {
        const VOLM::Layer* layer = mixer.GetData().GetLayer(slot);
        return layer ? layer->coef : 0.0f;
    }
    // Advances in single quanta, `count` times.
    void Step(int count)
    {
        // The small excess keeps rounding from leaving a call just short of a quantum. Over 61
        // calls it adds up to 0.0061 quanta, far too little for an extra step.
        for (int i = 0; i < count; ++i)
            mixer.Animate(&object, kQuantum * 1.0001f);
    }

    volmtest::TestObject object;
    AnimationMixer mixer;
    VOLM::TENormal_Real* value = nullptr;
    Recorder recorder;
};

TEST_F(AnimationMixerTest, IdleLayerFadesInOverTheTransition)
{
    ClipRef clip = MakeClip("a", 2.0f, 3.0f, true);
    mixer.Apply(&object, *clip, 0.5f, 0.0f, nullptr, 0.0f);
    EXPECT_TRUE(mixer.GetPlaying(&object, *clip));
    // 30 of 60 steps give a weight near 0.5; 31 more pass the end, where the weight must be
    // exactly 1.
    Step(30);
    EXPECT_NEAR(Coef(0), 0.5f, 0.02f);
    EXPECT_EQ(Coef(1), 0.0f);
    Step(31);
    EXPECT_FLOAT_EQ(Coef(0), 1.0f);
    EXPECT_FLOAT_EQ(value->GetValue(), 3.0f);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(AnimationMixerTest, CrossFadeReleasesTheOldClipOnceDone)
{
    ClipRef a = MakeClip("a", 2.0f, 1.0f, true);
    ClipRef b = MakeClip("b", 2.0f, 5.0f, true);
    mixer.Apply(&object, *a, 0.0f, 0.0f, nullptr, 0.0f);
    Step(2);
    mixer.Apply(&object, *b, 0.5f, 0.0f, nullptr, 0.0f);
    // Halfway the value is 1 + 0.5 × (5 - 1) = 3, and a still counts as playing because it is part
    // of the blend.
    Step(30);
    EXPECT_TRUE(mixer.GetPlaying(&object, *a)) << "fading out";
    EXPECT_NEAR(value->GetValue(), 3.0f, 0.1f);
    Step(31);
    EXPECT_FALSE(mixer.GetPlaying(&object, *a));
    EXPECT_EQ(recorder.events, std::vector<std::string>{"released:a"});
    EXPECT_FLOAT_EQ(value->GetValue(), 5.0f);
    // A clip no longer playing has no time.
    EXPECT_EQ(mixer.GetTime(&object, *a), 0.0f);
    EXPECT_GT(mixer.GetTime(&object, *b), 0.4f);
}

TEST_F(AnimationMixerTest, ClipStartedDuringACrossFadeFreezesAPose)
{
    ClipRef a = MakeClip("a", 2.0f, 1.0f, true);
    ClipRef b = MakeClip("b", 2.0f, 5.0f, true);
    ClipRef c = MakeClip("c", 2.0f, 9.0f, true);
    mixer.Apply(&object, *a, 0.0f, 0.0f, nullptr, 0.0f);
    Step(2);
    mixer.Apply(&object, *b, 0.5f, 0.0f, nullptr, 0.0f);
    // 24 of 60 steps put the blend at 0.4, a value of about 1 + 0.4 × 4 = 2.6. Both slots of the
    // layer are taken at this point, so the third clip has to fade from a pose that stands for the
    // two.
    Step(24);
    const float frozen = value->GetValue();
    EXPECT_GT(frozen, 1.5f);
    mixer.Apply(&object, *c, 0.5f, 0.0f, nullptr, 0.0f);
    // Both clips are released inside Apply, before any further step, the newer one first.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"released:b", "released:a"}));
    EXPECT_FALSE(mixer.GetPlaying(&object, *a));
    EXPECT_FALSE(mixer.GetPlaying(&object, *b));
    // One step moves the value by about (9 - 2.6) / 60 = 0.11, within the 0.2 allowed.
    Step(1);
    EXPECT_NEAR(value->GetValue(), frozen, 0.2f) << "the pose holds the blend of the moment";
    Step(60);
    EXPECT_FLOAT_EQ(value->GetValue(), 9.0f);
    EXPECT_EQ(recorder.events.size(), 2u) << "the pose is the mixer's own";
}

TEST_F(AnimationMixerTest, TransitionsLongerThanTheClipAreScaledDown)
{
    // 1 s with 0.8 and 0.6: the end time becomes about 0.5724 s.
    ClipRef clip = MakeClip("a", 1.0f, 2.0f, false);
    // 0.8 + 0.6 exceeds the 1 s clip, so both are shrunk in proportion: the fade-out takes about
    // 0.6 / 1.4 = 0.43 s and begins near 0.57 s.
    mixer.Apply(&object, *clip, 0.8f, 0.6f, nullptr, 0.0f);
    // -1 means not seen yet. The hook stores the event count in startEndAt, which is 1 if
    // start-end came first; the loop turns that into a step number and sets finishedAt to -2,
    // waiting for the second event. With the events in another order the loop runs to its limit of
    // 200 steps, past the 120 the clip needs, and the checks below fail.
    int startEndAt = -1, finishedAt = -1;
    recorder.react = [&](const std::string& kind, const Clip*) {
        if (kind == "start-end")
            startEndAt = static_cast<int>(recorder.events.size());
    };
    int quanta = 0;
    while (quanta < 200 && (startEndAt < 0 || finishedAt < 0)) {
        Step(1);
        ++quanta;
        if (startEndAt == 1 && finishedAt < 0 && startEndAt >= 0) {
            startEndAt = quanta;
            finishedAt = -2;
        }
        if (finishedAt == -2 && recorder.events.size() == 2)
            finishedAt = quanta;
    }
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"start-end:a", "finished:a"}));
    EXPECT_NEAR(startEndAt * kQuantum, 0.5724f, 1.5f * kQuantum);
    EXPECT_NEAR(finishedAt * kQuantum, 1.0f, 1.5f * kQuantum);
    EXPECT_FALSE(mixer.GetPlaying(&object, *clip));
}

TEST_F(AnimationMixerTest, LoopingClipReportsEachEndAndKeepsPlaying)
{
    ClipRef clip = MakeClip("a", 0.25f, 2.0f, true);
    mixer.Apply(&object, *clip, 0.0f, 0.0f, nullptr, 0.0f);
    // A loop of 0.25 s takes 30 steps, so 70 steps pass its end twice and leave 10 steps, about
    // 0.083 s, on the clock.
    Step(70);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"ended:a", "ended:a"}));
    EXPECT_TRUE(mixer.GetPlaying(&object, *clip));
    EXPECT_NEAR(mixer.GetTime(&object, *clip), 70 * kQuantum - 0.5f, 2 * kQuantum);
}

TEST_F(AnimationMixerTest, SwitchOffHoldsLayerZeroAndRampsHigherLayers)
{
    ClipRef base = MakeClip("base", 4.0f, 1.0f, true, 0);
    ClipRef top = MakeClip("top", 4.0f, 1.0f, true, 1);
    mixer.Apply(&object, *base, 0.0f, 0.0f, nullptr, 0.0f);
    mixer.Apply(&object, *top, 0.0f, 0.0f, nullptr, 0.0f);
    Step(1);
    // Layer 0 keeps its full weight until the 0.5 s are over and then drops to 0, while layer 1
    // falls gradually: about 0.5 after 30 steps, 0 after 61.
    mixer.SwitchOff(&object, 0, 0.5f);
    mixer.SwitchOff(&object, 1, 0.5f);
    Step(30);
    EXPECT_FLOAT_EQ(Coef(0), 1.0f);
    EXPECT_NEAR(Coef(2), 0.5f, 0.02f);
    Step(31);
    EXPECT_EQ(Coef(0), 0.0f);
    EXPECT_EQ(Coef(2), 0.0f);
    EXPECT_TRUE(recorder.events.empty());
    // A later clip fades in from nothing.
    ClipRef again = MakeClip("again", 4.0f, 1.0f, true, 1);
    mixer.Apply(&object, *again, 0.5f, 0.0f, nullptr, 0.0f);
    Step(30);
    // The sum leaves open which of layer 1's two slots the new clip takes.
    EXPECT_NEAR(Coef(2) + Coef(3), 0.5f, 0.05f);
    Step(31);
    // Switching off reported nothing; top is reported once a later clip has taken over its layer.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"released:top"}));
}

TEST_F(AnimationMixerTest, BlendingChangedInACallbackReachesTheSameUpdate)
{
    ClipRef a = MakeClip("a", 0.25f, 4.0f, false);
    mixer.Apply(&object, *a, 0.0f, 0.0f, nullptr, 0.0f);
    // The finish comes after about 30 steps, inside Animate. The local reference to the second
    // clip ends with the hook, so from then on the test itself no longer holds that clip.
    recorder.react = [&](const std::string& kind, const Clip*) {
        if (kind == "finished") {
            ClipRef b = MakeClip("b", 1.0f, 2.0f, true);
            mixer.Apply(&object, *b, 0.0f, 0.0f, nullptr, 0.0f);
            mixer.SetBlending(&object, 0, 0.5f);
        }
    };
    Step(31);
    ASSERT_EQ(recorder.events.back(), "finished:a");
    // The layer was idle again: the new clip takes slot 0.
    EXPECT_FLOAT_EQ(Coef(0), 0.5f) << "set while animating";
    mixer.SetBlending(&object, 0, 0.25f);
    EXPECT_FLOAT_EQ(Coef(0), 0.5f) << "outside: at the next update";
    Step(1);
    EXPECT_FLOAT_EQ(Coef(0), 0.25f);
}

TEST_F(AnimationMixerTest, SyncStartFollowsTheSpeedOfTheReplacedClip)
{
    ClipRef a = MakeClip("a", 2.0f, 1.0f, true);
    ClipRef b = MakeClip("b", 4.0f, 2.0f, true);
    mixer.Apply(&object, *a, 0.0f, 0.0f, nullptr, 0.0f);
    Step(12);
    const float before = mixer.GetTime(&object, *a);
    // b starts at its beginning and not at the phase of a: after 12 steps it has played 12 quanta.
    // What changes is the rate of a, to 2 s / 4 s = 0.5.
    mixer.ApplySync(&object, *b, 1.0f, 0.0f, nullptr, 0.0f);
    Step(12);
    // Both take 4 s per cycle during the cross-fade: a runs at half speed.
    EXPECT_NEAR(mixer.GetTime(&object, *a) - before, 6 * kQuantum, 0.5f * kQuantum);
    EXPECT_NEAR(mixer.GetTime(&object, *b), 12 * kQuantum, 0.5f * kQuantum);

    // Started during that cross-fade, a third clip takes b's phase.
    ClipRef c = MakeClip("c", 8.0f, 3.0f, true);
    // Read before the next ApplySync changes the slots. b is in slot 1, near 0.1 / 4 = 0.025 of
    // its cycle, so c starts near 0.025 × 8 = 0.2 s.
    const float phase = mixer.GetData().GetTime01(mixer.GetTime(&object, *b) > 0.0f ? 1 : 0);
    mixer.ApplySync(&object, *c, 0.5f, 0.0f, nullptr, 0.0f);
    EXPECT_NEAR(mixer.GetTime(&object, *c), phase * 8.0f, 1e-4f);
}

TEST_F(AnimationMixerTest, SetTimeScaleOnCurrentAndPreviousClips)
{
    ClipRef a = MakeClip("a", 4.0f, 1.0f, true);
    ClipRef b = MakeClip("b", 4.0f, 2.0f, true);
    mixer.Apply(&object, *a, 0.0f, 0.0f, nullptr, 0.0f);
    Step(1);
    mixer.Apply(&object, *b, 1.0f, 0.0f, nullptr, 0.0f);
    // Both clips are in the cross-fade, so each scale has to reach the slot of the clip named: 12
    // steps advance a by 24 quanta and b by 6.
    mixer.SetTimeScale(&object, *a, 2.0f);
    mixer.SetTimeScale(&object, *b, 0.5f);
    const float aStart = mixer.GetTime(&object, *a);
    Step(12);
    EXPECT_NEAR(mixer.GetTime(&object, *a) - aStart, 24 * kQuantum, 0.5f * kQuantum);
    EXPECT_NEAR(mixer.GetTime(&object, *b), 6 * kQuantum, 0.5f * kQuantum);
}

TEST_F(AnimationMixerTest, ResetAllStopsEveryLayerSilently)
{
    ClipRef a = MakeClip("a", 4.0f, 1.0f, true);
    ClipRef b = MakeClip("b", 4.0f, 2.0f, true);
    ClipRef top = MakeClip("top", 4.0f, 2.0f, true, 1);
    mixer.Apply(&object, *a, 0.0f, 0.0f, nullptr, 0.0f);
    mixer.Apply(&object, *top, 0.0f, 0.0f, nullptr, 0.0f);
    Step(1);
    // Leaves layer 0 in the middle of a cross-fade, so the reset has three occupied slots to
    // empty.
    mixer.Apply(&object, *b, 1.0f, 0.0f, nullptr, 0.0f);
    Step(10);
    recorder.events.clear();
    mixer.ResetAll(&object);
    for (const ClipRef& clip : {a, b, top})
        EXPECT_FALSE(mixer.GetPlaying(&object, *clip));
    for (uint16_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Coef(slot), 0.0f) << slot;
    Step(10);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(AnimationMixerTest, ClipOfALayerPastTheMixerIsRefused)
{
    // The mixer has layers 0 and 1, so 2 is the first number out of range. Both ways of starting a
    // clip have to refuse it and leave the slots unused.
    ClipRef clip = MakeClip("far", 1.0f, 1.0f, false, 2);
    oxa::test::DebuggerCapture capture;
    mixer.Apply(&object, *clip, 0.0f, 0.0f, nullptr, 0.0f);
    mixer.ApplySync(&object, *clip, 0.0f, 0.0f, nullptr, 0.0f);
    EXPECT_TRUE(capture.Contains("cannot play on a mixer of 2 layers")) << capture.Text();
    EXPECT_FALSE(mixer.GetPlaying(&object, *clip));
    Step(2);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(mixer.GetData().GetUsedLayers(), 0);
}

TEST_F(AnimationMixerTest, HugeTimeScaleEndsTheAdvance)
{
    // Each loop ends within a step too small to use up the frame: the
    // advance stops after a bounded number of ends.
    ClipRef clip = MakeClip("fast", 1.0f, 2.0f, true);
    clip->SetTimeScale(1.0e30f);
    mixer.Apply(&object, *clip, 0.0f, 0.0f, nullptr, 0.0f);
    int ended = 0;
    recorder.react = [&](const std::string&, const Clip*) { ++ended; };
    // A single call covers six quanta. The count shows that loop ends were reported and that their
    // number stayed limited.
    mixer.Animate(&object, 0.05f);
    EXPECT_GT(ended, 0);
    EXPECT_LE(ended, 1025 * 4);
}

} // namespace
