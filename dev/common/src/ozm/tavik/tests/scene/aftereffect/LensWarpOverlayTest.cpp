/*
 * Runs the lens, telescope, warp, overlay and picture effects through whole frames and checks how
 * many quads they add and which values and textures reach the shader effects. A test takes an
 * effect from Module(), enables it, and renders with Frame(), which returns the recorded calls.
 * Quad counts are relative to a bare frame measured in SetUp. Tests that need a model build it
 * with MakeGeometry; the fixture owns it while the effects get only its address, so the order of
 * release matters.
 */
#include "ChainFixture.h"
#include <ozm_tavik_test/FunctionSlot.h>

#include <ozm_tavik/AfterEffectShaders.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/LensEffect.h>
#include <ozm_tavik/OverlayEffect.h>
#include <ozm_tavik/PictureEffect.h>
#include <ozm_tavik/PixelEffectResource.h>
#include <ozm_tavik/TelescopeEffect.h>
#include <ozm_tavik/TextureEffectResource.h>
#include <ozm_tavik/WarpEffect.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <orvo/ResourceParameterizedFactory.h>
#include <ozm_shaderlib/EffectMultiTexture.h>

#include <memory>

namespace tavik_chain_test {
namespace {

class LensWarpOverlayTest : public ChainFixture {
protected:
    void SetUp() override
    {
        ChainFixture::SetUp();
        // Measured before a test enables an effect, since EffectQuads subtracts it from later
        // frames.
        m_BareQuads = Quads(Frame(10));
    }
    void TearDown() override
    {
        // The casts to the common base give the braced list one element type, so a single loop can
        // switch off all four.
        for (tavik::AfterEffect* effect : {static_cast<tavik::AfterEffect*>(&Module().GetLensEffect()),
                                           static_cast<tavik::AfterEffect*>(&Module().GetTelescopeEffect()),
                                           static_cast<tavik::AfterEffect*>(&Module().GetWarpEffect()),
                                           static_cast<tavik::AfterEffect*>(&Module().GetOverlayEffect())})
            effect->Enable(false);
        // The lens and the warp were handed the address of the geometry, so they let go of it
        // before m_Geometry frees it.
        Module().GetLensEffect().SetLensGeometry(nullptr);
        Module().GetWarpEffect().RemoveAllGeometry();
        m_Geometry.reset();
        m_Effect.Reset();
        ChainFixture::TearDown();
    }

    // If the bare frame draws 1 quad and this one 3, the result is 2.
    int EffectQuads(const std::vector<std::string>& calls) const { return Quads(calls) - m_BareQuads; }

    // A geometry whose one task draws with a one-texture game effect, which
    // it publishes as its first pixel effect.
    tavik::GeometryResource& MakeGeometry()
    {
        // Create() returns a base pointer, hence the cast. The member keeps a reference so that
        // tests can read and change the material after the geometry is built.
        m_Effect = static_cast<ozm_shaderlib::EffectMultiTexture_1Texture*>(
            ozm_shaderlib::EffectMultiTexture_1Texture::Create());
        m_Effect->SetInstanceName("glass");
        oxa::RefPtr<orvo::RenderTask> task = orvo::RenderTask::Create(new tavik_test::EmptyPrimitive, m_Effect.Get(),
                                                                      nullptr);
        oxa::RefPtr<nevra::Node> node = nevra::Node::Create();
        nevra::GeometricInstance* instance = nevra::GeometricInstance::Create();
        nevra::GeometricInstanceLOD* lod = nevra::GeometricInstanceLOD::Create();
        // Built from the inside out: the LOD takes the task, the instance the LOD, the node the
        // instance, and the resource the node.
        lod->AddRenderTask(task.Get());
        instance->AddLOD(lod);
        node->SetObject(instance);
        m_Geometry = std::make_unique<tavik::GeometryResource>();
        m_Geometry->Set(node.Get());
        // Comes after Set, which supplies the node. The list must not be empty afterwards, as the
        // lens and warp test takes its front().
        m_Geometry->CreatePixelEffects();
        return *m_Geometry;
    }
    float GeometryAlpha() const
    {
        // No test expects -1, so a GetData that wrote nothing would show up as a failed
        // comparison.
        float alpha = -1.0f;
        m_Effect->m_material.m_alpha.GetData(alpha);
        return alpha;
    }

