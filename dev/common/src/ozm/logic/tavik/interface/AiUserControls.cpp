#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/GeometryUserData.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/UserData.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Water.h>

#include <ozm_tavik/Resource.h>

#include <base/Exception.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ai {

namespace {

// The flat pointer of data without a hand, in full-viewport units: 32 pixels
// square on a 4:3 screen of 800 by 600.
constexpr float kPointerWidth = 0.04f;
constexpr float kPointerHeight = 0.0533f;

// The camera slots kept across a pause.
enum SavedCamera {
    SAVED_YAW,
    SAVED_PITCH,
    SAVED_ROLL,
    SAVED_MIN_PITCH,
    SAVED_MAX_PITCH,
    SAVED_START_YAW,
    SAVED_END_YAW,
    SAVED_FOV
};

bool IsInMenu() { return AiMenuManager::HasInstance() && AiMenuManager::GetInstance().IsInMenu(); }
bool IsInAmulet()
{
    // The amulet manager finds its object on first use.
    if (!AiAmuletManager::HasInstance() && !ResPtr::ResourceExist(AiAmuletManager::kResourceName))
        return false;
    return AiAmuletManager::GetInstance().IsInAmulet();
}
bool IsInJournal() { return AiGameInterfaceBar::HasInstance() && AiGameInterfaceBar::GetInstance().IsInJournal(); }
bool IsLoadingSavedGame() { return AiSaveGame::HasInstance() && AiSaveGame::GetInstance().GetLoadState() != 0; }
uint32_t SavedGameRestoreCount() { return AiSaveGame::HasInstance() ? AiSaveGame::GetInstance().GetRestoreCount() : 0; }

// The game's state variables are the global context's; a world without
// them (a bare test world, a tool) simply keeps no orientation across
// sub-nodes.
bool ReadFlag(ResPtr& variable) { return variable.Exist() && VariableBoolGet(variable); }
void WriteFlag(ResPtr& variable, bool value)
{
    if (variable.Exist())
        VariableSetValue(variable, value);
}
void ReadAngle(ResPtr& variable, float& angle)
{
    if (variable.Exist())
        VariableGetValue(variable, angle);
}
void WriteAngle(ResPtr& variable, float angle)
{
    if (variable.Exist())
        VariableSetValue(variable, angle);
}

} // namespace

Ai* AiUserControls::Create() { return CreateLogic<AiUserControls>(); }

AiUserControls::AiUserControls() = default;

// The scroll zones go with their vector; the registry disconnects the rest.
AiUserControls::~AiUserControls() = default;

void AiUserControls::HandAnimEntry::Serialize(InitStruct& init)
{
    init.ReadMember("m_startState", m_startState, 0u);
    init.ReadMember("m_endState", m_endState, 0u);
    init.ReadMember("m_handAnim", m_handAnim, ResPtr("NULL"));
    init.ReadMember("m_sound", m_sound, ResPtr("NULL"));
}

