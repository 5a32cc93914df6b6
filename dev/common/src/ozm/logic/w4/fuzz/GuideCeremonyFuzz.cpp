// The guide ceremony and the personality test over arbitrary bytes: the
// ceremony's init file (frames, timers, a forced guide and the test's
// maxima included), the story flags and the test's records, and a script
// of frames, clicks on the ball and the exits and keys while it runs.

#include <ozm_ai_testbench/FuzzHarness.h>

#include <ozm_ai_w4/Init.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Builds one scene for the class w4_z03_n050, then plays each input against it. libFuzzer calls
// this function once per input. The first call fills the bench with the class, its variables, its
// node's resources and the clickable geometries; every later call goes straight to splitting the
// bytes and playing them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The lambda is called on the spot, and the static keeps its result, so the scene is built
    // once per process.
    static ai_bench::FuzzBench bench([] {
        ai_bench::FuzzScene scene;
        scene.registerClasses = &ai::InitAi_w4;
        scene.className = "w4_z03_n050";
        // This assignment replaces the whole list, so it has to come before the loops that append
        // to it.
        scene.variables = {{"state.mainage_general.is_shaman_hotel_n50", "bool", "true"},
                           {"state.mainage_general.is_test_personality_begin_n50", "bool", "true"},
                           {"state.personality_test.player_personality_testDone", "bool", "false"},
                           {"state.personality_test.player_personality_var", "s8", "-1"}};
        for (const char* counter : {"amulet", "time_in_game", "picture_taken", "page_in_journal", "help_map_hint",
                                    "zip_usage"})
            scene.variables.push_back({std::string("state.personality_test.") + counter, "u32", "0"});
        // Eleven flags follow the four story variables and six counters, taking indexes 10 to 20.
        // Inserting a name earlier shifts all that come after it.
        for (const char* flag : {"event1", "event2", "event3", "event4", "event5", "book1", "book2", "book3",
                                 "book4", "book5", "book6"})
            scene.variables.push_back({std::string("state.personality_test.") + flag, "bool", "false"});
        for (const char* line : {"head", "fate", "life", "offspring", "heart", "health"})
            scene.variables.push_back({std::string("state.personality_test.") + line, "u8", "0"});
        scene.node = ai_bench::ContextTable("w4_z03_n050");
        // Each name gives two panels: "wind" makes wind and windcine.
        for (const char* guide : {"wind", "water", "fire"}) {
            scene.node.Add(guide, "panel", {{"states", "idle:4 begun:4"}});
            scene.node.Add(std::string(guide) + "cine", "panel", {{"states", "cine:8"}});
        }
        scene.node.Add("explain", "panel", {{"states", "talk:12"}})
            .Add("fireblow", "panel", {{"states", "blow:3"}})
            .Add("windblow", "panel", {{"states", "blow:3"}})
            .Add("tissu", "panel", {{"states", "cloth:3"}})
            .Add("ball", "panel", {{"states", "rise:4 hover:4 leave:4"}})
            .Add("ombre", "panel", {{"states", "arrive:3"}})
            .Add("journal_fade", "interpolator", {{"duration", "100"}});
        for (const char* geometry : {"h40", "h51", "h60", "h70", "h80", "h_boule", "sphere", "insense_bubble",
                                     "insense_fire", "insense_polen", "light1", "light2"})
            scene.node.Add(geometry, "geometry");
        // Four entries for three geometries, since h_boule is both first and last. h60, h70 and
        // h80 are in the node but not listed here.
        scene.geometries = {"h_boule", "h40", "h51", "h_boule"};
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

// libFuzzer calls this once before the first input, with pointers through which the arguments can
// be changed.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
