/*
 * Compiles the lightmap and shadow effects against a device with chosen abilities and compares the
 * passes, stages and blends they record. Caps has to run before Compile, because stage count,
 * multiply-add, stage constants and pixel shader support decide between one pass, several passes
 * through a scratch target, and an assembly shader. Compile leaves its task and primitive in the
 * fixture, where Recompiles uses them to see whether a changed parameter led to a new compile. The
 * first two tests cover identities, parameter lists, defaults and member order instead.
 */
#include "ShaderLibFixture.h"
#include "ShaderProgramRecorder.h"

#include <ozm_shaderlib/Effect_ColorBlendLightmapModulateAdd.h>
#include <ozm_shaderlib/Effect_CumulModLightmap.h>
#include <ozm_shaderlib/LightmapShaders.h>
#include <ozm_shaderlib/ShadowProjection.h>

#include <orvo/ResourceParameterizedFactory.h>

#include <base/Color.h>
#include <base/ColorPacked.h>

#include <string>
#include <vector>

namespace ozm_shaderlib_test {
namespace {

using orvo_api::CommandStage;

// Holds the last compiled task, so a test can change a parameter, call Recompiles and read the
// same task again with a new PassReader.
class LightmapEffectsTest : public ShaderLibFixture {
protected:
    void TearDown() override
    {
        // Caps may have switched this on in the configuration, so it is switched off again before
        // the base class tears down.
        Config().caps.directx.pixel_shader_supported = false;
        ShaderLibFixture::TearDown();
    }

    // The device the effects see.
    void Caps(uint32_t stages, bool multiplyAdd, bool perStageConstant, bool directxPixelShaders = false)
    {
        // Three of the abilities belong to the test bed, while pixel shader support is read from
        // the configuration. All four are written on each call, so nothing is left over from an
        // earlier call in the same test.
        Bed().SetMaxStages(stages);
        Bed().SetTextureOp(orvo::TEXTUREOP_MULTIPLYADD, multiplyAdd);
        Bed().SetPerStageConstant(perStageConstant);
        Config().caps.directx.pixel_shader_supported = directxPixelShaders;
    }

    // Compiles a new task drawing `effect` over a primitive with the
    // coordinate sets 0 to 4.
    std::vector<RecordedPass> Compile(orvo::Effect& effect)
    {
        // Replaces the fixture's task, so passes returned by an earlier call, which hold plain
        // pointers to recorded commands, should not be read after this one. The coordinate ids are
        // set between making the task and compiling it, because a stage's coordinate index is
        // found among them during the compile.
        TestPrimitive* primitive = nullptr;
        m_task = Bed().MakeTask(&effect, &primitive);
        primitive->m_texCoordIds = {0, 1, 2, 3, 4};
        m_primitive = primitive;
        return Bed().Compile(*m_task).Passes();
    }

    // Recompiles the last task; answers whether the primitive was compiled again.
    bool Recompiles()
    {
        // Compares the counter with its own earlier value, so the answer does not depend on how
        // often the primitive was compiled before. Compile must have been called first, since the
        // primitive is null until then.
        const int before = m_primitive->m_compileCount;
        m_task->Compile();
        return m_primitive->m_compileCount > before;
    }

