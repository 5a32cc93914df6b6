#pragma once

// What the entry points of the engine's plug-in libraries share: the
// contract version, the name they answer with and their initialisation count.

#include <cstdint>

namespace selk {

constexpr uint32_t LibraryInterfaceVersion = 2;

// "Selk", cut to `size` − 1 characters and terminated; a size of 0 writes
// nothing.
void CopyLibraryName(char* buffer, uint32_t size);

// Counts a library's initialisations. Unbalanced shutdowns stop at 0, so the
// next initialisation still registers the library's classes.
class LibraryCounter {
public:
    // True on the first initialisation.
    bool Enter() { return m_Count++ == 0; }
    // True on the shutdown that matches the first initialisation.
    bool Leave()
    {
        if (m_Count == 0)
            return false;
        return --m_Count == 0;
    }
    int32_t Count() const { return m_Count; }

private:
    int32_t m_Count = 0;
};

// A plug-in library's classes, registered in the order given by the first
// initialisation and unregistered in the same order by the matching last
// shutdown.
template <class... Classes>
class LibraryClasses {
public:
    void Init()
    {
        if (m_Count.Enter())
            (Classes::Register(), ...);
    }
    void Shutdown()
    {
        if (m_Count.Leave())
            (Classes::Unregister(), ...);
    }
    int32_t Count() const { return m_Count.Count(); }

private:
    LibraryCounter m_Count;
};

} // namespace selk

// The four C entry points a library's module exports to the engine's loader,
// each forwarding to the library's function of the same name in `ns`. Used
// once, in the source compiled only into the module.
#define SELK_PLUGIN_ENTRY_POINTS(ns)                                                                   \
    extern "C" {                                                                                       \
    __attribute__((visibility("default"))) uint32_t SelkGetLibraryVersion()                            \
    {                                                                                                  \
        return ns::SelkGetLibraryVersion();                                                            \
    }                                                                                                  \
    __attribute__((visibility("default"))) void SelkGetLibraryName(char* buffer, uint32_t size)       \
    {                                                                                                  \
        ns::SelkGetLibraryName(buffer, size);                                                          \
    }                                                                                                  \
    __attribute__((visibility("default"))) void SelkInitLibrary()                                      \
    {                                                                                                  \
        ns::SelkInitLibrary();                                                                         \
    }                                                                                                  \
    __attribute__((visibility("default"))) void SelkShutdownLibrary()                                  \
    {                                                                                                  \
        ns::SelkShutdownLibrary();                                                                     \
    }                                                                                                  \
    }
