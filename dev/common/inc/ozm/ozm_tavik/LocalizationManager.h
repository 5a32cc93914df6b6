#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/InstanceManager.h>

#include <cstdint>

namespace tavik {

// The current language and the languages the data offers: one folder per
// language under "/localisation/".
class LocalizationManager {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    static LocalizationManager* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static LocalizationManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    // The number of folders under "/localisation/"; 0 when it is not mounted.
    uint32_t Count() const;
    // "english" until SetLanguage names another.
    const char* GetLanguage() const { return m_Language.c_str(); }
    void SetLanguage(const char* language) { m_Language = language ? language : ""; }

private:
    friend class oxa::SingletonCreator;

    LocalizationManager() : m_Language("english") {}
    ~LocalizationManager() = default;
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    static LocalizationManager* CreateSingletonInstance();

    oxa::BasicString m_Language;

    static LocalizationManager* ms_SingletonInstance;
};

} // namespace tavik
