/*
 * Checks the nodes around the second communication puzzle: the close-up of an omnivore in its
 * nest, node 040 where the predator arrives, and node 060 which resets the puzzle. They share no
 * objects, just the puzzle's global variables, which hold the nest positions, the last nest shown
 * and the progress flags. A test therefore writes these variables, enters a node and then reads
 * back videos, passages, control modes or the variables themselves. Nodes without logic serve as
 * the places the player comes from or returns to.
 */
#include "Zone5Scene.h"

#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z05.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Controls = ai::AiUserControls;

constexpr const char* kCloseUp = "w2_z05_n084";
constexpr const char* kNode040 = "w2_z05_n040";
constexpr const char* kNode060 = "w2_z05_n060";
// The key code that leaves the close-up; the test also sends its neighbour 47, which must do
// nothing.
constexpr uint32_t kSpace = 48;

std::string InCloseUp(const std::string& name) { return zone3::In(kCloseUp, name); }
std::string N40(const std::string& name) { return zone3::In(kNode040, name); }
bool IsCommPlaying(const std::string& path) { return ai::VideoIsPlaying(ResPtr(path.c_str())); }

// The order is part of the contract, as KeysAreReadInTheirOrder compares against it: four panels,
// then the videos omnivore by omnivore, then the variable names. With k = 2 and v = 1 the video is
// omni2.states.v1, the predator variant of C.
KeyTable CloseUpKeys()
{
    KeyTable keys;
    for (uint32_t k = 0; k < 4; ++k)
        keys.push_back({zone3::Indexed("m_panelOmni", k), "string", InCloseUp("omni" + std::to_string(k))});
    for (uint32_t k = 0; k < 4; ++k)
        for (uint32_t v = 0; v < 2; ++v)
            keys.push_back({zone5::Pair("m_videoOmni", k, v), "string",
                            InCloseUp("omni" + std::to_string(k) + ".states.v" + std::to_string(v))});
    // These keys are indexed by an enumerator's name instead of a number: k = 1 gives
    // m_posOmniName[eOmniB], which holds the name of the variable posOmniB.
    const char* omni[] = {"A", "B", "C", "D"};
    for (uint32_t k = 0; k < 4; ++k)
        keys.push_back({std::string("m_posOmniName[eOmni") + omni[k] + "]", "string",
                        zone5::Comm2((std::string("posOmni") + omni[k]).c_str())});
    keys.push_back({"m_isBackSubNodeName", "string", zone5::Comm2("isBackSubNode")});
    keys.push_back({"m_lastPosOmniShowName", "string", zone5::Comm2("lastPosOmniShow")});
    keys.push_back({"m_lastPosPredName", "string", zone5::Comm2("posPred")});
    return keys;
}

KeyTable Node040Keys()
{
    KeyTable keys = {{"m_isPredArriveN40Name", "string", zone5::Comm2("isPredArriveN40")},
                     {"m_isComm2PuzzleFinishName", "string", zone5::Comm2("isComm2PuzzleFinish")},
                     {"m_panelPred", "string", N40("p_pred")}};
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({zone3::Indexed("m_videoPred", i), "string", N40("p_pred.states.v" + std::to_string(i))});
    keys.push_back({"m_h_to_w2_z05_n090_fakegeo", "string", N40("pred_attack_geo")});
    keys.push_back({"m_h_to_w2_z05_n090", "string", N40("h_to_w2_z05_n090")});
    return keys;
}

// Node 060 has just these variable names to read, no panel or video, so its whole effect shows in
// the flags.
KeyTable Node060Keys()
{
    return {{"m_isComm2PuzzleFinishName", "string", zone5::Comm2("isComm2PuzzleFinish")},
            {"m_isPredIntroPlayed", "string", zone5::Comm2("isPredIntroPlayed")},
            {"m_isPredArriveN40Name", "string", zone5::Comm2("isPredArriveN40")}};
}

