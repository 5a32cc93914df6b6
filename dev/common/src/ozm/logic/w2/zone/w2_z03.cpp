// The node logic of world 2, zone 3: the herd of the first communication
// puzzle, the plants of node 050 and the plan of node 070.
#include <ozm_ai_w2/w2_z03.h>

#include <ozm_ai_w2/w2_instrument_music.h>

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// Drives the interactive views of a zone: a group that moves when first looked at, two plants
// pushed along rails, a plan unrolled on a rail, and a herd of three panels. The rail nodes share
// one pattern: a click grabs the rail, its position picks a video frame, and the release plays the
// video on or back or leaves it standing. The herd runs in rounds, each choosing a behaviour and
// then starting videos to match. Node 071 lets recognised tunes steer that choice, while chance
// decides otherwise. The plan's state and the herd's warning flag are written back at deactivation
// and pause.
constexpr uint32_t kZone03CursorHoldingRail = 6;
// This state and the next are passed along when a click is connected, one for rail hotspots and
// one for the unrolled plan; the holding state above is set by the click handlers when a rail is
// grabbed.
constexpr uint32_t kCursorOverRail = 4;
constexpr uint32_t kCursorOverPanel = 7;
// The level at which a click reaches the node, the one the user controls
// connect at.
constexpr uint32_t kZone03ClickLevel = 5;

} // namespace

// --- Node 030: the omnivore group seen on arrival ------------------------------------

Ai* w2_z03_n030::Create() { return CreateLogic<w2_z03_n030>(); }

void w2_z03_n030::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_omni_panel", m_omni_panel, "");
    // Both arrays are indexed by the OMNIVORES value chosen at activation, so their order must
    // follow that enum.
    InitReadArray(init, "m_omni_panel_state", m_omni_panel_state, "");
    init.ReadMember("m_plante_panel", m_plante_panel, ResPtr(""));
    init.ReadMember("m_last_node_variable", m_last_node_variable, ResPtr(""));
    init.ReadMember("m_comm1_puzzle_resolved_variable", m_comm1_puzzle_resolved_variable, ResPtr(""));
}

void w2_z03_n030::OnActivate()
{
    VariableGetValue(m_last_node_variable, m_lastNode);
    VariableGetValue(m_comm1_puzzle_resolved_variable, m_puzzleResolved);
    // With the puzzle resolved no group is set up or connected.
    if (m_puzzleResolved)
        return;
    OMNIVORES group;
    // The node the player comes from picks the group. Arriving from a node other than these two
    // leaves the panels as they are.
    if (m_lastNode == "w2_z03_n040")
        group = FROM_N040;
    else if (m_lastNode == "w2_z03_n020")
        group = FROM_N020;
    else
        return;
    // The group travels with the connection as user data, so one handler can serve both groups and
    // find the right panel and video.
    ConnectWithUserData(PanelGetSignalEnterFrustum(m_omni_panel[group]), this, &w2_z03_n030::OnOmnivorePanelInView,
                        static_cast<uint32_t>(group));
    PanelSetState(m_omni_panel[group], m_omni_panel_state[group]);
}

void w2_z03_n030::OnOmnivorePanelInView(tavik::Resource*, uint32_t group)
{
    // Once per arrival: the group moves the first time the player turns
    // towards it.
    DisableUserDataConnection(PanelGetSignalEnterFrustum(m_omni_panel[group]), this,
                              &w2_z03_n030::OnOmnivorePanelInView);
    VideoPlay(m_omni_panel_state[group]);
}

// --- Node 050: the two plants --------------------------------------------------------

Ai* w2_z03_n050::Create() { return CreateLogic<w2_z03_n050>(); }

void w2_z03_n050::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_plante_panel", m_plante_panel, "");
    InitReadArray(init, "m_plante_panel_state", m_plante_panel_state, "");
    InitReadArray(init, "m_plante_panel_state_kf", m_plante_panel_state_kf, "");
    InitReadArray(init, "m_plante_rail", m_plante_rail, "");
    InitReadArray(init, "m_plante_hotspot", m_plante_hotspot, "");
    init.ReadMember("m_h_to_w2_z03_n100", m_h_to_w2_z03_n100, ResPtr(""));
}

