/*
 * Checks how the guides manager picks the current guide of its fire, water and wind lists, and
 * when a guide waits, flees, hides or moves. Tests of the choice alone read a manager with
 * Loose(), outside the context; the others make it in the world and walk between nodes. Saved
 * positions link the steps: SetPositions must come before the activation that reads them, and a
 * move writes the new position back. In a meeting, entering the guide's node starts a look-at, and
 * a fleeing guide moves only when that look-at ends. The Take calls hand over what was recorded so
 * far, so tests also call them to discard what earlier steps left behind.
 */
#include "world/GuidesWorld.h"

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>

#include <base/Loader.h>
#include <base/RandomUniform.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using Slot = AiGuidesManager::KindSlot;
using Lines = std::vector<std::string>;

GuidePlacement At(const std::string& node, bool valid = true)
{
    GuidePlacement placement;
    placement.node = node;
    // Whether the guide may be chosen when positions are chosen anew; a saved position can still
    // name a guide with false here.
    placement.valid = valid;
    return placement;
}

// A guide at the node with a fire geometry that shows whether it is visible.
GuidePlacement Burning(const std::string& node, const char* geometry)
{
    GuidePlacement placement = At(node);
    // The manager shows and hides this geometry with the guide, so a test can read the guide's
    // visibility from it.
    placement.fireGeometries = {geometry};
    return placement;
}

class GuidesManagerTest : public GuidesWorld {
protected:
    // A manager read and activated outside the context, for the choices
    // of its activation alone.
    std::unique_ptr<AiGuidesManager> Loose(const std::string& init)
    {
        m_Data.WriteText("init/loose.ai", init);
        // Each call writes to the same path, so the cached copy has to go, or a later manager
        // could be read from the text of an earlier one.
        oxa::Loader::ReleaseCachedFiles();
        auto manager = std::make_unique<AiGuidesManager>();
        ai::InitStruct file("/gamedata/init/loose.ai");
        // The guides must be loaded before the activation, which chooses among them and saves the
        // result.
        manager->OnLoadInitStruct(file);
        manager->OnActivate();
        return manager;
    }
    // The index the manager's draw over `count` guides gives at this frame.
    static uint32_t Drawn(uint32_t count)
    {
        oxa::RandomUniform random;
        // The seed is the current frame number, so the result matches the manager's draw only if
        // no frame runs between this call and the activation.
        random.Randomize(ai::EngineGetCurrentFrameNumber());
        const uint32_t drawn = static_cast<uint32_t>(random.Random(0.0f, static_cast<float>(count)));
        // A draw that returns the upper bound itself would fall outside the list: for a count of
        // 3, a 3.0 becomes index 2. The count must be at least 1, since 0 - 1 wraps round.
        return drawn < count ? drawn : count - 1;
    }
    // Finds the current guide by its address, not by its node, since two guides may stand at the
    // same node. Without a current guide no entry matches and the unset position comes back.
    static uint8_t Index(const AiGuidesManager& manager, Slot slot)
    {
        const AiGuidesManager::Guide* current = manager.GetCurrentGuide(slot);
        const AiGuidesManager::GuideList& list = manager.GetGuides(slot);
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == current)
                return static_cast<uint8_t>(i);
        return AiGuidesManager::kUnsetPosition;
    }
    static bool Visible(const char* geometry)
    {
        ai::ResPtr handle(geometry);
        return ai::GeometryIsVisible(handle);
    }
};

