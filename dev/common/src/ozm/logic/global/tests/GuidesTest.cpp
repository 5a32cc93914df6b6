/*
 * Checks what a single guide does at its node: when it activates, how it shows and hides the
 * effects of its kind, how it reacts to pausing, and how it receives an offering. A placement
 * describes the guide by the global names of its resources, the manager's init text is built from
 * it, and entering the node activates the guide and connects its handlers. The tests then emit
 * signals by hand, such as a fade's value or a clip's end, and read the effect from resources that
 * record what they were given. Sounds, look-ats and game modes are recorded on the way and emptied
 * with the Take calls before the step under test. The offering test runs the whole sequence, from
 * the click through the flight to the flash.
 */
#include "world/GuidesWorld.h"
#include "world/LayerRecord.h"

#include <ozm_ai_global/AiSplinePath.h>

#include <ozm_ai_tavik/AiGeometryFader.h>
#include <ozm_ai_tavik/AiOptionsManager.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Water.h>

#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/InterpolatorVolm.h>
#include <ozm_tavik/OffsetProviderTextureAligned.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>
#include <ozm_tavik/WaterResource.h>
#include <ozm_tavik/WaterStateData.h>

#include <volm/Animation.h>
#include <volm/Clip.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using Kind = AiGuidesManager::GuideKind;
using Lines = std::vector<std::string>;
using Linear = tavik::InterpolatorLinear<float>;

// A geometry that keeps the vertex alpha it was given.
class AlphaKeeper : public BlendGeometry {
public:
    void SetVertexDiffuseAlpha(float alpha) override { m_Vertex = alpha; }
    // The fades send 0 and more, so -1 means that no alpha has arrived.
    float m_Vertex = -1.0f;
};

// A spline path whose waypoints the test may read.
class ProbedPath : public ai::AiSplinePath {
public:
    using AiSplinePath::GetWaypoints;
};

// An actor that keeps the visibility it was given (an actor without a model
// has nothing to show).
class SeenActor : public tavik::VolmActor {
public:
    // Only records the request, without passing it on to the actor's own code.
    void Visible(bool visible) override { m_Shown = visible; }
    bool m_Shown = false;
};

class GuidesTest : public GuidesWorld {
protected:
    // A clip of one second that moves nothing.
    static VOLM::Clip* EmptyClip(bool looping)
    {
        oxa::RefPtr<VOLM::Animation> animation(new VOLM::Animation);
        animation->SetDuration(1.0f);
        return VOLM::Clip::Create(0, animation.Get(), looping);
    }
    void SetUp() override
    {
        GuidesWorld::SetUp();
        // Placements name it as "global.fade". Guides connect to its value signal on activation,
        // and EmitFade uses that signal.
        m_Fade = Add(new tavik::InterpolatorVolmLinearReal(), "fade");
    }
    // The one guide of a kind (the others listed nowhere), current.
    AiGuidesManager::Guide& Only(Kind kind, const GuidePlacement& placement)
    {
        // Saved first, because the manager reads the positions when it is made. With a single
        // guide in the list, both a kept position and a new choice end at that guide.
        SetPositions(0, 0, 0);
        const std::vector<GuidePlacement> one{placement};
        // The empty lists are spelled out with their type because a bare {} cannot be a branch of
        // the conditional operator.
        AiGuidesManager& manager = MakeManager(ManagerInit(kind == AiGuidesManager::KIND_FIRE ? one : std::vector<GuidePlacement>{},
                                                       kind == AiGuidesManager::KIND_WATER ? one : std::vector<GuidePlacement>{},
                                                       kind == AiGuidesManager::KIND_WIND ? one : std::vector<GuidePlacement>{},
                                                       "global.offering", "global.offering_emitter"));
        return *manager.GetGuides(SlotOf(kind))[0];
    }
    static AiGuidesManager::KindSlot SlotOf(Kind kind)
    {
        // Kinds and slots are separate enumerations, so a kind must not be used as a list index
        // directly. A kind that is neither fire nor water ends in the wind slot.
        return kind == AiGuidesManager::KIND_FIRE    ? AiGuidesManager::SLOT_FIRE
               : kind == AiGuidesManager::KIND_WATER ? AiGuidesManager::SLOT_WATER
                                                     : AiGuidesManager::SLOT_WIND;
    }
    static bool Visible(const char* name)
    {
        ai::ResPtr handle(name);
        return ai::GeometryIsVisible(handle);
    }
    void EmitFade(float value)
    {
        // The signal is emitted directly, so the handlers have run when the call returns and the
        // test needs neither a playing interpolator nor a frame.
        ozm_base::Any any(value);
        m_Fade->InterpolatorValueSignal.Emit(m_Fade, any);
    }

