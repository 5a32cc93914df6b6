#include "Zone5Scene.h"

#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_instrument_music.h>
#include <ozm_ai_w2/w2_z05.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <algorithm>
#include <memory>
#include <ostream>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Controls = ai::AiUserControls;

struct Layout {
    uint32_t pred;
    uint32_t omni[4];
    uint32_t free;
};
constexpr Layout kInitial = {0, {0, 1, 3, 4}, 2};

class CommPuzzle2Test : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w2_z05_n070");
        ai::InitAi_w2();
        zone3::DescribeInstrumentShared(*this);
        zone5::DescribeComm2Shared(*this);
        Describe(ContextTable("w2_z05_n070").Add("floor", "geometry"));
    }
    ai::w2_z05_n080& Enter080(bool withInstrument = true, bool instrumentFirst = true,
                              const std::string& fallenKeyFrame = "NULL")
    {
        ContextTable table(zone5::kNode080);
        zone5::AddNode080(table, InitFile(zone5::Node080Keys(fallenKeyFrame)).Text(), withInstrument, instrumentFirst);
        Describe(table);
        Enter(zone5::kNode080);
        return Logic<ai::w2_z05_n080>(zone5::At("puzzle"));
    }
    // A later visit over a stored layout.
    static void Store(const Layout& layout)
    {
        Set("isPredIntroPlayed", true);
        Set("posPred", layout.pred);
        const char* names[] = {"posOmniA", "posOmniB", "posOmniC", "posOmniD"};
        for (uint32_t k = 0; k < 4; ++k)
            Set(names[k], layout.omni[k]);
        Set("posNoOmni", layout.free);
    }
    static Layout Stored()
    {
        return {Variable<uint32_t>(zone5::Comm2("posPred")),
                {Variable<uint32_t>(zone5::Comm2("posOmniA")), Variable<uint32_t>(zone5::Comm2("posOmniB")),
                 Variable<uint32_t>(zone5::Comm2("posOmniC")), Variable<uint32_t>(zone5::Comm2("posOmniD"))},
                Variable<uint32_t>(zone5::Comm2("posNoOmni"))};
    }
    template <class T>
    static void Set(const char* name, T value)
    {
        ai::VariableSetValue(ResPtr(zone5::Comm2(name).c_str()), value);
    }
    ai::w2_instrument_music& Instrument() { return Logic<ai::w2_instrument_music>(zone5::At("w2_instrument_music")); }
    void Tune(uint8_t tune) { Instrument().m_tuneSignal.Emit(tune); }
};

bool operator==(const Layout& a, const Layout& b)
{
    return a.pred == b.pred && a.free == b.free && std::equal(a.omni, a.omni + 4, b.omni);
}
void PrintTo(const Layout& l, std::ostream* os)
{
    *os << "pred " << l.pred << " omni " << l.omni[0] << l.omni[1] << l.omni[2] << l.omni[3] << " free " << l.free;
}

TEST_F(CommPuzzle2Test, KeysAreReadInTheirOrder)
{
    Enter080();
    std::unique_ptr<ai::Ai> object(ai::w2_z05_n080::Create());
    KeyLog log;
    ReadInit(*object, InitFile(zone5::Node080Keys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(zone5::Node080Keys()));
}

// The layout is written before anything plays; the introduction hides the
// hand in the static mode, each omnivore's nest closes at its key frame,
// and the predator's introduction ends with it waiting at nest 0.
TEST_F(CommPuzzle2Test, TheFirstVisitWritesTheLayoutAndPlaysTheIntroduction)
{
    Controls& controls = Controls::GetInstance();
    controls.SetMode(Controls::GAME_MODE_FREE_LOOK);
    Set("posPred", 3u);
    Enter080();
    EXPECT_EQ(kInitial, Stored());
    EXPECT_TRUE(Variable<bool>(zone5::Comm2("isPredIntroPlayed")));
    EXPECT_TRUE(zone5::Playing("videoPredCine"));
    EXPECT_TRUE(zone5::Playing("vOmniCine2"));
    Step();
    EXPECT_EQ(Controls::GAME_MODE_STATIC, controls.GetMode());
    EXPECT_FALSE(controls.IsHandShown());

    zone5::ReachKeyFrame("vOmniCine2", "k0", 1);
    EXPECT_FALSE(zone5::Playing(zone5::NestClose(3, 0))) << "frame 1 is no key frame";
    zone5::ReachKeyFrame("vOmniCine2", "key");
    EXPECT_TRUE(zone5::Playing(zone5::NestClose(3, 0))) << "C lives in nest 3";

    zone5::EndVideo("videoPredCine");
    EXPECT_TRUE(zone5::Playing("wait0"));
    EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK, controls.GetMode());
    EXPECT_TRUE(controls.IsHandShown());
}

