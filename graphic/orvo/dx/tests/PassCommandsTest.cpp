/*
 * Replays vertex and render commands and checks what they send to the device. A vertex command
 * sets texture matrices, skinning matrices, material and texture factor; a render command sets
 * blending, target, viewport and clear, then draws its primitive and ends the light pass. Both
 * compare with state left on the device by earlier commands, so the order of the Run calls is part
 * of each case. LoggingPrimitive records the state at the moment of the draw, because much of it
 * is put back before Run returns.
 */
#include "CommandFixture.h"
#include "../../tests/command/ClearColorCases.h"

#include <orvo_dx/CommandSampler.h>
#include <orvo_dx/platform/d3d9/Conversions.h>

#include <base/RefPtr.h>

namespace orvo_dx::test {
namespace {

using gfx_tools::PIXELFORMAT_ARGB_8888;

class PassCommandsTest : public CommandFixture {
protected:
    static oxa::RefPtr<orvo_api::CommandVertexShader> MakeVertex()
    {
        return oxa::RefPtr<orvo_api::CommandVertexShader>(orvo_api::CommandVertexShader::Create());
    }

    static oxa::RefPtr<orvo_api::CommandRender> MakeRender()
    {
        return oxa::RefPtr<orvo_api::CommandRender>(orvo_api::CommandRender::Create());
    }

    static oxa::Matrix44 Translation(float x, float y, float z)
    {
        // The translation sits in the last column here, while Direct3D reads it from the last row.
        // That is why the checks look for x in m[3][0] of the device's matrix.
        return oxa::Matrix44(1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1);
    }
};

TEST_F(PassCommandsTest, TextureMatricesAreSentForTheirStagesAndResetToIdentityOnce)
{
    auto with = MakeVertex();
    with->SetTexCoordMatrix(Translation(0.5f, 0.25f, 0.0f), 1);
    auto without = MakeVertex();
    Run(*with);
    EXPECT_EQ(CountLog(Transform(D3DTS_TEXTURE0 + 1)), 1u);
    EXPECT_EQ(CountLog(Transform(D3DTS_TEXTURE0)), 0u);
    EXPECT_EQ(orvo_api::GetTexCoordMatrixStages(), 2u);
    EXPECT_EQ(D3D().GetTransform(static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + 1)).m[3][0], 0.5f);
    D3D().ClearLog();
    // The first run finds the matrix left on stage 1 and resets it. The second must find nothing
    // left to reset.
    Run(*without);
    Run(*without);
    EXPECT_EQ(CountLog(Transform(D3DTS_TEXTURE0 + 1)), 1u) << "reset once";
    EXPECT_EQ(D3D().GetTransform(static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + 1)).m[3][0], 0.0f);
    EXPECT_EQ(orvo_api::GetTexCoordMatrixStages(), 0u);
}

TEST_F(PassCommandsTest, TextureMatrixFollowsTheCoordinateCountOfItsStage)
{
    struct Case {
        orvo::_TEXCOORDTYPE type;
        int row; // where the platform reads the x translation
        int column;
    };
    // Direct3D fills the component after the last given coordinate with 1, so the translation must
    // sit in the row that component multiplies. With two coordinates (u, v, 1) gives u + 0.75 from
    // row 2; in row 3 the shift would be lost.
    for (const Case& c : {Case{orvo::TEXCOORDTYPE_COUNT1, 1, 0}, Case{orvo::TEXCOORDTYPE_COUNT2, 2, 0},
                          Case{orvo::TEXCOORDTYPE_COUNT3, 3, 0}}) {
        oxa::RefPtr<CommandSamplerImp> sampler(CommandSamplerImp::Create(std::vector<uint32_t>{0}));
        sampler->SetTexCoordType(c.type);
        auto vertex = MakeVertex();
        // The sampler carries the coordinate type, so the vertex command must know it to pick the
        // row for stage 0.
        vertex->RegisterStage(sampler.Get());
        vertex->SetTexCoordMatrix(Translation(0.75f, 0.0f, 0.0f), 0);
        Run(*vertex);
        EXPECT_EQ(D3D().GetTransform(D3DTS_TEXTURE0).m[c.row][c.column], 0.75f) << c.type;
    }
}

