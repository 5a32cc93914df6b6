#pragma once

// The resources and init files of zone 3's nodes on the bench: the
// instrument of node 071, the herd, the plants of node 050 and the plan of
// node 070. The tests of each class and the zone's play-through share them.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_ai_w2/w2_instrument_music.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_tavik_test/FunctionSlot.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ai_bench::zone3 {

constexpr const char* kComm1 = "global.state.comm1_puzzle.";
constexpr const char* kWheelNames[] = {"posWheel1", "posWheel2", "posWheel3"};
constexpr const char* kCaptions[] = {"left", "center", "right"};
// The longest frame the engine counts: a longer step counts as this.
constexpr uint32_t kLongestStep = 100;
// Frames of each wheel's video.
constexpr uint32_t kWheelFrames = 21;

inline std::string In(const std::string& node, const std::string& name) { return node + "." + name; }
inline std::string Indexed(const std::string& key, uint32_t i) { return key + "[" + std::to_string(i) + "]"; }

// Probes by dotted path.
inline bool Enabled(const std::string& geometry)
{
    ai::ResPtr handle(geometry.c_str());
    return ai::GeometryIsEnable(handle);
}
inline uint32_t VideoFrame(const std::string& video) { return ai::VideoGetCurrentFrame(ai::ResPtr(video.c_str())); }
inline bool VideoPlaying(const std::string& video) { return ai::VideoIsPlaying(ai::ResPtr(video.c_str())); }

// --- The instrument --------------------------------------------------------------------

// The seven solutions of the instrument: 0 is two short notes of wheels 1
// and 2, 1 (the warning) the three long notes in order.
inline const uint16_t kSolutions[7][3] = {{10, 20, 0},  {11, 21, 31}, {30, 30, 0}, {21, 11, 0},
                                          {30, 31, 10}, {31, 31, 31}, {20, 10, 30}};

inline KeyTable InstrumentKeys(const std::string& node)
{
    KeyTable keys;
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_posWheel", i), "f32", "0.5"});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_rail", i), "string", In(node, "wheel_rail" + std::to_string(i))});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_hotspotRail", i), "string", In(node, "wheel_hs" + std::to_string(i))});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_soundWheel", i), "string", "shared.sound.string" + std::to_string(i)});
    for (uint32_t r = 0; r < 7; ++r)
        for (uint32_t c = 0; c < 3; ++c)
            keys.push_back({Indexed(Indexed("m_resultatOmni", r), c), "u32", std::to_string(kSolutions[r][c])});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_posWheelName", i), "string", std::string(kComm1) + kWheelNames[i]});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_panelWheel", i), "string", In(node, "wheel" + std::to_string(i))});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_videoWheel", i), "string", In(node, "wheel" + std::to_string(i) + ".states.turn")});
    keys.push_back({"m_shortNoteMin", "u32", "400"});
    keys.push_back({"m_shortNoteMax", "u32", "600"});
    keys.push_back({"m_longNoteMin", "u32", "900"});
    keys.push_back({"m_longNoteMax", "u32", "1100"});
    keys.push_back({"m_deplacementTolerence", "f32", "0.05"});
    keys.push_back({"m_timeCursorStop", "u32", "100"});
    keys.push_back({"m_timeBeforeReset", "u32", "3000"});
    keys.push_back({"m_isDebug", "bool", "false"});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_widgetText", i), "string", In(node, std::string("captions.") + kCaptions[i])});
    return keys;
}

// The wheels' position variables and sounds.
inline void DescribeInstrumentShared(Bench& bench)
{
    // The wheels' sounds last long enough to be counted.
    snd_test::RecordingEngine::Get().eventHandle = 0x5000;
    snd_test::RecordingEngine::Get().eventLength = 600.0f;
    ContextTable global("global");
    for (const char* name : kWheelNames)
        global.Add(std::string("state.comm1_puzzle.") + name, "variable", {{"type", "f32"}});
    bench.Describe(global);
    ContextTable shared("shared");
    for (uint32_t i = 0; i < 3; ++i)
        shared.Add("sound.string" + std::to_string(i), "sound");
    bench.Describe(shared);
}

