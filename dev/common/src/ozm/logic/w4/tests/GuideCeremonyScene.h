/*
 * A test fixture that builds the logic's surroundings from text tables and lets tests drive it.
 * CeremonyKeys lists the init keys, InitFile turns them into text, and DescribeCeremony hands that
 * text to an ai resource beside the panels and geometries the keys point at, so names on both
 * sides must agree. SetUp describes the global variables, the ceremony node and an empty neighbour
 * to leave to. A test then enters the node, runs the bench until a condition holds and reads the
 * state through the static helpers. The journal started in SetUp records events, and the look-at
 * helpers consume them as they ask.
 */
#pragma once

// The podium of the three guides on the bench: the node with its guides'
// panels, the explanation, the ball, the cine videos, the blows, the
// exits and the sphere, videos of a few seconds with their markers brought
// forward (each look-at still ends before the next replaces it) and short
// timers, the story variables and the personality test's records in the
// global context.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z03_n050.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <string>
#include <vector>

namespace ai_bench {

// Serves both as the context's name and as the prefix of its resources; DescribeCeremony spells
// the logic's class, which is the same text, separately.
inline constexpr const char* kCeremonyNode = "w4_z03_n050";
// These four names carry no "global." prefix. SetUp adds them to the global context as they are,
// while the init keys and the tests' variable reads put the prefix in front.
inline constexpr const char* kShamanHotel = "state.mainage_general.is_shaman_hotel_n50";
inline constexpr const char* kTestBegun = "state.mainage_general.is_test_personality_begin_n50";
inline constexpr const char* kTestDone = "state.personality_test.player_personality_testDone";
inline constexpr const char* kTestType = "state.personality_test.player_personality_var";

// The record and result variables under "state.personality_test.", in
// the init file's order.
inline const std::vector<std::pair<std::string, std::string>>& PersonalityVariables()
{
    // Built on the first call and shared afterwards. Each pair holds the init key and the
    // variable's name below the prefix, so CeremonyKeys and SetUp both draw on this one list and
    // cannot drift apart.
    static const std::vector<std::pair<std::string, std::string>> variables = {
        {"m_testPersonalityAmulet", "amulet"},
        {"m_testPersonalityTimeInGame", "time_in_game"},
        {"m_testPersonalityPictureTaken", "picture_taken"},
        {"m_testPersonalityPageInJounal", "page_in_journal"},
        {"m_testPersonalityHelpMapHint", "help_map_hint"},
        {"m_testPersonalityZipUsage", "zip_usage"},
        {"m_testPersonality_w5_z04_n050_SeeIlvenneGecko", "event1"},
        {"m_testPersonality_w5_z02_n030_DoneSoundPuzzle", "event2"},
        {"m_testPersonality_w5_z04_n130_IlvanneFlute", "event3"},
        {"m_testPersonality_w1_z02_n041_SeeOderinCrystalViewer", "event4"},
        {"m_testPersonality_w5_z01_n010_TookPhotoIlvenne", "event5"},
        {"m_testPersonalityLB_w1_z03_n090_Quellis", "book1"},
        {"m_testPersonalityLB_w1_z06_n010_Bellwarth", "book2"},
        {"m_testPersonalityLB_w1_z06_n010_Ostryl", "book3"},
        {"m_testPersonalityLB_w2_z02_n012_Welkmoor", "book4"},
        {"m_testPersonalityLB_w3_z01_n271_Welkmoor", "book5"},
        {"m_testPersonalityLB_w4_z01_n010_Welkmoor", "book6"},
    };
    return variables;
}

// SetUp creates one u8 variable for each of these. CeremonyKeys spells the same six names out by
// itself, so a rename has to be made in both places or a key will point at a variable that does
// not exist.
inline const char* const kLineNames[] = {"head", "fate", "life", "offspring", "heart", "health"};

// Each row is a key, its type and its value as text. The order of rows is part of the contract,
// because a test compares it with the order in which the logic reads its keys. A new table is
// built on every call, so an override in one test leaves the others untouched.
inline KeyTable CeremonyKeys()
{
    // Prefixes for the node's resources and the test's variables: n + "wind" becomes
    // "w4_z03_n050.wind", and t + "amulet" becomes "global.state.personality_test.amulet".
    const std::string n = std::string(kCeremonyNode) + ".";
    const std::string t = "global.state.personality_test.";
    KeyTable keys = {
        {"m_wind_guide_panel", "string", n + "wind"},
        {"m_water_guide_panel", "string", n + "water"},
        {"m_fire_guide_panel", "string", n + "fire"},
        {"m_fire_guide_explanation_panel", "string", n + "explain"},
    };
    // Both videos of one guide stand together here: wind 0, wind 1, water 0, water 1, fire 0, fire
    // 1.
    for (const char* guide : {"wind", "water", "fire"}) {
        keys.push_back({std::string("m_") + guide + "_guide_panel_video[0]", "string", n + guide + ".states.idle"});
        keys.push_back({std::string("m_") + guide + "_guide_panel_video[1]", "string", n + guide + ".states.begun"});
    }
    keys.push_back({"m_fire_guide_explanation_video", "string", n + "explain.states.talk"});
    // The cine keys are grouped the other way, all three panels before all three videos. Joining
    // this loop with the next would interleave them and break the expected order.
    for (const char* guide : {"wind", "water", "fire"})
        keys.push_back({std::string("m_") + guide + "_guide_cine_panel", "string", n + guide + "cine"});
    for (const char* guide : {"wind", "water", "fire"})
        keys.push_back({std::string("m_") + guide + "_guide_cine_video", "string", n + guide + "cine.states.cine"});
    // The sphere's geometry and the panels named here have to be described in DescribeCeremony
    // under the same short names. The particle systems and emitters are "NULL" by default; a test
    // that needs one overrides its key. The frame numbers have to lie within the lengths
    // DescribeCeremony gives the videos if their markers are to be reached.
    const KeyTable middle = {
        {"m_firefx_blow_panel", "string", n + "fireblow"},
        {"m_windfx_blow_panel", "string", n + "windblow"},
        {"m_firefx_blow_video", "string", n + "fireblow.states.blow"},
        {"m_windfx_blow_video", "string", n + "windblow.states.blow"},
        {"m_isShamanHotel", "string", std::string("global.") + kShamanHotel},
        {"m_isTestPersonalityBegin", "string", std::string("global.") + kTestBegun},
        {"m_tissu_panel", "string", n + "tissu"},
        {"m_tissu_video", "string", n + "tissu.states.cloth"},
        {"m_h_to_w4_z03_n040", "string", n + "h40"},
        {"m_h_to_w4_z03_n051", "string", n + "h51"},
        {"m_h_to_w4_z03_n060", "string", n + "h60"},
        {"m_h_to_w4_z03_n070", "string", n + "h70"},
        {"m_h_to_w4_z03_n080", "string", n + "h80"},
        {"m_h_boule", "string", n + "h_boule"},
        {"m_fireWaterBallPanel", "string", n + "ball"},
        {"m_fireWaterBallVideo[0]", "string", n + "ball.states.rise"},
        {"m_fireWaterBallVideo[1]", "string", n + "ball.states.hover"},
        {"m_fireWaterBallVideo[2]", "string", n + "ball.states.leave"},
        {"m_ombreArrivalPanel", "string", n + "ombre"},
        {"m_ombreArrivalVideo", "string", n + "ombre.states.arrive"},
        {"m_sky", "string", "NULL"},
        {"m_lsDreamworld", "string", "NULL"},
        {"m_layer_default", "string", "NULL"},
        {"m_podium_high", "string", "state_w4_z03_podium_high"},
        {"m_dreamworld", "string", "state_dreamworld_show"},
        {"m_default", "string", "state_ls_default"},
        {"m_timerBeforeBallStart", "u32", "100"},
        {"m_liveActionMinPitch", "float", "-11"},
        {"m_timeWaitStatue", "u32", "100"},
        {"m_timeWaitSky", "u32", "100"},
        {"m_waterpitch_frame", "u32", "3000"},
        {"m_firefx_frame", "u32", "4"},
        {"m_windfx_frame", "u32", "4"},
        {"m_ball_frame", "u32", "3"},
        {"m_wallvanish_frame", "u32", "5"},
        {"m_wind_givenCloth_frame", "u32", "60"},
        {"m_water_givenCloth_frame", "u32", "60"},
        {"m_fire_givenCloth_frame", "u32", "60"},
        {"m_lookatFireGuide_frame", "u32", "8"},
        {"m_unlockFireGuide_frame", "u32", "150"},
        {"m_lookatSphere_frame", "u32", "200"},
        {"m_dreamSphere", "string", n + "sphere"},
        {"m_insense_bubble", "string", n + "insense_bubble"},
        {"m_insense_fire", "string", n + "insense_fire"},
        {"m_insense_polen", "string", n + "insense_polen"},
        {"m_bubble_ps", "string", "NULL"},
        {"m_fire_ps", "string", "NULL"},
        {"m_polen_ps", "string", "NULL"},
        {"m_polen2_ps", "string", "NULL"},
        {"m_bubble_ps_low_quality", "string", "NULL"},
        {"m_fire_ps_low_quality", "string", "NULL"},
        {"m_polen_ps_low_quality", "string", "NULL"},
        {"m_polen2_ps_low_quality", "string", "NULL"},
        {"m_emit_bubble", "string", "NULL"},
        {"m_emit_fire", "string", "NULL"},
        {"m_emit_polen", "string", "NULL"},
        {"m_volumetricLight01", "string", n + "light1"},
        {"m_volumetricLight02", "string", n + "light2"},
        {"m_journalWidget", "string", "global.bar.journal"},
        {"m_journalWidgetInterpolator", "string", n + "journal_fade"},
    };
    keys.insert(keys.end(), middle.begin(), middle.end());
    // The record keys go between the middle block and the maxima, in the list's own order.
    for (const auto& [key, name] : PersonalityVariables())
        keys.push_back({key, "string", t + name});
    // The upper values for the six counters. The hint counter's 25 is used by a test that sets
    // help_map_hint to exactly that value to fill its share.
    const KeyTable maxima = {{"m_TPAmuletMAX", "u32", "101"},      {"m_TPTimeInGameMAX", "u32", "24"},
                             {"m_TPPictureTakenMAX", "u32", "24"}, {"m_TPPageInJournalMAX", "u32", "50"},
                             {"m_TPHelpMapHintMAX", "u32", "25"},  {"m_TPZipUsageMAX", "u32", "30"}};
    keys.insert(keys.end(), maxima.begin(), maxima.end());
    keys.push_back({"m_testPersonalityHeadLine", "string", t + "head"});
    keys.push_back({"m_testPersonalityFateLine", "string", t + "fate"});
    keys.push_back({"m_testPersonalityLifeLine", "string", t + "life"});
    keys.push_back({"m_testPersonalityOffspringLine", "string", t + "offspring"});
    keys.push_back({"m_testPersonalityHeartLine", "string", t + "heart"});
    keys.push_back({"m_testPersonalityHealthLine", "string", t + "health"});
    keys.push_back({"m_player_personality_type", "string", std::string("global.") + kTestType});
    keys.push_back({"m_player_personality_testDone_variable", "string", std::string("global.") + kTestDone});
    // With -1 no guide is forced and the ball's departure scores the test. Tests override it with
    // 0, 1 or 2, which are heard as airblow, waterblow and fireblow, to pick the guide directly.
    keys.push_back({"m_force_associated_guide_type", "s8", "-1"});
    keys.push_back({"m_sound_Waterblow", "string", "global.sound.waterblow"});
    keys.push_back({"m_sound_Fireblow", "string", "global.sound.fireblow"});
    keys.push_back({"m_sound_Airblow", "string", "global.sound.airblow"});
    return keys;
}

// Tests derive from this and may call DescribeCeremony again with overridden keys, as long as they
// do so before entering the node.
class GuideCeremonyScene : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w4_z03_n040");
        ai::InitAi_w4();
        // Sounds play on for a minute, so that the tests can count them.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        ContextTable global("global");
        // With these defaults the ceremony runs on arrival, since the shaman is present and the
        // test has begun. The type starts at -1, which is none of the guides 0 to 2, so a chosen
        // guide shows as a change.
        global.Add(kShamanHotel, "variable", {{"type", "bool"}, {"value", "1"}})
            .Add(kTestBegun, "variable", {{"type", "bool"}, {"value", "1"}})
            .Add(kTestDone, "variable", {{"type", "bool"}})
            .Add(kTestType, "variable", {{"type", "s8"}, {"value", "-1"}})
            .Add("bar", "widgets", {{"file", "{journal:button position(vector2, 0.1, 0.1) width(f32, 0.1) height(f32, 0.1)}\n"}})
            .Add("sound.waterblow", "sound")
            .Add("sound.fireblow", "sound")
            .Add("sound.airblow", "sound");
        // The type follows from the position in the list: indices 0 to 5 are counters and the rest
        // are flags. So zip_usage at 5 is a u32 and event1 at 6 is a bool; inserting a counter
        // means moving this limit too.
        for (size_t i = 0; i < PersonalityVariables().size(); ++i)
            global.Add("state.personality_test." + PersonalityVariables()[i].second, "variable",
                       {{"type", i < 6 ? "u32" : "bool"}});
        for (const char* line : kLineNames)
            global.Add(std::string("state.personality_test.") + line, "variable", {{"type", "u8"}});
        Describe(global);
        DescribeCeremony(InitFile(CeremonyKeys()));
        // An empty node. Tests enter it to leave the ceremony, which is how they check what
        // leaving undoes and how they start a second visit.
        Describe(ContextTable("w4_z03_n040"));
        GetJournal().Start();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the journal stops before the bench below it is taken down.
        GetJournal().Stop();
        Bench::TearDown();
    }

    // Describes the whole node around the given init text. SetUp calls it with the plain keys; a
    // test calls it again with overrides, and the next Enter then works with those.
    void DescribeCeremony(const InitFile& init)
    {
        ContextTable node(kCeremonyNode);
        for (const char* guide : {"wind", "water", "fire"}) {
            // Each name and number declares one panel state and the length of its video. The keys
            // reach it through ".states.", so idle of wind is "w4_z03_n050.wind.states.idle".
            node.Add(guide, "panel", {{"states", "idle:10 begun:10"}});
            node.Add(std::string(guide) + "cine", "panel", {{"states", "cine:150"}});
        }
        // The talk state is the longest because the markers at 5, 8, 150 and 200 have to pass
        // during the explanation. No default key names the two bubble systems; they wait for the
        // test that overrides the particle keys with them.
        node.Add("explain", "panel", {{"states", "talk:250"}})
            .Add("fireblow", "panel", {{"states", "blow:5"}})
            .Add("windblow", "panel", {{"states", "blow:5"}})
            .Add("tissu", "panel", {{"states", "cloth:5"}})
            .Add("ball", "panel", {{"states", "rise:10 hover:10 leave:10"}})
            .Add("ombre", "panel", {{"states", "arrive:5"}})
            .Add("journal_fade", "interpolator", {{"duration", "200"}})
            .Add("bubbles", "particles")
            .Add("bubbles_low", "particles");
        for (const char* geometry : {"h40", "h51", "h60", "h70", "h80", "h_boule", "sphere", "insense_bubble",
                                     "insense_fire", "insense_polen", "light1", "light2"})
            node.Add(geometry, "geometry");
        // Resources activate in name order and a panel's activation shows
        // its state again: the logic comes last, as a node's logic does.
        node.Add("zlogic", "ai", {{"class", "w4_z03_n050"}, {"init", init.Text()}});
        Describe(node);
    }

    // Adds the "global." prefix itself, so pass the short names such as kTestBegun. A flag that
    // decides whether the ceremony runs has to be set before Enter.
    static void SetFlag(const std::string& name, bool value)
    {
        ai::VariableSetValue(ai::ResPtr(("global." + name).c_str()), value);
    }
    static ai::w4_z03_n050& Ceremony() { return Logic<ai::w4_z03_n050>("w4_z03_n050.zlogic"); }
    static std::string N(const std::string& name) { return std::string(kCeremonyNode) + "." + name; }
    // Gives the short name of the panel's current state, such as "hover", or an empty string when
    // the panel has none, so a comparison with a state's name simply fails then.
    static std::string Shown(const std::string& panel)
    {
        tavik::Resource* state = ai::ResPtr(N(panel).c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
        return state ? state->GetName() : "";
    }
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(ai::ResPtr(N(video).c_str())); }
    // Asked of panels as well as of plain geometries, since the tests check "windcine" and
    // "fireblow" with it too.
    static bool Visible(const std::string& geometry)
    {
        ai::ResPtr handle(N(geometry).c_str());
        return ai::GeometryIsVisible(handle);
    }
    static bool Enabled(const std::string& geometry)
    {
        ai::ResPtr handle(N(geometry).c_str());
        return ai::GeometryIsEnable(handle);
    }
    static ai::AiUserControls::GameMode Mode() { return ai::AiUserControls::GetInstance().GetMode(); }
    // Does not wait: it asks whether the start was recorded by now. Take removes the records it
    // returns, so a second call is true only after a new start.
    bool LookAtStarted(const std::string& name)
    {
        return !GetJournal().Take("lookat " + name + " start").empty();
    }
    // Waits for the end of the look-at and consumes its record. An end recorded before the call
    // satisfies it at once, so an older record of the same name has to be taken first.
    bool WaitLookAtEnd(const std::string& name, uint32_t budget = 1000)
    {
        return RunUntil([&] { return !GetJournal().Take("lookat " + name + " end").empty(); }, budget);
    }
    // From arrival to the ball hovering, clickable.
    bool RunToHoveringBall()
    {
        // Both conditions are needed: the state alone shows the ball hovering, but a click is of
        // use only once its geometry is enabled too. The large budget covers the explanation up to
        // the sphere's marker, the timer and the ball's rise.
        return RunUntil([] { return Shown("ball") == "hover" && Enabled("h_boule"); }, 3000);
    }
};

} // namespace ai_bench
