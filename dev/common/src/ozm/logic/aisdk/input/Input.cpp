/*
 * Flat functions that pass each call on to the input manager's static functions or to the
 * collision manager's single instance. They keep no state of their own, so the rules about timing
 * and results are those of the managers. The signal getters return references to the managers' own
 * signals: connect through the reference, since a copy would not be the signal that the manager
 * raises.
 */
#include <ozm_aisdk/Input.h>

namespace ai {

using tavik::CCollisionManager;
using tavik::InputManager;

InputManager::KeySignal& InputGetSignalKey(InputCategory category) { return InputManager::GetKeySignal(category); }

InputManager::MouseSignal& InputGetSignalMouse(InputCategory category)
{
    return InputManager::GetMouseSignal(category);
}

InputManager::MouseMoveSignal& InputGetSignalMouseMove(InputCategory category)
{
    return InputManager::GetMouseMoveSignal(category);
}

bool InputIsKeyPressed(tavik::KeyEvent::KeyType key) { return InputManager::IsKeyPressed(key); }

bool InputIsMouseButton(tavik::MouseEvent::BUTTON button, tavik::MouseEvent::STATE state)
{
    return InputManager::IsMouseButton(button, state);
}

bool InputIsMouseButtonChanged(tavik::MouseEvent::BUTTON button, tavik::MouseEvent::STATE state)
{
    return InputManager::IsMouseButtonChanged(button, state);
}

void SimulateMouseEventOnNextFrame(tavik::MouseEvent::BUTTON button, tavik::MouseEvent::STATE state)
{
    InputManager::SimulateMouseEventOnNextFrame(button, state);
}

bool InputIsMouseMoved() { return InputManager::IsMouseMoved(); }
void InputGetMouseMove(oxa::Vector3& move) { InputManager::GetMouseMove(move); }

// The three capture functions call the same setter with a different category, so the last call
// made decides which one is in force.
void InputSetCaptureGame() { InputManager::SetCategory(InputManager::CATEGORY_GAME); }
void InputSetCaptureMenu() { InputManager::SetCategory(InputManager::CATEGORY_MENU); }
void InputSetCaptureConsole() { InputManager::SetCategory(InputManager::CATEGORY_CONSOLE); }
void InputEnable(bool enable) { InputManager::Enable(enable); }
void InputEnableKeyboard(bool enable) { InputManager::EnableKeyboard(enable); }
void InputSetMouseCapture(bool capture) { InputManager::SetMouseCapture(capture); }
bool InputGetPointerPosition(oxa::Vector2& position) { return InputManager::GetPointerPosition(position); }
void InputWarpPointer(const oxa::Vector2& position) { InputManager::WarpPointer(position); }

// The collision functions need the collision manager to exist already, because its instance is
// dereferenced at once.
CCollisionManager::ActionMissSignal& CollisionGetSignalActionMiss()
{
    return CCollisionManager::GetSingletonInstance()->m_SignalActionMiss;
}

CCollisionManager::EndOfEnterLeaveEventsSignal& CollisionGetSignalEndOfEnterLeaveEvents()
{
    return CCollisionManager::GetSingletonInstance()->m_SignalEndOfEnterLeaveEvents;
}

CCollisionManager::GeometryResourceClickSignal& CollisionGetSignalGeometryResourceClick()
{
    return CCollisionManager::GetSingletonInstance()->m_SignalGeometryResourceClick;
}

bool CollisionProcessMouseClick() { return CCollisionManager::GetSingletonInstance()->ProcessMouseClick(); }

void CollisionGetCurrentIntersections(ozm_base::StringList& names)
{
    CCollisionManager::GetSingletonInstance()->GetCurrentIntersections(names);
}

} // namespace ai
