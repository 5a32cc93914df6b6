/*
 * Runs the finale on the bench and checks it by its effects: visibility, alpha, camera, started
 * sounds, journal lines and captured messages. Apart from the first test, which reads the init
 * text into a bare Finale, the tests go through EnterFrom, and the node they come from selects the
 * part: 330 plays chain A, 310 chain B, 320 chain C, and another node none. Most steps wait with
 * RunUntil for one event and then check the state at that moment. Journal lines are taken as they
 * are read, so the order of the checks matters.
 */
#include "DreamWorldFinaleScene.h"

#include <ozm_ai_testbench/Probes.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>

#include <test_support/DebuggerCapture.h>

#include <base/Vector3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Lines = std::vector<std::string>;
using Finale = ai::w4_dreamworld_final_part_a;

// Takes the short name and adds the node itself, as Alpha does: Visible("flash") asks for
// "w4_z06_n260.flash". The bench's probes, such as IsAnimating and ParticlesRunning, are given the
// full name through N instead.
bool Visible(const std::string& name)
{
    ResPtr handle(finale_scene::N(name).c_str());
    return ai::GeometryIsVisible(handle);
}

float Alpha(const std::string& name)
{
    ResPtr handle(finale_scene::N(name).c_str());
    return ai::GeometryGetBlendAlpha(handle);
}

class DreamWorldFinaleTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n021");
    }
    // The finale entered from `from` with the final puzzle in `state`.
    void EnterFrom(const std::string& from, uint32_t state = 0, const InitFile& init = InitFile(finale_scene::FinaleKeys()))
    {
        // All contexts are described before the first Enter. The sounds are watched while the
        // player is still in `from`, so that a chain's first sound is in the log.
        finale_scene::DescribeAround(*this, state);
        Describe(finale_scene::FinaleNode(init.Text()));
        Enter(from);
        m_Sounds.Watch();
        // Drops what entering `from` has written. After the finale is entered only the "request"
        // lines are dropped, so that Requested sees only later ones; look-at and block lines of
        // the entry stay for the test to check.
        GetJournal().Take();
        Enter(finale_scene::kNode);
        GetJournal().Take("request");
    }
    // The qualification is needed because this method hides the base's template of the same name.
    Finale& Logic() { return Bench::Logic<Finale>(finale_scene::kLogic); }
    bool Requested(const std::string& node)
    {
        // Takes all waiting requests, not just the one asked about: a request for another node is
        // used up by the call and cannot be found by a later one. The whole line has to match, so
        // a longer node name does not count.
        const Lines requests = GetJournal().Take("request");
        return std::find(requests.begin(), requests.end(), "request " + node) != requests.end();
    }
    bool LookAtStarted(const std::string& name)
    {
        // Takes the lines it finds, so one start is reported once. Used as a RunUntil condition it
        // consumes the start, and asking again for the same look-at waits for a new one.
        return !GetJournal().Take("lookat " + name + " start").empty();
    }
    static ai::AiUserControls::GameMode Mode() { return ai::AiUserControls::GetInstance().GetMode(); }

    // The framework builds a new fixture for each test, so the log starts empty and its size tells
    // how many chain sounds have started in this test.
    finale_scene::SoundLog m_Sounds;
    // Collects messages for the whole test, those of the entry included. Tests that count messages
    // or look for a late one call Clear first.
    oxa::test::DebuggerCapture m_Capture;
};

