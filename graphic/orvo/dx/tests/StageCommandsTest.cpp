/*
 * Replays texture stage and sampler commands on a recording Direct3D device and checks which
 * states reach it. The device keeps a record per stage of what it last sent, and a command sends a
 * value just when it differs from that record. Tests therefore prepare the capabilities and the
 * record first, clear the log, run the command, and compare the log or the device's final state.
 * Values a capability does not allow are either replaced when set or left unsent.
 */
#include "CommandFixture.h"

#include <orvo_dx/CommandSampler.h>
#include <orvo_dx/platform/d3d9/Conversions.h>
#include <orvo_dx/platform/d3d9/CubeTexture.h>


#include <base/RefPtr.h>

namespace orvo_dx::test {
namespace {

using gfx_tools::PIXELFORMAT_ARGB_8888;

// Bound and PlatformOf give raw platform pointers, so a test can tell by address which texture a
// stage holds.
class StageCommandsTest : public CommandFixture {
protected:
    oxa::RefPtr<orvo_api::CommandStage> MakeStage(uint32_t stage)
    {
        return oxa::RefPtr<orvo_api::CommandStage>(orvo_api::CommandStage::Create(stage));
    }

    // The sampler drops repeated stage numbers, so {0, 1, 0} acts on stages 0 and 1 once each.
    oxa::RefPtr<CommandSamplerImp> MakeSampler(const std::vector<uint32_t>& stages)
    {
        return oxa::RefPtr<CommandSamplerImp>(CommandSamplerImp::Create(stages));
    }

    IDirect3DBaseTexture9* PlatformOf(orvo::Texture& texture) { return BodyOf(texture).GetBaseTexture(); }

    // The texture the device's record holds for a stage.
    IDirect3DBaseTexture9* Bound(DWORD stage) const { return m_device->GetBody().stages[stage].texture; }
};

TEST_F(StageCommandsTest, StageSendsItsStatesOnceAndNothingOnTheSecondReplay)
{
    // Must come before SetColorOp, which swaps an unsupported operation for another one at once.
    m_config->caps.texture.textureOp[orvo::TEXTUREOP_MODULATE] = true;
    auto stage = MakeStage(0);
    stage->SetColorOp(orvo::TEXTUREOP_MODULATE);
    stage->SetColorArg(2, orvo::TEXTUREARGUMENT_DIFFUSE);
    stage->SetColorArgComplement(2, true);
    Run(*stage);
    const auto& log = D3D().GetLog();
    // Apart from the operation and the second colour argument these are the stage's own defaults.
    // Arguments go before their operation, and colour before alpha.
    const std::vector<std::string> expected = {
        StageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE),
        StageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE | D3DTA_COMPLEMENT),
        StageState(0, D3DTSS_COLORARG0, D3DTA_CURRENT),
        StageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE),
        StageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE),
        StageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT),
        StageState(0, D3DTSS_ALPHAARG0, D3DTA_CURRENT),
        StageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1)};
    // The result argument is the device's default already: not sent.
    EXPECT_EQ(CountLog(StageState(0, D3DTSS_RESULTARG, D3DTA_CURRENT)), 0u);
    // Guards the iterator range on the next line. The log may be longer, as just its beginning is
    // compared.
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + static_cast<long>(expected.size())), expected);
    D3D().ClearLog();
    // The record now holds every value of this stage, so nothing differs and nothing is sent.
    Run(*stage);
    EXPECT_TRUE(D3D().GetLog().empty());
}

TEST_F(StageCommandsTest, SamplerWithoutStagesDoesNothing)
{
    auto sampler = MakeSampler({});
    Run(*sampler);
    // The log is not cleared in this test, so creating the sampler must leave it empty as well.
    EXPECT_TRUE(D3D().GetLog().empty());
}

