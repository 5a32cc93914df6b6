/*
 * Compiles the multi-texture effects with one, two and four textures on a test bed and reads back
 * the commands they record. A test sets parameters on an effect, CompileWith builds a task around
 * it and compiles, and a PassReader turns the recorded commands into passes, stages and state
 * changes to compare. Other tests look at the class itself: its identifiers, list order, member
 * order and defaults. The last test separates parameters that are bound to recorded commands from
 * those that are read while the effect describes itself and so need another compile.
 */
#include "ShaderLibFixture.h"

#include <orvo/Matrix.h>
#include <orvo/Texture.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ozm_shaderlib_test {
namespace {

using Effect1 = ozm_shaderlib::EffectMultiTexture_1Texture;
using Effect2 = ozm_shaderlib::EffectMultiTexture_2Texture;
using Effect4 = ozm_shaderlib::EffectMultiTexture_4Texture;

class EffectMultiTextureTest : public ShaderLibFixture {
protected:
    // The task goes out through a reference because the commands the reader looks at are recorded
    // in it, so the caller has to keep it for as long as the results are used. When a primitive
    // pointer is passed, MakeTask fills it in, which gives access to the compile counter.
    template <class E>
    PassReader CompileWith(E& effect, oxa::RefPtr<orvo::RenderTask>& task,
                           const orvo::Effect::LightVector& lights = {}, TestPrimitive** primitive = nullptr)
    {
        task = Bed().MakeTask(&effect, primitive);
        return Bed().Compile(*task, lights);
    }
};

// The identifiers of an effect's list, in order.
std::vector<uint32_t> ListedIds(const orvo::ParameterList& constList)
{
    // The cast is only for the accessors called below; the list is read and not changed.
    auto& list = const_cast<orvo::ParameterList&>(constList);
    std::vector<uint32_t> ids;
    for (uint32_t i = 0; i < list.GetParamNb(); ++i)
        ids.push_back(list.GetParameterEntry(i)->m_id);
    return ids;
}

// The order of the list is compared as a whole, so an entry that is added, dropped or moved fails
// even when each single identifier is still valid.
TEST_F(EffectMultiTextureTest, IdentityListOrderAndMemberOrder)
{
    KeepOptionalInfo();
    oxa::RefPtr<Effect4> effect = Make<Effect4>();
    EXPECT_EQ(effect->GetClassID(), 0x457005B3u);
    EXPECT_EQ(effect->GetVersionNumber(), 3u);
    // An instance answers with the name of the base class here, not with the edition name of its
    // own class.
    EXPECT_STREQ(effect->GetClassName(), "orvo::Effect");

    std::vector<uint32_t> expected = {0x10000000u, 0x20000000u, 0x30000000u, 0x40000000u, 0x50000000u,
                                      0x60000000u, 1, 2, 3, 4, 5};
    // Stage s has the base 10000 * (s + 1), so stage 3 lists 40000 to 40006 and then 40100 and
    // 40101. Nine entries for each of four stages after the eleven common ones make 47.
    for (uint32_t base = 10000; base <= 40000; base += 10000) {
        for (uint32_t offset : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 100u, 101u})
            expected.push_back(base + offset);
    }
    EXPECT_EQ(ListedIds(Effect4::ms_parameterList), expected);

    // Names and persistence of a few entries, and the stage sections.
    orvo::ParameterList& list = Effect4::ms_parameterList;
    // Looks an entry up by its identifier and not by its position, so these checks do not depend
    // on the order tested above.
    auto name = [&](uint32_t id) { return std::string(list.GetParameterEntryFromId(id)->m_info->m_name); };
    EXPECT_EQ(name(1), "output blend src factor");
    EXPECT_EQ(name(3), "output blend operation");
    EXPECT_EQ(name(4), "two sided (no culling)");
    EXPECT_EQ(name(40001), "UV map channel");
    EXPECT_EQ(name(40100), "texture coordinate matrix");
    EXPECT_EQ(name(40101), "texture coordinate mode");
    EXPECT_FALSE(list.GetParameterEntryFromId(40000)->m_info->m_persistenceFlag); // textures: transient
    EXPECT_TRUE(list.GetParameterEntryFromId(40006)->m_info->m_persistenceFlag);
    ASSERT_EQ(list.GetSections().size(), 4u);
    for (uint16_t s = 0; s < 4; ++s) {
        EXPECT_EQ(std::string(list.GetSections()[s].m_name.c_str()), "Stage " + std::to_string(s));
        EXPECT_EQ(list.GetSections()[s].m_parent, 0u);
    }

