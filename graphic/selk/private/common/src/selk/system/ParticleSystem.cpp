#include <selk/ParticleSystem.h>

#include <selk/ForceApplier.h>
#include <selk/ParticleDataInterface.h>
#include <selk/ParticleInterfaces.h>
#include <selk/Solver.h>

#include <algorithm>

namespace selk {

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem()
{
    // Whatever a shutdown has not released yet.
    ParticleSystem::Shutdown();
}

void ParticleSystem::OnCreate()
{
    m_DefaultForce = oxa::Vector3(0.0f, 0.0f, 0.0f);
    m_CurPartCount = 0;
    m_TargetPartCount = 0;
    m_MaxPartCount = 0;
    m_GenerationRate = 0.0f;
    m_ParticleManagement = false;
    m_Started = false;
    m_Initialized = false;
    m_NeedDeathSignal = false;
    m_Accumulator = nullptr;
    m_DeathList = nullptr;
    m_Renderer = nullptr;
    m_SilentDeathIndex = -1;
}

void ParticleSystem::SerializeSystemState(oxa::Serializer&) {}

void ParticleSystem::SetRenderer(Renderer* renderer)
{
    if (renderer == m_Renderer)
        return;
    delete m_Renderer;
    m_Renderer = renderer;
}

void ParticleSystem::SetTargetPartCount(uint32_t count)
{
    const uint32_t limited = count <= m_MaxPartCount ? count : m_MaxPartCount;
    m_TargetPartCount = static_cast<uint32_t>(static_cast<float>(limited));
}

oxa::Vector3 ParticleSystem::GetParticlePosition(uint32_t index)
{
    const oxa::Vector3 origin(0.0f, 0.0f, 0.0f);
    if (index >= m_CurPartCount)
        return origin;
    auto* positions = GetInterface<IPositionV3>();
    if (!positions)
        return origin;
    const ParticleData<oxa::Vector3>& view = positions->GetData();
    return index < view.m_Count ? view[index] : origin;
}

bool ParticleSystem::PreInitInterface(ParticleDataInterfaceBase* channel)
{
    channel->SetRenderer(ActiveRenderer());
    channel->SetInRenderer(true);
    channel->SetAccessType(DataAccessReadWrite);
    m_DataInterfaces.push_back(channel);
    return true;
}

bool ParticleSystem::PreInitInterface(PSInterface* interface)
{
    m_Interfaces.push_back(interface);
    return true;
}

bool ParticleSystem::AddDataInterface(std::unique_ptr<ParticleDataInterfaceBase> channel)
{
    // Two channels under one identifier would leave the second unreachable
    // and make a state file ambiguous.
    if (!channel || GetInterface(channel->InterfaceID()))
        return false;
    ParticleDataInterfaceBase* added = channel.release();
    PreInitInterface(added);
    if (m_Initialized)
        added->Initialize(m_MaxPartCount);
    return true;
}

PSInterface* ParticleSystem::GetInterface(uint32_t interfaceID)
{
    for (PSInterface* interface : m_Interfaces) {
        if (interface->InterfaceID() == interfaceID)
            return interface;
    }
    for (ParticleDataInterfaceBase* channel : m_DataInterfaces) {
        if (channel->InterfaceID() == interfaceID)
            return channel;
    }
    return nullptr;
}

void ParticleSystem::AddSolver(Solver* solver)
{
    const uint32_t type = solver->GetSolverType();
    AddSolver(solver, (type & SolverTypeEmitter) != 0, (type & SolverTypeSolver) != 0);
}

void ParticleSystem::AddSolver(Solver* solver, bool emitter, bool perFrame)
{
    m_Solvers.push_back(solver);
    if (emitter)
        m_Emitters.push_back(solver);
    if (perFrame)
        m_UpdateSolvers.push_back(solver);
}

namespace {

bool EraseFirst(ParticleSystem::SolverList& list, Solver* solver)
{
    const auto found = std::find(list.begin(), list.end(), solver);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

} // namespace

bool ParticleSystem::RemoveSolver(Solver* solver)
{
    if (!EraseFirst(m_Solvers, solver))
        return false;
    // Whichever way it was filed.
    EraseFirst(m_Emitters, solver);
    EraseFirst(m_UpdateSolvers, solver);
    return true;
}

bool ParticleSystem::DestroySolver(Solver* solver)
{
    if (!RemoveSolver(solver))
        return false;
    solver->Shutdown();
    delete solver;
    return true;
}

void ParticleSystem::AddForceApplier(ForceApplier* applier)
{
    m_ForceAppliers.push_back(applier);
}

void ParticleSystem::RemoveForceApplier(ForceApplier* applier)
{
    m_ForceAppliers.remove(applier);
}

void ParticleSystem::GetForceList(oxa::Vector<Force*>& out) const
{
    oxa::Vector<Force*>().swap(out);
    for (const ForceApplier* applier : m_ForceAppliers)
        out.push_back(applier->GetRelatedForce());
}

bool ParticleSystem::Initialize()
{
    OnInitialize();
    if (m_MaxPartCount == 0)
        return false;
    m_Initialized = true;
    m_CurPartCount = 0;
    m_Started = false;
    m_GenerationTime = 0.0f;
    SetRendererCount();

    if (auto* accumulator = new IAccumulatorV3()) {
        PreInitInterface(accumulator);
        m_Accumulator = accumulator;
    }
    if (auto* deathList = new IDeathList()) {
        PreInitInterface(static_cast<PSInterface*>(deathList));
        m_DeathList = deathList;
    }
    // Every part is initialised even after one has failed; storage failures
    // leave empty channels rather than a failed system.
    InitAllInterfaces();
    InitAllSolvers();
    for (ForceApplier* applier : m_ForceAppliers)
        applier->Initialize();
    return true;
}

bool ParticleSystem::InitAllInterfaces()
{
    bool all = true;
    for (PSInterface* interface : m_Interfaces)
        all = interface->Initialize(m_MaxPartCount) && all;
    for (ParticleDataInterfaceBase* channel : m_DataInterfaces)
        all = channel->Initialize(m_MaxPartCount) && all;
    return all;
}

bool ParticleSystem::InitAllSolvers()
{
    bool all = true;
    for (Solver* solver : m_Solvers)
        all = solver->Initialize(this) && all;
    return all;
}

bool ParticleSystem::Update(float dt)
{
    if (!m_Started)
        return false;
    if (m_Accumulator)
        m_Accumulator->InitData(m_DefaultForce);
    // An applier may leave the list while it applies: walk a step ahead.
    for (auto applier = m_ForceAppliers.begin(); applier != m_ForceAppliers.end();) {
        ForceApplier* current = *applier++;
        current->Apply();
    }
    for (Solver* solver : m_UpdateSolvers)
        solver->Solve(dt);
    SignalDeadParticles();
    if (m_ParticleManagement)
        ManageParticles(dt);
    return true;
}

void ParticleSystem::BeginUpdate(float dt)
{
    m_InUpdate = true;
    ActiveRenderer()->BeginUpdate(dt);
}

void ParticleSystem::EndUpdate()
{
    EndChannelViews();
    SetRendererCount();
    ActiveRenderer()->EndUpdate();
    m_InUpdate = false;
}

void ParticleSystem::EndChannelViews()
{
    for (ParticleDataInterfaceBase* channel : m_DataInterfaces)
        channel->EndUpdate();
    m_ViewsBehindCount = false;
}

void ParticleSystem::ForgetDeathsPastCount()
{
    if (m_DeathList)
        m_DeathList->RemoveIndicesFrom(m_CurPartCount);
}

void ParticleSystem::SignalDeadParticles()
{
    ForgetDeathsPastCount();
    auto* oldPositions = GetInterface<IOldPositionV3>();
    if (oldPositions && m_DeathList) {
        const ParticleData<oxa::Vector3>& view = oldPositions->GetData();
        for (const uint32_t index : m_DeathList->GetList()) {
            if (static_cast<int64_t>(index) == m_SilentDeathIndex)
                continue;
            const oxa::Vector3 position = index < view.m_Count ? view[index] : oxa::Vector3(0.0f, 0.0f, 0.0f);
            m_DeathList->GetSignal().Emit(index, position);
        }
    }
    m_SilentDeathIndex = -1;
}

void ParticleSystem::ManageParticles(float dt)
{
    if (m_CurPartCount > m_TargetPartCount)
        RemoveDeadParticles();
    else
        RegenerateDeadParticles();
    if (m_CurPartCount >= m_TargetPartCount) {
        m_GenerationTime = 0.0f;
        return;
    }
    m_GenerationTime += dt;
    const float due = m_GenerationTime * m_GenerationRate;
    // A negative or absurd product generates nothing.
    const uint32_t count = due >= 1.0f && due < 4294967040.0f ? static_cast<uint32_t>(due) : 0;
    if (count == 0)
        return;
    GenerateNewParticles(std::min(count, m_TargetPartCount - m_CurPartCount));
    // Time for particles past the target is dropped, not carried over.
    m_GenerationTime -= static_cast<float>(count) / m_GenerationRate;
}

void ParticleSystem::GenerateNewParticles(uint32_t count)
{
    const uint32_t room = m_MaxPartCount > m_CurPartCount ? m_MaxPartCount - m_CurPartCount : 0;
    count = std::min(count, room);
    for (Solver* emitter : m_Emitters)
        emitter->GenerateNewParticles(count);
    m_CurPartCount += count;
    SetRendererCount();
    // A view kept past the count's change would hide the new particles from
    // the next frame and compact the channels over the old count. Inside an
    // update (logic answering a death) the views stay, as the caller may
    // hold one, until the removal of the dead takes fresh ones.
    if (!m_InUpdate)
        EndChannelViews();
    else if (count > 0)
        m_ViewsBehindCount = true;
}

void ParticleSystem::RegenerateDeadParticles()
{
    if (!m_DeathList)
        return;
    ForgetDeathsPastCount();
    for (Solver* emitter : m_Emitters)
        emitter->GenerateNewParticles(m_DeathList->GetList());
    m_DeathList->Clear();
}

void ParticleSystem::RemoveDeadParticles()
{
    if (!m_DeathList)
        return;
    ForgetDeathsPastCount();
    // Particles made since the views were taken lie past their count: the
    // compaction must fill the holes from the true last particle.
    if (m_ViewsBehindCount)
        EndChannelViews();
    for (ParticleDataInterfaceBase* channel : m_DataInterfaces)
        channel->GarbageCollect(m_DeathList->GetList());
    m_CurPartCount -= m_DeathList->Count();
    SetRendererCount();
    m_DeathList->Clear();
}

void ParticleSystem::ValidateInterfaceData()
{
    for (ParticleDataInterfaceBase* channel : m_DataInterfaces)
        channel->Validate();
}

void ParticleSystem::Reset()
{
    Stop();
    m_CurPartCount = 0;
    m_GenerationTime = 0.0f;
    SetRendererCount();
}

void ParticleSystem::Shutdown()
{
    m_MaxPartCount = 0;
    m_Started = false;
    // Each applier leaves the list as it shuts down.
    while (!m_ForceAppliers.empty()) {
        ForceApplier* applier = m_ForceAppliers.front();
        applier->Shutdown();
        m_ForceAppliers.remove(applier);
    }
    for (Solver* solver : m_Solvers) {
        solver->Shutdown();
        delete solver;
    }
    m_Solvers.clear();
    m_Emitters.clear();
    m_UpdateSolvers.clear();
    // The channels hand their renderer storage back before the renderer goes.
    for (PSInterface* interface : m_Interfaces) {
        interface->Shutdown();
        delete interface;
    }
    m_Interfaces.clear();
    for (ParticleDataInterfaceBase* channel : m_DataInterfaces) {
        channel->Shutdown();
        delete channel;
    }
    m_DataInterfaces.clear();
    m_Accumulator = nullptr;
    m_DeathList = nullptr;
    if (m_Renderer) {
        m_Renderer->Shutdown();
        delete m_Renderer;
        m_Renderer = nullptr;
    }
}

void ParticleSystem::OnClone(const ParticleSystem* source)
{
    m_MaxPartCount = source->m_MaxPartCount;
    m_ParticleManagement = source->m_ParticleManagement;
    m_TargetPartCount = source->m_TargetPartCount;
    m_GenerationRate = source->m_GenerationRate;
    m_GenerationTime = source->m_GenerationTime;
    SetRenderer(source->m_Renderer ? source->m_Renderer->Clone() : nullptr);
}

} // namespace selk
