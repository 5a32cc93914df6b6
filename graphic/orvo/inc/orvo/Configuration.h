#pragma once

#include <orvo/ParameterRenderEnum.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <loaders/PixelFormat.h>

#include <cstdint>

namespace orvo {

class ConfigOverride;

// The rendering engine's one configuration: general settings, the default
// render states and the capabilities of the hardware ("caps"). Every value
// is also the configuration key "Config_Orvo.<group>.<name>" (field names
// are the key names), so override files can change it and the current
// values can be written back out as XML. Code reads and writes the fields
// directly through Get().
class Configuration {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static constexpr uint32_t kPixelFormatCount = gfx_tools::PIXELFORMAT_COUNT; // 49
    static constexpr uint32_t kTextureOpCount = 25;
    static constexpr uint32_t kTextureAddressModeCount = 5;
    static constexpr uint32_t kTextureFilterTypeCount = 6;

    struct General {
        // The user's axes that the engine's camera x (right), y (up) and z
        // (out of the screen) axes map to.
        float camera_coordinate_system_right_x = 1.0f;
        float camera_coordinate_system_right_y = 0.0f;
        float camera_coordinate_system_right_z = 0.0f;
        float camera_coordinate_system_up_x = 0.0f;
        float camera_coordinate_system_up_y = 0.0f;
        float camera_coordinate_system_up_z = 1.0f;
        float camera_coordinate_system_out_x = 0.0f;
        float camera_coordinate_system_out_y = -1.0f;
        float camera_coordinate_system_out_z = 0.0f;
        bool preserve_fpu_registers = false;
        bool tolerate_unfound_native_constants = true;
        uint32_t adapter_pixel_format = gfx_tools::PIXELFORMAT_XRGB_8888;
        uint32_t back_buffer_pixel_format = gfx_tools::PIXELFORMAT_ARGB_8888;
        bool swap_on_vsync = true;
        float max_percentage_of_local_textures = 0.5f;
        bool scale_textures_up_on_resize = true;
        // Adapter identification: not keys; only the platform override
        // writes them.
        uint32_t device_identifier = 0;
        uint32_t vendor_identifier = 0;
        oxa::BasicString adapter_description;
        oxa::BasicString api_maker;
        oxa::BasicString api_version;
    };

    // The states every render state starts from.
    struct RenderStates {
        bool depth_buffer_enable = true;
        FILLMODE fill_mode{FILLMODE_SOLID};
        bool depth_write_enable = true;
        uint8_t alpha_ref = 0;
        COMPAREFUNC alpha_func{COMPAREFUNC_NOT_EQUAL};
        bool stencil_enable = false;
        STENCILOP stencil_fail{STENCILOP_KEEP};
        STENCILOP stencil_pass{STENCILOP_KEEP};
        COMPAREFUNC stencil_func{COMPAREFUNC_ALWAYS};
        uint8_t color_write_mask_red = 255;
        uint8_t color_write_mask_green = 255;
        uint8_t color_write_mask_blue = 255;
        uint8_t color_write_mask_alpha = 255;
        CULLMODE cull_mode{CULLMODE_CW};
        TEXTUREFILTERTYPE texture_filter_type_min{TEXTUREFILTERTYPE_LINEAR};
        TEXTUREFILTERTYPE texture_filter_type_mag{TEXTUREFILTERTYPE_LINEAR};
        TEXTUREFILTERTYPE texture_filter_type_mip{TEXTUREFILTERTYPE_POINT};
        TEXTUREADDRESSMODE texture_address_mode_u{TEXTUREADDRESSMODE_WRAP};
        TEXTUREADDRESSMODE texture_address_mode_v{TEXTUREADDRESSMODE_WRAP};
        TEXTUREADDRESSMODE texture_address_mode_w{TEXTUREADDRESSMODE_WRAP};
    };

    struct Caps {
        struct MinMax {
            uint32_t max_texture_blend_stages = 1;
            uint32_t max_texture_stages = 1;
            uint32_t max_skinning_matrices = 0;
            uint32_t max_active_lights = 4;
            uint32_t max_streams = 8;
            uint32_t max_stream_stride = 255;
        };

