#include <orvo_api/CompilerFrontEndVersion1.h>
#include <orvo_recording/Recorder.h>

#include <base/InstanceManager.h>

namespace orvo_recording {

// The recording back end's compiler: it serves passes and the compile steps
// and refuses every platform operation (programmable shaders, samplers,
// post-process shaders), so effects fall back as on a platform without them.
class CompilerFrontEnd final : public orvo_api::CompilerFrontEndVersion1 {
public:
    static CompilerFrontEnd* ms_SingletonInstance;

    // Applies the pending shaders first, as every back end does.
    void RenderPass() override
    {
        ApplyShader(m_pendingVertexShader, m_pendingPixelShader);
        orvo::CompilerFrontEndVersion1::RenderPass();
    }

protected:
    void PreCompile(orvo::RenderTask* task) override
    {
        Recorder::Get().Record("Compiler::PreCompile");
        orvo::CompilerFrontEndVersion1::PreCompile(task);
    }
    void PostCompile(orvo::RenderTask* task) override
    {
        orvo::CompilerFrontEndVersion1::PostCompile(task);
        Recorder::Get().Record("Compiler::PostCompile");
    }

private:
    friend class oxa::SingletonCreator;

    CompilerFrontEnd() = default;
    ~CompilerFrontEnd() = default;
};

CompilerFrontEnd* CompilerFrontEnd::ms_SingletonInstance = nullptr;

} // namespace orvo_recording

namespace orvo_api {

orvo::CompilerFrontEndVersion1* CompilerFrontEndVersion1::CreateSingletonInstance()
{
    using orvo_recording::CompilerFrontEnd;
    if (CompilerFrontEnd* instance = CompilerFrontEnd::ms_SingletonInstance)
        return instance;
    return oxa::SingletonCreator::CreateStatic<CompilerFrontEnd>();
}

} // namespace orvo_api
