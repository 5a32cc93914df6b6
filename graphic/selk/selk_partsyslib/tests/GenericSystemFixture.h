/*
 * Supports the tests of the generic systems with a common way to build them and to look inside
 * them. Make returns a system that is not yet initialised, so a test sets its records first and
 * then calls Initialize itself. The helpers turn solver lists and the renderer's call log into
 * plain vectors that can be compared in one expectation.
 */
#pragma once

// Generic systems made by their classes' Create, with a recording renderer,
// shut down and destroyed after the test; the shared generator is seeded.

#include "RecordingRenderer.h"

#include <selk_partsyslib/PSGenericGeometry.h>
#include <selk_partsyslib/PSGenericSprite.h>

#include <selk/ParticleSystem.h>
#include <selk/Randomizer.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace selk_test {

// A renderer answering as the geometry renderer.
class GeometryRecorder : public RecordingRenderer {
public:
    using RecordingRenderer::RecordingRenderer;
    selk::RendererTypeID RendererType() const override { return selk::RendererTypeGeometry; }
};

class GenericSystemFixture : public ::testing::Test {
protected:
    // A fixed seed makes the random draws repeat from test to test.
    GenericSystemFixture() { selk::Randomizer::Seed(2024); }
    ~GenericSystemFixture() override
    {
        // Runs also for systems that a test has shut down itself, so Shutdown has to bear a second
        // call.
        for (selk::ParticleSystem* system : m_Systems) {
            system->Shutdown();
            system->Destroy();
        }
    }

    template <class System>
    System* Make(bool withRenderer = true)
    {
        auto* system = static_cast<System*>(System::Create());
        m_Systems.push_back(system);
        if (withRenderer)
            system->SetRenderer(new RecordingRenderer(log));
        // Tests rely on this 8, for instance when they expect the target count or the renderer's
        // logged Initialize 8.
        system->SetMaxPartCount(8);
        return system;
    }

    // Keeps list order and duplicates, so a comparison checks the order of the solvers as well as
    // their presence.
    static std::vector<uint32_t> Ids(selk::ParticleSystem::SolverList::const_iterator begin,
                                     selk::ParticleSystem::SolverList::const_iterator end)
    {
        std::vector<uint32_t> ids;
        for (auto at = begin; at != end; ++at)
            ids.push_back((*at)->GetClassID());
        return ids;
    }
    static std::vector<uint32_t> UpdateIds(const selk::ParticleSystem& system)
    {
        return Ids(system.UpdateSolversBegin(), system.UpdateSolversEnd());
    }
    static std::vector<uint32_t> EmitterIds(const selk::ParticleSystem& system)
    {
        return Ids(system.EmittersBegin(), system.EmittersEnd());
    }
    static std::vector<uint32_t> SolverIds(const selk::ParticleSystem& system)
    {
        return Ids(system.SolversBegin(), system.SolversEnd());
    }
    // The renderer-visible channels the system created, in order.
    std::vector<std::string> Created() const
    {
        std::vector<std::string> created;
        for (const std::string& entry : *log)
            if (entry.rfind("Create", 0) == 0)
                created.push_back(entry.substr(entry.find(' ') + 1));
        return created;
    }
    bool Logged(const std::string& entry) const
    {
        for (const std::string& seen : *log)
            if (seen == entry)
                return true;
        return false;
    }

    // Shared by all recorders of a test, so entries of several systems mix unless the test clears
    // it.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();

private:
    std::vector<selk::ParticleSystem*> m_Systems;
};

// Builds a record whose minimum and maximum are equal, so the draws have no spread and tests can
// expect exact values. Death takes the life value, which leaves nothing to change in the last
// stage.
template <selk::StageInterpolatedValue N>
selk_partsyslib::PSGenericBase::LifeStageParameters<N> Stages(
    const typename selk::StageTraits<N>::Value& birth, const typename selk::StageTraits<N>::Value& life,
    bool interpolate, bool enabled = true)
{
    selk_partsyslib::PSGenericBase::LifeStageParameters<N> params;
    params.m_Birth.Set(birth, birth);
    params.m_Life.Set(life, life);
    params.m_Death.Set(life, life);
    params.m_Interpolate = interpolate;
    params.m_Enabled = enabled;
    return params;
}

} // namespace selk_test