    // Keeps the recorded commands available after Compile has returned.
    oxa::RefPtr<orvo::RenderTask> m_task;
    // A plain pointer to the primitive of the task above; it is replaced together with that task.
    TestPrimitive* m_primitive = nullptr;
};

// The order is source, operation, destination; the brace lists in the tests below depend on it.
struct Blend {
    orvo::_OUTPUTBLENDARG src;
    orvo::_OUTPUTBLENDOP op;
    orvo::_OUTPUTBLENDARG dst;
};

// A failed ASSERT leaves only this helper and not the calling test, so it guards the reads below
// against a null render command while the caller goes on. The text in where tells which case and
// pass failed.
void ExpectBlend(const RecordedPass& pass, Blend blend, const std::string& where)
{
    ASSERT_NE(pass.render, nullptr) << where;
    EXPECT_EQ(pass.render->GetOutputBlendSrc(), blend.src) << where;
    EXPECT_EQ(pass.render->GetOutputBlendOp(), blend.op) << where;
    EXPECT_EQ(pass.render->GetOutputBlendDst(), blend.dst) << where;
}

// The modifiers are a bit mask, so the complement bit is tested alone and others may be set beside
// it. A complemented argument enters the stage as one minus its value, which is how a lightmap
// darkens: base × (1 − lightmap × factor).
bool Complemented(const CommandStage* stage, uint32_t argument)
{
    return (stage->GetColorArgModifiers(argument) & CommandStage::MODIFIER_COMPLEMENT) != 0;
}

// ---- Identity, lists and registration, against the tables of the classes.

struct ListedParameter {
    // Identifiers may leave gaps, as in 4, 7, 10, 13, so they are compared with the table and not
    // with the position.
    uint32_t id;
    const char* name;
    bool persistent; // defined with persistence 0
};

// One row per effect class, so that all of them go through the same checks. The label is used only
// in failure messages.
struct ClassRow {
    const char* label;
    uint32_t classId;
    const char* displayName;
    const char* editionName; // what the class registers
    // Points at the static list of the class and is compared by address with the list an instance
    // returns; a derived class that returned its parent's list would fail.
    orvo::ParameterList* list;
    std::vector<ListedParameter> parameters; // pointer parameters are never listed
};

TEST_F(LightmapEffectsTest, EveryClassHasItsIdentityAndItsListInOrder)
{
    KeepOptionalInfo();
    // The rows are built before Init. They hold the addresses of the lists and not their contents,
    // so they can still be used after Shutdown has emptied the lists.
    const std::vector<ClassRow> rows = {
        {"modulate and add", 0x4C800A5Eu, "Effect color blend lightmap Modulate and Add",
         ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd::GetEditionClassName(),
         &ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd::ms_parameterList,
         {{4, "base texture", false},
          {7, "lightmap 1 blend factor", false},
          {10, "lightmap 2 blend factor", false},
          {13, "lightmap 3 blend factor", false},
          {14, "texture coordinate id", true},
          {15, "additive lightmap count", true},
          {16, "modulate lightmap count", true},
          {20, "output blend src factor", true},
          {21, "output blend dst factor", true},
          {22, "has alpha", false}}},
        {"cumul", 0x5970007Au, "Effect cumul mod light map", ozm_shaderlib::Effect_CumulModLightmap::GetEditionClassName(),
         &ozm_shaderlib::Effect_CumulModLightmap::ms_parameterList,
         {{7, "lightmap 1 blend factor", false},
          {10, "lightmap 2 blend factor", false},
          {13, "lightmap 3 blend factor", false},
          {14, "texture coordinate id", true},
          {15, "modulate lightmap count", true}}},
        {"cumul with alpha", 0x59700080u, "Effect cumul mod light map with alpha",
         ozm_shaderlib::Effect_CumulModLightmapWithAlpha::GetEditionClassName(),
         &ozm_shaderlib::Effect_CumulModLightmapWithAlpha::ms_parameterList,
         {{7, "lightmap 1 blend factor", false},
          {10, "lightmap 2 blend factor", false},
          {13, "lightmap 3 blend factor", false},
          {14, "texture coordinate id", true},
          {15, "modulate lightmap count", true},
          {50, "base texture", false}}},
        {"projected", 0x5970007Cu, "Effect lightmap projected mod add",
         ozm_shaderlib::Effect_LightmapProjectedModAdd::GetEditionClassName(),
         &ozm_shaderlib::Effect_LightmapProjectedModAdd::ms_parameterList,
         {{6, "lightmap 1 blend factor", false},
          {8, "lightmap 2 blend factor", false},
          {10, "lightmap 3 blend factor", false},
          {11, "texture coordinate id", true},
          {13, "modulate lightmap count", true},
          {17, "cumul modulate", false},
          {18, "camera projection", false}}},
        {"shadow", 0x59700095u, "Effect shadow", ozm_shaderlib::Effect_ShadowProjection::GetEditionClassName(),
         &ozm_shaderlib::Effect_ShadowProjection::ms_parameterList,
         {{0, "projectionMatrix", false},
          {1, "texture", false},
          {2, "lightmap", false},
          {3, "mask", false},
          {6, "outputBlendSrc", false},
          {7, "outputBlendDst", false},
          {8, "debug", true}}},
        {"mask with light set", 0x59700096u, "Effect_ShadowProjectedMaskWithLightset",
         ozm_shaderlib::Effect_ShadowProjectedMaskWithLightset::GetEditionClassName(),
         &ozm_shaderlib::Effect_ShadowProjectedMaskWithLightset::ms_parameterList,
         {{0, "projectionMatrix", false}, {1, "lightmap", false}, {2, "mask", false}, {4, "isProjecting", false}}},
        {"lightmap with colour", 0x59700097u, "Effect_ShadowProjectedLightmapWithColor",
         ozm_shaderlib::Effect_ShadowProjectedLightmapWithColor::GetEditionClassName(),
         &ozm_shaderlib::Effect_ShadowProjectedLightmapWithColor::ms_parameterList,
         {{0, "projectionMatrix", false},
          {1, "isProjecting", false},
          {2, "isScalingLightmap", false},
          {3, "texture", false},
          {4, "lightmap", false},
          {5, "outputBlendSrc", false},
          {6, "outputBlendDst", false}}},
    };

    ozm_shaderlib::Init();
    // Taken after Init, so the classes are registered by then. The vector belongs to this test
    // until it is handed back to DestroyVectorOfResourceInfo.
    orvo::ResourceParameterizedFactory::InfoVector* infos =
        orvo::ResourceParameterizedFactory::CreateVectorOfResourceInfo(0);
    for (const ClassRow& row : rows) {
        // The object lives for one turn of the loop only, so none of them is left when Shutdown
        // runs.
        oxa::RefPtr<orvo::ResourceParameterized> made(orvo::ResourceParameterizedFactory::Create(row.classId));
        ASSERT_NE(made.Get(), nullptr) << row.label;
        EXPECT_EQ(made->GetClassID(), row.classId) << row.label;
        EXPECT_EQ(made->GetVersionNumber(), 2u) << row.label;
        EXPECT_EQ(made->GetParameterList(), row.list) << row.label;
        EXPECT_STREQ(row.editionName, row.displayName) << row.label;
        // A class can be created by its identifier and still be absent from this vector; both
        // facts are checked for each row.
        for (const auto& info : *infos) {
            EXPECT_NE(info.m_classID, row.classId) << row.label << " is not listed";
        }

        orvo::ParameterList& list = *row.list;
        // The sizes must match before the loop, because it uses one index for the list and for the
        // row's table.
        ASSERT_EQ(list.GetParamNb(), row.parameters.size()) << row.label;
        for (uint32_t i = 0; i < list.GetParamNb(); ++i) {
            const auto* entry = list.GetParameterEntry(i);
            const ListedParameter& expected = row.parameters[i];
            EXPECT_EQ(entry->m_id, expected.id) << row.label << " entry " << i;
            EXPECT_STREQ(entry->m_info->m_name, expected.name) << row.label << " entry " << i;
            EXPECT_EQ(entry->m_info->m_persistenceFlag, expected.persistent) << row.label << " entry " << i;
        }
    }
    orvo::ResourceParameterizedFactory::DestroyVectorOfResourceInfo(infos);
    ozm_shaderlib::Shutdown();
    // Shutdown must undo both halves: the factory no longer creates the class, and its static list
    // is empty again.
    for (const ClassRow& row : rows) {
        EXPECT_EQ(orvo::ResourceParameterizedFactory::Create(row.classId), nullptr) << row.label;
        EXPECT_EQ(row.list->GetParamNb(), 0u) << row.label;
    }
}

// The values are read from new effects that have not been compiled, so they show what the classes
// set up by themselves.
TEST_F(LightmapEffectsTest, DefaultsMemberOrderAndConstantTransparency)
{
    oxa::RefPtr<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd> lightmap = Make<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>();
    EXPECT_EQ(lightmap->m_texCoordId.Get(), 1);
    EXPECT_EQ(lightmap->m_modulateLightmapCount.Get(), 0);
    EXPECT_EQ(lightmap->m_additiveLightmapCount.Get(), 0);
    EXPECT_EQ(lightmap->m_outputBlendSrc.Get(), orvo::OUTPUTBLENDARG_SRCALPHA);
    EXPECT_EQ(lightmap->m_outputBlendDst.Get(), orvo::OUTPUTBLENDARG_INVSRCALPHA);
    EXPECT_TRUE(lightmap->m_hasAlpha.Get());
    // A factor parameter holds a pointer, and unset means null. The compile tests below check that
    // white takes its place in the recorded passes.
    EXPECT_EQ(lightmap->m_lightmapFactors[0].Get(), nullptr);
    EXPECT_TRUE(static_cast<orvo::Effect&>(*lightmap).IsSemiTransparent(nullptr));
    const char* order[] = {reinterpret_cast<const char*>(&lightmap->m_texCoordId),
                           reinterpret_cast<const char*>(&lightmap->m_baseTexture),
                           reinterpret_cast<const char*>(&lightmap->m_outputBlendSrc),
                           reinterpret_cast<const char*>(&lightmap->m_outputBlendDst),
                           reinterpret_cast<const char*>(&lightmap->m_modulateLightmapCount),
                           reinterpret_cast<const char*>(&lightmap->m_additiveLightmapCount),
                           reinterpret_cast<const char*>(&lightmap->m_lightmapTextures),
                           reinterpret_cast<const char*>(&lightmap->m_lightmapFactors),
                           reinterpret_cast<const char*>(&lightmap->m_lightmapFactorsF32),
                           reinterpret_cast<const char*>(&lightmap->m_hasAlpha)};
    // Each member's address must lie above that of the one before it, so a reordered declaration
    // shows up at its index.
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(order[i - 1], order[i]) << i;
    EXPECT_TRUE(lightmap->IsParameterInInstance(&lightmap->m_hasAlpha));

    oxa::RefPtr<ozm_shaderlib::Effect_CumulModLightmapWithAlpha> cumul = Make<ozm_shaderlib::Effect_CumulModLightmapWithAlpha>();
    // Here the float factors come before the packed ones, the reverse of the modulate-and-add
    // effect above.
    EXPECT_LT(reinterpret_cast<const char*>(&cumul->m_lightmapFactorsF32),
              reinterpret_cast<const char*>(&cumul->m_lightmapFactors));
    // The base texture is what the alpha variant adds, and it lies behind the members checked
    // before it.
    EXPECT_LT(reinterpret_cast<const char*>(&cumul->m_lightmapFactors),
              reinterpret_cast<const char*>(&cumul->m_baseTexture));
    // The member belongs to another object of another class, so its address is outside this
    // instance.
    EXPECT_FALSE(lightmap->IsParameterInInstance(&cumul->m_baseTexture));

    oxa::RefPtr<ozm_shaderlib::Effect_ShadowProjection> shadow = Make<ozm_shaderlib::Effect_ShadowProjection>();
    // With ZERO on both sides neither source nor target contributes to the result, so a caller has
    // to choose a blend to see the shadow's colour.
    EXPECT_EQ(shadow->m_outputBlendSrc.Get(), orvo::OUTPUTBLENDARG_ZERO);
    EXPECT_EQ(shadow->m_outputBlendDst.Get(), orvo::OUTPUTBLENDARG_ZERO);
    EXPECT_FALSE(shadow->m_debug.Get());
    EXPECT_EQ(shadow->m_projectionMatrix.Get().m[5], 1.0f);
    oxa::RefPtr<ozm_shaderlib::Effect_LightmapProjectedModAdd> projected = Make<ozm_shaderlib::Effect_LightmapProjectedModAdd>();
    EXPECT_EQ(projected->m_texCoordId.Get(), 1);
    // These three report themselves as opaque, unlike the modulate-and-add effect, which answered
    // true with its default blend.
    for (orvo::Effect* effect : {static_cast<orvo::Effect*>(cumul.Get()), static_cast<orvo::Effect*>(shadow.Get()),
                                 static_cast<orvo::Effect*>(projected.Get())}) {
        EXPECT_FALSE(effect->IsSemiTransparent(nullptr));
    }
}

// ---- The modulate-and-add effect's strategies.

TEST_F(LightmapEffectsTest, FourStagesWithMultiplyAddAndStageConstantsDrawOnePass)
{
    // The one-pass form needs all three at once: four stages, multiply-add and a constant per
    // stage. The other tests take one of them away to reach the other forms.
    Caps(4, true, true);
    oxa::RefPtr<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd> effect = Make<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>();
    // The effect stores pointers to these colours. Each has its own value and address, so a stage
    // that took the wrong factor would be noticed.
    oxa::ColorPacked factors[3] = {oxa::ColorPacked(0x80808080u), oxa::ColorPacked(0x40404040u),
                                   oxa::ColorPacked(0x20202020u)};
    for (int k = 0; k < 3; ++k)
        effect->m_lightmapFactors[k].Set(&factors[k]);
    // Two modulating lightmaps, one additive lightmap and the base texture fill the four stages
    // exactly.
    effect->m_modulateLightmapCount.Set(2);
    effect->m_additiveLightmapCount.Set(1);
    std::vector<RecordedPass> passes = Compile(*effect);
    ASSERT_EQ(passes.size(), 1u);
    ExpectBlend(passes[0], {orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA},
                "final");
    EXPECT_EQ(passes[0].vertex->GetStageCount(), 4u);
    const std::vector<CommandStage*>& stages = passes[0].stages;
    ASSERT_EQ(stages.size(), 4u);
    // The stages build the colour step by step: the first lightmap times its factor, plus the
    // second times its factor, then the base times one minus that sum, then plus the additive
    // lightmap times the third factor.
    EXPECT_EQ(stages[0]->GetColorOp(), orvo::TEXTUREOP_MODULATE);
    EXPECT_EQ(stages[0]->GetConstantColorPtr(), &factors[0]);
    EXPECT_EQ(stages[1]->GetColorOp(), orvo::TEXTUREOP_MULTIPLYADD);
    EXPECT_EQ(stages[1]->GetConstantColorPtr(), &factors[1]);
    EXPECT_EQ(stages[2]->GetColorOp(), orvo::TEXTUREOP_MODULATE);
    EXPECT_TRUE(Complemented(stages[2], 2));
    EXPECT_EQ(stages[2]->GetTexture(), effect->m_baseTexture.Get());
    EXPECT_EQ(stages[3]->GetColorOp(), orvo::TEXTUREOP_MULTIPLYADD);
    // The last stage adds colour only; its alpha argument passes on the alpha that the stages
    // before it produced.
    EXPECT_EQ(stages[3]->GetAlphaArg(1), orvo::TEXTUREARGUMENT_CURRENT);
    EXPECT_EQ(stages[3]->GetConstantColorPtr(), &factors[2]);
    for (const CommandStage* stage : stages) {
        // In this form the stages set a linear mip filter themselves, while the shaders of the
        // several-pass form follow the configuration.
        EXPECT_EQ(stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_W), orvo::TEXTUREADDRESSMODE_CLAMP);
        EXPECT_EQ(stage->GetTextureFilterType(orvo::TEXTURE_FILTER_MIP), orvo::TEXTUREFILTERTYPE_LINEAR);
    }
    // The counts choose the stages: a change compiles again.
    effect->m_additiveLightmapCount.Set(0);
    EXPECT_TRUE(Recompiles());
    // Without the additive lightmap its stage is gone, which leaves two lightmaps and the base. A
    // new reader is needed to see what the second compile recorded.
    EXPECT_EQ(PassReader(m_task.Get()).Passes().at(0).stages.size(), 3u);
}

// What the two-stage composition records for each (M, A) pair.
struct CompositionCase {
    // The flags are part of the case because the number of passes depends on them as well as on
    // the two counts: M=2 alone takes one quad with multiply-add and two without.
    int32_t modulate;
    int32_t additive;
    bool multiplyAdd;
    bool hasAlpha;
    std::string kinds; // Q quad into the scratch target, B base pass, A additive pass
    // One blend per expected pass in recorded order, so its size is also the expected number of
    // passes.
    std::vector<Blend> blends;
};

TEST_F(LightmapEffectsTest, TheCompositionTakesOnePassPerStepForEveryCount)
{
    // The effect's own default source and destination, used by the base pass in each case.
    constexpr Blend kFinal{orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_INVSRCALPHA};
    // The first quad overwrites whatever the scratch target held before; the quads after it use
    // the sum blend below.
    constexpr Blend kReplace{orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO};
    constexpr Blend kAdd{orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ONE};
    // Used for the additive passes when the effect has alpha, so the added light is weighted by
    // the source alpha.
    constexpr Blend kAddMasked{orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ONE};
    // Quads are recorded from two modulating lightmaps upwards; a single one is handled in the
    // base pass. Without multiply-add a quad takes one lightmap, with it up to two, so M=3 needs
    // three quads or two (2 + 1). Alpha also costs passes: A=2 with multiply-add takes one
    // additive pass without alpha and two with it.
    const CompositionCase cases[] = {
        {0, 0, true, true, "B", {kFinal}},
        {0, 1, true, true, "B", {kFinal}},
        {0, 2, true, false, "BA", {kFinal, kAdd}},
        {0, 2, true, true, "BAA", {kFinal, kAddMasked, kAddMasked}},
        {0, 3, true, false, "BA", {kFinal, kAdd}},
        {0, 3, false, false, "BAA", {kFinal, kAdd, kAdd}},
        {1, 0, true, true, "B", {kFinal}},
        {1, 2, true, false, "BA", {kFinal, kAdd}},
        {2, 0, true, true, "QB", {kReplace, kFinal}},
        {2, 0, false, true, "QQB", {kReplace, kAdd, kFinal}},
        {2, 1, false, false, "QQBA", {kReplace, kAdd, kFinal, kAdd}},
        {3, 0, true, true, "QQB", {kReplace, kAdd, kFinal}},
        {3, 0, false, true, "QQQB", {kReplace, kAdd, kAdd, kFinal}},
    };
    for (const CompositionCase& c : cases) {
        const std::string label = "M=" + std::to_string(c.modulate) + " A=" + std::to_string(c.additive) +
                                  (c.multiplyAdd ? " mul-add" : "") + (c.hasAlpha ? " alpha" : "");
        // Two stages rule out the one-pass form, although stage constants are available
        // throughout.
        Caps(2, c.multiplyAdd, true);
        oxa::RefPtr<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd> effect = Make<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>();
        effect->m_modulateLightmapCount.Set(c.modulate);
        effect->m_additiveLightmapCount.Set(c.additive);
        effect->m_hasAlpha.Set(c.hasAlpha);
        std::vector<RecordedPass> passes = Compile(*effect);
        std::string kinds;
        // The first pass that is not a quad is the base pass; a later one counts as additive. This
        // relies on the quads being recorded before the base.
        bool baseDrawn = false;
        for (const RecordedPass& pass : passes) {
            if (pass.render->IsQuad())
                kinds += 'Q';
            else
                kinds += baseDrawn ? 'A' : 'B';
            baseDrawn = baseDrawn || !pass.render->IsQuad();
            // Quads draw into the scratch target and the other passes do not; the comparison
            // checks both directions at once.
            EXPECT_EQ(pass.render->GetRenderTarget() != nullptr, pass.render->IsQuad()) << label;
        }
        EXPECT_EQ(kinds, c.kinds) << label;
        // Bounded by both sizes, so a wrong number of passes is reported by the size check that
        // follows and does not lead to a read past the end.
        for (std::size_t i = 0; i < passes.size() && i < c.blends.size(); ++i)
            ExpectBlend(passes[i], c.blends[i], label + " pass " + std::to_string(i));
        EXPECT_EQ(passes.size(), c.blends.size()) << label;

        // The depth test is off around each quad; the alpha is kept from the
        // masked additive passes only.
        const Calls changes = PassReader(m_task.Get()).StateChanges(Bed().GetDevice());
        const std::size_t quads = static_cast<std::size_t>(std::count(kinds.begin(), kinds.end(), 'Q'));
        const bool masked = c.hasAlpha && kinds.find('A') != std::string::npos;
        // Each quad brings a push and a pop, and the masked additive passes share one pair between
        // them. M=3 without multiply-add gives 2 * 3 = 6 changes; M=0, A=2 with alpha gives 0 + 2
        // = 2.
        EXPECT_EQ(changes.size(), 2 * quads + (masked ? 2u : 0u)) << label;
    }
}

// With two modulating lightmaps and multiply-add, one quad sums both and the base pass uses that
// sum, so two passes are expected.
TEST_F(LightmapEffectsTest, TheCompositionSumsInTheScratchTargetAndDarkensTheBaseByIt)
{
    Caps(2, true, true);
    oxa::RefPtr<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd> effect = Make<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>();
    // Given for the second lightmap only, and as a float colour, so one factor is set and the
    // other stays unset in the same quad.
    oxa::Color factor1(0.5f, 0.25f, 1.0f, 1.0f);
    effect->m_lightmapFactorsF32[1].Set(&factor1);
    effect->m_modulateLightmapCount.Set(2);
    std::vector<RecordedPass> passes = Compile(*effect);
    ASSERT_EQ(passes.size(), 2u);
    // The quad adds both lightmaps: the first by its constant, the second by
    // the vertex colour, which is its float factor.
    ASSERT_EQ(passes[0].stages.size(), 2u);
    EXPECT_EQ(passes[0].stages[0]->GetTexture(), effect->m_lightmapTextures[0].Get());
    // The pass's constant colour: white for the unset factor.
    ASSERT_NE(passes[0].vertex->GetConstantColorPtr(), nullptr);
    EXPECT_EQ(*passes[0].vertex->GetConstantColorPtr(), oxa::ColorPacked(0xFFFFFFFFu));
    EXPECT_EQ(passes[0].stages[1]->GetColorOp(), orvo::TEXTUREOP_MULTIPLYADD);
    // Compared by address: the vertex shader refers to the caller's colour itself and not to a
    // converted value.
    EXPECT_EQ(passes[0].vertex->GetMaterialEmittedPtr(), &factor1);
    // The base pass samples the scratch target's texture as its first stage.
    ASSERT_EQ(passes[1].stages.size(), 2u);
    // This is the link between the two passes: the target the quad writes is the texture the base
    // pass reads, so the quad must be recorded first.
    EXPECT_EQ(passes[1].stages[0]->GetTexture(), passes[0].render->GetRenderTarget());
    // The complement sits on argument 1 here, while the form with a single lightmap has it on
    // argument 2. Which argument has to be inverted depends on the order of the textures in the
    // stages.
    EXPECT_TRUE(Complemented(passes[1].stages[1], 1));
    EXPECT_EQ(passes[1].stages[1]->GetTexture(), effect->m_baseTexture.Get());
    // A null render target means that the base pass does not draw into the scratch target.
    EXPECT_EQ(passes[1].render->GetRenderTarget(), nullptr);

    // The factor set after the compile reaches the pass by compiling again.
    oxa::ColorPacked factor0(0x80808080u);
    effect->m_lightmapFactors[0].Set(&factor0);
    // At the first compile the factor was null and white was recorded in its place, so there was
    // no pointer to the new colour; setting one has to cause another compile.
    EXPECT_TRUE(Recompiles());
    EXPECT_EQ(PassReader(m_task.Get()).Passes().at(0).vertex->GetConstantColorPtr(), &factor0);
}

TEST_F(LightmapEffectsTest, SharedShadersClampPassCoordinatesThroughAndLeaveTheFilters)
{
    Caps(2, true, true);
    oxa::RefPtr<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd> effect = Make<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>();
    // Differs from the default of 1, so a stage that ignored the parameter would be found by the
    // index check below.
    effect->m_texCoordId.Set(2);
    // One lightmap of each kind without alpha gives a base pass with the modulate form and an
    // additive pass with the additive form, which puts both shared shaders into one compile.
    effect->m_modulateLightmapCount.Set(1);
    effect->m_additiveLightmapCount.Set(1);
    effect->m_hasAlpha.Set(false);
    std::vector<RecordedPass> passes = Compile(*effect);
    ASSERT_EQ(passes.size(), 2u);
    // Modulate form: base × (1 − lightmap × factor), alpha from the vertices.
    // Additive form: lightmap × factor, selected over the base.
    const CommandStage* modulateBase = passes[0].stages.at(1);
    const CommandStage* additiveBase = passes[1].stages.at(1);
    EXPECT_EQ(modulateBase->GetColorOp(), orvo::TEXTUREOP_MODULATE);
    EXPECT_TRUE(Complemented(modulateBase, 2));
    // Without alpha in the effect the base texture's alpha is not used: the stage selects argument
    // 2 and leaves the texture out.
    EXPECT_EQ(modulateBase->GetAlphaOp(), orvo::TEXTUREOP_SELECTARG2);
    // SELECTARG2 keeps the base texture out of the colour, so the additive pass adds light and
    // does not draw the base a second time.
    EXPECT_EQ(additiveBase->GetColorOp(), orvo::TEXTUREOP_SELECTARG2);
    EXPECT_FALSE(Complemented(additiveBase, 2));
    for (const RecordedPass& pass : passes) {
        for (const CommandStage* stage : pass.stages) {
            for (orvo::TextureAddress axis : {orvo::TEXTURE_ADDRESS_U, orvo::TEXTURE_ADDRESS_V, orvo::TEXTURE_ADDRESS_W})
                EXPECT_EQ(stage->GetTextureAddressMode(axis), orvo::TEXTUREADDRESSMODE_CLAMP);
            EXPECT_EQ(stage->GetTexCoordMode(), orvo::TEXCOORDMODE_PASSTHRU);
            EXPECT_EQ(stage->GetTexCoordType(), orvo::TEXCOORDTYPE_COUNT2);
            EXPECT_FALSE(stage->IsTexCoordProjected());
            EXPECT_EQ(stage->GetTexCoordIndex(), 2u); // set 2 of the sets 0 to 4
            // Compared with the configured value and not with a fixed one, because these shaders
            // do not set the mip filter.
            EXPECT_EQ(stage->GetTextureFilterType(orvo::TEXTURE_FILTER_MIP),
                      Config().render_states.texture_filter_type_mip.Get());
        }
    }
    // The vertices of these passes are the unlit white material.
    EXPECT_EQ(passes[0].vertex->GetMaterialColor(orvo_api::CommandVertexShader::MATERIAL_EMISSIVE),
              oxa::ColorPacked(0xFFFFFFFFu));
}

TEST_F(LightmapEffectsTest, OneLightmapNeverTakesASinglePass)
{
    // All abilities are on, so the four-stage form and the assembly shader would both be possible;
    // the lightmap count alone has to decide against them.
    Caps(4, true, true, true);
    SetShaderProgramBranch(ozm_shaderlib::ShaderProgramBranch::Windows);
    ShaderProgramRecorder recorder;
    oxa::RefPtr<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd> effect = Make<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>();
    effect->m_modulateLightmapCount.Set(1);
    std::vector<RecordedPass> passes = Compile(*effect);
    ASSERT_EQ(passes.size(), 1u);
    // The one pass found here is the composition's base pass, recognised by its two stages: the
    // lightmap, then the base times its complement.
    ASSERT_EQ(passes[0].stages.size(), 2u);
    EXPECT_EQ(passes[0].stages[0]->GetTexture(), effect->m_lightmapTextures[0].Get());
    EXPECT_TRUE(Complemented(passes[0].stages[1], 2));
    // An empty record shows that the assembly path was not even tried.
    EXPECT_TRUE(recorder.m_calls.empty());
}

TEST_F(LightmapEffectsTest, TheWindowsBranchLoadsTheAssemblyShaderOfItsCounts)
{
    // Without multiply-add and stage constants the four-stage form is out of the question, so the
    // choice lies between the assembly shader and the composition.
    Caps(4, false, false, true);
    oxa::RefPtr<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd> effect = Make<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>();
    effect->m_modulateLightmapCount.Set(1);
    effect->m_additiveLightmapCount.Set(1);

    // This platform's branch has no assembly shader: the composition.
    EXPECT_EQ(Compile(*effect).size(), 2u);

    // The branch must be chosen before the compile. The same effect and counts then take one pass
    // where the composition above took two.
    SetShaderProgramBranch(ozm_shaderlib::ShaderProgramBranch::Windows);
    ShaderProgramRecorder recorder;
    std::vector<RecordedPass> passes = Compile(*effect);
    ASSERT_EQ(passes.size(), 1u);
    // The program replaces the texture stages, so none are recorded in the pass.
    EXPECT_TRUE(passes[0].stages.empty());
    // The file name carries both counts: one modulating and one additive lightmap.
    EXPECT_EQ(recorder.m_files, (std::vector<std::string>{"/common/shader/ps_lightmap_1_mod_1_add.asm"}));
    ASSERT_FALSE(recorder.m_calls.empty());
    // The calls are checked in order at both ends: the program is opened, then its constants are
    // set, and ASMEnd comes last.
    EXPECT_EQ(recorder.m_calls.front(), "ASMBegin token");
    EXPECT_EQ(recorder.m_calls[1], "ASMSetConstant 0");
    EXPECT_EQ(recorder.m_calls[2], "ASMSetConstant 1");
    EXPECT_EQ(recorder.m_calls.back(), "ASMEnd");
    // Three samplers, one for the base texture and one for each of the two lightmaps; each of them
    // sets its addressing and its coordinate id once.
    EXPECT_EQ(std::count(recorder.m_calls.begin(), recorder.m_calls.end(), "ASMSamplerEnd"), 3);
    EXPECT_EQ(std::count(recorder.m_calls.begin(), recorder.m_calls.end(), "DXSamplerSetTextureAddressMode 2 2"), 3);
    EXPECT_EQ(std::count(recorder.m_calls.begin(), recorder.m_calls.end(), "DXSamplerSetTexCoordId 1"), 3);
    ASSERT_EQ(recorder.m_textures.size(), 3u);
    // The recorder keeps the addresses of the effect's texture parameters. The base comes first
    // and the lightmaps follow in slot order, so the additive one, in slot 1, is at index 2.
    EXPECT_EQ(recorder.m_textures[0], &effect->m_baseTexture);
    EXPECT_EQ(recorder.m_textures[2], &effect->m_lightmapTextures[1]);
    // Unset factors reach the shader as white, never as null.
    for (orvo::COLOR_U32_PTR* constant : recorder.m_constants)
        ASSERT_NE(constant->Get(), nullptr);

    // A file that does not load: the default shader in the one pass.
    recorder.m_failLoads = true;
    // Cleared so that the empty check below speaks only of the compile with the failing load.
    recorder.m_calls.clear();
    passes = Compile(*effect);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_TRUE(recorder.m_calls.empty());
    ASSERT_EQ(passes[0].stages.size(), 1u);
    // The constant as colour argument 1 marks the default effect's single stage; no half-built
    // program is left in the pass.
    EXPECT_EQ(passes[0].stages[0]->GetColorArg(1), orvo::TEXTUREARGUMENT_CONSTANT);
}

// The assembly file name shows which counts the effect really used, so it serves here to read the
// limits.
TEST_F(LightmapEffectsTest, CountsFromDataAreKeptWithinTheThreeSlots)
{
    Caps(4, false, false, true);
    SetShaderProgramBranch(ozm_shaderlib::ShaderProgramBranch::Windows);
    ShaderProgramRecorder recorder;
    oxa::RefPtr<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd> effect = Make<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>();
    // The modulating count is limited to three first, and the additive count gets only the slots
    // that are left: 5 becomes 3, and 2 becomes 3 - 3 = 0.
    effect->m_modulateLightmapCount.Set(5);
    effect->m_additiveLightmapCount.Set(2);
    Compile(*effect);
    EXPECT_EQ(recorder.m_files.back(), "/common/shader/ps_lightmap_3_mod_0_add.asm");
    EXPECT_EQ(effect->m_modulateLightmapCount.Get(), 5); // the stored values stay
    // A negative count is taken as zero, which leaves all three slots to the other kind: -7
    // becomes 0 and 9 becomes 3.
    effect->m_modulateLightmapCount.Set(-7);
    effect->m_additiveLightmapCount.Set(9);
    Compile(*effect);
    EXPECT_EQ(recorder.m_files.back(), "/common/shader/ps_lightmap_0_mod_3_add.asm");

    // The composition with negative counts draws the plain base.
    SetShaderProgramBranch(ozm_shaderlib::ShaderProgramBranch::Mac);
    // Both counts are negative now, as the -7 from before is still set.
    effect->m_additiveLightmapCount.Set(-1);
    EXPECT_EQ(Compile(*effect).size(), 1u);
}

TEST_F(LightmapEffectsTest, LaterTechniquesRecordNothing)
{
    oxa::RefPtr<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd> effect = Make<ozm_shaderlib::Effect_ColorBlendLightmapModulateAdd>();
    oxa::RefPtr<ozm_shaderlib::Effect_CumulModLightmap> cumul = Make<ozm_shaderlib::Effect_CumulModLightmap>();
    oxa::RefPtr<ozm_shaderlib::Effect_ShadowProjection> shadow = Make<ozm_shaderlib::Effect_ShadowProjection>();
    // One task serves all three effects, because none of them is expected to record anything in
    // it.
    m_task = Bed().MakeTask(effect.Get());
    for (orvo::Effect* e : {static_cast<orvo::Effect*>(effect.Get()), static_cast<orvo::Effect*>(cumul.Get()),
                            static_cast<orvo::Effect*>(shadow.Get())}) {
        const std::size_t before = PassReader(m_task.Get()).CommandCount();
        // DefineEffect is called directly with technique 1. Besides the returned value, the
        // command count must stay the same, so that nothing is recorded before the effect
        // declines.
        EXPECT_EQ(e->DefineEffect(m_task.Get(), 1), orvo::Effect::RESULT_USE_DEFAULT);
        EXPECT_EQ(PassReader(m_task.Get()).CommandCount(), before);
    }
}

// ---- Summing and projected lightmaps.

TEST_F(LightmapEffectsTest, TheSummingEffectsDrawOnePassPerLightmapOrPairThemWithMultiplyAdd)
{
    struct Case {
        // The expected number of passes is the size of the destination list; source and operation
        // are ONE and ADD throughout and are not repeated in the table.
        int32_t count;
        bool multiplyAdd;
        std::vector<orvo::_OUTPUTBLENDARG> destinations;
    };
    // The first pass overwrites the target and each later one adds to it. Counts are kept within 0
    // to 3, so -3 draws nothing and 7 draws three passes. With multiply-add a pass takes two
    // lightmaps, so 3 needs two passes (2 + 1).
    const Case cases[] = {
        {0, true, {}},
        {-3, true, {}},
        {1, true, {orvo::OUTPUTBLENDARG_ZERO}},
        {2, true, {orvo::OUTPUTBLENDARG_ZERO}},
        {3, true, {orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDARG_ONE}},
        {2, false, {orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDARG_ONE}},
        {3, false, {orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ONE}},
        {7, false, {orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ONE}},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.count) + (c.multiplyAdd ? " mul-add" : "");
        // Two stages are enough for a pair of lightmaps in one pass, provided multiply-add is
        // there.
        Caps(2, c.multiplyAdd, false);
        oxa::RefPtr<ozm_shaderlib::Effect_CumulModLightmap> cumul = Make<ozm_shaderlib::Effect_CumulModLightmap>();
        cumul->m_modulateLightmapCount.Set(c.count);
        std::vector<RecordedPass> passes = Compile(*cumul);
        ASSERT_EQ(passes.size(), c.destinations.size()) << label;
        for (std::size_t i = 0; i < passes.size(); ++i)
            ExpectBlend(passes[i], {orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, c.destinations[i]},
                        label + " pass " + std::to_string(i));
        // Only a count of two or more fills the second stage with a lightmap, so smaller counts
        // must not be asked for it.
        if (c.multiplyAdd && c.count >= 2) {
            EXPECT_EQ(passes[0].stages.at(1)->GetColorOp(), orvo::TEXTUREOP_MULTIPLYADD) << label;
        }

        oxa::RefPtr<ozm_shaderlib::Effect_CumulModLightmapWithAlpha> withAlpha = Make<ozm_shaderlib::Effect_CumulModLightmapWithAlpha>();
        withAlpha->m_modulateLightmapCount.Set(c.count);
        passes = Compile(*withAlpha);
        // The alpha variant does not pair lightmaps: it takes one pass for each even with
        // multiply-add, as its second stage is used in another way.
        ASSERT_EQ(passes.size(), static_cast<std::size_t>(std::clamp(c.count, 0, 3))) << label;
        for (std::size_t i = 0; i < passes.size(); ++i) {
            // Here the first pass adds to the target as well, weighted by the source alpha, so the
            // result depends on what the target already holds.
            ExpectBlend(passes[i], {orvo::OUTPUTBLENDARG_SRCALPHA, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ONE},
                        label);
            EXPECT_EQ(passes[i].stages.at(0)->GetTexture(), withAlpha->m_lightmapTextures[i].Get());
            // The second stage takes colour and alpha from different places: colour from argument
            // 2 and alpha from argument 1.
            EXPECT_EQ(passes[i].stages.at(1)->GetColorOp(), orvo::TEXTUREOP_SELECTARG2);
            EXPECT_EQ(passes[i].stages.at(1)->GetAlphaOp(), orvo::TEXTUREOP_SELECTARG1);
        }
    }
}

