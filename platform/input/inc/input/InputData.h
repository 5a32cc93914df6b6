#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

namespace input {

class CInputCatalog;
class CInputSetting;

// The named settings and catalogs of the root; names are exact,
// case-sensitive keys ordered byte by byte.
class CInputData {
    OXA_GENERAL_ALLOCATION_OPERATORS
public:
    CInputData();
    virtual ~CInputData();
    CInputData(const CInputData&) = delete;
    CInputData& operator=(const CInputData&) = delete;

    // The object of that name, made empty when there is none; null for a
    // null name or when it cannot be made.
    CInputSetting* CreateSetting(const char* name);
    CInputCatalog* CreateCatalog(const char* name);
    CInputSetting* GetSetting(const char* name) const;
    CInputCatalog* GetCatalog(const char* name) const;
    const char* GetReferenceName(const CInputSetting* setting) const;
    const char* GetReferenceName(const CInputCatalog* catalog) const;
    // Takes every setting and catalog of the other set, merging same-named
    // ones; the other set is left empty.
    void Merge(CInputData& other);
    void PrintOut() const;

    oxa::Map<oxa::BasicString, CInputSetting*> m_settings;
    oxa::Map<oxa::BasicString, CInputCatalog*> m_catalogs;
};

} // namespace input
