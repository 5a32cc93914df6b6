/*
 * Describes rows of many kinds, from actors and sounds to particles and flares, works them through
 * the SDK calls a logic uses, and reads the outcome back with the bench's probes. A node's context
 * has to be entered before its resources are fetched by their dotted names, while rows in the
 * global context are used directly. Time passes in frames of 16 ms, so the frame counts given to
 * Run decide whether a clip or sound should have ended. The listener's lines are cleared between
 * phases so that an earlier signal cannot satisfy a later check.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/Probes.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_global/AiSndTransition.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Flare.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/PixelEffect.h>
#include <ozm_aisdk/Sound.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_aisdk/Interpolator.h>

#include <ozm_tavik/InterpolatorVolm.h>
#include <ozm_tavik/MultiGeometry.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>

#include <test_support/DebuggerCapture.h>

#include <base/Vector3.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using Lines = std::vector<std::string>;

// Writes down the clips an actor reports finished and the sounds that stop.
class RowListener : public ai::Ai {
public:
    void OnClip(tavik::VolmActor*, tavik::VolmClip* clip) { m_seen.push_back(std::string("finish ") + clip->GetName()); }
    void OnStop(tavik::Resource* sound) { m_seen.push_back(std::string("stop ") + sound->GetName()); }

    Lines m_seen;
};

class SceneRowsTest : public Bench {};

TEST_F(SceneRowsTest, AnActorsClipsFinishWhenTheirTimeIsUpAndLoopingOnesNever)
{
    // A clip is written as name, seconds and an optional "loop", and becomes a child of its model,
    // as in "figure.appear". The actor and the multiactor refer to the model by its full name,
    // context included.
    Describe(ContextTable("w4_z06_n260")
                 .Add("figure", "model", {{"clips", "appear:0.2 loiter:0.1:loop"}})
                 .Add("corvath", "actor", {{"model", "w4_z06_n260.figure"}})
                 .Add("crowd", "multiactor", {{"model", "w4_z06_n260.figure"}, {"copies", "3"}}));
    Enter("w4_z06_n260");
    ai::ResPtr actor("w4_z06_n260.corvath");
    ASSERT_TRUE(Exists("w4_z06_n260.figure.appear"));
    EXPECT_TRUE(actor.IsInstanceOf(ai::AnimActorClass()));
    EXPECT_EQ(3u, ai::AnimGetNbrOfActors(ai::ResPtr("w4_z06_n260.crowd")));
    RowListener listener;
    listener.Connect(ai::GetSignalAnimClipFinish(actor), &listener, &RowListener::OnClip);

    ai::AnimApply(actor, ai::ResPtr("w4_z06_n260.figure.appear"), 1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(IsAnimating("w4_z06_n260.corvath"));
    Run(10);
    EXPECT_TRUE(listener.m_seen.empty()) << "0.16 s of a 0.2 s clip";
    // Now 15 frames have passed, 0.24 s, which is beyond the clip's 0.2 s, so the finish must have
    // been signalled exactly once.
    Run(5);
    EXPECT_EQ((Lines{"finish appear"}), listener.m_seen);

    listener.m_seen.clear();
    ai::AnimApply(actor, ai::ResPtr("w4_z06_n260.figure.loiter"), 1.0f, 1.0f, 0.0f);
    // 30 frames are 0.48 s, enough for the 0.1 s loop to come round four times without reporting a
    // finish.
    Run(30);
    EXPECT_TRUE(listener.m_seen.empty());
}

TEST_F(SceneRowsTest, MultiGeometriesCopyTheirModelAndRefuseMoreThanTheBound)
{
    // Opened before the rows are described, so that a message raised while they are built is
    // caught.
    oxa::test::DebuggerCapture capture;
    Describe(ContextTable("global")
                 .Add("comet", "geometry")
                 .Add("comets", "multigeometry", {{"model", "global.comet"}, {"copies", "3"}})
                 .Add("swarm", "multigeometry", {{"model", "global.comet"}, {"copies", "1025"}})
                 .Add("ghosts", "multigeometry", {{"model", "global.nothing"}}));
    EXPECT_EQ(3u, ai::ResPtr("global.comets").Cast<tavik::MultiGeometry>()->GetNbrOfClones());
    EXPECT_TRUE(Exists("global.comets.2"));
    // A count over the bound is not cut down to it: the resource exists but has no clones, and the
    // number asked for is reported.
    EXPECT_EQ(0u, ai::ResPtr("global.swarm").Cast<tavik::MultiGeometry>()->GetNbrOfClones());
    EXPECT_TRUE(capture.Contains("1025 copies asked"));
    // A model name that matches nothing also gives an existing resource with zero clones.
    EXPECT_EQ(0u, ai::ResPtr("global.ghosts").Cast<tavik::MultiGeometry>()->GetNbrOfClones());
}

TEST_F(SceneRowsTest, PixelEffectsKeepTheirMatricesAndScrollsAndNodesTheirPlaces)
{
    Describe(ContextTable("w4_z06_n260")
                 .Add("tentacle", "effect", {{"stages", "2"}})
                 .Add("anchor", "node", {{"position", "1 2 3"}})
                 .Add("rock", "geometry", {{"distance", "40"}})
                 .Add("fade", "fader", {{"duration", "400"}}));
    Enter("w4_z06_n260");
    // The fader's two animations rise and fall over its duration.
    ai::ResPtr fade("w4_z06_n260.fade");
    auto* fader = fade.Cast<tavik::InterpolatorVolm>();
    // Halfway, at 200 of 400, both animations give 0.5, so that value cannot tell them apart. The
    // end can: animation 0 reaches 1 and animation 1 reaches 0.
    for (const auto& [animation, expected] : {std::pair{0u, 0.5f}, {1u, 0.5f}}) {
        ai::InterpolatorVolmCurrentAnim(fade, animation);
        ozm_base::Any value;
        fader->Evaluate(200.0f, value);
        // Get returns null if the value holds another type, so this must stop the test before the
        // dereferences below.
        ASSERT_NE(nullptr, value.Get<float>());
        EXPECT_FLOAT_EQ(expected, *value.Get<float>()) << animation;
        fader->Evaluate(400.0f, value);
        EXPECT_FLOAT_EQ(animation == 0 ? 1.0f : 0.0f, *value.Get<float>()) << animation;
    }
    ai::ResPtr tentacle("w4_z06_n260.tentacle");
    // Two stages make the indices 0 and 1. Moving stage 1 by 0.5 must show in its own matrix and
    // leave stage 0 at 0.
    ai::PfxUvTranslate(tentacle, 1, 0.0f, 0.5f);
    oxa::Vector3 moved;
    TexCoordMatrix("w4_z06_n260.tentacle", 1).GetTranslation(moved);
    EXPECT_FLOAT_EQ(0.5f, moved.y);
    TexCoordMatrix("w4_z06_n260.tentacle", 0).GetTranslation(moved);
    EXPECT_FLOAT_EQ(0.0f, moved.y) << "another stage keeps its matrix";

    // The two flags choose the axes, here V without U. No frame runs before the probe, so the
    // check covers the request as stored and not its progress.
    ai::PfxScrollUvTo(tentacle, 1, false, true, 0.0f, 0.5f, 4000);
    const auto* scroll = UvScroll("w4_z06_n260.tentacle", 1);
    ASSERT_NE(nullptr, scroll);
    EXPECT_TRUE(scroll->m_ScrollToV);
    EXPECT_FALSE(scroll->m_ScrollToU);
    EXPECT_FLOAT_EQ(0.5f, scroll->m_TargetV);

    oxa::Vector3 place;
    GlobalMatrix("w4_z06_n260.anchor").GetTranslation(place);
    EXPECT_FLOAT_EQ(1.0f, place.x);
    EXPECT_FLOAT_EQ(2.0f, place.y);
    EXPECT_FLOAT_EQ(3.0f, place.z);
    LocalMatrix("w4_z06_n260.rock").GetTranslation(place);
    EXPECT_FLOAT_EQ(0.0f, place.x);
}

TEST_F(SceneRowsTest, ASoundOfALengthStopsByItselfWhileOneWithoutPlaysUntilEnded)
{
    // Sounds without a length play once their event exists.
    snd_test::RecordingEngine::Get().eventHandle = 0x5000;
    // The two rows differ in the length alone: "line" ends by itself after 100 ms, "drone" has
    // nothing to end it.
    Describe(ContextTable("global")
                 .Add("sound.line", "sound", {{"length", "100"}})
                 .Add("sound.drone", "sound"));
    ai::ResPtr line("global.sound.line");
    ai::ResPtr drone("global.sound.drone");
    RowListener listener;
    listener.Connect(ai::SoundGetSignalStop(line), &listener, &RowListener::OnStop);
    listener.Connect(ai::SoundGetSignalStop(drone), &listener, &RowListener::OnStop);
    ai::SoundPlay(line);
    ai::SoundPlay(drone);
    // True as long as any stop line is recorded, so the list must be cleared before each new wait
    // or RunUntil would succeed at once.
    const auto stopped = [&] { return !listener.m_seen.empty(); };
    Run(5);
    EXPECT_TRUE(listener.m_seen.empty()) << "80 ms of 100";
    EXPECT_TRUE(ai::SoundIsPlaying(line));
    // After the 80 ms above, the second further frame reaches 112 ms and passes the length, well
    // within the limit of 4.
    ASSERT_TRUE(RunUntil(stopped, 4));
    EXPECT_EQ((Lines{"stop line"}), listener.m_seen);
    // A sound that ended by itself must not leave an instance behind.
    EXPECT_EQ(0u, SoundInstances("global.sound.line"));

    // A second play lasts its length again, counted from its own start.
    listener.m_seen.clear();
    ai::SoundPlay(line);
    Run(5);
    EXPECT_TRUE(listener.m_seen.empty());
    ASSERT_TRUE(RunUntil(stopped, 4));
    EXPECT_EQ((Lines{"stop line"}), listener.m_seen);

    listener.m_seen.clear();
    // 100 frames are 1.6 s, sixteen times the length of the other sound.
    Run(100);
    EXPECT_TRUE(listener.m_seen.empty()) << "the drone has no end of its own";
    EXPECT_TRUE(ai::SoundIsPlaying(drone));
    // The end comes from outside here, and the stop signal may take a few frames to follow.
    EndSound("global.sound.drone");
    ASSERT_TRUE(RunUntil(stopped, 4));
    EXPECT_EQ((Lines{"stop drone"}), listener.m_seen);
}

TEST_F(SceneRowsTest, ParticleSystemsRunWithTheirOrbitalSpeedsAndSpriteAlpha)
{
    Describe(ContextTable("w4_z06_n260")
                 .Add("sparks", "particles", {{"orbital", "2"}, {"maximum", "16"}})
                 .Add("leaves", "particles", {{"type", "geometry"}, {"orbital", "0"}}));
    Enter("w4_z06_n260");
    ai::ResPtr sparks("w4_z06_n260.sparks");
    // Entering the context does not start the particles; that takes an explicit call.
    EXPECT_FALSE(ParticlesRunning("w4_z06_n260.sparks"));
    // The speeds are set once while the system is stopped and again after its start, so the call
    // is made in both states.
    ai::PSOrbitalSolverSetSpeed(sparks, 15.0f, 16.0f);
    ai::ParticleSystemStart(sparks);
    ai::PSOrbitalSolverSetSpeed(sparks, 15.0f, 16.0f);
    Run(10);
    EXPECT_TRUE(ParticlesRunning("w4_z06_n260.sparks"));
    // The range below says something only if particles are alive, so an empty system ends the test
    // here.
    ASSERT_GT(LiveParticles("w4_z06_n260.sparks"), 0u);
    const auto [low, high] = OrbitalSpeeds("w4_z06_n260.sparks");
    EXPECT_GE(low, 15.0f);
    EXPECT_LE(high, 16.0f);

    // The renderer is a resource of its own, named after its system with ".renderer" added.
    ai::ResPtr renderer("w4_z06_n260.sparks.renderer");
    ai::PSRendererSpriteSetBlendAlpha(renderer, 0.0f);
    // The alpha goes in as a float from 0 to 1 and is stored as a byte: 0 gives 0 and 1 gives 255.
    EXPECT_EQ(0u, SpriteBlendAlpha("w4_z06_n260.sparks.renderer"));
    ai::PSRendererSpriteSetBlendAlpha(renderer, 1.0f);
    EXPECT_EQ(255u, SpriteBlendAlpha("w4_z06_n260.sparks.renderer"));

    ai::ParticleSystemStop(sparks);
    // No frame runs in between, so stopping has to take effect immediately.
    EXPECT_FALSE(ParticlesRunning("w4_z06_n260.sparks"));
    ai::ResPtr leaves("w4_z06_n260.leaves");
    // A system of geometry particles with an orbital value of 0 must start just as the sprite one
    // does.
    ai::ParticleSystemStart(leaves);
    EXPECT_TRUE(ParticlesRunning("w4_z06_n260.leaves"));
}

TEST_F(SceneRowsTest, FlaresScaleAndTheBarAndSoundTransitionAreRead)
{
    MakeStandardGlobal(*this, "w2_z01_n010");
    // The bar has to be made before GetInstance is used to reach it below.
    MakeBar();
    Describe(ContextTable("global")
                 .Add("sun", "flare")
                 .Add("snd_transition", "ai", {{"class", "AiSndTransition"}}));
    ai::ResPtr sun("global.sun");
    ai::FlareSetScalingFactor(sun, 0.0f);
    // One factor is applied to both of the flare's scales.
    EXPECT_EQ((std::vector<float>{0.0f, 0.0f}), FlareScales("global.sun"));

    ai::AiGameInterfaceBar& bar = ai::AiGameInterfaceBar::GetInstance();
    for (const auto button : {ai::AiGameInterfaceBar::BUTTON_CAMERA, ai::AiGameInterfaceBar::BUTTON_ZIP})
        bar.EnableButton(button, false);
    // The two disabled buttons show up as false in the second and fourth places; the other two
    // must stay enabled.
    EXPECT_EQ((std::array<bool, 4>{true, false, true, false}), BarButtonsEnabled());

    // Read before the call as well, so that the later true is known to come from ForceStopSound.
    EXPECT_FALSE(SoundTransitionForcing("global.snd_transition"));
    Logic<ai::AiSndTransition>("global.snd_transition").ForceStopSound(true);
    EXPECT_TRUE(SoundTransitionForcing("global.snd_transition"));
}

} // namespace
} // namespace ai_bench