// The plants must be pushed in order: plant 0 can be grabbed from the start, its end turns on
// plant 1, and the end of plant 1 opens the hotspot to node 100. None of this is stored, so each
// activation starts over.
void w2_z03_n050::OnActivate()
{
    for (uint32_t i = 0; i < 2; ++i) {
        // The do-nothing handler gives the hotspot the hand's hooks and
        // state; the indexed one, in front of it, takes the click.
        ConnectCursorClick(*this, m_plante_hotspot[i], &w2_z03_n050::OnPlantClick, kCursorOverRail);
        ConnectWithUserData(GeometryGetSignalCursorClick(m_plante_hotspot[i]), this,
                            &w2_z03_n050::OnPlantHotspotClick, i, kZone03ClickLevel);
        ConnectWithUserData(CursorGetSignalRailControlPointChanged(m_plante_rail[i]), this,
                            &w2_z03_n050::OnPlantRailChanged, i);
        ConnectWithUserData(CursorGetSignalRailReleased(m_plante_rail[i]), this, &w2_z03_n050::OnPlantRailReleased,
                            i);
        ConnectWithUserData(CursorGetSignalRailControlPointAtVertex(m_plante_rail[i]), this,
                            &w2_z03_n050::OnPlantRailAtVertex, i);
        ConnectWithUserData(VideoGetSignalLastFrame(m_plante_panel_state[i]), this,
                            &w2_z03_n050::OnPlantVideoLastFrame, i);
        PanelSetState(m_plante_panel[i], m_plante_panel_state[i]);
        m_plantPushed[i] = false;
        // The key frame is where the rail's end puts the plant's video; OnPlantRailChanged needs
        // it as soon as the rail moves.
        VariableGetValue(m_plante_panel_state_kf[i], m_plantKeyFrame[i]);
    }
    GeometryEnable(m_plante_hotspot[1], false);
    HotspotEnable(m_h_to_w2_z03_n100, false);
}

void w2_z03_n050::OnPlantClick(tavik::Resource*, bool&, bool&) {}

void w2_z03_n050::OnPlantHotspotClick(tavik::Resource*, bool& handled, bool& stop, uint32_t plant)
{
    TakeClick(handled, stop);
    ChangeCursorState(kZone03CursorHoldingRail);
    CursorRailGrab(m_plante_rail[plant], true);
}

void w2_z03_n050::OnPlantRailChanged(tavik::Resource*, float position, uint32_t plant)
{
    // The end of the rail shows the key frame; a key frame of 0 shows
    // frame 1 rather than a frame past the video's end.
    VideoGoto(m_plante_panel_state[plant], RailPositionToFrame(1, m_plantKeyFrame[plant], position));
}

void w2_z03_n050::OnPlantRailAtVertex(tavik::Resource*, uint32_t vertex, float, uint32_t plant)
{
    if (!RailLeverAtLastVertex(m_plante_rail[plant], vertex))
        return;
    // The flag comes before the release, since OnPlantRailReleased reads it to tell a finished
    // push from a plant let go too early.
    m_plantPushed[plant] = true;
    CursorRailRelease(m_plante_rail[plant]);
}

void w2_z03_n050::OnPlantRailReleased(tavik::Resource*, float, uint32_t plant)
{
    ResPtr& video = m_plante_panel_state[plant];
    const uint32_t current = VideoGetCurrentFrame(video);
    // Let go without having moved: the hotspot stays on and there is nothing to play.
    if (current == 1)
        return;
    GeometryEnable(m_plante_hotspot[plant], false);
    // With a last frame of 80, a plant released at 50 plays 50 to 79 if pushed and 50 back to 1 if
    // not. The hotspot is off during either play.
    if (m_plantPushed[plant])
        VideoPlay(video, current, VideoGetLastFrame(video) - 1);
    else
        VideoPlayReverse(video, current, 1);
}

