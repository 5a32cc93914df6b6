#include <ozm_ai_global/AiAmuletCmd.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/InitStruct.h>

namespace ai {

Ai* AiAmuletCmd::Create() { return CreateLogic<AiAmuletCmd>(); }

void AiAmuletCmd::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_beginAmulet", m_beginAmulet, ResPtr("nodename.begin_amulet"));
    init.ReadMember("m_endAmulet", m_endAmulet, ResPtr("nodename.end_amulet"));
}

void AiAmuletCmd::OnActivate()
{
    AiAmuletManager& manager = AiAmuletManager::GetInstance();
    Connect(manager.m_signalFlashback, this, &AiAmuletCmd::OnFlashback);
    Connect(manager.m_signalEndFlashback, this, &AiAmuletCmd::OnEndFlashback);
}

void AiAmuletCmd::OnFlashback()
{
    if (m_beginAmulet.Exist())
        CommandBlockStart(m_beginAmulet);
}

void AiAmuletCmd::OnEndFlashback()
{
    if (m_endAmulet.Exist())
        CommandBlockStart(m_endAmulet);
}

} // namespace ai
