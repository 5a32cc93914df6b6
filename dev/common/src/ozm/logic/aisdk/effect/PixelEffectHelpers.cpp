#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/PixelEffect.h>
#include <ozm_aisdk/Util.h>

#include <string>

namespace ai {

void HelperMultiActorsPfxSetUvScrollSpeed(ResPtr& animation, const char* child, uint32_t stage, float uMin,
                                          float uMax, float vMin, float vMax)
{
    const uint32_t actors = AnimGetNbrOfActors(animation);
    // The ranges run one past the span: a span of 0 still gives speeds
    // from the minimum to one above it.
    const float rangeU = uMax - uMin + 1.0f;
    const float rangeV = vMax - vMin + 1.0f;
    oxa::RandomUniform& random = Util::RandNum();
    for (uint32_t i = 0; i < actors; ++i) {
        ResPtr actor(AnimGetActor(animation, i));
        ResPtr effect;
        actor.Child(effect, child);
        // Named, a missing child raises with the path it was looked for at.
        if (!effect.IsResolved())
            effect = (std::string(actor.GetName()) + "." + child).c_str();
        const float u = random.Random() * rangeU + uMin;
        const float v = random.Random() * rangeV + vMin;
        PfxSetUvScrollSpeed(effect, stage, u, v);
    }
}

void RegisterCommandsHelpers()
{
    CommandManager::AddCommand(
        MakeCommand("HelperMultiActorsPfxSetUvScrollSpeed", &HelperMultiActorsPfxSetUvScrollSpeed));
}

} // namespace ai
