// The game services' init files over arbitrary bytes: the user controls, the
// menu, options and save-game managers, the zip, the journal, the amulet
// manager, the contextual popups, the interface bar (with its picture
// device) and the help-map manager. In the game each reads its init file
// once, when the global context loads, and the benches set that context up
// once for a whole run; here each input makes the service afresh on a node
// from its own init file, activates it (it finds none of the game's other
// services: an activation that raises leaves it inactive), plays the
// input's frames and keys, deactivates and destroys it. The help-map
// manager then loads its world's help map, and the menu manager (with the
// global context's save-game service) loads the save its next load names.
//
// Input: the first byte picks the service; the rest is laid out as
// ai_bench::SplitFuzzInput reads it (the init file up to a zero byte, one
// value line, the menu manager's next load file, then the script).

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_global/AiHelpMapManager.h>
#include <ozm_ai_tavik/AiMenuManager.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr const char* kServices[] = {"AiUserControls",   "AiMenuManager",       "AiOptionsManager",
                                     "AiSaveGame",       "AiZip",               "AiJournal",
                                     "AiAmuletManager",  "AiPopupContextualHandler", "AiGameInterfaceBar",
                                     "AiHelpMapManager"};

std::vector<ai_bench::FuzzScene> Services()
{
    std::vector<ai_bench::FuzzScene> scenes;
    for (const char* service : kServices) {
        ai_bench::FuzzScene& scene = scenes.emplace_back();
        scene.className = service;
        scene.node.Add("door", "geometry");
        scene.geometries = {"door"};
    }
    return scenes;
}

class ServiceBench : public ai_bench::FuzzBench {
public:
    // The menu manager saves and loads through the save-game service by its
    // game name, "global.save_game": the global context holds one, as the
    // game's does.
    ServiceBench() : FuzzBench(Services())
    {
        Describe(ai_bench::ContextTable("global").Add("save_game", "ai", {{"class", "AiSaveGame"}}));
    }

protected:
    void InputStepsPlayed(const std::string& node, const ai_bench::FuzzInput& input) override
    {
        ai::ResPtr probe((node + ".probe").c_str());
        ai::Ai* object = ai::Ai::GetAiInstance(probe);
        if (auto* help = dynamic_cast<ai::AiHelpMapManager*>(object)) {
            help->LoadCurrentHelpMap();
            Bench::Step();
        } else if (auto* menus = dynamic_cast<ai::AiMenuManager*>(object)) {
            menus->SetNextLoadFile(input.values.empty() ? "save0.ozms" : input.values.front().c_str());
            menus->LoadFromNextLoadFile();
            Bench::Step();
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ServiceBench bench;
    if (size < 1)
        return 0;
    bench.Play(data[0] % bench.GetSceneCount(), ai_bench::SplitFuzzInput(data + 1, size - 1));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
