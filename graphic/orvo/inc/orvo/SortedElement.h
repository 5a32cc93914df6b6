#pragma once

#include <orvo_base/Resource.h>

#include <base/RefPtr.h>

#include <cmath>
#include <cstdint>

namespace orvo {

// What a sorted scene manager holds: a task or a whole render group, with
// its sort keys. The camera looks along its negative z axis, so a smaller
// depth is farther away and comes first.
enum EnumElementKind : uint32_t { ELEMENT_TASK = 0, ELEMENT_GROUP = 1, ELEMENT_NONE = 2 };

// A depth that is not a number sorts as 0: a NaN key would break the strict
// weak order the sort relies on, and the sort may then run out of range.
inline float SortableDepth(float depth)
{
    return std::isnan(depth) ? 0.0f : depth;
}

struct DepthSortedElement {
    DepthSortedElement(float depth, Resource* object, EnumElementKind kind, int32_t = 0)
        : m_depth(SortableDepth(depth)), m_object(object), m_kind(kind)
    {
    }

    bool operator<(const DepthSortedElement& other) const { return m_depth < other.m_depth; }

    float m_depth;
    oxa::RefPtr<Resource> m_object;
    EnumElementKind m_kind;
};

struct DepthAndPrioritySortedElement {
    DepthAndPrioritySortedElement(float depth, Resource* object, EnumElementKind kind, int32_t priority)
        : m_depth(SortableDepth(depth)), m_priority(priority), m_object(object), m_kind(kind)
    {
    }

    // Higher priority first, then farther first.
    bool operator<(const DepthAndPrioritySortedElement& other) const
    {
        if (m_priority != other.m_priority)
            return m_priority > other.m_priority;
        return m_depth < other.m_depth;
    }

    float m_depth;
    int32_t m_priority;
    oxa::RefPtr<Resource> m_object;
    EnumElementKind m_kind;
};

} // namespace orvo
