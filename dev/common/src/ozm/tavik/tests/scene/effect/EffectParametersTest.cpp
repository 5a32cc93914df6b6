/*
 * Runs tavik's effect setters and getters on every effect class in a table and checks which
 * parameter each call touches. A table entry creates the effect, names the members expected to
 * take each operation, and clears the class's parameter list at the end. Each test takes a
 * snapshot of all listed parameters before and after a call, so a write to a wrong member fails as
 * surely as a missing one. Expected members and snapshots both use parameter addresses, which hold
 * only for the one effect instance of the running test.
 */
#include <ozm_tavik/EffectParameters.h>

#include <orvo_shaderlib/EffectFrontToBackTransparence.h>
#include <orvo_shaderlib/Effect_0Tex.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>
#include <orvo_shaderlib/Effect_ColorBlend2Textures.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap1.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap2.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap3.h>
#include <orvo_shaderlib/Effect_Sky2Layers.h>
#include <orvo_shaderlib/Effect_Sky3Layers.h>
#include <orvo_tools/EffectDefaultFont.h>
#include <ozm_shaderlib/BasicColorEffects.h>
#include <ozm_shaderlib/EffectMultiTexture.h>
#include <ozm_shaderlib/Effect_ColorBlendLightmapModulateAdd.h>

#include <orvo/Texture.h>
#include <orvo_shader_test/ShaderFixture.h>

#include <loaders/PixelFormat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using orvo::Parameter;

// Both limits go past what the classes offer, so out-of-range numbers are tested too: the largest
// blend class below has four textures and three light map colours.
constexpr uint32_t kStagesTried = 6;
constexpr uint32_t kLightmapsTried = 4;

// What an operation is expected to touch in one class: the member that
// takes it, or null when the class ignores it.
struct Expect {
    // Null means that setting alpha changes nothing. A class may also take alpha without giving it
    // back, which is why reading has its own flag.
    const Parameter* alpha = nullptr;
    bool alphaReadable = false;
    const Parameter* emitted = nullptr;
    const Parameter* ambient = nullptr;
    const Parameter* diffuse = nullptr;
    const Parameter* specular = nullptr;
    const Parameter* blendSrc = nullptr;
    const Parameter* blendDst = nullptr;
    // Per stage 0 to kStagesTried - 1.
    std::vector<const Parameter*> stages = std::vector<const Parameter*>(kStagesTried, nullptr);
    // When set, GetEffectTexture leaves the caller's pointer as it was. Otherwise it writes null
    // for a stage without a texture.
    bool keepsTextureOutput = false;
    // Per light map 0 to kLightmapsTried - 1.
    std::vector<const Parameter*> lightmaps = std::vector<const Parameter*>(kLightmapsTried, nullptr);
};

// Expectations for a class with a full material and both blend arguments. The pointers lead into
// the effect passed in, so the result is of no use once that effect is gone.
template <class E>
Expect Material(E& e)
{
    Expect x;
    x.alpha = &e.m_material.m_alpha;
    x.alphaReadable = true;
    x.emitted = &e.m_material.m_emitted;
    x.ambient = &e.m_material.m_ambient;
    x.diffuse = &e.m_material.m_diffuse;
    x.specular = &e.m_material.m_specular;
    x.blendSrc = &e.m_blendSrc;
    x.blendDst = &e.m_blendDst;
    return x;
}

// Stage s takes textures[min(s, last)].
void StagesClamped(Expect& x, std::vector<const Parameter*> textures)
{
    // With two textures, stages 0 and 1 take their own and stages 2 to 5 take the second. The list
    // must not be empty, or size() - 1 would wrap around.
    for (uint32_t s = 0; s < kStagesTried; ++s)
        x.stages[s] = textures[s < textures.size() ? s : textures.size() - 1];
}

// Unlike stages, light maps are not clamped: numbers beyond the list stay null and are expected to
// be ignored. The list may hold at most kLightmapsTried colours, as nothing checks the index.
void Lightmaps(Expect& x, std::vector<const Parameter*> colors)
{
    for (uint32_t n = 0; n < colors.size(); ++n)
        x.lightmaps[n] = colors[n];
}

