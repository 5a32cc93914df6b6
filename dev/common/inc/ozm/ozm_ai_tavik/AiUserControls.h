#pragma once

#include <ozm_ai_tavik/AiFader.h>
#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/ScrollZone.h>
#include <ozm_aisdk/Timer.h>
#include <ozm_aisdk/Widget.h>

#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/String.h>
#include <base/Vector2.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tavik {
class Resource;
class VolmActor;
class VolmClip;
struct MouseEvent;
struct MouseMoveEvent;
} // namespace tavik

namespace ai {

class InitStruct;

// The player's mouse: how its moves steer the view or the screen cursor (the
// game mode), where its clicks go, and the animated hand that shows what a
// click would do over what lies under it. The global context holds the one
// instance.
class AiUserControls : public Ai, public LogicSingleton<AiUserControls> {
public:
    static constexpr char kInstanceName[] = "AiUserControls";
    static Ai* Create();

    // How mouse movement is read.
    enum GameMode : uint32_t {
        GAME_MODE_FREE_LOOK = 0,
        GAME_MODE_FREE_LOOK_DREAM_WORLD = 1,
        GAME_MODE_SCREEN = 2,
        GAME_MODE_SCREEN_FIXED = 3,
        GAME_MODE_STATIC = 4,
        GAME_MODE_LOOK_AT = 5,
        GAME_MODE_OBJECT_INTERACTION_LOOK_AT = 6,
        GAME_MODE_OBJECT_INTERACTION = 7,
        GAME_MODE_PICTURE_DEVICE = 8,
        GAME_MODE_PICTURE_DEVICE_STATIC = 9,
        GAME_MODE_DREAM_WORLD_SCREEN = 10,
        GAME_MODE_FREE_LOOK_NO_CONTEXTUAL = 11,
        GAME_MODE_FREE_LOOK_CLICKABLE = 12,
        GAME_MODE_SCREEN_SCROLLING = 13
    };
    // The hand's pose over what lies under it. The values named are the
    // service's own; every other value is the data's.
    enum CursorState : uint32_t {
        CURSOR_STATE_NONE = 0, // stored in a geometry: no state of its own
        CURSOR_STATE_DEFAULT = 1,
        CURSOR_STATE_NAMED_ZERO = 2,
        CURSOR_STATE_NAMED_DIGIT = 3,
        CURSOR_STATE_BUTTON = 7,
        CURSOR_STATE_WATER = 8,
        CURSOR_STATE_NO_MISS_ANIM = 9
    };
    enum CursorFadeState : uint32_t {
        CURSOR_FADE_IN = 0,
        CURSOR_FADE_OUT = 1,
        CURSOR_SHOWN = 2,
        CURSOR_HIDDEN = 3
    };
    // An index into the action list.
    enum CursorActionAnim : uint32_t {
        CURSOR_ACTION_BUTTON = 1,
        CURSOR_ACTION_MISS = 3,
        CURSOR_ACTION_ACTIVATE = 5
    };
    // Idle phases of the hand.
    enum IdlePhase : uint32_t { IDLE_LOOPING = 0, IDLE_FADED = 1, IDLE_AWAKE = 2 };

    // One animation of the hand: the clip and sound of a change of state
    // (start to end), or of an action.
    struct HandAnimEntry {
        uint32_t m_startState = 0;
        uint32_t m_endState = 0;
        ResPtr m_handAnim{"NULL"};
        ResPtr m_sound{"NULL"};
        void Serialize(InitStruct& init);
    };
    using HandAnimList = std::vector<HandAnimEntry>;
    using TransitionTable = std::map<std::pair<uint32_t, uint32_t>, HandAnimEntry>;

    using GameModeSignal = oxa::Signal<oxa::DescArg1<void, GameMode>, 1>;
    // World, zone, node and a refusal count: a slot may change the
    // destination, or add to the count to keep the player where he is.
    using ExitSubnodeSignal = oxa::Signal<oxa::DescArg4<void, uint32_t&, uint32_t&, uint32_t&, uint32_t&>, 1>;
    using CursorStateSignal = oxa::Signal<oxa::DescArg2<void, CursorState, CursorState>, 1>;
    using WakeUpSignal = oxa::Signal<oxa::DescArg0<void>, 1>;
    // A rail's released and forced-release signals.
    using RailSlot = oxa::DescArg2<void, tavik::Resource*, float>::FunctionMember<AiUserControls>;

