/*
 * Keeps a registry from class id to creation function and descriptive data, creates resources from
 * it and lists those of one category for display. The single instance exists between Init and
 * Shutdown. A listing is allocated by the factory and must go back through
 * _DestroyVectorOfResourceInfo, which matches its allocation.
 */
#include <orvo/ResourceParameterizedFactory.h>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace orvo {

namespace {

// Walks the text of a listing key, the group name immediately followed by the
// display name, one byte at a time, without building it.
class KeyReader {
public:
    // Null names read as empty text, so the comparison needs no checks of its own.
    explicit KeyReader(const ResourceParameterizedFactory::Info& info)
        : m_current(info.m_groupName ? info.m_groupName : ""), m_next(info.m_name ? info.m_name : "")
    {
    }

    // The next byte folded to lower case (ASCII letters only); 0 at the end.
    unsigned char Next()
    {
        // A loop, not a single test, because the display name may be empty too. Clearing m_next
        // marks that the second part has begun, and further calls keep returning 0.
        while (*m_current == '\0') {
            if (!m_next)
                return 0;
            m_current = m_next;
            m_next = nullptr;
        }
        const auto byte = static_cast<unsigned char>(*m_current++);
        return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
    }

private:
    const char* m_current;
    const char* m_next;
};

} // namespace

void ResourceParameterizedFactory::Init()
{
    // The rendering core's counted initialisation calls this once; a second
    // call keeps the registry it already has.
    if (!ms_singletonInstance)
        ms_singletonInstance = new ResourceParameterizedFactory;
}

void ResourceParameterizedFactory::Shutdown()
{
    delete ms_singletonInstance;
    ms_singletonInstance = nullptr;
}

void ResourceParameterizedFactory::_Register(uint32_t classID, const char* name, CreateFunction create, bool listed,
                                             uint32_t category)
{
    // Registering an id again replaces its entry. The group name is the one set at this moment, so
    // it has to be set before the classes that belong to it are registered.
    m_registry[classID] = Registration{create, m_groupName, name, listed, category};
}

void ResourceParameterizedFactory::_Unregister(uint32_t classID)
{
    // Unlike _Create, which answers an unknown id with null, this treats it as an error and
    // throws.
    const auto found = m_registry.find(classID);
    if (found == m_registry.end())
        throw std::out_of_range("ResourceParameterizedFactory: the class id is not registered");
    m_registry.erase(found);
}

bool ResourceParameterizedFactory::_IsRegistered(uint32_t classID) const
{
    return m_registry.find(classID) != m_registry.end();
}

ResourceParameterized* ResourceParameterizedFactory::_Create(uint32_t classID) const
{
    const auto found = m_registry.find(classID);
    if (found == m_registry.end() || !found->second.m_create)
        return nullptr;
    return found->second.m_create();
}

ResourceParameterizedFactory::InfoVector*
ResourceParameterizedFactory::_CreateVectorOfResourceInfo(uint32_t category) const
{
    void* block = oxa::ClassAllocation::GeneralNew(sizeof(InfoVector));
    if (!block)
        return nullptr;
    auto* listing = new (block) InfoVector;
    try {
        for (const auto& [classID, registration] : m_registry)
            if (registration.m_listed && registration.m_category == category)
                listing->push_back(Info{classID, registration.m_groupName, registration.m_name});
    } catch (const std::bad_alloc&) {
        // The vector was built with placement new, so it is destroyed by hand before its block is
        // released. The caller sees null, as when the first allocation fails.
        listing->~InfoVector();
        oxa::ClassAllocation::GeneralDelete(block);
        return nullptr;
    }
    // Entries with equal keys come out in unspecified order, since std::sort is not stable.
    std::sort(listing->begin(), listing->end(), &Comparator);
    return listing;
}

void ResourceParameterizedFactory::_DestroyVectorOfResourceInfo(InfoVector*& listing) const
{
    if (!listing)
        return;
    listing->~InfoVector();
    oxa::ClassAllocation::GeneralDelete(listing);
    listing = nullptr;
}

// Sorts in descending order, ignoring ASCII case: "Beta" comes before "alpha". The end reads as 0,
// the smallest byte, so "ab" comes before its prefix "a". Equal keys return false, which std::sort
// requires. As the two names run together, group "ab" with name "c" equals group "a" with name
// "bc".
bool ResourceParameterizedFactory::Comparator(const Info& a, const Info& b)
{
    KeyReader left(a);
    KeyReader right(b);
    for (;;) {
        const unsigned char l = left.Next();
        const unsigned char r = right.Next();
        if (l != r)
            return l > r;
        if (l == 0)
            return false;
    }
}

} // namespace orvo
