// The animals of world 5, zone 1: the dragonfly of node 050, the birds of
// node 140, the gecko of node 160 and node 110 with its gecko.
#include <ozm_ai_w5/w5_z01.h>

#include "../core/Character.h"
#include "../core/Conventions.h"

#include <ozm_ai_worldkit/Draw.h>
#include <ozm_ai_worldkit/TimerTicks.h>
#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>
#include <ozm_ai_tavik/Transition.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

#include <algorithm>
#include <cstdint>

namespace ai {

namespace {

// A random absence between the two lengths in seconds, in whole
// milliseconds; lengths too long for the timer are held to its longest.
uint32_t DrawAbsence(oxa::RandomUniform& random, uint32_t minSeconds, uint32_t maxSeconds)
{
    // The draw is made in float seconds and multiplied in double, so a draw of 9.25 between 7 and
    // 12 becomes 9250 before TimerTicks turns it into a tick count.
    return TimerTicks(
        static_cast<double>(DrawRange(random, static_cast<float>(minSeconds), static_cast<float>(maxSeconds))) *
        1000.0);
}

bool ReadClap(ResPtr& variable)
{
    bool open = false;
    ReadSavedValue(variable, open, false);
    return open;
}

} // namespace

// --- Node 050: the dragonfly ------------------------------------------------------

namespace {

// The dragonfly's views, each a panel and its video.
enum DragonflyView : uint32_t { kResting = 0, kFlyingOff = 1, kComingBack = 2, kRestingAgain = 3, kGone = 4 };

} // namespace

Ai* w5_z01_n050_libellule::Create() { return CreateLogic<w5_z01_n050_libellule>(); }

w5_z01_n050_libellule::~w5_z01_n050_libellule() = default;

void w5_z01_n050_libellule::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_libellule_panel", m_libellule_panel, "");
    InitReadArray(init, "m_libellule_panel_state", m_libellule_panel_state, "");
    // Both lengths are in seconds, as DrawAbsence expects them; the defaults keep the dragonfly
    // away for 7 to 12 seconds.
    init.ReadMember("m_libellule_time_max", m_libellule_time_max, 12u);
    init.ReadMember("m_libellule_time_min", m_libellule_time_min, 7u);
    init.ReadMember("m_libellule_panel_state_opt", m_libellule_panel_state_opt, 3u);
}

void w5_z01_n050_libellule::OnActivate()
{
    // The videos of the five views share one handler, which tells them apart by comparing resource
    // pointers.
    for (ResPtr& video : m_libellule_panel_state) {
        Connect(VideoGetSignalLastFrame(video), this, &w5_z01_n050_libellule::OnDragonflyLastFrame);
        VideoSetOptimizationType(video, m_libellule_panel_state_opt);
    }
    // Clicks are taken on the resting panel alone; the other views have no hotspot of their own,
    // so this one connection is switched off and on as the dragonfly leaves and returns.
    ConnectHotspot(*this, m_libellule_panel[kResting], &w5_z01_n050_libellule::OnDragonflyClick, w5::kContextualClick);
    Connect(m_returnTimer, this, &w5_z01_n050_libellule::OnReturnTimer);
    ShowAndPlay(kResting);
    // The count chooses between the flight that ends in a return and the one that doesn't, so an
    // activation begins again with the returning flight.
    m_clickCount = 0;
}

// Sets the panel's video and plays it but leaves visibility alone. A caller that needs a panel
// hidden earlier must make it visible itself, as OnReturnTimer does.
void w5_z01_n050_libellule::ShowAndPlay(uint32_t view)
{
    PanelSetState(m_libellule_panel[view], m_libellule_panel_state[view]);
    VideoPlay(m_libellule_panel_state[view]);
}

