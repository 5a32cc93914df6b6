/*
 * Gives tests a particle system that they configure through public members, with solvers and an
 * applier that turn each call into a line of text. Initialize leads to OnInitialize, which sets
 * the maximum, prepares the renderer, adds the channels and then files the solvers. That order
 * matters because a solver looks up its channels when it is initialised. Objects hold the log
 * through a shared pointer, so even an entry made by a destructor has a log to go to.
 */
#pragma once

// A particle system, solvers and an applier for the tests. They all write
// what happens to them into one call log, with the renderer's calls.

#include "RecordingRenderer.h"

#include <selk/ForceApplier.h>
#include <selk/ParticleInterfaces.h>
#include <selk/ParticleSystem.h>
#include <selk/ResourceParameterizedFactory.h>
#include <selk/Solver.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace selk_test {

// The log of the objects made by class identifier, which the test cannot
// hand a log of its own.
inline std::shared_ptr<CallLog>& SharedLog()
{
    // Lives for the whole program, so entries of earlier tests stay until someone clears them.
    // Objects copy the pointer when they are made; replacing it here does not redirect them.
    static std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    return log;
}

// Puts commas between the indices alone: 3 and 5 give "3,5", and an empty list gives an empty
// string.
inline std::string Joined(const oxa::List<uint32_t>& indices)
{
    std::string text;
    for (uint32_t index : indices)
        text += (text.empty() ? "" : ",") + std::to_string(index);
    return text;
}

// Records its calls. As an emitter it writes each new particle's index into
// the x of its position and old position (when the system has them); as a
// per-frame solver it kills the indices it is given, in one ascending pass.
class LogSolver : public selk::Solver {
public:
    LogSolver(std::shared_ptr<CallLog> log, std::string name, selk::SolverType type)
        : m_Log(std::move(log)), m_Name(std::move(name)), m_Type(type)
    {
    }
    ~LogSolver() override { m_Log->push_back(m_Name + " deleted"); }

    // Must be in ascending order, as Solve hands them to the death list in the order given. They
    // are used for one Solve and then cleared.
    std::vector<uint32_t> kills;

    bool Initialize(selk::ParticleSystem* system) override
    {
        selk::Solver::Initialize(system);
        // The result may be null when the system lacks the channel, which Place checks before it
        // writes. The cast is unchecked, so identifier and type have to match.
        m_Positions = static_cast<selk::IPositionV3*>(system->GetInterface(selk::IPositionV3::ClassInterfaceID));
        m_OldPositions =
            static_cast<selk::IOldPositionV3*>(system->GetInterface(selk::IOldPositionV3::ClassInterfaceID));
        m_Log->push_back(m_Name + " init");
        return true;
    }
    void Shutdown() override
    {
        m_Log->push_back(m_Name + " shutdown");
        m_Positions = nullptr;
        m_OldPositions = nullptr;
        selk::Solver::Shutdown();
    }
    void GenerateNewParticles(uint32_t count) override
    {
        m_Log->push_back(m_Name + " generate " + std::to_string(count));
        // The new particles are expected right after the live ones, so this must run before the
        // system raises its count. With 3 live and 2 new, slots 3 and 4 are written.
        const uint32_t first = m_System->GetCurPartCount();
        for (uint32_t i = first; i < first + count; ++i)
            Place(i);
    }
    // Here the slots are named by the caller and may lie anywhere, so the current count plays no
    // part.
    void GenerateNewParticles(const oxa::List<uint32_t>& indices) override
    {
        m_Log->push_back(m_Name + " regenerate " + Joined(indices));
        for (uint32_t index : indices)
            Place(index);
    }
    void Solve(float& dt) override
    {
        // A name too long for the buffer is cut short by snprintf, not written past the end.
        char text[64];
        std::snprintf(text, sizeof(text), "%s solve %g", m_Name.c_str(), static_cast<double>(dt));
        m_Log->push_back(text);
        if (kills.empty())
            return;
        selk::IDeathList* deaths = m_System->GetDeathList();
        // Starts the pass that the AddIndex calls belong to. A frame without kills returns earlier
        // and leaves the death list alone.
        deaths->Begin();
        for (uint32_t index : kills)
            deaths->AddIndex(index);
        kills.clear();
    }
    uint32_t GetClassID() const override { return 0x70000000; }
    selk::SolverType GetSolverType() const override { return m_Type; }

private:
    void Place(uint32_t index)
    {
        // Both channels get the same point, so a new particle shows no movement. Slot 3 gives (3,
        // 0, 0), which lets a test recognise the particle if it is moved to another slot later.
        const oxa::Vector3 at(static_cast<float>(index), 0.0f, 0.0f);
        if (m_Positions)
            m_Positions->GetData()[index] = at;
        if (m_OldPositions)
            m_OldPositions->GetData()[index] = at;
    }

    std::shared_ptr<CallLog> m_Log;
    std::string m_Name;
    selk::SolverType m_Type;
    selk::IPositionV3* m_Positions = nullptr;
    selk::IOldPositionV3* m_OldPositions = nullptr;
};

// Records what it sees in particle 0's accumulator and adds (1, 0, 0).
class LogApplier : public selk::ForceApplier {
public:
    explicit LogApplier(std::shared_ptr<CallLog> log, std::string name = "applier")
        : m_Log(std::move(log)), m_Name(std::move(name))
    {
    }
    ~LogApplier() override { m_Log->push_back(m_Name + " deleted"); }