TEST_F(LightmapEffectsTest, TheProjectedEffectDarkensThroughTheCameraThenAddsWithTheIdentity)
{
    oxa::RefPtr<ozm_shaderlib::Effect_LightmapProjectedModAdd> effect = Make<ozm_shaderlib::Effect_LightmapProjectedModAdd>();
    oxa::Matrix44 camera = oxa::Matrix44::Identity;
    // One element is moved away from the identity, so the camera matrix and the identity can be
    // told apart in the recorded passes.
    camera.m[12] = 0.25f;
    effect->m_cameraProjection.Set(camera);
    // Without lightmaps to modulate, the base pass alone is left; two of them bring one more pass
    // each, which makes three.
    EXPECT_EQ(Compile(*effect).size(), 1u);
    effect->m_modulateLightmapCount.Set(2);
    std::vector<RecordedPass> passes = Compile(*effect);
    ASSERT_EQ(passes.size(), 3u);
    ExpectBlend(passes[0], {orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO}, "base");
    ExpectBlend(passes[2], {orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ONE}, "added");
    // The base pass must carry the camera matrix and the pass after it the identity; mixing them
    // up would shift the lightmap against the surface.
    EXPECT_EQ(passes[0].vertex->GetTexCoordMatrix(0).m[12], 0.25f);
    EXPECT_EQ(passes[1].vertex->GetTexCoordMatrix(0).m[12], 0.0f);
    const std::vector<CommandStage*>& stages = passes[0].stages;
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0]->GetTexCoordMode(), orvo::TEXCOORDMODE_CAMERASPACEPOSITION);
    // Projection divides by the fourth component, so the position has to be passed on with all
    // four.
    EXPECT_EQ(stages[0]->GetTexCoordType(), orvo::TEXCOORDTYPE_COUNT4);
    EXPECT_TRUE(stages[0]->IsTexCoordProjected());
    EXPECT_TRUE(Complemented(stages[1], 1));
    // The base stage multiplies the colour but selects argument 2 for alpha.
    EXPECT_EQ(stages[1]->GetAlphaOp(), orvo::TEXTUREOP_SELECTARG2);
}

