/*
 * Keeps the single manager instance and, through it, the lists of forces and particle systems it
 * created. Initialize and Shutdown are counted pairs, so the outermost pair brings the factories
 * and the instance up and down. Objects come from ResourceParameterizedFactory by class ID, join a
 * list on creation, and leave it when destroyed singly or when the manager shuts down. The update,
 * start and stop calls walk these lists in creation order.
 */
#include <selk/ParticleSystemManager.h>

#include <selk/Force.h>
#include <selk/Libraries.h>
#include <selk/ParameterListManager.h>
#include <selk/ParticleSystem.h>
#include <selk/RendererFactory.h>
#include <selk/ResourceParameterizedFactory.h>

#include <base/ErrorManager.h>

#include <algorithm>

namespace selk {

uint32_t gs_selkErrorCategory = 0;

ParticleSystemManager* ParticleSystemManager::ms_instance = nullptr;
int32_t ParticleSystemManager::ms_initCount = 0;

void ParticleSystemManager::Initialize()
{
    // Nested calls only raise the count: after two Initialize calls, the first has set everything
    // up and the second returned here.
    if (++ms_initCount != 1)
        return;
    // The category outlives a shutdown: a later start keeps using it rather
    // than taking another of the error manager's few slots.
    if (gs_selkErrorCategory == 0) {
        // Without an error manager the category stays 0, so a later start tries to register it
        // again.
        if (oxa::ErrorManager* errors = oxa::ErrorManager::GetSingletonInstance())
            gs_selkErrorCategory = errors->RegisterCategory(oxa::ErrorManager::kRootCategory, "Selk");
    }
    ParameterListManager::Initialize();
    ResourceParameterizedFactory::Init();
    ms_instance = new ParticleSystemManager();
    if (ms_instance)
        ms_instance->Initialize_();
    RendererFactory::Initialize();
}

void ParticleSystemManager::Shutdown()
{
    // An unmatched Shutdown is ignored, which keeps the count from going below zero.
    if (ms_initCount == 0)
        return;
    if (--ms_initCount != 0 || !ms_instance)
        return;
    RendererFactory::Shutdown();
    // Forces and systems go before UnloadLibraries, because their classes can come from a loaded
    // library and their virtual Shutdown and Destroy need that code.
    ms_instance->Shutdown_();
    UnloadLibraries();
    ResourceParameterizedFactory::Shutdown();
    ParameterListManager::Shutdown();
    delete ms_instance;
    ms_instance = nullptr;
}

void ParticleSystemManager::Shutdown_()
{
    // Forces go first, while the systems they may be applied to still exist.
    for (Force* force : m_Forces) {
        force->Shutdown();
        force->Destroy();
    }
    m_Forces.clear();
    for (ParticleSystem* system : m_ParticleSystems) {
        system->Shutdown();
        system->Destroy();
    }
    m_ParticleSystems.clear();
}

Force* ParticleSystemManager::CreateForce(uint32_t classID)
{
    // The type check guards the static_cast below: a class ID of another resource type gives null
    // instead of an object treated as the wrong class.
    if (ResourceParameterizedFactory::GetResourceType(classID) != ResourceTypeForce)
        return nullptr;
    auto* force = static_cast<Force*>(ResourceParameterizedFactory::Create(classID));
    if (!force)
        return nullptr;
    force->Initialize();
    m_Forces.push_back(force);
    return force;
}

ParticleSystem* ParticleSystemManager::CreateParticleSystem(uint32_t classID)
{
    if (ResourceParameterizedFactory::GetResourceType(classID) != ResourceTypeParticleSystem)
        return nullptr;
    auto* system = static_cast<ParticleSystem*>(ResourceParameterizedFactory::Create(classID));
    if (!system)
        return nullptr;
    // Without a renderer factory the system is still created, with a null renderer. Unlike
    // CreateForce, this does not call Initialize; InitializeAllParticleSystems does that for the
    // whole list.
    const RendererTypeID type = system->GetNeededRendererType();
    system->SetRenderer(RendererFactory::Exists() ? RendererFactory::GetInstance().CreateRenderer(type) : nullptr);
    m_ParticleSystems.push_back(system);
    return system;
}

void ParticleSystemManager::DestroyForce(Force* force)
{
    // The pointer is looked up before it is dereferenced, so null or a force not in the list is
    // ignored.
    const auto found = std::find(m_Forces.begin(), m_Forces.end(), force);
    if (found == m_Forces.end())
        return;
    force->Shutdown();
    force->Destroy();
    m_Forces.erase(found);
}

void ParticleSystemManager::DestroyParticleSystem(ParticleSystem* system)
{
    const auto found = std::find(m_ParticleSystems.begin(), m_ParticleSystems.end(), system);
    if (found == m_ParticleSystems.end())
        return;
    system->Shutdown();
    system->Destroy();
    m_ParticleSystems.erase(found);
}

bool ParticleSystemManager::ApplyForce(Force* force, ParticleSystem* system)
{
    return force->ApplyToParticleSystem(system);
}

void ParticleSystemManager::RemoveForce(Force* force, ParticleSystem* system)
{
    force->RemoveFromParticleSystem(system);
}

void ParticleSystemManager::UpdateAllForces(float dt)
{
    for (Force* force : m_Forces)
        force->Update(dt);
}

void ParticleSystemManager::UpdateAllParticleSystems(float dt)
{
    for (ParticleSystem* system : m_ParticleSystems)
        system->Update(dt);
}

void ParticleSystemManager::UpdateAll(float dt)
{
    // Forces advance first, so the systems update against forces already moved on by the same dt.
    UpdateAllForces(dt);
    UpdateAllParticleSystems(dt);
}

void ParticleSystemManager::StartAllForces()
{
    for (Force* force : m_Forces)
        force->Start();
}

void ParticleSystemManager::StopAllForces()
{
    for (Force* force : m_Forces)
        force->Stop();
}

void ParticleSystemManager::StartAllParticleSystems()
{
    for (ParticleSystem* system : m_ParticleSystems)
        system->Start();
}

void ParticleSystemManager::StopAllParticleSystems()
{
    for (ParticleSystem* system : m_ParticleSystems)
        system->Stop();
}

void ParticleSystemManager::InitializeAllParticleSystems()
{
    for (ParticleSystem* system : m_ParticleSystems)
        system->Initialize();
}

} // namespace selk
