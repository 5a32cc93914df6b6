/*
 * Runs the Pfx commands both as script text and as direct calls on resource handles, then reads
 * the outcome back from the framework's effect resources and shader effects. A fixture fills the
 * global context with named effects, a texture, a video and interpolators, so a script path such
 * as global.water and the matching handle reach the same object. Motion is tested by setting
 * speeds and stepping frames of 100 ms, or by forcing an interpolator and reading the speed it
 * drives. Bad input is expected to end in one of three ways: a cast error, an exception, or a
 * single captured warning with the state unchanged.
 */
#include "world/Raised.h"
#include "world/RenderWorld.h"

#include <ozm_aisdk/PixelEffect.h>
#include <ozm_aisdk/Util.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/PixelEffectResource.h>
#include <ozm_tavik/TextureEffectResource.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VolmMultiActor.h>

#include <orvo/ParameterRenderEnum.h>
#include <orvo/Texture.h>
#include <ozm_shaderlib/BasicColorEffects.h>
#include <ozm_shaderlib/EffectMultiTexture.h>

#include <base/Matrix44.h>
#include <base/RandomUniform.h>

#include <functional>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;
using tavik::TextureEffectBaseResource;
using TwoStages = ozm_shaderlib::EffectMultiTexture_2Texture;

// The instance name matters beyond labelling: it becomes the last part of the resource's path, as
// in global.water or global.fish.3.skin.
template <class E>
oxa::RefPtr<orvo::Effect> MakeEffect(const char* name)
{
    oxa::RefPtr<orvo::Effect> effect(static_cast<orvo::Effect*>(E::Create()));
    effect->SetInstanceName(name);
    return effect;
}

// A group whose actors the test makes: any resources with children.
class TestGroup : public tavik::VolmMultiActor {
public:
    // The actor goes in twice, as a resource of the group and as one of its clones. Both callers
    // name the actor first, because the name is part of the path under the group.
    void Hold(tavik::Resource* actor)
    {
        AddResource(actor);
        AddClone(actor);
    }
};

// The handles below are built from their names when the fixture is constructed, before SetUp adds
// anything, so they rely on the name being looked up later, at use. Renaming a resource in SetUp
// means changing its handle and the script strings too.
class PixelEffectTest : public RenderWorld {
protected:
    void SetUp() override
    {
        // The base world comes first, since the lines below already use its manager and its Add.
        RenderWorld::SetUp();
        // Run finds commands by name, so both sets are registered before a test sends its first
        // script line.
        ai::RegisterCommandsPfx();
        ai::RegisterCommandsHelpers();
        m_Effect = MakeEffect<TwoStages>("water");
        m_Water = AddEffect(m_Effect.Get());
        m_PlainEffect = MakeEffect<ozm_shaderlib::Effect_0Tex>("paint");
        m_Paint = AddEffect(m_PlainEffect.Get());
        // The tests compare this texture by pointer only, so its size and pixels don't matter.
        m_Texture = orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 2, 1, 1, orvo::ACCESS_DEFAULT, nullptr);
        Add(tavik::TextureResource::CreateResource("picture", m_Texture.Get()), "picture");
        Add(new tavik::Video(), "movie");
        m_Speeds = Add(new tavik::InterpolatorLinear<oxa::Vector3>(oxa::Vector3(0, 0, 0), oxa::Vector3(1, 1, 0), 1000),
                       "speeds");
        m_Factors = Add(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 1000), "factors");
    }

    // The framework's resource for `effect`, in the global context under the
    // effect's instance name.
    tavik::PixelEffectResource* AddEffect(orvo::Effect* effect)
    {
        tavik::PixelEffectResource* resource = tavik::PixelEffectResource::CreateForEffect(effect);
        Manager()->GetGlobalContext()->AddResource(resource);
        return resource;
    }
    // This cast and the next are unchecked. They hold because SetUp builds m_Effect from
    // TwoStages; the plain paint effect must not be passed through them.
    TextureEffectBaseResource& Water() { return static_cast<TextureEffectBaseResource&>(*m_Water); }
    TwoStages& WaterEffect() { return static_cast<TwoStages&>(*m_Effect); }
    // Reads through the SDK getter rather than the effect, so a call with a refused stage also
    // logs that getter's warning. The stage test counts on this.
    oxa::Matrix44 MatrixOf(uint32_t stage)
    {
        oxa::Matrix44 matrix;
        ai::PfxGetTexCoordMatrix(m_WaterHandle, stage, matrix);
        return matrix;
    }
    // Where stage `stage` takes the texture point (u, v).
    oxa::Vector3 Moved(uint32_t stage, float u, float v)
    {
        oxa::Vector3 out;
        MatrixOf(stage).TransformPoint(out, oxa::Vector3(u, v, 0.0f));
        return out;
    }
    // The forced value reaches connected effects at once: several tests read a speed right after
    // this without running a frame. Callers pass a float for m_Factors and a Vector3 for m_Speeds.
    void Force(tavik::Interpolator& interpolator, ozm_base::Any value) { interpolator.ForceValue(value); }

    oxa::RefPtr<orvo::Effect> m_Effect;
    oxa::RefPtr<orvo::Effect> m_PlainEffect;
    oxa::RefPtr<orvo::Texture> m_Texture;
    // Plain pointers to resources handed over to the global context; the fixture doesn't delete
    // them.
    tavik::PixelEffectResource* m_Water = nullptr;
    tavik::PixelEffectResource* m_Paint = nullptr;
    tavik::InterpolatorLinear<oxa::Vector3>* m_Speeds = nullptr;
    tavik::InterpolatorLinear<float>* m_Factors = nullptr;
    ResPtr m_WaterHandle{"global.water"};
    ResPtr m_PaintHandle{"global.paint"};
    ResPtr m_PictureHandle{"global.picture"};
    ResPtr m_SpeedsHandle{"global.speeds"};
    ResPtr m_FactorsHandle{"global.factors"};
};

