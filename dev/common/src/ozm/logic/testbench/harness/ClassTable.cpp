#include <ozm_ai_testbench/ClassTable.h>

#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include "world/FuzzSeed.h"

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <vector>

namespace ai_bench {
namespace {

constexpr const char* kSceneNode = "w6_z01_n021";
constexpr const char* kNewGameNode = "w6_z01_n030";
// Readings of a class's init file, at most, before its keys settle.
constexpr int kInitRounds = 4;

bool Has(const std::string& key, std::initializer_list<const char*> parts)
{
    return std::any_of(parts.begin(), parts.end(), [&](const char* part) { return key.find(part) != std::string::npos; });
}

// A value for the key, by what its name suggests; `uses` counts the
// resources of each kind handed out so far, so that a class's keys name
// different ones.
std::string Guess(const std::string& node, std::string key, std::map<std::string, int>& uses)
{
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto next = [&](const char* kind, int count, const char* suffix = "") {
        return node + "." + kind + std::to_string(uses[kind]++ % count) + suffix;
    };
    // A video's key frame ("m_door_video_kf_open") is a variable whose value
    // is a frame number, which the classes read as they load.
    if (Has(key, {"keyframe", "kf"}))
        return next("kf", 4);
    if (Has(key, {"video", "movie", "anim", "vid"}))
        return next("p", 4, ".states.a");
    if (Has(key, {"panel", "pnl"}))
        return next("p", 4);
    if (Has(key, {"rail"}))
        return next("r", 2);
    if (Has(key, {"interp", "curve"}))
        return next("i", 2);
    if (Has(key, {"block", "cmd", "script"}))
        return node + ".b0";
    if (Has(key, {"hotspot", "hs", "geom", "object", "obj", "button", "mesh", "lever", "door"}))
        return next("g", 6);
    if (Has(key, {"frame"}))
        return next("kf", 4);
    if (Has(key, {"world"}))
        return "2";
    if (Has(key, {"zone"}))
        return "1";
    if (Has(key, {"node"}))
        return "10";
    if (Has(key, {"time", "delay", "duration", "speed"}))
        return "100";
    if (Has(key, {"size", "count", "nb"}))
        return "2";
    if (Has(key, {"name", "var", "state"}))
        return next("kf", 4);
    return "1";
}

} // namespace

FuzzScene ClassTableScene(std::function<void()> registerClasses)
{
    FuzzScene scene;
    scene.registerClasses = std::move(registerClasses);
    scene.node = ContextTable(kSceneNode);
    scene.node.Add("p0", "panel", {{"states", "a:30 b:8"}})
        .Add("p1", "panel", {{"states", "a:12 b:8"}})
        .Add("p2", "panel", {{"states", "a:6"}})
        .Add("p3", "panel", {{"states", "a:40"}})
        .Add("r0", "rail")
        .Add("r1", "rail", {{"yaw", "30"}})
        .Add("kf0", "variable", {{"value", "1"}})
        .Add("kf1", "variable", {{"value", "5"}})
        .Add("kf2", "variable", {{"value", "25"}})
        .Add("kf3", "variable", {{"value", "20"}})
        .Add("i0", "interpolator", {{"duration", "100"}})
        .Add("i1", "interpolator", {{"duration", "300"}, {"loop", "1"}})
        .Add("b0", "block");
    for (int i = 0; i < 6; ++i) {
        const std::string name = "g" + std::to_string(i);
        scene.node.Add(name, "geometry", {{"distance", std::to_string(100 + 50 * i)}});
        scene.geometries.push_back(name);
    }
    scene.rails = {"r0", "r1"};
    return scene;
}

FuzzBench& ClassTableBench(std::function<void()> registerClasses)
{
    static FuzzBench bench(ClassTableScene(std::move(registerClasses)));
    static const bool global = (MakeStandardGlobal(bench, kNewGameNode), true);
    (void)global;
    return bench;
}

namespace {

// The keys a new object of the class asks for while it reads `text` as its
// init file, in order, each with whether the file had it at its place.
std::vector<KeyLog::Asked> ReadKeys(FuzzBench& bench, const std::string& className, const std::string& text)
{
    const ai::Ai::Creator creator = ai::CreatorRegistry::Instance().Find(oxa::BasicString(className.c_str()));
    if (!creator)
        return {};
    const std::unique_ptr<ai::Ai> object(creator());
    KeyLog keys;
    bench.ReadInit(*object, text);
    return keys.GetAsked();
}

// The init file of the class's seed: every key it asks for, each given a
// value by its name. What it asks for can hang on what it reads (a count
// asks for that many items), so the file grows from the keys asked of an
// empty one until the class asks for exactly its keys.
std::string ClassTableInit(FuzzBench& bench, const std::string& className)
{
    uint8_t world = 0, zone = 0;
    uint16_t number = 0;
    const std::string node = ContextTable::ParseNode(className, world, zone, number) ? className : kSceneNode;
    std::string init;
    std::vector<std::string> keys;
    for (int round = 0; round < kInitRounds; ++round) {
        std::vector<std::string> asked;
        for (const KeyLog::Asked& key : ReadKeys(bench, className, init))
            asked.push_back(key.key);
        if (round > 0 && asked == keys)
            break;
        keys = std::move(asked);
        init.clear();
        std::map<std::string, int> uses;
        for (const std::string& key : keys)
            init += key + "(string, " + Guess(node, key, uses) + ")\n";
    }
    return init;
}

} // namespace

std::string ClassTableSeed(FuzzBench& bench, const std::string& className)
{
    // No variable values; frames, a click on g0, a drag of r0 to its end,
    // frames again.
    const std::string script("\x00\x20\x01\x00\x02\xff\x00\x40\x00\x40", 10);
    return className + std::string(1, '\0') + ClassTableInit(bench, className) + std::string(2, '\0') + script;
}

void PlayClassTableSeeds(std::function<void()> registerClasses)
{
    // The classes meet a scene that is no node of theirs: what they report
    // of it is not this test's concern.
    oxa::test::DebuggerCapture capture;
    FuzzBench bench(ClassTableScene(std::move(registerClasses)));
    ASSERT_FALSE(bench.GetWorldClasses().empty());
    size_t read = 0;
    for (const std::string& className : bench.GetWorldClasses()) {
        SCOPED_TRACE(className);
        // Given its seed's init file, the class asks for the file's keys, in
        // the file's order, finds each at its place and asks for no other.
        const std::string init = ClassTableInit(bench, className);
        std::vector<std::string> written;
        for (size_t line = 0; line < init.size(); line = init.find('\n', line) + 1)
            written.push_back(init.substr(line, init.find('(', line) - line));
        std::vector<std::string> asked;
        for (const KeyLog::Asked& key : ReadKeys(bench, className, init)) {
            asked.push_back(key.key);
            EXPECT_TRUE(key.matched) << key.key << " is not read from\n" << init;
        }
        EXPECT_EQ(written, asked);
        read += asked.size();
        // The seed carries that file under the class's name.
        const std::string seed = ClassTableSeed(bench, className);
        EXPECT_EQ(className + std::string(1, '\0') + init + std::string(2, '\0'),
                  seed.substr(0, className.size() + init.size() + 3));
        bench.PlayAnyClass(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
    }
    EXPECT_GT(read, 0u) << "no class of the world reads a key";
    KeepClassTableSeeds(bench);
}

size_t KeepClassTableSeeds(FuzzBench& bench)
{
    for (const std::string& className : bench.GetWorldClasses())
        ai_logic_test::KeepFuzzSeed(className + ".bin", ClassTableSeed(bench, className));
    return bench.GetWorldClasses().size();
}

} // namespace ai_bench
