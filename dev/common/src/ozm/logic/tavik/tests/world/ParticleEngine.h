#pragma once

// The effects engine and the scene graph that particle systems need, with
// the generic systems, forces and renderers registered; the tests, the
// benchmark and the fuzzer of the hand's particles start it the same way.

#include <selk/ParticleSystemManager.h>
#include <selk_forcelib/ForceLibrary.h>
#include <selk_partsyslib/ParticleSystemLibrary.h>
#include <selk_renderersorvo/RegisterRenderers.h>

#include <nevra/Module.h>
#include <orvo/Module.h>
#include <orvo_shaderlib/Module.h>

namespace ai_logic_test {

inline void StartParticleEngine()
{
    orvo::Init();
    orvo_shader::Init();
    nevra::Init();
    selk::ParticleSystemManager::Initialize();
    selk_renderer::RegisterRenderers();
    selk_forcelib::SelkInitLibrary();
    selk_partsyslib::SelkInitLibrary();
}

// The rendering engine's own start is undone by whoever takes the device
// down (the logic world does it to the last one).
inline void StopParticleEngine()
{
    selk_partsyslib::SelkShutdownLibrary();
    selk_forcelib::SelkShutdownLibrary();
    selk::ParticleSystemManager::Shutdown();
    nevra::Shutdown();
    orvo_shader::Shutdown();
}

} // namespace ai_logic_test