// Works without a node: the keys are read straight into a Finale. The first reading checks the
// keys against the table; the second uses ticks with distinct values, to show which wait belongs
// to which slot.
TEST_F(DreamWorldFinaleTest, TheInitFileIsReadInItsOrderAndChainAPlaysP05BeforeP04)
{
    Finale finale;
    KeyLog log;
    ReadInit(finale, InitFile(finale_scene::FinaleKeys()).Text());
    EXPECT_EQ(Lines{}, log.Compare(finale_scene::FinaleKeys()));
    // The slots' sounds and the ticks before them, from the ticks' names.
    const KeyTable keys = finale_scene::FinaleKeys();
    InitFile ticks(keys);
    uint32_t value = 1;
    // Numbers only the waits that precede a chain sound. rfind(..., 0) == 0 means "begins with",
    // which already leaves out m_timerLightGuideAppearanceTick and m_timerDreamWorldFadeInTick;
    // the other conditions drop the waits for fades, deaths and Corvath's appearance. What remains
    // is 14 for chain A, 3 for B and 4 for C, numbered 1 to 21.
    for (const InitKey& key : keys)
        if (key.key.rfind("m_timerTick", 0) == 0 && key.key.find("ShowCorvath") == std::string::npos &&
            key.key.find("ComeClose") == std::string::npos && key.key.find("BadFadeOut") == std::string::npos &&
            key.key.find("SwooshFadeOut") == std::string::npos && key.key.find("DieToIlvanne") == std::string::npos &&
            key.key != "m_timerTickPartCStartToCorvathDie")
            ticks.Override(key.key, std::to_string(value++));
    ReadInit(finale, ticks.Text());
    Lines sounds;
    std::vector<uint32_t> before;
    for (uint32_t slot = 0; slot < Finale::kChainSlots; ++slot) {
        sounds.push_back(finale.SlotSound(slot).GetName());
        before.push_back(finale.SlotTick(slot));
    }
    // The slots run through the three chains in one row: 0 to 13 are chain A, 14 to 16 chain B, 17
    // to 20 chain C. Slot 3 holds a05 and slot 4 a04.
    EXPECT_EQ((Lines{"global.sound.a01", "global.sound.a02", "global.sound.a03", "global.sound.a05",
                     "global.sound.a04", "global.sound.a06", "global.sound.a07", "global.sound.a08",
                     "global.sound.a09", "global.sound.a10", "global.sound.a11", "global.sound.a12",
                     "global.sound.a13", "global.sound.a14", "global.sound.b01", "global.sound.b02",
                     "global.sound.b03", "global.sound.c01", "global.sound.c02", "global.sound.c03",
                     "global.sound.c04"}),
              sounds);
    // Ticks 1 to 20 in the file's order; "P04ToShowCorvath" is no chain
    // gap, so chain A's P04ToP06 is the sixth.
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}),
              before);
}

