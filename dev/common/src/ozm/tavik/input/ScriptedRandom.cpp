#include "input/ScriptedRandom.h"

#include <ozm_tavik/OrientationModifierVibration.h>

#include <base/RandomUniform.h>
#include <selk/Randomizer.h>

namespace tavik {
namespace {

constexpr int64_t kScriptSeed = 20240611;

} // namespace

void FixRandomSourcesForScript()
{
    // The generators seeded from the clock from now on: the effects'
    // emitters, the sound manager's, the logic's.
    oxa::RandomUniform::FixClockSeed(kScriptSeed);
    // Those seeded when their library was loaded, before the script was read.
    selk::Randomizer::Seed(kScriptSeed);
    COrientationModifierVibration::GetRandomGenerator().Randomize(kScriptSeed);
}

} // namespace tavik
