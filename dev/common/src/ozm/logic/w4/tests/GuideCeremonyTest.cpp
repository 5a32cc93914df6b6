/*
 * Drives the ceremony logic through its stages and checks what can be seen, heard and clicked at
 * each. Tests about the chosen guide run until the ball hovers, click it and follow its departure,
 * often with a forced guide so that the outcome does not depend on scoring. Stages come in a fixed
 * order and journal records are consumed when read, so the waits in a test cannot be reordered
 * freely. The waits use ASSERT_TRUE because the checks after a missed stage would mean nothing.
 * Flags, quality and init overrides are set before the node is entered.
 */
#include "GuideCeremonyScene.h"

#include <ozm_ai_testbench/Probes.h>

#include <ozm_ai_tavik/AiSaveGame.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Widget.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::AiUserControls;
using ai::ResPtr;

// Adds nothing to the scene; it gives these tests their suite name and access to the protected
// helpers.
class GuideCeremonyTest : public GuideCeremonyScene {};

TEST_F(GuideCeremonyTest, ReadsItsKeysInOrder)
{
    Enter(kCeremonyNode);
    // Created after Enter, so that the keys read while the node was loaded are not counted, only
    // those of the explicit ReadInit below.
    KeyLog log;
    ReadInit(Ceremony(), InitFile(CeremonyKeys()).Text());
    // Compare returns the differences, so an empty list means the same keys in the same order.
    // Comparing lists rather than a bool prints the differences on failure.
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(CeremonyKeys()));
}

// Without the shaman the podium is the normal one; with him before the
// test began, the guides idle and the exits beyond node 40 stay shut for
// the whole visit.
TEST_F(GuideCeremonyTest, TheShamanAbsentOrTheTestNotBegunRunsNoCeremony)
{
    // Cleared before Enter, because the logic chooses between the normal podium and the ceremony
    // on arrival.
    SetFlag(kShamanHotel, false);
    Enter(kCeremonyNode);
    for (const char* insense : {"insense_bubble", "insense_fire", "insense_polen"})
        EXPECT_FALSE(Visible(insense)) << insense;
    EXPECT_FALSE(Visible("sphere"));
    EXPECT_FALSE(Enabled("h_boule"));
    // No markers means that no ceremony was prepared; a full one has ten on arrival.
    EXPECT_EQ(0u, Ceremony().GetMarkerCount());
    for (const char* exit : {"h40", "h51", "h60", "h70", "h80"})
        EXPECT_TRUE(Enabled(exit)) << exit;
    // Leaving first makes the next Enter a new arrival that sees the changed flags.
    Enter("w4_z03_n040");

    // The shaman has to be back, or the second half would only repeat the first case instead of
    // testing the flag of the begun test.
    SetFlag(kShamanHotel, true);
    SetFlag(kTestBegun, false);
    Enter(kCeremonyNode);
    EXPECT_EQ("idle", Shown("wind"));
    EXPECT_EQ("idle", Shown("water"));
    EXPECT_EQ("idle", Shown("fire"));
    EXPECT_TRUE(Playing("fire.states.idle"));
    EXPECT_TRUE(ai::VideoGetLooping(ResPtr(N("fire.states.idle").c_str())));
    EXPECT_EQ(0u, Ceremony().GetMarkerCount());
    // Time passes before the exits are asked, to show that they are not merely late in opening.
    // Only h40, the way back, is open.
    Run(200);
    EXPECT_TRUE(Enabled("h40"));
    for (const char* exit : {"h51", "h60", "h70", "h80"})
        EXPECT_FALSE(Enabled(exit)) << exit;
    // The visit has not used the ceremony up: the shaman's flag is what the finale clears, and it
    // is still set.
    EXPECT_TRUE(Variable<bool>(std::string("global.") + kShamanHotel));
}

