/*
 * Plays a queue of panel and video pairs on the first visit to a node, with the hand hidden and
 * the hotspots off meanwhile. AddScene fills the queue, ReadySequence connects the videos' end
 * signals and StartSequence begins; the end of a video, or of a look-at in follow mode, then moves
 * the queue on. The mode given at the start decides what the camera does and whether the last
 * video loops. Two flags are read from variables on activation and written back on leaving and on
 * pause.
 */
#include <ozm_ai_w4/w4_live_action.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// The game modes a scene switches between.

void SetMode(uint32_t mode)
{
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().SetMode(static_cast<AiUserControls::GameMode>(mode));
}

void ShowHand(bool show)
{
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().ShowHand(show, false);
}

// In these modes the sequence starts no look-at, and PlayNext does not switch to free look when
// the queue runs out.
bool KeepsGameMode(uint32_t mode)
{
    return mode == w4_live_action::MODE_PLAIN || mode == w4_live_action::MODE_PLAIN_LOOP;
}

} // namespace

Ai* w4_live_action::Create() { return CreateLogic<w4_live_action>(); }

void w4_live_action::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_firstTimeInNodeVariable", m_firstTimeInNodeVariable,
                    ResPtr("global.state.live_action_main_age.firstTimeInNode_???"));
    init.ReadMember("m_ilvanne_deadVariable", m_ilvanne_deadVariable,
                    ResPtr("global.state.live_action_main_age.ilvanne_dead"));
}

void w4_live_action::OnActivate()
{
    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_live_action::OnEndOfLookAt);
    VariableGetValue(m_firstTimeInNodeVariable, m_firstTimeInNode);
    VariableGetValue(m_ilvanne_deadVariable, m_ilvanneDead);
}

void w4_live_action::OnDesactivate()
{
    // Leaving counts as having seen the node, even if the sequence was cut short, so it will not
    // start on a later visit.
    m_firstTimeInNode = false;
    // A camera that follows the panel must not outlive the node's panel.
    RemoveFollow();
    ShowHand(true);
    WriteVariables();
}

void w4_live_action::ResPause()
{
    Ai::ResPause();
    // Written before the save point is updated. Unlike leaving, a pause does not clear the
    // first-time flag, so a sequence still running stays marked as unseen.
    WriteVariables();
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

void w4_live_action::WriteVariables()
{
    VariableSetValue(m_firstTimeInNodeVariable, m_firstTimeInNode);
    VariableSetValue(m_ilvanne_deadVariable, m_ilvanneDead);
}

void w4_live_action::AddScene(const ResPtr& panel, const ResPtr& video) { m_sequence.push_back({panel, video}); }

void w4_live_action::AddHotspot(const ResPtr& hotspot) { m_hotspots.push_back(hotspot); }

void w4_live_action::EnableHotspots(bool enable)
{
    for (ResPtr& hotspot : m_hotspots)
        HotspotEnable(hotspot, enable);
}

// Call it after the AddScene calls: only videos already queued are connected, and without the
// signal the end of a video would not start the next scene.
void w4_live_action::ReadySequence()
{
    m_lookAtSpeed = kLookAtSpeed;
    m_lookAtEnabled = true;
    for (Scene& scene : m_sequence)
        Connect(VideoGetSignalLastFrame(scene.video), this, &w4_live_action::OnVideoLastFrame);
    m_sequenceDone = false;
}

void w4_live_action::StartSequence(uint32_t mode)
{
    // Nothing to play, or already seen: the sequence counts as done at once, and the hand, mode
    // and hotspots are not touched.
    if (m_sequence.empty() || !m_firstTimeInNode) {
        m_sequenceDone = true;
        return;
    }
    ShowHand(false);
    m_mode = mode;
    Scene& first = m_sequence.front();
    PanelSetState(first.panel, first.video);
    SetMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
    if (m_lookAtEnabled && !KeepsGameMode(mode))
        m_lookAts.Start(kLookAtName, first.panel, m_lookAtSpeed);
    PlayNext();
    EnableHotspots(false);
}

// An empty queue means that the last scene has already been started, so the call that finds it
// empty is the one that ends the sequence.
void w4_live_action::PlayNext()
{
    if (!m_sequence.empty()) {
        // Copied out first: the pair leaves the queue as it starts.
        Scene scene = m_sequence.front();
        m_sequence.erase(m_sequence.begin());
        PanelSetState(scene.panel, scene.video);
        VideoPlay(scene.video);
        return;
    }
    m_sequenceDone = true;
    m_firstTimeInNode = false;
    EnableHotspots(true);
    ShowHand(true);
    if (!KeepsGameMode(m_mode))
        SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
}

void w4_live_action::OnEndOfLookAt(const oxa::BasicString& name)
{
    // The signal is not tied to this node's own look-ats, so an end whose name m_lookAts does not
    // accept is ignored.
    if (!m_lookAts.TakeEnd(name))
        return;
    if (m_mode == MODE_LOOK_AT || m_mode == MODE_LOOK_AT_LOOP) {
        SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    } else if (m_mode == MODE_FOLLOW) {
        // The first scene started with the look-at: the camera follows the
        // next one's panel, when there is one left to start.
        const bool following = !m_sequence.empty();
        // Copied before PlayNext, which erases the front pair; a reference into the queue would no
        // longer be valid afterwards.
        const ResPtr panel = following ? m_sequence.front().panel : ResPtr();
        PlayNext();
        if (following) {
            // The old modifier goes first, because storing the new one would lose the only handle
            // for removing it.
            RemoveFollow();
            m_lookAtModifier = OrientationTargetAnimFixed(panel);
        }
        SetMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
    }
}

void w4_live_action::OnVideoLastFrame(tavik::Resource* video)
{
    // With two scenes in MODE_PLAIN_LOOP, the end of the first starts the second and empties the
    // queue; the end of the second comes here, finishes the sequence and replays that video, and
    // so does each later end.
    if (m_sequence.empty() && (m_mode == MODE_LOOK_AT_LOOP || m_mode == MODE_PLAIN_LOOP)) {
        m_sequenceDone = true;
        m_firstTimeInNode = false;
        ShowHand(true);
        VideoPlay(ResPtr(video));
        EnableHotspots(true);
    } else if (m_sequence.empty() && m_mode == MODE_FOLLOW) {
        m_sequenceDone = true;
        ShowHand(true);
        m_firstTimeInNode = false;
        RemoveFollow();
        SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
        EnableHotspots(true);
    } else {
        PlayNext();
    }
}

// Zero means that no modifier is held, so a second call, such as the one on leaving after a
// finished follow, removes nothing.
void w4_live_action::RemoveFollow()
{
    if (m_lookAtModifier != 0)
        OrientationRemoveModifier(m_lookAtModifier);
    m_lookAtModifier = 0;
}

} // namespace ai