// The cast is unchecked, so E must be the class that the same table entry creates.
template <class E>
Expect MultiTexture(orvo::Effect* effect)
{
    auto& e = static_cast<E&>(*effect);
    Expect x = Material(e);
    std::vector<const Parameter*> textures;
    for (uint32_t s = 0; s < E::kStageCount; ++s)
        textures.push_back(&e.m_texture[s]);
    StagesClamped(x, textures);
    return x;
}

// All three functions of an entry must belong to the same class: `expect` casts what `make`
// returns, and `clearList` empties that class's static list. The name becomes part of the test's
// name.
struct Case {
    const char* name;
    orvo::ResourceParameterized* (*make)();
    Expect (*expect)(orvo::Effect*);
    void (*clearList)();
};

template <class E>
void Clear()
{
    // The list is static, shared by all instances of the class, so it outlives the effect and has
    // to be cleared separately.
    E::ms_parameterList.ClearParameterList();
}

const Case kCases[] = {
    {"orvo_0Tex", orvo_shader::Effect_0Tex::Create,
     [](orvo::Effect* effect) {
         // This class has a full material but no texture, and it is the one entry whose texture
         // output must stay untouched.
         Expect x = Material(static_cast<orvo_shader::Effect_0Tex&>(*effect));
         x.keepsTextureOutput = true;
         return x;
     },
     Clear<orvo_shader::Effect_0Tex>},
    {"orvo_1Tex_Modulate", orvo_shader::Effect_1Tex_Modulate::Create,
     [](orvo::Effect* effect) {
         auto& e = static_cast<orvo_shader::Effect_1Tex_Modulate&>(*effect);
         Expect x = Material(e);
         StagesClamped(x, {&e.m_texture});
         return x;
     },
     Clear<orvo_shader::Effect_1Tex_Modulate>},
    {"orvo_ColorBlend2Textures", orvo_shader::Effect_ColorBlend2Textures::Create,
     [](orvo::Effect* effect) {
         auto& e = static_cast<orvo_shader::Effect_ColorBlend2Textures&>(*effect);
         Expect x = Material(e);
         StagesClamped(x, {&e.m_texture0, &e.m_texture1});
         // The single blend factor of this class answers to light map number 0.
         Lightmaps(x, {&e.m_blendFactor});
         return x;
     },
     Clear<orvo_shader::Effect_ColorBlend2Textures>},
    {"orvo_ColorBlendLightmap1", orvo_shader::Effect_ColorBlendLightmap1::Create,
     [](orvo::Effect* effect) {
         auto& e = static_cast<orvo_shader::Effect_ColorBlendLightmap1&>(*effect);
         Expect x = Material(e);
         StagesClamped(x, {&e.m_baseTexture, &e.m_lightmapTexture1});
         Lightmaps(x, {&e.m_lightmapBlendFactor1});
         return x;
     },
     Clear<orvo_shader::Effect_ColorBlendLightmap1>},
    {"orvo_ColorBlendLightmap2", orvo_shader::Effect_ColorBlendLightmap2::Create,
     [](orvo::Effect* effect) {
         auto& e = static_cast<orvo_shader::Effect_ColorBlendLightmap2&>(*effect);
         Expect x = Material(e);
         StagesClamped(x, {&e.m_baseTexture, &e.m_lightmapTexture1, &e.m_lightmapTexture2});
         Lightmaps(x, {&e.m_lightmapBlendFactor1, &e.m_lightmapBlendFactor2});
         return x;
     },
     Clear<orvo_shader::Effect_ColorBlendLightmap2>},
    {"orvo_ColorBlendLightmap3", orvo_shader::Effect_ColorBlendLightmap3::Create,
     [](orvo::Effect* effect) {
         auto& e = static_cast<orvo_shader::Effect_ColorBlendLightmap3&>(*effect);
         Expect x = Material(e);
         StagesClamped(x, {&e.m_baseTexture, &e.m_lightmapTexture1, &e.m_lightmapTexture2, &e.m_lightmapTexture3});
         Lightmaps(x, {&e.m_lightmapBlendFactor1, &e.m_lightmapBlendFactor2, &e.m_lightmapBlendFactor3});
         return x;
     },
     Clear<orvo_shader::Effect_ColorBlendLightmap3>},
    {"orvo_Sky2Layers", orvo_shader::Effect_Sky2Layers::Create,
     [](orvo::Effect* effect) {
         auto& e = static_cast<orvo_shader::Effect_Sky2Layers&>(*effect);
         // No material here: alpha and the four colours must change nothing, while blend arguments
         // and textures do take effect.
         Expect x;
         x.blendSrc = &e.m_blendSrc;
         x.blendDst = &e.m_blendDst;
         StagesClamped(x, {&e.m_baseTexture, &e.m_layer1Texture});
         return x;
     },
     Clear<orvo_shader::Effect_Sky2Layers>},
    {"ozm_MultiTexture1", ozm_shaderlib::EffectMultiTexture_1Texture::Create,
     [](orvo::Effect* effect) {
         // MultiTexture clamps, which would expect stages 1 to 5 to write texture 0. This class
         // ignores them instead, unlike Effect_1Tex_Modulate above, which takes its one texture
         // for any stage.
         Expect x = MultiTexture<ozm_shaderlib::EffectMultiTexture_1Texture>(effect);
         // The one-stage class has stage 0 only.
         for (uint32_t s = 1; s < kStagesTried; ++s)
             x.stages[s] = nullptr;
         return x;
     },
     Clear<ozm_shaderlib::EffectMultiTexture_1Texture>},
    {"ozm_MultiTexture2", ozm_shaderlib::EffectMultiTexture_2Texture::Create,
     MultiTexture<ozm_shaderlib::EffectMultiTexture_2Texture>, Clear<ozm_shaderlib::EffectMultiTexture_2Texture>},
    {"ozm_MultiTexture3", ozm_shaderlib::EffectMultiTexture_3Texture::Create,
     MultiTexture<ozm_shaderlib::EffectMultiTexture_3Texture>, Clear<ozm_shaderlib::EffectMultiTexture_3Texture>},
    {"ozm_MultiTexture4", ozm_shaderlib::EffectMultiTexture_4Texture::Create,
     MultiTexture<ozm_shaderlib::EffectMultiTexture_4Texture>, Clear<ozm_shaderlib::EffectMultiTexture_4Texture>},
    {"ozm_0Tex", ozm_shaderlib::Effect_0Tex::Create,
     [](orvo::Effect* effect) {
         // Alpha (set only) and the emitted colour, nothing else.
         auto& e = static_cast<ozm_shaderlib::Effect_0Tex&>(*effect);
         // alphaReadable keeps its default of false, so reading alpha must leave the caller's
         // value alone.
         Expect x;
         x.alpha = &e.m_material.m_alpha;
         x.emitted = &e.m_material.m_emitted;
         return x;
     },
     Clear<ozm_shaderlib::Effect_0Tex>},
    {"tools_DefaultFont", orvo_tools::EffectDefaultFont::Create,
     [](orvo::Effect* effect) {
         auto& e = static_cast<orvo_tools::EffectDefaultFont&>(*effect);
         // Only alpha is expected to work on the font effect, and here it can also be read back.
         Expect x;
         x.alpha = &e.m_material.m_alpha;
         x.alphaReadable = true;
         return x;
     },
     Clear<orvo_tools::EffectDefaultFont>},
    // Classes the operations leave alone, material or not.
    {"orvo_Sky3Layers", orvo_shader::Effect_Sky3Layers::Create, [](orvo::Effect*) { return Expect(); },
     Clear<orvo_shader::Effect_Sky3Layers>},
    {"orvo_FrontToBackTransparence", orvo_shader::EffectFrontToBackTransparence::Create,
     [](orvo::Effect*) { return Expect(); }, Clear<orvo_shader::EffectFrontToBackTransparence>},
    {"ozm_ConstantColor", ozm_shaderlib::Effect_ConstantColor::Create, [](orvo::Effect*) { return Expect(); },
     Clear<ozm_shaderlib::Effect_ConstantColor>},
    {"ozm_ColorBlendLightmapModulateAdd", ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd::Create,
     [](orvo::Effect*) { return Expect(); }, Clear<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>},
};

