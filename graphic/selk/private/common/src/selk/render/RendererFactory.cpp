/*
 * Keeps one shared list of renderer types and creates renderers by searching it for a type.
 * Initialize makes the list and does nothing when it exists; Shutdown runs the types' unregister
 * functions and then destroys it.
 */
#include <selk/RendererFactory.h>

#include <selk/Renderer.h>

namespace selk {

RendererFactory* RendererFactory::ms_instance = nullptr;

void RendererFactory::Initialize()
{
    if (!ms_instance)
        ms_instance = new RendererFactory();
}

void RendererFactory::Shutdown()
{
    if (!ms_instance)
        return;
    for (const RenderTypeInfo& info : ms_instance->m_Types) {
        if (info.unregisterFunction)
            info.unregisterFunction();
    }
    // Deleted last, as the loop above still reads the list.
    delete ms_instance;
    ms_instance = nullptr;
}

oxa::Vector<RendererFactory::RenderTypeInfo>::iterator RendererFactory::FindRendererType(uint32_t type)
{
    auto info = m_Types.begin();
    while (info != m_Types.end() && info->type != type)
        ++info;
    return info;
}

void RendererFactory::RegisterRendererType(uint32_t type, CreateFunction create, UnregisterFunction unregister)
{
    // A type registered twice is listed twice, and lookups find the earlier entry.
    m_Types.push_back(RenderTypeInfo{type, create, unregister});
}

void RendererFactory::UnRegisterRendererType(uint32_t type)
{
    const auto info = FindRendererType(type);
    if (info == m_Types.end())
        return;
    if (info->unregisterFunction)
        info->unregisterFunction();
    m_Types.erase(info);
}

Renderer* RendererFactory::CreateRenderer(uint32_t type)
{
    const auto info = FindRendererType(type);
    // Null for an unknown type or one without a create function.
    return info != m_Types.end() && info->createFunction ? info->createFunction() : nullptr;
}

} // namespace selk
