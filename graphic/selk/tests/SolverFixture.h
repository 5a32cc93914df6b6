#pragma once

// A test system to run the library's solvers in: the test names the channels
// (served interleaved by the recording renderer when given a stride) and the
// solvers, then generates and runs frames. The shared generator is seeded.

#include "TestSystem.h"

#include <selk/Randomizer.h>

#include <gtest/gtest.h>

#include <memory>

namespace selk_test {

class SolverFixture : public ::testing::Test {
protected:
    SolverFixture()
    {
        NewSystem();
        selk::Randomizer::Seed(4321);
    }
    ~SolverFixture() override { system->Shutdown(); }

    // A fresh system with a recording renderer and no channels yet.
    void NewSystem()
    {
        if (system)
            system->Shutdown();
        system = std::make_unique<TestSystem>();
        renderer = new RecordingRenderer(system->log());
        system->SetRenderer(renderer);
        system->withPositions = false;
        system->withOldPositions = false;
    }

    // A channel of the system; served by the renderer with `stride` bytes
    // per particle when not 0, else in the channel's own packed storage.
    template <class Channel>
    void AddChannel(uint32_t stride = 0)
    {
        system->channels.push_back(new Channel());
        if (stride)
            renderer->Serve(Channel::ClassInterfaceID, stride);
    }
    template <class... Channels>
    void AddChannels()
    {
        (AddChannel<Channels>(), ...);
    }
    template <class S>
    S* AddSolver(S* solver)
    {
        system->solvers.push_back(solver);
        return solver;
    }
    void Start(uint32_t maxCount = 16)
    {
        system->maxCount = maxCount;
        ASSERT_TRUE(system->Initialize());
        system->Start();
    }
    void Generate(uint32_t count) { system->GenerateNewParticles(count); }
    // A frame that keeps its dead: the death list can be read after it.
    void Solve(float dt)
    {
        system->BeginUpdate(dt);
        system->BaseUpdate(dt);
        system->EndUpdate();
    }
    // Element i of a channel (live or not: the storage covers the maximum).
    template <class Channel>
    typename Channel::ElementType& At(uint32_t i)
    {
        return system->GetInterface<Channel>()->GetData()[i];
    }
    std::vector<uint32_t> Deaths() const
    {
        const auto& list = system->GetDeathList()->GetList();
        return std::vector<uint32_t>(list.begin(), list.end());
    }

    std::unique_ptr<TestSystem> system;
    RecordingRenderer* renderer; // owned by the system
};

inline void ExpectNear(const oxa::Vector3& actual, const oxa::Vector3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace selk_test
