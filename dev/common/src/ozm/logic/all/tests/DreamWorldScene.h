/*
 * Builds the tables that describe the dream world to the bench: PuzzleKeys and DreamWorldKeys give
 * the init keys in reading order, DreamNode turns their text into objects and adds the resources
 * they name, and DreamGlobal adds the shared variables and voice lines. Keys and resources must
 * agree on their names, so both sides draw on the same lists, N, ColourSounds, Travellers and
 * VoiceLines. A row added to Travellers, for example, reaches the keys and the node together.
 * Tests describe DreamGlobal before DreamNode and then enter kNode.
 */
#pragma once

// The dream world on the bench: node w4_z04_n240 with 42 memory copies of a
// shaded geometry (three pixel effects each), their orbit particles, fade,
// spline paths and hover geometries, the sounds of the colours, the node's
// light guide, background, travellers and memory actors, voice lines of a
// length in the global context and the three shared variables.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_ai_all/Init.h>
#include <ozm_ai_all/w4_dreamworld.h>
#include <ozm_ai_all/w4_dreamworld_puzzle.h>

#include <ozm_aisdk/Sound.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace ai_bench::dream_scene {

constexpr const char* kNode = "w4_z04_n240";
// Full names of the objects DreamNode adds as "puzzle" and "dreamworld"; they must change together
// with those.
constexpr const char* kPuzzle = "w4_z04_n240.puzzle";
constexpr const char* kDreamWorld = "w4_z04_n240.dreamworld";
// The three variable names leave out the context. DreamGlobal adds them to "global" as they are,
// while init keys and lookups put "global." in front.
constexpr const char* kFinish = "state.dream_world_puzzle.isDreamworldPuzzleFinish";
constexpr const char* kFirstTime = "state.dream_world_puzzle.isDreamworldPuzzleFirstTime";
constexpr const char* kEntering = "state.dream_world_puzzle.isEnteringTheDreamWorld";
// Taken from the puzzle class, so the ring, the copies and the key loops follow its table size.
constexpr uint32_t kMemories = ai::w4_dreamworld_puzzle::kMemories;
// Every wait of the node's init file and every voice line's length.
constexpr uint32_t kTick = 100;
constexpr uint32_t kVoiceLength = 50;

// Resources are added to the node's table by their short name but looked up by the full one:
// N("flare") is "w4_z04_n240.flare".
inline std::string N(const std::string& name) { return std::string(kNode) + "." + name; }

// Can be nested for tables of two dimensions: Indexed(Indexed("m_memoriesNear", 3), 2) gives
// "m_memoriesNear[3][2]".
inline std::string Indexed(const std::string& base, uint32_t i) { return base + "[" + std::to_string(i) + "]"; }

// Memory i lies on a ring around the camera, a little above it.
inline float RingX(uint32_t i) { return std::cos(6.2831853f * static_cast<float>(i) / kMemories); }
// Memory 0 lies at (1, 0) and memory 21, half way round, at about (-1, 0). The index becomes a
// float before the division, so no whole-number division cuts the angle.
inline float RingY(uint32_t i) { return std::sin(6.2831853f * static_cast<float>(i) / kMemories); }

inline const char* const* ColourSounds()
{
    // The place in the array is the colour's number, with white at 0. The array is static, so the
    // returned pointer stays valid; its length is not passed on, and callers count to 7
    // themselves.
    static const char* const names[] = {"snd_white", "snd_red",   "snd_magenta", "snd_lortwell",
                                        "snd_blue",  "snd_green", "snd_yellow"};
    return names;
}

