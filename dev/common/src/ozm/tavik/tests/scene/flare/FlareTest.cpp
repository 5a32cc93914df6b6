/*
 * Builds lens flares from binary records, from text descriptions and directly in code, then checks
 * the light direction, sprite placement, visibility and blending that come out. Records are
 * composed in memory and turned back into resources through the resource loader, so the order of
 * the fields written here has to match the order the loader reads. The fixture supplies the camera
 * that the flare is placed against, and sprite positions are recovered from each element's node
 * matrix as fractions of the screen. SetTarget and the text form take angles in degrees, while the
 * getters answer in radians.
 */
#include "TavikTestUtil.h"
#include "../resource/SerializedFields.h"
#include "scene/camera/CameraFixture.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/FlareResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/ResourceLoader.h>

#include <ozm_base/Any.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>

#include <nevra/Module.h>
#include <nevra/Node.h>
#include <orvo/RenderTask.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using tavik::FlareResource;
using tavik_test::Format;

// Absolute tolerance, used alike for radians, screen fractions and matrix entries, which float
// trigonometry does not give exactly.
constexpr float kFlareTolerance = 1e-4f;

// A flare on fixed angles with sprites at 1, 0 and -1, 0.1 wide.
std::string WriteFlare(Format format, float pitch, float yaw)
{
    return tavik_test::Write(format, [&](oxa::Serializer& s) {
        s.Begin();
        tavik::WriteResourceFields(s, "flare");
        // Kind 1 is read back as TARGET_ANGLES, so a nested block with pitch and yaw follows. A
        // TARGET_NODE record has a scrambled name in that place instead.
        uint8_t kind = 1;
        s.Serialize(kind);
        s.Begin();
        s.Serialize(pitch);
        s.Serialize(yaw);
        s.End();
        // Has to equal the number of element blocks the loop below writes, because the reader
        // learns from it how many to expect.
        uint32_t count = 3;
        s.Serialize(count);
        // Position 1 puts a sprite on the light, 0 on the view centre and -1 on the light mirrored
        // through the centre. Tests index the elements 0, 1 and 2 in this order.
        for (float position : {1.0f, 0.0f, -1.0f}) {
            s.Begin();
            tavik::WriteScrambledBlock(s, "nowhere.texture");
            float width = 0.1f;
            s.Serialize(position);
            s.Serialize(width);
            s.End();
        }
        s.End();
    });
}

class FlareTest : public tavik_test::CameraFixture {
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        nevra::Init();
        MakeSceneCameras();
    }
    void TearDown() override
    {
        // The engine singleton goes while nevra is still up, and the camera fixture goes last, in
        // reverse of SetUp.
        tavik::Engine::DestroySingletonInstance();
        nevra::Shutdown();
        CameraFixture::TearDown();
    }

    std::unique_ptr<FlareResource> Read(Format format, const std::string& bytes)
    {
        std::unique_ptr<FlareResource> flare;
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) {
            // Type number 10 selects the flare. The cast is unchecked, so the bytes must hold a
            // flare record. The caller owns the result, which stays null if nothing was created.
            flare.reset(static_cast<FlareResource*>(tavik::ResourceLoader::Create(10, s)));
        });
        return flare;
    }

    // Where an element's sprite is centred on the screen.
    static oxa::Vector2 Centre(const FlareResource::TextureParams& e)
    {
        const oxa::Matrix44& m = *e.m_Node->GetLocalMatrix();
        // The matrix holds the sprite's corner in m[3] and m[11] and its size in m[0] and m[10];
        // the vertical offset is stored negated. A corner at 0.45 with width 0.1 gives 0.45 + 0.05
        // = 0.5, the middle of the screen.
        return oxa::Vector2(m.m[3] + m.m[0] * 0.5f, -m.m[11] + m.m[10] * 0.5f);
    }

    tavik_test::WarningRecorder m_Warnings;
};

