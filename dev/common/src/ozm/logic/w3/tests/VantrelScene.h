/*
 * Builds a scene from two matching halves: key tables that bind a logic node's fields to resource
 * paths, and context tables that create resources under those paths. The halves meet only through
 * strings, so a name or count changed in a Keys function must change in its Add partner too.
 * VantrelGlobal starts the global context and the Global helpers extend it, while the others fill
 * the room and can finish with an ai node that reads the init text. Mechanisms also share names:
 * the manager refers to the other ai nodes, to the instrument's bavette variable and to the light
 * chain's tuning glow. Light nodes further need PlaceLightCurves, which works on the live resource
 * manager instead of a table.
 */
#pragma once

// The vantrel puzzle room on the bench: the power consoles' levels, the
// puzzle's flags and the transitions' resources in the global context, and
// helpers that name a node's resources and drive their signals. The room's
// tests and fuzz programs share them.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/ContextTable.h>
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_ai_w3/rail_key.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_ai_w3/w3_vantrel_lights.h>

#include <ozm_tavik/InterpolatorVolm.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/ResourceManager.h>

#include <volm/TrackLinear.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace ai_bench::vantrel {

// The default node of the Keys functions. Their paths start with this name, so the room's
// ContextTable must carry the same context name or the paths lead elsewhere.
constexpr const char* kRoom = "w3_z05_n090";
constexpr const char* kElsewhere = "w3_z05_n100";
// SetPower pairs these with its arguments by index: top writes n070_power, bottom n230_power and
// zone4 z04n130_power. VantrelGlobal declares the same three names without the "global." prefix.
constexpr const char* kPowers[] = {"global.state.rockship_puzzle.n070_power",
                                   "global.state.rockship_puzzle.n230_power",
                                   "global.state.rockship_puzzle.z04n130_power"};
// The puzzle's flags, in the order the vantrel nodes read them.
constexpr const char* kFlags[] = {"velth", "selecteur", "bac_statuette", "statue_velth",
                                  "statue_roc", "elevator_n070", "tuned"};

inline std::string In(const std::string& node, const std::string& name) { return node + "." + name; }
inline std::string Indexed(const std::string& key, uint32_t i) { return key + "[" + std::to_string(i) + "]"; }
// Nests the one-index form, so Indexed("m_sound", 1, 2) gives "m_sound[1][2]"; a third index comes
// from wrapping the result once more.
inline std::string Indexed(const std::string& key, uint32_t i, uint32_t j) { return Indexed(Indexed(key, i), j); }
inline std::string Flag(const std::string& name) { return "global.state.vantrel." + name; }

// The console levels, signed as the consoles keep them.
inline void SetPower(int8_t top, int8_t bottom = 0, int8_t zone4 = 0)
{
    // All three levels are written on each call, so SetPower(2) also puts the bottom and zone 4
    // consoles back to 0. To change one console, pass the current levels of the others.
    const int8_t levels[] = {top, bottom, zone4};
    for (uint32_t i = 0; i < 3; ++i)
        ai::VariableSetValue(ai::ResPtr(kPowers[i]), levels[i]);
}
inline void SetFlag(const std::string& path, bool value) { ai::VariableSetValue(ai::ResPtr(path.c_str()), value); }
inline bool GetFlag(const std::string& path)
{
    // Starts at false so that the result is defined even if the read writes nothing; a false
    // result therefore doesn't prove that the variable exists.
    bool value = false;
    ai::VariableGetValue(ai::ResPtr(path.c_str()), value);
    return value;
}

// The vantrel nodes' seven flag variables, as the base reads them first.
inline KeyTable VantrelFlagKeys()
{
    // Runs parallel to kFlags: entry i is bound to Flag(kFlags[i]), so
    // m_statue_in_velth_container_variable, at index 3, reads "global.state.vantrel.statue_velth".
    // Reordering one array alone would silently bind fields to the wrong flags.
    const char* keys[] = {"m_velth_state_variable",
                          "m_selecteur_position_variable",
                          "m_bac_statuette_position_variable",
                          "m_statue_in_velth_container_variable",
                          "m_statue_in_roc_container_variable",
                          "m_elevator_z06_n070_position_variable",
                          "m_instrument_well_tuned_variable"};
    KeyTable table;
    // The 7 is the length of both keys and kFlags; a new flag needs an entry in each and a higher
    // bound here.
    for (uint32_t i = 0; i < 7; ++i)
        table.push_back({keys[i], "string", Flag(kFlags[i])});
    return table;
}

