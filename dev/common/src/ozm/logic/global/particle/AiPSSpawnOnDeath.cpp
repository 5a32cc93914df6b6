/*
 * Emits a burst where a particle of a watched system dies, and starts a command block at each
 * death if one is set. Serialize reads an entry, asks its source for death signals and clones the
 * spawn system; the clones are then handed to the logic. Nothing reacts to deaths until Start
 * connects the signal, which OnActivate does for the whole list and the plane class's Activate
 * does for one given source.
 */
#include <ozm_ai_global/AiPSSpawnOnDeath.h>

#include <ozm_ai_global/ParticleClonePool.h>

#include <ozm_ai_global/CloneNumber.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/Warning.h>

#include <ozm_tavik/NevraNodeResource.h>

#include <base/Matrix44.h>

#include <cstdio>
#include <cstring>

namespace ai {

AiPSSpawnOnDeath::SourcePS::SourcePS() : m_clones(std::make_unique<ParticleClonePool>()) {}
AiPSSpawnOnDeath::SourcePS::SourcePS(SourcePS&&) noexcept = default;
AiPSSpawnOnDeath::SourcePS& AiPSSpawnOnDeath::SourcePS::operator=(SourcePS&&) noexcept = default;
AiPSSpawnOnDeath::SourcePS::~SourcePS() = default;

void AiPSSpawnOnDeath::SourcePS::Serialize(InitStruct& init)
{
    init.ReadMember("m_psSource", m_psSource, ResPtr("shared.ps_dusty"));
    init.ReadMember("m_commandBlock", m_commandBlock, ResPtr("NULL"));
    init.ReadMember("m_psSpawn", m_psSpawn, ResPtr("NULL"));
    init.ReadMember("m_nbrOfClones", m_nbrOfClones, 1u);
    init.ReadMember("m_cloneSrcBlendMode", m_cloneSrcBlendMode, 5u);
    init.ReadMember("m_cloneDestBlendMode", m_cloneDestBlendMode, 6u);

    // Requested at load, ahead of Start, which connects to the signal asked for here.
    ParticleSystemSetNeedDeathSignal(m_psSource, true);
    // Without a spawn system there is nothing to clone nor to follow: the
    // deaths still start the command block.
    if (!m_psSpawn.Exist()) {
        // NULL is the default and means that no burst is wanted, so only another name that finds
        // nothing is reported.
        if (std::strcmp(m_psSpawn.GetName(), "NULL") != 0)
            AI_WARNING("AiPSSpawnOnDeath: spawn system %s not found, no burst", m_psSpawn.GetName());
        m_clones->Restart();
        return;
    }
    m_registry.ConnectWith<detail::Guarded<tavik::NevraNodeResource::LayerIndexSignal::Descriptor, SourcePS>>(
        NevraNodeGetSignalChangeLayerIndex(m_psSpawn), this, &SourcePS::OnLayerChanged, 0);
    // One number serves all clones of this entry and keeps their names apart from those of another
    // entry with the same spawn system. It is printed in hexadecimal: number 26, spawn fx and j 0
    // give 1a_clone_fx0.
    const uint32_t number = NextCloneNumber();
    const oxa::BasicString spawn(m_psSpawn.GetShortName());
    m_clones->Make(m_psSpawn, m_nbrOfClones, [&](uint32_t j) {
        char text[320];
        std::snprintf(text, sizeof text, "%x_clone_%s%u", number, spawn.c_str(), j);
        return oxa::BasicString(text);
    });
}

void AiPSSpawnOnDeath::SourcePS::Start()
{
    ParticleSystemStart(m_psSource);
    m_registry.ConnectWith<detail::Guarded<selk::IDeathList::DeathSignal::Descriptor, SourcePS>>(
        GetSignalDeathOfParticle(m_psSource), this, &SourcePS::OnDeath, 0);
    m_clones->Restart();
}

void AiPSSpawnOnDeath::SourcePS::OnDeath(uint32_t, const oxa::Vector3& position)
{
    if (m_commandBlock.Exist())
        CommandBlockStart(m_commandBlock);
    if (!m_psSpawn.Exist())
        return;
    // The pool size limits how many bursts overlap. With the default single clone, a death that
    // comes while the last burst still has particles starts the command block but gets no burst.
    ParticleClonePool::Clone* const clone = m_clones->TakeIdle();
    if (!clone)
        return;
    ParticleSystemStart(clone->system);
    GeometrySetBlendMode(clone->system, static_cast<int32_t>(m_cloneSrcBlendMode),
                         static_cast<int32_t>(m_cloneDestBlendMode));
    // Only the position moves: the emitter keeps its orientation.
    oxa::Matrix44 place;
    // The current matrix is read first so that only its translation cells, 3, 7 and 11, are
    // replaced; writing a fresh matrix would lose the orientation.
    PSPositionalGetGlobalMatrix(clone->emitter, place);
    place.m[3] = position.x;
    place.m[7] = position.y;
    place.m[11] = position.z;
    PSPositionalSetGlobalMatrix(clone->emitter, place);
    ParticleSystemEmit(clone->system, ParticleSystemGetMaxPartCount(clone->system));
}

// Passes a layer change of the spawn system on to the pooled clones, so that bursts stay on the
// same layer as the system they copy.
void AiPSSpawnOnDeath::SourcePS::OnLayerChanged(tavik::Resource*, uint32_t layer)
{
    for (ParticleClonePool::Clone& clone : m_clones->Clones())
        NevraNodeSetLayerIndex(clone.system, layer);
}

Ai* AiPSSpawnOnDeath::Create() { return CreateLogic<AiPSSpawnOnDeath>(); }

void AiPSSpawnOnDeath::OnLoadInitStruct(InitStruct& init)
{
    init.ReadList("m_particle", m_particle);
    for (SourcePS& element : m_particle)
        element.m_clones->HandOver(*this, [this](ResPtr& clone) { AddResource(clone); });
}

void AiPSSpawnOnDeath::OnActivate()
{
    for (SourcePS& element : m_particle)
        element.Start();
}

Ai* AiPSSpawnOnDeathPlane::Create() { return CreateLogic<AiPSSpawnOnDeathPlane>(); }

// A null source is ignored.
void AiPSSpawnOnDeathPlane::Activate(SourcePS* source)
{
    if (source)
        source->Start();
}

} // namespace ai
