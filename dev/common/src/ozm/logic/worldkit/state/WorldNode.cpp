/*
 * Writes a node's state, pauses the node and then updates the save point, in that order.
 */
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiSaveGame.h>

namespace ai {

void TakeSavePoint()
{
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

void PauseWithSavePoint(Ai& node)
{
    // The qualified call runs Ai's own pause, skipping any override.
    node.Ai::ResPause();
    TakeSavePoint();
}

void WorldNode::ResPause()
{
    WriteState();
    Ai::ResPause();
    TakeSavePoint();
}

} // namespace ai