// ---- Shadows.

TEST_F(LightmapEffectsTest, TheShadowNeedsFourStagesAndItsDebugModeDropsTheBase)
{
    oxa::RefPtr<ozm_shaderlib::Effect_ShadowProjection> shadow = Make<ozm_shaderlib::Effect_ShadowProjection>();
    // With three stages nothing is recorded at all, even though the normal form below uses only
    // three: the effect asks for four.
    Caps(3, true, true);
    EXPECT_TRUE(Compile(*shadow).empty());

    Caps(4, true, true);
    // Passed by pointer and compared by address below, so it has to stay alive while the recorded
    // pass refers to it.
    oxa::Color lightColour(0.5f, 0.5f, 0.5f, 1.0f);
    shadow->m_cstOff.Set(&lightColour);
    std::vector<RecordedPass> passes = Compile(*shadow);
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 3u);
    EXPECT_EQ(passes[0].vertex->GetMaterialEmittedPtr(), &lightColour);
    // The light colour comes from the vertices as emissive material, and the first stage
    // subtracts, with projected coordinates.
    EXPECT_EQ(passes[0].stages[0]->GetColorOp(), orvo::TEXTUREOP_SUBTRACT);
    EXPECT_TRUE(passes[0].stages[0]->IsTexCoordProjected());
    // Only the first stage uses projected coordinates; this one takes them from the primitive as
    // they are.
    EXPECT_EQ(passes[0].stages[1]->GetTexCoordMode(), orvo::TEXCOORDMODE_PASSTHRU);
    EXPECT_TRUE(Complemented(passes[0].stages[2], 2));
    ExpectBlend(passes[0], {orvo::OUTPUTBLENDARG_ZERO, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO}, "shadow");

    shadow->m_debug.Set(true);
    EXPECT_TRUE(Recompiles());
    // Debug mode leaves out one stage of the three, the one with the base texture, and changing
    // the flag is enough to cause another compile.
    EXPECT_EQ(PassReader(m_task.Get()).Passes().at(0).stages.size(), 2u);

    // An unset light colour is white, never null.
    shadow->m_cstOff.Set(nullptr);
    // A null pointer must not reach the vertex shader, so the effect puts a white colour of its
    // own in its place; the red component is checked as a sample.
    passes = Compile(*shadow);
    ASSERT_NE(passes.at(0).vertex->GetMaterialEmittedPtr(), nullptr);
    EXPECT_EQ(passes[0].vertex->GetMaterialEmittedPtr()->r, 1.0f);
}

