// Zone 2's tutorial device: crank, crystal, magnet and rock.
#include <ozm_ai_w3/w3_z02_n104.h>

#include <ozm_ai_w3/SqueezeLever.h>

#include "../core/Controls.h"
#include "../world/CrystalCharge.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <algorithm>

namespace ai {

namespace {

constexpr uint32_t kZ02N104FrameLevel = 5;
constexpr uint32_t kZ02N104ClickLevel = 5;
constexpr uint32_t kActionTouch = 4;
// The crystal drains this many times faster once touched.
constexpr float kTouchDrain = 10.0f;
constexpr uint32_t kHum = 0;
constexpr uint32_t kTouchSound = 1;
// The crank's rail drags forwards only, on every segment.
constexpr int32_t kZ02N104EverySegment = -1;
constexpr uint32_t kZ02N104ForwardOnly = 0;

} // namespace

Ai* w3_z02_n104::Create() { return CreateLogic<w3_z02_n104>(); }

void w3_z02_n104::OnLoadInitStruct(InitStruct& init)
{
    // Powers are in the same units as m_maximumPower, and rates are per second, since OnFrame
    // multiplies them by seconds. At the defaults five turns of the crank are worth a full
    // crystal, before what drains meanwhile, and a full one left alone is empty after about 14
    // seconds (100 / 7).
    init.ReadMember("m_maximumPower", m_maximumPower, 100.0f);
    init.ReadMember("m_powerPerTurn", m_powerPerTurn, 20.0f);
    init.ReadMember("m_highPower", m_highPower, 80.0f);
    init.ReadMember("m_lowPower", m_lowPower, 20.0f);
    init.ReadMember("m_magnetDecayRate", m_magnetDecayRate, 20.0f);
    init.ReadMember("m_crystalDecayRate", m_crystalDecayRate, 7.0f);
    init.ReadMember("m_transferRate", m_transferRate, 70.0f);
    init.ReadMember("m_rockSpeed", m_rockSpeed, 1.0f);
    init.ReadMember("m_wheelPanel", m_wheelPanel, ResPtr("w3_z02_n104.p_manivelle"));
    init.ReadMember("m_wheelPanelState", m_wheelPanelState,
                    ResPtr("w3_z02_n104.p_manivelle.states.p_manivelle_tourne_r"));
    init.ReadMember("m_wheelRail", m_wheelRail, ResPtr("w3_z02_n104.r_manivelle"));
    init.ReadMember("m_wheelRailHotspot", m_wheelRailHotspot, ResPtr("w3_z02_n104.h_manivelle"));
    init.ReadMember("m_cylinderPanel", m_cylinderPanel, ResPtr("w3_z02_n104.p_cylindre"));
    init.ReadMember("m_cylinderPanelState", m_cylinderPanelState,
                    ResPtr("w3_z02_n104.p_cylindre.states.p_cylindre_tourne_f"));
    init.ReadMember("m_leverRail", m_leverRail, ResPtr("w3_z02_n104.r_manette"));
    init.ReadMember("m_leverRailHotspot", m_leverRailHotspot, ResPtr("w3_z02_n104.h_manette"));
    init.ReadMember("m_leverPanel", m_leverPanel, ResPtr("w3_z02_n104.p_manette"));
    init.ReadMember("m_leverRailState", m_leverRailState,
                    ResPtr("w3_z02_n104.p_manette.states.p_manette_droite_gauche_r"));
    InitReadArray(init, "m_leverRailState_kf", m_leverRailState_kf, "NULL");
    InitReadArray(init, "m_leverRailState_StartStop", m_leverRailState_StartStop, "NULL");
    InitReadArray(init, "m_leverRailState_StartStop_kf_squished", m_leverRailState_StartStop_kf_squished, "NULL");
    init.ReadMember("m_stElmoFireGeo", m_stElmoFireGeo, ResPtr("w3_z02_n104.st_elmostfire_lightning01"));
    init.ReadMember("m_rockPanel", m_rockPanel, ResPtr("w3_z02_n104.p_cage_roche"));
    init.ReadMember("m_rockState", m_rockState, ResPtr("w3_z02_n104.p_cage_roche.states.p_cage_roche_tombe_f"));
    init.ReadMember("m_leverPosVariable", m_leverPosVariable, ResPtr(w3::kLeverPositionVariable));
    init.ReadMember("m_crystalPowerVariable", m_crystalPowerVariable, ResPtr(w3::kCrystalPowerVariable));
    init.ReadMember("m_crystal_min_power", m_crystal_min_power, 0.25f);
    init.ReadMember("m_crystal_geo", m_crystal_geo, ResPtr(""));
    InitReadArray(init, "m_rock_sound_frames", m_rock_sound_frames, 1u);
    InitReadArray(init, "m_rock_sounds", m_rock_sounds, "");
    InitReadArray(init, "m_crystal_sound", m_crystal_sound, "");
}

void w3_z02_n104::OnActivate()
{
    // The variable holds a share of the maximum, not units: a stored 0.5 with a maximum of 100
    // gives 50. OnDesactivate writes a share back, so the maximum can change without spoiling
    // stored values.
    m_crystalPower = w3::ReadCrystalCharge(m_crystalPowerVariable) * m_maximumPower;
    m_magnetPower = 0.0f;
    m_rockPosition = 0.0f;
    m_connected = false;
    m_lastRockFrame = 1;
    Connect(EngineGetSignalDoFrame(), this, &w3_z02_n104::OnFrame, kZ02N104FrameLevel);

    PanelSetState(m_wheelPanel, m_wheelPanelState);
    PanelSetState(m_cylinderPanel, m_cylinderPanelState);
    m_crankBinder.SetRail(m_wheelRail);
    // A second visit binds the same videos again, not twice.
    m_crankBinder.RemoveVideo(m_wheelPanelState);
    m_crankBinder.RemoveVideo(m_cylinderPanelState);
    m_crankBinder.AddVideo(m_wheelPanelState);
    m_crankBinder.AddVideo(m_cylinderPanelState);

    m_lastCrankPosition = 0.0f;
    // OnCrankMoved takes a drop in position as a completed turn, so a rail that could be dragged
    // backwards would pay out nearly a whole turn for each small step back.
    CursorRailSetDirection(m_wheelRail, kZ02N104EverySegment, kZ02N104ForwardOnly);
    ConnectHotspot(*this, m_wheelRailHotspot, &w3_z02_n104::OnCrankClick, w3::kCursorLever);
    Connect(CursorGetSignalRailControlPointChanged(m_wheelRail), this, &w3_z02_n104::OnCrankMoved);

    PanelSetState(m_rockPanel, m_rockState);

    m_leverPosition = w3::ReadLeverPosition(m_leverPosVariable);
    m_connected = m_leverPosition == 1;
    CursorRailSetControlPointPositionOnVertex(m_leverRail, static_cast<uint32_t>(m_leverPosition));
    m_leverAtRest = true;
    m_leverEngaged = false;
    m_vertexJustReached = false;
    PanelSetState(m_leverPanel, m_leverRailState);
    PanelSetState(m_leverPanel, Squeeze());

    ConnectHotspot(*this, m_leverRailHotspot, &w3_z02_n104::OnLeverHotspotClick, w3::kCursorLever);
    Connect(CursorGetSignalRailControlPointAtVertex(m_leverRail), this, &w3_z02_n104::OnLeverRailAtVertex);
    // Connected but switched off: the press, the way back and LetLeverComeOut each switch on the
    // one they wait for, so a last frame reached at another time starts nothing.
    for (ResPtr& squeeze : m_leverRailState_StartStop)
        ConnectDisabled(*this, VideoGetSignalLastFrame(squeeze), this, &w3_z02_n104::OnStartStopVideoEnd);
    ConnectDisabled(*this, VideoGetSignalLastFrame(m_leverRailState), this, &w3_z02_n104::OnStartStopVideoEnd);
    ConnectDisabled(*this, VideoGetSignalLastFrame(m_leverRailState), this, &w3_z02_n104::OnLeverVideoEnd);
    Connect(CursorGetSignalGrabRail(), this, &w3_z02_n104::OnGrabRail);
    Connect(CursorGetSignalRailControlPointChanged(m_leverRail), this, &w3_z02_n104::OnLeverRailMoved);
    Connect(CursorGetSignalRailReleased(m_leverRail), this, &w3_z02_n104::OnLeverRailReleased);
    // Connecting again switches the existing connection back on.
    Connect(CursorGetSignalRailControlPointAtVertex(m_leverRail), this, &w3_z02_n104::OnLeverRailAtVertex);

    Connect(GeometryGetSignalCursorClick(m_crystal_geo), this, &w3_z02_n104::OnCrystalClick, kZ02N104ClickLevel);
    ConnectDisabled(*this, InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w3_z02_n104::OnMouseRelease);

    m_savedCrystalDecayRate = m_crystalDecayRate;
    m_crystalBoosted = false;
}

void w3_z02_n104::OnDesactivate()
{
    // A crystal left connected has passed its charge on to the magnet.
    if (m_leverPosition == 1)
        m_crystalPower = 0.0f;
    VariableSetValue(m_crystalPowerVariable, CrystalShare());
    VariableSetValue(m_leverPosVariable, m_leverPosition);
}

float w3_z02_n104::CrystalShare() const
{
    if (!(m_maximumPower > 0.0f))
        return 0.0f;
    // NaN (a rate in the init file that is not a number) shows and stores
    // an empty crystal.
    const float share = m_crystalPower / m_maximumPower;
    return share > 0.0f ? std::min(share, 1.0f) : 0.0f;
}

// --- the simulation -----------------------------------------------------------

void w3_z02_n104::OnFrame(uint32_t elapsed, uint32_t)
{
    // Elapsed time scales each rate: 20 gives 0.02 seconds, in which the default transfer moves
    // 1.4 units and an unconnected crystal loses 0.14.
    const float seconds = static_cast<float>(elapsed) / 1000.0f;
    if (m_connected) {
        // The magnet decays only once the crystal has nothing left to give, so a full crystal
        // feeds it for about 1.4 seconds at the defaults (100 / 70).
        if (m_crystalPower > 0.0f) {
            const float amount = std::min(m_crystalPower, m_transferRate * seconds);
            m_crystalPower -= amount;
            m_magnetPower = std::min(m_magnetPower + amount, m_maximumPower);
        } else {
            m_magnetPower = std::max(m_magnetPower - m_magnetDecayRate * seconds, 0.0f);
        }
    } else {
        m_crystalPower = std::max(m_crystalPower - m_crystalDecayRate * seconds, 0.0f);
        // Parting the two drops the magnet's power at once, not gradually; the rock still sinks at
        // its own speed in UpdateRock.
        m_magnetPower = 0.0f;
    }
    UpdateRock(seconds);
    GeometrySetVertexDiffuseAlpha(m_stElmoFireGeo, CrystalShare());
    // The threshold is in units of power, not a share: the default 0.25 is a quarter of one
    // percent of a maximum of 100. OnCrystalClick uses the same test, so a crystal too weak to hum
    // cannot be touched either.
    if (m_crystalPower > m_crystal_min_power)
        SoundPlay(m_crystal_sound[kHum]);
    else
        SoundStop(m_crystal_sound[kHum]);
}

// Turns the magnet's power into a target position from 0 to 1 and moves the rock towards it at a
// limited speed, so a sudden change of power never makes the rock jump.
void w3_z02_n104::UpdateRock(float seconds)
{
    float target = 0.0f;
    if (m_connected) {
        // With the defaults 80 and 20 the span is 60: a magnet at 50 gives (50 - 20) / 60 = 0.5,
        // one at 100 is cut to 80 and gives 1, one at 15 gives 0.
        const float span = m_highPower - m_lowPower;
        if (span > 0.0f)
            target = std::max(std::min(m_magnetPower, m_highPower) - m_lowPower, 0.0f) / span;
        else
            // Without a span between the two powers the rock is all up or
            // all down.
            target = m_magnetPower >= m_highPower ? 1.0f : 0.0f;
    }
    const float step = m_rockSpeed * seconds;
    if (target > m_rockPosition)
        m_rockPosition = std::min(m_rockPosition + step, target);
    else
        m_rockPosition = std::max(m_rockPosition - step, target);

    const uint32_t frame = VideoPositionToFrameNumber(m_rockState, m_rockPosition);
    // Nothing is redrawn while the rock stays on its frame, and a sound tied to a frame plays once
    // on arrival rather than at each tick. Rising and falling count alike, and two entries with
    // the same frame both play.
    if (frame == m_lastRockFrame)
        return;
    m_lastRockFrame = frame;
    VideoGoto(m_rockState, frame);
    for (uint32_t i = 0; i < kRockSounds; ++i)
        if (m_rock_sound_frames[i] == frame)
            SoundPlay(m_rock_sounds[i]);
}

// --- the crank and the crystal ------------------------------------------------

void w3_z02_n104::OnCrankMoved(tavik::Resource*, float position)
{
    float delta = 0.0f;
    // A jump from 0.9 to 0.1 gives 1 + 0.1 - 0.9 = 0.2 of a turn, worth 4 units at 20 per turn. An
    // unchanged position adds nothing.
    if (position > m_lastCrankPosition)
        delta = position - m_lastCrankPosition;
    else if (position < m_lastCrankPosition)
        // The crank passed the end of its rail and started again.
        delta = 1.0f + position - m_lastCrankPosition;
    const float amount = delta * m_powerPerTurn;
    // A negative maximum is raised to 0 because std::clamp needs a lower bound that is not above
    // the upper one.
    const float top = std::max(m_maximumPower, 0.0f);
    // The crank feeds whichever store is in use. Connected, with an empty crystal, one turn a
    // second just balances the magnet's default decay of 20.
    if (m_connected)
        m_magnetPower = std::clamp(m_magnetPower + amount, 0.0f, top);
    else
        m_crystalPower = std::clamp(m_crystalPower + amount, 0.0f, top);
    m_lastCrankPosition = position;
}

void w3_z02_n104::OnCrankClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w3::kCursorHoldsRail);
    CursorRailGrab(m_wheelRail, true);
    m_crystalDecayRate = m_savedCrystalDecayRate;
    m_crystalBoosted = false;
}

