#include "Zone2RockScene.h"

#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z02_breaking_wall.h>
#include <ozm_ai_w2/w2_z02_n070.h>
#include <ozm_ai_w2/w2_z02_n230.h>

#include <ozm_ai_worldkit/OwnedVideoMarkers.h>
#include <ozm_ai_worldkit/RailFrame.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoMarker.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using zone3::Enabled;
using zone3::VideoFrame;
using zone3::VideoPlaying;

constexpr const char* kZone2RockPlanWallElsewhere = "w2_z02_n030";

class Zone2RockPlanWallTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kZone2RockPlanWallElsewhere);
        ai::InitAi_w2();
        Describe(zone2::RockGlobal());
        // Each crackle is over before the next can start.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 0.1f;
        Describe(zone2::CrackleShared());
        Describe(ContextTable(kZone2RockPlanWallElsewhere).Add("floor", "geometry"));
        Describe(NodeWith(zone2::kRock, zone2::kRock, &zone2::AddRockResources, InitFile(zone2::RockKeys()).Text()));
        Describe(NodeWith(zone2::kPlan230, zone2::kPlan230, &zone2::AddPlanResources, InitFile(zone2::PlanKeys()).Text()));
        DescribeWall(true);
        DescribeCrackle(500.0f, 1000.0f);
    }
    void DescribeWall(bool withHotspot)
    {
        Describe(NodeWith(zone2::kWallNode, "w2_z02_breaking_wall", &zone2::AddWallResources,
                          InitFile(zone2::WallKeys(withHotspot)).Text()));
    }
    void DescribeCrackle(float min, float max)
    {
        Describe(NodeWith(zone2::kCrackleNode, "w2_z02_electricsnd", nullptr, InitFile(zone2::CrackleKeys(min, max)).Text()));
    }
    template <class T>
    T& Arrive(const char* node)
    {
        if (CurrentNode() == node)
            Enter(kZone2RockPlanWallElsewhere);
        Enter(node);
        return Logic<T>(zone2::In(node, "logic"));
    }
    static std::string R(const char* name) { return zone2::In(zone2::kRock, name); }
    static std::string P(const char* name) { return zone2::In(zone2::kPlan230, name); }
    static std::string W(const char* name) { return zone2::In(zone2::kWallNode, name); }
    static void SetCrab(uint32_t state) { ai::VariableSetValue(ResPtr(zone2::kCrabState), state); }
    static void Grab(const std::string& hotspot, const std::string& rail)
    {
        const ClickResult click = ClickDirect(hotspot);
        EXPECT_TRUE(click.handled && click.stop);
        EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr(rail.c_str())));
    }
    static void MoveRail(const std::string& rail, float position)
    {
        ai::CursorRailSetControlPointPosition(ResPtr(rail.c_str()), position);
    }
    // The cursor's drag reaching the rail's end.
    static void ReachLastVertex(const std::string& name)
    {
        ResPtr rail(name.c_str());
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(),
                                                               ai::CursorRailGetNumberOfVertices(rail) - 1, 1.0f);
    }
    static void ReleaseRail(const std::string& rail) { ai::CursorRailRelease(ResPtr(rail.c_str())); }
    // Sound requests sent to the sound engine since the last call.
    uint32_t SoundsStarted()
    {
        uint32_t count = 0;
        for (const std::string& line : GetJournal().Take("sound"))
            count += line.find("SendSoundRequest") != std::string::npos ? 1 : 0;
        return count;
    }
    bool RunToRest(const std::string& video) { return RunUntil([&] { return !VideoPlaying(video); }, 300); }
    static uint32_t CrabMarkersOnVideo()
    {
        tavik::VideoMarkerList list;
        ai::VideoEnumerateMarkers(ResPtr(R("crab.states.walk").c_str()), list);
        uint32_t count = 0;
        for (const tavik::VideoMarker* marker : list)
            count += std::string(marker->m_Name) == "crab_marker" ? 1 : 0;
        return count;
    }
};

TEST_F(Zone2RockPlanWallTest, EachClassReadsItsKeysInOrder)
{
    const KeyTable tables[] = {zone2::RockKeys(), zone2::PlanKeys(), zone2::WallKeys(), zone2::CrackleKeys()};
    ai::Ai* (*const creators[])() = {&ai::w2_z02_n070::Create, &ai::w2_z02_n230::Create,
                                      &ai::w2_z02_breaking_wall::Create, &ai::w2_z02_electricsnd::Create};
    for (size_t i = 0; i < std::size(tables); ++i) {
        std::unique_ptr<ai::Ai> object(creators[i]());
        KeyLog log;
        ReadInit(*object, InitFile(tables[i]).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(tables[i])) << i;
    }
}