// Every listed parameter of an effect with its value as text, so that a
// test sees what an operation changed and that it changed nothing else.
using Snapshot = std::map<const Parameter*, std::string>;

// The text serves only for comparing two snapshots of the same parameter. Each type is read
// through its own class, as the base pointer gives no value.
std::string ValueText(Parameter* parameter)
{
    char text[64] = "";
    switch (parameter->GetParameterType()) {
    case Parameter::PARAMETERTYPE_F32: {
        float value = 0.0f;
        static_cast<orvo::F32*>(parameter)->GetData(value);
        // The hexadecimal form shows a float exactly, so even a change in its last bit makes a
        // different text.
        std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
        break;
    }
    case Parameter::PARAMETERTYPE_COLOR_U32: {
        uint32_t value = 0;
        static_cast<orvo::COLOR_U32*>(parameter)->Get(value);
        std::snprintf(text, sizeof text, "%08x", value);
        break;
    }
    case Parameter::PARAMETERTYPE_TEXREF:
        // A texture is told apart by its address, not by its content.
        std::snprintf(text, sizeof text, "%p", static_cast<void*>(static_cast<orvo::TEXREF*>(parameter)->Get()));
        break;
    case Parameter::PARAMETERTYPE_ENUM: {
        uint32_t value = 0;
        static_cast<orvo::ENUM*>(parameter)->GetData(value);
        std::snprintf(text, sizeof text, "%u", value);
        break;
    }
    case Parameter::PARAMETERTYPE_S32: {
        int32_t value = 0;
        static_cast<orvo::S32*>(parameter)->GetData(value);
        std::snprintf(text, sizeof text, "%d", value);
        break;
    }
    case Parameter::PARAMETERTYPE_BOOL: {
        bool value = false;
        static_cast<orvo::BOOL*>(parameter)->GetData(value);
        std::snprintf(text, sizeof text, "%d", value ? 1 : 0);
        break;
    }
    // Other types give an empty text, so a change to one of them would go unseen.
    default:
        // Matrices: no operation writes one.
        break;
    }
    return text;
}

