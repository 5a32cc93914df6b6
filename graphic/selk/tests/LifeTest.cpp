#include "SolverFixture.h"

#include <selk/ParticleInterfaces.h>
#include <selk/SFadeInFadeOut.h>
#include <selk/SLife.h>
#include <selk/SLifeTime.h>

#include <cstring>
#include <vector>

namespace selk_test {
namespace {

using selk::IColorRGBA;
using selk::ILifeStages;
using selk::ILifeTime;
using selk::VariableData;
using Indices = std::vector<uint32_t>;

using LifeTest = SolverFixture;

TEST_F(LifeTest, AParticleDiesAtItsMaximumAgeAndIsListedUntilRemoved)
{
    AddChannel<ILifeTime>();
    AddSolver(new selk::SLifeTime())->SetMaxAge(1.0f);
    Start();
    Generate(2);
    At<ILifeTime>(1) = 0.5f;
    Solve(0.25f);
    Solve(0.25f);
    EXPECT_EQ(Deaths(), Indices{1});
    EXPECT_FLOAT_EQ(At<ILifeTime>(0), 0.5f);
    Solve(0.25f);
    EXPECT_EQ(Deaths(), Indices{1});
    Solve(0.25f); // age 1.0: the fourth frame
    EXPECT_EQ(Deaths(), (Indices{0, 1}));
}

TEST_F(LifeTest, NewAgesAndColoursAreClearedOneElementAtATime)
{
    // Interleaved storage: the bytes after each element belong to others.
    AddChannel<ILifeTime>(8);
    AddChannel<IColorRGBA>(8);
    AddSolver(new selk::SLifeTime());
    AddSolver(new selk::SFadeInFadeOut());
    Start(4);
    for (const uint32_t id : {ILifeTime::ClassInterfaceID, IColorRGBA::ClassInterfaceID})
        std::memset(renderer->Storage(id), 0xAB, 4 * 8);
    Generate(2);
    Generate(2); // the last two: the bytes after the last element are beyond the view
    for (const uint32_t id : {ILifeTime::ClassInterfaceID, IColorRGBA::ClassInterfaceID}) {
        const auto* bytes = static_cast<const unsigned char*>(renderer->Storage(id));
        for (int i = 0; i < 4 * 8; ++i)
            EXPECT_EQ(bytes[i], i % 8 < 4 ? 0 : 0xAB) << "byte " << i;
    }
    auto* fade = static_cast<selk::SFadeInFadeOut*>(*std::next(system->SolversBegin()));
    fade->GenerateNewParticles(oxa::List<uint32_t>{1});
    EXPECT_EQ(At<IColorRGBA>(1).a, 0);
}

class FadeTest : public SolverFixture {
protected:
    void SetUp() override
    {
        AddChannels<ILifeTime, IColorRGBA>();
        fade = AddSolver(new selk::SFadeInFadeOut());
        Start();
        Generate(6);
    }
    // The opacity of a particle of age `age`, and that all its bytes match.
    int OpacityAt(float age)
    {
        At<ILifeTime>(0) = age;
        Solve(0.0f);
        const selk::ColorRGBA color = At<IColorRGBA>(0);
        EXPECT_TRUE(color.r == color.a && color.g == color.a && color.b == color.a);
        return color.a;
    }

