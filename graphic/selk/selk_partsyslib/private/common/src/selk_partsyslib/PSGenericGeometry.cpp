/*
 * Extends the base system's hooks for 3D geometry particles, adding scale by life stage, an
 * orientation channel when orbiting particles turn with their orbit, and life stages when the
 * scale interpolates.
 */
#include <selk_partsyslib/PSGenericGeometry.h>

#include <selk/SLife.h>

namespace selk_partsyslib {

void PSGenericGeometry::OnCreate()
{
    PSGenericBase::OnCreate();
    m_AllocQuaternion = false;
}

void PSGenericGeometry::OnInitialize()
{
    m_Scale3DParams.m_KeepRatio = m_KeepScaleRatio;
    // Orbiting particles that turn with their orbit need somewhere to keep it.
    if (m_OrbitalParams.m_Enabled && m_OrbitalParams.m_Orient)
        m_AllocQuaternion = true;
    PSGenericBase::OnInitialize();
    // Combined with the current answer, so stages already switched on stay on.
    if (selk::SLife* life = GetLifeSolver())
        life->HasStages(life->HasStages() || m_Scale3DParams.m_Interpolate);
    if (m_Scale3DParams.m_Interpolate)
        EnsureChannel<selk::ILifeStages>();
}

void PSGenericGeometry::CreateOptionalElements()
{
    PSGenericBase::CreateOptionalElements();
    if (m_AllocQuaternion)
        EnsureChannel<selk::IOrientationQuat>();
    CreateStageInterpolator(m_Scale3DParams);
}

} // namespace selk_partsyslib
