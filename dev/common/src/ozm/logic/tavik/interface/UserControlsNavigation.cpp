// The user controls' navigation: what the mouse's moves and buttons do in
// each game mode, the look-ats the service starts and follows, scrolling at
// the screen's edges and the rails the hand grabs.

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/InputEvents.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/Resource.h>

#include <base/MathUtil.h>
#include <base/Matrix44.h>
#include <base/String.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <algorithm>
#include <cstring>

namespace ai {

namespace {

using tavik::MouseEvent;

// Moves beyond this in either direction are glitches of the device.
constexpr float kMaxMove = 3000.0f;

bool Named(const oxa::BasicString& name, const char* expected) { return std::strcmp(name.c_str(), expected) == 0; }

// Input is disabled during transitions and menus; the moves that still
// arrive then must not turn the view.
bool IsInputDisabled()
{
    const tavik::InputManager* input = tavik::InputManager::GetSingletonInstance();
    return input && input->GetDisableCount() > 0;
}

} // namespace

void AiUserControls::OnMouseClick(const tavik::MouseEvent& event)
{
    if (m_mode == GAME_MODE_STATIC || m_mode == GAME_MODE_FREE_LOOK_NO_CONTEXTUAL)
        return;
    WakeUp();
    if (event.m_Button == MouseEvent::BUTTON_LEFT && event.m_State == MouseEvent::STATE_PRESSED) {
        switch (m_mode) {
        case GAME_MODE_OBJECT_INTERACTION_LOOK_AT:
        case GAME_MODE_OBJECT_INTERACTION:
        case GAME_MODE_PICTURE_DEVICE:
        case GAME_MODE_PICTURE_DEVICE_STATIC:
            return;
        default:
            break;
        }
        if (m_actionPlaying)
            return;
        // The road of a click: the hotspots under the cursor, then the
        // widgets, then the hand's miss.
        if (CollisionProcessMouseClick())
            return;
        if (!WidgetProcessMouseClick() && m_contextualState != CURSOR_STATE_NO_MISS_ANIM)
            PlayActionAnim(CURSOR_ACTION_MISS);
    } else if (event.m_Button == MouseEvent::BUTTON_LEFT && event.m_State == MouseEvent::STATE_RELEASED) {
        if (m_mode == GAME_MODE_OBJECT_INTERACTION_LOOK_AT || m_mode == GAME_MODE_OBJECT_INTERACTION) {
            // Each release comes back through the rail's released signal,
            // which takes the rail off the list.
            ForgetVanishedRails();
            while (!m_grabbedRails.empty()) {
                const std::size_t before = m_grabbedRails.size();
                CursorRailRelease(m_grabbedRails.front());
                // A rail that does not tell of its release is let go here,
                // or the loop would never end.
                if (m_grabbedRails.size() == before)
                    ReleaseCurrentRail(m_grabbedRails.front().GetPtr());
            }
        }
    } else if (event.m_Button == MouseEvent::BUTTON_RIGHT && event.m_State == MouseEvent::STATE_PRESSED) {
        switch (m_mode) {
        case GAME_MODE_FREE_LOOK:
            if (m_allowToggle)
                SetCurrentCursorMode();
            break;
        case GAME_MODE_FREE_LOOK_DREAM_WORLD:
            ChangeModeInline(GAME_MODE_DREAM_WORLD_SCREEN);
            break;
        case GAME_MODE_SCREEN:
            if (m_allowToggle)
                SetMode(GAME_MODE_FREE_LOOK);
            break;
        case GAME_MODE_SCREEN_FIXED:
            LeaveSubnode();
            break;
        case GAME_MODE_DREAM_WORLD_SCREEN:
            ChangeModeInline(GAME_MODE_FREE_LOOK_DREAM_WORLD);
            CursorMoveToCenter(1.0f);
            break;
        default:
            break;
        }
    }
}

void AiUserControls::OnMouseMove(const tavik::MouseMoveEvent& event)
{
    if (IsInputDisabled())
        return;
    WakeUp();
    if (!(event.m_X <= kMaxMove && event.m_X >= -kMaxMove && event.m_Y <= kMaxMove && event.m_Y >= -kMaxMove))
        return;
    const oxa::Vector3 move(event.m_X, event.m_Y, event.m_Z);
    switch (m_mode) {
    case GAME_MODE_SCREEN:
    case GAME_MODE_SCREEN_FIXED:
    case GAME_MODE_DREAM_WORLD_SCREEN:
    case GAME_MODE_SCREEN_SCROLLING:
        // The hand is where the player's pointer is, when the window system
        // tells; a script's moves (no pointer) move it by the cursor's
        // sensitivity.
        if (!PlaceCursorAtPointer())
            OrientationAddCursorMove(move);
        if (!m_scrollWithInertia)
            OrientationAddImpulse(move);
        break;
    case GAME_MODE_OBJECT_INTERACTION_LOOK_AT:
    case GAME_MODE_OBJECT_INTERACTION:
        // A drag goes with the player's pointer, one to one, when the window
        // system tells where it is; a script's moves go by the cursor's
        // sensitivity.
        if (!DragAtPointer())
            OrientationAddCursorMove(move);
        if (!m_scrollWithInertia)
            OrientationAddImpulse(move);
        break;
    default:
        OrientationAddImpulse(move);
        break;
    }
}

void AiUserControls::OnOrientationMove(const oxa::Vector2& move)
{
    switch (m_mode) {
    case GAME_MODE_FREE_LOOK_DREAM_WORLD:
        DreamWorldFreeLook(move, true);
        break;
    case GAME_MODE_FREE_LOOK:
    case GAME_MODE_PICTURE_DEVICE:
    case GAME_MODE_FREE_LOOK_NO_CONTEXTUAL:
    case GAME_MODE_FREE_LOOK_CLICKABLE:
        FreeLook(move, true);
        break;
    case GAME_MODE_SCREEN:
    case GAME_MODE_SCREEN_SCROLLING:
        if (m_scrollWithInertia)
            FreeLook(move, true);
        break;
    default:
        break;
    }
}

void AiUserControls::OnCursorSmoothMove(const oxa::Vector2& move)
{
    switch (m_mode) {
    case GAME_MODE_SCREEN:
    case GAME_MODE_SCREEN_FIXED:
    case GAME_MODE_DREAM_WORLD_SCREEN:
    case GAME_MODE_SCREEN_SCROLLING:
        UpdateScreenCursor(move);
        break;
    case GAME_MODE_OBJECT_INTERACTION_LOOK_AT:
    case GAME_MODE_OBJECT_INTERACTION:
        UpdateRails(move);
        break;
    default:
        break;
    }
}

void AiUserControls::OnVibrationMove(const oxa::Vector2& move)
{
    if (m_mode == GAME_MODE_FREE_LOOK_DREAM_WORLD) {
        DreamWorldFreeLook(move, false);
        return;
    }
    CameraSetPitch(CameraGetPitch() - move.y);
    CameraSetYaw(CameraGetYaw() - move.x);
}

void AiUserControls::FreeLook(const oxa::Vector2& move, bool sensitivity)
{
    const float factor = sensitivity ? m_freeLookSensitivity : 1.0f;
    CameraSetPitch(CameraGetPitch() + -move.y * factor);
    CameraSetYaw(CameraGetYaw() + -move.x * factor);
}

void AiUserControls::DreamWorldFreeLook(const oxa::Vector2& move, bool sensitivity)
{
    // The camera turns in its own frame, with no pitch limit.
    const float factor = (sensitivity ? m_freeLookSensitivity : 1.0f) * oxa::MATH_DEGREES_TO_RADIANS;
    oxa::Matrix44 aroundX, aroundZ;
    aroundX.SetRotationX(-move.y * factor);
    aroundZ.SetRotationZ(-move.x * factor);
    CameraSetTransformationMatrix(CameraGetTransformationMatrix() * aroundZ * aroundX);
}

void AiUserControls::UpdateScreenCursor(const oxa::Vector2& move)
{
    oxa::Vector2 position = CursorGetPosition();
    position.x = std::clamp(position.x + move.x * m_cursorSensitivity, 0.0f, 1.0f);
    position.y = std::clamp(position.y - move.y * m_cursorSensitivity, 0.0f, 1.0f);
    CursorSetPosition(position);
    if (m_mode == GAME_MODE_SCREEN || m_mode == GAME_MODE_SCREEN_SCROLLING)
        EdgeScroll(position);
}

void AiUserControls::EdgeScroll(const oxa::Vector2& position)
{
    oxa::Vector2 scroll(0.0f, 0.0f);
    for (const auto& zone : m_scrollZones)
        zone->AddToScrollVector(scroll, position);
    m_scrolling = scroll.x != 0.0f || scroll.y != 0.0f;
    if (m_scrolling) {
        scroll.x *= m_scrollSpeed;
        scroll.y *= m_scrollSpeed;
    }
    m_scrollVector = scroll;
}

void AiUserControls::ScrollStep(uint32_t timeStep)
{
    if (!m_scrolling)
        return;
    if (m_scrollWithInertia) {
        OrientationAddImpulse(oxa::Vector3(m_scrollVector.x * m_inertiaScrollingAdjust,
                                           m_scrollVector.y * m_inertiaScrollingAdjust, 0.0f));
        return;
    }
    const float seconds = static_cast<float>(timeStep) * 0.001f;
    CameraSetPitch(CameraGetPitch() - m_scrollVector.y * seconds);
    CameraSetYaw(CameraGetYaw() - m_scrollVector.x * seconds);
}

void AiUserControls::OnStartOfLookAt(const oxa::BasicString& name)
{
    ChangeModeInline(Named(name, kGrabRail) ? GAME_MODE_OBJECT_INTERACTION_LOOK_AT : GAME_MODE_STATIC);
}

void AiUserControls::OnEndOfLookAt(const oxa::BasicString& name)
{
    const bool toFreeLook = Named(name, kToggleToFreeLook);
    if (toFreeLook || Named(name, kToggleToNiFreeLook)) {
        // The switch was told when it started.
        m_mode = toFreeLook ? GAME_MODE_FREE_LOOK : GAME_MODE_FREE_LOOK_NO_CONTEXTUAL;
        CursorFix3DPosition(false);
        CursorMoveToCenter(2.0f);
    } else if (Named(name, kGrabRail)) {
        ChangeModeInline(GAME_MODE_OBJECT_INTERACTION);
        CursorFix3DPosition(false);
    }
    // Any other look-at leaves the mode to the node logic.
}

void AiUserControls::OnGrabRail(tavik::Resource* rail)
{
    ResPtr& grabbed = m_grabbedRails.emplace_back(rail);
    const bool atPointer = StartDragAtPointer();
    m_railMovesCursor = CursorRailIsUpdatingCursorPosition(grabbed);
    if (m_railMovesCursor && !CursorRailIsAttachedToCamera(grabbed)) {
        // The view turns to the rail; the mode follows the look-at. The hand
        // stays on the rail in the scene meanwhile, unless it is on the
        // player's pointer.
        if (!atPointer)
            CursorFix3DPosition(true);
        m_railLookAt = OrientationLookAt(kGrabRail, CursorRailGetLookAtPoint(grabbed), 3.0f, nullptr);
    } else {
        ChangeModeInline(GAME_MODE_OBJECT_INTERACTION);
    }
    CursorGetSignalRailReleased(grabbed).Connect(m_railReleasedSlot);
    CursorGetSignalRailForcedRelease(grabbed).Connect(m_railForcedReleaseSlot);
}

void AiUserControls::OnReleaseRail(tavik::Resource* rail, float) { ReleaseCurrentRail(rail); }

void AiUserControls::ForgetVanishedRails()
{
    // A rail goes with its context while it is held (the player leaves the
    // node with it grabbed): its handle can no longer be resolved, and a
    // comparison would raise.
    std::erase_if(m_grabbedRails, [](ResPtr& entry) { return !entry.Exist(); });
}

void AiUserControls::ReleaseCurrentRail(tavik::Resource* rail)
{
    m_railReleasedSlot.Disconnect();
    m_railForcedReleaseSlot.Disconnect();
    ForgetVanishedRails();
    const auto found =
        std::find_if(m_grabbedRails.begin(), m_grabbedRails.end(), [rail](ResPtr& entry) { return entry == rail; });
    if (found != m_grabbedRails.end())
        m_grabbedRails.erase(found);
    if (m_mode == GAME_MODE_OBJECT_INTERACTION_LOOK_AT) {
        OrientationRemoveModifier(m_railLookAt);
        m_railLookAt = 0;
    }
    if (m_grabbedRails.empty()) {
        SetCurrentCursorMode();
        CursorFix3DPosition(false);
    }
    UpdateContextualCursor();
}

void AiUserControls::UpdateRails(const oxa::Vector2& move)
{
    MoveGrabbedRails(oxa::Vector2(move.x * m_cursorSensitivity, -move.y * m_cursorSensitivity), false);
    if (!m_railMovesCursor)
        UpdateScreenCursor(move);
}

void AiUserControls::MoveGrabbedRails(const oxa::Vector2& railMove, bool pointer)
{
    const bool fixed3D = !pointer && m_mode == GAME_MODE_OBJECT_INTERACTION_LOOK_AT;
    // A move may release a rail, which changes the list.
    ForgetVanishedRails();
    std::vector<ResPtr> rails = m_grabbedRails;
    for (ResPtr& rail : rails) {
        const bool stillGrabbed =
            std::any_of(m_grabbedRails.begin(), m_grabbedRails.end(), [&rail](ResPtr& entry) { return entry == rail; });
        if (stillGrabbed && pointer)
            CursorRailFollowPointer(rail, railMove, fixed3D);
        else if (stillGrabbed)
            CursorRailMove(rail, railMove, fixed3D);
    }
}

} // namespace ai
