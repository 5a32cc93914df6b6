// Zone 6's tuning instrument: three wheels turned notch by notch, their
// handles and the elevator button.
#include <ozm_ai_w3/w3_z06_n080.h>

#include "../core/Controls.h"
#include "../vantrel/Controls.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>
#include <ozm_ai_tavik/Transition.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <algorithm>

namespace ai {

namespace {

constexpr uint32_t kZ06N080ClickLevel = 5;
constexpr int32_t kZ06N080EverySegment = -1;
// The rail's direction types: forward only, both ways, locked.
constexpr uint32_t kZ06N080ForwardOnly = 0;
constexpr uint32_t kBothWays = 2;
constexpr uint32_t kLocked = 3;
// The speed of the rail's run back to its notch, per second.
constexpr float kBackToNotchSpeed = 0.5f;
// Index of the final key frame. Those up to kLastRailNotch belong to turning by the rail, the ones
// after it to the run back that a handle starts.
constexpr uint8_t kLastKeyFrame = w3_z06_n080::kNotches - 1;
constexpr uint32_t kZ06N080RideWorld = 3;
constexpr uint32_t kZ06N080RideZone = 5;
constexpr uint32_t kZ06N080RideNode = 90;
constexpr float kZ06N080RideSpeed = 0.5f;
constexpr const char* kRideInterpolator = "global.transition_interpolator";

} // namespace

Ai* w3_z06_n080::Create() { return CreateLogic<w3_z06_n080>(); }

void w3_z06_n080::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_isInstrumentTuned_variable", m_isInstrumentTuned_variable, ResPtr(""));
    // Entries count notches from 1, while m_roulette_state counts from 0. An entry left at the
    // fallback 0 can match no notch, so the instrument would stay untuned.
    InitReadArray(init, "m_goodCombo", m_goodCombo, uint8_t{0});
    InitReadArray(init, "m_rouletteState_variable", m_rouletteState_variable, "");
    InitReadArray(init, "m_rouletteHotspot", m_rouletteHotspot, "");
    InitReadArray(init, "m_rouletteRail", m_rouletteRail, "");
    InitReadArray(init, "m_manette_panel", m_manette_panel, "");
    InitReadArray(init, "m_manette_panel_video", m_manette_panel_video, "");
    InitReadArray(init, "m_roulette_panel", m_roulette_panel, "");
    InitReadArray(init, "m_roulette_panel_video", m_roulette_panel_video, "");
    InitReadArray(init, "m_roulette_panel_video_kf", m_roulette_panel_video_kf, "");
    InitReadArray(init, "m_roulette_panel_part2", m_roulette_panel_part2, "");
    InitReadArray(init, "m_roulette_panel_video_part2", m_roulette_panel_video_part2, "");
    InitReadArray(init, "m_roulette_panel_video_kf_part2", m_roulette_panel_video_kf_part2, "");
    // The string arrays are indexed by wheel and then by string, with the notch as a third index
    // for key frames. The second string is used just for wheels where HasSecondString holds.
    InitReadArray(init, "m_corde_panel", m_corde_panel, "");
    InitReadArray(init, "m_corde_panel_video", m_corde_panel_video, "");
    InitReadArray(init, "m_corde_panel_video_kf", m_corde_panel_video_kf, "");
    init.ReadMember("m_reverseMultiplier", m_reverseMultiplier, 0.001f);
    init.ReadMember("m_bouton_ascenseur_panel", m_bouton_ascenseur_panel, ResPtr(""));
    init.ReadMember("m_bouton_ascenseur_panel_state", m_bouton_ascenseur_panel_state, ResPtr(""));
    init.ReadMember("m_ascenseur_panel", m_ascenseur_panel, ResPtr(""));
    init.ReadMember("m_ascenseur_panel_video", m_ascenseur_panel_video, ResPtr(""));
    init.ReadMember("m_MinPitch", m_MinPitch, 0.0f);
    init.ReadMember("m_MaxPitch", m_MaxPitch, 0.0f);
    init.ReadMember("m_MinYaw", m_MinYaw, 10.0f);
    init.ReadMember("m_MaxYaw", m_MaxYaw, 10.0f);
}

