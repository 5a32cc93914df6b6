/*
 * Ties a sprite or geometry particle system of the effects engine to a framework resource that
 * owns it. Adopt takes over a finished system and has child resources built around its emitter,
 * renderer and forces; Initialize later gives the emitter child its engine object. DestroySystem,
 * reached from both Deactivate and the destructor, cuts the children loose before the forces and
 * the system go back to the manager. Clone copies the engine system and its forces, then passes
 * the copy through Adopt.
 */
#include <ozm_tavik/IDynamicLayer.h>
#include <ozm_tavik/PSForce.h>
#include <ozm_tavik/PSRenderer.h>
#include <ozm_tavik/ParticleSystem.h>

#include "core/Warning.h"
#include "particles/ParticleForces.h"

#include <selk/ParticleSystemManager.h>

#include <base/Exception.h>

#include <memory>

namespace tavik {

template <>
const ozm_base::Class ParticleSystem<selk_partsyslib::PSGenericSprite>::ms_class("ParticleSystem_PSGenericSprite",
                                                                                 &ParticleSystemBase::ms_class, 0,
                                                                                 nullptr);
template <>
const ozm_base::Class ParticleSystem<selk_partsyslib::PSGenericGeometry>::ms_class("ParticleSystem_PSGenericGeometry",
                                                                                   &ParticleSystemBase::ms_class, 0,
                                                                                   nullptr);

template <class T>
ParticleSystem<T>::~ParticleSystem()
{
    DestroySystem();
}

template <class T>
void ParticleSystem<T>::Deactivate()
{
    ParticleSystemBase::Deactivate();
    DestroySystem();
}

template <class T>
void ParticleSystem<T>::DestroySystem()
{
    selk::ParticleSystemManager* manager = selk::ParticleSystemManager::GetInstance();
    // The children wrap parts of the system: none may outlive it.
    for (auto it = Begin(); it != End(); ++it) {
        Resource* child = it->second;
        if (child->IsInstanceOf(PSForceBase::GetStaticType()))
            static_cast<PSForceBase*>(child)->ReleaseForce();
        else if (child->IsInstanceOf(PSEmitterBase::GetStaticType()))
            static_cast<PSEmitter<selk::EShape>*>(child)->SetSelkEmitter(nullptr);
        else if (child->IsInstanceOf(PSRendererBase::GetStaticType()))
            static_cast<PSRendererBase*>(child)->ForgetRenderer();
    }
    // A second call ends here, which lets the destructor follow Deactivate. With a system but no
    // manager, the pointer is merely dropped.
    if (!m_System)
        return;
    if (manager) {
        // The forces are collected while the system still lives, into a vector of their own, so
        // destroying them does not disturb the walk.
        oxa::Vector<selk::Force*> forces;
        m_System->GetForceList(forces);
        for (selk::Force* force : forces)
            manager->DestroyForce(force);
        manager->DestroyParticleSystem(m_System);
    }
    m_System = nullptr;
}

template <class T>
void ParticleSystem<T>::Adopt(T* system, const char* name)
{
    // Set before the two calls below, which work on the system this object reports.
    m_System = system;
    SetName(name);
    CreateChildResources();
    ApplyLayerNodeType();
}

template <class T>
void ParticleSystem<T>::Initialize()
{
    if (!m_System)
        return;
    m_System->Initialize();
    // The child may be missing, because CreateChildResources deletes it when the holder refuses
    // it.
    if (Resource* child = FindResourceInHolder("emitter"); child && child->IsInstanceOf(PSEmitterBase::GetStaticType()))
        static_cast<PSEmitter<selk::EShape>*>(child)->SetSelkEmitter(m_System->GetEmitter());
}

template <class T>
void ParticleSystem<T>::SaveState(const char* path)
{
    if (!m_System || !m_System->IsInitialized() || !path)
        return;
    try {
        m_System->SaveSystemState(path);
    } catch (const oxa::Exception& error) {
        TAVIK_WARNING("The particle system \"%s\" cannot save its state to \"%s\": %s", GetName(), path,
                      error.GetReason());
    }
}

template <class T>
ParticleSystemBase* ParticleSystem<T>::Clone(const char* name)
{
    selk::ParticleSystemManager* manager = selk::ParticleSystemManager::GetInstance();
    if (!m_System || !manager)
        return nullptr;
    T* copy = static_cast<T*>(manager->CreateParticleSystem(T::ClassID));
    if (!copy)
        return nullptr;
    copy->OnClone(m_System);
    // The dynamic layers are the framework's channel, which the effects
    // engine's clone does not know of.
    if (m_System->template GetInterface<IDynamicLayer>()) {
        if (IDynamicLayer* layers = IDynamicLayer::Ensure(*copy))
            layers->ClearData();
    }
    // Each force needs its own copy: DestroySystem destroys whatever is on its system's list, so a
    // force shared by two systems would be destroyed twice.
    oxa::Vector<selk::Force*> forces;
    m_System->GetForceList(forces);
    for (const selk::Force* force : forces)
        if (selk::Force* forceCopy = force ? CloneForce(*force, *manager) : nullptr)
            manager->ApplyForce(forceCopy, copy);

    auto clone = std::make_unique<ParticleSystem<T>>();
    clone->SetLayerNodeType(GetLayerNodeType());
    clone->Adopt(copy, name);
    // Adopt has just set the type from the renderer's kind; this puts the source's own type back.
    clone->SetLayerNodeType(GetLayerNodeType());
    clone->Visible(IsVisible());
    return clone.release();
}

// The member definitions are visible in this source file alone, so other code can link against
// these two instantiations only.
template class ParticleSystem<selk_partsyslib::PSGenericSprite>;
template class ParticleSystem<selk_partsyslib::PSGenericGeometry>;

} // namespace tavik
