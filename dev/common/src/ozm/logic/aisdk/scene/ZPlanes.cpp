/*
 * Passes depth values to a z-planes resource and switches the display of the planes on or off
 * through the render method, with both functions registered as commands.
 */
#include <ozm_aisdk/Warning.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/ZPlanes.h>

#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/ZPlanesRenderMethod.h>
#include <ozm_tavik/ZPlanesResource.h>

#include <base/ContainerAllocator.h>

namespace ai {

// Keeps the positive depths in argument order, so 5, 0, -1, 8, 0 becomes the list 5, 8. If none is
// positive, an empty list is still passed on.
void ZPlanesSetDepths(ResPtr& handle, float d1, float d2, float d3, float d4, float d5)
{
    tavik::ZPlanesResource* const planes = handle.Cast<tavik::ZPlanesResource>();
    oxa::Vector<float> depths;
    for (const float depth : {d1, d2, d3, d4, d5}) {
        // Written so that not-a-number is left out with the rest.
        if (depth > 0.0f)
            depths.push_back(depth);
    }
    planes->SetDepths(depths);
}

void ZPlanesShow(bool show)
{
    // The render method can be null, as the warning below explains; the request is then dropped,
    // not remembered, so the caller has to repeat it later.
    tavik::ZPlanesRenderMethod* const method = tavik::OrvoModuleBase::GetSingletonInstance()->GetZPlanesRenderMethod();
    if (!method) {
        AI_WARNING("The z-planes cannot be %s before the rendering device is ready.", show ? "shown" : "hidden");
        return;
    }
    method->ShowPlanes(show);
}

void RegisterCommandsZPlanes()
{
    CommandManager::AddCommand(MakeCommand("ZPlanesSetDepths", &ZPlanesSetDepths));
    CommandManager::AddCommand(MakeCommand("ZPlanesShow", &ZPlanesShow));
}

} // namespace ai
