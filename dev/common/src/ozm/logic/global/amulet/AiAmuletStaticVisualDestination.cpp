#include <ozm_ai_global/AiAmuletStaticVisualDestination.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>

namespace ai {

Ai* AiAmuletStaticVisualDestination::Create() { return CreateLogic<AiAmuletStaticVisualDestination>(); }

void AiAmuletStaticVisualDestination::OnLoadInitStruct(InitStruct& init)
{
    AiAmuletVoiceOver::OnLoadInitStruct(init);
    init.ReadMember("m_world", m_world, 1u);
    init.ReadMember("m_zone", m_zone, 1u);
    init.ReadMember("m_node", m_node, 1u);
    // The node is the vision itself: it is no node to visit.
    m_visitOnActivate = false;
}

void AiAmuletStaticVisualDestination::OnActivate()
{
    AiAmuletVoiceOver::OnActivate();
    StartEffect();
    Connect(AiUserControls::GetInstance().m_signalExitSubnode, this, &AiAmuletStaticVisualDestination::OnExitSubnode);
    Connect(EngineGetSignalDoFrame(), this, &AiAmuletStaticVisualDestination::OnDoFrameForCursor, kFrameLevel);
}

void AiAmuletStaticVisualDestination::OnExitSubnode(uint32_t&, uint32_t&, uint32_t&, uint32_t& refusals) { ++refusals; }

// The controls take the node's own mode as it starts: the still view of the
// vision is set once that has happened.
void AiAmuletStaticVisualDestination::OnDoFrameForCursor(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &AiAmuletStaticVisualDestination::OnDoFrameForCursor);
    AiUserControls::GetInstance().SetMode(AiUserControls::GAME_MODE_STATIC);
}

void AiAmuletStaticVisualDestination::OnInterpolatorFinished(tavik::Resource*)
{
    if (!IsEffectEnding())
        return;
    AiAmuletManager& manager = GetAmuletManager();
    manager.DisableDOFOnActivate(m_depthOfFieldWasOn);
    m_depthOfFieldWasOn = false;
    // The vision is over: leaving is the player's again.
    DisableConnection(AiUserControls::GetInstance().m_signalExitSubnode, this,
                      &AiAmuletStaticVisualDestination::OnExitSubnode);
    EndFlashback();
    ForgetSound();
    ContextChangeNoLastNodeUpdate(m_world, m_zone, m_node);
}

void AiAmuletStaticVisualDestination::SetSourceNode(uint32_t world, uint32_t zone, uint32_t node)
{
    m_world = world;
    m_zone = zone;
    m_node = node;
}

void AiAmuletStaticVisualDestination::GetSourceNode(uint32_t& world, uint32_t& zone, uint32_t& node) const
{
    world = m_world;
    zone = m_zone;
    node = m_node;
}

} // namespace ai
