/*
 * Gives new particles their starting acceleration, velocity and position from a shape placed by a
 * matrix. EShape holds the settings and does the motion part; EShapeOf calls it first and then
 * places the particles by its own shape. Each pass picks its rule once, draws all the random
 * numbers it needs in one block, and lets the rule take them one by one through Draw. The matrix
 * is split beforehand into three axes and an origin, which the rules share.
 */
#include <selk/EShape.h>

#include "SolverLoops.h"

#include <selk/ParticleInterfaces.h>

#include <base/MathUtil.h>

#include <cmath>

namespace selk {

namespace {

constexpr float kHalfPi = 1.5707964f;

// The uniform draws one particle takes under a position rule.
constexpr uint32_t PositionDraws(uint32_t shape)
{
    // Each count must equal the number of Draw calls in the matching GeneratePosition, because the
    // block is sized from it; a rule that took more would run past its share. A point takes none.
    switch (shape) {
    case EShape::ShapeCircleEdge:
        return 1;
    case EShape::ShapeRectangle:
    case EShape::ShapeCircle:
    case EShape::ShapeCylinderEdge:
        return 2;
    case EShape::ShapeCylinder:
    case EShape::ShapeSphere:
    case EShape::ShapeHalfSphere:
    case EShape::ShapeBox:
        return 3;
    default:
        return 0;
    }
}

// The uniform draws one particle takes under a velocity rule: the speed,
// after the fan's angle or the cone's two.
constexpr uint32_t VelocityDraws(uint32_t velocity)
{
    // The same match is needed with the Draw calls of GenerateVelocity: 100 particles under the
    // cone rule need a block of 300.
    return velocity == EShape::VelocityCone ? 3 : velocity == EShape::VelocityFan ? 2 : 1;
}

// A value of the range from a uniform draw, as VariableData::Random gives it.
float FromDraw(const VariableData<float>& range, float u)
{
    // A range of 2 to 6 with a draw of 0.25 gives 3.
    return range.m_Min + u * (range.m_Max - range.m_Min);
}

// Two overloads, so that the passes can size their block alike for a run of new particles and for
// a list of indices.
size_t CountOf(const detail::IndexRange& indices)
{
    return indices.size();
}

size_t CountOf(const oxa::List<uint32_t>& indices)
{
    return indices.size();
}

} // namespace

void EShape::DrawBlock(size_t count)
{
    // The buffer grows to the largest block asked for and is then reused, so later passes of that
    // size or less allocate nothing.
    if (m_Draws.size() < count)
        m_Draws.resize(count);
    Randomizer::ms_rnd.Random(m_Draws.data(), static_cast<uint32_t>(count));
    // Set after the resize, which may move the storage.
    m_NextDraw = m_Draws.data();
}

void EShape::SetGlobalMatrix(const oxa::Matrix44& matrix)
{
    m_GlobalMatrix = matrix;
    const float* m = matrix.m;
    // The axes are read with a stride of 4 and the origin from elements 3, 7 and 11, so the
    // translation sits at the end of each group of four. They are kept apart so that a rule needs
    // only sums of scaled vectors, not a matrix product per particle. An axis that carries a scale
    // stretches the shape and the speeds along it.
    m_AxisX = oxa::Vector3(m[0], m[4], m[8]);
    m_AxisY = oxa::Vector3(m[1], m[5], m[9]);
    m_AxisZ = oxa::Vector3(m[2], m[6], m[10]);
    m_Origin = oxa::Vector3(m[3], m[7], m[11]);
}

void EShape::SetVelocityAngle(uint32_t index, float radians)
{
    // An index beyond the two angles is ignored.
    if (index < 2)
        m_VelocityAngles[index] = radians;
}

void EShape::SetPositionParam(uint32_t index, float value)
{
    // What a parameter means depends on the shape: half an extent for the rectangle and box,
    // otherwise the radius at 0 and the height at 1.
    if (index < 3)
        m_PositionParams[index] = value;
}

bool EShape::Initialize(ParticleSystem* system)
{
    Solver::Initialize(system);
    // The passes test the position and velocity interfaces before they use them, so a system that
    // lacks one simply has that part left out.
    m_Positions = system->GetInterface<IPositionV3>();
    m_Velocities = system->GetInterface<IVelocityV3>();
    m_Accelerations = system->GetInterface<IAccelerationV3>();
    return true;
}

void EShape::Shutdown()
{
    m_Positions = nullptr;
    m_Velocities = nullptr;
    m_Accelerations = nullptr;
    Solver::Shutdown();
}

// The rules are inline: the passes of this file are their only callers, and
// a call per particle would cost as much as the rule.
inline void EShape::GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapePoint>)
{
    out = m_Origin;
}

