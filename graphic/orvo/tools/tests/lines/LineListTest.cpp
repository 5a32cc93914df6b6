/*
 * Builds render tasks for lists of separate lines and checks what they hold, both as built and
 * once compiled into commands. The four ways to make such a task sit in one table, and the first
 * two tests run the same checks over that table. Later tests take a single task or effect and look
 * at its render commands, its transparency answer and the parameter list it shares with other
 * effects. The last test drives the counted start and stop of the tools, so it changes
 * process-wide state and ends with the count where it found it.
 */
#include "CommandSupport.h"
#include "text/TextFixture.h"

#include <orvo_tools/EffectLine.h>
#include <orvo_tools/LineList.h>

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Configuration.h>
#include <orvo/RenderState.h>
#include <orvo/ResourceParameterizedFactory.h>

#include <base/ErrorManager.h>

namespace orvo_tools_test {
namespace {

using orvo_tools::EffectLine;
using VS = orvo_api::CommandVertexShader;

// TEST_F makes a new fixture object for each test, so changes to a task or its effect in one test
// do not reach the next through this class.
class LineListTest : public TextFixture {
protected:
    // The base class is set up first. The limit of 8 texture blend stages is then in the shared
    // configuration before a test body builds or compiles a task.
    void SetUp() override
    {
        TextFixture::SetUp();
        orvo::Configuration::Get()->caps.min_max.max_texture_blend_stages = 8;
    }

    // Gives null when the task's effect is of another class, because dynamic_cast fails quietly,
    // so a null result also reports a wrong effect type.
    static EffectLine* LineEffect(const orvo::RenderTask& task) { return dynamic_cast<EffectLine*>(task.GetEffect()); }
    // Reads the parameter through its packed form. The tests pack the result again and compare
    // integers, so both sides round alike: 0.5 of a channel is 127.5 in 8 bits and has no exact
    // packed value.
    static oxa::Color MaterialColor(orvo::COLOR_U32& color)
    {
        oxa::ColorPacked packed;
        color.GetData(packed);
        return oxa::Color(packed);
    }

