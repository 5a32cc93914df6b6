/*
 * Fires a burst of particles ahead of the viewer when a hotspot is clicked. Loading reads each
 * entry and fills its pool with clones of the configured particle system, then passes those clones
 * to the logic as resources. Activation connects the click of each existing hotspot to its entry,
 * and a click takes an idle clone, places its emitter along the look-at vector and emits once.
 */
#include <ozm_ai_global/AiInteractiveParticles.h>

#include <ozm_ai_global/ParticleClonePool.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/GeometryResource.h>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace ai {

AiInteractiveParticles::hotspotParticle::hotspotParticle() : m_clones(std::make_unique<ParticleClonePool>()) {}
AiInteractiveParticles::hotspotParticle::hotspotParticle(hotspotParticle&&) noexcept = default;
AiInteractiveParticles::hotspotParticle& AiInteractiveParticles::hotspotParticle::operator=(
    hotspotParticle&&) noexcept = default;
AiInteractiveParticles::hotspotParticle::~hotspotParticle() = default;

void AiInteractiveParticles::hotspotParticle::Serialize(InitStruct& init)
{
    init.ReadMember("m_particleSystem", m_particleSystem, ResPtr("shared.ps_dusty"));
    init.ReadMember("m_nbrOfClones", m_nbrOfClones, 5u);
    init.ReadMember("m_hotspot", m_hotspot, ResPtr("NULL"));
    // Built only after all three members are read, because the pool needs the system and the
    // count, and the clone names carry the hotspot's short name: hotspot door gives clone_door0,
    // clone_door1 and so on.
    if (m_particleSystem.Exist()) {
        const oxa::BasicString hotspot(m_hotspot.GetShortName());
        m_clones->Make(m_particleSystem, m_nbrOfClones, [&](uint32_t j) {
            char text[320];
            std::snprintf(text, sizeof text, "clone_%s%u", hotspot.c_str(), j);
            return oxa::BasicString(text);
        });
        m_burstSize = ParticleSystemGetMaxPartCount(m_particleSystem);
    }
    m_clones->Restart();
}

void AiInteractiveParticles::hotspotParticle::OnClick(tavik::Resource*, bool& handled, bool&)
{
    // Set before a clone is sought, so a click that finds each clone still busy counts as handled
    // although nothing bursts.
    handled = true;
    // An empty pool (no system, or no clone asked for) bursts nothing.
    ParticleClonePool::Clone* const clone = m_clones->TakeIdle();
    if (!clone)
        return;
    ParticleSystemStart(clone->system);
    PSPositionalSetGlobalMatrix(clone->emitter, PlacementMatrix(CursorGetLookAtVector()));
    ParticleSystemEmit(clone->system, m_burstSize);
}

Ai* AiInteractiveParticles::Create() { return CreateLogic<AiInteractiveParticles>(); }

void AiInteractiveParticles::OnLoadInitStruct(InitStruct& init)
{
    init.ReadList("m_particle", m_particle);
    for (hotspotParticle& element : m_particle)
        element.m_clones->HandOver(*this, [this](ResPtr& clone) { AddResource(clone); });
}

void AiInteractiveParticles::OnActivate()
{
    for (hotspotParticle& element : m_particle) {
        if (!element.m_hotspot.Exist())
            continue;
        // The connection keeps the address of the element, so the list must not move its elements
        // while it is connected.
        element.m_registry.ConnectWith<detail::Guarded<tavik::GeometryResource::ClickSignal::Descriptor, hotspotParticle>>(
            GeometryGetSignalCursorClick(element.m_hotspot), &element, &hotspotParticle::OnClick, 2);
    }
}

// Turns the emitter's Y axis back towards the viewer and puts it kDistance along the view. For
// lookAt (0, 0, -1), w is (0, 0, 1), the axis is (1, 0, 0), c is 0 and the angle is a quarter
// turn.
oxa::Matrix44 AiInteractiveParticles::PlacementMatrix(const oxa::Vector3& lookAt)
{
    // A null direction has no "in front": the burst stays at the origin.
    if (lookAt.GetSquareLength() == 0.0f)
        return oxa::Matrix44::Identity;
    oxa::Vector3 v = lookAt;
    v.Normalize();
    const oxa::Vector3 w = -v;
    const oxa::Vector3 up(0.0f, 1.0f, 0.0f);
    oxa::Vector3 axis = oxa::CrossProduct(up, w);
    oxa::Matrix44 rotation = oxa::Matrix44::Identity;
    // The cross product vanishes when the view is vertical, and normalizing it would then give no
    // usable axis.
    if (axis.GetSquareLength() > 0.0f) {
        axis.Normalize();
        const float c = w.Dot(up);
        // Rounding can carry the dot product slightly past 1 or -1, where acos returns NaN.
        const float angle = c >= 1.0f ? 0.0f : c <= -1.0f ? std::numbers::pi_v<float> : std::acos(c);
        rotation.SetRotationAxis(axis, angle);
    } else if (w.y < 0.0f) {
        // Looking straight up, Y is turned onto −Y by any half turn about a
        // horizontal axis; looking straight down it is already w.
        rotation.SetRotationX(std::numbers::pi_v<float>);
    }
    oxa::Matrix44 translation;
    translation.SetTranslation(v * kDistance);
    // The rotation applies first, about the origin; the other order would swing the offset round
    // as well.
    return translation * rotation;
}

} // namespace ai
