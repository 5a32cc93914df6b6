#pragma once

#include <cstdint>

namespace orvo {
class Configuration;
}

namespace orvo_api {

// The extensions the probe looks for, in probe order. Their flags are in
// GLCapabilities::extensions; the names are in kProbedExtensionNames.
enum GLExtension : uint32_t {
    ARB_depth_texture, ARB_fragment_program, ARB_imaging, ARB_matrix_palette, ARB_multisample, ARB_multitexture,
    ARB_point_parameters, ARB_shadow, ARB_shadow_ambient, ARB_texture_border_clamp, ARB_texture_compression,
    ARB_texture_cube_map, ARB_texture_env_add, ARB_texture_env_combine, ARB_texture_env_crossbar,
    ARB_texture_env_dot3, ARB_texture_mirrored_repeat, ARB_transpose_matrix, ARB_vertex_blend, ARB_vertex_program,
    ARB_window_pos, EXT_abgr, EXT_bgra, EXT_blend_color, EXT_blend_func_separate, EXT_blend_minmax,
    EXT_blend_subtract, EXT_compiled_vertex_array, EXT_cull_vertex, EXT_depth_bounds_test,
    EXT_draw_range_elements, EXT_fog_coord, EXT_multi_draw_arrays, EXT_point_parameters, EXT_secondary_color,
    EXT_separate_specular_color, EXT_shadow_funcs, EXT_stencil_two_side, EXT_stencil_wrap,
    EXT_texture_compression_s3tc, EXT_texture_env_combine, EXT_texture_filter_anisotropic, EXT_texture_lod_bias,
    EXT_texture_rectangle, EXT_vertex_shader, EXT_vertex_weighting, ATI_draw_buffers, ATI_element_array,
    ATI_envmap_bumpmap, ATI_fragment_shader, ATI_map_object_buffer, ATI_pn_triangles, ATI_point_cull_mode,
    ATI_separate_stencil, ATI_text_fragment_shader, ATI_texture_env_combine3, ATI_texture_float,
    ATI_texture_mirror_once, ATI_vertex_array_object, ATI_vertex_attrib_array_object, ATI_vertex_streams,
    ATIX_point_sprites, ATIX_texture_env_route, HP_occlusion_test, KTX_buffer_region, NV_blend_square,
    NV_copy_depth_to_color, NV_depth_clamp, NV_element_array, NV_evaluators, NV_fence, NV_float_buffer,
    NV_fog_distance, NV_fragment_program, NV_half_float, NV_light_max_exponent, NV_occlusion_query,
    NV_packed_depth_stencil, NV_pixel_data_range, NV_point_sprite, NV_primitive_restart, NV_register_combiners,
    NV_register_combiners2, NV_texgen_reflection, NV_texture_env_combine4, NV_texture_expand_normal,
    NV_texture_rectangle, NV_texture_shader, NV_texture_shader2, NV_texture_shader3, NV_vertex_array_range,
    NV_vertex_array_range2, NV_vertex_program, NV_vertex_program1_1, NV_vertex_program2, SGIS_generate_mipmap,
    SGIS_texture_lod, SGIX_depth_texture, SGIX_shadow,
    // The Apple names come last and are probed on their own.
    APPLE_specular_vector, APPLE_transform_hint, APPLE_packed_pixels, APPLE_client_storage, APPLE_ycbcr_422,
    APPLE_texture_range, APPLE_fence, APPLE_vertex_array_range, APPLE_vertex_array_object, APPLE_element_array,
    APPLE_vertex_program_evaluators, APPLE_float_pixels, APPLE_pixel_buffer, APPLE_flush_render,
    GL_EXTENSION_COUNT
};

extern const char* const kProbedExtensionNames[GL_EXTENSION_COUNT];

// What the probe found of the OpenGL implementation; one record per
// process, written by the probe only.
struct GLCapabilities {
    static constexpr uint32_t kDetectedListSize = 5000;

    // Valid only while the probe's context lives.
    const char* vendor = nullptr;
    const char* renderer = nullptr;
    const char* version = nullptr;
    int32_t maxLights = 0;
    int32_t maxTextureSize = 0;
    int32_t max3DTextureSize = 0;
    int32_t maxTextureUnits = 0;
    bool version12 = false;
    bool version13 = false;
    bool version14 = false;
    bool extensions[GL_EXTENSION_COUNT] = {};
    // Vertex data is always drawn from client-side arrays.
    bool vertexBufferObject = false;
    // Each name found, followed by one space, in probe order.
    char detectedExtensions[kDetectedListSize] = {};

    bool Has(GLExtension extension) const { return extensions[extension]; }
};

GLCapabilities& GetGLCapabilities();

// Fills the record from the current context.
void DetectCapabilities();
// The version flags, the detected list and the flags of every name up to
// GL_SGIX_shadow; the Apple names.
void DetectExtensions();
void DetectAppleExtensions();
// True when the current context's extension string holds `name` as a
// whole word; a name found is added to the detected list.
bool HasExtension(const char* name);
// True when the probe found `name` (at most 126 characters); usable with
// or without a context.
bool IsExtensionDetected(const char* name);

} // namespace orvo_api

namespace orvo_gl {

// What the probe works out from text rather than from OpenGL.

// Whether the space-separated list holds `name` as a whole word. Empty
// names and names with a space are never held.
bool ContainsExtensionWord(const char* extensions, const char* name);
// Sets the 1.2, 1.3 and 1.4 flags from the leading "major.minor" of a
// GL_VERSION string: each flag is set for every version at or above it.
void ReadVersionFlags(const char* version, orvo_api::GLCapabilities& caps);
// Levels of detail of a texture whose largest side is `largest`, computed
// in single precision as the probe always has.
uint32_t ComputeMaxLod(uint32_t largest);
// Writes what the configuration needs of the record.
void WriteCapabilities(const orvo_api::GLCapabilities& caps, orvo::Configuration& configuration);

} // namespace orvo_gl