// The puzzle's init file: the neighbours of memory i are i - 1 and i + 1
// (0 where that is memory 0, which means none).
inline KeyTable PuzzleKeys()
{
    const auto text = [](const std::string& key, const std::string& value) { return InitKey{key, "string", value}; };
    // Values are kept as text, and std::to_string writes six decimals, so 0.3 becomes "0.300000".
    const auto f32 = [](const std::string& key, float value) { return InitKey{key, "f32", std::to_string(value)}; };
    // The rows stand in the order the puzzle reads them, which a test checks. The three particle
    // sources share one resource, so the clones' names cannot lean on the source to differ.
    KeyTable keys = {text("m_isDreamworldPuzzleFinish", std::string("global.") + kFinish),
                     text("m_isDreamworldPuzzleFirstTime", std::string("global.") + kFirstTime),
                     text("m_multiGeoMemories", N("multi_memories")),
                     text("m_psMemoryOrbitalSource", N("memory_orbital")),
                     text("m_psMemoryOrbitalSourceE", N("memory_orbital")),
                     text("m_psMemoryOrbitalSourceO", N("memory_orbital")),
                     text("m_interpolatorFadeInOutSource", N("memory_fade")),
                     f32("m_distanceMemoriesFar", 2.0f),
                     f32("m_distanceMemoriesNear", 1.0f),
                     {"m_memoriesFormationDuration", "u32", "1500"},
                     {"m_changeColorTime", "u32", "200"},
                     f32("m_memoriesDistToCamAtOskerline", 3.0f),
                     f32("m_memoriesDistOnSide", 2.0f)};
    // Keys are grouped by table and not by memory: all positions come first, then each handle
    // table in full. Merging these loops would change the reading order.
    for (uint32_t i = 0; i < kMemories; ++i) {
        const std::string base = "memories_position[" + std::to_string(i) + "]";
        keys.push_back(f32(base + "[0]", RingX(i)));
        keys.push_back(f32(base + "[1]", RingY(i)));
        keys.push_back(f32(base + "[2]", 0.3f));
    }
    for (uint32_t i = 0; i < kMemories; ++i)
        keys.push_back(text(Indexed("m_geoColorControllerResPtr", i), "NULL"));
    for (uint32_t i = 0; i < kMemories; ++i)
        keys.push_back(text(Indexed("m_pGCCPSSprite_MemoryOrbitalResPtr", i), "NULL"));
    for (uint32_t i = 0; i < kMemories; ++i)
        keys.push_back(text(Indexed("m_aiSplinePathMemoriesResPtr", i), N("path" + std::to_string(i))));
    for (uint32_t i = 0; i < kMemories; ++i)
        keys.push_back(text(Indexed("m_hotspotMemories", i), N("hover" + std::to_string(i))));
    for (uint32_t i = 0; i < kMemories; ++i)
        for (uint32_t j = 0; j < ai::w4_dreamworld_puzzle::kNeighbours; ++j) {
            // Slots past the first two keep 0, which means no neighbour. Memory 1 gets 0 and 2, so
            // only 2 counts; memory 41 gets 40 and, as 42 % 42 is 0, no second one. The modulo
            // also keeps the number inside the table.
            uint32_t near = 0;
            if (j == 0)
                near = i == 0 ? 0 : i - 1;
            else if (j == 1)
                near = (i + 1) % kMemories;
            keys.push_back({Indexed(Indexed("m_memoriesNear", i), j), "u32", std::to_string(near)});
        }
    for (uint32_t k = 0; k < 7; ++k)
        keys.push_back(text(std::string("m_cmd_") + ColourSounds()[k], N(ColourSounds()[k])));
    keys.push_back(text("m_cmd_snd_disco", N("snd_disco")));
    return keys;
}

