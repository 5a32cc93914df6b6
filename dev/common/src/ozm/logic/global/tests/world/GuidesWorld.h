/*
 * Builds the setting in which AiGuidesManager is tested and turns short guide descriptions into
 * the init text that it loads. SetUp creates the state variables before the services, then
 * connects listeners that record look-ats and game modes. A test sets the variables, composes text
 * with ManagerInit from GuidePlacement values, passes it to MakeManager and moves about with
 * EnterNode. ManagerInit goes through GuideList to GuideKeys, which calls itself for adjacent
 * guides. The recorded events pile up until a Take call empties them.
 */
#pragma once

// The guides puzzle's world: the hand's particles with the user controls
// and the carried particle as global services, the puzzle's state variables
// under "global.state.3guides_puzzle", the guides' sounds as shared blocks
// that log their names, and init files of guides written from short descriptions.

#include "world/FuzzSeed.h"
#include "world/GlobalServices.h"
#include "world/HandParticleWorld.h"
#include "world/Listener.h"

#include <ozm_ai_global/AiGuidesManager.h>
#include <ozm_ai_global/Init.h>

#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/OrientationModifierLookAt.h>
#include <ozm_tavik/VariableResource.h>

#include <nevra/Node.h>

#include <base/RefPtr.h>

#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ai_logic_test {

using ai::AiCarryParticle;
using ai::AiGuidesManager;
using ai::AiUserControls;

// What a test says of one guide; everything else is "NULL".
struct GuidePlacement {
    // Written as m_guideNode; the text "NULL" stands for no node, as GuideKeys uses it for a
    // filler guide.
    std::string node;
    bool valid = true;
    float yaw = 0.0f;
    float pitch = 0.0f;
    // The common resource keys set, such as "m_guideHotspot".
    std::map<std::string, std::string> common;
    // The kind's resource keys set, such as "m_psSmoke".
    std::map<std::string, std::string> kind;
    // Written for the fire kind only; other kinds ignore it.
    std::vector<std::string> fireGeometries;
    // A pointer because the type contains itself. The adjacent guide is written with the same kind
    // as its holder.
    std::shared_ptr<GuidePlacement> adjacent;
};

inline std::shared_ptr<GuidePlacement> Adjacent(const std::string& node)
{
    auto placement = std::make_shared<GuidePlacement>();
    placement->node = node;
    return placement;
}

class GuidesWorld : public HandParticleWorld {
public:
    // Ends in a dot so that Var can append a bare variable name.
    static constexpr const char* kState = "global.state.3guides_puzzle.";

protected:
    void SetUp() override
    {
        HandParticleWorld::SetUp();
        PrepareHand({"snd_w4_guides_blow_bubble", "snd_w4_guides_fire_in_hand_stop", "snd_w4_guides_fire_guide_loop",
                     "snd_w4_guides_fire_guide_loop_stop", "snd_w4_guides_water_guide_loop",
                     "snd_w4_guides_water_guide_loop_stop", "snd_w4_guides_water_guide_hide",
                     "snd_w4_guides_wind_guide_loop", "snd_w4_guides_wind_guide_loop_stop",
                     "snd_w4_guides_flare"});
        ai::InitAi_global();
        auto* puzzle = tavik::ContainerResource::Create();
        puzzle->SetName("3guides_puzzle");
        // The explicit uint8_t and bool give the variables the same types that the setters below
        // write and SavedPosition reads.
        AddVariable(puzzle, "FireGuidePosition", ozm_base::Any(uint8_t(255)));
        AddVariable(puzzle, "WaterGuidePosition", ozm_base::Any(uint8_t(255)));
        AddVariable(puzzle, "WindGuidePosition", ozm_base::Any(uint8_t(255)));
        AddVariable(puzzle, "personality", ozm_base::Any(uint8_t(0)));
        AddVariable(puzzle, "test_done", ozm_base::Any(false));
        AddVariable(puzzle, "won", ozm_base::Any(false));
        // Needs global.state to exist already as a container, which is why the base SetUp runs
        // first.
        ai::ResPtr("global.state").Cast<tavik::ContainerResource>()->AddChild(puzzle);
        MakeGlobalService<AiUserControls>(*this, "user_controls", "");
        MakeGlobalService<AiCarryParticle>(*this, "carry",
                                           "m_maxCarryNode(u32, 5)\nguide_paths.size(u32, 0)\n"
                                           "m_dummyInHand(string, global.hand_dummy)\n");
        ai::OrientationGetSignalStartOfLookAt().Connect(m_LookAts);
        // GetInstance needs the service made above, so the listeners are connected last.
        AiUserControls::GetInstance().m_signalGameModeChange.Connect(m_ModeSlot);
    }
    void TearDown() override
    {
        // The listeners are detached before the base tears the world down, so nothing that happens
        // during teardown is recorded.
        m_LookAts.Disconnect();
        m_ModeSlot.Disconnect();
        HandParticleWorld::TearDown();
    }

