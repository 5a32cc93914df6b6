/*
 * Fills the configuration's capability fields from what Direct3D 9 reports for the hardware device
 * of adapter 0. Device capability words become flags through the converters and Has, and the
 * driver is asked about each pixel format in turn. Order matters, because later fields are derived
 * from earlier ones: formats and texture operations come before bump support, and shader versions
 * before the constant probe and the software vertex limits. The probe compiles a tiny vertex
 * shader and leaves its result in two file-wide flags, which the two public functions return.
 */
#include "Conversions.h"
#include "Module.h"

#include <orvo_dx/Capabilities.h>
#include <orvo_dx/Module.h>

#include <orvo/Configuration.h>

#include <base/ErrorManager.h>
#include <loaders/PixelFormat.h>

#include <cstdio>
#include <cstring>

namespace orvo_dx {

namespace {

// Both flags stay false unless a probe finds otherwise, so a probe that could not compile reads as
// not emulated.
bool g_integerConstantsEmulated = false;
bool g_booleanConstantsEmulated = false;

// The probe's source: an integer and a boolean constant, whose placement
// the constant table tells.
constexpr char kProbeSource[] =
    "int testInt;bool testBool;float4 main(float4 inPos: POSITION): POSITION{float4 result=inPos+testInt + "
    "testBool;return result;}";

// A zero bit, which the filter tables use for a filter without a capability, gives false. If
// several bits are passed, one of them set is enough.
bool Has(DWORD word, DWORD bit)
{
    return bit != 0 && (word & bit) != 0;
}

// Versions above 2.0 are used as 2.0.
void ClampVersion(DWORD version, int& major, int& minor)
{
    // The major version sits in bits 8 to 15 and the minor in bits 0 to 7; the shader type in the
    // high word is dropped. 0xFFFF0104 gives 1 and 4.
    major = static_cast<int>((version >> 8) & 0xFF);
    minor = static_cast<int>(version & 0xFF);
    // 2.1 and 3.0 both become 2.0, while 1.4 passes unchanged.
    if (major > 2 || (major == 2 && minor > 0)) {
        major = 2;
        minor = 0;
    }
}

// Builds names in the form of the shader compiler's profiles, so "ps", 1, 4 gives "ps_1_4". The
// vertex name is later passed to the compiler as it stands.
oxa::BasicString VersionName(const char* prefix, int major, int minor)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%s_%d_%d", prefix, major, minor);
    return oxa::BasicString(text);
}

// Rounds down: 4096 gives 12 and 4095 gives 11. Zero and one both give 0, as the loop does not
// run.
uint32_t Log2(uint32_t value)
{
    uint32_t result = 0;
    while (value > 1) {
        value >>= 1;
        ++result;
    }
    return result;
}

// Relies on the depth formats forming one unbroken run in the enumeration, both ends included. A
// depth format placed outside it would be checked as a render target.
bool IsDepthFormat(uint32_t format)
{
    return format >= gfx_tools::PIXELFORMAT_D_16_LOCKABLE && format <= gfx_tools::PIXELFORMAT_DXS_24_4_4;
}

// Finds out whether the profile puts integer and boolean constants in registers of their own, by
// compiling a shader that uses one of each and reading where they were placed.
void ProbeConstants(const oxa::BasicString& profile)
{
    g_integerConstantsEmulated = false;
    g_booleanConstantsEmulated = false;
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    ID3DXConstantTable* table = nullptr;
    const HRESULT result = D3DXCompileShader(kProbeSource, sizeof(kProbeSource), nullptr, nullptr, "main",
                                             profile.c_str(), 0, &code, &errors, &table);
    if (SUCCEEDED(result) && table != nullptr) {
        D3DXCONSTANTTABLE_DESC description{};
        table->GetDesc(&description);
        if (description.Constants > 0) {
            D3DXCONSTANT_DESC constant{};
            // On input the count is the room in the description array, and on output the number of
            // descriptions, so it is set to 1 again before the second query.
            UINT count = 1;
            // Integers count as native only with both the integer type and the integer register
            // set; a constant moved to float registers counts as emulated. If the query fails, the
            // flag keeps its false.
            if (SUCCEEDED(table->GetConstantDesc(table->GetConstantByName(nullptr, "testInt"), &constant, &count)))
                g_integerConstantsEmulated = !(constant.Type == D3DXPT_INT && constant.RegisterSet == D3DXRS_INT4);
            count = 1;
            if (SUCCEEDED(table->GetConstantDesc(table->GetConstantByName(nullptr, "testBool"), &constant, &count)))
                g_booleanConstantsEmulated = constant.RegisterSet != D3DXRS_BOOL;
        }
    }
    // Each object is tested and released by itself, because a failed compile can still return an
    // error buffer without code or table.
    if (code != nullptr)
        code->Release();
    if (errors != nullptr)
        errors->Release();
    if (table != nullptr)
        table->Release();
}

} // namespace

