#include <orvo/Configuration.h>

namespace orvo {

// No device is open when the configuration is built on this platform: the
// capabilities the device alone can tell keep their conservative values
// (nothing supported), until the OpenGL back end reads the real limits of
// the renderer. The adapter identification stays empty.
void Configuration::PlatformOverride()
{
    caps.transform_and_lighting = false;
    for (bool& supported : caps.back_buffer_format)
        supported = false;
    caps.texture.auto_mipmap = false;
    caps.directx.pixel_shader_supported = false;
    caps.directx.vertex_shader_native_support = false;
    caps.directx.per_pixel_projected_textures = false;
    caps.opengl.pixel_shader_supported = false;
    general.device_identifier = 0;
    general.vendor_identifier = 0;
    general.adapter_description.clear();
    general.api_maker.clear();
    general.api_version.clear();
}

} // namespace orvo
