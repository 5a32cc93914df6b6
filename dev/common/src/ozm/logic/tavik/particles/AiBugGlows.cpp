/*
 * Takes a glow node out of each actor of a multi-actor, shows it as a volumetric light and places
 * it every frame just in front of that actor's target node. Activation builds one entry per actor,
 * in actor order, and the frame handler uses the entry's index to find the actor again. The
 * particle system, if there is one, decides how many glows show and in which layer they hang. When
 * the condition variable turns the object off, activation stops before it builds or connects
 * anything.
 */
#include <ozm_ai_tavik/AiBugGlows.h>

#include "../scene/NodeDrawable.h"

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Warning.h>

#include <nevra/Node.h>
#include <nevra/NodeVisitorFindNode.h>
#include <nevra/NodeVisitorRefresh.h>
#include <orvo/RenderTask.h>

#include <base/Matrix44.h>
#include <base/Vector3.h>

namespace ai {

namespace {
constexpr float kHalfPi = 1.5707964f;

nevra::Node* FindNode(nevra::Node& root, const oxa::BasicString& name)
{
    nevra::NodeVisitorFindNode find(name.c_str(), 0);
    root.Accept(&find);
    return find.GetNode();
}

void SetGlowVisible(const nevra::Node* glow, bool visible)
{
    if (orvo::RenderTask* task = detail::FirstRenderTask(glow))
        task->SetVisible(visible);
}

void Detach(nevra::Node& node)
{
    if (nevra::Node* father = node.GetFather())
        father->RemoveChild(&node);
}
} // namespace

const ozm_base::Class AiBugGlows::ms_class("AiBugGlows", Ai::GetStaticType(), 0, nullptr);

Ai* AiBugGlows::Create() { return CreateLogic<AiBugGlows>(); }

AiBugGlows::~AiBugGlows() = default;

void AiBugGlows::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_multiActor", m_multiActor, ResPtr("NULL"));
    init.ReadMember("m_glowNodeName", m_glowNodeName, oxa::BasicString("NULL"));
    init.ReadMember("m_targetNodeName", m_targetNodeName, oxa::BasicString("NULL"));
    init.ReadMember("m_glowSize", m_glowSize, 1.0f);
    init.ReadMember("m_glowDistanceFromTarget", m_glowDistanceFromTarget, 0.01f);
    init.ReadMember("m_condition", m_condition, ResPtr("NULL"));
    init.ReadMember("m_particleSystem", m_particleSystem, ResPtr("NULL"));
}

// The actor count is asked for anew on each call, so an index that has gone out of range gives
// null instead of a stale node.
nevra::Node* AiBugGlows::CloneNode(uint32_t index) const
{
    tavik::Resource* clone = index < AnimGetNbrOfActors(m_multiActor) ? AnimGetActor(m_multiActor, index) : nullptr;
    return clone ? NevraNodeGetNode(ResPtr(clone)) : nullptr;
}

void AiBugGlows::OnActivate()
{
    // Without a condition m_enabled keeps the value it already has.
    if (m_condition.Exist())
        VariableGetValue(m_condition, m_enabled);
    if (!m_enabled)
        return;
    m_layerIndex = m_particleSystem.Exist() ? NevraNodeGetLayerIndex(m_particleSystem) : 0;
    m_bugCount = AnimGetNbrOfActors(m_multiActor);
    for (uint32_t i = 0; i < m_bugCount; ++i) {
        GlowEntry entry;
        if (nevra::Node* clone = CloneNode(i)) {
            nevra::Node* glow = FindNode(*clone, m_glowNodeName);
            SetGlowVisible(glow, false);
            nevra::Node* target = FindNode(*clone, m_targetNodeName);
            if (glow && target) {
                // Both nodes must be found before the entry counts: a null m_glow marks an actor
                // without a glow, and the later loops skip it.
                entry.m_glow = glow;
                entry.m_target = target;
                Detach(*glow);
                GeometrySetNodeAsVolumetricLight(glow, m_layerIndex);
            } else {
                AI_WARNING("AiBugGlows: clone %u of \"%s\" has no node \"%s\" or \"%s\" and gets no glow", i,
                                  m_multiActor.GetName(), m_glowNodeName.c_str(), m_targetNodeName.c_str());
            }
        }
        // Added even when empty, so that entry i always belongs to actor i. Skipping actor 1 of 3
        // would pair the glow of actor 2 with the wrong clone.
        m_glows.push_back(entry);
    }
    // Places the glows at once, so they do not wait for the first frame signal.
    UpdateMatrices();
    Connect(EngineGetSignalDoFrame(), this, &AiBugGlows::OnDoFrame, 9);
}

