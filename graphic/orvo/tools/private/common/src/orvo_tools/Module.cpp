/*
 * Counts Init and Shutdown calls, so that the first Init sets up the default font effect and the
 * line effect, and the Shutdown that brings the count back to zero takes them down in reverse
 * order.
 */
#include <orvo_tools/Module.h>

#include <orvo_tools/EffectLine.h>
#include <orvo_tools/Font.h>

#include <orvo/ResourceParameterizedFactory.h>

#include <base/LibraryErrorCategory.h>

namespace orvo_tools {

namespace {

// Module state: plain statics, the module starts and stops on the rendering
// thread.
int32_t g_initCount = 0;
uint32_t g_errorCategory = 0;
// Has its own flag because Shutdown does not undo the registration: an Init after a full Shutdown
// reuses the category number.
bool g_categoryRegistered = false;

} // namespace

void Init()
{
    if (++g_initCount != 1)
        return;
    if (!g_categoryRegistered) {
        g_errorCategory = oxa::RegisterLibraryErrorCategory("Orvo_Tools");
        g_categoryRegistered = true;
    }
    Font::InitializeDefaultEffect();
    InitializeLineEffect();
}

void Shutdown()
{
    if (--g_initCount != 0)
        return;
    ShutdownLineEffect();
    Font::ShutdownDefaultEffect();
}

int32_t GetInitCount()
{
    return g_initCount;
}

uint32_t GetOrvoToolsErrorCategory()
{
    return g_errorCategory;
}

void InitializeLineEffect()
{
    orvo::ResourceParameterizedFactory::Register(EffectLine::kClassID, EffectLine::GetEditionClassName(),
                                                 &EffectLine::Create, false, 0);
    EffectLine::OnRegister();
}

void ShutdownLineEffect()
{
    if (orvo::ResourceParameterizedFactory::IsRegistered(EffectLine::kClassID))
        orvo::ResourceParameterizedFactory::Unregister(EffectLine::kClassID);
    // The list is static and outlives the registration, so it is emptied whether or not the class
    // was registered.
    EffectLine::ms_parameterList.ClearParameterList();
}

} // namespace orvo_tools