void AiUserControls::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_freeLookSensitivity", m_freeLookSensitivity, 0.33f);
    init.ReadMember("m_cursorSensitivity", m_cursorSensitivity, 0.001f);
    init.ReadMember("m_emulationCorrection", m_emulationCorrection, 0.6f);
    init.ReadMember("m_scrollSpeed", m_scrollSpeed, 70.0f);
    init.ReadMember("m_idleAnimInterval", m_idleAnimInterval, 3000.0f);
    init.ReadMember("m_idleFadeInterval", m_idleFadeInterval, 1000.0f);
    init.ReadMember("m_handFadeInTime", m_handFadeInTime, 0.5f);
    init.ReadMember("m_handFadeOutTime", m_handFadeOutTime, 2.0f);
    init.ReadMember("m_freeLookInertiaLevel", m_freeLookInertiaLevel, 7.0f);
    init.ReadMember("m_screenModeInertiaLevel", m_screenModeInertiaLevel, 70.0f);
    // The cursor's region goes to the cursor service at once.
    float bottom = 0.0f, left = 0.0f, top = 0.0f, right = 0.0f;
    init.ReadMember("cursorRegionBottom", bottom, 0.05f);
    init.ReadMember("cursorRegionLeft", left, 0.02f);
    init.ReadMember("cursorRegionTop", top, 1.0f);
    init.ReadMember("cursorRegionRight", right, 0.98f);
    CursorSetRegion(bottom, left, top, right);
    init.ReadList("m_cursorTransitionAnim", m_cursorTransitionAnim);
    init.ReadList("m_cursorActionAnim", m_cursorActionAnim);
    init.ReadMember("m_resCursor", m_resCursor, ResPtr("global.cursor.hand_cursor"));
    init.ReadMember("m_resCursorActor", m_resCursorActor, ResPtr("global.cursor.hand_a"));
    init.ReadMember("m_clipNormalIdle", m_clipNormalIdle, ResPtr("global.cursor.hand.hand_wait_c4"));
    init.ReadMember("m_clipNavigIdle", m_clipNavigIdle, ResPtr("global.cursor.hand.navig_c"));
    // The first zone's name is spelled as the data spells it.
    struct Zone {
        const char* name;
        ScrollZone::ScrollZoneDirection direction;
    };
    static constexpr Zone kZones[] = {{"srcoll_left", ScrollZone::SCROLL_ZONE_LEFT},
                                      {"scroll_right", ScrollZone::SCROLL_ZONE_RIGHT},
                                      {"scroll_up", ScrollZone::SCROLL_ZONE_UP},
                                      {"scroll_down", ScrollZone::SCROLL_ZONE_DOWN}};
    m_scrollZones.clear();
    for (const Zone& zone : kZones) {
        float f[4] = {};
        for (int i = 0; i < 4; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "%s[%d]", zone.name, i);
            init.ReadMember(key, f[i], 0.0f);
        }
        if (ScrollZone* made = ScrollZone::Create(zone.direction, f[0], f[1], f[2], f[3]))
            m_scrollZones.emplace_back(made);
    }
    init.ReadMember("m_lastNodePitch_variable", m_lastNodePitch, ResPtr("global.state.game.last_pitch"));
    init.ReadMember("m_lastNodeYaw_variable", m_lastNodeYaw, ResPtr("global.state.game.last_yaw"));
    init.ReadMember("m_canOrientAfterSubnode_variable", m_canOrientAfterSubnode,
                    ResPtr("global.state.game.can_orient_after_subnode"));
    init.ReadMember("m_showHandFadeTime", m_showHandFadeTime, 0.5f);
    init.ReadMember("m_inertiaScrollingAdjust", m_inertiaScrollingAdjust, 0.5f);
}

void AiUserControls::OnActivate()
{
    // The hand keeps its rhythm while a context pauses.
    m_idleTimer.SetType(Timer::TIMER_TYPE_FREE);
    m_transitionTimer.SetType(Timer::TIMER_TYPE_FREE);
    Connect(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &AiUserControls::OnMouseClick);
    Connect(InputGetSignalMouseMove(INPUT_CATEGORY_ALWAYS), this, &AiUserControls::OnMouseMove);
    Connect(OrientationGetSignalMove(), this, &AiUserControls::OnOrientationMove);
    Connect(OrientationGetSignalCursorSmoothMove(), this, &AiUserControls::OnCursorSmoothMove);
    Connect(OrientationGetSignalStartOfLookAt(), this, &AiUserControls::OnStartOfLookAt);
    Connect(OrientationGetSignalEndOfLookAt(), this, &AiUserControls::OnEndOfLookAt);
    Connect(OrientationGetSignalVibrationMove(), this, &AiUserControls::OnVibrationMove);
    Connect(EngineGetSignalDoFrame(), this, &AiUserControls::OnDoFrame, 5);
    Connect(ContextGetSignalActivate(), this, &AiUserControls::OnContextActivated, 1);
    Connect(ContextGetSignalDeactivate(), this, &AiUserControls::OnContextDeactivated);
    Connect(m_idleTimer, this, &AiUserControls::OnIdleTimer);
    Connect(CursorGetSignalGrabRail(), this, &AiUserControls::OnGrabRail);
    Connect(CursorGetSignalPositionChanged(), this, &AiUserControls::OnCursorPositionChanged);
    // Without its actor the hand has nothing to animate.
    if (m_resCursorActor.Exist()) {
        Connect(GetSignalAnimClipFinish(m_resCursorActor), this, &AiUserControls::OnClipFinish);
        Connect(GetSignalAnimClipReleased(m_resCursorActor), this, &AiUserControls::OnClipReleased);
    }
    Connect(GeometryGetSignalPostActivate(), this, &AiUserControls::OnGeometryPostActivate);
    Connect(WaterGetSignalStartOfInteraction(), this, &AiUserControls::OnWaterInteractionStart);
    Connect(WaterGetSignalEndOfInteraction(), this, &AiUserControls::OnWaterInteractionEnd);
    // Listened to only while a fade of the hand runs.
    Connect(m_handFader.m_signalFadeEnd, this, &AiUserControls::OnHandFadeEnd);
    DisableConnection(m_handFader.m_signalFadeEnd, this, &AiUserControls::OnHandFadeEnd);
    Connect(m_transitionTimer, this, &AiUserControls::OnTransitionTimer);
    Connect(ContextGetSignalRequested(), this, &AiUserControls::OnContextChangeRequested);
    Connect(ContextGetSignalPause(), this, &AiUserControls::OnContextPause);
    Connect(ContextGetSignalRequestResume(), this, &AiUserControls::OnResumeRequest, 2);
    // The service comes with the global context, whose activation has been
    // told by the time it listens: the cursor is installed here.
    GlobalInit();
    WakeUp();
    OrientationSetInertiaLevel(m_freeLookInertiaLevel);
    BuildTransitionTable();
    // Mouse emulation is never detected here, so its correction is never
    // applied.
    if (m_cursorActionAnim.size() > CURSOR_ACTION_ACTIVATE) {
        HandAnimEntry& entry = m_cursorActionAnim[CURSOR_ACTION_ACTIVATE];
        if (entry.m_handAnim.Exist() && m_resCursorActor.Exist())
            AnimApply(m_resCursorActor, entry.m_handAnim, 0.25f, 0.0f, 0.0f);
    }
    m_handFader.SetIsFadingCursor(true);
}

