/*
 * Starts the engine over the recording back end, compiles render tasks and turns the resulting
 * command list into passes, a string of kinds or the state calls it makes. Capabilities and the
 * call log are shared state, so a test sets the limits it wants before it compiles.
 */
#include <orvo_shader_test/ShaderTestBed.h>

#include <orvo/Module.h>
#include <orvo_api/Device.h>

namespace orvo_shader_test {

// --- PlainLight.

PlainLight* PlainLight::Make()
{
    return static_cast<PlainLight*>(CreateInstance<PlainLight>());
}

// --- PassReader.

std::string PassReader::Kinds() const
{
    std::string kinds;
    for (std::size_t i = 0; i < CommandCount(); ++i) {
        orvo::Command* command = m_list->GetCommand(i);
        // The first matching cast wins and whatever is left becomes 'P', so a push, vertex shader,
        // stage, render and pop read "PVSRP".
        kinds += dynamic_cast<orvo::CommandStage*>(command)          ? 'S'
                 : dynamic_cast<orvo::CommandVertexShader*>(command) ? 'V'
                 : dynamic_cast<orvo::CommandRender*>(command)       ? 'R'
                 : dynamic_cast<orvo::CommandLight*>(command)        ? 'L'
                                                                     : 'P';
    }
    return kinds;
}

std::vector<RecordedPass> PassReader::Passes() const
{
    std::vector<RecordedPass> passes;
    RecordedPass current;
    for (std::size_t i = 0; i < CommandCount(); ++i) {
        orvo::Command* command = m_list->GetCommand(i);
        if (auto* stage = dynamic_cast<orvo::CommandStage*>(command)) {
            current.stages.push_back(stage->GetStage());
        } else if (auto* vertex = dynamic_cast<orvo::CommandVertexShader*>(command)) {
            current.vertex = vertex->GetVertexShader();
        } else if (auto* light = dynamic_cast<orvo::CommandLight*>(command)) {
            current.lights.push_back(light->GetLight());
        } else if (auto* render = dynamic_cast<orvo::CommandRender*>(command)) {
            // A render command closes the pass. The reset keeps its stages and lights out of the
            // next one, and commands after the last render are dropped.
            current.render = render->GetRender();
            passes.push_back(current);
            current = RecordedPass();
        }
    }
    return passes;
}

Calls PassReader::StateChanges(orvo::Device& device) const
{
    orvo_recording::Recorder& log = orvo_recording::Recorder::Get();
    // Emptying the log first means the second take holds just the calls made by the loop.
    Calls before = log.TakeCalls();
    for (std::size_t i = 0; i < CommandCount(); ++i) {
        orvo::Command* command = m_list->GetCommand(i);
        // Only the push and pop holders are run, so reading the state changes draws nothing.
        if (dynamic_cast<orvo::CommandPushPopHolder*>(command))
            command->GetImp()->Execute(device.GetImpDevice());
    }
    Calls changes = log.TakeCalls();
    // Whatever the test had logged stays in the log.
    for (const std::string& call : before)
        log.Record("%s", call.c_str());
    return changes;
}

// --- ShaderTestBed.

ShaderTestBed::ShaderTestBed(uint32_t maxStages, bool keepOptionalInfo)
    : m_previousKeepInfo(orvo::ParameterList::IsInfoKept())
{
    // A bed can switch the keeping of info on but not off for whoever had it on already.
    orvo::ParameterList::KeepInfo(keepOptionalInfo || m_previousKeepInfo);
    Log().Reset();
    orvo::Init();
    // The device holds the default resources, which install the compiler's
    // defaults (the default effect above all) while they exist.
    m_device = orvo::Device::Create(nullptr, 800, 600, 1024, 768, false);
    SetMaxStages(maxStages);
    // Calls logged during start-up are thrown away, so a test sees only its own.
    Log().TakeCalls();
}

ShaderTestBed::~ShaderTestBed()
{
    // The device goes before the shutdown because it holds default resources. The loop also undoes
    // any further starts a test made.
    m_device.Reset();
    while (orvo::GetInitCount() > 0)
        orvo::Shutdown();
    Log().Reset();
    orvo::ParameterList::KeepInfo(m_previousKeepInfo);
}

void ShaderTestBed::SetMaxStages(uint32_t stages)
{
    Config().caps.min_max.max_texture_stages = stages;
    Config().caps.min_max.max_texture_blend_stages = stages;
}

void ShaderTestBed::SetTextureOp(uint32_t op, bool supported)
{
    // An operation beyond the table is ignored instead of written past its end.
    if (op < orvo::Configuration::kTextureOpCount)
        Config().caps.texture.textureOp[op] = supported;
}

oxa::RefPtr<orvo::RenderTask> ShaderTestBed::MakeTask(orvo::Effect* effect, TestPrimitive** primitive)
{
    // The pointer handed out carries no reference, so it is valid only while something else holds
    // the primitive.
    oxa::RefPtr<TestPrimitive> made = TestPrimitive::Make();
    if (primitive)
        *primitive = made.Get();
    return orvo::RenderTask::Create(made.Get(), effect, nullptr);
}

PassReader ShaderTestBed::Compile(orvo::RenderTask& task, const orvo::Effect::LightVector& lights)
{
    // Lights are added to those the task already has; nothing here deactivates earlier ones.
    for (const oxa::RefPtr<orvo::Light>& light : lights)
        task.ActivateLight(light.Get());
    task.Compile();
    return PassReader(&task);
}

oxa::RefPtr<orvo::Light> ShaderTestBed::MakeLight(uint32_t classId)
{
    // Any other class id yields an empty pointer.
    orvo::ResourceParameterized* made = classId == orvo::LightStdOmni::kClassID     ? orvo::LightStdOmni::Create()
                                        : classId == orvo::LightStdDirect::kClassID ? orvo::LightStdDirect::Create()
                                        : classId == orvo::LightStdSpot::kClassID   ? orvo::LightStdSpot::Create()
                                                                                    : nullptr;
    return oxa::RefPtr<orvo::Light>(static_cast<orvo::Light*>(made));
}

} // namespace orvo_shader_test