// Describes the three nodes with logic and their neighbours anew for each test. The puzzle node
// 080 is a bare floor here, so arriving there starts no puzzle.
class CommPuzzle2NodesTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w2_z05_n070");
        ai::InitAi_w2();
        zone5::DescribeComm2Shared(*this);
        // Node 080 is where the close-up returns to; the other three are the starting points from
        // which node 060 is entered.
        for (const char* node : {"w2_z05_n070", "w2_z05_n080", "w2_z03_n040", "w1_z05_n010"})
            Describe(ContextTable(node).Add("floor", "geometry"));
        // The logic is chosen by its class, w2_z05_n08x, which is not the name of the node it sits
        // in.
        Describe(ContextTable(kCloseUp)
                     .Add("omni0", "panel", {{"states", "v0:6 v1:6"}})
                     .Add("omni1", "panel", {{"states", "v0:6 v1:6"}})
                     .Add("omni2", "panel", {{"states", "v0:6 v1:6"}})
                     .Add("omni3", "panel", {{"states", "v0:6 v1:6"}})
                     .Add("logic", "ai", {{"class", "w2_z05_n08x"}, {"init", InitFile(CloseUpKeys()).Text()}}));
        Describe(ContextTable(kNode040)
                     .Add("p_pred", "panel", {{"states", "v0:6 v1:6 v2:6 v3:6"}})
                     .Add("h_to_w2_z05_n090", "geometry")
                     .Add("logic", "ai", {{"class", "w2_z05_n040"}, {"init", InitFile(Node040Keys()).Text()}}));
        Describe(ContextTable(kNode060)
                     .Add("floor", "geometry")
                     .Add("logic", "ai", {{"class", "w2_z05_n060"}, {"init", InitFile(Node060Keys()).Text()}}));
    }
    // The value goes on with the type it was given, so positions are passed as unsigned, such as
    // 1u, and flags as bool.
    template <class T>
    static void Set(const char* name, T value)
    {
        ai::VariableSetValue(ResPtr(zone5::Comm2(name).c_str()), value);
    }
    // Entry k of omni is the nest of omnivore A, B, C or D, and the list must have four entries.
    // For example {0, 1, 3, 4} puts C in nest 3 and leaves nest 2 empty. The variable for the free
    // nest is not written.
    static void StoreLayout(uint32_t pred, std::vector<uint32_t> omni)
    {
        Set("posPred", pred);
        const char* names[] = {"posOmniA", "posOmniB", "posOmniC", "posOmniD"};
        for (uint32_t k = 0; k < 4; ++k)
            Set(names[k], omni[k]);
    }
    // The close-up video playing, as "omni<k>.v<variant>", or "" for none.
    static std::string CloseUpPlaying()
    {
        // The search goes by omnivore, then variant, and stops at the first video playing. The
        // name returned leaves out the states part of the path: omni1.states.v0 is reported as
        // omni1.v0.
        for (uint32_t k = 0; k < 4; ++k)
            for (uint32_t v = 0; v < 2; ++v) {
                const std::string name = "omni" + std::to_string(k) + ".v" + std::to_string(v);
                if (IsCommPlaying(InCloseUp("omni" + std::to_string(k) + ".states.v" + std::to_string(v))))
                    return name;
            }
        return "";
    }
};

