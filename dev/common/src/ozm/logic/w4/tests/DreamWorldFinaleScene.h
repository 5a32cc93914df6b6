/*
 * Builds the data a finale test runs on and records which sounds it starts. FinaleKeys lists the
 * init keys in reading order and FinaleResources creates what they name; the two agree only by
 * spelling, so a rename must be made in both. A test calls DescribeAround, describes FinaleNode
 * with the init text made from the keys, enters a neighbouring node, calls SoundLog::Watch and
 * only then enters the finale, so that the first sound is heard too.
 */
#pragma once

// The dream world's final sequence on the bench: its node (w4_z06_n260,
// whose sound blocks the sequence starts) with every resource its init file
// names, the light guide's spline path and depth-flare scaling as logic
// objects of the node, chain sounds of a length in the global context, and
// the three nodes it is entered from.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_dreamworld_final_part_a.h>

#include <ozm_aisdk/Sound.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ai_bench::finale_scene {

constexpr const char* kNode = "w4_z06_n260";
constexpr const char* kLogic = "w4_z06_n260.finale";
// This name and the next are relative to the global context: AroundGlobal adds them as they stand,
// while a lookup from outside puts "global." in front, as FinaleKeys does for the state variable.
constexpr const char* kState = "state.final_puzzle.final_puzzle_state";
constexpr const char* kEntering = "state.dream_world_puzzle.isEnteringTheDreamWorld";
// Every wait of the init file, and every chain sound's length.
constexpr uint32_t kTick = 100;
// Half of kTick, and the same for all 21 chain sounds.
constexpr uint32_t kSoundLength = 50;

// Full name of a resource in the finale's node: "flash" becomes "w4_z06_n260.flash".
// FinaleResources adds resources by the short name; init values and handles need this long one.
inline std::string N(const std::string& name) { return std::string(kNode) + "." + name; }

// Appends the number with at least two digits: Two("a", 3) gives "a03" and Two("a", 14) gives
// "a14". Keys, resources and sounds all take their numbers from here, which keeps their spelling
// equal.
inline std::string Two(const char* base, int number)
{
    char text[8];
    std::snprintf(text, sizeof(text), "%02d", number);
    return std::string(base) + text;
}

// The chain sounds' names in the global context, in the init file's order:
// "a01" to "a14", "b01" to "b03", "c01" to "c04".
inline std::vector<std::string> ChainSounds()
{
    // This is number order, not playing order: chain A plays a05 before a04. A test of the playing
    // order needs its own list.
    std::vector<std::string> names;
    for (int i = 1; i <= 14; ++i)
        names.push_back(Two("a", i));
    for (int i = 1; i <= 3; ++i)
        names.push_back(Two("b", i));
    for (int i = 1; i <= 4; ++i)
        names.push_back(Two("c", i));
    return names;
}