// The ceremony from the explanation to the ball hovering: the hand away,
// the controls held, the sphere in place of the wall, the look-ats of its
// markers.
TEST_F(GuideCeremonyTest, TheExplanationLeadsToTheSphereAndTheRisingBall)
{
    Enter(kCeremonyNode);
    // Read before the look-at replaces it, so that the unlock can be compared with the value found
    // on arrival.
    const float arrivalMinPitch = ai::CameraGetMinPitch();
    ai::w4_z03_n050& ceremony = Ceremony();
    EXPECT_EQ(10u, ceremony.GetMarkerCount());
    EXPECT_EQ("talk", Shown("explain"));
    EXPECT_TRUE(Playing("explain.states.talk"));
    EXPECT_FALSE(Enabled("h40"));
    EXPECT_FALSE(Visible("windcine"));
    EXPECT_FALSE(Visible("fireblow"));
    Step();
    EXPECT_EQ(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, Mode());

    // The waits follow the marker keys: the wall at 5, the look-at at 8, the unlock at 150 and the
    // sphere at 200. Each wait starts where the last one ended, so the order of these lines
    // matters.
    ASSERT_TRUE(RunUntil([&] { return ceremony.IsWallVanished(); }, 200));
    EXPECT_TRUE(Visible("sphere"));
    ASSERT_TRUE(RunUntil([&] { return LookAtStarted("lookat_fireguide"); }, 200));
    ASSERT_TRUE(WaitLookAtEnd("lookat_fireguide"));
    // The value comes from m_liveActionMinPitch. The unlock then has to bring back exactly the
    // value read on arrival, which is why the next wait compares the floats directly.
    EXPECT_FLOAT_EQ(-11.0f, ai::CameraGetMinPitch());
    ASSERT_TRUE(RunUntil([&] { return ai::CameraGetMinPitch() == arrivalMinPitch; }, 600)) << "unlocked at its marker";

    // The sphere's marker does not start the ball itself but a timer of 100, from
    // m_timerBeforeBallStart. When it runs out the ball rises and the timer is stopped, as checked
    // below.
    ASSERT_TRUE(RunUntil([&] { return ceremony.GetBallStartTimer().IsStarted(); }, 600)) << "at the sphere's marker";
    EXPECT_FALSE(Ceremony().GetTest().GetLine(0)) << "not scored yet";
    ASSERT_TRUE(RunUntil([] { return Playing("ball.states.rise"); }, 200));
    EXPECT_FALSE(ceremony.GetBallStartTimer().IsStarted());
    EXPECT_TRUE(LookAtStarted("lookAtBall_Sky"));
    EXPECT_TRUE(Playing("ombre.states.arrive"));
    ASSERT_TRUE(RunToHoveringBall());
    // Waited for separately, because the ball can already be hovering while the explanation is
    // still talking.
    ASSERT_TRUE(RunUntil([] { return Shown("fire") == "begun"; }, 600)) << "after the explanation";
    EXPECT_TRUE(Playing("fire.states.begun"));
    EXPECT_FALSE(Visible("explain"));
    EXPECT_EQ(AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE, Mode());
    // An id of 0 means that no look-at is held, which leaves the player free to look around and
    // find the ball.
    EXPECT_EQ(0u, ceremony.GetLookAtId()) << "the look-at is gone while the ball hovers";
}

