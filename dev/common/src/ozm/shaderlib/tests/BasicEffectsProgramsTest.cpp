// The Windows branch of the colour, blur and focus shaders, with a stand-in
// loader and a recorder of the compiler's program operations.

#include "BasicEffectsFixture.h"
#include "ShaderProgramRecorder.h"

#include <optional>

namespace ozm_shaderlib_test {
namespace {

// Runs the effects as on Windows with pixel shaders available, and records each program load and
// operation instead of performing it. Tests change the recorder's m_failLoads or the capability to
// reach the fallbacks.
class BasicEffectsProgramsTest : public BasicEffectsFixture {
protected:
    void SetUp() override
    {
        BasicEffectsFixture::SetUp();
        SetShaderProgramBranch(ozm_shaderlib::ShaderProgramBranch::Windows);
        // The branch alone is not enough: with this capability off, the effects fall back even on
        // the Windows branch, as two tests below show.
        Config().caps.directx.pixel_shader_supported = true;
        // Installed after the fixture's reset of the seams.
        m_installed.emplace();
    }
    // Undoes SetUp in reverse: the recorder goes first, while the fixture it was installed over is
    // still set up, and the fixture's own clean-up runs last.
    void TearDown() override
    {
        m_installed.reset();
        Config().caps.directx.pixel_shader_supported = false;
        BasicEffectsFixture::TearDown();
    }

    // Whether the pass drew the default shader's grey constant stage.
    static bool DrewDefault(const RecordedPass& pass)
    {
        // The null texture matters because the constant-colour effect's own stage also has
        // CONSTANT as argument 1, but carries the effect's texture once one is set.
        return pass.stages.size() == 1 && pass.stages[0]->GetColorArg(1) == orvo::TEXTUREARGUMENT_CONSTANT &&
               pass.stages[0]->GetTexture() == nullptr;
    }

