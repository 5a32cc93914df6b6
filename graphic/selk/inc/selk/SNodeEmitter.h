#pragma once

#include <selk/Node.h>
#include <selk/Solver.h>

#include <base/Matrix44.h>
#include <base/RandomUniform.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <cstdint>

namespace selk {

class IAccelerationV3;
class IPositionV3;
class IVelocityV3;

// What the point and the line emitters share: the node they emit from, held
// by reference, and the launch velocity, drawn from a mean and a variance of
// speed and direction with a generator of the emitter's own. A copy shares
// the node and continues the generator from the same state.
class SNodeEmitter : public Solver {
public:
    // A fresh stand-alone node at the identity; the generator is seeded from
    // the clock.
    SNodeEmitter();

    bool Initialize(ParticleSystem* system) override;
    // The node stays held.
    void Shutdown() override;
    // Null leaves the emitter in the identity frame.
    void SetNode(Node* node) override { m_Node = node; }
    Node* GetNode() override { return m_Node.Get(); }

    void SetLocalMatrix(const oxa::Matrix44& matrix);
    void GetLocalMatrix(oxa::Matrix44& out) const;
    void GetGlobalMatrix(oxa::Matrix44& out) const;

    void SetEmissionCone(const oxa::Vector3& mean, const oxa::Vector3& variance);
    void SetVelocityLength(float mean, float variance);
    // Restarts the emitter's own generator (tests fix their draws so).
    void SeedRandom(int64_t seed) { m_Random.Randomize(seed); }

protected:
    // One launch velocity: the mean speed along the mean direction, each
    // with a uniform offset within its variance (none is drawn for a
    // variance of 0). A direction of zero length gives a zero velocity.
    void GenerateVelocity(oxa::Vector3& out);
    // Gives each indexed particle no acceleration, the position that the
    // placer made from the node's world matrix (taken once) writes, then a
    // launch velocity. Nothing for no index.
    template <class Indices, class MakePlacer>
    void Emit(const Indices& indices, MakePlacer makePlacer);

    IPositionV3* m_IPosition = nullptr;
    IVelocityV3* m_IVelocity = nullptr;
    IAccelerationV3* m_IAcceleration = nullptr;
    oxa::RefPtr<Node> m_Node;
    oxa::Vector3 m_EmissionConeMean = oxa::Vector3(0.0f, 0.0f, 1.0f);
    oxa::Vector3 m_EmissionConeVariance = oxa::Vector3(0.0f, 0.0f, 0.0f);
    float m_VelocityLengthMean = 5.0f;
    float m_VelocityLengthVariance = 0.0f;
    oxa::RandomUniform m_Random{0};
};

// Emits every particle from the global position of its node.
class SPointEmitter final : public SNodeEmitter {
public:
    static constexpr uint32_t ClassID = 0x4570066E;

    static SolverType GetClassSolverType() { return SolverTypeEmitter; }

    void GenerateNewParticles(uint32_t count) override;
    void GenerateNewParticles(const oxa::List<uint32_t>& indices) override;
    uint32_t GetClassID() const override { return ClassID; }
    SolverType GetSolverType() const override { return GetClassSolverType(); }

private:
    template <class Indices>
    void Generate(const Indices& indices);
};

// Emits along a segment of its node's Y axis, from the node's origin.
class SLineEmitter final : public SNodeEmitter {
public:
    static constexpr uint32_t ClassID = 0x4570066F;

    static SolverType GetClassSolverType() { return SolverTypeEmitter; }

    void SetLineLength(float length) { m_LineLength = length; }
    float GetLineLength() const { return m_LineLength; }
    // Places the node at `start` with its Y axis towards `end`, and the
    // segment's length to theirs.
    void SetLocalLinePositions(const oxa::Vector3& start, const oxa::Vector3& end);

    void GenerateNewParticles(uint32_t count) override;
    void GenerateNewParticles(const oxa::List<uint32_t>& indices) override;
    uint32_t GetClassID() const override { return ClassID; }
    SolverType GetSolverType() const override { return GetClassSolverType(); }

protected:
    // A point uniformly on the segment from `origin` along `direction`.
    void GeneratePosition(const oxa::Vector3& origin, const oxa::Vector3& direction, oxa::Vector3& out);

private:
    template <class Indices>
    void Generate(const Indices& indices);

    float m_LineLength = 1.0f;
};

} // namespace selk
