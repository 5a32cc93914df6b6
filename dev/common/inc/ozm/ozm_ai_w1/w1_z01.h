#pragma once

#include <ozm_ai_w1/elevator_lever.h>

#include <ozm_ai_global/AiWarpBase.h>
#include <ozm_ai_global/WelkmoorJoyride.h>

#include <ozm_ai_worldkit/OwnedTransition.h>
#include <ozm_ai_worldkit/OwnedVideoMarkers.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
struct VideoMarker;
} // namespace tavik

namespace ai {

// The swinging bridge of zone 1, worked from three nodes. Its handle moves
// on a rail around the centre (0.5); pushed to one end it swings the
// bridge to its other side, flips the state variable that says the bridge
// is at the right and enables the navigation hotspots the new side allows.
// The variable holds the destination as soon as a move starts, so a node
// entered during the move, or a save, sees the bridge where it will rest.
class TreeWayBridge : public Ai {
public:
    // Which node views the bridge: it decides the hotspots it manages and
    // the end of the rail that moves the bridge.
    enum ViewMode : int32_t { VIEW_N210 = 0, VIEW_N200 = 1, VIEW_N230 = 2 };

    ~TreeWayBridge() override;
    void OnLoadInitStruct(InitStruct& init) override;

    virtual void LoadBridgeMembers(InitStruct& init);
    virtual void ConnectBridgeVideos();
    virtual void PlayBridgeVideo(uint32_t index);

    bool IsBridgeAtLeft() const { return m_bridgeAtLeft; }
    bool IsLeverLocked() const { return m_leverLocked; }
    int32_t GetViewMode() const { return m_viewMode; }

protected:
    // Runs when the context-activate signal names the node itself.
    void ActivateBridge(ViewMode mode);
    void ActivateIfOwnNode(uint32_t world, uint32_t zone, uint32_t node, uint32_t own, ViewMode mode);
    void OnBridgeMoved();
    void OnBridgeVideoEnd(tavik::Resource* video);
    bool ReadBridgeAtRight();

    ResPtr m_LeverGrabGeometry;
    ResPtr m_LeverGrabHotspot;
    ResPtr m_LeverPanel;
    ResPtr m_LeverVideo;
    float m_LeverBlockedDelta = 0.15f;
    ResPtr m_bridge_panel;
    ResPtr m_bridge_panel_state[2];
    ResPtr m_hotspotToRight;
    ResPtr m_hotspotToLeft;
    bool m_bridgeAtLeft = false;
    bool m_leverLocked = false;
    ResPtr m_bridgeAtRight_variable;
    int32_t m_viewMode = VIEW_N210;
    ResPtr m_handle_glow_interpolator;

private:
    void Refresh();
    void Toggle();
    void SetGlow(uint32_t animation);
    void OnGrab(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnFollow(tavik::Resource* rail, float position);
    void OnRelease(tavik::Resource* rail, float position);
};

// The bridge seen from node 210: one panel with two videos; both hotspots.
class w1_z01_n210 : public TreeWayBridge {
public:
    static Ai* Create();
    void OnActivate() override;
    void OnContextActivated(uint32_t world, uint32_t zone, uint32_t node);
};

// The bridge seen from node 230: one panel with two videos; the hotspot to
// the right only.
class w1_z01_n230 : public TreeWayBridge {
public:
    static Ai* Create();
    void OnActivate() override;
    void OnContextActivated(uint32_t world, uint32_t zone, uint32_t node);
};

// The bridge seen from node 200: three panels whose videos play one after
// another, each segment hiding the panel of the one before; the hotspot to
// the left only.
class w1_z01_n200 : public TreeWayBridge {
public:
    static Ai* Create();
    void OnActivate() override;
    void LoadBridgeMembers(InitStruct& init) override;
    void ConnectBridgeVideos() override;
    void PlayBridgeVideo(uint32_t index) override;
    virtual void OnContextActivated(uint32_t world, uint32_t zone, uint32_t node);

private:
    void PlayBridgeSegment(uint32_t panel, uint32_t move, uint32_t hidden);
    void OnSegmentEnd(tavik::Resource* video);

