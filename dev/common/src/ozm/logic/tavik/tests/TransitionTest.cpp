/*
 * Drives ai::Transition, and the node logic AiTransition that owns one, through a scripted run in
 * a small test world and checks what the run takes and gives back. A run goes from Start, through
 * the end of the camera's look-at, which the tests emit by hand, to the panel's fade in, the video
 * and then either a request for another node or the return of control in the same one. The fixture
 * listens to the request signal and records what arrives, so a test has to enter the node first
 * and read the records afterwards. Panel, video and interpolators belong to the global context and
 * are shared by successive transitions, which is why tests that loop stop the video and leave the
 * node between rounds.
 */
#include "world/Listener.h"
#include "world/PanelVideoWorld.h"

#include <ozm_ai_tavik/AiGeometryFader.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/Transition.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/FlareResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/OrientationModifierTargetAnim.h>
#include <ozm_tavik/OrientationUpdateManager.h>
#include <ozm_tavik/ResourceManager.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace ai_logic_test {
namespace {

using Node3 = std::array<uint32_t, 3>;

// A flare that keeps the alpha it was given.
class RecordedFlare : public tavik::FlareResource {
public:
    void SetBlendAlpha(float alpha) override { m_Alpha = alpha; }
    // Starts outside the 0 to 1 range of the fades, so a flare that was never given an alpha can
    // be told from one that was faded to 0.
    float m_Alpha = -1.0f;
};

// The transition panel "global.p" showing the video "slide", the fades
// "fade_in" (0 to 1) and "fade_out" (1 to 0) of 200 ms, and a plain
// geometry "statue" of the node that the scene's pause reaches.
class TransitionTest : public PanelVideoWorld {
protected:
    void SetUp() override
    {
        PanelVideoWorld::SetUp();
        ai::RegisterCommandsNevraNode();
        Add(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 200), "fade_in");
        Add(new tavik::InterpolatorLinear<float>(1.0f, 0.0f, 200), "fade_out");
        GameVariable("can_transit", true);
        GameVariable("can_orient_after_subnode", true);
        // The hand the user controls fade out and in.
        tavik::ContainerResource* cursor = tavik::ContainerResource::Create();
        cursor->SetName("cursor");
        auto* description = new tavik::CursorResource();
        description->SetName("hand_cursor");
        cursor->AddChild(description);
        auto* hand = new BlendGeometry();
        hand->SetName("hand_a");
        cursor->AddChild(hand);
        Manager()->GetGlobalContext()->AddResource(cursor);
        // Create returns the base type, hence the cast. The pointer is kept so that tests can set
        // and read the mode and the hand directly.
        m_Controls = static_cast<ai::AiUserControls*>(ai::AiUserControls::Create());
        Add(new ai::AiResource(m_Controls), "user_controls");
        ai::ContextGetSignalRequested().Connect(m_OnRequest);
        // The fader is reached through static calls, not through an object of this fixture, so the
        // flag is put to a known value before each test.
        ai::AiGeometryFader::IgnoreEnable(false);
    }
    // The node must be entered before the statue is added, because the statue goes into the node's
    // own resource, which is looked up by name. The records are cleared last, so that requests
    // heard during the entry are not counted as the transition's.
    void EnterWithStatue()
    {
        Enter();
        m_Statue = new BlendGeometry();
        m_Statue->SetName("statue");
        tavik::Resource::GetResource("w6_z01_n021")->AddResource(m_Statue);
        m_Requests.clear();
        m_StatuePausedAtRequest.clear();
    }
    // Node 21 of world 6, zone 1 is the one Enter opens, so {6, 1, 21} gives a transition that
    // stays and another triple one that changes node. Without a return fade an empty ResPtr is
    // passed. The caller owns the result, and deleting it in mid-run is itself one of the tested
    // cases.
    std::unique_ptr<ai::Transition> Make(Node3 to, bool withReturn)
    {
        return std::make_unique<ai::Transition>(ai::ResPtr("global.p"), m_SlideHandle, ai::ResPtr("global.fade_in"),
                                                withReturn ? ai::ResPtr("global.fade_out") : ai::ResPtr(), to[0],
                                                to[1], to[2], 0.5f, true);
    }
    // Stands in for the camera finishing its turn. The signal carries the name of the object
    // looked at, and a transition goes on only for the name of its own panel.
    static void LookAtEnds(const char* name) { ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(name)); }
    // Frames last 40 ms against fades of 200 ms: Frames(10) covers 400 ms and so runs a whole
    // fade, while Frames(2) covers 80 ms and stops in the middle of one.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame(40);
    }
    static bool LayersOn(const ai::Transition& transition)
    {
        return LayersOn(transition.FirstLayerToHide(), transition.LastLayerToHide());
    }
    // Both ends are included. The result is true when the whole range is enabled, so a false
    // result says that at least one layer is off, not that all of them are. A range with first
    // above last counts as on.
    static bool LayersOn(uint32_t first, uint32_t last)
    {
        bool on = true;
        for (uint32_t layer = first; layer <= last; ++layer)
            on = on && ai::NevraNodeIsLayerIndexEnable(layer);
        return on;
    }
    static bool PanelShown()
    {
        ai::ResPtr panel("global.p");
        return ai::GeometryIsVisible(panel);
    }
    static void SetCanTransit(bool can)
    {
        ai::VariableSetValue(ai::ResPtr("global.state.game.can_transit"), can);
    }

    // What a transition takes from the node and the services, as the test
    // finds them.
    struct Held {
        bool fadersOn;
        bool menuOn;
        bool handShown;
        ai::AiUserControls::GameMode mode;
        // One flag for the transition's whole range of layers, as LayersOn reports it.
        bool layersOn;
        bool scenePaused;
        uint32_t cameraHolds;
        // Compares member by member, and the language derives the != that EXPECT_NE needs from it.
        // A field added to Held therefore takes part in the comparisons without further work, but
        // has to be filled in Now and printed in PrintTo.
        bool operator==(const Held&) const = default;
        // GoogleTest finds this friend through argument-dependent lookup and prints both snapshots
        // with it when a comparison fails, instead of raw bytes.
        friend void PrintTo(const Held& held, std::ostream* out)
        {
            *out << "{faders " << held.fadersOn << ", menu " << held.menuOn << ", hand " << held.handShown
                 << ", mode " << held.mode << ", layers " << held.layersOn << ", paused " << held.scenePaused
                 << ", camera holds " << held.cameraHolds << "}";
        }
    };
    // Reads m_Statue, so it may be called only while the node holding the statue is loaded. Tests
    // that have left the node check the remaining fields one at a time instead.
    Held Now(const ai::Transition& transition, const ai::AiMenuManager& menu, uint32_t firstTag) const
    {
        return {ai::AiGeometryFader::IsEnabled(), menu.Enabled(), m_Controls->IsHandShown(), m_Controls->GetMode(),
                LayersOn(transition), m_Statue->IsPaused(), CameraHolds(firstTag)};
    }
    // The modifiers that fix the camera on a target, from the tag on: a
    // probe's tag marks where the test's own modifiers start.
    static uint32_t ProbeTag()
    {
        auto* updates = tavik::COrientationUpdateManager::GetSingletonInstance();
        const uint32_t tag = ai::OrientationTargetAnimFixed(ai::ResPtr("global.p"));
        // The probe is removed at once so that it does not hold the camera itself. Its tag stays
        // used up, which is what makes it a marker: modifiers added later get higher tags.
        updates->RemoveModifier(tag);
        return tag;
    }
    // Counts the target modifiers still alive in [firstTag, lastTag), where lastTag comes from a
    // fresh probe. If the first probe got tag 7, the transition's modifier 8 and the new probe 9,
    // then tags 7 and 8 are examined: 7 was removed and adds 0, 8 adds 1, and the result is 1.
    // Once the transition releases its modifier the same call gives 0.
    static uint32_t CameraHolds(uint32_t firstTag)
    {
        auto* updates = tavik::COrientationUpdateManager::GetSingletonInstance();
        const uint32_t lastTag = ProbeTag();
        uint32_t holds = 0;
        // A dynamic_cast of a null pointer gives null, so a tag without a modifier adds 0, as does
        // a modifier of another kind.
        for (uint32_t tag = firstTag; tag < lastTag; ++tag)
            holds += dynamic_cast<tavik::COrientationModifierTargetAnim*>(updates->GetModifier(tag)) != nullptr;
        return holds;
    }
    // The node's logic "to_garden": a transition to node 30 through the
    // panel "global.p" when the hotspot "global.door" is clicked.
    void AddDoorToTheGarden()
    {
        // The tests call this helper before entering the node, and afterwards find the logic by
        // name with Object<ai::AiTransition>("to_garden"). No return interpolator is named, as the
        // destination is another node.
        Square("door");
        AddLogic("AiTransition", "to_garden",
                 "m_panel(string, global.p)\nm_interpolator(string, global.fade_in)\n"
                 "m_video(string, global.p.states.slide)\nm_hotspot(string, global.door)\n"
                 "m_dest_world(u32, 6)\nm_dest_zone(u32, 1)\nm_dest_node(u32, 30)\n");
        ai::Ai::RegisterCreator("AiTransition", &ai::AiTransition::Create);
    }
    ai::AiMenuManager& AddMenuManager()
    {
        auto* menu = static_cast<ai::AiMenuManager*>(ai::AiMenuManager::Create());
        Add(new ai::AiResource(menu), "menu_manager");
        return *menu;
    }

    ai::AiUserControls* m_Controls = nullptr;
    // Points into the current node's resources. It is valid from EnterWithStatue until that node
    // is unloaded, and the next entry replaces it.
    BlendGeometry* m_Statue = nullptr;
    std::vector<Node3> m_Requests;
    // Whether the statue was paused when each change was asked for; the
    // change unloads it with its node.
    std::vector<bool> m_StatuePausedAtRequest;
    ai_test::FunctionListener<uint32_t, uint32_t, uint32_t> m_OnRequest{
        [this](uint32_t world, uint32_t zone, uint32_t node) {
            m_Requests.push_back({world, zone, node});
            // The statue is looked up by name instead of through m_Statue, which may point to one
            // that went with its node. When there is none, nothing is pushed, so this record can
            // be shorter than m_Requests.
            if (auto* statue = static_cast<BlendGeometry*>(tavik::Resource::GetResource("w6_z01_n021.statue")))
                m_StatuePausedAtRequest.push_back(statue->IsPaused());
        }};
};

