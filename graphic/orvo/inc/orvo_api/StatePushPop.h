#pragma once

#include <orvo/Command.h>
#include <orvo/RenderStateValue.h>

#include <cstdint>

namespace orvo_api {

// The commands that the compiler's state pushers record: executing a push
// puts its value on the device's cache entry of render state `Index`,
// executing a pop takes the top value off it again. The value is kept as the
// effect gave it; the back end converts it when the command executes. Each
// back end defines both for every state it can push; neither is cloned with
// a command list.
template <uint32_t Index>
orvo::CommandImp* CreateStatePush(typename orvo::RenderStateValue<Index>::Argument value);

template <uint32_t Index>
orvo::CommandImp* CreateStatePop();

} // namespace orvo_api
