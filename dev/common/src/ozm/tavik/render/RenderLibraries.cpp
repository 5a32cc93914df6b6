#include "RenderLibraries.h"

#include <loaders/GfxTools.h>
#include <nevra/Module.h>
#include <nevra_loader/Module.h>
#include <orvo_loader/Module.h>
#include <orvo_shaderlib/Module.h>
#include <orvo_shaderlib/ShaderLoader.h>
#include <orvo_tools/Module.h>
#include <ozm_shaderlib/ShaderLib.h>

#include <iterator>

namespace tavik::render {

namespace {

void StartSceneGraph()
{
    nevra::Init();
}

// Each library relies on the ones above it: the tools draw with images, the
// loaders build scene nodes, the effect libraries register with a factory
// the loaders fill. The shader loader has no start of its own; it sits where
// its shutdown belongs, right after the built-in effects that use it stop.
const RenderLibrary kRenderLibraries[] = {
    {"image codecs", &gfx_tools::Init, &gfx_tools::Shutdown},
    {"rendering tools", &orvo_tools::Init, &orvo_tools::Shutdown},
    {"scene graph", &StartSceneGraph, &nevra::Shutdown},
    {"scene loader", &nevra_loader::Init, &nevra_loader::Shutdown},
    {"resource loader", &orvo_loader::Init, &orvo_loader::Shutdown},
    {"shader loader", nullptr, &orvo_shaderloader::Shutdown},
    {"built-in effects", &orvo_shader::Init, &orvo_shader::Shutdown},
    {"game shaders", &ozm_shaderlib::Init, &ozm_shaderlib::Shutdown},
};

} // namespace

std::span<const RenderLibrary> GetRenderLibraries()
{
    return {std::begin(kRenderLibraries), std::end(kRenderLibraries)};
}

void StartRenderLibraries()
{
    for (const RenderLibrary& library : kRenderLibraries) {
        if (library.m_Start)
            library.m_Start();
    }
}

void StopRenderLibraries()
{
    for (auto it = std::rbegin(kRenderLibraries); it != std::rend(kRenderLibraries); ++it) {
        if (it->m_Stop)
            it->m_Stop();
    }
}

} // namespace tavik::render
