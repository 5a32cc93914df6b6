/*
 * Checks a screen overlay from creation through edits, effect changes, attachment to a scene and
 * loading. An overlay begins with an untextured effect; setting a texture, a mask or a video swaps
 * that effect for one of another class, and the tests follow the swap on the overlay and on the
 * render task that draws it. The fixture supplies a fresh overlay and two textures, and its
 * helpers read the corners, coordinates and effect parameters back. The loading tests make
 * overlays through ResourceLoader instead, from serialized bytes and from description text.
 */
#include "../geometry/GeometryFixture.h"

#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/Video.h>

#include <ozm_shaderlib/EffectMultiTexture.h>

#include <nevra/GeometricInstanceLOD.h>

#include <orvo/DefaultResources.h>
#include <orvo/SpriteList.h>
#include <orvo/Texture.h>

#include <memory>
#include <vector>

namespace tavik_geometry_test {
namespace {

using tavik::GraphicOverlay;
using tavik_test::Format;
using Masked = ozm_shaderlib::EffectMultiTexture_2Texture;
using Plain = orvo_shader::Effect_0Tex;
using Textured = orvo_shader::Effect_1Tex_Modulate;

// Colours as the effects pack them.
const uint32_t kOpaqueBlack = oxa::ColorPacked(0.0f, 0.0f, 0.0f, 1.0f).GetValue();
const uint32_t kOpaqueRed = oxa::ColorPacked(1.0f, 0.0f, 0.0f, 1.0f).GetValue();
const uint32_t kOpaqueWhite = oxa::ColorPacked(1.0f, 1.0f, 1.0f, 1.0f).GetValue();

float Value(const orvo::F32& value)
{
    float read = 0.0f;
    value.GetData(read);
    return read;
}

uint32_t Packed(const orvo::COLOR_U32& color)
{
    uint32_t packed = 0;
    color.Get(packed);
    return packed;
}

class GraphicOverlayTest : public GeometryFixture {
protected:
    void SetUp() override
    {
        GeometryFixture::SetUp();
        m_Overlay.reset(GraphicOverlay::Create(oxa::Vector2(10.0f, 20.0f), oxa::Vector2(110.0f, 70.0f)));
        m_Picture = NewTexture();
        m_Mask = NewTexture();
    }
    void TearDown() override
    {
        // The overlay goes before the fixture lets go of its textures. The masked effect's
        // parameter list is static, so without the clearing below it would carry over into the
        // next test.
        m_Overlay.reset();
        m_Picture.Reset();
        m_Mask.Reset();
        Masked::ms_parameterList.ClearParameterList();
        GeometryFixture::TearDown();
    }