    tavik::InterpolatorVolm* m_Fade = nullptr;
};

TEST_F(GuidesTest, GuidesActivateOnlyAtTheirNodeAndOnlyAdjacentFireGuidesAtTheirs)
{
    struct Case {
        Kind kind;
        const char* node;
        // The second flag is true in one case only, fire at the adjacent guide's node: adjacent
        // water and wind guides stay inactive even where they stand.
        bool guideActive, adjacentActive;
    };
    // The guide at n030, its adjacent guide at n021.
    const Case cases[] = {
        {AiGuidesManager::KIND_FIRE, "w6_z01_n030", true, false},
        {AiGuidesManager::KIND_FIRE, "w6_z01_n021", false, true},
        {AiGuidesManager::KIND_WATER, "w6_z01_n030", true, false},
        {AiGuidesManager::KIND_WATER, "w6_z01_n021", false, false},
        {AiGuidesManager::KIND_WIND, "w6_z01_n030", true, false},
        {AiGuidesManager::KIND_WIND, "w6_z01_n021", false, false},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.node);
        GuidePlacement placement;
        placement.node = "w6_z01_n030";
        placement.adjacent = Adjacent("w6_z01_n021");
        SetPositions(0, 0, 0);
        // Every round makes another manager in the same world, so each gets its own name: guides0,
        // guides1 and so on.
        const std::string name = "guides" + std::to_string(round++);
        const std::vector<GuidePlacement> one{placement};
        AiGuidesManager& manager = MakeGlobalService<AiGuidesManager>(
            *this, name.c_str(),
            ManagerInit(c.kind == AiGuidesManager::KIND_FIRE ? one : std::vector<GuidePlacement>{},
                        c.kind == AiGuidesManager::KIND_WATER ? one : std::vector<GuidePlacement>{},
                        c.kind == AiGuidesManager::KIND_WIND ? one : std::vector<GuidePlacement>{}));
        AiGuidesManager::Guide& guide = *manager.GetGuides(SlotOf(c.kind))[0];
        ASSERT_NE(nullptr, guide.GetAdjacentGuide());
        EXPECT_TRUE(guide.GetAdjacentGuide()->IsAdjacent());
        EnterNode(std::string(c.node) == "w6_z01_n030" ? 30 : 21);
        EXPECT_EQ(c.guideActive, guide.IsActive());
        EXPECT_EQ(c.adjacentActive, guide.GetAdjacentGuide()->IsActive());
        // Node 31 belongs to neither guide, so leaving for it must deactivate whichever was
        // active.
        ChangeTo(6, 1, 31);
        EXPECT_FALSE(guide.IsActive()) << "deactivated with its node";
        // Ends this round's manager, so it does not answer the node changes of the next round.
        manager.OnDesactivate();
    }
}

TEST_F(GuidesTest, AdjacentGuidesNestAsTheFileSaysButNotBeyondTheLimit)
{
    GuidePlacement placement;
    placement.node = "w6_z01_n021";
    GuidePlacement* last = &placement;
    // The chain is two levels longer than the limit, so the reader has to cut it and cannot merely
    // reach its end.
    for (uint32_t depth = 0; depth < AiGuidesManager::kMaxAdjacentDepth + 2; ++depth) {
        last->adjacent = Adjacent("w6_z01_n03" + std::to_string(depth % 10));
        last = last->adjacent.get();
    }
    AiGuidesManager::Guide& guide = Only(AiGuidesManager::KIND_WIND, placement);
    uint32_t depth = 0;
    // The walk starts at the first adjacent guide, so the guide from the list itself is not
    // counted against the limit.
    for (const AiGuidesManager::Guide* g = guide.GetAdjacentGuide(); g; g = g->GetAdjacentGuide())
        ++depth;
    EXPECT_EQ(AiGuidesManager::kMaxAdjacentDepth, depth);
    EXPECT_TRUE(m_Capture.Contains("adjacent guides deep"));
}

