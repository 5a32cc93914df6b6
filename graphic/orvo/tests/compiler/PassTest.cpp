/*
 * Compiles small scripted effects and checks the render commands that come out: how passes and
 * full quads are grouped into runs, when pending shaders are applied, and where clears, blending
 * and render targets end up. A test hands its compiler calls to the fixture, which installs them
 * as the effect's definition and runs the compile loop; the test then reads the resulting command
 * list by position. Quads draw on a second primitive and task supplied by the test's own defaults
 * object, so commands made for the mesh and for the quad can be told apart. The defaults must be
 * installed before a quad is compiled.
 */
#include "CompilerTestSupport.h"

#include <orvo/FrameBuffer.h>
#include <orvo/Texture.h>

#include <test_support/DebuggerCapture.h>

#include <string>

namespace orvo_test {
namespace {

// Default resources of the tests' own: the quad and its vertex shader.
class QuadDefaults : public orvo::CompilerDefaults {
public:
    // The quad gets its draw object here because it would otherwise have none until its first
    // compile, and the tests compare recorded commands with that object. The task has no effect of
    // its own.
    QuadDefaults()
    {
        m_quadPrimitive->ReplaceDrawObject();
        m_quadTask = orvo::RenderTask::Create(m_quadPrimitive.Get(), nullptr, nullptr);
    }
    orvo::Effect* GetDefaultEffect() override { return nullptr; }
    orvo::RenderTask* GetQuadRenderTask() override { return m_quadTask.Get(); }
    orvo::Primitive* GetQuadPrimitive() override { return m_quadPrimitive.Get(); }
    void ApplyQuadShaders(orvo::CompilerFrontEndVersion1& compiler, orvo::RenderTask* quadTask,
                          orvo::PixelShader* pixelShader) override
    {
        // This vertex shader lives only for the duration of the call, so ApplyShader has to be
        // finished with it on return. Its white emissive colour is the mark by which a test
        // recognises that the quad's own shader ran, read back as 0xFFFFFFFF.
        ScriptedVertexShader vertex(quadTask, [&compiler] { compiler.SetMaterialEmitted(oxa::Color(1, 1, 1, 1)); });
        compiler.ApplyShader(&vertex, pixelShader);
    }
    void DefineDefaultPixelShader(orvo::CompilerFrontEndVersion1&, orvo::RenderTask*) override { ++m_defaultShaders; }

    oxa::RefPtr<ScriptedPrimitive> m_quadPrimitive = ScriptedPrimitive::Make();
    oxa::RefPtr<orvo::RenderTask> m_quadTask;
    int m_defaultShaders = 0;
};

class PassTest : public CompilerFixture {
protected:
    // The base SetUp clears the defaults, so the tests' own must be installed after it. The
    // compiler is given a plain pointer to a member; the base TearDown resets it to null before
    // the fixture is destroyed.
    void SetUp() override
    {
        CompilerFixture::SetUp();
        orvo::CompilerFrontEndVersion1::SetDefaults(&m_defaults);
    }

    // The index counts commands of every kind, not just renders. Pointing it at a stage or vertex
    // shader command makes the cast yield null, which is dereferenced here, so check Kinds() first
    // when the layout may change.
    orvo_api::CommandRender* Render(std::size_t index) const
    {
        return CommandAt<orvo::CommandRender>(index)->GetRender();
    }
    // First and last flags of every render command: "FL" for both.
    std::string Runs() const
    {
        // Commands that are not renders are skipped, so two passes in one run read "F- -L " even
        // if a vertex shader command lies between them. A run of a single command reads "FL ".
        std::string runs;
        for (std::size_t i = 0; i < CommandCount(); ++i) {
            if (auto* render = CommandAt<orvo::CommandRender>(i)) {
                runs += render->GetRender()->IsFirstInRun() ? 'F' : '-';
                runs += render->GetRender()->IsLastInRun() ? 'L' : '-';
                runs += ' ';
            }
        }
        return runs;
    }
    void Describe(std::function<void()> body)
    {
        // The body is copied into the definition, which stays installed until another replaces it,
        // but locals it captured by reference must still be alive at the compile below. The
        // technique number is ignored, so a body that causes a fallback would be described the
        // same way again.
        m_effect->m_define = [this, body](orvo::RenderTask*, uint32_t) {
            m_compiler->EffectBegin();
            body();
            m_compiler->EffectEnd();
            return orvo::Effect::RESULT_OK;
        };
        CompileTask();
    }

