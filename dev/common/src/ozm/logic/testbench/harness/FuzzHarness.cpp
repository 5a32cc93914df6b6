#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/VariableResource.h>

#include <base/Exception.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>
#include <vector>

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

int UseLogicFuzzerOptions(int* argc, char*** argv)
{
    static char threshold[] = "-entropic_feature_frequency_threshold=1";
    static char quietFunctions[] = "-print_funcs=0";
    static std::vector<char*> arguments;
    if (!argc || !argv || *argc < 1)
        return 0;
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + 1, {threshold, quietFunctions});
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size() - 1);
    *argv = arguments.data();
    return 0;
}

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
    input.steps.reserve(std::min(maxSteps, (size - at) / 2));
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

namespace {

std::vector<FuzzScene> OneScene(FuzzScene scene)
{
    std::vector<FuzzScene> scenes;
    scenes.push_back(std::move(scene));
    return scenes;
}

} // namespace

FuzzBench::FuzzBench(FuzzScene scene) : FuzzBench(OneScene(std::move(scene))) {}

FuzzBench::FuzzBench(std::vector<FuzzScene> scenes) : m_Scenes(std::move(scenes))
{
    if (m_Scenes.empty())
        m_Scenes.emplace_back();
    UseFuzzWindow();
    SetUp();
    // Nothing reads what the rendering back end or the sound engine did:
    // every frame of every input would format their calls only for the
    // baseline to drop them.
    KeepNoCallLogs();
    const std::set<std::string> framework = RegisteredNames();
    if (m_Scenes.front().registerClasses)
        m_Scenes.front().registerClasses();
    for (const std::string& name : RegisteredNames())
        if (!framework.count(name))
            m_WorldClasses.push_back(name);
    ContextTable global("global");
    std::set<std::string> made;
    for (const FuzzScene& scene : m_Scenes) {
        std::vector<std::string>& paths = m_VariablePaths.emplace_back();
        for (const FuzzVariable& variable : scene.variables) {
            paths.push_back("global." + variable.path);
            if (made.insert(variable.path).second)
                global.Add(variable.path, "variable", {{"type", variable.type}, {"value", variable.value}});
        }
    }
    Describe(global);
    // The node the object is left for, so that it is deactivated and freed.
    Describe(ContextTable(kLeftFor));
}

FuzzBench::~FuzzBench()
{
    TearDown();
}

bool FuzzBench::CheckClassMade(const std::string& className, const std::string& context)
{
    // An object whose activation fails on the input (an empty init file that
    // names none of its resources) is kept, inactive, by its node.
    auto* probe = dynamic_cast<ai::AiResource*>(tavik::Resource::GetResource((context + ".probe").c_str()));
    if (probe && probe->GetAi())
        return true;
    // One whose init file it refuses (its reading raised) is not made, which
    // is the input's doing: the class is looked at again by a later input.
    if (ai::CreatorRegistry::Instance().Find(oxa::BasicString(className.c_str())))
        return false;
    std::fprintf(stderr, "fuzz bench: no object of the class \"%s\" was made: is its creator registered?\n",
                 className.c_str());
    std::abort();
}

void FuzzBench::Play(const FuzzInput& input)
{
    Play(0, input);
}

void FuzzBench::Play(size_t scene, const FuzzInput& input)
{
    const FuzzScene& played = m_Scenes[scene < m_Scenes.size() ? scene : 0];
    PlayOn(played, played.className, played.node.Context(), input);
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
    const FuzzScene& scene = m_Scenes.front();
    const std::string node = ContextTable::ParseNode(className, world, zone, number) ? className : scene.node.Context();
    const size_t rest = zero ? length + 1 : size;
    PlayOn(scene, className, node, SplitFuzzInput(data ? data + rest : nullptr, size - rest));
}