TEST_F(PixelEffectTest, MaterialAndBlendingOnPlainAndTexturedEffects)
{
    for (const char* name : {"global.paint", "global.water"}) {
        const std::string effect(name);
        tavik::PixelEffectResource* resource = ResPtr(name).Cast<tavik::PixelEffectResource>();
        Run("PfxSetDiffuseColor(" + effect + ", 0.2, 0.4, 0.6)");
        float r = 0, g = 0, b = 0;
        resource->GetDiffuseColor(r, g, b);
        // The tolerance is one step of an eight-bit colour channel, so a colour stored in bytes
        // still passes.
        EXPECT_NEAR(0.2f, r, 1.0f / 255) << name;
        EXPECT_NEAR(0.4f, g, 1.0f / 255) << name;
        EXPECT_NEAR(0.6f, b, 1.0f / 255) << name;
        Run("PfxSetEmittedColor(" + effect + ", 1, 0, 0)");
        resource->GetEmittedColor(r, g, b);
        EXPECT_FLOAT_EQ(1.0f, r) << name;
        Run("PfxSetAlpha(" + effect + ", 0.25)");
        float alpha = 0;
        resource->GetAlpha(alpha);
        // Compared as a float, unlike the diffuse colour: 0.25 lies between 63/255 and 64/255, so
        // alpha rounded to a byte would fail here.
        EXPECT_FLOAT_EQ(0.25f, alpha) << name;
        Run("PfxSetSpecularExponent(" + effect + ", 8)");
        float exponent = 0;
        resource->GetSpecularExponent(exponent);
        EXPECT_FLOAT_EQ(8.0f, exponent) << name;

        // The engine's own numbers, from 0: 4 is SRCALPHA, where the geometry
        // setter would need 5.
        Run("PfxSetBlendSrc(" + effect + ", 4)");
        // The same number 4 means SRCALPHA as a blend argument and MAX as a blend operation,
        // because the two enums count separately.
        Run("PfxSetBlendOp(" + effect + ", 4)");
        Run("PfxSetBlendDst(" + effect + ", 5)");
        EXPECT_EQ(static_cast<uint32_t>(orvo::OUTPUTBLENDARG_SRCALPHA), resource->GetBlendSrc()->Get()) << name;
        EXPECT_EQ(static_cast<uint32_t>(orvo::OUTPUTBLENDOP_MAX), resource->GetBlendOp()->Get()) << name;
        EXPECT_EQ(static_cast<uint32_t>(orvo::OUTPUTBLENDARG_INVSRCALPHA), resource->GetBlendDst()->Get()) << name;
    }
    EXPECT_EQ(m_PlainEffect.Get(), ai::PfxGetEffect(m_PaintHandle));

    // The stage functions need a textured effect; the material ones any
    // pixel effect; a name of nothing raises.
    EXPECT_TRUE(IsCastError([&] { ai::PfxUvReset(m_PaintHandle, 0); }));
    EXPECT_TRUE(IsCastError([&] { ai::PfxSetAlpha(m_PictureHandle, 1.0f); }));
    EXPECT_THROW(Run("PfxSetAlpha(global.nothing, 1)"), oxa::Exception);
}

