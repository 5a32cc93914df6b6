#include "TotemScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z06_totem.h>

#include <ozm_tavik/OrientationModifierVibration.h>
#include <ozm_tavik/OrientationUpdateManager.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using zone3::Enabled;
using zone3::VideoFrame;
using zone3::VideoPlaying;
using Lines = std::vector<std::string>;

constexpr const char* kTotemElsewhere = "w2_z06_n011";

std::pair<float, float> RailRange(const std::string& rail)
{
    float min = -1.0f;
    float max = -1.0f;
    ai::CursorRailGetRange(ResPtr(rail.c_str()), min, max);
    return {min, max};
}

class TotemTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kTotemElsewhere);
        ai::InitAi_w2();
        Describe(totem::TotemGlobal());
        Describe(ContextTable(kTotemElsewhere).Add("floor", "geometry"));
        for (const char* node : {totem::kBones, totem::kCrossing20, totem::kCrossing40, totem::kLever, totem::kRaise})
            Describe(totem::TotemNode(node));
    }
    // Enters the node from elsewhere, so that each arrival is a fresh one.
    void Arrive(const char* node)
    {
        if (CurrentNode() == node)
            Enter(kTotemElsewhere);
        Enter(node);
    }
    static void SetBridge(bool down) { ai::VariableSetValue(ResPtr(totem::kBridgeDown), down); }
    static bool BridgeDown() { return Variable<bool>(totem::kBridgeDown); }
    Lines Blocks() { return GetJournal().Take("block"); }
    static std::string Bone(uint32_t i, const std::string& what) { return totem::In(totem::kBones, what + std::to_string(i)); }
    static std::string BoneVideo(uint32_t i) { return Bone(i, "bone") + ".states.slide"; }
    static std::string At(const std::string& name) { return totem::In(totem::kBones, name); }
    // Puts each bone's saved frame before arrival.
    static void SetBoneFrames(const uint32_t (&frames)[totem::kBoneCount])
    {
        for (uint32_t i = 0; i < totem::kBoneCount; ++i)
            ai::VariableSetValue(ResPtr(totem::BoneFrameVariable(i).c_str()), frames[i]);
    }
    static void SetWinningBones()
    {
        uint32_t frames[totem::kBoneCount];
        for (uint32_t i = 0; i < totem::kBoneCount; ++i)
            frames[i] = totem::kStops[totem::kWinning[i]];
        SetBoneFrames(frames);
    }
    static uint32_t BoneFrame(uint32_t i) { return Variable<uint32_t>(totem::BoneFrameVariable(i)); }
    // The handle grabbed by its hotspot.
    std::pair<float, float> GrabHandle()
    {
        const ClickResult click = ClickDirect(At("handle_hs"));
        EXPECT_TRUE(click.handled && click.stop);
        EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr(At("handle_rail").c_str())));
        return RailRange(At("handle_rail"));
    }
    static void MoveRail(const std::string& rail, float position)
    {
        ai::CursorRailSetControlPointPosition(ResPtr(rail.c_str()), position);
    }
    static void ReleaseRail(const std::string& rail) { ai::CursorRailRelease(ResPtr(rail.c_str())); }
    // Frames until the video rests, noting the amplitude of every shake that
    // starts meanwhile.
    std::vector<float> RunNotingShakes(const std::string& video)
    {
        std::vector<float> amplitudes;
        std::set<uint32_t> seen;
        tavik::COrientationUpdateManager& updates = *tavik::COrientationUpdateManager::GetSingletonInstance();
        RunUntil(
            [&] {
                for (uint32_t tag = 1; tag < 512; ++tag) {
                    auto* const shake = dynamic_cast<tavik::COrientationModifierVibration*>(updates.GetModifier(tag));
                    if (shake && seen.insert(tag).second)
                        amplitudes.push_back(shake->GetAmplitude());
                }
                return !VideoPlaying(video);
            },
            600, 40);
        return amplitudes;
    }
};

TEST_F(TotemTest, EachClassReadsTheBaseKeysFirstThenItsOwn)
{
    const KeyTable tables[] = {totem::BonesKeys(), totem::CrossingKeys(totem::kCrossing20, "m_MovingFromZ6N20ToZ6N30"),
                               totem::CrossingKeys(totem::kCrossing40, "m_MovingFromZ6N40ToZ6N30"), totem::LeverKeys(),
                               totem::BaseKeys(totem::kRaise)};
    ai::Ai* (*const creators[])() = {&ai::w2_z06_n010::Create, &ai::w2_z06_n020::Create, &ai::w2_z06_n040::Create,
                                      &ai::w2_z06_n050::Create, &ai::w2_z06_n060::Create};
    for (size_t i = 0; i < std::size(tables); ++i) {
        std::unique_ptr<ai::Ai> object(creators[i]());
        KeyLog log;
        ReadInit(*object, InitFile(tables[i]).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(tables[i])) << i;
    }
}

