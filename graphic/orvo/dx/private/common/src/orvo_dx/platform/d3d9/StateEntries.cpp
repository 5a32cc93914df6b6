/*
 * Builds one entry per render state, each turning a core value into the DWORD Direct3D expects and
 * sending it with SetRenderState. The state index is a template argument throughout, so the value
 * type, the conversion and the slot in kStates are all picked at compile time. CreateStateEntries
 * expands the whole index range and hands the entries to the cache, so the order of kStates has to
 * match the core's render-state indices.
 */
#include "StateEntries.h"

#include "Conversions.h"
#include "DeviceBody.h"

#include <orvo/Configuration.h>
#include <orvo/RenderStateValue.h>

#include <utility>

namespace orvo_api {

namespace {

// The Direct3D state each entry sets, by index.
constexpr D3DRENDERSTATETYPE kStates[orvo::RENDERSTATE_COUNT] = {
    D3DRS_ZENABLE,       D3DRS_FILLMODE,         D3DRS_ZWRITEENABLE, D3DRS_ALPHAREF,    D3DRS_ALPHAFUNC,
    D3DRS_STENCILENABLE, D3DRS_STENCILFAIL,      D3DRS_STENCILPASS,  D3DRS_STENCILFUNC, D3DRS_COLORWRITEENABLE,
    D3DRS_CULLMODE,      D3DRS_LIGHTING,         D3DRS_ALPHATESTENABLE,
};

// The branches have to be `if constexpr`: the value type changes with Index, and calls such as
// GetRed compile only for the colour mask's type.
template <uint32_t Index>
DWORD ToPlatform(const typename orvo::RenderStateValue<Index>::Type& value)
{
    if constexpr (Index == orvo::RENDERSTATE_FILLMODE) {
        D3DFILLMODE mode{};
        ConvertFillMode(static_cast<orvo::_FILLMODE>(value), mode);
        return mode;
    } else if constexpr (Index == orvo::RENDERSTATE_ALPHAFUNC || Index == orvo::RENDERSTATE_STENCILFUNC) {
        D3DCMPFUNC function{};
        ConvertCompareFunc(static_cast<orvo::_COMPAREFUNC>(value), function);
        return function;
    } else if constexpr (Index == orvo::RENDERSTATE_STENCILFAIL || Index == orvo::RENDERSTATE_STENCILPASS) {
        D3DSTENCILOP operation{};
        ConvertStencilOp(static_cast<orvo::_STENCILOP>(value), operation);
        return operation;
    } else if constexpr (Index == orvo::RENDERSTATE_CULLMODE) {
        D3DCULL cull{};
        ConvertCullMode(static_cast<orvo::_CULLMODE>(value), cull);
        return cull;
    } else if constexpr (Index == orvo::RENDERSTATE_COLORWRITEMASK) {
        // The bits add up per channel: red and alpha alone give 1 | 8 = 9, and no channel gives 0,
        // which turns colour writes off.
        DWORD mask = 0;
        if (value.GetRed() != 0)
            mask |= D3DCOLORWRITEENABLE_RED;
        if (value.GetGreen() != 0)
            mask |= D3DCOLORWRITEENABLE_GREEN;
        if (value.GetBlue() != 0)
            mask |= D3DCOLORWRITEENABLE_BLUE;
        if (value.GetAlpha() != 0)
            mask |= D3DCOLORWRITEENABLE_ALPHA;
        return mask;
    } else {
        return static_cast<DWORD>(value); // bools and the alpha reference byte
    }
}

template <uint32_t Index>
class StateEntryD3D final : public orvo::StateEntryTyped<typename orvo::RenderStateValue<Index>::Type> {
public:
    using Value = typename orvo::RenderStateValue<Index>::Type;

    explicit StateEntryD3D(const Value& initial) : orvo::StateEntryTyped<Value>(Index, initial) {}

protected:
    void SetPlatformState(Device* device, const Value& value) override
    {
        // The result of SetRenderState is dropped, so a refused state goes unnoticed here.
        device->GetBody().device->SetRenderState(kStates[Index], ToPlatform<Index>(value));
    }
};

// The fold over the comma operator runs strictly left to right, so entry 0 is added before entry 1
// and so on.
template <uint32_t... Indices>
void CreateAll(Device* device, orvo::RenderStateCache& cache, const orvo::Configuration& configuration,
               std::integer_sequence<uint32_t, Indices...>)
{
    (cache.AddEntry(new StateEntryD3D<Indices>(orvo::GetRenderStateDefault<Indices>(configuration)), device), ...);
}

} // namespace

void CreateStateEntries(Device* device, orvo::RenderStateCache& cache)
{
    // The configuration is dereferenced at once, so it has to exist before the entries are
    // created.
    CreateAll(device, cache, *orvo::Configuration::Get(), std::make_integer_sequence<uint32_t, orvo::RENDERSTATE_COUNT>());
}

} // namespace orvo_api
