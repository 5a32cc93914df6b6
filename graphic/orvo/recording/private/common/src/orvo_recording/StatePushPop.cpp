#include <orvo_api/Device.h>
#include <orvo_api/StatePushPop.h>
#include <orvo_recording/Recorder.h>

#include <base/ColorPacked.h>

namespace orvo_api {

namespace {

uint32_t LogValue(uint32_t value)
{
    return value;
}

uint32_t LogValue(const oxa::ColorPacked& value)
{
    return value.GetValue();
}

// Pushes its value onto the cache entry of render state `Index`.
template <uint32_t Index>
class StatePush final : public orvo::CommandImp {
public:
    using Argument = typename orvo::RenderStateValue<Index>::Argument;
    using Value = typename orvo::RenderStateValue<Index>::Type;

    explicit StatePush(Argument value) : m_value(value) {}

    void Execute(Device* device) override
    {
        orvo_recording::Recorder::Get().Record("StatePush %u %u", Index, LogValue(m_value));
        device->GetStateCache().Push<Value>(Index, static_cast<Value>(m_value));
    }

private:
    Argument m_value;
};

// Takes the top value off the cache entry of render state `Index`.
template <uint32_t Index>
class StatePop final : public orvo::CommandImp {
public:
    using Value = typename orvo::RenderStateValue<Index>::Type;

    void Execute(Device* device) override
    {
        orvo_recording::Recorder::Get().Record("StatePop %u", Index);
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

// The recording back end pushes every render state.
#define ORVO_RECORDING_STATE_PUSH_POP(index)                                                                    \
    template orvo::CommandImp* CreateStatePush<index>(orvo::RenderStateValue<index>::Argument);                \
    template orvo::CommandImp* CreateStatePop<index>();

ORVO_RECORDING_STATE_PUSH_POP(orvo::RENDERSTATE_ZENABLE)
ORVO_RECORDING_STATE_PUSH_POP(orvo::RENDERSTATE_FILLMODE)
ORVO_RECORDING_STATE_PUSH_POP(orvo::RENDERSTATE_ZWRITEENABLE)
ORVO_RECORDING_STATE_PUSH_POP(orvo::RENDERSTATE_ALPHAREF)
ORVO_RECORDING_STATE_PUSH_POP(orvo::RENDERSTATE_ALPHAFUNC)
ORVO_RECORDING_STATE_PUSH_POP(orvo::RENDERSTATE_STENCILENABLE)
ORVO_RECORDING_STATE_PUSH_POP(orvo::RENDERSTATE_STENCILFAIL)
ORVO_RECORDING_STATE_PUSH_POP(orvo::RENDERSTATE_STENCILPASS)
ORVO_RECORDING_STATE_PUSH_POP(orvo::RENDERSTATE_STENCILFUNC)
ORVO_RECORDING_STATE_PUSH_POP(orvo::RENDERSTATE_COLORWRITEMASK)
ORVO_RECORDING_STATE_PUSH_POP(orvo::RENDERSTATE_CULLMODE)
ORVO_RECORDING_STATE_PUSH_POP(orvo::RENDERSTATE_LIGHTING)
ORVO_RECORDING_STATE_PUSH_POP(orvo::RENDERSTATE_ALPHATEST)

#undef ORVO_RECORDING_STATE_PUSH_POP

} // namespace orvo_api