// Meaningful once PlatformOverride has reached the probe; before that the answer is false.
bool AreIntegerConstantsEmulated()
{
    return g_integerConstantsEmulated;
}

bool AreBooleanConstantsEmulated()
{
    return g_booleanConstantsEmulated;
}

} // namespace orvo_dx

namespace orvo {

// Runs in the configuration's constructor, before the XML overrides: what
// the adapter reports is written here so that a configuration file can
// still override any of it.
void Configuration::PlatformOverride()
{
    IDirect3D9* const direct3D = orvo_api::GetDirect3D();
    // Leaving early, here or after the next query, changes no capability field and also skips the
    // probe.
    if (direct3D == nullptr) {
        orvo_dx::Report("Direct3D 9 is not available: the capabilities keep their defaults.");
        return;
    }
    D3DCAPS9 d3dCaps;
    std::memset(&d3dCaps, 0, sizeof(d3dCaps));
    if (FAILED(direct3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &d3dCaps))) {
        orvo_dx::Report("The Direct3D 9 device capabilities are not available: the capabilities keep their defaults.");
        return;
    }
    D3DADAPTER_IDENTIFIER9 identifier;
    // The result of the identifier query is not tested. With the structure cleared first, a failed
    // call that writes nothing leaves an empty description and zero identifiers.
    std::memset(&identifier, 0, sizeof(identifier));
    direct3D->GetAdapterIdentifier(0, 0, &identifier);
    identifier.Description[sizeof(identifier.Description) - 1] = '\0';

    general.adapter_description = identifier.Description;
    general.api_maker = "Microsoft";
    general.api_version = "9.0";
    general.vendor_identifier = identifier.VendorId;
    general.device_identifier = identifier.DeviceId;

    Caps::Texture& texture = caps.texture;
    texture.implementation_compression_threshold = 0.9f;
    texture.max_width = d3dCaps.MaxTextureWidth;
    texture.max_height = d3dCaps.MaxTextureHeight;
    texture.max_depth = d3dCaps.MaxVolumeExtent;
    uint32_t largest = texture.max_width;
    if (texture.max_height > largest)
        largest = texture.max_height;
    if (texture.max_depth > largest)
        largest = texture.max_depth;
    // The largest side decides the last mipmap level: 4096 gives 12, since the levels from 4096
    // down to 1 are numbered 0 to 12. Without mipmap support only level 0 remains.
    texture.max_lod = orvo_dx::Has(d3dCaps.TextureCaps, D3DPTEXTURECAPS_MIPMAP) ? orvo_dx::Log2(largest) : 0;
    // An extent of 0 means no volume textures; a depth of 1 still admits flat ones.
    if (texture.max_depth == 0)
        texture.max_depth = 1;
    texture.must_be_pow2 = orvo_dx::Has(d3dCaps.TextureCaps, D3DPTEXTURECAPS_POW2);
    texture.must_be_pow2_if_renderable = texture.must_be_pow2;
    // Direct3D sets this bit beside the power-of-two bit when other sizes are allowed under
    // conditions, so must_be_pow2 alone does not give the whole rule.
    texture.may_not_be_pow2_exception = orvo_dx::Has(d3dCaps.TextureCaps, D3DPTEXTURECAPS_NONPOW2CONDITIONAL);
    texture.must_be_square = orvo_dx::Has(d3dCaps.TextureCaps, D3DPTEXTURECAPS_SQUAREONLY);
    texture.auto_mipmap = true;
    texture.rewritable_local_textures = orvo_dx::Has(d3dCaps.Caps2, D3DCAPS2_DYNAMICTEXTURES);

