#include "StandInFixture.h"

#include <orvo_dx/Capabilities.h>
#include <orvo_dx/platform/d3d9/Conversions.h>

#include <orvo/Configuration.h>
#include <orvo_api/Module.h>
#include <orvo_base/ConfigOverride.h>

#include <test_support/DebuggerCapture.h>

#include <cstring>
#include <string>

namespace {

using orvo_dx::standin::GetScript;

// A capable adapter: the scripted caps of a shader-model 2 card.
D3DCAPS9 CapableCaps()
{
    // Zeroed first, so a capability not named below reads as absent.
    D3DCAPS9 caps{};
    caps.Caps2 = D3DCAPS2_DYNAMICTEXTURES;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    caps.PrimitiveMiscCaps = D3DPMISCCAPS_COLORWRITEENABLE | D3DPMISCCAPS_PERSTAGECONSTANT;
    caps.RasterCaps = D3DPRASTERCAPS_SCISSORTEST;
    caps.TextureCaps = D3DPTEXTURECAPS_MIPMAP | D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_PROJECTED;
    caps.TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFLINEAR |
                             D3DPTFILTERCAPS_MIPFPOINT;
    caps.TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_CLAMP;
    caps.MaxTextureWidth = 2048;
    caps.MaxTextureHeight = 2048;
    caps.MaxVolumeExtent = 0;
    caps.TextureOpCaps = D3DTEXOPCAPS_SELECTARG1 | D3DTEXOPCAPS_MODULATE | D3DTEXOPCAPS_BUMPENVMAP;
    caps.MaxTextureBlendStages = 8;
    caps.MaxSimultaneousTextures = 4;
    caps.MaxActiveLights = 8;
    caps.MaxVertexBlendMatrixIndex = 255;
    caps.MaxStreams = 16;
    caps.MaxStreamStride = 255;
    caps.VertexShaderVersion = D3DVS_VERSION(3, 0);
    caps.PixelShaderVersion = D3DPS_VERSION(3, 0);
    return caps;
}

class CapabilitiesTest : public orvo_dx::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        GetScript().caps = CapableCaps();
        std::strcpy(GetScript().identifier.Description, "Stand-in Adapter");
        GetScript().identifier.VendorId = 0x10DE;
        GetScript().identifier.DeviceId = 0x0322;
        // V8U8 is the bump format here. It is listed as a texture format but not as a render
        // target, which lets the format test tell the two lists apart.
        GetScript().textureFormats = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_V8U8};
        GetScript().renderTargetFormats = {D3DFMT_A8R8G8B8};
        GetScript().depthStencilFormats = {D3DFMT_D24S8, D3DFMT_D16};
    }

    void TearDown() override
    {
        orvo::Configuration::ShutdownSingleton();
        orvo_api::Shutdown();
        StandInFixture::TearDown();
    }

    // Starts the module and builds the configuration as the core's start does.
    const orvo::Configuration& Detect(orvo::ConfigOverride* overrides = nullptr)
    {
        orvo_api::Init();
        orvo::Configuration* config = orvo::Configuration::InitSingleton();
        // Overrides are applied after the singleton is built, so they overwrite probed values. The
        // reference returned below is to that singleton and is valid until ShutdownSingleton.
        if (overrides != nullptr) {
            config->Register(overrides);
            overrides->ApplyOverrides();
        }
        return *config;
    }
};

