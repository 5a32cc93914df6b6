/*
 * Checks the resources that wrap a shader effect: which class is made for which effect, how
 * colours, alpha and blend states reach the effect, and how each stage's texture coordinates are
 * transformed or moved over time. The fixture holds a two-texture effect and the resource made for
 * it. Time passes only when a test emits the engine's frame signal, so an expected position is
 * speed times the milliseconds emitted. Positions are read back from the translation column of a
 * stage's matrix.
 */
#include "GeometryFixture.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/PixelEffectResource.h>
#include <ozm_tavik/TextureEffectResource.h>

#include <orvo/Material.h>
#include <orvo/ParameterRenderEnum.h>
#include <ozm_shaderlib/BasicColorEffects.h>
#include <ozm_shaderlib/EffectMultiTexture.h>
#include <ozm_shaderlib/ProjectorEffects.h>

#include <base/Matrix44.h>

#include <cmath>
#include <memory>

namespace tavik_geometry_test {
namespace {

using tavik::PixelEffectResource;
using tavik::TextureEffectBaseResource;

template <class E>
oxa::RefPtr<orvo::Effect> Named(const char* name)
{
    // The cast brings every effect class to one pointer type, so that the table below can mix
    // them. A null name leaves the instance unnamed, which is a case of its own there.
    oxa::RefPtr<orvo::Effect> effect(static_cast<orvo::Effect*>(E::Create()));
    if (name)
        effect->SetInstanceName(name);
    return effect;
}

class TextureEffectResourceTest : public GeometryFixture {
protected:
    void SetUp() override
    {
        GeometryFixture::SetUp();
        m_Effect = Named<ozm_shaderlib::EffectMultiTexture_2Texture>("water");
        // The downcast is unchecked. It relies on a named two-texture effect getting a textured
        // resource, which the first test verifies.
        m_Resource.reset(static_cast<TextureEffectBaseResource*>(PixelEffectResource::CreateForEffect(m_Effect.Get())));
    }
    void TearDown() override
    {
        // The resource goes while the effect it was made for is still held, then the effect, then
        // the engine; the base fixture goes last, as it was set up first.
        m_Resource.reset();
        m_Effect.Reset();
        tavik::Engine::DestroySingletonInstance();
        GeometryFixture::TearDown();
    }

    // Engine frames of `step` ms each.
    void Frames(int count, uint32_t step)
    {
        // The frame number grows before each emit and carries on over later calls, so no two
        // frames of a test share a number.
        for (int i = 0; i < count; ++i)
            tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(step, ++m_Frame);
    }
    // Column 3 holds the translation: (0, 3) for u and (1, 3) for v.
    oxa::Matrix44 MatrixOf(uint32_t stage) const
    {
        oxa::Matrix44 matrix;
        m_Resource->GetTexCoordMatrix(stage, matrix);
        return matrix;
    }

