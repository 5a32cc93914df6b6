/*
 * Stored settings become a running particle system here, and each frame is then driven through the
 * base class. Initialisation sets up the renderer, then adds the motion channels and integrator,
 * the optional effects, the lifetime solver and last the emitter. The solver pointers kept along
 * the way are borrowed from the base system's lists, so they are null until initialisation and are
 * dropped again at shutdown. Most setters change only the stored settings, which take effect at
 * the next initialisation.
 */
#include <selk_partsyslib/PSGenericBase.h>

#include <selk/DeathList.h>
#include <selk/SBackupOldPos.h>
#include <selk/SBouncePlane.h>
#include <selk/SDeathPlane.h>
#include <selk/SLife.h>
#include <selk/SNewtonNumInt.h>
#include <selk/SOrbital.h>

namespace selk_partsyslib {

// Returns the switches to their off state, but leaves the ranges, emitter settings and bounce
// records as they are. Particle management is turned on, so Update skips its own removal of dead
// particles unless that flag is changed later.
void PSGenericBase::OnCreate()
{
    selk::ParticleSystem::OnCreate();
    m_Emitter = nullptr;
    m_ParticleManagement = true;
    m_Gravity = oxa::Vector3(0.0f, 0.0f, 0.0f);
    m_HasLifeTime = false;
    m_LifeSolver = nullptr;
    m_KeepScaleRatio = true;
    m_OrbitalParams.m_Enabled = false;
    m_OrbitalParams.m_Orient = false;
    m_DeathPlaneEnabled = false;
    m_DeathPlaneSolver = nullptr;
    m_IsColorHSV = false;
    m_ColorInterpolator = nullptr;
}

// The three ranges reach a life solver only in OnInitialize, and only if the lifetime flag is set
// by then.
void PSGenericBase::SetLifeStagesTime(const selk::VariableData<float>& growthTime,
                                      const selk::VariableData<float>& lifeTime,
                                      const selk::VariableData<float>& dyingTime)
{
    m_GrowthTime = growthTime;
    m_LifeTime = lifeTime;
    m_DyingTime = dyingTime;
}

void PSGenericBase::SetColorParams(const LifeStageParameters<selk::StageColor>& params)
{
    m_ColorParams = params;
    // Only the birth range is passed on. New life and death ranges, and the enabled and
    // interpolate flags, wait for the next initialisation.
    if (m_ColorInterpolator)
        m_ColorInterpolator->SetRange(selk::Birth, params.m_Birth);
}

void PSGenericBase::SetGravity(const oxa::Vector3& gravity)
{
    // Both copies are needed: the default force acts on the running system, while the stored
    // gravity is what OnInitialize and OnClone read.
    m_Gravity = gravity;
    m_DefaultForce = gravity;
}

void PSGenericBase::AddBounceParams(const BouncePlaneParams& params)
{
    if (!IsInitialized())
        m_BounceParams.push_back(params);
}

void PSGenericBase::SetBounceParams(const uint32_t& index, const BouncePlaneParams& params)
{
    if (index >= m_BounceParams.size())
        return;
    auto at = m_BounceParams.begin();
    // The records are in a linked list, so reaching one takes as many steps as its index. With
    // three records, indices 0 to 2 are accepted and 3 has already returned.
    std::advance(at, index);
    *at = params;
}

// Nothing here reaches a death plane solver that already exists; CreateOptionalElements hands the
// planes over when it makes one.
void PSGenericBase::SetDeathPlaneParams(const DeathPlaneParams& params)
{
    m_DeathPlaneEnabled = params.m_Enabled;
    m_KillParticles = params.m_KillParticles;
    m_DeathPlanes = params.m_Planes;
}

void PSGenericBase::KillParticle(uint32_t index)
{
    // The death list takes any index, and compaction would then move data
    // past the live particles.
    if (index < m_CurPartCount && m_DeathList)
        m_DeathList->AddIndexUnordered(index);
}

void PSGenericBase::KillParticleSilently(uint32_t index)
{
    if (index < m_CurPartCount && m_DeathList) {
        m_DeathList->AddIndexUnordered(index);
        // There is a single slot for the silent index: after silent kills of 4 and then 7, both
        // are listed for death but only 7 is remembered here.
        m_SilentDeathIndex = static_cast<int32_t>(index);
    }
}

// Solver pointers are left out because they belong to the source's own lists. The gravity is
// copied without touching the default force, which OnInitialize sets from it. Bounce records are
// appended, not replaced: a system holding one record that clones a source with two ends up with
// three.
void PSGenericBase::OnClone(const PSGenericBase* source)
{
    selk::ParticleSystem::OnClone(source);
    m_GrowthTime = source->m_GrowthTime;
    m_LifeTime = source->m_LifeTime;
    m_DyingTime = source->m_DyingTime;
    m_HasLifeTime = source->m_HasLifeTime;
    m_Gravity = source->m_Gravity;
    m_OrbitalParams = source->m_OrbitalParams;
    m_EmitterParams = source->m_EmitterParams;
    m_KeepScaleRatio = source->m_KeepScaleRatio;
    m_DeathPlaneEnabled = source->m_DeathPlaneEnabled;
    m_KillParticles = source->m_KillParticles;
    m_DeathPlanes = source->m_DeathPlanes;
    m_ColorParams = source->m_ColorParams;
    m_IsColorHSV = source->m_IsColorHSV;
    m_OpacityParams = source->m_OpacityParams;
    for (const BouncePlaneParams& params : source->m_BounceParams)
        AddBounceParams(params);
}

void PSGenericBase::OnInitialize()
{
    m_DefaultForce = m_Gravity;
    SetMaxPartCount(m_MaxPartCount);
    if (selk::Renderer* renderer = GetRenderer()) {
        // A renderer of another kind stays attached but is not set up.
        if (renderer->RendererType() == GetNeededRendererType())
            renderer->Initialize(m_MaxPartCount);
        // The count is reset for a renderer of either kind, so one that was not set up here does
        // not keep an old count.
        renderer->SetCurParticleCount(0);
    }
    EnsureChannel<selk::IPositionV3>();
    EnsureChannel<selk::IVelocityV3>();
    EnsureChannel<selk::IAccelerationV3>();
    CreateSolver<selk::SNewtonNumInt>(false, true);
    CreateOptionalElements();
    if (m_HasLifeTime) {
        EnsureChannel<selk::ILifeTime>();
        m_LifeSolver = CreateSolver<selk::SLife>(true, true);
        // Stages count only when opacity or colour is both enabled and interpolating. An enabled
        // attribute without interpolation keeps its birth value and asks for no stage channel.
        const bool stages = (m_OpacityParams.m_Enabled && m_OpacityParams.m_Interpolate) ||
                            (m_ColorParams.m_Enabled && m_ColorParams.m_Interpolate);
        if (m_LifeSolver) {
            m_LifeSolver->SetLifeStagesTime(m_GrowthTime, m_LifeTime, m_DyingTime);
            m_LifeSolver->HasStages(stages);
        }
        if (stages)
            EnsureChannel<selk::ILifeStages>();
    }
    CreateEmitter();
    SetTargetPartCount(m_MaxPartCount);
}

void PSGenericBase::CreateEmitter()
{
    // Cleared first so that the early return for an unknown shape leaves null, not an emitter from
    // before.
    m_Emitter = nullptr;
    switch (m_EmitterParams.m_ShapeType) {
    case selk::EShape::ShapePoint: m_Emitter = CreateSolver<selk::EPoint>(true, false); break;
    case selk::EShape::ShapeRectangle: m_Emitter = CreateSolver<selk::ERectangle>(true, false); break;
    case selk::EShape::ShapeCircle: m_Emitter = CreateSolver<selk::ECircle>(true, false); break;
    case selk::EShape::ShapeCircleEdge: m_Emitter = CreateSolver<selk::ECircleEdge>(true, false); break;
    case selk::EShape::ShapeCylinder: m_Emitter = CreateSolver<selk::ECylinder>(true, false); break;
    case selk::EShape::ShapeCylinderEdge: m_Emitter = CreateSolver<selk::ECylinderEdge>(true, false); break;
    case selk::EShape::ShapeSphere: m_Emitter = CreateSolver<selk::ESphere>(true, false); break;
    case selk::EShape::ShapeHalfSphere: m_Emitter = CreateSolver<selk::EHalfSphere>(true, false); break;
    case selk::EShape::ShapeBox: m_Emitter = CreateSolver<selk::EBox>(true, false); break;
    default: return; // an unknown shape: the system runs without emitting
    }
    if (!m_Emitter)
        return;
    for (uint32_t i = 0; i < 3; ++i)
        m_Emitter->SetPositionParam(i, m_EmitterParams.m_PositionParams[i]);
    // The emitter is configured once, from the record as it stands now; a later SetEmitterParams
    // changes only the record.
    m_Emitter->SetVelocityType(static_cast<selk::EShape::VelocityType>(m_EmitterParams.m_VelocityType));
    m_Emitter->SetVelocityAngle(0, m_EmitterParams.m_VelocityAngles[0]);
    m_Emitter->SetVelocityAngle(1, m_EmitterParams.m_VelocityAngles[1]);
    m_Emitter->SetSpeed(m_EmitterParams.m_Speed);
    m_Emitter->SetGlobalMatrix(m_EmitterParams.m_GlobalMatrix);
}

void PSGenericBase::CreateOptionalElements()
{
    CreateStageInterpolator(m_OpacityParams);
    // This interpolator is kept because SetColorParams must reach it while the system runs. The
    // opacity one is not kept, as its setter only stores.
    m_ColorInterpolator = CreateStageInterpolator(m_ColorParams);
    if (m_OrbitalParams.m_Enabled) {
        EnsureChannel<selk::IOrbitalData>();
        m_OrbitalSolver = CreateSolver<selk::SOrbital>(true, true);
        if (m_OrbitalSolver) {
            m_OrbitalSolver->SetSpeed(m_OrbitalParams.m_Speed);
            m_OrbitalSolver->SetRadius(m_OrbitalParams.m_Radius);
            m_OrbitalSolver->SetNewGoalInterval(m_OrbitalParams.m_NewGoalInterval);
            m_OrbitalSolver->SetNewGoalAxisAdjust(m_OrbitalParams.m_NewGoalAxisAdjust);
            m_OrbitalSolver->ChangeOrbitalForces(m_OrbitalParams.m_ChangeOrbitalForces);
            m_OrbitalSolver->SetChangeOfOrbitTime(m_OrbitalParams.m_ChangeOfOrbitTime);
            m_OrbitalSolver->SetNbrOfOrbitalForces(m_OrbitalParams.m_NbrOfOrbitalForces);
            m_OrbitalSolver->Orient(m_OrbitalParams.m_Orient);
        }
    }
    const bool bounced = CreateBounceElements();
    if (m_DeathPlaneEnabled) {
        m_DeathPlaneSolver = CreateSolver<selk::SDeathPlane>(false, true);
        if (m_DeathPlaneSolver) {
            m_DeathPlaneSolver->SetPlanes(m_DeathPlanes);
            m_DeathPlaneSolver->KillParticles(m_KillParticles);
        }
    }
    // Planes and death signals need where each particle was a frame ago.
    if (m_DeathPlaneEnabled || bounced || m_NeedDeathSignal) {
        EnsureChannel<selk::IOldPositionV3>();
        CreateSolver<selk::SBackupOldPos>(true, true);
    }
}

bool PSGenericBase::CreateBounceElements()
{
    for (const BouncePlaneParams& params : m_BounceParams)
        CreateBounceElement(params);
    // The answer follows the stored records, not the solvers made, so the old position channel is
    // requested even if a bounce solver could not be allocated.
    return !m_BounceParams.empty();
}

void PSGenericBase::CreateBounceElement(const BouncePlaneParams& params)
{
    if (auto* bounce = CreateSolver<selk::SBouncePlane>(false, true)) {
        bounce->SetPlane(params.m_Plane);
        bounce->SetSpeedLossFactor(params.m_SpeedLossFactor);
    }
}

// The whole step, including removal of the dead, lies between BeginUpdate and EndUpdate. The
// result is true whatever the base update returns.
bool PSGenericBase::Update(float dt)
{
    BeginUpdate(dt);
    selk::ParticleSystem::Update(dt);
    if (!m_ParticleManagement)
        RemoveDeadParticles();
    EndUpdate();
    return true;
}

void PSGenericBase::Shutdown()
{
    selk::ParticleSystem::Shutdown();
    // Bounce records do not survive a shutdown, unlike the other settings, so they must be added
    // again before the next initialisation. Clearing them also prevents a caller that adds them
    // each time from doubling its planes.
    m_BounceParams.clear();
    // The solvers went with the system's lists.
    m_ColorInterpolator = nullptr;
    m_LifeSolver = nullptr;
    m_OrbitalSolver = nullptr;
    m_DeathPlaneSolver = nullptr;
    m_Emitter = nullptr;
}

} // namespace selk_partsyslib
