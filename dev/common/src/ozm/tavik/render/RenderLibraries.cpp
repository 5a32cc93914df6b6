#include "RenderLibraries.h"

#include <loaders/GfxTools.h>
#include <nevra/Module.h>
#include <nevra_loader/Module.h>
#include <orvo_loader/Module.h>
#include <orvo_shaderlib/Module.h>
#include <orvo_shaderlib/ShaderLoader.h>
#include <orvo_tools/Module.h>
#include <ozm_shaderlib/ShaderLib.h>
#include <selk/ParticleSystemManager.h>
#include <selk_forcelib/ForceLibrary.h>
#include <selk_partsyslib/ParticleSystemLibrary.h>
#include <selk_renderersorvo/RegisterRenderers.h>

#include <iterator>

namespace tavik::render {

namespace {

void StartSceneGraph()
{
    nevra::Init();
}

// The effects engine draws with the scene graph and the built-in effects, so
// it comes up last. Its force and particle-system libraries are linked into
// the program: they are started directly instead of being looked for as
// modules in the program's folder.
void StartEffectsEngine()
{
    selk::ParticleSystemManager::Initialize();
    selk_renderer::RegisterRenderers();
    selk_forcelib::SelkInitLibrary();
    selk_partsyslib::SelkInitLibrary();
}

void StopEffectsEngine()
{
    selk_partsyslib::SelkShutdownLibrary();
    selk_forcelib::SelkShutdownLibrary();
    selk::ParticleSystemManager::Shutdown();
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
    {"effects engine", &StartEffectsEngine, &StopEffectsEngine},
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
