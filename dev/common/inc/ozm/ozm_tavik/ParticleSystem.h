#pragma once

#include <ozm_tavik/ParticleSystemBase.h>

#include <selk_partsyslib/PSGenericGeometry.h>
#include <selk_partsyslib/PSGenericSprite.h>

namespace tavik {

// A particle-system resource of one concrete effects-engine system class:
// the generic sprite or the generic geometry system. The effects engine's
// manager owns the system; the resource hands it back at deactivation and
// at destruction.
template <class T>
class ParticleSystem final : public ParticleSystemBase {
public:
    static const ozm_base::Class ms_class;

    ParticleSystem() = default;
    // Takes over `system`, created by the effects engine's manager.
    explicit ParticleSystem(T* system) : m_System(system) {}
    ~ParticleSystem() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    void Deactivate() override;

    ParticleSystemBase* Clone(const char* name) override;
    selk::ParticleSystem* GetSelkBaseParticleSystem() const override { return m_System; }
    void Initialize() override;
    void LoadState(const char* name) override { ApplyState(name); }
    void SaveState(const char* path) override;

    T* GetSelkParticleSystem() const { return m_System; }
    // Takes over a configured system and gives the resource its children.
    void Adopt(T* system, const char* name);

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

private:
    void DestroySystem();

    T* m_System = nullptr;
};

using SpriteParticleSystem = ParticleSystem<selk_partsyslib::PSGenericSprite>;
using GeometryParticleSystem = ParticleSystem<selk_partsyslib::PSGenericGeometry>;

template <>
const ozm_base::Class ParticleSystem<selk_partsyslib::PSGenericSprite>::ms_class;
template <>
const ozm_base::Class ParticleSystem<selk_partsyslib::PSGenericGeometry>::ms_class;
extern template class ParticleSystem<selk_partsyslib::PSGenericSprite>;
extern template class ParticleSystem<selk_partsyslib::PSGenericGeometry>;

} // namespace tavik