    ResPtr m_BridgePanel[3];
    ResPtr m_BridgeVideo[3][2];
};

// What the two elevator landings share: a pull opens the pair of doors,
// which stay open for the open time, with the hotspot into the cabin on,
// and close again; the lever is locked while the doors cycle.
class ElevatorLanding : public elevator_lever {
public:
    bool AreDoorsOpen() const { return m_doorsOpen; }
    bool IsLeverHeld() const { return m_leverHeld; }
    uint32_t GetTimerValue() const { return m_timerValue; }

protected:
    // The door video of leaf i, and its open and closed-again key frames.
    virtual ResPtr& DoorVideo(uint32_t leaf) = 0;
    virtual void OnDoorsClosed() {}

    // Connects the door and lever ends, the release and the clock.
    void ConnectLanding();
    void OpenDoors();
    void CloseDoors();
    void ShowDoorsOnVideos();
    // The doors shown open, the lever locked and the clock running from
    // the timer value (half the open time on an arrival from the cabin).
    void ShowDoorsOpen(bool fromCabin);
    void ShowDoorsClosed();
    void PlayLeverBack();

    void OnDoorEnd(tavik::Resource* video);
    void OnTick(Timer& timer);
    void OnRailReleased(tavik::Resource* rail, float position);
    void OnLeverEnd(tavik::Resource* video);

    ResPtr m_elevator_panel[2];
    ResPtr m_elevator_panel_state_kf[2][2];
    ResPtr m_h_to_w1_z01_n290;
    ResPtr m_elevator_at_n040Variable;
    ResPtr m_elevator_at_n190Variable;
    ResPtr m_last_node_variable;
    oxa::BasicString m_lastNode;
    bool m_doorsOpen = false;
    Timer m_clock{1000, false, Timer::TIMER_TYPE_CONTEXT};
    uint32_t m_timer_length = 10000;
    uint32_t m_timerValue = 0;
    bool m_leverHeld = false;
    // Node 190 gives the hand back its over-the-lever pose on release.
    bool m_cursorOnRelease = false;
};

// The upper landing: its lever calls the elevator when it is not there,
// and it carries the open time and the doors' state across nodes.
class w1_z01_n040 : public ElevatorLanding {
public:
    static Ai* Create();
    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void OnLeverPulled() override;

    bool IsElevatorHere() const { return m_elevatorHere; }

protected:
    ResPtr& DoorVideo(uint32_t leaf) override { return m_elevator_panel_state[leaf & 1u][1]; }

private:
    void OnLookAtEnd(const oxa::BasicString& name);
    void OnComingEnd(tavik::Resource* video);
    void OnArrivalKeyFrame(tavik::Resource* video, uint32_t index, tavik::Resource* keyframe);
    void OnArrivalEnd(tavik::Resource* video);

    ResPtr m_elevator_coming_panel;
    ResPtr m_elevator_coming_panel_state;
    ResPtr m_elevator_panel_state[2][2];
    ResPtr m_elevator_panel_state_kf_to_play_next_video;
    ResPtr m_WaterTrailPanel;
    ResPtr m_WaterTrailVideo;
    uint32_t m_WaterTrailStartFrame = 0;
    bool m_elevatorHere = false;
    bool m_elevatorThere = false;
    ResPtr m_door_openedVariable;
    ResPtr m_timer_valueVariable;
};

// The lower landing: its lever opens the doors after a look at them, with
// a flashing light while they cycle. Leaving it claims the elevator.
class w1_z01_n190 : public ElevatorLanding {
public:
    static Ai* Create();
    w1_z01_n190() { m_cursorOnRelease = true; }
    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void OnLeverPulled() override;

protected:
    ResPtr& DoorVideo(uint32_t leaf) override { return m_elevator_panel_state[leaf & 1u]; }
    void OnDoorsClosed() override;

private:
    void OnLookAtEnd(const oxa::BasicString& name);
    void SetFlashingLight(uint32_t animation);

    ResPtr m_elevator_panel_state[2];
    ResPtr m_interpolatorFlashingLight;
};

// A lever that lowers and raises the library; while it is down a light
// set burns and the way on to zone 7 is open. Every activation starts with
// the library up.
class w1_z01_n250 : public elevator_lever {
public:
    static Ai* Create();
    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void OnLeverPulled() override;

    bool IsLibraryDown() const { return m_libraryDown; }

private:
    void OnRailReleased(tavik::Resource* rail, float position);
    void OnLookAtEnd(const oxa::BasicString& name);
    void OnLibraryEnd(tavik::Resource* video);
    void OnLeverEnd(tavik::Resource* video);