void AiUserControls::SetMode(GameMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    const bool freeLook = mode == GAME_MODE_FREE_LOOK || mode == GAME_MODE_FREE_LOOK_NO_CONTEXTUAL ||
                          mode == GAME_MODE_FREE_LOOK_CLICKABLE;
    if (freeLook && !CursorIsCentered()) {
        // The view turns toward the cursor first; the mode follows at the
        // end of that look-at.
        CursorFix3DPosition(true);
        const char* const name =
            mode == GAME_MODE_FREE_LOOK_NO_CONTEXTUAL ? kToggleToNiFreeLook : kToggleToFreeLook;
        // Static before the look-at starts: its start signal finds the mode
        // already set and tells nothing of its own.
        m_mode = GAME_MODE_STATIC;
        m_toggleLookAt = OrientationLookAt(name, CursorGetLookAtVector(), 3.0f, nullptr);
    }
    FinishModeChange(freeLook);
}

void AiUserControls::ChangeModeInline(GameMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    FinishModeChange(false);
}

void AiUserControls::FinishModeChange(bool adjustForSpeed)
{
    // Only the modes that scroll at the screen's edges keep a scroll running.
    if (m_mode != GAME_MODE_SCREEN && m_mode != GAME_MODE_SCREEN_SCROLLING)
        m_scrolling = false;
    CursorSetAdjustForSpeed(adjustForSpeed);
    if (m_contextualDirty && m_mode != GAME_MODE_FREE_LOOK_NO_CONTEXTUAL && m_grabbedRails.empty())
        UpdateContextualCursor();
    m_signalGameModeChange.Emit(m_mode);
}

void AiUserControls::SetCurrentCursorMode()
{
    SetMode(ContextIsCurrentASubnode() ? GAME_MODE_SCREEN_FIXED : GAME_MODE_SCREEN);
}

void AiUserControls::RemoveToFreeLookModifier()
{
    OrientationRemoveModifier(m_toggleLookAt);
    m_toggleLookAt = 0;
}

void AiUserControls::EnableCursorContextual(bool enable)
{
    m_contextualCursorEnabled = enable;
    m_contextualDirty = true;
}

void AiUserControls::PauseHandFadeUntilActivate(bool pause)
{
    m_handFadePaused = pause;
    m_handFader.Pause(pause);
}

