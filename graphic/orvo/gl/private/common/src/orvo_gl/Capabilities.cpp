/*
 * Keeps the process-wide record of what the OpenGL implementation offers and turns it into the
 * engine's configuration. The record starts empty, so extension queries answer false until the
 * probe has filled it. The text helpers need no context: they find whole names in an extension
 * string, read version flags and work out a level count. WriteCapabilities must run after the
 * probe, because it maps the limits and flags found there to configuration keys.
 */
#include <orvo_gl/Capabilities.h>

#include <orvo/Configuration.h>

#include <cmath>
#include <cstring>

namespace orvo_api {

// Entry i is the name of the GLExtension with value i, so a new extension goes at the same
// position in both lists. An extra string fails to compile, but a forgotten one only leaves a null
// pointer at the end.
const char* const kProbedExtensionNames[GL_EXTENSION_COUNT] = {
    "GL_ARB_depth_texture", "GL_ARB_fragment_program", "GL_ARB_imaging", "GL_ARB_matrix_palette",
    "GL_ARB_multisample", "GL_ARB_multitexture", "GL_ARB_point_parameters", "GL_ARB_shadow",
    "GL_ARB_shadow_ambient", "GL_ARB_texture_border_clamp", "GL_ARB_texture_compression",
    "GL_ARB_texture_cube_map", "GL_ARB_texture_env_add", "GL_ARB_texture_env_combine",
    "GL_ARB_texture_env_crossbar", "GL_ARB_texture_env_dot3", "GL_ARB_texture_mirrored_repeat",
    "GL_ARB_transpose_matrix", "GL_ARB_vertex_blend", "GL_ARB_vertex_program", "GL_ARB_window_pos", "GL_EXT_abgr",
    "GL_EXT_bgra", "GL_EXT_blend_color", "GL_EXT_blend_func_separate", "GL_EXT_blend_minmax",
    "GL_EXT_blend_subtract", "GL_EXT_compiled_vertex_array", "GL_EXT_cull_vertex", "GL_EXT_depth_bounds_test",
    "GL_EXT_draw_range_elements", "GL_EXT_fog_coord", "GL_EXT_multi_draw_arrays", "GL_EXT_point_parameters",
    "GL_EXT_secondary_color", "GL_EXT_separate_specular_color", "GL_EXT_shadow_funcs", "GL_EXT_stencil_two_side",
    "GL_EXT_stencil_wrap", "GL_EXT_texture_compression_s3tc", "GL_EXT_texture_env_combine",
    "GL_EXT_texture_filter_anisotropic", "GL_EXT_texture_lod_bias", "GL_EXT_texture_rectangle",
    "GL_EXT_vertex_shader", "GL_EXT_vertex_weighting", "GL_ATI_draw_buffers", "GL_ATI_element_array",
    "GL_ATI_envmap_bumpmap", "GL_ATI_fragment_shader", "GL_ATI_map_object_buffer", "GL_ATI_pn_triangles",
    "GL_ATI_point_cull_mode", "GL_ATI_separate_stencil", "GL_ATI_text_fragment_shader",
    "GL_ATI_texture_env_combine3", "GL_ATI_texture_float", "GL_ATI_texture_mirror_once",
    "GL_ATI_vertex_array_object", "GL_ATI_vertex_attrib_array_object", "GL_ATI_vertex_streams",
    "GL_ATIX_point_sprites", "GL_ATIX_texture_env_route", "GL_HP_occlusion_test", "GL_KTX_buffer_region",
    "GL_NV_blend_square", "GL_NV_copy_depth_to_color", "GL_NV_depth_clamp", "GL_NV_element_array",
    "GL_NV_evaluators", "GL_NV_fence", "GL_NV_float_buffer", "GL_NV_fog_distance", "GL_NV_fragment_program",
    "GL_NV_half_float", "GL_NV_light_max_exponent", "GL_NV_occlusion_query", "GL_NV_packed_depth_stencil",
    "GL_NV_pixel_data_range", "GL_NV_point_sprite", "GL_NV_primitive_restart", "GL_NV_register_combiners",
    "GL_NV_register_combiners2", "GL_NV_texgen_reflection", "GL_NV_texture_env_combine4",
    "GL_NV_texture_expand_normal", "GL_NV_texture_rectangle", "GL_NV_texture_shader", "GL_NV_texture_shader2",
    "GL_NV_texture_shader3", "GL_NV_vertex_array_range", "GL_NV_vertex_array_range2", "GL_NV_vertex_program",
    "GL_NV_vertex_program1_1", "GL_NV_vertex_program2", "GL_SGIS_generate_mipmap", "GL_SGIS_texture_lod",
    "GL_SGIX_depth_texture", "GL_SGIX_shadow", "GL_APPLE_specular_vector", "GL_APPLE_transform_hint",
    "GL_APPLE_packed_pixels", "GL_APPLE_client_storage", "GL_APPLE_ycbcr_422", "GL_APPLE_texture_range",
    "GL_APPLE_fence", "GL_APPLE_vertex_array_range", "GL_APPLE_vertex_array_object", "GL_APPLE_element_array",
    "GL_APPLE_vertex_program_evaluators", "GL_APPLE_float_pixels", "GL_APPLE_pixel_buffer",
    "GL_APPLE_flush_render"};

GLCapabilities& GetGLCapabilities()
{
    // Built on the first call, so the record does not depend on the order in which static objects
    // of different files are set up.
    static GLCapabilities capabilities;
    return capabilities;
}

// Searches for the name together with the space that follows each entry of the detected list.
// Without that space, GL_NV_texture_shader would also be found inside GL_NV_texture_shader2.
bool IsExtensionDetected(const char* name)
{
    constexpr std::size_t kBufferSize = 128;
    const std::size_t length = name ? std::strlen(name) : 0;
    // Two bytes stay reserved for the space and the terminator, so 126 characters is the longest
    // name that fits. A null name counts as length 0 and is refused here too.
    if (length == 0 || length > kBufferSize - 2)
        return false;
    char word[kBufferSize];
    std::memcpy(word, name, length);
    word[length] = ' ';
    word[length + 1] = '\0';
    return std::strstr(GetGLCapabilities().detectedExtensions, word) != nullptr;
}

} // namespace orvo_api