// The instrument's wheels, rails, hotspots and captions.
inline void AddInstrumentResources(ContextTable& table, uint32_t frames = kWheelFrames)
{
    std::string captions;
    for (uint32_t i = 0; i < 3; ++i)
        captions += std::string("{") + kCaptions[i] + ":widget2d position(vector2, 0." + std::to_string(i + 1) +
                    ", 0.1) width(f32, 0.1) height(f32, 0.1)}\n";
    for (uint32_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        table.Add("wheel_rail" + n, "rail")
            .Add("wheel_hs" + n, "geometry", {{"distance", std::to_string(40 + i)}})
            .Add("wheel" + n, "panel", {{"states", "turn:" + std::to_string(frames)}});
    }
    table.Add("captions", "widgets", {{"file", captions}});
}

// The instrument in its node, its logic resource named as the herd of node
// 071 looks it up.
inline void AddInstrument(ContextTable& table, const std::string& init, uint32_t frames = kWheelFrames)
{
    AddInstrumentResources(table, frames);
    table.Add("w2_instrument_music", "ai", {{"class", "w2_instrument_music"}, {"init", init}});
}

// The tunes the instrument emits, in order.
class TuneLog {
public:
    explicit TuneLog(ai::w2_instrument_music& instrument)
        : m_Slot([this](uint8_t tune) { m_Tunes.push_back(tune); })
    {
        instrument.m_tuneSignal.Connect(m_Slot);
    }
    const std::vector<uint8_t>& Tunes() const { return m_Tunes; }

private:
    std::vector<uint8_t> m_Tunes;
    tavik_test::FunctionSlot<uint8_t> m_Slot;
};

// The player's hand on the instrument's wheels: grabs through the wheel's
// hotspot, turns it frame by frame and lets it go.
class Wheels {
public:
    explicit Wheels(Bench& bench, std::string node) : m_Bench(bench), m_Node(std::move(node)) {}

    ai::ResPtr Rail(uint32_t wheel) const { return ai::ResPtr(In(m_Node, "wheel_rail" + std::to_string(wheel)).c_str()); }
    void Grab(uint32_t wheel) const { Bench::ClickDirect(In(m_Node, "wheel_hs" + std::to_string(wheel))); }
    // The control point moves well past the tolerance, back and forth.
    void Move(uint32_t wheel) const
    {
        const ai::ResPtr rail = Rail(wheel);
        ai::CursorRailSetControlPointPosition(rail, ai::CursorRailGetControlPointPosition(rail) < 0.5f ? 0.8f : 0.2f);
    }
    // Frames of `ms` each, the wheel turning in every one.
    void Turn(uint32_t wheel, uint32_t frames, uint32_t ms) const
    {
        for (uint32_t f = 0; f < frames; ++f) {
            Move(wheel);
            m_Bench.Step(ms);
        }
    }
    // The wheel turning for `ms` in all, in frames of at most the engine's
    // longest step.
    void TurnFor(uint32_t wheel, uint32_t ms) const
    {
        for (; ms > 0; ms -= std::min(ms, kLongestStep))
            Turn(wheel, 1, std::min(ms, kLongestStep));
    }
    void Release(uint32_t wheel) const { ai::CursorRailRelease(Rail(wheel)); }
    // A hold whose note lasts exactly `length` ms: a first turning frame
    // opens a note whatever the last one left, a second grab starts its
    // count, one turning frame of that length, the release ends it.
    void PlayNote(uint32_t wheel, uint32_t length) const
    {
        Grab(wheel);
        Turn(wheel, 1, 1);
        Grab(wheel);
        TurnFor(wheel, length);
        Release(wheel);
    }

private:
    Bench& m_Bench;
    std::string m_Node;
};

// --- The herd ---------------------------------------------------------------------------

constexpr uint32_t kOmni1Videos = 7;
constexpr uint32_t kOmni2Videos = 5;
constexpr uint32_t kOmni3Videos = 5;

inline std::string OmniVideo(const std::string& node, uint32_t omni, uint32_t video)
{
    return In(node, "omni" + std::to_string(omni) + ".states.v" + std::to_string(video));
}

const std::string kWarning = std::string(kComm1) + "isPlayerSendWarning";

inline KeyTable HerdKeys(const std::string& node)
{
    KeyTable keys = {{"m_isPlayerSendWarningVariable", "string", kWarning}};
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_panelOmni", i), "string", In(node, "omni" + std::to_string(i + 1))});
    const uint32_t counts[] = {kOmni1Videos, kOmni2Videos, kOmni3Videos};
    for (uint32_t omni = 1; omni <= 3; ++omni)
        for (uint32_t v = 0; v < counts[omni - 1]; ++v)
            keys.push_back({Indexed("m_videoOmni" + std::to_string(omni), v), "string", OmniVideo(node, omni, v)});
    return keys;
}