inline ContextTable VantrelGlobal()
{
    // Entries are named relative to the context, so "state.vantrel.tuned" here is what
    // Flag("tuned") reaches as "global.state.vantrel.tuned".
    ContextTable global("global");
    for (const char* power : {"n070_power", "n230_power", "z04n130_power"})
        global.Add(std::string("state.rockship_puzzle.") + power, "variable", {{"type", "u8"}});
    for (const char* flag : kFlags)
        global.Add(std::string("state.vantrel.") + flag, "variable", {{"type", "bool"}});
    // Starts at 1, unlike the flags above, which are given no value, so a scene begins with
    // transitions permitted.
    global.Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
        .Add("transition_interpolator", "interpolator", {{"duration", "50"}})
        .Add("transition_end_interpolator", "interpolator", {{"duration", "50"}});
    return global;
}

// Signals of a node's resources, sent directly.
inline void EndVideo(const std::string& path)
{
    ai::ResPtr video(path.c_str());
    // Emits the last-frame signal with the video itself as the argument, so a test reaches the
    // end-of-video handlers without playing the frames. Handlers that compare the sender see the
    // same pointer as they would through a ResPtr to this path.
    ai::VideoGetSignalLastFrame(video).Emit(video.GetPtr());
}
inline bool Playing(const std::string& path) { return ai::VideoIsPlaying(ai::ResPtr(path.c_str())); }
inline uint32_t VideoFrame(const std::string& path) { return ai::VideoGetCurrentFrame(ai::ResPtr(path.c_str())); }
inline bool Enabled(const std::string& path)
{
    ai::ResPtr handle(path.c_str());
    return ai::GeometryIsEnable(handle);
}
inline bool Visible(const std::string& path)
{
    ai::ResPtr handle(path.c_str());
    return ai::GeometryIsVisible(handle);
}
// Whether the panel shows that state (a video or texture resource).
inline bool Shows(const std::string& panel, const std::string& state)
{
    ai::ResPtr handle(panel.c_str());
    ai::ResPtr wanted(state.c_str());
    // Compares resource identity, not names: it holds only while the panel's current state is the
    // very object the state path resolves to. The first path must name a PanelResource, since the
    // cast result is dereferenced at once.
    return handle.Cast<tavik::PanelResource>()->GetCurrentState() == wanted.GetPtr();
}
// Moves the control point and emits no release itself; a test that plays a whole drag follows it
// with ReleaseRail.
inline void MoveRail(const std::string& rail, float position)
{
    ai::ResPtr handle(rail.c_str());
    ai::CursorRailSetControlPointPosition(handle, position);
}
// Only sends the release signal with the position as its argument. It doesn't move the control
// point, so a handler that reads the rail instead of the argument needs MoveRail first.
inline void ReleaseRail(const std::string& rail, float position)
{
    ai::ResPtr handle(rail.c_str());
    ai::CursorGetSignalRailReleased(handle).Emit(handle.GetPtr(), position);
}

// The instrument's selectors: videos of 70 frames whose key frame "k0" is
// the start and "k<n+1>" note n, at frame 5 (n + 1) + 1 (the first note's
// at `firstNote`, which a test may move).
constexpr uint32_t kSelectorFrames = 70;
inline std::string SelectorKeyFrames(uint32_t firstNote = 6)
{
    std::string keys = "k0:1";
    // Thirteen notes follow the start key, giving "k0:1 k1:6 k2:11" and so on up to "k13:66", all
    // inside the 70 frames. Only k1 follows firstNote; with firstNote 8 the list has k1:8 but
    // still k2:11.
    for (uint32_t n = 0; n <= 12; ++n)
        keys += " k" + std::to_string(n + 1) + ":" + std::to_string(n == 0 ? firstNote : 5 * (n + 1) + 1);
    return keys;
}
// The rail position that shows note n's key frame of a selector whose
// first note stands at frame 6.
inline float PositionOfNote(uint32_t note) { return static_cast<float>(5 * (note + 1) + 1 - 6) / (69 - 6); }
// Leaves out the "global." prefix because AddInstrumentGlobal needs the name relative to its
// context; InstrumentKeys puts the prefix in front. NoteSound(1, 2, 5) gives "sound.note_1_2_5".
inline std::string NoteSound(uint32_t tuned, uint32_t selector, uint32_t note)
{
    return "sound.note_" + std::to_string(tuned) + "_" + std::to_string(selector) + "_" + std::to_string(note);
}
// Yields the same path as Flag. InstrumentVariable("bavette") is therefore the variable that
// kFlapLowered names, and the instrument and the manager work on one value.
inline std::string InstrumentVariable(const std::string& name) { return "global.state.vantrel." + name; }

