/*
 * Runs a puzzle in which sweeping the cursor over spheres changes their colours until all but
 * sphere 0 settle on colour 0. Activation wires the signals and draws the colours; the first frame
 * starts the puzzle directly or leaves that to the end of the intro video. OnSphereEnter then
 * turns cursor moves into fades, and finished fades feed the solved check. Solving the puzzle or
 * pressing the amulet button leads to EndPuzzle, whose camera turn must end before a video plays.
 * The end of the outro video changes the context.
 */
#include <ozm_ai_all/w4_z04_n240.h>

#include "../core/UserControls.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Util.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoSkipManager.h>
#include <ozm_aisdk/Warning.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/InputEvents.h>

#include <base/RandomUniform.h>

namespace ai {

namespace {

// The key that skips the intro and the outro.
constexpr uint32_t kSkipKey = 48;
constexpr float kPuzzleInertia = 5.0f;
// The solved ending turns to the cine panel at this speed; the slower one below serves the amulet
// ending and the later turn from cine to outro.
constexpr float kCineLookAtSpeed = 5.0f;
constexpr float kOutroLookAtSpeed = 3.0f;

} // namespace

w4_z04_n240::w4_z04_n240() = default;

// The fades and the impulse objects release their own connections.
w4_z04_n240::~w4_z04_n240() = default;

void w4_z04_n240::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_isDreamworldPuzzleFinish", m_isDreamworldPuzzleFinish,
                    ResPtr("global.state.dream_world_puzzle.isDreamworldPuzzleFinish"));
    init.ReadMember("m_isDreamworldPuzzleFirstTime", m_isDreamworldPuzzleFirstTime,
                    ResPtr("global.state.dream_world_puzzle.isDreamworldPuzzleFirstTime"));
    init.ReadMember("m_amuletButton", m_amuletButton, ResPtr("global.game_interface_bar.bar_frame.amulet_button"));
    init.ReadMember("m_intro_panel", m_intro_panel, ResPtr("-"));
    init.ReadMember("m_intro_video", m_intro_video, ResPtr("-"));
    init.ReadMember("m_outro_panel", m_outro_panel, ResPtr("-"));
    init.ReadMember("m_outro_video", m_outro_video, ResPtr("-"));
    InitReadArray(init, "m_sphere_panel", m_sphere_panel, "");
    InitReadArray(init, "m_sphere_panel_video", m_sphere_panel_video, "");
    InitReadArray(init, "m_hotspotSphere", m_hotspotSphere, "w4_z04_n240.h_plane01");
    InitReadArray(init, "m_color", m_color, oxa::Vector3(1.0f, 1.0f, 1.0f));
    init.ReadMember("m_cine_panel", m_cine_panel, ResPtr("w4_z04_n240.p_cine"));
    init.ReadMember("m_cine_video", m_cine_video, ResPtr("w4_z04_n240.p_cine.states.p_cine_matique"));
    InitReadArray(init, "m_sphereNear", m_sphereNear, 0u);
    // A neighbour is an index into the spheres: one beyond them would reach
    // past the colour tables, so it is dropped.
    for (uint32_t sphere = 0; sphere < kSpheres; ++sphere)
        for (uint32_t& near : m_sphereNear[sphere])
            if (near >= kSpheres) {
                AI_WARNING("w4_z04_n240: m_sphereNear[%u] names sphere %u, beyond the %u spheres; it is dropped",
                           sphere, near, kSpheres);
                // Zero marks an empty slot, which Scramble skips, so sphere 0 can't be named as a
                // neighbour.
                near = 0;
            }
    for (uint32_t i = 0; i < 2; ++i) {
        // Both impulse objects read the same member names, so each needs a scope of its own.
        InitScope scope(init, detail::IndexedKey("m_addImpulse", i).c_str());
        m_addImpulse[i].ReadMembers(init);
    }
    init.ReadMember("m_activeImpulse", m_activeImpulse, false);
    init.ReadMember("m_timeFade", m_timeFade, 1000u);
}

