/*
 * Runs the loop that compiles a task's effect and checks how each attempt ends. A test puts a
 * lambda into the effect's m_define and calls CompileTask; the loop then calls the lambda with a
 * technique number, and its result or exception decides between keeping the recording, trying
 * again and turning to the default effect. Afterwards the tests read the recorded commands, where
 * "R" stands for a single render command, along with the task's bindings, the primitive's compile
 * count and the captured debugger text.
 */
#include "CompilerTestSupport.h"

#include <base/QueryDevice.h>

#include <test_support/DebuggerCapture.h>

#include <stdexcept>
#include <vector>

namespace orvo_test {
namespace {

using Result = orvo::Effect::Result;

// Default resources of the tests' own: a default effect and nothing else.
class TestDefaults : public orvo::CompilerDefaults {
public:
    orvo::Effect* GetDefaultEffect() override { return m_effect.Get(); }
    orvo::RenderTask* GetQuadRenderTask() override { return nullptr; }
    orvo::Primitive* GetQuadPrimitive() override { return nullptr; }
    void ApplyQuadShaders(orvo::CompilerFrontEndVersion1&, orvo::RenderTask*, orvo::PixelShader*) override {}
    void DefineDefaultPixelShader(orvo::CompilerFrontEndVersion1&, orvo::RenderTask*) override {}

    // Owns the effect behind the raw pointer that GetDefaultEffect returns, so that pointer is
    // good only while this object lives.
    oxa::RefPtr<TestEffect> m_effect = TestEffect::Make();
};

class CompileLoopTest : public CompilerFixture {
protected:
    // One pass, as the simplest complete description.
    Result OnePass()
    {
        m_compiler->EffectBegin();
        m_compiler->RenderPass();
        m_compiler->EffectEnd();
        return orvo::Effect::RESULT_OK;
    }