// The voice lines' keys and their sounds' names ("global.sound.p01" ...).
inline std::vector<std::pair<std::string, std::string>> VoiceLines()
{
    // The numbers have gaps, with no p03 or p07, so loops go through this list instead of
    // counting. Its order is also that of the keys in the init file.
    return {{"m_sound_not_wat_you_expected_p01", "p01"},
            {"m_sound_why_you_are_here_p02", "p02"},
            {"m_sound_fragrance_offering_p04", "p04"},
            {"m_sound_light_darkness_p05", "p05"},
            {"m_sound_not_an_ancestor_p06", "p06"},
            {"m_sound_visited_by_creatures_p08", "p08"},
            {"m_sound_no_wisdom_shape_dream_p09", "p09"},
            {"m_sound_seek_distraction_p10", "p10"},
            {"m_sound_one_ancestor_arrival_p11", "p11"},
            {"m_sound_confused_p12", "p12"},
            {"m_sound_disturbed_p13", "p13"},
            {"m_sound_ancestors_approach_p14", "p14"},
            {"m_sound_shape_dream_p15", "p15"},
            {"m_sound_touch_amulet_without_solving_p16", "p16"},
            {"m_sound_return_into_dreamworld_p17", "p17"},
            {"m_sound_excited_p18", "p18"},
            {"m_sound_oskerline_end_p19", "p19"}};
}

// The travellers' keys after their prefix: each group's handles and ticks.
struct TravellerRows {
    // The handles are endings put after this prefix. An empty ending is the traveller itself, and
    // "HOTSPOT" is a marker for a key that does not use the prefix.
    std::string prefix;
    std::vector<std::string> handles;
    // Whole key names, not endings. The first is the wait before appearing and the second the wait
    // before disappearing, and DreamWorldKeys relies on both being there.
    std::vector<std::string> ticks;
};

inline std::vector<TravellerRows> Travellers()
{
    // The order of the groups sets both the reading order of the keys and the order in which the
    // travellers appear.
    return {{"m_traveller_qtips",
             {"", "_emit_dummy", "_emit_dummy2", "_ps01", "_ps01_renderer", "_ps02", "_ps02_renderer", "_ps03",
              "_ps03_renderer", "_interpolator"},
             {"m_tick_qtips_p05_to_appear", "m_tick_qtips_disappear"}},
            {"m_traveller_blue_geo",
             {"", "_emit_dummy", "_ps01", "_ps01_renderer", "_interpolator"},
             {"m_tick_blue_geo_appear", "m_tick_blue_geo_disappear"}},
            {"m_traveller_teleport",
             {"", "HOTSPOT", "_emit_dummy", "_ps01", "_ps01_renderer", "_interpolator"},
             {"m_tick_teleport_appear", "m_tick_teleport_disappear"}},
            {"m_traveller_explo_rect",
             {"", "_emit_dummy01", "_emit_dummy02", "_emit_dummy03", "_emit_dummy04", "_emit_dummy05", "_ps01",
              "_ps01_renderer", "_ps02", "_ps02_renderer", "_ps03", "_ps03_renderer", "_ps04", "_ps04_renderer",
              "_ps05", "_ps05_renderer", "_interpolator"},
             {"m_tick_explo_rect_appear", "m_tick_explo_rect_disappear"}},
            {"m_traveller_jaune_baveux",
             {"", "_appear_clip", "_loop_clip", "_emit_dummy", "_ps01", "_ps01_renderer", "_ps02", "_ps02_renderer",
              "_interpolator"},
             {"m_tick_jaune_baveux_appear", "m_tick_jaune_baveux_disappear"}}};
}

// The resource a traveller key names in the node: "qtips", "qtips_ps01",
// "qtips_ps01.renderer", "jaune_baveux_model.appear" ...
inline std::string TravellerResource(const TravellerRows& group, const std::string& suffix)
{
    // Cuts off the common start, so "m_traveller_qtips" gives "qtips". A prefix shorter than that
    // start would make substr throw.
    const std::string name = group.prefix.substr(std::string("m_traveller_").size());
    if (suffix == "HOTSPOT")
        return N("teleport_hotspot");
    // Clips belong to the model and not to the actor, so the name goes through "_model", which
    // DreamNode adds with clips of these names.
    if (suffix == "_appear_clip")
        return N(name + "_model.appear");
    if (suffix == "_loop_clip")
        return N(name + "_model.loop");
    const std::string renderer = "_renderer";
    // The length is compared first because the subtraction is unsigned and would wrap for a
    // shorter ending. "_ps01_renderer" of qtips then becomes "qtips_ps01.renderer", a part of the
    // particles resource.
    if (suffix.size() > renderer.size() && suffix.compare(suffix.size() - renderer.size(), renderer.size(),
                                                         renderer) == 0)
        return N(name + suffix.substr(0, suffix.size() - renderer.size()) + ".renderer");
    return N(name + suffix);
}