    // Optional so that the recorder is built in SetUp and destroyed in TearDown, not with the test
    // object. Recorder() may be used only between the two, as the optional is empty otherwise.
    std::optional<ShaderProgramRecorder> m_installed;
    ShaderProgramRecorder& Recorder() { return *m_installed; }
};

// The calls of one clamped sampler with the given filters ("min mag mip").
std::vector<std::string> ClampedSampler(const std::string& begin, int min, int mag, int mip, const std::string& end)
{
    using std::to_string;
    // Gives nine entries: the opening call, the texture, three filters, three address modes and
    // the closing call. Callers compare whole vectors, so the order of these entries is part of
    // what is tested.
    return {begin,
            "DXSamplerSetTexture",
            "DXSamplerSetTextureFilterType " + to_string(orvo::TEXTURE_FILTER_MIN) + " " + to_string(min),
            "DXSamplerSetTextureFilterType " + to_string(orvo::TEXTURE_FILTER_MAG) + " " + to_string(mag),
            "DXSamplerSetTextureFilterType " + to_string(orvo::TEXTURE_FILTER_MIP) + " " + to_string(mip),
            "DXSamplerSetTextureAddressMode 0 " + to_string(orvo::TEXTUREADDRESSMODE_CLAMP),
            "DXSamplerSetTextureAddressMode 1 " + to_string(orvo::TEXTUREADDRESSMODE_CLAMP),
            "DXSamplerSetTextureAddressMode 2 " + to_string(orvo::TEXTUREADDRESSMODE_CLAMP),
            end};
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts)
{
    // Lets a test mix literal calls with ClampedSampler results. For the constant colour below, 2
    // + 9 + 1 parts make 12 expected calls.
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(BasicEffectsProgramsTest, AlphaToGreyLoadsItsAssemblyProgram)
{
    oxa::RefPtr<ozm_shaderlib::Effect_AlphaToGreyscale> effect = Make<ozm_shaderlib::Effect_AlphaToGreyscale>();
    PassesOf(*effect);
    EXPECT_EQ(Recorder().m_files, (std::vector<std::string>{"/common/shader/ps_alpha_to_grey.asm"}));
    // Stops the test before the indexing below if fewer than two calls were recorded.
    ASSERT_GE(Recorder().m_calls.size(), 2u);
    EXPECT_EQ(Recorder().m_calls[0], "ASMBegin token");
    EXPECT_EQ(Recorder().m_calls[1], "ASMSamplerBegin 0");
    EXPECT_EQ(Recorder().m_calls.back(), "ASMEnd");
    ASSERT_EQ(Recorder().m_textures.size(), 1u);
    // The recorder keeps the address of the effect's parameter, not of a texture, so this holds
    // although no texture was set.
    EXPECT_EQ(Recorder().m_textures[0], &effect->m_texture);

    // No loader, or a device without programs: the default shader.
    for (bool failLoads : {true, false}) {
        // Without this the calls of the successful compile above would still be there and the
        // emptiness check below would fail.
        Recorder().m_calls.clear();
        Recorder().m_failLoads = failLoads;
        // Each round has one obstacle only: first the load fails with the capability on, then
        // loading would work but the capability is off.
        Config().caps.directx.pixel_shader_supported = !failLoads ? false : true;
        std::vector<RecordedPass> passes = PassesOf(*effect);
        ASSERT_EQ(passes.size(), 1u);
        EXPECT_TRUE(DrewDefault(passes[0])) << failLoads;
        EXPECT_TRUE(Recorder().m_calls.empty()) << failLoads;
    }
}

TEST_F(BasicEffectsProgramsTest, ConstantColourHighLevelProgramOrFixedStage)
{
    oxa::RefPtr<ozm_shaderlib::Effect_ConstantColor> effect = Make<ozm_shaderlib::Effect_ConstantColor>();
    effect->m_value.Set(0.5f);
    PassesOf(*effect);
    EXPECT_EQ(Recorder().m_files, (std::vector<std::string>{"/common/shader/ps_const_color.hlsl@main"}));
    // The program receives the value itself, printed with six decimals, whereas the fixed stage
    // further down gets it packed into a colour.
    EXPECT_EQ(Recorder().m_calls,
              Joined({{"HLSLBegin token", "HLSLSetConstant z_value 0.500000"},
                      ClampedSampler("HLSLSamplerBegin TextureSrc", orvo::TEXTUREFILTERTYPE_POINT,
                                     orvo::TEXTUREFILTERTYPE_POINT, orvo::TEXTUREFILTERTYPE_NONE, "HLSLSamplerEnd"),
                      {"HLSLEnd"}}));

    // A failed load leads to the default shader, not to the fixed stage. The fixed stage is chosen
    // only when the capability is missing.
    Recorder().m_failLoads = true;
    EXPECT_TRUE(DrewDefault(PassesOf(*effect).at(0)));

    // Without the capability the fixed-function stage stands, no file asked.
    Config().caps.directx.pixel_shader_supported = false;
    // Clears the names asked for by the two compiles above, so that an empty list speaks for the
    // next compile alone.
    Recorder().m_files.clear();
    std::vector<RecordedPass> passes = PassesOf(*effect);
    EXPECT_TRUE(Recorder().m_files.empty());
    EXPECT_EQ(passes.at(0).vertex->GetConstantColor().GetValue(), 0x7F7F7F7Fu);
}

TEST_F(BasicEffectsProgramsTest, BlurDirectionsLoadBesideEachOtherInTheShaderFolder)
{
    oxa::RefPtr<ozm_shaderlib::EffectGaussianBlur> effect = Make<ozm_shaderlib::EffectGaussianBlur>();
    oxa::RefPtr<orvo::Texture> output = MakeTexture();
    effect->m_outputTexture.Set(output.Get());
    // Width and height differ so that the calls below show which pass got which: the horizontal
    // one 640 and the vertical one 480.
    effect->m_texWidth.Set(640.0f);
    effect->m_texHeight.Set(480.0f);
    std::vector<RecordedPass> passes = PassesOf(*effect);
    EXPECT_EQ(passes.size(), 2u);
    EXPECT_EQ(Recorder().m_files, (std::vector<std::string>{"/common/shader/ps_box_blur_u.hlsl@main",
                                                            "/common/shader/ps_box_blur_v.hlsl@main"}));
    const std::vector<std::string> sampler =
        ClampedSampler("HLSLSamplerBegin Texture0", orvo::TEXTUREFILTERTYPE_LINEAR, orvo::TEXTUREFILTERTYPE_LINEAR,
                       orvo::TEXTUREFILTERTYPE_POINT, "HLSLSamplerEnd");
    EXPECT_EQ(Recorder().m_calls, Joined({{"HLSLBegin token", "HLSLSetConstant tex_width 640.000000"},
                                          sampler,
                                          {"HLSLEnd", "HLSLBegin token", "HLSLSetConstant tex_height 480.000000"},
                                          sampler,
                                          {"HLSLEnd"}}));
    // The vertical pass samples the pooled picture the horizontal one drew.
    ASSERT_EQ(Recorder().m_textures.size(), 2u);
    EXPECT_EQ(Recorder().m_textures[0], &effect->m_inputTexture);
    // The second texture is no member of the effect, so the texture it refers to is compared with
    // the first pass's target instead of an address. This comes before the next PassesOf, which
    // drops the task behind these passes.
    EXPECT_EQ(Recorder().m_textures[1]->Get(), passes[0].render->GetRenderTarget());

    Recorder().m_failLoads = true;
    for (const RecordedPass& pass : PassesOf(*effect))
        EXPECT_TRUE(DrewDefault(pass));
}

TEST_F(BasicEffectsProgramsTest, OutOfFocusReadsSixSamplers)
{
    oxa::RefPtr<ozm_shaderlib::EffectOutFocus> effect = Make<ozm_shaderlib::EffectOutFocus>();
    effect->m_factor.Set(0.25f);
    PassesOf(*effect);
    EXPECT_EQ(Recorder().m_files, (std::vector<std::string>{"/common/shader/ps_outfocus.hlsl@main"}));
    constexpr int kNone = orvo::TEXTUREFILTERTYPE_NONE;
    constexpr int kPoint = orvo::TEXTUREFILTERTYPE_POINT;
    constexpr int kLinear = orvo::TEXTUREFILTERTYPE_LINEAR;
    EXPECT_EQ(Recorder().m_calls,
              Joined({{"HLSLBegin token", "HLSLSetConstant lerp_factor 0.250000"},
                      ClampedSampler("HLSLSamplerBegin TextureSrc", kNone, kNone, kNone, "HLSLSamplerEnd"),
                      ClampedSampler("HLSLSamplerBegin TextureBlured", kLinear, kLinear, kPoint, "HLSLSamplerEnd"),
                      ClampedSampler("HLSLSamplerBegin TextureZData", kPoint, kPoint, kPoint, "HLSLSamplerEnd"),
                      ClampedSampler("HLSLSamplerBegin TextureAlphaLookup", kPoint, kPoint, kPoint, "HLSLSamplerEnd"),
                      ClampedSampler("HLSLSamplerBegin TextureZSrc", kPoint, kPoint, kPoint, "HLSLSamplerEnd"),
                      ClampedSampler("HLSLSamplerBegin TextureZDst", kPoint, kPoint, kPoint, "HLSLSamplerEnd"),
                      {"HLSLEnd"}}));
    // The recorded DXSamplerSetTexture lines do not say which texture was set. This list ties each
    // parameter to its sampler by position, for example m_sourceDepth, the fifth, to TextureZSrc.
    const orvo::TEXREF* expected[] = {&effect->m_source,      &effect->m_blurredSource, &effect->m_depthData,
                                      &effect->m_alphaLookup, &effect->m_sourceDepth,   &effect->m_destinationDepth};
    ASSERT_EQ(Recorder().m_textures.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Recorder().m_textures[i], expected[i]) << i;
}

TEST_F(BasicEffectsProgramsTest, ThisPlatformsBranchAsksForNoHighLevelProgram)
{
    // Overrides the branch chosen in SetUp. The capability stays on and the recorder stays
    // installed, so the branch alone accounts for the empty lists at the end.
    SetShaderProgramBranch(ozm_shaderlib::ShaderProgramBranch::Mac);
    oxa::RefPtr<ozm_shaderlib::EffectOutFocus> focus = Make<ozm_shaderlib::EffectOutFocus>();
    EXPECT_TRUE(DrewDefault(PassesOf(*focus).at(0)));
    oxa::RefPtr<ozm_shaderlib::Effect_ConstantColor> constant = Make<ozm_shaderlib::Effect_ConstantColor>();
    EXPECT_EQ(PassesOf(*constant).at(0).stages.size(), 1u);
    EXPECT_TRUE(Recorder().m_files.empty());
    EXPECT_TRUE(Recorder().m_calls.empty());
}

} // namespace
} // namespace ozm_shaderlib_test
