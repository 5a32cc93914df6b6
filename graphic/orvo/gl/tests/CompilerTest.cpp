// Effects compiled by the OpenGL compiler and replayed on llvmpipe: a
// fixed-function stage, the post-process shaders with their samplers, and
// the operations this back end refuses, which fall back to the next
// technique.

#include "../../tests/effect/EffectTestSupport.h"

#include <CommandFixture.h>

#include <orvo_gl/CompilerFrontEnd.h>
#include <orvo_gl/PostProcess.h>

#include <orvo/CommandList.h>
#include <orvo/CompileInfo.h>
#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/ParameterTexture.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>
#include <orvo/Shader.h>

#include <base/BoundingSphere.h>

#include <functional>

namespace orvo_gl_test {
namespace {

// A primitive whose draw object is a full-screen quad with one coordinate
// set (identifier 0).
class QuadOwner : public orvo::Primitive {
public:
    // Returns a member, so the volume lives as long as this primitive and the caller must not free
    // it.
    oxa::BoundingVolume* GetBoundingVolume() override { return &m_sphere; }
    TransparentType IsTransparent() override { return TRANSPARENT_NONE; }
    PrimitiveType GetPrimitiveType() const override { return PRIMITIVE_EDITABLE; }
    void Compile(orvo::CompileInfo&) override
    {
        // Runs on every compilation of the task, and one test compiles the same primitive several
        // times. The guard keeps the first quad instead of replacing it each time.
        if (!GetImpPrimitive())
            SetImplementation(new QuadPrimitive(-1, -1, 1, 1, kWhite));
    }
    void SetBuffersAllocationType(orvo::ArrayBase::BufferAllocationType) override {}
    bool GetIndexForTexCoordById(uint32_t id, uint32_t& index) override
    {
        // The index is written even for an unknown identifier, so callers must go by the return
        // value: id 0 gives index 0 and true, id 7 gives index 0 and false.
        index = 0;
        return id == 0;
    }

private:
    oxa::BoundingSphere m_sphere;
};

// Hands the shader definition over to a callable, so each test can describe its pass in a lambda
// instead of deriving a class.
class PixelShader : public orvo::PixelShader {
public:
    PixelShader(orvo::RenderTask* task, std::function<void()> define)
        : orvo::PixelShader(task), m_define(std::move(define))
    {
    }
    void DefineShader() override { m_define(); }

private:
    std::function<void()> m_define;
};

// Holds one effect, one quad and one task. A test passes its shader to CompileAndDraw, then checks
// the techniques tried and the pixel at the centre.
class CompilerTest : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        orvo_test::TestEffect::Register();
        // The cast is unchecked: the compiler instance has to be the OpenGL front end at this
        // point.
        m_compiler = static_cast<orvo_gl::CompilerFrontEnd*>(orvo::CompilerFrontEndVersion1::GetCompilerInstance());
        m_effect = orvo_test::TestEffect::Make();
        m_effect->m_frontEnd = m_compiler;
        m_primitive = new QuadOwner;
        // The task takes the primitive and the effect, so both have to exist before it.
        m_task = orvo::RenderTask::Create(m_primitive.Get(), m_effect.Get(), nullptr);
        // Packed as alpha, red, green, blue: opaque with red 0x33, green 0x66 and blue 0x99, the
        // colour the tests look for.
        m_texture.Set(SolidTexture(0xFF336699u));
    }
    void TearDown() override
    {
        // The task goes before the primitive and effect it was made from, and the texture
        // reference is emptied before the base fixture is torn down.
        m_task.Reset();
        m_primitive.Reset();
        m_effect.Reset();
        m_texture.Set(static_cast<orvo::Texture*>(nullptr));
        orvo_test::TestEffect::Unregister();
        CommandFixture::TearDown();
    }