    AiUserControls();
    AiUserControls(const AiUserControls&) = delete;
    AiUserControls& operator=(const AiUserControls&) = delete;
    ~AiUserControls() override;

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    GameMode GetMode() const { return m_mode; }
    void SetMode(GameMode mode);
    void SetCurrentCursorMode();

    float GetCursorSensitivity() const { return m_cursorSensitivity; }
    void SetCursorSensitivity(float sensitivity) { m_cursorSensitivity = sensitivity; }
    float GetFreeLookSensitivity() const { return m_freeLookSensitivity; }
    void SetFreeLookSensitivity(float sensitivity) { m_freeLookSensitivity = sensitivity; }
    void SetZipping() { m_zipping = true; }
    bool GetZipping() const { return m_zipping; }
    // Edge scrolling through the orientation service's inertia instead of
    // turning the camera by the frame's step.
    void ScrollWithInertia(bool inertia) { m_scrollWithInertia = inertia; }
    float GetInertiaScrollingAdjust() const { return m_inertiaScrollingAdjust; }
    void SetInertiaScrollingAdjust(float adjust) { m_inertiaScrollingAdjust = adjust; }
    bool IsScrolling() const { return m_scrolling; }
    // Whether the right button may switch between free look and the cursor.
    void AllowToggle(bool allow) { m_allowToggle = allow; }
    bool IsAllowingToggle() const { return m_allowToggle; }
    // Drops the turn toward the cursor that a switch to free look started.
    void RemoveToFreeLookModifier();

    void EnableIdleFading(bool enable) { m_idleFadingEnabled = enable; }
    // Enabling marks the state dirty: the next frame recomputes it.
    void EnableCursorContextual(bool enable);
    bool IsCursorContextualEnable() const { return m_contextualCursorEnabled; }
    // Holds the hand's fade (true) or lets it run on (false); node entry
    // lets it run on again.
    void PauseHandFadeUntilActivate(bool pause);
    AiFader& GetHandFader() { return m_handFader; }
    ResPtr& GetCursorActor() { return m_resCursorActor; }
    CursorState GetContextualState() const { return m_contextualState; }
    CursorFadeState GetFadeCursorState() const { return m_cursorFadeState; }
    bool IsCursorAnimPlaying() const { return m_actionPlaying; }
    bool IsHandShown() const { return m_handShown; }
    IdlePhase GetIdlePhase() const { return m_idlePhase; }

    // The resources under the cursor, entered and not yet left.
    void ContextualEnter(tavik::Resource* resource);
    void ContextualLeave(tavik::Resource* resource);
    void ContextualClear();
    const std::vector<ResPtr>& GetResourcesUnderCursor() const { return m_underCursor; }
    // Stores the state in the resource's user data, made when it has none.
    void SetContextualState(ResPtr& resource, CursorState state);
    void UpdateContextualCursor();
    void CursorChangeState(CursorState state);
    void PlayActionAnim(CursorActionAnim index);
    void WakeUp();
    void ShowHand(bool show, bool immediate);
    void SetDefaultCursorAlpha(float alpha);

    // Connects `handler` of `receiver` to a click signal at its middle level
    // (1 of a widget's three, 5 of a button's ten), in the receiver's
    // registry; makes the user controls follow the cursor entering and
    // leaving the resource when it is a geometry or a widget; and gives the
    // resource the state the hand takes over it.
    template <class Desc, uint32_t Levels, class Receiver>
    void ConnectContextualClick(oxa::Signal<Desc, Levels>& signal, Receiver* receiver,
                                typename Desc::template FunctionMember<Receiver>::Function handler, ResPtr& resource,
                                CursorState state)
    {
        receiver->Connect(signal, receiver, handler, Levels / 2);
        if (resource.IsInstanceOf(GeometryClass())) {
            receiver->Connect(GeometryGetSignalCursorEnter(resource), this, &AiUserControls::OnGeoEnter);
            receiver->Connect(GeometryGetSignalCursorLeave(resource), this, &AiUserControls::OnGeoLeave);
        } else if (resource.IsInstanceOf(WidgetClass())) {
            receiver->Connect(WidgetGetSignalEnter(resource), this, &AiUserControls::OnGeoEnter);
            receiver->Connect(WidgetGetSignalLeave(resource), this, &AiUserControls::OnGeoLeave);
        }
        SetContextualState(resource, state);
    }