    selk::SFadeInFadeOut* fade = nullptr;
};

TEST_F(FadeTest, OpacityRisesAndFallsWithTheRatesOfTheFades)
{
    // Before any fading time: no life, so nothing is visible, and ages
    // beyond it are held at 0 rather than wrapped.
    EXPECT_EQ(OpacityAt(0.5f), 0);
    ASSERT_TRUE(fade->SetFadingTime(2.0f, 1.0f, 1.0f));
    const struct {
        float age;
        int opacity;
    } cases[] = {{0.0f, 0}, {0.5f, 127}, {1.0f, 255}, {1.75f, 63}, {2.0f, 0}, {3.0f, 0}, {-1.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(OpacityAt(c.age), c.opacity) << "age " << c.age;
    ASSERT_TRUE(fade->SetFadingTime(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(OpacityAt(0.0f), 255);
    EXPECT_EQ(OpacityAt(0.99f), 255);
    ASSERT_TRUE(fade->SetFadingTime(4.0f, 0.0f, 2.0f));
    EXPECT_EQ(OpacityAt(3.0f), 127);
}

TEST_F(FadeTest, FadesLongerThanTheLifeAreRefused)
{
    ASSERT_TRUE(fade->SetFadingTime(2.0f, 1.0f, 1.0f));
    EXPECT_FALSE(fade->SetFadingTime(2.0f, 1.5f, 1.0f));
    EXPECT_EQ(OpacityAt(0.5f), 127);
    EXPECT_EQ(OpacityAt(1.75f), 63);
}

class StagedLifeTest : public SolverFixture {
protected:
    struct Recorder : selk::SLife::IndexSignal::SlotType {
        std::vector<uint32_t> indices;
        void Call(uint32_t index) override { indices.push_back(index); }
    };

    void StartLife(bool stages)
    {
        AddChannels<ILifeTime, ILifeStages>();
        life = AddSolver(new selk::SLife());
        life->HasStages(stages);
        life->SetLifeStagesTime(VariableData<float>(0.5f, 0.5f), VariableData<float>(1.0f, 1.0f),
                                VariableData<float>(0.25f, 0.25f));
        life->GetSignalBirth().Connect(births);
        life->GetSignalEndOfGrowth().Connect(grown);
        Start();
    }
    selk::LifeStage Stage(uint32_t i) { return life->GetLifeStage(i); }

    selk::SLife* life = nullptr;
    Recorder births;
    Recorder grown;
};

TEST_F(StagedLifeTest, WithoutStagesTheGrowthTimeIsTheWholeLife)
{
    StartLife(false);
    Generate(1);
    EXPECT_TRUE(births.indices.empty());
    EXPECT_EQ(Stage(0), selk::Death); // no stage channel is used
    Solve(0.25f);
    Solve(0.25f); // exactly 0 left: not yet
    EXPECT_TRUE(Deaths().empty());
    Solve(0.25f);
    EXPECT_EQ(Deaths(), Indices{0});
}

TEST_F(StagedLifeTest, StagesFollowEachOtherWithFreshTimes)
{
    StartLife(true);
    Generate(2);
    EXPECT_EQ(births.indices, (Indices{0, 1}));
    EXPECT_EQ(Stage(0), selk::Birth);
    EXPECT_EQ(Stage(2), selk::Death);
    EXPECT_EQ(Stage(1000), selk::Death);
    Solve(0.3f);
    EXPECT_EQ(Stage(0), selk::Growth);
    EXPECT_FLOAT_EQ(At<ILifeTime>(0), 0.2f);
    Solve(0.3f);
    EXPECT_EQ(Stage(0), selk::Life);
    EXPECT_EQ(At<ILifeTime>(0), 1.0f); // the overshoot is not carried
    EXPECT_EQ(grown.indices, (Indices{0, 1}));
    for (int i = 0; i < 4; ++i)
        Solve(0.3f);
    EXPECT_EQ(Stage(0), selk::Kill);
    EXPECT_EQ(At<ILifeTime>(0), 0.25f);
    EXPECT_TRUE(Deaths().empty());
    Solve(0.3f);
    EXPECT_EQ(Stage(0), selk::Death);
    EXPECT_EQ(Deaths(), (Indices{0, 1}));
    EXPECT_EQ(grown.indices.size(), 2u);

    // A reborn particle starts over in Birth.
    life->GenerateNewParticles(oxa::List<uint32_t>{1});
    EXPECT_EQ(Stage(1), selk::Birth);
    EXPECT_EQ(births.indices, (Indices{0, 1, 1}));
    EXPECT_EQ(At<ILifeTime>(1), 0.5f);
}

TEST_F(StagedLifeTest, AnExactZeroDoesNotEndAStage)
{
    StartLife(true);
    Generate(1);
    Solve(0.25f);
    Solve(0.25f);
    EXPECT_EQ(Stage(0), selk::Growth);
    EXPECT_TRUE(grown.indices.empty());
}

TEST_F(StagedLifeTest, StagedDeathsMergeWithThoseListedEarlierInTheFrame)
{
    // Another killer runs first and leaves the list's cursor past its own.
    system->AddLogSolver("killer", selk::SolverTypeSolver)->kills = {2};
    StartLife(true);
    life->SetLifeStagesTime(VariableData<float>(-1.0f, -1.0f), VariableData<float>(-1.0f, -1.0f),
                            VariableData<float>(-1.0f, -1.0f));
    Generate(3);
    Solve(0.1f); // growth ends
    Solve(0.1f); // life ends
    EXPECT_EQ(Deaths(), Indices{2});
    Solve(0.1f); // dying ends
    EXPECT_EQ(Deaths(), (Indices{0, 1, 2}));
    system->Update(0.1f);
    EXPECT_EQ(system->GetCurPartCount(), 0u);
}

// Two killers of one frame list a particle once, so that removal takes away
// as many particles as died.
TEST_F(LifeTest, ParticlesKilledTwiceInAFrameAreListedOnce)
{
    AddChannel<ILifeTime>();
    // The other killer runs first and leaves the list's cursor past its own.
    system->AddLogSolver("killer", selk::SolverTypeSolver)->kills = {2};
    auto* life = AddSolver(new selk::SLife());
    life->SetLifeStagesTime(VariableData<float>(-1.0f, -1.0f), VariableData<float>(0.0f, 0.0f),
                            VariableData<float>(0.0f, 0.0f));
    Start();
    Generate(3);
    At<ILifeTime>(1) = 5.0f;
    Solve(0.1f);
    EXPECT_EQ(Deaths(), (Indices{0, 2}));
    system->Update(0.1f);
    EXPECT_EQ(system->GetCurPartCount(), 1u);
}

} // namespace
} // namespace selk_test
