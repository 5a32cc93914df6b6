/*
 * Checks the shooting-star logic object through the two things it changes, the texture scroll of
 * an effect and the turn of a dummy node. SetUp() puts both into the global context and saves the
 * dummy's matrix before any pass turns it; Star() then adds the logic object with the increment
 * under test, and Enter() starts the first pass. Frames are 60 ms long, just over the 50 ms scroll
 * time, so a frame gives one scroll step while a pass runs.
 */
#include "world/LogicWorld.h"

#include <ozm_ai_tavik/Init.h>

#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/PixelEffect.h>

#include <ozm_tavik/PixelEffectResource.h>

#include <ozm_shaderlib/EffectMultiTexture.h>

#include <base/Matrix44.h>

#include <utility>

namespace ai_logic_test {
namespace {

class ShootingStarTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::InitAi_tavik();
        m_Effect = oxa::RefPtr<orvo::Effect>(
            static_cast<orvo::Effect*>(ozm_shaderlib::EffectMultiTexture_1Texture::Create()));
        m_Effect->SetInstanceName("streak");
        Manager()->GetGlobalContext()->AddResource(tavik::PixelEffectResource::CreateForEffect(m_Effect.Get()));
        m_Dummy = Square("dummy", 20.0f);
        m_Saved = *m_Dummy->GetNode()->GetLocalMatrix();
    }
    void Star(const char* increment)
    {
        AddLogic("AiShootingStar", "star",
                 std::string("m_rpDummy(string, global.dummy)\nm_rpStar(string, global.streak)\n"
                             "m_delta_time[0](u32, 50)\nm_delta_time[1](u32, 200)\nm_u_increment(float, ") +
                     increment + ")\n");
    }
    float Scroll()
    {
        oxa::Matrix44 matrix;
        ai::ResPtr streak("global.streak");
        ai::PfxGetTexCoordMatrix(streak, 0, matrix);
        return matrix(0, 3);
    }
    // The dummy's matrix is the saved one turned about Z by some angle (the
    // generator seeds from the clock); gives that turn's cosine and sine.
    std::pair<float, float> ExpectTurned() const
    {
        const oxa::Matrix44& actual = *m_Dummy->GetNode()->GetLocalMatrix();
        const float c = actual(0, 0);
        const float s = actual(1, 0);
        EXPECT_NEAR(1.0f, c * c + s * s, 1e-4f);
        oxa::Matrix44 turn = oxa::Matrix44::Identity;
        turn(0, 0) = c;
        turn(0, 1) = -s;
        turn(1, 0) = s;
        turn(1, 1) = c;
        // The turn stands on the left of the saved matrix, so the saved translation is turned
        // along with the axes.
        ExpectDummyAt(turn * m_Saved);
        return {c, s};
    }
    void ExpectDummyAt(const oxa::Matrix44& expected) const
    {
        const oxa::Matrix44& actual = *m_Dummy->GetNode()->GetLocalMatrix();
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(expected.m[i], actual.m[i], 1e-4f) << "element " << i;
    }

    oxa::RefPtr<orvo::Effect> m_Effect;
    BlendGeometry* m_Dummy = nullptr;
    oxa::Matrix44 m_Saved;
};

TEST_F(ShootingStarTest, APositiveIncrementScrollsForeverOnOnePass)
{
    Star("0.01");
    Enter();
    const auto pass = ExpectTurned();
    for (int i = 0; i < 300; ++i)
        Frame(60);
    // One step a frame, 300 times 0.01, makes 3; the 10 ms left over in each frame do not add up
    // to extra steps.
    EXPECT_NEAR(3.0f, Scroll(), 1e-3f);
    EXPECT_EQ(pass, ExpectTurned()) << "no second pass";
}

TEST_F(ShootingStarTest, ANegativePassEndsAtMinusOneMovesBackAndPausesBeforeANewAngle)
{
    Star("-0.25");
    Enter();
    const auto first = ExpectTurned();
    // Four steps of -0.25 reach -1, the end of a pass; the fifth frame takes the offset back to 0.
    for (int i = 0; i < 4; ++i)
        Frame(60);
    EXPECT_FLOAT_EQ(-1.0f, Scroll());
    Frame(60);
    EXPECT_FLOAT_EQ(0.0f, Scroll()) << "moved back by the whole pass";
    // The pause: nothing scrolls for its 200 ms, then a new pass turns.
    Frame(60);
    Frame(60);
    Frame(60);
    EXPECT_FLOAT_EQ(0.0f, Scroll());
    EXPECT_EQ(first, ExpectTurned()) << "still the first pass";
    // Three frames of the pause come to 180 ms, short of 200; this fourth one makes 240 and starts
    // the new pass, whose first scroll step follows a frame later.
    Frame(60);
    EXPECT_NE(first, ExpectTurned()) << "a new angle";
    Frame(60);
    EXPECT_FLOAT_EQ(-0.25f, Scroll());
}

TEST_F(ShootingStarTest, DeactivationRestoresTheDummyButNotTheScroll)
{
    Star("0.01");
    Enter();
    Frame(60);
    Frame(60);
    Leave();
    ExpectDummyAt(m_Saved);
    EXPECT_NEAR(0.02f, Scroll(), 1e-5f);
}

} // namespace
} // namespace ai_logic_test