TEST_F(StageCommandsTest, CubeTextureIsBoundInsteadOfThe2DTexture)
{
    oxa::RefPtr<orvo::Texture> flat = Make(PIXELFORMAT_ARGB_8888, 4, 4, 0);
    oxa::RefPtr<orvo::CubeTexture> cube(orvo::CubeTexture::Create(PIXELFORMAT_ARGB_8888, 4));
    auto sampler = MakeSampler({0, 1, 0});
    EXPECT_EQ(sampler->GetStages(), (std::vector<uint32_t>{0, 1}));
    sampler->SetTexture(flat.Get());
    sampler->SetCubeTexture(cube.Get());
    D3D().ClearLog();
    Run(*sampler);
    // The cast holds because the platform class is what Create returns for a cube texture.
    IDirect3DBaseTexture9* const expected = static_cast<orvo_api::CubeTexture&>(*cube).GetCubeTexture();
    EXPECT_EQ(Bound(0), expected);
    EXPECT_EQ(Bound(1), expected);
    // One call per stage: the flat texture is not bound first and then replaced.
    EXPECT_EQ(Calls("SetTexture(").size(), 2u);
}

// A sampler left without any texture must not reach through the missing
// one: it unbinds whatever an earlier draw left on its stage.
TEST_F(StageCommandsTest, SamplerWithoutTextureBindsNone)
{
    oxa::RefPtr<orvo::Texture> flat = Make(PIXELFORMAT_ARGB_8888, 4, 4, 0);
    auto textured = MakeSampler({0});
    textured->SetTexture(flat.Get());
    // Leaves a texture in the record of stage 0. Without it the record would already say none, and
    // the bare sampler would have no change to send.
    Run(*textured);
    EXPECT_EQ(Bound(0), PlatformOf(*flat));
    D3D().ClearLog();
    auto bare = MakeSampler({0});
    Run(*bare);
    EXPECT_EQ(Calls("SetTexture("), std::vector<std::string>{"SetTexture(0, null)"});
    EXPECT_EQ(Bound(0), nullptr);
}

TEST_F(StageCommandsTest, BumpAndLuminanceAreWrittenOnlyWithTheirCapabilities)
{
    // Capability pair and the number of state writes it should lead to. Luminance without bump
    // writes nothing, so the second capability counts only together with the first.
    struct Case {
        bool bump;
        bool luminance;
        size_t matrixWrites;
        size_t luminanceWrites;
    };
    for (const Case& c : {Case{false, false, 0, 0}, Case{false, true, 0, 0}, Case{true, false, 3, 0},
                          Case{true, true, 3, 2}}) {
        m_config->caps.bump = c.bump;
        m_config->caps.bump_env_luminance = c.luminance;
        auto sampler = MakeSampler({1});
        // Against the identity matrix in the record three elements differ: 0.5 for 1, 0.25 for 0
        // and 2 for 1. That gives the three matrix writes expected below.
        sampler->SetBumpEnvMat(oxa::Matrix22(0.5f, 0.0f, 0.25f, 2.0f)); // m01 keeps the cached 0
        sampler->SetBumpLuminanceScale(2.0f);
        sampler->SetBumpLuminanceOffset(0.5f);
        // The device's record starts from its defaults for every case.
        for (auto& cache : m_device->GetBody().stages) {
            // The cases share one device. Without this the last case would find the matrix left by
            // the one before it and send none of its elements.
            std::fill(std::begin(cache.bumpMatrix), std::end(cache.bumpMatrix), 0.0f);
            cache.bumpMatrix[0] = cache.bumpMatrix[3] = 1.0f;
            cache.bumpLuminanceScale = cache.bumpLuminanceOffset = 0.0f;
        }
        D3D().ClearLog();
        Run(*sampler);
        size_t matrix = 0;
        size_t luminance = 0;
        // Calling rfind with position 0 tests for a prefix, and each match adds 1 to the count.
        // The comma after the state number keeps a number from matching a longer one that begins
        // with it.
        for (const std::string& call : Calls("SetTextureStageState(1, ")) {
            for (const auto type : {D3DTSS_BUMPENVMAT00, D3DTSS_BUMPENVMAT01, D3DTSS_BUMPENVMAT10, D3DTSS_BUMPENVMAT11})
                matrix += call.rfind("SetTextureStageState(1, " + std::to_string(type) + ",", 0) == 0;
            for (const auto type : {D3DTSS_BUMPENVLSCALE, D3DTSS_BUMPENVLOFFSET})
                luminance += call.rfind("SetTextureStageState(1, " + std::to_string(type) + ",", 0) == 0;
        }
        EXPECT_EQ(matrix, c.matrixWrites) << c.bump << c.luminance;
        EXPECT_EQ(luminance, c.luminanceWrites) << c.bump << c.luminance;
    }
    // 2.0f has the IEEE bit pattern 0x40000000, and the state takes that pattern as an integer.
    EXPECT_EQ(D3D().GetStageState(1, D3DTSS_BUMPENVMAT11), 0x40000000u) << "floats go by their bits";
}