TEST_F(GuidesTest, VisibleAndShowDriveEachKindsEffectsAtItsNode)
{
    Square("flame");
    Square("smoke");
    // Kept as a pointer of its own type, because the alpha it recorded can only be read from the
    // class.
    auto* tornado = Add(new AlphaKeeper(), "tornado");
    System("orbit", 3);
    Square("actor");
    GuidePlacement fire;
    fire.node = "w6_z01_n021";
    fire.common["m_interpolatorLinearFade"] = "global.fade";
    fire.kind["m_psSmoke"] = "global.smoke";
    fire.fireGeometries = {"global.flame"};
    GuidePlacement wind;
    wind.node = "w6_z01_n021";
    wind.common["m_interpolatorLinearFade"] = "global.fade";
    wind.kind["m_tornado"] = "global.tornado";
    wind.kind["m_psOrbital"] = "global.orbit";
    GuidePlacement water;
    // The water guide stands at another node, which makes it the inactive guide for the checks
    // further down.
    water.node = "w6_z01_n040";
    water.kind["m_wave"] = "global.actor";
    SetPositions(0, 0, 0);
    AiGuidesManager& manager = MakeManager(ManagerInit({fire}, {water}, {wind}));
    EnterNode(21);
    AiGuidesManager::Guide& fireGuide = *manager.GetGuides(AiGuidesManager::SLOT_FIRE)[0];
    AiGuidesManager::Guide& windGuide = *manager.GetGuides(AiGuidesManager::SLOT_WIND)[0];
    // The arrival itself may start sounds; they are dropped here, so the lists below hold only
    // what each call adds.
    TakeLog();

    ai::ResPtr flame("global.flame");
    // A value other than 1, so that the 1 found after hiding shows that Visible put the alpha
    // back.
    ai::GeometrySetBlendAlpha(flame, 0.3f);
    fireGuide.Visible(false);
    EXPECT_FALSE(Visible("global.flame"));
    EXPECT_FALSE(Visible("global.smoke"));
    EXPECT_FLOAT_EQ(1.0f, ai::GeometryGetBlendAlpha(flame));
    EXPECT_EQ(Lines{"snd_w4_guides_fire_guide_loop_stop"}, TakeLog());
    fireGuide.Visible(true);
    EXPECT_TRUE(Visible("global.flame"));
    EXPECT_EQ(Lines{"snd_w4_guides_fire_guide_loop"}, TakeLog());

    // Show picks the fade's animation and plays it.
    fireGuide.Show(false);
    // Animation 1 of the fade belongs to hiding and animation 0 to showing.
    EXPECT_EQ(1u, m_Fade->CurrentAnimation());
    EXPECT_EQ(Lines{"snd_w4_guides_fire_guide_loop_stop"}, TakeLog());
    fireGuide.Show(true);
    EXPECT_EQ(0u, m_Fade->CurrentAnimation());
    // Showing through the fade starts no loop sound, while Visible(true) above did.
    EXPECT_EQ(Lines{}, TakeLog());

    // The wind's orbit particles move between layers 7 and 17.
    ai::ResPtr orbit("global.orbit");
    windGuide.Visible(false);
    // Layer 17 goes with the hidden guide and layer 7 with the shown one, so the orbit particles
    // are moved rather than made invisible.
    EXPECT_EQ(17u, ai::NevraNodeGetLayerNodeType(orbit));
    EXPECT_FALSE(Visible("global.tornado"));
    // Hiding also sets the tornado's alpha to 1, so a fade that was cut short leaves no half
    // transparent tornado for the next time.
    EXPECT_FLOAT_EQ(1.0f, tornado->m_Vertex);
    windGuide.Visible(true);
    EXPECT_EQ(7u, ai::NevraNodeGetLayerNodeType(orbit));
    EXPECT_EQ(Lines({"snd_w4_guides_wind_guide_loop_stop", "snd_w4_guides_wind_guide_loop"}), TakeLog());

    // The fade's values reach the wind's tornado while the guide is active.
    EmitFade(0.25f);
    EXPECT_FLOAT_EQ(0.25f, tornado->m_Vertex);
    ozm_base::Any other(oxa::BasicString("text"));
    m_Fade->InterpolatorValueSignal.Emit(m_Fade, other);
    EXPECT_FLOAT_EQ(1.0f, tornado->m_Vertex) << "a value of another type counts as 1";

    // Away from its node a guide's Visible and Show do nothing.
    ai::ResPtr actor("global.actor");
    // Hidden beforehand, since a call that wrongly took effect would then make it visible.
    ai::GeometrySetVisibility(actor, false);
    manager.GetGuides(AiGuidesManager::SLOT_WATER)[0]->Visible(true);
    EXPECT_FALSE(Visible("global.actor"));
    EXPECT_EQ(Lines{}, TakeLog());

    // The fade sent after leaving the node would set 0.5 if the guide were still connected.
    ChangeTo(6, 1, 30);
    EmitFade(0.5f);
    EXPECT_FLOAT_EQ(1.0f, tornado->m_Vertex) << "deactivated: the fade handler is gone";
}

