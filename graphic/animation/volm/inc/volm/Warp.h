#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

namespace oxa {
class Serializer;
}

namespace VOLM {

// Maps a normalised time in [0, 1] to a normalised time.
class Warp01 {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    virtual ~Warp01() = default;
    virtual void WarpTime(float& t) const = 0;
    virtual void Serialize(oxa::Serializer& serializer) = 0;
};

// A piecewise-linear warp from (0, 0) through its points to (1, 1).
class LinearWarp01 : public Warp01 {
public:
    // First is the warped value, Second the input time; the points come in
    // increasing Second, strictly between 0 and 1.
    struct Point {
        float First;
        float Second;
    };
    using PointList = oxa::Vector<Point>;

    // A segment of zero length maps to its point's output. No points: the
    // identity.
    void WarpTime(float& t) const override;
    // "Size", then each point's "First" and "Second".
    void Serialize(oxa::Serializer& serializer) override;

    PointList& GetPoints() { return m_Points; }
    const PointList& GetPoints() const { return m_Points; }

private:
    PointList m_Points;
};

} // namespace VOLM