// --- The base and the bridge nodes ---------------------------------------------------------

// Each arrival starts the block of the bridge's state; the crossings open
// with the bridge down, node 060 raises it after its block.
TEST_F(TotemTest, ArrivalsStartTheBlockOfTheBridgesStateAndNode060RaisesIt)
{
    struct Case {
        const char* node;
        bool down;
        const char* block;
        bool downAfter;
    };
    const Case cases[] = {
        {totem::kCrossing20, false, "enter_up", false}, {totem::kCrossing20, true, "enter_down", true},
        {totem::kCrossing40, false, "enter_up", false}, {totem::kCrossing40, true, "enter_down", true},
        {totem::kRaise, false, "enter_up", false},      {totem::kRaise, true, "enter_down", false},
        {totem::kLever, true, "enter_down", true},      {totem::kBones, false, "enter_up", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node) + (c.down ? " down" : " up"));
        SetBridge(c.down);
        Arrive(c.node);
        EXPECT_EQ(Lines{std::string("block ") + c.block}, Blocks());
        EXPECT_EQ(c.downAfter, BridgeDown());
        if (c.node == totem::kCrossing20 || c.node == totem::kCrossing40) {
            EXPECT_EQ(c.down, Enabled(totem::In(c.node, "h_to_w2_z06_n030")));
        }
    }
    // Arriving again at node 060 finds the bridge it raised.
    SetBridge(true);
    Arrive(totem::kRaise);
    Arrive(totem::kRaise);
    EXPECT_EQ((Lines{"block enter_down", "block enter_up"}), Blocks());
}

TEST_F(TotemTest, ActivationsOfOtherContextsAreIgnored)
{
    Arrive(totem::kCrossing20);
    Blocks();
    SetBridge(true);
    ai::ContextGetSignalActivate().Emit(2, 6, 40);
    ai::ContextGetSignalActivate().Emit(2, 4, 20);
    ai::ContextGetSignalActivate().Emit(1, 6, 20);
    EXPECT_EQ(Lines{}, Blocks());
    EXPECT_FALSE(Enabled(totem::In(totem::kCrossing20, "h_to_w2_z06_n030")));
    // Its own node's activation (the end of a pause) runs the arrival again.
    ai::ContextGetSignalActivate().Emit(2, 6, 20);
    EXPECT_EQ(Lines{"block enter_down"}, Blocks());
    EXPECT_TRUE(Enabled(totem::In(totem::kCrossing20, "h_to_w2_z06_n030")));
}

// The lever lowers the bridge once at its winning position and shakes the
// view at frame 270; with the bridge down it moves only a short way.
TEST_F(TotemTest, Node050sLeverLowersTheBridgeOnce)
{
    Arrive(totem::kLever);
    Blocks();
    const std::string rail = totem::In(totem::kLever, "lever_rail");
    const ClickResult click = ClickDirect(totem::In(totem::kLever, "lever_hs"));
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_EQ((std::pair<float, float>{0.0f, 1.0f}), RailRange(rail));
    MoveRail(rail, 0.9f);
    EXPECT_FALSE(BridgeDown());
    EXPECT_EQ(Lines{}, Blocks());
    MoveRail(rail, 0.95f);
    EXPECT_TRUE(BridgeDown());
    EXPECT_TRUE(VideoPlaying(totem::In(totem::kLever, "bridge0.states.lower")));
    EXPECT_TRUE(VideoPlaying(totem::In(totem::kLever, "bridge1.states.lower")));
    // The player still holds the lever; further moves only move its video.
    EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr(rail.c_str())));
    MoveRail(rail, 1.0f);
    EXPECT_EQ(Lines{"block pull_down"}, Blocks());
    EXPECT_EQ(ai::VideoPositionToFrameNumber(ResPtr(totem::In(totem::kLever, "lever.states.pull").c_str()), 1.0f),
              VideoFrame(totem::In(totem::kLever, "lever.states.pull")));
    ReleaseRail(rail);
    EXPECT_TRUE(ai::CursorRailIsMoving(ResPtr(rail.c_str())));
    EXPECT_EQ(std::vector<float>{2.0f}, RunNotingShakes(totem::In(totem::kLever, "bridge0.states.lower")));

    ClickDirect(totem::In(totem::kLever, "lever_hs"));
    EXPECT_EQ((std::pair<float, float>{0.0f, 0.3f}), RailRange(rail));
}