TEST_F(PixelEffectTest, StageTexturesVideosMatricesAndModes)
{
    Run("PfxSetTexture(global.water, 1, global.picture)");
    EXPECT_EQ(m_Texture.Get(), ai::PfxGetTexture(m_WaterHandle, 1));
    // Stage 0 is read as well, to show that the write went to the chosen stage alone.
    EXPECT_NE(m_Texture.Get(), ai::PfxGetTexture(m_WaterHandle, 0));
    EXPECT_TRUE(IsCastError([&] { ai::PfxSetTexture(m_WaterHandle, 0, m_SpeedsHandle); }));
    // A video without a picture yet leaves the texture as it is.
    Run("PfxSetVideo(global.water, 1, global.movie)");
    EXPECT_EQ(m_Texture.Get(), ai::PfxGetTexture(m_WaterHandle, 1));
    EXPECT_TRUE(IsCastError([&] { ai::PfxSetVideo(m_WaterHandle, 1, m_PictureHandle); }));

    oxa::Matrix44 scale;
    scale.SetScale(oxa::Vector3(2.0f, 3.0f, 1.0f));
    ai::PfxSetTexCoordMatrix(m_WaterHandle, 1, scale);
    EXPECT_EQ(scale, MatrixOf(1));

    // The SDK's modes 1 and 2 are the framework's 2 and 1.
    const std::pair<uint32_t, uint32_t> modes[] = {{1, 2}, {2, 1}, {0, 0}};
    for (const auto& [sdk, framework] : modes) {
        ai::PfxSetTexCoordMode(m_WaterHandle, 0, sdk);
        EXPECT_EQ(framework, WaterEffect().m_texCoordMode[0].Get()) << sdk;
    }
    // 4000000000 is above the largest signed 32-bit value. Treated as signed it would be
    // -294967296 and slip past a plain test for more than 2.
    for (const uint32_t mode : {3u, 4000000000u}) {
        // Mode 1 is stored as the framework's 2, so the last check can tell an untouched mode from
        // one reset to 0.
        ai::PfxSetTexCoordMode(m_WaterHandle, 0, 1);
        m_Capture.Clear();
        ai::PfxSetTexCoordMode(m_WaterHandle, 0, mode);
        EXPECT_EQ(1u, m_Capture.MessageCount()) << mode;
        EXPECT_TRUE(m_Capture.Contains("is not one of 0 to 2")) << mode;
        EXPECT_EQ(2u, WaterEffect().m_texCoordMode[0].Get()) << mode;
    }
}