    static oxa::RefPtr<orvo::Texture> NewTexture()
    {
        return oxa::RefPtr<orvo::Texture>(
            orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 2, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    }
    static orvo::RenderTask* TaskOf(GraphicOverlay& overlay)
    {
        // The zero indices are enough because an overlay has one level of detail with one render
        // task, which the creation test asserts.
        return overlay.GetNode()->GetObject()->GetGeometricInstance()->GetLOD(0)->GetRenderTask(0);
    }
    static std::vector<oxa::Vector3> Corners(GraphicOverlay& overlay)
    {
        const oxa::Vector3* corners = overlay.GetPositions()->GetArray();
        return {corners[0], corners[1]};
    }
    static std::vector<oxa::Vector2> TexCoords(GraphicOverlay& overlay)
    {
        const oxa::Vector2* coordinates = overlay.GetTexCoords()->GetArray();
        return {coordinates[0], coordinates[1]};
    }
    // A look the conversions must carry over.
    void GiveALook()
    {
        // These values differ from those of a new overlay (alpha 1, white, source alpha blending),
        // so a conversion that fell back to the defaults would show. The blend operation is not
        // touched and stays at ADD.
        m_Overlay->SetBlendAlpha(0.5f);
        m_Overlay->SetBlendColor(1.0f, 0.0f, 0.0f);
        m_Overlay->SetBlendMode(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ONE);
    }
    // A template, because the three effect classes are read through the same member names. The
    // overlay's colour sits in the emitted term; the other terms stay black.
    template <class E>
    static void ExpectTheLook(const E& effect)
    {
        EXPECT_FLOAT_EQ(Value(effect.m_material.m_alpha), 0.5f);
        EXPECT_EQ(Packed(effect.m_material.m_emitted), kOpaqueRed);
        EXPECT_EQ(Packed(effect.m_material.m_ambient), kOpaqueBlack);
        EXPECT_EQ(Packed(effect.m_material.m_diffuse), kOpaqueBlack);
        EXPECT_EQ(Packed(effect.m_material.m_specular), kOpaqueBlack);
        EXPECT_FLOAT_EQ(Value(effect.m_material.m_specularExponent), 1.0f);
        EXPECT_EQ(effect.m_blendSrc.Get(), orvo::OUTPUTBLENDARG_ONE);
        EXPECT_EQ(effect.m_blendOp.Get(), orvo::OUTPUTBLENDOP_ADD);
        EXPECT_EQ(effect.m_blendDst.Get(), orvo::OUTPUTBLENDARG_ONE);
    }

    std::unique_ptr<GraphicOverlay> m_Overlay;
    oxa::RefPtr<orvo::Texture> m_Picture;
    oxa::RefPtr<orvo::Texture> m_Mask;
};

// Pins the state that the later tests start from: corners at z 0, the whole texture range, one
// render task, and an opaque white effect that blends by source alpha.
TEST_F(GraphicOverlayTest, CreateBuildsAHiddenSpriteDrawnWithAPlainEffect)
{
    const float* region = m_Overlay->GetRegion();
    EXPECT_EQ(std::vector<float>(region, region + 4), (std::vector<float>{10.0f, 20.0f, 110.0f, 70.0f}));
    EXPECT_EQ(Corners(*m_Overlay),
              (std::vector<oxa::Vector3>{oxa::Vector3(10.0f, 20.0f, 0.0f), oxa::Vector3(110.0f, 70.0f, 0.0f)}));
    EXPECT_EQ(TexCoords(*m_Overlay), (std::vector<oxa::Vector2>{oxa::Vector2(0.0f, 0.0f), oxa::Vector2(1.0f, 1.0f)}));

    nevra::GeometricInstance* instance = m_Overlay->GetNode()->GetObject()->GetGeometricInstance();
    ASSERT_EQ(instance->GetNumberOfLOD(), 1u);
    ASSERT_EQ(instance->GetLOD(0)->GetNumberOfRenderTask(), 1u);
    EXPECT_FALSE(instance->GetIsVisible());
    EXPECT_FALSE(m_Overlay->IsVisible());
    EXPECT_EQ(m_Overlay->GetLayerNodeType(), tavik::Node::LayerNodeType(8));

    orvo::RenderTask* task = TaskOf(*m_Overlay);
    auto* sprite = dynamic_cast<orvo::SpriteList2D*>(task->GetPrimitive());
    ASSERT_NE(sprite, nullptr);
    // The sprite must draw from the very arrays that the overlay hands out, not from copies;
    // otherwise edits of the region or the coordinates would not reach what is drawn.
    EXPECT_EQ(sprite->GetArrayVertexPos(), m_Overlay->GetPositions());
    EXPECT_EQ(sprite->GetArrayVertexTexCoordById(0), m_Overlay->GetTexCoords());

    ASSERT_EQ(task->GetEffect(), m_Overlay->GetEffect());
    ASSERT_EQ(task->GetEffect()->GetClassID(), Plain::kClassID);
    const auto& effect = static_cast<const Plain&>(*task->GetEffect());
    EXPECT_FLOAT_EQ(Value(effect.m_material.m_specularExponent), 1.0f);
    EXPECT_EQ(Packed(effect.m_material.m_emitted), kOpaqueWhite);
    EXPECT_EQ(Packed(effect.m_material.m_ambient), kOpaqueBlack);
    EXPECT_EQ(Packed(effect.m_material.m_diffuse), kOpaqueBlack);
    EXPECT_EQ(Packed(effect.m_material.m_specular), kOpaqueBlack);
    EXPECT_EQ(effect.m_blendSrc.Get(), orvo::OUTPUTBLENDARG_SRCALPHA);
    EXPECT_EQ(effect.m_blendOp.Get(), orvo::OUTPUTBLENDOP_ADD);
    EXPECT_EQ(effect.m_blendDst.Get(), orvo::OUTPUTBLENDARG_INVSRCALPHA);
    EXPECT_EQ(m_Overlay->GetTexture(), nullptr);
}

TEST_F(GraphicOverlayTest, RegionAndTextureCoordinateEdits)
{
    m_Overlay->SetRegion(oxa::Vector2(0.0f, 0.0f), oxa::Vector2(5.0f, 6.0f));
    EXPECT_EQ(Corners(*m_Overlay),
              (std::vector<oxa::Vector3>{oxa::Vector3(0.0f, 0.0f, 0.0f), oxa::Vector3(5.0f, 6.0f, 0.0f)}));
    // SetRegion moves the drawn corners, while GetRegion goes on returning the rectangle given at
    // creation: its right edge is still 110, not 5.
    EXPECT_EQ(m_Overlay->GetRegion()[2], 110.0f);
    // The offset moves the rectangle given at creation.
    m_Overlay->OffsetPosition(oxa::Vector2(1.0f, -2.0f));
    // 10 + 1, 20 - 2, 110 + 1 and 70 - 2: the region of 5 by 6 set above is dropped, not shifted.
    EXPECT_EQ(Corners(*m_Overlay),
              (std::vector<oxa::Vector3>{oxa::Vector3(11.0f, 18.0f, 0.0f), oxa::Vector3(111.0f, 68.0f, 0.0f)}));

    // Scaling keeps v fixed at its far end: u runs from 0 to 0.5, and v from 1 - 0.25 = 0.75 to 1.
    m_Overlay->ScaleUV(0.5f, 0.25f);
    EXPECT_EQ(TexCoords(*m_Overlay), (std::vector<oxa::Vector2>{oxa::Vector2(0.0f, 0.75f), oxa::Vector2(0.5f, 1.0f)}));
    // Mirroring writes the full range with u running from 1 to 0, so the scaling done before it is
    // lost.
    m_Overlay->MirrorVertical();
    EXPECT_EQ(TexCoords(*m_Overlay), (std::vector<oxa::Vector2>{oxa::Vector2(1.0f, 0.0f), oxa::Vector2(0.0f, 1.0f)}));
}

TEST_F(GraphicOverlayTest, ATextureConvertsThePlainEffectOnceKeepingItsLook)
{
    // The look is set while the effect is still untextured, so what is read later must have been
    // copied into the new effect.
    GiveALook();
    m_Overlay->SetTexture(m_Picture.Get());
    orvo::Effect* textured = m_Overlay->GetEffect();
    ASSERT_EQ(textured->GetClassID(), Textured::kClassID);
    // The conversion makes a new effect object, so the task has to be pointed at it as well, or it
    // would go on drawing with the old one.
    EXPECT_EQ(TaskOf(*m_Overlay)->GetEffect(), textured);
    const auto& effect = static_cast<const Textured&>(*textured);
    ExpectTheLook(effect);
    EXPECT_EQ(effect.m_texCoordId.Get(), 0);
    EXPECT_EQ(effect.m_addressU.Get(), orvo::TEXTUREADDRESSMODE_CLAMP);
    EXPECT_EQ(effect.m_addressV.Get(), orvo::TEXTUREADDRESSMODE_CLAMP);
    EXPECT_EQ(m_Overlay->GetTexture(), m_Picture.Get());

    // A second texture only replaces the first.
    m_Overlay->SetTexture(m_Mask.Get());
    // The same pointer shows that no second conversion took place.
    EXPECT_EQ(m_Overlay->GetEffect(), textured);
    EXPECT_EQ(m_Overlay->GetTexture(), m_Mask.Get());
}

TEST_F(GraphicOverlayTest, AMaskConvertsThePlainOrTexturedEffectOnce)
{
    for (bool texturedFirst : {false, true}) {
        SCOPED_TRACE(texturedFirst ? "from textured" : "from plain");
        m_Overlay.reset(GraphicOverlay::Create(oxa::Vector2(0.0f, 0.0f), oxa::Vector2(1.0f, 1.0f)));
        GiveALook();
        // The mask texture serves as the first picture here, so that finding m_Picture later
        // proves it was replaced.
        if (texturedFirst)
            m_Overlay->SetTexture(m_Mask.Get());
        m_Overlay->SetTextureWithMask(m_Picture.Get(), m_Mask.Get());
        orvo::Effect* masked = m_Overlay->GetEffect();
        ASSERT_EQ(masked->GetClassID(), Masked::kClassID);
        EXPECT_EQ(TaskOf(*m_Overlay)->GetEffect(), masked);
        const auto& effect = static_cast<const Masked&>(*masked);
        ExpectTheLook(effect);
        for (int stage = 0; stage < 2; ++stage) {
            SCOPED_TRACE(stage);
            EXPECT_EQ(effect.m_uvChannel[stage].Get(), 0);
            EXPECT_EQ(effect.m_addressU[stage].Get(), orvo::TEXTUREADDRESSMODE_CLAMP);
            EXPECT_EQ(effect.m_addressV[stage].Get(), orvo::TEXTUREADDRESSMODE_CLAMP);
            EXPECT_EQ(effect.m_alphaOp[stage].Get(), orvo::TEXTUREOP_SELECTARG1);
        }
        // Stage 0 selects argument 1 for colour and alpha. Stage 1 selects argument 2 for colour
        // but argument 1 for alpha, so there the two come from different arguments.
        EXPECT_EQ(effect.m_colorOp[0].Get(), orvo::TEXTUREOP_SELECTARG1);
        EXPECT_EQ(effect.m_colorOp[1].Get(), orvo::TEXTUREOP_SELECTARG2);
        EXPECT_EQ(m_Overlay->GetTexture(), m_Picture.Get());
        EXPECT_EQ(const_cast<Masked&>(effect).m_texture[1].Get(), m_Mask.Get());

        // Masked already: the effect stays, both textures change.
        m_Overlay->SetTextureWithMask(m_Mask.Get(), m_Picture.Get());
        // The textures were passed in swapped order, so a call that updated just one stage would
        // leave the same texture in both.
        EXPECT_EQ(m_Overlay->GetEffect(), masked);
        EXPECT_EQ(m_Overlay->GetTexture(), m_Mask.Get());
        EXPECT_EQ(const_cast<Masked&>(effect).m_texture[1].Get(), m_Picture.Get());
    }
}

TEST_F(GraphicOverlayTest, AVideoWithoutAFrameYetShowsNothingThroughATexturedEffect)
{
    // Scaled first, so that the coordinates differ from the default and a reset by SetVideo would
    // show.
    m_Overlay->ScaleUV(0.5f, 0.5f);
    tavik::Video video;
    m_Overlay->SetVideo(&video);
    ASSERT_EQ(m_Overlay->GetEffect()->GetClassID(), Textured::kClassID);
    // The stage holds what a texture reference holds for none.
    EXPECT_EQ(m_Overlay->GetTexture(), orvo::DefaultResources::GetInstance()->GetDefaultTexture());
    // No frame texture, no scaling: the coordinates stay.
    EXPECT_EQ(TexCoords(*m_Overlay), (std::vector<oxa::Vector2>{oxa::Vector2(0.0f, 0.5f), oxa::Vector2(0.5f, 1.0f)}));
    // Taking the video away does not turn the effect back into an untextured one. The overlay
    // outlives this local video, so it is detached before the video goes out of scope.
    m_Overlay->SetVideo(nullptr);
    EXPECT_EQ(m_Overlay->GetEffect()->GetClassID(), Textured::kClassID);
}

TEST_F(GraphicOverlayTest, BlendChangesReachTheOverlaysOwnEffectOfEveryKind)
{
    // Kind 0 stays untextured, 1 has a texture, 2 a texture with a mask. Unlike in the tests
    // above, the look is set after the conversion.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        m_Overlay.reset(GraphicOverlay::Create(oxa::Vector2(0.0f, 0.0f), oxa::Vector2(1.0f, 1.0f)));
        if (kind == 1)
            m_Overlay->SetTexture(m_Picture.Get());
        if (kind == 2)
            m_Overlay->SetTextureWithMask(m_Picture.Get(), m_Mask.Get());
        EXPECT_FLOAT_EQ(m_Overlay->GetBlendAlpha(), 1.0f);
        GiveALook();
        EXPECT_FLOAT_EQ(m_Overlay->GetBlendAlpha(), 0.5f);
        if (kind == 0)
            ExpectTheLook(static_cast<const Plain&>(*m_Overlay->GetEffect()));
        else if (kind == 1)
            ExpectTheLook(static_cast<const Textured&>(*m_Overlay->GetEffect()));
        else
            ExpectTheLook(static_cast<const Masked&>(*m_Overlay->GetEffect()));
    }