TEST_F(TransitionTest, ToAnotherNodeTheCameraTurnsThePanelFadesInTheSceneWaitsAndTheChangeIsAsked)
{
    EnterWithStatue();
    auto transition = Make({6, 1, 30}, false);
    EXPECT_EQ(0u, ai::NevraNodeGetLayerIndex(ai::ResPtr("global.p")));
    // Layer indices start at 0, so with 5 layers the last one to hide is index 3, and the topmost,
    // index 4, lies outside the range.
    EXPECT_EQ(ai::NevraNodeGetNumberOfLayers() - 2, transition->LastLayerToHide());

    SetCanTransit(false);
    transition->Start();
    EXPECT_TRUE(ai::AiGeometryFader::IsEnabled()) << "travel forbidden: nothing starts";
    SetCanTransit(true);

    transition->Start();
    EXPECT_FALSE(ai::AiGeometryFader::IsEnabled());
    EXPECT_EQ(m_Slide, m_Panel->GetCurrentState());
    ai::ResPtr panel("global.p");
    EXPECT_FLOAT_EQ(0.0f, ai::GeometryGetBlendAlpha(panel)) << "faded out before the fade in";

    // Another object's look-at ending changes nothing.
    LookAtEnds("global.elsewhere");
    // Ten frames are twice the length of the fade, so a fade started by the wrong name would have
    // ended and played the video by now.
    Frames(10);
    EXPECT_FALSE(m_Slide->Playing());
    LookAtEnds("global.p");
    Frames(10);
    EXPECT_TRUE(m_Slide->Playing()) << "the fade's end plays the video";
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(LayersOn(*transition));
    // The pause reaches the node's geometry but not the panel's video, which has to go on playing
    // for the transition to end.
    EXPECT_TRUE(m_Statue->IsPaused());
    EXPECT_FALSE(m_Slide->IsPaused());

    PlayOut(*m_Slide);
    Frame(16);
    EXPECT_TRUE(ai::AiGeometryFader::IsEnabled());
    EXPECT_EQ((std::vector<Node3>{{6, 1, 30}}), m_Requests);
    // The scene resumed before the change was asked for, which unloaded the
    // statue with its node.
    EXPECT_EQ(std::vector<bool>{false}, m_StatuePausedAtRequest);
    EXPECT_FALSE(LayersOn(*transition)) << "the layers stay off for the change";
}

