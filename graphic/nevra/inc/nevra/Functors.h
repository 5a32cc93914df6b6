#pragma once

#include <base/AllocationOperators.h>

namespace orvo {
class Effect;
class RenderMethod;
class RenderTask;
} // namespace orvo

namespace nevra::Functors::RenderTask {

// Gives every task it is applied to one render method (null included). The
// method is not counted: it must outlive the functor's use.
class SetRenderMethod {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    explicit SetRenderMethod(orvo::RenderMethod* method = nullptr) : m_renderMethod(method) {}
    void operator()(orvo::RenderTask* task) const;

private:
    orvo::RenderMethod* m_renderMethod;
};

// Gives every task it is applied to one effect (null included), uncounted.
class SetEffect {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    explicit SetEffect(orvo::Effect* effect = nullptr) : m_effect(effect) {}
    void operator()(orvo::RenderTask* task) const;

private:
    orvo::Effect* m_effect;
};

} // namespace nevra::Functors::RenderTask