inline void EShape::GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeRectangle>)
{
    // The draw is spread over both sides of the origin, so the parameter is half the width: a draw
    // of 0.75 with a parameter of 4 gives 2.
    const float a = (2.0f * Draw() - 1.0f) * m_PositionParams[0];
    const float b = (2.0f * Draw() - 1.0f) * m_PositionParams[1];
    out = m_Origin + a * m_AxisX + b * m_AxisZ;
}

inline void EShape::GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeCircle>)
{
    const float theta = Draw() * oxa::MATH_TWO_PI;
    // The radius is drawn evenly along its length, not over the area, so points lie denser towards
    // the centre.
    const float rho = Draw() * m_PositionParams[0];
    out = m_Origin + (rho * std::cos(theta)) * m_AxisX + (rho * std::sin(theta)) * m_AxisZ;
}

inline void EShape::GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeCircleEdge>)
{
    const float theta = Draw() * oxa::MATH_TWO_PI;
    // The radius is fixed, so the angle is the only draw.
    const float rho = m_PositionParams[0];
    out = m_Origin + (rho * std::cos(theta)) * m_AxisX + (rho * std::sin(theta)) * m_AxisZ;
}

inline void EShape::GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeCylinder>)
{
    const float theta = Draw() * oxa::MATH_TWO_PI;
    const float rho = Draw() * m_PositionParams[0];
    const float h = Draw() * m_PositionParams[1];
    // The height is subtracted: the cylinder runs from the origin against the Y axis.
    out = m_Origin + (rho * std::cos(theta)) * m_AxisX + (rho * std::sin(theta)) * m_AxisZ - h * m_AxisY;
}

inline void EShape::GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeCylinderEdge>)
{
    const float theta = Draw() * oxa::MATH_TWO_PI;
    const float h = Draw() * m_PositionParams[1];
    const float rho = m_PositionParams[0];
    out = m_Origin + (rho * std::cos(theta)) * m_AxisX + (rho * std::sin(theta)) * m_AxisZ - h * m_AxisY;
}

namespace {

oxa::Vector3 SpherePoint(const oxa::Vector3& origin, const oxa::Vector3& x, const oxa::Vector3& y,
                         const oxa::Vector3& z, float phi, float lambda, float rho)
{
    // The latitude lambda is measured from the XY plane towards Z, and c is what remains of the
    // radius in that plane. With both angles at 0 the point lies at rho along X.
    const float c = rho * std::cos(lambda);
    return origin + (c * std::cos(phi)) * x + (c * std::sin(phi)) * y + (rho * std::sin(lambda)) * z;
}

} // namespace

inline void EShape::GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeSphere>)
{
    const float phi = Draw() * oxa::MATH_TWO_PI;
    // Latitudes run from -pi/2 to pi/2: a draw of 0.5 gives 0, the equator.
    const float lambda = Draw() * oxa::MATH_PI - kHalfPi;
    const float rho = Draw() * m_PositionParams[0];
    out = SpherePoint(m_Origin, m_AxisX, m_AxisY, m_AxisZ, phi, lambda, rho);
}

inline void EShape::GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeHalfSphere>)
{
    const float phi = Draw() * oxa::MATH_TWO_PI;
    // Only latitudes from 0 to pi/2 are drawn, which keeps the half on the positive Z side.
    const float lambda = Draw() * kHalfPi;
    const float rho = Draw() * m_PositionParams[0];
    out = SpherePoint(m_Origin, m_AxisX, m_AxisY, m_AxisZ, phi, lambda, rho);
}

inline void EShape::GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeBox>)
{
    const float a = (2.0f * Draw() - 1.0f) * m_PositionParams[0];
    const float b = (2.0f * Draw() - 1.0f) * m_PositionParams[1];
    const float c = (2.0f * Draw() - 1.0f) * m_PositionParams[2];
    // Parameter 1 goes with Z and parameter 2 with Y, so the first two mean the same as for the
    // rectangle.
    out = m_Origin + a * m_AxisX + b * m_AxisZ + c * m_AxisY;
}

inline void EShape::GenerateVelocity(oxa::Vector3& out, VelocityTypeToType<VelocityAxis>)
{
    out = FromDraw(m_Speed, Draw()) * m_AxisY;
}

inline void EShape::GenerateVelocity(oxa::Vector3& out, VelocityTypeToType<VelocityFan>)
{
    const float a0 = m_VelocityAngles[0];
    // The angle runs evenly from -a0 to a0, with 0 straight along Y: a0 of 0.4 and a draw of 0.75
    // give 0.2.
    const float alpha = -a0 + Draw() * (a0 - -a0);
    const float s = FromDraw(m_Speed, Draw());
    out = (s * std::cos(alpha)) * m_AxisY + (s * std::sin(alpha)) * m_AxisX;
}

