/*
 * Chooses between two faces of a node: the way into a puzzle, or the reward for having solved it.
 * The puzzle's solved variable decides on activation. In the reward, an animation is held on its
 * first frame until a timer resumes it with a sound and a command block, and the door hotspot
 * opens when the clip finishes. Game mode and hand are changed on the first frame and restored at
 * that same finish.
 */
#include <ozm_ai_w4/w4_z06_n060.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>

namespace ai {

namespace {

constexpr uint32_t kZ06N060FrameLevel = 5;

constexpr const char* kDrawerSound = "shared.sound.w4_z06_n061_p_porte_ouvre";
constexpr const char* kDrawerBlock = "w4_z06_n060.snd_setvar_tiroir_true";

} // namespace

Ai* w4_z06_n060::Create() { return CreateLogic<w4_z06_n060>(); }

void w4_z06_n060::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_dreamworld_variable", m_dreamworld_variable, ResPtr(""));
    init.ReadMember("m_doorHotspot", m_doorHotspot, ResPtr("w4_z06_n060.h_to_w4_z06_n130"));
    InitReadArray(init, "m_puzzleHotspot", m_puzzleHotspot, "");
    init.ReadMember("m_isPuzzleSolved_variable", m_isPuzzleSolved_variable,
                    ResPtr("global.state.corvathkey_puzzle.is_puzzle_solved"));
    init.ReadMember("m_layer", m_layer, ResPtr(""));
    InitReadArray(init, "m_state", m_state, oxa::BasicString(""));
    init.ReadMember("m_memories02AnimMac", m_memories02AnimMac, ResPtr("NULL"));
    init.ReadMember("m_memories02AnimClip", m_memories02AnimClip, ResPtr("NULL"));
}

void w4_z06_n060::OnActivate()
{
    VariableGetValue(m_isPuzzleSolved_variable, m_isPuzzleSolved);
    VariableGetValue(m_dreamworld_variable, m_isDreamworld);
    // The door starts closed on each activation, and OnDrawerAnimFinished is the one place that
    // opens it.
    HotspotEnable(m_doorHotspot, false);
    if (m_isPuzzleSolved) {
        // The static mode and the hidden hand set by OnFirstFrame last until OnDrawerAnimFinished,
        // so the clip must reach its end for the player to get free look back.
        m_firstFrame.Arm<&w4_z06_n060::OnFirstFrame>(*this, kZ06N060FrameLevel);
        LayerSetState(m_layer, m_state[1]);
        // Cleared as the reward starts, so that it plays once.
        VariableSetValue(m_isPuzzleSolved_variable, false);
        HotspotEnable(m_puzzleHotspot[0], false);
        HotspotEnable(m_puzzleHotspot[1], false);
        GeometrySetVisibility(m_memories02AnimMac, true);
        Connect(m_timer, this, &w4_z06_n060::OnDrawerTimer);
        // This signal ends the reward, which is why looping is switched off below: the clip has to
        // finish once.
        Connect(GetSignalAnimClipFinish(m_memories02AnimMac), this, &w4_z06_n060::OnDrawerAnimFinished);
        // The drawer waits on its first frame until the timer.
        AnimClipSetLooping(m_memories02AnimClip, false);
        AnimApply(m_memories02AnimMac, m_memories02AnimClip, 1.0f, 1.0f, 0.0f);
        AnimGoto(m_memories02AnimMac, m_memories02AnimClip, 0.0f);
        AnimPause(m_memories02AnimMac);
    } else {
        GeometrySetVisibility(m_memories02AnimMac, false);
        LayerSetState(m_layer, m_state[0]);
        // Exactly one of the two puzzle hotspots is enabled: index 0 outside the dreamworld, index
        // 1 inside it.
        HotspotEnable(m_puzzleHotspot[0], !m_isDreamworld);
        HotspotEnable(m_puzzleHotspot[1], m_isDreamworld);
    }
    // Started in both cases; only the reward listens to it.
    m_timer.SetTick(kRewardDelayMs);
    m_timer.Start();
}

void w4_z06_n060::OnFirstFrame()
{
    w4::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    FadeHand(false);
}

void w4_z06_n060::OnDrawerTimer(Timer&)
{
    // Stopped at its first call, so that the sound and the command block start once per reward.
    m_timer.Stop();
    AnimResume(m_memories02AnimMac);
    ResPtr sound(kDrawerSound);
    SoundPlay(sound);
    ResPtr block(kDrawerBlock);
    CommandBlockStart(block);
}

void w4_z06_n060::OnDrawerAnimFinished(tavik::VolmActor*, tavik::VolmClip*)
{
    HotspotEnable(m_doorHotspot, true);
    GeometrySetVisibility(m_memories02AnimMac, false);
    w4::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    FadeHand(true);
}

} // namespace ai
