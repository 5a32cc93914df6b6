/*
 * Configures a particle system of flat sprites on top of the generic base: size by life stage,
 * rotation and texture tiling. Create sets defaults, cloning copies another system's settings, and
 * initialisation hands the default size to the renderer and the scale record. The optional
 * elements then depend on the flags, each adding the channels and solvers it needs.
 */
#include <selk_partsyslib/PSGenericSprite.h>

#include <selk/SLife.h>
#include <selk/SRotation.h>
#include <selk/SSpritePendulumRotation.h>
#include <selk/STextureTiling.h>

#include <base/MathUtil.h>

namespace selk_partsyslib {

void PSGenericSprite::OnCreate()
{
    PSGenericBase::OnCreate();
    m_DefaultWidth = 1.0f;
    m_DefaultHeight = 1.0f;
    m_IsRotating = false;
    m_IsPendulum = false;
    m_IsTextureTiled = false;
    m_KeepScaleRatio = false;
    m_ParticleManagement = true;
}

void PSGenericSprite::OnClone(const PSGenericSprite* source)
{
    PSGenericBase::OnClone(source);
    m_ScaleParams = source->m_ScaleParams;
    m_KeepScaleRatio = source->m_KeepScaleRatio;
    m_IsRotating = source->m_IsRotating;
    m_RotationSpeed = source->m_RotationSpeed;
    m_IsPendulum = source->m_IsPendulum;
    m_PendulumRange = source->m_PendulumRange;
    m_PendulumCycleTime = source->m_PendulumCycleTime;
    m_IsTextureTiled = source->m_IsTextureTiled;
    m_UsedTextureTiles = source->m_UsedTextureTiles;
    m_DefaultWidth = source->m_DefaultWidth;
    m_DefaultHeight = source->m_DefaultHeight;
}

void PSGenericSprite::OnInitialize()
{
    // The scale record carries the default size and ratio flag, because the record is all that
    // CreateStageInterpolator is given.
    m_ScaleParams.m_SpriteWidth = m_DefaultWidth;
    m_ScaleParams.m_SpriteHeight = m_DefaultHeight;
    m_ScaleParams.m_KeepRatio = m_KeepScaleRatio;
    PSGenericBase::OnInitialize();
    if (selk::Renderer* renderer = GetRenderer()) {
        // The type check makes the downcast valid; another kind of renderer has no default sprite
        // size to set.
        if (renderer->RendererType() == selk::RendererTypeSprite)
            static_cast<selk::RendererSprite*>(renderer)->SetDefaultSpriteSize(m_DefaultWidth, m_DefaultHeight);
    }
    if (selk::SLife* life = GetLifeSolver()) {
        life->HasStages(life->HasStages() || (m_ScaleParams.m_Enabled && m_ScaleParams.m_Interpolate));
        if (life->HasStages())
            EnsureChannel<selk::ILifeStages>();
    }
}

void PSGenericSprite::CreateOptionalElements()
{
    PSGenericBase::CreateOptionalElements();
    CreateStageInterpolator(m_ScaleParams);
    // Pendulum and free spin exclude each other but share the rotation channel. Without
    // m_IsRotating the pendulum flag has no effect.
    if (m_IsRotating) {
        EnsureChannel<selk::ISpriteRotation>();
        if (m_IsPendulum) {
            EnsureChannel<selk::ISpritePendulumRotation>();
            if (auto* pendulum = CreateSolver<selk::SSpritePendulumRotation>(true, true)) {
                pendulum->SetRange(m_PendulumRange);
                pendulum->SetCycleTime(m_PendulumCycleTime);
            }
        } else {
            EnsureChannel<selk::ISpriteRotationSpeed>();
            if (auto* rotation = CreateSolver<selk::SRotation>(true, true)) {
                rotation->SetInitialRotationSpeed(m_RotationSpeed);
                // Every sprite starts at a random angle in [0, π).
                rotation->SetInitialRotation(selk::VariableData<float>(0.0f, oxa::MATH_PI));
            }
        }
    }
    if (m_IsTextureTiled) {
        EnsureChannel<selk::ISpriteTextureTiling1>();
        // The second flag is false, so tiling runs when particles are born and not on each frame;
        // the rotation solvers above are filed for both.
        if (auto* tiling = CreateSolver<selk::STextureTiling>(true, false))
            tiling->SetUsedTextureTiles(m_UsedTextureTiles);
    }
}

} // namespace selk_partsyslib
