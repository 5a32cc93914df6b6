#pragma once

#include <base/AllocationOperators.h>

namespace nevra {
class NodeVisitorRenderLighted;
}

namespace tavik {

// Draws the 3D hand cursor after the scene, with the cursor camera, on the
// cursor's own layer. The render module owns the one renderer.
class CursorRenderer {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    CursorRenderer() = default;
    CursorRenderer(const CursorRenderer&) = delete;
    CursorRenderer& operator=(const CursorRenderer&) = delete;
    ~CursorRenderer() = default;

    void Init();
    void Shutdown();
    // Draws the cursor with the render module's lit scene visitor.
    void RenderCursor(nevra::NodeVisitorRenderLighted* visitor);
};

} // namespace tavik
