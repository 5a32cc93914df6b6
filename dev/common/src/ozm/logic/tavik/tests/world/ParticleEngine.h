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

// Once the rendering core is up, respectively before it goes: the effects
// engine with its generic systems, forces and renderers.
inline void StartEffects()
{
    orvo_shader::Init();
    selk::ParticleSystemManager::Initialize();
    selk_renderer::RegisterRenderers();
    selk_forcelib::SelkInitLibrary();
    selk_partsyslib::SelkInitLibrary();
}
inline void StopEffects()
{
    selk_partsyslib::SelkShutdownLibrary();
    selk_forcelib::SelkShutdownLibrary();
    selk::ParticleSystemManager::Shutdown();
    orvo_shader::Shutdown();
}

// The rendering core and the scene graph as well, before the logic world
// starts.
inline void StartParticleEngine()
{
    orvo::Init();
    nevra::Init();
    StartEffects();
}

// The rendering engine's own start is undone by whoever takes the device
// down (the logic world does it to the last one).
inline void StopParticleEngine()
{
    StopEffects();
    nevra::Shutdown();
}

} // namespace ai_logic_test