// Colour 0 is the solved one and is not among the draws, so neither a fresh sphere nor a scrambled
// one lands on it. A draw of 0.5 gives 3.5, cut to colour 3.
uint8_t w4_z04_n240::DrawColor()
{
    // r < 1: a colour from 1 to 5.
    return static_cast<uint8_t>(Util::RandNum().Random() * 5.0 + 1.0);
}

void w4_z04_n240::OnActivate()
{
    ResPtr amuletManager(AiAmuletManager::kResourceName);
    m_amuletManager = FindLogic<AiAmuletManager>(amuletManager, "amulet manager");
    if (m_amuletManager)
        m_amuletManager->HasBeenFound(true);

    WidgetButtonSetState(m_amuletButton, BUTTON_STATE_NORMAL);
    // Read before the button is connected, because a press must already know whether the puzzle
    // was solved on an earlier visit.
    VariableGetValue(m_isDreamworldPuzzleFinish, m_solved);
    Connect(WidgetButtonGetSignalPress(m_amuletButton), this, &w4_z04_n240::OnAmuletButtonPress, 5);

    // OnDesactivate puts this level back, since StartPuzzle replaces it with the puzzle's own.
    m_savedInertiaLevel = static_cast<uint32_t>(OrientationGetInertiaLevel());
    m_firstVisit = false;
    m_backtrackCount = 0;
    m_sphereInputOff = false;
    m_current = kNone;
    m_previous = kNone;
    m_pivot = kNone;
    // Sphere 0 is the starting point: it holds colour 0 throughout and takes no part in the solved
    // check.
    m_colorIndex[0] = 0;
    m_settledColor[0] = 0;
    m_endingLookAt.clear();

    GeometrySetCollisionPrecision(m_hotspotSphere[0], CollisionPrecision::COLLISION_PRECISION_TRIANGLE);
    Connect(GeometryGetSignalCursorEnter(m_hotspotSphere[0]), this, &w4_z04_n240::OnSphereEnter);
    GeometryEnable(m_hotspotSphere[0], false);
    GeometrySetVisibility(m_hotspotSphere[0], false);

    Connect(OrientationGetSignalEndOfLookAt(), this, &w4_z04_n240::OnEndOfLookAt);
    // The connection is made once and kept off. EndPuzzle turns it on for its camera turn, and the
    // handler turns it off again when that turn ends.
    DisableConnection(OrientationGetSignalEndOfLookAt(), this, &w4_z04_n240::OnEndOfLookAt);
    Connect(VideoGetSignalLastFrame(m_cine_video), this, &w4_z04_n240::OnCineVideoEnd);
    Connect(VideoGetSignalLastFrame(m_outro_video), this, &w4_z04_n240::OnOutroVideoEnd);
    VideoSkipUsingKeyboard(m_outro_video, kSkipKey);

    for (uint32_t i = 1; i < kSpheres; ++i) {
        m_colorIndex[i] = DrawColor();
        // The sphere has not finished a fade yet. This keeps the solved check failing until each
        // sphere from 1 up has ended a fade on colour 0.
        m_settledColor[i] = kNone;
        GeometrySetCollisionPrecision(m_hotspotSphere[i], CollisionPrecision::COLLISION_PRECISION_TRIANGLE);
        Connect(GeometryGetSignalCursorEnter(m_hotspotSphere[i]), this, &w4_z04_n240::OnSphereEnter);
        DisableConnection(GeometryGetSignalCursorEnter(m_hotspotSphere[i]), this, &w4_z04_n240::OnSphereEnter);
        GeometryEnable(m_hotspotSphere[i], false);
        GeometrySetVisibility(m_hotspotSphere[i], false);
        Connect(m_colorFade[i].m_signalDone, this, &w4_z04_n240::OnSphereColourDone);
        m_colorFade[i].Init(m_sphere_panel[i].GetPtr(), m_timeFade, i);
    }

    Connect(EngineGetSignalDoFrame(), this, &w4_z04_n240::OnFirstFrame, 5);
    Connect(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &w4_z04_n240::OnMouse);

    // The flag decides here whether the intro is set up, and again in OnFirstFrame, which clears
    // the stored variable so that later visits go straight to the puzzle.
    VariableGetValue(m_isDreamworldPuzzleFirstTime, m_firstVisit);
    if (m_firstVisit) {
        CameraSetOrientation(m_intro_panel);
        GeometrySetVisibility(m_intro_panel, true);
        VideoSkipUsingKeyboard(m_intro_video, kSkipKey);
        Connect(VideoGetSignalLastFrame(m_intro_video), this, &w4_z04_n240::OnIntroVideoEnd);
        PanelSetState(m_intro_panel, m_intro_video);
        VideoPlay(m_intro_video);
    }

    if (m_activeImpulse) {
        Connect(EngineGetSignalDoFrame(), this, &w4_z04_n240::OnFrameImpulse, 5);
        m_addImpulse[0].OnActivate();
        m_addImpulse[1].OnActivate();
    }
}