    static void AddVariable(tavik::ContainerResource* parent, const char* name, const ozm_base::Any& value)
    {
        auto* variable = new tavik::VariableResource();
        variable->SetName(name);
        variable->InitValue(value);
        parent->AddChild(variable);
    }
    static std::string Var(const char* name) { return std::string(kState) + name; }
    static void SetPositions(uint8_t fire, uint8_t water, uint8_t wind)
    {
        ai::VariableSetValue(ai::ResPtr(Var("FireGuidePosition").c_str()), fire);
        ai::VariableSetValue(ai::ResPtr(Var("WaterGuidePosition").c_str()), water);
        ai::VariableSetValue(ai::ResPtr(Var("WindGuidePosition").c_str()), wind);
    }
    static uint8_t SavedPosition(const char* name)
    {
        // Zero is what comes back if the read writes nothing, so a test that expects 0 cannot tell
        // a saved 0 from a failed read.
        uint8_t value = 0;
        ai::VariableGetValue(ai::ResPtr(Var(name).c_str()), value);
        return value;
    }
    // The personality test done with that personality (2 fire, 1 water,
    // 0 wind).
    static void SetPersonality(uint8_t personality, bool done = true)
    {
        ai::VariableSetValue(ai::ResPtr(Var("personality").c_str()), personality);
        ai::VariableSetValue(ai::ResPtr(Var("test_done").c_str()), done);
    }
    static void SetWon(bool won) { ai::VariableSetValue(ai::ResPtr(Var("won").c_str()), won); }

