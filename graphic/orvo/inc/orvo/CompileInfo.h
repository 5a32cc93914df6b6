#pragma once

namespace orvo {

class RenderTask;

// What a render task hands to its effect's compiler and to its primitive when
// it compiles itself. The compiler reads only the task; primitives read
// nothing and need none of it.
struct CompileInfo {
    CompileInfo() = default;
    explicit CompileInfo(RenderTask* task) : m_renderTask(task) {}

    RenderTask* m_renderTask = nullptr;
};

} // namespace orvo