    // Handlers of a geometry's or widget's cursor-enter and -leave signals.
    void OnGeoEnter(tavik::Resource* resource) { ContextualEnter(resource); }
    void OnGeoLeave(tavik::Resource* resource) { ContextualLeave(resource); }

    const TransitionTable& GetTransitionTable() const { return m_transitions; }

    GameModeSignal m_signalGameModeChange;
    ExitSubnodeSignal m_signalExitSubnode;
    CursorStateSignal m_signalCursorStateChange;
    WakeUpSignal m_signalWakeUp;

    // Read by node logic directly.
    bool m_contextualCursorEnabled = true;
    bool m_contextualDirty = false;
    bool m_actionPlaying = false;
    CursorFadeState m_cursorFadeState = CURSOR_SHOWN;

private:
    // The look-ats the service starts itself, told apart by name at their
    // start and end.
    static constexpr char kToggleToFreeLook[] = "uc_toggle_to_free_look";
    static constexpr char kToggleToNiFreeLook[] = "uc_toggle_to_nifree_look";
    static constexpr char kGrabRail[] = "uc_grab_rail";

    // The mode change that other operations make on their own: no turn to
    // the cursor first, the cursor's speed adjustment off.
    void ChangeModeInline(GameMode mode);
    // The common tail of every mode change, once the mode is stored.
    void FinishModeChange(bool adjustForSpeed);
    void GlobalInit();
    void NodeInit(uint32_t world, uint32_t zone, uint32_t node);
    void LeaveSubnode();
    void FreeLook(const oxa::Vector2& move, bool sensitivity);
    void DreamWorldFreeLook(const oxa::Vector2& move, bool sensitivity);
    void UpdateScreenCursor(const oxa::Vector2& move);
    // The system's pointer and the hand kept together (UserControlsPointer.cpp):
    // the mouse captured while it turns the view, and otherwise the hand
    // where the pointer is and the pointer put where the game put the hand.
    void FollowPointer();
    bool PlaceCursorAtPointer();
    // A drag with the player's pointer: the grabbed rails move by what the
    // pointer moved and the hand stays on the pointer. False without one.
    // A grab starts it where the pointer is.
    bool StartDragAtPointer();
    bool DragAtPointer();
    void OnCursorPositionChanged(oxa::Vector2& position);
    void EdgeScroll(const oxa::Vector2& position);
    // The frame's turn while the cursor rests in a scroll zone.
    void ScrollStep(uint32_t timeStep);
    void UpdateRails(const oxa::Vector2& move);
    // Moves every grabbed rail by `railMove` (the cursor's space), the
    // rails' control points following it one to one when it is the
    // player's pointer's.
    void MoveGrabbedRails(const oxa::Vector2& railMove, bool pointer);
    void ReleaseCurrentRail(tavik::Resource* rail);
    // Drops the held rails whose resources are gone.
    void ForgetVanishedRails();

    void OnMouseClick(const tavik::MouseEvent& event);
    void OnMouseMove(const tavik::MouseMoveEvent& event);
    void OnOrientationMove(const oxa::Vector2& move);
    void OnCursorSmoothMove(const oxa::Vector2& move);
    void OnVibrationMove(const oxa::Vector2& move);
    void OnStartOfLookAt(const oxa::BasicString& name);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnContextActivated(uint32_t world, uint32_t zone, uint32_t node);
    void OnContextDeactivated(uint32_t, uint32_t, uint32_t) {}
    void OnContextChangeRequested(uint32_t world, uint32_t zone, uint32_t node);
    void OnContextPause(uint32_t world, uint32_t zone, uint32_t node);
    void OnResumeRequest(uint32_t world, uint32_t zone, uint32_t node, bool& allowed);
    void OnGrabRail(tavik::Resource* rail);
    void OnReleaseRail(tavik::Resource* rail, float position);

    void BuildTransitionTable();
    void PlayEntry(const HandAnimEntry& entry, bool soundOver);
    void FadeCursor(float seconds, bool out);
    void HideCursorNow();
    void ShowCursorNow();
    bool IsWatchedActionClip(tavik::VolmClip* clip);

