#include <ozm_ai_w4/AiFire.h>

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ParticleSystem.h>

namespace ai {

namespace {

constexpr uint32_t kAiFireFrameLevel = 5;

AiCarryParticle::PickType PickState()
{
    return AiCarryParticle::HasInstance() ? AiCarryParticle::GetInstance().GetPickType()
                                          : AiCarryParticle::PICK_TYPE_NONE;
}

// Over the fire or off it, unless a particle is in the hand: that one stays.
void OfferFire(AiCarryParticle::PickType state)
{
    if (AiCarryParticle::HasInstance() && PickState() != AiCarryParticle::PICK_TYPE_CARRIED)
        AiCarryParticle::GetInstance().SetPickType(state);
}

} // namespace

Ai* AiFire::Create() { return CreateLogic<AiFire>(); }

void AiFire::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_particleSystem", m_particleSystem, "");
    InitReadArray(init, "m_renderer", m_renderer, "");
    init.ReadMember("m_fireHotspot", m_fireHotspot, ResPtr(""));
}

void AiFire::OnActivate()
{
    Connect(GeometryGetSignalCursorEnter(m_fireHotspot), this, &AiFire::OnFireEnter);
    Connect(GeometryGetSignalCursorLeave(m_fireHotspot), this, &AiFire::OnFireLeave);
    ConnectHotspot(*this, m_fireHotspot, &AiFire::OnFireClick, kFireCursorState);
    // Ready and idle: particles come one at a time, when asked for.
    for (ResPtr& system : m_particleSystem) {
        ParticleSystemStart(system);
        ParticleSystemEnableManagement(system, false);
        ParticleSystemStop(system);
    }
    Connect(EngineGetSignalDoFrame(), this, &AiFire::OnDoFrame, kAiFireFrameLevel);
}

void AiFire::OnDesactivate()
{
    // The click stays connected, and with it the hand's view of the hotspot.
    DisableConnection(EngineGetSignalDoFrame(), this, &AiFire::OnDoFrame);
    DisableConnection(GeometryGetSignalCursorEnter(m_fireHotspot), this, &AiFire::OnFireEnter);
    DisableConnection(GeometryGetSignalCursorLeave(m_fireHotspot), this, &AiFire::OnFireLeave);
}

void AiFire::OnFireEnter(tavik::Resource*) { OfferFire(AiCarryParticle::PICK_TYPE_READY); }

void AiFire::OnFireLeave(tavik::Resource*) { OfferFire(AiCarryParticle::PICK_TYPE_NONE); }

void AiFire::OnFireClick(tavik::Resource*, bool& handled, bool& stop)
{
    // The carried particle picks the fire up on the click itself.
    handled = true;
    stop = true;
}

void AiFire::OnDoFrame(uint32_t, uint32_t)
{
    const bool carried = PickState() == AiCarryParticle::PICK_TYPE_CARRIED;
    if (carried == GeometryIsEnable(m_fireHotspot))
        GeometryEnable(m_fireHotspot, !carried);
}

} // namespace ai