TEST_F(FlareTest, BinaryFlaresLayTheirSpritesThroughTheViewCentre)
{
    for (Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        std::unique_ptr<FlareResource> flare = Read(format, WriteFlare(format, 0.0f, 0.0f));
        ASSERT_TRUE(flare);
        EXPECT_EQ(flare->GetTargetKind(), FlareResource::TARGET_ANGLES);
        EXPECT_NEAR(flare->GetLightVector().x, 0.0f, kFlareTolerance);
        EXPECT_NEAR(flare->GetLightVector().y, 1.0f, kFlareTolerance);
        EXPECT_NEAR(flare->GetLightVector().z, 0.0f, kFlareTolerance);
        ASSERT_EQ(flare->GetElements().size(), 3u);
        // The sprites hang under a root node of their own, one level below the flare's node.
        EXPECT_EQ(flare->GetRootNode()->GetFather(), flare->GetNode());
        EXPECT_EQ(flare->GetRootNode()->GetChildrenCount(), 3u);
        EXPECT_EQ(flare->GetLayerNodeType(), tavik::Node::LAYER_NODE_OVERLAY);
        EXPECT_FALSE(flare->IsVisible()); // until the first update
        const FlareResource::TextureParams& first = flare->GetElements()[0];
        const auto* effect = static_cast<orvo_shader::Effect_1Tex_Modulate*>(first.m_Task->GetEffect());
        // Source alpha into one adds the sprite to what is already drawn: colour 0.8 at alpha 0.5
        // over 0.3 gives 0.4 + 0.3 = 0.7.
        EXPECT_EQ(effect->m_blendDst.Get(), orvo::OUTPUTBLENDARG_ONE);
        EXPECT_EQ(effect->m_blendSrc.Get(), orvo::OUTPUTBLENDARG_SRCALPHA);
    }
}

TEST_F(FlareTest, ElementsFollowTheLightAndHideBehindTheViewer)
{
    std::unique_ptr<FlareResource> flare = Read(Format::Native, WriteFlare(Format::Native, 5.0f, 10.0f));
    // Activation already places the sprites and shows the flare, with no frame signal needed.
    flare->Activate();
    EXPECT_TRUE(flare->IsVisible());
    const oxa::Vector2 light = Centre(flare->GetElements()[0]);
    EXPECT_LT(light.x, 0.5f); // yaw turns towards -X: the left
    EXPECT_GT(light.y, 0.5f);
    // Position 0 stays on the centre whatever the light's direction.
    const oxa::Vector2 centre = Centre(flare->GetElements()[1]);
    EXPECT_NEAR(centre.x, 0.5f, kFlareTolerance);
    EXPECT_NEAR(centre.y, 0.5f, kFlareTolerance);
    // Mirroring through (0.5, 0.5) turns a coordinate c into 1 - c, so a light at x 0.4 puts this
    // sprite at 0.6.
    const oxa::Vector2 mirrored = Centre(flare->GetElements()[2]);
    EXPECT_NEAR(mirrored.x, 1.0f - light.x, kFlareTolerance);
    EXPECT_NEAR(mirrored.y, 1.0f - light.y, kFlareTolerance);

    // Scale 2: twice as large around the same point.
    const float width = flare->GetElements()[0].m_Node->GetLocalMatrix()->m[0];
    flare->SetScalingFactor(2.0f);
    EXPECT_NEAR(flare->GetElements()[0].m_Node->GetLocalMatrix()->m[0], 2.0f * width, kFlareTolerance);
    // Since the matrix stores a corner, growing in place has to move the corner too: width 0.1
    // from 0.35 becomes width 0.2 from 0.3, and both are centred on 0.4.
    EXPECT_NEAR(Centre(flare->GetElements()[0]).x, light.x, kFlareTolerance);
    // A change of the camera's frustum (a node entered, a load) sizes the
    // sprites again for the screen, and keeps the scale.
    m_camera->SignalFrustumChanged.Emit();
    for (const FlareResource::TextureParams& e : flare->GetElements())
        EXPECT_FLOAT_EQ(e.m_Scale, 2.0f);
    EXPECT_NEAR(flare->GetElements()[0].m_Node->GetLocalMatrix()->m[0], 2.0f * width, kFlareTolerance);

    // Turning away hides it; turning back shows it, unless it was hidden.
    m_camera->SetYaw(180.0f);
    // Updated by hand, because no frame signal is emitted in this test.
    flare->UpdateEffect();
    EXPECT_FALSE(flare->IsVisible());
    m_camera->SetYaw(0.0f);
    flare->UpdateEffect();
    EXPECT_TRUE(flare->IsVisible());
    flare->Visible(false);
    // The light is in view here, so this update would show the flare again if it ignored the
    // request to hide.
    flare->UpdateEffect();
    EXPECT_FALSE(flare->IsVisible());
    flare->Visible(true);
    EXPECT_TRUE(flare->IsVisible());
    flare->Deactivate();
}

