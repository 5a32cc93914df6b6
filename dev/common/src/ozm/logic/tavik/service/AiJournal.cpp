#include <ozm_ai_tavik/AiJournal.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>

namespace ai {

Ai* AiJournal::Create() { return CreateLogic<AiJournal>(); }

void AiJournal::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_journalWorld", m_journalWorld, 0u);
    init.ReadMember("m_journalZone", m_journalZone, 0u);
    init.ReadMember("m_journalNode", m_journalNode, 0u);
}

void AiJournal::GetJournalNode(uint32_t& world, uint32_t& zone, uint32_t& node) const
{
    world = m_journalWorld;
    zone = m_journalZone;
    node = m_journalNode;
}

void AiJournal::EnterJournalNode()
{
    ContextPause();
    ContextChangeNoLastNodeUpdate(m_journalWorld, m_journalZone, m_journalNode);
}

} // namespace ai
