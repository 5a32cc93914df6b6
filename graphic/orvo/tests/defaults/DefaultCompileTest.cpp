// The effect compiler with the real default resources behind it: the
// default effect standing in, the full-screen quad and the default pixel
// shader.

#include "../compiler/CompilerTestSupport.h"
#include "../scene/SceneTestSupport.h"

#include <orvo/Command.h>
#include <orvo_api/Commands.h>

namespace orvo_test {
namespace {

class DefaultCompileTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        TestEffect::Register();
        m_compiler = orvo::CompilerFrontEndVersion1::GetCompilerInstance();
        m_effect = TestEffect::Make();
        m_effect->m_frontEnd = m_compiler;
        m_task = MakeTask(2, 3);
        m_task->SetEffect(m_effect.Get());
    }
    void TearDown() override
    {
        m_task = nullptr;
        m_effect.Reset();
        TestEffect::Unregister();
        SceneFixture::TearDown();
    }

    template <class C>
    std::vector<C*> Commands() const
    {
        std::vector<C*> found;
        const orvo::CommandList* list = m_task->GetCommandList();
        for (std::size_t i = 0; list && i < list->GetCommandCount(); ++i) {
            if (auto* command = dynamic_cast<C*>(list->GetCommand(i)))
                found.push_back(command);
        }
        return found;
    }
    static uint32_t Emitted(const orvo::CommandVertexShader* command)
    {
        return command->GetVertexShader()
            ->GetMaterialColor(orvo_api::CommandVertexShader::MATERIAL_EMISSIVE)
            .GetValue();
    }

    orvo::CompilerFrontEndVersion1* m_compiler = nullptr;
    oxa::RefPtr<TestEffect> m_effect;
    orvo::RenderTask* m_task = nullptr;
};

TEST_F(DefaultCompileTest, AnEffectWithNoTechniqueLeftIsDrawnWithTheDefaultEffect)
{
    m_effect->m_define = [](orvo::RenderTask*, uint32_t) { return orvo::Effect::RESULT_USE_DEFAULT; };
    m_task->Compile();
    EXPECT_EQ(m_effect->m_defineCount, 1);
    EXPECT_EQ(m_task->GetEffect(), m_effect.Get());
    const auto vertices = Commands<orvo::CommandVertexShader>();
    ASSERT_EQ(vertices.size(), 1u);
    EXPECT_EQ(Emitted(vertices[0]), oxa::ColorPacked(255, 0, 255, 255).GetValue());
    EXPECT_EQ(Commands<orvo::CommandRender>().size(), 1u);
    EXPECT_EQ(Commands<orvo::CommandStage>().size(), 1u);
}

TEST_F(DefaultCompileTest, AQuadIsDrawnWithTheScreenSpriteAndAWhiteMaterial)
{
    m_effect->m_define = [this](orvo::RenderTask* task, uint32_t) {
        // The pass's own vertex shader gives way to the quad's.
        ScriptedVertexShader vertex(task, [this] { m_compiler->SetMaterialEmitted(oxa::Color(1, 0, 0, 1)); });
        ScriptedPixelShader pixel(task, nullptr);
        m_compiler->EffectBegin();
        m_compiler->UseShader(&vertex, &pixel);
        m_compiler->RenderQuad(false);
        m_compiler->EffectEnd();
        return orvo::Effect::RESULT_OK;
    };
    m_task->Compile();
    const auto renders = Commands<orvo::CommandRender>();
    ASSERT_EQ(renders.size(), 1u);
    const orvo_api::CommandRender* quad = renders[0]->GetRender();
    EXPECT_TRUE(quad->IsQuad());
    orvo::SpriteList2D* sprite = orvo::DefaultResources::GetInstance()->GetDefaultPrimitive();
    ASSERT_NE(sprite->GetImpPrimitive(), nullptr);
    EXPECT_EQ(quad->GetPrimitive(), sprite->GetImpPrimitive());
    const auto vertices = Commands<orvo::CommandVertexShader>();
    ASSERT_EQ(vertices.size(), 1u);
    EXPECT_EQ(Emitted(vertices[0]), oxa::ColorPacked(255, 255, 255, 255).GetValue());
    // The quad's placement is the screen sprite's, not the task's.
    EXPECT_EQ(vertices[0]->GetVertexShader()->GetWorldMatrix().m[3], 0.0f);
}

TEST_F(DefaultCompileTest, TheDefaultShaderGivesAPixelShaderTheGreyStage)
{
    m_effect->m_define = [this](orvo::RenderTask* task, uint32_t) {
        ScriptedVertexShader vertex(task, [this] { m_compiler->SetMaterialEmitted(oxa::Color(1, 1, 1, 1)); });
        ScriptedPixelShader pixel(task, [this, task] { m_compiler->DefaultShader(task); });
        m_compiler->EffectBegin();
        m_compiler->UseShader(&vertex, &pixel);
        m_compiler->RenderPass();
        m_compiler->EffectEnd();
        return orvo::Effect::RESULT_OK;
    };
    m_task->Compile();
    const auto stages = Commands<orvo::CommandStage>();
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0]->GetStage()->GetColorOp(), orvo::TEXTUREOP_SELECTARG1);
    EXPECT_EQ(stages[0]->GetStage()->GetColorArg(1), orvo::TEXTUREARGUMENT_CONSTANT);
    const auto vertices = Commands<orvo::CommandVertexShader>();
    ASSERT_EQ(vertices.size(), 1u);
    EXPECT_EQ(vertices[0]->GetVertexShader()->GetConstantColor().GetValue(),
              oxa::ColorPacked(0x7F, 0x7F, 0x7F, 0xFF).GetValue());
}

} // namespace
} // namespace orvo_test
