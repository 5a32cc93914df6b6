#pragma once

// What the solvers' passes share: the indices of new particles and the
// number of elements that every channel of a pass holds.

#include <selk/ParticleData.h>
#include <selk/ParticleSystem.h>

#include <algorithm>
#include <cstdint>

namespace selk::detail {

// Consecutive indices, walked like a list of them.
class IndexRange {
public:
    class Iterator {
    public:
        explicit Iterator(uint32_t at) : m_At(at) {}
        uint32_t operator*() const { return m_At; }
        Iterator& operator++()
        {
            ++m_At;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_At == other.m_At; }

    private:
        uint32_t m_At;
    };

    IndexRange(uint32_t first, uint32_t count) : m_First(first), m_End(first + count) {}
    Iterator begin() const { return Iterator(m_First); }
    Iterator end() const { return Iterator(m_End); }
    bool empty() const { return m_First == m_End; }
    uint32_t size() const { return m_End - m_First; }

private:
    uint32_t m_First;
    uint32_t m_End;
};

// The indices a creation of `count` particles fills: they follow the live
// particles, whose count the system raises after its emitters have run.
inline IndexRange NewIndices(const ParticleSystem& system, uint32_t count)
{
    return IndexRange(system.GetCurPartCount(), count);
}

// Writes `value` into the element of each index of a channel (when there is
// one and it has storage), one element at a time: with interleaved renderer
// storage the bytes between the elements belong to other channels.
template <class Channel, class Indices>
void FillElements(Channel* channel, const Indices& indices, const typename Channel::ElementType& value)
{
    if (!channel)
        return;
    const auto& view = channel->GetData();
    if (!HasStorage(view))
        return;
    for (const uint32_t i : indices)
        view[i] = value;
}

} // namespace selk::detail
