/*
 * Supplies the module-level hooks of the back end: start and stop are logged, pixel formats pass
 * through the texture class, and every light activation is allowed.
 */
#include <orvo/Module.h>
#include <orvo_api/Module.h>
#include <orvo_api/Texture.h>
#include <orvo_recording/Recorder.h>

#include <base/ErrorManager.h>

namespace orvo_api {

namespace {

bool g_categoryRegistered = false;

} // namespace

void Init()
{
    // Init may run again after Shutdown: the flag stays set, so the error category is registered
    // once, while "Init" is logged each time.
    if (!g_categoryRegistered) {
        oxa::ErrorManager* errors = oxa::ErrorManager::GetSingletonInstance();
        errors->RegisterCategory(orvo::GetOrvoErrorCategory(), "OrvoRecording");
        g_categoryRegistered = true;
    }
    orvo_recording::Recorder::Get().Record("Init");
}

void Shutdown()
{
    orvo_recording::Recorder::Get().Record("Shutdown");
}

gfx_tools::EnumPixelFormat ConvertPixelFormat(gfx_tools::EnumPixelFormat format)
{
    return Texture::GetPixelFormatInfo(format);
}

bool IsLightActivationAllowed(const oxa::Vector<oxa::RefPtr<orvo::Light>>&, uint32_t, uint32_t, int32_t)
{
    return true;
}

} // namespace orvo_api

namespace orvo {

const char* GetRendererImplementation()
{
    return "Recording";
}

} // namespace orvo