TEST_F(TransitionTest, ToTheCurrentNodeThePanelFadesBackAndControlReturns)
{
    for (const bool withReturn : {true, false}) {
        EnterWithStatue();
        auto transition = Make({6, 1, 21}, withReturn);
        ASSERT_FALSE(transition->IsChangingNode());
        // Set to something other than free look beforehand, so that the free look found at the end
        // must come from the transition.
        m_Controls->SetMode(ai::AiUserControls::GAME_MODE_SCREEN);
        transition->Start();
        LookAtEnds("global.p");
        Frames(10);
        ASSERT_TRUE(m_Slide->Playing()) << withReturn;
        EXPECT_FALSE(m_Statue->IsPaused()) << "the same node's scene goes on";
        PlayOut(*m_Slide);
        Frames(10);
        // Without a return fade the node comes back at once.
        EXPECT_TRUE(LayersOn(*transition)) << withReturn;
        EXPECT_FALSE(PanelShown()) << withReturn;
        EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, m_Controls->GetMode()) << withReturn;
        EXPECT_TRUE(ai::AiGeometryFader::IsEnabled()) << withReturn;
        EXPECT_TRUE(m_Requests.empty()) << withReturn;
        transition.reset();
        Leave();
    }
}

// The node is left while the panel fades back out, its owner deleting the
// transition: the fade goes with it, and the next visit's transition runs
// its whole course on the same interpolators.
TEST_F(TransitionTest, ATransitionDeletedMidFadeStartsAgainOnTheNextVisit)
{
    EnterWithStatue();
    auto transition = Make({6, 1, 21}, true);
    transition->Start();
    LookAtEnds("global.p");
    Frames(10);
    PlayOut(*m_Slide);
    // One frame is 40 of the fade's 200 ms, so the return fade has begun and is still far from its
    // end when the transition is deleted.
    Frame(40);
    ai::ResPtr fadeOut("global.fade_out");
    ASSERT_TRUE(ai::InterpolatorIsPlaying(fadeOut)) << "the panel fades out";
    transition.reset();
    EXPECT_FALSE(ai::InterpolatorIsPlaying(fadeOut)) << "no fade left running";
    Leave();

    EnterWithStatue();
    transition = Make({6, 1, 21}, true);
    transition->Start();
    LookAtEnds("global.p");
    Frames(10);
    EXPECT_TRUE(m_Slide->Playing()) << "the fade-in's end plays the video";
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(ai::AiGeometryFader::IsEnabled()) << "the transition still holds the controls";
    PlayOut(*m_Slide);
    Frames(10);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(LayersOn(*transition));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, m_Controls->GetMode());
    EXPECT_TRUE(ai::AiGeometryFader::IsEnabled());
}

