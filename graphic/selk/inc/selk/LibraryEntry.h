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

// A library's classes registered, or unregistered, in the order given.
template <class... Classes>
void RegisterClasses()
{
    (Classes::Register(), ...);
}
template <class... Classes>
void UnregisterClasses()
{
    (Classes::Unregister(), ...);
}

} // namespace selk
