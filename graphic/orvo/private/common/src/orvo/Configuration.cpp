/*
 * Ties the fields of the one Configuration object to text keys, in both directions. The Visit
 * functions hold the list of keys and hand each name with its field's address to a visitor:
 * RegisterVisitor binds the field to a parse callback so that an override can write it, and
 * CreateVisitor turns the field's present value into text and stores it in an override. SaveConfig
 * uses the second path to write the singleton's settings as XML. InitSingleton has to run before
 * SaveConfig for there to be anything to save.
 */
#include <orvo/Configuration.h>

#include <orvo_base/ConfigOverride.h>
#include <orvo_base/ConfigOverrideXML.h>
#include <orvo_base/TextConversion.h>

#include <charconv>
#include <cstdio>

namespace orvo {

// Owned here: InitSingleton allocates it, and ShutdownSingleton deletes it and sets it back to
// null.
Configuration* Configuration::ms_instance = nullptr;

namespace {

// Stands in for every value when an override is created with `unchanged` set, so the result lists
// the keys without the current settings.
constexpr const char* kUnchanged = "UNCHANGED";
// Room for the longest patterned key name.
constexpr size_t kKeySize = 256;

// Binds each key to its field through the parse callback of its type.
class RegisterVisitor {
public:
    // Overload resolution on the field's pointer type picks the callback, so a key needs no type
    // tag. A field whose type has no overload does not compile, rather than being parsed wrongly.
    explicit RegisterVisitor(ConfigOverride& override) : m_override(override) {}

    void Key(const char* name, float* field) { Bind(name, &ConfigOverride::ParseCallbackF32, field); }
    void Key(const char* name, bool* field) { Bind(name, &ConfigOverride::ParseCallbackBool, field); }
    void Key(const char* name, uint32_t* field) { Bind(name, &ConfigOverride::ParseCallbackU32, field); }
    void Key(const char* name, uint8_t* field) { Bind(name, &ConfigOverride::ParseCallbackU8, field); }
    void Key(const char* name, oxa::BasicString* field) { Bind(name, &ConfigOverride::ParseCallbackOxaString, field); }
    void Key(const char* name, ENUM* field)
    {
        // A field of a class derived from ENUM is converted to ENUM* by this call, before Bind
        // erases the type. ParseCallbackRenderState can therefore cast the void pointer straight
        // back to ENUM*.
        Bind(name, &Configuration::ParseCallbackRenderState, field);
    }

private:
    // The callback and the field must agree on the type, as nothing can check it once the pointer
    // is void. The override receives the field's own address, so the Configuration must outlive
    // any parsing through it.
    void Bind(const char* name, ConfigOverride::ParseCallback callback, void* field)
    {
        m_override.RegisterParameter(name, callback, field);
    }

    ConfigOverride& m_override;
};

// Adds one override per key with the field's value as text ("%f" for
// floats, "%d" for whole numbers, TRUE/FALSE, the symbol of a render state).
class CreateVisitor {
public:
    CreateVisitor(ConfigOverride& override, bool unchanged) : m_override(override), m_unchanged(unchanged) {}

    // The temporary text lives until the end of this full expression, which covers the call to
    // Add.
    void Key(const char* name, const float* field) { Add(name, FormatFixed(*field).c_str()); }
    void Key(const char* name, const bool* field) { Add(name, *field ? "TRUE" : "FALSE"); }
    // "%d" reads the 32 bits as signed; ParseCallbackU32 reads them back.
    void Key(const char* name, const uint32_t* field) { AddNumber(name, static_cast<int32_t>(*field)); }
    // The byte widens to a number, so 65 is written as "65" and not as the character 'A'.
    void Key(const char* name, const uint8_t* field) { AddNumber(name, *field); }
    void Key(const char* name, const oxa::BasicString* field) { Add(name, field->c_str()); }
    void Key(const char* name, const ENUM* field)
    {
        // Writes the symbol and not the number; text is also what ParseCallbackRenderState passes
        // to Set when reading.
        Add(name, field->GetStringEquivalent(field->Get()));
    }

private:
    // The single point where `unchanged` takes effect: the formatted value is dropped, but the key
    // is still added.
    void Add(const char* name, const char* value) { m_override.SetParameter(name, m_unchanged ? kUnchanged : value); }