    // An effect of the caller's replaces the overlay's, on its task too.
    oxa::RefPtr<Plain> own = NoTextureEffect("own");
    // From here the blend setters write into the caller's object, so anyone sharing that effect
    // sees the change; the 0.25 is read back through own.
    m_Overlay->SetEffect(own.Get());
    EXPECT_EQ(TaskOf(*m_Overlay)->GetEffect(), own.Get());
    m_Overlay->SetBlendAlpha(0.25f);
    EXPECT_FLOAT_EQ(Value(own->m_material.m_alpha), 0.25f);
}

TEST_F(GraphicOverlayTest, AnActiveOverlayHangsOnTheOverlayLayerWithoutPicking)
{
    // Init and DeInit enclose the inner block, so the context is gone before DeInit runs.
    tavik::Node::Init();
    {
        tavik::Context context("/scene/", tavik::ContextIdentifier(1, 2, 3));
        // The fixture gives up its ownership here, so TearDown finds an empty pointer and does not
        // delete the overlay.
        GraphicOverlay* overlay = m_Overlay.release();
        overlay->SetName("hud");
        ASSERT_TRUE(context.AddResource(overlay));
        context.Activate();
        EXPECT_EQ(overlay->GetNode()->GetFather(),
                  context.GetNode()->GetLayerNode(overlay->GetLayerIndex(), tavik::Node::LAYER_NODE_OVERLAY));
        // The test accepts a null manager, which counts as not registered.
        tavik::CCollisionManager* manager = tavik::CCollisionManager::GetSingletonInstanceFast();
        EXPECT_TRUE(!manager || !manager->IsRegistered(overlay));
        overlay->Pause();
        overlay->Resume();
        // Fetched again, because a manager could have come into being during the pause and resume.
        // Resuming must not register the overlay either.
        manager = tavik::CCollisionManager::GetSingletonInstanceFast();
        EXPECT_TRUE(!manager || manager->GetRegisteredCount() == 0);
        context.Deactivate();
        EXPECT_EQ(overlay->GetNode()->GetFather(), nullptr);
    }
    tavik::Node::DeInit();
}

// --- Loading.

std::string WriteRecord(Format format, const char* name, std::vector<float> region)
{
    // The loading test writes a loaded overlay between the same Begin and End, so that its bytes
    // can be compared with these.
    return tavik_test::Write(format, [&](oxa::Serializer& s) {
        s.Begin();
        tavik::WriteResourceFields(s, name);
        for (float& value : region)
            s.Serialize(value);
        s.End();
    });
}

TEST_F(GraphicOverlayTest, BinaryRecordsHoldTheRegionAfterTheResourceFields)
{
    for (Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        const std::string bytes = WriteRecord(format, "hud", {1.0f, 2.0f, 3.5f, 4.5f});
        if (format == Format::Native)
            tavik_test::KeepResourceFileSeed("overlay.bin", 26, bytes);
        std::unique_ptr<GraphicOverlay> overlay;
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) {
            overlay.reset(static_cast<GraphicOverlay*>(tavik::ResourceLoader::Create(26, s)));
        });
        ASSERT_NE(overlay, nullptr);
        EXPECT_STREQ(overlay->GetName(), "hud");
        EXPECT_EQ(Corners(*overlay),
                  (std::vector<oxa::Vector3>{oxa::Vector3(1.0f, 2.0f, 0.0f), oxa::Vector3(3.5f, 4.5f, 0.0f)}));
        EXPECT_EQ(overlay->GetLayerNodeType(), tavik::Node::LayerNodeType(8));
        EXPECT_FALSE(overlay->IsVisible());
        EXPECT_EQ(overlay->GetEffect()->GetClassID(), Plain::kClassID);
        // Writing the loaded overlay again must give the same bytes, so no field is lost or
        // changed on the way.
        EXPECT_EQ(tavik_test::Write(format, [&](oxa::Serializer& s) {
                      s.Begin();
                      overlay->Serialize(s);
                      s.End();
                  }),
                  bytes);
        // Records cut off after 0, 5, 10 and so on bytes must throw instead of giving a half-read
        // overlay. The loop condition leaves XML out. The delete frees the object should Create
        // return one after all.
        for (size_t length = 0; length < bytes.size() && format != Format::Xml; length += 5)
            EXPECT_THROW(tavik_test::Read(format, bytes.substr(0, length),
                                          [&](oxa::Serializer& s) { delete tavik::ResourceLoader::Create(26, s); }),
                         oxa::Exception);
    }
}