TEST_F(PassCommandsTest, SkinningPaletteGrowsBeforeMatricesAreCopiedAndClonesStartZeroed)
{
    auto vertex = MakeVertex();
    vertex->SetSkinningPaletteSize(2);
    const oxa::Matrix44 bones[4] = {Translation(1, 0, 0), Translation(2, 0, 0), Translation(3, 0, 0),
                                    Translation(4, 0, 0)};
    // The task's bone count grew since the palette was sized.
    vertex->SetSkinningMatrices(bones, 4);
    ASSERT_EQ(vertex->GetSkinningPaletteSize(), 4u);
    Run(*vertex);
    EXPECT_TRUE(m_device->GetBody().vertexBlendingActive);
    for (DWORD bone = 0; bone < 4; ++bone)
        EXPECT_EQ(D3D().GetTransform(D3DTS_WORLDMATRIX(bone)).m[3][0], static_cast<float>(bone + 1));

    oxa::RefPtr<orvo::CommandImp> clone(vertex->Clone(orvo::EnumCloneType{}));
    const auto& copy = static_cast<const orvo_api::CommandVertexShader&>(*clone);
    ASSERT_EQ(copy.GetSkinningPaletteSize(), 4u);
    // The clone takes over the palette's size but not its matrices: bone 3 has x = 4 in the source
    // and 0 here until matrices are set.
    EXPECT_EQ(copy.GetSkinningMatrix(3).m[3], 0.0f);

    // A command without a palette must clear the device's blending flag, or later primitives would
    // be drawn as skinned.
    Run(*MakeVertex());
    EXPECT_FALSE(m_device->GetBody().vertexBlendingActive);
}

TEST_F(PassCommandsTest, MaterialAndTextureFactorAreSentWhenUsed)
{
    auto plain = MakeVertex();
    Run(*plain);
    EXPECT_EQ(CountLog("SetMaterial"), 0u);
    EXPECT_EQ(Calls("SetRenderState(60").size(), 0u);
    // No shader is bound at this point, so there is none to remove and no call is made.
    EXPECT_EQ(CountLog("SetVertexShader(null)"), 0u);

    oxa::Color glow(0.25f, 0.5f, 0.75f, 1.0f);
    oxa::ColorPacked factor(0x11, 0x22, 0x33, 0x44);
    auto lit = MakeVertex();
    lit->SetMaterialAmbientColor(oxa::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // The command keeps the address and not the colour, so glow has to outlive the replays. The
    // same goes for factor below.
    lit->SetMaterialEmittedPtr(&glow);
    lit->SetMaterialSpecularExponent(8.0f);
    lit->SetMaterialUsed();
    lit->SetConstantColorPtr(&factor);
    auto shader = new IDirect3DVertexShader9;
    // Placed in the device's record by hand, so that the command finds a shader to remove before
    // it uses the fixed pipeline.
    m_device->GetBody().vertexShader = shader;
    D3D().ClearLog();
    Run(*lit);
    EXPECT_EQ(D3D().GetLog().front(), "SetVertexShader(null)");
    EXPECT_EQ(D3D().GetMaterial().Emissive.b, 0.75f);
    EXPECT_EQ(D3D().GetMaterial().Ambient.r, 0.5f);
    EXPECT_EQ(D3D().GetMaterial().Power, 8.0f);
    D3DCOLOR expected = 0;
    orvo_api::ConvertColorPacked(factor, expected);
    // State 60 is the texture factor. The comparison covers order as well: the fixed value goes
    // first and the converted colour last, so the colour is what stays in effect.
    EXPECT_EQ(Calls("SetRenderState(60"),
              (std::vector<std::string>{RenderState(D3DRS_TEXTUREFACTOR, 0xCDCDCDCDu), RenderState(D3DRS_TEXTUREFACTOR, expected)}));
    glow.b = 0.125f;
    D3D().ClearLog();
    Run(*lit);
    EXPECT_EQ(D3D().GetMaterial().Emissive.b, 0.125f) << "the source is read at every replay";
    EXPECT_EQ(Calls("SetRenderState(60").size(), 2u) << "the factor goes twice every replay";
    // The reference from new is held by no RefPtr, so the test gives it back itself.
    shader->Release();
}

TEST_F(PassCommandsTest, BlendingGoesThroughTheDeviceCache)
{
    auto render = MakeRender();
    render->SetOutputBlendSrc(orvo::OUTPUTBLENDARG_ONE);
    render->SetOutputBlendDst(orvo::OUTPUTBLENDARG_ZERO);
    // Source times one plus target times zero simply overwrites, so it does not count as blending.
    EXPECT_FALSE(render->IsBlending());
    Run(*render);
    EXPECT_EQ(CountLog(RenderState(D3DRS_ALPHABLENDENABLE, FALSE)), 1u);
    EXPECT_EQ(CountLog(RenderState(D3DRS_SRCBLEND, D3DBLEND_ONE)), 1u);
    EXPECT_EQ(CountLog(RenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO)), 1u);
    // State 171 is the blend operation.
    EXPECT_EQ(Calls("SetRenderState(171").size(), 0u) << "the operation is the device's already";
    D3D().ClearLog();
    Run(*render);
    EXPECT_TRUE(Calls("SetRenderState").empty());
    // The maximum depends on what the target already holds, whatever the two factors are, so this
    // does count as blending.
    render->SetOutputBlendOp(orvo::OUTPUTBLENDOP_MAX);
    EXPECT_TRUE(render->IsBlending());
}

