/*
 * Fills the particles of a geometry renderer with the clones of a multi-geometry, keeps them
 * turned by spherical billboarding and hangs a grain under a node when one is picked. Activation
 * starts the system, gives each clone its renderer slot and sets its texture turning, then
 * connects the frame and pick signals. The pick handler moves the last clone under the node that
 * came with the signal and copies the picked grain's texture matrix to it, so both show the same
 * turn. Clones are found by index, and the particle index is used as the clone index throughout.
 */
#include <ozm_ai_tavik/AiPollen.h>

#include <ozm_ai_tavik/AiPickParticle.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Billboarding.h>
#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/PixelEffect.h>

#include <nevra/Node.h>

#include <base/Matrix44.h>

#include <algorithm>

namespace ai {

namespace {
constexpr uint32_t kPollenFrameLevel = 9;
constexpr float kCentre = 0.5f;
} // namespace

Ai* AiPollen::Create() { return CreateLogic<AiPollen>(); }

AiPollen::AiPollen() = default;

AiPollen::~AiPollen() = default;

void AiPollen::OnLoadInitStruct(InitStruct& init)
{
    const oxa::BasicString none("");
    oxa::BasicString name;
    // Resources are read as names and then assigned to their handles. Each call overwrites the
    // shared name, so it must be copied into the member before the next read.
    const auto handle = [&](const char* key, ResPtr& member) {
        init.ReadMember(key, name, none);
        member = name;
    };
    handle("m_particleSystem", m_particleSystem);
    handle("m_renderer", m_renderer);
    handle("m_multiGeometry", m_multiGeometry);
    init.ReadMember("m_pollenMaterial", m_pollenMaterial, none);
    init.ReadMember("m_minRotateSpeed", m_minRotateSpeed, 1.0f);
    init.ReadMember("m_maxRotateSpeed", m_maxRotateSpeed, 1.0f);
    handle("m_aiPickParticle", m_aiPickParticle);
}

// Looks the material up by name below the given clone. The result starts as the "NULL" handle and
// stays so when there is no such child, so callers test Exist() before they touch the texture.
ResPtr AiPollen::CloneMaterial(ResPtr& clone) const
{
    ResPtr material("NULL");
    if (clone.HasChild(m_pollenMaterial.c_str()))
        clone.Child(material, m_pollenMaterial.c_str());
    return material;
}

void AiPollen::OnActivate()
{
    if (m_particleSystem.Exist()) {
        ParticleSystemStart(m_particleSystem);
        if (m_multiGeometry.Exist() && m_renderer.Exist()) {
            // The smaller count keeps i valid on both sides: 20 particles and 12 clones fill slots
            // 0 to 11.
            const uint32_t count = std::min(ParticleSystemGetMaxPartCount(m_particleSystem),
                                            MultiGeometryGetNbrOfClones(m_multiGeometry));
            for (uint32_t i = 0; i < count; ++i) {
                ResPtr clone(MultiGeometryGetClones(m_multiGeometry, i));
                NevraNodeDetach(clone);
                PSRendererGeometrySetGeometry(m_renderer, i, clone);
                // Seeded again for every clone: the grains of one activation
                // all turn alike.
                m_random.Randomize(EngineGetCurrentFrameNumber());
                ResPtr material = CloneMaterial(clone);
                const float sign = m_random.Random(0.0f, 1.0f) > 0.5f ? -1.0f : 1.0f;
                // Start angle and speed are drawn before the material is tested, so a clone
                // without one still keeps its renderer slot and only goes without the turning.
                const float angle = m_random.Random(0.0f, 360.0f);
                // The sign goes on both limits, so the range never spans the two directions:
                // limits 2 and 5 give a speed between 2 and 5 or between -2 and -5.
                const float speed = m_random.Random(sign * m_minRotateSpeed, sign * m_maxRotateSpeed);
                if (!material.Exist())
                    continue;
                PfxUvRotate(material, 0, angle, kCentre, kCentre);
                PfxSetUvRotateSpeed(material, 0, speed, kCentre, kCentre);
            }
        }
    }
    Connect(EngineGetSignalDoFrame(), this, &AiPollen::OnDoFrame, kPollenFrameLevel);
    if (!m_aiPickParticle.Exist())
        return;
    // Another class under that name has no signal to listen to.
    auto* pick = dynamic_cast<AiPickParticle*>(Ai::GetAiInstance(m_aiPickParticle));
    if (!pick) {
        ConsolePrint("AiPollen '%s': '%s' is no AiPickParticle\n", GetShortName(), m_aiPickParticle.GetName());
        return;
    }
    Connect(pick->GetSignalParticlePicked(), this, &AiPollen::OnParticlePicked, 0);
}

void AiPollen::OnDesactivate() { DisableConnection(EngineGetSignalDoFrame(), this, &AiPollen::OnDoFrame); }

void AiPollen::OnDoFrame(uint32_t, uint32_t) { Billboarding(); }

void AiPollen::Billboarding()
{
    if (!m_particleSystem.Exist() || !m_renderer.Exist())
        return;
    // This is the greatest particle count, not the living one, so slots without a node or with an
    // empty node are normal and are passed over.
    const uint32_t count = ParticleSystemGetMaxPartCount(m_particleSystem);
    for (uint32_t i = 0; i < count; ++i) {
        nevra::Node* particle = PSRendererGeometryGetGeometryNode(m_renderer, i);
        if (!particle || particle->GetChildrenCount() == 0)
            continue;
        nevra::Node* grain = particle->GetChild(0);
        // The father's local matrix goes along because the grain's own matrix is relative to that
        // father.
        const nevra::Node* father = grain->GetFather();
        BillboardingSpherical(grain, father ? father->GetLocalMatrix() : nullptr);
    }
}

void AiPollen::OnParticlePicked(uint32_t index, nevra::Node* node)
{
    if (!node || !m_multiGeometry.Exist())
        return;
    const uint32_t clones = MultiGeometryGetNbrOfClones(m_multiGeometry);
    // Past this test index names an existing clone and clones - 1 cannot wrap round below 0.
    if (clones == 0 || index >= clones)
        return;
    // With 12 clones the last is number 11. If particle 11 itself is picked, both handles name the
    // same clone and the matrix is copied onto itself.
    ResPtr last(MultiGeometryGetClones(m_multiGeometry, clones - 1));
    ResPtr picked(MultiGeometryGetClones(m_multiGeometry, index));
    NevraNodeDetach(last);
    ResPtr pickedMaterial = CloneMaterial(picked);
    ResPtr lastMaterial = CloneMaterial(last);
    if (pickedMaterial.Exist() && lastMaterial.Exist()) {
        oxa::Matrix44 orientation;
        PfxGetTexCoordMatrix(pickedMaterial, 0, orientation);
        PfxSetTexCoordMatrix(lastMaterial, 0, orientation);
        // Speed 0 holds the grain at the copied orientation instead of letting it turn on.
        PfxSetUvRotateSpeed(lastMaterial, 0, 0.0f, kCentre, kCentre);
    }
    // Emptied before the attach, so the node holds just one grain however many picks came before.
    NevraNodePtrClearAllChild(node);
    GeometrySetVisibility(last, true);
    NevraNodePtrAttach(node, NevraNodeGetNode(last));
}

} // namespace ai
