/*
 * Drives the scene logic of zone 7's nodes in a test bench, with no real playback. A test stores
 * the scene's variables, enters a node, and lets the first frame set up the scene. It then emits
 * the video signals by hand and checks which panels play or show and which state number is stored
 * for the next arrival. Random choices come from a script of draws, so each limit between two
 * outcomes can be tested from both sides. The stored variables are the only link from one arrival
 * to the next, so they must be written before the node is entered.
 */
#include "Zone7Scene.h"

#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z07.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* k010 = "w2_z07_n010";
constexpr const char* k020 = "w2_z07_n020";
constexpr const char* kOutside = "w2_z07_n030";

class Zone7Test : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w2_z12_n100");
        ai::InitAi_w2();
        // The scene and transition variables have to be in the global table before it is
        // described. The outside node gets a bare table, since it serves only as a place to come
        // from.
        ContextTable global("global");
        zone7::AddSceneGlobals(global);
        zone7::AddTransitionGlobals(global);
        Describe(global);
        Describe(ContextTable(kOutside));
        for (const char* node : {k010, k020}) {
            ContextTable table(node);
            zone7::AddScene(table, node, InitFile(zone7::SceneKeys(node)).Text());
            Describe(table);
        }
    }
    // Arrives at the node and lets its first frame set the scene up.
    void Arrive(const char* node)
    {
        // Goes out by the other node first, so that a loop of cases arriving at the same node
        // again gets a real change of node each time.
        if (CurrentNode() == node)
            Enter(kOutside);
        Enter(node);
        Step();
    }
    static void SetState(const char* name, uint32_t value)
    {
        ai::VariableSetValue(ResPtr(zone7::Var(name).c_str()), value);
    }
    // Numbers and flags have separate setters because the value's type is passed on to
    // VariableSetValue.
    static void SetFlag(const char* name, bool value) { ai::VariableSetValue(ResPtr(zone7::Var(name).c_str()), value); }
    static uint32_t State(const char* name) { return Variable<uint32_t>(zone7::Var(name)); }
    static bool Playing(const std::string& node, const std::string& panel)
    {
        return ai::VideoIsPlaying(ResPtr(zone7::VideoOf(node, panel).c_str()));
    }
    static bool Visible(const std::string& node, const std::string& panel)
    {
        ResPtr handle(zone7::At(node, panel).c_str());
        return ai::GeometryIsVisible(handle);
    }
    // The video is stopped before its end is signalled. A state that repeats itself, such as
    // "waiting" after "waiting", can then be seen playing only if the logic has started it again.
    static void End(const std::string& node, const std::string& panel)
    {
        ResPtr video(zone7::VideoOf(node, panel).c_str());
        ai::VideoStop(video);
        ai::VideoGetSignalLastFrame(video).Emit(video.GetPtr());
    }
    // Only emits the signal: the video itself isn't moved to that frame.
    static void FlyingFrame(const std::string& node, uint32_t frame)
    {
        ResPtr video(zone7::VideoOf(node, "flying").c_str());
        ai::VideoGetSignalFrameChange(video).Emit(video.GetPtr(), frame);
    }
    // Every scene video that plays, stopped, so that none ends by itself.
    static std::vector<std::string> PlayingPanels(const std::string& node)
    {
        std::vector<std::string> playing;
        // The names come out in the order of ScenePairs. The resume test compares whole lists, so
        // it depends on "eating" standing before the scavenger's panels there.
        for (const zone7::ScenePair& pair : zone7::ScenePairs())
            if (Playing(node, pair.panel))
                playing.push_back(pair.panel);
        return playing;
    }
    // Both flags must be false before the arrival: firstTimeIn would bring the first-arrival
    // scene, and leaveZone would clear the stored states and draw new ones.
    void ReturnWithin(uint32_t predator, uint32_t scavenger)
    {
        SetFlag("firstTimeIn", false);
        SetFlag("leaveZone", false);
        SetState("predator", predator);
        SetState("scavenger0", scavenger);
        Arrive(k010);
    }
};

TEST_F(Zone7Test, KeysAreReadInTheirOrder)
{
    // The three node classes are read against one key list and one text, that of node 010, so a
    // key added to or moved in just one of them fails here.
    for (auto create : {&ai::w2_z07_n010::Create, &ai::w2_z07_n020::Create, &ai::w2_z07_n021::Create}) {
        std::unique_ptr<ai::Ai> object(create());
        KeyLog log;
        ReadInit(*object, InitFile(zone7::SceneKeys(k010)).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(zone7::SceneKeys(k010)));
    }
}

