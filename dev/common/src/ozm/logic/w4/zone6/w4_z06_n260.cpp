/*
 * Plays the full-screen dream end that matches the final puzzle's state, then moves on to the node
 * paired with it. Activation reads and limits the state and sets up the panel, the first frame
 * turns the camera and starts the video, and the video's last frame changes the context. The
 * limited m_finalPuzzleState picks both the video and the node, so the two stay in step.
 */
#include <ozm_ai_w4/w4_z06_n260.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Warning.h>

namespace ai {

namespace {

constexpr uint32_t kZ06N260FrameLevel = 5;

} // namespace

Ai* w4_z06_n260::Create() { return CreateLogic<w4_z06_n260>(); }

void w4_z06_n260::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_fullscreen_panel", m_fullscreen_panel, ResPtr("w4_z06_n220.p_dreamend"));
    InitReadArray(init, "m_fullscreen_panel_state", m_fullscreen_panel_state,
                  "w4_z06_n220.p_dreamend.states.p_dreamend_01");
    init.ReadMember("m_currentFullscreenState_variable", m_currentFullscreenState_variable,
                    ResPtr("global.state.final_puzzle.final_puzzle_state"));
    init.ReadMember("m_worldToGo", m_worldToGo, 4u);
    init.ReadMember("m_zoneToGo", m_zoneToGo, 6u);
    InitReadArray(init, "m_nodeToGo", m_nodeToGo, 260u);
}

void w4_z06_n260::OnActivate()
{
    VariableGetValue(m_currentFullscreenState_variable, m_finalPuzzleState);
    // Only the last state goes beyond it: a larger value is that state, not
    // an index past the arrays.
    if (m_finalPuzzleState >= kStates) {
        AI_WARNING("The final puzzle's state %u has no dream end of its own; state %u's is shown.",
                   m_finalPuzzleState, kStates - 1);
        m_finalPuzzleState = kStates - 1;
    }
    // Taken only after the state has been limited, since it indexes the array.
    ResPtr& video = m_fullscreen_panel_state[m_finalPuzzleState];
    Connect(VideoGetSignalLastFrame(video), this, &w4_z06_n260::OnDreamEndVideoEnd);
    Connect(EngineGetSignalDoFrame(), this, &w4_z06_n260::OnFirstFrame, kZ06N260FrameLevel);
    PanelSetState(m_fullscreen_panel, video);
}

// Runs once per activation: the handler disconnects itself from a signal that would otherwise call
// it again on later frames.
void w4_z06_n260::OnFirstFrame(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z06_n260::OnFirstFrame);
    CameraSetOrientation(m_fullscreen_panel);
    VideoPlay(m_fullscreen_panel_state[m_finalPuzzleState]);
    FadeHand(false);
    w4::SetGameMode(AiUserControls::GAME_MODE_STATIC);
}

void w4_z06_n260::OnDreamEndVideoEnd(tavik::Resource*)
{
    // The hand was faded out on the first frame and has to come back before the node is left.
    FadeHand(true);
    ContextChange(m_worldToGo, m_zoneToGo, m_nodeToGo[m_finalPuzzleState]);
}

} // namespace ai