// --- The rock --------------------------------------------------------------------------------

// With the crab gone on arrival the rock is free at once; otherwise only
// the node's own marker frees it, not another's on the same video.
TEST_F(Zone2RockPlanWallTest, TheRockIsFreedByTheCrabsStateOrItsOwnMarker)
{
    SetCrab(ai::w2_z02_n070::kCrabGone);
    Arrive<ai::w2_z02_n070>(zone2::kRock);
    EXPECT_TRUE(Enabled(R("rock_hs")));
    EXPECT_FALSE(Enabled(R("crab")));
    EXPECT_FALSE(Enabled(R("h_to_w2_z02_n071")));

    SetCrab(1);
    Arrive<ai::w2_z02_n070>(zone2::kRock);
    EXPECT_FALSE(Enabled(R("rock_hs")));
    EXPECT_TRUE(Enabled(R("crab")));
    const ResPtr crab(R("crab.states.walk").c_str());
    ai::OwnedVideoMarkers foreign;
    foreign.Add(crab, 20, "crab_marker", true);
    ai::VideoPlay(crab, 1, 30);
    ASSERT_TRUE(RunToRest(R("crab.states.walk")));
    EXPECT_FALSE(Enabled(R("rock_hs")));
    ai::VideoPlay(crab, 30, ai::VideoGetLastFrame(crab));
    ASSERT_TRUE(RunToRest(R("crab.states.walk")));
    EXPECT_TRUE(Enabled(R("rock_hs")));
    EXPECT_FALSE(Enabled(R("crab")));
}

// The rock's video follows the rail up to the key frame; let go short of
// the end it slides back (from frame 1 nothing happens), at the end it is
// pulled, comes out the rest of the way and opens the way to node 071.
TEST_F(Zone2RockPlanWallTest, TheRockSlidesBackOrIsPulledForGood)
{
    SetCrab(ai::w2_z02_n070::kCrabGone);
    ai::w2_z02_n070& rock = Arrive<ai::w2_z02_n070>(zone2::kRock);
    const std::string rail = R("rock_rail");
    const std::string video = R("rock.states.slide");

    Grab(R("rock_hs"), rail);
    ReleaseRail(rail);
    EXPECT_FALSE(VideoPlaying(video));
    EXPECT_TRUE(Enabled(R("rock_hs")));

    Grab(R("rock_hs"), rail);
    MoveRail(rail, 0.4f);
    EXPECT_EQ(ai::RailPositionToFrame(1, zone2::kRockKeyFrame, 0.4f), VideoFrame(video));
    ReleaseRail(rail);
    EXPECT_TRUE(VideoPlaying(video));
    EXPECT_FALSE(Enabled(R("rock_hs")));
    ASSERT_TRUE(RunToRest(video));
    EXPECT_EQ(1u, VideoFrame(video));
    EXPECT_TRUE(Enabled(R("rock_hs")));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(ResPtr(rail.c_str())));
    EXPECT_FALSE(rock.IsRockPulled());

    Grab(R("rock_hs"), rail);
    MoveRail(rail, 1.0f);
    ReachLastVertex(rail);
    EXPECT_TRUE(rock.IsRockPulled());
    EXPECT_FALSE(ai::CursorRailIsGrabbed(ResPtr(rail.c_str())));
    EXPECT_FALSE(Enabled(R("rock_hs")));
    EXPECT_TRUE(VideoPlaying(video));
    EXPECT_FALSE(Enabled(R("h_to_w2_z02_n071")));
    ASSERT_TRUE(RunToRest(video));
    EXPECT_TRUE(Enabled(R("h_to_w2_z02_n071")));

    // The crab passing its marker changes nothing any more.
    const ResPtr crab(R("crab.states.walk").c_str());
    ai::VideoPlay(crab);
    ASSERT_TRUE(RunToRest(R("crab.states.walk")));
    EXPECT_FALSE(Enabled(R("rock_hs")));

    // Kept: the pulled rock on every later visit, with nothing to grab.
    SetCrab(1);
    Arrive<ai::w2_z02_n070>(zone2::kRock);
    EXPECT_TRUE(Variable<bool>(zone2::kRockPulled));
    EXPECT_TRUE(Shows(R("rock"), R("rock.states.pulled")));
    EXPECT_TRUE(Enabled(R("h_to_w2_z02_n071")));
    EXPECT_EQ(0u, CrabMarkersOnVideo());
    const ClickResult click = ClickDirect(R("rock_hs"));
    EXPECT_FALSE(click.handled);
}