void w4_z04_n240::OnDesactivate()
{
    WidgetButtonSetState(m_amuletButton, BUTTON_STATE_DISABLED);
    OrientationSetInertiaLevel(static_cast<float>(m_savedInertiaLevel));
}

void w4_z04_n240::ResPause()
{
    Ai::ResPause();
    for (interpolatorColor& fade : m_colorFade)
        fade.ResPause();
}

void w4_z04_n240::ResResume()
{
    for (interpolatorColor& fade : m_colorFade)
        fade.ResResume();
    Ai::ResResume();
}

void w4_z04_n240::OnFirstFrame(uint32_t, uint32_t)
{
    // The frame signal keeps firing, so the handler switches itself off to run once per
    // activation.
    DisableConnection(EngineGetSignalDoFrame(), this, &w4_z04_n240::OnFirstFrame);
    if (m_firstVisit) {
        CameraSetOrientation(m_intro_panel);
        all::SetGameMode(AiUserControls::GAME_MODE_STATIC);
        all::ShowHand(false);
        VariableSetValue(m_isDreamworldPuzzleFirstTime, false);
    } else {
        StartPuzzle();
    }
}

void w4_z04_n240::OnIntroVideoEnd(tavik::Resource*)
{
    DisableConnection(VideoGetSignalLastFrame(m_intro_video), this, &w4_z04_n240::OnIntroVideoEnd);
    StartPuzzle();
}

// Reached from the first frame on a later visit, or from the end of the intro video on the first
// one.
void w4_z04_n240::StartPuzzle()
{
    CameraSetOrientation(m_hotspotSphere[0]);
    all::ShowHand(true);
    all::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_DREAM_WORLD);
    GeometrySetVisibility(m_intro_panel, false);
    OrientationSetInertiaLevel(kPuzzleInertia);

    PanelSetState(m_sphere_panel[0], m_sphere_panel_video[0]);
    GeometryEnable(m_hotspotSphere[0], true);
    for (uint32_t i = 1; i < kSpheres; ++i) {
        PanelSetState(m_sphere_panel[i], m_sphere_panel_video[i]);
        // The drawn colour is set directly, without a fade, so the sphere's interpolator still has
        // its black end and the settled colour stays at kNone. The first Fade therefore has to
        // pass this colour as its start.
        const oxa::Vector3& color = m_color[m_colorIndex[i]];
        GeometrySetBlendColor(m_sphere_panel[i], color.x, color.y, color.z);
        GeometryEnable(m_hotspotSphere[i], true);
        EnableConnection(GeometryGetSignalCursorEnter(m_hotspotSphere[i]), this, &w4_z04_n240::OnSphereEnter);
    }
}

