/*
 * Passes the cursor's alpha to and from the rendering module's cursor renderer, looked up afresh
 * on each call; without a module or renderer, setting does nothing and reading gives 1.
 */
#include "CursorAlpha.h"

#include <ozm_tavik/CursorRenderer.h>
#include <ozm_tavik/OrvoModuleBase.h>

namespace ai {

namespace {
tavik::CursorRenderer* Renderer()
{
    tavik::OrvoModuleBase* module = tavik::OrvoModuleBase::GetSingletonInstanceFast();
    return module ? module->GetCursorRenderer() : nullptr;
}
} // namespace

void SetCursorAlpha(float alpha)
{
    if (tavik::CursorRenderer* renderer = Renderer())
        renderer->SetAlpha(alpha);
}

float GetCursorAlpha()
{
    const tavik::CursorRenderer* renderer = Renderer();
    return renderer ? renderer->GetAlpha() : 1.0f;
}

} // namespace ai