    QuadDefaults m_defaults;
};

TEST_F(PassTest, PassesAndQuadsFormRuns)
{
    Describe([this] {
        m_compiler->RenderPass();
        m_compiler->RenderPass();
    });
    EXPECT_EQ(Runs(), "F- -L ");
    EXPECT_EQ(Render(0)->GetPrimitive(), m_primitive->GetImpPrimitive());

    // The quad draws another primitive and so cuts the run: pass, quad and pass become three runs
    // of one command each. The quad's vertex shader command sits at index 1, which puts the quad's
    // render at 2 and the last pass at 3.
    ScriptedPixelShader pixel(m_task.Get(), nullptr);
    Describe([&] {
        m_compiler->RenderPass();
        m_compiler->UseShader(nullptr, &pixel);
        m_compiler->RenderQuad(false);
        m_compiler->RenderPass();
    });
    EXPECT_EQ(Kinds(), "RVRR");
    EXPECT_EQ(Runs(), "FL FL FL ");
    EXPECT_TRUE(Render(2)->IsQuad());
    EXPECT_FALSE(Render(3)->IsQuad());
    EXPECT_EQ(Render(2)->GetPrimitive(), m_defaults.m_quadPrimitive->GetImpPrimitive());
    // The quad's own vertex shader described the quad.
    EXPECT_EQ(CommandAt<orvo::CommandVertexShader>(1)->GetVertexShader()->GetMaterialColor(
                  orvo_api::CommandVertexShader::MATERIAL_EMISSIVE),
              oxa::ColorPacked(0xFFFFFFFFu));

    // An effect with no pass changes nothing at its end.
    Describe([] {});
    EXPECT_EQ(Kinds(), "");
    EXPECT_EQ(m_compiler->GetLastPassKind(), 0);
}

TEST_F(PassTest, AnAttemptAfterAFallbackStartsItsOwnRuns)
{
    ScriptedPixelShader pixel(m_task.Get(), nullptr);
    // Technique 0 leaves a quad, a run and an unused clear behind when it is abandoned. Technique
    // 1 must start clean: one render, both first and last in its run, clearing because of its own
    // request. A leftover from the first attempt would show as an extra command or a missing F.
    m_effect->m_define = [&](orvo::RenderTask*, uint32_t technique) {
        m_compiler->EffectBegin();
        m_compiler->ClearRenderTarget(0.0f, 0.0f, 0.0f, 0.0f);
        if (technique == 0) {
            m_compiler->UseShader(nullptr, &pixel);
            m_compiler->RenderQuad(false);
            m_compiler->ClearRenderTarget(0.0f, 0.0f, 0.0f, 0.0f);
            m_compiler->ASMEnd();
        }
        m_compiler->RenderPass();
        m_compiler->EffectEnd();
        return orvo::Effect::RESULT_OK;
    };
    CompileTask();
    EXPECT_EQ(Kinds(), "R");
    EXPECT_EQ(Runs(), "FL ");
    EXPECT_TRUE(Render(0)->IsClearing());
}

TEST_F(PassTest, AQuadMayUseThePendingVertexShader)
{
    ScriptedPixelShader pixel(m_task.Get(), nullptr);
    orvo::RenderTask* described = nullptr;
    // The script needs the shader it belongs to, which does not exist yet while the lambda is
    // being built. The pointer is therefore filled in afterwards, before the compile calls the
    // script.
    ScriptedVertexShader* self = nullptr;
    ScriptedVertexShader vertex(m_task.Get(), [&] { described = self->Task(); });
    self = &vertex;
    Describe([&] {
        m_compiler->UseShader(&vertex, &pixel);
        m_compiler->RenderQuad(true);
    });
    EXPECT_EQ(Kinds(), "VR");
    // The shader was constructed with the mesh's task, yet while describing the quad it must
    // report the quad's task; otherwise it would read its inputs from the wrong primitive.
    EXPECT_EQ(described, m_defaults.m_quadTask.Get());
    EXPECT_TRUE(Render(1)->IsQuad());
}

TEST_F(PassTest, AQuadsShadersReadTheQuadsCoordinates)
{
    // The quad has sets 0 and 4; the task's mesh has set 0 second and no 4.
    m_defaults.m_quadPrimitive->m_texCoordIds = {0, 4};
    m_primitive->m_texCoordIds = {7, 0};
    // The pixel shader reads this variable when it is described, not when it is built, so one
    // shader can ask for a different set in each compile.
    uint32_t asked = 0;
    ScriptedPixelShader pixel(m_task.Get(), [&] {
        m_compiler->StageBegin();
        m_compiler->SetTexCoordId(asked);
        m_compiler->StageEnd();
    });
    oxa::test::DebuggerCapture debugger;
    auto passThenQuad = [&] {
        m_compiler->UseShader(nullptr, &pixel);
        m_compiler->RenderPass();
        m_compiler->UseShader(nullptr, &pixel);
        m_compiler->RenderQuad(false);
    };
    auto quadStageIndex = [&](uint32_t id) {
        asked = id;
        m_effect->m_define = [&](orvo::RenderTask*, uint32_t) {
            m_compiler->EffectBegin();
            m_compiler->UseShader(nullptr, &pixel);
            m_compiler->RenderQuad(false);
            m_compiler->EffectEnd();
            return orvo::Effect::RESULT_OK;
        };
        CompileTask();
        EXPECT_EQ(Kinds(), "VSR") << id;
        return CommandAt<orvo::CommandStage>(1)->GetStage()->GetTexCoordIndex();
    };

    // Set 0 is asked for twice with the same shader. The mesh lists {7, 0}, so its stage at index
    // 1 gets 1; the quad lists {0, 4}, so its stage at index 4 gets 0.
    Describe(passThenQuad);
    ASSERT_EQ(Kinds(), "VSRVSR");
    EXPECT_EQ(CommandAt<orvo::CommandStage>(1)->GetStage()->GetTexCoordIndex(), 1u); // the mesh's
    EXPECT_EQ(CommandAt<orvo::CommandStage>(4)->GetStage()->GetTexCoordIndex(), 0u); // the quad's

    EXPECT_EQ(quadStageIndex(4), 1u); // a set only the quad has
    EXPECT_EQ(quadStageIndex(7), 0u); // a set only the mesh has: the quad's first
    m_primitive->m_texCoordIds = {};
    EXPECT_EQ(quadStageIndex(0), 0u); // and the mesh's lack makes no fallback
    EXPECT_FALSE(debugger.Contains("SetTexCoordId -> WRONG"));
}

TEST_F(PassTest, AClearGoesToTheNextPassOnly)
{
    Describe([this] {
        m_compiler->ClearRenderTarget(1.0f, 0.5f, 0.0f, 1.0f);
        m_compiler->RenderPass();
        m_compiler->RenderPass();
    });
    EXPECT_TRUE(Render(0)->IsClearing());
    // The colour is packed with alpha in the top byte, then red, green and blue. Green 0.5 * 255 =
    // 127.5 is cut to 0x7F, giving 0xFFFF7F00.
    EXPECT_EQ(Render(0)->GetClearColor(), 0xFFFF7F00u);
    EXPECT_FALSE(Render(1)->IsClearing());
}

TEST_F(PassTest, ShadersDescribeThemselvesPixelFirstWhenThePassIsRecorded)
{
    std::string order;
    ScriptedPixelShader pixel(m_task.Get(), [&] { order += m_compiler->IsPixelShader() ? "P" : "?"; });
    ScriptedVertexShader vertex(m_task.Get(), [&] { order += m_compiler->IsVertexShader() ? "V" : "?"; });
    Describe([&] {
        m_compiler->UseShader(&vertex, &pixel);
        // UseShader merely keeps the pair pending, so nothing is recorded until the pass. The
        // pixel shader is then described first, although the vertex shader command precedes the
        // render in the list.
        EXPECT_EQ(CommandCount(), 0u);
        m_compiler->RenderPass();
        m_compiler->RenderPass(); // the pair is applied once
    });
    EXPECT_EQ(order, "PV");
    EXPECT_EQ(Kinds(), "VRR");
    EXPECT_EQ(m_compiler->GetCurrentShaderType(), orvo::CompilerFrontEndVersion1::SHADER_TYPE_NONE);
}

TEST_F(PassTest, TheDefaultPixelShaderDescribesOnlyInsideAPixelShader)
{
    // Both shaders make the same request while being described, but the counter reaches 1, not 2:
    // the call from the vertex shader is ignored.
    ScriptedPixelShader pixel(m_task.Get(), [this] { m_compiler->DefaultShader(m_task.Get()); });
    ScriptedVertexShader vertex(m_task.Get(), [this] { m_compiler->DefaultShader(m_task.Get()); });
    Describe([&] {
        m_compiler->UseShader(&vertex, &pixel);
        m_compiler->RenderPass();
    });
    EXPECT_EQ(m_defaults.m_defaultShaders, 1);
}

TEST_F(PassTest, OutputBlendingGoesToTheLastPassAndItsParameterIsCritical)
{
    orvo::OUTPUTBLENDOP op;
    op.Set(orvo::OUTPUTBLENDOP_ADD);
    Describe([&] {
        m_compiler->RenderPass();
        m_compiler->RenderPass();
        // One and zero with addition give source * 1 + destination * 0, which is just the source,
        // so the second pass needs no blending. The first pass was already recorded and keeps its
        // own setting.
        m_compiler->SetOutputBlendSrc(orvo::OUTPUTBLENDARG_ONE);
        m_compiler->SetOutputBlendDst(orvo::OUTPUTBLENDARG_ZERO);
        m_compiler->SetOutputBlendOp(op);
    });
    EXPECT_TRUE(Render(0)->IsBlending());
    EXPECT_FALSE(Render(1)->IsBlending());
    EXPECT_TRUE(op.IsCritical());
}

TEST_F(PassTest, TargetsGrowWithTheWindowForPassesAndWithSampledTextures)
{
    orvo::FrameBuffer target;
    Describe([&] {
        m_compiler->SetRenderTarget(&target);
        m_compiler->RenderQuad(false);
    });
    EXPECT_EQ(target.GetMaxTextureWidth(), 0u); // a quad leaves the size to the textures

    oxa::RefPtr<orvo::Texture> texture =
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 256, 1024, 1, 1, 0, nullptr);
    // The real dimensions are read back instead of relying on the 256 by 1024 asked for.
    uint16_t width = 0, height = 0, depth = 0;
    texture->GetTextureDimensions(width, height, depth, 0);
    orvo::TEXREF sampled;
    sampled.Set(texture.Get());
    ScriptedPixelShader pixel(m_task.Get(), [&] {
        m_compiler->PixelShaderBegin();
        m_compiler->StageBegin();
        m_compiler->SetTexture(sampled);
        m_compiler->StageEnd();
    });
    ScriptedVertexShader vertex(m_task.Get(), nullptr);
    Describe([&] {
        m_compiler->SetRenderTarget(&target);
        m_compiler->UseShader(&vertex, &pixel);
        m_compiler->RenderPass();
    });
    // Each dimension takes the larger of window and texture separately. With the requested size,
    // the width comes from the window (800 over 256) and the height from the texture (1024 over
    // 600). The last check ensures that the texture really decides the height.
    EXPECT_EQ(target.GetMaxTextureWidth(), std::max<uint32_t>(800u, width));
    EXPECT_EQ(target.GetMaxTextureHeight(), std::max<uint32_t>(600u, height));
    EXPECT_GT(height, 600u);
}

} // namespace
} // namespace orvo_test