    const oxa::Vector3 m_points[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 1}};
};

// The four builders, each as a call that makes a line list of the test's
// four points.
struct Builder {
    // Shown in the failure output, since a failing check inside the loop would not tell which
    // builder was running.
    const char* name;
    // True where the builder passes one colour per point. It selects the expected material, white
    // instead of kColor, and whether an array of emitted colours must exist.
    bool perVertex;
    // A plain function pointer, so the lambdas in the table cannot capture anything; points and
    // the output pointer come in as arguments. The output pointer may be null.
    orvo::RenderTask* (*build)(const oxa::Vector3* points, orvo::LineList** lines);
};

// The alpha is below one on purpose for the checks: an emitted colour that kept 0.75 would differ
// from the opaque one expected.
const oxa::Color kColor(0.5f, 0.25f, 1.0f, 0.75f);
// Four different values, so that a colour read from the wrong position does not compare equal.
const oxa::ColorPacked kPacked[4] = {oxa::ColorPacked(0xFF0000FFu), oxa::ColorPacked(0x00FF0080u),
                                     oxa::ColorPacked(0x0000FFFFu), oxa::ColorPacked(0xFFFFFF00u)};

const Builder kBuilders[] = {
    {"positions and colour", false,
     [](const oxa::Vector3* points, orvo::LineList** lines) {
         // This reference ends when the lambda returns, while the test reads the positions
         // afterwards. The line list therefore has to keep the array alive itself.
         const oxa::RefPtr<orvo::ArrayVertexPos> positions(orvo::ArrayVertexPos::Create(4, points));
         return orvo_tools::CreateLineListRenderTask(positions.Get(), kColor, lines);
     }},
    {"points and colour", false,
     [](const oxa::Vector3* points, orvo::LineList** lines) {
         return orvo_tools::CreateLineListRenderTask(4, points, kColor, lines);
     }},
    {"positions and colours", true,
     [](const oxa::Vector3* points, orvo::LineList** lines) {
         const oxa::RefPtr<orvo::ArrayVertexPos> positions(orvo::ArrayVertexPos::Create(4, points));
         const oxa::RefPtr<orvo::ArrayVertexColor> colors(orvo::ArrayVertexColor::Create(4, kPacked));
         return orvo_tools::CreateLineListRenderTask(positions.Get(), colors.Get(), lines);
     }},
    {"points and colours", true,
     [](const oxa::Vector3* points, orvo::LineList** lines) {
         return orvo_tools::CreateLineListRenderTask(4, points, kPacked, lines);
     }},
};

TEST_F(LineListTest, EachBuilderMakesALineListWithTheLineEffectAndARenderState)
{
    for (const Builder& builder : kBuilders) {
        SCOPED_TRACE(builder.name);
        // Starts as null so that the assertion below catches a builder that returns a task but
        // leaves the output pointer unwritten.
        orvo::LineList* lines = nullptr;
        const oxa::RefPtr<orvo::RenderTask> task(builder.build(m_points, &lines));
        ASSERT_TRUE(task);
        ASSERT_NE(lines, nullptr);
        // The output pointer is the task's own primitive, not a second object, so it is usable
        // only as long as the task holds it and is not released here.
        EXPECT_EQ(task->GetPrimitive(), lines);
        EXPECT_NE(task->GetRenderState(), nullptr);
        const orvo::ArrayVertexPos* positions = lines->GetArrayVertexPos();
        ASSERT_NE(positions, nullptr);
        ASSERT_EQ(positions->GetNumberOfElements(), 4u);
        // The last point is compared because a short or shifted copy would show there first.
        EXPECT_EQ(positions->GetArray()[3], m_points[3]);
        // Each line takes two points of its own, so four points give 4 / 2 = 2 lines; a connected
        // strip would give 3.
        EXPECT_EQ(lines->ComputeNumberOfPrimitivesFromTables(), 2u);

        EffectLine* effect = LineEffect(*task);
        ASSERT_NE(effect, nullptr);
        orvo::MATERIAL& material = effect->m_material;
        // One colour: emitted opaque, its alpha in the diffuse; per vertex: white.
        const oxa::Color colour = builder.perVertex ? oxa::Color(1, 1, 1, 1) : kColor;
        EXPECT_EQ(oxa::ColorPacked(MaterialColor(material.m_emitted)).GetValue(),
                  oxa::ColorPacked(oxa::Color(colour.r, colour.g, colour.b, 1.0f)).GetValue());
        EXPECT_EQ(oxa::ColorPacked(MaterialColor(material.m_ambient)).GetValue(), 0x000000FFu);
        EXPECT_EQ(oxa::ColorPacked(MaterialColor(material.m_diffuse)).GetValue(),
                  oxa::ColorPacked(oxa::Color(0, 0, 0, colour.a)).GetValue());
        EXPECT_EQ(oxa::ColorPacked(MaterialColor(material.m_specular)).GetValue(), 0x000000FFu);
        // Both start at zero, so the expected ones can only come from GetData.
        float exponent = 0.0f, alpha = 0.0f;
        material.m_specularExponent.GetData(exponent);
        material.m_alpha.GetData(alpha);
        EXPECT_EQ(exponent, 1.0f);
        EXPECT_EQ(alpha, 1.0f);

        // Per-vertex colours are the emitted colours.
        const orvo::ArrayVertexColor* colors = lines->GetArrayVertexColorEmitted();
        // The array must be there for exactly the two per-vertex builders and missing for the
        // other two.
        EXPECT_EQ(colors != nullptr, builder.perVertex);
        EXPECT_EQ(lines->GetArrayVertexColor(), nullptr);
        if (colors) {
            EXPECT_EQ(colors->GetArray()[1].GetValue(), kPacked[1].GetValue());
        }
    }
}

TEST_F(LineListTest, TheLastArgumentMayBeLeftOut)
{
    for (const Builder& builder : kBuilders) {
        const oxa::RefPtr<orvo::RenderTask> task(builder.build(m_points, nullptr));
        EXPECT_TRUE(task) << builder.name;
    }
    // Without positions there is nothing to draw, and the answer is a null task.
    EXPECT_EQ(orvo_tools::CreateLineListRenderTask(nullptr, kColor), nullptr);
}

TEST_F(LineListTest, OneUnlitPassPassesTheVertexColourThrough)
{
    const oxa::RefPtr<orvo::RenderTask> task(orvo_tools::CreateLineListRenderTask(4, m_points, kColor));
    ASSERT_TRUE(task);
    // The commands looked up below are read from the compiled task, so this has to come first.
    task->Compile();
    const auto vertices = CommandsOf<orvo::CommandVertexShader>(*task);
    ASSERT_EQ(vertices.size(), 1u);
    EXPECT_EQ(vertices[0]->GetVertexShader()->GetMaterialColor(VS::MATERIAL_EMISSIVE).GetValue(),
              oxa::ColorPacked(oxa::Color(kColor.r, kColor.g, kColor.b, 1.0f)).GetValue());
    EXPECT_TRUE(CommandsOf<orvo::CommandLight>(*task).empty());
    const auto stages = CommandsOf<orvo::CommandStage>(*task);
    ASSERT_EQ(stages.size(), 1u);
    const orvo_api::CommandStage& stage = *stages[0]->GetStage();
    EXPECT_EQ(stage.GetColorOp(), orvo::TEXTUREOP_SELECTARG1);
    EXPECT_EQ(stage.GetAlphaOp(), orvo::TEXTUREOP_SELECTARG1);
    // All three argument slots are checked for colour and alpha, though a select operation takes
    // its result from one of them.
    for (uint32_t argument = 0; argument < 3; ++argument) {
        EXPECT_EQ(stage.GetColorArg(argument), orvo::TEXTUREARGUMENT_DIFFUSE);
        EXPECT_EQ(stage.GetAlphaArg(argument), orvo::TEXTUREARGUMENT_DIFFUSE);
    }
    const auto renders = CommandsOf<orvo::CommandRender>(*task);
    ASSERT_EQ(renders.size(), 1u);
    // Ordinary alpha blending: source times alpha plus target times one minus alpha. An alpha of
    // 0.75 gives 0.75 of the line and 0.25 of what lies behind it.
    EXPECT_EQ(renders[0]->GetRender()->GetOutputBlendSrc(), orvo::OUTPUTBLENDARG_SRCALPHA);
    EXPECT_EQ(renders[0]->GetRender()->GetOutputBlendOp(), orvo::OUTPUTBLENDOP_ADD);
    EXPECT_EQ(renders[0]->GetRender()->GetOutputBlendDst(), orvo::OUTPUTBLENDARG_INVSRCALPHA);

    EXPECT_EQ(LineEffect(*task)->DefineEffect(task.Get(), 1), orvo::Effect::RESULT_USE_DEFAULT);
}

TEST_F(LineListTest, TransparencyComesFromThePrimitiveOrTheAlpha)
{
    // The steps build on each other and their order matters: the alpha of 0.5 set midway stays in
    // force while the vertex colours are added. The 0.75 in kColor does not count as transparency,
    // as the first check shows.
    orvo::LineList* lines = nullptr;
    const oxa::RefPtr<orvo::RenderTask> task(orvo_tools::CreateLineListRenderTask(4, m_points, kColor, &lines));
    EffectLine* effect = LineEffect(*task);
    // No diffuse colours: the material's alpha decides.
    EXPECT_FALSE(effect->IsSemiTransparent(task.Get()));
    effect->m_material.m_alpha.Set(0.5f);
    EXPECT_TRUE(effect->IsSemiTransparent(task.Get()));
    const oxa::RefPtr<orvo::ArrayVertexColor> colors(orvo::ArrayVertexColor::Create(4, nullptr));
    // From here the array's blending flag decides. The answer turns false although the material's
    // alpha is still 0.5, and turns true again only with the flag.
    lines->SetArrayVertexColor(colors.Get());
    EXPECT_FALSE(effect->IsSemiTransparent(task.Get()));
    colors->SetNeedsBlending(true);
    EXPECT_TRUE(effect->IsSemiTransparent(task.Get()));
}

TEST_F(LineListTest, EveryLineEffectSharesOneParameterList)
{
    const oxa::RefPtr<EffectLine> first(static_cast<EffectLine*>(EffectLine::Create()));
    const oxa::RefPtr<EffectLine> second(static_cast<EffectLine*>(EffectLine::Create()));
    EXPECT_EQ(first->GetParameterList(), second->GetParameterList());
    EXPECT_EQ(first->GetParameterList()->GetParamNb(), 6u);
    // The list is shared but the parameters are not: each effect recognises the address of its own
    // m_alpha and rejects that of another effect.
    EXPECT_TRUE(second->IsParameterInInstance(&second->m_material.m_alpha));
    EXPECT_FALSE(first->IsParameterInInstance(&second->m_material.m_alpha));
    // Written as a literal, so a changed class identifier fails here even if the constant and the
    // method still agree.
    EXPECT_EQ(first->GetClassID(), 0x41600326u);
    EXPECT_EQ(first->GetVersionNumber(), 1u);
}

TEST_F(LineListTest, TheToolsStartAndStopByCount)
{
    const auto registered = [] {
        return orvo::ResourceParameterizedFactory::IsRegistered(EffectLine::kClassID) &&
               orvo::ResourceParameterizedFactory::IsRegistered(orvo_tools::EffectDefaultFont::kClassID);
    };
    const uint32_t category = orvo_tools::GetOrvoToolsErrorCategory();
    ASSERT_NE(category, 0u);
    EXPECT_TRUE(oxa::ErrorManager::GetSingletonInstance()->GetSystemFlag(category, 64));
    EXPECT_TRUE(registered());
    orvo_tools::Init();
    // The count was one before this Init, so two Shutdown calls are needed: the first goes from 2
    // to 1 and keeps the classes, the second reaches 0 and removes them.
    EXPECT_EQ(orvo_tools::GetInitCount(), 2);
    orvo_tools::Shutdown();
    EXPECT_TRUE(registered());
    orvo_tools::Shutdown();
    EXPECT_FALSE(orvo::ResourceParameterizedFactory::IsRegistered(EffectLine::kClassID));
    EXPECT_FALSE(orvo::ResourceParameterizedFactory::IsRegistered(orvo_tools::EffectDefaultFont::kClassID));
    // The last Shutdown also empties the static parameter list, which holds six entries while the
    // tools run.
    EXPECT_EQ(EffectLine::ms_parameterList.GetParamNb(), 0u);
    // Started again: registered again, under the same category.
    orvo_tools::Init();
    EXPECT_TRUE(registered());
    EXPECT_EQ(orvo_tools::GetOrvoToolsErrorCategory(), category);
    auto* made = orvo::ResourceParameterizedFactory::Create(EffectLine::kClassID);
    EXPECT_NE(dynamic_cast<EffectLine*>(made), nullptr);
    // Create hands back a raw pointer that no RefPtr holds here, so the reference is given up by
    // hand.
    made->Release();
}

} // namespace
} // namespace orvo_tools_test