// The limit tested is four stages, although this effect has two textures. Stages 2 and 3 are not
// examined here.
TEST_F(PixelEffectTest, AStageOfFourOrMoreIsRefusedWithOneWarningAndChangesNothing)
{
    Run("PfxSetTexture(global.water, 0, global.picture)");
    // Cutting a stage down to its low two bits would turn 4 into 0 and 5 into 1, the two stages
    // whose matrices are read at the end. 4294967295 is -1 when taken as signed.
    for (const uint32_t stage : {4u, 5u, 4294967295u}) {
        // Each entry makes exactly one SDK call, as the loop below expects one message per entry.
        // The lambdas hold stage by reference and so must run within this iteration. Values such
        // as the zero matrix and the nonzero speeds are chosen so that a write to a real stage
        // would show.
        const std::vector<std::function<void()>> calls = {
            [&] { ai::PfxSetTexture(m_WaterHandle, stage, m_PictureHandle); },
            [&] { EXPECT_EQ(nullptr, ai::PfxGetTexture(m_WaterHandle, stage)); },
            [&] { ResPtr movie("global.movie"); ai::PfxSetVideo(m_WaterHandle, stage, movie); },
            [&] { ai::PfxSetTexCoordMatrix(m_WaterHandle, stage, oxa::Matrix44::Zero); },
            [&] { EXPECT_EQ(oxa::Matrix44::Identity, MatrixOf(stage)); },
            [&] { ai::PfxSetTexCoordMode(m_WaterHandle, stage, 1); },
            [&] { ai::PfxSetUvScrollSpeed(m_WaterHandle, stage, 1.0f, 1.0f); },
            [&] { ai::PfxInterpolateUvScrollSpeed(m_WaterHandle, stage, m_SpeedsHandle); },
            [&] { ai::PfxModulateUvScrollSpeed(m_WaterHandle, stage, m_FactorsHandle); },
            [&] { ai::PfxScrollUvTo(m_WaterHandle, stage, true, true, 1.0f, 1.0f, 100); },
            [&] { ai::PfxSetUvRotateSpeed(m_WaterHandle, stage, 90.0f, 0.5f, 0.5f); },
            [&] { ai::PfxInterpolateUvRotateSpeed(m_WaterHandle, stage, m_FactorsHandle, 0.5f, 0.5f); },
            [&] { ai::PfxModulateUvRotateSpeed(m_WaterHandle, stage, m_FactorsHandle); },
            [&] { ai::PfxUvTranslate(m_WaterHandle, stage, 1.0f, 1.0f); },
            [&] { ai::PfxUvScale(m_WaterHandle, stage, 2.0f, 2.0f); },
            [&] { ai::PfxUvRotate(m_WaterHandle, stage, 90.0f, 0.5f, 0.5f); },
            [&] { ai::PfxUvReset(m_WaterHandle, stage); },
        };
        for (size_t i = 0; i < calls.size(); ++i) {
            // Cleared before each call, so that the count belongs to that call alone.
            m_Capture.Clear();
            calls[i]();
            EXPECT_EQ(1u, m_Capture.MessageCount()) << "stage " << stage << ", call " << i;
            EXPECT_TRUE(m_Capture.Contains("stage " + std::to_string(stage) + " is refused")) << i;
        }
    }
    // The refused calls included scroll and rotate speeds; had one landed on a stage, the effect
    // would now be moving.
    EXPECT_FALSE(Water().IsMovingEachFrame());
    EXPECT_EQ(m_Texture.Get(), ai::PfxGetTexture(m_WaterHandle, 0));
    for (uint32_t stage = 0; stage < 2; ++stage)
        EXPECT_EQ(oxa::Matrix44::Identity, MatrixOf(stage)) << stage;

    // A script's command takes the same way.
    m_Capture.Clear();
    Run("PfxUvTranslate(global.water, 7, 1, 1)");
    EXPECT_EQ(1u, m_Capture.MessageCount());
}

