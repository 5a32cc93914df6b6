#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_tavik/VariableResource.h>

#include <base/Exception.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace ai_bench {
namespace {

// The text up to the next zero byte (or the end); `at` moves past the zero.
std::string NextPart(const uint8_t* data, size_t size, size_t& at)
{
    const size_t start = at;
    const void* zero = at < size ? std::memchr(data + at, 0, size - at) : nullptr;
    const size_t end = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - data) : size;
    at = zero ? end + 1 : size;
    return std::string(reinterpret_cast<const char*>(data) + start, end - start);
}

} // namespace

FuzzInput SplitFuzzInput(const uint8_t* data, size_t size, size_t maxSteps)
{
    FuzzInput input;
    if (!data)
        return input;
    size_t at = 0;
    input.init = NextPart(data, size, at);
    std::istringstream values(NextPart(data, size, at));
    for (std::string line; std::getline(values, line);)
        input.values.push_back(line);
    for (; at + 1 < size && input.steps.size() < maxSteps; at += 2)
        input.steps.push_back(FuzzStep{static_cast<FuzzStep::Kind>(data[at] % FuzzStep::KIND_COUNT), data[at + 1]});
    return input;
}

FuzzBench::FuzzBench(FuzzScene scene) : m_Scene(std::move(scene))
{
    SetUp();
    if (m_Scene.registerClasses)
        m_Scene.registerClasses();
    ContextTable global("global");
    for (const FuzzVariable& variable : m_Scene.variables)
        global.Add(variable.path, "variable", {{"type", variable.type}, {"value", variable.value}});
    Describe(global);
    // The node the object is left for, so that it is deactivated and freed.
    Describe(ContextTable("w6_z01_n030"));
}

FuzzBench::~FuzzBench()
{
    TearDown();
}

void FuzzBench::CheckClassMade(const std::string& context) const
{
    auto* probe = dynamic_cast<ai::AiResource*>(tavik::Resource::GetResource((context + ".probe").c_str()));
    if (probe && probe->GetAi())
        return;
    // An object whose activation fails on the input (an empty init file that
    // names none of its resources) is dropped by its node: its class was
    // made all the same when its creator is registered.
    oxa::BasicString lowered;
    if (ai::CreatorRegistry::LowerName(m_Scene.className.c_str(), lowered) &&
        ai::CreatorRegistry::Instance().Find(lowered))
        return;
    std::fprintf(stderr, "fuzz bench: no object of the class \"%s\" was made: is its creator registered?\n",
                 m_Scene.className.c_str());
    std::abort();
}

void FuzzBench::Play(const FuzzInput& input)
{
    for (size_t i = 0; i < m_Scene.variables.size(); ++i) {
        const FuzzVariable& variable = m_Scene.variables[i];
        auto* resource = dynamic_cast<tavik::VariableResource*>(
            tavik::Resource::GetResource(("global." + variable.path).c_str()));
        if (resource)
            resource->SetValue(oxa::BasicString((i < input.values.size() ? input.values[i] : variable.value).c_str()));
    }
    ContextTable node = m_Scene.node;
    node.Add("probe", "ai", {{"class", m_Scene.className}, {"init", input.init}});
    Describe(node);
    try {
        Enter(node.Context());
        if (!m_ClassChecked) {
            CheckClassMade(node.Context());
            m_ClassChecked = true;
        }
        for (const FuzzStep& step : input.steps)
            Step(step);
    } catch (const oxa::Exception&) {
    }
    try {
        Enter("w6_z01_n030");
        Bench::Step();
    } catch (const oxa::Exception&) {
    }
    m_Capture.Clear();
}

void FuzzBench::Step(const FuzzStep& step)
{
    switch (step.kind) {
    case FuzzStep::FRAME:
        Bench::Step(1u + step.argument % 100u);
        break;
    case FuzzStep::CLICK:
        if (!m_Scene.geometries.empty())
            ClickDirect(m_Scene.node.Context() + "." + m_Scene.geometries[step.argument % m_Scene.geometries.size()]);
        break;
    case FuzzStep::DRAG:
        if (!m_Scene.rails.empty())
            Drag(m_Scene.node.Context() + "." + m_Scene.rails[step.argument % m_Scene.rails.size()],
                 static_cast<float>(step.argument) / 255.0f);
        break;
    default:
        Key(static_cast<ai::InputCategory>(step.argument % 5u), step.argument);
        break;
    }
}

} // namespace ai_bench
