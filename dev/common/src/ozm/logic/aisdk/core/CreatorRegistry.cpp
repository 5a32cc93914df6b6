/*
 * Finds the creator function of a logic class by its lower-cased name; callers pass names through
 * LowerName before registering or finding them, so "Door" and "DOOR" reach the same creator.
 */
#include "core/CreatorRegistry.h"

#include <ozm_aisdk/AiResource.h>

#include <base/SystemBase.h>

#include <cstring>

namespace ai {

CreatorRegistry& CreatorRegistry::Instance()
{
    static CreatorRegistry registry;
    return registry;
}

bool CreatorRegistry::LowerName(const char* name, oxa::BasicString& out)
{
    const size_t length = name ? std::strlen(name) : 0;
    // A name of 255 characters passes and one of 256 does not; null counts as an empty name and
    // succeeds.
    if (length > kMaxNameLength)
        return false;
    out.assign(name ? name : "", length);
    for (char& c : out)
        c = oxa::SystemBase::ToLower(c);
    return true;
}

Ai::Creator CreatorRegistry::Find(const oxa::BasicString& lowered) const
{
    const auto found = m_Creators.find(lowered);
    return found == m_Creators.end() ? nullptr : found->second;
}

namespace detail {

ResourceAllocation& LogicResourceAllocation()
{
    // Returned by reference, so assigning another function changes where later resources get their
    // memory.
    static ResourceAllocation allocation = [](std::size_t size) { return AiResource::operator new(size); };
    return allocation;
}

} // namespace detail

} // namespace ai
