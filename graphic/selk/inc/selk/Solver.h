#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace selk {

class Node;
class ParticleSystem;

// When a particle system calls a solver: flag 1 to set up new or regenerated
// particles, flag 2 once per frame.
enum SolverType : uint32_t {
    SolverTypeEmitter = 1,
    SolverTypeSolver = 2,
    SolverTypeEmitterAndSolver = 3,
};

// A behaviour of the particles of one system: it initialises the channel
// slots of new particles, advances every live particle once per frame, or
// both. The system owns its solvers and drives them in the order they were
// filed.
class Solver {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    Solver() = default;
    Solver(const Solver&) = default;
    Solver& operator=(const Solver&) = default;
    virtual ~Solver() = default;

    // Binds the solver to its system; concrete solvers then look up and keep
    // the channels they use.
    virtual bool Initialize(ParticleSystem* system)
    {
        m_System = system;
        return true;
    }
    virtual void Shutdown() { m_System = nullptr; }
    // New particles at indices GetCurPartCount() … + count − 1.
    virtual void GenerateNewParticles(uint32_t count) { (void)count; }
    // Dead particles reborn in place, in list order.
    virtual void GenerateNewParticles(const oxa::List<uint32_t>& indices) { (void)indices; }
    virtual void Solve(float& dt) { (void)dt; }
    // The base keeps no node: a node nobody else holds is destroyed.
    virtual void SetNode(Node* node);
    virtual Node* GetNode() { return nullptr; }
    virtual uint32_t GetClassID() const = 0;
    virtual SolverType GetSolverType() const = 0;

    ParticleSystem* GetSystem() const { return m_System; }

protected:
    ParticleSystem* m_System = nullptr;
};

} // namespace selk