TEST_F(GuidesTest, AHiddenWaterGuidePlaysItsHideClipAndTheActorGoesWhenTheClipEnds)
{
    auto* actor = Add(new SeenActor(), "water_actor");
    // The hide clip does not loop, so it comes to an end that can be reported; the sway clip
    // loops.
    auto* hide = Add(new tavik::VolmClip("hide", EmptyClip(false)), "hide");
    auto* sway = Add(new tavik::VolmClip("sway", EmptyClip(true)), "sway");
    GuidePlacement water;
    water.node = "w6_z01_n021";
    water.kind = {{"m_actor", "global.water_actor"}, {"m_clipMoveLeftRight", "global.sway"}, {"m_clipHide", "global.hide"}};
    AiGuidesManager::Guide& guide = Only(AiGuidesManager::KIND_WATER, water);
    EnterNode(21);
    ASSERT_TRUE(guide.IsActive());
    EXPECT_TRUE(actor->m_Shown);
    TakeLog();
    // Starts the clip and switches the sounds, but the actor has to stay visible until the clip
    // has been played.
    guide.Show(false);
    EXPECT_EQ((Lines{"snd_w4_guides_water_guide_hide", "snd_w4_guides_water_guide_loop_stop"}), TakeLog());
    // The actor reports the end of whichever clip finished, so the guide must compare the clip
    // before it hides the actor.
    actor->VolmClipFinishSignal.Emit(actor, sway);
    EXPECT_TRUE(actor->m_Shown) << "another clip's end";
    actor->VolmClipFinishSignal.Emit(actor, hide);
    EXPECT_FALSE(actor->m_Shown);
}