// The node's init file, in its order: every wait kTick, travellers
// appearing one tick apart and staying two.
inline KeyTable DreamWorldKeys()
{
    const auto text = [](const std::string& key, const std::string& value) { return InitKey{key, "string", value}; };
    const auto tick = [](const std::string& key, uint32_t value = kTick) {
        return InitKey{key, "u32", std::to_string(value)};
    };
    KeyTable keys = {text("m_isDreamworldPuzzleFinish", std::string("global.") + kFinish),
                     text("m_isDreamworldPuzzleFirstTime", std::string("global.") + kFirstTime),
                     text("m_isEnteringTheDreamWorld", std::string("global.") + kEntering),
                     text("m_lightGuide", N("light_guide")),
                     text("m_lightGuideMask", N("light_mask"))};
    // Dropping the leading "m_" gives the resource's name: "m_lightGuideSparks01" names
    // "lightGuideSparks01", which DreamNode adds.
    for (const char* sparks : {"m_lightGuideSparks01", "m_lightGuideSparks02", "m_lightGuideSparksOrbital01",
                               "m_lightGuideSparksOrbital02"})
        keys.push_back(text(sparks, N(std::string(sparks).substr(2))));
    keys.push_back(text("m_lightGuideOrbitalPosition01", N("orbit_position1")));
    keys.push_back(text("m_lightGuideOrbitalPosition02", N("orbit_position2")));
    keys.push_back(text("m_lightGuideInterpolator", N("guide_fade")));
    keys.push_back(text("m_aiSplinePathLightGuideResPtr", N("guide_path")));
    keys.push_back(text("m_aiDepthFlareScalingResPtr", N("depth")));
    keys.push_back(text("m_lightGuideVoice", "NULL"));
    keys.push_back(tick("m_timerLightGuideAppearanceTick"));
    keys.push_back(text("m_background", N("background")));
    keys.push_back(text("m_interpolatorBackgroundFade", N("background_fade")));
    // Counts the groups from 1, so qtips appears at 100, blue_geo at 200 and so on to jaune_baveux
    // at 500, each with 200 until it disappears.
    uint32_t order = 1;
    for (const TravellerRows& group : Travellers()) {
        for (const std::string& suffix : group.handles)
            keys.push_back(text(suffix == "HOTSPOT" ? "m_hotspot_teleport" : group.prefix + suffix,
                                TravellerResource(group, suffix)));
        // The counter must go up once per group, which is why it is stepped here and not in the
        // second row.
        keys.push_back(tick(group.ticks[0], kTick * order++));
        keys.push_back(tick(group.ticks[1], 2 * kTick));
    }
    keys.push_back(tick("m_timerFromStartFadeOutBGToIlvanneTick"));
    keys.push_back(text("m_dreamWorldPuzzleResPtr", kPuzzle));
    keys.push_back(text("m_memoriesAnimMac", N("memories")));
    keys.push_back(text("m_memoriesAnimClip", N("memories_model.play")));
    keys.push_back(text("m_memories02AnimMac", N("memories02")));
    keys.push_back(text("m_memories02AnimClip", N("memories02_model.play")));
    keys.push_back(text("m_interpolatorMemory01", N("memory01_fade")));
    keys.push_back(text("m_interpolatorMemory02", N("memory02_fade")));
    keys.push_back(text("m_commandBlockMemoryToWhite", N("memory_to_white")));
    // This button lies in the global context, and DreamGlobal does not add it.
    keys.push_back(text("m_amuletButton", "global.game_interface_bar.bar_frame.amulet_button"));
    for (const auto& [key, sound] : VoiceLines())
        keys.push_back(text(key, "global.sound." + sound));
    // Each name completes a "m_soundTick" key, again in reading order.
    for (const char* name : {"StartToP01", "P01ToP02", "P02ToP04", "P04ToP05", "P05ToP06", "P06ToP08", "P08ToP09",
                             "P09ToP10", "JauneBaveuxToP11", "FirstLookAtIlvanneToP12", "P12ToP13", "P13ToP14",
                             "P14ToP15", "StartAnim01ToP19"})
        keys.push_back(tick(std::string("m_soundTick") + name));
    return keys;
}

