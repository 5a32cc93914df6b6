#pragma once

#include <base/Vector3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace selk {

// How a channel's user means to touch renderer-held storage; the renderers
// of this engine serve every mode alike.
enum DataAccessType : uint32_t {
    DataAccessRead = 0,
    DataAccessReadWrite = 1,
    DataAccessWrite = 2,
};

// A strided view of one value per particle: element i sits m_Stride bytes
// after element i - 1. Elements from m_Count up to the system's maximum are
// storage too (emitters write new particles there before the count rises).
// An empty view has no data and a count of 0.
template <class T>
struct ParticleData {
    T* m_Data = nullptr;
    uint32_t m_Stride = 0;
    uint32_t m_Count = 0;

    T& operator[](uint32_t index) const
    {
        return *reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(m_Data) + size_t(index) * m_Stride);
    }

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;

        Iterator(unsigned char* at, uint32_t stride) : m_At(at), m_Stride(stride) {}
        T& operator*() const { return *reinterpret_cast<T*>(m_At); }
        T* operator->() const { return reinterpret_cast<T*>(m_At); }
        Iterator& operator++()
        {
            m_At += m_Stride;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            m_At += m_Stride;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_At == other.m_At; }

    private:
        unsigned char* m_At;
        uint32_t m_Stride;
    };

    Iterator begin() const { return Iterator(reinterpret_cast<unsigned char*>(m_Data), m_Stride); }
    Iterator end() const
    {
        return Iterator(reinterpret_cast<unsigned char*>(m_Data) + size_t(m_Count) * m_Stride, m_Stride);
    }
};

namespace detail {

// Whether every view has storage to write new particles into.
template <class... Views>
bool HasStorage(const Views&... views)
{
    return ((views.m_Data != nullptr) && ...);
}

// The elements a pass may walk: those that every one of its views holds, so
// that a channel shorter than the one the pass follows is never overrun.
template <class First, class... Views>
uint32_t CommonCount(const ParticleData<First>& first, const Views&... views)
{
    uint32_t count = first.m_Count;
    ((count = std::min(count, views.m_Count)), ...);
    return HasStorage(first, views...) ? count : 0;
}

// Whether every view holds its elements back to back, so that a pass may
// walk them as one array.
template <class... Views>
bool ArePacked(const Views&... views)
{
    return ((views.m_Stride == sizeof(*views.m_Data)) && ...);
}

// The components of a packed view of float vectors as one run of floats
// (three a vector): its elements hold nothing but their floats.
inline float* Floats(const ParticleData<oxa::Vector3>& view)
{
    static_assert(sizeof(oxa::Vector3) == 3 * sizeof(float));
    return reinterpret_cast<float*>(view.m_Data);
}

} // namespace detail

} // namespace selk