    // The rendering core's reports reach the debugger output.
    oxa::test::DebuggerCapture m_reports;
    // The technique numbers asked for, in order, which shows the path the loop took.
    std::vector<uint32_t> m_techniques;
};

TEST_F(CompileLoopTest, ARefusedOperationFallsBackWithNothingOfTheFailedAttemptLeft)
{
    // The first attempt records two passes before it fails. If they survived the fallback, the
    // list would hold three render commands instead of one, and the bindings would have grown as
    // well.
    m_effect->m_define = [this](orvo::RenderTask*, uint32_t technique) {
        m_techniques.push_back(technique);
        if (technique == 0) {
            m_compiler->EffectBegin();
            m_compiler->RenderPass();
            m_compiler->RenderPass();
            // The attempt ends inside this call. If it returned, OnePass below would complete
            // technique 0 and technique 1 would never be asked for.
            m_compiler->ASMEnd(); // no platform operation is served here
        }
        return OnePass();
    };
    CompileTask();
    EXPECT_EQ(m_techniques, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(Kinds(), "R");
    EXPECT_EQ(m_task->GetSlotStackUserData().GetSize(), 1u); // the one pass's primitive
    EXPECT_EQ(m_primitive->m_compileCount, 1);
    EXPECT_FALSE(m_compiler->IsThrowingException());
    // PreCompile runs once for each attempt, so twice here, but PostCompile only once, when the
    // loop is over.
    EXPECT_EQ(Log().GetCallsStartingWith("Compiler::"),
              (Calls{"Compiler::PreCompile", "Compiler::PreCompile", "Compiler::PostCompile"}));
}

TEST_F(CompileLoopTest, TheResultDecidesWhatFollows)
{
    // Next technique, then a stop: what was recorded stays, the primitive
    // is not compiled.
    for (uint32_t stop : {3u, 7u}) {
        // Both rounds share the vector, so without this the second would see four techniques.
        m_techniques.clear();
        m_effect->m_define = [this, stop](orvo::RenderTask*, uint32_t technique) {
            m_techniques.push_back(technique);
            m_compiler->RenderPass();
            // Both techniques record a pass, yet one "R" remains: asking for the next technique
            // discards the first recording, while the stop keeps the second.
            return technique == 0 ? orvo::Effect::RESULT_NEXT_TECHNIQUE : static_cast<Result>(stop);
        };
        CompileTask();
        EXPECT_EQ(m_techniques, (std::vector<uint32_t>{0, 1}));
        EXPECT_EQ(Kinds(), "R");
        EXPECT_EQ(m_primitive->m_compileCount, 0);
    }
}

TEST_F(CompileLoopTest, CriticalFlagsAreThoseOfTheLastAttempt)
{
    orvo::OUTPUTBLENDARG blend;
    blend.Set(orvo::OUTPUTBLENDARG_ONE);
    m_effect->m_define = [&](orvo::RenderTask*, uint32_t technique) {
        m_compiler->EffectBegin();
        m_compiler->RenderPass();
        if (technique == 0) {
            // The weight is marked critical in an attempt that then fails, so the mark has to be
            // taken back when the loop starts over.
            m_effect->m_weight.SetCritical();
            throw orvo::CompilerFrontEnd::SyntaxException("handled as a fallback");
        }
        // Handing the parameter to the compiler in the attempt that succeeds is what makes it
        // critical, and its value reaches the render command.
        m_compiler->SetOutputBlendSrc(blend);
        m_compiler->EffectEnd();
        return orvo::Effect::RESULT_OK;
    };
    CompileTask();
    EXPECT_FALSE(m_effect->m_weight.IsCritical());
    EXPECT_TRUE(blend.IsCritical());
    ASSERT_EQ(Kinds(), "R");
    EXPECT_EQ(CommandAt<orvo::CommandRender>(0)->GetRender()->GetOutputBlendSrc(), orvo::OUTPUTBLENDARG_ONE);
}

TEST_F(CompileLoopTest, BoundValuesReachTheCommandsAndEachCompileKeepsOneSetOfBindings)
{
    m_effect->m_define = [this](orvo::RenderTask*, uint32_t) { return OnePass(); };
    CompileTask();
    // The second compilation replaces the first one's binding instead of adding to it, so the size
    // stays 1 while the primitive's compile count goes to 2.
    CompileTask();
    EXPECT_EQ(m_task->GetSlotStackUserData().GetSize(), 1u);
    EXPECT_EQ(m_primitive->m_compileCount, 2);
    // No compilation follows, so the recorded command can learn of the new draw object only
    // through the binding.
    m_primitive->ReplaceDrawObject();
    EXPECT_EQ(CommandAt<orvo::CommandRender>(0)->GetRender()->GetPrimitive(), m_primitive->GetImpPrimitive());
}

TEST_F(CompileLoopTest, AnEffectThatNeverSettlesEndsWithTheDefaultEffectOrNothing)
{
    int defines = 0;
    m_effect->m_define = [&](orvo::RenderTask*, uint32_t) {
        ++defines;
        m_compiler->RenderPass();
        return orvo::Effect::RESULT_NEXT_TECHNIQUE;
    };
    // Without default resources nothing can stand in: the task is left with
    // nothing recorded, and the failure is told once.
    CompileTask();
    // An effect that keeps asking for the next technique is cut off at this limit; without it the
    // loop would never end.
    EXPECT_EQ(defines, static_cast<int>(orvo::CompilerFrontEndVersion1::kMaxAttemptsPerEffect));
    EXPECT_EQ(Kinds(), "");
    EXPECT_EQ(m_task->GetSlotStackUserData().GetSize(), 0u);
    EXPECT_EQ(m_primitive->m_compileCount, 0);
    EXPECT_EQ(Log().GetCallsStartingWith("Compiler::PostCompile").size(), 1u);
    const std::string once = m_reports.Text();
    EXPECT_NE(once.find("could be compiled"), std::string::npos);
    // The first and the last occurrence are at the same place, so the message appears exactly
    // once.
    EXPECT_EQ(once.find("could be compiled"), once.rfind("could be compiled"));

    // With them, the default effect is compiled instead.
    TestDefaults defaults;
    defaults.m_effect->m_define = [this](orvo::RenderTask*, uint32_t) { return OnePass(); };
    orvo::CompilerFrontEndVersion1::SetDefaults(&defaults);
    CompileTask();
    EXPECT_EQ(Kinds(), "R");
    EXPECT_EQ(m_primitive->m_compileCount, 1);
    // The default effect only stands in for this compilation; the task still refers to its own
    // effect.
    EXPECT_EQ(m_task->GetEffect(), m_effect.Get());

    // A default effect that falls back for ever ends the loop as well.
    m_reports.Clear();
    // Every attempt of the default effect is now refused, so it needs a limit as well. The passes
    // it recorded must be gone, too.
    defaults.m_effect->m_define = [this](orvo::RenderTask*, uint32_t) -> Result {
        m_compiler->RenderPass();
        m_compiler->ASMEnd();
        return orvo::Effect::RESULT_OK;
    };
    CompileTask();
    EXPECT_EQ(Kinds(), "");
    EXPECT_NE(m_reports.Text().find("could be compiled"), std::string::npos);
    EXPECT_FALSE(m_compiler->IsThrowingException());
}

TEST_F(CompileLoopTest, AnEffectWithNoTechniqueLeftGivesWayToTheDefaultEffect)
{
    TestDefaults defaults;
    orvo::CompilerFrontEndVersion1::SetDefaults(&defaults);
    std::vector<uint32_t> defaultTechniques;
    defaults.m_effect->m_define = [&](orvo::RenderTask*, uint32_t technique) {
        defaultTechniques.push_back(technique);
        return OnePass();
    };
    m_effect->m_define = [this](orvo::RenderTask*, uint32_t technique) -> Result {
        // Technique 0 is refused, and the retry then asks for the default effect outright, so both
        // ways of giving up are taken in one compilation.
        if (technique == 0)
            m_compiler->ASMEnd();
        return orvo::Effect::RESULT_USE_DEFAULT;
    };
    CompileTask();
    // The default effect starts at technique 0, although the task's own effect had already moved
    // on to 1.
    EXPECT_EQ(defaultTechniques, std::vector<uint32_t>{0});
    EXPECT_EQ(Kinds(), "R");
    EXPECT_EQ(m_task->GetEffect(), m_effect.Get());
    EXPECT_EQ(m_compiler->GetCurrentEffect(), defaults.m_effect.Get());
}

TEST_F(CompileLoopTest, WarningsAreOffWhileCompilingAndComeBackHoweverItEnds)
{
    oxa::Exception::ShowWarnings(true);
    bool shownInside = true;
    // The lambda only throws, so its return type would be deduced as void without being spelled
    // out.
    m_effect->m_define = [&](orvo::RenderTask*, uint32_t) -> Result {
        shownInside = oxa::Exception::IsShowingWarnings();
        throw std::runtime_error("not the compiler's");
    };
    // An exception foreign to the compiler is no reason to fall back. It leaves CompileTask, and
    // the warning setting must be restored on that way out too.
    EXPECT_THROW(CompileTask(), std::runtime_error);
    EXPECT_FALSE(shownInside);
    EXPECT_TRUE(oxa::Exception::IsShowingWarnings());

    // Starting from off shows that the earlier setting is restored, rather than warnings simply
    // being switched on at the end.
    oxa::Exception::ShowWarnings(false);
    m_effect->m_define = [this](orvo::RenderTask*, uint32_t) { return OnePass(); };
    CompileTask();
    EXPECT_FALSE(oxa::Exception::IsShowingWarnings());
}

TEST_F(CompileLoopTest, AShaderOfAnotherCompilerIsReportedAsAnAssertion)
{
    // The setting is global to the process, so it is saved here and put back at the end for the
    // tests that follow.
    const bool silent = oxa::QueryDevice::IsSilent();
    oxa::QueryDevice::SetSilent(true);
    // The effect now supplies the very compiler that does the checking, so nothing is reported.
    // With null further down, the two differ and the report names the file passed in.
    m_effect->m_frontEnd = m_compiler;
    m_effect->CreateCompilerFrontEnd();
    m_compiler->AssertUseSameFrontEnd(m_task.Get(), __FILE__, __LINE__);
    EXPECT_EQ(m_reports.Text(), "");

    m_effect->m_frontEnd = nullptr;
    m_effect->CreateCompilerFrontEnd();
    m_compiler->AssertUseSameFrontEnd(m_task.Get(), "shader.cpp", 12);
    EXPECT_NE(m_reports.Text().find("The compiler used in the effect orvo::Effect must be the same as the one "
                                    "used for this shader"),
              std::string::npos);
    EXPECT_NE(m_reports.Text().find("shader.cpp"), std::string::npos);
    oxa::QueryDevice::SetSilent(silent);
}

} // namespace
} // namespace orvo_test
