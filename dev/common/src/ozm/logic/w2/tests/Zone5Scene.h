/*
 * Describes one large node in two parts that have to agree: Node080Keys writes the init keys, and
 * AddNode080Resources adds the rows they name. Both build their names with the same small helpers,
 * and both ask HasOmniMove which moves have a video, so the flag everyOmnivoreMoves must be the
 * same for the two. A scene describes the global variables with DescribeComm2Shared, fills a table
 * with AddNode080, and then drives the logic by sending video signals with EndVideo and
 * ReachKeyFrame. Where no video or key frame is meant, the key is still written, with "-" as its
 * value.
 */
#pragma once

// Node 080 of zone 5 on the bench: the nests, the omnivores, the predator,
// the plant and the fruit as videos of their own, the instrument beside
// them, and the puzzle's state variables. The node's tests and its fuzz
// program share them.

#include "Zone3Scene.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Video.h>

#include <string>

namespace ai_bench::zone5 {

using zone3::In;
using zone3::Indexed;

constexpr const char* kNode080 = "w2_z05_n080";
constexpr const char* kComm2 = "global.state.comm2_puzzle.";
// The omnivore whose moves have no video unless a scene gives every
// omnivore its moves: its calls lead to the close-up.
constexpr uint32_t kOmniWithoutMoves = 3;

// Gives the full path of a puzzle variable: posPred becomes global.state.comm2_puzzle.posPred, the
// path of the row DescribeComm2Shared adds.
inline std::string Comm2(const char* name) { return std::string(kComm2) + name; }
inline std::string At(const std::string& name) { return In(kNode080, name); }
// Indexes the key by i and the result by j, for arrays of two dimensions; a third index is added
// by wrapping the result in Indexed once more.
inline std::string Pair(const std::string& key, uint32_t i, uint32_t j) { return Indexed(Indexed(key, i), j); }
// Move(1, 2) is "move12". The digits are joined without a separator, which stays unambiguous as
// long as both indices are below 10; here they are below 5.
inline std::string Move(uint32_t i, uint32_t j) { return "move" + std::to_string(i) + std::to_string(j); }
// The omnivore comes first, then the two positions: OmniMove(2, 0, 4) is "omove204".
inline std::string OmniMove(uint32_t k, uint32_t i, uint32_t j)
{
    return "omove" + std::to_string(k) + std::to_string(i) + std::to_string(j);
}
// The nest comes first, then the variant: NestOpen(4, 2) is "nopen42".
inline std::string NestOpen(uint32_t p, uint32_t v) { return "nopen" + std::to_string(p) + std::to_string(v); }
inline std::string NestClose(uint32_t p, uint32_t v) { return "nclose" + std::to_string(p) + std::to_string(v); }
// The one place that decides whether a move has a video. By default omnivore 3 has none, so (3, 0,
// 1) is false and becomes true with the flag. Equal positions are never a move: (3, 2, 2) stays
// false even with the flag.
inline bool HasOmniMove(uint32_t k, uint32_t i, uint32_t j, bool everyOmnivoreMoves = false)
{
    return (everyOmnivoreMoves || k != kOmniWithoutMoves) && i != j;
}

// Builds the whole init table. The defaults give the scene in which omnivore 3 has no moves;
// everyOmnivoreMoves changes values but not the number of keys.
inline KeyTable Node080Keys(const std::string& fallenKeyFrame = "NULL", bool everyOmnivoreMoves = false)
{
    KeyTable keys = {{"m_isPredArriveN40Name", "string", Comm2("isPredArriveN40")},
                     {"m_isComm2PuzzleFinishName", "string", Comm2("isComm2PuzzleFinish")},
                     {"m_isPredIntroPlayed", "string", Comm2("isPredIntroPlayed")},
                     {"m_posPredName", "string", Comm2("posPred")},
                     {"m_posOmniName[eOmniA]", "string", Comm2("posOmniA")},
                     {"m_posOmniName[eOmniB]", "string", Comm2("posOmniB")},
                     {"m_posOmniName[eOmniC]", "string", Comm2("posOmniC")},
                     {"m_posOmniName[eOmniD]", "string", Comm2("posOmniD")},
                     {"m_posNoOmniName", "string", Comm2("posNoOmni")},
                     {"m_isBackSubNodeName", "string", Comm2("isBackSubNode")},
                     {"m_lastPosOmniShowName", "string", Comm2("lastPosOmniShow")}};
    for (const char* name : {"panelFruitLeft", "videoFruitLeftPred", "videoFruitLeftPredMiss", "videoFruitLeftBCD",
                             "panelFruitRight", "videoFruitRightPred", "videoFruitRightPredMiss", "panelPlant",
                             "videoPlantGrow", "videoPlantExplode", "panelPred", "panelPredCine", "videoPredCine"})
        keys.push_back({std::string("m_") + name, "string", At(name)});
    for (uint32_t p = 0; p < 5; ++p)
        keys.push_back({Indexed("m_videoPredWait", p), "string", At("wait" + std::to_string(p))});
    for (uint32_t p = 0; p < 5; ++p)
        keys.push_back({Indexed("m_videoPredWaitBreaker", p), "string", At("break" + std::to_string(p))});
    // A key is written for each of the 25 pairs. On the diagonal the value is "-", matching the
    // missing video in AddNode080Resources.
    for (uint32_t i = 0; i < 5; ++i)
        for (uint32_t j = 0; j < 5; ++j)
            keys.push_back({Pair("m_videoPredMove", i, j), "string", i == j ? "-" : At(Move(i, j))});
    for (const char* name : {"videoPredTryEscapeLeft", "videoPredTryEscapeRight", "videoPredFallLeft",
                             "videoPredFallRight", "videoPredEscapeLeft", "videoPredEscapeRight"})
        keys.push_back({std::string("m_") + name, "string", At(name)});
    for (uint32_t k = 0; k < 4; ++k)
        keys.push_back({Indexed("m_panelOmni", k), "string", At("omni" + std::to_string(k))});
    for (uint32_t k = 0; k < 4; ++k)
        keys.push_back({Indexed("m_panelOmniCine", k), "string", At("omniCine" + std::to_string(k))});
    // No resource row stands behind this key, so it gets the same "-" as a move without a video.
    keys.push_back({"m_predArriveKf", "string", "-"});
    keys.push_back({"m_panelOmniBCD", "string", At("omniBCD")});
    for (uint32_t k = 0; k < 4; ++k)
        keys.push_back({Indexed("m_videoOmniCine", k), "string", At("vOmniCine" + std::to_string(k))});
    // Four omnivores with 25 pairs make 100 keys. By default 60 of them name a video, 20 for each
    // of three omnivores; with the flag it is 80.
    for (uint32_t k = 0; k < 4; ++k)
        for (uint32_t i = 0; i < 5; ++i)
            for (uint32_t j = 0; j < 5; ++j)
                keys.push_back({Indexed(Pair("m_videoOmniMove", k, i), j), "string",
                                HasOmniMove(k, i, j, everyOmnivoreMoves) ? At(OmniMove(k, i, j)) : "-"});
    keys.push_back({"m_videoOmniAThrow", "string", At("aThrow")});
    // Three entries, not four as for the panels, since omnivore A's throw has the separate key
    // above.
    for (uint32_t k = 0; k < 3; ++k)
        keys.push_back({Indexed("m_videoOmniBCDThrow", k), "string", At("bcdThrow" + std::to_string(k))});
    // A key frame is named as a child of its video. The last part has to match the name fruit in
    // the keyframes attribute of the thrown videos.
    keys.push_back({"m_kfOmniAThrow", "string", At("aThrow.fruit")});
    for (uint32_t k = 0; k < 3; ++k)
        keys.push_back({Indexed("m_kfOmniBCDThrow", k), "string", At("bcdThrow" + std::to_string(k) + ".fruit")});
    for (uint32_t p = 0; p < 5; ++p)
        keys.push_back({Indexed("m_panelNid", p), "string", At("nid" + std::to_string(p))});
    // Three variants for each of five nests: 15 openings here and 15 closings in the next loop.
    for (uint32_t p = 0; p < 5; ++p)
        for (uint32_t v = 0; v < 3; ++v)
            keys.push_back({Pair("m_videoNidOpen", p, v), "string", At(NestOpen(p, v))});
    for (uint32_t p = 0; p < 5; ++p)
        for (uint32_t v = 0; v < 3; ++v)
            keys.push_back({Pair("m_videoNidClose", p, v), "string", At(NestClose(p, v))});
    keys.push_back({"m_addTimeBeforePlantExplosion", "u32", "10000"});
    keys.push_back({"m_timeBeforeCloseNid", "u32", "1000"});
    keys.push_back({"m_cinePitch", "f32", "-23"});
    keys.push_back({"m_cineYaw", "f32", "32"});
    // Written as given. A scene can pass the path of a key frame of videoFruitLeftPred here, whose
    // row carries one named key at frame 3.
    keys.push_back({"m_videoFruitLeftPred_kf", "string", fallenKeyFrame});
    return keys;
}

// The puzzle's variables, in the global context.
inline void DescribeComm2Shared(Bench& bench)
{
    // The rows are the Comm2 paths without the leading "global.", which the context's name
    // supplies. None has a start value, so a test that needs a particular state has to set it.
    ContextTable global("global");
    for (const char* flag : {"isPredArriveN40", "isComm2PuzzleFinish", "isPredIntroPlayed", "isBackSubNode"})
        global.Add(std::string("state.comm2_puzzle.") + flag, "variable", {{"type", "bool"}});
    for (const char* position : {"posPred", "posOmniA", "posOmniB", "posOmniC", "posOmniD", "posNoOmni",
                                 "lastPosOmniShow"})
        global.Add(std::string("state.comm2_puzzle.") + position, "variable", {{"type", "u32"}});
    bench.Describe(global);
    // The close-ups the nests lead to.
    for (const char* node : {"w2_z05_n082", "w2_z05_n083", "w2_z05_n084", "w2_z05_n085", "w2_z05_n086"})
        bench.Describe(ContextTable(node));
}

// The node's panels and videos. Every video is 6 frames long; the ones
// whose key frames matter carry "k0" at frame 1 (which the node ignores)
// and their own key frame further on.
inline void AddNode080Resources(ContextTable& table, bool everyOmnivoreMoves = false)
{
    const Attributes plain = {{"frames", "6"}};
    // The frame of key agrees with the default frame of ReachKeyFrame.
    const Attributes keyed = {{"frames", "6"}, {"keyframes", "k0:1 key:3"}};
    for (const char* panel : {"panelFruitLeft", "panelFruitRight", "panelPlant", "panelPred", "panelPredCine",
                              "omniBCD"})
        table.Add(panel, "panel", {{"states", "still:2"}});
    for (uint32_t i = 0; i < 5; ++i) {
        table.Add("nid" + std::to_string(i), "panel", {{"states", "still:2"}});
        table.Add("wait" + std::to_string(i), "video", plain);
        table.Add("break" + std::to_string(i), "video", plain);
        // The same exception as in the key table: no video where the two positions are equal.
        for (uint32_t j = 0; j < 5; ++j)
            if (i != j)
                table.Add(Move(i, j), "video", keyed);
        for (uint32_t v = 0; v < 3; ++v) {
            table.Add(NestOpen(i, v), "video", plain);
            table.Add(NestClose(i, v), "video", plain);
        }
    }
    for (uint32_t k = 0; k < 4; ++k) {
        table.Add("omni" + std::to_string(k), "panel", {{"states", "still:2"}});
        table.Add("omniCine" + std::to_string(k), "panel", {{"states", "still:2"}});
        table.Add("vOmniCine" + std::to_string(k), "video", keyed);
        // Uses the same test as the key table, so each key other than "-" finds its video. With
        // the flag false here but true there, omnivore 3's keys would name videos that do not
        // exist.
        for (uint32_t i = 0; i < 5; ++i)
            for (uint32_t j = 0; j < 5; ++j)
                if (HasOmniMove(k, i, j, everyOmnivoreMoves))
                    table.Add(OmniMove(k, i, j), "video", keyed);
    }
    // These carry no key frames, unlike the two fruit videos added after them.
    for (const char* video : {"videoFruitLeftPredMiss", "videoFruitLeftBCD", "videoFruitRightPredMiss",
                              "videoPlantGrow", "videoPlantExplode", "videoPredCine", "videoPredTryEscapeLeft",
                              "videoPredTryEscapeRight", "videoPredFallLeft", "videoPredFallRight",
                              "videoPredEscapeLeft", "videoPredEscapeRight"})
        table.Add(video, "video", plain);
    for (const char* video : {"videoFruitLeftPred", "videoFruitRightPred"})
        table.Add(video, "video", keyed);
    // The fruit leaves the hand at frame 3, the nest closes at frame 5.
    const Attributes thrown = {{"frames", "6"}, {"keyframes", "k0:1 fruit:3 close:5"}};
    table.Add("aThrow", "video", thrown);
    // The suffixes 0 to 2 match the m_videoOmniBCDThrow keys, and each video has its own fruit key
    // frame for m_kfOmniBCDThrow.
    for (uint32_t k = 0; k < 3; ++k)
        table.Add("bcdThrow" + std::to_string(k), "video", thrown);
}

// The node with its instrument; the instrument's row first or last, since
// the load order decides whether it exists when the node activates.
inline void AddNode080(ContextTable& table, const std::string& init, bool withInstrument = true,
                       bool instrumentFirst = true, bool everyOmnivoreMoves = false)
{
    // The flag reaches just the resources. The init text arrives ready made, so the caller must
    // have built it with the same value.
    AddNode080Resources(table, everyOmnivoreMoves);
    if (withInstrument && instrumentFirst)
        zone3::AddInstrument(table, InitFile(zone3::InstrumentKeys(kNode080)).Text());
    // The class is called like the node, but the row is named puzzle, and that is the name under
    // which a test finds the logic.
    table.Add("puzzle", "ai", {{"class", kNode080}, {"init", init}});
    // At most one of the two branches runs; without withInstrument neither does, and
    // instrumentFirst then has no effect.
    if (withInstrument && !instrumentFirst)
        zone3::AddInstrument(table, InitFile(zone3::InstrumentKeys(kNode080)).Text());
}

// Signals of a resource of the node, sent directly.
inline void EndVideo(const std::string& name)
{
    // Emits the last-frame signal without moving the video on or stopping it, so a test need not
    // step through its frames.
    ai::ResPtr video(At(name).c_str());
    ai::VideoGetSignalLastFrame(video).Emit(video.GetPtr());
}
inline void ReachKeyFrame(const std::string& name, const std::string& keyFrame, uint32_t frame = 3)
{
    // The frame is not looked up from the key frame's name. The default 3 fits key and fruit; k0
    // needs 1 and close needs 5.
    ai::ResPtr video(At(name).c_str());
    ai::ResPtr key(At(name + "." + keyFrame).c_str());
    ai::VideoGetSignalKeyFrame(video).Emit(video.GetPtr(), frame, key.GetPtr());
}
// Takes the name relative to the node, as EndVideo does, so a test uses the same short name to
// signal a video and to check it.
inline bool Playing(const std::string& name) { return ai::VideoIsPlaying(ai::ResPtr(At(name).c_str())); }

} // namespace ai_bench::zone5
