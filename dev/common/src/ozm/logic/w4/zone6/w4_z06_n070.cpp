/*
 * Sets up two views on entry from stored bathysphere and water values; no input is handled here
 * and no value is written back. The dock view loads the bathysphere state, then uses it to switch
 * hotspots, pick one water surface with its layer state and, at level zero, possibly run an
 * evacuation video. The chamber door view reads only the water level.
 */
#include <ozm_ai_w4/w4_z06_n070.h>

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <algorithm>

namespace ai {

// --- Dock view -----------------------------------------------------------

Ai* w4_z06_n070::Create() { return CreateLogic<w4_z06_n070>(); }

void w4_z06_n070::OnLoadInitStruct(InitStruct& init)
{
    m_bathysphere.ReadNames(init);
    init.ReadMember("m_hotspot_prec", m_hotspot_prec, ResPtr(""));
    init.ReadMember("m_hotspot_next", m_hotspot_next, ResPtr(""));
    init.ReadMember("m_layer_default", m_layer_default, ResPtr(""));
    InitReadArray(init, "m_state", m_state, oxa::BasicString(""));
    InitReadArray(init, "m_waterGeometry", m_waterGeometry, "w4_z06_n070.waves01_niveau01_ts");
    init.ReadMember("m_door_panel", m_door_panel, ResPtr(""));
    init.ReadMember("m_door_panel_state", m_door_panel_state, ResPtr(""));
    init.ReadMember("m_evacuation_panel", m_evacuation_panel, ResPtr(""));
    init.ReadMember("m_evacuation_panel_state", m_evacuation_panel_state, ResPtr(""));
}

void w4_z06_n070::OnActivate()
{
    m_bathysphere.Load();
    const BathysphereState& state = m_bathysphere;
    PanelSetState(m_door_panel, m_door_panel_state);
    // The way in is open only with the bathysphere up and its door open;
    // the shut door shows only while it is up.
    HotspotEnable(m_hotspot_prec, state.bathyState && state.bathyDoorState);
    GeometrySetVisibility(m_door_panel, state.bathyState && !state.bathyDoorState);

    // A level above the highest shows the highest one's water.
    const uint32_t level = std::min<uint32_t>(state.waterLevel, kLevels - 1);
    // All surfaces are hidden first, so exactly the one at the clamped level stays visible
    // whatever was shown before.
    for (ResPtr& water : m_waterGeometry)
        GeometrySetVisibility(water, false);
    GeometrySetVisibility(m_waterGeometry[level], true);
    // Shares the clamped index with the water above, so layer and surface always match.
    LayerSetState(m_layer_default, m_state[level]);
    // Any water opens the way on and ends the setup here, leaving the evacuation panel untouched.
    if (level > 0) {
        HotspotEnable(m_hotspot_next, true);
        return;
    }
    HotspotEnable(m_hotspot_next, false);
    // One irrigation flag is enough to keep the evacuation running; the panel is hidden only when
    // both are off.
    if (!state.irrigationZ05 && !state.irrigationZ02) {
        GeometrySetVisibility(m_evacuation_panel, false);
        return;
    }
    PanelSetState(m_evacuation_panel, m_evacuation_panel_state);
    VideoSetLooping(m_evacuation_panel_state, true);
    VideoPlay(m_evacuation_panel_state);
}

// --- Chamber door --------------------------------------------------------

Ai* w4_z06_n030::Create() { return CreateLogic<w4_z06_n030>(); }

void w4_z06_n030::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_water_level", m_water_level, ResPtr(""));
    init.ReadMember("m_door_panel", m_door_panel, ResPtr(""));
    init.ReadMember("m_door_panel_state", m_door_panel_state, ResPtr(""));
}

void w4_z06_n030::OnActivate()
{
    VariableGetValue(m_water_level, m_waterLevel);
    // At any level other than zero the door panel keeps the state it already had.
    if (m_waterLevel == 0)
        PanelSetState(m_door_panel, m_door_panel_state);
}

} // namespace ai
