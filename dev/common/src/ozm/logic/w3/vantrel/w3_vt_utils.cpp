// The vantrel puzzle room's helper: the room's camera, its exit hotspots and
// the total power.
#include <ozm_ai_w3/w3_vt_utils.h>

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

namespace ai {

namespace {

// Gives the room its own camera limits while the node is active, switches its exit hotspots by
// group and adds up the puzzle's three power variables. The camera limits last from activation to
// deactivation, while the total is read afresh from the variables at each call.
constexpr const char* kPowerVariables[] = {"global.state.rockship_puzzle.n070_power",
                                           "global.state.rockship_puzzle.n230_power",
                                           "global.state.rockship_puzzle.z04n130_power"};

} // namespace

Ai* w3_vt_utils::Create() { return CreateLogic<w3_vt_utils>(); }

void w3_vt_utils::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_MinPitch", m_MinPitch, -40.0f);
    init.ReadMember("m_MaxPitch", m_MaxPitch, 80.0f);
    init.ReadMember("m_MinYaw", m_MinYaw, 111.0f);
    init.ReadMember("m_MaxYaw", m_MaxYaw, 310.0f);
    InitReadArray(init, "m_h_to_subnodes", m_h_to_subnodes, "");
    init.ReadMember("m_h_to_w3_z05_n100", m_h_to_w3_z05_n100, ResPtr(""));
}

void w3_vt_utils::OnActivate()
{
    // Must come before the four setters; saved after them, the room's own limits would be what
    // OnDesactivate restores.
    m_savedCamera.Save();
    CameraSetMinPitch(m_MinPitch);
    CameraSetMaxPitch(m_MaxPitch);
    CameraSetStartYaw(m_MinYaw);
    CameraSetEndYaw(m_MaxYaw);
}

void w3_vt_utils::OnDesactivate() { m_savedCamera.Restore(); }

// A value of which that matches neither group changes nothing.
void w3_vt_utils::EnableHotspots(uint8_t which, bool enable)
{
    if (which == kHotspotToNode100) {
        HotspotEnable(m_h_to_w3_z05_n100, enable);
    } else if (which == kHotspotsToSubnodes) {
        for (ResPtr& hotspot : m_h_to_subnodes)
            HotspotEnable(hotspot, enable);
    }
}

uint8_t w3_vt_utils::GetTotalPower()
{
    // Each level is signed; their sum wraps as an unsigned byte.
    uint8_t total = 0;
    for (const char* name : kPowerVariables) {
        int8_t level = 0;
        VariableGetValue(ResPtr(name), level);
        // A negative level still subtracts through the wrap: levels 3, 4 and -1 add as 3 + 4 + 255
        // = 262, which is 6 as a byte.
        total = static_cast<uint8_t>(total + static_cast<uint8_t>(level));
    }
    return total;
}

} // namespace ai