    D3DFORMAT adapterFormat = D3DFMT_UNKNOWN;
    // The checks below expect a display mode format. X8R8G8B8 is one and A8R8G8B8 is not, hence
    // the removal of alpha. The general.adapter_pixel_format field must already hold its value
    // here.
    orvo_api::GetD3DFormat(gfx_tools::PixelFormat::GetEnumPixelFormatWithoutAlpha(
                               static_cast<gfx_tools::EnumPixelFormat>(general.adapter_pixel_format)),
                           adapterFormat);
    // Entry 0 is the unknown format, so the loop starts at 1 and leaves that entry untouched.
    for (uint32_t format = 1; format < kPixelFormatCount; ++format) {
        D3DFORMAT d3dFormat = D3DFMT_UNKNOWN;
        orvo_api::GetD3DFormat(static_cast<gfx_tools::EnumPixelFormat>(format), d3dFormat);
        if (d3dFormat == D3DFMT_UNKNOWN) {
            caps.back_buffer_format[format] = false;
            texture.format[format] = false;
            continue;
        }
        // For a depth format the back_buffer_format flag therefore means usable as a depth-stencil
        // surface, and for the others usable as a render target.
        const DWORD usage = orvo_dx::IsDepthFormat(format) ? D3DUSAGE_DEPTHSTENCIL : D3DUSAGE_RENDERTARGET;
        caps.back_buffer_format[format] = SUCCEEDED(
            direct3D->CheckDeviceFormat(0, D3DDEVTYPE_HAL, adapterFormat, usage, D3DRTYPE_SURFACE, d3dFormat));
        // Usage 0 asks only about plain textures; success does not promise that the format can be
        // rendered to as a texture.
        texture.format[format] =
            SUCCEEDED(direct3D->CheckDeviceFormat(0, D3DDEVTYPE_HAL, adapterFormat, 0, D3DRTYPE_TEXTURE, d3dFormat));
    }

    for (uint32_t op = 0; op < kTextureOpCount; ++op) {
        DWORD bit = 0;
        orvo_api::GetTextureOpCaps(static_cast<_TEXTUREOP>(op), bit);
        texture.textureOp[op] = orvo_dx::Has(d3dCaps.TextureOpCaps, bit);
    }
    for (uint32_t mode = 0; mode < kTextureAddressModeCount; ++mode) {
        DWORD bit = 0;
        orvo_api::GetTextureAddressCaps(static_cast<_TEXTUREADDRESSMODE>(mode), bit);
        texture.textureAddressMode[mode] = orvo_dx::Has(d3dCaps.TextureAddressCaps, bit);
    }
    // Each filter gets three separate answers. Anisotropic may be true for minification but is
    // always false between mipmaps, where its table entry is 0.
    for (uint32_t filter = 0; filter < kTextureFilterTypeCount; ++filter) {
        const auto type = static_cast<_TEXTUREFILTERTYPE>(filter);
        DWORD bit = 0;
        orvo_api::GetMinFilterCaps(type, bit);
        texture.textureFilterMin[filter] = orvo_dx::Has(d3dCaps.TextureFilterCaps, bit);
        orvo_api::GetMagFilterCaps(type, bit);
        texture.textureFilterMag[filter] = orvo_dx::Has(d3dCaps.TextureFilterCaps, bit);
        orvo_api::GetMipFilterCaps(type, bit);
        texture.textureFilterMip[filter] = orvo_dx::Has(d3dCaps.TextureFilterCaps, bit);
    }

    Caps::MinMax& limits = caps.min_max;
    // Direct3D reports the highest index, so one is added to get a count, which is then halved:
    // 255 gives 128, and 0 gives none.
    limits.max_skinning_matrices = (d3dCaps.MaxVertexBlendMatrixIndex + 1) / 2;
    limits.max_texture_blend_stages = d3dCaps.MaxTextureBlendStages;
    limits.max_texture_stages = d3dCaps.MaxSimultaneousTextures;
    limits.max_stream_stride = d3dCaps.MaxStreamStride;
    limits.max_active_lights = d3dCaps.MaxActiveLights;
    limits.max_streams = d3dCaps.MaxStreams;