void w3_z02_n104::OnCrystalClick(tavik::Resource*, bool& handled, bool& stop)
{
    // An all but empty crystal leaves the click untaken, so something else may still react to it.
    // The negated test also catches a NaN charge.
    if (!(m_crystalPower > m_crystal_min_power))
        return;
    TakeClick(handled, stop);
    PlayHandAction(kActionTouch);
    // Only the first touch saves the normal rate. Further touches multiply again, 7 to 70 to 700,
    // and without this test the saved rate would be a raised one.
    if (!m_crystalBoosted)
        m_savedCrystalDecayRate = m_crystalDecayRate;
    m_crystalBoosted = true;
    m_crystalDecayRate = kTouchDrain * m_crystalDecayRate;
    SoundPlay(m_crystal_sound[kTouchSound]);
}

// --- the lever ----------------------------------------------------------------

void w3_z02_n104::OnLeverHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    CursorRailSetRange(m_leverRail, 0.0f, 1.0f);
    EnableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w3_z02_n104::OnMouseRelease);
    TakeClick(handled, stop);
    w3::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    // m_leverAtRest stays true while the lever is being squeezed; OnMouseRelease clears it, and
    // that is how OnStartStopVideoEnd learns whether the button was still held.
    if (m_leverAtRest) {
        w3::SqueezeLever::Press(m_leverPanel, Squeeze(), Squished());
        EnableConnection(VideoGetSignalLastFrame(Squeeze()), this, &w3_z02_n104::OnStartStopVideoEnd);
    }
    // No second press until the lever rests again: OnStartStopVideoEnd switches this connection
    // back on.
    DisableConnection(GeometryGetSignalCursorClick(m_leverRailHotspot), this, &w3_z02_n104::OnLeverHotspotClick);
}

