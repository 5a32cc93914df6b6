#include <selk/SNodeEmitter.h>

#include "SolverLoops.h"

#include <selk/ParticleInterfaces.h>

namespace selk {

namespace {

oxa::Matrix44 GlobalMatrixOf(const Node* node)
{
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    if (node)
        node->GetGlobalMatrix(matrix);
    return matrix;
}

} // namespace

SNodeEmitter::SNodeEmitter() : m_Node(new DefaultNode()) {}

bool SNodeEmitter::Initialize(ParticleSystem* system)
{
    Solver::Initialize(system);
    m_IPosition = system->GetInterface<IPositionV3>();
    m_IVelocity = system->GetInterface<IVelocityV3>();
    m_IAcceleration = system->GetInterface<IAccelerationV3>();
    return true;
}

void SNodeEmitter::Shutdown()
{
    m_IPosition = nullptr;
    m_IVelocity = nullptr;
    m_IAcceleration = nullptr;
    Solver::Shutdown();
}

void SNodeEmitter::SetLocalMatrix(const oxa::Matrix44& matrix)
{
    if (m_Node)
        m_Node->SetLocalMatrix(matrix);
}

void SNodeEmitter::GetLocalMatrix(oxa::Matrix44& out) const
{
    out = oxa::Matrix44::Identity;
    if (m_Node)
        m_Node->GetLocalMatrix(out);
}

void SNodeEmitter::GetGlobalMatrix(oxa::Matrix44& out) const
{
    out = GlobalMatrixOf(m_Node.Get());
}

void SNodeEmitter::SetEmissionCone(const oxa::Vector3& mean, const oxa::Vector3& variance)
{
    m_EmissionConeMean = mean;
    m_EmissionConeVariance = variance;
}

void SNodeEmitter::SetVelocityLength(float mean, float variance)
{
    m_VelocityLengthMean = mean;
    m_VelocityLengthVariance = variance;
}

void SNodeEmitter::GenerateVelocity(oxa::Vector3& out)
{
    float speed = m_VelocityLengthMean;
    if (m_VelocityLengthVariance != 0.0f)
        speed += m_Random.Random(-m_VelocityLengthVariance, m_VelocityLengthVariance);
    oxa::Vector3 direction = m_EmissionConeMean;
    for (int k = 0; k < 3; ++k) {
        const float variance = m_EmissionConeVariance[k];
        if (variance != 0.0f)
            direction[k] += m_Random.Random(-variance, variance);
    }
    const float length = direction.GetLength();
    out = length > 0.0f ? direction * (speed / length) : oxa::Vector3::Zero;
}

template <class Indices, class MakePlacer>
void SNodeEmitter::Emit(const Indices& indices, MakePlacer makePlacer)
{
    if (indices.empty() || !m_IPosition || !m_IVelocity || !m_IAcceleration)
        return;
    const ParticleData<oxa::Vector3>& positions = m_IPosition->GetData();
    const ParticleData<oxa::Vector3>& velocities = m_IVelocity->GetData();
    const ParticleData<oxa::Vector3>& accelerations = m_IAcceleration->GetData();
    if (!detail::HasStorage(positions, velocities, accelerations))
        return;
    auto place = makePlacer(GlobalMatrixOf(m_Node.Get()));
    for (const uint32_t i : indices) {
        accelerations[i] = oxa::Vector3::Zero;
        place(positions[i]);
        GenerateVelocity(velocities[i]);
    }
}

template <class Indices>
void SPointEmitter::Generate(const Indices& indices)
{
    Emit(indices, [](const oxa::Matrix44& matrix) {
        const oxa::Vector3 point(matrix.m[3], matrix.m[7], matrix.m[11]);
        return [point](oxa::Vector3& out) { out = point; };
    });
}

void SPointEmitter::GenerateNewParticles(uint32_t count)
{
    Generate(detail::NewIndices(*m_System, count));
}

void SPointEmitter::GenerateNewParticles(const oxa::List<uint32_t>& indices)
{
    Generate(indices);
}

void SLineEmitter::SetLocalLinePositions(const oxa::Vector3& start, const oxa::Vector3& end)
{
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    matrix.m[3] = start.x;
    matrix.m[7] = start.y;
    matrix.m[11] = start.z;
    const oxa::Vector3 segment = end - start;
    const float length = segment.GetLength();
    m_LineLength = length;
    if (length > 0.0f) {
        const oxa::Vector3 y = segment / length;
        oxa::Vector3 helper(y.x, y.y, y.z + 0.5f);
        helper.Normalize();
        const oxa::Vector3 x = oxa::CrossProduct(y, helper);
        const oxa::Vector3 z = oxa::CrossProduct(x, y);
        for (int row = 0; row < 3; ++row) {
            matrix.m[row * 4 + 0] = x[row];
            matrix.m[row * 4 + 1] = y[row];
            matrix.m[row * 4 + 2] = z[row];
        }
    }
    SetLocalMatrix(matrix);
}

void SLineEmitter::GeneratePosition(const oxa::Vector3& origin, const oxa::Vector3& direction, oxa::Vector3& out)
{
    out = origin + (m_Random.Random(0.0f, 1.0f) * m_LineLength) * direction;
}

template <class Indices>
void SLineEmitter::Generate(const Indices& indices)
{
    Emit(indices, [this](const oxa::Matrix44& matrix) {
        const oxa::Vector3 origin(matrix.m[3], matrix.m[7], matrix.m[11]);
        oxa::Vector3 direction(matrix.m[1], matrix.m[5], matrix.m[9]);
        const float length = direction.GetLength();
        direction = length > 0.0f ? direction / length : oxa::Vector3::Zero;
        return [this, origin, direction](oxa::Vector3& out) { GeneratePosition(origin, direction, out); };
    });
}

void SLineEmitter::GenerateNewParticles(uint32_t count)
{
    Generate(detail::NewIndices(*m_System, count));
}

void SLineEmitter::GenerateNewParticles(const oxa::List<uint32_t>& indices)
{
    Generate(indices);
}

} // namespace selk
