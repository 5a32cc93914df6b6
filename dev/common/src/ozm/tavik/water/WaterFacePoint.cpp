/*
 * Builds the grid of points that spans a cube face and tests them against the frustum. Points are
 * made on first request, shared by all who ask for the same indices, and remember their plane
 * results until SetDirty. A new frustum therefore needs SetDirty before the next test.
 */
#include <ozm_tavik/WaterFacePoint.h>

#include <algorithm>

namespace tavik {

bool FacePoint::IsCulled(const oxa::Frustum& frustum)
{
    return OutsidePlanes(frustum) != 0;
}

// Sets one bit for each of the first four planes that has the point on its negative side: outside
// planes 0 and 2 gives 1 + 4 = 5. While the point is clean, the frustum argument is not looked at.
uint8_t FacePoint::OutsidePlanes(const oxa::Frustum& frustum)
{
    if (m_Dirty) {
        m_Outside = 0;
        const size_t sides = std::min<size_t>(frustum.size(), 4);
        for (size_t i = 0; i < sides; ++i)
            if (frustum[i].WhichSide(m_Position) == oxa::Plane::NegativeSide)
                m_Outside = static_cast<uint8_t>(m_Outside | (1u << i));
        m_Dirty = false;
    }
    return m_Outside;
}

// The origin is a corner of the face. On side faces the first index runs down and the second
// across.
void FacePointHolder::Init(FaceType type, float half, float step)
{
    using oxa::Vector3;
    const float inner = 0.9999f * half;
    switch (type) {
    case FACE_BACK:
        m_Origin = Vector3(half, -inner, half);
        m_FirstStep = Vector3(0.0f, 0.0f, -step);
        m_SecondStep = Vector3(-step, 0.0f, 0.0f);
        break;
    case FACE_FRONT:
        m_Origin = Vector3(-half, inner, half);
        m_FirstStep = Vector3(0.0f, 0.0f, -step);
        m_SecondStep = Vector3(step, 0.0f, 0.0f);
        break;
    case FACE_LEFT:
        m_Origin = Vector3(-inner, -half, half);
        m_FirstStep = Vector3(0.0f, 0.0f, -step);
        m_SecondStep = Vector3(0.0f, step, 0.0f);
        break;
    case FACE_RIGHT:
        m_Origin = Vector3(inner, half, half);
        m_FirstStep = Vector3(0.0f, 0.0f, -step);
        m_SecondStep = Vector3(0.0f, -step, 0.0f);
        break;
    case FACE_BOTTOM:
        m_Origin = Vector3(-half, half, -inner);
        m_FirstStep = Vector3(0.0f, -step, 0.0f);
        m_SecondStep = Vector3(step, 0.0f, 0.0f);
        break;
    default:
        // The top face has no grid of its own; unknown types are ignored.
        return;
    }
    // Old points carry positions from the previous origin and steps. Pointers handed out by
    // GetPoint are invalid from here on.
    m_Points.clear();
}

// The holder owns the point. On the back face with half = 100 and step = 6.25, indices (2, 3) give
// (81.25, -99.99, 87.5).
FacePoint* FacePointHolder::GetPoint(uint32_t first, uint32_t second)
{
    std::unique_ptr<FacePoint>& point = m_Points[{first, second}];
    if (!point) {
        const oxa::Vector3 position = m_Origin + m_FirstStep * static_cast<float>(first) +
                                      m_SecondStep * static_cast<float>(second);
        point = std::make_unique<FacePoint>(first, second, position);
    }
    return point.get();
}

void FacePointHolder::SetDirty()
{
    for (auto& entry : m_Points)
        entry.second->SetDirty();
}

} // namespace tavik
