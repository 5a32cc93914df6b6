#pragma once

#include <span>

namespace tavik::render {

// One library the render module brings up after the rendering core. A null
// step has nothing to do that way.
struct RenderLibrary {
    const char* m_Name;
    void (*m_Start)();
    void (*m_Stop)();
};

// In start order; the module stops them in the reverse order, before the
// rendering core itself.
std::span<const RenderLibrary> GetRenderLibraries();

void StartRenderLibraries();
void StopRenderLibraries();

} // namespace tavik::render
