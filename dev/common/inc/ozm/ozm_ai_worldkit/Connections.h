#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Any.h>

#include <cstdint>

namespace ai {

// A connection made now and enabled later, when the handler's moment comes
// (a video's last frame heard only while the node plays that video).
// Connecting an existing connection again disables it too.
template <class Desc, uint32_t Levels, class Object>
void ConnectDisabled(Ai& owner, oxa::Signal<Desc, Levels>& signal, Object* object,
                     typename Desc::template FunctionMember<Object>::Function handler, uint32_t level = 0)
{
    owner.Connect(signal, object, handler, level);
    owner.DisableConnection(signal, object, handler);
}

// The same for a handler that takes a value fixed at connection.
template <class Desc, uint32_t Levels, class Object, class Handler>
void ConnectWithUserDataDisabled(Ai& owner, oxa::Signal<Desc, Levels>& signal, Object* object, Handler handler,
                                 typename detail::HandlerValue<Handler>::Type value, uint32_t level = 0)
{
    owner.ConnectWithUserData(signal, object, handler, value, level);
    owner.DisableUserDataConnection(signal, object, handler);
}

// Plays a video on a panel: the video becomes the panel's state, then plays
// from its start.
void PlayOnPanel(ResPtr& panel, ResPtr& video);

// An interpolator's value as a float: a float as it is, a double narrowed.
// False for any other type (a vector, nothing), leaving `out` alone.
bool InterpolatedFloat(const ozm_base::Any& value, float& out);

} // namespace ai