// The instrument is found whichever of the two objects loads first.
TEST_F(CommPuzzle2Test, TuneFourMovesBAndThePredatorFollowsAfterItsWait)
{
    for (const bool instrumentFirst : {true, false}) {
        Store(kInitial);
        Enter080(true, instrumentFirst);
        Tune(4);
        EXPECT_TRUE(zone5::Playing(zone5::OmniMove(1, 1, 2))) << instrumentFirst;
        EXPECT_TRUE(zone5::Playing(zone5::NestOpen(1, 0)));
        EXPECT_EQ((Layout{0, {0, 2, 3, 4}, 1}), Stored());
        zone5::ReachKeyFrame(zone5::OmniMove(1, 1, 2), "key");
        EXPECT_TRUE(zone5::Playing(zone5::NestClose(2, 0)));
        // Tunes are ignored while the omnivore moves.
        Tune(3);
        EXPECT_FALSE(zone5::Playing(zone5::NestOpen(0, 1)));

        zone5::EndVideo("wait0");
        EXPECT_TRUE(zone5::Playing(zone5::Move(0, 2)));
        EXPECT_EQ(2u, Variable<uint32_t>(zone5::Comm2("posPred")));
        zone5::EndVideo(zone5::OmniMove(1, 1, 2));
        EXPECT_TRUE(Logic<ai::w2_z05_n080>(zone5::At("puzzle")).AreTunesEnabled());
        Enter("w2_z05_n070");
    }
}

// A call that cannot move shows the omnivore in its open nest, then the
// nest's close-up; tune 2 with the predator at nest 4 does the same for
// the omnivore there, and without an omnivore in nest 4 nothing.
TEST_F(CommPuzzle2Test, CallsThatCannotMoveLeadToTheNestsCloseUp)
{
    struct Case {
        Layout layout;
        uint8_t tune;
        uint32_t nest;
        uint32_t variant;
        const char* closeUp;
    };
    for (const Case& c : {Case{kInitial, 3, 0, 1, "w2_z05_n085"},         // the predator stands at A's nest
                          Case{kInitial, 6, 4, 2, "w2_z05_n082"},         // D has no move video
                          Case{{4, {0, 1, 3, 4}, 2}, 2, 4, 2, "w2_z05_n082"}}) {
        Store(c.layout);
        Enter080();
        Tune(c.tune);
        EXPECT_TRUE(zone5::Playing(zone5::NestOpen(c.nest, c.variant))) << int(c.tune);
        zone5::EndVideo(zone5::NestOpen(c.nest, c.variant));
        EXPECT_TRUE(RunUntil([&] { return CurrentNode() == c.closeUp; }, 10)) << int(c.tune);
        EXPECT_EQ(c.nest, Variable<uint32_t>(zone5::Comm2("lastPosOmniShow")));
        Enter("w2_z05_n070");
    }
    Store({0, {0, 1, 3, 2}, 4});
    ai::w2_z05_n080& puzzle = Enter080();
    Tune(2);
    EXPECT_TRUE(puzzle.AreTunesEnabled());
    EXPECT_EQ(zone5::kNode080, CurrentNode());
}

