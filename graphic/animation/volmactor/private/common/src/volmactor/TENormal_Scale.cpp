/*
 * Combines a scale factor per axis with the orientation of those axes into one 3x3 matrix. The
 * factors and the orientation live in two named elements, which AddElements hands to a transform
 * interface and GetValue reads. The matrix is kept with the values it was made from, so it is
 * rebuilt only when one of them differs.
 */
#include <volmactor/TENormal_Scale.h>

#include <volm/TransformInterface.h>

namespace VOLMActor {

// Turns into the scale axes, scales, and turns back. For a unit quaternion the transpose is the
// inverse, so factors (2, 2, 2) give twice the identity whatever the orientation.
oxa::Matrix33 ScaleMatrix(const oxa::Vector3& scale, const oxa::Quaternion& orientation)
{
    oxa::Matrix33 rotation;
    orientation.GetMatrix(rotation);
    const oxa::Matrix33 factors(scale.x, 0.0f, 0.0f, 0.0f, scale.y, 0.0f, 0.0f, 0.0f, scale.z);
    oxa::Matrix33 back = rotation;
    back.Transpose();
    return rotation * factors * back;
}

TENormal_AnimScale::TENormal_AnimScale(uint16_t layers, const oxa::Vector3& scale, const oxa::BasicString& scaleName,
                                       const oxa::Quaternion& orientation, const oxa::BasicString& orientationName)
    : m_Scale(layers, scale, scaleName), m_Orientation(layers, orientation, orientationName), m_MadeOfScale(scale),
      m_MadeOfOrientation(orientation), m_Matrix(ScaleMatrix(scale, orientation))
{
}

const oxa::Matrix33& TENormal_AnimScale::GetValue()
{
    const oxa::Vector3& scale = m_Scale.GetValue();
    const oxa::Quaternion& orientation = m_Orientation.GetValue();
    const bool same = scale.x == m_MadeOfScale.x && scale.y == m_MadeOfScale.y && scale.z == m_MadeOfScale.z &&
                      orientation.x == m_MadeOfOrientation.x && orientation.y == m_MadeOfOrientation.y &&
                      orientation.z == m_MadeOfOrientation.z && orientation.w == m_MadeOfOrientation.w;
    if (!same) {
        m_MadeOfScale = scale;
        m_MadeOfOrientation = orientation;
        m_Matrix = ScaleMatrix(scale, orientation);
    }
    return m_Matrix;
}

void TENormal_AnimScale::SetAnimEnable(bool on)
{
    m_Scale.SetAnimEnable(on);
    m_Orientation.SetAnimEnable(on);
}

void TENormal_AnimScale::AddElements(VOLM::TransformInterface& ti)
{
    ti.AddElement(&m_Scale);
    ti.AddElement(&m_Orientation);
}

} // namespace VOLMActor
