/*
 * Compiles a render task's effect into a command list by trying its techniques in turn, and the
 * default effect after them. Compile runs the loop with warnings off; each attempt starts with
 * PreCompile, which resets the shared recording state, and then DefineEffect calls back into this
 * front end to record commands. Fallback and NotSupported abandon an attempt by throwing, and the
 * loop catches that and goes on. The accessors for the current render, stage and vertex shader
 * commands return what the attempt has recorded so far.
 */
#include <orvo/CompilerFrontEndVersion1.h>

#include <orvo/Command.h>
#include <orvo/CommandList.h>
#include <orvo/Effect.h>
#include <orvo/Module.h>
#include <orvo/ParameterList.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>
#include <orvo_api/Commands.h>
#include <orvo_api/CompilerFrontEndVersion1.h>

#include <base/ErrorManager.h>
#include <base/Exception.h>

#include <cassert>
#include <cstdio>

namespace orvo {

// Created on the first call of GetCompilerInstance; while it is still null, each call tries again.
CompilerFrontEndVersion1* CompilerFrontEndVersion1::ms_instance = nullptr;
// May be null. RunCompileLoop then has no default effect to turn to and gives up once the task's
// own effect has failed.
CompilerDefaults* CompilerFrontEndVersion1::ms_defaults = nullptr;

namespace {

// Warnings stay off while effects are tried, and come back as they were
// however the compile ends.
class WarningsOff {
public:
    WarningsOff() : m_shown(oxa::Exception::IsShowingWarnings()) { oxa::Exception::ShowWarnings(false); }
    // Not copyable: a copy's destructor would turn the warnings back on while the first object
    // still needs them off.
    WarningsOff(const WarningsOff&) = delete;
    WarningsOff& operator=(const WarningsOff&) = delete;
    ~WarningsOff() { oxa::Exception::ShowWarnings(m_shown); }

private:
    bool m_shown;
};

void Report(const char* text)
{
    oxa::ErrorManager::GetSingletonInstance()->DisplayTrace(GetOrvoErrorCategory(), text);
}

} // namespace

CompilerFrontEndVersion1* CompilerFrontEndVersion1::GetCompilerInstance()
{
    if (!ms_instance)
        ms_instance = orvo_api::CompilerFrontEndVersion1::CreateSingletonInstance();
    return ms_instance;
}

CompilerFrontEnd* GetCurrentCompilerFrontEndVersion()
{
    return CompilerFrontEndVersion1::GetCompilerInstance();
}

void CompilerFrontEndVersion1::Init()
{
    if (CompilerFrontEndVersion1* instance = GetCompilerInstance())
        instance->InitSingleton();
}

void CompilerFrontEndVersion1::Shutdown()
{
    if (CompilerFrontEndVersion1* instance = GetCompilerInstance())
        instance->ShutdownSingleton();
}

CompilerFrontEndVersion1::CompilerFrontEndVersion1() = default;

CompilerFrontEndVersion1::~CompilerFrontEndVersion1() = default;

// The commands the description operations act on. An effect that calls an
// operation where its command does not exist (a stage setting outside a
// stage, a blend setting before the first pass, vertex processing before
// shaders were applied) has a fault: asserted in debug builds, ignored
// otherwise.
orvo_api::CommandRender* CompilerFrontEndVersion1::RenderCommand()
{
    assert(m_currentRenderCommand && "a pass setting needs a recorded pass");
    return m_currentRenderCommand ? m_currentRenderCommand->GetRender() : nullptr;
}

// The slot stack belongs to the render task, so PreCompile must have set the current task before
// anything is bound.
SlotStack& CompilerFrontEndVersion1::Slots()
{
    return GetCurrentRenderTask()->GetSlotStackUserData();
}

orvo_api::CommandStage* CompilerFrontEndVersion1::Stage()
{
    assert(m_currentStageCommand && "a stage setting needs a begun stage");
    return m_currentStageCommand ? m_currentStageCommand->GetStage() : nullptr;
}

orvo_api::CommandVertexShader* CompilerFrontEndVersion1::VertexCommand()
{
    assert(m_currentVertexShaderCommand && "vertex processing needs applied shaders");
    return m_currentVertexShaderCommand ? m_currentVertexShaderCommand->GetVertexShader() : nullptr;
}

// Appends to the list of the current attempt; the flag is not used here.
void CompilerFrontEndVersion1::AddCommand(Command* command, bool)
{
    GetCurrentCommandList()->AddCommand(command);
}

// PostCompile also runs when no technique worked. An exception that the loop does not catch skips
// it, but the warnings are still restored.
void CompilerFrontEndVersion1::Compile(CompileInfo& info)
{
    RenderTask* task = info.m_renderTask;
    const WarningsOff warningsOff;
    RunCompileLoop(info, task);
    PostCompile(task);
}

void CompilerFrontEndVersion1::RunCompileLoop(CompileInfo& info, RenderTask* task)
{
    m_currentEffect = task->GetEffect();
    bool usingDefault = false;
    uint32_t technique = 0;
    uint32_t attempts = 0;

    // Past the bound of attempts, or when its techniques run out, the task's
    // effect gives way to the default effect; when that one cannot be
    // compiled either, the task is left with nothing recorded.
    auto useDefault = [&]() {
        CompilerDefaults* defaults = ms_defaults;
        Effect* fallback = (defaults && !usingDefault) ? defaults->GetDefaultEffect() : nullptr;
        if (!fallback) {
            DiscardAttempt(task);
            Report("CompilerFrontEndVersion1::Compile -> no technique of the effect nor of the default effect "
                   "could be compiled\n");
            return false;
        }
        m_currentEffect = fallback;
        usingDefault = true;
        technique = 0;
        attempts = 0;
        return true;
    };

    for (;;) {
        // The count is compared before it is raised. With a bound of 3, the rounds that see 0, 1
        // and 2 run an attempt, and the one that sees 3 switches to the default effect.
        if (attempts++ == kMaxAttemptsPerEffect) {
            if (!useDefault())
                return;
            // useDefault has set the count to 0, and the default effect's first attempt runs in
            // this same round, so it is counted here. Without this it would get one attempt more
            // than the bound.
            ++attempts;
        }
        PreCompile(task);
        SetThrowingException(false);
        // Cleared before each attempt, so that a parameter marked critical by an abandoned
        // technique does not stay so because of it.
        if (ParameterList* list = m_currentEffect->GetParameterList()) {
            for (uint32_t i = 0; i < list->GetParamNb(); ++i)
                list->GetParameter(i, m_currentEffect)->SetCritical(false);
        }
        try {
            const Effect::Result result = m_currentEffect->DefineEffect(task, technique);
            // When the default effect itself answers this, useDefault finds no further fallback,
            // discards the attempt and ends the loop.
            if (result == Effect::RESULT_USE_DEFAULT) {
                if (!useDefault())
                    return;
                continue;
            }
            if (result == Effect::RESULT_OK) {
                // Inside the try block, so a fallback thrown while the primitive compiles also
                // leads to the next technique.
                task->GetPrimitive()->Compile(info);
                return;
            }
            if (result == Effect::RESULT_NEXT_TECHNIQUE) {
                ++technique;
                continue;
            }
            return;
        } catch (const SyntaxException&) {
        } catch (const FallbackException&) {
        }
        // Reached only through one of the two caught exceptions. The flag raised by Fallback is
        // lowered again before the next attempt.
        ++technique;
        SetThrowingException(false);
    }
}

void CompilerFrontEndVersion1::DiscardAttempt(RenderTask* task)
{
    // The bindings go before the commands they write into, so no signal can reach a freed command.
    task->GetSlotStackUserData().Clear();
    if (CommandList* list = task->GetCommandList())
        list->Clear();
    SetThrowingException(false);
}

// Brings the front end and the task to a clean start for one attempt. The task's command list is
// reused when it has one.
void CompilerFrontEndVersion1::PreCompile(RenderTask* task)
{
    m_constantColorUsed = false;
    m_inStage = false;
    m_currentStageIndex = 0;
    m_textureStageCount = 0;
    m_renderTarget = nullptr;
    m_currentStageCommand = nullptr;
    // The commands of an abandoned attempt are freed below with its list:
    // nothing of it may be written to, and the next pass starts a new run.
    m_currentVertexShaderCommand = nullptr;
    m_currentRenderCommand = nullptr;
    m_lastPassKind = 0;
    m_stageStack.clear();
    m_pendingVertexShader = nullptr;
    m_pendingPixelShader = nullptr;
    m_shadersPending = false;
    m_clearRequested = false;
    m_texCoordsGenerated = false;
    SetCurrentRenderTask(task);
    task->GetSlotStackUserData().Clear();
    CommandList* list = task->GetCommandList();
    if (list) {
        list->Clear();
    } else {
        list = CommandList::Create();
        // The loop calls this outside its try block, so running out of memory ends the whole
        // compile and is not taken for a failed technique.
        if (!list)
            throw oxa::MemoryException();
        task->SetCommandList(list);
    }
    SetCurrentCommandList(list);
}

void CompilerFrontEndVersion1::PostCompile(RenderTask*) {}

// Marks all the parameters of one resource alike; a resource without a parameter list is left
// alone.
void CompilerFrontEndVersion1::SetCriticalParameters(ResourceParameterized* resource, bool critical)
{
    ParameterList* list = resource->GetParameterList();
    if (!list)
        return;
    for (uint32_t i = 0; i < list->GetParamNb(); ++i)
        list->GetParameter(i, resource)->SetCritical(critical);
}

void CompilerFrontEndVersion1::NotSupported()
{
    Fallback("Instruction not supported by current platform.");
}

// Does not return, so callers need no exit path after it. The flag stays raised until
// RunCompileLoop lowers it.
void CompilerFrontEndVersion1::Fallback(const char* message)
{
    SetThrowingException(true);
    throw FallbackException(message);
}

// Only reports a mismatch and lets the caller go on. A null task or a task without an effect has
// nothing to compare and passes silently.
void CompilerFrontEndVersion1::AssertUseSameFrontEnd(RenderTask* task, const char* file, int line)
{
    Effect* effect = task ? task->GetEffect() : nullptr;
    if (!effect || effect->GetCurrentCompilerFrontEnd() == this)
        return;
    oxa::ErrorManager* manager = oxa::ErrorManager::GetSingletonInstance();
    // Static, so all calls share one flag and it outlives each of them.
    static oxa::ErrorManager::QueryUserFlag flag = 0;
    char condition[oxa::ErrorManager::kMessageSize];
    std::snprintf(condition, sizeof(condition),
                  "The compiler used in the effect %s must be the same as the one used for this shader",
                  effect->GetClassName());
    manager->DisplayAssert(flag, oxa::ErrorManager::UsageAssert, GetOrvoErrorCategory(), condition, file,
                           static_cast<uint32_t>(line));
}

} // namespace orvo