void w3_z02_n104::OnMouseRelease(const tavik::MouseEvent& event)
{
    if (!w3::SqueezeLever::EndsPress(event))
        return;
    DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w3_z02_n104::OnMouseRelease);
    w3::SetGameMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
    m_leverAtRest = false;
    w3::SqueezeLever::LetGo(Squeeze());
}

// Ends both the squeeze and the coming out of the lever, and picks between them by m_leverAtRest.
// Still true means the squeeze finished with the button down, and the lever is handed to the rail;
// false means it was let go or has come out, and it goes back to rest.
void w3_z02_n104::OnStartStopVideoEnd(tavik::Resource* video)
{
    for (ResPtr& squeeze : m_leverRailState_StartStop)
        if (squeeze.GetPtr() == video)
            DisableConnection(VideoGetSignalLastFrame(squeeze), this, &w3_z02_n104::OnStartStopVideoEnd);
    if (m_leverRailState.GetPtr() == video)
        DisableConnection(VideoGetSignalLastFrame(m_leverRailState), this, &w3_z02_n104::OnStartStopVideoEnd);
    const auto vertex = static_cast<uint32_t>(m_leverPosition);
    if (m_leverAtRest) {
        // Squeezed with the button still held: the lever follows the rail.
        DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w3_z02_n104::OnMouseRelease);
        m_leverAtRest = false;
        m_leverEngaged = true;
        w3::SetGameMode(AiUserControls::GAME_MODE_OBJECT_INTERACTION);
        PanelSetState(m_leverPanel, m_leverRailState);
        CursorRailGrab(m_leverRail, true);
        CursorRailSetControlPointPositionOnVertex(m_leverRail, vertex);
        return;
    }
    m_leverAtRest = true;
    m_leverEngaged = false;
    w3::SqueezeLever::Rest(m_leverPanel, Squeeze());
    // Snaps the rail onto the vertex of the stored position, so the next drag starts from where
    // the lever rests.
    CursorRailSetControlPointPositionOnVertex(m_leverRail, vertex);
    EnableConnection(GeometryGetSignalCursorClick(m_leverRailHotspot), this, &w3_z02_n104::OnLeverHotspotClick);
}

