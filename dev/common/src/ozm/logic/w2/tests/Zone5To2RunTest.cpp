// The stretch of world 2 from the second communication puzzle to the way
// home, played visit by visit over one variable store: the puzzle's
// introduction and its solution through the real instrument object, the age
// key won, its transition and the lever of the final joyride to zone 2, the
// podium raised there, the linking book opened and its fly-by home to
// world 1.

#include "AgeKeyScene.h"
#include "Zone2Scene.h"
#include "Zone5Scene.h"

#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_instrument_music.h>
#include <ozm_ai_w2/w2_z02.h>
#include <ozm_ai_w2/w2_z05.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Controls = ai::AiUserControls;

class Zone5To2RunTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w2_z05_n070");
        ai::InitAi_w2();
        zone3::DescribeInstrumentShared(*this);
        zone5::DescribeComm2Shared(*this);
        ContextTable global = zone2::Zone2Global();
        agekey::AddAgeKeyGlobals(global);
        Describe(global);
        m_Data.WriteText("common/zip/w2/z05/n170/readme.txt", "");
        ai::AiZip::GetInstance().Init();
        ai::ZipEnableAllNodes(2, false);
        for (const char* node : {"w2_z05_n070", "w2_z02_n050", "w1_z06_n010"})
            Describe(ContextTable(node).Add("floor", "geometry"));
        // Every omnivore has its moves here, so that the puzzle can be
        // solved from its initial layout.
        ContextTable puzzle(zone5::kNode080);
        zone5::AddNode080(puzzle, InitFile(zone5::Node080Keys("NULL", true)).Text(), true, true, true);
        Describe(puzzle);
        Describe(agekey::Node170());
        ContextTable podium(zone2::kPodium);
        zone2::AddPodium(podium, InitFile(zone2::PodiumKeys()).Text());
        Describe(podium);
        ContextTable book(zone2::kBook);
        zone2::AddBook(book, InitFile(zone2::BookKeys()).Text());
        Describe(book);
    }
    void TearDown() override
    {
        ai::OrientationReset();
        Bench::TearDown();
    }

    static void Tune(uint8_t tune)
    {
        Logic<ai::w2_instrument_music>(zone5::At("w2_instrument_music")).m_tuneSignal.Emit(tune);
    }
    // Omnivore k called by its tune from nest `from` into the free nest
    // `to`: its move ends, then the predator's wait at `pred`, and the
    // predator walks after it.
    static void Call(uint32_t k, uint32_t from, uint32_t to, uint32_t pred)
    {
        using namespace zone5;
        Tune(static_cast<uint8_t>(3 + k));
        ASSERT_TRUE(Playing(OmniMove(k, from, to))) << "omnivore " << k;
        ReachKeyFrame(OmniMove(k, from, to), "key");
        EndVideo(OmniMove(k, from, to));
        EndVideo("wait" + std::to_string(pred));
        ASSERT_TRUE(Playing(Move(pred, to)));
    }
};

TEST_F(Zone5To2RunTest, FromTheSecondPuzzleToTheFlyByHome)
{
    using namespace zone5;
    Controls& controls = Controls::GetInstance();

    // The first visit plays the introduction and gives the controls back.
    Enter(kNode080);
    ai::w2_z05_n080& puzzle = Logic<ai::w2_z05_n080>(At("puzzle"));
    Step();
    EXPECT_EQ(Controls::GAME_MODE_STATIC, controls.GetMode());
    for (uint32_t k = 0; k < 4; ++k)
        ReachKeyFrame("vOmniCine" + std::to_string(k), "key");
    EndVideo(NestClose(0, 0));
    EndVideo("videoPredCine");
    EXPECT_NE(Controls::GAME_MODE_STATIC, controls.GetMode());
    ASSERT_TRUE(Playing("wait0"));

    // D to nest 2, A to 4, C to 0, D to 3: the predator follows each time;
    // B to 2 then draws it from 3 into the plant, where A's fruit hits it.
    struct Step {
        uint32_t k, from, to, pred;
    };
    for (const Step& s : {Step{3, 4, 2, 0}, Step{0, 0, 4, 2}, Step{2, 3, 0, 4}, Step{3, 2, 3, 0}}) {
        Call(s.k, s.from, s.to, s.pred);
        EndVideo(Move(s.pred, s.to));
        // It waits at its new nest, now and then with its rare wait.
        const std::string at = std::to_string(s.to);
        ASSERT_TRUE(Playing("wait" + at) || Playing("break" + at));
    }
    Call(1, 1, 2, 3);
    ReachKeyFrame(Move(3, 2), "key");
    EXPECT_TRUE(puzzle.IsPredStuck());
    EndVideo(Move(3, 2));
    Tune(2);
    ASSERT_TRUE(Playing("aThrow"));
    ReachKeyFrame("aThrow", "fruit");
    ASSERT_TRUE(Playing("videoFruitRightPred"));
    ReachKeyFrame("videoFruitRightPred", "key");
    EXPECT_TRUE(puzzle.IsFinished());
    EXPECT_TRUE(Variable<bool>(Comm2("isComm2PuzzleFinish")));

    // The age key is won at node 171: its transition plays once at node
    // 170, opening quick travel and arming the lever of the final joyride.
    ai::VariableSetValue(ResPtr(agekey::kWon), true);
    Enter(agekey::kNode);
    PanelInsideView(agekey::At("omni6"), true);
    ASSERT_TRUE(RunUntil([] { return Variable<bool>(agekey::kGone); }, 500));
    EXPECT_TRUE(ai::ZipIsNodeEnabled(2, 5, 170));
    Run(10);
    EXPECT_TRUE(ClickDirect(agekey::At("lever_geo")).handled);
    EXPECT_TRUE(Variable<bool>(agekey::kRidden));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w2_z02_n050"; }, 400));

    // In zone 2 the podium rises, and the book it carries flies the player
    // home.
    Enter(zone2::kPodium);
    Step();
    EXPECT_TRUE(ClickDirect(zone3::In(zone2::kPodium, "podium")).handled);
    ASSERT_TRUE(RunUntil([] { return zone3::Enabled(zone3::In(zone2::kPodium, "h_to_w2_z02_n012")); }, 100));
    Enter(zone2::kBook);
    ASSERT_TRUE(zone2::OpenTheBook(*this));
    ClickDirect(zone3::In(zone2::kBook, "page_hs"));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() != zone2::kBook; }, 200));
    EXPECT_EQ("w1_z06_n010", CurrentNode());
    EXPECT_TRUE(Variable<bool>(zone2::kPersonality));
    EXPECT_TRUE(Variable<bool>(zone2::kPodiumUp));
    EXPECT_TRUE(Variable<bool>(Comm2("isComm2PuzzleFinish")));
}

} // namespace
} // namespace ai_bench