void w2_z03_n050::OnPlantVideoLastFrame(tavik::Resource*, uint32_t plant)
{
    // Both plays end in this handler, so the frame tells them apart: 1 is the end of a fall back,
    // another frame the end of a push. A pushed plant's hotspot is not turned on again.
    if (VideoGetCurrentFrame(m_plante_panel_state[plant]) == 1) {
        // The plant fell back: it can be grabbed again.
        GeometryEnable(m_plante_hotspot[plant], true);
        CursorRailSetControlPointPositionOnVertex(m_plante_rail[plant], 0);
        return;
    }
    if (plant == 0)
        GeometryEnable(m_plante_hotspot[1], true);
    else
        HotspotEnable(m_h_to_w2_z03_n100, true);
}

// --- Node 070: the plan and the wheels -----------------------------------------------

Ai* w2_z03_n070::Create() { return CreateLogic<w2_z03_n070>(); }

void w2_z03_n070::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_plan_derouleVariable", m_plan_derouleVariable, ResPtr(""));
    // These are names and not resources: ShowWheels turns each into the variable that holds a
    // wheel's position.
    init.ReadMember("m_posWheelName[0]", m_posWheelName[0], oxa::BasicString(""));
    init.ReadMember("m_posWheelName[1]", m_posWheelName[1], oxa::BasicString(""));
    init.ReadMember("m_posWheelName[2]", m_posWheelName[2], oxa::BasicString(""));
    InitReadArray(init, "m_panelWheel", m_panelWheel, "");
    InitReadArray(init, "m_videoWheel", m_videoWheel, "");
    init.ReadMember("m_h_to_w2_z03_n100", m_h_to_w2_z03_n100, ResPtr(""));
    init.ReadMember("m_plan_panel", m_plan_panel, ResPtr(""));
    init.ReadMember("m_plan_panel_state", m_plan_panel_state, ResPtr(""));
    init.ReadMember("m_plan_panel_state_kf", m_plan_panel_state_kf, ResPtr(""));
    init.ReadMember("m_plan_rail", m_plan_rail, ResPtr(""));
    init.ReadMember("m_plan_hotspot", m_plan_hotspot, ResPtr(""));
    init.ReadMember("m_plan_fps", m_plan_fps, 90u);
}

void w2_z03_n070::OnActivate()
{
    VariableGetValue(m_plan_derouleVariable, m_planUnrolled);
    ConnectCursorClick(*this, m_plan_hotspot, &w2_z03_n070::OnPlanHotspotClick, kCursorOverRail);
    ConnectCursorClick(*this, m_plan_panel, &w2_z03_n070::OnPlanPanelClick, kCursorOverPanel);
    Connect(CursorGetSignalRailControlPointChanged(m_plan_rail), this, &w2_z03_n070::OnPlanRailChanged);
    Connect(CursorGetSignalRailReleased(m_plan_rail), this, &w2_z03_n070::OnPlanRailReleased);
    Connect(VideoGetSignalLastFrame(m_plan_panel_state), this, &w2_z03_n070::OnPlanVideoLastFrame);
    ShowWheels();
    // The saved flag decides how the plan first appears; the signals are connected in both cases,
    // so a plan found unrolled can still be rolled up.
    ShowPlan(m_planUnrolled);
}

void w2_z03_n070::ShowWheels()
{
    for (uint32_t i = 0; i < 3; ++i) {
        // A wheel without a variable stands at 0; a saved position outside
        // [0, 1] too (reported).
        ResPtr variable(m_posWheelName[i]);
        float position = 0.0f;
        if (variable.Exist())
            ReadSavedValue(variable, position, 0.0f, 1.0f, 0.0f);
        // The wheels are only displayed here: each panel gets its video, which is then moved to
        // the frame for the wheel's position.
        PanelSetState(m_panelWheel[i], m_videoWheel[i]);
        RailLeverFollow(m_videoWheel[i], position);
    }
}