// The first click plays kFlyingOff, whose last frame starts the return timer. A later click plays
// kGone, which has no branch in OnDragonflyLastFrame: no timer starts, the click stays disabled,
// and the dragonfly is away until the node is activated again.
void w5_z01_n050_libellule::OnDragonflyClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(w5::kActionPanel);
    GeometrySetVisibility(m_libellule_panel[kResting], false);
    if (m_clickCount == 0) {
        ShowAndPlay(kFlyingOff);
        // The resting video has to stop, since its last frame would otherwise call ShowAndPlay and
        // start it over during the flight.
        VideoStop(m_libellule_panel_state[kResting]);
        m_clickCount = 1;
    } else {
        ShowAndPlay(kGone);
        VideoStop(m_libellule_panel_state[kRestingAgain]);
    }
    // Heard again only once it has come back.
    DisableConnection(GeometryGetSignalCursorClick(m_libellule_panel[kResting]), this,
                      &w5_z01_n050_libellule::OnDragonflyClick);
}

// Moves the dragonfly from view to view. The two resting views loop by being played again at their
// own last frame, the return hands over to kRestingAgain, and the end of the first flight starts
// the absence.
void w5_z01_n050_libellule::OnDragonflyLastFrame(tavik::Resource* video)
{
    if (video == m_libellule_panel_state[kResting].GetPtr()) {
        ShowAndPlay(kResting);
    } else if (video == m_libellule_panel_state[kComingBack].GetPtr()) {
        GeometrySetVisibility(m_libellule_panel[kRestingAgain], true);
        GeometrySetVisibility(m_libellule_panel[kComingBack], false);
        // Undoes the disabling done by the click that sent it off, so the next click is heard and
        // takes the second path.
        EnableConnection(GeometryGetSignalCursorClick(m_libellule_panel[kResting]), this,
                         &w5_z01_n050_libellule::OnDragonflyClick);
        ShowAndPlay(kRestingAgain);
    } else if (video == m_libellule_panel_state[kRestingAgain].GetPtr()) {
        ShowAndPlay(kRestingAgain);
    } else if (video == m_libellule_panel_state[kFlyingOff].GetPtr()) {
        GeometrySetVisibility(m_libellule_panel[kFlyingOff], false);
        // The absence is drawn at the end of the flight, so the video's own length comes on top of
        // it.
        m_returnTimer.SetTick(DrawAbsence(m_random, m_libellule_time_min, m_libellule_time_max));
        m_returnTimer.Start();
    }
}

void w5_z01_n050_libellule::OnReturnTimer(Timer&)
{
    // The timer is stopped before the return is shown; the next flight is kGone, which doesn't
    // start it again.
    m_returnTimer.Stop();
    GeometrySetVisibility(m_libellule_panel[kComingBack], true);
    ShowAndPlay(kComingBack);
}

// --- Node 140: the birds ------------------------------------------------------------

namespace {

// These values index the views of a bird in both m_piaf_panel and m_piaf_panel_state, so the init
// data must list them in this order.
enum BirdView : uint32_t { kIdle = 0, kFidgeting = 1, kFlyingAway = 2 };
// The chance that a bird flies away at the end of an idle or fidget video
// while a clap is open.
constexpr float kFlightChance = 0.3f;

} // namespace

Ai* w5_z01_n140_piaf::Create() { return CreateLogic<w5_z01_n140_piaf>(); }

w5_z01_n140_piaf::~w5_z01_n140_piaf() = default;

void w5_z01_n140_piaf::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_piaf_panel", m_piaf_panel, "");
    InitReadArray(init, "m_piaf_panel_state", m_piaf_panel_state, "");
    InitReadArray(init, "m_clap_stateVariable", m_clap_stateVariable, "");
    // In seconds, like the dragonfly's lengths: by default a bird stays away for 15 to 25 seconds.
    init.ReadMember("m_min_time", m_min_time, 15u);
    init.ReadMember("m_max_time", m_max_time, 25u);
    init.ReadMember("m_piaf_state_opt", m_piaf_state_opt, 3u);
}

void w5_z01_n140_piaf::ReadClaps()
{
    for (uint32_t c = 0; c < 2; ++c)
        m_clapOpen[c] = ReadClap(m_clap_stateVariable[c]);
    // One open clap is enough to make this false; the birds count the claps as closed when neither
    // is open.
    m_clapsClosed = !m_clapOpen[0] && !m_clapOpen[1];
}

