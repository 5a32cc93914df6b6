#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace ozm_base {

// A "/"-separated path and its components.
class Path {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    Path() = default;
    explicit Path(const char* fullPath) : m_FullPath(fullPath ? fullPath : "") {}
    explicit Path(const oxa::BasicString& fullPath) : m_FullPath(fullPath) {}

    // Appends the non-empty texts between "/" of the full path to the
    // components (which are not cleared first).
    void Split();
    uint32_t Count() const { return static_cast<uint32_t>(m_Components.size()); }
    // Index checks: operator[] and Replace/Remove with an index at or beyond
    // Count() raise oxa::Exception.
    const oxa::BasicString& operator[](uint32_t index) const;
    void Replace(uint32_t index, const oxa::BasicString& text);
    void Remove(uint32_t index);
    // Rebuilds the full path: one component alone, otherwise "/" + the
    // components joined by "/" + "/", and "/" without components.
    const oxa::BasicString& Merge();

    const oxa::BasicString& GetFullPath() const { return m_FullPath; }

private:
    oxa::BasicString m_FullPath;
    oxa::Vector<oxa::BasicString> m_Components;
};

} // namespace ozm_base
