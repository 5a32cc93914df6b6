/*
 * Tracks the graphic object a renderer shows and whether its geometry needs rebuilding, combining
 * a flag of its own with the graphic object's.
 */
#include <volmactor/GeometricRender.h>
#include <volmactor/GraphicObject.h>

namespace VOLMActor {

namespace {

// The geometry a graphic object holds; none for no object.
const GeometricObject* GeometryOf(const GraphicObject* graphic)
{
    return graphic ? graphic->GetGeometric() : nullptr;
}

} // namespace

void GeometricRender::SetGraphic(GraphicObject* graphic)
{
    if (graphic == m_Graphic)
        return;
    // Two graphic objects that share one geometry can be swapped without a rebuild.
    if (GeometryOf(graphic) != GeometryOf(m_Graphic))
        m_Changed = true;
    m_Graphic = graphic;
}

bool GeometricRender::HasChanged() const
{
    return m_Changed || (m_Graphic && m_Graphic->HasChanged());
}

void GeometricRender::ResetChanged()
{
    m_Changed = false;
    if (m_Graphic)
        m_Graphic->ResetChanged();
}

} // namespace VOLMActor