TEST_F(StageCommandsTest, ExplicitIndexIsUndoneOnceByTheNextSamplerButNeverByAStage)
{
    // A first sampler without an explicit index settles the device's flag.
    Run(*MakeSampler({0}));
    auto explicitIndex = MakeSampler({0});
    explicitIndex->SetTexCoordIndex(1);
    // Works on stage 1 alone, so any write to stage 0 during its replay can come only from the
    // restoring step.
    auto sphere = MakeSampler({1});
    sphere->SetTexCoordMode(orvo::TEXCOORDMODE_SPHEREMAP);
    D3D().ClearLog();

    Run(*explicitIndex);
    EXPECT_EQ(D3D().GetStageState(0, D3DTSS_TEXCOORDINDEX), 1u);
    auto stage = MakeStage(1);
    Run(*stage);
    EXPECT_EQ(D3D().GetStageState(0, D3DTSS_TEXCOORDINDEX), 1u) << "a stage restores nothing";

    D3D().ClearLog();
    Run(*sphere);
    // The index and the generation mode share one state, the index in the low word and the mode in
    // the high word. Stage 0 therefore gets its own index 0 back along with the mode of the
    // sampler that restores it.
    EXPECT_EQ(D3D().GetStageState(0, D3DTSS_TEXCOORDINDEX), 0u | D3DTSS_TCI_SPHEREMAP);
    EXPECT_EQ(D3D().GetStageState(1, D3DTSS_TEXCOORDINDEX), 1u | D3DTSS_TCI_SPHEREMAP);
    EXPECT_FALSE(m_device->GetBody().texCoordIndicesRemapped);
    // With the remapped flag down, a further replay leaves stage 0 alone.
    D3D().ClearLog();
    Run(*sphere);
    EXPECT_TRUE(Calls("SetTextureStageState(0, ").empty()) << "restored once";
}

TEST_F(StageCommandsTest, LastStageDisablesTheNextStageAndClearsThePixelShader)
{
    m_config->caps.texture.textureOp[orvo::TEXTUREOP_MODULATE] = true;
    auto upper = MakeStage(1);
    // Stage 1 starts out disabled in Direct3D. It has to be made active first, or disabling it
    // would change nothing and no call would be logged.
    upper->SetColorOp(orvo::TEXTUREOP_MODULATE);
    Run(*upper);
    auto shader = new IDirect3DPixelShader9;
    // Writing straight to the record makes the device believe a shader is set without logging a
    // call. The test keeps its own reference until the Release at the end, so the pointer can be
    // put back for the second half.
    m_device->GetBody().pixelShader = shader;
    auto last = MakeStage(0);
    last->SetLastStage(true);
    D3D().ClearLog();
    Run(*last);
    EXPECT_EQ(CountLog(StageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE)), 1u);
    EXPECT_EQ(CountLog(StageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE)), 1u);
    EXPECT_EQ(CountLog("SetPixelShader(null)"), 1u);
    EXPECT_EQ(m_device->GetBody().pixelShader, nullptr);

    // At the highest stage nothing further is disabled, the shader still goes.
    m_device->GetBody().pixelShader = shader;
    upper->SetLastStage(true);
    D3D().ClearLog();
    Run(*upper);
    EXPECT_TRUE(Calls("SetTextureStageState(2").empty());
    EXPECT_EQ(CountLog("SetPixelShader(null)"), 1u);
    shader->Release();
}