    ResPtr m_lightset;
    ResPtr m_bibliotheque_panel;
    ResPtr m_bibliotheque_panel_state[2];
    ResPtr m_h_to_w1_z07_n030;
    bool m_libraryDown = false;
    bool m_rangeResetPending = false;
};

// The water-wheel machinery seen from node 140: two flaps send the water
// to the left or right channel, and the button, with lamp rows 2 and 3
// powered, closes the open flap and starts the wheels. Its state is kept
// in the two flap and six row variables.
class w1_z01_n140 : public Ai {
public:
    static Ai* Create();
    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsFlap1Open() const { return m_clap1Open; }
    bool IsFlap2Open() const { return m_clap2Open; }
    bool IsVibrating() const { return m_vibration != 0; }

private:
    void SaveState();
    void SetOptimization(uint32_t type);
    void ShowRunning();
    void StartVibration();
    void RemoveVibration();
    void LoopWater(ResPtr (&videos)[2], ResPtr (&keyframes)[2][4], ResPtr (&panels)[2]);
    void StopWater(ResPtr (&videos)[2], ResPtr (&keyframes)[2][4]);
    void PlayWheelStarts();
    void PlayLightning();
    void SetLightning(bool lit);
    void OnButton(tavik::Resource* button, bool& handled, bool& stop);
    void OnGaugeKeyFrame(tavik::Resource* video, uint32_t index, tavik::Resource* keyframe);
    void OnWheelStarted(tavik::Resource* video);

    bool m_startRequested = false;
    ResPtr m_wheelStart_sound;
    ResPtr m_wheelLoop_sound;
    ResPtr m_lightning_lightset;
    ResPtr m_accu_panel;
    ResPtr m_bt_panel;
    ResPtr m_eaud_panel[2];
    ResPtr m_eaug_panel[2];
    ResPtr m_roue_panel[2];
    ResPtr m_lightning_panel[2];
    ResPtr m_lumiere_panel[2];
    ResPtr m_accu_panel_video;
    ResPtr m_bt_panel_video;
    ResPtr m_eaud_panel_video[2];
    ResPtr m_eaug_panel_video[2];
    ResPtr m_roue_panel_video[2];
    ResPtr m_lightning_panel_video[2];
    ResPtr m_lumiere_panel_state[2];
    ResPtr m_accu_panel_video_kf[4];
    ResPtr m_bt_panel_video_kf[3];
    ResPtr m_eaud_panel_video_kf[2][4];
    ResPtr m_eaug_panel_video_kf[2][4];
    ResPtr m_roue_panel_video_kf[2][3];
    ResPtr m_clap1OpenVariable;
    ResPtr m_clap2OpenVariable;
    ResPtr m_rowsOnVariable[6];
    bool m_clap1Open = false;
    bool m_clap2Open = false;
    bool m_rowsOn[6] = {};
    float m_shake_time = 1000000.0f;
    float m_shakeAmplitude = 2.0f;
    float m_shakeFrequency = 0.5f;
    float m_shakeTheta = 1.57f;
    float m_shakeChaos = 0.5f;
    uint32_t m_vibration = 0;
};

// The elevator cabin: lever 0 rides the cabin between its three stops on
// four ride panels, lever 1 leaves it through the transition of the stop it
// stands at. At quality level 2 only the front panel plays the ride and the
// three side panels jump to the destination once the view has turned to the
// front window.
class w1_z01_n290 : public WelkmoorJoyride {
public:
    static Ai* Create();
    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnJoyrideLastFrame(tavik::Resource* video) override;
    void OnLeverMoved(uint8_t newPosition, uint8_t elevatorPosition, uint8_t lever) override;
    void StartRide(uint8_t direction) override;
    void SetRidePanels(uint8_t direction) override;
    void AddLightsetMarkers() override;
    void AddSoundMarkers() override;
    bool IsRideSoundAllowed() override { return true; }
    void EnableLightsetMarkers(bool direction) override;
    void EnableSoundMarker(uint8_t index, bool enable) override;

    const OwnedVideoMarkers& ForwardMarkers() const { return m_forwardMarkers; }
    const OwnedVideoMarkers& BackwardMarkers() const { return m_backwardMarkers; }
    const OwnedVideoMarkers& SoundMarker(uint32_t index) const { return m_soundMarkers[index & 1u]; }
    Transition* CurrentTransition() const { return GetTransition(); }

private:
    void ShowPanels(uint32_t direction, uint32_t firstPanel);
    uint32_t KeyFrame(uint32_t direction);
    void OnLookAtEnd(const oxa::BasicString& name);

