#pragma once

#include <orvo/Command.h>
#include <orvo/RenderStateValue.h>

#include <cstdint>

namespace orvo_api {

// The commands that the compiler's state pushers record: executing a push
// puts its value on the device's cache entry of render state `Index`,
// executing a pop takes the top value off it again. The value is kept as the
// effect gave it; the device's render-state cache converts it when the
// command executes. Both are defined once for every back end, for every state
// the compiler's pushers cover; neither is cloned with a command list.
template <uint32_t Index>
orvo::CommandImp* CreateStatePush(typename orvo::RenderStateValue<Index>::Argument value);

template <uint32_t Index>
orvo::CommandImp* CreateStatePop();

// What a back end notes of each push (the state's index and the pushed value
// as 32 bits) and pop as it executes, before the cache takes it. Defined by
// each back end: the recording one logs them, others note nothing.
void NoteStatePush(uint32_t index, uint32_t value);
void NoteStatePop(uint32_t index);

} // namespace orvo_api
