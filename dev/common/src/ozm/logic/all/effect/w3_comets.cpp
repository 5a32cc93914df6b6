#include <ozm_ai_all/w3_comets.h>

#include "../core/Vectors.h"

#include <ozm_ai_global/CloneNumber.h>

#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/TimerTicks.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/PixelEffect.h>
#include <ozm_aisdk/Warning.h>

#include <ozm_tavik/NodeVisitorFindNodeFromPath.h>
#include <ozm_tavik/ParticleSystemBase.h>
#include <ozm_tavik/Resource.h>

#include <selk/ParticleDataInterface.h>
#include <selk/ParticleSystem.h>

#include <nevra/Node.h>

#include <base/MathUtil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ai {

namespace {

// The comets turn after the timers of the same frame.
constexpr uint32_t kCometFrameLevel = 5;
constexpr uint32_t kPositionChannel = 0x41A00B40;
constexpr uint32_t kVelocityChannel = 0x41A00B43;
constexpr size_t kLongestCloneName = 255;
// A pool count from the init file beyond any scene's needs is taken for a
// corrupt file rather than made (each clone is a whole particle system).
constexpr uint32_t kMostClones = 1024;

using Channel = selk::ParticleDataInterface<oxa::Vector3>;

// The effects-engine system behind a comet handle, null for a resource that
// holds none (deactivated); another class raises the handle's cast error.
selk::ParticleSystem* EngineSystem(ResPtr& handle)
{
    return handle.Cast<tavik::ParticleSystemBase>()->GetSelkBaseParticleSystem();
}

// A channel of one vector a particle, or null.
Channel* VectorChannel(selk::ParticleSystem& system, uint32_t id)
{
    return dynamic_cast<Channel*>(system.GetInterface(id));
}

} // namespace

void w3_comets::CometControl::Serialize(InitStruct& init)
{
    init.ReadMember("m_particleSystem", m_particleSystem, ResPtr("NULL"));
    init.ReadMember("m_multiGeometry", m_multiGeometry, ResPtr("NULL"));
    init.ReadMember("m_nodeToTargetName", m_nodeToTargetName, oxa::BasicString("dummy"));
    init.ReadMember("m_fireMaterial", m_fireMaterial, oxa::BasicString("comet_fire"));
    init.ReadMember("m_glowMaterial", m_glowMaterial, oxa::BasicString("comet_glow"));
    init.ReadMember("m_scrollFireU", m_scrollFireU, -4.0f);
    init.ReadMember("m_scrollFireV", m_scrollFireV, 0.0f);
    init.ReadMember("m_scrollGlowU", m_scrollGlowU, -2.0f);
    init.ReadMember("m_scrollGlowV", m_scrollGlowV, 2.0f);
    init.ReadMember("m_intervalMin", m_intervalMin, 4.0f);
    init.ReadMember("m_intervalMax", m_intervalMax, 5.0f);
}

w3_comets::~w3_comets() = default;

void w3_comets::OnLoadInitStruct(InitStruct& init)
{
    init.ReadList("comet_controls", m_cometControls);
    init.ReadMember("m_psSpawn", m_psSpawn, ResPtr("NULL"));
    init.ReadMember("m_nbrOfClones", m_nbrOfClones, 1u);
    MakeClones();
}

void w3_comets::MakeClones()
{
    // Without the system no impact is ever shown.
    if (!m_psSpawn.Exist())
        return;
    uint32_t count = m_nbrOfClones;
    if (count > kMostClones) {
        AI_WARNING("w3_comets: %u impact clones asked, more than %u; %u are made", count, kMostClones, kMostClones);
        count = kMostClones;
    }
    // One number for the whole pool: the names of two comet nodes loaded
    // together never clash. A name too long to keep is empty.
    const uint32_t number = NextCloneNumber();
    const oxa::BasicString spawn(m_psSpawn.GetShortName());
    const auto name = [&](uint32_t i) {
        char text[kLongestCloneName + 1];
        const int length = std::snprintf(text, sizeof text, "%xclone_%s%u", number, spawn.c_str(), i);
        return length < 0 || static_cast<size_t>(length) > kLongestCloneName ? oxa::BasicString()
                                                                              : oxa::BasicString(text);
    };
    uint32_t named = 0;
    while (named < count && !name(named).empty())
        ++named;
    if (named < count)
        AI_WARNING("w3_comets: the clone names of %s are longer than %u characters; no impact is shown",
                   m_psSpawn.GetName(), static_cast<uint32_t>(kLongestCloneName));
    m_impacts.Make(m_psSpawn, named, name, ParticleClonePool::Management::AsCloned);
    m_impacts.HandOver(*this, [this](ResPtr& clone) { AddResource(clone); });
}