// Its owner ends the transition at each of its phases: everything it took is
// given back as it was before the start, and what is left of the run (the
// fades, the video's end) does nothing more.
TEST_F(TransitionTest, ATransitionEndedEarlyGivesBackWhatItTook)
{
    ai::AiMenuManager& menu = AddMenuManager();
    ai::ResPtr fadeIn("global.fade_in");
    ai::ResPtr fadeOut("global.fade_out");
    struct Case {
        const char* phase;
        Node3 to;
        bool withReturn;
        // Takes a fresh transition up to the named phase and leaves it there, without ending it.
        // The loop below then ends it early.
        std::function<void(ai::Transition&)> run;
    };
    // Stops before the look-at ends, so the transition is still waiting for the camera.
    const auto turn = [](ai::Transition& transition) { transition.Start(); };
    const auto videoAfterTurn = [this](ai::Transition& transition) {
        transition.Start();
        LookAtEnds("global.p");
        Frames(10);
        EXPECT_TRUE(m_Slide->Playing());
    };
    const std::vector<Case> cases{
        {"turning to the panel", {6, 1, 30}, false, turn},
        {"fading in",
         {6, 1, 30},
         false,
         [this, &fadeIn](ai::Transition& transition) {
             transition.Start();
             LookAtEnds("global.p");
             Frames(2);
             EXPECT_TRUE(ai::InterpolatorIsPlaying(fadeIn));
         }},
        {"mid-video to another node", {6, 1, 30}, false, videoAfterTurn},
        {"mid-video on the same node", {6, 1, 21}, true, videoAfterTurn},
        {"fading back out",
         {6, 1, 21},
         true,
         [this, &fadeOut](ai::Transition& transition) {
             transition.Start();
             LookAtEnds("global.p");
             Frames(10);
             PlayOut(*m_Slide);
             Frame(40);
             EXPECT_TRUE(ai::InterpolatorIsPlaying(fadeOut));
         }},
        {"flying by, fading in",
         {6, 1, 30},
         false,
         [this](ai::Transition& transition) {
             transition.StartFlyBy();
             Frames(2);
         }},
        {"mid-video without a fade-in",
         {6, 1, 30},
         false,
         [this](ai::Transition& transition) {
             transition.StartNoFadeIn();
             Frames(2);
             EXPECT_TRUE(m_Slide->Playing());
         }},
    };
    for (const Case& c : cases) {
        EnterWithStatue();
        // Faders, menus, hand and mode get known values before the snapshot, because the previous
        // case may have left others. The start of a transition changes some of them, which makes a
        // missing return visible.
        ai::AiGeometryFader::Enable(true);
        menu.Enabled(true);
        m_Controls->ShowHand(true, true);
        m_Controls->SetMode(ai::AiUserControls::GAME_MODE_SCREEN);
        // Taken after the entry, so that modifiers added while the node opened are not counted as
        // the transition's.
        const uint32_t firstTag = ProbeTag();
        auto transition = Make(c.to, c.withReturn);
        const Held before = Now(*transition, menu, firstTag);
        c.run(*transition);
        // Guards the check that follows: if the run had taken nothing, the comparison after
        // EndEarly would succeed without proving anything.
        EXPECT_NE(before, Now(*transition, menu, firstTag)) << c.phase << ": the transition holds something";

        transition->EndEarly();
        EXPECT_EQ(before, Now(*transition, menu, firstTag)) << c.phase;
        EXPECT_FALSE(ai::InterpolatorIsPlaying(fadeIn)) << c.phase;
        EXPECT_FALSE(ai::InterpolatorIsPlaying(fadeOut)) << c.phase;
        PlayOut(*m_Slide);
        Frames(10);
        EXPECT_EQ(before, Now(*transition, menu, firstTag)) << c.phase << ": the rest of the run changes nothing";
        EXPECT_TRUE(m_Requests.empty()) << c.phase;

        transition->EndEarly();
        EXPECT_EQ(before, Now(*transition, menu, firstTag)) << c.phase << ": a second end gives nothing twice";
        transition.reset();
        // The video is shared by the cases. Left playing, it would satisfy the next case's check
        // that its own run had started it.
        m_Slide->Stop();
        Leave();
    }
}