    bool Initialize() override
    {
        m_Log->push_back(m_Name + " init");
        // Looks the accumulator up through m_RelatedPartSys, which must therefore be set before
        // this call.
        m_Accumulator =
            static_cast<selk::IAccumulatorV3*>(m_RelatedPartSys->GetInterface(selk::IAccumulatorV3::ClassInterfaceID));
        return selk::ForceApplier::Initialize();
    }
    void Shutdown() override
    {
        m_Log->push_back(m_Name + " shutdown");
        m_Accumulator = nullptr;
        selk::ForceApplier::Shutdown();
    }
    void Destroy() override { delete this; }
    void Apply() override
    {
        char text[64];
        // Logs y while the step below changes x, so the applier's own additions do not alter what
        // it reports. A missing accumulator is logged as -1.
        const float seen = m_Accumulator ? m_Accumulator->GetData()[0].y : -1.0f;
        std::snprintf(text, sizeof(text), "%s apply %g", m_Name.c_str(), static_cast<double>(seen));
        m_Log->push_back(text);
        if (m_Accumulator)
            m_Accumulator->GetData()[0].x += 1.0f;
    }

private:
    std::shared_ptr<CallLog> m_Log;
    std::string m_Name;
    selk::IAccumulatorV3* m_Accumulator = nullptr;
};

// A system whose OnInitialize sets the counts and creates what the test
// asks for; its frame is the library systems' frame.
class TestSystem : public selk::ParticleSystem {
public:
    static constexpr uint32_t kClassID = 0x45700700;

    // The default argument is evaluated at each call, so systems built without a log do not share
    // one.
    explicit TestSystem(std::shared_ptr<CallLog> log = std::make_shared<CallLog>()) : m_Log(std::move(log))
    {
        OnCreate();
    }

    static selk::ResourceParameterized* Create()
    {
        auto* system = new TestSystem(SharedLog());
        system->OnCreate();
        return system;
    }

    static void Register()
    {
        // The factory takes a plain function, which is why Create has no parameters and uses
        // SharedLog. Null stands in the place where TestForce passes its parameter definitions.
        selk::ResourceParameterizedFactory::Register(kClassID, "TestSystem", &Create,
                                                     selk::ResourceTypeParticleSystem, nullptr);
    }
    static void Unregister() { selk::ResourceParameterizedFactory::Unregister(kClassID); }

    // What OnInitialize sets up.
    uint32_t maxCount = 16;
    bool withPositions = true;
    bool withOldPositions = true;
    std::vector<selk::Solver*> solvers; // filed by type, owned once filed

    uint32_t GetClassID() const override { return kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    void Destroy() override { delete this; }
    selk::RendererTypeID GetNeededRendererType() override { return selk::RendererTypeSprite; }

    // Wraps the base update in BeginUpdate and EndUpdate and removes the dead in between, unless
    // m_ParticleManagement is set. It returns true whatever the base returned; BaseUpdate passes
    // that result on and skips the steps around it.
    bool Update(float dt) override
    {
        BeginUpdate(dt);
        selk::ParticleSystem::Update(dt);
        if (!m_ParticleManagement)
            RemoveDeadParticles();
        EndUpdate();
        return true;
    }
    bool BaseUpdate(float dt) { return selk::ParticleSystem::Update(dt); }

    LogSolver* AddLogSolver(const std::string& name, selk::SolverType type)
    {
        auto* solver = new LogSolver(m_Log, name, type);
        solvers.push_back(solver);
        return solver;
    }
    // Holds a single silent index, so the last call wins: after silent kills of 2 and 5 both are
    // listed as dead, but just 5 is marked.
    void KillSilently(uint32_t index)
    {
        m_SilentDeathIndex = static_cast<int32_t>(index);
        m_DeathList->AddIndexUnordered(index);
    }
    void Kill(uint32_t index) { m_DeathList->AddIndexUnordered(index); }

    using selk::ParticleSystem::AddSolver;
    using selk::ParticleSystem::BeginUpdate;
    using selk::ParticleSystem::DestroySolver;
    using selk::ParticleSystem::EndUpdate;
    using selk::ParticleSystem::PreInitInterface;
    using selk::ParticleSystem::RemoveDeadParticles;
    using selk::ParticleSystem::RemoveSolver;
    using selk::ParticleSystem::SignalDeadParticles;

    std::shared_ptr<CallLog> log() const { return m_Log; }

protected:
    void OnInitialize() override
    {
        m_Log->push_back("OnInitialize");
        SetMaxPartCount(maxCount);
        // The renderer sizes its storage before the channels ask for it.
        if (GetRenderer())
            GetRenderer()->Initialize(maxCount);
        if (withPositions)
            PreInitInterface(new selk::IPositionV3());
        if (withOldPositions)
            PreInitInterface(new selk::IOldPositionV3());
        // Filed after the channels, so that a LogSolver finds them when it looks them up.
        for (selk::Solver* solver : solvers)
            AddSolver(solver);
        // The system has taken the solvers over; keeping the pointers would file them again on
        // another initialisation.
        solvers.clear();
    }

private:
    std::shared_ptr<CallLog> m_Log;
};

} // namespace selk_test