void FuzzBench::PlayOn(const FuzzScene& scene, const std::string& className, const std::string& node,
                       const FuzzInput& input)
{
    // The node's table: the scene's rows and the class's probe, made again
    // only when the node or the class differs from the last input's (the
    // classes whose names are no node's share the scene's node). It is
    // written when the node's files hold another, and the input's init file
    // every time.
    if (!m_Table || m_Table->Context() != node || m_Table->Rows().back().attributes.at("class") != className) {
        ContextTable table(node);
        for (const Row& row : scene.node.Rows())
            table.Add(row.name, row.kind, row.attributes);
        table.Add("probe", "ai", {{"class", className}});
        m_Table = std::move(table);
    }
    DescribeWithInit(*m_Table, className, "probe", input.init);
    if (!m_Started) {
        TakeBaseline();
        m_Started = true;
    }
    RestoreBaseline();
    const std::vector<std::string>& paths = m_VariablePaths[static_cast<size_t>(&scene - m_Scenes.data())];
    for (size_t i = 0; i < scene.variables.size(); ++i) {
        const FuzzVariable& variable = scene.variables[i];
        auto* resource = dynamic_cast<tavik::VariableResource*>(tavik::Resource::GetResource(paths[i].c_str()));
        if (resource)
            resource->SetValue(oxa::BasicString((i < input.values.size() ? input.values[i] : variable.value).c_str()));
    }
    const Targets& targets = TargetsOn(scene, node);
    try {
        Enter(node);
        if (!m_Checked.count(className) && CheckClassMade(className, node))
            m_Checked.insert(className);
        for (const FuzzStep& step : input.steps)
            Step(targets, step);
        InputStepsPlayed(node, input);
    } catch (const oxa::Exception&) {
    }
    LeaveNode();
    InputPlayed();
    // The node's files stay parsed for the next input (see TakeBaseline),
    // but not the input's own init file, which the next one rewrites.
    ForgetInit(node, className, "probe");
    // Back to the baseline at the end of the input as well, so that what the
    // input made (log entries, values, files) is freed within it: libFuzzer
    // runs an input that allocated more than it freed a second time, and
    // scans the heap for leaks when that one does too.
    RestoreBaseline();
}

void FuzzBench::LeaveNode()
{
    const auto leave = [this] {
        try {
            // Left for a node that is not loaded: only the leaving matters here.
            LeaveFor(kLeftFor);
            Bench::Step();
        } catch (const oxa::Exception&) {
        }
    };
    leave();
    tavik::ResourceManager* manager = Manager();
    tavik::Context* stuck = manager->GetCurrentContext();
    if (!stuck)
        return;
    // A logic object whose deactivation raised can leave its node current
    // (the leave stopped half-way): every later change would deactivate it
    // again and raise again, and every later input would enter no node. Its
    // logic objects go without their deactivation, which is what raised, and
    // the node is left again, the rest of it deactivated and unloaded as a
    // leave does.
    std::vector<tavik::Resource*> logic;
    FindLogic(*stuck, logic);
    for (tavik::Resource* resource : logic)
        delete resource;
    leave();
    if (manager->GetCurrentContext()) {
        std::fprintf(stderr, "fuzz bench: the node \"%s\" cannot be left: every later input would enter no node\n",
                     manager->GetCurrentContext()->GetName());
        std::abort();
    }
}

void FuzzBench::FindLogic(tavik::Resource& parent, std::vector<tavik::Resource*>& logic)
{
    for (auto it = parent.Begin(); it != parent.End(); ++it) {
        if (dynamic_cast<ai::AiResource*>(it->second))
            logic.push_back(it->second);
        else
            FindLogic(*it->second, logic);
    }
}

const FuzzBench::Targets& FuzzBench::TargetsOn(const FuzzScene& scene, const std::string& node)
{
    const auto [it, made] = m_Targets.try_emplace({&scene, node});
    if (made) {
        for (const std::string& geometry : scene.geometries)
            it->second.geometries.push_back(node + "." + geometry);
        for (const std::string& rail : scene.rails)
            it->second.rails.push_back(node + "." + rail);
    }
    return it->second;
}

void FuzzBench::Step(const Targets& targets, const FuzzStep& step)
{
    switch (step.kind) {
    case FuzzStep::FRAME:
        Bench::Step(1u + step.argument % 100u);
        break;
    case FuzzStep::CLICK:
        if (!targets.geometries.empty()) {
            ClickResult result;
            ClickIfThere(targets.geometries[step.argument % targets.geometries.size()], result);
        }
        break;
    case FuzzStep::DRAG:
        if (!targets.rails.empty())
            Drag(targets.rails[step.argument % targets.rails.size()], static_cast<float>(step.argument) / 255.0f);
        break;
    default:
        Key(static_cast<ai::InputCategory>(step.argument % 5u), step.argument);
        break;
    }
}

} // namespace ai_bench