// What is not the transition's to give back: the menus it may not touch and
// the state others set while it ran. The layers, off for a change of node
// that was asked for, are still its own.
TEST_F(TransitionTest, AnEarlyEndGivesBackOnlyWhatTheTransitionStillHolds)
{
    ai::AiMenuManager& menu = AddMenuManager();
    EnterWithStatue();
    auto quiet = Make({6, 1, 30}, false);
    quiet->CanChangeMenuEnable(false);
    // The menus are off before the start, so an early end that wrongly gave them back would show
    // by switching them on.
    menu.Enabled(false);
    quiet->Start();
    quiet->EndEarly();
    EXPECT_FALSE(menu.Enabled()) << "the menus were not its to touch";
    EXPECT_TRUE(ai::AiGeometryFader::IsEnabled());

    menu.Enabled(true);
    auto finished = Make({6, 1, 30}, false);
    finished->Start();
    LookAtEnds("global.p");
    Frames(10);
    PlayOut(*m_Slide);
    Frame(16);
    ASSERT_EQ((std::vector<Node3>{{6, 1, 30}}), m_Requests);
    // By now the finished transition has given the faders and menus back. Switching both off plays
    // the part of another owner, whose setting a second return would overwrite.
    ai::AiGeometryFader::Enable(false);
    menu.Enabled(false);
    finished->EndEarly();
    EXPECT_TRUE(LayersOn(*finished)) << "the node left for the change gives the layers back";
    EXPECT_FALSE(ai::AiGeometryFader::IsEnabled()) << "given back already: others' state stays";
    EXPECT_FALSE(menu.Enabled());
}

