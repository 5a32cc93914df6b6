#pragma once

#include <cstdint>

namespace oxa {

// Guards against two copies of the base library in one process (a shared
// module that carries its own copy, loaded beside the program's). Each copy
// has its own singletons, allocators and global lock, which is hazardous, so
// the second copy asks the user before it goes on.
//
// The per-process marker is an abstract local socket bound to a name made
// from the process id ("BaseMutex<pid>"): only one copy can hold the name, it
// is not inherited across exec, and the system drops it when the process
// ends, however it ends.
class LibraryAttach {
public:
    static constexpr const char* kCaption = "Base Hazard...";
    static constexpr const char* kQuestion = "Another instance of Base is already loaded for this process.\n"
                                             "This is hazardous and NOT recommended.\n\n"
                                             "Do you want to continue?";
    // Yes / No, error icon, Yes by default: unattended, the copy goes on.
    static constexpr uint32_t kQuestionType = 0x10000860;
    static constexpr uint32_t kMarkerNameSize = 32;

    constexpr LibraryAttach() = default;
    ~LibraryAttach() { Detach(); }
    LibraryAttach(const LibraryAttach&) = delete;
    LibraryAttach& operator=(const LibraryAttach&) = delete;

    // The marker name of this process: "BaseMutex" and the process id.
    static void MarkerName(char (&name)[kMarkerNameSize]);

    // Takes the marker of the given name. When another copy holds it, asks
    // whether to go on and returns false when the user declines. A marker the
    // system cannot create lets the library go on.
    bool Attach(const char* markerName);
    // Gives the marker back.
    void Detach();

    bool HoldsMarker() const { return m_Marker >= 0; }

private:
    int m_Marker = -1;
};

} // namespace oxa