void w3_z06_n080::OnActivate()
{
    m_transition.Clear();
    // Kept as the value to compare with on leaving, so that OnDesactivate can tell whether the
    // flag has changed.
    VariableGetValue(m_isInstrumentTuned_variable, m_is_tuned);
    ConnectCursorClick(*this, m_bouton_ascenseur_panel, &w3_z06_n080::OnElevatorButtonClick, w3::kCursorButton);

    // Wheel 0's key frames stand for every wheel's.
    for (uint32_t n = 0; n < kNotches; ++n) {
        // The entries are zeroed first, so a read that writes nothing leaves 0 and not a frame
        // from an earlier activation.
        m_kf_frames[n] = m_kf_frames_part2[n] = m_kf_frames_corde[n] = 0;
        VariableGetValue(m_roulette_panel_video_kf[0][n], m_kf_frames[n]);
        VariableGetValue(m_roulette_panel_video_kf_part2[0][n], m_kf_frames_part2[n]);
        VariableGetValue(m_corde_panel_video_kf[0][0][n], m_kf_frames_corde[n]);
    }

    for (uint32_t i = 0; i < kWheels; ++i) {
        uint8_t notch = 0;
        VariableGetValue(m_rouletteState_variable[i], notch);
        // A notch past the rail's last (a damaged save) would index past
        // the key frames once turned on: it is held to the last.
        m_roulette_state[i] = std::min(notch, kLastRailNotch);
        GeometrySetCollisionPrecision(m_manette_panel[i], tavik::GeometryResource::COLLISION_PRECISION_TEXEL);
        vantrel::BindHotspotHand(*this, m_manette_panel[i], w3::kCursorButton);
        vantrel::BindHotspotHand(*this, m_rouletteHotspot[i], w3::kCursorLever);
        // The wheel's index travels as user data with each connection, which lets one handler
        // serve all the wheels.
        ConnectWithUserData(GeometryGetSignalCursorClick(m_manette_panel[i]), this, &w3_z06_n080::OnManetteClick, i,
                            kZ06N080ClickLevel);
        ConnectWithUserData(GeometryGetSignalCursorClick(m_rouletteHotspot[i]), this,
                            &w3_z06_n080::OnRouletteHotspotClick, i, kZ06N080ClickLevel);
        ConnectWithUserData(CursorGetSignalRailControlPointChanged(m_rouletteRail[i]), this,
                            &w3_z06_n080::OnRouletteMoved, i);
        ConnectWithUserData(CursorGetSignalRailReleased(m_rouletteRail[i]), this, &w3_z06_n080::OnRouletteReleased,
                            i);
        // Connected but switched off: the handler resets the wheel to notch 0, which is right just
        // for the run back started by a handle. OnManetteClick switches it on.
        ConnectWithUserDataDisabled(*this, VideoGetSignalLastFrame(m_roulette_panel_video[i]), this,
                                    &w3_z06_n080::OnRouletteVideoEnd, i);
        ConnectWithUserData(CursorGetSignalMoveToFinished(m_rouletteRail[i]), this,
                            &w3_z06_n080::OnRouletteMoveFinished, i);

        // From here on the wheel, its second part, the strings and the rail are all placed from
        // the one restored notch, so that picture and control agree before the first drag.
        const uint8_t s = m_roulette_state[i];
        PanelSetStateWithKeyFrame(m_roulette_panel[i], m_roulette_panel_video[i], m_roulette_panel_video_kf[i][s]);
        PanelSetStateWithKeyFrame(m_roulette_panel_part2[i], m_roulette_panel_video_part2[i],
                                  m_roulette_panel_video_kf_part2[i][s]);
        for (uint32_t k = 0; k < kStrings; ++k)
            if (k == 0 || HasSecondString(i))
                PanelSetStateWithKeyFrame(m_corde_panel[i][k], m_corde_panel_video[i][k],
                                          m_corde_panel_video_kf[i][k][s]);
        CursorRailSetControlPointPosition(m_rouletteRail[i], NotchPosition(s));
        PanelSetState(m_manette_panel[i], m_manette_panel_video[i]);
    }
    PanelSetState(m_bouton_ascenseur_panel, m_bouton_ascenseur_panel_state);

    // The camera's settings have to be saved before the limits below replace them, since
    // OnDesactivate restores what was saved here.
    m_savedCamera.Save();
    CameraSetMinPitch(m_MinPitch);
    CameraSetMaxPitch(m_MaxPitch);
    CameraSetStartYaw(m_MinYaw);
    CameraSetEndYaw(m_MaxYaw);
}

