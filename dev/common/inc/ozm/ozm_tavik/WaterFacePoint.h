#pragma once

#include <ozm_tavik/FaceType.h>

#include <base/Frustum.h>
#include <base/Vector3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace tavik {

// A corner of the region grid of a cube face, in world space, with its
// culling state: recomputed only when dirty.
class FacePoint {
public:
    FacePoint(uint32_t first, uint32_t second, const oxa::Vector3& position)
        : m_First(first), m_Second(second), m_Position(position)
    {
    }
    virtual ~FacePoint() = default;

    uint32_t First() const { return m_First; }
    uint32_t Second() const { return m_Second; }
    const oxa::Vector3& Position() const { return m_Position; }
    // Whether the point lies on the outer side of one of the frustum's four
    // side planes; computed once after each SetDirty.
    bool IsCulled(const oxa::Frustum& frustum);
    // The side planes (bit i for plane i of the four) the point lies on the
    // outer side of; computed once after each SetDirty.
    uint8_t OutsidePlanes(const oxa::Frustum& frustum);
    // Whether the area the corners bound may meet the view: not when every
    // corner lies outside one and the same side plane. (Each corner may be
    // outside the view while the area between them fills it: a slice larger
    // than what the view shows of it.) Null corners are skipped.
    template <typename Corners>
    static bool MayBeInView(const Corners& corners, const oxa::Frustum& frustum)
    {
        uint8_t common = 0x0F;
        bool any = false;
        for (FacePoint* corner : corners) {
            if (!corner)
                continue;
            any = true;
            common &= corner->OutsidePlanes(frustum);
            if (common == 0)
                return true;
        }
        return any && common == 0;
    }
    bool IsDirty() const { return m_Dirty; }
    void SetDirty() { m_Dirty = true; }

private:
    uint32_t m_First;
    uint32_t m_Second;
    oxa::Vector3 m_Position;
    uint8_t m_Outside = 0;
    bool m_Dirty = true;
};

// The corner points of one face, made on demand by grid index and shared by
// the regions and slices that meet at them.
class FacePointHolder {
public:
    // Lays the grid on the face from the cube's half-extent and the edge of
    // one region on the cube. The top face and unknown types leave the holder
    // as it is.
    void Init(FaceType type, float half, float step);
    // The point at (first, second), made when first asked for.
    FacePoint* GetPoint(uint32_t first, uint32_t second);
    void SetDirty();
    void Clear() { m_Points.clear(); }
    size_t Count() const { return m_Points.size(); }

    const oxa::Vector3& Origin() const { return m_Origin; }
    const oxa::Vector3& FirstStep() const { return m_FirstStep; }
    const oxa::Vector3& SecondStep() const { return m_SecondStep; }

private:
    std::map<std::pair<uint32_t, uint32_t>, std::unique_ptr<FacePoint>> m_Points;
    oxa::Vector3 m_Origin{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_FirstStep{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_SecondStep{0.0f, 0.0f, 0.0f};
};

} // namespace tavik
