// The two-layer sky, the three-lightmap darkening and the cloud shadows
// drawn on llvmpipe through the OpenGL back end: the pixels follow the
// layer's alpha, D x B x (1 - C) and frame x (1 - mask x map).

#include "EffectDrawFixture.h"

#include <orvo_shaderlib/Effect_ColorBlendLightmap3.h>
#include <orvo_shaderlib/Effect_Sky2Layers.h>
#include <orvo_shaderlib/Effect_SkyShadows.h>

#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

#include <base/Matrix44.h>

#include <cmath>
#include <cstring>

namespace orvo_gl_test {
namespace {

// A channel times a weight, from bytes.
uint8_t Scaled(uint8_t value, float weight)
{
    return static_cast<uint8_t>(std::lround(value * weight));
}

class LayeredEffectDrawTest : public EffectDrawFixture {
protected:
    // The left half of the texture in one colour, the right in another
    // (0xAARRGGBB texels); wide enough that bilinear sampling a quarter of
    // the way across reads one colour only.
    orvo::Texture* HalvedTexture(uint32_t left, uint32_t right)
    {
        constexpr uint32_t kTexels = 8;
        orvo::Texture* texture = SolidTexture(left, kTexels, 2);
        texture->ModifyBegin(false);
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slicePitch = 0;
        texture->GetImageLODAddress(0, address, pitch, slicePitch);
        for (uint32_t row = 0; row < 2; ++row)
            for (uint32_t column = kTexels / 2; column < kTexels; ++column)
                std::memcpy(address + row * pitch + 4 * column, &right, 4);
        texture->ModifyEnd();
        return texture;
    }