TEST_F(CommPuzzle2NodesTest, KeysAreReadInTheirOrder)
{
    struct Case {
        ai::Ai* (*create)();
        KeyTable keys;
    };
    for (const Case& c : {Case{&ai::w2_z05_n08x::Create, CloseUpKeys()}, Case{&ai::w2_z05_n040::Create, Node040Keys()},
                          Case{&ai::w2_z05_n060::Create, Node060Keys()}}) {
        std::unique_ptr<ai::Ai> object(c.create());
        KeyLog log;
        ReadInit(*object, InitFile(c.keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(c.keys));
    }
}

// The shown nest picks the omnivore; the predator variant exactly when the
// predator stands at that nest; no omnivore there falls back on A, the
// variant by D's nest.
TEST_F(CommPuzzle2NodesTest, TheCloseUpPlaysTheShownOmnivore)
{
    struct Case {
        uint32_t shown;
        uint32_t pred;
        std::vector<uint32_t> omni;
        const char* playing;
    };
    // With this layout, nest 3 shown gives C, which is omni2, and the predator at 4 is elsewhere,
    // so v0. Nest 2 is empty, so A is shown: the predator at 4 is at D's nest and gives v1, while
    // at 0 it gives v0 although it stands at A's own nest.
    for (const Case& c : {Case{1, 0, {0, 1, 3, 4}, "omni1.v0"}, Case{1, 1, {0, 1, 3, 4}, "omni1.v1"},
                          Case{3, 4, {0, 1, 3, 4}, "omni2.v0"}, Case{2, 4, {0, 1, 3, 4}, "omni0.v1"},
                          Case{2, 0, {0, 1, 3, 4}, "omni0.v0"}}) {
        StoreLayout(c.pred, c.omni);
        Set("lastPosOmniShow", c.shown);
        // Cleared first, so that the true read after entering was written by this visit.
        Set("isBackSubNode", false);
        Enter(kCloseUp);
        EXPECT_EQ(c.playing, CloseUpPlaying()) << c.shown << ", " << c.pred;
        EXPECT_TRUE(Variable<bool>(zone5::Comm2("isBackSubNode")));
        // Leaves the close-up so that the next case enters it afresh with its own layout.
        Enter("w2_z05_n070");
    }
}

// The first frame hides the hand in the static mode; the space key leaves
// once, pressed or released; leaving gives the mode and the hand back.
TEST_F(CommPuzzle2NodesTest, TheSpaceKeyLeavesTheCloseUpOnce)
{
    Controls& controls = Controls::GetInstance();
    // A mode other than the close-up's static one, so that giving it back can be seen at the end.
    controls.SetMode(Controls::GAME_MODE_FREE_LOOK);
    StoreLayout(0, {0, 1, 3, 4});
    Set("lastPosOmniShow", 1u);
    Enter(kCloseUp);
    // The mode and the hand are taken in the first frame, not on entering, so the checks need this
    // step.
    Step();
    EXPECT_EQ(Controls::GAME_MODE_STATIC, controls.GetMode());
    EXPECT_FALSE(controls.IsHandShown());
    Key(ai::INPUT_CATEGORY_GAME, 47);
    Step();
    EXPECT_EQ(kCloseUp, CurrentNode()) << "another key does nothing";
    // Two events with no frame between them: the second must not disturb the departure that the
    // first one started.
    Key(ai::INPUT_CATEGORY_GAME, kSpace);
    Key(ai::INPUT_CATEGORY_GAME, kSpace);
    Step();
    EXPECT_EQ("w2_z05_n080", CurrentNode());
    EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK, controls.GetMode());
    EXPECT_TRUE(controls.IsHandShown());
}

// Deactivated before its first frame took a mode, the close-up leaves the
// mode in force alone rather than setting one it never saved.
TEST_F(CommPuzzle2NodesTest, ACloseUpLeftBeforeItsFirstFrameKeepsTheMode)
{
    Controls& controls = Controls::GetInstance();
    StoreLayout(0, {0, 1, 3, 4});
    Set("lastPosOmniShow", 1u);
    Enter(kCloseUp);
    // Set after entering and with no frame run, so the close-up has saved no mode yet. Calling
    // OnDesactivate directly tests that moment without leaving the node.
    controls.SetMode(Controls::GAME_MODE_SCREEN);
    Logic<ai::w2_z05_n08x>(InCloseUp("logic")).OnDesactivate();
    EXPECT_EQ(Controls::GAME_MODE_SCREEN, controls.GetMode());
    EXPECT_TRUE(controls.IsHandShown());
}

TEST_F(CommPuzzle2NodesTest, TheCloseUpsEndReturnsToThePuzzle)
{
    StoreLayout(0, {0, 1, 3, 4});
    // Nest 4 holds D, so its plain video plays, as the predator is at nest 0. No key is sent: the
    // end of the video alone leads back.
    Set("lastPosOmniShow", 4u);
    Enter(kCloseUp);
    EXPECT_TRUE(RunUntil([] { return CurrentNode() == "w2_z05_n080"; }, 40));
}