TEST_F(LightmapEffectsTest, TheProjectingFlagsChooseTheCoordinatesAndTheMatrix)
{
    oxa::Matrix44 projection = oxa::Matrix44::Identity;
    // A marker that the identity does not have, so m[12] shows which matrix was recorded.
    projection.m[12] = 0.75f;
    oxa::RefPtr<ozm_shaderlib::Effect_ShadowProjectedMaskWithLightset> mask = Make<ozm_shaderlib::Effect_ShadowProjectedMaskWithLightset>();
    mask->m_projectionMatrix.Set(projection);
    std::vector<RecordedPass> passes = Compile(*mask);
    ASSERT_EQ(passes.at(0).stages.size(), 2u);
    EXPECT_EQ(passes[0].stages[0]->GetTexCoordMode(), orvo::TEXCOORDMODE_PASSTHRU);
    EXPECT_EQ(passes[0].stages[0]->GetTexCoordIndex(), 0u);
    // The projection matrix is already set, but without the flag it must not be used: the
    // coordinates pass through with the identity.
    EXPECT_EQ(passes[0].vertex->GetTexCoordMatrix(0).m[12], 0.0f);
    ASSERT_NE(passes[0].vertex->GetConstantColorPtr(), nullptr);
    ExpectBlend(passes[0], {orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDOP_ADD, orvo::OUTPUTBLENDARG_ZERO}, "mask");
    mask->m_isProjecting.Set(true);
    // The flag is read while the effect describes itself, so changing it has to compile again;
    // stage mode and matrix change together.
    EXPECT_TRUE(Recompiles());
    passes = PassReader(m_task.Get()).Passes();
    EXPECT_TRUE(passes.at(0).stages.at(0)->IsTexCoordProjected());
    EXPECT_EQ(passes[0].vertex->GetTexCoordMatrix(0).m[12], 0.75f);

    oxa::RefPtr<ozm_shaderlib::Effect_ShadowProjectedLightmapWithColor> lightmap = Make<ozm_shaderlib::Effect_ShadowProjectedLightmapWithColor>();
    lightmap->m_projectionMatrix.Set(projection);
    // Scaling is set first and stays on for the rest of the test, which later shows which of the
    // two flags wins.
    lightmap->m_isScalingLightmap.Set(true);
    passes = Compile(*lightmap);
    // The scale halves the coordinate: 0.8 on that axis becomes 0.4.
    EXPECT_EQ(passes.at(0).vertex->GetTexCoordMatrix(0).m[0], 0.5f);
    EXPECT_FALSE(passes[0].stages.at(0)->IsTexCoordProjected());
    lightmap->m_isProjecting.Set(true);
    EXPECT_TRUE(Recompiles());
    passes = PassReader(m_task.Get()).Passes();
    // Projecting takes precedence over scaling: m[0] is back at 1.0 and m[12] is 0.75, so the
    // projection matrix is used unscaled.
    EXPECT_EQ(passes.at(0).vertex->GetTexCoordMatrix(0).m[0], 1.0f);
    EXPECT_EQ(passes[0].vertex->GetTexCoordMatrix(0).m[12], 0.75f);
    EXPECT_TRUE(passes[0].stages.at(0)->IsTexCoordProjected());
    EXPECT_TRUE(Complemented(passes[0].stages.at(1), 2));
}

} // namespace
} // namespace ozm_shaderlib_test