TEST_F(GraphicOverlayTest, DescriptionEntriesNeedExactlySixParameters)
{
    // The six parameters include the type word and the name: overlay, hud and four coordinates.
    // The failing texts below have five and seven.
    tavik_test::Description good("o(overlay, hud, 0.25, 0.5, 0.75, 1)\n");
    std::unique_ptr<GraphicOverlay> overlay(
        static_cast<GraphicOverlay*>(tavik::ResourceLoader::Create(0, good.Entry())));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(Corners(*overlay),
              (std::vector<oxa::Vector3>{oxa::Vector3(0.25f, 0.5f, 0.0f), oxa::Vector3(0.75f, 1.0f, 0.0f)}));
    EXPECT_EQ(overlay->GetLayerNodeType(), tavik::Node::LayerNodeType(8));

    // Set up after the good entry has loaded, so that the warning checked at the end comes from
    // the bad ones.
    tavik_test::WarningRecorder warnings;
    for (const char* text : {"o(overlay, hud, 0.25, 0.5, 0.75)\n", "o(overlay, hud, 0.25, 0.5, 0.75, 1, 2)\n"}) {
        SCOPED_TRACE(text);
        tavik_test::Description bad(text);
        EXPECT_EQ(tavik::ResourceLoader::Create(0, bad.Entry()), nullptr);
    }
    EXPECT_TRUE(warnings.Contains("instead of 6"));
}

} // namespace
} // namespace tavik_geometry_test