Snapshot Take(orvo::Effect* effect)
{
    Snapshot snapshot;
    orvo::ParameterList* list = effect->GetParameterList();
    for (uint32_t i = 0; i < list->GetParamNb(); ++i) {
        // The list describes the class, and passing the effect yields the parameter inside this
        // instance. Its address is what the expectations hold as well.
        Parameter* parameter = list->GetParameter(i, effect);
        snapshot[parameter] = ValueText(parameter);
    }
    return snapshot;
}

std::vector<const Parameter*> Changed(const Snapshot& before, const Snapshot& after)
{
    std::vector<const Parameter*> changed;
    for (const auto& [parameter, value] : after) {
        // at() throws if the parameter was not in the earlier snapshot, so both must come from the
        // same effect. The result follows the map's order, which is by address.
        if (before.at(parameter) != value)
            changed.push_back(parameter);
    }
    return changed;
}

// Turns a null expectation into an empty list, so that "ignored by this class" and "this member
// alone" can be checked by the same comparison.
std::vector<const Parameter*> Only(const Parameter* parameter)
{
    return parameter ? std::vector<const Parameter*>{parameter} : std::vector<const Parameter*>{};
}

class EffectParametersTest : public orvo_shader_test::ShaderFixture,
                             public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        ShaderFixture::SetUp();
        m_effect = oxa::RefPtr<orvo::Effect>(static_cast<orvo::Effect*>(GetParam().make()));
        // A failed assertion in SetUp keeps the test body from running, and it also returns before
        // the expectations are taken from a null effect.
        ASSERT_NE(m_effect.Get(), nullptr);
        m_expect = GetParam().expect(m_effect.Get());
    }
    void TearDown() override
    {
        // The effect is let go before its class's parameter list is cleared, and both happen
        // before the shader fixture is torn down.
        m_effect.Reset();
        GetParam().clearList();
        ShaderFixture::TearDown();
    }

    static oxa::RefPtr<orvo::Texture> MakeTexture()
    {
        return orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, orvo::ACCESS_DEFAULT, nullptr);
    }

    // Runs `operation` and answers what it changed.
    template <class Operation>
    std::vector<const Parameter*> Run(Operation&& operation)
    {
        // Only a changed value is noticed: writing the value a parameter already holds looks like
        // no write at all. Each operation must therefore use a value that differs from the current
        // one.
        const Snapshot before = Take(m_effect.Get());
        operation(m_effect.Get());
        return Changed(before, Take(m_effect.Get()));
    }

    oxa::RefPtr<orvo::Effect> m_effect;
    Expect m_expect;
};