void w3_z06_n080::OnDesactivate()
{
    // Tuning is judged on leaving the node, not while the wheels turn. All wheels have to match: a
    // wheel on notch 3 needs a 4 in m_goodCombo, and a single mismatch clears the result.
    bool tuned = true;
    for (uint32_t i = 0; i < kWheels; ++i)
        if (m_roulette_state[i] + 1 != m_goodCombo[i])
            tuned = false;
    // The flag is written only when it changes.
    if (tuned != m_is_tuned) {
        m_is_tuned = tuned;
        VariableSetValue(m_isInstrumentTuned_variable, m_is_tuned);
    }
    // Written even when unchanged, which also stores a notch that OnActivate had to hold to the
    // last one.
    for (uint32_t i = 0; i < kWheels; ++i)
        VariableSetValue(m_rouletteState_variable[i], m_roulette_state[i]);
    m_transition.Clear();
    m_savedCamera.Restore();
}

float w3_z06_n080::NotchPosition(uint8_t notch) const
{
    // The position is the notch's share of the last rail notch's frame, so notches need not be
    // evenly spaced. With a last frame of 120, a notch at frame 30 lies at 0.25. A last frame of 0
    // gives position 0 and avoids a division by zero.
    const uint32_t last = m_kf_frames[kLastRailNotch];
    if (last == 0)
        return 0.0f;
    return static_cast<float>(m_kf_frames[notch]) / static_cast<float>(last);
}

void w3_z06_n080::SetNotch(uint32_t wheel, uint8_t notch)
{
    // The notch is not checked here: callers must keep it within 0 to kLastRailNotch, because it
    // later indexes the key frames. The variable is written before the save point is taken, so the
    // save can include the new notch.
    m_roulette_state[wheel] = notch;
    VariableSetValue(m_rouletteState_variable[wheel], notch);
    TakeSavePoint();
}

// --- the wheels ---------------------------------------------------------------

void w3_z06_n080::OnRouletteHotspotClick(tavik::Resource*, bool& handled, bool& stop, uint32_t wheel)
{
    TakeClick(handled, stop);
    ChangeCursorState(w3::kCursorHoldsRail);
    CursorRailGrab(m_rouletteRail[wheel], true);
    CursorRailSetDirection(m_rouletteRail[wheel], kZ06N080EverySegment, kBothWays);
    // The hotspot stays off during the drag. It comes back in OnRouletteReleased if the wheel
    // rests on its notch, otherwise in OnRouletteMoveFinished.
    GeometryEnable(m_rouletteHotspot[wheel], false);
}

void w3_z06_n080::OnRouletteMoved(tavik::Resource*, float position, uint32_t wheel)
{
    // Taken once, so the whole signal is judged against the notch held at its start. With notches
    // at frames 0, 20 and 40, a jump from notch 0 to frame 45 gives notch 1 now, and notch 2 needs
    // another signal.
    const uint8_t s = m_roulette_state[wheel];
    const uint32_t last = m_kf_frames[kLastRailNotch];
    const uint32_t frame = RailPositionToFrame(1, last, position);
    ResPtr& rail = m_rouletteRail[wheel];
    // With the current notch at frame 20 and the rail at frame 15, the pictures stay as they are
    // and the rail may now move forward only.
    if (frame < m_kf_frames[s]) {
        // Behind the current notch: the wheel turns forward only.
        CursorRailSetDirection(rail, kZ06N080EverySegment, kZ06N080ForwardOnly);
        return;
    }
    // Between the current notch and the last frame the player may still turn back, though not past
    // the notch. At the last frame the rail is locked, and the handle is the way back to notch 0.
    CursorRailSetDirection(rail, kZ06N080EverySegment, frame < last ? kBothWays : kLocked);
    // The wheel's frame number drives the other videos too during a drag; OnRouletteMoveFinished
    // later sets each to its own key frame.
    VideoGoto(m_roulette_panel_video[wheel], frame);
    VideoGoto(m_roulette_panel_video_part2[wheel], frame);
    VideoGoto(m_corde_panel_video[wheel][0], frame);
    if (HasSecondString(wheel))
        VideoGoto(m_corde_panel_video[wheel][1], frame);
    // One notch a signal at most, and none past the rail's last.
    if (s < kLastRailNotch && frame >= m_kf_frames[s + 1])
        SetNotch(wheel, static_cast<uint8_t>(s + 1));
}

void w3_z06_n080::OnRouletteReleased(tavik::Resource*, float, uint32_t wheel)
{
    const uint8_t s = m_roulette_state[wheel];
    // What counts is the frame the wheel shows, not the rail's position. Off the notch, the rail
    // glides back and the hotspot stays off until that move has finished.
    if (VideoGetCurrentFrame(m_roulette_panel_video[wheel]) != m_kf_frames[s])
        CursorRailMoveTo(m_rouletteRail[wheel], NotchPosition(s), kBackToNotchSpeed);
    else
        GeometryEnable(m_rouletteHotspot[wheel], true);
}