// The ball hovers until it is clicked; the click takes the hand and the
// controls; the ball leaves and the test chooses the guide.
TEST_F(GuideCeremonyTest, TheBallHoversUntilClickedAndItsDepartureScoresTheTest)
{
    // Describes the counter again before Enter, now at 25. That equals m_TPHelpMapHintMAX, so this
    // record alone counts in full, 25 of 25, and gives one share of the six.
    Describe(ContextTable("global").Add("state.personality_test.help_map_hint", "variable",
                                        {{"type", "u32"}, {"value", "25"}}));
    Enter(kCeremonyNode);
    ASSERT_TRUE(RunToHoveringBall());
    // The journal records the video's last frame only once it is told to watch it, so this has to
    // come before the waits.
    GetJournal().WatchVideo(N("ball.states.hover"));
    const std::string hoverEnd = "video hover last";
    ASSERT_TRUE(RunUntil([&] { return !GetJournal().Take(hoverEnd).empty(); }, 100));
    // The first wait consumed its record, so this one can succeed only if the video reached its
    // end a second time.
    ASSERT_TRUE(RunUntil([&] { return !GetJournal().Take(hoverEnd).empty(); }, 100)) << "hovers again";
    EXPECT_EQ("hover", Shown("ball"));
    EXPECT_FALSE(Variable<bool>(std::string("global.") + kTestDone));

    // Counted just before the click, so that the difference checked below belongs to the click and
    // the departure alone.
    const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
    EXPECT_TRUE(ClickDirect(N("h_boule")).handled);
    EXPECT_TRUE(Ceremony().IsBallClicked());
    // The geometry is disabled at the click itself, so a second click cannot begin another
    // departure.
    EXPECT_FALSE(Enabled("h_boule"));
    EXPECT_EQ(AiUserControls::GAME_MODE_STATIC, Mode());
    EXPECT_TRUE(LookAtStarted("lookatBallClick"));
    ASSERT_TRUE(RunUntil([] { return Playing("ball.states.leave"); }, 100));
    // The result is awaited only after the ball has begun to leave, since scoring belongs to the
    // departure and not to the click.
    ASSERT_TRUE(RunUntil([] { return Variable<bool>(std::string("global.") + kTestDone); }, 100));
    EXPECT_EQ(ai::PersonalityResult::TYPE_FIRE, Ceremony().GetPersonalityType()) << "every hint asked: 1/6";
    // The same choice as above, now as stored in the global variable: 2 for fire, where the scene
    // had put -1.
    EXPECT_EQ(2, Variable<int8_t>(std::string("global.") + kTestType));
    EXPECT_EQ(1, Variable<uint8_t>("global.state.personality_test.heart"));
    EXPECT_EQ(1, Variable<uint8_t>("global.state.personality_test.fate")) << "no events";
    EXPECT_EQ(saves + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    EXPECT_TRUE(LookAtStarted("lookatStatue"));
    // The blow heard has to match the stored type: fire sounds once and air not at all. The count
    // still holds here because the scene makes sounds last 60 seconds.
    EXPECT_EQ(1u, SoundInstances("global.sound.fireblow"));
    EXPECT_EQ(0u, SoundInstances("global.sound.airblow"));
}

// A forced guide is chosen without scoring; a forced value that names no
// guide once chose none: the test decides then.
TEST_F(GuideCeremonyTest, AForcedGuideIsChosenAndAForcedValueOutsideTheGuidesIsIgnored)
{
    // One forced value and its outcome. The scored field stands for two things that go together:
    // the done variable being set and the message about a value that names no guide.
    struct Case {
        const char* forced;
        bool scored;
        uint32_t type;
        const char* sound; // each guide's blow heard the first time it is chosen
    };
    // The last two values lie just outside 0 to 2 on either side. Scoring with empty records then
    // gives type 0, as in the first case, whose airblow may still be sounding, so no count is
    // asked of them.
    const Case cases[] = {{"0", false, 0, "airblow"},
                          {"1", false, 1, "waterblow"},
                          {"2", false, 2, "fireblow"},
                          {"5", true, 0, nullptr},
                          {"-7", true, 0, nullptr}};
    for (const Case& c : cases) {
        DescribeCeremony(InitFile(CeremonyKeys()).Override("m_force_associated_guide_type", c.forced));
        // Without this reset the done flag set by the case "5" would still be true for "-7", and
        // that case would pass even if nothing were scored.
        SetFlag(kTestDone, false);
        // One capture for each case, so that a message from an earlier case is not found again.
        oxa::test::DebuggerCapture capture;
        Enter(kCeremonyNode);
        ASSERT_TRUE(RunToHoveringBall()) << c.forced;
        ClickDirect(N("h_boule"));
        // The guide has been chosen by the time the statue's look-at starts. Taking the record
        // also clears it, so the next case waits for its own start.
        ASSERT_TRUE(RunUntil([this] { return LookAtStarted("lookatStatue"); }, 200))
            << c.forced;
        EXPECT_EQ(c.type, Ceremony().GetPersonalityType()) << c.forced;
        // A forced guide leaves the done variable false, because the test was never scored.
        EXPECT_EQ(c.scored, Variable<bool>(std::string("global.") + kTestDone)) << c.forced;
        EXPECT_EQ(c.scored, capture.Contains("names no guide")) << c.forced;
        if (c.sound) {
            EXPECT_EQ(1u, SoundInstances(std::string("global.sound.") + c.sound)) << c.forced;
        }
        // Leaves the node, so that the next case's description is used by a new arrival.
        Enter("w4_z03_n040");
    }
}

// Each guide lights its own systems: the full ones only at quality 0.
TEST_F(GuideCeremonyTest, EachGuideNamesItsParticleSystems)
{
    // A logic on its own, without a node: only its init is read, so the short names below need not
    // belong to real resources. They all differ, so that a swapped pair of keys shows at once.
    ai::w4_z03_n050 ceremony;
    ReadInit(ceremony, InitFile(CeremonyKeys())
                           .Override("m_polen_ps", "p")
                           .Override("m_polen2_ps", "p2")
                           .Override("m_polen_ps_low_quality", "pl")
                           .Override("m_polen2_ps_low_quality", "p2l")
                           .Override("m_emit_polen", "pe")
                           .Override("m_bubble_ps", "b")
                           .Override("m_bubble_ps_low_quality", "bl")
                           .Override("m_emit_bubble", "be")
                           .Override("m_fire_ps", "f")
                           .Override("m_fire_ps_low_quality", "fl")
                           .Override("m_emit_fire", "fe")
                           .Text());
    // A null pointer becomes "-", which keeps a system the guide does not have apart from a handle
    // with some name.
    auto name = [](ResPtr* handle) { return handle ? std::string(handle->GetName()) : std::string("-"); };
    // Rows are guides 0 to 2, columns the two full systems, the two light ones and the emitter.
    // Guide 0 has two systems of each kind; the others have one, so their second places are null.
    const std::vector<std::string> expected[] = {{"p", "p2", "pl", "p2l", "pe"},
                                                 {"b", "-", "bl", "-", "be"},
                                                 {"f", "-", "fl", "-", "fe"}};
    for (uint32_t guide = 0; guide < 3; ++guide) {
        const ai::w4_z03_n050::GuideParticles particles = ceremony.ParticlesOf(guide);
        EXPECT_EQ(expected[guide], (std::vector<std::string>{name(particles.full[0]), name(particles.full[1]),
                                                             name(particles.low[0]), name(particles.low[1]),
                                                             name(particles.emitter)}))
            << guide;
    }
}

// The ball's departure lights the chosen guide's systems: the full ones only
// at the highest quality, the light ones at every quality.
TEST_F(GuideCeremonyTest, TheBallsDepartureLightsTheFullSystemsOnlyAtTheHighestQuality)
{
    // 0 is the highest quality, and 2 stands for the lower ones.
    for (const uint32_t quality : {0u, 2u}) {
        SCOPED_TRACE(quality);
        SetQualityLevel(quality);
        // Guide 1 uses the bubble keys, so these are pointed at the two particle resources that
        // the scene describes for this purpose.
        DescribeCeremony(InitFile(CeremonyKeys())
                             .Override("m_force_associated_guide_type", "1")
                             .Override("m_bubble_ps", N("bubbles"))
                             .Override("m_bubble_ps_low_quality", N("bubbles_low")));
        Enter(kCeremonyNode);
        // Both systems have to be off before the click, or the checks after it would prove nothing
        // about the departure.
        EXPECT_FALSE(ParticlesRunning(N("bubbles")));
        EXPECT_FALSE(ParticlesRunning(N("bubbles_low")));
        ASSERT_TRUE(RunToHoveringBall());
        ClickDirect(N("h_boule"));
        ASSERT_TRUE(RunUntil([this] { return LookAtStarted("lookatStatue"); }, 200));
        // At quality 0 both systems run; at 2 only the light one does.
        EXPECT_EQ(quality == 0, ParticlesRunning(N("bubbles")));
        EXPECT_TRUE(ParticlesRunning(N("bubbles_low")));
        Enter("w4_z03_n040");
    }
    // The level is set outside the node and would outlast this test, so the highest one is put
    // back.
    SetQualityLevel(0);
}

// From the statue to the finale: sky, the guide alive, the cloth and the
// journal's flash, the last look-at, and the sphere's fade that gives the
// podium back.
TEST_F(GuideCeremonyTest, TheChosenGuideHandsOverTheClothAndTheFinaleGivesThePodiumBack)
{
    DescribeCeremony(InitFile(CeremonyKeys()).Override("m_force_associated_guide_type", "1"));
    Enter(kCeremonyNode);
    const AiUserControls::GameMode arrival = AiUserControls::GAME_MODE_FREE_LOOK;
    ASSERT_TRUE(RunToHoveringBall());
    ClickDirect(N("h_boule"));
    // The look-ats follow one another: the statue's end starts a timer, then comes the sky, and
    // after the sky the guide's cine. Each wait consumes its own record.
    ASSERT_TRUE(WaitLookAtEnd("lookatStatue", 2000));
    EXPECT_EQ(AiUserControls::GAME_MODE_STATIC, Mode());
    EXPECT_TRUE(Ceremony().GetStatueTimer().IsStarted());
    ASSERT_TRUE(WaitLookAtEnd("lookatSky", 2000));
    ASSERT_TRUE(RunUntil([] { return Playing("watercine.states.cine"); }, 200));
    // The cine panel takes the place of the same guide's ordinary panel, so exactly one of the two
    // may be visible. The other guides' cine panels stay hidden.
    EXPECT_TRUE(Visible("watercine"));
    EXPECT_FALSE(Visible("water"));
    EXPECT_TRUE(Visible("windcine") == false && Visible("firecine") == false);
    ASSERT_TRUE(RunUntil([this] { return LookAtStarted("lookatWater"); }, 200));
    // The widget belongs to the global context and not to the node, so the same handle still
    // serves after the node is left below.
    ResPtr journal("global.bar.journal");
    // The cloth is handed over at frame 60 of the water guide's cine, from
    // m_water_givenCloth_frame, well within its length of 150.
    ASSERT_TRUE(RunUntil([&] { return ai::WidgetButtonIsFlashing(journal); }, 200)) << "at the cloth";
    ASSERT_TRUE(WaitLookAtEnd("FINAL_lookAt", 2000));
    // Taken after the last look-at has ended, so that only the save made by the finale is counted.
    const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
    // The cleared flag is the sign that the finale is over. The checks below rely on the save, the
    // exits and the panels having been dealt with by then.
    ASSERT_TRUE(RunUntil([] { return !Variable<bool>(std::string("global.") + kShamanHotel); }, 400));
    EXPECT_EQ(saves + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    for (const char* exit : {"h40", "h51", "h60", "h70", "h80"})
        EXPECT_TRUE(Enabled(exit)) << exit;
    // Everything the ceremony showed has to be gone, including all three guides and not just the
    // chosen one.
    for (const char* hidden : {"wind", "water", "fire", "ball", "tissu", "windcine", "watercine", "firecine",
                               "insense_bubble", "insense_fire", "insense_polen"})
        EXPECT_FALSE(Visible(hidden)) << hidden;
    EXPECT_EQ(arrival, Mode());
    EXPECT_FALSE(Ceremony().IsWallVanished());

    // The next visit shows the normal podium.
    Enter("w4_z03_n040");
    // The journal's widget outlives the visit, so its flash would go on elsewhere unless leaving
    // the node stopped it.
    EXPECT_FALSE(ai::WidgetButtonIsFlashing(journal)) << "stopped on leaving";
    Enter(kCeremonyNode);
    // The shaman's flag is now false, so this arrival takes the same path as a visit without him
    // and prepares no markers.
    EXPECT_EQ(0u, Ceremony().GetMarkerCount());
}

// The fire guide blows at his cine's marker, the blow panels hiding at the
// blow's end; the journal's alpha follows its interpolator and is whole at
// its end.
TEST_F(GuideCeremonyTest, TheFireGuideBlowsAndTheJournalFollowsItsFade)
{
    DescribeCeremony(InitFile(CeremonyKeys()).Override("m_force_associated_guide_type", "2"));
    Enter(kCeremonyNode);
    ASSERT_TRUE(RunToHoveringBall());
    ClickDirect(N("h_boule"));
    // The large budget covers the statue, the sky and the waits between them, none of which this
    // test checks.
    ASSERT_TRUE(RunUntil([] { return Playing("firecine.states.cine"); }, 3000));
    // The marker is at frame 4 of the cine, and the blow itself lasts only 5, so the panel is
    // visible briefly and has to be caught by waiting for it.
    ASSERT_TRUE(RunUntil([] { return Visible("fireblow"); }, 200)) << "at the firefx marker";
    EXPECT_TRUE(Playing("fireblow.states.blow"));
    EXPECT_FALSE(Visible("windblow"));
    ASSERT_TRUE(RunUntil([] { return !Visible("fireblow"); }, 200)) << "hidden at the blow's end";

    ResPtr fade(N("journal_fade").c_str());
    ResPtr journal("global.bar.journal");
    // The fade is started by hand from an alpha of 0, so that the link between interpolator and
    // widget is tested apart from the moment that normally starts it.
    ai::WidgetSetAlpha(journal, 0.0f);
    ai::InterpolatorPlay(fade);
    Run(6);
    // Strictly between 0 and 1: a value at either end would mean that the widget did not follow or
    // that it jumped straight to its final alpha.
    const float midway = ai::WidgetGetAlpha(journal);
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return !ai::InterpolatorIsPlaying(fade); }, 100));
    // Checked once the interpolator has stopped, since the last update has to leave the journal
    // fully opaque and not just short of it.
    EXPECT_FLOAT_EQ(1.0f, ai::WidgetGetAlpha(journal));
}