inline KeyTable InstrumentKeys(const std::string& node = kRoom)
{
    KeyTable keys;
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_current_note_variable", i), "string", InstrumentVariable("note" + std::to_string(i))});
    // The same "tuned" flag that VantrelFlagKeys binds, so what the instrument does to it is seen
    // by nodes that read the common flags. VantrelGlobal declares it, not AddInstrumentGlobal.
    keys.push_back({"m_instrument_well_tuned_variable", "string", Flag("tuned")});
    keys.push_back({"m_selecteur_on_statue_variable", "string", InstrumentVariable("on_statue")});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_select_panel", i), "string", In(node, "sel" + std::to_string(i))});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_select_panel_state", i), "string", In(node, "sel_video" + std::to_string(i))});
    // Fourteen key frames per selector, k0 to k13, which is the start key plus the thirteen notes
    // SelectorKeyFrames writes. A larger bound would name key frames that the videos don't have.
    for (uint32_t i = 0; i < 3; ++i)
        for (uint32_t k = 0; k < 14; ++k)
            keys.push_back({Indexed("m_select_panel_state_keyframe", i, k), "string",
                            In(node, "sel_video" + std::to_string(i) + ".k" + std::to_string(k))});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_rail", i), "string", In(node, "sel_rail" + std::to_string(i))});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_rail_hotspot", i), "string", In(node, "sel_hs" + std::to_string(i))});
    // The last index is one below the note it sounds: m_sound[1][2][4] is bound to
    // "global.sound.note_1_2_5". Twelve sounds cover notes 1 to 12, so note 0 has none.
    for (uint32_t t = 0; t < 2; ++t)
        for (uint32_t i = 0; i < 3; ++i)
            for (uint32_t n = 0; n < 12; ++n)
                keys.push_back({Indexed(Indexed("m_sound", t, i), n), "string", "global." + NoteSound(t, i, n + 1)});
    // Must equal the step of 5 frames that SelectorKeyFrames puts between notes; the two are
    // written separately and have to change together.
    keys.push_back({"m_nb_frames_between_keyframes", "u32", "5"});
    keys.push_back({"m_rail_sensitivity", "f32", "0.3"});
    keys.push_back({"m_bavette_position_variable", "string", InstrumentVariable("bavette")});
    for (uint32_t i = 0; i < 8; ++i)
        keys.push_back({Indexed("m_figurines_glow", i), "string", In(node, "fig_glow" + std::to_string(i))});
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_glare", i), "string", In(node, "glare" + std::to_string(i))});
    return keys;
}

// The instrument's variables and sounds, in the global context.
inline void AddInstrumentGlobal(ContextTable& global)
{
    for (const char* note : {"note0", "note1", "note2"})
        global.Add(std::string("state.vantrel.") + note, "variable", {{"type", "u8"}});
    // The bavette variable begins at 1, so the flap starts as lowered. AddManagerGlobal doesn't
    // declare it, so a scene with the manager needs this function as well.
    global.Add("state.vantrel.on_statue", "variable", {{"type", "bool"}})
        .Add("state.vantrel.bavette", "variable", {{"type", "bool"}, {"value", "1"}});
    for (uint32_t t = 0; t < 2; ++t)
        for (uint32_t i = 0; i < 3; ++i)
            for (uint32_t n = 1; n <= 12; ++n)
                global.Add(NoteSound(t, i, n), "sound");
}

// The init text is used only with withLogic. Without it the room gets just the resources, and a
// test can create or drive the instrument on its own terms.
inline void AddInstrument(ContextTable& room, const std::string& init, uint32_t firstNote = 6, bool withLogic = true)
{
    for (uint32_t i = 0; i < 3; ++i) {
        // Each panel has a state "still" of its own, separate from the selector video.
        // Shows(panel, video) thus turns true only once something sets the video on the panel,
        // which is what a test wants to observe.
        room.Add("sel" + std::to_string(i), "panel", {{"states", "still:2"}})
            .Add("sel_video" + std::to_string(i), "video",
                 {{"frames", std::to_string(kSelectorFrames)}, {"keyframes", SelectorKeyFrames(firstNote)}})
            .Add("sel_rail" + std::to_string(i), "rail")
            .Add("sel_hs" + std::to_string(i), "geometry");
    }
    for (uint32_t i = 0; i < 8; ++i)
        room.Add("fig_glow" + std::to_string(i), "geometry");
    for (uint32_t i = 0; i < 4; ++i)
        room.Add("glare" + std::to_string(i), "geometry");
    if (withLogic)
        room.Add("instrument", "ai", {{"class", "w3_vt_music_instrument"}, {"init", init}});
}