TEST_F(DreamWorldFinaleTest, FromTheEntryTheLightGuideChainAAndCorvathLeadToTheComeCloseAndNode310)
{
    EnterFrom("w4_z06_n330", 0);
    Finale& finale = Logic();
    EXPECT_EQ("w4_z06_n330", std::string(finale.GetLastNode().c_str()));
    EXPECT_FALSE(Visible("background"));
    EXPECT_FALSE(Visible("light_guide"));
    EXPECT_FALSE(Visible("corvath_body"));
    EXPECT_FALSE(Visible("flash"));
    EXPECT_FALSE(Visible("bad_hole"));
    EXPECT_FALSE(IsAnimating(finale_scene::N("corvath"))) << "paused at the appear clip's start";
    EXPECT_TRUE(ParticlesRunning(finale_scene::N("corvath_core")));
    // Chain A begins at slot 0, and its first wait is armed by the entry itself, before any step
    // has run.
    EXPECT_EQ(0u, finale.GetArmedSlot());
    Step();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE, Mode());
    EXPECT_FALSE(Visible("corvath_core")) << "hidden on the first frame";

    // The backdrop and the light guide after their waits.
    ASSERT_TRUE(RunUntil([] { return Visible("light_guide"); }, 20));
    EXPECT_TRUE(Visible("background"));
    EXPECT_TRUE(Visible("flare"));
    EXPECT_TRUE(ParticlesRunning(finale_scene::N("lightGuideSparks01")));
    // The sparks already run while their sprites are still at alpha 0, so they are started before
    // their fade has made them visible.
    EXPECT_EQ(0u, SpriteBlendAlpha(finale_scene::N("lightGuideSparksOrbital02.renderer")));
    EXPECT_EQ((std::vector<float>{0.0f, 0.0f}), FlareScales(finale_scene::N("flare")));
    EXPECT_TRUE(LookAtStarted("look_at_light_guide"));
    // The guide runs its first curve and waits at its end.
    const auto guideX = [] {
        oxa::Vector3 at;
        LocalMatrix(finale_scene::N("light_guide")).GetTranslation(at);
        return at.x;
    };
    // The first curve ends at waypoint1, x = 1. If the guide did not stop there, the ten further
    // steps would carry it on towards x = 2 and the check below would fail.
    ASSERT_TRUE(RunUntil([&] { return guideX() > 0.99f; }, 20));
    Run(10);
    EXPECT_NEAR(1.0f, guideX(), 0.01f);

    // After p04 (the fifth sound) the swooshes come and Corvath appears.
    ASSERT_TRUE(RunUntil([this] { return m_Sounds.m_played.size() == 5; }, 200));
    EXPECT_EQ((Lines{"a01", "a02", "a03", "a05", "a04"}), m_Sounds.m_played);
    ASSERT_TRUE(RunUntil([] { return Visible("swoosh03"); }, 40));
    // Checked on the step that first shows the swooshes: they start at alpha 0 and have reached 1
    // by the time the joyride's end block starts.
    EXPECT_FLOAT_EQ(0.0f, Alpha("swoosh03"));
    EXPECT_FALSE(GetJournal().Take("block snd_little_joyride_start").empty());
    EXPECT_TRUE(LookAtStarted("look_at_corvath_appear"));
    ASSERT_TRUE(RunUntil([] { return Visible("corvath_body"); }, 40));
    EXPECT_TRUE(IsAnimating(finale_scene::N("corvath")));
    ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("block snd_little_joyride_end").empty(); }, 40));
    EXPECT_FLOAT_EQ(1.0f, Alpha("swoosh01"));

    // The whole chain, then the come-close.
    ASSERT_TRUE(RunUntil([this] { return m_Sounds.m_played.size() == 14; }, 600));
    EXPECT_EQ((Lines{"a01", "a02", "a03", "a05", "a04", "a06", "a07", "a08", "a09", "a10", "a11", "a12", "a13",
                     "a14"}),
              m_Sounds.m_played);
    ASSERT_TRUE(RunUntil([this] { return LookAtStarted("look_at_corvath_comeclose"); }, 40));
    ASSERT_TRUE(RunUntil([this] { return Requested("w4_z06_n310"); }, 100));
}

// The same come-close ends parts A and B: the state chooses the node, and
// any other value leaves the player where he is, with a warning.
struct ComeClose {
    uint32_t state;
    // Null when the state selects no node; the test then expects a warning in place of a request.
    const char* node;
};

// The fixture is no TestWithParam, so the parameter comes in through WithParamInterface as a
// second base.
class DreamWorldFinaleComeCloseTest : public DreamWorldFinaleTest, public testing::WithParamInterface<ComeClose> {};

