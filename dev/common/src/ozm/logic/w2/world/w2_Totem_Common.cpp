#include <ozm_ai_w2/w2_Totem_Common.h>

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

namespace ai {

// The names are the node's data; they are not checked here, so that a node
// without them simply finds no bridge and no blocks.
void w2_Totem_Common::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_EnterNode", m_EnterNode, "???");
    init.ReadMember("m_BridgeIsDown", m_BridgeIsDown, ResPtr("???"));
}

void w2_Totem_Common::ResPause() { PauseWithSavePoint(*this); }

void w2_Totem_Common::EnterNode() { CommandBlockStart(m_EnterNode[IsBridgeDown() ? 1 : 0]); }

bool w2_Totem_Common::IsBridgeDown() const
{
    bool down = false;
    VariableGetValue(m_BridgeIsDown, down);
    return down;
}

void w2_Totem_Common::SetBridgeDown(bool down) { VariableSetValue(m_BridgeIsDown, down); }

void w2_Totem_Common::EnterNodeAndResetBridge()
{
    EnterNode();
    SetBridgeDown(false);
}

} // namespace ai