void w5_z01_n140_piaf::OnActivate()
{
    ReadClaps();
    for (uint8_t b = 0; b < kBirds; ++b) {
        // The bird's index travels with the connection, so one handler serves the videos of every
        // bird and knows which row to work on.
        for (ResPtr& video : m_piaf_panel_state[b])
            ConnectWithUserData(VideoGetSignalLastFrame(video), this, &w5_z01_n140_piaf::OnBirdLastFrame, b);
        ConnectWithUserData(m_birdTimer[b], this, &w5_z01_n140_piaf::OnBirdTimer, b);
        PanelSetState(m_piaf_panel[b][kIdle], m_piaf_panel_state[b][kIdle]);
        VideoPlay(m_piaf_panel_state[b][kIdle]);
    }
}

// Makes the panel visible before playing, because OnBirdLastFrame hides the panels that a bird
// returns to or leaves from.
void w5_z01_n140_piaf::ShowView(uint8_t bird, uint32_t view)
{
    GeometrySetVisibility(m_piaf_panel[bird][view], true);
    PanelSetState(m_piaf_panel[bird][view], m_piaf_panel_state[bird][view]);
    VideoPlay(m_piaf_panel_state[bird][view]);
}

// Runs a bird's cycle: an idle or fidget video leads to a fidget or a flight, a flight leads to
// the timer, and the timer leads back to idle. The claps are read again at each video's end, so a
// change made meanwhile takes effect at the next choice and doesn't cut a video short.
void w5_z01_n140_piaf::OnBirdLastFrame(tavik::Resource* video, uint8_t bird)
{
    // The index comes in as user data and is checked before it is used on the arrays.
    if (bird >= kBirds)
        return;
    ReadClaps();
    ResPtr (&states)[3] = m_piaf_panel_state[bird];
    if (video == states[kIdle].GetPtr() || video == states[kFidgeting].GetPtr()) {
        // Flight is the starting choice and stands when both claps are closed. With a clap open
        // the draw decides: 0.2 is below 0.3 and the bird flies, 0.6 is not and it fidgets.
        uint32_t next = kFlyingAway;
        if (!m_clapsClosed)
            next = DrawRange(m_random, 0.0f, 1.0f) < kFlightChance ? kFlyingAway : kFidgeting;
        GeometrySetVisibility(m_piaf_panel[bird][kIdle], false);
        ShowView(bird, next);
    } else if (video == states[kFlyingAway].GetPtr()) {
        // The timer starts when the flight video has ended, so each bird has its own absence,
        // drawn separately from the others.
        m_birdTimer[bird].SetTick(DrawAbsence(m_random, m_min_time, m_max_time));
        m_birdTimer[bird].Start();
        GeometrySetVisibility(m_piaf_panel[bird][kFlyingAway], false);
    }
}

void w5_z01_n140_piaf::OnBirdTimer(Timer&, uint8_t bird)
{
    if (bird >= kBirds)
        return;
    m_birdTimer[bird].Stop();
    // Back in the idle view, the end of that video brings the bird into OnBirdLastFrame's cycle
    // again.
    ShowView(bird, kIdle);
}

// --- Node 160: the gecko ------------------------------------------------------------

Ai* w5_z01_n160::Create() { return CreateLogic<w5_z01_n160>(); }

w5_z01_n160::~w5_z01_n160() = default;

void w5_z01_n160::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_GeckoPanel", m_GeckoPanel, ResPtr("?"));
    init.ReadMember("m_GeckoWaitVideo", m_GeckoWaitVideo, ResPtr("?"));
    init.ReadMember("m_GeckoFuitVideo", m_GeckoFuitVideo, ResPtr("?"));
    init.ReadMember("m_GeckoHereRandom", m_GeckoHereRandom, 0.5f);
}