// Each activation puts one marker on the crab video: activated again
// without leaving, the node takes its earlier marker off first; leaving
// takes it off.
TEST_F(Zone2RockPlanWallTest, EachActivationHoldsOneFreshMarker)
{
    ai::w2_z02_n070& rock = Arrive<ai::w2_z02_n070>(zone2::kRock);
    ASSERT_EQ(1u, CrabMarkersOnVideo());
    tavik::VideoMarkerList list;
    ai::VideoEnumerateMarkers(ResPtr(R("crab.states.walk").c_str()), list);
    EXPECT_EQ(rock.GetCrabMarker(), list.front());
    EXPECT_EQ(ai::w2_z02_n070::kCrabLeavesFrame, list.front()->m_Frame);

    rock.OnActivate();
    EXPECT_EQ(1u, CrabMarkersOnVideo());
    list.clear();
    ai::VideoEnumerateMarkers(ResPtr(R("crab.states.walk").c_str()), list);
    EXPECT_EQ(rock.GetCrabMarker(), list.front());
    // The fresh marker still frees the rock.
    ai::VideoPlay(ResPtr(R("crab.states.walk").c_str()));
    ASSERT_TRUE(RunToRest(R("crab.states.walk")));
    EXPECT_TRUE(Enabled(R("rock_hs")));

    rock.OnDesactivate();
    EXPECT_EQ(0u, CrabMarkersOnVideo());
    EXPECT_EQ(nullptr, rock.GetCrabMarker());
}

// --- The plan --------------------------------------------------------------------------------

// Idle on arrival; a grab shows the plan at frame 1 at its own frame rate
// (90 without the key); let go at frame 1 it is idle again, at the rail's
// end it stays out until a click puts it back, elsewhere it slides back.
TEST_F(Zone2RockPlanWallTest, ThePlanIsPulledOutAndPutBack)
{
    Describe(NodeWith(zone2::kPlan230, zone2::kPlan230, &zone2::AddPlanResources, InitFile(zone2::PlanKeys()).Omit("m_plan_fps").Text()));
    Arrive<ai::w2_z02_n230>(zone2::kPlan230);
    const std::string rail = P("plan_rail");
    const std::string plan = P("plan.states.pull");
    const std::string idle = P("idle.states.loop");
    const auto isIdle = [&] {
        ResPtr idlePanel(P("idle").c_str());
        ResPtr planPanel(P("plan").c_str());
        return VideoPlaying(idle) && ai::GeometryIsVisible(idlePanel) && !ai::GeometryIsVisible(planPanel) &&
               !Enabled(P("plan")) && Enabled(P("plan_hs"));
    };
    // On arrival the node's context shows its panels after the logic has
    // set them; the plan panel is hidden from the first reset on.
    EXPECT_TRUE(VideoPlaying(idle));
    EXPECT_FALSE(Enabled(P("plan")));
    EXPECT_TRUE(Enabled(P("plan_hs")));
    // The idle video restarts at its end and leaves the rest alone.
    ASSERT_TRUE(RunUntil([&] { return VideoFrame(idle) > 5; }, 100));
    ASSERT_TRUE(RunUntil([&] { return VideoFrame(idle) < 3; }, 100));
    EXPECT_TRUE(VideoPlaying(idle));
    EXPECT_TRUE(Enabled(P("plan_hs")));

    Grab(P("plan_hs"), rail);
    EXPECT_EQ(90u, ai::VideoGetFPS(ResPtr(plan.c_str())));
    EXPECT_EQ(1u, VideoFrame(plan));
    EXPECT_FALSE(VideoPlaying(idle));
    ReleaseRail(rail);
    EXPECT_TRUE(isIdle());

    const uint32_t last = ai::VideoGetLastFrame(ResPtr(plan.c_str()));
    Grab(P("plan_hs"), rail);
    MoveRail(rail, 1.0f);
    EXPECT_EQ(last - 1, VideoFrame(plan));
    ReleaseRail(rail);
    EXPECT_TRUE(Enabled(P("plan")));
    EXPECT_FALSE(Enabled(P("plan_hs")));
    const ClickResult click = ClickDirect(P("plan"));
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_FALSE(Enabled(P("plan")));
    EXPECT_TRUE(VideoPlaying(plan));
    ASSERT_TRUE(RunToRest(plan));
    EXPECT_TRUE(isIdle());

    Grab(P("plan_hs"), rail);
    MoveRail(rail, 0.5f);
    ReleaseRail(rail);
    EXPECT_TRUE(VideoPlaying(plan));
    EXPECT_FALSE(Enabled(P("plan_hs")));
    ASSERT_TRUE(RunToRest(plan));
    EXPECT_TRUE(isIdle());
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(ResPtr(rail.c_str())));
}