// The current node is world 6, zone 1, node 21. The three changing cases differ from it in one
// number each, so a comparison that left out the node, the zone or the world would fail on exactly
// one of them.
TEST_F(TransitionTest, EveryNumberOfTheDestinationCountsForTheSameNode)
{
    Enter();
    struct Case {
        Node3 to;
        bool changing;
    };
    for (const Case c : {Case{{6, 1, 21}, false}, Case{{6, 1, 20}, true}, Case{{6, 2, 21}, true},
                         Case{{7, 1, 21}, true}}) {
        auto transition = Make(c.to, false);
        EXPECT_EQ(c.changing, transition->IsChangingNode()) << c.to[0] << c.to[1] << c.to[2];
    }
}

TEST_F(TransitionTest, TheMenusWaitForTheTransitionAndTheLastNodeIsKeptWhenAsked)
{
    auto* menu = static_cast<ai::AiMenuManager*>(ai::AiMenuManager::Create());
    Add(new ai::AiResource(menu), "menu_manager");
    // Left from a sub-node, the view does not turn back after it.
    ChangeTo(6, 1, 31);
    // ChangeTo is heard by the same listener, so its request has to go before the transition's own
    // is checked.
    m_Requests.clear();
    auto transition = Make({6, 1, 30}, false);
    // Node 31 is the one being left, so a change that updated the last node would store
    // "w6_z01_n031", the value excluded at the end.
    transition->IsUpdatingLastNode(false);
    transition->Start();
    EXPECT_FALSE(menu->Enabled());
    // Starts as the opposite of the expected value, so the check fails if the read does not write
    // it.
    bool orient = true;
    ai::VariableGetValue(ai::ResPtr("global.state.game.can_orient_after_subnode"), orient);
    EXPECT_FALSE(orient);
    LookAtEnds("global.p");
    Frames(10);
    PlayOut(*m_Slide);
    Frame(16);
    EXPECT_TRUE(menu->Enabled());
    EXPECT_EQ((std::vector<Node3>{{6, 1, 30}}), m_Requests);
    oxa::BasicString lastNode;
    ai::VariableGetValue(ai::ResPtr("global.state.game.last_node"), lastNode);
    EXPECT_STRNE("w6_z01_n031", lastNode.c_str()) << "the change left the last node alone";

    // A transition that may not touch the menus leaves them as they are.
    menu->Enabled(true);
    ChangeTo(6, 1, 21);
    auto quiet = Make({6, 1, 30}, false);
    quiet->CanChangeMenuEnable(false);
    quiet->Start();
    EXPECT_TRUE(menu->Enabled());
}

// The flares get the complement of the panel's alpha: when the fade in ends at 1, they are at 0.
// Told not to follow, they keep the initial -1. The sun lies directly in the node, the halo below
// the sun, and the moon inside a plain container.
TEST_F(TransitionTest, TheNodesFlaresFadeAgainstThePanelUnlessTold)
{
    for (const bool follow : {true, false}) {
        Enter();
        tavik::Resource* node = tavik::Resource::GetResource("w6_z01_n021");
        auto* sun = new RecordedFlare();
        sun->SetName("sun");
        node->AddResource(sun);
        auto* halo = new RecordedFlare();
        halo->SetName("halo");
        sun->AddResource(halo);
        tavik::ContainerResource* group = tavik::ContainerResource::Create();
        group->SetName("group");
        node->AddResource(group);
        auto* hidden = new RecordedFlare();
        hidden->SetName("moon");
        group->AddResource(hidden);

        auto transition = Make({6, 1, 30}, false);
        transition->EnableFlaresOpacityChange(follow);
        transition->Start();
        LookAtEnds("global.p");
        Frames(10);
        ASSERT_TRUE(m_Slide->Playing());
        EXPECT_FLOAT_EQ(follow ? 0.0f : -1.0f, sun->m_Alpha) << follow;
        EXPECT_FLOAT_EQ(follow ? 0.0f : -1.0f, halo->m_Alpha) << "a flare's own flares follow it";
        EXPECT_FLOAT_EQ(-1.0f, hidden->m_Alpha) << "nothing below another kind of resource is entered";
        transition.reset();
        m_Slide->Stop();
        Leave();
    }
}