void w2_z03_n070::ShowPlan(bool unrolled)
{
    GeometrySetCollisionPrecision(m_plan_panel, CollisionPrecision::COLLISION_PRECISION_TEXEL);
    // An unrolled plan keeps its rail hotspot and the hotspot to node 100 off until it is rolled
    // up. A rolled one keeps its panel off, so that clicks on it do nothing before it has been
    // unrolled.
    if (unrolled) {
        PanelSetStateWithKeyFrame(m_plan_panel, m_plan_panel_state, m_plan_panel_state_kf);
        GeometryEnable(m_plan_hotspot, false);
        HotspotEnable(m_h_to_w2_z03_n100, false);
    } else {
        PanelSetState(m_plan_panel, m_plan_panel_state);
        GeometryEnable(m_plan_panel, false);
    }
    // The rail sets frames directly, so this rate matters for the play back to frame 1.
    VideoSetFPS(m_plan_panel_state, m_plan_fps);
}

void w2_z03_n070::OnPlanHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(kZone03CursorHoldingRail);
    CursorRailGrab(m_plan_rail, true);
}

void w2_z03_n070::OnPlanRailChanged(tavik::Resource*, float position)
{
    RailLeverFollow(m_plan_panel_state, position);
}

void w2_z03_n070::OnPlanRailReleased(tavik::Resource*, float)
{
    const uint32_t current = VideoGetCurrentFrame(m_plan_panel_state);
    if (current == 1)
        return;
    // The rail's end is one frame before the last: with a last frame of 60, release at 59 leaves
    // the plan unrolled and release at 58 rolls it back. Adding 1 to the current frame avoids
    // subtracting from a last frame of 0.
    if (current + 1 == VideoGetLastFrame(m_plan_panel_state)) {
        GeometryEnable(m_plan_panel, true);
        m_planUnrolled = true;
    } else {
        VideoPlayReverse(m_plan_panel_state, current, 1);
    }
    // Off in both cases: an unrolled plan is put back through its panel, and one rolling back must
    // first reach frame 1. OnPlanVideoLastFrame turns both hotspots on again.
    GeometryEnable(m_plan_hotspot, false);
    HotspotEnable(m_h_to_w2_z03_n100, false);
}

void w2_z03_n070::OnPlanPanelClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(AiUserControls::CURSOR_ACTION_BUTTON);
    // m_planUnrolled stays true until the video has run back to frame 1, so leaving during the
    // roll-up still stores the plan as unrolled.
    VideoPlayReverse(m_plan_panel_state, VideoGetCurrentFrame(m_plan_panel_state), 1);
    GeometryEnable(m_plan_panel, false);
}

void w2_z03_n070::OnPlanVideoLastFrame(tavik::Resource*)
{
    // Taking the end of a play as a rolled-up plan works because this node plays the video
    // backwards only. A forward play added here would need a test of the frame, as in node 050.
    m_planUnrolled = false;
    GeometryEnable(m_plan_hotspot, true);
    HotspotEnable(m_h_to_w2_z03_n100, true);
    CursorRailSetControlPointPositionOnVertex(m_plan_rail, 0);
}

void w2_z03_n070::WriteState() { VariableSetValue(m_plan_derouleVariable, m_planUnrolled); }

void w2_z03_n070::OnDesactivate() { WriteState(); }

void w2_z03_n070::ResPause()
{
    Ai::ResPause();
    // Pausing stores the flag as deactivation does, and does so before the save point is taken.
    WriteState();
    TakeSavePoint();
}

// --- The herd ----------------------------------------------------------------------------

void w2_z03_omnivores::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_isPlayerSendWarningVariable", m_isPlayerSendWarningVariable, ResPtr(""));
    InitReadArray(init, "m_panelOmni", m_panelOmni, "");
    // The three video arrays are ordered differently: PlayOmni1 picks its indices case by case,
    // while PlayOmni2 and PlayOmni3 translate the behaviour through a table.
    InitReadArray(init, "m_videoOmni1", m_videoOmni1, "");
    InitReadArray(init, "m_videoOmni2", m_videoOmni2, "");
    InitReadArray(init, "m_videoOmni3", m_videoOmni3, "");
}