TEST_F(StageCommandsTest, StageConstantNeedsItsCapabilityAndFollowsItsSource)
{
    for (const bool capable : {false, true}) {
        m_config->caps.per_stage_constant = capable;
        oxa::ColorPacked source(0x10, 0x20, 0x30, 0x40);
        auto stage = MakeStage(0);
        // The stage is given an address, so source has to live until the stage has run.
        stage->SetConstantColorPtr(&source);
        // A zero in the record differs from the converted colour, so a capable device has
        // something to send in each round.
        m_device->GetBody().stages[0].constant = 0;
        D3D().ClearLog();
        Run(*stage);
        D3DCOLOR expected = 0;
        orvo_api::ConvertColorPacked(source, expected);
        EXPECT_EQ(CountLog(StageState(0, D3DTSS_CONSTANT, expected)), capable ? 1u : 0u);
        // 32 is the number of D3DTSS_CONSTANT; without the capability that state must not be
        // written with any value.
        EXPECT_TRUE(capable || Calls("SetTextureStageState(0, 32").empty());
    }
}

TEST_F(StageCommandsTest, UnsupportedModesAndFiltersFallBackToTheFirstSupported)
{
    auto& caps = m_config->caps.texture;
    std::fill(std::begin(caps.textureAddressMode), std::end(caps.textureAddressMode), false);
    caps.textureAddressMode[orvo::TEXTUREADDRESSMODE_CLAMP] = true;
    std::fill(std::begin(caps.textureFilterMag), std::end(caps.textureFilterMag), false);
    caps.textureFilterMag[orvo::TEXTUREFILTERTYPE_POINT] = true;
    caps.textureFilterMag[orvo::TEXTUREFILTERTYPE_ANISOTROPIC] = true;
    caps.textureOp[orvo::TEXTUREOP_MODULATE] = false;
    auto stage = MakeStage(0);
    stage->SetTextureAddressMode(orvo::TEXTURE_ADDRESS_U, orvo::TEXTUREADDRESSMODE_MIRROR);
    // Linear is not available here, while point and anisotropic are; the search from the start of
    // the list meets point first.
    stage->SetTextureFilterType(orvo::TEXTURE_FILTER_MAG, orvo::TEXTUREFILTERTYPE_LINEAR);
    stage->SetColorOp(orvo::TEXTUREOP_MODULATE);
    // The substitutes can be read back before any replay, so a caller sees the value that will
    // really be used.
    EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_U), orvo::TEXTUREADDRESSMODE_CLAMP);
    EXPECT_EQ(stage->GetTextureFilterType(orvo::TEXTURE_FILTER_MAG), orvo::TEXTUREFILTERTYPE_POINT);
    EXPECT_EQ(stage->GetColorOp(), orvo::TEXTUREOP_SELECTARG1);
    std::fill(std::begin(caps.textureAddressMode), std::end(caps.textureAddressMode), false);
    stage->SetTextureAddressMode(orvo::TEXTURE_ADDRESS_V, orvo::TEXTUREADDRESSMODE_WRAP);
    // With no mode supported the search runs out and ends on the last value of the enumeration.
    EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_V), orvo::TEXTUREADDRESSMODE::kValueCount - 1);
    Run(*stage);
    // Mode U was settled while clamp was still supported, and taking the support away later does
    // not alter it.
    EXPECT_EQ(D3D().GetSamplerState(0, D3DSAMP_ADDRESSU), static_cast<DWORD>(D3DTADDRESS_CLAMP));
}

} // namespace
} // namespace orvo_dx::test
