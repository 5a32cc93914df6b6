/*
 * Fills the engine's override set with clamped texture addressing and whichever optional XML files
 * exist, and separately corrects one probed capability in a configuration. The two halves share no
 * state: one writes string keys, the other edits the configuration's fields in place.
 */
#include "RenderConfiguration.h"

#include <ozm_tavik/RenderCapabilities.h>

#include <orvo/Configuration.h>
#include <orvo_base/ConfigOverride.h>
#include <orvo_base/ConfigOverrideXML.h>

#include <base/FileManager.h>

#include <cstdint>

namespace tavik::render {

namespace {

constexpr uint32_t kVendorWithoutProjectedTextures = 0x1002;

} // namespace

void FillConfigOverride(orvo::ConfigOverride& overrides)
{
    // The panoramas' faces meet edge to edge: a wrapped coordinate would
    // bleed the opposite edge into every seam.
    for (const char* key : {"Config_Orvo.render_states.texture_address_mode_u",
                            "Config_Orvo.render_states.texture_address_mode_v",
                            "Config_Orvo.render_states.texture_address_mode_w"})
        overrides.SetParameter(key, "TEXTUREADDRESSMODE_CLAMP");
    oxa::FileManager& files = oxa::FileManager::Instance();
    for (const char* file : {kConfigOverrideFile, kCardConfigOverrideFile}) {
        // Checked first, so an absent file never reaches the XML loader.
        if (files.FileExists(file))
            orvo::LoadXMLconfigOverride(file, &overrides);
    }
}

bool ArePixelShadersSupported(const orvo::Configuration& configuration)
{
    return configuration.caps.opengl.pixel_shader_supported;
}

void ApplyAdapterRules(orvo::Configuration& configuration)
{
    // A board of this vendor that has pixel shaders keeps its probed value; the flag is cleared
    // here but never set.
    if (configuration.general.vendor_identifier == kVendorWithoutProjectedTextures &&
        !ArePixelShadersSupported(configuration))
        configuration.caps.directx.per_pixel_projected_textures = false;
}

} // namespace tavik::render