TEST_F(FlareTest, ANodeTargetIsFollowedEveryFrame)
{
    std::unique_ptr<FlareResource> flare = Read(Format::Native, WriteFlare(Format::Native, 0.0f, 0.0f));
    // Declared after the flare and therefore destroyed before it; the last SetTarget makes the
    // flare let go of this node first.
    tavik::NevraNodeResource sun;
    oxa::Matrix44 matrix;
    matrix.SetRotationZ(90.0f * 0.017453292f); // looks towards -X
    sun.SetLocalMatrix(matrix);
    // The node's matrix is refreshed before the flare reads a direction from it, here and after
    // the second rotation.
    sun.GetNode()->RefreshMatrix();
    flare->SetTarget(&sun);
    EXPECT_TRUE(flare->IsFollowingFrames());
    EXPECT_NEAR(flare->GetYaw(), 90.0f * 0.017453292f, kFlareTolerance);
    matrix.SetRotationZ(0.0f);
    sun.SetLocalMatrix(matrix);
    sun.GetNode()->RefreshMatrix();
    // The flare was never activated, so it is SetTarget with a node that makes it listen to the
    // frame signal.
    tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(10, 1);
    EXPECT_NEAR(flare->GetYaw(), 0.0f, kFlareTolerance);
    flare->SetTarget(10.0f, 20.0f);
    EXPECT_FALSE(flare->IsFollowingFrames());
    EXPECT_EQ(flare->GetTarget(), nullptr);
}

// A flare given its direction in code (a tool writing game data) keeps it
// in the record it writes, and the flare read from that record shines from
// there.
TEST_F(FlareTest, AFlareAimedInCodeWritesItsDirection)
{
    for (Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        FlareResource made;
        made.SetName("flare");
        made.SetTarget(14.0f, 30.0f);
        EXPECT_EQ(made.GetTargetKind(), FlareResource::TARGET_ANGLES);
        const std::string bytes = tavik_test::Write(format, [&](oxa::Serializer& s) {
            // Serialize writes the fields alone; the caller supplies the enclosing block, just as
            // WriteFlare does.
            s.Begin();
            made.Serialize(s);
            s.End();
        });
        std::unique_ptr<FlareResource> flare = Read(format, bytes);
        ASSERT_TRUE(flare);
        EXPECT_EQ(flare->GetTargetKind(), FlareResource::TARGET_ANGLES);
        EXPECT_NEAR(flare->GetPitch(), 14.0f * 0.017453292f, kFlareTolerance);
        EXPECT_NEAR(flare->GetYaw(), 30.0f * 0.017453292f, kFlareTolerance);
    }
    // A flare read with a node to follow stays one while it waits for it.
    std::unique_ptr<FlareResource> follower = Read(Format::Native, tavik_test::Write(Format::Native, [](oxa::Serializer& s) {
        s.Begin();
        tavik::WriteResourceFields(s, "flare");
        uint8_t kind = FlareResource::TARGET_NODE;
        s.Serialize(kind);
        tavik::WriteScrambledBlock(s, "sun");
        // A flare without elements is a valid record.
        uint32_t count = 0;
        s.Serialize(count);
        s.End();
    }));
    ASSERT_TRUE(follower);
    EXPECT_EQ(follower->GetTargetKind(), FlareResource::TARGET_NODE);
    EXPECT_STREQ(follower->GetTargetName().c_str(), "sun");
}