// The node's resources; `puzzleInit` and `nodeInit` the two objects' init
// files (an empty node init leaves the dream-world node and its resources
// out; without `nodeObject` the resources stay and the object is left out).
inline ContextTable DreamNode(const std::string& puzzleInit, const std::string& nodeInit, bool nodeObject = true)
{
    ContextTable node(kNode);
    // Three layers give each memory the three pixel effects that the colour strips scroll on.
    node.Add("memory", "shaded", {{"layers", "3"}})
        .Add("multi_memories", "multigeometry", {{"model", N("memory")}, {"copies", std::to_string(kMemories)}})
        .Add("memory_orbital", "particles", {{"orbital", "1"}})
        .Add("memory_fade", "fader", {{"duration", "100"}});
    for (uint32_t i = 0; i < kMemories; ++i)
        node.Add("path" + std::to_string(i), "ai", {{"class", "AiSplinePath"}})
            .Add("hover" + std::to_string(i), "geometry");
    for (uint32_t k = 0; k < 7; ++k)
        node.Add(ColourSounds()[k], "block");
    // No key in this header names snd_success or snd_oskerline. The puzzle test still expects
    // snd_success to run, so the name has to stay as it is.
    node.Add("snd_disco", "block").Add("snd_success", "block").Add("snd_oskerline", "block");
    node.Add("puzzle", "ai", {{"class", "w4_dreamworld_puzzle"}, {"init", puzzleInit}});
    // The puzzle needs only what has been added so far, so its tests stop here with a much smaller
    // node.
    if (nodeInit.empty())
        return node;
    node.Add("light_guide", "geometry").Add("light_mask", "geometry");
    for (const char* sparks : {"lightGuideSparks01", "lightGuideSparks02", "lightGuideSparksOrbital01",
                               "lightGuideSparksOrbital02"})
        node.Add(sparks, "particles");
    node.Add("orbit_position1", "node").Add("orbit_position2", "node");
    for (const char* fader : {"guide_fade", "background_fade", "memory01_fade", "memory02_fade"})
        node.Add(fader, "fader", {{"duration", "100"}});
    node.Add("flare", "flare");
    node.Add("guide_waypoint0", "node", {{"position", "0 0 5"}})
        .Add("guide_waypoint1", "node", {{"position", "1 0 5"}})
        .Add("guide_waypoint2", "node", {{"position", "2 0 5"}});
    // The path's three waypoints lie one unit apart along x at z 5. num_waypoint must match the
    // rows after it, and the names go in full because the init text is read without the node's
    // name.
    node.Add("guide_path", "ai",
             {{"class", "AiSplinePathLoadWaypoint"},
              {"init", "m_bGenerateSmoothPath(bool, false)\nm_speed(f32, 10)\nm_accel(f32, 0)\n"
                       "m_min_cylinder_ray(f32, 0)\nm_max_cylinder_ray(f32, 0)\nm_geometry(string, " +
                           N("light_guide") + ")\nnum_waypoint(u32, 3)\nwaypoint[0](string, " +
                           N("guide_waypoint0") + ")\nwaypoint[1](string, " + N("guide_waypoint1") +
                           ")\nwaypoint[2](string, " + N("guide_waypoint2") + ")\n"}});
    node.Add("depth", "ai",
             {{"class", "AiDepthFlareScaling"},
              {"init", "m_flare(string, " + N("flare") + ")\nm_geoTarget(string, " + N("light_guide") +
                           ")\nm_nearestDistance(f32, 1)\nm_farthestDistance(f32, 100)\n"
                           "m_minScaleFactor(f32, 0)\nm_maxScaleFactor(f32, 0.5)\n"}});
    node.Add("background", "geometry");
    // A clip is written as name, length and an optional loop mark; "loop:0.1:loop" is a clip
    // called loop that also repeats.
    node.Add("jaune_baveux_model", "model", {{"clips", "appear:0.1 loop:0.1:loop"}})
        .Add("blue_geo_model", "model", {{"clips", "idle:0.5:loop"}})
        .Add("memories_model", "model", {{"clips", "play:0.2"}})
        .Add("memories02_model", "model", {{"clips", "play:0.2"}})
        .Add("memories", "actor", {{"model", N("memories_model")}})
        .Add("memories02", "actor", {{"model", N("memories02_model")}});
    for (const TravellerRows& group : Travellers()) {
        const std::string name = group.prefix.substr(std::string("m_traveller_").size());
        // These two travellers are actors made from the models above, so that clips can play on
        // them; the other three are plain geometries.
        if (name == "jaune_baveux")
            node.Add(name, "actor", {{"model", N("jaune_baveux_model")}});
        else if (name == "blue_geo")
            node.Add(name, "actor", {{"model", N("blue_geo_model")}});
        else
            node.Add(name, "geometry");
        for (const std::string& suffix : group.handles) {
            // The ending decides the kind of resource. Endings that fit no branch need nothing
            // here: the empty one was added above, the clips come with the model, renderers with
            // their particles, and the hotspot is added after the loop.
            if (suffix.find("dummy") != std::string::npos)
                node.Add(name + suffix, "node", {{"position", "0 0 10"}});
            else if (suffix.find("_ps") == 0 && suffix.find("renderer") == std::string::npos)
                node.Add(name + suffix, "particles");
            else if (suffix == "_interpolator")
                node.Add(name + suffix, "fader", {{"duration", "100"}});
        }
    }
    node.Add("teleport_hotspot", "geometry").Add("memory_to_white", "block");
    // Leaving the object out keeps its resources in place, so a test can make one itself and feed
    // it init text.
    if (nodeObject)
        node.Add("dreamworld", "ai", {{"class", "w4_dreamworld"}, {"init", nodeInit}});
    return node;
}

