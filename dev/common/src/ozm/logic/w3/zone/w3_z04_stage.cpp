/*
 * Sets up four more nodes of the same zone, two of which change what they show when the blocking
 * rock is up. One passes the shared variable to ShowFloatingBridge, the other reads it directly
 * and switches a layer and a mask slice. A third leaves the rock aside on activation and turns a
 * click on its telescope hotspot into a context change. Resource names and the target of that
 * change are read in OnLoadInitStruct, which has to come before OnActivate.
 */
#include <ozm_ai_w3/w3_z04_stage.h>

#include "../core/FloatingRock.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>

namespace ai {

namespace {

constexpr const char* kStageRockUp = "global.state.corvath_general.z04_n110_blockingrock_up";
// The hand over the telescope.
constexpr uint32_t kTelescopeCursor = 3;

} // namespace

Ai* w3_z04_n160::Create() { return CreateLogic<w3_z04_n160>(); }

void w3_z04_n160::OnLoadInitStruct(InitStruct& init)
{
    // The defaults as the game's files spell them; the init file names the
    // real resources.
    init.ReadMember("m_rocheflottante_panel", m_rocheflottante_panel, ResPtr("w3_z04_160.p_rochefottante"));
    init.ReadMember("m_rocheflottante_panel_video", m_rocheflottante_panel_video,
                    ResPtr("w3_z04_160.p_rochefottante.states.p_rocheflottante_pont_s"));
    init.ReadMember("m_blockingroad_rock_free", m_blockingroad_rock_free, ResPtr(kStageRockUp));
}

void w3_z04_n160::OnActivate()
{
    m_rockUp = w3::ShowFloatingBridge(m_blockingroad_rock_free, m_rocheflottante_panel, m_rocheflottante_panel_video);
}

Ai* w3_z04_n180::Create() { return CreateLogic<w3_z04_n180>(); }

void w3_z04_n180::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_blockingroad_rock_free", m_blockingroad_rock_free, ResPtr(kStageRockUp));
    init.ReadMember("m_layerDefault", m_layerDefault, ResPtr("w3_z04_n180.layer_default"));
    // This is the name of a layer state, held as a string and not as a resource; LayerSetState
    // looks it up on m_layerDefault.
    init.ReadMember("m_layerUp", m_layerUp, oxa::BasicString("state_treuilhaut"));
}

void w3_z04_n180::OnActivate()
{
    VariableGetValue(m_blockingroad_rock_free, m_rockUp);
    // With the rock down neither the layer nor the mask is touched, so both keep the look they
    // already have.
    if (!m_rockUp)
        return;
    LayerSetState(m_layerDefault, m_layerUp);
    // The mask's name is fixed here and is not read from the init struct, so renaming the resource
    // means changing this line.
    ResPtr mask("w3_z04_n180.mask01");
    LayerSetSliceVisibility(mask, 0, 1, 5, false);
}

Ai* w3_z04_n190::Create() { return CreateLogic<w3_z04_n190>(); }

void w3_z04_n190::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_blockingroad_rock_free", m_blockingroad_rock_free, ResPtr(kStageRockUp));
    init.ReadMember("m_hotspotTelescope", m_hotspotTelescope, ResPtr("w3_z04_n190.h_telescope"));
    // The 3u is the fallback value for an entry, not the length of the array.
    InitReadArray(init, "m_nodeToGo", m_nodeToGo, 3u);
}

void w3_z04_n190::OnActivate()
{
    ConnectHotspot(*this, m_hotspotTelescope, &w3_z04_n190::OnTelescopeHotspotClick, kTelescopeCursor);
}

void w3_z04_n190::OnTelescopeHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    // The three entries are passed on in their stored order, so their order in the init file
    // decides where the click leads.
    ContextChange(m_nodeToGo[0], m_nodeToGo[1], m_nodeToGo[2]);
}

Ai* w3_z04_n210::Create() { return CreateLogic<w3_z04_n210>(); }

} // namespace ai