TEST_F(FlareTest, BlendAndScalingReachEverySprite)
{
    std::unique_ptr<FlareResource> flare = Read(Format::Native, WriteFlare(Format::Native, 0.0f, 0.0f));
    flare->SetBlendAlpha(0.25f);
    flare->SetBlendMode(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);
    flare->SetBlendColor(0.5f, 0.25f, 1.0f);
    for (const FlareResource::TextureParams& e : flare->GetElements()) {
        const auto* effect = static_cast<orvo_shader::Effect_1Tex_Modulate*>(e.m_Task->GetEffect());
        float alpha = 0.0f;
        // Still 0.25 after SetBlendColor, so setting the colour leaves the alpha alone.
        effect->m_material.m_alpha.GetData(alpha);
        EXPECT_FLOAT_EQ(alpha, 0.25f);
        EXPECT_EQ(effect->m_blendSrc.Get(), orvo::OUTPUTBLENDARG_ONE);
        EXPECT_EQ(effect->m_blendDst.Get(), orvo::OUTPUTBLENDARG_ZERO);
    }

    tavik::InterpolatorLinear<float> interpolator(0.0f, 1.0f, 100);
    flare->SetScalingFactorInterpolator(1.0f, 3.0f, &interpolator);
    ozm_base::Any half(0.5f);
    // Takes effect at once, without time passing. The value blends between the two scales given
    // above: 1 + 0.5 * (3 - 1) = 2.
    interpolator.ForceValue(half);
    for (const FlareResource::TextureParams& e : flare->GetElements())
        EXPECT_FLOAT_EQ(e.m_Scale, 2.0f);
    ozm_base::Any other(oxa::Vector3(1.0f, 1.0f, 1.0f)); // not a scale
    // A value of another type is ignored and the last scale stays.
    interpolator.ForceValue(other);
    EXPECT_FLOAT_EQ(flare->GetElements()[0].m_Scale, 2.0f);
}

TEST_F(FlareTest, TextDescriptionsReadTheTargetAndElements)
{
    oxa::test::TempFolder folder("flare-text");
    // The type tag of the target decides its meaning: a vector2 is pitch and yaw in degrees, a
    // string is the name of a node resource to follow.
    folder.WriteText("sun.dsc", "{flare\n  target(vector2, 30, 45)\n"
                                "  {element texture(string, nowhere.tex) position(f32, 1) width(f32, 0.2)}\n"
                                "  {element texture(string, nowhere.tex) position(f32, -0.5) width(f32, 0.1)}\n}\n");
    tavik_test::Description entry("resource(flare, sun, \"" + folder.Virtual("sun.dsc") + "\")\n");
    FlareResource flare;
    ASSERT_TRUE(flare.Load(entry.Entry(), nullptr));
    EXPECT_STREQ(flare.GetName(), "sun");
    EXPECT_NEAR(flare.GetPitch(), 30.0f * 0.017453292f, kFlareTolerance);
    EXPECT_NEAR(flare.GetYaw(), 45.0f * 0.017453292f, kFlareTolerance);
    ASSERT_EQ(flare.GetElements().size(), 2u);
    EXPECT_FLOAT_EQ(flare.GetElements()[1].m_Position, -0.5f);
    EXPECT_FLOAT_EQ(flare.GetElements()[1].m_Width, 0.1f);

    folder.WriteText("named.dsc", "{flare\n  target(string, nowhere.sun)\n}\n");
    tavik_test::Description named("resource(flare, sun, \"" + folder.Virtual("named.dsc") + "\")\n");
    FlareResource byName;
    ASSERT_TRUE(byName.Load(named.Entry(), nullptr));
    // Loading only stores the name; the lookup waits for activation.
    EXPECT_EQ(byName.GetTargetName(), "nowhere.sun");
    byName.Activate(); // resolves to nothing: keeps its angles
    EXPECT_EQ(byName.GetTarget(), nullptr);
    EXPECT_TRUE(m_Warnings.Contains("nowhere.sun"));
    byName.Deactivate();
}

} // namespace