    // Members: material, source, operation, destination, then the flags and
    // the per-stage arrays.
    const char* order[] = {reinterpret_cast<const char*>(&effect->m_material),
                           reinterpret_cast<const char*>(&effect->m_blendSrc),
                           reinterpret_cast<const char*>(&effect->m_blendOp),
                           reinterpret_cast<const char*>(&effect->m_blendDst),
                           reinterpret_cast<const char*>(&effect->m_twoSided),
                           reinterpret_cast<const char*>(&effect->m_lighting),
                           reinterpret_cast<const char*>(&effect->m_texture),
                           reinterpret_cast<const char*>(&effect->m_uvChannel),
                           reinterpret_cast<const char*>(&effect->m_texCoordMatrix),
                           reinterpret_cast<const char*>(&effect->m_colorOp),
                           reinterpret_cast<const char*>(&effect->m_alphaOp),
                           reinterpret_cast<const char*>(&effect->m_addressU),
                           reinterpret_cast<const char*>(&effect->m_addressV),
                           reinterpret_cast<const char*>(&effect->m_filter),
                           reinterpret_cast<const char*>(&effect->m_texCoordMode)};
    // Comparing neighbours is enough to fix the whole order, and the printed index names the
    // member that is out of place.
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(order[i - 1], order[i]) << i;
}

TEST_F(EffectMultiTextureTest, Defaults)
{
    oxa::RefPtr<Effect2> effect = Make<Effect2>();
    EXPECT_EQ(effect->m_blendSrc.Get(), orvo::OUTPUTBLENDARG_SRCALPHA);
    EXPECT_EQ(effect->m_blendDst.Get(), orvo::OUTPUTBLENDARG_INVSRCALPHA);
    EXPECT_EQ(effect->m_blendOp.Get(), orvo::OUTPUTBLENDOP_ADD);
    EXPECT_FALSE(effect->m_twoSided.Get());
    EXPECT_TRUE(effect->m_lighting.Get());
    float alpha = 0.0f;
    effect->m_material.m_alpha.GetData(alpha);
    EXPECT_EQ(alpha, 1.0f);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(effect->m_texture[s].Get(), orvo::TEXREF::GetDefaultTexture());
        // Channels count from 1, so this default selects the primitive's first coordinate set,
        // index 0.
        EXPECT_EQ(effect->m_uvChannel[s].Get(), 1);
        // Two elements stand for the identity: a one on the diagonal and a zero off it.
        EXPECT_EQ(effect->m_texCoordMatrix[s].Get().m[0], 1.0f);
        EXPECT_EQ(effect->m_texCoordMatrix[s].Get().m[3], 0.0f);
        EXPECT_EQ(effect->m_colorOp[s].Get(), orvo::TEXTUREOP_MODULATE);
        EXPECT_EQ(effect->m_alphaOp[s].Get(), orvo::TEXTUREOP_MODULATE);
        EXPECT_EQ(effect->m_addressU[s].Get(), orvo::TEXTUREADDRESSMODE_WRAP);
        EXPECT_EQ(effect->m_addressV[s].Get(), orvo::TEXTUREADDRESSMODE_WRAP);
        EXPECT_EQ(effect->m_filter[s].Get(), orvo::TEXTUREFILTERTYPE_LINEAR);
        EXPECT_EQ(effect->m_texCoordMode[s].Get(), orvo::TEXCOORDMODE_PASSTHRU);
    }
}