TEST_P(EffectParametersTest, AlphaIsSetOnTheMaterialAndReadBackWhereTheClassAllows)
{
    EXPECT_EQ(Run([](orvo::Effect* e) { tavik::SetEffectAlpha(e, 0.25f); }), Only(m_expect.alpha));
    // 7 is no alpha the test sets, so it shows that the getter did not write. That is expected
    // where alpha is ignored and also where it can only be set.
    float alpha = 7.0f;
    tavik::GetEffectAlpha(m_effect.Get(), alpha);
    EXPECT_EQ(alpha, m_expect.alpha && m_expect.alphaReadable ? 0.25f : 7.0f);
}

TEST_P(EffectParametersTest, ColoursAreSetOpaque)
{
    using Setter = void (*)(orvo::Effect*, float, float, float);
    const std::pair<Setter, const Parameter*> setters[] = {{tavik::SetEffectEmittedColor, m_expect.emitted},
                                                           {tavik::SetEffectAmbientColor, m_expect.ambient},
                                                           {tavik::SetEffectDiffuseColor, m_expect.diffuse},
                                                           {tavik::SetEffectSpecularColor, m_expect.specular}};
    int index = 0;
    for (const auto& [setter, member] : setters) {
        SCOPED_TRACE(index++);
        // The initializer `setter = setter` is needed because C++17 does not let a lambda capture
        // a structured binding directly.
        EXPECT_EQ(Run([setter = setter](orvo::Effect* e) { setter(e, 0.2f, 0.4f, 0.6f); }), Only(member));
        if (member) {
            uint32_t packed = 0;
            static_cast<const orvo::COLOR_U32*>(member)->Get(packed);
            EXPECT_EQ(packed, oxa::ColorPacked(0.2f, 0.4f, 0.6f, 1.0f).GetValue());
            // Alpha sits in the lowest byte of the packed colour, and 0xFF is opaque. The setters
            // take no alpha, so they must supply it themselves.
            EXPECT_EQ(packed & 0xFFu, 0xFFu);
        }
    }
}

TEST_P(EffectParametersTest, BlendModeSetsSourceThenDestination)
{
    std::vector<const Parameter*> expected;
    // The table sets both blend members or neither, so testing the source is enough.
    if (m_expect.blendSrc)
        expected = {m_expect.blendSrc, m_expect.blendDst};
    std::vector<const Parameter*> changed = Run([](orvo::Effect* e) {
        // The two arguments differ on purpose, as a mix-up of source and destination would
        // otherwise pass.
        tavik::SetEffectBlendMode(e, orvo::OUTPUTBLENDARG_DESTCOLOR, orvo::OUTPUTBLENDARG_SRCCOLOR);
    });
    // Changes come in address order, which need not be source first, so both lists are sorted
    // before they are compared.
    std::sort(expected.begin(), expected.end());
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(changed, expected);
    if (m_expect.blendSrc) {
        uint32_t src = 0;
        uint32_t dst = 0;
        static_cast<const orvo::ENUM*>(m_expect.blendSrc)->GetData(src);
        static_cast<const orvo::ENUM*>(m_expect.blendDst)->GetData(dst);
        EXPECT_EQ(src, uint32_t(orvo::OUTPUTBLENDARG_DESTCOLOR));
        EXPECT_EQ(dst, uint32_t(orvo::OUTPUTBLENDARG_SRCCOLOR));
    }
}