        struct Texture {
            uint32_t max_width = 256;
            uint32_t max_height = 256;
            uint32_t max_depth = 256;
            uint32_t max_lod = 1;
            uint32_t implementation_cache_size = 134217728;
            float implementation_compression_threshold = 0.75f;
            bool dual_thread_decompression = true;
            bool must_be_pow2 = true;
            bool must_be_pow2_if_renderable = true;
            bool may_not_be_pow2_exception = false;
            bool must_be_square = false;
            bool auto_mipmap = false; // set by the platform override
            bool rewritable_local_textures = true;
            // Indexed by gfx_tools::EnumPixelFormat; entry 0 has no key.
            bool format[kPixelFormatCount] = {};
            // Indexed by the enumeration values.
            bool textureOp[kTextureOpCount];
            bool textureAddressMode[kTextureAddressModeCount];
            bool textureFilterMin[kTextureFilterTypeCount];
            bool textureFilterMag[kTextureFilterTypeCount];
            bool textureFilterMip[kTextureFilterTypeCount];

            Texture();
        };

        struct DirectX {
            bool reference_rasterizer = false;
            oxa::BasicString pixel_shader_version;
            oxa::BasicString vertex_shader_version;
            // Set by the platform override.
            bool pixel_shader_supported = false;
            bool vertex_shader_native_support = false;
            bool per_pixel_projected_textures = false;
        };

        struct OpenGL {
            bool pixel_shader_supported = false; // set by the platform override
        };

        bool bump_env = false;
        bool bump_env_luminance = false;
        bool bump_dot3 = false;
        bool bump = false;
        bool per_stage_constant = false;
        bool scissor_test = false;
        bool color_write_mask = false;
        bool transform_and_lighting = false; // set by the platform override
        // Indexed by gfx_tools::EnumPixelFormat; entry 0 has no key. Set by
        // the platform override.
        bool back_buffer_format[kPixelFormatCount] = {};
        MinMax min_max;
        Texture texture;
        DirectX directx;
        OpenGL opengl;
    };

    General general;
    RenderStates render_states;
    Caps caps;

    // The defaults, then what the platform reads of the device.
    Configuration();
    Configuration(const Configuration&) = default;
    Configuration& operator=(const Configuration&) = default;
    ~Configuration() = default;

    // Registers every key with its parse callback and the field's address:
    // general keys, render-state keys, then caps keys. Nothing for null.
    void Register(ConfigOverride* override);
    // Adds one override per key, in registration order, carrying the
    // field's current value, or "UNCHANGED" for every key when `unchanged`.
    void Create(ConfigOverride* override, bool unchanged) const;
    // Writes the current configuration as an XML override file.
    static void SaveConfig(const char* path, bool unchanged);

    // The module's configuration: null outside InitSingleton/ShutdownSingleton.
    static Configuration* Get() { return ms_instance; }
    // Creates the configuration when there is none; null when memory is out.
    static Configuration* InitSingleton();
    static void ShutdownSingleton();

    // The parse callback of the render-state keys: the value's symbol.
    static void ParseCallbackRenderState(const char* value, void* data);

private:
    // Each step visits its keys in order, on a configuration or a constant
    // one; Register and Create differ only in the visitor.
    template <class Self, class Visitor>
    static void VisitGeneral(Self& self, Visitor& visitor);
    template <class Self, class Visitor>
    static void VisitRenderStates(Self& self, Visitor& visitor);
    template <class Self, class Visitor>
    static void VisitCaps(Self& self, Visitor& visitor);
    template <class Self, class Visitor>
    static void VisitTextureCaps(Self& self, Visitor& visitor);

    void RegisterGeneral(ConfigOverride* override);
    void RegisterRenderStates(ConfigOverride* override);
    void RegisterCaps(ConfigOverride* override);
    void CreateGeneral(ConfigOverride* override, bool unchanged) const;
    void CreateRenderStates(ConfigOverride* override, bool unchanged) const;
    void CreateCaps(ConfigOverride* override, bool unchanged) const;

    // Writes the caps and adapter identification that the device reports.
    void PlatformOverride();

    static Configuration* ms_instance;
};

} // namespace orvo