    ResPtr m_transition_panel[3];
    ResPtr m_transition_panel_state[3];
    ResPtr m_joyride_panel[4];
    ResPtr m_joyride_panel_state[2][4];
    ResPtr m_joyride_panel_state_kf[2][4];
    OwnedVideoMarkers m_forwardMarkers;
    OwnedVideoMarkers m_backwardMarkers;
    OwnedVideoMarkers m_soundMarkers[2];
    uint32_t m_forward_lightset_marker_frames_nb[4] = {1, 1, 1, 1};
    uint32_t m_backward_lightset_marker_frames_nb[6] = {1, 1, 1, 1, 1, 1};
    uint32_t m_world_to_go[3] = {};
    uint32_t m_zone_to_go[3] = {};
    uint32_t m_node_to_go[3] = {};
};

// The iris door's near side: a lever opens the iris towards zone 2 for the
// open time, which runs on in two state variables while the player steps
// through to node 21 and back.
class w1_z01_n020 : public elevator_lever {
public:
    static Ai* Create();
    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void OnLeverPulled() override;

    bool IsIrisOpen() const { return m_irisOpen; }
    uint32_t GetTimerValue() const { return m_timerValue; }

private:
    void OnLookAtEnd(const oxa::BasicString& name);
    void OnIrisEnd(tavik::Resource* video);
    void OnLeverEnd(tavik::Resource* video);
    void OnRailReleased(tavik::Resource* rail, float position);
    void OnTick(Timer& timer);
    void OnThreshold(tavik::Resource* rail, float position);

    ResPtr m_iris_panel;
    ResPtr m_iris_panel_state;
    ResPtr m_iris_panel_state_kf;
    ResPtr m_h_to_w1_z02_n010;
    ResPtr m_irisOpenVariable;
    bool m_irisOpen = false;
    ResPtr m_timer_valueVariable;
    uint32_t m_timerValue = 0;
    ResPtr m_last_node_variable;
    oxa::BasicString m_lastNode;
    ResPtr m_game_interface_bar_widgets[3];
    Timer m_clock{1000, false, Timer::TIMER_TYPE_CONTEXT};
    uint32_t m_timer_length = 5000;
};

// The iris door's far side: it only keeps the open time running and closes
// the iris when the time is up.
class w1_z01_n021 : public Ai {
public:
    static Ai* Create();
    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsIrisOpen() const { return m_irisOpen; }
    uint32_t GetTimerValue() const { return m_timerValue; }

private:
    void OnTick(Timer& timer);

    ResPtr m_cmd_sound_iris;
    ResPtr m_irisOpenVariable;
    bool m_irisOpen = false;
    ResPtr m_timer_valueVariable;
    uint32_t m_timerValue = 0;
    Timer m_clock{1000, false, Timer::TIMER_TYPE_CONTEXT};
    uint32_t m_timer_length = 5000;
};

// A linking book the player opens along a cursor rail; open, its fly-by
// picture loops and a click on it flies the player to world 4. Inert once
// the player has been to zone 6's node 10.
class w1_z01_n270 : public Ai {
public:
    static Ai* Create();
    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsBookOpened() const { return m_bookOpened; }
    Transition* CurrentTransition() const { return m_transition.Get(); }

private:
    void OnGrab(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnFollow(tavik::Resource* rail, float position);
    void OnVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnRelease(tavik::Resource* rail, float position);
    void OnBookEnd(tavik::Resource* video);
    void OnFlyBy(tavik::Resource* hotspot, bool& handled, bool& stop);

    ResPtr m_linking_book_panel;
    ResPtr m_linking_book_panel_state;
    ResPtr m_linking_book_panel_state_kf;
    ResPtr m_rail_book;
    ResPtr m_hotspotRailBook;
    uint32_t m_openFrame = 0;
    ResPtr m_flyby_panel;
    ResPtr m_flyby_panel_state;
    ResPtr m_h_to_w4_z01_n010;
    ResPtr m_z01n190Elevator_variable;
    ResPtr m_beento_w1_z06_n010Variable;
    bool m_beenThere = false;
    bool m_bookOpened = false;
    ResPtr m_flybyFS_panel;
    ResPtr m_flybyFS_panel_state;
    OwnedTransition m_transition;
};

// Node 310's drowsy look: the warp effect goes on at arrival and off again
// when the interpolator has run once.
class w1_z01_drowsy : public AiWarpBase {
public:
    static Ai* Create();
    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void OnInterpolatorFinished(tavik::Resource* interpolator);

    ResPtr m_interpolator;
};

} // namespace ai
