/*
 * Gives the particles of a system a layer number each, starting at kDefaultLayer, as a data
 * interface that Ensure adds on first need.
 */
#include <ozm_tavik/IDynamicLayer.h>

#include <selk/ParticleSystem.h>

#include <memory>

namespace tavik {

bool IDynamicLayer::Initialize(uint32_t maxCount)
{
    if (!RendererDataInterface::Initialize(maxCount))
        return false;
    // The view covers the live particles, its storage the whole maximum.
    const selk::ParticleData<uint32_t>& view = GetData();
    if (view.m_Data) {
        for (uint32_t i = 0; i < maxCount; ++i)
            view[i] = kDefaultLayer;
    }
    EndUpdate();
    return true;
}

// Looks for an interface first, so repeated calls share one. The result is null if the system
// refuses a new one.
IDynamicLayer* IDynamicLayer::Ensure(selk::ParticleSystem& system)
{
    if (auto* existing = system.GetInterface<IDynamicLayer>())
        return existing;
    if (!system.AddDataInterface(std::make_unique<IDynamicLayer>()))
        return nullptr;
    return system.GetInterface<IDynamicLayer>();
}

} // namespace tavik