inline void DescribeHerdShared(Bench& bench)
{
    bench.Describe(ContextTable("global").Add("state.comm1_puzzle.isPlayerSendWarning", "variable", {{"type", "bool"}}));
}

// Three omnivore panels whose states are the videos, `frames` long.
inline void AddHerdPanels(ContextTable& table, uint32_t frames = 8)
{
    const uint32_t counts[] = {kOmni1Videos, kOmni2Videos, kOmni3Videos};
    for (uint32_t omni = 1; omni <= 3; ++omni) {
        std::string states;
        for (uint32_t v = 0; v < counts[omni - 1]; ++v)
            states += "v" + std::to_string(v) + ":" + std::to_string(frames) + " ";
        table.Add("omni" + std::to_string(omni), "panel", {{"states", states}});
    }
}

inline void AddHerd(ContextTable& table, const std::string& className, const std::string& init, uint32_t frames = 8)
{
    AddHerdPanels(table, frames);
    table.Add("herd", "ai", {{"class", className}, {"init", init}});
}

// The video playing on each omnivore's panel, -1 for none.
using Playing = std::array<int, 3>;

inline Playing Videos(const std::string& node)
{
    const uint32_t counts[] = {kOmni1Videos, kOmni2Videos, kOmni3Videos};
    Playing playing = {-1, -1, -1};
    for (uint32_t omni = 1; omni <= 3; ++omni)
        for (uint32_t v = 0; v < counts[omni - 1]; ++v)
            if (VideoPlaying(OmniVideo(node, omni, v)))
                playing[omni - 1] = static_cast<int>(v);
    return playing;
}

// Frames until the second omnivore's video has ended once and the herd
// moved on (its next video may be the same one again).
inline void EndSecondVideo(Bench& bench, const std::string& node)
{
    uint32_t ends = 0;
    std::vector<std::unique_ptr<tavik_test::FunctionSlot<tavik::Resource*>>> slots;
    for (uint32_t v = 0; v < kOmni2Videos; ++v) {
        slots.push_back(std::make_unique<tavik_test::FunctionSlot<tavik::Resource*>>([&](tavik::Resource*) { ++ends; }));
        ai::VideoGetSignalLastFrame(ai::ResPtr(OmniVideo(node, 2, v).c_str())).Connect(*slots.back());
    }
    ASSERT_TRUE(bench.RunUntil([&] { return ends > 0; }, 100));
    EXPECT_EQ(1u, ends);
}

// --- Node 030 ----------------------------------------------------------------------------

constexpr const char* kNode030 = "w2_z03_n030";

inline KeyTable Node030Keys()
{
    return {{"m_omni_panel[0]", "string", In(kNode030, "omni_a")},
            {"m_omni_panel[1]", "string", In(kNode030, "omni_b")},
            {"m_omni_panel_state[0]", "string", In(kNode030, "omni_a.states.walk")},
            {"m_omni_panel_state[1]", "string", In(kNode030, "omni_b.states.walk")},
            {"m_plante_panel", "string", In(kNode030, "plant")},
            {"m_last_node_variable", "string", "global.state.game.last_node"},
            {"m_comm1_puzzle_resolved_variable", "string", std::string(kComm1) + "resolved"}};
}

inline void DescribeNode030Shared(Bench& bench)
{
    bench.Describe(ContextTable("global").Add("state.comm1_puzzle.resolved", "variable", {{"type", "bool"}}));
}

// The two omnivore groups and the plant.
inline void AddNode030(ContextTable& table)
{
    table.Add("omni_a", "panel", {{"states", "walk:8"}})
        .Add("omni_b", "panel", {{"states", "walk:8"}})
        .Add("plant", "panel", {{"states", "still:1"}})
        .Add("logic", "ai", {{"class", kNode030}, {"init", InitFile(Node030Keys()).Text()}});
}

// --- Node 050's plants ------------------------------------------------------------------

constexpr const char* kPlants = "w2_z03_n050";
constexpr uint32_t kPlantFrames = 20;

