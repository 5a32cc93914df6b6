/*
 * Configures one rockship console on top of a shared base and adds its own sounds, key handler and
 * end-of-look handling. kTraits holds the figures for this console, and the init values are read
 * by the base first, then by this class. OnActivate runs the base, connects the two handlers and
 * only then calls ActivateConsole; OnDesactivate switches the keys off and ends the look before
 * the console's own shutdown.
 */
#include <ozm_ai_w3/w3_z02_n070.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Sound.h>

#include <ozm_tavik/InputEvents.h>

namespace ai {

namespace {

constexpr const char* kZ02N070Node = "w3_z02_n070";
constexpr uint32_t kFirstDigitKey = 1;
constexpr uint32_t kLastDigitKey = 9;

} // namespace

// Some figures are tied to code below: hotspots is 1 and only m_hotspots[0] is read, elmoSounds is
// 3 like the sounds UpdateElmoSounds switches, and leverStates matches the three m_powerAtState
// entries.
const w3::ConsoleTraits w3_z02_n070::kTraits = {
    .maxPower = 4,
    .moves = 3,
    .leverStates = 3,
    .jiggleMin = 0.495f,
    .jiggleMax = 0.505f,
    .releaseRailFirst = true,
    .holdCursorOnClick = false,
    .actionOnButton = true,
    .elmosReleaseRail = true,
    .freeLookAfterReturn = false,
    .secondCover = false,
    .hotspots = 1,
    .elmoSounds = 3,
    .closeCoverBlock = "w3_z02_n070.snd_couvercle_ferme",
    .firstTimeVariable = "global.state.rockship_puzzle.n070_firsttime",
};

Ai* w3_z02_n070::Create() { return CreateLogic<w3_z02_n070>(); }

void w3_z02_n070::OnLoadInitStruct(InitStruct& init)
{
    w3_LC_RC_base::OnLoadInitStruct(init);
    ReadLeverKeys(init, kZ02N070Node, ".h_to_w3_z02_n071");
    ReadButtonKeys(init, kZ02N070Node);
    // Read as 0 to 255 and added in 8 bits: 255 takes one away.
    uint8_t steps[3] = {};
    InitReadArray(init, "m_powerAtState", steps, 0);
    // The cast gives the bytes their sign: a stored 2 stays 2, a stored 255 becomes -1.
    for (uint32_t i = 0; i < 3; ++i)
        m_powerAtState[i] = static_cast<int8_t>(steps[i]);
    init.ReadMember("m_hotspots", m_hotspots[0], ResPtr("w3_z02_n070.h_to_w3_z02_n080"));
    ReadLightRows(init, "shared.sound.w3_z02_n230_meter_updown_f");
}

void w3_z02_n070::OnActivate()
{
    w3_LC_RC_base::OnActivate();
    Connect(InputGetSignalKey(INPUT_CATEGORY_ALWAYS), this, &w3_z02_n070::OnKey);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w3_z02_n070::OnEndOfLookAt);
    ActivateConsole();
}

void w3_z02_n070::OnDesactivate()
{
    DisableConnection(InputGetSignalKey(INPUT_CATEGORY_ALWAYS), this, &w3_z02_n070::OnKey);
    EndLookAt(false);
    RockshipConsole::OnDesactivate();
}

int8_t w3_z02_n070::ShipLevelForPower() const { return RockshipLevel(m_powerLevel, m_powerLevelBottom); }

void w3_z02_n070::UpdateElmoSounds(uint32_t count)
{
    // Sounds add up with the count, with 2 and 3 sharing one step; a count above 4 leaves whatever
    // is playing.
    switch (count) {
    case 0:
        SoundStop(m_soundElmos1);
        SoundStop(m_soundElmos2);
        SoundStop(m_soundElmos3);
        break;
    case 1:
        SoundPlay(m_soundElmos1);
        SoundStop(m_soundElmos2);
        SoundStop(m_soundElmos3);
        break;
    case 2:
    case 3:
        SoundPlay(m_soundElmos1);
        SoundPlay(m_soundElmos2);
        SoundStop(m_soundElmos3);
        break;
    case 4:
        SoundPlay(m_soundElmos1);
        SoundPlay(m_soundElmos2);
        SoundPlay(m_soundElmos3);
        break;
    default:
        break;
    }
}

void w3_z02_n070::OnKey(const tavik::KeyEvent& event)
{
    if (event.m_Key < kFirstDigitKey || event.m_Key > kLastDigitKey)
        return;
    // Sets the level outright, without going through the power: key value 5 gives level 5, and
    // StepRockship is then called.
    m_rockshipLevel = static_cast<int8_t>(event.m_Key);
    StepRockship();
}

void w3_z02_n070::OnEndOfLookAt(const oxa::BasicString& name)
{
    // The end of a look with another name leaves the game mode alone.
    if (name == "lookat_stelmos" || name == "lookat_rockship")
        w3::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
}

} // namespace ai