    oxa::RefPtr<orvo::Effect> m_Effect;
    std::unique_ptr<TextureEffectBaseResource> m_Resource;
    uint32_t m_Frame = 0;
};

TEST_F(TextureEffectResourceTest, EachEffectClassGetsItsResourceByTheTable)
{
    const struct {
        oxa::RefPtr<orvo::Effect> effect;
        const char* type; // null: no resource
        // 0 also means that the resource is not a textured one at all, which the cast in the loop
        // checks.
        uint32_t textures;
    } rows[] = {
        {Named<ozm_shaderlib::Effect_0Tex>("plain"), "tavik::PixelEffectResource", 0},
        {Named<ozm_shaderlib::EffectMultiTexture_1Texture>("one"), "tavik::TextureEffectResource_1Tex", 1},
        {Named<ozm_shaderlib::EffectMultiTexture_2Texture>("two"), "tavik::TextureEffectResource_2Tex", 2},
        {Named<ozm_shaderlib::EffectMultiTexture_3Texture>("three"), "tavik::TextureEffectResource_3Tex", 3},
        {Named<ozm_shaderlib::EffectMultiTexture_4Texture>("four"), "tavik::TextureEffectResource_4Tex", 4},
        {Named<ozm_shaderlib::EffectProjector>("spot"), "tavik::ProjectorEffectResource", 2},
        {Named<orvo_shader::Effect_0Tex>("builtin"), nullptr, 0},
        {Named<ozm_shaderlib::Effect_0Tex>(nullptr), nullptr, 0},
    };
    for (const auto& row : rows) {
        std::unique_ptr<PixelEffectResource> resource(PixelEffectResource::CreateForEffect(row.effect.Get()));
        // The last two rows get no resource: one effect is of the other shader library's class,
        // the other is of a class that has a resource but carries no instance name.
        if (!row.type) {
            EXPECT_EQ(resource, nullptr);
            continue;
        }
        ASSERT_NE(resource, nullptr) << row.type;
        EXPECT_STREQ(resource->GetType()->GetName(), row.type);
        EXPECT_STREQ(resource->GetName(), row.effect->GetInstanceName());
        EXPECT_EQ(resource->GetEffect(), row.effect.Get());
        // ID and version are the same for each class in the table, so they cannot tell the classes
        // apart; the type name does that.
        EXPECT_EQ(resource->ID(), 30u);
        EXPECT_EQ(resource->GetVersion(), 1u);
        EXPECT_NE(resource->GetMaterial(), nullptr) << row.type;
        auto* textured = dynamic_cast<TextureEffectBaseResource*>(resource.get());
        EXPECT_EQ(textured != nullptr, row.textures != 0) << row.type;
        if (textured) {
            EXPECT_EQ(textured->GetNumberOfTextures(), row.textures) << row.type;
        }
    }
}

TEST_F(TextureEffectResourceTest, ColoursAlphaAndBlendsReachTheEffect)
{
    auto& effect = static_cast<ozm_shaderlib::EffectMultiTexture_2Texture&>(*m_Effect);
    m_Resource->SetDiffuseColor(0.2f, 0.4f, 0.6f);
    float r = 0, g = 0, b = 0;
    m_Resource->GetDiffuseColor(r, g, b);
    // One step of an 8-bit channel is allowed: 0.2 is 51 of 255, 0.4 is 102 and 0.6 is 153.
    EXPECT_NEAR(r, 0.2f, 1.0f / 255);
    EXPECT_NEAR(g, 0.4f, 1.0f / 255);
    EXPECT_NEAR(b, 0.6f, 1.0f / 255);
    EXPECT_FLOAT_EQ(m_Resource->GetLastAlpha(), 1.0f);
    m_Resource->SetEmittedColor(1.0f, 0.0f, 0.0f);
    uint32_t emitted = 0;
    effect.m_material.m_emitted.Get(emitted);
    // Red at 1 and full alpha fill the two outer bytes; green and blue leave the middle two at 0.
    EXPECT_EQ(emitted, 0xFF0000FFu);

    m_Resource->SetAlpha(0.25f);
    float alpha = 0;
    m_Resource->GetAlpha(alpha);
    EXPECT_FLOAT_EQ(alpha, 0.25f);
    m_Resource->SetSpecularExponent(8.0f);
    float exponent = 0;
    m_Resource->GetSpecularExponent(exponent);
    EXPECT_FLOAT_EQ(exponent, 8.0f);

    m_Resource->SetBlendSrc(orvo::OUTPUTBLENDARG_DESTCOLOR);
    m_Resource->SetBlendOp(orvo::OUTPUTBLENDOP_MAX);
    m_Resource->SetBlendDst(orvo::OUTPUTBLENDARG_SRCCOLOR);
    EXPECT_EQ(effect.m_blendSrc.Get(), static_cast<uint32_t>(orvo::OUTPUTBLENDARG_DESTCOLOR));
    EXPECT_EQ(effect.m_blendOp.Get(), static_cast<uint32_t>(orvo::OUTPUTBLENDOP_MAX));
    EXPECT_EQ(effect.m_blendDst.Get(), static_cast<uint32_t>(orvo::OUTPUTBLENDARG_SRCCOLOR));
    // The resource hands out the effect's own attribute, not a copy, so a write through it changes
    // the effect.
    EXPECT_EQ(m_Resource->GetBlendSrc(), &effect.m_blendSrc);
}

TEST_F(TextureEffectResourceTest, CoordinateMatricesComposeAfterTheCurrentOne)
{
    m_Resource->UVScale(1, 2.0f, 4.0f);
    m_Resource->UVTranslate(1, 0.25f, -0.5f);
    // Scale first, then the move: the move is not scaled.
    const oxa::Matrix44 m = MatrixOf(1);
    // So u becomes 2u + 0.25 and v becomes 4v - 0.5. In the other order the last column would hold
    // 0.5 and -2.
    EXPECT_FLOAT_EQ(m(0, 0), 2.0f);
    EXPECT_FLOAT_EQ(m(1, 1), 4.0f);
    EXPECT_FLOAT_EQ(m(0, 3), 0.25f);
    EXPECT_FLOAT_EQ(m(1, 3), -0.5f);
    // Each stage has its own matrix: work on stage 1 leaves stage 0 alone.
    EXPECT_EQ(MatrixOf(0), oxa::Matrix44::Identity);

    // Without the reset the turn would be composed onto the scale and move from above.
    m_Resource->UVReset(1);
    // A quarter turn about the centre takes (1, 0.5) to (0.5, 1).
    m_Resource->UVRotate(1, 90.0f, 0.5f, 0.5f);
    oxa::Vector3 turned;
    MatrixOf(1).TransformPoint(turned, oxa::Vector3(1.0f, 0.5f, 0.0f));
    // The offset from the centre, (0.5, 0), turns into (0, 0.5). The tolerance covers the rounding
    // of a 90 degree sine and cosine in floats.
    EXPECT_NEAR(turned.x, 0.5f, 1e-5f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-5f);

    oxa::RefPtr<orvo::Texture> texture =
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 8, 8, 1, 1, orvo::ACCESS_RENDER_TARGET, nullptr);
    m_Resource->SetTexture(1, texture.Get());
    EXPECT_EQ(m_Resource->GetTexture(1), texture.Get());
    m_Resource->SetTexCoordMode(1, orvo::TEXCOORDMODE_PASSTHRU);
}

TEST_F(TextureEffectResourceTest, AStagePastTheTextureCountIsIgnored)
{
    oxa::RefPtr<orvo::Texture> texture =
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 8, 8, 1, 1, orvo::ACCESS_RENDER_TARGET, nullptr);
    // The effect has stages 0 and 1. Stages 2 and 3 would exist on a four-texture effect, 4 and
    // 1000 on none in the table.
    for (uint32_t stage : {2u, 3u, 4u, 1000u}) {
        m_Resource->SetTexture(stage, texture.Get());
        m_Resource->UVTranslate(stage, 1.0f, 1.0f);
        m_Resource->SetTexCoordMatrix(stage, oxa::Matrix44::Identity);
        m_Resource->SetTexCoordMode(stage, 1);
        m_Resource->SetUVScrollSpeed(stage, oxa::Vector3(1.0f, 0.0f, 0.0f));
        m_Resource->ScrollUvTo(stage, true, true, 1.0f, 1.0f, 100);
        EXPECT_EQ(m_Resource->GetTexture(stage), nullptr) << stage;
        EXPECT_EQ(MatrixOf(stage), oxa::Matrix44::Identity) << stage;
        // A stage out of range answers null here, so a caller must check before reading a speed.
        EXPECT_EQ(m_Resource->GetUvUpdateSpeed(stage), nullptr) << stage;
    }
    // None of the ignored scroll calls may have started the update, and the texture must not have
    // landed on the last valid stage instead.
    EXPECT_FALSE(m_Resource->IsMovingEachFrame());
    EXPECT_NE(m_Resource->GetTexture(1), texture.Get());
}