// The locks: each a panel and a 40-frame video whose key frames "k0" to
// "k3" (rest, first shake, second shake, open) stand at frames 1, 10, 20
// and 30; their saved states, frames and the last affected lock.
constexpr const char* kLockNames[] = {"ruby", "roc", "quartz", "velth"};
// Indexed like the key frame names: LockKeyFrameList writes entry k as "k" + k. The first entry,
// 1, is also the starting value of the lock_frame variables, so a fresh lock stands at rest.
constexpr uint32_t kLockKeyFrames[] = {1, 10, 20, 30};
inline std::string LockState(uint32_t i) { return "global.state.vantrel.lock_state" + std::to_string(i); }
inline std::string LockFrame(uint32_t i) { return "global.state.vantrel.lock_frame" + std::to_string(i); }
constexpr const char* kLastAffected = "global.state.vantrel.last_affected";

// The chord lists' sizes, in the init file's order, and the chord of each
// element: (lock + 1, action, element).
struct ChordList {
    const char* key;
    uint32_t size;
    // Counts from 0 in the order of kLockNames; ChordOf adds the one, so the chord's first note
    // runs from 1 to 4.
    uint8_t lock;
    // The table uses 1 for the first shake, 2 for the second and 4 for the unlock; the value
    // becomes the chord's second note.
    uint8_t action;
};
// Each pair of lock and action occurs once, and elements are numbered within a list, so no chord
// appears twice. A test that plays one chord can therefore match a single entry. The sizes are
// repeated by hand from the init file's arrays; they add up to 73 chords.
constexpr ChordList kChordLists[] = {
    {"m_rubyShake1", 13, 0, 1},  {"m_rubyShake2", 5, 0, 2},  {"m_rubyUnlock", 1, 0, 4},
    {"m_rocShake1", 18, 1, 1},   {"m_rocShake2", 6, 1, 2},   {"m_rocUnlock", 1, 1, 4},
    {"m_quartzShake1", 13, 2, 1}, {"m_quartzShake2", 5, 2, 2}, {"m_quartzUnlock", 1, 2, 4},
    {"m_velthShake1", 6, 3, 1},  {"m_velthShake2", 3, 3, 2},  {"m_velthUnlock", 1, 3, 4}};
// Takes the lock counted from 0: ChordOf(2, 1, 4) is (3, 1, 4), the fifth element of
// m_quartzShake1. Leaving out the element gives the first chord of the list, and for an unlock
// list the only one.
inline ai::rail_key ChordOf(uint8_t lock, uint8_t action, uint8_t element = 0)
{
    return {static_cast<uint8_t>(lock + 1), action, element};
}

inline KeyTable LockKeys(bool withChords = true, const std::string& node = kRoom)
{
    KeyTable keys;
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_lock_state_variable", i), "string", LockState(i)});
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_lock_current_frame_variable", i), "string", LockFrame(i)});
    // One variable serves all four locks, unlike the state and frame variables, which are bound
    // per lock.
    keys.push_back({"m_last_affected_material_variable", "string", kLastAffected});
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_lock_panel", i), "string", In(node, std::string("lock_") + kLockNames[i])});
    for (uint32_t i = 0; i < 4; ++i)
        keys.push_back({Indexed("m_lock_panel_state", i), "string", In(node, std::string("lock_video_") + kLockNames[i])});
    for (uint32_t i = 0; i < 4; ++i)
        for (uint32_t k = 0; k < 4; ++k)
            keys.push_back({Indexed("m_lock_panel_state_kf", i, k), "string",
                            In(node, std::string("lock_video_") + kLockNames[i] + ".k" + std::to_string(k))});
    // With withChords false the inner bound is 0, so no chord key is written at all and the rest
    // of the table stays as it is. Otherwise 73 chords of three notes give 219 keys.
    for (const ChordList& list : kChordLists)
        for (uint32_t c = 0; c < (withChords ? list.size : 0); ++c) {
            // For m_rocShake1 and c = 7 the chord is (2, 1, 7), written as m_rocShake1[7][0] = 2,
            // [7][1] = 1 and [7][2] = 7. The narrowing cast holds because the longest list has 18
            // entries.
            const ai::rail_key chord = ChordOf(list.lock, list.action, static_cast<uint8_t>(c));
            const uint8_t notes[] = {chord.note0, chord.note1, chord.note2};
            for (uint32_t n = 0; n < 3; ++n)
                keys.push_back({Indexed(list.key, c, n), "u32", std::to_string(notes[n])});
        }
    return keys;
}

