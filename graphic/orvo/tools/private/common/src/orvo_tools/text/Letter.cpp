/*
 * Each write to a letter's corners here is followed by RecomputeSize(), so what is derived from
 * them does not lag behind the corners.
 */
#include <orvo_tools/Letter.h>

namespace orvo_tools {

Letter::Letter(const oxa::Vector2& lowerLeft, const oxa::Vector2& upperRight, int32_t materialIndex)
    : m_lowerLeft(lowerLeft), m_upperRight(upperRight), m_materialIndex(materialIndex)
{
    RecomputeSize();
}

void Letter::SetLowerLeftTexCoord(const oxa::Vector2& lowerLeft)
{
    m_lowerLeft = lowerLeft;
    RecomputeSize();
}

void Letter::SetUpperRightTexCoord(const oxa::Vector2& upperRight)
{
    m_upperRight = upperRight;
    RecomputeSize();
}

} // namespace orvo_tools
