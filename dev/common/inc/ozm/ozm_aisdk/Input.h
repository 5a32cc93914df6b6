#pragma once

#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/InputEvents.h>
#include <ozm_tavik/InputManager.h>

#include <ozm_base/CStringUtil.h>

#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>

namespace ai {

// Which of the input manager's signal sets a listener joins: 0 to 2 hear
// events in that capture mode (game, menu, console), 3 hears every event,
// and any other value selects a fifth set that is never emitted.
enum InputCategory : uint32_t {
    INPUT_CATEGORY_GAME = 0,
    INPUT_CATEGORY_MENU = 1,
    INPUT_CATEGORY_CONSOLE = 2,
    INPUT_CATEGORY_ALWAYS = 3
};

// The input manager's signals, state and switches. Before the manager's
// Init every call does nothing and answers false, and the signals handed
// out are never emitted. Mouse moves are delivered even while input is
// disabled; keys and buttons wait for every disable to be taken back.
tavik::InputManager::KeySignal& InputGetSignalKey(InputCategory category);
tavik::InputManager::MouseSignal& InputGetSignalMouse(InputCategory category);
tavik::InputManager::MouseMoveSignal& InputGetSignalMouseMove(InputCategory category);

bool InputIsKeyPressed(tavik::KeyEvent::KeyType key);
bool InputIsMouseButton(tavik::MouseEvent::BUTTON button, tavik::MouseEvent::STATE state);
bool InputIsMouseButtonChanged(tavik::MouseEvent::BUTTON button, tavik::MouseEvent::STATE state);
void SimulateMouseEventOnNextFrame(tavik::MouseEvent::BUTTON button, tavik::MouseEvent::STATE state);
bool InputIsMouseMoved();
void InputGetMouseMove(oxa::Vector3& move);

void InputSetCaptureGame();
void InputSetCaptureMenu();
void InputSetCaptureConsole();
// Disables are counted: each InputEnable(false) needs its InputEnable(true).
void InputEnable(bool enable);
void InputEnableKeyboard(bool enable);
// The system's pointer: captured (free look: hidden, relative motion only)
// or free over the window; where it is over the window (fractions of its
// size from the top-left corner, false when unknown); put somewhere by the
// game. See tavik::InputManager.
void InputSetMouseCapture(bool capture);
bool InputGetPointerPosition(oxa::Vector2& position);
void InputWarpPointer(const oxa::Vector2& position);

// The collision manager (made on first use): the hotspots under the cursor.
tavik::CCollisionManager::ActionMissSignal& CollisionGetSignalActionMiss();
tavik::CCollisionManager::EndOfEnterLeaveEventsSignal& CollisionGetSignalEndOfEnterLeaveEvents();
tavik::CCollisionManager::GeometryResourceClickSignal& CollisionGetSignalGeometryResourceClick();
// Offers the current click to the hotspots under the cursor, by priority
// then distance until one stops it; whether any of them handled it.
bool CollisionProcessMouseClick();
// Appends (without clearing) the full names of the resources under the
// cursor, in the order a click reaches them.
void CollisionGetCurrentIntersections(ozm_base::StringList& names);

} // namespace ai