    // One pass whose pixel shader is `shader`; technique 0 may be refused.
    void CompileAndDraw(std::function<void(uint32_t)> shader, std::function<void()> before = nullptr)
    {
        // The callback outlives this call inside the effect, so it keeps its own copies of both
        // callables. The inner lambda may capture by reference because the shader object is local
        // to the callback.
        m_effect->m_define = [this, shader, before](orvo::RenderTask* task, uint32_t technique) {
            // Records every attempt: {0} means the first technique was accepted, {0, 1} that it
            // was refused and the next one tried.
            m_techniques.push_back(technique);
            // Runs ahead of EffectBegin, which is where a test compiles the post-process program
            // its shader enables later.
            if (before)
                before();
            PixelShader pixel(task, [&] {
                m_compiler->PixelShaderBegin();
                shader(technique);
            });
            m_compiler->EffectBegin();
            m_compiler->UseShader(nullptr, &pixel);
            m_compiler->RenderPass();
            m_compiler->EffectEnd();
            // OK is returned even after a refused operation, so the fallback comes from what the
            // compiler noted and not from this result.
            return orvo::Effect::RESULT_OK;
        };
        orvo::CompileInfo info(m_task.Get());
        m_compiler->Compile(info);
        m_task->Render();
    }

    // Selects the texture as first argument for both colour and alpha, so the texel reaches the
    // blend unchanged.
    void TextureStage()
    {
        orvo::TEXTUREOP op;
        op.Set(orvo::TEXTUREOP_SELECTARG1);
        orvo::TEXTUREARGUMENT texel;
        texel.Set(orvo::TEXTUREARGUMENT_TEXTURE);
        m_compiler->StageBegin();
        m_compiler->RefreshCurStageIndex(op, texel, texel, texel);
        m_compiler->SetColorOp(op);
        m_compiler->SetColorArg1(texel);
        m_compiler->SetAlphaOp(op);
        m_compiler->SetAlphaArg1(texel);
        m_compiler->SetTexture(m_texture);
        m_compiler->StageEnd();
    }

    // The setters act on the sampler opened by ASMSamplerBegin, so they have to stay between Begin
    // and End. Coordinate id 0 is the only one QuadOwner accepts.
    void Sampler(uint32_t unit)
    {
        m_compiler->ASMSamplerBegin(unit);
        m_compiler->DXSamplerSetTexture(m_texture);
        m_compiler->DXSamplerSetTexCoordMode(orvo::TEXCOORDMODE_PASSTHRU);
        m_compiler->DXSamplerSetTexCoordId(0);
        m_compiler->DXSamplerSetTextureFilterType(orvo::TEXTURE_FILTER_MIN, orvo::TEXTUREFILTERTYPE_POINT);
        m_compiler->ASMSamplerEnd();
    }

    orvo_gl::CompilerFrontEnd* m_compiler = nullptr;
    oxa::RefPtr<orvo_test::TestEffect> m_effect;
    oxa::RefPtr<QuadOwner> m_primitive;
    oxa::RefPtr<orvo::RenderTask> m_task;
    orvo::TEXREF m_texture;
    // Grows over successive compilations; a test that compiles more than once has to clear it in
    // between.
    std::vector<uint32_t> m_techniques;
};

TEST_F(CompilerTest, AFixedFunctionStageDrawsItsTexture)
{
    CompileAndDraw([this](uint32_t) { TextureStage(); });
    EXPECT_EQ(m_techniques, (std::vector<uint32_t>{0}));
    ExpectNear(Center(), {0x33, 0x66, 0x99, 0xFF});
}