TEST_F(CapabilitiesTest, WritesIdentityLimitsAndFlagsFromTheAdapter)
{
    const orvo::Configuration& config = Detect();
    EXPECT_EQ(config.general.adapter_description, "Stand-in Adapter");
    EXPECT_EQ(config.general.api_maker, "Microsoft");
    EXPECT_EQ(config.general.api_version, "9.0");
    EXPECT_EQ(config.general.vendor_identifier, 0x10DEu);
    EXPECT_EQ(config.general.device_identifier, 0x0322u);

    const auto& texture = config.caps.texture;
    EXPECT_FLOAT_EQ(texture.implementation_compression_threshold, 0.9f);
    EXPECT_EQ(texture.max_width, 2048u);
    // The largest width, 2048, is 2 to the power 11.
    EXPECT_EQ(texture.max_lod, 11u);
    // The script's volume extent is 0, yet the depth must come out as at least 1.
    EXPECT_EQ(texture.max_depth, 1u);
    EXPECT_TRUE(texture.must_be_pow2);
    EXPECT_TRUE(texture.must_be_pow2_if_renderable);
    EXPECT_FALSE(texture.may_not_be_pow2_exception);
    EXPECT_FALSE(texture.must_be_square);
    EXPECT_TRUE(texture.auto_mipmap);
    EXPECT_TRUE(texture.rewritable_local_textures);

    const auto& limits = config.caps.min_max;
    // The highest blend matrix index is 255, so there are 256 matrices, and half of them, 128,
    // count for skinning.
    EXPECT_EQ(limits.max_skinning_matrices, 128u);
    EXPECT_EQ(limits.max_texture_blend_stages, 8u);
    EXPECT_EQ(limits.max_texture_stages, 4u);
    EXPECT_EQ(limits.max_active_lights, 8u);
    EXPECT_EQ(limits.max_streams, 16u);
    EXPECT_EQ(limits.max_stream_stride, 255u);

    // The script reports shader version 3.0, so the profile is capped at 2.0 and not copied. The
    // next test shows that a lower version such as 1.4 passes through.
    EXPECT_EQ(config.caps.directx.pixel_shader_version, "ps_2_0");
    EXPECT_EQ(config.caps.directx.vertex_shader_version, "vs_2_0");
    EXPECT_TRUE(config.caps.directx.pixel_shader_supported);
    EXPECT_TRUE(config.caps.directx.vertex_shader_native_support);
    EXPECT_TRUE(config.caps.directx.per_pixel_projected_textures);
    EXPECT_TRUE(config.caps.color_write_mask);
    EXPECT_TRUE(config.caps.per_stage_constant);
    EXPECT_TRUE(config.caps.scissor_test);
    EXPECT_TRUE(config.caps.transform_and_lighting);
    EXPECT_TRUE(config.caps.bump_env);
    EXPECT_FALSE(config.caps.bump_env_luminance);
    EXPECT_FALSE(config.caps.bump_dot3);
    EXPECT_TRUE(config.caps.bump);
}

TEST_F(CapabilitiesTest, ShaderVersionsAndSoftwareVertexProcessing)
{
    GetScript().caps.PixelShaderVersion = D3DPS_VERSION(1, 4);
    // Version 0.0 means no hardware vertex shaders, so the software profile vs_2_sw is chosen,
    // both in the configuration and for the probe compile.
    GetScript().caps.VertexShaderVersion = D3DVS_VERSION(0, 0);
    GetScript().caps.MaxVertexBlendMatrixIndex = 0;
    const orvo::Configuration& config = Detect();
    EXPECT_EQ(config.caps.directx.pixel_shader_version, "ps_1_4");
    EXPECT_EQ(config.caps.directx.vertex_shader_version, "vs_2_sw");
    EXPECT_FALSE(config.caps.directx.vertex_shader_native_support);
    // The script still says 8 lights; with software vertex processing the limit is lifted to the
    // largest uint32_t.
    EXPECT_EQ(config.caps.min_max.max_active_lights, 0xFFFFFFFFu);
    EXPECT_EQ(config.caps.min_max.max_streams, 16u);
    EXPECT_EQ(config.caps.min_max.max_skinning_matrices, 0u);
    EXPECT_EQ(orvo_dx::standin::GetLastCompile().profile, "vs_2_sw");
}