TEST_F(GuidesManagerTest, PositionsAreChosenAmongTheGuidesValidAtStartWhenAnyIsUnsetAndLoadedOtherwise)
{
    // Each list has exactly one guide valid at start, at index 1 for fire, 0 for water and 1 for
    // wind. A new choice must therefore give 1, 0, 1 whatever the draw says.
    const std::string init = ManagerInit({At("w6_z01_n040", false), At("w6_z01_n041"), At("w6_z01_n042", false)},
                                         {At("w6_z01_n043"), At("w6_z01_n044", false)},
                                         {At("w6_z01_n045", false), At("w6_z01_n046")});
    struct Case {
        const char* name;
        uint8_t fire, water, wind;
        uint8_t expectedFire, expectedWater, expectedWind;
    };
    const Case cases[] = {
        {"a new game", 255, 255, 255, 1, 0, 1},
        // One unset position renews all three, not only its own.
        {"one unset", 2, 1, 255, 1, 0, 1},
        // A saved position beyond its list names no guide: it counts as unset.
        {"beyond its list", 7, 1, 0, 1, 0, 1},
        // Saved positions are kept, valid at start or not.
        {"all saved", 2, 1, 0, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The draw is seeded with the frame number, so a new frame keeps the cases from sharing
        // one draw.
        Frame(16);
        SetPositions(c.fire, c.water, c.wind);
        std::unique_ptr<AiGuidesManager> manager = Loose(init);
        EXPECT_EQ(c.expectedFire, Index(*manager, AiGuidesManager::SLOT_FIRE));
        EXPECT_EQ(c.expectedWater, Index(*manager, AiGuidesManager::SLOT_WATER));
        EXPECT_EQ(c.expectedWind, Index(*manager, AiGuidesManager::SLOT_WIND));
        // The activation also writes its choice back, so the next load finds three valid positions
        // and keeps them.
        EXPECT_EQ(c.expectedFire, SavedPosition("FireGuidePosition"));
        EXPECT_EQ(c.expectedWater, SavedPosition("WaterGuidePosition"));
        EXPECT_EQ(c.expectedWind, SavedPosition("WindGuidePosition"));
    }
}

TEST_F(GuidesManagerTest, KeysTheFileLeavesOutTakeTheirDefaults)
{
    // The won puzzle's variable defaults to the test-done variable's name,
    // and a guide that does not say otherwise is adjacent and valid at start.
    std::unique_ptr<AiGuidesManager> manager =
        Loose("m_player_personality_var(string, " + Var("personality") + ")\n" +
              "m_player_personality_test_done_var(string, " + Var("test_done") + ")\n" +
              "left_out(u32, 0)\nm_aiGeoColorController(string, NULL)\nm_offrand_effect(string, NULL)\n"
              "m_offrand_effect_emitter_dummy(string, NULL)\n"
              "fireGuides.size(u32, 1)\nfireGuides.item[0].m_guideNode(string, w6_z01_n040)\n");
    EXPECT_STREQ("player_personality_testDone", manager->GetPuzzleWonVariable().GetName());
    ASSERT_EQ(1u, manager->GetGuides(AiGuidesManager::SLOT_FIRE).size());
    const AiGuidesManager::Guide& guide = *manager->GetGuides(AiGuidesManager::SLOT_FIRE)[0];
    EXPECT_EQ("w6_z01_n040", guide.GetGuideNode());
    EXPECT_TRUE(guide.IsAdjacent());
    EXPECT_TRUE(guide.IsValidAtStart());
    // The height the offering is lifted by before it flies on, when the file gives none.
    EXPECT_FLOAT_EQ(4.5f, guide.GetOffrandLift());
    EXPECT_EQ(nullptr, guide.GetAdjacentGuide());
}

TEST_F(GuidesManagerTest, AListWithoutAGuideValidAtStartTakesTheDrawnOneAndAListOfOneKeepsItsGuide)
{
    Frame(16);
    // Taken before the manager is made but in the same frame, so both draws start from the same
    // seed.
    const uint32_t drawn = Drawn(3);
    // Three situations in one manager: a fire list with no guide valid at start, a water list of
    // one, and an empty wind list.
    std::unique_ptr<AiGuidesManager> manager =
        Loose(ManagerInit({At("w6_z01_n040", false), At("w6_z01_n041", false), At("w6_z01_n042", false)},
                          {At("w6_z01_n043")}, {}));
    EXPECT_EQ(drawn, Index(*manager, AiGuidesManager::SLOT_FIRE));
    EXPECT_TRUE(m_Capture.Contains("no guide of a list of 3 is valid at start"));
    // An empty list has no guide to place.
    EXPECT_EQ(nullptr, manager->GetCurrentGuide(AiGuidesManager::SLOT_WIND));
    // The position stays at 255, the unset value, because there is no index to save.
    EXPECT_EQ(255u, SavedPosition("WindGuidePosition"));

    AiGuidesManager::Guide* only = manager->GetCurrentGuide(AiGuidesManager::SLOT_WATER);
    // The list offers no other guide to move to, so the move has to end where it began instead of
    // leaving the slot empty or searching without end.
    manager->MoveWaterGuide();
    EXPECT_EQ(only, manager->GetCurrentGuide(AiGuidesManager::SLOT_WATER));
    EXPECT_EQ(0u, SavedPosition("WaterGuidePosition"));
}

TEST_F(GuidesManagerTest, MovingAGuideNeverChoosesTheGuideItLeaves)
{
    std::unique_ptr<AiGuidesManager> manager =
        Loose(ManagerInit({At("w6_z01_n040"), At("w6_z01_n041"), At("w6_z01_n042")}, {}, {}));
    // A choice spread evenly over all three guides would pick the one being left once in three
    // times, and would get through twenty moves unnoticed with a chance of about 0.0003.
    for (int move = 0; move < 20; ++move) {
        // Without a new frame every move would draw from the same seed.
        Frame(16);
        const uint8_t left = Index(*manager, AiGuidesManager::SLOT_FIRE);
        manager->MoveFireGuide();
        const uint8_t now = Index(*manager, AiGuidesManager::SLOT_FIRE);
        EXPECT_NE(left, now);
        EXPECT_EQ(now, SavedPosition("FireGuidePosition"));
    }
}

TEST_F(GuidesManagerTest, TheOfferingGuideWaitsForTheCarrierOfItsElement)
{
    SetPersonality(AiGuidesManager::KIND_FIRE);
    // Position 0 puts the fire guide at n021, where the meeting takes place, and the water and
    // wind guides away from it at n040.
    SetPositions(0, 0, 0);
    AiGuidesManager& manager =
        MakeManager(ManagerInit({At("w6_z01_n021"), At("w6_z01_n030")}, {At("w6_z01_n040")}, {At("w6_z01_n040")}));
    AiGuidesManager::Guide* fire = manager.GetCurrentGuide(AiGuidesManager::SLOT_FIRE);
    Carry(AiCarryParticle::EMITTER_FIRE);
    // Drops the modes set so far, so the look-at mode found below was set by the arrival. The
    // arrival may set several modes, which is why the whole list is searched.
    TakeModes();
    EnterNode(21);
    EXPECT_EQ(Lines{"lookat_guide_waiting"}, TakeLookAts()) << "no flee";
    const std::vector<AiUserControls::GameMode> modes = TakeModes();
    EXPECT_NE(modes.end(), std::find(modes.begin(), modes.end(), AiUserControls::GAME_MODE_LOOK_AT));
    EXPECT_TRUE(fire->IsHotspotEnabled());
    // The carried fire and the personality concern the fire guide, so the water guide's hotspot
    // stays off.
    EXPECT_FALSE(manager.GetCurrentGuide(AiGuidesManager::SLOT_WATER)->IsHotspotEnabled());
    EndOfLookAt("lookat_guide_waiting");
    EXPECT_EQ(AiUserControls::GAME_MODE_FREE_LOOK, Mode());
    // A waiting guide does not move when its look-at ends, unlike a fleeing one.
    EXPECT_EQ(fire, manager.GetCurrentGuide(AiGuidesManager::SLOT_FIRE));
}

TEST_F(GuidesManagerTest, MeetingsWithoutTheRightOfferingMakeTheGuideFlee)
{
    struct Case {
        const char* name;
        uint8_t personality;
        // An int and not the emitter type, so that -1 can stand for a particle that is not there.
        int carried; // -1: nothing
        Lines lookAts;
    };
    const Case cases[] = {
        // The personality's guide flees first, then waits, in the same frame.
        {"the wrong element", AiGuidesManager::KIND_FIRE, AiCarryParticle::EMITTER_WATER,
         {"lookat_fire_guide", "lookat_guide_waiting"}},
        {"nothing carried", AiGuidesManager::KIND_FIRE, -1, {"lookat_fire_guide", "lookat_guide_waiting"}},
        {"a guide of another kind", AiGuidesManager::KIND_WATER, AiCarryParticle::EMITTER_FIRE, {"lookat_fire_guide"}},
    };
    SetPositions(0, 0, 0);
    const std::string init =
        ManagerInit({At("w6_z01_n021"), At("w6_z01_n030")}, {At("w6_z01_n040")}, {At("w6_z01_n040")});
    AiGuidesManager& manager = MakeManager(init);
    // Meetings for the fuzzer: saved positions in and beyond the lists,
    // personalities, elements, flee ends, deaths, pauses and moves.
    KeepFuzzSeed("meetings.bin",
                 GuidesFuzzSeed(init, {{0, 0, 0, 0}, {1, 2, 1, 0}, {2, 1, 0, 16}, {3, 1, 0, 16}, {2, 0, 0, 16},
                                       {4, 0, 0, 0}, {0, 1, 7, 0}, {6, 1, 0, 16}, {5, 1, 0, 16}, {2, 1, 0, 16},
                                       {5, 0, 0, 16}, {8, 0, 0, 0}, {9, 1, 1, 0}, {9, 0, 0, 0}, {1, 1, 1, 1}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Away from the guide, whose look-at of the case before is over.
        SetPositions(0, 0, 0);
        manager.OnActivate(); // the saved positions read again
        ai::OrientationReset();
        // Node 21 has to be entered afresh for each case to count as a meeting, so the player
        // first goes to n030, where no current guide stands while the fire position is 0.
        EnterNode(30);
        SetPersonality(c.personality);
        AiGuidesManager::Guide* fire = manager.GetCurrentGuide(AiGuidesManager::SLOT_FIRE);
        if (c.carried >= 0)
            Carry(AiCarryParticle::GuidePuzzleEmitterType(c.carried));
        // Leaves only what the arrival at n021 brings, since the comparison below is with the
        // whole list.
        TakeLookAts();
        EnterNode(21);
        EXPECT_EQ(c.lookAts, TakeLookAts());
        // The hotspot needs the personality's own guide and something carried, but not the right
        // element: it is on for the carried water, and off with nothing carried or with the water
        // personality.
        EXPECT_EQ(c.personality == AiGuidesManager::KIND_FIRE && c.carried >= 0, fire->IsHotspotEnabled());
        EXPECT_EQ(fire, manager.GetCurrentGuide(AiGuidesManager::SLOT_FIRE)) << "not before the look-at ends";
        EndOfLookAt("lookat_fire_guide");
        EXPECT_EQ(AiUserControls::GAME_MODE_FREE_LOOK, Mode());
        // The list holds two guides and a move does not stay put, so index 1 is certain without
        // knowing the draw.
        EXPECT_EQ(manager.GetGuides(AiGuidesManager::SLOT_FIRE)[1].get(),
                  manager.GetCurrentGuide(AiGuidesManager::SLOT_FIRE));
        EXPECT_EQ(1u, SavedPosition("FireGuidePosition"));
        // The carrier is a single instance that outlives the case, so the particle is removed, or
        // the "nothing carried" case would start with one.
        AiCarryParticle::GetInstance().KillPickedParticle(true);
    }
}

TEST_F(GuidesManagerTest, TheCarriedParticleDyingAtAGuideMakesItFleeAndAClickElsewhereHidesItAtOnce)
{
    SetPersonality(AiGuidesManager::KIND_FIRE);
    SetPositions(0, 0, 0);
    // Fire and water both start at n021, so one event can be seen to affect two guides. Each list
    // has a second guide elsewhere for the move.
    AiGuidesManager& manager = MakeManager(ManagerInit({Burning("w6_z01_n021", "global.flame"), At("w6_z01_n030")},
                                                   {At("w6_z01_n021"), At("w6_z01_n040")}, {}));
    Square("flame");
    // With the fire personality the carried fire makes the fire guide wait at the meeting, while
    // the water guide flees.
    Carry(AiCarryParticle::EMITTER_FIRE);
    EnterNode(21);
    // The water guide's flee ends with the reset: it is put back.
    ai::OrientationReset();
    SetPositions(0, 0, 0);
    manager.OnActivate(); // the saved positions read again
    // Discards the look-ats of the meeting, so the next check sees only those caused by the death.
    TakeLookAts();
    // A noisy death: every guide at the node flees with its look-at.
    AiCarryParticle::GetInstance().KillPickedParticle(false);
    EXPECT_EQ((Lines{"lookat_fire_guide", "lookat_water_guide_hiding"}), TakeLookAts());

    // Dying of a click elsewhere: hidden and moved at once.
    SetPositions(0, 0, 0);
    manager.OnActivate(); // the saved positions read again
    // With this flag set, the kill handler skips the look-at, and the guides have already moved
    // when it returns. The flag lives in the shared carrier, so it is cleared again right after
    // the call.
    AiCarryParticle::GetInstance().SetForceNotToLookAtGuide(true);
    manager.OnPickedParticleKill();
    AiCarryParticle::GetInstance().SetForceNotToLookAtGuide(false);
    EXPECT_EQ(Lines{}, TakeLookAts());
    EXPECT_EQ(1u, SavedPosition("FireGuidePosition"));
    EXPECT_EQ(1u, SavedPosition("WaterGuidePosition"));
}

TEST_F(GuidesManagerTest, GuidesShowWhereTheirNodeOrTheirAdjacentGuidesNodeIsCurrentUntilThePuzzleIsWon)
{
    // The first fire guide stands at n030 and is also seen from n021 through its adjacent guide,
    // each with a flame of its own.
    GuidePlacement seenFromHere = Burning("w6_z01_n030", "global.far_flame");
    seenFromHere.adjacent = Adjacent("w6_z01_n021");
    seenFromHere.adjacent->fireGeometries = {"global.near_flame"};
    SetPositions(0, 0, 0);
    SetPersonality(AiGuidesManager::KIND_WATER);
    Square("far_flame");
    Square("near_flame");
    AiGuidesManager& manager = MakeManager(ManagerInit({seenFromHere, Burning("w6_z01_n021", "global.other_flame")},
                                                   {At("w6_z01_n040")}, {At("w6_z01_n040")}));
    Square("other_flame");
    // All three flames start hidden, so a visible one later was shown by the arrival at a node.
    for (const char* name : {"global.far_flame", "global.near_flame", "global.other_flame"}) {
        ai::ResPtr flame(name);
        ai::GeometrySetVisibility(flame, false);
    }
    EnterNode(21);
    // The adjacent guide at this node shows the current guide; the other
    // guide of the kind at this node is not current but shows with it: the
    // kind's guides all take the kind's visibility.
    EXPECT_TRUE(Visible("global.near_flame"));
    EXPECT_TRUE(Visible("global.other_flame"));
    EXPECT_EQ(Lines{}, TakeLookAts()) << "only an adjacent guide here: nobody flees";
    EXPECT_TRUE(manager.GetCurrentGuide(AiGuidesManager::SLOT_FIRE)->GetAdjacentGuide()->IsActive())
        << "an adjacent fire guide is activated at its node";

    // This is the node of the current guide itself, so the player now meets it and, having the
    // water personality, makes it flee.
    EnterNode(30);
    EXPECT_TRUE(Visible("global.far_flame"));
    EXPECT_EQ(Lines{"lookat_fire_guide"}, TakeLookAts());
    EndOfLookAt("lookat_fire_guide");

    // The flee above moved the fire guide to index 1, so position 0 is restored to repeat the
    // first situation with only the win changed.
    SetPositions(0, 0, 0);
    manager.OnActivate(); // the saved positions read again
    SetWon(true);
    EnterNode(21);
    EXPECT_FALSE(Visible("global.near_flame"));
    EXPECT_FALSE(Visible("global.other_flame"));
    EXPECT_EQ(Lines{}, TakeLookAts());
}

TEST_F(GuidesManagerTest, PauseHidesAndMovesTheGuidesAtTheNodeAndContextChangesWaitForTheResume)
{
    // With the water personality the fire guide flees on a meeting, so a missing look-at below is
    // due to the pause.
    SetPersonality(AiGuidesManager::KIND_WATER);
    SetPositions(0, 0, 0);
    AiGuidesManager& manager =
        MakeManager(ManagerInit({At("w6_z01_n021"), At("w6_z01_n030")}, {At("w6_z01_n040")}, {At("w6_z01_n040")}));
    EnterNode(21);
    TakeLookAts();
    // The guide leaves n021 at once, without waiting for a look-at to end as it would after a
    // meeting.
    manager.ResPause();
    EXPECT_TRUE(manager.IsPaused());
    EXPECT_EQ(Lines{}, TakeLookAts());
    EXPECT_EQ(1u, SavedPosition("FireGuidePosition"));
    // If the pause left this flag set, later deaths of the carried particle would go on hiding
    // guides without a look-at.
    EXPECT_FALSE(AiCarryParticle::GetInstance().GetForceNotToLookAtGuide());

    // While paused, arriving at the guide's node changes nothing.
    EnterNode(30);
    EXPECT_EQ(Lines{}, TakeLookAts());
    // The pause moved the fire guide to n030, the node just entered, so the pause alone keeps it
    // inactive.
    EXPECT_FALSE(manager.GetCurrentGuide(AiGuidesManager::SLOT_FIRE)->IsActive());
    manager.ResResume();
    // The player leaves n030 and comes back, because a guide activates on a node change and the
    // one made during the pause was passed over.
    EnterNode(21);
    EnterNode(30);
    EXPECT_EQ(Lines{"lookat_fire_guide"}, TakeLookAts());
    EXPECT_TRUE(manager.GetCurrentGuide(AiGuidesManager::SLOT_FIRE)->IsActive());
}

TEST_F(GuidesManagerTest, TheWonPuzzleIsSavedAndDisablesEveryHotspot)
{
    SetPersonality(AiGuidesManager::KIND_FIRE);
    SetPositions(0, 0, 0);
    AiGuidesManager& manager =
        MakeManager(ManagerInit({At("w6_z01_n021")}, {At("w6_z01_n040")}, {At("w6_z01_n040")}));
    Carry(AiCarryParticle::EMITTER_FIRE);
    // Carrying the particle is not enough here: the hotspots follow the state of the carrier and
    // the puzzle when they are updated.
    manager.UpdateGuideHotspot();
    EXPECT_TRUE(manager.GetCurrentGuide(AiGuidesManager::SLOT_FIRE)->IsHotspotEnabled());
    EXPECT_FALSE(manager.IsGuidePuzzleWon());
    manager.GuidePuzzleWon();
    EXPECT_TRUE(manager.IsGuidePuzzleWon());
    // The same fire is still carried, so only the win can turn the hotspot off.
    manager.UpdateGuideHotspot();
    EXPECT_FALSE(manager.GetCurrentGuide(AiGuidesManager::SLOT_FIRE)->IsHotspotEnabled());
    // The forced call looks at neither the win nor the personality, so even the wind guide's
    // hotspot comes on.
    manager.ForceEnableGuideHotspot();
    EXPECT_TRUE(manager.GetCurrentGuide(AiGuidesManager::SLOT_WIND)->IsHotspotEnabled());
}

} // namespace
} // namespace ai_logic_test