// The predator walks from 2 to 3 and is caught; A's fruit from nest 4 hits
// it on the left before the plant ripens: solved, and the plant explodes
// at once. Calls are ignored while it is caught, the throw is not.
TEST_F(CommPuzzle2Test, AHitBeforeTheRipeningSolvesThePuzzle)
{
    Store({2, {4, 0, 1, 2}, 3});
    ai::w2_z05_n080& puzzle = Enter080();
    Tune(5);
    zone5::EndVideo(zone5::OmniMove(2, 1, 3));
    zone5::EndVideo("wait2");
    ASSERT_TRUE(zone5::Playing(zone5::Move(2, 3)));
    zone5::ReachKeyFrame(zone5::Move(2, 3), "key");
    EXPECT_TRUE(puzzle.IsPredStuck());
    zone5::EndVideo(zone5::Move(2, 3));
    EXPECT_TRUE(zone5::Playing("videoPlantGrow"));
    EXPECT_TRUE(zone5::Playing("videoPredTryEscapeLeft"));
    Tune(4);
    EXPECT_FALSE(zone5::Playing(zone5::OmniMove(1, 0, 1)));

    Tune(2);
    EXPECT_TRUE(zone5::Playing("aThrow"));
    zone5::ReachKeyFrame("aThrow", "fruit");
    EXPECT_TRUE(zone5::Playing("videoFruitLeftPred"));
    zone5::ReachKeyFrame("videoFruitLeftPred", "key");
    EXPECT_TRUE(puzzle.IsFinished());
    EXPECT_TRUE(Variable<bool>(zone5::Comm2("isComm2PuzzleFinish")));
    EXPECT_TRUE(zone5::Playing("videoPredFallLeft"));
    Step(16);
    EXPECT_TRUE(zone5::Playing("videoPlantExplode"));
    Tune(3);
    EXPECT_FALSE(zone5::Playing(zone5::NestOpen(4, 1))) << "tunes are ignored once solved";
}

// The grow video's end ripens the plant at the next frame: a hit then does
// nothing, the predator escapes at the end of its current try, and the
// plant explodes 750 ms after ripening.
TEST_F(CommPuzzle2Test, AfterTheRipeningTheHitFailsAndThePlantExplodes)
{
    Store({2, {4, 0, 1, 2}, 3});
    ai::w2_z05_n080& puzzle = Enter080();
    Tune(5);
    zone5::EndVideo(zone5::OmniMove(2, 1, 3));
    zone5::EndVideo("wait2");
    zone5::ReachKeyFrame(zone5::Move(2, 3), "key");
    zone5::EndVideo(zone5::Move(2, 3));
    ASSERT_TRUE(RunUntil([&] { return puzzle.IsPlantRipe(); }, 100));
    EXPECT_FALSE(puzzle.IsPredStuck());
    zone5::ReachKeyFrame("videoFruitLeftPred", "key");
    EXPECT_FALSE(puzzle.IsFinished());
    EXPECT_FALSE(Variable<bool>(zone5::Comm2("isComm2PuzzleFinish")));

    uint32_t frames = 0;
    bool escaped = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            escaped = escaped || zone5::Playing("videoPredEscapeLeft");
            return zone5::Playing("videoPlantExplode");
        },
        100));
    EXPECT_TRUE(escaped);
    EXPECT_NEAR(750.0, frames * 16.0, 32.0);
    zone5::EndVideo("videoPlantExplode");
    EXPECT_FALSE(zone5::Playing("videoPlantGrow"));
}