void w3_z02_n104::OnGrabRail(tavik::Resource*) { ChangeCursorState(w3::kCursorHoldsRail); }

void w3_z02_n104::OnLeverRailMoved(tavik::Resource*, float position)
{
    // Rail moves that are not a drag, such as placing the control point at rest, must not turn the
    // lever's video.
    if (!m_leverEngaged)
        return;
    const uint32_t last = VideoGetLastFrame(m_leverRailState);
    VideoGoto(m_leverRailState, RailPositionToFrame(1, last - 1, position));
}

void w3_z02_n104::OnLeverRailAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    // Set before the guard below, so the link follows the rail even when the lever is not engaged.
    m_connected = vertex == 1;
    // A vertex beyond the lever's two positions (a rail drawn with more)
    // has no squeeze video to play.
    if (!m_leverEngaged || vertex >= kLeverPositions || vertex == static_cast<uint32_t>(m_leverPosition))
        return;
    m_leverPosition = static_cast<int8_t>(vertex);
    // Raised before CursorRailRelease, whose release signal OnLeverRailReleased would otherwise
    // take for a lever let go halfway.
    m_vertexJustReached = true;
    LetLeverComeOut();
    CursorRailRelease(m_leverRail);
}

void w3_z02_n104::OnLeverRailReleased(tavik::Resource*, float)
{
    if (m_vertexJustReached) {
        // The release that reaching the vertex caused.
        m_vertexJustReached = false;
        return;
    }
    if (!m_leverEngaged) {
        m_leverAtRest = false;
        return;
    }
    // Let go between the two positions: back to the position's key frame.
    ResPtr& keyFrame = m_leverRailState_kf[m_leverPosition];
    const uint32_t current = VideoGetCurrentFrame(m_leverRailState);
    uint32_t target = 0;
    // The key frame resource is read like a variable and yields its frame number. With a key frame
    // on 30, a lever left at frame 12 plays forwards to it and one left at 45 plays in reverse.
    VariableGetValue(keyFrame, target);
    if (current < target) {
        VideoPlay(m_leverRailState, current, keyFrame);
        EnableConnection(VideoGetSignalLastFrame(m_leverRailState), this, &w3_z02_n104::OnLeverVideoEnd);
    } else if (current > target) {
        EnableConnection(VideoGetSignalLastFrame(m_leverRailState), this, &w3_z02_n104::OnLeverVideoEnd);
        VideoPlayReverse(m_leverRailState, current, keyFrame);
    } else {
        // Already on the key frame: no video runs, so no end signal would come and the lever has
        // to be let out here.
        LetLeverComeOut();
    }
    m_leverEngaged = false;
}

void w3_z02_n104::OnLeverVideoEnd(tavik::Resource*)
{
    DisableConnection(VideoGetSignalLastFrame(m_leverRailState), this, &w3_z02_n104::OnLeverVideoEnd);
    LetLeverComeOut();
}

// Each way of ending an engaged drag comes through here: a new vertex reached, a return video
// finished, or no return needed. The last frame of the squeeze video then leads to
// OnStartStopVideoEnd, which rests the lever and accepts clicks again.
void w3_z02_n104::LetLeverComeOut()
{
    w3::SqueezeLever::ComeOut(m_leverPanel, Squeeze(), Squished());
    EnableConnection(VideoGetSignalLastFrame(Squeeze()), this, &w3_z02_n104::OnStartStopVideoEnd);
}

} // namespace ai