TEST_F(TransitionTest, ACopyHasFadersOfItsOwn)
{
    EnterWithStatue();
    auto original = Make({6, 1, 30}, true);
    ai::Transition copy(*original);
    EXPECT_TRUE(copy.HasReturnFader());
    // The original goes before the copy starts, so a copy that still relied on the original's
    // faders could not finish its fade.
    original.reset();
    copy.Start();
    LookAtEnds("global.p");
    Frames(10);
    EXPECT_TRUE(m_Slide->Playing()) << "the copy's own fader ends the fade-in";
    PlayOut(*m_Slide);
    Frame(16);
    EXPECT_EQ((std::vector<Node3>{{6, 1, 30}}), m_Requests);
}

TEST_F(TransitionTest, FlyByAndNoFadeInSkipTheTurn)
{
    EnterWithStatue();
    auto flyBy = Make({6, 1, 30}, false);
    flyBy->StartFlyBy();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, m_Controls->GetMode());
    Frames(10);
    EXPECT_TRUE(m_Slide->Playing()) << "no look-at needed";
    flyBy.reset();
    // Stopped so that the video found playing below was started by the second transition.
    m_Slide->Stop();

    auto direct = Make({6, 1, 30}, false);
    direct->StartNoFadeIn();
    // A single frame of 16 ms is much shorter than the 200 ms fade, so a video playing after it
    // shows that no fade came first.
    Frame(16);
    EXPECT_TRUE(m_Slide->Playing());
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(m_Statue->IsPaused());
    PlayOut(*m_Slide);
    Frame(16);
    EXPECT_EQ((std::vector<Node3>{{6, 1, 30}}), m_Requests);
}

TEST_F(TransitionTest, TheNodeLogicTakesItsHotspotsClickOnlyWhileTravelIsAllowed)
{
    Square("door");
    AddLogic("AiTransition", "to_garden",
             "m_panel(string, global.p)\nm_interpolator(string, global.fade_in)\n"
             "m_video(string, global.p.states.slide)\nm_hotspot(string, global.door)\n"
             "m_dest_world(u32, 6)\nm_dest_zone(u32, 1)\nm_dest_node(u32, 30)\nm_speed_factor(f32, 0.5)\n"
             "m_can_transit_variable(string, global.state.game.can_transit)\n");
    ai::Ai::RegisterCreator("AiTransition", &ai::AiTransition::Create);
    Enter();
    auto& logic = Object<ai::AiTransition>("to_garden");
    ASSERT_NE(nullptr, logic.GetTransition());
    logic.OnActivate();
    SetCanTransit(false);
    EXPECT_FALSE(Click()) << "the click goes on to others";
    SetCanTransit(true);
    EXPECT_TRUE(Click());
    EXPECT_FALSE(ai::AiGeometryFader::IsEnabled());

    // Travel is forbidden when the logic is deactivated, and the variable reads true afterwards:
    // the deactivation allows travel again, so the next node does not start with it blocked.
    SetCanTransit(false);
    logic.OnDesactivate();
    bool can = false;
    ai::VariableGetValue(ai::ResPtr("global.state.game.can_transit"), can);
    EXPECT_TRUE(can);
}

