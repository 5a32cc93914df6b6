/*
 * Sets up the bench that zone 4's tests share and offers short probes of what a node has done to
 * it. SetUp builds the global context and a bare node w4_z04_n010, where tests start or go to
 * leave the node under test. A test then sets flags, enters a node, runs frames and reads back
 * controls, geometries, videos and journal entries. The probes are static and keep no state: they
 * ask the singletons or look a resource up by path on each call.
 */
#pragma once

// Zone 4's story nodes on the logic bench: the story's flags in the global
// context, the transition's interpolators, and probes of the controls.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>

#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <string>
#include <vector>

namespace ai_bench {

// The story's flags, under "global.".
constexpr const char* kMainAge = "state.mainage_general.";

// MainAge("is_z04_door_open") gives "global.state.mainage_general.is_z04_door_open". SetUp adds
// the same variable without "global.", because its table already carries that name.
inline std::string MainAge(const std::string& name) { return std::string("global.") + kMainAge + name; }

class Zone4Scene : public Bench {
protected:
    using GameMode = ai::AiUserControls::GameMode;

    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w4_z04_n010");
        ai::InitAi_w4();
        ai::Ai::RegisterCreator("AiTransition", &ai::AiTransition::Create);
        ContextTable global("global");
        for (const char* flag : {"is_bathisphere_broken", "is_shaman_z04_n020", "is_shaman_z04_n090",
                                 "is_shaman_first_time_z04_n020", "is_shaman_hotel_n50", "is_brennock_n130",
                                 "is_z04_door_open"})
            global.Add(std::string(kMainAge) + flag, "variable", {{"type", "bool"}});
        // nextVision is a u8, so it cannot go through the loop of bool flags above.
        global.Add(std::string(kMainAge) + "nextVision", "variable", {{"type", "u8"}})
            .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
            .Add("transition_interpolator", "interpolator", {{"duration", "50"}})
            .Add("transition_end_interpolator", "interpolator", {{"duration", "50"}});
        Describe(global);
        Describe(ContextTable("w4_z04_n010"));
        // Started last, so that the journal does not begin with entries from the set-up.
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
    }

    static ai::AiUserControls& Controls() { return ai::AiUserControls::GetInstance(); }
    static GameMode Mode() { return Controls().GetMode(); }
    // The number is cast unchecked, so the caller must pass a valid mode.
    static void SetMode(uint32_t mode) { Controls().SetMode(static_cast<GameMode>(mode)); }
    static bool HandShown() { return Controls().IsHandShown(); }
    static bool Flag(const std::string& path) { return Variable<bool>(path); }
    static void SetFlag(const std::string& path, bool value) { ai::VariableSetValue(ai::ResPtr(path.c_str()), value); }
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(ai::ResPtr(video.c_str())); }
    static bool Enabled(const std::string& geometry)
    {
        ai::ResPtr handle(geometry.c_str());
        return ai::GeometryIsEnable(handle);
    }
    static bool Visible(const std::string& geometry)
    {
        ai::ResPtr handle(geometry.c_str());
        return ai::GeometryIsVisible(handle);
    }
    // Which of the node's geometries are enabled, as "1" and "0" in order.
    static std::string EnabledOf(const std::string& node, const std::vector<std::string>& names)
    {
        // With h0 to h3, "1011" means that h1 alone is disabled.
        std::string shown;
        for (const std::string& name : names)
            shown += Enabled(node + "." + name) ? '1' : '0';
        return shown;
    }
    // Emitting the signal by hand ends the look-at at once, without running the camera there.
    static void EndLookAt(const char* name) { ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(name)); }
    static void EndVideo(const std::string& video)
    {
        ai::ResPtr handle(video.c_str());
        ai::VideoGetSignalLastFrame(handle).Emit(handle.GetPtr());
    }
    // Frames of 100 ms until the video has stopped.
    bool RunVideoOut(const std::string& video, uint32_t budget = 400)
    {
        // The budget of 400 frames is 40 seconds of bench time. A video that never started also
        // counts as stopped, so check Playing first.
        return RunUntil([&video] { return !Playing(video); }, budget, 100);
    }
};

} // namespace ai_bench
