/*
 * Scales a flare by a fixed factor or by an interpolator with a from and a to value, and registers
 * both as commands.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Flare.h>

#include <ozm_tavik/FlareResource.h>
#include <ozm_tavik/Interpolator.h>

namespace ai {

const ozm_base::Class* FlareResourceClass() { return tavik::FlareResource::GetStaticType(); }

void FlareSetScalingFactor(ResPtr& flare, float factor) { flare.Cast<tavik::FlareResource>()->SetScalingFactor(factor); }

void FlareSetScalingFactorInterpolator(ResPtr& flare, float from, float to, ResPtr& interpolator)
{
    tavik::FlareResource* const target = flare.Cast<tavik::FlareResource>();
    target->SetScalingFactorInterpolator(from, to, interpolator.Cast<tavik::Interpolator>());
}

// MakeCommand is given the function itself, so changing a signature above also changes the
// arguments its command takes.
void RegisterCommandsFlare()
{
    CommandManager::AddCommand(MakeCommand("FlareSetScalingFactor", &FlareSetScalingFactor));
    CommandManager::AddCommand(MakeCommand("FlareSetScalingFactorInterpolator", &FlareSetScalingFactorInterpolator));
}

} // namespace ai
