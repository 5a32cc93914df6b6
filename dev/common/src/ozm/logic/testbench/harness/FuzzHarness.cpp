#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_tavik/VariableResource.h>

#include <base/Exception.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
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

namespace {

std::set<std::string> RegisteredNames()
{
    std::set<std::string> names;
    ai::CreatorRegistry::Instance().ForEachName([&](const oxa::BasicString& name) { names.insert(name.c_str()); });
    return names;
}

} // namespace

FuzzBench::FuzzBench(FuzzScene scene) : m_Scene(std::move(scene))
{
    SetUp();
    const std::set<std::string> framework = RegisteredNames();
    if (m_Scene.registerClasses)
        m_Scene.registerClasses();
    for (const std::string& name : RegisteredNames())
        if (!framework.count(name))
            m_WorldClasses.push_back(name);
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

void FuzzBench::CheckClassMade(const std::string& className, const std::string& context)
{
    // An object whose activation fails on the input (an empty init file that
    // names none of its resources) is kept, inactive, by its node.
    auto* probe = dynamic_cast<ai::AiResource*>(tavik::Resource::GetResource((context + ".probe").c_str()));
    if (probe && probe->GetAi())
        return;
    std::fprintf(stderr, "fuzz bench: no object of the class \"%s\" was made: is its creator registered?\n",
                 className.c_str());
    std::abort();
}

void FuzzBench::Play(const FuzzInput& input)
{
    PlayOn(m_Scene.className, m_Scene.node.Context(), input);
}

void FuzzBench::PlayAnyClass(const uint8_t* data, size_t size)
{
    if (m_WorldClasses.empty()) {
        std::fprintf(stderr, "fuzz bench: the scene's registration added no class\n");
        std::abort();
    }
    const void* zero = data && size ? std::memchr(data, 0, size) : nullptr;
    const size_t length = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - data) : size;
    const std::string named(reinterpret_cast<const char*>(data), data ? length : 0);
    oxa::BasicString lowered;
    std::string className;
    if (ai::CreatorRegistry::LowerName(named.c_str(), lowered) &&
        std::binary_search(m_WorldClasses.begin(), m_WorldClasses.end(), std::string(lowered.c_str()))) {
        className = lowered.c_str();
    } else {
        size_t sum = 0;
        for (const unsigned char c : named)
            sum += c;
        className = m_WorldClasses[sum % m_WorldClasses.size()];
    }
    uint8_t world = 0, zone = 0;
    uint16_t number = 0;
    const std::string node =
        ContextTable::ParseNode(className, world, zone, number) ? className : m_Scene.node.Context();
    const size_t rest = zero ? length + 1 : size;
    PlayOn(className, node, SplitFuzzInput(data ? data + rest : nullptr, size - rest));
}

void FuzzBench::PlayOn(const std::string& className, const std::string& node, const FuzzInput& input)
{
    const std::string prefix = node + " ";
    if (m_Written.insert(prefix + className).second) {
        // Written with the scene's rows when the node is first used and
        // again when the class on it changes (the classes whose names are no
        // node's share the scene's node): one entry a node.
        for (auto it = m_Written.lower_bound(prefix); it != m_Written.end() && it->compare(0, prefix.size(), prefix) == 0;)
            it = *it == prefix + className ? std::next(it) : m_Written.erase(it);
        ContextTable table(node);
        for (const Row& row : m_Scene.node.Rows())
            table.Add(row.name, row.kind, row.attributes);
        table.Add("probe", "ai", {{"class", className}});
        Describe(table);
    }
    if (!m_Started) {
        TakeBaseline();
        m_Started = true;
    }
    RestoreBaseline();
    for (size_t i = 0; i < m_Scene.variables.size(); ++i) {
        const FuzzVariable& variable = m_Scene.variables[i];
        auto* resource = dynamic_cast<tavik::VariableResource*>(
            tavik::Resource::GetResource(("global." + variable.path).c_str()));
        if (resource)
            resource->SetValue(oxa::BasicString((i < input.values.size() ? input.values[i] : variable.value).c_str()));
    }
    WriteInit(node, className, "probe", input.init);
    try {
        Enter(node);
        if (m_Checked.insert(className).second)
            CheckClassMade(className, node);
        for (const FuzzStep& step : input.steps)
            Step(node, step);
    } catch (const oxa::Exception&) {
    }
    try {
        Enter("w6_z01_n030");
        Bench::Step();
    } catch (const oxa::Exception&) {
    }
}

void FuzzBench::Step(const std::string& node, const FuzzStep& step)
{
    switch (step.kind) {
    case FuzzStep::FRAME:
        Bench::Step(1u + step.argument % 100u);
        break;
    case FuzzStep::CLICK:
        if (!m_Scene.geometries.empty())
            ClickDirect(node + "." + m_Scene.geometries[step.argument % m_Scene.geometries.size()]);
        break;
    case FuzzStep::DRAG:
        if (!m_Scene.rails.empty())
            Drag(node + "." + m_Scene.rails[step.argument % m_Scene.rails.size()],
                 static_cast<float>(step.argument) / 255.0f);
        break;
    default:
        Key(static_cast<ai::InputCategory>(step.argument % 5u), step.argument);
        break;
    }
}

} // namespace ai_bench