// A throw while the predator walks free misses to one side by the draw.
TEST_F(CommPuzzle2Test, AThrowAtAFreePredatorMisses)
{
    for (const float draw : {0.2f, 0.7f}) {
        Store(kInitial);
        Set("posOmniA", 4u);
        Set("posOmniD", 0u);
        ai::w2_z05_n080& puzzle = Enter080();
        Tune(2);
        ScriptedDraws draws{draw};
        zone5::ReachKeyFrame("aThrow", "fruit");
        EXPECT_EQ(draw < 0.5f, zone5::Playing("videoFruitLeftPredMiss"));
        EXPECT_EQ(draw >= 0.5f, zone5::Playing("videoFruitRightPredMiss"));
        zone5::ReachKeyFrame("aThrow", "close", 5);
        EXPECT_TRUE(zone5::Playing(zone5::NestClose(4, 0)));
        EXPECT_FALSE(puzzle.IsFinished());
        Enter("w2_z05_n070");
    }
}

// Coming back from A's close-up: the screen mode at the first frame, the
// nest closes after the delay and tunes come back with its last frame.
TEST_F(CommPuzzle2Test, TheNestClosesAfterTheReturnFromItsCloseUp)
{
    Store(kInitial);
    Set("isBackSubNode", true);
    Set("lastPosOmniShow", 0u);
    ai::w2_z05_n080& puzzle = Enter080();
    EXPECT_FALSE(Variable<bool>(zone5::Comm2("isBackSubNode")));
    EXPECT_FALSE(puzzle.AreTunesEnabled());
    Step();
    EXPECT_EQ(Controls::GAME_MODE_SCREEN, Controls::GetInstance().GetMode());
    Run(50, 16);
    EXPECT_FALSE(zone5::Playing(zone5::NestClose(0, 1)));
    EXPECT_TRUE(RunUntil([] { return zone5::Playing(zone5::NestClose(0, 1)); }, 20));
    zone5::EndVideo(zone5::NestClose(0, 1));
    EXPECT_TRUE(puzzle.AreTunesEnabled());
}

// Stored positions above 4 or two in one nest would index past the videos:
// the initial layout is written instead, without the introduction.
TEST_F(CommPuzzle2Test, AnInvalidStoredLayoutStartsFromTheInitialOne)
{
    for (const Layout& bad : {Layout{5, {0, 1, 3, 4}, 2}, Layout{0, {0, 1, 3, 4000000000u}, 2},
                              Layout{0, {0, 1, 3, 4}, 9}, Layout{0, {0, 1, 1, 4}, 2}}) {
        Store(bad);
        oxa::test::DebuggerCapture capture;
        Enter080();
        EXPECT_TRUE(capture.Contains("layout")) << capture.Text();
        EXPECT_EQ(kInitial, Stored());
        EXPECT_FALSE(zone5::Playing("videoPredCine"));
        EXPECT_TRUE(zone5::Playing("wait0"));
        Enter("w2_z05_n070");
    }
}

TEST_F(CommPuzzle2Test, WithoutTheInstrumentNoTuneArrives)
{
    Store(kInitial);
    oxa::test::DebuggerCapture capture;
    ai::w2_z05_n080& puzzle = Enter080(false);
    EXPECT_TRUE(capture.Contains("w2_instrument_music")) << capture.Text();
    EXPECT_TRUE(puzzle.AreTunesEnabled());
}

// A solved puzzle shows the open nests, and the fallen predator only with
// a key frame to show it at.
TEST_F(CommPuzzle2Test, ASolvedPuzzleShowsItsEndState)
{
    for (const char* keyFrame : {"NULL", "w2_z05_n080.videoFruitLeftPred.key"}) {
        Set("isComm2PuzzleFinish", true);
        Set("isPredArriveN40", true);
        Enter080(true, true, keyFrame);
        const uint32_t frame = ai::VideoGetCurrentFrame(ResPtr(zone5::At("videoPredFallLeft").c_str()));
        EXPECT_EQ(std::string(keyFrame) != "NULL", frame == 3) << keyFrame << ", frame " << frame;
        EXPECT_TRUE(Variable<bool>(zone5::Comm2("isPredArriveN40"))) << "nothing written";
        Tune(3);
        EXPECT_FALSE(zone5::Playing(zone5::NestOpen(0, 1)));
        Enter("w2_z05_n070");
    }
}

} // namespace
} // namespace ai_bench
