#include <orvo_dx/Module.h>
#include <orvo_dx/platform/d3d9/Module.h>

#include <orvo/Module.h>
#include <orvo_api/Module.h>

#include <base/ErrorManager.h>
#include <base/LibraryErrorCategory.h>

namespace orvo_dx {

namespace {

uint32_t g_errorCategory = 0;
bool g_categoryRegistered = false;

} // namespace

uint32_t GetErrorCategory()
{
    return g_errorCategory;
}

bool IsErrorCategoryRegistered()
{
    return g_categoryRegistered;
}

void Report(const char* text)
{
    oxa::ErrorManager::GetSingletonInstance()->DisplayTrace(GetErrorCategory(), text);
}

} // namespace orvo_dx

namespace orvo_api {

void Init()
{
    // The category outlives shutdown: a later start finds it registered.
    if (!orvo_dx::g_categoryRegistered) {
        orvo_dx::g_errorCategory = oxa::RegisterLibraryErrorCategory("OrvoDX");
        orvo_dx::g_categoryRegistered = true;
    }
    orvo_dx::CreateDirect3D();
}

void Shutdown()
{
    orvo_dx::ReleaseDirect3D();
}

bool IsLightActivationAllowed(const oxa::Vector<oxa::RefPtr<orvo::Light>>&, uint32_t, uint32_t, int32_t)
{
    // Direct3D's light slots are set again by every draw's light commands:
    // a task may always recompile for a new set of lights.
    return true;
}

} // namespace orvo_api

namespace orvo {

const char* GetRendererImplementation()
{
    return "Direct3D 9";
}

} // namespace orvo