void w5_z01_n160::OnActivate()
{
    // Each visit draws afresh from the clock.
    m_random.Randomize(0);
    // The comparison is strict, so a setting of 0 keeps the gecko away on every visit. With the
    // default 0.5, a draw of 0.3 shows it and a draw of 0.7 doesn't.
    m_geckoHere = DrawRange(m_random, 0.0f, 1.0f) < m_GeckoHereRandom;
    // Without a gecko neither the hotspot nor the waiting video is set up, so OnGeckoClick can't
    // be reached through this connection.
    if (!m_geckoHere)
        return;
    ConnectHotspot(*this, m_GeckoPanel, &w5_z01_n160::OnGeckoClick, w5::kContextualClick);
    VideoSetLooping(m_GeckoWaitVideo, true);
    PanelSetState(m_GeckoPanel, m_GeckoWaitVideo);
}

void w5_z01_n160::OnGeckoClick(tavik::Resource*, bool& handled, bool& stop)
{
    // The panel is disabled at the first click and not enabled again by this class, so the escape
    // plays once; the panel stays in use to show the escape video.
    GeometryEnable(m_GeckoPanel, false);
    PlayHandAction(w5::kActionPanel);
    PanelSetState(m_GeckoPanel, m_GeckoFuitVideo);
    VideoPlay(m_GeckoFuitVideo);
    TakeClick(handled, stop);
}

// --- Node 110 -----------------------------------------------------------------------

Ai* w5_z01_n110::Create() { return CreateLogic<w5_z01_n110>(); }

w5_z01_n110::~w5_z01_n110() = default;

void w5_z01_n110::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_ilvanneInStudy_variable", m_ilvanneInStudy_variable, ResPtr("?"));
    init.ReadMember("m_ilvanneInGarden_variable", m_ilvanneInGarden_variable, ResPtr("?"));
    init.ReadMember("m_clap1Open_variable", m_clap1Open_variable, ResPtr("?"));
    init.ReadMember("m_clap2Open_variable", m_clap2Open_variable, ResPtr("?"));
    init.ReadMember("m_TransitionPanel", m_TransitionPanel, ResPtr("?"));
    init.ReadMember("m_TransitionVideo", m_TransitionVideo, ResPtr("?"));
    init.ReadMember("m_TransitionSpeed", m_TransitionSpeed, 0.5f);
    // This node is also a gecko node: the base class reads the gecko's keys, which its OnActivate
    // needs later.
    w5_z01_n160::OnLoadInitStruct(init);
}

void w5_z01_n110::OnActivate()
{
    w5::MoveCharacterFromGardenToStudy(m_ilvanneInStudy_variable, m_ilvanneInGarden_variable);
    w5_z01_n160::OnActivate();
    m_clap1Open = ReadClap(m_clap1Open_variable);
    m_clap2Open = ReadClap(m_clap2Open_variable);
    // With a clap open the player stays in the node. With both closed the way out is taken on the
    // first frame, not during activation.
    if (!m_clap1Open && !m_clap2Open)
        Connect(EngineGetSignalDoFrame(), this, &w5_z01_n110::OnFirstFrame, w5::kFrameLevel);
}

void w5_z01_n110::OnFirstFrame(uint32_t, uint32_t)
{
    // Disconnecting first makes this a single run; left connected, it would make a new transition
    // on each frame.
    DisableConnection(EngineGetSignalDoFrame(), this, &w5_z01_n110::OnFirstFrame);
    // A missing glare does not keep the player here.
    if (m_sunGlare.Exist())
        GeometrySetVisibility(m_sunGlare, false);
    Transition& toWorld1 = m_transition.Make(m_TransitionPanel, m_TransitionVideo,
                                             ResPtr("global.transition_interpolator"), ResPtr(), 1ul, 1ul, 310ul,
                                             m_TransitionSpeed, true);
    // If the transition can't be taken the player stays, and as the frame handler is already off,
    // it isn't tried again during this activation.
    if (toWorld1.CanTransit())
        toWorld1.Start();
}

// Drops the transition made in OnFirstFrame; with a clap open none was made, and Clear is called
// all the same.
void w5_z01_n110::OnDesactivate() { m_transition.Clear(); }

} // namespace ai
