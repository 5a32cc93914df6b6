/*
 * Runs the sprite solvers for rotation, pendulum swing and texture tiles against channels of a
 * small test system. Channels and solvers are added first, then Start, Generate and Solve run in
 * that order, and results are read back from channel storage. Expected random values come from
 * reseeding or from a copy of the shared generator, so the tests also fix how many draws each
 * solver takes and in which order.
 */
#include "SolverFixture.h"

#include <selk/ParticleInterfaces.h>
#include <selk/SRotation.h>
#include <selk/SSpritePendulumRotation.h>
#include <selk/STextureTiling.h>

#include <cmath>
#include <set>

namespace selk_test {
namespace {

using selk::ISpritePendulumRotation;
using selk::ISpriteRotation;
using selk::ISpriteRotationSpeed;
using selk::ISpriteTextureTiling1;
using selk::VariableData;

using SpriteSolversTest = SolverFixture;

TEST_F(SpriteSolversTest, RotationAddsItsSpeedEveryFrame)
{
    // The rotation is interleaved in renderer storage at 12 bytes per particle while the speed
    // sits in packed storage, so the solver must step through each channel by its own stride.
    AddChannel<ISpriteRotation>(12);
    AddChannel<ISpriteRotationSpeed>();
    auto* rotation = AddSolver(new selk::SRotation());
    rotation->SetInitialRotation(VariableData<float>(0.0f, 0.0f));
    rotation->SetInitialRotationSpeed(VariableData<float>(2.0f, 2.0f));
    Start();
    Generate(2);
    // A speed of 2 over 0.5 seconds adds 1 per frame to an angle that starts at 0.
    for (const float expected : {1.0f, 2.0f, 3.0f}) {
        Solve(0.5f);
        EXPECT_FLOAT_EQ(At<ISpriteRotation>(0), expected);
        EXPECT_FLOAT_EQ(At<ISpriteRotation>(1), expected);
    }
}

TEST_F(SpriteSolversTest, RotationDrawsTheAngleThenTheSpeedOfEachParticle)
{
    AddChannels<ISpriteRotation, ISpriteRotationSpeed>();
    auto* rotation = AddSolver(new selk::SRotation());
    rotation->SetInitialRotation(VariableData<float>(1.0f, 2.0f));
    rotation->SetInitialRotationSpeed(VariableData<float>(10.0f, 20.0f));
    Start();
    Generate(2);
    // The fixture's constructor used this seed, so the replay matches only if nothing draws
    // between construction and Generate.
    selk::Randomizer::Seed(4321);
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(At<ISpriteRotation>(i), selk::Randomizer::Random(1.0f, 2.0f));
        EXPECT_EQ(At<ISpriteRotationSpeed>(i), selk::Randomizer::Random(10.0f, 20.0f));
    }
    // Reborn particles draw afresh, in list order.
    selk::Randomizer::Seed(99);
    const float angle = selk::Randomizer::Random(1.0f, 2.0f);
    // The expected angle used up a draw, so the seed is set again for the solver to start from the
    // same place.
    selk::Randomizer::Seed(99);
    rotation->GenerateNewParticles(oxa::List<uint32_t>{1});
    EXPECT_EQ(At<ISpriteRotation>(1), angle);
}

TEST_F(SpriteSolversTest, APendulumSwingsAlongASineOfItsPeriod)
{
    AddChannels<ISpriteRotation, ISpritePendulumRotation>();
    auto* pendulum = AddSolver(new selk::SSpritePendulumRotation());
    pendulum->SetRange(VariableData<float>(1.0f, 1.0f));
    pendulum->SetCycleTime(VariableData<float>(2.0f, 2.0f));
    Start();
    Generate(1);
    const selk::SpritePendulumRotationData& data = At<ISpritePendulumRotation>(0);
    // The amplitude and the period take a draw each, the phase the third.
    selk::Randomizer::Seed(4321);
    selk::Randomizer::ms_rnd.Random();
    selk::Randomizer::ms_rnd.Random();
    // The phase is a share of the period: a draw of 0.25 gives 0.5 of 2 seconds, a quarter swing,
    // where the sine is at its peak.
    const float phase = selk::Randomizer::ms_rnd.Random() * 2.0f;
    EXPECT_EQ(data.m_Range, 1.0f);
    EXPECT_EQ(data.m_CycleTime, 2.0f);
    EXPECT_EQ(data.m_Time, phase);
    EXPECT_NEAR(At<ISpriteRotation>(0), std::sin(3.14159265f * phase), 1e-5f);
    float time = phase;
    for (int frame = 0; frame < 12; ++frame) {
        Solve(0.75f);
        // Time wraps at the period instead of growing: 1.5 + 0.75 = 2.25 becomes 0.25.
        time = std::fmod(time + 0.75f, 2.0f);
        EXPECT_NEAR(At<ISpritePendulumRotation>(0).m_Time, time, 1e-4f);
        // The angle is pi times the time because one full turn, 2 pi, is spread over a period of
        // 2.
        EXPECT_NEAR(At<ISpriteRotation>(0), std::sin(3.14159265f * time), 1e-4f);
    }
}

TEST_F(SpriteSolversTest, APendulumWithoutAPositivePeriodStaysStill)
{
    AddChannels<ISpriteRotation, ISpritePendulumRotation>();
    auto* pendulum = AddSolver(new selk::SSpritePendulumRotation());
    pendulum->SetRange(VariableData<float>(1.0f, 1.0f));
    // A period of 0 would make the sine's argument a division by zero, so the rotation has to stay
    // at 0 instead.
    pendulum->SetCycleTime(VariableData<float>(0.0f, 0.0f));
    Start();
    Generate(1);
    EXPECT_EQ(At<ISpriteRotation>(0), 0.0f);
    At<ISpritePendulumRotation>(1) = {1.0f, -1.0f, 0.5f};
    Generate(1);
    // Written after Generate, which gives particle 1 fresh data, and before Solve, so the frame
    // meets a negative period. Its time must then stay at 0.5 and not advance to 0.75.
    At<ISpritePendulumRotation>(1) = {1.0f, -1.0f, 0.5f};
    Solve(0.25f);
    EXPECT_EQ(At<ISpriteRotation>(0), 0.0f);
    EXPECT_EQ(At<ISpritePendulumRotation>(1).m_Time, 0.5f);
    EXPECT_EQ(At<ISpriteRotation>(1), 0.0f);
}

TEST_F(SpriteSolversTest, TilesComeFromTheListOnly)
{
    AddChannel<ISpriteTextureTiling1>(3);
    auto* tiling = AddSolver(new selk::STextureTiling());
    tiling->SetUsedTextureTiles(oxa::Vector<uint8_t>{3, 7});
    Start(64);
    Generate(64);
    std::set<int> seen;
    for (uint32_t i = 0; i < 64; ++i)
        seen.insert(At<ISpriteTextureTiling1>(i));
    // Both tiles must turn up among the 64 particles, and the values are list entries, not indices
    // into the list.
    EXPECT_EQ(seen, (std::set<int>{3, 7}));

    tiling->SetUsedTextureTiles(oxa::Vector<uint8_t>{5});
    // Particles 0 and 9 are reborn after the list was replaced, so they show that the new list is
    // used without a restart.
    tiling->GenerateNewParticles(oxa::List<uint32_t>{0, 9});
    EXPECT_EQ(At<ISpriteTextureTiling1>(0), 5);
    EXPECT_EQ(At<ISpriteTextureTiling1>(9), 5);
}

TEST_F(SpriteSolversTest, TilesAreForgottenAtShutdownAndNoneGiveTileZero)
{
    AddChannel<ISpriteTextureTiling1>();
    auto* tiling = AddSolver(new selk::STextureTiling());
    tiling->SetUsedTextureTiles(oxa::Vector<uint8_t>{4});
    Start();
    tiling->Shutdown();
    EXPECT_TRUE(tiling->GetUsedTextureTiles().empty());
    // Shutdown dropped the tile list, and the solver is attached to the system again before it
    // generates, this time with no tiles.
    tiling->Initialize(system.get());
    // A value other than 0, so that the 0 expected below proves the solver wrote the tile.
    At<ISpriteTextureTiling1>(0) = 9;
    // One draw is still taken, so the sequence does not depend on the list.
    const float next = [] {
        // Drawing from a copy keeps the shared sequence in place. The first value is the one
        // Generate will use up, and the second is what must follow it.
        oxa::RandomUniform copy = selk::Randomizer::ms_rnd;
        copy.Random();
        return copy.Random();
    }();
    Generate(1);
    EXPECT_EQ(At<ISpriteTextureTiling1>(0), 0);
    EXPECT_EQ(selk::Randomizer::ms_rnd.Random(), next);
}

} // namespace
} // namespace selk_test