TEST_F(TextureEffectResourceTest, ThePerFrameUpdateRunsOnlyWhileSomethingMoves)
{
    EXPECT_FALSE(m_Resource->IsMovingEachFrame());
    // Setting a speed of zero does not count as movement.
    m_Resource->SetUVScrollSpeed(0, oxa::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(m_Resource->IsMovingEachFrame());
    m_Resource->SetUVRotateSpeed(1, 90.0f, 0.5f, 0.5f);
    EXPECT_TRUE(m_Resource->IsMovingEachFrame());
    m_Resource->SetUVRotateSpeed(1, 0.0f, 0.5f, 0.5f);
    EXPECT_FALSE(m_Resource->IsMovingEachFrame());

    // An interpolator driving a speed keeps the update running, whatever the
    // value; it drives the speed with values of its type only.
    tavik::InterpolatorLinear<oxa::Vector3> speeds(oxa::Vector3(0, 0, 0), oxa::Vector3(1, 1, 0), 1000);
    m_Resource->SetUVScrollSpeed(0, &speeds);
    EXPECT_TRUE(m_Resource->IsMovingEachFrame());
    ozm_base::Any vector(oxa::Vector3(0.5f, 0.0f, 0.0f));
    speeds.ForceValue(vector);
    ozm_base::Any number(2.0f);
    speeds.ForceValue(number);
    // The float did not replace the vector, so the speed is still 0.5 per second.
    EXPECT_FLOAT_EQ(m_Resource->GetUvUpdateSpeed(0)->m_ScrollSpeed.x, 0.5f);
    Frames(2, 100);
    // Two frames of 100 ms at 0.5 per second give 0.1.
    EXPECT_NEAR(MatrixOf(0)(0, 3), 0.1f, 1e-5f);

    // Paused, the coordinates stand still; resumed, they move again.
    m_Resource->Pause();
    EXPECT_FALSE(m_Resource->IsMovingEachFrame());
    Frames(2, 100);
    EXPECT_NEAR(MatrixOf(0)(0, 3), 0.1f, 1e-5f);
    m_Resource->Resume();
    EXPECT_TRUE(m_Resource->IsMovingEachFrame());

    // A factor from an interpolator scales the speed.
    tavik::InterpolatorLinear<float> factors(0.0f, 1.0f, 1000);
    m_Resource->ModulateUVScrollSpeed(0, &factors);
    ozm_base::Any twice(2.0f);
    factors.ForceValue(twice);
    Frames(1, 100);
    // 0.1 from before the pause, plus 0.5 times 2 for 0.1 s. The 200 ms that passed while paused
    // are not caught up.
    EXPECT_NEAR(MatrixOf(0)(0, 3), 0.2f, 1e-5f);

    // Both steps are needed to come to rest: an attached interpolator keeps the update running at
    // any value, and a speed other than zero does so without one. The cast selects the
    // interpolator overload.
    m_Resource->SetUVScrollSpeed(0, static_cast<tavik::Interpolator*>(nullptr));
    m_Resource->SetUVScrollSpeed(0, oxa::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(m_Resource->IsMovingEachFrame());
}

TEST_F(TextureEffectResourceTest, ScrollToStopsExactlyOnItsTargetEitherWay)
{
    // Both signs are tried because "past the target" means above it in one direction and below it
    // in the other.
    for (float target : {0.5f, -0.5f}) {
        m_Resource->UVReset(0);
        m_Resource->SetUVScrollSpeed(0, oxa::Vector3(0.0f, 0.0f, 0.0f));
        m_Resource->ScrollUvTo(0, true, false, target, 0.0f, 2000);
        // The speed is per second: from 0 to 0.5 in 2000 ms makes 0.25.
        EXPECT_FLOAT_EQ(m_Resource->GetUvUpdateSpeed(0)->m_ScrollSpeed.x, target / 2.0f);
        EXPECT_TRUE(m_Resource->IsMovingEachFrame());
        Frames(7, 300); // 2.1 s: past the target
        // Seven frames at 0.25 per second would reach 0.525, so the last step has to be cut to the
        // target.
        EXPECT_FLOAT_EQ(MatrixOf(0)(0, 3), target) << target;
        EXPECT_FLOAT_EQ(MatrixOf(0)(1, 3), 0.0f);
        EXPECT_FALSE(m_Resource->GetUvUpdateSpeed(0)->m_ScrollToU);
        EXPECT_FALSE(m_Resource->IsMovingEachFrame());
        // Further frames must not carry the coordinate on once the target is reached.
        Frames(3, 300);
        EXPECT_FLOAT_EQ(MatrixOf(0)(0, 3), target) << target;
    }
    // No duration: the target is reached on the next frame, never a
    // coordinate that is not a number.
    m_Resource->UVReset(0);
    m_Resource->ScrollUvTo(0, false, true, 0.0f, 0.75f, 0);
    Frames(1, 10);
    EXPECT_FLOAT_EQ(MatrixOf(0)(1, 3), 0.75f);
    EXPECT_FALSE(m_Resource->IsMovingEachFrame());
}

} // namespace
} // namespace tavik_geometry_test