void w3_z06_n080::OnRouletteMoveFinished(tavik::Resource*, uint32_t wheel)
{
    const uint8_t s = m_roulette_state[wheel];
    // Pairs each video with the key frame of its own kind for this notch. The entries point at the
    // members, so no resource pointers are copied, and the table must not outlive this call.
    const struct {
        ResPtr* video;
        uint32_t frame;
    } onNotch[] = {{&m_roulette_panel_video[wheel], m_kf_frames[s]},
                   {&m_roulette_panel_video_part2[wheel], m_kf_frames_part2[s]},
                   {&m_corde_panel_video[wheel][0], m_kf_frames_corde[s]},
                   {&m_corde_panel_video[wheel][1], m_kf_frames_corde[s]}};
    // The existence test lets the table list a second string for each wheel, including those that
    // have none. Videos already on their frame are left alone.
    for (const auto& entry : onNotch)
        if (entry.video->Exist() && VideoGetCurrentFrame(*entry.video) != entry.frame)
            VideoGoto(*entry.video, entry.frame);
    GeometryEnable(m_rouletteHotspot[wheel], true);
}

// --- the handles ----------------------------------------------------------------

void w3_z06_n080::OnManetteClick(tavik::Resource*, bool& handled, bool& stop, uint32_t wheel)
{
    TakeClick(handled, stop);
    PlayHandAction(w3::kActionButton);
    const uint8_t s = m_roulette_state[wheel];
    // A wheel on notch 0 has nothing to unwind, so the hand's action is played but neither the
    // handle nor the wheel moves.
    if (s == 0)
        return;
    ResPtr& handle = m_manette_panel_video[wheel];
    VideoPlay(handle, 1, VideoGetLastFrame(handle));
    // Back to notch 0 through the second half of the key frames.
    const uint8_t from = s < kLastRailNotch ? static_cast<uint8_t>(kLastKeyFrame - s) : kLastRailNotch;
    // The later key frames mirror the notches: notch 1 starts one key frame before the final one,
    // notch 2 two before it, so a higher notch has a longer way back. The last rail notch starts
    // from its own key frame and plays the whole second half.
    VideoPlay(m_roulette_panel_video[wheel], m_roulette_panel_video_kf[wheel][from],
              m_roulette_panel_video_kf[wheel][kLastKeyFrame]);
    VideoPlay(m_roulette_panel_video_part2[wheel], m_roulette_panel_video_kf_part2[wheel][from],
              m_roulette_panel_video_kf_part2[wheel][kLastKeyFrame]);
    for (uint32_t k = 0; k < kStrings; ++k)
        if (k == 0 || HasSecondString(wheel))
            VideoPlay(m_corde_panel_video[wheel][k], m_corde_panel_video_kf[wheel][k][from],
                      m_corde_panel_video_kf[wheel][k][kLastKeyFrame]);
    // The stored notch is not changed yet. Until the video ends the wheel still counts as being on
    // its old notch, and leaving the node before then stores that one.
    EnableUserDataConnection(VideoGetSignalLastFrame(m_roulette_panel_video[wheel]), this,
                             &w3_z06_n080::OnRouletteVideoEnd);
}

void w3_z06_n080::OnRouletteVideoEnd(tavik::Resource*, uint32_t wheel)
{
    // The notch is reset before the rail is moved, so a position signal raised by the move is
    // compared with notch 0 and not with the old, higher one.
    SetNotch(wheel, 0);
    CursorRailSetControlPointPosition(m_rouletteRail[wheel], NotchPosition(0));
}

// --- the elevator ---------------------------------------------------------------

void w3_z06_n080::OnElevatorButtonClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(w3::kActionButton);
    VideoPlay(m_bouton_ascenseur_panel_state);
    // The panel shows the ride's video before the transition is built, since the transition is
    // made on this same panel and video.
    PanelSetState(m_ascenseur_panel, m_ascenseur_panel_video);
    // The transition is a member so that it outlives this click; OnActivate and OnDesactivate both
    // clear it.
    m_transition
        .Make(m_ascenseur_panel, m_ascenseur_panel_video, ResPtr(kRideInterpolator), ResPtr(), kZ06N080RideWorld,
              kZ06N080RideZone, kZ06N080RideNode, kZ06N080RideSpeed, true)
        .Start();
}

} // namespace ai