inline void AddLockGlobal(ContextTable& global)
{
    for (uint32_t i = 0; i < 4; ++i) {
        global.Add("state.vantrel.lock_state" + std::to_string(i), "variable", {{"type", "u8"}});
        global.Add("state.vantrel.lock_frame" + std::to_string(i), "variable", {{"type", "u32"}, {"value", "1"}});
    }
    // Starts at 4, one past the last lock index, so at first no lock counts as affected; a start
    // of 0 would point at ruby.
    global.Add("state.vantrel.last_affected", "variable", {{"type", "u8"}, {"value", "4"}});
}

inline std::string LockKeyFrameList()
{
    std::string keys;
    // Gives "k0:1 k1:10 k2:20 k3:30"; only the first key goes without the leading space that
    // separates entries.
    for (uint32_t k = 0; k < 4; ++k)
        keys += (k ? " k" : "k") + std::to_string(k) + ":" + std::to_string(kLockKeyFrames[k]);
    return keys;
}

// One key frame list serves all four videos, so a test can use kLockKeyFrames whichever lock it
// looks at.
inline void AddLocks(ContextTable& room, const std::string& init, bool withLogic = true)
{
    for (const char* name : kLockNames)
        room.Add(std::string("lock_") + name, "panel", {{"states", "still:2"}})
            .Add(std::string("lock_video_") + name, "video", {{"frames", "40"}, {"keyframes", LockKeyFrameList()}});
    if (withLogic)
        room.Add("locks", "ai", {{"class", "w3_vt_locks"}, {"init", init}});
}

// The figurines: upper and lower panels with their videos, the container
// and statue lights, the four flashes and the velth rock.
constexpr const char* kFlashNames[] = {"flash_d_roche_explosion", "flash_d_sans_roche", "flash_g_avec_roche",
                                       "flash_g_sans_roche"};
constexpr const char* kAtVelth = "global.state.vantrel.bac_at_velth";
constexpr const char* kRockBroken = "global.state.vantrel.rock_broken";
// Takes 0 or 1, the two statue variables that AddFigurineGlobal declares. These are separate from
// the flags statue_velth and statue_roc, which the common flag keys read.
inline std::string StatueIn(uint32_t c) { return "global.state.vantrel.statue" + std::to_string(c); }

inline KeyTable FigurineKeys(const std::string& node = kRoom)
{
    KeyTable keys = {{"m_is_bac_at_velth_variable", "string", kAtVelth}};
    for (uint32_t c = 0; c < 2; ++c)
        keys.push_back({Indexed("m_statue_in_container_variable", c), "string", StatueIn(c)});
    keys.push_back({"m_velth_roc_is_broken_variable", "string", kRockBroken});
    for (uint32_t v = 0; v < 2; ++v)
        keys.push_back({Indexed("m_figurines_haut_panel", v), "string", In(node, "haut" + std::to_string(v))});
    // The four upper states form one flat list, while the lower ones below are indexed by panel
    // and then by state. AddFigurines creates both sets under the same scheme.
    for (uint32_t k = 0; k < 4; ++k)
        keys.push_back({Indexed("m_figurines_haut_panel_state", k), "string", In(node, "haut_video" + std::to_string(k))});
    for (uint32_t v = 0; v < 2; ++v)
        keys.push_back({Indexed("m_figurines_bas_panel", v), "string", In(node, "bas" + std::to_string(v))});
    // The two digits are the panel and the state: m_figurines_bas_panel_state[1][0] is bound to
    // "bas_video10". This stays unambiguous only while both indices are single digits.
    for (uint32_t v = 0; v < 2; ++v)
        for (uint32_t k = 0; k < 2; ++k)
            keys.push_back({Indexed("m_figurines_bas_panel_state", v, k), "string",
                            In(node, "bas_video" + std::to_string(v) + std::to_string(k))});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_bac_light", i), "string", In(node, "bac_light" + std::to_string(i))});
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back({Indexed("m_statue_in_bac_light", i), "string", In(node, "statue_light" + std::to_string(i))});
    // The flash name serves as both key and resource: "flash_g_sans_roche" gives the key
    // m_flash_g_sans_roche_panel and the panel "flash_g_sans_roche", with "_panel_state" and
    // "_video" for its state.
    for (const char* flash : kFlashNames) {
        keys.push_back({std::string("m_") + flash + "_panel", "string", In(node, flash)});
        keys.push_back({std::string("m_") + flash + "_panel_state", "string", In(node, std::string(flash) + "_video")});
    }
    keys.push_back({"m_velth_panel", "string", In(node, "velth")});
    keys.push_back({"m_velth_panel_state", "string", In(node, "velth_video")});
    keys.push_back({"m_delay_before_flash", "u32", "1000"});
    return keys;
}

