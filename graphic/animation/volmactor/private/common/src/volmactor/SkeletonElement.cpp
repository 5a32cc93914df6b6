/*
 * Gives skeleton elements their filtered name and their local matrix.
 */
#include <volmactor/ActorGlobals.h>
#include <volmactor/SkeletonElement.h>

namespace VOLMActor {

void SkeletonElement::SetFilteredName(const oxa::BasicString& modelName)
{
    ActorGlobals::FilterName(modelName, m_Name);
}

void SkeletonElement::SetLocalMatrix(const oxa::Matrix33& rotation, const oxa::Vector3& position)
{
    // This assignment replaces the whole matrix, so the translation has to be written after it.
    m_LocalMatrix = oxa::Matrix44(rotation);
    m_LocalMatrix(0, 3) = position.x;
    m_LocalMatrix(1, 3) = position.y;
    m_LocalMatrix(2, 3) = position.z;
}

} // namespace VOLMActor
