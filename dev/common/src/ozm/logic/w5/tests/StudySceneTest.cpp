/*
 * Follows her scene in w5_z04_n090 from the study to the vivarium. Three flags decide how a visit
 * starts (first time, in the study, at the vivarium), and the butterfly flag chooses between the
 * states ending in _nh and those in _h. The first visit is a chain in which each link starts the
 * next: the study scene on p_ilv2, a look-at, the walk on p_ilv whose markers move the door, then
 * the loop. The tests report the end of a look-at by hand, because the chain waits for that signal
 * before it goes on.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include "ZoneFourKeys.h"

#include <ozm_ai_w5/w5_z04.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Study = ai::w5_z04_n090;

constexpr const char* kStudyNode = "w5_z04_n090";
constexpr const char* kStudyExit = "w5_z04_n140";
constexpr const char* kStudyFirstTime = "global.state.live_action_welkmoor.firstTime_w5_z04_n090";
constexpr const char* kStudyInStudy = "global.state.live_action_welkmoor.ilvanne_in_study";
constexpr const char* kStudyAtVivarium = "global.state.live_action_welkmoor.ilvanne_at_vivarium";
constexpr const char* kStudyButterflies = "global.state.welkmoor_general.butterflys_out";

class StudySceneTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kStudyExit);
        // As the registry is shared and Clear removes everything, the node's class and the bench's
        // own are put in after it.
        ai::CreatorRegistry::Instance().Clear();
        ai::Ai::RegisterCreator(kStudyNode, &Study::Create);
        ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
        ContextTable global("global");
        for (const char* name : {"firstTime_w5_z04_n050", "firstTime_w5_z04_n090", "ilvanne_in_study",
                                 "ilvanne_in_garden", "ilvanne_at_vivarium"})
            global.Add(std::string("state.live_action_welkmoor.") + name, "variable", {{"type", "bool"}});
        global.Add("state.welkmoor_general.butterflys_out", "variable", {{"type", "bool"}});
        Describe(global);
        Describe(ContextTable(kStudyExit));
        // Free look then comes at once, without the turn toward the cursor.
        ai::CursorSetPositionCenter();
    }
    // All four flags are written on every entry, so nothing that an earlier visit recorded can
    // decide how this one starts. The order is first time, in study, at vivarium, butterflies out.
    Study& EnterStudy(bool firstTime, bool inStudy, bool atVivarium, bool butterfliesOut)
    {
        ai::VariableSetValue(ResPtr(kStudyFirstTime), firstTime);
        ai::VariableSetValue(ResPtr(kStudyInStudy), inStudy);
        ai::VariableSetValue(ResPtr(kStudyAtVivarium), atVivarium);
        ai::VariableSetValue(ResPtr(kStudyButterflies), butterfliesOut);
        Describe(StudyNode());        Enter(kStudyNode);
        return Logic<Study>(std::string(kStudyNode) + ".logic");
    }
    static ResPtr Res(const char* name) { return ResPtr((std::string(kStudyNode) + "." + name).c_str()); }
    static bool Visible(const char* name)
    {
        ResPtr geometry = Res(name);
        return ai::GeometryIsVisible(geometry);
    }
    static bool Enabled(const char* name)
    {
        ResPtr geometry = Res(name);
        return ai::GeometryIsEnable(geometry);
    }
    static bool Playing(const char* state) { return ai::VideoIsPlaying(Res(state)); }
    static ai::AiUserControls& Controls() { return ai::AiUserControls::GetInstance(); }
    static uint32_t Mode() { return static_cast<uint32_t>(Controls().GetMode()); }
    // Takes a full variable path, unlike the helpers above, which take names within the node.
    static bool Var(const char* name) { return Variable<bool>(name); }
};

TEST_F(StudySceneTest, ReadsItsKeysInOrder)
{
    KeyLog log;
    EnterStudy(false, false, false, false);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(StudyKeys()));
}

// Her whole first visit in each mood: the study scene, the turn to the
// power puzzle, her walk with the door on its markers, the loop.
TEST_F(StudySceneTest, TheFirstVisitWalksHerToTheVivariumInHerMood)
{
    struct Mood {
        bool butterfliesOut;
        const char* walk;
        const char* loop;
        const char* open;
        const char* close;
        const char* otherWalk;
    };
    // With the butterflies out she walks and loops in the _nh states and the door uses its _nh
    // pair; otherwise all four are _h. The last name is the walk of the other mood, which must
    // stay still.
    for (const Mood& m : {Mood{true, "p_ilv.states.walk_nh", "p_ilv.states.loop_nh", "p_porte.states.open_nh",
                               "p_porte.states.close_nh", "p_ilv.states.walk_h"},
                          Mood{false, "p_ilv.states.walk_h", "p_ilv.states.loop_h", "p_porte.states.open_h",
                               "p_porte.states.close_h", "p_ilv.states.walk_nh"}}) {
        SCOPED_TRACE(m.walk);
        GetJournal().Start();
        Study& study = EnterStudy(true, true, false, m.butterfliesOut);
        EXPECT_TRUE(Visible("p_porte"));
        EXPECT_FALSE(Playing(m.open)) << "set to its opening state, not played";
        EXPECT_FALSE(Enabled("h0") || Enabled("h1"));
        // Read before the first step, which narrows the lower pitch limit to -13.5. Later the test
        // checks that this very value is given back.
        const float nodeMinPitch = ai::CameraGetMinPitch();
        Step();
        EXPECT_TRUE(Visible("p_ilv2"));
        EXPECT_FALSE(Visible("p_ilv"));
        EXPECT_FALSE(Controls().IsHandShown());
        EXPECT_TRUE(Playing("p_ilv2.states.study"));
        EXPECT_FLOAT_EQ(-13.5f, ai::CameraGetMinPitch());
        EXPECT_TRUE(Enabled("h2")) << "never switched here";

        // The turn onto her ends in free look without the hand's states; a
        // foreign name does nothing.
        ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_other"));
        ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_generic"));
        EXPECT_EQ(11u, Mode());

        ASSERT_TRUE(RunUntil([] { return !Playing("p_ilv2.states.study"); }, 100));
        const std::vector<std::string> lookAts = GetJournal().Take("lookat");
        // An empty list has no last element, so the test stops here before back() is called. Only
        // the last entry matters, since the turn onto her may have been recorded before it.
        ASSERT_FALSE(lookAts.empty());
        EXPECT_EQ("lookat lookat_powerpuzzle start", lookAts.back());
        ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_powerpuzzle"));
        // The panels change places in the look-at's handler: p_ilv2 carried the study scene, p_ilv
        // carries the walk, and the walk is already playing before another step.
        EXPECT_TRUE(Visible("p_ilv"));
        EXPECT_FALSE(Visible("p_ilv2"));
        EXPECT_EQ(4u, Mode());
        EXPECT_TRUE(Playing(m.walk));
        EXPECT_FALSE(Playing(m.otherWalk));

        // Its markers open the door at frame 3 and close it at frame 8;
        // past frame 5 the player looks around again, the pitch given back.
        ASSERT_TRUE(RunUntil([&] { return Playing(m.open); }, 100));
        // The opening marker is on frame 3, and the walk may have moved on by one frame when the
        // condition is polled, so up to 4 is accepted.
        EXPECT_LE(ai::VideoGetCurrentFrame(Res(m.walk)), 4u);
        ASSERT_TRUE(RunUntil([&] { return ai::VideoGetCurrentFrame(Res(m.walk)) > 5; }, 100));
        EXPECT_EQ(11u, Mode());
        EXPECT_FLOAT_EQ(nodeMinPitch, ai::CameraGetMinPitch());
        ASSERT_TRUE(RunUntil([&] { return Playing(m.close); }, 100));

        ASSERT_TRUE(RunUntil([&] { return Playing(m.loop); }, 100));
        // The loop closes the chain. It has to repeat, as no later scene follows it, and the
        // hotspots, the hand and mode 0 come back with it.
        EXPECT_TRUE(ai::VideoGetLooping(Res(m.loop)));
        EXPECT_TRUE(Enabled("h0") && Enabled("h1"));
        EXPECT_TRUE(Controls().IsHandShown());
        EXPECT_EQ(0u, Mode());
        // The flags now describe her at the vivarium with the visit seen, so a later entry would
        // go straight to the loop.
        EXPECT_FALSE(Var(kStudyFirstTime));
        EXPECT_TRUE(Var(kStudyAtVivarium));
        EXPECT_FALSE(Var(kStudyInStudy));
        EXPECT_TRUE(study.IsFreeLookGiven());
        GetJournal().Stop();
        Enter(kStudyExit);
    }
}

TEST_F(StudySceneTest, LaterVisitsAndOtherStatesFollowTheStartSteps)
{
    // At the vivarium, the visit seen: her loop, the hand, free look; the
    // variables written again.
    EnterStudy(false, false, true, true);
    // Cleared after entry and before the first step, so that finding it true below proves the step
    // wrote it and the entry value was not simply kept.
    ai::VariableSetValue(ResPtr(kStudyAtVivarium), false);
    Step();
    EXPECT_TRUE(Visible("p_ilv"));
    EXPECT_FALSE(Visible("p_ilv2"));
    EXPECT_TRUE(Playing("p_ilv.states.loop_nh"));
    EXPECT_TRUE(ai::VideoGetLooping(Res("p_ilv.states.loop_nh")));
    EXPECT_TRUE(Controls().IsHandShown());
    EXPECT_EQ(0u, Mode());
    EXPECT_TRUE(Var(kStudyAtVivarium));
    Enter(kStudyExit);

    // Neither in the study nor at the vivarium: only the door is set.
    EnterStudy(true, false, false, false);
    // Ten steps give a scene that starts late the chance to show. The first-visit flag is set
    // here, but without her being in the study it starts nothing.
    Run(10);
    EXPECT_TRUE(Visible("p_porte"));
    for (const char* state : {"p_ilv2.states.study", "p_ilv.states.walk_h", "p_ilv.states.loop_h"})
        EXPECT_FALSE(Playing(state)) << state;
    EXPECT_TRUE(Enabled("h0") && Enabled("h1"));
    EXPECT_FALSE(Var(kStudyAtVivarium));
    Enter(kStudyExit);

    // In the study with the visit seen: the study test comes first (hand
    // hidden, mode 11), the first-visit test second (the loop starts on the
    // hidden vivarium panel and she is recorded at the vivarium).
    EnterStudy(false, true, false, false);
    Step();
    EXPECT_TRUE(Visible("p_ilv2"));
    EXPECT_FALSE(Visible("p_ilv"));
    EXPECT_FALSE(Controls().IsHandShown());
    EXPECT_EQ(11u, Mode());
    // The loop plays although its panel is hidden, because the choice of panel and the choice of
    // video come from separate tests of the flags.
    EXPECT_TRUE(Playing("p_ilv.states.loop_h"));
    EXPECT_FALSE(Playing("p_ilv2.states.study"));
    EXPECT_TRUE(Var(kStudyAtVivarium));
    EXPECT_FALSE(Var(kStudyInStudy));
    Enter(kStudyExit);
    EXPECT_TRUE(Controls().IsHandShown()) << "leaving gives the hand back";
    EXPECT_EQ(0u, Mode());
}

TEST_F(StudySceneTest, OnlyItsOwnMarkersMoveTheDoorAndLeavingTakesThemOff)
{
    Study& study = EnterStudy(true, true, false, true);
    auto* walk = Res("p_ilv.states.walk_nh").Cast<tavik::Video>();
    tavik::VideoMarkerList markers;
    walk->EnumerateMarkers(markers);
    // Two of the node's four markers sit on this walk, one to open and one to close the door. They
    // are there right after entry, before the first step.
    EXPECT_EQ(2u, markers.size());
    // A second activation replaces the four markers.
    study.OnActivate();
    markers.clear();
    walk->EnumerateMarkers(markers);
    EXPECT_EQ(2u, markers.size());
    EXPECT_EQ(4u, study.GetMarkers().GetCount());
    Step();

    // A marker of its own on another video, and a foreign marker, do
    // nothing to the door.
    ai::VideoGetSignalMarker(Res("p_ilv.states.walk_nh")).Emit(walk, nullptr);
    tavik::VideoMarker foreign;
    ai::VideoGetSignalMarker(Res("p_ilv.states.walk_nh")).Emit(walk, &foreign);
    for (const char* door : {"p_porte.states.open_nh", "p_porte.states.close_nh"})
        EXPECT_FALSE(Playing(door)) << door;
    // The butterflies are out, yet the _h door closes: the marker decides which door state plays,
    // not the mood of the visit.
    ai::VideoGetSignalMarker(Res("p_ilv.states.walk_h")).Emit(walk, study.GetMarkers().Get(Study::eCloseHappy));
    EXPECT_TRUE(Playing("p_porte.states.close_h"));

    study.OnDesactivate();
    // The node's set and the video's list are separate, so both are checked: an emptied set alone
    // would not show that the markers have left the video.
    EXPECT_EQ(0u, study.GetMarkers().GetCount());
    markers.clear();
    walk->EnumerateMarkers(markers);
    EXPECT_EQ(0u, markers.size());
}

} // namespace
} // namespace ai_bench