// Only the cursor signal is switched; the hotspots stay enabled and visible state is untouched.
// Sphere 0 is included, so the sweep can neither start nor go on while input is off.
void w4_z04_n240::EnableSphereInput(bool enable)
{
    for (ResPtr& hotspot : m_hotspotSphere) {
        if (enable)
            EnableConnection(GeometryGetSignalCursorEnter(hotspot), this, &w4_z04_n240::OnSphereEnter);
        else
            DisableConnection(GeometryGetSignalCursorEnter(hotspot), this, &w4_z04_n240::OnSphereEnter);
    }
}

void w4_z04_n240::Fade(uint32_t sphere, uint8_t from, uint8_t to)
{
    // The index changes at once, while the visible colour follows over m_timeFade milliseconds and
    // m_settledColor only when the fade ends. A further entry during the fade thus counts on from
    // the new colour.
    m_colorIndex[sphere] = to;
    m_colorFade[sphere].SetTarget(m_color[from], m_color[to]);
}

void w4_z04_n240::Scramble(uint32_t sphere)
{
    for (const uint32_t near : m_sphereNear[sphere]) {
        if (near == 0)
            continue;
        const uint8_t old = m_colorIndex[near];
        uint8_t drawn = DrawColor();
        // A neighbour must visibly change, so its own colour is drawn again: at colour 3, a 3 is
        // rejected and a 5 is taken. A neighbour at 0 accepts the first draw.
        while (drawn == old)
            drawn = DrawColor();
        Fade(near, old, drawn);
    }
}

// Tracks the cursor's path through m_current and m_previous. Entering a sphere that is neither of
// these nor sphere 0 advances its colour; stepping back leaves colours alone, but repeated returns
// to one pivot scramble its neighbours.
void w4_z04_n240::OnSphereEnter(tavik::Resource* hotspot)
{
    for (uint32_t i = 0; i < kSpheres; ++i) {
        if (!(m_hotspotSphere[i] == hotspot))
            continue;
        const uint8_t sphere = static_cast<uint8_t>(i);
        // The sweep starts on sphere 0 only.
        if (m_current == kNone) {
            // Other spheres are ignored until sphere 0 has been entered.
            if (sphere == 0)
                m_current = 0;
            return;
        }
        if (m_current == sphere)
            return;
        if (m_previous == sphere) {
            // Straight back onto the sphere just left.
            if (m_pivot == sphere) {
                ++m_backtrackCount;
            } else {
                m_backtrackCount = 1;
                m_pivot = sphere;
            }
            m_previous = m_current;
            m_current = sphere;
            // Two returns to the same sphere trigger the scramble. On the path 4, 5, 4, 6, 4 the
            // first return makes 4 the pivot with count 1, and the second raises it to 2. Bouncing
            // 4, 5, 4, 5 doesn't, as each step names a new pivot and restarts at 1.
            if (m_backtrackCount == 2) {
                m_backtrackCount = 0;
                Scramble(m_current);
            }
            return;
        }
        // Coming to sphere 0 by another way than straight back moves the track only; its colour
        // and the backtrack count stay as they are.
        if (sphere == 0) {
            m_previous = m_current;
            m_current = 0;
            return;
        }
        const uint8_t s = m_colorIndex[sphere];
        // Colours advance by one and wrap from the last to 0, so a sphere at 2 goes to 3 and needs
        // further entries to reach 0.
        if (s >= kColors - 1)
            Fade(sphere, s, 0);
        else
            Fade(sphere, s, static_cast<uint8_t>(s + 1));
        // Leaving the pivot for a new sphere keeps the count, as the cursor may come back for the
        // second return. Leaving from elsewhere breaks the pattern.
        if (m_pivot != m_current)
            m_backtrackCount = 0;
        m_previous = m_current;
        m_current = sphere;
    }
}