// State 11 is pushed in each case and carries the lighting flag as its value, while state 10
// appears only for a two-sided effect. Pops come in the reverse order of the pushes, so state 11
// is nested inside state 10.
TEST_F(EffectMultiTextureTest, TechniqueZeroPushesCullingOnlyWhenTwoSidedAndLightingEitherWay)
{
    orvo::Effect::LightVector lights;
    lights.emplace_back(ShaderTestBed::MakeLight(orvo::LightStdOmni::kClassID));
    // The kinds string has one letter per recorded command: P for a push or a pop, V for the
    // vertex shader, L for the lights and R for the render command. A two-sided, lit effect gives
    // PPVLRPP, with two pushes in front and two pops behind; switching lighting off removes the L
    // but no P.
    struct Case {
        bool twoSided;
        bool lighting;
        const char* kinds;
        Calls changes;
    };
    const Case cases[] = {
        {false, true, "PVLRP", {"StatePush 11 1", "StatePop 11"}},
        {false, false, "PVRP", {"StatePush 11 0", "StatePop 11"}},
        {true, true, "PPVLRPP", {"StatePush 10 0", "StatePush 11 1", "StatePop 11", "StatePop 10"}},
        {true, false, "PPVRPP", {"StatePush 10 0", "StatePush 11 0", "StatePop 11", "StatePop 10"}},
    };
    for (const Case& c : cases) {
        oxa::RefPtr<Effect1> effect = Make<Effect1>();
        effect->m_twoSided.Set(c.twoSided);
        effect->m_lighting.Set(c.lighting);
        oxa::RefPtr<orvo::RenderTask> task;
        PassReader reader = CompileWith(*effect, task, lights);
        // Each stage command is recorded inside the pass, after the vertex
        // shader; the letters without stages show the frame.
        std::string kinds = reader.Kinds();
        // The stage letters are taken out wherever they stand, so the expected strings do not
        // depend on the number of textures.
        kinds.erase(std::remove(kinds.begin(), kinds.end(), 'S'), kinds.end());
        EXPECT_EQ(kinds, c.kinds) << c.twoSided << c.lighting;
        EXPECT_EQ(reader.StateChanges(Bed().GetDevice()), c.changes) << c.twoSided << c.lighting;
    }
}

// All three blend values differ from the defaults, so a pass that ignored the parameters and used
// the default blend would fail on each of them.
TEST_F(EffectMultiTextureTest, ThePassCarriesTheEffectsBlend)
{
    oxa::RefPtr<Effect2> effect = Make<Effect2>();
    effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    effect->m_blendOp.Set(orvo::OUTPUTBLENDOP_REVSUBTRACT);
    effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_DESTCOLOR);
    oxa::RefPtr<orvo::RenderTask> task;
    std::vector<RecordedPass> passes = CompileWith(*effect, task).Passes();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].render->GetOutputBlendSrc(), orvo::OUTPUTBLENDARG_ONE);
    EXPECT_EQ(passes[0].render->GetOutputBlendOp(), orvo::OUTPUTBLENDOP_REVSUBTRACT);
    EXPECT_EQ(passes[0].render->GetOutputBlendDst(), orvo::OUTPUTBLENDARG_DESTCOLOR);
    // One stage per texture of the effect.
    EXPECT_EQ(passes[0].stages.size(), 2u);
}

// Technique 1 and above describe nothing: a class that asks for them in
// place of technique 0 draws with the core's default effect.
class LaterTechniqueOnly : public Effect1 {
public:
    // The constructor is protected, so objects are made through CreateInstance, which returns a
    // base pointer that has to be cast back.
    static LaterTechniqueOnly* Make() { return static_cast<LaterTechniqueOnly*>(CreateInstance<LaterTechniqueOnly>()); }
    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override
    {
        // Shifts the request by one: when technique 0 is asked for, the base class sees technique
        // 1. The answers are kept in call order, so the first element belongs to the first
        // request.
        m_results.push_back(Effect1::DefineEffect(task, technique + 1));
        return m_results.back();
    }
    std::vector<Result> m_results;

protected:
    // Lets CreateInstance reach the protected constructor.
    friend class orvo::ResourceParameterized;
    LaterTechniqueOnly() = default;
};