// The predator arrives when its panel comes into view, saved at once;
// clicks pass on and make the next video the answer; idle videos by draw.
TEST_F(CommPuzzle2NodesTest, ThePredatorArrivesAtNode040AndIdles)
{
    Enter(kNode040);
    ResPtr passage(N40("h_to_w2_z05_n090").c_str());
    EXPECT_FALSE(ai::GeometryIsEnable(passage));
    EXPECT_FALSE(IsCommPlaying(N40("p_pred.states.v0")));
    // A panel reported out of view must not count as the arrival; the flag changes with the call
    // that reports it in view.
    PanelInsideView(N40("p_pred"), false);
    EXPECT_FALSE(Variable<bool>(zone5::Comm2("isPredArriveN40")));
    PanelInsideView(N40("p_pred"), true);
    EXPECT_TRUE(Variable<bool>(zone5::Comm2("isPredArriveN40")));
    EXPECT_TRUE(IsCommPlaying(N40("p_pred.states.v0")));

    const ClickResult click = ClickDirect(N40("p_pred"));
    // The click stays unhandled so that it can pass on, yet the node remembers it. The answer v1
    // waits for the video in progress to end, hence the run of frames.
    EXPECT_FALSE(click.handled);
    ASSERT_TRUE(RunUntil([] { return IsCommPlaying(N40("p_pred.states.v1")); }, 40));
    for (const float draw : {0.44f, 0.46f}) {
        // Holds a single draw, so none remaining means the node has just picked its next idle
        // video. The two values lie on either side of 0.45: 0.44 gives v2 and 0.46 gives v3.
        ScriptedDraws draws{draw};
        ASSERT_TRUE(RunUntil([&] { return draws.Remaining() == 0; }, 40));
        EXPECT_TRUE(IsCommPlaying(N40(draw < 0.45f ? "p_pred.states.v2" : "p_pred.states.v3"))) << draw;
    }
    Enter("w2_z05_n070");
    Enter(kNode040);
    // The stored arrival flag is enough on a second visit: v1 plays without the panel being
    // brought into view again.
    EXPECT_TRUE(IsCommPlaying(N40("p_pred.states.v1"))) << "already there";
}

TEST_F(CommPuzzle2NodesTest, ASolvedPuzzleLeavesNode040Alone)
{
    Set("isComm2PuzzleFinish", true);
    Enter(kNode040);
    ResPtr passage(N40("h_to_w2_z05_n090").c_str());
    // In contrast to the unsolved puzzle, the passage is open at once, and the panel coming into
    // view no longer records an arrival.
    EXPECT_TRUE(ai::GeometryIsEnable(passage));
    PanelInsideView(N40("p_pred"), true);
    EXPECT_FALSE(Variable<bool>(zone5::Comm2("isPredArriveN40")));
}

// Only the last node's zone counts: from zone 3 the introduction and the
// arrival are reset, from zone 5 of world 1 or 2 they are not.
TEST_F(CommPuzzle2NodesTest, Node060ResetsThePuzzleFromAnotherZone)
{
    struct Case {
        const char* from;
        bool finished;
        bool reset;
    };
    // The last case comes from zone 3 like the first, but the puzzle is finished, and that alone
    // keeps both flags.
    for (const Case& c : {Case{"w2_z03_n040", false, true}, Case{"w2_z05_n070", false, false},
                          Case{"w1_z05_n010", false, false}, Case{"w2_z03_n040", true, false}}) {
        Set("isComm2PuzzleFinish", c.finished);
        // Both flags start as true, so a reset shows as false and a flag left alone stays true.
        Set("isPredIntroPlayed", true);
        Set("isPredArriveN40", true);
        // Has to come right before node 060, because the node entered here is the last one whose
        // zone is compared.
        Enter(c.from);
        Enter(kNode060);
        EXPECT_EQ(!c.reset, Variable<bool>(zone5::Comm2("isPredIntroPlayed"))) << c.from;
        EXPECT_EQ(!c.reset, Variable<bool>(zone5::Comm2("isPredArriveN40"))) << c.from;
    }
}

} // namespace
} // namespace ai_bench
