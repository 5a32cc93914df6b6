#include "CompilerTestSupport.h"

#include <orvo/AutoPopStatePusher.h>
#include <orvo/Light.h>
#include <orvo/Matrix.h>
#include <orvo/SkinningParameters.h>
#include <orvo_api/Device.h>

#include <functional>

namespace orvo_test {
namespace {

oxa::Matrix44 Moved(float x, float y, float z)
{
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    matrix.m[3] = x;
    matrix.m[7] = y;
    matrix.m[11] = z;
    return matrix;
}

class VertexTest : public CompilerFixture {
protected:
    // One pass whose vertex shader is `vertex`.
    void CompileVertex(std::function<void()> vertex, orvo::RenderTask* task = nullptr)
    {
        m_effect->m_define = [this, vertex](orvo::RenderTask* compiled, uint32_t) {
            ScriptedPixelShader pixel(compiled, nullptr);
            ScriptedVertexShader shader(compiled, [&] {
                m_compiler->VertexShaderBegin();
                vertex();
            });
            m_compiler->EffectBegin();
            m_compiler->UseShader(&shader, &pixel);
            m_compiler->RenderPass();
            m_compiler->EffectEnd();
            return orvo::Effect::RESULT_OK;
        };
        orvo::CompileInfo info(task ? task : m_task.Get());
        m_compiler->Compile(info);
    }
    orvo_api::CommandVertexShader* Vertex(orvo::RenderTask* task = nullptr) const
    {
        orvo::CommandList* list = (task ? task : m_task.Get())->GetCommandList();
        return static_cast<orvo::CommandVertexShader*>(list->GetCommand(0))->GetVertexShader();
    }
    std::size_t Bindings() const { return m_task->GetSlotStackUserData().GetSize(); }
};

void ExpectColor(const oxa::Color& actual, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(actual.r, r);
    EXPECT_FLOAT_EQ(actual.g, g);
    EXPECT_FLOAT_EQ(actual.b, b);
    EXPECT_FLOAT_EQ(actual.a, a);
}

TEST_F(VertexTest, TheMaterialsAlphaIsItsOwnAndTheDiffuseColourKeepsIt)
{
    orvo::COLOR_U32 diffuse(0xFF0000FFu);
    orvo::F32 exponent(8.0f);
    oxa::Color glow(0.25f, 0.5f, 0.75f, 1.0f);
    orvo::COLOR_F32_4_PTR emitted(&glow);
    CompileVertex([&] {
        m_compiler->SetMaterialAlpha(0.5f);
        m_compiler->SetMaterialDiffuse(oxa::Color(1.0f, 0.0f, 0.0f, 1.0f));
        m_compiler->SetMaterialDiffuse(diffuse);
        m_compiler->SetMaterialSpecularExponent(exponent);
        m_compiler->SetMaterialEmitted(emitted);
        m_compiler->SetMaterialAmbient(oxa::ColorPacked(0x336699FFu));
    });
    orvo_api::CommandVertexShader* vertex = Vertex();
    EXPECT_TRUE(vertex->IsMaterialUsed());
    ExpectColor(vertex->GetMaterial(orvo_api::CommandVertexShader::MATERIAL_DIFFUSE), 1.0f, 0.0f, 0.0f, 0.5f);
    EXPECT_EQ(vertex->GetMaterialColor(orvo_api::CommandVertexShader::MATERIAL_AMBIENT),
              oxa::ColorPacked(0x336699FFu));
    EXPECT_EQ(vertex->GetMaterialEmittedPtr(), &glow);

    // Bound values arrive without a compile; the diffuse alpha stays.
    diffuse.Set(0x00FF0000u);
    exponent.Set(16.0f);
    ExpectColor(vertex->GetMaterial(orvo_api::CommandVertexShader::MATERIAL_DIFFUSE), 0.0f, 1.0f, 0.0f, 0.5f);
    EXPECT_EQ(vertex->GetMaterialSpecularExponent(), 16.0f);
    emitted.Set(nullptr);
    EXPECT_EQ(vertex->GetMaterialEmittedPtr(), nullptr);
}

TEST_F(VertexTest, MatricesAndTheConstantColourFollowTheirParameters)
{
    orvo::F32_4x4 texCoords;
    texCoords.Set(Moved(0, 1, 0));
    oxa::ColorPacked first(0x01020304u), second(0x05060708u);
    orvo::COLOR_U32_PTR constant(&first);
    bool constantUsed = false;
    CompileVertex([&] {
        m_compiler->SetWorldMatrix(m_task->GetWorldMatrixParameter());
        m_compiler->SetTexCoordMatrix(texCoords, 2);
        m_compiler->SetConstantColorPtr(constant);
        constantUsed = m_compiler->IsConstantColorUsed();
    });
    EXPECT_TRUE(constantUsed);
    orvo_api::CommandVertexShader* vertex = Vertex();
    EXPECT_EQ(vertex->GetConstantColor(), first);
    EXPECT_TRUE(vertex->IsConstantColorChanged());

    oxa::RefPtr<orvo::Matrix> world = orvo::Matrix::Create(Moved(4, 5, 6));
    m_task->SetWorldMatrix(world.Get());
    texCoords.Set(Moved(0, 0, 3));
    constant.Set(&second);
    EXPECT_EQ(vertex->GetWorldMatrix().m[7], 5.0f);
    EXPECT_EQ(vertex->GetTexCoordMatrix(2).m[11], 3.0f);
    EXPECT_EQ(vertex->GetConstantColor(), second);
}

TEST_F(VertexTest, EachStandardLightBindsItsOwnParameters)
{
    struct Case {
        oxa::RefPtr<orvo::ResourceParameterized> light;
        std::size_t bindings;
    };
    Case cases[] = {{orvo::LightStdDirect::Create(), 4}, {orvo::LightStdOmni::Create(), 8},
                    {orvo::LightStdSpot::Create(), 11}};
    for (Case& c : cases) {
        auto* light = static_cast<orvo::Light*>(c.light.Get());
        CompileVertex([&] { m_compiler->SetLight(m_task.Get(), light); });
        EXPECT_EQ(Kinds(), "VLR");
        EXPECT_EQ(Bindings(), c.bindings + 1) << light->GetClassID(); // and the pass's primitive
        EXPECT_EQ(List()->GetCommand(1), light->GetCommand());
    }

    // Colours reach the command without their alpha, and follow changes.
    auto* spot = static_cast<orvo::Light*>(cases[2].light.Get());
    orvo_api::CommandLight* command = spot->GetCommand()->GetLight();
    auto* diffuse = static_cast<orvo::COLOR_F32_4*>(
        spot->GetParameterList()->GetParameterFromId(orvo::LIGHTPARAM_DIFFUSE, spot));
    auto* falloff = static_cast<orvo::F32*>(spot->GetParameterList()->GetParameterFromId(orvo::LIGHTPARAM_FALLOFF, spot));
    diffuse->Set(oxa::Color(0.5f, 0.25f, 0.125f, 0.0f));
    falloff->Set(3.0f);
    ExpectColor(command->GetDiffuse(), 0.5f, 0.25f, 0.125f, 1.0f);
    EXPECT_EQ(command->GetFalloff(), 3.0f);
}

TEST_F(VertexTest, ShadersTakeTheirRangeOfActiveLights)
{
    orvo::Effect::LightVector lights;
    for (int i = 0; i < 5; ++i)
        lights.emplace_back(static_cast<orvo::Light*>(orvo::LightStdOmni::Create()));
    ScriptedVertexShader vertex(m_task.Get(), nullptr);
    ScriptedPixelShader pixel(m_task.Get(), nullptr);
    m_compiler->SetActiveVertexLights(vertex, m_task.Get(), lights, 2, 0xFFFFFFFFu);
    m_compiler->SetActivePixelLights(pixel, m_task.Get(), lights, 1, 2);
    EXPECT_EQ(vertex.GetLightOffset(), 2u);
    EXPECT_EQ(vertex.GetLightNb(), 3u);
    EXPECT_EQ(pixel.GetLightNb(), 2u);
    EXPECT_EQ(&vertex.GetActiveLights(), &lights);
}

TEST_F(VertexTest, ALightUsedByTwoTasksIsOneCommand)
{
    oxa::RefPtr<orvo::ResourceParameterized> light = orvo::LightStdOmni::Create();
    auto* omni = static_cast<orvo::Light*>(light.Get());
    oxa::RefPtr<orvo::RenderTask> other = orvo::RenderTask::Create(m_primitive.Get(), m_effect.Get(), nullptr);
    CompileVertex([&] { m_compiler->SetLight(m_task.Get(), omni); });
    CompileVertex([&] { m_compiler->SetLight(other.Get(), omni); }, other.Get());
    EXPECT_EQ(m_task->GetCommandList()->GetCommand(1), other->GetCommandList()->GetCommand(1));
}

TEST_F(VertexTest, SkinningPalettesFollowTheTask)
{
    // A rigid task gets no palette and no connection.
    CompileVertex([&] { m_compiler->PrepareSkinningMatrixArray(m_task.Get()); });
    EXPECT_EQ(Vertex()->GetSkinningPaletteSize(), 0u);

    oxa::RefPtr<orvo::SkinningParameters> bones = orvo::SkinningParameters::Create(2, 1);
    m_primitive->SetSkinningParameters(bones.Get());
    oxa::RefPtr<orvo::Matrix> first = orvo::Matrix::Create(Moved(1, 0, 0));
    oxa::RefPtr<orvo::Matrix> second = orvo::Matrix::Create(Moved(2, 0, 0));
    m_task->ConnectSkinningMatrix(0, first.Get());
    CompileVertex([&] { m_compiler->PrepareSkinningMatrixArray(m_task.Get()); });
    EXPECT_EQ(Vertex()->GetSkinningPaletteSize(), 0u); // not every bone is connected yet

    m_task->ConnectSkinningMatrix(1, second.Get());
    CompileVertex([&] {
        m_compiler->PrepareSkinningMatrixArray(m_task.Get());
        m_compiler->SetSkinningMatrices(m_task.Get());
    });
    orvo_api::CommandVertexShader* vertex = Vertex();
    ASSERT_EQ(vertex->GetSkinningPaletteSize(), 2u);
    EXPECT_EQ(vertex->GetSkinningMatrix(1).m[3], 2.0f);

    // Each update of the task copies the bones again.
    second->Set(Moved(7, 0, 0));
    m_task->m_compiledSignal.Emit(m_task.Get());
    EXPECT_EQ(vertex->GetSkinningMatrix(1).m[3], 7.0f);
}

TEST_F(VertexTest, PushersRecordAroundThePassAndNotForAFailedAttempt)
{
    m_effect->m_define = [this](orvo::RenderTask*, uint32_t technique) {
        m_compiler->EffectBegin();
        orvo::AutoPopStatePusherZEnable depth(m_compiler);
        depth.Push(false);
        m_compiler->RenderPass();
        if (technique == 0)
            m_compiler->ASMBegin(nullptr);
        depth.Pop();
        m_compiler->EffectEnd();
        return orvo::Effect::RESULT_OK;
    };
    CompileTask();
    EXPECT_EQ(Kinds(), "PRP");
    Log().TakeCalls();
    m_task->GetCommandList()->Execute(m_device->GetImpDevice());
    EXPECT_EQ(Log().GetCallsStartingWith("State"), (Calls{"StatePush 0 0", "State 0 0", "StatePop 0"}));
}

} // namespace
} // namespace orvo_test
