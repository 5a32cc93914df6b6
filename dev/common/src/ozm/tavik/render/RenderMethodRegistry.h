#pragma once

#include <cstdint>
#include <span>

namespace tavik::render {

// One framework render method as the module registers it with the
// rendering core's factory: listed for editing tools, category 1.
struct RenderMethodRegistration {
    uint32_t m_ClassID;
    const char* m_Name;
    void (*m_Register)(bool listed);
    void (*m_Unregister)();
};

// In registration order, which is also the order of unregistration.
std::span<const RenderMethodRegistration> GetRenderMethodRegistrations();

void RegisterRenderMethods();
// Unregisters every class and empties its parameter list.
void UnregisterRenderMethods();

} // namespace tavik::render
