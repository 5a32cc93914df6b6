#pragma once

// The guides' effects are optional, one by one: a guide of the data names
// only what it shows, and the others stay "NULL". Each helper does nothing
// for a handle that names no resource.

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai::guides {

inline void SetVisibility(ResPtr& handle, bool visible)
{
    if (handle.Exist())
        GeometrySetVisibility(handle, visible);
}

inline void SetSpriteAlpha(ResPtr& renderer, float alpha)
{
    if (renderer.Exist())
        PSRendererSpriteSetBlendAlpha(renderer, alpha);
}

inline void StopInterpolator(ResPtr& interpolator)
{
    if (interpolator.Exist())
        InterpolatorStop(interpolator);
}

// Starts a shared command block by name (the guides' sounds are blocks).
inline void StartBlock(const char* name)
{
    ResPtr block(name);
    if (block.Exist())
        CommandBlockStart(block);
}

inline void StartParticles(ResPtr& system)
{
    if (system.Exist())
        ParticleSystemStart(system);
}

inline void SetTargetCount(ResPtr& system, uint32_t count)
{
    if (system.Exist())
        ParticleSystemSetTargetPartCount(system, count);
}

// Starts or stops the ripple logic object behind an optional handle.
void RunRipple(ResPtr& handle, bool run);

} // namespace ai::guides