    void AddNumber(const char* name, int32_t value)
    {
        // The longest text, "-2147483648", has 11 characters, so it fits. to_chars writes no
        // terminator; the range stops one short of the array to keep a place for it, and the
        // returned end pointer shows where it goes. A uint32_t of 4294967295 arrives as -1 and is
        // written as "-1".
        char text[16];
        *std::to_chars(text, text + sizeof(text) - 1, value).ptr = '\0';
        Add(name, text);
    }

    ConfigOverride& m_override;
    bool m_unchanged;
};

// Visits the keys "<prefix>.<symbol>" of an array indexed by an enumeration,
// for the values first..last.
template <class Visitor, class Field, class SymbolOf>
void VisitPattern(Visitor& visitor, const char* prefix, Field* fields, uint32_t first, uint32_t last,
                  SymbolOf symbolOf)
{
    // One buffer serves all the names and is gone on return, so a receiver that needs a name after
    // its Key call has to copy it. With the prefix "Config_Orvo.caps.texture.textureOp" and value
    // 0, the name ends in ".textureOp." and the symbol of the first texture operation.
    char name[kKeySize];
    // `last` is included, so callers pass the count less one. The value is also the index into
    // `fields`, which must therefore start at value 0 even when `first` is 1.
    for (uint32_t value = first; value <= last; ++value) {
        // snprintf cuts a name that is too long instead of writing past the buffer; a cut name
        // would be a different key, so kKeySize has to grow with longer symbols.
        std::snprintf(name, sizeof(name), "%s.%s", prefix, symbolOf(value));
        visitor.Key(name, &fields[value]);
    }
}

// The symbol of a render-state value, read from the enumeration's own table.
template <class Enumeration>
const char* RenderStateSymbol(uint32_t value)
{
    // Row is indexed directly by the value, which must lie below the enumeration's kValueCount;
    // the static_assert further down ties the visited ranges to that count.
    return Enumeration::Row(value).m_stringEquivalent;
}

// Gives pixel formats the same signature as RenderStateSymbol, so that VisitPattern can take
// either as its symbol source.
const char* PixelFormatSymbol(uint32_t value)
{
    return gfx_tools::PixelFormat::GetPixelFormatString(static_cast<gfx_tools::EnumPixelFormat>(value));
}

} // namespace

// Starts with each texture operation, address mode and filter marked as supported, so a limit has
// to be switched off explicitly. The pixel-format flags are not set in this body.
Configuration::Caps::Texture::Texture()
{
    for (bool& supported : textureOp)
        supported = true;
    for (bool& supported : textureAddressMode)
        supported = true;
    // The three filter arrays are filled in one loop because they share the same index range.
    for (uint32_t value = 0; value < kTextureFilterTypeCount; ++value)
        textureFilterMin[value] = textureFilterMag[value] = textureFilterMip[value] = true;
}

// The platform's adjustments run last, after the members have been constructed, so they override
// the defaults, including the flags set by the Texture constructor.
Configuration::Configuration() { PlatformOverride(); }

// Calls after the first successful one return the same object and keep its settings. After a
// failed allocation the pointer stays null, so the caller must check the result, and a later call
// tries again.
Configuration* Configuration::InitSingleton()
{
    if (!ms_instance)
        ms_instance = new Configuration(); // null when the allocator has no room
    return ms_instance;
}

void Configuration::ShutdownSingleton()
{
    // Deleting null does nothing, so this may run without an earlier InitSingleton or twice in a
    // row. Any override still bound to the fields must not be parsed afterwards, as it holds their
    // addresses.
    delete ms_instance;
    // Clearing the pointer lets a later InitSingleton build a fresh object with default settings.
    ms_instance = nullptr;
}

void Configuration::ParseCallbackRenderState(const char* value, void* data)
{
    // `data` is the address given to Bind and must point to an ENUM; Set receives the text as it
    // stands.
    static_cast<ENUM*>(data)->Set(value);
}

// Self is Configuration when registering and const Configuration when creating, so the same key
// list yields writable or read-only field pointers, and these select the visitor's overloads. A
// key added here is thus both read and written. The names are the external format: renaming one
// means that existing overrides no longer match it.
template <class Self, class Visitor>
void Configuration::VisitGeneral(Self& self, Visitor& visitor)
{
    auto& g = self.general;
    visitor.Key("Config_Orvo.general.camera_coordinate_system_right_x", &g.camera_coordinate_system_right_x);
    visitor.Key("Config_Orvo.general.camera_coordinate_system_right_y", &g.camera_coordinate_system_right_y);
    visitor.Key("Config_Orvo.general.camera_coordinate_system_right_z", &g.camera_coordinate_system_right_z);
    visitor.Key("Config_Orvo.general.camera_coordinate_system_up_x", &g.camera_coordinate_system_up_x);
    visitor.Key("Config_Orvo.general.camera_coordinate_system_up_y", &g.camera_coordinate_system_up_y);
    visitor.Key("Config_Orvo.general.camera_coordinate_system_up_z", &g.camera_coordinate_system_up_z);
    visitor.Key("Config_Orvo.general.camera_coordinate_system_out_x", &g.camera_coordinate_system_out_x);
    visitor.Key("Config_Orvo.general.camera_coordinate_system_out_y", &g.camera_coordinate_system_out_y);
    visitor.Key("Config_Orvo.general.camera_coordinate_system_out_z", &g.camera_coordinate_system_out_z);
    visitor.Key("Config_Orvo.general.preserve_fpu_registers", &g.preserve_fpu_registers);
    visitor.Key("Config_Orvo.general.tolerate_unfound_native_constants", &g.tolerate_unfound_native_constants);
    visitor.Key("Config_Orvo.general.adapter_pixel_format", &g.adapter_pixel_format);
    visitor.Key("Config_Orvo.general.back_buffer_pixel_format", &g.back_buffer_pixel_format);
    visitor.Key("Config_Orvo.general.swap_on_vsync", &g.swap_on_vsync);
    visitor.Key("Config_Orvo.general.max_percentage_of_local_textures", &g.max_percentage_of_local_textures);
    visitor.Key("Config_Orvo.general.scale_textures_up_on_resize", &g.scale_textures_up_on_resize);
}

// Most of these fields are settings whose names match the symbol tables of a render state; each
// key goes through the overload of its own field type.
template <class Self, class Visitor>
void Configuration::VisitRenderStates(Self& self, Visitor& visitor)
{
    auto& r = self.render_states;
    visitor.Key("Config_Orvo.render_states.depth_buffer_enable", &r.depth_buffer_enable);
    visitor.Key("Config_Orvo.render_states.fill_mode", &r.fill_mode);
    visitor.Key("Config_Orvo.render_states.depth_write_enable", &r.depth_write_enable);
    visitor.Key("Config_Orvo.render_states.alpha_ref", &r.alpha_ref);
    visitor.Key("Config_Orvo.render_states.alpha_func", &r.alpha_func);
    visitor.Key("Config_Orvo.render_states.stencil_enable", &r.stencil_enable);
    visitor.Key("Config_Orvo.render_states.stencil_fail", &r.stencil_fail);
    visitor.Key("Config_Orvo.render_states.stencil_pass", &r.stencil_pass);
    visitor.Key("Config_Orvo.render_states.stencil_func", &r.stencil_func);
    visitor.Key("Config_Orvo.render_states.color_write_mask_red", &r.color_write_mask_red);
    visitor.Key("Config_Orvo.render_states.color_write_mask_green", &r.color_write_mask_green);
    visitor.Key("Config_Orvo.render_states.color_write_mask_blue", &r.color_write_mask_blue);
    visitor.Key("Config_Orvo.render_states.color_write_mask_alpha", &r.color_write_mask_alpha);
    visitor.Key("Config_Orvo.render_states.cull_mode", &r.cull_mode);
    visitor.Key("Config_Orvo.render_states.texture_filter_type_min", &r.texture_filter_type_min);
    visitor.Key("Config_Orvo.render_states.texture_filter_type_mag", &r.texture_filter_type_mag);
    visitor.Key("Config_Orvo.render_states.texture_filter_type_mip", &r.texture_filter_type_mip);
    visitor.Key("Config_Orvo.render_states.texture_address_mode_u", &r.texture_address_mode_u);
    visitor.Key("Config_Orvo.render_states.texture_address_mode_v", &r.texture_address_mode_v);
    visitor.Key("Config_Orvo.render_states.texture_address_mode_w", &r.texture_address_mode_w);
}

template <class Self, class Visitor>
void Configuration::VisitCaps(Self& self, Visitor& visitor)
{
    auto& c = self.caps;
    visitor.Key("Config_Orvo.caps.bump_env", &c.bump_env);
    visitor.Key("Config_Orvo.caps.bump_env_luminance", &c.bump_env_luminance);
    visitor.Key("Config_Orvo.caps.bump_dot3", &c.bump_dot3);
    visitor.Key("Config_Orvo.caps.bump", &c.bump);
    visitor.Key("Config_Orvo.caps.per_stage_constant", &c.per_stage_constant);
    visitor.Key("Config_Orvo.caps.scissor_test", &c.scissor_test);
    visitor.Key("Config_Orvo.caps.color_write_mask", &c.color_write_mask);
    visitor.Key("Config_Orvo.caps.transform_and_lighting", &c.transform_and_lighting);
    // Starts at 1, so the entry for format value 0 gets no key and cannot be set or saved through
    // an override. The texture formats below follow the same rule.
    VisitPattern(visitor, "Config_Orvo.caps.back_buffer_format", c.back_buffer_format, 1, kPixelFormatCount - 1,
                 PixelFormatSymbol);
    visitor.Key("Config_Orvo.caps.min_max.max_texture_blend_stages", &c.min_max.max_texture_blend_stages);
    visitor.Key("Config_Orvo.caps.min_max.max_texture_stages", &c.min_max.max_texture_stages);
    visitor.Key("Config_Orvo.caps.min_max.max_skinning_matrices", &c.min_max.max_skinning_matrices);
    visitor.Key("Config_Orvo.caps.min_max.max_active_lights", &c.min_max.max_active_lights);
    visitor.Key("Config_Orvo.caps.min_max.max_streams", &c.min_max.max_streams);
    visitor.Key("Config_Orvo.caps.min_max.max_stream_stride", &c.min_max.max_stream_stride);
    visitor.Key("Config_Orvo.caps.directx.reference_rasterizer", &c.directx.reference_rasterizer);
    visitor.Key("Config_Orvo.caps.directx.pixel_shader_version", &c.directx.pixel_shader_version);
    visitor.Key("Config_Orvo.caps.directx.vertex_shader_version", &c.directx.vertex_shader_version);
    visitor.Key("Config_Orvo.caps.directx.pixel_shader_supported", &c.directx.pixel_shader_supported);
    visitor.Key("Config_Orvo.caps.directx.vertex_shader_native_support", &c.directx.vertex_shader_native_support);
    visitor.Key("Config_Orvo.caps.directx.per_pixel_projected_textures", &c.directx.per_pixel_projected_textures);
    visitor.Key("Config_Orvo.caps.opengl.pixel_shader_supported", &c.opengl.pixel_shader_supported);
    // The texture keys have their own function but belong to the caps group, so RegisterCaps and
    // CreateCaps cover them through this call.
    VisitTextureCaps(self, visitor);
}

template <class Self, class Visitor>
void Configuration::VisitTextureCaps(Self& self, Visitor& visitor)
{
    auto& t = self.caps.texture;
    visitor.Key("Config_Orvo.caps.texture.implementation_cache_size", &t.implementation_cache_size);
    visitor.Key("Config_Orvo.caps.texture.implementation_compression_threshold",
                &t.implementation_compression_threshold);
    visitor.Key("Config_Orvo.caps.texture.dual_thread_decompression", &t.dual_thread_decompression);
    visitor.Key("Config_Orvo.caps.texture.max_width", &t.max_width);
    visitor.Key("Config_Orvo.caps.texture.max_height", &t.max_height);
    visitor.Key("Config_Orvo.caps.texture.max_depth", &t.max_depth);
    visitor.Key("Config_Orvo.caps.texture.max_lod", &t.max_lod);
    visitor.Key("Config_Orvo.caps.texture.must_be_pow2", &t.must_be_pow2);
    visitor.Key("Config_Orvo.caps.texture.must_be_pow2_if_renderable", &t.must_be_pow2_if_renderable);
    visitor.Key("Config_Orvo.caps.texture.may_not_be_pow2_exception", &t.may_not_be_pow2_exception);
    visitor.Key("Config_Orvo.caps.texture.must_be_square", &t.must_be_square);
    visitor.Key("Config_Orvo.caps.texture.auto_mipmap", &t.auto_mipmap);
    visitor.Key("Config_Orvo.caps.texture.rewritable_local_textures", &t.rewritable_local_textures);
    VisitPattern(visitor, "Config_Orvo.caps.texture.format", t.format, 1, kPixelFormatCount - 1, PixelFormatSymbol);
    // Unlike the pixel formats, these enumerations use value 0, so the range starts there. With 25
    // operations it would run from 0 to 24.
    VisitPattern(visitor, "Config_Orvo.caps.texture.textureOp", t.textureOp, 0, kTextureOpCount - 1,
                 RenderStateSymbol<TEXTUREOP>);
    VisitPattern(visitor, "Config_Orvo.caps.texture.textureAddressMode", t.textureAddressMode, 0,
                 kTextureAddressModeCount - 1, RenderStateSymbol<TEXTUREADDRESSMODE>);
    // A pointer to one instance of the symbol function, shared by the three filter groups: each
    // filter symbol yields a separate key for min, mag and mip.
    const auto filters = RenderStateSymbol<TEXTUREFILTERTYPE>;
    VisitPattern(visitor, "Config_Orvo.caps.texture.textureFilterMin", t.textureFilterMin, 0,
                 kTextureFilterTypeCount - 1, filters);
    VisitPattern(visitor, "Config_Orvo.caps.texture.textureFilterMag", t.textureFilterMag, 0,
                 kTextureFilterTypeCount - 1, filters);
    VisitPattern(visitor, "Config_Orvo.caps.texture.textureFilterMip", t.textureFilterMip, 0,
                 kTextureFilterTypeCount - 1, filters);
}

// The array sizes come from Configuration and the symbols from the enumerations. If the counts
// drifted apart, the loops would read past a symbol table or leave values without a key, so a
// mismatch stops the build.
static_assert(Configuration::kTextureOpCount == TEXTUREOP::kValueCount &&
              Configuration::kTextureAddressModeCount == TEXTUREADDRESSMODE::kValueCount &&
              Configuration::kTextureFilterTypeCount == TEXTUREFILTERTYPE::kValueCount);

void Configuration::RegisterGeneral(ConfigOverride* override)
{
    // The visitor can be a local: what lasts is the binding in the override, made of a callback
    // and a field address in this object.
    RegisterVisitor visitor(*override);
    VisitGeneral(*this, visitor);
}

void Configuration::RegisterRenderStates(ConfigOverride* override)
{
    RegisterVisitor visitor(*override);
    VisitRenderStates(*this, visitor);
}

void Configuration::RegisterCaps(ConfigOverride* override)
{
    RegisterVisitor visitor(*override);
    VisitCaps(*this, visitor);
}

// Being const, this instantiates the visit with a const Self, so creating an override cannot alter
// the settings.
void Configuration::CreateGeneral(ConfigOverride* override, bool unchanged) const
{
    CreateVisitor visitor(*override, unchanged);
    VisitGeneral(*this, visitor);
}

void Configuration::CreateRenderStates(ConfigOverride* override, bool unchanged) const
{
    CreateVisitor visitor(*override, unchanged);
    VisitRenderStates(*this, visitor);
}

void Configuration::CreateCaps(ConfigOverride* override, bool unchanged) const
{
    CreateVisitor visitor(*override, unchanged);
    VisitCaps(*this, visitor);
}

// Binds all three groups to one override; a null override is accepted and nothing is bound. The
// override keeps addresses inside this object, so the two must not be parted while values are
// still to be parsed.
void Configuration::Register(ConfigOverride* override)
{
    if (!override)
        return;
    RegisterGeneral(override);
    RegisterRenderStates(override);
    RegisterCaps(override);
}

// The counterpart of Register, visiting the same keys in the same order. The texts are taken at
// the time of the call, so a field changed later needs another Create to show up.
void Configuration::Create(ConfigOverride* override, bool unchanged) const
{
    if (!override)
        return;
    CreateGeneral(override, unchanged);
    CreateRenderStates(override, unchanged);
    CreateCaps(override, unchanged);
}

void Configuration::SaveConfig(const char* path, bool unchanged)
{
    // Saves the object that Get returns; without one, nothing is written and the path is left
    // untouched.
    const Configuration* configuration = Get();
    if (!configuration)
        return;
    // A fresh local override, so the file gets the keys of this configuration and none from an
    // override in use elsewhere.
    ConfigOverride override;
    configuration->Create(&override, unchanged);
    SaveXMLconfigOverride(path, &override);
}

} // namespace orvo
