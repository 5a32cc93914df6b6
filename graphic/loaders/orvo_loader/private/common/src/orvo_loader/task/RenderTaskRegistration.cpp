/*
 * Builds the static descriptors for render tasks, matrices and render states, once, on the first
 * call.
 */
#include <orvo_loader/RenderTaskHelpers.h>

namespace orvo_loader {

void RegisterRenderTasks()
{
    static ResourceDescriptor<RenderTaskHelper> renderTask(orvo::RenderTask::ClassName());
    static ResourceDescriptor<MatrixHelper> matrix(orvo::Matrix::ClassName());
    static ResourceDescriptor<RenderStateHelper> renderState(orvo::RenderState::ClassName());
}

} // namespace orvo_loader