void w3_comets::OnActivate()
{
    for (CometControl& control : m_cometControls)
        control.Activate(*this);
    m_impacts.Restart();
}

void w3_comets::OnDesactivate()
{
    // Comets in flight go on being turned; no new one is emitted.
    for (CometControl& control : m_cometControls)
        control.Deactivate();
}

uint32_t w3_comets::CometControl::DrawPeriod()
{
    return TimerTicks(static_cast<double>(DrawRange(m_random, m_intervalMin, m_intervalMax)) * 1000.0);
}

void w3_comets::CometControl::Activate(w3_comets& owner)
{
    m_timer = std::make_unique<Timer>(1000, false, Timer::TIMER_TYPE_CONTEXT);
    m_owner = &owner;
    m_particleSystem.Child(m_renderer, "renderer");

    // Running, so that the comets fly, without the system's own management:
    // particles appear only when the timer emits them.
    ParticleSystemStart(m_particleSystem);
    ParticleSystemEnableManagement(m_particleSystem, false);

    const uint32_t clones = MultiGeometryGetNbrOfClones(m_multiGeometry);
    const uint32_t meshes = std::min(clones, ParticleSystemGetMaxPartCount(m_particleSystem));
    for (uint32_t i = 0; i < meshes; ++i) {
        ResPtr clone(MultiGeometryGetClones(m_multiGeometry, i));
        NevraNodeDetach(clone);
        PSRendererGeometrySetGeometry(m_renderer, i, clone);
        ResPtr fire;
        clone.Child(fire, m_fireMaterial.c_str());
        PfxSetUvScrollSpeed(fire, 0, m_scrollFireU, m_scrollFireV);
        ResPtr glow;
        clone.Child(glow, m_glowMaterial.c_str());
        PfxSetUvScrollSpeed(glow, 1, m_scrollGlowU, m_scrollGlowV);
    }
    for (uint32_t i = 0; i < clones; ++i) {
        ResPtr clone(MultiGeometryGetClones(m_multiGeometry, i));
        GeometryEnable(clone, false);
    }
    GeometrySetAsVolumetricLight(m_particleSystem);

    m_random.Randomize(EngineGetCurrentFrameNumber());
    m_timer->SetTick(DrawPeriod());
    m_timer->Start();

    owner.Connect(EngineGetSignalDoFrame(), this, &CometControl::OnDoFrame, kCometFrameLevel);
    owner.Connect(GetSignalParticleOnPlane(m_particleSystem), this, &CometControl::OnParticleOnPlane, 0);
    owner.Connect(*m_timer, this, &CometControl::OnTimer, 0);
}

void w3_comets::CometControl::OnTimer(Timer& timer)
{
    timer.Stop();
    timer.Reset();
    timer.SetTick(DrawPeriod());
    timer.Start();
    ParticleSystemEmit(m_particleSystem, 1);
}

