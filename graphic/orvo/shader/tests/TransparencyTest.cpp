// The blend transparency test of the effects with output blend parameters,
// branch by branch, and what it decides for a render task: a semi-transparent
// task waits for the transparent flush, the others are drawn with the opaque
// ones.

#include "BuiltInEffectFixture.h"

#include <orvo_shaderlib/Effect_0Tex.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>
#include <orvo_shaderlib/Effect_ColorBlend2Textures.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap1.h>

namespace orvo_shader_test {
namespace {

// Short names for the table below. The first two describe a texture, the other three a primitive.
constexpr auto NONE = orvo::Texture::TRANSPARENCY_NONE;
constexpr auto BLENDED = orvo::Texture::TRANSPARENCY_BLENDED;
constexpr auto OPAQUE = orvo::Primitive::TRANSPARENT_NONE;
constexpr auto TRANSPARENT = orvo::Primitive::TRANSPARENT_BLENDED;
// The primitive leaves the decision to the effect, which then goes by its material alpha.
constexpr auto ASK_EFFECT = orvo::Primitive::TRANSPARENT_FROM_EFFECT;

// One row of input and the expected answer. The text goes into the trace, so a failure names its
// branch.
struct TransparencyCase {
    const char* what;
    orvo::_OUTPUTBLENDARG src;
    orvo::_OUTPUTBLENDARG dst;
    orvo::Texture::EnumTransparency texture;
    orvo::Primitive::TransparentType primitive;
    float alpha;
    bool semiTransparent;
};

// The rows follow the order of the decision: source factor, destination factor, texture,
// primitive, material alpha. Each row sets later inputs so that they would not give the answer by
// themselves. For example, a destination of zero stays opaque despite a translucent texture, a
// blended primitive and alpha 0.5, and an opaque primitive ignores alpha 0.5. Alpha 0.999 against
// 1 shows that anything below one counts.
const TransparencyCase kTransparencyCases[] = {
    {"a source reading the frame buffer", orvo::OUTPUTBLENDARG_DESTCOLOR, orvo::OUTPUTBLENDARG_ZERO, NONE, OPAQUE, 1.0f, true},
    {"a source reading the frame buffer alpha", orvo::OUTPUTBLENDARG_INVDESTALPHA, orvo::OUTPUTBLENDARG_ZERO, NONE, OPAQUE,
     1.0f, true},
    {"a destination of zero", orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO, BLENDED, TRANSPARENT, 0.5f, false},
    {"a destination of one", orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ONE, NONE, OPAQUE, 1.0f, true},
    {"a translucent texture", orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA, BLENDED, OPAQUE, 1.0f, true},
    {"an opaque primitive", orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA, NONE, OPAQUE, 0.5f, false},
    {"a blended primitive", orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_SRCALPHA, NONE, TRANSPARENT, 1.0f, true},
    {"a primitive asking, alpha 1", orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA, NONE, ASK_EFFECT, 1.0f,
     false},
    {"a primitive asking, alpha below 1", orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA, NONE, ASK_EFFECT,
     0.999f, true},
};

// Builds a task from a table row, so the same rows can be run over different effects.
class TransparencyTest : public BuiltInEffectFixture {
protected:
    // Whether a task of `effect` over a primitive of the case is blended,
    // with `tested` holding the case's texture and the other `textures` an
    // opaque one.
    template <class E>
    bool IsBlended(E& effect, const TransparencyCase& c, std::initializer_list<orvo::TEXREF*> textures, orvo::TEXREF* tested)
    {
        // The effects are reached by member name, which is why this is a template: any effect with
        // these three parameters fits. Each call sets them again, so nothing carries over from the
        // previous row.
        effect.m_blendSrc.Set(c.src);
        effect.m_blendDst.Set(c.dst);
        effect.m_material.m_alpha.Set(c.alpha);
        // Fills the other references with an opaque texture, because a reference left unset would
        // hold the default texture, which blends.
        const oxa::RefPtr<orvo::Texture> opaque = MakeTexture(NONE);
        for (orvo::TEXREF* reference : textures)
            reference->Set(opaque.Get());
        const oxa::RefPtr<orvo::Texture> texture = MakeTexture(c.texture);
        // Null for an effect that has no texture to test.
        if (tested)
            tested->Set(texture.Get());
        TestPrimitive* primitive = nullptr;
        // The task starts without an effect, so the primitive and the effect's parameters are in
        // place before SetEffect joins them.
        oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(nullptr, &primitive);
        primitive->m_transparency = c.primitive;
        task->SetEffect(&effect);
        return task->IsBlended();
    }
};

// Runs the whole table over three effects, so they must share one decision.
TEST_F(TransparencyTest, EachBranchOfTheBlendTestDecidesTheFlush)
{
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> textured = Make<orvo_shader::Effect_1Tex_Modulate>();
    oxa::RefPtr<orvo_shader::Effect_ColorBlend2Textures> blend = Make<orvo_shader::Effect_ColorBlend2Textures>();
    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap1> lightmap = Make<orvo_shader::Effect_ColorBlendLightmap1>();
    for (const TransparencyCase& c : kTransparencyCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsBlended(*textured, c, {}, &textured->m_texture), c.semiTransparent);
        // The two textures take turns in being the translucent one, since either alone must be
        // enough.
        EXPECT_EQ(IsBlended(*blend, c, {&blend->m_texture1}, &blend->m_texture0), c.semiTransparent);
        EXPECT_EQ(IsBlended(*blend, c, {&blend->m_texture0}, &blend->m_texture1), c.semiTransparent);
        // For this effect only the base texture takes part; the lightmap is kept opaque here.
        const std::initializer_list<orvo::TEXREF*> lightmapTextures = {&lightmap->m_lightmapTexture1};
        EXPECT_EQ(IsBlended(*lightmap, c, lightmapTextures, &lightmap->m_baseTexture), c.semiTransparent);
    }
}

// Covers textures that must not influence the answer.
TEST_F(TransparencyTest, TexturesOutsideTheTestAreNotConsulted)
{
    oxa::RefPtr<orvo_shader::Effect_0Tex> plain = Make<orvo_shader::Effect_0Tex>();
    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap1> lightmap = Make<orvo_shader::Effect_ColorBlendLightmap1>();
    // The same input as the translucent texture row of the table, which expects true. Here the
    // answer must be false, because the translucent texture is not one that the test looks at.
    const TransparencyCase translucentOnly = {"", orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDARG_INVSRCALPHA, BLENDED, OPAQUE, 1.0f,
                                  false};
    EXPECT_FALSE(IsBlended(*plain, translucentOnly, {}, nullptr));
    // The roles are swapped: the base is opaque and the lightmap translucent.
    EXPECT_FALSE(IsBlended(*lightmap, translucentOnly, {&lightmap->m_baseTexture}, &lightmap->m_lightmapTexture1));
}

// The first half leaves the texture parameter untouched, the second takes the default texture
// away.
TEST_F(TransparencyTest, AnUnsetTextureHoldsTheDefaultTextureWhichBlends)
{
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> effect = Make<orvo_shader::Effect_1Tex_Modulate>();
    oxa::RefPtr<orvo::RenderTask> task = Bed().MakeTask(effect.Get());
    EXPECT_TRUE(task->IsBlended());
    // Without a device nothing is held, and the test goes on to the
    // primitive.
    orvo::Texture* defaultTexture = orvo::TEXREF::GetDefaultTexture();
    // The default is shared by all texture references, so the old one is saved before and put back
    // at the end; otherwise later tests would run without it.
    orvo::TEXREF::SetDefaultTexture(nullptr);
    // Setting null falls back to the default texture, which is now null as well, so the reference
    // ends up empty.
    effect->m_texture.Set(static_cast<orvo::Texture*>(nullptr));
    EXPECT_EQ(effect->m_texture.Get(), nullptr);
    // With no texture to ask, the decision must pass over it without dereferencing null, and the
    // primitive's answer counts.
    EXPECT_FALSE(effect->IsSemiTransparent(task.Get()));
    orvo::TEXREF::SetDefaultTexture(defaultTexture);
}

} // namespace
} // namespace orvo_shader_test