TEST_P(EffectParametersTest, TexturesByStage)
{
    for (uint32_t stage = 0; stage < kStagesTried; ++stage) {
        SCOPED_TRACE(stage);
        // Each stage gets a texture of its own. In a class with two textures, stages 2 to 5 all
        // write the second member again, and the same texture would not show as a change.
        oxa::RefPtr<orvo::Texture> texture = MakeTexture();
        const Parameter* member = m_expect.stages[stage];
        EXPECT_EQ(Run([&](orvo::Effect* e) { tavik::SetEffectTexture(e, stage, texture.Get()); }), Only(member));

        // Any address that is not the texture's will do as a marker. It is only compared, never
        // followed.
        orvo::Texture* sentinel = reinterpret_cast<orvo::Texture*>(&m_expect);
        orvo::Texture* read = sentinel;
        tavik::GetEffectTexture(m_effect.Get(), stage, read);
        if (m_expect.keepsTextureOutput)
            EXPECT_EQ(read, sentinel);
        else
            EXPECT_EQ(read, member ? texture.Get() : nullptr);
    }
}

TEST_P(EffectParametersTest, LightmapColoursAreForcedOpaque)
{
    for (uint32_t lightmap = 0; lightmap < kLightmapsTried; ++lightmap) {
        SCOPED_TRACE(lightmap);
        const Parameter* member = m_expect.lightmaps[lightmap];
        // The low byte is 0 to 3, nearly transparent, and must come back as FF. For light map 1,
        // 0x10203001 becomes 0x102030FF.
        const uint32_t color = 0x10203000u + lightmap;
        EXPECT_EQ(Run([&](orvo::Effect* e) { tavik::SetEffectLightmapColor(e, lightmap, color); }), Only(member));
        if (member) {
            uint32_t packed = 0;
            static_cast<const orvo::COLOR_U32*>(member)->Get(packed);
            EXPECT_EQ(packed, 0x102030FFu);
        }
    }
    // The material files' name for the same operation.
    const Parameter* first = m_expect.lightmaps[0];
    // The colour differs from the 0x102030 left by the loop, so the write is visible. Classes
    // without light maps must again change nothing.
    EXPECT_EQ(Run([](orvo::Effect* e) { tavik::SetEffectBlendFactor(e, 0, 0xAABBCC00u); }), Only(first));
}

// Every entry runs through all the parameterized tests above. The names must be unique, since
// gtest builds the test names from them.
INSTANTIATE_TEST_SUITE_P(Classes, EffectParametersTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(EffectParametersNullTest, NullEffectIsIgnored)
{
    // The setters have no effect to inspect here, so getting through the calls without a crash is
    // the whole check.
    tavik::SetEffectAlpha(nullptr, 0.5f);
    tavik::SetEffectEmittedColor(nullptr, 1, 1, 1);
    tavik::SetEffectBlendMode(nullptr, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ZERO);
    tavik::SetEffectTexture(nullptr, 0, nullptr);
    tavik::SetEffectLightmapColor(nullptr, 0, 0);
    float alpha = 3.0f;
    tavik::GetEffectAlpha(nullptr, alpha);
    // The two getters treat null differently: alpha stays as the caller had it, while the texture
    // pointer is set to null.
    EXPECT_EQ(alpha, 3.0f);
    orvo::Texture* texture = reinterpret_cast<orvo::Texture*>(&alpha);
    tavik::GetEffectTexture(nullptr, 0, texture);
    EXPECT_EQ(texture, nullptr);
}

} // namespace
