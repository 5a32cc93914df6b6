/*
 * Function objects that write one stored setting into the render task they are called with; the
 * task must not be null.
 */
#include <nevra/Functors.h>

#include <orvo/RenderTask.h>

namespace nevra::Functors::RenderTask {

void SetRenderMethod::operator()(orvo::RenderTask* task) const
{
    task->SetRenderMethod(m_renderMethod);
}

void SetEffect::operator()(orvo::RenderTask* task) const
{
    task->SetEffect(m_effect);
}

} // namespace nevra::Functors::RenderTask
