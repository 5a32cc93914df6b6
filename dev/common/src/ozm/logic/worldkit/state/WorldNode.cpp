#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiSaveGame.h>

namespace ai {

void WorldNode::ResPause()
{
    WriteState();
    Ai::ResPause();
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

} // namespace ai