TEST_F(CapabilitiesTest, FormatLoopsCheckByUsageAgainstTheAdapterFormatWithoutAlpha)
{
    const orvo::Configuration& config = Detect();
    EXPECT_EQ(orvo_dx::standin::GetCheckedAdapterFormat(), D3DFMT_X8R8G8B8);
    // Starts at 1 to skip the unknown format. Formats without a Direct3D counterpart turn into
    // D3DFMT_UNKNOWN, match none of the scripted lists and must be reported as unsupported for
    // both uses.
    for (uint32_t format = 1; format < orvo::Configuration::kPixelFormatCount; ++format) {
        D3DFORMAT d3d = D3DFMT_UNKNOWN;
        orvo_api::GetD3DFormat(static_cast<gfx_tools::EnumPixelFormat>(format), d3d);
        const bool depth = format >= gfx_tools::PIXELFORMAT_D_16_LOCKABLE && format <= gfx_tools::PIXELFORMAT_DXS_24_4_4;
        const bool texture = d3d == D3DFMT_A8R8G8B8 || d3d == D3DFMT_X8R8G8B8 || d3d == D3DFMT_V8U8;
        // The usage asked for depends on the format: depth formats are matched against the
        // depth-stencil list, the others against the render target list. X8R8G8B8 is thus a
        // texture here but not a surface.
        const bool surface = depth ? (d3d == D3DFMT_D24S8 || d3d == D3DFMT_D16) : d3d == D3DFMT_A8R8G8B8;
        EXPECT_EQ(config.caps.texture.format[format], texture) << format;
        EXPECT_EQ(config.caps.back_buffer_format[format], surface) << format;
    }
}

TEST_F(CapabilitiesTest, OperationAddressAndFilterBits)
{
    const orvo::Configuration& config = Detect();
    const auto& texture = config.caps.texture;
    for (uint32_t op = 0; op < orvo::Configuration::kTextureOpCount; ++op)
        EXPECT_EQ(texture.textureOp[op], op == orvo::TEXTUREOP_SELECTARG1 || op == orvo::TEXTUREOP_MODULATE ||
                                             op == orvo::TEXTUREOP_BUMPENVMAP)
            << op;
    // Indexed by engine address mode: wrap, mirror, clamp, border, mirror once. The script sets
    // only wrap and clamp.
    const bool address[] = {true, false, true, false, false};
    for (uint32_t mode = 0; mode < 5; ++mode)
        EXPECT_EQ(texture.textureAddressMode[mode], address[mode]) << mode;
    // Indexed by engine filter type, with none at 0, point at 1 and linear at 2. None has an empty
    // capability mask, so it must come out as false, as must the mipmap filters above linear.
    const bool minFilter[] = {false, true, true, false, false, false};
    const bool magFilter[] = {false, false, true, false, false, false};
    const bool mipFilter[] = {false, true, false, false, false, false};
    for (uint32_t filter = 0; filter < 6; ++filter) {
        EXPECT_EQ(texture.textureFilterMin[filter], minFilter[filter]) << filter;
        EXPECT_EQ(texture.textureFilterMag[filter], magFilter[filter]) << filter;
        EXPECT_EQ(texture.textureFilterMip[filter], mipFilter[filter]) << filter;
    }
}

TEST_F(CapabilitiesTest, BumpMappingNeedsTwoStagesAndABumpFormat)
{
    // The operation and the V8U8 format are both present, so the single stage alone turns bump
    // mapping off.
    GetScript().caps.MaxSimultaneousTextures = 1;
    EXPECT_FALSE(Detect().caps.bump_env);
    orvo::Configuration::ShutdownSingleton();
    orvo_api::Shutdown();

    GetScript().caps.MaxSimultaneousTextures = 2;
    // Direct3D operation n has capability bit n - 1, and the shift takes the engine value as n -
    // 2. D3DTOP_BUMPENVMAPLUMINANCE is 23, so bit 22 is set.
    GetScript().caps.TextureOpCaps |= DWORD(1) << (orvo::TEXTUREOP_BUMPENVMAPLUMINANCE + 1);
    GetScript().textureFormats = {D3DFMT_X8L8V8U8};
    const orvo::Configuration& config = Detect();
    EXPECT_TRUE(config.caps.bump_env);
    EXPECT_TRUE(config.caps.bump_env_luminance);
}