inline void AddFigurineGlobal(ContextTable& global)
{
    global.Add("state.vantrel.bac_at_velth", "variable", {{"type", "bool"}})
        .Add("state.vantrel.statue0", "variable", {{"type", "bool"}})
        .Add("state.vantrel.statue1", "variable", {{"type", "bool"}})
        .Add("state.vantrel.rock_broken", "variable", {{"type", "bool"}});
}

inline void AddFigurines(ContextTable& room, const std::string& init, bool withLogic = true)
{
    // Shared by the upper, lower and velth videos, kept to 4 frames so they end soon; the flashes
    // get 100 frames of their own.
    const Attributes video = {{"frames", "4"}};
    for (uint32_t v = 0; v < 2; ++v) {
        room.Add("haut" + std::to_string(v), "panel", {{"states", "still:2"}})
            .Add("bas" + std::to_string(v), "panel", {{"states", "still:2"}});
        for (uint32_t k = 0; k < 2; ++k)
            room.Add("bas_video" + std::to_string(v) + std::to_string(k), "video", video);
    }
    for (uint32_t k = 0; k < 4; ++k)
        room.Add("haut_video" + std::to_string(k), "video", video);
    for (uint32_t i = 0; i < 3; ++i)
        room.Add("bac_light" + std::to_string(i), "geometry").Add("statue_light" + std::to_string(i), "geometry");
    for (const char* flash : kFlashNames)
        room.Add(flash, "panel", {{"states", "still:2"}})
            .Add(std::string(flash) + "_video", "video", {{"frames", "100"}});
    room.Add("velth", "panel", {{"states", "still:2"}}).Add("velth_video", "video", video);
    if (withLogic)
        room.Add("figurines", "ai", {{"class", "w3_vt_figurines"}, {"init", init}});
}

inline void EndLookAt(const char* name)
{
    oxa::BasicString text(name);
    // The signal belongs to the orientation and not to a resource of the room, so the name is all
    // a listener gets to tell one look-at from another. Pass the name that the node under test
    // used when it started the turn.
    ai::OrientationGetSignalEndOfLookAt().Emit(text);
}

// The room's coordinator and its mechanisms.
constexpr const char* kSolved = "global.state.vantrel.puzzle_over";
// The variable that InstrumentKeys binds as m_bavette_position_variable; writing it in a test
// affects the instrument as well as the manager.
constexpr const char* kFlapLowered = "global.state.vantrel.bavette";
constexpr const char* kZ06Selector = "global.state.vantrel.z06_selector";
constexpr const char* kDoorOpened = "global.state.vantrel.door_n050";

inline KeyTable ManagerKeys(const std::string& node = kRoom)
{
    // The first five values name the ai entries that AddLightChain, AddInstrument, AddUtils,
    // AddLocks and AddFigurines create. Renaming one of those entries breaks the manager's link to
    // it.
    KeyTable keys = {{"m_lights_string", "string", In(node, "lights")},
                     {"m_music_instrument_string", "string", In(node, "instrument")},
                     {"m_utils_string", "string", In(node, "utils")},
                     {"m_locks_string", "string", In(node, "locks")},
                     {"m_figurines_string", "string", In(node, "figurines")},
                     {"m_puzzle_over_variable", "string", kSolved},
                     {"m_bavette_position_variable", "string", kFlapLowered},
                     {"m_z06_n040_selector_position_variable", "string", kZ06Selector},
                     {"m_door_z05_n050_opened_variable", "string", kDoorOpened},
                     {"m_layer_default", "string", "global.vantrel_layer"},
                     {"m_layer_states[0]", "string", "off"},
                     {"m_layer_states[1]", "string", "on"}};
    const std::string n = node + ".";
    // These five fields bear the name of their resource behind "m_", so "rail" binds m_rail to the
    // node's "rail"; the fields whose names differ are listed one by one below.
    for (const char* name : {"slider_panel", "slider_panel_state", "rail", "hotspotRail", "bridge_panel"})
        keys.push_back({std::string("m_") + name, "string", n + name});
    // A "_kf" value is the video's path followed by the key frame's name. AddManager sets "open"
    // at frame 10 of the 20-frame trap and gears videos, leaving frames on both sides of it to
    // test.
    keys.insert(keys.end(), {{"m_bridge_panel_state[0]", "string", n + "bridge_video"},
                             {"m_bridge_panel_state[1]", "string", n + "bridge_in_place"},
                             {"m_trap_panel", "string", n + "trap"},
                             {"m_trap_panel_state[0]", "string", n + "trap_video"},
                             {"m_trap_panel_state[1]", "string", n + "trap_no_power"},
                             {"m_trap_panel_state_kf", "string", n + "trap_video.open"},
                             {"m_trap_button_panel", "string", n + "trap_button"},
                             {"m_trap_button_panel_state", "string", n + "trap_button_video"},
                             {"m_gears_panel", "string", n + "gears"},
                             {"m_gears_panel_state", "string", n + "gears_video"},
                             {"m_gears_panel_state_kf", "string", n + "gears_video.open"},
                             {"m_side_button_panel", "string", n + "side_button"},
                             {"m_side_button_panel_state", "string", n + "side_button_video"},
                             {"m_transition_panel[0]", "string", n + "exit_lever"},
                             {"m_transition_panel[1]", "string", n + "exit_trap"},
                             {"m_transition_panel_state[0]", "string", n + "exit_lever_video"},
                             {"m_transition_panel_state[1]", "string", n + "exit_trap_video"}});
    for (uint32_t k = 0; k < 3; ++k)
        keys.push_back({Indexed("m_bavette_panel", k), "string", n + "flap" + std::to_string(k)});
    for (uint32_t k = 0; k < 3; ++k)
        keys.push_back({Indexed("m_bavette_panel_state", k), "string", n + "flap_video" + std::to_string(k)});
    keys.insert(keys.end(), {{"m_timer_duration", "u32", "7000"}, {"m_pitch", "f32", "10"}, {"m_yaw", "f32", "10"}});
    for (uint32_t k = 0; k < 3; ++k)
        keys.push_back({Indexed("m_mask", k), "string", n + "mask" + std::to_string(k)});
    // The same geometry that LightKeys binds. AddLightChain creates it and AddManager doesn't, so
    // a room with the manager needs the light chain's resources, if need be with withLogic false.
    keys.push_back({"m_tuning_glow", "string", n + "tuning_glow"});
    return keys;
}