TEST_F(PixelEffectTest, CoordinatesMoveByHandAndEachFrame)
{
    Run("PfxUvScale(global.water, 1, 2, 4)");
    Run("PfxUvTranslate(global.water, 1, 0.25, -0.5)");
    // The offsets show that the later translation is not scaled: the other order would give 0.5
    // and -2 instead of 0.25 and -0.5. Column 3 of the matrix holds the translation.
    EXPECT_FLOAT_EQ(2.0f, MatrixOf(1)(0, 0));
    EXPECT_FLOAT_EQ(0.25f, MatrixOf(1)(0, 3));
    EXPECT_FLOAT_EQ(-0.5f, MatrixOf(1)(1, 3));
    Run("PfxUvReset(global.water, 1)");
    EXPECT_EQ(oxa::Matrix44::Identity, MatrixOf(1));
    // A quarter turn about the texture's centre takes (1, 0.5) to (0.5, 1).
    Run("PfxUvRotate(global.water, 0, 90, 0.5, 0.5)");
    EXPECT_NEAR(0.5f, Moved(0, 1.0f, 0.5f).x, 1e-5f);
    EXPECT_NEAR(1.0f, Moved(0, 1.0f, 0.5f).y, 1e-5f);
    // The quarter turn leaves 1 in element (0, 3), the one the scrolling checks below read, so
    // stage 0 must start again from identity.
    Run("PfxUvReset(global.water, 0)");

    // Turning at 90 degrees a second: a quarter turn in ten frames of 100 ms.
    Run("PfxSetUvRotateSpeed(global.water, 1, 90, 0.5, 0.5)");
    for (int i = 0; i < 10; ++i)
        Frame(100);
    // Looser than the single turn above, since ten steps of 9 degrees add up their rounding.
    EXPECT_NEAR(0.5f, Moved(1, 1.0f, 0.5f).x, 1e-4f);
    EXPECT_NEAR(1.0f, Moved(1, 1.0f, 0.5f).y, 1e-4f);
    // A speed of 0 ends the turning, so the frames below no longer rotate stage 1.
    Run("PfxSetUvRotateSpeed(global.water, 1, 0, 0.5, 0.5)");

    // Scrolling at half a unit a second, then twice that through a factor.
    Run("PfxSetUvScrollSpeed(global.water, 0, 0.5, 0)");
    Frame(100);
    Frame(100);
    // Two frames of 0.1 s at 0.5 a second move u by 0.05 each.
    EXPECT_NEAR(0.1f, MatrixOf(0)(0, 3), 1e-5f);
    Run("PfxModulateUvScrollSpeed(global.water, 0, global.factors)");
    Force(*m_Factors, ozm_base::Any(2.0f));
    Frame(100);
    // With the factor at 2 one frame adds 0.5 * 2 * 0.1 = 0.1, on top of the 0.1 already there.
    EXPECT_NEAR(0.2f, MatrixOf(0)(0, 3), 1e-5f);
    // The factor stays connected to stage 0, so it goes back to the neutral 1.
    Force(*m_Factors, ozm_base::Any(1.0f));

    // An interpolator drives the speed until a fixed speed replaces it.
    Run("PfxInterpolateUvScrollSpeed(global.water, 1, global.speeds)");
    Force(*m_Speeds, ozm_base::Any(oxa::Vector3(0.0f, 1.0f, 0.0f)));
    EXPECT_FLOAT_EQ(1.0f, Water().GetUvUpdateSpeed(1)->m_ScrollSpeed.y);
    Run("PfxSetUvScrollSpeed(global.water, 1, 0.1, 0)");
    // Forcing 3 after the fixed speed shows that the interpolator is cut off: y must stay 0.
    Force(*m_Speeds, ozm_base::Any(oxa::Vector3(0.0f, 3.0f, 0.0f)));
    EXPECT_FLOAT_EQ(0.1f, Water().GetUvUpdateSpeed(1)->m_ScrollSpeed.x);
    EXPECT_FLOAT_EQ(0.0f, Water().GetUvUpdateSpeed(1)->m_ScrollSpeed.y);

    // The rotate speed follows a float interpolator, times its own factor.
    Run("PfxInterpolateUvRotateSpeed(global.water, 0, global.factors, 0.25, 0.75)");
    Run("PfxModulateUvRotateSpeed(global.water, 0, global.factors)");
    // One interpolator feeds both inputs, so speed and factor each read 3. They are kept apart and
    // not stored as their product, 9.
    Force(*m_Factors, ozm_base::Any(3.0f));
    EXPECT_FLOAT_EQ(3.0f, Water().GetUvUpdateSpeed(0)->m_RotateSpeed);
    EXPECT_FLOAT_EQ(3.0f, Water().GetUvUpdateSpeed(0)->m_RotateFactor);
    EXPECT_FLOAT_EQ(0.25f, Water().GetUvUpdateSpeed(0)->m_CenterU);
    EXPECT_TRUE(IsCastError([&] { ai::PfxModulateUvRotateSpeed(m_WaterHandle, 0, m_PictureHandle); }));
    EXPECT_THROW(Run("PfxInterpolateUvScrollSpeed(global.water, 0, global.nothing)"), oxa::Exception);
}