// The table serves twice: its text is the init file the logic reads, and it is the expected list
// against which the logged reads are compared. The place of each key therefore matters, and a key
// added, moved or dropped here has to match the way the logic reads its file.
inline KeyTable FinaleKeys()
{
    // The type names go into the init text, so a string key and a u32 key are made by separate
    // helpers. Each wait made by `tick` has the value "100".
    const auto text = [](const std::string& key, const std::string& value) {
        return InitKey{key, "string", value};
    };
    const auto tick = [](const std::string& key) { return InitKey{key, "u32", std::to_string(kTick)}; };
    KeyTable keys = {text("m_final_puzzle_state_variable", std::string("global.") + kState),
                     text("m_lightGuide", N("light_guide")),
                     text("m_lightGuideMask", N("light_mask"))};
    // substr(2) cuts the "m_" off the key to get the resource: "m_lightGuideSparks01" names
    // "w4_z06_n260.lightGuideSparks01".
    for (const char* sparks : {"m_lightGuideSparks01", "m_lightGuideSparks02", "m_lightGuideSparksOrbital01",
                               "m_lightGuideSparksOrbital02"})
        keys.push_back(text(sparks, N(std::string(sparks).substr(2))));
    // A second loop over the same four names, because the renderer keys come after all four spark
    // keys. One loop for both would interleave them and change the order of the file.
    for (const char* sparks : {"m_lightGuideSparks01", "m_lightGuideSparks02", "m_lightGuideSparksOrbital01",
                               "m_lightGuideSparksOrbital02"})
        keys.push_back(text(std::string(sparks) + "Renderer", N(std::string(sparks).substr(2) + ".renderer")));
    keys.push_back(text("m_lightGuideOrbitalPosition01", N("orbit_position1")));
    keys.push_back(text("m_lightGuideOrbitalPosition02", N("orbit_position2")));
    keys.push_back(text("m_lightGuideInterpolator", N("guide_fade")));
    keys.push_back(text("m_lightGuideSparkInterpolator", N("spark_fade")));
    keys.push_back(tick("m_timerLightGuideAppearanceTick"));
    keys.push_back(text("m_aiSplinePathLightGuideResPtr", N("path")));
    keys.push_back(text("m_aiDepthFlareScalingResPtr", N("depth")));
    keys.push_back(text("m_ilvanne_anim", N("ilvanne")));
    keys.push_back(text("m_ilvanne_clip_die", N("ilvanne_model.die")));
    keys.push_back(text("m_ilvanne_core", N("ilvanne_core")));
    keys.push_back({"m_ilvanne_pitch", "f32", "5"});
    keys.push_back({"m_ilvanne_yaw", "f32", "40"});
    keys.push_back(tick("m_timerTickCorvathDieToIlvanneDie"));
    keys.push_back(text("m_corvath_anim", N("corvath")));
    keys.push_back(text("m_corvath_body", N("corvath_body")));
    keys.push_back(text("m_corvath_ilvanne_core", N("corvath_core")));
    // The test that enters from node 310 expects the camera at exactly this pitch and the yaw
    // below, -3 and 90, so a change here has to be made there as well.
    keys.push_back({"m_pitch_corvath", "f32", "-3"});
    keys.push_back({"m_yaw_corvath", "f32", "90"});
    keys.push_back({"m_little_joy_ride_pitch", "f32", "10"});
    keys.push_back({"m_little_joy_ride_yaw", "f32", "60"});
    keys.push_back({"m_pitch_corvath_mouth", "f32", "-8"});
    keys.push_back({"m_yaw_corvath_mouth", "f32", "95"});
    // The clip's name is used for the key and for the clip within the model: "die" gives
    // "m_corvath_clip_die" with the value "w4_z06_n260.corvath_model.die". Each has to appear in
    // the "clips" text of corvath_model in FinaleResources.
    for (const char* clip : {"appear", "loiter", "comeclose", "goback", "die"})
        keys.push_back(text(std::string("m_corvath_clip_") + clip, N(std::string("corvath_model.") + clip)));
    keys.push_back(text("m_corvathInterpolator", N("corvath_fade")));
    for (int i = 1; i <= 5; ++i)
        keys.push_back(text(Two("m_corvath_tenticle", i), N(Two("tentacle", i))));
    keys.push_back(text("m_command_block_corvath_explosion", N("explosion")));
    keys.push_back(text("m_background", N("background")));
    keys.push_back(text("m_interpolatorBackgroundFade", N("background_fade")));
    keys.push_back(tick("m_timerDreamWorldFadeInTick"));
    keys.push_back(text("m_whiteFlashOverlay", N("flash")));
    keys.push_back(text("m_whiteFlashFadeInterpolator", N("flash_fade")));
    keys.push_back(tick("m_timerTickCorvathComeCloseToWhiteFlash"));
    keys.push_back(text("m_blackHoleGood", N("good_hole")));
    keys.push_back(text("m_blackHoleGood_clip", N("good_hole_model.open")));
    keys.push_back({"m_blackHoleGood_pitch", "f32", "20"});
    keys.push_back({"m_blackHoleGood_yaw", "f32", "180"});
    keys.push_back(text("m_blackHoleBad", N("bad_hole")));
    keys.push_back(text("m_blackHoleGoodInterpolator", N("good_hole_fade")));
    keys.push_back(text("m_blackHoleBadInterpolator", N("bad_hole_fade")));
    keys.push_back(tick("m_timerTickBlackHoleBadFadeOut"));
    for (int i = 1; i <= 5; ++i)
        keys.push_back(text(Two("m_swoosh", i), N(Two("swoosh", i))));
    keys.push_back(text("m_swooshInterpolatorFade", N("swoosh_fade")));
    keys.push_back(tick("m_timerTickBeforeSwooshFadeOut"));
    for (int i = 1; i <= 14; ++i)
        keys.push_back(text(Two("m_sound_p", i), "global.sound." + Two("a", i)));
    // These names tell the playing order, which the numbered sound keys above do not: P03ToP05,
    // P05ToP04 and P04ToP06 mean a03, a05, a04, a06. Fifteen names stand for fourteen sounds,
    // since P04ToShowCorvath is not the wait before a sound.
    for (const char* name : {"StartNodeToP01", "P01ToP02", "P02ToP03", "P03ToP05", "P05ToP04", "P04ToShowCorvath",
                             "P04ToP06", "P06ToP07", "P07ToP08", "P08ToP09", "P09ToP10", "P10ToP11", "P11ToP12",
                             "P12ToP13", "P13ToP14"})
        keys.push_back(tick(std::string("m_timerTick") + name));
    for (int i = 1; i <= 3; ++i)
        keys.push_back(text(Two("m_sound_partB_p", i), "global.sound." + Two("b", i)));
    for (const char* name : {"StartNodeToPartBP01", "PartBP01ToP02", "PartBP02ToP03"})
        keys.push_back(tick(std::string("m_timerTick") + name));
    for (int i = 1; i <= 4; ++i)
        keys.push_back(text(Two("m_sound_partC_p", i), "global.sound." + Two("c", i)));
    // Five waits for four sounds: the first runs from the start of part C to Corvath's death, so
    // the wait before c01 is PartCCorvathDieToP01.
    for (const char* name : {"PartCStartToCorvathDie", "PartCCorvathDieToP01", "PartCP01ToP02", "PartCP02ToP03",
                             "PartCP03ToP04"})
        keys.push_back(tick(std::string("m_timerTick") + name));
    return keys;
}