TEST_F(CompilerTest, RefusedOperationsFallBackToTheNextTechnique)
{
    // Declared outside the list because one entry captures it by reference and runs later, in the
    // loop.
    orvo::S32 id;
    // Each entry is one operation that must make technique 0 fail. The sampler entry uses the
    // stage limit itself as unit: units count from zero, so with a limit of 8 the last one is 7.
    const std::function<void()> refusals[] = {
        [this] { m_compiler->ASMBegin(nullptr); },
        [this] { m_compiler->HLSLSamplerBegin("s"); },
        [this, &id] { m_compiler->DXSamplerSetTexCoordId(id); },
        [this] { m_compiler->ASMSamplerBegin(orvo::Configuration::Get()->caps.min_max.max_texture_stages); },
        // Enabled without having been compiled in any compilation.
        [this] { m_compiler->EnableOutFocusPS(); },
    };
    for (const auto& refuse : refusals) {
        m_techniques.clear();
        CompileAndDraw([&](uint32_t technique) {
            // Only technique 0 is spoiled. Technique 1 describes just the texture stage, so the
            // expected colour shows that the fallback really drew.
            if (technique == 0)
                refuse();
            TextureStage();
        });
        EXPECT_EQ(m_techniques, (std::vector<uint32_t>{0, 1}));
        ExpectNear(Center(), {0x33, 0x66, 0x99, 0xFF});
    }
}

TEST_F(CompilerTest, PostProcessShadersReadTheirSamplersAndStayInTheirPass)
{
    const bool programs = orvo::Configuration::Get()->caps.opengl.pixel_shader_supported;
    // The capability and the fragment program state have to agree, since the expectations below
    // branch on the capability alone.
    EXPECT_EQ(programs, orvo_gl::GetFragmentProgramState().arb);
    CompileAndDraw(
        [this, programs](uint32_t) {
            if (!programs) {
                TextureStage(); // what the effects describe without programs
                return;
            }
            // The shader is enabled before its sampler is described, and ASMEnd closes it after
            // the sampler.
            m_compiler->EnableAlpha2GreyPS();
            Sampler(0);
            m_compiler->ASMEnd();
        },
        [this] { m_compiler->CompileAlpha2GreyPS(); });
    EXPECT_EQ(m_techniques, (std::vector<uint32_t>{0}));
    // The program spreads the alpha over all channels, so an opaque texel becomes white; the plain
    // stage shows the texture's own colour.
    ExpectNear(Center(), programs ? Rgba{0xFF, 0xFF, 0xFF, 0xFF} : Rgba{0x33, 0x66, 0x99, 0xFF});
    EXPECT_FALSE(gl_test::IsFragmentProgramEnabled());
    EXPECT_FALSE(orvo_gl::GetFragmentProgramState().enabled);

    // A new texture reaches the sampler through the parameter, without a
    // new compilation; the pass blends by its alpha over black.
    m_texture.Set(SolidTexture(0x80FF0000u));
    // The second draw blends, so the first picture has to be cleared away or it would show
    // through.
    Api().Clear(7, nullptr, nullptr);
    m_task->Render();
    // Alpha is 128. With programs each channel is 128 and blends to 128 * 128 / 255, about 64.
    // Without them red gives 255 * 128 / 255 = 128 and alpha again 64.
    ExpectNear(Center(), programs ? Rgba{64, 64, 64, 64} : Rgba{128, 0, 0, 64});
}

TEST_F(CompilerTest, SamplerSettersWaitForAnEnabledShader)
{
    CompileAndDraw([this](uint32_t) {
        m_compiler->ASMSamplerBegin(0);
        // No shader enabled in this compilation: nothing is looked up.
        m_compiler->DXSamplerSetTexCoordId(7);
        // Identifier 7 is unknown to the quad, so a lookup would fail. The index keeps its initial
        // 0, and the single technique checked at the end shows that nothing was refused.
        EXPECT_EQ(m_compiler->GetCurrentSampler()->GetSampler()->GetTexCoordIndex(), 0u);
        m_compiler->ASMSamplerEnd();
        EXPECT_EQ(m_compiler->GetCurrentSampler(), nullptr);
        TextureStage();
    });
    EXPECT_EQ(m_techniques, (std::vector<uint32_t>{0}));
}

} // namespace
} // namespace orvo_gl_test