void AiUserControls::SetDefaultCursorAlpha(float alpha)
{
    CursorSetDefaultAlpha(m_resCursor, alpha);
    if (m_cursorFadeState == CURSOR_SHOWN)
        Cursor3DSetAlpha(alpha);
}

void AiUserControls::ContextualEnter(tavik::Resource* resource)
{
    m_underCursor.emplace_back(resource);
    m_contextualDirty = true;
}

void AiUserControls::ContextualLeave(tavik::Resource* resource)
{
    const auto found = std::find_if(m_underCursor.begin(), m_underCursor.end(),
                                    [resource](ResPtr& entry) { return entry == resource; });
    if (found != m_underCursor.end())
        m_underCursor.erase(found);
    m_contextualDirty = true;
}

void AiUserControls::ContextualClear()
{
    m_underCursor.clear();
    m_contextualDirty = true;
}

void AiUserControls::SetContextualState(ResPtr& resource, CursorState state)
{
    ozm_base::Object* const held = UserDataHolderGetUserData(resource);
    if (!held) {
        // The holder owns what it is given.
        UserDataHolderSetUserData(resource, new GeometryUserData(state));
    } else if (!held->GetType()->IsInstanceOf(GeometryUserData::GetStaticType())) {
        // Another record is someone else's: neither overwritten nor replaced.
        char reason[512];
        std::snprintf(reason, sizeof reason, "AiUserControls::SetContextualState: %s carries user data of the class %s",
                      resource.GetName(), held->GetType()->GetName());
        throw oxa::Exception(reason);
    } else {
        static_cast<GeometryUserData*>(held)->SetContextualCursorState(state);
    }
    // A hand already over the resource (a node entered under a still
    // pointer, whose way in sets its hotspots' states) shows the new state
    // at the next frame rather than at its next way in.
    for (ResPtr& under : m_underCursor)
        if (under.Exist() && under.GetPtr() == resource.GetPtr())
            m_contextualDirty = true;
}

void AiUserControls::GlobalInit()
{
    if (m_resCursor.Exist() && m_resCursorActor.Exist()) {
        CursorSet3D(m_resCursor, m_resCursorActor);
        return;
    }
    // Data without the hand still shows where the player points: the built-in
    // flat pointer, which the cursor renderer draws in the hand's place and
    // fades with the hand's fades.
    CursorAddTargetSprite("", kPointerWidth, kPointerHeight);
}

void AiUserControls::OnContextActivated(uint32_t world, uint32_t zone, uint32_t node)
{
    if (world == 0 && zone == 0 && node == 0) {
        GlobalInit();
        return;
    }
    ContextualClear();
    NodeInit(world, zone, node);
    UpdateContextualCursor();
    m_handFadePaused = false;
    m_handFader.Pause(false);
    // A node shown anew (the menus, the way back from the credits, the next
    // room) shows the hand at once, though the player has not moved since
    // it faded away.
    WakeUp();
}

void AiUserControls::OnContextChangeRequested(uint32_t, uint32_t, uint32_t) { OrientationReset(); }

void AiUserControls::OnContextPause(uint32_t, uint32_t, uint32_t)
{
    m_savedCamera[SAVED_YAW] = CameraGetYaw();
    m_savedCamera[SAVED_PITCH] = CameraGetPitch();
    m_savedCamera[SAVED_ROLL] = CameraGetRoll();
    m_savedCamera[SAVED_MIN_PITCH] = CameraGetMinPitch();
    m_savedCamera[SAVED_MAX_PITCH] = CameraGetMaxPitch();
    m_savedCamera[SAVED_START_YAW] = CameraGetStartYaw();
    m_savedCamera[SAVED_END_YAW] = CameraGetEndYaw();
    m_savedCamera[SAVED_FOV] = CameraGetFOV();
    m_savedMode = m_mode;
    m_savedHandShown = m_handShown;
    m_restoreCountAtPause = SavedGameRestoreCount();
    // The menus look around freely.
    CameraSetMinPitch(-80.0f);
    CameraSetMaxPitch(80.0f);
    CameraSetStartYaw(0.0f);
    CameraSetEndYaw(360.0f);
    CameraSetAngleOffset(0.0f);
}

void AiUserControls::OnResumeRequest(uint32_t, uint32_t, uint32_t, bool& allowed)
{
    if (allowed)
        m_resumed = true;
}