// The command blocks the sequence starts by name, in its node.
inline std::vector<std::string> SoundBlocks()
{
    // No init key carries these names, so they have to match the logic's own spelling letter for
    // letter, "disapear" included. FinaleResources makes a block of each, and the tests look for
    // their starts in the journal as "block " and the name.
    return {"snd_corvath_come_close_and_go_back", "snd_corvath_stop", "snd_corvath_start",
            "snd_little_joyride_start", "snd_little_joyride_end", "snd_corvath_arm_disapear",
            "snd_vortex_start", "snd_black_hole_good_come_close"};
}

// The node's resources. Corvath's clips are shorter than the waits, so
// that each finishes before the next is applied.
inline ContextTable FinaleResources()
{
    ContextTable node(kNode);
    node.Add("light_guide", "geometry").Add("light_mask", "geometry");
    for (const char* sparks : {"lightGuideSparks01", "lightGuideSparks02", "lightGuideSparksOrbital01",
                               "lightGuideSparksOrbital02"})
        node.Add(sparks, "particles", {{"orbital", "2"}});
    node.Add("orbit_position1", "geometry").Add("orbit_position2", "geometry");
    // One fader for each key that names an interpolator, all of the same duration.
    // MissingResources... points its key at another name instead of removing a fader here.
    for (const char* fader : {"guide_fade", "spark_fade", "corvath_fade", "background_fade", "flash_fade",
                              "good_hole_fade", "bad_hole_fade", "swoosh_fade"})
        node.Add(fader, "fader", {{"duration", "200"}});
    // The waypoints stand at x = 0, 1 and 2 with equal y and z, so each curve is one unit long; at
    // the path's speed of 10 that takes 0.1 s. The tests read the guide's progress from its x: 1
    // is the end of the first curve.
    for (int i = 0; i < 3; ++i)
        node.Add("waypoint" + std::to_string(i), "node", {{"position", std::to_string(i) + " 0 10"}});
    node.Add("flare", "flare");
    node.Add("ilvanne_model", "model", {{"clips", "die:0.2"}})
        .Add("ilvanne", "actor", {{"model", N("ilvanne_model")}})
        .Add("ilvanne_core", "particles");
    node.Add("corvath_model", "model",
             {{"clips", "appear:0.05 loiter:0.1:loop comeclose:0.05 goback:0.05 die:0.05"}})
        .Add("corvath", "actor", {{"model", N("corvath_model")}})
        .Add("corvath_body", "geometry")
        .Add("corvath_core", "particles", {{"orbital", "2"}});
    for (int i = 1; i <= 5; ++i)
        node.Add(Two("tentacle", i), "effect").Add(Two("swoosh", i), "geometry");
    node.Add("explosion", "block");
    for (const std::string& block : SoundBlocks())
        node.Add(block, "block");
    node.Add("background", "geometry").Add("flash", "geometry");
    node.Add("good_hole_model", "model", {{"clips", "open:0.2"}})
        .Add("good_hole", "actor", {{"model", N("good_hole_model")}})
        .Add("bad_hole", "geometry");
    // The light guide runs two curves, 0.1 s each.
    node.Add("path", "ai",
             {{"class", "AiSplinePathLoadWaypoint"},
              {"init", "m_bGenerateSmoothPath(bool, false)\nm_speed(f32, 10)\nm_accel(f32, 0)\n"
                       "m_min_cylinder_ray(f32, 0)\nm_max_cylinder_ray(f32, 0)\nm_geometry(string, " +
                           N("light_guide") +
                           ")\nnum_waypoint(u32, 3)\nwaypoint[0](string, " + N("waypoint0") +
                           ")\nwaypoint[1](string, " + N("waypoint1") + ")\nwaypoint[2](string, " + N("waypoint2") +
                           ")\n"}});
    // The scaling's target is the geometry that the path above moves, so the flare is scaled by
    // the guide's own distance as it travels.
    node.Add("depth", "ai",
             {{"class", "AiDepthFlareScaling"},
              {"init", "m_flare(string, " + N("flare") + ")\nm_geoTarget(string, " + N("light_guide") +
                           ")\nm_nearestDistance(f32, 1)\nm_farthestDistance(f32, 100)\n"
                           "m_minScaleFactor(f32, 0)\nm_maxScaleFactor(f32, 0.5)\n"}});
    return node;
}

