#pragma once

#include <base/AllocationOperators.h>

namespace nevra {
class NodeVisitorRenderLighted;
}

namespace tavik {

class GeometryResource;

// Draws the 3D hand cursor after the scene, with the cursor camera, on the
// cursor's own layer, in two passes: depth only, then lit, so that the hand's
// transparent parts blend against its own front surface only. The scene's
// depth is cleared first: the scene never hides the hand. The render module
// owns the one renderer.
class CursorRenderer {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    CursorRenderer() = default;
    CursorRenderer(const CursorRenderer&) = delete;
    CursorRenderer& operator=(const CursorRenderer&) = delete;
    ~CursorRenderer() = default;

    // Nothing to prepare or release with the device.
    void Init() {}
    void Shutdown() {}

    // The hand whose opacity SetAlpha sets, given the current one; not owned.
    void SetCursorActor(GeometryResource* actor);
    GeometryResource* GetCursorActor() const { return m_cursorActor; }
    // Hidden, nothing is drawn and the cursor manager moves no cursor.
    void SetVisibility(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }
    // The hand's opacity, 0 to 1: kept, and given to the hand when there is
    // one (to its material's alpha, and to its vertex colours' alpha as
    // made) and to a hand installed later.
    void SetAlpha(float alpha);
    float GetAlpha() const { return m_alpha; }

    // Draws the cursor layer with the render module's lit scene visitor;
    // nothing (not even the depth clear) without a device or a cursor
    // camera. While the layer is empty (the data has no hand), the cursor
    // manager's sprite is drawn in the hand's place, so that a shown cursor
    // is always seen; with a hand, the hand alone.
    void RenderCursor(nevra::NodeVisitorRenderLighted* lighted);

private:
    void ApplyAlpha();
    void RenderSprite();

    bool m_visible = true;
    float m_alpha = 1.0f;
    // Whether the hand has m_alpha already.
    bool m_alphaApplied = false;
    GeometryResource* m_cursorActor = nullptr;
};

} // namespace tavik