bool w3_comets::CometControl::Orientation(const oxa::Vector3& position, const oxa::Vector3& velocity,
                                          oxa::Matrix44& out)
{
    const oxa::Vector3 b = all::Normalised(velocity * -1.0f);
    const oxa::Vector3 a = all::Normalised(position * -1.0f);
    const oxa::Vector3 c = all::Normalised(oxa::CrossProduct(b, a));
    // At rest, at the origin or moving through it: no plane to turn in.
    if (all::IsZero(b) || all::IsZero(a) || all::IsZero(c))
        return false;
    const oxa::Vector3 d = all::Normalised(oxa::CrossProduct(c, b));
    out = oxa::Matrix44::Identity;
    out(0, 0) = b.x;
    out(1, 0) = b.y;
    out(2, 0) = b.z;
    out(0, 1) = d.x;
    out(1, 1) = d.y;
    out(2, 1) = d.z;
    out(0, 2) = c.x;
    out(1, 2) = c.y;
    out(2, 2) = c.z;
    return true;
}

void w3_comets::CometControl::OnDoFrame(uint32_t, uint32_t)
{
    const uint32_t count = ParticleSystemGetCurPartCount(m_particleSystem);
    selk::ParticleSystem* const system = EngineSystem(m_particleSystem);
    if (!system || count == 0)
        return;
    Channel* const positions = VectorChannel(*system, kPositionChannel);
    Channel* const velocities = VectorChannel(*system, kVelocityChannel);
    if (!positions || !velocities)
        return;
    const selk::ParticleData<oxa::Vector3>& p = positions->GetData();
    const selk::ParticleData<oxa::Vector3>& v = velocities->GetData();
    // Live particles only, and only those both views hold.
    const uint32_t live = p.m_Data && v.m_Data ? std::min({count, p.m_Count, v.m_Count}) : 0;
    for (uint32_t i = 0; i < live; ++i) {
        oxa::Matrix44 turn;
        if (!Orientation(p[i], v[i], turn))
            continue;
        nevra::Node* const node = PSRendererGeometryGetGeometryNode(m_renderer, i);
        if (!node)
            continue;
        tavik::NodeVisitorFindNodeFromPath find(m_nodeToTargetName.c_str());
        node->Accept(&find);
        if (nevra::Node* const target = find.GetNode())
            target->SetLocalMatrix(turn);
    }
}

void w3_comets::CometControl::OnParticleOnPlane(uint32_t index, const oxa::Vector3& point)
{
    selk::ParticleSystem* const system = EngineSystem(m_particleSystem);
    Channel* const velocities = system ? VectorChannel(*system, kVelocityChannel) : nullptr;
    if (!velocities)
        return;
    const selk::ParticleData<oxa::Vector3>& v = velocities->GetData();
    if (!v.m_Data || index >= v.m_Count)
        return;
    const oxa::Vector3 velocity = v[index];
    m_owner->SpawnAtImpact(point, velocity);
}

oxa::Matrix44 w3_comets::ImpactMatrix(const oxa::Vector3& position, const oxa::Vector3& velocity)
{
    const oxa::Vector3 d = all::Normalised(velocity * -1.0f);
    const float dot = d.Dot(oxa::Vector3::BaseJ);
    const float angle = dot >= 1.0f ? 0.0f : (dot <= -1.0f ? oxa::MATH_PI : std::acos(dot));
    // Parallel to Y the axis has no length and stays as it is: the turn is
    // then cos(angle) times the identity, the identity or its negation.
    const oxa::Vector3 axis = all::Normalised(oxa::CrossProduct(oxa::Vector3::BaseJ, d));
    oxa::Matrix44 m;
    m.SetRotationAxis(axis, angle);
    // Turned first, then moved to the impact.
    m(0, 3) = position.x;
    m(1, 3) = position.y;
    m(2, 3) = position.z;
    return m;
}

void w3_comets::SpawnAtImpact(const oxa::Vector3& position, const oxa::Vector3& velocity)
{
    if (!m_psSpawn.Exist())
        return;
    ParticleClonePool::Clone* const clone = m_impacts.TakeIdle();
    if (!clone)
        return;
    ParticleSystemStart(clone->system);
    ParticleSystemEnableManagement(clone->system, false);
    PSPositionalSetGlobalMatrix(clone->emitter, ImpactMatrix(position, velocity));
    ParticleSystemEmit(clone->system, ParticleSystemGetMaxPartCount(clone->system));
}

} // namespace ai