inline void AddManagerGlobal(ContextTable& global)
{
    // Declares just the variables that belong to the manager alone. They get no starting value
    // here, so a test that depends on one sets it first.
    for (const char* flag : {"puzzle_over", "z06_selector", "door_n050"})
        global.Add(std::string("state.vantrel.") + flag, "variable", {{"type", "bool"}});
}

inline void AddManager(ContextTable& room, const std::string& init, bool withLogic = true)
{
    const Attributes shortVideo = {{"frames", "6"}};
    room.Add("slider_panel", "panel", {{"states", "still:2"}})
        .Add("slider_panel_state", "video", {{"frames", "20"}})
        .Add("rail", "rail")
        .Add("hotspotRail", "geometry")
        .Add("bridge_panel", "panel", {{"states", "still:2"}})
        .Add("bridge_video", "video", shortVideo)
        .Add("bridge_in_place", "video", {{"frames", "2"}})
        .Add("trap", "panel", {{"states", "still:2"}})
        .Add("trap_video", "video", {{"frames", "20"}, {"keyframes", "open:10"}})
        .Add("trap_no_power", "video", {{"frames", "2"}})
        .Add("trap_button", "panel", {{"states", "still:2"}})
        .Add("trap_button_video", "video", shortVideo)
        .Add("gears", "panel", {{"states", "still:2"}})
        .Add("gears_video", "video", {{"frames", "20"}, {"keyframes", "open:10"}})
        .Add("side_button", "panel", {{"states", "still:2"}})
        .Add("side_button_video", "video", shortVideo)
        .Add("exit_lever", "panel", {{"states", "still:2"}})
        .Add("exit_lever_video", "video", shortVideo)
        .Add("exit_trap", "panel", {{"states", "still:2"}})
        .Add("exit_trap_video", "video", shortVideo);
    for (uint32_t k = 0; k < 3; ++k)
        room.Add("flap" + std::to_string(k), "panel", {{"states", "still:2"}})
            .Add("flap_video" + std::to_string(k), "video", shortVideo);
    for (uint32_t k = 0; k < 3; ++k)
        room.Add("mask" + std::to_string(k), "geometry");
    if (withLogic)
        room.Add("manager", "ai", {{"class", "w3_vt_manager"}, {"init", init}});
}

// An animation of one track through the (seconds, value) keys.
inline VOLM::Animation* Curve(std::initializer_list<std::pair<float, float>> keys)
{
    // The track is handed to the animation and the animation to the caller, and nothing here
    // deletes either. Callers pass the result on at once, as PlaceLightCurves does with
    // curves->Add.
    auto* animation = new VOLM::Animation;
    auto* track = new VOLM::TrackLinear_Real;
    track->SetName("value");
    // Keys are added in the order given, so list them by rising time. Values between two keys are
    // interpolated linearly: {0, 0}, {0.2, 1} reads 0.5 at 0.1 s.
    for (const auto& [time, value] : keys)
        track->AddKey({time, value});
    animation->AddTrack(track);
    return animation;
}

