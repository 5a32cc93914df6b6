#include <ozm_ai_global/AiAmuletStaticVisualSource.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>

namespace ai {

Ai* AiAmuletStaticVisualSource::Create() { return CreateLogic<AiAmuletStaticVisualSource>(); }

// The effect runs at the destination: the source reads only where that is.
void AiAmuletStaticVisualSource::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_world", m_world, 1u);
    init.ReadMember("m_zone", m_zone, 1u);
    init.ReadMember("m_node", m_node, 1u);
}

void AiAmuletStaticVisualSource::OnActivate()
{
    AiAmulet::OnActivate();
    GetAmuletManager().SetIsInAmulet(false);
}

void AiAmuletStaticVisualSource::OnExecuteFlashback()
{
    GetAmuletManager().SetIsInAmulet(true);
    ContextChangeNoLastNodeUpdate(m_world, m_zone, m_node);
}

void AiAmuletStaticVisualSource::GetDestinationNode(uint32_t& world, uint32_t& zone, uint32_t& node) const
{
    world = m_world;
    zone = m_zone;
    node = m_node;
}

} // namespace ai
