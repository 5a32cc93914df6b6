/*
 * Shows the rockship at the level held in a variable, and a bridge beside it at one of those
 * levels. The same handler serves the activation and each later change of the variable, so the
 * picture depends on the current level alone.
 */
#include <ozm_ai_w3/w3_rockship.h>

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <algorithm>
#include <cstring>

namespace ai {

namespace {

constexpr int8_t kDockLevel = 2;

// The resource name "NULL" marks a panel or state that the node does not have; both bridge members
// default to it.
bool NamesNothing(ResPtr& handle) { return std::strcmp(handle.GetName(), "NULL") == 0; }

} // namespace

Ai* w3_rockship::Create() { return CreateLogic<w3_rockship>(); }

void w3_rockship::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_rockship_panel", m_rockship_panel, ResPtr(""));
    InitReadArray(init, "m_RockShipState", m_RockShipState, "");
    init.ReadMember("m_rockship_level", m_rockship_level, ResPtr(""));
    init.ReadMember("m_bridgePanel", m_bridgePanel, ResPtr("NULL"));
    init.ReadMember("m_bridgePanelState", m_bridgePanelState, ResPtr("NULL"));
}

void w3_rockship::OnActivate()
{
    Connect(VariableGetSignalValueChanged(m_rockship_level), this, &w3_rockship::OnRockshipLevelChanged);
    // The signal reports changes only, so the handler is called once by hand to show the level the
    // ship already has.
    OnRockshipLevelChanged(nullptr);
}

void w3_rockship::OnDesactivate()
{
    DisableConnection(VariableGetSignalValueChanged(m_rockship_level), this, &w3_rockship::OnRockshipLevelChanged);
}

void w3_rockship::OnRockshipLevelChanged(tavik::Resource*)
{
    // A level outside the ship's nine (a developer key, a damaged save) has
    // no state: the nearest level is shown.
    int8_t level = 1;
    VariableGetValue(m_rockship_level, level);
    // Levels count from 1 and the array from 0, so the clamp also guards the index below: 0 is
    // shown as level 1 (entry 0) and 12 as level 9 (entry 8).
    m_level = std::clamp<int8_t>(level, 1, static_cast<int8_t>(kLevels));
    ResPtr& state = m_RockShipState[m_level - 1];
    if (!NamesNothing(state)) {
        PanelSetState(m_rockship_panel, state);
        // The first and last levels keep a still state; the ones in between loop their video.
        if (m_level != 1 && m_level != static_cast<int8_t>(kLevels)) {
            VideoSetLooping(state, true);
            VideoPlay(state);
        }
    } else {
        GeometrySetVisibility(m_rockship_panel, false);
    }
    // The bridge is optional: a node without one stops here.
    if (NamesNothing(m_bridgePanel))
        return;
    if (m_level == kDockLevel) {
        GeometrySetVisibility(m_bridgePanel, true);
        PanelSetState(m_bridgePanel, m_bridgePanelState);
    } else {
        GeometrySetVisibility(m_bridgePanel, false);
    }
}

} // namespace ai