    void OnDoFrame(uint32_t timeStep, uint32_t frame);
    void OnIdleTimer(Timer& timer);
    void OnTransitionTimer(Timer& timer);
    void OnClipFinish(tavik::VolmActor* actor, tavik::VolmClip* clip);
    void OnClipReleased(tavik::VolmActor* actor, tavik::VolmClip* clip);
    void OnGeometryPostActivate(tavik::Resource* geometry);
    void OnWaterInteractionStart(tavik::Resource* water, bool& allow, float& velocity);
    void OnWaterInteractionEnd(tavik::Resource* water);
    void OnHandFadeEnd(ResPtr& resource);

    // Read from the init file, in its order.
    float m_freeLookSensitivity = 0.33f;
    float m_cursorSensitivity = 0.001f;
    float m_emulationCorrection = 0.6f;
    float m_scrollSpeed = 70.0f;
    float m_idleAnimInterval = 3000.0f;
    float m_idleFadeInterval = 1000.0f;
    float m_handFadeInTime = 0.5f;
    float m_handFadeOutTime = 2.0f;
    float m_freeLookInertiaLevel = 7.0f;
    float m_screenModeInertiaLevel = 70.0f;
    HandAnimList m_cursorTransitionAnim;
    HandAnimList m_cursorActionAnim;
    ResPtr m_resCursor{"global.cursor.hand_cursor"};
    ResPtr m_resCursorActor{"global.cursor.hand_a"};
    ResPtr m_clipNormalIdle{"global.cursor.hand.hand_wait_c4"};
    ResPtr m_clipNavigIdle{"global.cursor.hand.navig_c"};
    std::vector<std::unique_ptr<ScrollZone>> m_scrollZones;
    ResPtr m_menuManager{"global.menu_manager"};
    ResPtr m_lastNodePitch{"global.state.game.last_pitch"};
    ResPtr m_lastNodeYaw{"global.state.game.last_yaw"};
    ResPtr m_canOrientAfterSubnode{"global.state.game.can_orient_after_subnode"};
    float m_showHandFadeTime = 0.5f;
    float m_inertiaScrollingAdjust = 0.5f;

    GameMode m_mode = GAME_MODE_FREE_LOOK;
    GameMode m_savedMode = GAME_MODE_FREE_LOOK;
    bool m_inSubnode = false;
    bool m_scrolling = false;
    bool m_scrollWithInertia = false;
    oxa::Vector2 m_scrollVector{0.0f, 0.0f};
    uint32_t m_toggleLookAt = 0;
    uint32_t m_railLookAt = 0;
    bool m_railMovesCursor = true;
    RailSlot m_railReleasedSlot{this, &AiUserControls::OnReleaseRail};
    RailSlot m_railForcedReleaseSlot{this, &AiUserControls::OnReleaseRail};
    bool m_allowToggle = true;
    bool m_resumed = false;
    bool m_savedHandShown = true;
    // The save service's restore count when the pause began.
    uint32_t m_restoreCountAtPause = 0;
    // The camera at the last pause: yaw, pitch, roll, minimum and maximum
    // pitch, start and end yaw, field of view.
    float m_savedCamera[8] = {};
    bool m_zipping = false;
    bool m_idleFadingEnabled = true;
    bool m_handFadePaused = false;
    bool m_handShown = true;
    CursorState m_contextualState = CURSOR_STATE_DEFAULT;
    IdlePhase m_idlePhase = IDLE_AWAKE;
    Timer m_idleTimer{1000};
    Timer m_transitionTimer{1000};
    AiFader m_handFader;
    TransitionTable m_transitions;
    const HandAnimEntry* m_pendingTransition = nullptr;
    std::vector<ResPtr> m_underCursor;
    ResPtr m_loopingIdleClip;
    std::vector<ResPtr> m_grabbedRails;
    bool m_pointerCaptured = false;
    // The game moved the hand itself: the pointer is to be put there.
    bool m_pointerOutOfStep = false;
    bool m_placingAtPointer = false;
    // The pointer's place (over the window, y down) the hand was last put
    // at, or that the pointer was last put at: a newer one goes to the hand
    // at the next frame, whatever the mode was when it came.
    oxa::Vector2 m_pointerGiven{-1.0f, -1.0f};
    // Where the pointer was at the last move of the drag going on.
    oxa::Vector2 m_dragPointer{0.0f, 0.0f};
    bool m_dragPointerKnown = false;
};

// Adds the 22 user-control commands, in their fixed order; each acts on the
// one instance.
void RegisterCommandsUserControls();

} // namespace ai