TEST_F(PassCommandsTest, PassIntoATextureFitsItsViewportClearsAndRestoresTheTarget)
{
    oxa::RefPtr<orvo::Texture> target = Make(PIXELFORMAT_ARGB_8888, 16, 16, orvo::ACCESS_RENDER_TARGET);
    oxa::RefPtr<LoggingPrimitive> primitive(new LoggingPrimitive(D3D()));
    // Differs from the texture's full 16 by 16, so the checks can tell a fitted viewport from one
    // left alone, and a restored one from a reset one.
    const D3DVIEWPORT9 partial{2, 2, 10, 6, 0.0f, 1.0f};
    D3D().SetViewport(&partial);
    IDirect3DSurface9* const backBuffer = D3D().GetBoundRenderTarget();
    auto render = MakeRender();
    render->SetRenderTarget(target.Get());
    render->SetPrimitive(primitive.Get());
    render->SetQuad(true);
    render->SetFirstInRun(true);
    render->SetClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    D3D().ClearLog();
    Run(*render);
    ASSERT_EQ(primitive->m_draws, 1);
    EXPECT_TRUE(primitive->m_lastSetStreams);
    EXPECT_FALSE(primitive->m_lastRestoreStates);
    EXPECT_EQ(primitive->m_targetAtDraw, BodyOf(*target).texture->GetLevel(0));
    EXPECT_EQ(primitive->m_viewportAtDraw.Width, 16u);
    EXPECT_EQ(primitive->m_viewportAtDraw.Height, 16u);
    // Flag 1 clears the colour target alone. Red at full alpha packs to 0xFFFF0000 in ARGB order.
    EXPECT_EQ(CountLog("Clear(0x00000001, 0xFFFF0000, 1.000000, 0)"), 1u);
    EXPECT_EQ(D3D().GetBoundRenderTarget(), backBuffer);
    // Direct3D 9 resets the viewport to the whole surface when a target is set, so putting back
    // the target is not enough: the old viewport has to follow it.
    EXPECT_EQ(D3D().GetViewport().X, 2u);
    EXPECT_EQ(D3D().GetViewport().Width, 10u);
}

TEST_F(PassCommandsTest, AClearColourBeyondItsRangeIsHeldToIt)
{
    auto render = MakeRender();
    orvo_test::ExpectClearColoursHeldToTheRange(*render);
}

TEST_F(PassCommandsTest, QuadOnPartOfTheBackBufferMapsThroughTheFirstTextureTransform)
{
    oxa::RefPtr<LoggingPrimitive> primitive(new LoggingPrimitive(D3D()));
    auto render = MakeRender();
    render->SetPrimitive(primitive.Get());
    render->SetQuad(true);

    const D3DVIEWPORT9 whole{0, 0, 32, 16, 0.0f, 1.0f};
    D3D().SetViewport(&whole);
    D3D().ClearLog();
    Run(*render);
    // The quad covers the whole 32 by 16 back buffer, so its coordinates already fit and no
    // transform is sent.
    EXPECT_EQ(CountLog(Transform(D3DTS_TEXTURE0)), 0u);

    const D3DVIEWPORT9 half{16, 0, 16, 8, 0.0f, 1.0f};
    D3D().SetViewport(&half);
    D3D().ClearLog();
    Run(*render);
    EXPECT_EQ(CountLog(Transform(D3DTS_TEXTURE0)), 2u) << "set, then restored";
    // The viewport is 16 of 32 wide and 8 of 16 high, so both scales are 0.5. It starts at x = 16,
    // which gives an offset of 16 / 32 = 0.5, and at y = 0, which gives 0. The offsets sit in row
    // 2 because the coordinates are two-dimensional.
    EXPECT_EQ(primitive->m_textureTransformAtDraw.m[0][0], 0.5f);
    EXPECT_EQ(primitive->m_textureTransformAtDraw.m[1][1], 0.5f);
    EXPECT_EQ(primitive->m_textureTransformAtDraw.m[2][0], 0.5f);
    EXPECT_EQ(primitive->m_textureTransformAtDraw.m[2][1], 0.0f);
    EXPECT_EQ(D3D().GetTransform(D3DTS_TEXTURE0).m[0][0], 1.0f) << "the kept transform is back";
}

TEST_F(PassCommandsTest, RenderPassEndsTheLightPass)
{
    oxa::RefPtr<orvo_api::CommandLight> light(orvo_api::CommandLight::Create(orvo_api::CommandLight::LIGHT_POINT));
    auto render = MakeRender();
    Run(*light);
    // This closes the draw that used the light. The command has no primitive, yet it must still
    // end the light pass.
    Run(*render);
    D3D().ClearLog();
    Run(*render); // a draw without the light
    EXPECT_EQ(Calls("LightEnable").size(), 1u);
    EXPECT_EQ(Calls("LightEnable").front().find("FALSE") != std::string::npos, true);
}

} // namespace
} // namespace orvo_dx::test
