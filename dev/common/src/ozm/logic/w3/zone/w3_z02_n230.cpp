/*
 * Configures one rockship console and runs the bridge beside it. The console itself is run by the
 * base classes, with the settings in kTraits and the keys read on loading. UpdateBridge compares
 * the ship's level with kDockLevel, on activation to choose a resting picture and otherwise to
 * start the videos, with m_bridgeDeployed remembering which way the bridge last went.
 */
#include <ozm_ai_w3/w3_z02_n230.h>

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr const char* kZ02N230Node = "w3_z02_n230";

} // namespace

// The initialisers have to keep the order in which ConsoleTraits declares its fields. The jiggle
// band is 0.01 wide and centred on 0.5.
const w3::ConsoleTraits w3_z02_n230::kTraits = {
    .maxPower = 7,
    .moves = 5,
    .leverStates = 3,
    .jiggleMin = 0.495f,
    .jiggleMax = 0.505f,
    .releaseRailFirst = false,
    .holdCursorOnClick = false,
    .actionOnButton = false,
    .elmosReleaseRail = true,
    .freeLookAfterReturn = false,
    .secondCover = false,
    .hotspots = 3,
    .elmoSounds = 2,
    .closeCoverBlock = "w3_z02_n230.snd_couvercle_ferme",
    .firstTimeVariable = "global.state.rockship_puzzle.n230_firsttime",
};

Ai* w3_z02_n230::Create() { return CreateLogic<w3_z02_n230>(); }

void w3_z02_n230::OnLoadInitStruct(InitStruct& init)
{
    w3_LC_RC_base::OnLoadInitStruct(init);
    ReadLeverKeys(init, kZ02N230Node, ".h_to_w3_z02_n231");
    InitReadArray(init, "m_bridge_panel", m_bridge_panel, "");
    InitReadArray(init, "m_bridge_panel_video_deploy", m_bridge_panel_video_deploy, "");
    InitReadArray(init, "m_bridge_panel_video_retract", m_bridge_panel_video_retract, "");
    ReadButtonKeys(init, kZ02N230Node);
    // Read as 0 to 255 and added in 8 bits: 255 takes one away.
    uint8_t steps[3] = {};
    InitReadArray(init, "m_powerAtState", steps, 0);
    for (uint32_t i = 0; i < 3; ++i)
        m_powerAtState[i] = static_cast<int8_t>(steps[i]);
    InitReadArray(init, "m_hotspots", m_hotspots, "w3_z02_n230.h_to_w3_z02_n200");
    ReadLightRows(init, "shared.sound.w3_z02_n30_meter_updown_f");
}

void w3_z02_n230::OnActivate()
{
    // Sets m_rockshipLevel and m_bridgeDeployed from the stored level before the base and the
    // console start.
    UpdateBridge(true);
    w3_LC_RC_base::OnActivate();
    ActivateConsole();
}

void w3_z02_n230::OnDesactivate()
{
    EndLookAt(true);
    RockshipConsole::OnDesactivate();
}

int8_t w3_z02_n230::ShipLevelForPower() const { return RockshipLevel(m_powerLevelTop, m_powerLevel); }

// The second sound is added to the first, and any count above 1 is treated as 2. Going from 2 to 1
// stops the second alone.
void w3_z02_n230::UpdateElmoSounds(uint32_t count)
{
    if (count == 0) {
        SoundStop(m_soundElmos1);
        SoundStop(m_soundElmos2);
    } else if (count == 1) {
        SoundPlay(m_soundElmos1);
        SoundStop(m_soundElmos2);
    } else {
        SoundPlay(m_soundElmos1);
        SoundPlay(m_soundElmos2);
    }
}

void w3_z02_n230::UpdateBridge(bool init)
{
    if (init) {
        int8_t level = 0;
        VariableGetValue(m_rockshipLevel_variable, level);
        m_rockshipLevel = level;
        m_bridgeDeployed = level == kDockLevel;
        // The resting panel shows the video that will play next: a deployed bridge waits on the
        // retract video, a retracted one on the deploy video. Nothing is played here.
        for (uint32_t i = 0; i < kBridges; ++i)
            PanelSetState(m_bridge_panel[i],
                          m_bridgeDeployed ? m_bridge_panel_video_retract[i] : m_bridge_panel_video_deploy[i]);
        return;
    }
    // Retracting starts as soon as the level leaves the dock, while deploying also waits until the
    // shown level has got there. Each branch flips m_bridgeDeployed, so repeated calls at the same
    // level start no video twice.
    if (m_bridgeDeployed && m_rockshipLevel != kDockLevel) {
        for (uint32_t i = 0; i < kBridges; ++i) {
            PanelSetState(m_bridge_panel[i], m_bridge_panel_video_retract[i]);
            VideoPlay(m_bridge_panel_video_retract[i]);
        }
        m_bridgeDeployed = false;
    } else if (!m_bridgeDeployed && m_rockshipLevel == kDockLevel && m_rockshipShownLevel == kDockLevel) {
        for (uint32_t i = 0; i < kBridges; ++i) {
            PanelSetState(m_bridge_panel[i], m_bridge_panel_video_deploy[i]);
            VideoPlay(m_bridge_panel_video_deploy[i]);
        }
        m_bridgeDeployed = true;
    }
}

} // namespace ai