TEST_F(GuidesTest, TheFireGuidesHeatAmplitudeIsReadOnceAndScaledByEachFade)
{
    auto* state = new tavik::StateData();
    state->SetName("state_default");
    auto* waves = new tavik::TextureAlignedOffsetProvider();
    waves->SetName("waves");
    waves->SetUsed(true);
    // The amplitude the guide should find and store; both results below are fractions of this 2.
    waves->Amplitude(2.0f);
    state->AddProvider(waves);
    Add(ai_test::MakeLayer({}), "box");
    auto* heat = new tavik::WaterResource();
    heat->CubeName("global.box");
    heat->AddState(state);
    Add(heat, "heat");
    heat->Activate();
    auto& options = MakeGlobalService<ai::AiOptionsManager>(*this, "options", "");
    // The heat works through a water effect, so the option is switched on before the guide's node
    // is entered, and the assertion below confirms that it held.
    options.SetWaterEffectEnable(true);
    GuidePlacement fire;
    fire.node = "w6_z01_n021";
    fire.common["m_interpolatorLinearFade"] = "global.fade";
    fire.kind["m_heat"] = "global.heat";
    auto& guide = static_cast<AiGuidesManager::FireGuide&>(Only(AiGuidesManager::KIND_FIRE, fire));
    EnterNode(21);
    ai::ResPtr heatHandle("global.heat");
    // These four checks cover what the fade handler relies on: the offset provider, the option,
    // the active guide and its one connection. If one is missing, the test stops here and not at a
    // puzzling amplitude.
    ASSERT_TRUE(ai::WaterGetTAOffsetProvider(heatHandle).Exist());
    ASSERT_TRUE(options.GetWaterEffectEnable());
    ASSERT_TRUE(guide.IsActive());
    ASSERT_EQ(1u, guide.GetKindConnectionCount());
    // The amplitude is not read on activation but on the first fade value, which is why the flag
    // clears only after EmitFade.
    EXPECT_TRUE(guide.IsHeatAmplitudePending());
    EmitFade(0.5f);
    EXPECT_FALSE(guide.IsHeatAmplitudePending());
    EXPECT_FLOAT_EQ(1.0f, waves->Amplitude());
    // The stored amplitude is scaled, not what the last fade left.
    EmitFade(0.25f);
    // 2 * 0.25 is 0.5. Scaling what the last fade left would have given 1 * 0.25, and the heat
    // would shrink with every value.
    EXPECT_FLOAT_EQ(0.5f, waves->Amplitude());
    EXPECT_FLOAT_EQ(2.0f, guide.GetHeatAmplitude());
}

TEST_F(GuidesTest, PauseSuspendsTheKindsHandlersAndResumeLeavesTheClickForTheNextActivation)
{
    auto* tornado = Add(new AlphaKeeper(), "tornado");
    Square("h_guide");
    GuidePlacement wind;
    wind.node = "w6_z01_n021";
    wind.common["m_interpolatorLinearFade"] = "global.fade";
    wind.common["m_guideHotspot"] = "global.h_guide";
    wind.kind["m_tornado"] = "global.tornado";
    // The personality and the carried wind are both set before the node is entered, so the arrival
    // finds the conditions for enabling the hotspot.
    SetPersonality(AiGuidesManager::KIND_WIND);
    AiGuidesManager::Guide& guide = Only(AiGuidesManager::KIND_WIND, wind);
    Carry(AiCarryParticle::EMITTER_WIND);
    EnterNode(21);
    ASSERT_TRUE(guide.IsHotspotEnabled());
    const auto click = [] {
        bool handled = false, stop = false;
        // The handler reports through the references, so a click that nobody took leaves handled
        // false. There is no cursor to pass, hence the null.
        ai::GeometryGetSignalCursorClick(ai::ResPtr("global.h_guide")).Emit(nullptr, handled, stop);
        return handled;
    };
    guide.Pause();
    // The value goes out while the guide's handlers are suspended; it is lost and not delivered on
    // resuming.
    EmitFade(0.5f);
    EXPECT_FLOAT_EQ(1.0f, tornado->m_Vertex) << "as the guide's Visible left it";
    guide.Resume();
    EmitFade(0.5f);
    EXPECT_FLOAT_EQ(0.5f, tornado->m_Vertex);
    EXPECT_FALSE(click()) << "the click waits for the next activation";
    // Leaving the node deactivates the guide, and coming back activates it, which connects the
    // click again.
    EnterNode(30);
    EnterNode(21);
    // The click is refused while the hotspot is off, so it is enabled here explicitly instead of
    // relying on what the arrival did.
    guide.EnableHotspot(true);
    EXPECT_TRUE(click());
}