TEST_F(PixelEffectTest, ScrollUvToStopsOnItsTarget)
{
    // The two flags choose u and leave out v, so the 9 is ignored. Covering 0.5 in 1000 ms gives a
    // speed of 0.5 a second.
    Run("PfxScrollUvTo(global.water, 0, true, false, 0.5, 9, 1000)");
    EXPECT_FLOAT_EQ(0.5f, Water().GetUvUpdateSpeed(0)->m_ScrollSpeed.x);
    // Twelve frames last 1200 ms, past the end of the scroll. Without a stop at the target u would
    // reach 0.6.
    for (int i = 0; i < 12; ++i)
        Frame(100);
    EXPECT_FLOAT_EQ(0.5f, MatrixOf(0)(0, 3));
    EXPECT_FLOAT_EQ(0.0f, MatrixOf(0)(1, 3)) << "v was not chosen";
    EXPECT_FALSE(Water().IsMovingEachFrame());
}

TEST_F(PixelEffectTest, ActorsOfAGroupScrollAtSpeedsDrawnFromTheSdkGenerator)
{
    auto* group = Add(new TestGroup(), "fish");
    std::vector<TextureEffectBaseResource*> skins;
    for (const char* name : {"0", "1", "2"}) {
        tavik::ContainerResource* actor = tavik::ContainerResource::Create();
        actor->SetName(name);
        group->Hold(actor);
        // Every actor's effect has the same name, skin, which is how the helper finds one child
        // per actor. They hang under their actors and not in the global context, so the names
        // don't clash.
        oxa::RefPtr<orvo::Effect> effect = MakeEffect<TwoStages>("skin");
        auto* skin = static_cast<TextureEffectBaseResource*>(tavik::PixelEffectResource::CreateForEffect(effect.Get()));
        actor->AddChild(skin);
        skins.push_back(skin);
    }

    // The span plus one: speeds from the minimum to one above the maximum.
    ai::Util::RandNum().Randomize(77);
    // A second generator with the same seed replays the helper's draws. Nothing else may draw from
    // the SDK's generator between the seeding and the command.
    oxa::RandomUniform expected(77);
    Run("HelperMultiActorsPfxSetUvScrollSpeed(global.fish, skin, 1, 0.2, 0.2, -1, 1)");
    for (TextureEffectBaseResource* skin : skins) {
        // The order counts: u then v for each actor, in the order the actors were added. For u the
        // span is 0.2 - 0.2 + 1 = 1, giving 0.2 to 1.2; for v it is 1 + 1 + 1 = 3, giving -1 to 2.
        const float u = expected.Random() * 1.0f + 0.2f;
        const float v = expected.Random() * 3.0f - 1.0f;
        const oxa::Vector3& speed = skin->GetUvUpdateSpeed(1)->m_ScrollSpeed;
        EXPECT_FLOAT_EQ(u, speed.x);
        EXPECT_FLOAT_EQ(v, speed.y);
        EXPECT_GE(speed.x, 0.2f);
        EXPECT_LE(speed.x, 1.2f);
        EXPECT_FLOAT_EQ(0.0f, skin->GetUvUpdateSpeed(0)->m_ScrollSpeed.x) << "other stages stay";
    }

    // An actor without the child raises after the earlier ones have theirs.
    tavik::ContainerResource* bare = tavik::ContainerResource::Create();
    bare->SetName("3");
    group->Hold(bare);
    ResPtr fish("global.fish");
    EXPECT_NE(std::string::npos,
              Raised([&] { ai::HelperMultiActorsPfxSetUvScrollSpeed(fish, "skin", 0, 5.0f, 5.0f, 0.0f, 0.0f); })
                  .find("Resource not found: global.fish.3.skin"));
    for (TextureEffectBaseResource* skin : skins)
        EXPECT_LE(5.0f, skin->GetUvUpdateSpeed(0)->m_ScrollSpeed.x);

    // Only multi-actor groups.
    EXPECT_TRUE(IsCastError([&] { ai::HelperMultiActorsPfxSetUvScrollSpeed(m_WaterHandle, "skin", 0, 0, 0, 0, 0); }));
}

} // namespace
} // namespace ai_test