// The node with the finale, `init` its init file.
inline ContextTable FinaleNode(const std::string& init)
{
    // The resources do not depend on `init`. A test can override a key with a name that is not in
    // the node and so get a missing resource without a second resource table.
    ContextTable node = FinaleResources();
    node.Add("finale", "ai", {{"class", "w4_dreamworld_final_part_a"}, {"init", init}});
    return node;
}

// The global context's sounds and variables and the nodes around.
inline ContextTable AroundGlobal(uint32_t state)
{
    ContextTable global("global");
    // Variable values are given as text. The entering flag starts as true, so that a test which
    // later finds it false knows the sequence has cleared it.
    global.Add(kState, "variable", {{"type", "u32"}, {"value", std::to_string(state)}})
        .Add(kEntering, "variable", {{"type", "bool"}, {"value", "true"}});
    // The "sound." prefix is part of the name: "a01" is added as "sound.a01" and reached as
    // "global.sound.a01", the value FinaleKeys gives for it.
    for (const std::string& sound : ChainSounds())
        global.Add("sound." + sound, "sound", {{"length", std::to_string(kSoundLength)}});
    return global;
}

// The global context and the nodes around the finale: the standard global
// context, the final puzzle's state, the dream-world flag, the chain sounds
// and the nodes 310, 320 and 330 (empty).
inline void DescribeAround(Bench& bench, uint32_t state)
{
    // The finale's own node is left to the caller, who describes it afterwards with the init text
    // of the test.
    ai::InitAi_w4();
    bench.Describe(AroundGlobal(state));
    for (const char* node : {"w4_z06_n310", "w4_z06_n320", "w4_z06_n330"})
        bench.Describe(ContextTable(node));
}

// Writes down which chain sounds start, in order.
class SoundLog : public ai::Ai {
public:
    // Has to run after the global context is described, since it looks the sounds up by name, and
    // before the finale is entered, or an early start would go unrecorded.
    void Watch()
    {
        for (const std::string& sound : ChainSounds()) {
            ai::ResPtr handle(("global.sound." + sound).c_str());
            Connect(ai::SoundGetSignalPlay(handle), this, &SoundLog::OnPlay);
        }
    }
    // Stores the sound's own name, "a01", not the "global.sound.a01" the handle was made from;
    // expected lists are written in the short form.
    void OnPlay(tavik::Resource* sound) { m_played.push_back(sound->GetName()); }

    std::vector<std::string> m_played;
};

} // namespace ai_bench::finale_scene
