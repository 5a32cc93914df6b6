#include "OrientationFixture.h"

#include <ozm_tavik/OrientationModifier.h>

#include <cmath>
#include <memory>

namespace {

using tavik::COrientationModifierVibration;
using tavik_test::OrientationFixture;

// Counts its steps and says when it is destroyed.
class CountingModifier : public tavik::COrientationModifier {
public:
    CountingModifier(float lifetime, int& steps, bool& destroyed)
        : COrientationModifier(lifetime), m_steps(steps), m_destroyed(destroyed)
    {
    }
    ~CountingModifier() override { m_destroyed = true; }
    bool Apply(float dt) override
    {
        ++m_steps;
        return IsExpired(dt);
    }

private:
    int& m_steps;
    bool& m_destroyed;
};

using OrientationManagerFrames = OrientationFixture;

TEST_F(OrientationManagerFrames, AnImpulseDecaysIntoMovesThatSumToItsDistance)
{
    m_manager->SetInertiaLevel(1.0f);
    m_manager->AddVelocity(oxa::Vector3(10.0f, 0.0f, 3.0f));
    RunFrames(2, 100);
    ASSERT_EQ(m_moves.size(), 2u);
    // The impulse time runs twice per frame: 0.2 s after the first one.
    EXPECT_NEAR(m_moves[0].x, 10.0f * (1.0f - std::exp(-0.2f)), 1e-5f);
    EXPECT_NEAR(m_moves[1].x, 10.0f * (std::exp(-0.2f) - std::exp(-0.4f)), 1e-5f);
    EXPECT_EQ(m_moves[0].y, 0.0f);
    oxa::Vector3 velocity;
    m_manager->GetVelocity(velocity);
    EXPECT_NEAR(velocity.x, 10.0f * std::exp(-0.4f), 1e-5f);
    EXPECT_EQ(velocity.z, 3.0f); // left as the impulse set it

    // Past k t = 50 the velocity is exactly 0 and nothing more moves.
    m_manager->SetInertiaLevel(100.0f);
    m_manager->AddVelocity(oxa::Vector3(0.0f, 2.0f, 0.0f));
    Clear();
    RunFrames(5, 100);
    m_manager->GetVelocity(velocity);
    EXPECT_EQ(velocity.x, 0.0f);
    EXPECT_EQ(velocity.y, 0.0f);
    float sum = 0.0f;
    for (const oxa::Vector2& move : m_moves)
        sum += move.y;
    EXPECT_FLOAT_EQ(sum, 2.0f / 100.0f);
    // What remains after the first frame (e^-20 of it) is below the threshold.
    EXPECT_EQ(m_moves.size(), 1u);

    // A move within 1e-6 of zero is not signalled.
    m_manager->SetInertiaLevel(1.0f);
    m_manager->AddVelocity(oxa::Vector3(-velocity.x + 1e-6f, 0.0f, 0.0f));
    Clear();
    RunFrames(3, 100);
    EXPECT_TRUE(m_moves.empty());
}

TEST_F(OrientationManagerFrames, WithoutAPositiveInertiaLevelNothingMoves)
{
    for (const float level : {0.0f, -1.0f}) {
        m_manager->Reset();
        m_manager->SetInertiaLevel(level);
        m_manager->AddVelocity(oxa::Vector3(4.0f, 5.0f, 0.0f));
        Clear();
        RunFrames(3, 100);
        EXPECT_TRUE(m_moves.empty()) << level;
        oxa::Vector3 velocity;
        m_manager->GetVelocity(velocity);
        EXPECT_EQ(velocity, oxa::Vector3(4.0f, 5.0f, 0.0f)) << level;
    }
}

TEST_F(OrientationManagerFrames, CursorMovesSpreadOverThreeFrames)
{
    m_manager->AddCursorMove(oxa::Vector3(9.0f, 18.0f, 5.0f));
    RunFrames(5, 16);
    ASSERT_EQ(m_cursorMoves.size(), 3u);
    const oxa::Vector2 expected[] = {{5.0f, 10.0f}, {3.0f, 6.0f}, {1.0f, 2.0f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(m_cursorMoves[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(m_cursorMoves[i].y, expected[i].y, 1e-5f) << i;
    }

    // Moves falling into the same frames add up; Reset empties the ring.
    Clear();
    m_manager->AddCursorMove(oxa::Vector3(9.0f, 0.0f, 0.0f));
    RunFrames(1, 16);
    m_manager->AddCursorMove(oxa::Vector3(9.0f, 0.0f, 0.0f));
    RunFrames(1, 16);
    ASSERT_EQ(m_cursorMoves.size(), 2u);
    EXPECT_NEAR(m_cursorMoves[1].x, 3.0f + 5.0f, 1e-5f);
    m_manager->Reset();
    RunFrames(3, 16);
    EXPECT_EQ(m_cursorMoves.size(), 2u);
}

TEST_F(OrientationManagerFrames, AVibrationShakesAlongATriangleAndReturnsToRest)
{
    const uint32_t tag = m_manager->AddModifier(
        new COrientationModifierVibration(1.0f, 2.0f, 1.0f, 0.0f, 0.0f, COrientationModifierVibration::FUNCTION_CONSTANT));
    const float sums[] = {1, 2, 1, 0, -1, -2, -1, 0, 1, 0};
    float sum = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        Clear();
        RunFrames(1, 125);
        for (const oxa::Vector2& delta : m_vibrations) {
            sum += delta.x;
            EXPECT_EQ(delta.y, 0.0f);
        }
        EXPECT_NEAR(sum, sums[frame], 1e-5f) << "frame " << frame + 1;
        // The ninth frame takes the time past 1 s and deletes the modifier.
        EXPECT_EQ(m_manager->GetModifier(tag) != nullptr, frame < 8) << "frame " << frame + 1;
    }
    Clear();
    RunFrames(2, 125);
    EXPECT_TRUE(m_vibrations.empty());
}

TEST_F(OrientationManagerFrames, EnvelopesAndTheirDeletionThroughTheBase)
{
    const float duration = 2.0f;
    std::unique_ptr<tavik::CFunction> decrease(new tavik::CFunctionExpDecrease(4.0f, -std::log(0.05f) / duration));
    EXPECT_FLOAT_EQ(decrease->Evaluate(0.0f), 4.0f);
    EXPECT_NEAR(decrease->Evaluate(duration), 0.2f, 1e-5f);
    std::unique_ptr<tavik::CFunction> constant(new tavik::CFunctionConstant(3.0f));
    EXPECT_EQ(constant->Evaluate(100.0f), 3.0f);

    // The exponential shake reads the envelope at the quarter count over the
    // frequency: with frequency 2 and duration 2 the first quarter peaks at
    // E(0.5) and the quarter n = 4 (0.5 s in) at 5 %.
    m_manager->AddModifier(new COrientationModifierVibration(duration, 4.0f, 2.0f, 0.0f, 0.0f,
                                                             COrientationModifierVibration::FUNCTION_EXP_DECREASE));
    RunFrames(1, 125); // q = 1: the second quarter starts at E(1 / 2)
    ASSERT_EQ(m_vibrations.size(), 1u);
    EXPECT_NEAR(m_vibrations[0].x, 4.0f * std::exp(std::log(0.05f) / duration * 0.5f), 1e-4f);
}

TEST_F(OrientationManagerFrames, AngleDeviationDrawsNewAnglesWithinAQuarterTurn)
{
    auto* vibration = new COrientationModifierVibration(-1.0f, 1.0f, 1.0f, 1.0f, 10.0f,
                                                        COrientationModifierVibration::FUNCTION_CONSTANT);
    m_manager->AddModifier(vibration);
    for (int i = 0; i < 40; ++i) {
        RunFrames(1, 125);
        EXPECT_GE(vibration->GetAngle(), 1.0f - 1.5707964f);
        EXPECT_LE(vibration->GetAngle(), 1.0f + 1.5707964f);
    }
}

TEST_F(OrientationManagerFrames, ModifiersLiveTheirLifetimeOrUntilRemoved)
{
    int endlessSteps = 0;
    int zeroSteps = 0;
    bool endlessGone = false;
    bool zeroGone = false;
    const uint32_t endless = m_manager->AddModifier(new CountingModifier(-1.0f, endlessSteps, endlessGone));
    const uint32_t zero = m_manager->AddModifier(new CountingModifier(0.0f, zeroSteps, zeroGone));
    EXPECT_EQ(endless, 1u);
    EXPECT_EQ(zero, 2u);
    RunFrames(0, 0);
    tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(0, 1); // dt 0 does not end a lifetime of 0
    EXPECT_FALSE(zeroGone);
    RunFrames(3, 100);
    EXPECT_TRUE(zeroGone);
    EXPECT_EQ(zeroSteps, 2);
    EXPECT_FALSE(endlessGone);
    EXPECT_EQ(endlessSteps, 4);
    EXPECT_FALSE(m_manager->RemoveModifier(zero));
    EXPECT_EQ(m_manager->GetModifier(zero), nullptr);
    EXPECT_TRUE(m_manager->RemoveModifier(endless));
    EXPECT_TRUE(endlessGone);
    // Tags are never reused.
    bool gone = false;
    int steps = 0;
    EXPECT_EQ(m_manager->AddModifier(new CountingModifier(-1.0f, steps, gone)), 3u);
    m_manager->Reset(); // while `gone` lives
    EXPECT_TRUE(gone);
}

TEST_F(OrientationManagerFrames, VelocityModifiersRestartTheDecayEveryFrame)
{
    m_manager->SetInertiaLevel(1.0f);
    m_manager->AddModifier(new tavik::COrientationModifierVelocity(oxa::Vector3(1.0f, 0.0f, 0.0f), 0.15f));
    m_manager->AddModifier(new tavik::COrientationModifierForce(oxa::Vector3(1.0f, 1.0f, 1.0f), 0.0f));
    RunFrames(1, 100);
    oxa::Vector3 velocity;
    m_manager->GetVelocity(velocity);
    EXPECT_NEAR(velocity.x, std::exp(-0.2f), 1e-5f);
    RunFrames(1, 100); // the velocity adds to the decayed one
    m_manager->GetVelocity(velocity);
    EXPECT_NEAR(velocity.x, (std::exp(-0.2f) + 1.0f) * std::exp(-0.2f), 1e-5f);
    // Both ended: the force after its first step, the velocity after 0.15 s.
    EXPECT_EQ(m_manager->GetModifier(1), nullptr);
    EXPECT_EQ(m_manager->GetModifier(2), nullptr);
}

TEST_F(OrientationManagerFrames, PausedModifiersStandStillWhileTheInertiaGoesOn)
{
    m_manager->SetInertiaLevel(1.0f);
    const uint32_t tag = m_manager->AddModifier(
        new COrientationModifierVibration(1.0f, 2.0f, 1.0f, 0.0f, 0.0f, COrientationModifierVibration::FUNCTION_CONSTANT));
    RunFrames(1, 125);
    m_manager->AddVelocity(oxa::Vector3(1.0f, 0.0f, 0.0f));
    m_manager->PauseAllModifiers();
    Clear();
    RunFrames(3, 125);
    // One move undoes the last offset, then nothing until resumed.
    ASSERT_EQ(m_vibrations.size(), 1u);
    EXPECT_NEAR(m_vibrations[0].x, -1.0f, 1e-5f);
    EXPECT_EQ(m_moves.size(), 3u);
    m_manager->ResumeAllModifiers();
    Clear();
    RunFrames(1, 125); // elapsed 0.25 s: the second frame's offset
    ASSERT_EQ(m_vibrations.size(), 1u);
    EXPECT_NEAR(m_vibrations[0].x, 2.0f, 1e-5f);

    // Reset deletes the modifiers and keeps the level, the pause and the tags.
    m_manager->PauseAllModifiers();
    m_manager->Reset();
    EXPECT_EQ(m_manager->GetModifier(tag), nullptr);
    EXPECT_EQ(m_manager->GetInertiaLevel(), 1.0f);
    EXPECT_TRUE(m_manager->AreModifiersPaused());
    oxa::Vector3 velocity;
    m_manager->GetVelocity(velocity);
    EXPECT_EQ(velocity, oxa::Vector3(0.0f, 0.0f, 0.0f));
    bool gone = false;
    int steps = 0;
    EXPECT_EQ(m_manager->AddModifier(new CountingModifier(-1.0f, steps, gone)), tag + 1);
    m_manager->Reset(); // while `gone` lives
}

} // namespace