inline KeyTable LightKeys(const std::string& node = kRoom)
{
    KeyTable keys;
    // Takes its bound from the logic class, as AddLightChain does, so keys and geometries keep the
    // same count when kLights or kSideGlows changes.
    for (uint32_t i = 0; i < ai::w3_vantrel_lights::kLights; ++i)
        keys.push_back({Indexed("m_lights", i), "string", In(node, "light" + std::to_string(i))});
    for (uint32_t i = 0; i < ai::w3_vantrel_lights::kSideGlows; ++i)
        keys.push_back({Indexed("m_side_glows", i), "string", In(node, "glow" + std::to_string(i))});
    keys.push_back({"m_tuning_glow", "string", In(node, "tuning_glow")});
    keys.push_back({"m_reference_interpolator", "string", "global.light_curves"});
    return keys;
}

// The room with its light chain. The reference interpolator's five
// animations cross the chain's thresholds within 200 ms: rest at 0, a rise
// to 1, a hold at 1, a fall to 0, and a flash up and down again.
// The reference interpolator of the light chains, once per world.
inline void PlaceLightCurves()
{
    // Makes repeated calls harmless: a second interpolator under the same path would compete with
    // the one that light nodes may already hold.
    if (ai::ResPtr::ResourceExist("global.light_curves"))
        return;
    auto* curves = new tavik::InterpolatorVolmLinearReal();
    // The order of the Add calls fixes each animation's index: rest 0, rise 1, hold 2, fall 3,
    // flash 4. Swapping two calls would give the chain another curve for the same phase.
    curves->Add(Curve({{0.0f, 0.0f}, {0.4f, 0.0f}}));
    curves->Add(Curve({{0.0f, 0.0f}, {0.2f, 1.0f}, {0.4f, 1.0f}}));
    curves->Add(Curve({{0.0f, 1.0f}, {0.4f, 1.0f}}));
    curves->Add(Curve({{0.0f, 1.0f}, {0.2f, 0.0f}, {0.4f, 0.0f}}));
    curves->Add(Curve({{0.0f, 0.0f}, {0.1f, 1.0f}, {0.2f, 0.0f}, {0.4f, 0.0f}}));
    // In milliseconds, matching the last key of each curve at 0.4 s. A shorter duration would cut
    // into the curves, and the rise and fall need the first 200 ms.
    curves->Duration(400.0f);
    curves->Loop(true);
    // The name given here completes the path "global.light_curves" that the check above looks for
    // and LightKeys binds. The global context must already exist, as it is dereferenced here.
    Bench::Place(*tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext(), "light_curves", curves);
}

inline void AddLightChain(ContextTable& room, bool withLogic = true)
{
    for (uint32_t i = 0; i < ai::w3_vantrel_lights::kLights; ++i)
        room.Add("light" + std::to_string(i), "geometry");
    for (uint32_t i = 0; i < ai::w3_vantrel_lights::kSideGlows; ++i)
        room.Add("glow" + std::to_string(i), "geometry");
    room.Add("tuning_glow", "geometry");
    // Builds its own init text from the room's context name, so unlike the instrument or the locks
    // it works for a room other than kRoom without the caller's help. The reference interpolator
    // isn't part of the table; PlaceLightCurves supplies it.
    if (withLogic)
        room.Add("lights", "ai", {{"class", "w3_vantrel_lights"}, {"init", InitFile(LightKeys(room.Context())).Text()}});
}

// The room's helper with its exit hotspots.
inline void AddUtils(ContextTable& room)
{
    KeyTable keys = {{"m_MinPitch", "f32", "-40"}, {"m_MaxPitch", "f32", "80"}, {"m_MinYaw", "f32", "111"},
                     {"m_MaxYaw", "f32", "310"}};
    for (uint32_t i = 0; i < 4; ++i) {
        // The paths are fixed to kRoom while the geometries go into the table passed in, so this
        // helper fits only a table whose context is kRoom.
        keys.push_back({Indexed("m_h_to_subnodes", i), "string", In(kRoom, "to_sub" + std::to_string(i))});
        room.Add("to_sub" + std::to_string(i), "geometry");
    }
    keys.push_back({"m_h_to_w3_z05_n100", "string", In(kRoom, "to_100")});
    room.Add("to_100", "geometry");
    room.Add("utils", "ai", {{"class", "w3_vt_utils"}, {"init", InitFile(keys).Text()}});
}

} // namespace ai_bench::vantrel
