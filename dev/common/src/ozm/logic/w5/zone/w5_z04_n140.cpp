// World 5, zone 4, node 140: the player's first-visit choice of the
// character's mood.
#include <ozm_ai_w5/w5_z04.h>

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

namespace ai {

Ai* w5_z04_n140::Create() { return CreateLogic<w5_z04_n140>(); }

void w5_z04_n140::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_firstTimeInNode_variable", m_firstTimeInNode_variable,
                    ResPtr("global.state.live_action_welkmoor.firstTime_w5_z04_n140"));
    init.ReadMember("m_ilvanneHappy_variable", m_ilvanneHappy_variable,
                    ResPtr("global.state.live_action_welkmoor.ilvanne_happy_w5_z04_n050"));
    InitReadArray(init, "m_hotspots", m_hotspots, "w5_z04_n140.h_to_w5_z04_n050");
}

void w5_z04_n140::OnActivate()
{
    VariableGetValue(m_firstTimeInNode_variable, m_firstTimeInNode);
    VariableGetValue(m_ilvanneHappy_variable, m_ilvanneHappy);
    if (!m_firstTimeInNode)
        return;
    // The first visit is spent whatever her mood; it is written on leaving.
    m_firstTimeInNode = false;
    if (!m_ilvanneHappy)
        return;
    for (ResPtr& hotspot : m_hotspots)
        Connect(GeometryGetSignalCursorEnter(hotspot), this, &w5_z04_n140::OnCursorEnter);
}

void w5_z04_n140::OnDesactivate() { VariableSetValue(m_firstTimeInNode_variable, m_firstTimeInNode); }

// A pause saves nothing of the node: the first visit is spent only by
// leaving it.
void w5_z04_n140::ResPause() { PauseWithSavePoint(*this); }

void w5_z04_n140::OnCursorEnter(tavik::Resource* hotspot)
{
    if (m_hotspots[0] == hotspot)
        VariableSetValue(m_ilvanneHappy_variable, true);
    else if (m_hotspots[1] == hotspot || m_hotspots[2] == hotspot)
        VariableSetValue(m_ilvanneHappy_variable, false);
}

} // namespace ai
