/*
 * Dresses the node once, on activation, to suit the stored water level and drain. It connects no
 * signals, so a later change of level shows only at the next activation. The drain panel, the
 * layer's state and the water geometry all follow from the one level read at the start.
 */
#include <ozm_ai_w4/w4_z06_n290.h>

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Panel.h>

namespace ai {

namespace {

// Above this level the drain panel shows while the drain is shut.
constexpr uint8_t kDrainPanelAbove = 2;

} // namespace

Ai* w4_z06_n290::Create() { return CreateLogic<w4_z06_n290>(); }

void w4_z06_n290::OnLoadInitStruct(InitStruct& init)
{
    m_bathysphere.ReadNames(init);
    init.ReadMember("m_drain_panel", m_drain_panel, ResPtr(""));
    init.ReadMember("m_drain_panel_state", m_drain_panel_state, ResPtr(""));
    init.ReadMember("m_hotspot_prec", m_hotspot_prec, ResPtr(""));
    init.ReadMember("m_layer_default", m_layer_default, ResPtr(""));
    InitReadArray(init, "m_state", m_state, oxa::BasicString(""));
    InitReadArray(init, "m_waterGeometry", m_waterGeometry, "w4_z06_n300.waves01_niveau02_ts");
    init.ReadMember("m_evacuation", m_evacuation, ResPtr(""));
    init.ReadMember("m_evacuation_state", m_evacuation_state, ResPtr(""));
}

void w4_z06_n290::OnActivate()
{
    m_bathysphere.Load();
    const uint8_t level = m_bathysphere.waterLevel;
    if (!m_bathysphere.drainOpen && level > kDrainPanelAbove)
        PanelSetState(m_drain_panel, m_drain_panel_state);
    else
        GeometrySetVisibility(m_drain_panel, false);
    // All water is hidden first, so at most one geometry shows afterwards.
    for (ResPtr& water : m_waterGeometry)
        GeometrySetVisibility(water, false);
    if (level == 0) {
        HotspotEnable(m_hotspot_prec, false);
        LayerSetState(m_layer_default, m_state[0]);
    } else if (level < kLevels) {
        // Level 0 has a layer state but no geometry, so the geometry index runs one behind: level
        // 2 takes m_state[2] and m_waterGeometry[1]. Levels from kLevels up reach neither lookup.
        LayerSetState(m_layer_default, m_state[level]);
        GeometrySetVisibility(m_waterGeometry[level - 1], true);
    }
}

} // namespace ai
