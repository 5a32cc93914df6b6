/*
 * Tests the cover puzzle of node w1_z04_n122 by building the node from a table of bench resources
 * and an init file of keys, entering it and then moving its rail. EnterCover writes the shared
 * butterflys_out variable first and then describes and enters the node, so the logic starts on a
 * first or a later visit. After that the tests act through clicks, rail positions and emitted
 * signals, and read the outcome back from layers, video frames, clips and the variable.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/Probes.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_all/w1_z04_n122.h>
#include <ozm_ai_all/Init.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/VolmClip.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Cover = ai::w1_z04_n122;

constexpr const char* kCoverFirefliesNode = "w1_z04_n122";
constexpr const char* kOut = "global.state.welkmoor_general.butterflys_out";

std::string At(const std::string& name) { return std::string(kCoverFirefliesNode) + "." + name; }

// ReadsItsKeysInOrder compares the keys the logic asks for with this same table, so the rows must
// stay in the order the logic reads them. A key added to or moved in the logic has to be added or
// moved here too.
KeyTable CoverKeys()
{
    KeyTable keys = {{"m_door_panel", "string", At("cover")},
                     {"m_door_panel_state", "string", At("opening")},
                     {"m_door_panel_state_kf_open", "string", At("opening.open")},
                     {"m_butterflysOut_variable", "string", kOut},
                     {"m_rail", "string", At("rail")},
                     {"m_railHotspot", "string", At("grab")},
                     {"m_multiActorLuci", "string", At("lights")},
                     {"m_clip", "string", At("firefly.glow")},
                     {"m_multiActor", "string", At("carriers")}};
    // Firefly i flies clips in<i % 3> and out<i % 3>.
    for (const auto& [array, clip] : {std::pair{"m_clip_fly_in", "firefly.in"}, {"m_clip_fly_out", "firefly.out"}})
        for (int i = 0; i < 10; ++i)
            keys.push_back({std::string(array) + "[" + std::to_string(i) + "]", "string",
                            At(clip + std::to_string(i % 3))});
    // A scale that differs from 1, so that the matrix check on the lights can tell a scaled light
    // from an untouched one.
    keys.push_back({"m_luci_scaling_factor", "f32", "0.5"});
    // EnterCover adds no resource of this name, so the logic runs with a handle that names
    // nothing.
    keys.push_back({"m_glowAi", "string", At("no_glow")});
    return keys;
}

// Writes down the clips that finish on the actors it watches.
class ClipLog : public ai::Ai {
public:
    void OnFinish(tavik::VolmActor*, tavik::VolmClip* clip) { m_seen.push_back(clip->GetName()); }

    std::vector<std::string> m_seen;
};

// The carriers and the lights are two groups of copies of one model, so their numbers can be set
// apart from each other.
class CoverFirefliesTest : public Bench {
protected:
    // The bool joins the global context here because EnterCover writes it before it describes the
    // node.
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z04_n120");
        ai::InitAi_all();
        Describe(ContextTable("global").Add("state.welkmoor_general.butterflys_out", "variable", {{"type", "bool"}}));
    }

    // The value of `out` must be set before Enter, as the logic decides on entering whether the
    // cover is already open. The video's keyframe at 35 of 40 frames is the open position, and the
    // in clips differ in length so that the carriers end their loops at different times.
    Cover& EnterCover(bool out, uint32_t carriers = 2, uint32_t lights = 3)
    {
        ai::VariableSetValue(ResPtr(kOut), out);
        ContextTable table(kCoverFirefliesNode);
        table.Add("cover", "panel")
            .Add("opening", "video", {{"frames", "40"}, {"keyframes", "open:35"}})
            .Add("rail", "rail")
            .Add("grab", "geometry")
            .Add("firefly", "model", {{"clips", "in0:0.2 in1:0.4 in2:0.6 out0:0.1 out1:0.1 out2:0.1 glow:0.1"}})
            .Add("carriers", "multiactor", {{"model", At("firefly")}, {"copies", std::to_string(carriers)}})
            .Add("lights", "multiactor", {{"model", At("firefly")}, {"copies", std::to_string(lights)}})
            .Add("logic", "ai", {{"class", kCoverFirefliesNode}, {"init", InitFile(CoverKeys()).Text()}});
        Describe(table);
        Enter(kCoverFirefliesNode);
        return Logic<Cover>(At("logic"));
    }

    static ResPtr Actor(const char* group, uint32_t i) { return ResPtr(ai::AnimGetActor(ResPtr(At(group).c_str()), i)); }
    static bool Enabled(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsEnable(handle);
    }
    static ResPtr Rail() { return ResPtr(At("rail").c_str()); }
    // Follows a player's order: grab by a click, move the control point, let one step pass, then
    // let go. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void Release(float position)
    {
        ASSERT_TRUE(ClickDirect(At("grab")).handled);
        ai::CursorRailSetControlPointPosition(Rail(), position);
        Step();
        ai::CursorRailRelease(Rail());
    }
};

// The log is created after the node is entered, and the keys are then read a second time into the
// same object.
TEST_F(CoverFirefliesTest, ReadsItsKeysInOrder)
{
    Cover& cover = EnterCover(false);
    KeyLog log;
    ReadInit(cover, InitFile(CoverKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(CoverKeys()));
}

TEST_F(CoverFirefliesTest, AReleaseOpensTheCoverFromTheRailsFrameOnlyFromSevenTenths)
{
    struct Case {
        float position;
        bool opens;
        uint32_t frame;
    };
    // The float nearest 0.7 lies below the double 0.7.
    for (const Case& c : {Case{0.75f, true, 27}, Case{1.0f, true, 35}, Case{0.69f, false, 0}, Case{0.7f, false, 0}}) {
        // Each case enters the node anew, so an opened cover does not carry over into the next
        // one.
        EnterCover(false);
        Step();
        EXPECT_TRUE(Enabled(At("grab")));
        Release(c.position);
        EXPECT_EQ(!c.opens, Enabled(At("grab"))) << c.position;
        if (c.opens) {
            // The start frame follows the rail: 0.75 of 35 is 26.25 and frame 27 is expected,
            // while 1.0 gives exactly 35.
            EXPECT_EQ(c.frame, ai::VideoGetCurrentFrame(ResPtr(At("opening").c_str()))) << c.position;
            continue;
        }
        // A release short of the threshold lets the rail slide back to its start, which takes some
        // steps.
        Run(60);
        EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(Rail())) << c.position;
        EXPECT_FALSE(Variable<bool>(kOut));
    }
}

TEST_F(CoverFirefliesTest, TheLastVertexOpensWithoutARelease)
{
    EnterCover(false);
    Step();
    ASSERT_TRUE(ClickDirect(At("grab")).handled);
    const uint32_t last = ai::CursorRailGetNumberOfVertices(Rail()) - 1;
    // The signal is emitted by hand, so the control point itself never moves. One vertex short of
    // the end must change nothing.
    ai::CursorGetSignalRailControlPointAtVertex(Rail()).Emit(Rail().GetPtr(), last - 1, 0.5f);
    EXPECT_TRUE(Enabled(At("grab"))) << "another vertex";
    ai::CursorGetSignalRailControlPointAtVertex(Rail()).Emit(Rail().GetPtr(), last, 1.0f);
    EXPECT_FALSE(Enabled(At("grab")));
    EXPECT_EQ(35u, ai::VideoGetCurrentFrame(ResPtr(At("opening").c_str())));
    // The logic has to let go of the rail itself here, as the test never releases it.
    EXPECT_FALSE(ai::CursorRailIsGrabbed(Rail()));
}

TEST_F(CoverFirefliesTest, OnceOpenTheFirefliesFinishTheirLoopAndLeaveOneByOne)
{
    Cover& cover = EnterCover(false);
    Step();
    EXPECT_EQ(2u, cover.GetFireflyCount());
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(IsAnimating(At("carriers." + std::to_string(i))));
        EXPECT_EQ(4u, ai::NevraNodeGetLayerIndex(Actor("carriers", i)));
        EXPECT_EQ(ai::LayerNodeType(17), ai::NevraNodeGetLayerNodeType(Actor("lights", i)));
        EXPECT_FLOAT_EQ(0.5f, ai::NevraNodeGetLocalMatrix(Actor("lights", i))(1, 1));
    }
    // Closed, the cover is on layer 3 and the carriers on 4; once the fireflies are out the two
    // are swapped.
    EXPECT_EQ(3u, ai::NevraNodeGetLayerIndex(ResPtr(At("cover").c_str())));
    ClipLog log;
    // Connected before the release, so that no finish is missed. The looping in clips are expected
    // to add no names.
    for (uint32_t i = 0; i < 2; ++i)
        log.Connect(ai::GetSignalAnimClipFinish(Actor("carriers", i)), &log, &ClipLog::OnFinish);
    Release(1.0f);
    ASSERT_TRUE(RunUntil([&] { return cover.AreFirefliesOut(); }, 200));
    EXPECT_TRUE(Variable<bool>(kOut));
    EXPECT_EQ(3u, ai::NevraNodeGetLayerIndex(Actor("carriers", 0)));
    EXPECT_EQ(4u, ai::NevraNodeGetLayerIndex(ResPtr(At("cover").c_str())));

    // Carrier 0 loops 0.2 s, carrier 1 0.4 s: each flies out after its
    // current loop, the first one first.
    ASSERT_TRUE(RunUntil([&] { return log.m_seen.size() == 2; }, 200));
    // Sorted, so the comparison checks which clips finished and not their order.
    std::sort(log.m_seen.begin(), log.m_seen.end());
    EXPECT_EQ((std::vector<std::string>{"out0", "out1"}), log.m_seen);
    Run(60);
    EXPECT_EQ(2u, log.m_seen.size()) << "each leaves once";
}

TEST_F(CoverFirefliesTest, OutOnALaterVisitShowsTheCoverOpenAndNoFirefly)
{
    Cover& cover = EnterCover(true);
    // Both layers are noted before the first step and must be the same after it, unlike on a first
    // visit, where they are set.
    const uint32_t coverLayer = ai::NevraNodeGetLayerIndex(ResPtr(At("cover").c_str()));
    const uint32_t carrierLayer = ai::NevraNodeGetLayerIndex(Actor("carriers", 0));
    Step();
    EXPECT_FALSE(Enabled(At("grab")));
    EXPECT_EQ(0u, cover.GetFireflyCount());
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(ai::LayerNodeType(17), ai::NevraNodeGetLayerNodeType(Actor("lights", i)));
    EXPECT_EQ(coverLayer, ai::NevraNodeGetLayerIndex(ResPtr(At("cover").c_str()))) << "layers left as loaded";
    EXPECT_EQ(carrierLayer, ai::NevraNodeGetLayerIndex(Actor("carriers", 0)));
}

TEST_F(CoverFirefliesTest, FirefliesAreBoundedByTheLightsAndTheClipArrays)
{
    // The count is the smallest of carriers, lights and the ten clip slots: 3 carriers with 2
    // lights give 2, and 12 with 12 give 10. A warning is due only when carriers are left over, so
    // 0 carriers with 3 lights stay silent.
    struct Case {
        uint32_t carriers, lights, fireflies;
        bool warns;
    };
    for (const Case& c : {Case{3, 2, 2, true}, Case{12, 12, 10, true}, Case{0, 3, 0, false}}) {
        // A new capture for each case keeps one case's warning from satisfying the next.
        oxa::test::DebuggerCapture capture;
        Cover& cover = EnterCover(false, c.carriers, c.lights);
        Step();
        EXPECT_EQ(c.fireflies, cover.GetFireflyCount()) << c.carriers;
        EXPECT_EQ(c.warns, capture.Contains("carriers stay idle")) << c.carriers;
        EXPECT_EQ(3u, ai::NevraNodeGetLayerIndex(ResPtr(At("cover").c_str()))) << "the cover's layer still set";
    }
}

} // namespace
} // namespace ai_bench
