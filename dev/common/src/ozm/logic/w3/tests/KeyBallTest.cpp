#include "KeyBallScene.h"

#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z06_n091.h>
#include <ozm_ai_w3/w3_z06_plain.h>

#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using KeyBall = ai::w3_z06_n091;
using Codes = std::array<uint8_t, 6>;

// The raw draws that make a candidate: for each ball the place taken from
// those left, then its magnitude (0, 1 or 2).
std::vector<float> Draws(const std::array<uint32_t, 6>& places, const std::array<uint32_t, 6>& magnitudes)
{
    std::vector<float> raw;
    for (uint32_t k = 0; k < 6; ++k) {
        raw.push_back((static_cast<float>(places[k]) + 0.5f) / static_cast<float>(6 - k));
        raw.push_back((static_cast<float>(magnitudes[k]) + 0.5f) / 3.0f);
    }
    return raw;
}
void Feed(ScriptedDraws& script, const std::vector<float>& raw)
{
    for (const float value : raw)
        script.Add({value});
}

class KeyBallTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, keyball::kAway);
        ai::InitAi_w3();
        Describe(keyball::KeyBallGlobal());
        Describe(ContextTable(keyball::kAway).Add("keyless", "ai", {{"class", "w3_z06_n090"}}));
        Describe(keyball::KeyBallNode());
    }
    KeyBall& EnterKeyBall()
    {
        Enter(keyball::kNode);
        return Logic<KeyBall>(keyball::At("keyball"));
    }
    static Codes Stored()
    {
        Codes codes{};
        for (uint32_t b = 0; b < 6; ++b)
            codes[b] = Variable<uint8_t>(keyball::Good(b));
        return codes;
    }
    static void Record(uint32_t s, const Codes& codes)
    {
        for (uint32_t b = 0; b < 6; ++b)
            ai::VariableSetValue(ResPtr(keyball::Recorded(s, b).c_str()), codes[b]);
    }
};

TEST_F(KeyBallTest, ReadsItsKeysInOrder)
{
    KeyBall& keyBall = EnterKeyBall();
    KeyLog log;
    ReadInit(keyBall, InitFile(keyball::KeyBallKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(keyball::KeyBallKeys()));
}

TEST_F(KeyBallTest, EachCodeShowsItsKeyFrameAndOthersTheFirst)
{
    const std::pair<uint8_t, uint32_t> table[] = {{1, 0},  {10, 1}, {100, 2}, {2, 3},
                                                  {20, 4}, {200, 5}, {0, 0},   {11, 0}};
    for (const auto& [code, index] : table)
        EXPECT_EQ(index, KeyBall::KeyFrameIndex(code)) << int(code);
}

// With nothing recorded the first draw stands, even one using all six
// colours; it is stored, marked and shown, and later visits draw nothing,
// whatever the player recorded meanwhile.
TEST_F(KeyBallTest, TheFirstVisitDrawsOnceAndEveryVisitShows)
{
    {
        ScriptedDraws script;
        Feed(script, Draws({0, 0, 0, 0, 0, 0}, {0, 1, 2, 0, 1, 2}));
        EnterKeyBall();
        EXPECT_EQ(0u, script.Remaining());
        EXPECT_EQ(12u, script.Taken());
    }
    EXPECT_EQ((Codes{1, 10, 100, 2, 20, 200}), Stored());
    EXPECT_TRUE(Variable<bool>(keyball::kVisited));
    for (uint32_t b = 0; b < 6; ++b)
        EXPECT_NEAR(keyball::ColourFrame(b), ai::VideoGetCurrentFrame(ResPtr(keyball::BallVideo(b).c_str())), 1) << b;

    Enter(keyball::kAway);
    ai::VariableSetValue(ResPtr(keyball::kCount), uint8_t{1});
    Record(0, Codes{1, 10, 100, 2, 20, 200});
    ScriptedDraws none;
    KeyBall& again = EnterKeyBall();
    EXPECT_EQ(0u, none.Taken());
    EXPECT_EQ(200u, again.GetCode(5));
}

// Once the player has recorded a combination, a candidate equal to one of
// them or using all six colours is drawn again, the draws going on; a count
// above the table's ten checks the ten.
TEST_F(KeyBallTest, CandidatesLikeARecordedCombinationOrAllColoursAreDrawnAgain)
{
    ai::VariableSetValue(ResPtr(keyball::kCount), uint8_t{12});
    const Codes recorded{2, 1, 1, 20, 200, 10};
    Record(9, recorded);
    ScriptedDraws script;
    // Places 3, 0, 0, 1, 1, 0 from the pools left give values 3, 0, 1, 4, 5, 2.
    Feed(script, Draws({3, 0, 0, 1, 1, 0}, {0, 0, 0, 1, 2, 1}));
    Feed(script, Draws({0, 0, 0, 0, 0, 0}, {2, 1, 0, 2, 1, 0}));
    Feed(script, Draws({5, 4, 3, 2, 1, 0}, {0, 0, 0, 0, 0, 0}));
    EnterKeyBall();
    EXPECT_EQ(0u, script.Remaining());
    EXPECT_EQ((Codes{2, 2, 2, 1, 1, 1}), Stored());
}

TEST_F(KeyBallTest, AStoredCodeOfNoColourShowsTheFirstKeyFrame)
{
    ai::VariableSetValue(ResPtr(keyball::kVisited), true);
    ai::VariableSetValue(ResPtr(keyball::Good(0).c_str()), uint8_t{0});
    ai::VariableSetValue(ResPtr(keyball::Good(1).c_str()), uint8_t{20});
    EnterKeyBall();
    EXPECT_NEAR(keyball::ColourFrame(0), ai::VideoGetCurrentFrame(ResPtr(keyball::BallVideo(0).c_str())), 1);
    EXPECT_NEAR(keyball::ColourFrame(4), ai::VideoGetCurrentFrame(ResPtr(keyball::BallVideo(1).c_str())), 1);
}

TEST_F(KeyBallTest, ThePlainNodesReadNothing)
{
    for (ai::Ai::Creator create : {&ai::w3_z06_n020::Create, &ai::w3_z06_n090::Create}) {
        std::unique_ptr<ai::Ai> node(create());
        KeyLog log;
        ReadInit(*node, "m_anything(u32, 3)\n");
        EXPECT_EQ(std::vector<std::string>{}, log.Compare({}));
        node->OnActivate();
        node->OnDesactivate();
    }
}

} // namespace
} // namespace ai_bench