void w2_z03_omnivores::OnActivate()
{
    m_behaviour = BEHAVIOUR_0;
    m_omniAway = false;
    VariableGetValue(m_isPlayerSendWarningVariable, m_warningSent);
    // Once the warning has been sent, the herd neither connects nor plays on later activations.
    if (m_warningSent)
        return;
    // Any of the second omnivore's videos may be the one now playing, so the end of each existing
    // one must lead to the next round.
    for (ResPtr& video : m_videoOmni2)
        if (video.Exist())
            Connect(VideoGetSignalLastFrame(video), this, &w2_z03_omnivores::OnOmni2VideoLastFrame);
    m_videoOmni1[0].GetPtr();
    PlayAll();
}

void w2_z03_omnivores::OnOmni2VideoLastFrame(tavik::Resource*)
{
    // The round that sets the flag still plays its videos to the end; this test then keeps a
    // further round from starting.
    if (m_warningSent)
        return;
    PlayAll();
}

// The second omnivore paces the herd: each of its ends starts a new video on
// all three panels, whether or not the others have ended.
void w2_z03_omnivores::PlayAll()
{
    // The choice must come first, as the three play methods read m_behaviour. PlayOmni1 may then
    // change m_omniAway, which affects the next round.
    ChooseBehaviour();
    PlayOmni1();
    PlayOmni2();
    PlayOmni3();
}

void w2_z03_omnivores::ChooseByChance()
{
    // While the first omnivore is away the choice is forced, because BEHAVIOUR_1 is the case that
    // plays its return.
    if (m_omniAway) {
        m_behaviour = BEHAVIOUR_1;
        return;
    }
    const float x = DrawUnit(m_random);
    // About a third each: 0.2 gives BEHAVIOUR_0, 0.5 gives BEHAVIOUR_1 and 0.9 gives BEHAVIOUR_2.
    // BEHAVIOUR_3 and BEHAVIOUR_4 are not drawn by chance; node 071 sets them in answer to a tune.
    m_behaviour = x < 0.33f ? BEHAVIOUR_0 : x < 0.66f ? BEHAVIOUR_1 : BEHAVIOUR_2;
}

void w2_z03_omnivores::PlayOmni1()
{
    // Drawn on every call, whatever the behaviour.
    const float x = DrawUnit(m_random);
    switch (m_behaviour) {
    case BEHAVIOUR_0:
        PlayOnPanel(m_panelOmni[0], m_videoOmni1[x < 0.5f ? 0 : 1]);
        break;
    case BEHAVIOUR_1:
        // Being away outweighs the draw. A draw of 0.2 sends the omnivore off with video 5; the
        // next time this case is chosen, video 6 brings it back whatever is drawn.
        if (m_omniAway) {
            // The coming-back video.
            m_omniAway = false;
            PlayOnPanel(m_panelOmni[0], m_videoOmni1[6]);
        } else if (x < 0.35f) {
            // The going-away video.
            m_omniAway = true;
            PlayOnPanel(m_panelOmni[0], m_videoOmni1[5]);
        } else {
            PlayOnPanel(m_panelOmni[0], m_videoOmni1[3]);
        }
        break;
    case BEHAVIOUR_2:
        PlayOnPanel(m_panelOmni[0], m_videoOmni1[2]);
        break;
    case BEHAVIOUR_3:
        // An omnivore that is away gets no video here, and m_omniAway stays set so that a later
        // round can still bring it back.
        if (!m_omniAway)
            PlayOnPanel(m_panelOmni[0], m_videoOmni1[4]);
        break;
    case BEHAVIOUR_4:
        // Uses the going-away video without setting m_omniAway: in node 071 this behaviour comes
        // with the warning flag, after which no round follows to bring the omnivore back.
        if (!m_omniAway)
            PlayOnPanel(m_panelOmni[0], m_videoOmni1[5]);
        break;
    }
}

