#pragma once

#include <orvo/Command.h>
#include <orvo/RenderStateCache.h>
#include <orvo/RenderStateValue.h>

#include <cstdint>

namespace orvo_api {

// The commands that the compiler's state pushers record: executing a push
// puts its value on the device's cache entry of render state `Index`,
// executing a pop takes the top value off it again. The value is kept as the
// effect gave it; the device's render-state cache converts it when the
// command executes. Both are defined once for every back end, for every state
// the compiler's pushers cover; neither is cloned with a command list.
//
// Both are StateCommands, which tell a back end's replay, without running
// them, which state they push or pop and the value pushed.
class StateCommand : public orvo::CommandImp {
public:
    uint32_t GetStateIndex() const { return m_index; }
    bool IsPush() const { return m_push; }
    // A push's value as 32 bits, as the notes carry it; 0 for a pop.
    uint32_t GetNotedValue() const { return m_noted; }

protected:
    StateCommand(uint32_t index, bool push, uint32_t noted)
        : m_noted(noted), m_index(static_cast<uint8_t>(index)), m_push(push)
    {
    }

private:
    uint32_t m_noted;
    uint8_t m_index;
    bool m_push;
};
static_assert(orvo::RENDERSTATE_COUNT <= 256, "a state command keeps its state's index in a byte");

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