TEST_F(CapabilitiesTest, ConstantProbeTellsWhereIntegersAndBooleansGo)
{
    struct Case {
        std::vector<orvo_dx::standin::CompiledConstant> constants;
        HRESULT result;
        bool integerEmulated;
        bool booleanEmulated;
    };
    // An integer constant counts as emulated when its register set is float or, as in the third
    // case, when its type is float although the register set is INT4. A failed compile, or a
    // constant missing from the table, counts as not emulated, even right after a case that set
    // both flags.
    const Case cases[] = {
        {{{"testInt", D3DXRS_INT4, D3DXPT_INT}, {"testBool", D3DXRS_BOOL, D3DXPT_BOOL}}, D3D_OK, false, false},
        {{{"testInt", D3DXRS_FLOAT4, D3DXPT_INT}, {"testBool", D3DXRS_FLOAT4, D3DXPT_BOOL}}, D3D_OK, true, true},
        {{{"testInt", D3DXRS_INT4, D3DXPT_FLOAT}}, D3D_OK, true, false},
        {{{"testInt", D3DXRS_FLOAT4, D3DXPT_INT}}, E_FAIL, false, false},
        {{}, D3D_OK, false, false},
    };
    for (const Case& probe : cases) {
        GetScript().compiledConstants = probe.constants;
        GetScript().compileShader = probe.result;
        Detect();
        EXPECT_EQ(orvo_dx::AreIntegerConstantsEmulated(), probe.integerEmulated);
        EXPECT_EQ(orvo_dx::AreBooleanConstantsEmulated(), probe.booleanEmulated);
        orvo::Configuration::ShutdownSingleton();
        orvo_api::Shutdown();
    }
    // Left over from the last pass. The length is one more than the 126 characters of the source,
    // as when the terminating zero is counted.
    const orvo_dx::standin::CompileCall& call = orvo_dx::standin::GetLastCompile();
    EXPECT_EQ(call.source.size(), 126u);
    EXPECT_EQ(call.length, 127u);
    EXPECT_EQ(call.entry, "main");
    EXPECT_EQ(call.profile, "vs_2_0");
    EXPECT_EQ(call.flags, 0u);
    EXPECT_TRUE(call.askedForConstants);
}

TEST_F(CapabilitiesTest, XmlOverridesBeatTheProbe)
{
    orvo::ConfigOverride overrides;
    overrides.SetParameter("Config_Orvo.caps.min_max.max_texture_stages", "2");
    overrides.SetParameter("Config_Orvo.caps.scissor_test", "false");
    const orvo::Configuration& config = Detect(&overrides);
    EXPECT_EQ(config.caps.min_max.max_texture_stages, 2u);
    EXPECT_FALSE(config.caps.scissor_test);
    EXPECT_EQ(config.caps.min_max.max_texture_blend_stages, 8u);
}

TEST_F(CapabilitiesTest, WithoutDirect3DOrCapsEveryKeyKeepsItsDefault)
{
    // Built before the module starts: the core's defaults.
    oxa::test::DebuggerCapture quiet;
    const orvo::Configuration defaults;

    for (int variant = 0; variant < 2; ++variant) {
        // Variant 0 has no Direct3D object at all; variant 1 has one whose capability query fails
        // with D3DERR_INVALIDCALL.
        GetScript().createDirect3D = variant != 0;
        GetScript().getDeviceCaps = variant != 0 ? D3DERR_INVALIDCALL : D3D_OK;
        // A new capture each time round, so each variant has to give its own report.
        oxa::test::DebuggerCapture capture;
        const orvo::Configuration& config = Detect();
        EXPECT_FALSE(capture.Text().empty()) << "the missing capabilities are reported";
        EXPECT_EQ(config.caps.min_max.max_texture_stages, defaults.caps.min_max.max_texture_stages);
        EXPECT_EQ(config.caps.texture.max_width, defaults.caps.texture.max_width);
        EXPECT_EQ(config.caps.texture.auto_mipmap, defaults.caps.texture.auto_mipmap);
        EXPECT_EQ(config.caps.directx.vertex_shader_version, defaults.caps.directx.vertex_shader_version);
        EXPECT_EQ(config.general.api_maker, defaults.general.api_maker);
        orvo::Configuration::ShutdownSingleton();
        orvo_api::Shutdown();
    }
}

} // namespace
