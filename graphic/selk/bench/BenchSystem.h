#pragma once

// A particle system for the benchmarks: the channels and solvers it is given,
// its channels in their own storage (the bench renderer declines them all).

#include "BenchRenderer.h"

#include <selk/ParticleDataInterface.h>
#include <selk/ParticleSystem.h>
#include <selk/Solver.h>

#include <vector>

namespace selk_bench {

class BenchSystem final : public selk::ParticleSystem {
public:
    BenchSystem() { OnCreate(); }
    ~BenchSystem() override { Shutdown(); }

    std::vector<selk::ParticleDataInterfaceBase*> channels; // owned once initialised
    std::vector<selk::Solver*> solvers;                     // owned once initialised
    uint32_t maxCount = 10000;

    uint32_t GetClassID() const override { return 0x7BE00001; }
    uint32_t GetVersionNumber() const override { return 1; }
    void Destroy() override { delete this; }
    selk::RendererTypeID GetNeededRendererType() override { return selk::RendererTypeSprite; }

    // A whole frame, without particle management.
    bool Update(float dt) override
    {
        BeginUpdate(dt);
        selk::ParticleSystem::Update(dt);
        EndUpdate();
        return true;
    }
    // Starts with `count` particles from the emitters.
    void Fill(uint32_t count)
    {
        SetRenderer(new BenchRenderer());
        Initialize();
        Start();
        GenerateNewParticles(count);
    }

protected:
    void OnInitialize() override
    {
        SetMaxPartCount(maxCount);
        GetRenderer()->Initialize(maxCount);
        for (selk::ParticleDataInterfaceBase* channel : channels)
            PreInitInterface(channel);
        channels.clear();
        for (selk::Solver* solver : solvers)
            AddSolver(solver);
        solvers.clear();
    }
};

} // namespace selk_bench