    // The pixel a quarter of the way across the window, or three quarters.
    static Rgba Quarter(bool right)
    {
        return PixelAt(gl_test::ReadPixels(right ? 3 * kWidth / 4 : kWidth / 4, kHeight / 2, 1, 1), 1, 0, 0);
    }
};

constexpr uint32_t kOrange = 0xFFF08020u;

TEST_F(LayeredEffectDrawTest, TheSkyLayerCoversTheBaseByItsAlphaAndScrollsWithItsMatrix)
{
    oxa::RefPtr<orvo_shader::Effect_Sky2Layers> sky = Make<orvo_shader::Effect_Sky2Layers>();
    sky->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    sky->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
    sky->m_baseTexture.Set(SolidTexture(kOrange));
    // A transparent layer shows the base, an opaque one itself, a half
    // transparent one the average.
    sky->m_layer1Texture.Set(SolidTexture(0x000000FFu));
    ExpectNear(DrawWith(sky.Get()), {0xF0, 0x80, 0x20, 0xFF});
    sky->m_layer1Texture.Set(SolidTexture(0xFF0000FFu));
    ExpectNear(DrawAgain(), {0x00, 0x00, 0xFF, 0xFF});
    sky->m_layer1Texture.Set(SolidTexture(0x800000FFu));
    ExpectNear(DrawAgain(), {Scaled(0xF0, 0.498f), Scaled(0x80, 0.498f), 0x8F, 0xFF}, 3);

    // Clear on the left, blue on the right; half a turn of the layer's
    // matrix swaps the halves without a compile.
    sky->m_layer1Texture.Set(HalvedTexture(0x000000FFu, 0xFF0000FFu));
    DrawAgain();
    ExpectNear(Quarter(false), {0xF0, 0x80, 0x20, 0xFF});
    ExpectNear(Quarter(true), {0x00, 0x00, 0xFF, 0xFF});
    oxa::Matrix44 moved = oxa::Matrix44::Identity;
    moved.m[3] = 0.5f;
    moved.m[12] = 0.5f;
    sky->m_layer1TexCoordMatrix.Set(moved);
    EXPECT_EQ(m_tasks.back()->GetDirtyFlags() & orvo::RenderTask::DIRTY_EFFECT, 0u);
    DrawAgain();
    ExpectNear(Quarter(false), {0x00, 0x00, 0xFF, 0xFF});
    ExpectNear(Quarter(true), {0xF0, 0x80, 0x20, 0xFF});
}

TEST_F(LayeredEffectDrawTest, ThreeWeightedLightMapsDarkenTheLitBaseByTheirSum)
{
    oxa::RefPtr<orvo_shader::Effect_ColorBlendLightmap3> effect = Make<orvo_shader::Effect_ColorBlendLightmap3>();
    effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
    effect->m_baseTexture.Set(SolidTexture(kOrange));
    effect->m_lightmapTexture1.Set(SolidTexture(0xFFFFFFFFu));
    effect->m_lightmapTexture2.Set(SolidTexture(0xFF404040u));
    effect->m_lightmapTexture3.Set(SolidTexture(0xFFFFFFFFu));
    // Black factors remove every map: the base as it is.
    for (orvo::COLOR_U32* factor :
         {&effect->m_lightmapBlendFactor1, &effect->m_lightmapBlendFactor2, &effect->m_lightmapBlendFactor3})
        factor->Set(0x000000FFu);
    ExpectNear(DrawWith(effect.Get()), {0xF0, 0x80, 0x20, 0xFF});

    // Half of the first, all of the quarter-grey second: a quarter of the base.
    effect->m_lightmapBlendFactor1.Set(0x808080FFu);
    effect->m_lightmapBlendFactor2.Set(0xFFFFFFFFu);
    const float left = 1.0f - (128.0f / 255.0f + 64.0f / 255.0f);
    ExpectNear(DrawAgain(), {Scaled(0xF0, left), Scaled(0x80, left), Scaled(0x20, left), 0xFF}, 3);
    // Each channel by its own weight: the third map in red only.
    effect->m_lightmapBlendFactor1.Set(0x000000FFu);
    effect->m_lightmapBlendFactor2.Set(0x000000FFu);
    effect->m_lightmapBlendFactor3.Set(0xFF0000FFu);
    ExpectNear(DrawAgain(), {0x00, 0x80, 0x20, 0xFF});
    // A sum beyond white saturates: black. The diffuse colour multiplies.
    effect->m_lightmapBlendFactor1.Set(0xFFFFFFFFu);
    effect->m_lightmapBlendFactor3.Set(0xFFFFFFFFu);
    ExpectNear(DrawAgain(), {0x00, 0x00, 0x00, 0xFF});
    effect->m_lightmapBlendFactor1.Set(0x000000FFu);
    effect->m_lightmapBlendFactor2.Set(0x000000FFu);
    effect->m_lightmapBlendFactor3.Set(0x000000FFu);
    ExpectNear(DrawWith(effect.Get(), {0.5f, 0.5f, 0.5f, 1.0f}), {0x78, 0x40, 0x10, 0xFF}, 3);
}

TEST_F(LayeredEffectDrawTest, CloudShadowsDarkenTheFrameByTheMaskTimesTheMap)
{
    // The frame's alpha is multiplied by one minus the map's alpha, like its
    // colour by one minus the product: opaque maps leave it 0.
    Api().SetClearColor(0.8f, 0.6f, 0.4f, 1.0f);
    const Rgba frame = {0xCC, 0x99, 0x66, 0x00};
    oxa::RefPtr<orvo_shader::Effect_SkyShadows> shadows = Make<orvo_shader::Effect_SkyShadows>();
    shadows->m_shadowMask.Set(SolidTexture(0xFFFFFFFFu));
    shadows->m_shadowMap.Set(SolidTexture(0xFFFFFFFFu));
    // White in both: full shadow.
    ExpectNear(DrawWith(shadows.Get()), {0x00, 0x00, 0x00, 0x00}, 3);
    // Black in either: none.
    shadows->m_shadowMap.Set(SolidTexture(0xFF000000u));
    ExpectNear(DrawAgain(), frame, 3);
    shadows->m_shadowMap.Set(SolidTexture(0xFFFFFFFFu));
    shadows->m_shadowMask.Set(SolidTexture(0xFF000000u));
    ExpectNear(DrawAgain(), frame, 3);
    // A grey map under a white mask: half the frame.
    shadows->m_shadowMask.Set(SolidTexture(0xFFFFFFFFu));
    shadows->m_shadowMap.Set(SolidTexture(0xFF808080u));
    const float kept = 1.0f - 128.0f / 255.0f;
    ExpectNear(DrawAgain(), {Scaled(0xCC, kept), Scaled(0x99, kept), Scaled(0x66, kept), 0x00}, 3);

    // The debug mode draws the mask itself over the frame.
    shadows->m_debugMaskOnly.Set(true);
    shadows->m_shadowMask.Set(SolidTexture(0xFF20A040u));
    ExpectNear(DrawWith(shadows.Get()), {0x20, 0xA0, 0x40, 0xFF});
    Api().SetClearColor(0.2f, 0.3f, 0.5f, 1.0f);
}

} // namespace
} // namespace orvo_gl_test
