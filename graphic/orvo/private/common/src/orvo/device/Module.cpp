/*
 * Starts and stops the rendering core behind a start counter, and answers a few queries about it.
 * The first Init brings up the back end, the configuration, the camera axes, the resource factory,
 * the standard lights and the limits of the image loaders. The Shutdown that brings the counter
 * back to zero takes the lights, factory, configuration and back end down in reverse order.
 */
#include <orvo/Module.h>

#include <orvo/Camera.h>
#include <orvo/Configuration.h>
#include <orvo/Light.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <orvo_api/Module.h>

#include <orvo_base/ConfigOverride.h>

#include <base/LibraryErrorCategory.h>
#include <loaders/Configuration.h>

namespace orvo {

namespace {

// Module state: plain statics, the module starts and stops on the rendering
// thread.
int32_t g_initCount = 0;
// Zero until the first Init. The category then outlives Shutdown, so a restart reuses the number
// instead of registering the name again.
uint32_t g_errorCategory = 0;
bool g_categoryRegistered = false;

// Hands the texture capabilities to the image loaders, which clamp and fit
// every image they describe to them.
void InstallImageLimits(const Configuration& configuration)
{
    gfx_tools::Configuration limits;
    limits.maxWidth = configuration.caps.texture.max_width;
    limits.minWidth = 1;
    limits.maxHeight = configuration.caps.texture.max_height;
    limits.minHeight = 1;
    limits.maxDepth = configuration.caps.texture.max_depth;
    limits.minDepth = 1;
    limits.squareOnly = configuration.caps.texture.must_be_square;
    limits.powerOfTwoOnly = configuration.caps.texture.must_be_pow2;
    limits.roundUp = configuration.general.scale_textures_up_on_resize;
    gfx_tools::Configuration::Set(limits);
}

} // namespace

bool Init(ConfigOverride* overrides)
{
    // Only the first of several starts does the work: after two Inits the count is 2, and two
    // Shutdowns are needed. Overrides passed to a later call are not applied.
    if (++g_initCount != 1)
        return true;

    if (!g_categoryRegistered) {
        g_errorCategory = oxa::RegisterLibraryErrorCategory("Orvo");
        g_categoryRegistered = true;
    }

    orvo_api::Init();

    Configuration* configuration = Configuration::InitSingleton();
    if (configuration) {
        configuration->Register(overrides);
        // Overrides are applied before the values are read, so the camera axes and image limits
        // below already include them.
        if (overrides)
            overrides->ApplyOverrides();
        const Configuration::General& general = configuration->general;
        oxa::Vector3 right(general.camera_coordinate_system_right_x, general.camera_coordinate_system_right_y,
                           general.camera_coordinate_system_right_z);
        oxa::Vector3 up(general.camera_coordinate_system_up_x, general.camera_coordinate_system_up_y,
                        general.camera_coordinate_system_up_z);
        oxa::Vector3 out(general.camera_coordinate_system_out_x, general.camera_coordinate_system_out_y,
                         general.camera_coordinate_system_out_z);
        Camera::SetCoordinateSystem(right, up, out);
    }

    ResourceParameterizedFactory::Init();
    RegisterStandardLights();

    // Without a configuration the camera axes and image limits are not set here, and Init still
    // reports success.
    if (configuration)
        InstallImageLimits(*configuration);
    return true;
}

void Shutdown()
{
    if (g_initCount <= 0)
        return; // a stop without a start changes nothing
    if (--g_initCount != 0)
        return;
    UnregisterStandardLights();
    ResourceParameterizedFactory::Shutdown();
    Configuration::ShutdownSingleton();
    orvo_api::Shutdown();
}

int32_t GetInitCount()
{
    return g_initCount;
}

const char* GetRendererName()
{
    const Configuration* configuration = Configuration::Get();
    // The pointer leads into the configuration's own string, so it must not be kept beyond the
    // Shutdown that ends the singleton.
    return configuration ? configuration->general.adapter_description.c_str() : "";
}

uint32_t GetOrvoErrorCategory()
{
    return g_errorCategory;
}

} // namespace orvo