TEST_P(DreamWorldFinaleComeCloseTest, FromNode310ChainBDissolvesTentaclesAndTheStateChoosesTheNode)
{
    EnterFrom("w4_z06_n310", GetParam().state);
    // Set at once, without a look-at.
    EXPECT_FLOAT_EQ(90.0f, CameraYaw());
    EXPECT_FLOAT_EQ(-3.0f, CameraPitch());
    EXPECT_TRUE(GetJournal().Take("lookat").empty());
    EXPECT_TRUE(Visible("corvath"));
    EXPECT_TRUE(Visible("flash"));
    EXPECT_TRUE(Visible("light_guide"));
    EXPECT_FALSE(GetJournal().Take("block snd_corvath_start").empty());
    Step();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());
    ASSERT_TRUE(RunUntil([this] { return m_Sounds.m_played.size() == 1; }, 20));
    ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("block snd_corvath_arm_disapear").empty(); }, 20));
    // By the time the arm block starts, the second tentacle has its scroll in V. Coming from node
    // 320, the first tentacle is expected to be scrolled already.
    const auto* scroll = UvScroll(finale_scene::N("tentacle02"), 1);
    ASSERT_NE(nullptr, scroll);
    EXPECT_TRUE(scroll->m_ScrollToV);
    ASSERT_TRUE(RunUntil([this] { return LookAtStarted("look_at_corvath_comeclose"); }, 100));
    EXPECT_EQ((Lines{"b01", "b02", "b03"}), m_Sounds.m_played);
    // Cleared after the come-close has begun, so that the message looked for below stems from the
    // choice of the node.
    m_Capture.Clear();
    // The test for null also protects the call: Requested takes a std::string, which must not be
    // made from a null pointer.
    if (GetParam().node) {
        ASSERT_TRUE(RunUntil([this] { return Requested(GetParam().node); }, 200));
    } else {
        Run(120);
        EXPECT_TRUE(GetJournal().Take("request").empty());
        // The text holds the number 2 of the only parameter without a node. Another such state in
        // the list below would need this line to follow its value.
        EXPECT_TRUE(m_Capture.Contains("state 2 chooses no node"));
        // Left in the node, the player sees the white flash.
        EXPECT_TRUE(LookAtStarted("look_at_corvath_mouth"));
        EXPECT_TRUE(Visible("flash"));
    }
}

INSTANTIATE_TEST_SUITE_P(States, DreamWorldFinaleComeCloseTest,
                         testing::Values(ComeClose{0, "w4_z06_n310"}, ComeClose{1, "w4_z06_n320"},
                                         ComeClose{2, nullptr}));

TEST_F(DreamWorldFinaleTest, FromNode320CorvathDiesIlvanneDiesAndTheGoodBlackHoleLeadsOut)
{
    EnterFrom("w4_z06_n320");
    oxa::Vector3 moved;
    TexCoordMatrix(finale_scene::N("tentacle01"), 1).GetTranslation(moved);
    // Read straight after the entry, before any step: the texture has to be at its end offset of
    // 0.5 in V at once, with no scroll to wait for.
    EXPECT_FLOAT_EQ(0.5f, moved.y) << "the first tentacles are gone already";
    // The go-back clip brings the other tentacles' scroll.
    ASSERT_TRUE(RunUntil([] { return UvScroll(finale_scene::N("tentacle05"), 1)->m_ScrollToV; }, 40));
    EXPECT_TRUE(LookAtStarted("lookat_corvath_loose_anchors"));
    // Death: the bad hole, then Corvath's die clip.
    ASSERT_TRUE(RunUntil([] { return Visible("bad_hole"); }, 40));
    EXPECT_FALSE(GetJournal().Take("block snd_vortex_start").empty());
    // "explosion" is the block that m_command_block_corvath_explosion names. At its start
    // Corvath's body has to be hidden and Ilvanne's core shown in its place.
    ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("block explosion").empty(); }, 40));
    EXPECT_FALSE(Visible("corvath_body"));
    EXPECT_TRUE(Visible("ilvanne_core"));
    ASSERT_TRUE(RunUntil([this] { return LookAtStarted("lookat_ilvanne"); }, 40));
    ASSERT_TRUE(RunUntil([this] { return LookAtStarted("lookat_black_hole_good"); }, 40));
    EXPECT_TRUE(IsAnimating(finale_scene::N("ilvanne")));
    ASSERT_TRUE(RunUntil([this] { return m_Sounds.m_played.size() == 4; }, 300));
    EXPECT_EQ((Lines{"c01", "c02", "c03", "c04"}), m_Sounds.m_played);
    ASSERT_TRUE(RunUntil([this] { return Requested("w4_z06_n330"); }, 300));
    // AroundGlobal set the flag to true, so false here shows that the way out has cleared it.
    EXPECT_FALSE(Variable<bool>(std::string("global.") + finale_scene::kEntering));
}