// --- The wall and the crackle ---------------------------------------------------------------

// The cursor entering the wall, or the hotspot behind it, breaks it once;
// without the hotspot the wall alone is watched. Broken, it shows its key
// frame on every later arrival.
TEST_F(Zone2RockPlanWallTest, TheWallBreaksOnceAtTheCursorsTouch)
{
    struct Case {
        bool withHotspot;
        const char* touched;
    };
    const Case cases[] = {{true, "wall"}, {true, "h_to_w2_z02_n013"}, {false, "wall"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.touched) + (c.withHotspot ? "" : " without the hotspot"));
        Enter(kZone2RockPlanWallElsewhere);
        ai::VariableSetValue(ResPtr(zone2::kWallBroken), false);
        DescribeWall(c.withHotspot);
        ai::w2_z02_breaking_wall& wall = Arrive<ai::w2_z02_breaking_wall>(zone2::kWallNode);
        const ResPtr video(W("wall.states.break").c_str());
        ResPtr touched(W(c.touched).c_str());
        ai::GeometryGetSignalCursorEnter(touched).Emit(touched.GetPtr());
        EXPECT_TRUE(wall.IsWallBroken());
        EXPECT_TRUE(ai::VideoIsPlaying(video));
        ai::VideoStop(video);
        for (const char* again : {"wall", "h_to_w2_z02_n013"}) {
            ResPtr other(W(again).c_str());
            ai::GeometryGetSignalCursorEnter(other).Emit(other.GetPtr());
        }
        EXPECT_FALSE(ai::VideoIsPlaying(video));

        Enter(kZone2RockPlanWallElsewhere);
        EXPECT_TRUE(Variable<bool>(zone2::kWallBroken));
        Arrive<ai::w2_z02_breaking_wall>(zone2::kWallNode);
        EXPECT_TRUE(Shows(W("wall"), W("wall.states.break")));
        EXPECT_EQ(zone2::kWallKeyFrame, VideoFrame(W("wall.states.break")));
        ResPtr wallPanel(W("wall").c_str());
        ai::GeometryGetSignalCursorEnter(wallPanel).Emit(wallPanel.GetPtr());
        EXPECT_FALSE(ai::VideoIsPlaying(video));
    }
}

// Each tick of the crackle's timer, the first one second after activation,
// sets a fresh period in [min, max).
TEST_F(Zone2RockPlanWallTest, TheFirstCrackleComesAfterASecondThenAtRandomPeriods)
{
    struct Case {
        float min;
        float max;
        float raw;
        uint32_t period;
    };
    // A raw draw of 1 is held below 1, so the period stays below its
    // maximum; equal bounds give that value without its fraction.
    const Case cases[] = {{500, 1000, 0.0f, 500}, {500, 1000, 0.5f, 750}, {500, 1000, 1.0f, 999},
                          {700.5f, 700.5f, 0.3f, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.raw));
        DescribeCrackle(c.min, c.max);
        ai::w2_z02_electricsnd& crackle = Arrive<ai::w2_z02_electricsnd>(zone2::kCrackleNode);
        ScriptedDraws draws{c.raw};
        Run(56, 16); // 896 ms
        EXPECT_EQ(1000u, crackle.GetPeriod());
        Run(10, 16);
        EXPECT_EQ(c.period, crackle.GetPeriod());
    }
}

// The first crackle comes one second after activation, then one a period;
// activated twice, the same timer runs, with no second crackle.
TEST_F(Zone2RockPlanWallTest, ASecondActivationDoesNotDoubleTheCrackle)
{
    ai::w2_z02_electricsnd& crackle = Arrive<ai::w2_z02_electricsnd>(zone2::kCrackleNode);
    crackle.OnActivate();
    ScriptedDraws draws{0.0f, 0.0f, 0.0f};
    SoundsStarted();
    Run(66, 16);
    EXPECT_EQ(1u, SoundsStarted());
    Run(32, 16);
    EXPECT_EQ(1u, SoundsStarted());
    Run(32, 16);
    EXPECT_EQ(1u, SoundsStarted());
}

} // namespace
} // namespace ai_bench
