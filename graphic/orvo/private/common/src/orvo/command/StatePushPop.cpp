// The state pushers' commands, the same on every back end: the device's
// render-state cache does the work. A back end only notes each push and pop
// as it executes (NoteStatePush, NoteStatePop).

#include <orvo_api/Device.h>
#include <orvo_api/StatePushPop.h>

#include <base/ColorPacked.h>

namespace orvo_api {

namespace {

// A pushed value as the notes carry it: its 32-bit value.
uint32_t NotedValue(uint32_t value)
{
    return value;
}

uint32_t NotedValue(const oxa::ColorPacked& value)
{
    return value.GetValue();
}

// Puts its value on the cache entry of render state `Index`; the cache
// queues the entry and sends the top value with the next draw's pending
// states.
template <uint32_t Index>
class StatePush final : public StateCommand {
public:
    using Argument = typename orvo::RenderStateValue<Index>::Argument;
    using Value = typename orvo::RenderStateValue<Index>::Type;

    explicit StatePush(Argument value) : StateCommand(Index, true, NotedValue(value)), m_value(value) {}

    [[gnu::hot]] void Execute(Device* device) override
    {
        NoteStatePush(Index, GetNotedValue());
        device->GetStateCache().Push<Value>(Index, static_cast<Value>(m_value));
    }

private:
    Argument m_value;
};

// Takes the top value off the cache entry of render state `Index`, so the
// value current before the matching push is sent again.
template <uint32_t Index>
class StatePop final : public StateCommand {
public:
    using Value = typename orvo::RenderStateValue<Index>::Type;

    StatePop() : StateCommand(Index, false, 0) {}

    [[gnu::hot]] void Execute(Device* device) override
    {
        NoteStatePop(Index);
        device->GetStateCache().Pop<Value>(Index);
    }
};

} // namespace

template <uint32_t Index>
orvo::CommandImp* CreateStatePush(typename orvo::RenderStateValue<Index>::Argument value)
{
    return new StatePush<Index>(value);
}

template <uint32_t Index>
orvo::CommandImp* CreateStatePop()
{
    return new StatePop<Index>;
}

// Every back end pushes every render state the compiler's pushers cover.
#define ORVO_STATE_PUSH_POP(index)                                                                             \
    template orvo::CommandImp* CreateStatePush<index>(orvo::RenderStateValue<index>::Argument);                \
    template orvo::CommandImp* CreateStatePop<index>();

ORVO_STATE_PUSH_POP(orvo::RENDERSTATE_ZENABLE)
ORVO_STATE_PUSH_POP(orvo::RENDERSTATE_FILLMODE)
ORVO_STATE_PUSH_POP(orvo::RENDERSTATE_ZWRITEENABLE)
ORVO_STATE_PUSH_POP(orvo::RENDERSTATE_ALPHAREF)
ORVO_STATE_PUSH_POP(orvo::RENDERSTATE_ALPHAFUNC)
ORVO_STATE_PUSH_POP(orvo::RENDERSTATE_STENCILENABLE)
ORVO_STATE_PUSH_POP(orvo::RENDERSTATE_STENCILFAIL)
ORVO_STATE_PUSH_POP(orvo::RENDERSTATE_STENCILPASS)
ORVO_STATE_PUSH_POP(orvo::RENDERSTATE_STENCILFUNC)
ORVO_STATE_PUSH_POP(orvo::RENDERSTATE_COLORWRITEMASK)
ORVO_STATE_PUSH_POP(orvo::RENDERSTATE_CULLMODE)
ORVO_STATE_PUSH_POP(orvo::RENDERSTATE_LIGHTING)
ORVO_STATE_PUSH_POP(orvo::RENDERSTATE_ALPHATEST)

#undef ORVO_STATE_PUSH_POP

} // namespace orvo_api
