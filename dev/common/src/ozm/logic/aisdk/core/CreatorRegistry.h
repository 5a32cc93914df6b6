#pragma once

#include <ozm_aisdk/Ai.h>

#include <base/ContainerAllocator.h>

#include <cstddef>
#include <cstdint>

namespace ai {

// The logic classes by lower-cased name, made on first use and destroyed at
// exit.
class CreatorRegistry {
public:
    static constexpr uint32_t kMaxNameLength = 255;

    static CreatorRegistry& Instance();

    // The name through the base library's lower-case table (Latin-1
    // capitals included); false, and nothing written, for a name longer
    // than kMaxNameLength.
    static bool LowerName(const char* name, oxa::BasicString& out);

    void Register(const oxa::BasicString& lowered, Ai::Creator creator) { m_Creators[lowered] = creator; }
    Ai::Creator Find(const oxa::BasicString& lowered) const;
    uint32_t GetCount() const { return static_cast<uint32_t>(m_Creators.size()); }
    // Calls `visit` with every lower-cased name, in order (tests and fuzzers
    // that go through a world's classes).
    template <class Visit>
    void ForEachName(Visit&& visit) const
    {
        for (const auto& entry : m_Creators)
            visit(entry.first);
    }
    // Forgets every class (tests).
    void Clear() { m_Creators.clear(); }

private:
    CreatorRegistry() = default;

    oxa::Map<oxa::BasicString, Ai::Creator> m_Creators;
};

namespace detail {

// Where a logic resource's memory comes from: the general allocator. Tests
// put a failing one in its place.
using ResourceAllocation = void* (*)(std::size_t size);
ResourceAllocation& LogicResourceAllocation();

} // namespace detail

} // namespace ai
