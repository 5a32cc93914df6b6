/*
 * Fits one console node onto the shared behaviour of w3_LC_base: it supplies the traits, the
 * resource keys and the rule for the elmo sounds, and leaves the running of the console to
 * ActivateConsole.
 */
#include <ozm_ai_w3/w3_z04_n130.h>

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Sound.h>

namespace ai {

namespace {

constexpr const char* kZ04N130Node = "w3_z04_n130";
// The lit elmos from which the second and the third elmo sound join.
constexpr uint32_t kSecondElmoSound = 15;
constexpr uint32_t kThirdElmoSound = 28;

} // namespace

// Designated initializers must follow the order in which ConsoleTraits declares its fields, so a
// new trait goes in at its declared place.
const w3::ConsoleTraits w3_z04_n130::kTraits = {
    .maxPower = 34,
    .moves = 5,
    .leverStates = 4,
    .jiggleMin = 0.61f,
    .jiggleMax = 0.71f,
    .releaseRailFirst = false,
    .holdCursorOnClick = true,
    .actionOnButton = true,
    .elmosReleaseRail = false,
    .freeLookAfterReturn = true,
    .secondCover = true,
    .hotspots = 1,
    .elmoSounds = 3,
    .closeCoverBlock = "w3_z04_n130.snd_couvercle_ferme",
    .firstTimeVariable = nullptr,
};

Ai* w3_z04_n130::Create() { return CreateLogic<w3_z04_n130>(); }

void w3_z04_n130::OnLoadInitStruct(InitStruct& init)
{
    w3_LC_base::OnLoadInitStruct(init);
    ReadLeverKeys(init, kZ04N130Node, ".h_to_w3_z04_n141");
    ReadButtonKeys(init, kZ04N130Node);
    init.ReadMember("m_cover2_panel", m_cover2_panel, ResPtr("w3_z04_n130.p_couvercle2"));
    init.ReadMember("m_cover2_panel_video_open", m_cover2_panel_video_open,
                    ResPtr("w3_z04_n130.p_couvercle2.states.p_couvercle2_ouvre_f"));
    init.ReadMember("m_cover2_panel_video_close", m_cover2_panel_video_close,
                    ResPtr("w3_z04_n130.p_couvercle2.states.p_couvercle2_ferme_f"));
    InitReadArray(init, "m_powerAtState", m_powerAtState, 0);
    // The key has no index although the member is an array: the single hotspot goes into element
    // 0, in step with the hotspots count of 1 in kTraits.
    init.ReadMember("m_hotspots", m_hotspots[0], ResPtr("w3_z04_n130.h_to_w3_z04_n120"));
    ReadLightRows(init, "shared.sound.w3_z02_n230_meter_updown_f");
}

void w3_z04_n130::OnActivate() { ActivateConsole(); }

// The sounds stack up with the number of lit elmos. A count of 20 plays the first two and stops
// the third, 28 plays all three, and 0 stops them all.
void w3_z04_n130::UpdateElmoSounds(uint32_t count)
{
    if (count == 0) {
        SoundStop(m_soundElmos1);
        SoundStop(m_soundElmos2);
        SoundStop(m_soundElmos3);
        return;
    }
    SoundPlay(m_soundElmos1);
    if (count >= kSecondElmoSound)
        SoundPlay(m_soundElmos2);
    else
        SoundStop(m_soundElmos2);
    if (count >= kThirdElmoSound)
        SoundPlay(m_soundElmos3);
    else
        SoundStop(m_soundElmos3);
}

} // namespace ai
