/*
 * Owns two maps of named objects, settings and catalogs, and creates, finds, merges and prints
 * them. Both kinds go through the same templates, so they follow the same rules for names and
 * ownership. Pointers handed out stay owned by the maps, and the destructor deletes what they
 * still hold.
 */
#include <input/InputData.h>

#include <input/InputCatalog.h>
#include <input/InputSetting.h>

#include "ListUtil.h"

#include <new>

namespace input {

namespace {

// Returns the object already stored under the name, or makes and stores a new one, so asking twice
// for one name gives the same pointer. A null name or exhausted memory gives nullptr.
template <class T>
T* CreateNamed(oxa::Map<oxa::BasicString, T*>& map, const char* name)
{
    if (!name)
        return nullptr;
    try {
        oxa::BasicString key(name);
        const auto found = map.find(key);
        if (found != map.end())
            return found->second;
        T* object = new T;
        if (!object)
            return nullptr;
        // Until emplace succeeds the map does not own the object, so a throw has to delete it
        // here; the outer handler then turns bad_alloc into nullptr.
        try {
            map.emplace(std::move(key), object);
        } catch (...) {
            delete object;
            throw;
        }
        return object;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

template <class T>
void DeleteAll(oxa::Map<oxa::BasicString, T*>& map)
{
    for (auto& entry : map)
        delete entry.second;
    map.clear();
}

// Merges every object of `from` into the same-named one of `into`, or moves
// it in under its name; the objects emptied into others are deleted, so that
// `from` is left empty and owns nothing.
template <class T>
void MergeNamed(oxa::Map<oxa::BasicString, T*>& into, oxa::Map<oxa::BasicString, T*>& from)
{
    while (!from.empty()) {
        // Taken afresh on each pass, since both branches remove the entry from the map and leave
        // its iterator unusable.
        const auto entry = from.begin();
        T* object = entry->second;
        const auto same = into.find(entry->first);
        if (same != into.end()) {
            same->second->Merge(*object);
            delete object;
            from.erase(entry);
        } else {
            // The node moves whole, so the move cannot fail halfway.
            into.insert(from.extract(entry));
        }
    }
}

} // namespace

CInputData::CInputData() = default;

CInputData::~CInputData()
{
    DeleteAll(m_settings);
    DeleteAll(m_catalogs);
}

CInputSetting* CInputData::CreateSetting(const char* name)
{
    return CreateNamed(m_settings, name);
}

CInputCatalog* CInputData::CreateCatalog(const char* name)
{
    return CreateNamed(m_catalogs, name);
}

CInputSetting* CInputData::GetSetting(const char* name) const
{
    return detail::Lookup(m_settings, name);
}

CInputCatalog* CInputData::GetCatalog(const char* name) const
{
    return detail::Lookup(m_catalogs, name);
}

const char* CInputData::GetReferenceName(const CInputSetting* setting) const
{
    return detail::NameOf(m_settings, setting);
}

const char* CInputData::GetReferenceName(const CInputCatalog* catalog) const
{
    return detail::NameOf(m_catalogs, catalog);
}

// Afterwards the other object holds no settings or catalogs. Where both had a name, this side's
// object survives and pointers to the other's are dangling; objects moved across keep their
// address.
void CInputData::Merge(CInputData& other)
{
    MergeNamed(m_settings, other.m_settings);
    MergeNamed(m_catalogs, other.m_catalogs);
}

void CInputData::PrintOut() const
{
    for (const auto& entry : m_settings)
        entry.second->PrintOut();
    for (const auto& entry : m_catalogs)
        entry.second->PrintOut();
}

} // namespace input