    // One guide's keys under `scope` (ending in "." unless empty). A guide
    // of a list is never adjacent, so the file always gives it an adjacent
    // guide (at no node unless the placement says).
    static std::string GuideKeys(const std::string& scope, AiGuidesManager::GuideKind kind, const GuidePlacement& placement,
                                 bool listed = false)
    {
        // Works on a copy of the pointer, so the filler below does not alter the caller's
        // placement. The filler is for listed guides only; the nested call leaves listed false,
        // which ends the recursion.
        std::shared_ptr<GuidePlacement> adjacent = placement.adjacent;
        if (listed && !adjacent)
            adjacent = Adjacent("NULL");
        std::string text;
        // With scope "fireGuides.item[0]." a yaw of 0 becomes the line
        // "fireGuides.item[0].m_yaw(float, 0.000000)".
        const auto entry = [&](const std::string& key, const std::string& type, const std::string& value) {
            text += scope + key + "(" + type + ", " + value + ")\n";
        };
        const auto resource = [&](const std::map<std::string, std::string>& set, const std::string& key) {
            const auto found = set.find(key);
            entry(key, "string", found == set.end() ? "NULL" : found->second);
        };
        entry("m_guideNode", "string", placement.node);
        // The flag is derived, not given: a guide that has an adjacent guide is not one itself. A
        // listed guide without one therefore writes "false", and its filler writes "true".
        entry("m_isAnAdjacentNode", "bool", adjacent ? "false" : "true");
        entry("m_isValidAtStart", "bool", placement.valid ? "true" : "false");
        resource(placement.common, "m_interpolatorLinearFade");
        entry("m_pitch", "float", std::to_string(placement.pitch));
        entry("m_yaw", "float", std::to_string(placement.yaw));
        for (const char* key : {"m_guideHotspot", "m_aiSplinePath"})
            resource(placement.common, key);
        entry("m_offrandHeightLeavingHand", "float", "4.5");
        for (const char* key : {"m_dummyOffrandWaypoint", "m_ps_flash", "m_flash_flare", "m_ps_sparks",
                                "m_flashFlareAiGeoFaderRes"})
            resource(placement.common, key);
        // Each kind has to set this. Left empty, the adjacent guide's keys would land in its
        // holder's own scope and repeat the same names.
        const char* adjacentScope = "";
        switch (kind) {
        case AiGuidesManager::KIND_FIRE:
            for (const char* key : {"m_psSmoke", "m_psSmokeRenderer", "m_psSparkOrbital", "m_psSparkOrbitalRenderer",
                                    "m_psSparkOrbitalDummy"})
                resource(placement.kind, key);
            // The size comes from the same vector as the items, so the count and the indices
            // cannot drift apart; an empty vector writes 0 and no items.
            entry("geometry_fire.size", "u32", std::to_string(placement.fireGeometries.size()));
            for (size_t i = 0; i < placement.fireGeometries.size(); ++i)
                entry("geometry_fire.item[" + std::to_string(i) + "].m_geometry", "string", placement.fireGeometries[i]);
            for (const char* key : {"m_aiRippleFire", "m_heat"})
                resource(placement.kind, key);
            adjacentScope = "m_adjacentFireGuide.";
            break;
        case AiGuidesManager::KIND_WATER:
            for (const char* key :
                 {"m_actor", "m_clipMoveLeftRight", "m_clipHide", "m_wave", "m_water_drip", "m_psSplash01",
                  "m_emit_splash01", "m_psSplash01Renderer", "m_psSplash02", "m_emit_splash02", "m_psSplash02Renderer",
                  "m_psSplash03", "m_emit_splash03", "m_psSplash03Renderer", "m_psGeyser", "m_psGeyserRenderer"})
                resource(placement.kind, key);
            adjacentScope = "m_adjacentWaterGuide.";
            break;
        case AiGuidesManager::KIND_WIND:
            for (const char* key : {"m_psDustOrbital", "m_psDustOrbitalRenderer", "m_psGeyser", "m_psGeyserRenderer",
                                    "m_psPollenOrbital", "m_psPollenOrbitalRenderer", "m_psOrbital",
                                    "m_psOrbitalRenderer", "m_tornado", "m_aiRippleTornado"})
                resource(placement.kind, key);
            adjacentScope = "m_adjacentWindGuide.";
            break;
        }
        // The scopes chain: a water guide in a list puts its neighbour's node at
        // "waterGuides.item[0].m_adjacentWaterGuide.m_guideNode".
        if (adjacent)
            text += GuideKeys(scope + adjacentScope, kind, *adjacent);
        return text;
    }
    static std::string GuideList(const char* name, AiGuidesManager::GuideKind kind, const std::vector<GuidePlacement>& guides)
    {
        std::string text = std::string(name) + ".size(u32, " + std::to_string(guides.size()) + ")\n";
        // Passing true marks the guides as listed, so each is given an adjacent guide even when
        // its placement has none.
        for (size_t i = 0; i < guides.size(); ++i)
            text += GuideKeys(std::string(name) + ".item[" + std::to_string(i) + "].", kind, guides[i], true);
        return text;
    }
    static std::string ManagerInit(const std::vector<GuidePlacement>& fire, const std::vector<GuidePlacement>& water,
                                   const std::vector<GuidePlacement>& wind, const std::string& effect = "NULL",
                                   const std::string& dummy = "NULL")
    {
        // The three variables are passed by full path, so the manager works on the same ones that
        // SetPersonality and SetWon write. The colour controller is "NULL" in every file made
        // here.
        return "m_player_personality_var(string, " + Var("personality") + ")\n" +
               "m_player_personality_test_done_var(string, " + Var("test_done") + ")\n" +
               "m_guidePuzzleWon_var(string, " + Var("won") + ")\n" + "m_aiGeoColorController(string, NULL)\n" +
               "m_offrand_effect(string, " + effect + ")\n" + "m_offrand_effect_emitter_dummy(string, " + dummy +
               ")\n" + GuideList("fireGuides", AiGuidesManager::KIND_FIRE, fire) +
               GuideList("waterGuides", AiGuidesManager::KIND_WATER, water) +
               GuideList("windGuides", AiGuidesManager::KIND_WIND, wind);
    }
    // The guides fuzzer's input: the manager's init file, then its
    // operations of four bytes each (the operation, two arguments, the
    // frame's length).
    static std::string GuidesFuzzSeed(const std::string& init, std::initializer_list<std::array<uint8_t, 4>> steps)
    {
        // The zero bytes are built by count because a string literal would end at the first one.
        // An init of 10 characters with two steps gives 1 + 10 + 1 + 8 = 20 bytes.
        std::string bytes = std::string(1, '\0') + init + std::string(1, '\0');
        for (const std::array<uint8_t, 4>& step : steps)
            bytes.append(reinterpret_cast<const char*>(step.data()), step.size());
        return bytes;
    }
    AiGuidesManager& MakeManager(const std::string& init)
    {
        // Takes the complete init text, normally from ManagerInit.
        return MakeGlobalService<AiGuidesManager>(*this, "guides", init);
    }

