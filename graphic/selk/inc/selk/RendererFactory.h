#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace selk {

class Renderer;

// Creates renderers by renderer type for the libraries that registered them.
// Entries are kept in registration order; the first entry of a type serves it.
class RendererFactory {
public:
    using CreateFunction = Renderer* (*)();
    using UnregisterFunction = void (*)();

    struct RenderTypeInfo {
        uint32_t type;
        CreateFunction createFunction;
        UnregisterFunction unregisterFunction;
    };

    // Called by the particle-system manager's first Initialize and last
    // Shutdown only. Shutdown calls every entry's unregister function in
    // registration order.
    static void Initialize();
    static void Shutdown();
    // Valid between Initialize and Shutdown.
    static RendererFactory& GetInstance() { return *ms_instance; }
    static bool Exists() { return ms_instance != nullptr; }

    // Appends the entry. A type registered again is listed again; the first
    // entry keeps serving it.
    void RegisterRendererType(uint32_t type, CreateFunction create, UnregisterFunction unregister);
    // Calls the unregister function of the type's first entry and removes it.
    void UnRegisterRendererType(uint32_t type);
    // Null for a type nobody registered.
    Renderer* CreateRenderer(uint32_t type);

private:
    OXA_GENERAL_ALLOCATION_OPERATORS

    RendererFactory() = default;
    ~RendererFactory() = default;
    RendererFactory(const RendererFactory&) = delete;
    RendererFactory& operator=(const RendererFactory&) = delete;

    oxa::Vector<RenderTypeInfo>::iterator FindRendererType(uint32_t type);

    oxa::Vector<RenderTypeInfo> m_Types;

    static RendererFactory* ms_instance;
};

} // namespace selk
