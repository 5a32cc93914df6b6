/*
 * Replaces the held geometry, flags the change, and returns the former pointer, or null when
 * nothing was replaced.
 */
#include <volmactor/GraphicObject.h>

namespace VOLMActor {

GeometricObject* GraphicObject::SetGeometric(GeometricObject* geometric)
{
    GeometricObject* previous = m_Geometric.Get();
    if (geometric == previous)
        return nullptr;
    if (previous && geometric)
        geometric->Exchange(previous);
    m_Geometric = geometric;
    m_Changed = true;
    return previous;
}

} // namespace VOLMActor
