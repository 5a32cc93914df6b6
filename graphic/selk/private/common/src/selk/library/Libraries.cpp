#include <selk/Libraries.h>

#include <selk/ParticleSystemManager.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/DynamicLibrary.h>
#include <base/ErrorManager.h>

#include <algorithm>
#include <cstring>

namespace selk {

namespace {

constexpr const char* kModulePattern = "selk_*rd.so";
constexpr const char* kModuleEnding = "rd.so";

struct LibraryEntry {
    LibraryInitFunction m_Init;
    LibraryShutdownFunction m_Shutdown;
    LibraryNameFunction m_Name;
    LibraryVersionFunction m_Version;
    void* m_Module;
};

struct LibraryList {
    OXA_GENERAL_ALLOCATION_OPERATORS
    oxa::Vector<LibraryEntry> m_Entries;
};

// Created by the first LoadLibraries and destroyed by UnloadLibraries, which
// the manager's last Shutdown calls while the allocators still live.
LibraryList* g_libraries = nullptr;

template <class Function>
Function Export(void* module, const char* name)
{
    return reinterpret_cast<Function>(oxa::DynamicLibrary::FindSymbol(module, name));
}

// The module's entry points when it honours the contract in `version`.
bool Admit(void* module, uint32_t version, LibraryEntry& entry)
{
    entry.m_Version = Export<LibraryVersionFunction>(module, "SelkGetLibraryVersion");
    entry.m_Name = Export<LibraryNameFunction>(module, "SelkGetLibraryName");
    entry.m_Init = Export<LibraryInitFunction>(module, "SelkInitLibrary");
    entry.m_Shutdown = Export<LibraryShutdownFunction>(module, "SelkShutdownLibrary");
    entry.m_Module = module;
    return entry.m_Version && entry.m_Name && entry.m_Init && entry.m_Shutdown && entry.m_Version() == version;
}

// Tells that the module's file could not be loaded, with the system's reason
// (a library it needs that cannot be found, for one). The module is named
// by its file without the pattern's ending ("selk_forcelib" for
// "selk_forcelib_rd.so").
void ReportNotLoadable(const oxa::BasicString& path, const oxa::BasicString& file, const oxa::BasicString& reason)
{
    static oxa::ErrorManager::QueryUserFlag flag = 0;
    oxa::BasicString name = file.substr(0, file.rfind(kModuleEnding));
    if (name.size() > 1 && name.back() == '_')
        name.pop_back();
    const oxa::BasicString message =
        "The effects library " + name + " (" + path + ") could not be loaded: " + reason + "; it is left out";
    if (oxa::ErrorManager* errors = oxa::ErrorManager::GetSingletonInstance())
        errors->DisplayWarning(gs_selkErrorCategory, flag, message.c_str(), __FILE__, __LINE__);
}

} // namespace

void LoadLibraries(uint32_t version, const char* directory)
{
    if (!g_libraries && !(g_libraries = new LibraryList()))
        return;
    if (!directory)
        return;
    oxa::Vector<LibraryEntry>& entries = g_libraries->m_Entries;
    for (const oxa::BasicString& name : oxa::DynamicLibrary::ListFiles(directory, kModulePattern)) {
        const oxa::BasicString path = oxa::BasicString(directory) + name;
        oxa::BasicString reason;
        void* module = oxa::DynamicLibrary::Open(path.c_str(), reason);
        if (!module) {
            ReportNotLoadable(path, name, reason);
            continue;
        }
        LibraryEntry entry{};
        const bool known = std::any_of(entries.begin(), entries.end(),
                                       [module](const LibraryEntry& listed) { return listed.m_Module == module; });
        // A module already listed was opened once more: that reference goes.
        if (!Admit(module, version, entry) || known) {
            oxa::DynamicLibrary::Close(module);
            continue;
        }
        entries.push_back(entry);
    }
    // Each module counts its own initialisations.
    for (const LibraryEntry& entry : entries)
        entry.m_Init();
}

uint32_t GetNumberOfLibraries()
{
    return g_libraries ? static_cast<uint32_t>(g_libraries->m_Entries.size()) : 0;
}

void GetLibraryName(uint32_t index, char* buffer, uint32_t size)
{
    if (index < GetNumberOfLibraries() && buffer && size > 0)
        g_libraries->m_Entries[index].m_Name(buffer, size);
}

void UnloadLibraries()
{
    if (!g_libraries)
        return;
    for (const LibraryEntry& entry : g_libraries->m_Entries) {
        entry.m_Shutdown();
        oxa::DynamicLibrary::Close(entry.m_Module);
    }
    delete g_libraries;
    g_libraries = nullptr;
}

} // namespace selk