TEST_F(EffectMultiTextureTest, AnyOtherTechniqueRecordsNothing)
{
    oxa::RefPtr<LaterTechniqueOnly> effect = LaterTechniqueOnly::Make();
    oxa::RefPtr<orvo::RenderTask> task;
    PassReader reader = CompileWith(*effect, task);
    // Stops here if DefineEffect was not called, since the next line reads the first element.
    ASSERT_FALSE(effect->m_results.empty());
    EXPECT_EQ(effect->m_results[0], orvo::Effect::RESULT_USE_DEFAULT);
    // What is recorded is the default effect's grey stage, not ours.
    std::vector<RecordedPass> passes = reader.Passes();
    ASSERT_EQ(passes.size(), 1u);
    ASSERT_EQ(passes[0].stages.size(), 1u);
    // The multi-texture effects use the texture as colour argument 1, so a constant in that place
    // tells the default effect apart from them.
    EXPECT_EQ(passes[0].stages[0]->GetColorArg(1), orvo::TEXTUREARGUMENT_CONSTANT);
}

// Each changed setting goes to one stage only, so the checks also show that stages do not pick up
// each other's values: the point filter of stage 3, for example, must leave stage 0 linear.
TEST_F(EffectMultiTextureTest, StagesCombineWithWhatCameBeforeAndTakeTheirOwnSettings)
{
    oxa::RefPtr<Effect4> effect = Make<Effect4>();
    effect->m_colorOp[1].Set(orvo::TEXTUREOP_ADD);
    effect->m_alphaOp[1].Set(orvo::TEXTUREOP_SELECTARG2);
    effect->m_addressU[2].Set(orvo::TEXTUREADDRESSMODE_MIRROR);
    effect->m_addressV[2].Set(orvo::TEXTUREADDRESSMODE_BORDER);
    effect->m_filter[3].Set(orvo::TEXTUREFILTERTYPE_POINT);
    effect->m_uvChannel[3].Set(4);
    // One mode per stage, in stage order; the table of expected modes further down follows the
    // same order.
    const orvo::_TEXCOORDMODE modes[] = {orvo::TEXCOORDMODE_CAMERASPACENORMAL, orvo::TEXCOORDMODE_CAMERASPACEPOSITION,
                                         orvo::TEXCOORDMODE_SPHEREMAP, orvo::TEXCOORDMODE_CAMERASPACEREFLECTIONVECTOR};
    for (int s = 0; s < 4; ++s)
        effect->m_texCoordMode[s].Set(modes[s]);
    oxa::RefPtr<orvo::RenderTask> task;
    std::vector<RecordedPass> passes = CompileWith(*effect, task).Passes();
    ASSERT_EQ(passes.size(), 1u);
    const std::vector<orvo_api::CommandStage*>& stages = passes[0].stages;
    ASSERT_EQ(stages.size(), 4u);

    for (uint32_t s = 0; s < 4; ++s) {
        // The first stage has no earlier result to combine with, so it takes the vertex diffuse
        // colour; each later stage takes the current value.
        const orvo::_TEXTUREARGUMENT before = s == 0 ? orvo::TEXTUREARGUMENT_DIFFUSE : orvo::TEXTUREARGUMENT_CURRENT;
        // The command numbers the third argument 0.
        for (auto get : {&orvo_api::CommandStage::GetColorArg, &orvo_api::CommandStage::GetAlphaArg}) {
            // The loop goes through two member function pointers, so colour and alpha arguments
            // get the same three checks.
            EXPECT_EQ((stages[s]->*get)(1), orvo::TEXTUREARGUMENT_TEXTURE) << s;
            EXPECT_EQ((stages[s]->*get)(2), before) << s;
            EXPECT_EQ((stages[s]->*get)(0), orvo::TEXTUREARGUMENT_TEXTURE) << s;
        }
        // The effect has address parameters for U and V only; W is clamped whatever they are set
        // to.
        EXPECT_EQ(stages[s]->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_W), orvo::TEXTUREADDRESSMODE_CLAMP) << s;
        EXPECT_EQ(stages[s]->GetTexture(), effect->m_texture[s].Get());
    }
    EXPECT_EQ(stages[0]->GetColorOp(), orvo::TEXTUREOP_MODULATE);
    EXPECT_EQ(stages[1]->GetColorOp(), orvo::TEXTUREOP_ADD);
    EXPECT_EQ(stages[1]->GetAlphaOp(), orvo::TEXTUREOP_SELECTARG2);
    EXPECT_EQ(stages[2]->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_U), orvo::TEXTUREADDRESSMODE_MIRROR);
    EXPECT_EQ(stages[2]->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_V), orvo::TEXTUREADDRESSMODE_BORDER);
    // A single filter parameter drives minification, magnification and mip filtering together.
    for (orvo::TextureFilter kind : {orvo::TEXTURE_FILTER_MIN, orvo::TEXTURE_FILTER_MAG, orvo::TEXTURE_FILTER_MIP}) {
        EXPECT_EQ(stages[3]->GetTextureFilterType(kind), orvo::TEXTUREFILTERTYPE_POINT);
        EXPECT_EQ(stages[0]->GetTextureFilterType(kind), orvo::TEXTUREFILTERTYPE_LINEAR);
    }
    EXPECT_EQ(stages[3]->GetTexCoordIndex(), 3u); // channel 4 is the primitive's fourth set

    // The generation modes: normals in three components, positions in four
    // and projected, everything else passed through in two.
    struct Expected {
        orvo::_TEXCOORDMODE mode;
        orvo::_TEXCOORDTYPE type;
        bool projected;
    };
    // The last two rows are not what was set: sphere map on stage 2 and reflection vector on stage
    // 3 are recorded as PASSTHRU with two components.
    const Expected expected[] = {{orvo::TEXCOORDMODE_CAMERASPACENORMAL, orvo::TEXCOORDTYPE_COUNT3, false},
                                 {orvo::TEXCOORDMODE_CAMERASPACEPOSITION, orvo::TEXCOORDTYPE_COUNT4, true},
                                 {orvo::TEXCOORDMODE_PASSTHRU, orvo::TEXCOORDTYPE_COUNT2, false},
                                 {orvo::TEXCOORDMODE_PASSTHRU, orvo::TEXCOORDTYPE_COUNT2, false}};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(stages[s]->GetTexCoordMode(), expected[s].mode) << s;
        EXPECT_EQ(stages[s]->GetTexCoordType(), expected[s].type) << s;
        EXPECT_EQ(stages[s]->IsTexCoordProjected(), expected[s].projected) << s;
    }
}