    // Takes a particle of that element into the hand; it never dies of the
    // camera's turns.
    static void Carry(AiCarryParticle::GuidePuzzleEmitterType type)
    {
        // The local reference holds the node for the length of the call; afterwards it lasts only
        // if something else refers to it.
        oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
        node->AddChild(nevra::Node::Create());
        AiCarryParticle::GetInstance().PickParticle(type, node.Get(), 1.0f, 4.0f, 1e9f, oxa::Vector3(0, 0, 1),
                                                    ai::ResPtr("global.pop"), ai::ResPtr("global.pop.emitter"), 5, 6);
    }
    static AiUserControls::GameMode Mode() { return AiUserControls::GetInstance().GetMode(); }
    static void EndOfLookAt(const char* name)
    {
        // Stands in for a camera turn that has finished. The signal is static and shared by all
        // look-ats, so the name is what tells them apart.
        tavik::COrientationModifierLookAt::GetSignalEndOfLookAt().Emit(oxa::BasicString(name));
    }
    std::vector<std::string> TakeLookAts()
    {
        std::vector<std::string> taken;
        // Swapping with an empty vector hands over the names and clears the record in one step, so
        // a second call at once returns nothing.
        taken.swap(m_Started);
        return taken;
    }
    // Enters a node of the world and runs the frame after its activation.
    void EnterNode(uint16_t node)
    {
        // Only the node varies; world 6 and zone 1 are fixed for every test.
        ChangeTo(6, 1, node);
        Frame(16);
        uint32_t world = 0, zone = 0, current = 0;
        ai::ContextGetCurrent(world, zone, current);
        // A fatal assertion leaves only this helper, so the calling test goes on after a failure
        // here.
        ASSERT_EQ(node, current) << "the node is entered";
    }

    // The modes the user controls were set to since the last call.
    std::vector<AiUserControls::GameMode> TakeModes()
    {
        std::vector<AiUserControls::GameMode> taken;
        taken.swap(m_Modes);
        return taken;
    }

    // Both records are declared before the listeners that fill them, so they are destroyed after
    // them and a listener's lambda does not outlive the vector it writes to.
    std::vector<std::string> m_Started;
    std::vector<AiUserControls::GameMode> m_Modes;
    ai_test::FunctionListener<AiUserControls::GameMode> m_ModeSlot{
        [this](AiUserControls::GameMode mode) { m_Modes.push_back(mode); }};
    ai_test::FunctionListener<const oxa::BasicString&> m_LookAts{
        [this](const oxa::BasicString& name) { m_Started.emplace_back(name.c_str()); }};
};

} // namespace ai_logic_test