// The end of the sphere's fade-in, after the wall vanished, does not end
// the visit; leaving mid-ceremony gives the controls back and takes the
// markers off; a pause takes the save point.
TEST_F(GuideCeremonyTest, LeavingOrPausingMidCeremonyLosesNothing)
{
    Enter(kCeremonyNode);
    ASSERT_TRUE(RunUntil([] { return Ceremony().IsWallVanished(); }, 200));
    // Long enough for the sphere's fade-in to end. The finale also hangs on the end of a fade of
    // the sphere, so the logic has to tell the two apart.
    Run(250);
    EXPECT_TRUE(Variable<bool>(std::string("global.") + kShamanHotel)) << "the fade-in ends nothing";
    // An exit beyond node 40 is still shut, the second sign that the finale has not run.
    EXPECT_FALSE(Enabled("h51"));
    const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
    // The pause is called on the logic directly, and exactly one save is expected from it. The
    // resume follows before leaving, so that the node is left from a running state.
    Ceremony().ResPause();
    EXPECT_EQ(saves + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    Ceremony().ResResume();
    Enter("w4_z03_n040");
    // The ceremony was holding the controls and had put the hand away; leaving has to undo both,
    // or the player would arrive at the next node unable to act.
    EXPECT_EQ(AiUserControls::GAME_MODE_FREE_LOOK, Mode());
    EXPECT_TRUE(ai::AiUserControls::GetInstance().IsHandShown());
}

} // namespace
} // namespace ai_bench
