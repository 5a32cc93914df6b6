// The user controls and the system's pointer: while the mouse turns the
// view it is captured, so that the view turns on past the screen's edges;
// otherwise the pointer is free over the window, hidden there, and the hand
// is where it points. When the game moves the hand itself (a node's entry
// centres it, a rail carries it), the pointer is put where the hand is.

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Input.h>

#include <base/Vector2.h>


namespace ai {

namespace {

bool TurnsTheView(AiUserControls::GameMode mode)
{
    switch (mode) {
    case AiUserControls::GAME_MODE_FREE_LOOK:
    case AiUserControls::GAME_MODE_FREE_LOOK_DREAM_WORLD:
    case AiUserControls::GAME_MODE_PICTURE_DEVICE:
    case AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL:
    case AiUserControls::GAME_MODE_FREE_LOOK_CLICKABLE:
        return true;
    default:
        return false;
    }
}

// The modes in which the hand is moved by the player's pointer.
bool PointsWithThePointer(AiUserControls::GameMode mode)
{
    switch (mode) {
    case AiUserControls::GAME_MODE_SCREEN:
    case AiUserControls::GAME_MODE_SCREEN_FIXED:
    case AiUserControls::GAME_MODE_DREAM_WORLD_SCREEN:
    case AiUserControls::GAME_MODE_SCREEN_SCROLLING:
        return true;
    default:
        return false;
    }
}

bool InMenu() { return AiMenuManager::HasInstance() && AiMenuManager::GetInstance().IsInMenu(); }

// The cursor's full-viewport position (y up from the bottom) and the
// pointer's place over the window (y down from the top) are one point.
oxa::Vector2 Flipped(const oxa::Vector2& position) { return oxa::Vector2(position.x, 1.0f - position.y); }

} // namespace

void AiUserControls::FollowPointer()
{
    // The menus give the mouse back at once, before their node is entered.
    const bool capture = TurnsTheView(m_mode) && !InMenu();
    if (capture != m_pointerCaptured) {
        m_pointerCaptured = capture;
        InputSetMouseCapture(capture);
        // Given back where the hand is.
        m_pointerOutOfStep = !capture;
    }
    if (m_pointerOutOfStep && !capture) {
        m_pointerOutOfStep = false;
        InputWarpPointer(Flipped(CursorGetPosition()));
        // Where the pointer is now, put there or not (a window without the
        // focus is not warped), is no news for the hand.
        InputGetPointerPosition(m_pointerGiven);
        return;
    }
    // A place the pointer took while the hand did not follow it (the mouse
    // turned the view, a look-at or a transition held the controls, the
    // menus opened): the hand is drawn where the pointer is from this frame.
    oxa::Vector2 pointer;
    if (!capture && PointsWithThePointer(m_mode) && InputGetPointerPosition(pointer) &&
        (pointer.x != m_pointerGiven.x || pointer.y != m_pointerGiven.y))
        PlaceCursorAtPointer();
}

bool AiUserControls::PlaceCursorAtPointer()
{
    oxa::Vector2 pointer;
    if (!InputGetPointerPosition(pointer))
        return false;
    m_pointerGiven = pointer;
    m_placingAtPointer = true;
    CursorSetPosition(Flipped(pointer));
    m_placingAtPointer = false;
    if (m_mode == GAME_MODE_SCREEN || m_mode == GAME_MODE_SCREEN_SCROLLING)
        EdgeScroll(CursorGetPosition());
    return true;
}

bool AiUserControls::StartDragAtPointer()
{
    oxa::Vector2 pointer;
    m_dragPointerKnown = InputGetPointerPosition(pointer);
    m_dragPointer = Flipped(pointer);
    return m_dragPointerKnown;
}

bool AiUserControls::DragAtPointer()
{
    oxa::Vector2 pointer;
    if (!InputGetPointerPosition(pointer))
        return false;
    const oxa::Vector2 to = Flipped(pointer);
    // From where the pointer was, not from the hand: the cursor's region may
    // have stopped the hand short of it, the view's turn carried it.
    const oxa::Vector2 from = m_dragPointerKnown ? m_dragPointer : CursorGetPosition();
    m_dragPointer = to;
    m_dragPointerKnown = true;
    // A rail that carries the hand puts it on its knob; the hand goes back to
    // the pointer, and neither is a move of the game's own.
    m_placingAtPointer = true;
    MoveGrabbedRails(oxa::Vector2(to.x - from.x, to.y - from.y), true);
    CursorSetPosition(to);
    m_placingAtPointer = false;
    return true;
}

void AiUserControls::OnCursorPositionChanged(oxa::Vector2&)
{
    // The region's clamp of the pointer's own place is no move of the game's.
    if (!m_placingAtPointer)
        m_pointerOutOfStep = true;
}

} // namespace ai