// --- Node 010: the box and the bones ---------------------------------------------------------

// The first click lifts the lid and frees the bones; later clicks play the
// blocked lid of the first twelve panels. Either way the box answers again
// once panel 0's video has ended.
TEST_F(TotemTest, TheBoxOpensOnceThenPlaysItsBlockedLid)
{
    Arrive(totem::kBones);
    for (uint32_t i = 0; i < totem::kBoneCount; ++i)
        EXPECT_FALSE(Enabled(Bone(i, "bone_hs"))) << i;
    ai::w2_z06_n010& puzzle = Logic<ai::w2_z06_n010>(At("logic"));
    EXPECT_FALSE(puzzle.IsBoxOpen());

    ClickResult click = ClickDirect(At("box0"));
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_TRUE(puzzle.IsBoxOpen());
    EXPECT_FALSE(Enabled(At("box0")));
    EXPECT_FALSE(Enabled(At("h_to_w2_z06_n011")));
    for (uint32_t i = 0; i < totem::kBoneCount; ++i)
        EXPECT_TRUE(Enabled(Bone(i, "bone_hs"))) << i;
    for (uint32_t i = 0; i < totem::kBoxPanels; ++i)
        EXPECT_TRUE(VideoPlaying(At("box" + std::to_string(i) + ".states.lift"))) << i;
    ASSERT_TRUE(RunUntil([] { return Enabled(At("box0")); }, 100));

    click = ClickDirect(At("box0"));
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_FALSE(Enabled(At("box0")));
    for (uint32_t i = 0; i < totem::kBoxPanels; ++i)
        EXPECT_EQ(i < ai::w2_z06_n010::kBlockedPanels, VideoPlaying(At("box" + std::to_string(i) + ".states.blocked")))
            << i;
    ASSERT_TRUE(RunUntil([] { return Enabled(At("box0")); }, 100));
}

