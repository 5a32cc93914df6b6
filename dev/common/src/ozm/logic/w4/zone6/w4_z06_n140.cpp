/*
 * Shows a bridge raised or lowered according to a game variable, and opens the hotspot to
 * w4_z06_n020 only while the bridge is down.
 */
#include <ozm_ai_w4/w4_z06_n140.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Variable.h>

namespace ai {

Ai* w4_z06_n140::Create() { return CreateLogic<w4_z06_n140>(); }

void w4_z06_n140::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_h_to_w4_z06_n020", m_h_to_w4_z06_n020, ResPtr(""));
    init.ReadMember("m_w4_z06_n140_bridgeUp", m_w4_z06_n140_bridgeUp, ResPtr(""));
    init.ReadMember("m_layer_default", m_layer_default, ResPtr(""));
    init.ReadMember("m_layer_PontBas", m_layer_PontBas, oxa::BasicString(""));
    init.ReadMember("m_layer_PontHaut", m_layer_PontHaut, oxa::BasicString(""));
}

void w4_z06_n140::OnActivate()
{
    VariableGetValue(m_w4_z06_n140_bridgeUp, m_bridgeUp);
    LayerSetState(m_layer_default, m_bridgeUp ? m_layer_PontHaut : m_layer_PontBas);
    // Layer and hotspot follow the same flag: true shows PontHaut and shuts the hotspot, false
    // shows PontBas and opens it.
    HotspotEnable(m_h_to_w4_z06_n020, !m_bridgeUp);
}

// Writes back the value it read: the bridge is moved by the reel's node.
void w4_z06_n140::OnDesactivate() { VariableSetValue(m_w4_z06_n140_bridgeUp, m_bridgeUp); }

} // namespace ai