void w2_z03_omnivores::PlayOmni2()
{
    // Indexed by the behaviour, so it needs one entry per value: 1 picks video 4 and 4 picks video
    // 3. A new behaviour needs an entry here and in PlayOmni3.
    static constexpr uint8_t kVideo[] = {0, 4, 1, 2, 3};
    PlayOnPanel(m_panelOmni[1], m_videoOmni2[kVideo[m_behaviour]]);
}

void w2_z03_omnivores::PlayOmni3()
{
    // A different order from the second omnivore's table: behaviour 0 picks video 4 here, and 4
    // picks video 2.
    static constexpr uint8_t kVideo[] = {4, 0, 1, 3, 2};
    PlayOnPanel(m_panelOmni[2], m_videoOmni3[kVideo[m_behaviour]]);
}

// Written at every deactivation and pause, the unchanged value read at
// activation included.
void w2_z03_omnivores::WriteFlag() { VariableSetValue(m_isPlayerSendWarningVariable, m_warningSent); }

void w2_z03_omnivores::OnDesactivate() { WriteFlag(); }

void w2_z03_omnivores::ResPause()
{
    Ai::ResPause();
    // The flag may have been set in the middle of a visit, so it is written before the save point
    // is taken.
    WriteFlag();
    TakeSavePoint();
}

// --- Node 071: the herd that hears the instrument ------------------------------------

Ai* w2_z03_n071::Create() { return CreateLogic<w2_z03_n071>(); }

void w2_z03_n071::OnActivate()
{
    // The herd's first choice still hears a tune kept from an earlier visit.
    w2_z03_omnivores::OnActivate();
    // The base class returns before choosing when the warning has already been sent, so a tune
    // left from an earlier visit is dropped here.
    m_tune = kNothingHeard;
    // Without the instrument (reported) the herd goes on by chance alone.
    ResPtr handle("w2_z03_n071.w2_instrument_music");
    if (w2_instrument_music* const instrument = FindLogic<w2_instrument_music>(handle, "w2_instrument_music"))
        Connect(instrument->m_tuneSignal, this, &w2_z03_n071::OnTuneRecognised);
}

void w2_z03_n071::OnTuneRecognised(uint8_t tune)
{
    // Heard at the next choice; a later tune replaces an earlier one.
    if (!m_warningSent)
        m_tune = tune;
}

void w2_z03_n071::ChooseBehaviour()
{
    // The two tunes tested here override chance for one round; another value, or none heard, falls
    // through to the draw.
    if (m_tune == TUNE_STAY) {
        m_behaviour = BEHAVIOUR_3;
    } else if (m_tune == TUNE_WARNING) {
        // Written back at deactivation and pause.
        m_behaviour = BEHAVIOUR_4;
        m_warningSent = true;
    } else {
        ChooseByChance();
    }
    // Cleared after each choice, so a tune steers a single round and must be played again to have
    // a further effect.
    m_tune = kNothingHeard;
}

// --- Nodes 020, 070 and 072: the herd left to itself --------------------------------

Ai* w2_z03_n020_070_072::Create() { return CreateLogic<w2_z03_n020_070_072>(); }

void w2_z03_n020_070_072::OnActivate()
{
    w2_z03_omnivores::OnActivate();
    // Depth of field is off for as long as the node is active, and OnDesactivate turns it on
    // again. Both sides check for the options manager first, since it may not exist.
    if (AiOptionsManager::HasInstance())
        AiOptionsManager::GetInstance().EnableDOF(false);
}

void w2_z03_n020_070_072::OnDesactivate()
{
    w2_z03_omnivores::OnDesactivate();
    // Switched on without regard to its setting before activation, as that setting is not kept.
    if (AiOptionsManager::HasInstance())
        AiOptionsManager::GetInstance().EnableDOF(true);
}

} // namespace ai
