/*
 * Builds the contexts and the init keys that put the instrument on a bench. The key table and the
 * node's entries take their names from the same small helpers, so a key and the entry it points to
 * change together. A caller describes the global context, turns the key table into init text,
 * passes that text to the node's context and then enters the node. Nothing here keeps state: each
 * call returns a fresh value that a test can alter first.
 */
#pragma once

// Zone 6's tuning instrument on the bench: three wheels whose videos hold
// 17 key frames "k0" to "k16" at frames 1, 6, ..., 81 (the rail's last
// notch, k8, at 41), two strings on wheels 0 and 1 and one on wheel 2, the
// handles, the elevator button and the ride's panel. Its tests, fuzz
// program and benchmark share them.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <cstdint>
#include <string>

namespace ai_bench::tuning {

constexpr const char* kNode = "w3_z06_n080";
constexpr const char* kAway = "w3_z06_n070";
// Must stay the full name of the "state.vantrel.tuned" entry that InstrumentGlobal adds, as Notch
// must for the "state.tuning.notch" entries.
constexpr const char* kTuned = "global.state.vantrel.tuned";
constexpr uint32_t kWheels = 3;
// Leaves room after the last key frame, k16 at frame 81.
constexpr uint32_t kVideoFrames = 90;

inline std::string At(const std::string& name) { return std::string(kNode) + "." + name; }
// Nests for keys with several indices: Indexed(Indexed("m_corde_panel", 1), 0) gives
// "m_corde_panel[1][0]".
inline std::string Indexed(const std::string& key, uint32_t i) { return key + "[" + std::to_string(i) + "]"; }
inline std::string Notch(uint32_t wheel) { return "global.state.tuning.notch" + std::to_string(wheel); }
inline std::string Wheel(const std::string& name, uint32_t i) { return At(name + std::to_string(i)); }
inline std::string String(uint32_t i, uint32_t k) { return At("corde" + std::to_string(i) + "_" + std::to_string(k)); }
inline std::string StringVideo(uint32_t i, uint32_t k)
{
    return At("corde_video" + std::to_string(i) + "_" + std::to_string(k));
}
// Key frame n's frame; the last notch the rail turns to stands at 41 unless
// a test moves it.
inline uint32_t KeyFrame(uint32_t n) { return 1 + 5 * n; }
// Where the node puts a wheel's rail for notch n, and the rail position
// that shows key frame n (the rail covers frames 1 to key frame 8).
inline float NotchPosition(uint32_t n) { return static_cast<float>(KeyFrame(n)) / static_cast<float>(KeyFrame(8)); }
inline float FramePosition(uint32_t n)
{
    // Frame 1 is position 0, so both sides drop one: key frame 1 is (6 - 1) / (41 - 1) = 0.125,
    // while NotchPosition(1) is 6 / 41, about 0.146. The two agree only at notch 8, where both are
    // 1. Past 8 the result exceeds 1 and is no rail position.
    return static_cast<float>(KeyFrame(n) - 1) / static_cast<float>(KeyFrame(8) - 1);
}
inline std::string KeyFrames(uint32_t lastRailFrame = KeyFrame(8))
{
    // Gives "k0:1 k1:6" and so on to "k16:81", with a space before every entry but the first. The
    // argument replaces k8 alone, so 0 yields "k8:0" and leaves its neighbours in place.
    std::string keys;
    for (uint32_t n = 0; n < 17; ++n)
        keys += (n ? " k" : "k") + std::to_string(n) + ":" + std::to_string(n == 8 ? lastRailFrame : KeyFrame(n));
    return keys;
}

// Each value is the wanted notch plus 1: the default 3, 1, 9 is met by notches 2, 0, 8. A 0
// matches no notch, so it makes the combination unreachable.
struct Combo {
    uint8_t wheel[kWheels] = {3, 1, 9};
};

// The order of the rows matters, since a test compares them with the order in which the node reads
// its keys. That is why the loops finish one key for all wheels before they start the next.
inline KeyTable InstrumentKeys(const Combo& combo = {})
{
    KeyTable keys = {{"m_isInstrumentTuned_variable", "string", kTuned}};
    // std::to_string takes the uint8_t as an int, so 3 is written as the digit "3" and not as a
    // character code.
    for (uint32_t i = 0; i < kWheels; ++i)
        keys.push_back({Indexed("m_goodCombo", i), "u8", std::to_string(combo.wheel[i])});
    for (uint32_t i = 0; i < kWheels; ++i)
        keys.push_back({Indexed("m_rouletteState_variable", i), "string", Notch(i)});
    auto each = [&keys](const std::string& key, const std::string& name) {
        for (uint32_t i = 0; i < kWheels; ++i)
            keys.push_back({Indexed(key, i), "string", Wheel(name, i)});
    };
    // Adds 51 rows a key, the 17 key frames of wheel 0 first: "m_roulette_panel_video_kf[0][13]"
    // names "w3_z06_n080.roulette_video0.k13".
    auto frames = [&keys](const std::string& key, const std::string& name) {
        for (uint32_t i = 0; i < kWheels; ++i)
            for (uint32_t n = 0; n < 17; ++n)
                keys.push_back({Indexed(Indexed(key, i), n), "string", Wheel(name, i) + ".k" + std::to_string(n)});
    };
    each("m_rouletteHotspot", "hotspot");
    each("m_rouletteRail", "rail");
    each("m_manette_panel", "manette");
    each("m_manette_panel_video", "manette_video");
    each("m_roulette_panel", "roulette");
    each("m_roulette_panel_video", "roulette_video");
    frames("m_roulette_panel_video_kf", "roulette_video");
    // The underscore belongs to the name, since Wheel appends the bare number: "part2_0" is the
    // panel and "part2_video0" its video.
    each("m_roulette_panel_part2", "part2_");
    each("m_roulette_panel_video_part2", "part2_video");
    frames("m_roulette_panel_video_kf_part2", "part2_video");
    // Wheel 2's second string is named here and in the loops below although InstrumentNode does
    // not place it, so the node meets names with no entry behind them.
    for (uint32_t i = 0; i < kWheels; ++i)
        for (uint32_t k = 0; k < 2; ++k)
            keys.push_back({Indexed(Indexed("m_corde_panel", i), k), "string", String(i, k)});
    for (uint32_t i = 0; i < kWheels; ++i)
        for (uint32_t k = 0; k < 2; ++k)
            keys.push_back({Indexed(Indexed("m_corde_panel_video", i), k), "string", StringVideo(i, k)});
    for (uint32_t i = 0; i < kWheels; ++i)
        for (uint32_t k = 0; k < 2; ++k)
            for (uint32_t n = 0; n < 17; ++n)
                keys.push_back({Indexed(Indexed(Indexed("m_corde_panel_video_kf", i), k), n), "string",
                                StringVideo(i, k) + ".k" + std::to_string(n)});
    keys.insert(keys.end(), {{"m_reverseMultiplier", "f32", "0.001"},
                             {"m_bouton_ascenseur_panel", "string", At("button")},
                             {"m_bouton_ascenseur_panel_state", "string", At("button_video")},
                             {"m_ascenseur_panel", "string", At("ride")},
                             {"m_ascenseur_panel_video", "string", At("ride_video")},
                             {"m_MinPitch", "f32", "-5"},
                             {"m_MaxPitch", "f32", "5"},
                             {"m_MinYaw", "f32", "20"},
                             {"m_MaxYaw", "f32", "40"}});
    return keys;
}

// Without the tuned flag where the vantrel room's globals already hold it.
inline ContextTable InstrumentGlobal(bool withTunedFlag = true)
{
    ContextTable global("global");
    if (withTunedFlag)
        global.Add("state.vantrel.tuned", "variable", {{"type", "bool"}});
    for (uint32_t i = 0; i < kWheels; ++i)
        global.Add("state.tuning.notch" + std::to_string(i), "variable", {{"type", "u8"}});
    // The interpolator goes with the flag: passing false leaves out both, and the caller's own
    // globals have to supply them. The notches are added either way.
    if (withTunedFlag)
        global.Add("transition_interpolator", "interpolator", {{"duration", "50"}});
    return global;
}

// Wheel 2 has no second string. Without an init file the node holds no
// logic entry.
inline ContextTable InstrumentNode(const std::string& init, uint32_t lastRailFrame = KeyFrame(8))
{
    // The moved key frame goes to the wheel videos, their second parts and the strings alike, so
    // k8 stands at the same frame in all of them.
    ContextTable node(kNode);
    const std::string frames = std::to_string(kVideoFrames);
    for (uint32_t i = 0; i < kWheels; ++i) {
        const std::string w = std::to_string(i);
        node.Add("hotspot" + w, "geometry")
            .Add("rail" + w, "rail")
            .Add("manette" + w, "panel", {{"states", "still:2"}})
            .Add("manette_video" + w, "video", {{"frames", "12"}})
            .Add("roulette" + w, "panel", {{"states", "still:2"}})
            .Add("roulette_video" + w, "video", {{"frames", frames}, {"keyframes", KeyFrames(lastRailFrame)}})
            .Add("part2_" + w, "panel", {{"states", "still:2"}})
            .Add("part2_video" + w, "video", {{"frames", frames}, {"keyframes", KeyFrames(lastRailFrame)}});
        for (uint32_t k = 0; k < (i == 2 ? 1u : 2u); ++k)
            node.Add("corde" + w + "_" + std::to_string(k), "panel", {{"states", "still:2"}})
                .Add("corde_video" + w + "_" + std::to_string(k), "video",
                     {{"frames", frames}, {"keyframes", KeyFrames(lastRailFrame)}});
    }
    node.Add("button", "panel", {{"states", "still:2"}})
        .Add("button_video", "video", {{"frames", "8"}})
        .Add("ride", "panel", {{"states", "still:2"}})
        .Add("ride_video", "video", {{"frames", "20"}});
    // Tests find the logic under "instrument", so At("instrument") is valid only when init text
    // was given.
    if (!init.empty())
        node.Add("instrument", "ai", {{"class", "w3_z06_n080"}, {"init", init}});
    return node;
}

} // namespace ai_bench::tuning