    int major = 0;
    int minor = 0;
    orvo_dx::ClampVersion(d3dCaps.PixelShaderVersion, major, minor);
    caps.directx.pixel_shader_version = orvo_dx::VersionName("ps", major, minor);
    orvo_dx::ClampVersion(d3dCaps.VertexShaderVersion, major, minor);
    caps.directx.vertex_shader_version = orvo_dx::VersionName("vs", major, minor);
    // A device without pixel shaders reports version 0, so the name "ps_0_0" serves as the mark
    // for no support.
    caps.directx.pixel_shader_supported = caps.directx.pixel_shader_version != "ps_0_0";
    caps.directx.vertex_shader_native_support = caps.directx.vertex_shader_version != "vs_0_0";
    // The software profile is put in only after the flag has been taken from the name; done
    // earlier, "vs_2_sw" would pass for native support.
    if (!caps.directx.vertex_shader_native_support)
        caps.directx.vertex_shader_version = "vs_2_sw";

    // Needs the final profile name, since "vs_0_0" is not one the compiler knows.
    orvo_dx::ProbeConstants(caps.directx.vertex_shader_version);

    caps.directx.per_pixel_projected_textures = orvo_dx::Has(d3dCaps.TextureCaps, D3DPTEXTURECAPS_PROJECTED);

    // Environment bump mapping takes two stages: one reads the bump map and shifts the coordinates
    // of the next.
    const bool twoStages = limits.max_texture_stages >= 2;
    // Reads the format flags set by the loop above, so it must not be called before that loop.
    auto anyFormat = [&](std::initializer_list<gfx_tools::EnumPixelFormat> formats) {
        for (const gfx_tools::EnumPixelFormat format : formats)
            if (texture.format[format])
                return true;
        return false;
    };
    caps.bump_env = texture.textureOp[TEXTUREOP_BUMPENVMAP] && twoStages &&
                    anyFormat({gfx_tools::PIXELFORMAT_VU_88, gfx_tools::PIXELFORMAT_LVU_655,
                               gfx_tools::PIXELFORMAT_XLVU_8888, gfx_tools::PIXELFORMAT_QWVU_8888,
                               gfx_tools::PIXELFORMAT_VU_16_16, gfx_tools::PIXELFORMAT_AWVU_2_10_10_10});
    // Only formats that carry luminance beside the two offsets count here, so the list is shorter
    // than the one above.
    caps.bump_env_luminance = texture.textureOp[TEXTUREOP_BUMPENVMAPLUMINANCE] && twoStages &&
                              anyFormat({gfx_tools::PIXELFORMAT_LVU_655, gfx_tools::PIXELFORMAT_XLVU_8888});
    caps.bump_dot3 = texture.textureOp[TEXTUREOP_DOTPRODUCT3];
    // Dot-product bump mapping depends on the operation alone, so a device with nothing but that
    // still reports bump support.
    caps.bump = caps.bump_env || caps.bump_env_luminance || caps.bump_dot3;

    caps.color_write_mask = orvo_dx::Has(d3dCaps.PrimitiveMiscCaps, D3DPMISCCAPS_COLORWRITEENABLE);
    caps.per_stage_constant = orvo_dx::Has(d3dCaps.PrimitiveMiscCaps, D3DPMISCCAPS_PERSTAGECONSTANT);
    caps.scissor_test = orvo_dx::Has(d3dCaps.RasterCaps, D3DPRASTERCAPS_SCISSORTEST);
    caps.transform_and_lighting = orvo_dx::Has(d3dCaps.DevCaps, D3DDEVCAPS_HWTRANSFORMANDLIGHT);

    // Vertex processing then runs in software, which has no such limits.
    if (!caps.transform_and_lighting || !caps.directx.vertex_shader_native_support) {
        // Replaces the values copied from the device above, so it must come after them. The number
        // is the largest uint32_t and works in comparisons, but adding to it wraps around.
        limits.max_active_lights = 0xFFFFFFFFu;
        limits.max_streams = 16;
    }
}

} // namespace orvo