void AiUserControls::LeaveSubnode()
{
    if (!m_inSubnode || IsInMenu())
        return;
    uint32_t world = 0, zone = 0, node = 0;
    ContextGetLastNode(world, zone, node);
    // Listeners may send the player elsewhere, or refuse by counting.
    uint32_t refusals = 0;
    m_signalExitSubnode.Emit(world, zone, node, refusals);
    if (refusals == 0)
        ContextChange(world, zone, node);
}

void AiUserControls::NodeInit(uint32_t world, uint32_t zone, uint32_t node)
{
    float pitch = CameraGetPitch();
    float yaw = CameraGetYaw();
    float roll = 0.0f;
    oxa::BasicString ownName;
    ContextGetName(ownName, world, zone, node);
    ResPtr context(ownName.c_str());
    float fov = ContextGetNodeFov(context);
    const bool subnode = ContextGetNodeType(context) != CONTEXT_NODE_NORMAL;

    if (m_resumed) {
        // Back from a pause: the hand comes back as it was, unless a loaded
        // game shows it itself. The save service restores a loaded game as
        // the menus' node goes, or, loaded from a game in progress, as the
        // paused node the menus go back through goes: the hand is then the
        // loaded game's, not the paused one's to hide again.
        const bool loadedGame = IsLoadingSavedGame() || SavedGameRestoreCount() != m_restoreCountAtPause;
        if (!loadedGame) {
            if (m_handShown) {
                DisableConnection(m_handFader.m_signalFadeEnd, this, &AiUserControls::OnHandFadeEnd);
                m_handShown = false;
                Cursor3DSetVisibility(false);
                Cursor3DSetAlpha(0.0f);
                m_cursorFadeState = CURSOR_HIDDEN;
            }
            ShowHand(m_savedHandShown, false);
        }
        pitch = m_savedCamera[SAVED_PITCH];
        yaw = m_savedCamera[SAVED_YAW];
        roll = m_savedCamera[SAVED_ROLL];
        fov = m_savedCamera[SAVED_FOV];
        CameraSetMinPitch(m_savedCamera[SAVED_MIN_PITCH]);
        CameraSetMaxPitch(m_savedCamera[SAVED_MAX_PITCH]);
        CameraSetStartYaw(m_savedCamera[SAVED_START_YAW]);
        CameraSetEndYaw(m_savedCamera[SAVED_END_YAW]);
        m_inSubnode = subnode;
        if (!subnode)
            CursorSetPositionCenter();
        SetMode(m_savedMode);
        m_resumed = false;
    } else if (subnode) {
        // The view of the node around is kept for the way back, unless a
        // menu, the amulet or the journal is what opens the sub-node.
        if (ReadFlag(m_canOrientAfterSubnode) && !IsInMenu() && !IsInAmulet() && !IsInJournal()) {
            WriteAngle(m_lastNodePitch, pitch);
            WriteAngle(m_lastNodeYaw, yaw);
        }
        WriteFlag(m_canOrientAfterSubnode, true);
        m_inSubnode = true;
        ChangeModeInline(GAME_MODE_SCREEN_FIXED);
        pitch = 0.0f;
        yaw = 0.0f;
        ContextGetNodeInitialOrientation(context, ownName.c_str(), pitch, yaw);
    } else {
        if (m_inSubnode && ReadFlag(m_canOrientAfterSubnode)) {
            ReadAngle(m_lastNodePitch, pitch);
            ReadAngle(m_lastNodeYaw, yaw);
        }
        WriteFlag(m_canOrientAfterSubnode, true);
        m_inSubnode = false;
        // The node's initial orientations are named after where the player
        // comes from.
        oxa::BasicString from;
        if (m_zipping) {
            from = "zip";
            m_zipping = false;
        } else {
            ContextGetLastNode(from);
            if (std::strcmp(from.c_str(), "none") == 0)
                from = ownName;
        }
        CursorSetPositionCenter();
        SetMode(GAME_MODE_FREE_LOOK);
        ContextGetNodeInitialOrientation(context, from.c_str(), pitch, yaw);
    }
    CameraSetPitch(pitch);
    CameraSetYaw(yaw);
    CameraSetRoll(roll);
    CameraSetFOV(fov);
    CursorFix3DPosition(false);
}

} // namespace ai