    int m_BareQuads = 0;
    oxa::RefPtr<ozm_shaderlib::EffectMultiTexture_1Texture> m_Effect;
    std::unique_ptr<tavik::GeometryResource> m_Geometry;
};

TEST_F(LensWarpOverlayTest, TheLensCopiesThePictureAndFadesItsCopyOut)
{
    tavik::LensEffect& lens = Module().GetLensEffect();
    int ends = 0;
    tavik_test::FunctionSlot<> slot([&] { ++ends; });
    lens.GetSignalEndOfFade().Connect(slot);
    lens.Enable(true);
    EXPECT_EQ(EffectQuads(Frame(10)), 1);

    // Fades from 1 to 0 in two seconds. Frame(100) advances 0.1 s, so each such frame takes off
    // 0.1 / 2 = 0.05: 0.95 after one frame, 0.5 after ten, 0 after twenty.
    lens.Fade(2.0f, 1.0f);
    EXPECT_TRUE(lens.IsFading());
    // The copy is drawn again over the picture while it fades.
    EXPECT_EQ(EffectQuads(Frame(100)), 2);
    EXPECT_NEAR(lens.GetFadeAlpha(), 0.95f, 1e-5f);
    for (int i = 0; i < 9; ++i)
        Frame(100);
    EXPECT_NEAR(lens.GetFadeAlpha(), 0.5f, 1e-4f);
    EXPECT_EQ(ends, 0);
    for (int i = 0; i < 10; ++i)
        Frame(100);
    EXPECT_FLOAT_EQ(lens.GetFadeAlpha(), 0.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(lens.IsFading());
    // One more frame after the end must not send the signal a second time.
    Frame(100);
    EXPECT_EQ(ends, 1);
}

TEST_F(LensWarpOverlayTest, TheLensAndTheWarpShowThePictureThroughTheirGeometry)
{
    tavik::GeometryResource& geometry = MakeGeometry();
    auto* target = static_cast<tavik::TextureEffectBaseResource*>(geometry.GetPixelEffectList().front());

    tavik::WarpEffect& warp = Module().GetWarpEffect();
    warp.Enable(true);
    // Without geometry only the cleared colour is left.
    std::vector<std::string> calls = Frame(10);
    EXPECT_EQ(EffectQuads(calls), 0);
    // A null geometry is ignored rather than stored, so the count stays at 0.
    warp.AddGeometry(nullptr);
    EXPECT_EQ(warp.GetGeometryCount(), 0u);
    warp.AddGeometry(&geometry);
    Frame(10);
    ASSERT_TRUE(Manager().Refresh());
    EXPECT_EQ(target->GetTexture(0), warp.GetBufferIn());
    EXPECT_FALSE(geometry.IsVisible());
    // Switched off before the lens gets the same geometry, so the next frame shows the work of the
    // lens alone.
    warp.Enable(false);

    tavik::LensEffect& lens = Module().GetLensEffect();
    lens.SetLensGeometry(&geometry);
    lens.Enable(true);
    // Clears the texture the warp left behind; a match further down can then only come from the
    // lens.
    target->SetTexture(0, nullptr);
    calls = Frame(10);
    EXPECT_EQ(EffectQuads(calls), 0); // the lens model instead of the copy
    ASSERT_TRUE(Manager().Refresh());
    EXPECT_EQ(target->GetTexture(0), lens.GetBufferIn());
    EXPECT_FALSE(geometry.IsVisible());
}

// A warped geometry whose context unloads first leaves the list: the next
// frame draws nothing through it.
TEST_F(LensWarpOverlayTest, AWarpedGeometryThatGoesLeavesTheWarp)
{
    tavik::WarpEffect& warp = Module().GetWarpEffect();
    warp.AddGeometry(&MakeGeometry());
    EXPECT_EQ(warp.GetGeometryCount(), 1u);
    // The warp is not told directly: destroying the resource alone has to take the entry off its
    // list.
    m_Geometry.reset();
    EXPECT_EQ(warp.GetGeometryCount(), 0u);
    warp.Enable(true);
    Frame(10); // the sanitizer build catches a touch of the freed geometry
    warp.Enable(false);
    warp.RemoveAllGeometry();
}

TEST_F(LensWarpOverlayTest, TheTelescopeTurnsThePixelAspectCorrectionOn)
{
    // Starts from off, so that the value read after the frame can only have been set by the
    // telescope.
    m_Device->SetPixelAspectRatioCorrection(false);
    tavik::TelescopeEffect& telescope = Module().GetTelescopeEffect();
    telescope.Enable(true);
    EXPECT_EQ(EffectQuads(Frame(10)), 1);
    EXPECT_TRUE(m_Device->GetPixelAspectRatioCorrection());
    telescope.ResetPointers();
}

TEST_F(LensWarpOverlayTest, TheOverlayOpacityReachesItsGeometrysEffectOnlyWhenItChanges)
{
    tavik::GeometryResource& geometry = MakeGeometry();
    tavik::OverlayEffect& overlay = Module().GetOverlayEffect();
    // Handing over the geometry is enough to write the opacity, 0.3 at this point, and the blend
    // factors into its effect; no frame is needed.
    overlay.SetOverlayGeometry(&geometry);
    EXPECT_FLOAT_EQ(GeometryAlpha(), 0.3f);
    // Source times destination plus destination times source gives twice their product: a source
    // of 0.5 leaves a picture value of 0.8 as it is, brighter ones lighten it and darker ones
    // darken it.
    EXPECT_EQ(m_Effect->m_blendSrc.Get(), static_cast<uint32_t>(orvo::OUTPUTBLENDARG_DESTCOLOR));
    EXPECT_EQ(m_Effect->m_blendDst.Get(), static_cast<uint32_t>(orvo::OUTPUTBLENDARG_SRCCOLOR));
    overlay.SetOpacity(0.5f);
    EXPECT_FLOAT_EQ(GeometryAlpha(), 0.5f);
    // Plants a value behind the overlay's back. The opacity set next equals the one the overlay
    // already has, so nothing is written and 0.7 survives; a write on every call would bring back
    // 0.5.
    m_Effect->m_material.m_alpha.Set(0.7f);
    overlay.SetOpacity(0.5f);
    EXPECT_FLOAT_EQ(GeometryAlpha(), 0.7f);

    overlay.Translate(2.0f);
    // Index 11 is row 2, column 3 of the matrix (2 * 4 + 3), the translation along the third axis.
    EXPECT_FLOAT_EQ(geometry.GetNode()->GetLocalMatrix()->m[11], 2.0f);

    overlay.Enable(true);
    // The copy, then the picture again by the destination alpha.
    EXPECT_EQ(EffectQuads(Frame(10)), 2);
}

TEST_F(LensWarpOverlayTest, ThePictureSettersActOnlyWhileEnabled)
{
    tavik::PictureEffect& picture = Module().GetPictureEffect();
    // The shader class is registered with the factory only while the effect is enabled, so this is
    // checked before, during and after.
    EXPECT_FALSE(orvo::ResourceParameterizedFactory::IsRegistered(tavik::Effect_Fade_Intensity::kClassID));
    picture.SetIntensity(0.25f);
    picture.Enable(true);
    EXPECT_TRUE(orvo::ResourceParameterizedFactory::IsRegistered(tavik::Effect_Fade_Intensity::kClassID));
    ASSERT_NE(picture.GetEffect(), nullptr);
    uint32_t emitted = 0;
    picture.GetEffect()->m_material.m_emitted.Get(emitted);
    EXPECT_EQ(emitted, 0xFFFFFFFFu); // the value given while disabled is gone

    picture.SetIntensity(0.25f);
    picture.SetFade(1.0f);
    picture.GetEffect()->m_material.m_emitted.Get(emitted);
    // 0.25 * 255 is 63.75, cut to 63 or 0x3F in each colour channel; rounding would give 0x40. The
    // low byte is alpha and stays full.
    EXPECT_EQ(emitted, 0x3F3F3FFFu);
    float fade = 0.0f;
    // The fade travels as the material's alpha, apart from the intensity in the emitted colour.
    picture.GetEffect()->m_material.m_alpha.GetData(fade);
    EXPECT_FLOAT_EQ(fade, 1.0f);
    EXPECT_EQ(EffectQuads(Frame(10)), 1);

    picture.Enable(false);
    EXPECT_FALSE(orvo::ResourceParameterizedFactory::IsRegistered(tavik::Effect_Fade_Intensity::kClassID));
}

} // namespace
} // namespace tavik_chain_test