void w4_z04_n240::OnSphereColourDone(uint32_t sphere)
{
    if (sphere >= kSpheres)
        return;
    // The check works on finished fades, so the ending waits until the last sphere has visibly
    // reached its colour.
    m_settledColor[sphere] = m_colorIndex[sphere];
    for (uint32_t i = 1; i < kSpheres; ++i)
        if (m_settledColor[i] != 0)
            return;
    // Must be set before EndPuzzle, because OnEndOfLookAt picks the video by it.
    m_solved = true;
    VariableSetValue(m_isDreamworldPuzzleFinish, true);
    EndPuzzle(m_cine_panel, m_cine_video, kCineLookAtSpeed);
}

void w4_z04_n240::OnAmuletButtonPress(tavik::Resource*, bool& handled, bool& stop)
{
    // The press is consumed even when the puzzle is already solved and no ending is started.
    handled = true;
    stop = true;
    if (m_solved)
        return;
    EndPuzzle(m_outro_panel, m_outro_video, kOutroLookAtSpeed);
}

void w4_z04_n240::EndPuzzle(ResPtr& panel, ResPtr& video, float speed)
{
    EnableSphereInput(false);
    EnableConnection(OrientationGetSignalEndOfLookAt(), this, &w4_z04_n240::OnEndOfLookAt);
    all::ShowHand(false);
    all::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    PanelSetState(panel, video);
    // The panel's name doubles as the name of the turn. It is stored, and the connection enabled,
    // before the turn begins, so that its end is recognised however soon it comes.
    m_endingLookAt = panel.GetName();
    OrientationLookAt(m_endingLookAt.c_str(), panel, speed, nullptr);
}

void w4_z04_n240::OnEndOfLookAt(const oxa::BasicString& name)
{
    // Every look-at's end is heard here, the user controls' own among them:
    // only the end of the ending's turn plays its video, once.
    if (m_endingLookAt.empty() || name != m_endingLookAt)
        return;
    m_endingLookAt.clear();
    DisableConnection(OrientationGetSignalEndOfLookAt(), this, &w4_z04_n240::OnEndOfLookAt);
    all::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    for (uint32_t i = 0; i < kSpheres; ++i) {
        GeometrySetVisibility(m_sphere_panel[i], false);
        GeometrySetVisibility(m_hotspotSphere[i], false);
    }
    // A solved puzzle plays the cine video first and the outro after it; the amulet ending goes
    // straight to the outro.
    VideoPlay(m_solved ? m_cine_video : m_outro_video);
}

void w4_z04_n240::OnCineVideoEnd(tavik::Resource*)
{
    DisableConnection(VideoGetSignalLastFrame(m_cine_video), this, &w4_z04_n240::OnCineVideoEnd);
    // This turn has no follow-up: m_endingLookAt is empty and the look-at handler is off, so the
    // outro video is started below without waiting for it.
    OrientationLookAt(m_outro_panel.GetName(), m_outro_panel, kOutroLookAtSpeed, nullptr);
    GeometrySetVisibility(m_cine_panel, false);
    PanelSetState(m_outro_panel, m_outro_video);
    VideoPlay(m_outro_video);
}

// Both endings meet here, and the context change comes last.
void w4_z04_n240::OnOutroVideoEnd(tavik::Resource*)
{
    all::ShowHand(true);
    all::SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    ContextChange(4, 4, 230);
}

void w4_z04_n240::OnMouse(const tavik::MouseEvent& event)
{
    // Only the press counts; if the release did too, one click would switch the input off and on
    // again.
    if (event.m_Button != tavik::MouseEvent::BUTTON_RIGHT || event.m_State != tavik::MouseEvent::STATE_PRESSED)
        return;
    m_sphereInputOff = !m_sphereInputOff;
    EnableSphereInput(!m_sphereInputOff);
}

void w4_z04_n240::OnFrameImpulse(uint32_t, uint32_t)
{
    // The two objects draw their gains and durations separately, so the x and y sways drift apart
    // instead of repeating one joint path.
    OrientationAddImpulse(oxa::Vector3(m_addImpulse[0].GetImpulse(), m_addImpulse[1].GetImpulse(), 0.0f));
}

} // namespace ai