// A bone's video follows its rail; let go on a stop it stays and its frame
// is kept, between stops it snaps to the stop below, below the first stop
// to the first, and above the last nothing happens.
TEST_F(TotemTest, BonesSnapToTheirStopsAndKeepTheirFrames)
{
    Arrive(totem::kBones);
    ClickDirect(At("box0"));
    const ResPtr video(BoneVideo(1).c_str());
    struct Case {
        uint32_t releasedAt;
        uint32_t kept; // 0: the variable keeps its value and the rail stays
    };
    const Case cases[] = {{31, 31}, {35, 31}, {40, 31}, {41, 41}, {1, totem::kStops[0]}, {75, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("released at frame " + std::to_string(c.releasedAt));
        ai::VariableSetValue(ResPtr(totem::BoneFrameVariable(1).c_str()), 99u);
        const ClickResult click = ClickDirect(Bone(1, "bone_hs"));
        EXPECT_TRUE(click.handled && click.stop);
        ASSERT_TRUE(ai::CursorRailIsGrabbed(ResPtr(Bone(1, "bone_rail").c_str())));
        const float position = ai::VideoFrameNumberToPosition(video, c.releasedAt);
        MoveRail(Bone(1, "bone_rail"), position);
        EXPECT_EQ(c.releasedAt, VideoFrame(BoneVideo(1)));
        ReleaseRail(Bone(1, "bone_rail"));
        const bool snaps = c.kept != 0 && c.kept != c.releasedAt;
        EXPECT_EQ(snaps, ai::CursorRailIsMoving(ResPtr(Bone(1, "bone_rail").c_str())));
        EXPECT_EQ(c.kept != 0 ? c.kept : 99u, BoneFrame(1));
        if (snaps) {
            ASSERT_TRUE(RunUntil([] { return !ai::CursorRailIsMoving(ResPtr(Bone(1, "bone_rail").c_str())); }, 200));
            EXPECT_FLOAT_EQ(ai::VideoFrameNumberToPosition(video, c.kept),
                            ai::CursorRailGetControlPointPosition(ResPtr(Bone(1, "bone_rail").c_str())));
        }
    }
}

// Saved frames put the bones back on arrival, video and rail.
TEST_F(TotemTest, ArrivalPutsTheBonesAtTheirSavedFrames)
{
    SetBoneFrames({5, 21, 41, 61, 71});
    Arrive(totem::kBones);
    const uint32_t expected[] = {5, 21, 41, 61, 71};
    for (uint32_t i = 0; i < totem::kBoneCount; ++i) {
        EXPECT_EQ(expected[i], VideoFrame(BoneVideo(i))) << i;
        const uint32_t last = ai::VideoGetLastFrame(ResPtr(BoneVideo(i).c_str()));
        EXPECT_FLOAT_EQ(static_cast<float>(expected[i]) / static_cast<float>(last),
                        ai::CursorRailGetControlPointPosition(ResPtr(Bone(i, "bone_rail").c_str())))
            << i;
        EXPECT_EQ((std::pair<float, float>{0.0f, 1.0f}), RailRange(Bone(i, "bone_rail"))) << i;
    }
}

// --- Node 010: the handle ----------------------------------------------------------------------

// With a wrong combination the handle reaches its blocking position; there
// (as a double: 0.24f falls short) the loose bridge plays once, the block
// starts and the handle runs back. While the loose bridge plays the handle
// moves only a little; after it, to the blocking position again.
TEST_F(TotemTest, AWrongCombinationPlaysTheLooseBridgeOnce)
{
    Arrive(totem::kBones);
    Blocks();
    const std::string rail = At("handle_rail");
    EXPECT_EQ((std::pair<float, float>{0.0f, 0.25f}), GrabHandle());
    MoveRail(rail, 0.24f);
    EXPECT_FALSE(VideoPlaying(At("bridge0.states.loose")));
    MoveRail(rail, 0.25f);
    EXPECT_TRUE(VideoPlaying(At("bridge0.states.loose")));
    EXPECT_EQ(Lines{"block loose_pull"}, Blocks());
    EXPECT_FALSE(ai::CursorRailIsGrabbed(ResPtr(rail.c_str())));
    EXPECT_TRUE(ai::CursorRailIsMoving(ResPtr(rail.c_str())));
    EXPECT_FALSE(BridgeDown());

    EXPECT_EQ((std::pair<float, float>{0.0f, 0.1f}), GrabHandle());
    MoveRail(rail, 0.1f);
    EXPECT_EQ(Lines{}, Blocks());
    ReleaseRail(rail);
    ASSERT_TRUE(RunUntil([&] { return !VideoPlaying(At("bridge0.states.loose")); }, 100));
    EXPECT_EQ((std::pair<float, float>{0.0f, 0.25f}), RailRange(rail));
    ASSERT_TRUE(RunUntil([&] { return !ai::CursorRailIsMoving(ResPtr(rail.c_str())); }, 200));
    EXPECT_TRUE(Enabled(At("handle_hs")));
}

// Within the winning delta every bone passes; the low bound is signed, so a
// delta wider than the stop lets frames below it pass too.
TEST_F(TotemTest, TheCombinationIsRightWithinTheWinningDelta)
{
    struct Case {
        uint32_t delta;
        int32_t offset; // added to the third bone's winning frame (stop 0)
        bool right;
    };
    const Case cases[] = {{0, 0, true}, {0, 1, false}, {2, 2, true}, {2, 3, false}, {0, -1, false}, {6, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("delta " + std::to_string(c.delta) + " offset " + std::to_string(c.offset));
        ContextTable table(totem::kBones);
        totem::AddBonesResources(table);
        table.Add("logic", "ai",
                  {{"class", totem::kBones},
                   {"init", InitFile(totem::BonesKeys()).Override("m_WinningDelta", std::to_string(c.delta)).Text()}});
        Describe(table);
        uint32_t frames[totem::kBoneCount];
        for (uint32_t i = 0; i < totem::kBoneCount; ++i)
            frames[i] = totem::kStops[totem::kWinning[i]];
        frames[2] = static_cast<uint32_t>(static_cast<int32_t>(frames[2]) + c.offset);
        SetBoneFrames(frames);
        Arrive(totem::kBones);
        EXPECT_EQ(c.right, Logic<ai::w2_z06_n010>(At("logic")).IsCombinationRight());
    }
}

// The winning pull, in order: the handle lets go, the bones lock at their
// first stop with a short reach, the block starts, the loose bridge hides,
// the bridge comes down shaking the view at frames 300 and 370, and the
// counterweight lowers then loops from its loop key frame.
TEST_F(TotemTest, TheWinningPullLowersTheBridgeAndLocksTheBones)
{
    SetWinningBones();
    Arrive(totem::kBones);
    Blocks();
    const std::string rail = At("handle_rail");
    EXPECT_EQ((std::pair<float, float>{0.0f, 1.0f}), GrabHandle());
    MoveRail(rail, 0.98f);
    EXPECT_EQ(Lines{}, Blocks());
    MoveRail(rail, 0.99f);
    EXPECT_EQ(Lines{"block win_pull"}, Blocks());
    EXPECT_TRUE(BridgeDown());
    EXPECT_FALSE(ai::CursorRailIsGrabbed(ResPtr(rail.c_str())));
    EXPECT_FALSE(Enabled(At("handle_hs")));
    for (uint32_t i = 0; i < totem::kBoneCount; ++i) {
        EXPECT_EQ(totem::kStops[0], BoneFrame(i)) << i;
        EXPECT_EQ((std::pair<float, float>{0.0f, 0.03f}), RailRange(Bone(i, "bone_rail"))) << i;
    }
    ResPtr loosePanel(At("bridge0").c_str());
    EXPECT_FALSE(ai::GeometryIsVisible(loosePanel));
    EXPECT_TRUE(VideoPlaying(At("bridge1.states.win")));
    EXPECT_FALSE(VideoPlaying(At("bridge0.states.loose")));
    const std::string counterweight = At("counterweight.states.gfx");
    EXPECT_TRUE(VideoPlaying(counterweight));
    EXPECT_EQ(totem::kCounterweightKeys[0], ai::VideoGetStartFrame(ResPtr(counterweight.c_str())));

    // While the bridge comes down the handle only moves its video.
    EXPECT_EQ((std::pair<float, float>{0.0f, 0.1f}), GrabHandle());
    MoveRail(rail, 0.05f);
    EXPECT_EQ(Lines{}, Blocks());
    ReleaseRail(rail);

    EXPECT_EQ((std::vector<float>{1.4f, 3.0f}), RunNotingShakes(At("bridge1.states.win")));
    EXPECT_TRUE(VideoPlaying(counterweight));
    EXPECT_TRUE(ai::VideoGetLooping(ResPtr(counterweight.c_str())));
    EXPECT_EQ(totem::kCounterweightKeys[2], ai::VideoGetStartFrame(ResPtr(counterweight.c_str())));
    EXPECT_TRUE(Enabled(At("handle_hs")));
}

// Back at the node with the bridge down: the counterweight loops, the bones
// keep their short reach and the handle reaches only its short way, where
// (given room to get there) it starts the block of a pull again.
TEST_F(TotemTest, ArrivalWithTheBridgeDownLoopsTheCounterweightAndHoldsTheBones)
{
    ContextTable table(totem::kBones);
    totem::AddBonesResources(table);
    table.Add("logic", "ai",
              {{"class", totem::kBones},
               {"init", InitFile(totem::BonesKeys()).Override("m_HandleBlockingPosAlreadyWin", "0.5").Text()}});
    Describe(table);
    SetBridge(true);
    Arrive(totem::kBones);
    EXPECT_EQ(Lines{"block enter_down"}, Blocks());
    const std::string counterweight = At("counterweight.states.gfx");
    EXPECT_TRUE(VideoPlaying(counterweight));
    EXPECT_TRUE(ai::VideoGetLooping(ResPtr(counterweight.c_str())));
    EXPECT_EQ(totem::kCounterweightKeys[2], ai::VideoGetStartFrame(ResPtr(counterweight.c_str())));
    for (uint32_t i = 0; i < totem::kBoneCount; ++i)
        EXPECT_EQ((std::pair<float, float>{0.0f, 0.03f}), RailRange(Bone(i, "bone_rail"))) << i;

    EXPECT_EQ((std::pair<float, float>{0.0f, 0.5f}), GrabHandle());
    MoveRail(At("handle_rail"), 0.25f);
    EXPECT_EQ(Lines{"block pull_again"}, Blocks());
    EXPECT_EQ((std::pair<float, float>{0.0f, 0.5f}), RailRange(At("handle_rail")));
    EXPECT_TRUE(BridgeDown());
}

// A winning number beyond the eight stops takes the last stop, with a
// warning, instead of reading past the table.
TEST_F(TotemTest, AWinningNumberBeyondTheStopsTakesTheLast)
{
    ContextTable table(totem::kBones);
    totem::AddBonesResources(table);
    table.Add("logic", "ai",
              {{"class", totem::kBones}, {"init", InitFile(totem::BonesKeys()).Override(totem::Indexed("m_WinningNumber", 0), "9").Text()}});
    Describe(table);
    uint32_t frames[totem::kBoneCount];
    for (uint32_t i = 0; i < totem::kBoneCount; ++i)
        frames[i] = totem::kStops[totem::kWinning[i]];
    frames[0] = totem::kStops[7];
    SetBoneFrames(frames);
    oxa::test::DebuggerCapture capture;
    Arrive(totem::kBones);
    EXPECT_TRUE(capture.Contains("winning stop 9"));
    EXPECT_TRUE(Logic<ai::w2_z06_n010>(At("logic")).IsCombinationRight());
}

} // namespace
} // namespace ai_bench
