#include <ozm_ai_tavik/AiMenuManager.h>

#include <ozm_ai_tavik/LogicClass.h>

namespace ai {

Ai* AiMenuManager::Create() { return CreateLogic<AiMenuManager>(); }

void AiMenuManager::SetLastNodeInfo(orvo::Texture* preview)
{
    m_lastNodePreview = preview;
    ozm_base::GetLocalTime(m_lastNodeTime);
}

} // namespace ai

namespace ai {

// Least bodies until the block's layout is built.
void AiMenuManager::Serialize(oxa::Serializer&) {}
void AiMenuManager::ReadSaveBlock(oxa::Serializer&, SaveBlock&) {}
void AiMenuManager::ApplySaveBlock(const SaveBlock&) {}

} // namespace ai
