/*
 * Turns the geometry in m_geometry through BillboardingSpherical on each engine frame while the
 * logic is active. Activation ties the handler to the frame signal, and deactivation switches that
 * connection off.
 */
#include <ozm_ai_global/AiBillboardingSpherical.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Billboarding.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>

namespace ai {

const ozm_base::Class AiBillboardingSpherical::ms_class("AiBillboardingSpherical", Ai::GetStaticType(), 0, nullptr);

Ai* AiBillboardingSpherical::Create() { return CreateLogic<AiBillboardingSpherical>(); }

void AiBillboardingSpherical::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_geometry", m_geometry, ResPtr("NULL"));
}

// A second activation enables the connection made by the first.
void AiBillboardingSpherical::OnActivate()
{
    Connect(EngineGetSignalDoFrame(), this, &AiBillboardingSpherical::OnDoFrame, 5);
}

void AiBillboardingSpherical::OnDesactivate() { DisableAll(); }

// The node is looked up again on each frame, so no node pointer is kept between frames.
void AiBillboardingSpherical::OnDoFrame(uint32_t, uint32_t) { BillboardingSpherical(NevraNodeGetNode(m_geometry)); }

} // namespace ai