inline void EShape::GenerateVelocity(oxa::Vector3& out, VelocityTypeToType<VelocityCone>)
{
    const float a0 = m_VelocityAngles[0];
    const float a1 = m_VelocityAngles[1];
    // Each draw is a statement of its own, which fixes the order in which the block is used: beta,
    // gamma, then speed.
    const float u1 = Draw();
    const float u2 = Draw();
    const float beta = -a0 + u1 * 2.0f * a0;
    const float gamma = -a1 + u2 * 2.0f * a1;
    const float s = FromDraw(m_Speed, Draw());
    // Beta turns the direction within the XY plane and gamma lifts it towards Z. Scaling the
    // in-plane part by the cosine of gamma keeps the length at s when the axes are orthogonal and
    // of unit length.
    const float c = s * std::cos(gamma);
    out = (c * std::cos(beta)) * m_AxisY + (c * std::sin(beta)) * m_AxisX + (s * std::sin(gamma)) * m_AxisZ;
}

template <uint32_t Code, class Indices>
void EShape::GenerateVelocities(const Indices& indices)
{
    const ParticleData<oxa::Vector3>& velocities = m_Velocities->GetData();
    if (!detail::HasStorage(velocities))
        return;
    // Drawn only once storage is known to exist, so a pass that writes nothing uses up no random
    // numbers.
    DrawBlock(CountOf(indices) * VelocityDraws(Code));
    for (const uint32_t i : indices)
        GenerateVelocity(velocities[i], VelocityTypeToType<Code>());
    // The pointer holds for one pass only, as the next block may move the buffer.
    m_NextDraw = nullptr;
}

template <class Indices>
void EShape::GenerateMotion(const Indices& indices)
{
    // Done before the velocity test, so accelerations are reset even when there are no velocities
    // to write.
    detail::FillElements(m_Accelerations, indices, oxa::Vector3::Zero);
    if (!m_Velocities)
        return;
    // The rule is chosen once per pass; an unknown type writes no velocity.
    switch (m_VelocityType) {
    case VelocityAxis:
        GenerateVelocities<VelocityAxis>(indices);
        break;
    case VelocityFan:
        GenerateVelocities<VelocityFan>(indices);
        break;
    case VelocityCone:
        GenerateVelocities<VelocityCone>(indices);
        break;
    }
}

template <EShape::ShapeType Type, class Indices>
void EShape::GeneratePositions(const Indices& indices)
{
    if (!m_Positions)
        return;
    const ParticleData<oxa::Vector3>& positions = m_Positions->GetData();
    if (!detail::HasStorage(positions))
        return;
    constexpr uint32_t draws = PositionDraws(Type);
    // Decided at compile time: the point shape skips the generator altogether.
    if constexpr (draws != 0)
        DrawBlock(CountOf(indices) * draws);
    for (const uint32_t i : indices)
        GeneratePosition(positions[i], ShapeTypeToType<Type>());
    m_NextDraw = nullptr;
}

void EShape::GenerateNewParticles(uint32_t count)
{
    // Motion only; the positions are added by the overrides in EShapeOf.
    GenerateMotion(detail::NewIndices(*m_System, count));
}

void EShape::GenerateNewParticles(const oxa::List<uint32_t>& indices)
{
    GenerateMotion(indices);
}

template <EShape::ShapeType Type, uint32_t Id>
void EShapeOf<Type, Id>::GenerateNewParticles(uint32_t count)
{
    // Velocities take their random numbers before positions do; swapping the two calls would give
    // other particles for the same generator state.
    EShape::GenerateNewParticles(count);
    GeneratePositions<Type>(detail::NewIndices(*m_System, count));
}

template <EShape::ShapeType Type, uint32_t Id>
void EShapeOf<Type, Id>::GenerateNewParticles(const oxa::List<uint32_t>& indices)
{
    EShape::GenerateNewParticles(indices);
    GeneratePositions<Type>(indices);
}

// The member templates are defined in this file, so each shape used elsewhere has to be
// instantiated here with its identifier.
template class EShapeOf<EShape::ShapePoint, 0x49C00194>;
template class EShapeOf<EShape::ShapeRectangle, 0x49C00195>;
template class EShapeOf<EShape::ShapeCircle, 0x49C00196>;
template class EShapeOf<EShape::ShapeCircleEdge, 0x49C00197>;
template class EShapeOf<EShape::ShapeCylinder, 0x49C00198>;
template class EShapeOf<EShape::ShapeCylinderEdge, 0x49C00199>;
template class EShapeOf<EShape::ShapeSphere, 0x49C0019A>;
template class EShapeOf<EShape::ShapeHalfSphere, 0x49C0019B>;
template class EShapeOf<EShape::ShapeBox, 0x49C0019C>;

} // namespace selk