namespace orvo_gl {

// A hit inside a longer name does not end the search. Looking for GL_NV_texture_shader in
// "GL_NV_texture_shader2 GL_NV_texture_shader", the first hit is followed by 2 and rejected; the
// second follows a space and ends the string, so it is accepted.
bool ContainsExtensionWord(const char* extensions, const char* name)
{
    // An empty name must be refused before the loop: strstr finds it at once with length 0, and
    // the search would never move forward.
    if (!extensions || !name || name[0] == '\0' || std::strchr(name, ' '))
        return false;
    const std::size_t length = std::strlen(name);
    const char* start = extensions;
    for (;;) {
        const char* found = std::strstr(start, name);
        if (!found)
            return false;
        const char* end = found + length;
        if ((found == start || found[-1] == ' ') && (*end == ' ' || *end == '\0'))
            return true;
        start = end;
    }
}

void ReadVersionFlags(const char* version, orvo_api::GLCapabilities& caps)
{
    // Cleared first, so each early return below leaves all three flags false instead of values
    // from an earlier call.
    caps.version12 = caps.version13 = caps.version14 = false;
    if (!version)
        return;
    // "major.minor", then anything (the vendor's own text).
    uint32_t major = 0;
    const char* c = version;
    // Text that does not start with a digit, such as "OpenGL ES 2.0", sets no flag.
    if (*c < '0' || *c > '9')
        return;
    while (*c >= '0' && *c <= '9')
        major = major * 10 + static_cast<uint32_t>(*c++ - '0');
    // The tests run left to right: if the string ends right after the major number, the first one
    // returns before anything past the terminator is read.
    if (*c++ != '.' || *c < '0' || *c > '9')
        return;
    uint32_t minor = 0;
    while (*c >= '0' && *c <= '9')
        minor = minor * 10 + static_cast<uint32_t>(*c++ - '0');
    // Numbers are compared, not text. "1.3" sets the 1.2 and 1.3 flags but not 1.4, while "2.0"
    // sets all three because its major number alone is enough.
    const auto atLeast = [major, minor](uint32_t wantedMinor) {
        return major > 1 || (major == 1 && minor >= wantedMinor);
    };
    caps.version12 = atLeast(2);
    caps.version13 = atLeast(3);
    caps.version14 = atLeast(4);
}

uint32_t ComputeMaxLod(uint32_t largest)
{
    const float logarithm = std::log(static_cast<float>(largest));
    // The factor turns a natural logarithm into one of base two. For 3000, 8.006 times the factor
    // is about 11.55, which is cut to 11. Powers of two land next to a whole number, so a change
    // of factor or precision can move their result by one.
    const float levels = logarithm * 1.442695f;
    // A side of 1 gives 0, and a side of 0 gives minus infinity, which must not reach the cast
    // because converting it to an unsigned integer is undefined.
    return levels > 0.0f ? static_cast<uint32_t>(levels) : 0u;
}

void WriteCapabilities(const orvo_api::GLCapabilities& caps, orvo::Configuration& configuration)
{
    using namespace orvo_api;
    orvo::Configuration::General& general = configuration.general;
    // Null strings become empty text. PlatformOverride clears these pointers right after this
    // call, so they can be read only in that order.
    general.adapter_description = caps.renderer ? caps.renderer : "";
    general.api_maker = caps.vendor ? caps.vendor : "";
    general.api_version.clear();
    general.device_identifier = 0;
    general.vendor_identifier = 0;
    general.scale_textures_up_on_resize = false;

    orvo::Configuration::Caps& out = configuration.caps;
    // The texture-unit tables of the stage commands have eight entries.
    constexpr int32_t kMaxStages = 8;
    // The unit count is brought into the range 0 to 8 before the cast: -1 gives 0, 4 stays 4 and
    // 16 gives 8. A negative count cast directly would become a huge stage limit.
    const int32_t units = caps.maxTextureUnits < 0 ? 0 : caps.maxTextureUnits;
    const auto stages = static_cast<uint32_t>(units < kMaxStages ? units : kMaxStages);
    out.min_max.max_texture_blend_stages = stages;
    out.min_max.max_texture_stages = stages;
    out.min_max.max_skinning_matrices = 256;
    out.min_max.max_active_lights = static_cast<uint32_t>(caps.maxLights);
    out.min_max.max_streams = 0;
    out.min_max.max_stream_stride = 0;

    orvo::Configuration::Caps::Texture& texture = out.texture;
    texture.max_width = static_cast<uint32_t>(caps.maxTextureSize);
    texture.max_height = static_cast<uint32_t>(caps.maxTextureSize);
    // A depth of 1 stands for having no volume textures, so the limit never drops to 0.
    texture.max_depth = caps.max3DTextureSize > 1 ? static_cast<uint32_t>(caps.max3DTextureSize) : 1u;
    uint32_t largest = texture.max_width;
    if (texture.max_height > largest)
        largest = texture.max_height;
    if (texture.max_depth > largest)
        largest = texture.max_depth;
    // Uses the largest of the three sides, so a volume limit above the 2D limit would decide the
    // level count.
    texture.max_lod = ComputeMaxLod(largest);

    const bool rectangle = caps.Has(NV_texture_rectangle) || caps.Has(EXT_texture_rectangle);
    texture.must_be_pow2 = true;
    // Only the EXT name lifts this rule, while the exception below accepts the NV name as well.
    // With NV alone, both keys are true.
    texture.must_be_pow2_if_renderable = !caps.Has(EXT_texture_rectangle);
    // Render targets may keep their size exactly when rectangle textures
    // exist: that is what the rectangle path is for.
    texture.may_not_be_pow2_exception = rectangle;
    texture.must_be_square = false;
    texture.auto_mipmap = caps.Has(SGIS_generate_mipmap);
    texture.rewritable_local_textures = false;

    using namespace gfx_tools;
    // The three loops include both end values and rely on the enumerators between them being
    // consecutive. A format inserted inside a range is therefore reported as supported without
    // further changes here.
    for (uint32_t f = PIXELFORMAT_RGB_888; f <= PIXELFORMAT_ABGR_2_10_10_10; ++f)
        texture.format[f] = true;
    for (uint32_t f = PIXELFORMAT_L_8; f <= PIXELFORMAT_AL_44; ++f)
        texture.format[f] = true;
    for (uint32_t f = PIXELFORMAT_BGR_888; f <= PIXELFORMAT_XBGR_4444; ++f)
        texture.format[f] = true;
    // Both names are needed: one brings the compressed-texture entry points, the other the S3TC
    // formats.
    const bool s3tc = caps.Has(ARB_texture_compression) && caps.Has(EXT_texture_compression_s3tc);
    texture.format[PIXELFORMAT_DXT1] = s3tc;
    texture.format[PIXELFORMAT_DXT3] = s3tc;
    texture.format[PIXELFORMAT_DXT5] = s3tc;
    texture.textureOp[orvo::TEXTUREOP_DOTPRODUCT3] = caps.Has(ARB_texture_env_dot3);
    texture.textureOp[orvo::TEXTUREOP_MULTIPLYADD] = caps.Has(ATI_texture_env_combine3);

    out.per_stage_constant = caps.Has(ARB_multitexture);
    out.scissor_test = true;
    out.color_write_mask = true;
    out.transform_and_lighting = true;
    // This key is looked up in the shared record's detected list, not in the caps argument, so
    // passing a different record does not change it.
    out.opengl.pixel_shader_supported = IsExtensionDetected("GL_ARB_fragment_program");
    out.directx.per_pixel_projected_textures = caps.Has(NV_blend_square);
}

} // namespace orvo_gl