// First arrival at node 010: the carcass goes, the predator runs in and
// then eats in a loop, the scavenger flies; the flight's next end lands for
// sure, without a draw.
TEST_F(Zone7Test, TheFirstArrivalAtNode010RunsThePredatorIn)
{
    Arrive(k010);
    EXPECT_FALSE(Visible(k010, "carcass"));
    EXPECT_EQ(1u, State("predator"));
    EXPECT_EQ(1u, State("scavenger0"));
    EXPECT_TRUE(Playing(k010, "flying"));
    // The first visit is still open while the predator runs. It is closed only at the end of the
    // run, together with the change to state 2.
    EXPECT_TRUE(Variable<bool>(zone7::Var("firstTimeIn")));
    End(k010, "running");
    EXPECT_EQ(2u, State("predator"));
    EXPECT_TRUE(Playing(k010, "eating"));
    EXPECT_FALSE(Variable<bool>(zone7::Var("firstTimeIn")));
    EXPECT_TRUE(Logic<ai::w2_z07_n010>(zone7::At(k010, "scene")).IsLandingForced());
    // An empty script: a forced landing must not ask for a draw, and Taken() shows whether it did.
    ScriptedDraws none;
    // Frame 3 is not the flight's last, so even a forced landing has to wait for frame 6.
    FlyingFrame(k010, 3);
    EXPECT_FALSE(Playing(k010, "landing"));
    FlyingFrame(k010, 6);
    EXPECT_EQ(0u, none.Taken());
    EXPECT_TRUE(Playing(k010, "landing"));
    // The landing stores 3, not its own number 2: the variable names the state the next arrival
    // starts with.
    EXPECT_EQ(3u, State("scavenger0"));
}

// Node 020 before node 010: no predator, the scavenger flies, the first
// visit still to come.
TEST_F(Zone7Test, TheOtherNodesRunNoPredator)
{
    Arrive(k020);
    EXPECT_EQ(0u, State("predator"));
    EXPECT_TRUE(Playing(k020, "flying"));
    EXPECT_FALSE(Playing(k020, "running"));
    EXPECT_TRUE(Visible(k020, "carcass"));
    EXPECT_TRUE(Variable<bool>(zone7::Var("firstTimeIn")));
}

// Back within the zone the scene resumes: each stored value starts its
// state and stores where the next arrival resumes; 0 and values above 13
// start nothing.
TEST_F(Zone7Test, AReturnWithinTheZoneResumesEveryScavengerState)
{
    struct Case {
        uint32_t stored;
        const char* playing; // null: none
        uint32_t resume;
    };
    // States 2, 3, 5, 12 and 13 store a later step, the others keep their own number. A stored 5
    // plays "goEating" and stores 6, so another arrival would play "startEating"; 13 plays
    // "leave2" and stores 1, which brings the flight back.
    const Case cases[] = {
        {1, "flying", 1},       {2, "landing", 3},     {3, "landing2", 4},    {4, "waiting", 4},
        {5, "goEating", 6},     {6, "startEating", 6}, {7, "stopEating", 7},  {8, "dechiqStart", 8},
        {9, "dechiqStop", 9},   {10, "startLook", 10}, {11, "stopLook", 11},  {12, "leave", 13},
        {13, "leave2", 1},      {0, nullptr, 0},       {14, nullptr, 14},     {0xffffffffu, nullptr, 0xffffffffu},
    };
    for (const Case& c : cases) {
        ReturnWithin(2, c.stored);
        EXPECT_TRUE(Playing(k010, "eating")) << c.stored;
        // The whole list is compared, so a second scavenger video playing beside the expected one
        // fails too.
        const std::vector<std::string> playing = PlayingPanels(k010);
        const std::vector<std::string> expected =
            c.playing ? std::vector<std::string>{"eating", c.playing} : std::vector<std::string>{"eating"};
        EXPECT_EQ(expected, playing) << c.stored;
        EXPECT_EQ(c.resume, State("scavenger0")) << c.stored;
    }
    // A stored running predator runs again.
    ReturnWithin(1, 0);
    EXPECT_FALSE(Visible(k010, "carcass"));
    EXPECT_EQ(1u, State("predator"));
}

