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

using namespace orvo;

constexpr auto NONE = Texture::TRANSPARENCY_NONE;
constexpr auto BLENDED = Texture::TRANSPARENCY_BLENDED;
constexpr auto OPAQUE = Primitive::TRANSPARENT_NONE;
constexpr auto TRANSPARENT = Primitive::TRANSPARENT_BLENDED;
constexpr auto ASK_EFFECT = Primitive::TRANSPARENT_FROM_EFFECT;

struct Case {
    const char* what;
    _OUTPUTBLENDARG src;
    _OUTPUTBLENDARG dst;
    Texture::EnumTransparency texture;
    Primitive::TransparentType primitive;
    float alpha;
    bool semiTransparent;
};

const Case kCases[] = {
    {"a source reading the frame buffer", OUTPUTBLENDARG_DESTCOLOR, OUTPUTBLENDARG_ZERO, NONE, OPAQUE, 1.0f, true},
    {"a source reading the frame buffer alpha", OUTPUTBLENDARG_INVDESTALPHA, OUTPUTBLENDARG_ZERO, NONE, OPAQUE,
     1.0f, true},
    {"a destination of zero", OUTPUTBLENDARG_ONE, OUTPUTBLENDARG_ZERO, BLENDED, TRANSPARENT, 0.5f, false},
    {"a destination of one", OUTPUTBLENDARG_ONE, OUTPUTBLENDARG_ONE, NONE, OPAQUE, 1.0f, true},
    {"a translucent texture", OUTPUTBLENDARG_SRCALPHA, OUTPUTBLENDARG_INVSRCALPHA, BLENDED, OPAQUE, 1.0f, true},
    {"an opaque primitive", OUTPUTBLENDARG_SRCALPHA, OUTPUTBLENDARG_INVSRCALPHA, NONE, OPAQUE, 0.5f, false},
    {"a blended primitive", OUTPUTBLENDARG_SRCALPHA, OUTPUTBLENDARG_SRCALPHA, NONE, TRANSPARENT, 1.0f, true},
    {"a primitive asking, alpha 1", OUTPUTBLENDARG_SRCALPHA, OUTPUTBLENDARG_INVSRCALPHA, NONE, ASK_EFFECT, 1.0f,
     false},
    {"a primitive asking, alpha below 1", OUTPUTBLENDARG_SRCALPHA, OUTPUTBLENDARG_INVSRCALPHA, NONE, ASK_EFFECT,
     0.999f, true},
};

class TransparencyTest : public BuiltInEffectFixture {
protected:
    // Whether a task of `effect` over a primitive of the case is blended,
    // with `tested` holding the case's texture and the other `textures` an
    // opaque one.
    template <class E>
    bool IsBlended(E& effect, const Case& c, std::initializer_list<TEXREF*> textures, TEXREF* tested)
    {
        effect.m_blendSrc.Set(c.src);
        effect.m_blendDst.Set(c.dst);
        effect.m_material.m_alpha.Set(c.alpha);
        const oxa::RefPtr<Texture> opaque = MakeTexture(NONE);
        for (TEXREF* reference : textures)
            reference->Set(opaque.Get());
        const oxa::RefPtr<Texture> texture = MakeTexture(c.texture);
        if (tested)
            tested->Set(texture.Get());
        TestPrimitive* primitive = nullptr;
        oxa::RefPtr<RenderTask> task = Bed().MakeTask(nullptr, &primitive);
        primitive->m_transparency = c.primitive;
        task->SetEffect(&effect);
        return task->IsBlended();
    }
};

TEST_F(TransparencyTest, EachBranchOfTheBlendTestDecidesTheFlush)
{
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> textured = Make<orvo_shader::Effect_1Tex_Modulate>();
    oxa::RefPtr<orvo_shader::Effect_ColorBlend2Textures> blend = Make<orvo_shader::Effect_ColorBlend2Textures>();
    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap1> lightmap = Make<orvo_shader::Effect_ColorBlendLightmap1>();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsBlended(*textured, c, {}, &textured->m_texture), c.semiTransparent);
        EXPECT_EQ(IsBlended(*blend, c, {&blend->m_texture1}, &blend->m_texture0), c.semiTransparent);
        EXPECT_EQ(IsBlended(*blend, c, {&blend->m_texture0}, &blend->m_texture1), c.semiTransparent);
        const std::initializer_list<TEXREF*> lightmapTextures = {&lightmap->m_lightmapTexture1};
        EXPECT_EQ(IsBlended(*lightmap, c, lightmapTextures, &lightmap->m_baseTexture), c.semiTransparent);
    }
}

TEST_F(TransparencyTest, TexturesOutsideTheTestAreNotConsulted)
{
    oxa::RefPtr<orvo_shader::Effect_0Tex> plain = Make<orvo_shader::Effect_0Tex>();
    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap1> lightmap = Make<orvo_shader::Effect_ColorBlendLightmap1>();
    const Case translucentOnly = {"", OUTPUTBLENDARG_SRCALPHA, OUTPUTBLENDARG_INVSRCALPHA, BLENDED, OPAQUE, 1.0f,
                                  false};
    EXPECT_FALSE(IsBlended(*plain, translucentOnly, {}, nullptr));
    EXPECT_FALSE(IsBlended(*lightmap, translucentOnly, {&lightmap->m_baseTexture}, &lightmap->m_lightmapTexture1));
}

TEST_F(TransparencyTest, AnUnsetTextureHoldsTheDefaultTextureWhichBlends)
{
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> effect = Make<orvo_shader::Effect_1Tex_Modulate>();
    oxa::RefPtr<RenderTask> task = Bed().MakeTask(effect.Get());
    EXPECT_TRUE(task->IsBlended());
    // Without a device nothing is held, and the test goes on to the
    // primitive.
    Texture* defaultTexture = TEXREF::GetDefaultTexture();
    TEXREF::SetDefaultTexture(nullptr);
    effect->m_texture.Set(static_cast<Texture*>(nullptr));
    EXPECT_EQ(effect->m_texture.Get(), nullptr);
    EXPECT_FALSE(effect->IsSemiTransparent(task.Get()));
    TEXREF::SetDefaultTexture(defaultTexture);
}

} // namespace
} // namespace orvo_shader_test