TEST_F(GuidesTest, TheOfferingRisesFliesToTheGuideAndEndsInAFlash)
{
    Square("h_guide");
    Square("flare");
    // The 10 appears again below as the y of the flight's last waypoint.
    Square("waypoint", 10.0f);
    Square("offering_emitter", 0.0f);
    System("offering", 3);
    System("sparks", 3);
    // The flash fades go into the shared context under fixed names. The placement does not mention
    // them, so the guide finds them by these names and they must not be changed here alone.
    tavik::Context* shared = ai_test::World::Manager()->GetSharedContext();
    auto* fadeIn = new Linear(0.0f, 1.0f, 1000);
    fadeIn->SetName("i_guide_flare_fade_in");
    shared->AddResource(fadeIn);
    auto* fadeOut = new Linear(1.0f, 0.0f, 1000);
    fadeOut->SetName("i_guide_flare_fade_out");
    shared->AddResource(fadeOut);
    auto& fader = MakeGlobalService<ai::AiGeometryFader>(*this, "flare_fader", "");
    // The guide takes this as the flare's full strength, and the fade's values are later scaled by
    // it.
    fader.AlphaMax(0.8f);
    auto& path = static_cast<ProbedPath&>(AddGlobalService(*this, new ProbedPath(), "path", ""));

    GuidePlacement fire;
    fire.node = "w6_z01_n021";
    fire.yaw = 30.0f;
    fire.common = {{"m_guideHotspot", "global.h_guide"},     {"m_aiSplinePath", "global.path"},
                   {"m_dummyOffrandWaypoint", "global.waypoint"}, {"m_flash_flare", "global.flare"},
                   {"m_ps_sparks", "global.sparks"},          {"m_flashFlareAiGeoFaderRes", "global.flare_fader"}};
    SetPersonality(AiGuidesManager::KIND_FIRE);
    AiGuidesManager::Guide& guide = Only(AiGuidesManager::KIND_FIRE, fire);
    AiCarryParticle& carry = AiCarryParticle::GetInstance();
    // The same offering for the fuzzer: the personality, the fire carried,
    // the node, the click, the look-at's end, both path ends and both fades.
    KeepFuzzSeed("offering.bin",
                 GuidesFuzzSeed(ManagerInit({fire}, {}, {}),
                                {{1, 2, 1, 0}, {3, 1, 2, 16}, {2, 0, 0, 16}, {7, 1, 0, 0}, {4, 4, 0, 0},
                                 {10, 0, 0, 16}, {10, 1, 0, 16}, {11, 1, 3, 32}, {11, 2, 3, 32}}));
    EnterNode(21);
    EXPECT_FALSE(Visible("global.flare")) << "hidden the frame after the activation";
    EXPECT_FLOAT_EQ(0.8f, guide.GetFlareAlphaMax());
    // Ends the look-at that the meeting started, so the first click is not made in the middle of
    // it.
    ai::OrientationReset();
    TakeLookAts();

    const auto click = [] {
        bool handled = false, stop = false;
        ai::GeometryGetSignalCursorClick(ai::ResPtr("global.h_guide")).Emit(nullptr, handled, stop);
        // A click that counts must be both handled and stopped.
        return handled && stop;
    };
    // Without the hotspot enabled, or with another element, nothing happens.
    EXPECT_FALSE(click());
    // Water is the wrong element for the fire guide, so the click must fail even after the
    // hotspots have been updated for the new particle.
    Carry(AiCarryParticle::EMITTER_WATER);
    AiGuidesManager::GetInstance().UpdateGuideHotspot();
    EXPECT_FALSE(click());
    Carry(AiCarryParticle::EMITTER_FIRE);
    AiGuidesManager::GetInstance().UpdateGuideHotspot();
    // Emptied so that the first mode in the list is the one set by the click.
    TakeModes();
    ASSERT_TRUE(click());
    EXPECT_EQ(Lines{"lookat_guide_to_give_offrands"}, TakeLookAts());
    EXPECT_EQ(AiUserControls::GAME_MODE_LOOK_AT, TakeModes().at(0));
    // The win is recorded at the click and not when the offering arrives, so it does not depend on
    // the flight being finished.
    EXPECT_TRUE(AiGuidesManager::GetInstance().IsGuidePuzzleWon());
    EXPECT_FALSE(guide.IsHotspotEnabled());

    // The position in the hand has to be read now, because the end of the look-at starts the
    // flight. In this matrix m[3] is x and m[11] is z.
    const oxa::Matrix44 start = ai::NevraNodeGetLocalMatrix(carry.GetOffrand());
    std::vector<uint32_t> ends;
    // Collects the index of each finished part of the path: 0 for the lift, 1 for the way to the
    // waypoint.
    ai_test::FunctionListener<uint32_t> endSlot([&ends](uint32_t index) { ends.push_back(index); });
    path.GetSignalPathEnd().Connect(endSlot);
    EndOfLookAt("lookat_guide_to_give_offrands");
    EXPECT_EQ(AiUserControls::GAME_MODE_STATIC, Mode());
    EXPECT_EQ(2u, path.GetMaxPath()) << "hand, lifted, waypoint";
    // The flight rises 4.5 above the hand first, then heads for the waypoint.
    ASSERT_EQ(3u, path.GetWaypoints().size());
    EXPECT_NEAR(start.m[11], path.GetWaypoints()[0].z, 1e-4f);
    EXPECT_NEAR(start.m[11] + 4.5f, path.GetWaypoints()[1].z, 1e-4f);
    // The lift goes straight up, so x is still that of the hand.
    EXPECT_NEAR(start.m[3], path.GetWaypoints()[1].x, 1e-4f);
    EXPECT_NEAR(10.0f, path.GetWaypoints()[2].y, 1e-4f);
    EXPECT_TRUE(Visible("global.offering"));
    ai::ResPtr offering("global.offering");
    EXPECT_TRUE(ai::ParticleSystemIsRunning(offering));
    // The bound keeps a flight that never ends from hanging the test: after 2000 frames the
    // assertion below fails instead.
    for (int i = 0; i < 2000 && ends.empty(); ++i)
        Frame(16);
    ASSERT_EQ(std::vector<uint32_t>{0}, ends);
    // The particle changes its layer when the lift ends, before it heads for the waypoint.
    EXPECT_EQ(5u, ai::NevraNodeGetLayerNodeType(carry.GetOffrand()));

    for (int i = 0; i < 4000 && ends.size() < 2; ++i)
        Frame(16);
    ASSERT_EQ((std::vector<uint32_t>{0, 1}), ends);
    // The listener writes into a local vector and has done its work, so it is taken off the
    // signal.
    endSlot.Disconnect();
    EXPECT_TRUE(Visible("global.flare"));
    EXPECT_TRUE(fadeIn->Playing());
    // On arrival the carrier no longer holds anything and the offering is hidden; the flare takes
    // its place.
    EXPECT_EQ(AiCarryParticle::PICK_TYPE_NONE, carry.GetPickType());
    EXPECT_FALSE(Visible("global.offering"));
    // Also empties the log, so the last check sees only the sound of the guide hiding.
    EXPECT_NE(Lines{}, TakeLog());

    ozm_base::Any half(0.5f);
    fadeIn->InterpolatorValueSignal.Emit(fadeIn, half);
    // Half of the full strength of 0.8. The fader's own limit is changed, so the guide must keep
    // the 0.8 it read on activation.
    EXPECT_FLOAT_EQ(0.4f, fader.AlphaMax());
    // The end of the fade in is the turning point of the flash: it starts the fade out and the
    // sparks together.
    fadeIn->InterpolatorFinishedSignal.Emit(fadeIn);
    EXPECT_FALSE(fadeIn->Playing());
    EXPECT_TRUE(fadeOut->Playing());
    ai::ResPtr sparks("global.sparks");
    EXPECT_TRUE(ai::ParticleSystemIsRunning(sparks));
    // The end of the fade out closes the sequence: the flare goes, the player can look round
    // freely again and the guide hides.
    fadeOut->InterpolatorFinishedSignal.Emit(fadeOut);
    EXPECT_FALSE(Visible("global.flare"));
    EXPECT_EQ(AiUserControls::GAME_MODE_FREE_LOOK, Mode());
    EXPECT_EQ(Lines{"snd_w4_guides_fire_guide_loop_stop"}, TakeLog()) << "the guide hides";
}

} // namespace
} // namespace ai_logic_test