// The shared variables (first visit or not, finished or not) and the voice
// lines.
inline ContextTable DreamGlobal(bool firstTime, bool finished)
{
    ContextTable global("global");
    // Values are given as text. The entering variable is true whatever the arguments are, so each
    // scene starts as an arrival in the dream world.
    global.Add(kFinish, "variable", {{"type", "bool"}, {"value", finished ? "true" : "false"}})
        .Add(kFirstTime, "variable", {{"type", "bool"}, {"value", firstTime ? "true" : "false"}})
        .Add(kEntering, "variable", {{"type", "bool"}, {"value", "true"}});
    for (const auto& [key, sound] : VoiceLines())
        global.Add("sound." + sound, "sound", {{"length", std::to_string(kVoiceLength)}});
    return global;
}

// Writes down which voice lines start, in order ("p01" ...).
class VoiceLog : public ai::Ai {
public:
    // Connect once the sounds are in the global context and before the lines of interest start, as
    // a line already playing is not written down.
    void Watch()
    {
        for (const auto& [key, sound] : VoiceLines()) {
            ai::ResPtr handle(("global.sound." + sound).c_str());
            Connect(ai::SoundGetSignalPlay(handle), this, &VoiceLog::OnPlay);
        }
    }
    void OnPlay(tavik::Resource* sound) { m_played.push_back(sound->GetName()); }

    std::vector<std::string> m_played;
};

} // namespace ai_bench::dream_scene