// Back from outside the zone: all three variables cleared, then a fresh
// scene by chance.
TEST_F(Zone7Test, AReturnFromOutsideTheZoneDrawsAFreshScene)
{
    struct Case {
        std::vector<float> draws;
        bool predator;
        const char* playing;
    };
    // The first draw decides on the predator, with the limit between 0.19 and 0.2. With a predator
    // the scavenger flies and no second draw is taken. Otherwise the second draw gives "goEating"
    // up to 0.54, "leave" from 0.55, "landing" from 0.7 and "flying" from 0.9.
    const Case cases[] = {
        {{0.19f}, true, "flying"},         {{0.2f, 0.54f}, false, "goEating"}, {{0.2f, 0.55f}, false, "leave"},
        {{0.2f, 0.69f}, false, "leave"},   {{0.2f, 0.7f}, false, "landing"},   {{0.2f, 0.89f}, false, "landing"},
        {{0.2f, 0.9f}, false, "flying"},   {{1.0f, 1.0f}, false, "flying"},
    };
    for (const Case& c : cases) {
        SetFlag("firstTimeIn", false);
        SetFlag("leaveZone", true);
        // Stale values that would show if they were resumed: 1 would run the predator and 7 would
        // play "stopEating".
        SetState("predator", 1);
        SetState("scavenger0", 7);
        SetState("scavenger1", 9);
        ScriptedDraws draws;
        for (const float d : c.draws)
            draws.Add({d});
        Arrive(k010);
        EXPECT_EQ(0u, draws.Remaining());
        EXPECT_FALSE(Variable<bool>(zone7::Var("leaveZone")));
        // A drawn predator is already eating, state 2; the run of state 1 is skipped.
        EXPECT_EQ(c.predator ? 2u : 0u, State("predator")) << c.draws.back();
        EXPECT_EQ(0u, State("scavenger1"));
        EXPECT_EQ(c.predator, Playing(k010, "eating"));
        EXPECT_TRUE(Playing(k010, c.playing)) << c.draws.back();
    }
}

// The chain of states at the ends of their videos, with its draws.
TEST_F(Zone7Test, TheScavengerStatesChainAtTheirVideosEnds)
{
    struct Case {
        uint32_t predator;
        uint32_t start;
        const char* ended;
        std::vector<float> draws;
        const char* next;
        uint32_t resume;
    };
    // The ends of "waiting", "stopEating" and "dechiqStop" take a draw, the others have one fixed
    // successor. With the predator there, "waiting" never leads to "goEating": 0.69 waits again
    // and 0.7 leaves. The chain can differ from the stored number: "goEating" stores 6 on arrival,
    // but when watched to its end it goes on to "dechiqStop" and stores 9.
    const Case cases[] = {
        {2, 4, "waiting", {0.69f}, "waiting", 4},
        {2, 4, "waiting", {0.7f}, "leave", 13},
        {0, 4, "waiting", {0.49f}, "goEating", 6},
        {0, 4, "waiting", {0.5f}, "waiting", 4},
        {0, 4, "waiting", {0.8f}, "leave", 13},
        {0, 2, "landing", {}, "landing2", 4},
        {0, 5, "goEating", {}, "dechiqStop", 9},
        {0, 6, "startEating", {}, "stopEating", 7},
        {0, 7, "stopEating", {0.54f}, "startLook", 10},
        {0, 7, "stopEating", {0.55f}, "dechiqStart", 8},
        {0, 8, "dechiqStart", {}, "dechiqStop", 9},
        {0, 9, "dechiqStop", {0.39f}, "startLook", 10},
        {0, 9, "dechiqStop", {0.4f}, "dechiqStart", 8},
        {0, 10, "startLook", {}, "stopLook", 11},
        {0, 11, "stopLook", {}, "startEating", 6},
        {0, 12, "leave", {}, "leave2", 1},
        {0, 13, "leave2", {}, "leave3", 1},
    };
    for (const Case& c : cases) {
        ReturnWithin(c.predator, c.start);
        ScriptedDraws draws;
        for (const float d : c.draws)
            draws.Add({d});
        End(k010, c.ended);
        // A draw left over means that the state chose its successor without asking for it.
        EXPECT_EQ(0u, draws.Remaining()) << c.ended;
        EXPECT_TRUE(Playing(k010, c.next)) << c.ended << " -> " << c.next;
        EXPECT_EQ(c.resume, State("scavenger0")) << c.ended;
    }
    // The last part of the leave flies again; the first parts are hidden.
    ReturnWithin(0, 13);
    EXPECT_FALSE(Visible(k010, "leave"));
    End(k010, "leave2");
    EXPECT_FALSE(Visible(k010, "leave2"));
    // "leave3" has no number of its own: 1 is stored already while it plays, so an arrival during
    // it would start with the flight.
    End(k010, "leave3");
    EXPECT_TRUE(Playing(k010, "flying"));
}

// Without a forced landing the flight lands at its last frame on a draw
// below 0.4, each pass again.
TEST_F(Zone7Test, TheFlightLandsByChanceAtItsLastFrame)
{
    ReturnWithin(0, 1);
    {
        // The block ends this script before the next one is set up. The draw of 0.4 is used up and
        // the flight goes on, so the next last frame draws again.
        ScriptedDraws draws{0.4f};
        FlyingFrame(k010, 6);
        EXPECT_EQ(0u, draws.Remaining());
        EXPECT_FALSE(Playing(k010, "landing"));
    }
    ScriptedDraws draws{0.39f};
    FlyingFrame(k010, 6);
    EXPECT_TRUE(Playing(k010, "landing"));
}

} // namespace
} // namespace ai_bench
