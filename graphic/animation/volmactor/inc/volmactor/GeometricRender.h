#pragma once

#include <base/AllocationOperators.h>

namespace oxa {
class Matrix44;
}

namespace VOLMActor {

class GraphicObject;

// The base of the host's renderers: one per channel of an actor, showing the
// channel's current graphic object. It is changed while its geometry or
// bone set needs rebuilding; the host clears that with ResetChanged once it
// has rebuilt.
class GeometricRender {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    explicit GeometricRender(GraphicObject* graphic) : m_Graphic(graphic) {}
    GeometricRender(const GeometricRender&) = delete;
    GeometricRender& operator=(const GeometricRender&) = delete;
    virtual ~GeometricRender() = default;

    // Shows nothing for the channel until the next draw call.
    virtual void Hide() = 0;
    // Shows the current geometry with the matrix of the channel's first bone.
    virtual void DrawSolid(const oxa::Matrix44* world) = 0;
    // Skins and shows the geometry with the global matrices of the channel's
    // bones, valid during the call.
    virtual void DrawDeformable(const oxa::Matrix44* first, const oxa::Matrix44** boneMatrices,
                                unsigned long* boneIds, unsigned long count) = 0;
    // Binds the skin to the bones of these ids, in channel order.
    virtual void UpdateDeformableObject(unsigned long* boneIds, unsigned long count)
    {
        static_cast<void>(boneIds);
        static_cast<void>(count);
    }
    virtual void UpdateSolidObject() {}

    GraphicObject* GetGraphic() const { return m_Graphic; }
    // Shows `graphic` from now on; a graphic object with the same geometry
    // as the current one needs no rebuild.
    void SetGraphic(GraphicObject* graphic);
    bool HasChanged() const;
    void ResetChanged();

private:
    GraphicObject* m_Graphic;
    bool m_Changed = true;
};

// The host's factory of renderers, one per channel.
class GeometricRenderCreator {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    GeometricRenderCreator() = default;
    GeometricRenderCreator(const GeometricRenderCreator&) = default;
    GeometricRenderCreator& operator=(const GeometricRenderCreator&) = default;
    virtual ~GeometricRenderCreator() = default;

    // A new renderer for the graphic object (which may be null), never
    // null; the channel owns it.
    virtual GeometricRender* CreateGeometricRender(GraphicObject* graphic) = 0;
};

} // namespace VOLMActor