inline KeyTable PlantKeys()
{
    KeyTable keys;
    for (const char* key : {"m_plante_panel", "m_plante_panel_state", "m_plante_panel_state_kf", "m_plante_rail",
                            "m_plante_hotspot"})
        for (uint32_t i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i);
            const std::string k = key;
            const std::string value = k == "m_plante_panel"         ? "plant" + n
                                      : k == "m_plante_panel_state" ? "plant" + n + ".states.push"
                                      : k == "m_plante_panel_state_kf" ? "plant_kf" + n
                                      : k == "m_plante_rail"           ? "plant_rail" + n
                                                                       : "plant_hs" + n;
            keys.push_back({Indexed(key, i), "string", In(kPlants, value)});
        }
    keys.push_back({"m_h_to_w2_z03_n100", "string", In(kPlants, "h_to_w2_z03_n100")});
    return keys;
}

// Two plants whose rails end on `keyFrame`, and the passage to node 100.
inline void AddPlantResources(ContextTable& table, uint32_t keyFrame = kPlantFrames - 1)
{
    for (uint32_t i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        table.Add("plant" + n, "panel", {{"states", "push:" + std::to_string(kPlantFrames)}})
            .Add("plant_kf" + n, "variable", {{"type", "u32"}, {"value", std::to_string(keyFrame)}})
            .Add("plant_rail" + n, "rail")
            .Add("plant_hs" + n, "geometry", {{"distance", std::to_string(30 + i)}});
    }
    table.Add("h_to_w2_z03_n100", "geometry", {{"distance", "60"}});
}

inline void AddPlants(ContextTable& table, uint32_t keyFrame = kPlantFrames - 1)
{
    AddPlantResources(table, keyFrame);
    table.Add("logic", "ai", {{"class", kPlants}, {"init", InitFile(PlantKeys()).Text()}});
}

// --- Node 070's plan ---------------------------------------------------------------------

constexpr const char* kPlan = "w2_z03_n070";
constexpr uint32_t kPlanFrames = 30;
const std::string kUnrolled = std::string(kComm1) + "plan_unrolled";

inline KeyTable PlanKeys()
{
    KeyTable keys = {{"m_plan_derouleVariable", "string", kUnrolled}};
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_posWheelName", i), "string", std::string(kComm1) + kWheelNames[i]});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_panelWheel", i), "string", In(kPlan, "wheel" + std::to_string(i))});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_videoWheel", i), "string", In(kPlan, "wheel" + std::to_string(i) + ".states.turn")});
    keys.push_back({"m_h_to_w2_z03_n100", "string", In(kPlan, "h_to_w2_z03_n100")});
    keys.push_back({"m_plan_panel", "string", In(kPlan, "plan")});
    keys.push_back({"m_plan_panel_state", "string", In(kPlan, "plan.states.unroll")});
    keys.push_back({"m_plan_panel_state_kf", "string", In(kPlan, "plan_kf")});
    keys.push_back({"m_plan_rail", "string", In(kPlan, "plan_rail")});
    keys.push_back({"m_plan_hotspot", "string", In(kPlan, "plan_hs")});
    keys.push_back({"m_plan_fps", "u32", "40"});
    return keys;
}

inline void DescribePlanShared(Bench& bench)
{
    bench.Describe(ContextTable("global").Add("state.comm1_puzzle.plan_unrolled", "variable", {{"type", "bool"}}));
}

// The plan with its key frame at the frame before its last, its rail and
// hotspot, the wheels and the passage to node 100.
inline void AddPlanResources(ContextTable& table)
{
    for (uint32_t i = 0; i < 3; ++i)
        table.Add("wheel" + std::to_string(i), "panel", {{"states", "turn:" + std::to_string(kWheelFrames)}});
    table.Add("plan", "panel", {{"states", "unroll:" + std::to_string(kPlanFrames)}})
        .Add("plan_kf", "variable", {{"type", "u32"}, {"value", std::to_string(kPlanFrames - 1)}})
        .Add("plan_rail", "rail")
        .Add("plan_hs", "geometry", {{"distance", "30"}})
        .Add("h_to_w2_z03_n100", "geometry", {{"distance", "60"}});
}

inline void AddPlan(ContextTable& table, const std::string& init)
{
    AddPlanResources(table);
    table.Add("logic", "ai", {{"class", kPlan}, {"init", init}});
}

} // namespace ai_bench::zone3
