#pragma once

#include <orvo/RenderStateValue.h>

#include <orvo_base/Resource.h>

#include <base/AllocationOperators.h>

#include <cstdint>

namespace orvo {

// The render-state resource every render task carries; it holds no values
// of its own, the task's commands push and pop them.
class RenderState : public Resource {
public:
    // Null when memory is out.
    static RenderState* Create() { return new RenderState; }

    static const char* ClassName() { return "orvo::RenderState"; }
    const char* GetClassName() const override { return ClassName(); }
    // Every kind of clone is the render state itself.
    Resource* Clone(EnumCloneType) override { return this; }

private:
    RenderState() = default;
};

// Pushes a value of one render state onto the current device's cache, and
// pops as many values as it pushed when destroyed. Scoped objects nest like
// blocks, so nested users restore each other's values without knowing them.
// Not copyable: two objects owning one set of pushes would pop them twice.
// A device must be current while the object pushes or pops.
template <uint32_t Index>
class ScopedRenderState {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    using Value = typename RenderStateValue<Index>::Type;
    using Argument = typename RenderStateValue<Index>::Argument;

    ScopedRenderState() = default;
    explicit ScopedRenderState(Argument value) { Push(value); }
    ScopedRenderState(const ScopedRenderState&) = delete;
    ScopedRenderState& operator=(const ScopedRenderState&) = delete;
    ~ScopedRenderState()
    {
        while (m_count > 0)
            Pop();
    }

    void Push(Argument value)
    {
        GetCache().template Push<Value>(Index, static_cast<Value>(value));
        ++m_count;
    }
    void Pop()
    {
        GetCache().template Pop<Value>(Index);
        --m_count;
    }
    int32_t GetPushCount() const { return m_count; }

private:
    static RenderStateCache& GetCache();

    int32_t m_count = 0;
};

// The cache of the current device; defined where the device is known.
RenderStateCache& GetCurrentRenderStateCache();

template <uint32_t Index>
RenderStateCache& ScopedRenderState<Index>::GetCache()
{
    return GetCurrentRenderStateCache();
}

using RenderState_ZEnable = ScopedRenderState<RENDERSTATE_ZENABLE>;
using RenderState_FillMode = ScopedRenderState<RENDERSTATE_FILLMODE>;
using RenderState_ZWriteEnable = ScopedRenderState<RENDERSTATE_ZWRITEENABLE>;
using RenderState_AlphaRef = ScopedRenderState<RENDERSTATE_ALPHAREF>;
using RenderState_AlphaFunc = ScopedRenderState<RENDERSTATE_ALPHAFUNC>;
using RenderState_StencilEnable = ScopedRenderState<RENDERSTATE_STENCILENABLE>;
using RenderState_StencilFail = ScopedRenderState<RENDERSTATE_STENCILFAIL>;
using RenderState_StencilPass = ScopedRenderState<RENDERSTATE_STENCILPASS>;
using RenderState_StencilFunc = ScopedRenderState<RENDERSTATE_STENCILFUNC>;
using RenderState_ColorWriteMask = ScopedRenderState<RENDERSTATE_COLORWRITEMASK>;
using RenderState_CullMode = ScopedRenderState<RENDERSTATE_CULLMODE>;
using RenderState_Lighting = ScopedRenderState<RENDERSTATE_LIGHTING>;
using RenderState_AlphaTest = ScopedRenderState<RENDERSTATE_ALPHATEST>;

} // namespace orvo