void AiBugGlows::OnDesactivate()
{
    if (!m_enabled)
        return;
    for (GlowEntry& entry : m_glows)
        if (entry.m_glow)
            Detach(*entry.m_glow);
    // With the list empty, UpdateMatrices returns before it asks for the camera.
    m_glows.clear();
}

void AiBugGlows::SetLayerIndex(uint32_t layer)
{
    m_layerIndex = layer;
    for (GlowEntry& entry : m_glows) {
        if (!entry.m_glow)
            continue;
        // Off the old layer first, then set up as a light in the new one.
        Detach(*entry.m_glow);
        GeometrySetNodeAsVolumetricLight(entry.m_glow.Get(), layer);
    }
}

void AiBugGlows::OnDoFrame(uint32_t, uint32_t)
{
    UpdateMatrices();
    if (m_particleSystem.Exist()) {
        const uint32_t layer = NevraNodeGetLayerIndex(m_particleSystem);
        // The layer is compared first, so the glows are only rehung in a frame where the system
        // has really changed layers.
        if (layer != m_layerIndex)
            SetLayerIndex(layer);
    }
}

void AiBugGlows::UpdateMatrices()
{
    if (m_glows.empty())
        return;
    const oxa::Matrix44 camera = CameraGetTransformationMatrix();
    // Living particles are taken to fill the first indices: with 10 actors and 4 particles, glows
    // 0 to 3 show and 4 to 9 are hidden. Without a system the count from activation shows them
    // all.
    const uint32_t shown = m_particleSystem.Exist() ? ParticleSystemGetCurPartCount(m_particleSystem) : m_bugCount;
    for (uint32_t i = 0; i < m_glows.size(); ++i) {
        const GlowEntry& entry = m_glows[i];
        if (!entry.m_glow)
            continue;
        nevra::Node* clone = CloneNode(i);
        nevra::Node* father = clone ? clone->GetFather() : nullptr;
        // A clone that hangs nowhere has no current place, so its glow is hidden even when its
        // index is below the count.
        const bool visible = i < shown && father;
        SetGlowVisible(entry.m_glow.Get(), visible);
        if (!visible)
            continue;
        // Refreshed from the father down before the read, since the target's global matrix could
        // otherwise still hold an older place.
        nevra::NodeVisitorRefresh refresh;
        father->Accept(&refresh);
        oxa::Vector3 target;
        entry.m_target->GetGlobalMatrix44()->GetTranslation(target);

        oxa::Matrix44 scale;
        scale.SetScale(oxa::Vector3(m_glowSize, m_glowSize, m_glowSize));
        oxa::Matrix44 facing;
        facing.SetRotationX(kHalfPi);
        // Pulled towards the origin along the ray through the target; a
        // target at the origin has no ray and keeps its glow on it.
        const float distance = target.GetLength();
        // With the target at (0,0,5) and a distance of 0.5 the factor is 4.5 / 5 = 0.9, which puts
        // the glow at (0,0,4.5).
        const oxa::Vector3 position =
            distance > 0.0f ? target * ((distance - m_glowDistanceFromTarget) / distance) : target;
        oxa::Matrix44 place;
        place.SetTranslation(position);
        // The glow no longer hangs under its clone, so its local matrix has to carry the whole
        // place, the camera's orientation and the size.
        entry.m_glow->SetLocalMatrix(place * camera * facing * scale);
    }
}

} // namespace ai