TEST_F(DreamWorldFinaleTest, FromAnyOtherNodeNothingStartsAndTheOverlayFadesOut)
{
    // DescribeAround knows only the nodes 310, 320 and 330, so this one has to be described before
    // EnterFrom enters it.
    Describe(ContextTable("w4_z06_n300"));
    EnterFrom("w4_z06_n300");
    Finale& finale = Logic();
    EXPECT_EQ("w4_z06_n300", std::string(finale.GetLastNode().c_str()));
    // An unstarted timer shows that no chain is armed; the empty sound log after the long run
    // confirms it.
    EXPECT_FALSE(finale.GetSoundTimer().IsStarted());
    EXPECT_TRUE(Visible("flash"));
    EXPECT_FLOAT_EQ(1.0f, Alpha("flash"));
    EXPECT_TRUE(Visible("background"));
    Run(200);
    EXPECT_TRUE(m_Sounds.m_played.empty());
    EXPECT_TRUE(GetJournal().Take("request").empty());
}

TEST_F(DreamWorldFinaleTest, AChainSoundThatDoesNotResolveIsReportedOnceAndHaltsItsChain)
{
    EnterFrom("w4_z06_n310", 0, InitFile(finale_scene::FinaleKeys()).Override("m_sound_partB_p02", "global.sound.nothing"));
    ASSERT_TRUE(RunUntil([this] { return m_Sounds.m_played.size() == 1; }, 20));
    // b01 has started, so from here on the capture holds just what the chain reports when it comes
    // to its second sound. The count of exactly one shows that the failure is not reported again
    // on later steps.
    m_Capture.Clear();
    Run(100);
    EXPECT_EQ(Lines{"b01"}, m_Sounds.m_played);
    EXPECT_EQ(1u, m_Capture.MessageCount()) << m_Capture.Text();
    EXPECT_TRUE(m_Capture.Contains("global.sound.nothing"));
    EXPECT_FALSE(Logic().GetSoundTimer().IsStarted()) << "no timeout: the chain waits no more";
    // The come-close follows the end of chain B, so a chain halted at b02 never reaches it and the
    // player stays in the node.
    EXPECT_TRUE(GetJournal().Take("lookat look_at_corvath_comeclose").empty());
}

TEST_F(DreamWorldFinaleTest, TheHandIsTakenForTheVisitAndGivenBackOnLeaving)
{
    EnterFrom("w4_z06_n330");
    Run(2);
    EXPECT_FALSE(ai::AiUserControls::GetInstance().IsHandShown());
    // Leaves the finale through the bench, not through a request of the logic, so the hand has to
    // come back however early the visit ends.
    Enter("w4_z06_n330");
    Run(2);
    EXPECT_TRUE(ai::AiUserControls::GetInstance().IsHandShown());
}

// A node lacking some of the resources the file names still plays its
// chains: each missing one is reported and costs its own step.
TEST_F(DreamWorldFinaleTest, MissingResourcesAreReportedAndTheChainsPlayOn)
{
    EnterFrom("w4_z06_n330", 0,
              InitFile(finale_scene::FinaleKeys())
                  .Override("m_background", finale_scene::N("no_background"))
                  .Override("m_lightGuideInterpolator", finale_scene::N("no_fade"))
                  .Override("m_corvath_anim", finale_scene::N("no_corvath")));
    // The capture is not cleared first, because these messages are written while the node is being
    // entered, inside EnterFrom.
    EXPECT_TRUE(m_Capture.Contains("no_background"));
    EXPECT_TRUE(m_Capture.Contains("no_corvath"));
    EXPECT_TRUE(Bench::Exists(finale_scene::kLogic)) << "the node keeps its logic";
    // Three sounds in their usual order are enough to show that the chain passes from slot to slot
    // without the backdrop, the guide's fader and Corvath.
    ASSERT_TRUE(RunUntil([this] { return m_Sounds.m_played.size() == 3; }, 100));
    EXPECT_EQ((Lines{"a01", "a02", "a03"}), m_Sounds.m_played);
}

} // namespace
} // namespace ai_bench
