/*
 * Builds the resource paths, init keys and context rows that put zone 12 on the bench, and sends
 * video signals by hand. For the lock, the gate, the fruit, the chase and the countdown, a key
 * function lists what the logic reads. The lock, gate, fruit and chase also have one function that
 * adds the resources those keys name and another that adds them together with the logic's "ai"
 * row. Keys and rows meet only through equal path strings, so a name changed on one side must be
 * changed on the other. The variables live apart in the "global" table, which a test has to fill
 * and describe as well.
 */
#pragma once

// Zone 12 on the bench: the gate lock of node 151 with its lid, sliders,
// bars and hammers, the gate of node 150, and the variables of the
// scavenger part and of the zone. The zone's tests and its fuzz programs
// share them.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <string>

namespace ai_bench::zone12 {

constexpr const char* kLock = "w2_z12_n151";
constexpr const char* kGate = "w2_z12_n150";
// Both prefixes begin with "global." because they are full paths. The rows added to the "global"
// table leave that part out, since the table's name supplies it: the row state.z12.isFruitOnFloor
// is reached as global.state.z12.isFruitOnFloor.
constexpr const char* kPart1 = "global.state.scavenger_part1.";
constexpr const char* kZ12 = "global.state.z12.";
// The slider video: positions 0 to 3 at 0, 1/3, 2/3 and 1.
constexpr uint32_t kSliderFrames = 74;
// The slide videos: 24 frames per hammer position, positions 0 to 5.
constexpr uint32_t kSlideFrames = 122;

inline std::string Part1(const std::string& name) { return std::string(kPart1) + name; }
inline std::string Z12(const std::string& name) { return std::string(kZ12) + name; }
inline std::string In(const std::string& node, const std::string& name) { return node + "." + name; }
// Nesting the call gives a two-dimensional key: Indexed(Indexed("m_hammerRail", 1), 4) is
// m_hammerRail[1][4].
inline std::string Indexed(const std::string& key, uint32_t i) { return key + "[" + std::to_string(i) + "]"; }
inline std::string Lock(const std::string& name) { return In(kLock, name); }
inline std::string Num(const std::string& name, uint32_t i) { return name + std::to_string(i); }
// The two numbers are joined without a separator, so Num("r_lever", 1, 4) is r_lever14. This stays
// unambiguous while both are single digits, as with the 2 hammers and 6 positions here.
inline std::string Num(const std::string& name, uint32_t i, uint32_t j)
{
    return name + std::to_string(i) + std::to_string(j);
}

// The lock's handles, by the resources AddLock makes.
inline std::string LidRail() { return Lock("r_lid"); }
inline std::string SliderPanel(uint32_t s) { return Lock(Num("slider", s)); }
inline std::string SliderRail(uint32_t s) { return Lock(Num("r_slider", s)); }
inline std::string SliderHotspot(uint32_t s) { return Lock(Num("h_slider", s)); }
inline std::string BarVideo(uint32_t s) { return Lock(Num("bar", s) + ".states.slide"); }
inline std::string LeverRail(uint32_t k, uint32_t j) { return Lock(Num("r_lever", k, j)); }
inline std::string LeverHotspot(uint32_t k, uint32_t j) { return Lock(Num("h_lever", k, j)); }
// A hammer's lever, slide and key videos are all states of its one panel, which is why they share
// this path.
inline std::string HammerState(uint32_t k, const std::string& state) { return Lock(Num("hammer", k) + ".states." + state); }

// Each array is written out whole before the next one starts, so all slider panels come before the
// first slider video. Merging the loops would keep the same keys but change their order in the
// init text.
inline KeyTable LockKeys()
{
    KeyTable keys = {{"m_couverclePanel", "string", Lock("lid")},
                     {"m_couvercleVideo", "string", Lock("lid.states.open")},
                     {"m_couvercleRail", "string", LidRail()},
                     {"m_couvercleHotspot", "string", Lock("h_lid")},
                     {"m_couvercleOuvert_kf", "string", Lock("lid.states.open.opened")}};
    for (uint32_t s = 0; s < 3; ++s)
        keys.push_back({Indexed("m_sliderPanel", s), "string", SliderPanel(s)});
    for (uint32_t s = 0; s < 3; ++s)
        keys.push_back({Indexed("m_sliderVideo", s), "string", SliderPanel(s) + ".states.run"});
    for (uint32_t s = 0; s < 3; ++s)
        keys.push_back({Indexed("m_sliderRail", s), "string", SliderRail(s)});
    for (uint32_t s = 0; s < 3; ++s)
        keys.push_back({Indexed("m_sliderHotspot", s), "string", SliderHotspot(s)});
    for (uint32_t s = 0; s < 3; ++s)
        keys.push_back({Indexed("m_barrePanel", s), "string", Lock(Num("bar", s))});
    for (uint32_t s = 0; s < 3; ++s)
        keys.push_back({Indexed("m_barreVideo", s), "string", BarVideo(s)});
    keys.push_back({"m_barreGauchePanel", "string", Lock("barL")});
    keys.push_back({"m_barreGaucheVideo", "string", Lock("barL.states.slide")});
    for (uint32_t k = 0; k < 2; ++k)
        keys.push_back({Indexed("m_hammerPanel", k), "string", Lock(Num("hammer", k))});
    // The hammer is the outer index and its position the inner one, giving 12 entries:
    // m_hammerVideo[1][4] names the state lever4 of hammer1.
    for (uint32_t k = 0; k < 2; ++k)
        for (uint32_t j = 0; j < 6; ++j)
            keys.push_back({Indexed(Indexed("m_hammerVideo", k), j), "string", HammerState(k, Num("lever", j))});
    for (uint32_t k = 0; k < 2; ++k)
        for (uint32_t j = 0; j < 6; ++j)
            keys.push_back({Indexed(Indexed("m_hammerRail", k), j), "string", LeverRail(k, j)});
    for (uint32_t k = 0; k < 2; ++k)
        for (uint32_t j = 0; j < 6; ++j)
            keys.push_back({Indexed(Indexed("m_hammerHotspot", k), j), "string", LeverHotspot(k, j)});
    for (uint32_t k = 0; k < 2; ++k)
        for (uint32_t i = 0; i < 2; ++i)
            keys.push_back({Indexed(Indexed("m_hammerSlideVideo", k), i), "string", HammerState(k, Num("slide", i))});
    for (uint32_t k = 0; k < 2; ++k)
        keys.push_back({Indexed("m_hammerSerrureVideo", k), "string", HammerState(k, "key")});
    // The saved variables count from 1 while the key arrays count from 0, so slider 0 is kept in
    // sliderPos1 and hammer 1 in hammerPos2.
    for (uint32_t s = 0; s < 3; ++s)
        keys.push_back({Indexed("m_sliderName", s), "string", Part1(Num("sliderPos", s + 1))});
    for (uint32_t k = 0; k < 2; ++k)
        keys.push_back({Indexed("m_hammerName", k), "string", Part1(Num("hammerPos", k + 1))});
    for (uint32_t k = 0; k < 2; ++k)
        keys.push_back({Indexed("m_hammerControlPointName", k), "string", Part1(Num("hammerCPPos", k + 1))});
    for (uint32_t k = 0; k < 2; ++k)
        keys.push_back({Indexed("m_hammerKeyEnterName", k), "string", Part1(Num("hammerKeyEnter", k + 1))});
    keys.push_back({"m_puzzleGateFinishName", "string", Part1("puzzleGateFinish")});
    return keys;
}

// The scavenger part's variables, in the global context rows of `global`.
inline void AddPart1Variables(ContextTable& global)
{
    // The loops start at 1 to match the names that LockKeys builds with s + 1 and k + 1.
    for (uint32_t s = 1; s <= 3; ++s)
        global.Add(Num("state.scavenger_part1.sliderPos", s), "variable", {{"type", "u8"}});
    for (uint32_t k = 1; k <= 2; ++k) {
        global.Add(Num("state.scavenger_part1.hammerPos", k), "variable", {{"type", "u8"}});
        // The lever's control point is a place along a rail and so a fraction, unlike the
        // whole-numbered slider and hammer positions.
        global.Add(Num("state.scavenger_part1.hammerCPPos", k), "variable", {{"type", "f32"}});
        global.Add(Num("state.scavenger_part1.hammerKeyEnter", k), "variable", {{"type", "bool"}});
    }
    global.Add("state.scavenger_part1.puzzleGateFinish", "variable", {{"type", "bool"}});
    // This is the one flag of the part that starts at 1: the gate has not yet been seen open.
    global.Add("state.scavenger_part1.firstTimepuzzleGateFinish", "variable", {{"type", "bool"}, {"value", "1"}});
}

// The lock's resources, in the node's table.
inline void AddLockResources(ContextTable& node, uint32_t sliderFrames = kSliderFrames)
{
    node.Add("lid", "panel", {{"states", "open:30"}})
        .Add("r_lid", "rail")
        .Add("h_lid", "geometry")
        .Add("barL", "panel", {{"states", "slide:10"}});
    for (uint32_t s = 0; s < 3; ++s) {
        // A state is written as its name and frame count, and is then reached through the panel as
        // slider0.states.run. The count is a parameter so that a caller can try a slider video of
        // another length.
        node.Add(Num("slider", s), "panel", {{"states", "run:" + std::to_string(sliderFrames)}})
            .Add(Num("r_slider", s), "rail")
            .Add(Num("h_slider", s), "geometry")
            .Add(Num("bar", s), "panel", {{"states", "slide:10"}});
    }
    // Each hammer gets nine states in one string: lever0 to lever5, slide0, slide1 and key. The
    // space after each lever entry separates it from the next.
    for (uint32_t k = 0; k < 2; ++k) {
        std::string states;
        for (uint32_t j = 0; j < 6; ++j)
            states += Num("lever", j) + ":10 ";
        // At 24 frames per position, hammer position 5 lies at frame 120, which is still inside
        // the 122 frames.
        states += "slide0:" + std::to_string(kSlideFrames) + " slide1:" + std::to_string(kSlideFrames) + " key:10";
        node.Add(Num("hammer", k), "panel", {{"states", states}});
        // Every position has its own rail and hotspot, so a test must ask the lock for the
        // hammer's position before it can pick the pair to use.
        for (uint32_t j = 0; j < 6; ++j)
            node.Add(Num("r_lever", k, j), "rail").Add(Num("h_lever", k, j), "geometry");
    }
}
// The row is called "lock", and the tests reach the logic by that name through Lock("lock"). The
// init text is taken as given, so a caller can pass other values than those of LockKeys.
inline void AddLock(ContextTable& node, const std::string& init, uint32_t sliderFrames = kSliderFrames)
{
    AddLockResources(node, sliderFrames);
    node.Add("lock", "ai", {{"class", kLock}, {"init", init}});
}

// Only the last-frame signal is sent; the video is neither stopped nor moved. One that is still
// playing could reach its end again by itself, so the tests' End helpers stop it first.
inline void EndVideo(const std::string& path)
{
    ai::ResPtr video(path.c_str());
    ai::VideoGetSignalLastFrame(video).Emit(video.GetPtr());
}
// Listeners are told of the frame, but the video's own position is not set, so a later step goes
// on from wherever it really was.
inline void ShowFrame(const std::string& path, uint32_t frame)
{
    ai::ResPtr video(path.c_str());
    ai::VideoGetSignalFrameChange(video).Emit(video.GetPtr(), frame);
}
// The key frame's path is the video's path with the name added: "run1" and "pred" give
// w2_z12_n210.run1.pred, the very path ChaseKeys hands to the logic. The default frame 3 fits the
// "veget" key frames, and others should pass their own number.
inline void PassKeyFrame(const std::string& video, const std::string& keyFrame, uint32_t frame = 3)
{
    ai::ResPtr handle(video.c_str());
    ai::ResPtr key((video + "." + keyFrame).c_str());
    ai::VideoGetSignalKeyFrame(handle).Emit(handle.GetPtr(), frame, key.GetPtr());
}
inline bool Playing(const std::string& path) { return ai::VideoIsPlaying(ai::ResPtr(path.c_str())); }
// Whether the panel shows the video as its state.
inline bool Shows(const std::string& panel, const std::string& video)
{
    // A path that leads to no panel gives a null cast and so false. The states are compared as
    // pointers, which tells whether the panel has this very video selected, playing or not.
    ai::ResPtr handle(panel.c_str());
    auto* const resource = dynamic_cast<tavik::PanelResource*>(handle.GetPtr());
    return resource && resource->GetCurrentState() == ai::ResPtr(video.c_str()).GetPtr();
}

// --- The gate, node 150.

inline std::string Gate(const std::string& name) { return In(kGate, name); }
inline std::string GateStatic(uint32_t i) { return Gate(Num("static", i)); }

// The "open" state of the gate panel is the moving video, while the static panels have still
// pictures for the closed and the open gate.
inline KeyTable GateKeys()
{
    KeyTable keys = {{"m_puzzleGateFinishName", "string", Part1("puzzleGateFinish")},
                     {"m_firstTimeGateFinishName", "string", Part1("firstTimepuzzleGateFinish")},
                     {"m_geo_w2_z12_n190", "string", Gate("h_to_w2_z12_n190")},
                     {"m_geo_w2_z12_n151", "string", Gate("h_to_w2_z12_n151")},
                     {"m_gatePanel", "string", Gate("gate")},
                     {"m_gateVideo", "string", Gate("gate.states.open")}};
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_gateStaticPanel", i), "string", GateStatic(i)});
    // The second index is the gate's condition: 0 is closed and 1 is open, so
    // m_gateStaticFrame[2][1] is static2.states.open.
    for (uint32_t i = 0; i < 3; ++i)
        for (uint32_t j = 0; j < 2; ++j)
            keys.push_back({Indexed(Indexed("m_gateStaticFrame", i), j), "string",
                            GateStatic(i) + (j == 0 ? ".states.closed" : ".states.open")});
    keys.push_back({"m_gateOpen_kf", "string", Gate("gate.states.open.opened")});
    return keys;
}

inline void AddGateResources(ContextTable& node)
{
    node.Add("h_to_w2_z12_n190", "geometry").Add("h_to_w2_z12_n151", "geometry").Add("gate", "panel",
                                                                                      {{"states", "open:10"}});
    // One frame per state is enough, as these panels only switch between two pictures.
    for (uint32_t i = 0; i < 3; ++i)
        node.Add(Num("static", i), "panel", {{"states", "closed:1 open:1"}});
}
inline void AddGate(ContextTable& node, const std::string& init)
{
    AddGateResources(node);
    // The node's name doubles as the class name of its logic, so kGate is used for both.
    node.Add("logic", "ai", {{"class", kGate}, {"init", init}});
}

// --- The omnivores, node 200, their countdown and the chase of node 210.

constexpr const char* kFruitNode = "w2_z12_n200";
constexpr const char* kChaseNode = "w2_z12_n210";

inline std::string Fruit(const std::string& name) { return In(kFruitNode, name); }
// Here the number belongs to the state and not to the panel: Omni1Video(3) is omni1.states.v3.
inline std::string Omni1Video(uint32_t i) { return Fruit(Num("omni1.states.v", i)); }
inline std::string Omni2Video(uint32_t i) { return Fruit(Num("omni2.states.v", i)); }
inline std::string FruitVideo(uint32_t i) { return Fruit(Num("fruit.states.v", i)); }

inline KeyTable FruitKeys()
{
    // The variable names must match AddZ12Variables letter for letter, including
    // "isN200FuitOnGround", which is spelt differently from its key.
    KeyTable keys = {{"m_predFirstTimeName", "string", Z12("isPredFirstTime")},
                     {"m_n200ActionStartName", "string", Z12("isN200ActionStart")},
                     {"m_n200LeaveName", "string", Z12("isN200OmniLeave")},
                     {"m_n200FruitOmniName", "string", Z12("isN200FruitOmni")},
                     {"m_n200FruitOnGroundName", "string", Z12("isN200FuitOnGround")},
                     {"m_posFruitName", "string", Z12("N200PosFruit")},
                     {"m_panelOmni1", "string", Fruit("omni1")}};
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_videoOmni1", i), "string", Omni1Video(i)});
    keys.push_back({"m_panelOmni2", "string", Fruit("omni2")});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_videoOmni2", i), "string", Omni2Video(i)});
    keys.push_back({"m_panelTree", "string", Fruit("tree")});
    keys.push_back({"m_videoTree", "string", Fruit("tree.states.throw")});
    keys.push_back({"m_panelFruit", "string", Fruit("fruit")});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_videoFruit", i), "string", FruitVideo(i)});
    keys.push_back({"m_rail", "string", Fruit("r_fruit")});
    keys.push_back({"m_hotspot", "string", Fruit("h_fruit")});
    return keys;
}

inline void AddFruitResources(ContextTable& node)
{
    // Video v3 of the first omnivore is longer than the others, so that a frame in its middle can
    // be reported, such as the frame 9 used by Zone12PlayTest.
    node.Add("omni1", "panel", {{"states", "v0:6 v1:6 v2:6 v3:20"}})
        .Add("omni2", "panel", {{"states", "v0:6 v1:6 v2:6"}})
        .Add("tree", "panel", {{"states", "throw:6"}})
        .Add("fruit", "panel", {{"states", "v0:6 v1:11 v2:6"}})
        .Add("r_fruit", "rail")
        .Add("h_fruit", "geometry");
}
inline void AddFruitNode(ContextTable& node, const std::string& init)
{
    AddFruitResources(node);
    node.Add("omnivores", "ai", {{"class", kFruitNode}, {"init", init}});
}

// The countdown shares its leave and action-start flags with node 200, which is how the two work
// together without being in the same table. A test that wants it to run out passes a short time in
// place of the default.
inline KeyTable CountdownKeys(uint32_t time = 300000)
{
    return {{"m_n200LeaveName", "string", Z12("isN200OmniLeave")},
            {"m_n200ActionStartName", "string", Z12("isN200ActionStart")},
            {"m_time", "u32", std::to_string(time)}};
}

inline std::string Chase(const std::string& name) { return In(kChaseNode, name); }

inline KeyTable ChaseKeys()
{
    // The chase videos are resources of their own beside the panels, so their paths have no
    // ".states." part. Key frames are named below their video: run1 holds those for the second
    // omnivore and the predator.
    return {{"m_predFirstTimeName", "string", Z12("isPredFirstTime")},
            {"m_omniLeave", "string", Z12("isN200OmniLeave")},
            {"m_panelOmni1", "string", Chase("omni1")},
            {"m_videoOmni1", "string", Chase("run1")},
            {"m_panelOmni2", "string", Chase("omni2")},
            {"m_videoOmni2", "string", Chase("run2")},
            {"m_panelPred", "string", Chase("pred")},
            {"m_videoPred", "string", Chase("runPred")},
            {"m_predKeyFrame", "string", Chase("run1.pred")},
            {"m_omni2KeyFrame", "string", Chase("run1.omni02")},
            {"m_vegetOmni2KeyFrame", "string", Chase("run2.veget")},
            {"m_vegetPredKeyFrame", "string", Chase("runPred.veget")},
            {"m_commandBlockVeget", "string", Chase("plants")},
            {"m_hotspot", "string", Chase("h_to_w2_z12_n170")},
            {"m_posYaw", "u32", "178"},
            {"m_posPitch", "u32", "9"}};
}

inline void AddChaseResources(ContextTable& node)
{
    // The second omnivore and the predator share these attributes, as each passes the plants at
    // frame 3 of its 6. The first one's video has two other key frames instead.
    const Attributes keyed = {{"frames", "6"}, {"keyframes", "veget:3"}};
    node.Add("omni1", "panel")
        .Add("run1", "video", {{"frames", "6"}, {"keyframes", "omni02:2 pred:4"}})
        .Add("omni2", "panel")
        .Add("run2", "video", keyed)
        .Add("pred", "panel")
        .Add("runPred", "video", keyed)
        .Add("plants", "block", {{"script", ""}})
        .Add("h_to_w2_z12_n170", "geometry");
}
inline void AddChaseNode(ContextTable& node, const std::string& init)
{
    AddChaseResources(node);
    // The init text refers to the resources by path, so this row belongs in the same node table as
    // the ones just added.
    node.Add("chase", "ai", {{"class", kChaseNode}, {"init", init}});
}

// --- The creature nodes 100, 120, 130 and 190: their panels, videos,
// hotspots and rails.

inline void AddHerbivoreResources(ContextTable& node)
{
    // Five states for each herbivore, v0 to v4, to match the five video keys per herbivore in
    // Zone12CreaturesTest.
    const std::string states = "v0:6 v1:6 v2:6 v3:6 v4:6";
    node.Add("h_on", "geometry").Add("herb1", "panel", {{"states", states}}).Add("herb2", "panel",
                                                                                 {{"states", states}});
}
inline void AddWatchedScavengerResources(ContextTable& node)
{
    node.Add("scav0", "panel", {{"states", "v0:6 v1:6 v2:6"}})
        .Add("scav1", "panel", {{"states", "v0:6 v1:6 v2:6"}})
        .Add("shake", "block", {{"script", ""}});
}
// The tree's shake passes a key frame 1, which scares no one, and one at
// frame 5.
inline void AddTreeResources(ContextTable& node)
{
    // The tree's two videos stand beside its panel and are reached as "pull" and "shake", whereas
    // the fruit, scavenger and omnivore videos are states of their panels.
    node.Add("tree", "panel")
        .Add("pull", "video", {{"frames", "10"}})
        .Add("shake", "video", {{"frames", "10"}, {"keyframes", "k1:1 scare:5"}})
        .Add("h_tree", "geometry")
        .Add("r_tree", "rail")
        .Add("fruitSol", "panel", {{"states", "v:6"}})
        .Add("fruit", "panel", {{"states", "v:6"}})
        .Add("scav", "panel", {{"states", "eat:6 eat2:6 flee:6"}})
        .Add("omni", "panel", {{"states", "take:6"}});
}
inline void AddStageResources(ContextTable& node)
{
    // Scavengers 2 and 3 have seven videos each, v0 to v6. Scavenger 4 has a single one, named "v"
    // without a number, so it cannot be reached through the same numbered path.
    const std::string states = "v0:6 v1:6 v2:6 v3:6 v4:6 v5:6 v6:6";
    node.Add("scav2", "panel", {{"states", states}})
        .Add("scav3", "panel", {{"states", states}})
        .Add("scav4", "panel", {{"states", "v:6"}});
}

// The zone's variables, in the global context rows of `global`.
inline void AddZ12Variables(ContextTable& global)
{
    // The predator's first-time flag starts at 1 and is cleared when its run ends. The flags in
    // the loop below are declared without a starting value, so a test that needs one raised sets
    // it before entering the node.
    global.Add("state.z12.isPredFirstTime", "variable", {{"type", "bool"}, {"value", "1"}});
    for (const char* flag : {"isN200ActionStart", "isN200OmniLeave", "isN200FuitOnGround", "isN200FruitOmni",
                             "is_cine_special_played", "isScavEatingFish", "isFruitOnFloor"})
        global.Add(std::string("state.z12.") + flag, "variable", {{"type", "bool"}});
    global.Add("state.z12.N200PosFruit", "variable", {{"type", "f32"}});
}

} // namespace ai_bench::zone12
