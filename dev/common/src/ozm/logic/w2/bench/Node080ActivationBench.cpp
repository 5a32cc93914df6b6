// Activating the second communication puzzle's node on a later visit: its
// registry finds each of its connections by key and enables it again, and
// its move videos are tested for existence through their resolved handles.
// The peer does the same work with std::unordered_map lookups by name: one
// for each connection, flipping its enabled flag, and one for each handle.
// Reported per connection and per handle.

#include "../tests/Zone5Scene.h"

#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z05.h>

#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Variable.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The node with its registry in view, to count what it connects.
class CountedNode : public ai::w2_z05_n080 {
public:
    uint32_t Connections() { return GetRegistry().GetCount(); }
};

// The bench's world with node 080 entered over a stored layout, and a
// second object of the node's class read from the same init file and
// activated once, so that every further activation of it takes the path of
// a later visit.
class Node080World : public ai_bench::Bench {
public:
    Node080World()
    {
        SetUp();
        ai_bench::MakeStandardGlobal(*this, "w2_z05_n070");
        ai::InitAi_w2();
        ai_bench::zone3::DescribeInstrumentShared(*this);
        ai_bench::zone5::DescribeComm2Shared(*this);
        ai::VariableSetValue(ai::ResPtr(ai_bench::zone5::Comm2("isPredIntroPlayed").c_str()), true);
        const uint32_t layout[] = {0, 0, 1, 3, 4, 2};
        const char* names[] = {"posPred", "posOmniA", "posOmniB", "posOmniC", "posOmniD", "posNoOmni"};
        for (uint32_t i = 0; i < 6; ++i)
            ai::VariableSetValue(ai::ResPtr(ai_bench::zone5::Comm2(names[i]).c_str()), layout[i]);
        ai_bench::ContextTable table(ai_bench::zone5::kNode080);
        ai_bench::zone5::AddNode080(table, ai_bench::InitFile(ai_bench::zone5::Node080Keys()).Text());
        Describe(table);
        Enter(ai_bench::zone5::kNode080);
        ReadInit(node, ai_bench::InitFile(ai_bench::zone5::Node080Keys()).Text());
        node.OnActivate();
    }
    ~Node080World() override { TearDown(); }

    void Activate()
    {
        node.OnDesactivate();
        node.OnActivate();
    }
    uint32_t Connections() { return node.Connections(); }

    CountedNode node;

private:
    void TestBody() override {}
};

// The names the node resolves: a connection is keyed by its signal's video
// and its handler, a handle by its video.
struct PeerNode {
    struct Connection {
        bool enabled = false;
    };
    std::unordered_map<std::string, Connection> connections;
    std::unordered_map<std::string, const void*> resources;
    std::vector<std::string> connectionKeys;
    std::vector<std::string> handleNames;

    PeerNode(uint32_t connectionCount)
    {
        for (uint32_t i = 0; i < 5; ++i)
            for (uint32_t j = 0; j < 5; ++j)
                if (i != j)
                    handleNames.push_back(ai_bench::zone5::At(ai_bench::zone5::Move(i, j)));
        for (uint32_t k = 0; k < 4; ++k)
            for (uint32_t i = 0; i < 5; ++i)
                for (uint32_t j = 0; j < 5; ++j)
                    handleNames.push_back(ai_bench::zone5::At(ai_bench::zone5::OmniMove(k, i, j)));
        for (const std::string& name : handleNames)
            resources.emplace(name, &name);
        for (uint32_t c = 0; c < connectionCount; ++c) {
            const std::string& video = handleNames[c % handleNames.size()];
            connectionKeys.push_back(video + "#" + std::to_string(c / handleNames.size()));
            connections.emplace(connectionKeys.back(), Connection());
        }
    }

    void Activate()
    {
        for (const std::string& key : connectionKeys)
            connections.find(key)->second.enabled = true;
        uint32_t existing = 0;
        for (const std::string& name : handleNames)
            existing += resources.find(name) != resources.end();
        benchmark::DoNotOptimize(existing);
    }
};

void Ratio_Node080Activation(benchmark::State& state)
{
    Node080World world;
    const uint32_t connections = world.Connections();
    PeerNode peer(connections);
    const uint64_t units = connections + peer.handleNames.size();
    oxa::bench::CompareWithPeer(
        state, 1.0, [&] { world.Activate(); }, [&] { peer.Activate(); }, units);
    state.counters["connections"] = connections;
    state.counters["handles"] = static_cast<double>(peer.handleNames.size());
}

BENCHMARK(Ratio_Node080Activation)->Name("Ratio/Node080ActivationPerConnectionAndHandleAgainstUnorderedMap");

} // namespace
