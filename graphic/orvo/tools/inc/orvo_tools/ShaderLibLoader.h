#pragma once

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace orvo_tools {

// Finds the shader libraries of the application's folder (the files
// "*_rd.so" of "<OxaAppPath>/orvo/shaders/", in name order), keeps those that
// export the four entry points and answer the expected version, and starts
// them; they register their effects with the rendering core's factory under
// their own group name. A file that cannot be loaded is reported under
// "Orvo_Tools" with the system's reason and left out. Only the outermost Init and Shutdown, counted across
// every loader, scan and stop the libraries; accepted libraries stay loaded
// until the program ends.
class ShaderLibLoader {
public:
    using GetShaderLibNameFunction = const char* (*)();
    using GetShaderLibVersionFunction = uint32_t (*)();
    using InitShaderLibFunction = void (*)();
    using ShutdownShaderLibFunction = void (*)();

    // The entry points of one accepted library.
    struct Library {
        GetShaderLibNameFunction getShaderLibName;
        GetShaderLibVersionFunction getShaderLibVersion;
        InitShaderLibFunction initShaderLib;
        ShutdownShaderLibFunction shutdownShaderLib;
    };

    ShaderLibLoader() = default;
    ShaderLibLoader(const ShaderLibLoader&) = default;
    ShaderLibLoader& operator=(const ShaderLibLoader&) = default;
    // Forgets the entries; the libraries stay loaded.
    ~ShaderLibLoader() = default;

    // The number of libraries this call accepted and started: 0 for every
    // call but the outermost, and when "OxaAppPath" is not set.
    uint32_t Init(uint32_t version);
    uint32_t GetNbOfLibLoaded() const { return static_cast<uint32_t>(m_libraries.size()); }
    // `index` must lie below GetNbOfLibLoaded().
    const char* GetLibName(uint32_t index) const { return m_libraries[index].getShaderLibName(); }
    // The outermost call stops every library of this loader, in order.
    void Shutdown();

    // Init calls not yet matched by Shutdown, across every loader.
    static int32_t GetInitCount() { return gs_initNb; }

private:
    oxa::Vector<Library> m_libraries;
    uint32_t m_expectedVersion = 0;

    static inline int32_t gs_initNb = 0;
};

} // namespace orvo_tools