// The node is left while its logic's transition plays the video: the
// deactivation ends it, and the next node finds the scene, the camera, the
// menus and the controls as they were before the click.
TEST_F(TransitionTest, TheNodeLogicEndsItsTransitionWhenItsNodeIsLeft)
{
    ai::AiMenuManager& menu = AddMenuManager();
    AddDoorToTheGarden();
    EnterWithStatue();
    const uint32_t firstTag = ProbeTag();
    auto& logic = Object<ai::AiTransition>("to_garden");
    const Held before = Now(*logic.GetTransition(), menu, firstTag);
    ASSERT_TRUE(Click());
    LookAtEnds("global.p");
    Frames(10);
    ASSERT_TRUE(m_Slide->Playing());
    // The layer numbers are copied out because the logic and its transition go with the node, and
    // the range is still needed after Leave.
    const uint32_t firstLayer = logic.GetTransition()->FirstLayerToHide();
    const uint32_t lastLayer = logic.GetTransition()->LastLayerToHide();
    ASSERT_FALSE(LayersOn(firstLayer, lastLayer));

    Leave();
    // Leaving the node can itself be recorded as a request. Clearing here leaves only what the
    // video's end might ask for.
    m_Requests.clear();
    EXPECT_TRUE(ai::AiGeometryFader::IsEnabled());
    EXPECT_TRUE(menu.Enabled());
    EXPECT_EQ(before.handShown, m_Controls->IsHandShown());
    EXPECT_EQ(before.mode, m_Controls->GetMode());
    EXPECT_EQ(0u, CameraHolds(firstTag));
    EXPECT_TRUE(LayersOn(firstLayer, lastLayer));
    PlayOut(*m_Slide);
    EXPECT_EQ((std::vector<Node3>{}), m_Requests) << "the video's end asks for nothing";
}

// The node logic's transition plays to its end and the change it asks for is
// carried out: the next node is drawn whole, the layers the video hid coming
// back with the old node's deactivation. A change that listeners refuse keeps
// the layers off behind the panel's last frame.
TEST_F(TransitionTest, TheNextNodeIsDrawnWholeAfterANodeChangingTransition)
{
    AddDoorToTheGarden();
    bool refuse = false;
    // Combines with the value it receives, so a refusal already made by another listener is kept.
    ai_test::FunctionListener<uint32_t, uint32_t, uint32_t, bool&, bool> veto(
        [&refuse](uint32_t, uint32_t, uint32_t, bool& allowed, bool) { allowed = allowed && !refuse; });
    ai::ContextGetSignalRequestChange().Connect(veto);
    for (const bool refused : {false, true}) {
        refuse = refused;
        EnterWithStatue();
        auto& logic = Object<ai::AiTransition>("to_garden");
        const uint32_t firstLayer = logic.GetTransition()->FirstLayerToHide();
        const uint32_t lastLayer = logic.GetTransition()->LastLayerToHide();
        ASSERT_TRUE(Click()) << refused;
        LookAtEnds("global.p");
        Frames(10);
        ASSERT_TRUE(m_Slide->Playing()) << refused;
        PlayOut(*m_Slide);
        Frame(16);
        // The transition has only asked for the change. This update carries it out, or drops it
        // when the listener refused, so the current node is read after it.
        Manager()->Update();
        oxa::BasicString current;
        ai::ContextGetCurrent(current);
        EXPECT_STREQ(refused ? "w6_z01_n021" : "w6_z01_n030", current.c_str());
        EXPECT_EQ(!refused, LayersOn(firstLayer, lastLayer)) << refused;
        m_Slide->Stop();
        // The refusal is lifted before Leave, so that it does not hold back the leaving of the
        // node as well.
        refuse = false;
        Leave();
        EXPECT_TRUE(LayersOn(firstLayer, lastLayer)) << refused << ": leaving the node gives them back";
    }
}

// Activated again while its transition plays, the node logic replaces it
// with a fresh one, given back first.
TEST_F(TransitionTest, TheNodeLogicActivatedAgainReplacesItsRunningTransition)
{
    // No destination is given here, as the test stops in mid-video and does not reach the request.
    Square("door");
    AddLogic("AiTransition", "to_garden",
             "m_panel(string, global.p)\nm_interpolator(string, global.fade_in)\n"
             "m_video(string, global.p.states.slide)\nm_hotspot(string, global.door)\n");
    ai::Ai::RegisterCreator("AiTransition", &ai::AiTransition::Create);
    EnterWithStatue();
    auto& logic = Object<ai::AiTransition>("to_garden");
    ASSERT_TRUE(Click());
    LookAtEnds("global.p");
    Frames(10);
    ASSERT_TRUE(m_Slide->Playing());
    logic.OnActivate();
    EXPECT_TRUE(ai::AiGeometryFader::IsEnabled());
    // GetTransition is asked again after the activation, because the transition that was playing
    // has been replaced.
    EXPECT_TRUE(LayersOn(*logic.GetTransition()));
    EXPECT_FALSE(m_Statue->IsPaused());
}

} // namespace
} // namespace ai_logic_test