TEST_F(EffectMultiTextureTest, StagesBeyondTheDeviceAreLeftOutButEveryMatrixIsKept)
{
    // Has to come before the compile, because the effect looks at the limit while it describes its
    // stages. With four textures and a limit of two, stages 2 and 3 are not recorded, yet the
    // vertex shader still counts four matrices.
    Bed().SetMaxStages(2);
    oxa::RefPtr<Effect4> effect = Make<Effect4>();
    oxa::RefPtr<orvo::RenderTask> task;
    std::vector<RecordedPass> passes = CompileWith(*effect, task).Passes();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].stages.size(), 2u);
    EXPECT_EQ(passes[0].vertex->GetStageCount(), 4u);
}

// The second compile makes a new task for the same effect, so its zero lights come from a fresh
// description and not from an update of the first one.
TEST_F(EffectMultiTextureTest, LightsAreHandedOnlyWhenLit)
{
    orvo::Effect::LightVector lights;
    lights.emplace_back(ShaderTestBed::MakeLight(orvo::LightStdDirect::kClassID));
    lights.emplace_back(ShaderTestBed::MakeLight(orvo::LightStdSpot::kClassID));
    oxa::RefPtr<Effect1> effect = Make<Effect1>();
    oxa::RefPtr<orvo::RenderTask> task;
    EXPECT_EQ(CompileWith(*effect, task, lights).Passes().at(0).lights.size(), 2u);
    effect->m_lighting.Set(false);
    EXPECT_EQ(CompileWith(*effect, task, lights).Passes().at(0).lights.size(), 0u);
}

// The answer is asked for with a null argument, so it has to come from the effect's own blend
// values.
TEST_F(EffectMultiTextureTest, SemiTransparencyFollowsTheBlendOnly)
{
    oxa::RefPtr<Effect1> effect = Make<Effect1>();
    EXPECT_TRUE(effect->IsSemiTransparent(nullptr));
    // ONE and ZERO write the source and drop the target, which is the opaque case. The destination
    // stays ZERO in the loop below, so there the source argument alone makes the effect
    // semi-transparent, because it reads the target's colour or alpha.
    effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE);
    effect->m_blendDst.Set(orvo::OUTPUTBLENDARG_ZERO);
    EXPECT_FALSE(effect->IsSemiTransparent(nullptr));
    for (orvo::_OUTPUTBLENDARG source : {orvo::OUTPUTBLENDARG_DESTALPHA, orvo::OUTPUTBLENDARG_INVDESTALPHA,
                                         orvo::OUTPUTBLENDARG_DESTCOLOR, orvo::OUTPUTBLENDARG_INVDESTCOLOR}) {
        effect->m_blendSrc.Set(source);
        EXPECT_TRUE(effect->IsSemiTransparent(nullptr)) << source;
    }
}

TEST_F(EffectMultiTextureTest, ReadSettingsRecompileAndBoundOnesUpdateTheRecordedCommand)
{
    oxa::RefPtr<Effect2> effect = Make<Effect2>();
    oxa::RefPtr<orvo::RenderTask> task;
    TestPrimitive* primitive = nullptr;
    CompileWith(*effect, task, {}, &primitive);
    // Made after the first compile and kept across the next changes, so it shows whether a
    // recorded command was updated in place.
    PassReader reader(task.Get());

    // Bound: the matrix and the texture reach the recorded commands at once.
    int compiles = primitive->m_compileCount;
    oxa::Matrix44 moved = oxa::Matrix44::Identity;
    moved.m[3] = 0.5f;
    effect->m_texCoordMatrix[1].Set(moved);
    // Read before the task is compiled again: the new matrix has to be visible without any further
    // step.
    EXPECT_EQ(reader.Passes().at(0).vertex->GetTexCoordMatrix(1).m[3], 0.5f);
    task->Compile();
    // An unchanged counter shows that setting a bound parameter did not mark the effect for
    // another compile.
    EXPECT_EQ(primitive->m_compileCount, compiles);

    // Read while describing: each change compiles again, the flags too.
    auto changes = std::vector<std::function<void()>>{
        [&] { effect->m_twoSided.Set(true); },
        [&] { effect->m_lighting.Set(false); },
        [&] { effect->m_blendSrc.Set(orvo::OUTPUTBLENDARG_ONE); },
        [&] { effect->m_colorOp[1].Set(orvo::TEXTUREOP_ADD); },
        [&] { effect->m_uvChannel[0].Set(2); },
        [&] { effect->m_texCoordMode[1].Set(orvo::TEXCOORDMODE_CAMERASPACENORMAL); },
        [&] { effect->m_filter[0].Set(orvo::TEXTUREFILTERTYPE_POINT); },
        [&] { effect->m_addressV[1].Set(orvo::TEXTUREADDRESSMODE_CLAMP); },
    };
    // The changes pile up on one effect, and each value differs from the default, so each step is
    // a real change. The counter is read again before each step, and therefore one step cannot
    // pass on the compile of another.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        compiles = primitive->m_compileCount;
        changes[i]();
        task->Compile();
        EXPECT_GT(primitive->m_compileCount, compiles) << "change " << i;
    }
    PassReader after(task.Get());
    // The first change made the effect two-sided, so its push of state 10 now leads the state
    // changes.
    EXPECT_EQ(after.StateChanges(Bed().GetDevice()).front(), "StatePush 10 0");
    EXPECT_EQ(after.Passes().at(0).stages.at(1)->GetTexCoordMode(), orvo::TEXCOORDMODE_CAMERASPACENORMAL);
}

} // namespace
} // namespace ozm_shaderlib_test
