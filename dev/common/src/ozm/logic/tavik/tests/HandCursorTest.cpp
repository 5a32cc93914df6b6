/*
 * Checks the hand cursor of AiUserControls: the poses it changes between and their transition
 * clips, the pose it takes from the resources beneath it, its action clips, its idle behaviour and
 * its fading. Start activates the service from init text built by ControlsInit, whose first table
 * holds pose transitions and whose second holds action clips. Requests are mostly recorded at the
 * call and carried out by the next frame, so tests run Frame before they read clips or contextual
 * state. What lies under the hand is kept in a list with a mark telling that the pose must be
 * worked out again.
 */
#include "world/HandWorld.h"

#include <ozm_ai_tavik/GeometryUserData.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/UserData.h>
#include <ozm_aisdk/Water.h>

#include <ozm_tavik/Cursor.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/Node.h>

#include <string>
#include <utility>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiUserControls;
using ai::ResPtr;

class HandCursorTest : public HandWorld {};

using Changes = std::vector<std::pair<uint32_t, uint32_t>>;

// Records the changes told by the signal. The slot holds this object's address, so the log must
// not be copied or moved while connected, and the tests disconnect it before it goes out of scope
// because the controls live longer.
struct StateLog {
    void OnChange(AiUserControls::CursorState from, AiUserControls::CursorState to) { changes.emplace_back(from, to); }
    AiUserControls::CursorStateSignal::Descriptor::FunctionMember<StateLog> slot{this, &StateLog::OnChange};
    Changes changes;
};

TEST_F(HandCursorTest, ChangesPlayTheirTransitionDirectlyOrTheFirstEndingThereAndTellWhenNoneFits)
{
    // Each entry is from, to and clip. The hand starts in state 1, so the first change below uses
    // entry (1, 2), and the next, to state 7, uses (2, 7).
    AiUserControls& controls = Start(ControlsInit({{1, 2, "NULL"}, {2, 7, "to7"}, {3, 7, "leave2"}, {2, 7, "press"}},
                                                  {}));
    StateLog log;
    controls.m_signalCursorStateChange.Connect(log.slot);
    EXPECT_EQ(AiUserControls::CURSOR_STATE_DEFAULT, controls.GetContextualState());
    // A direct entry without a clip plays nothing; the repeated key keeps
    // its first entry.
    controls.CursorChangeState(static_cast<AiUserControls::CursorState>(2));
    // (2, 7) appears twice, with "to7" and "press". Only "to7" may play.
    controls.CursorChangeState(AiUserControls::CURSOR_STATE_BUTTON);
    Frame(16);
    EXPECT_EQ(std::vector<std::string>{"to7"}, TakeClips());
    // A change that has its own entry is not told through the signal, whether or not the entry has
    // a clip.
    EXPECT_TRUE(log.changes.empty());
    // No way from 7 to 4: told, and the first entry ending in 4 (none).
    controls.CursorChangeState(static_cast<AiUserControls::CursorState>(4));
    // None from 4 to 7: the first entry in key order that ends there, (2, 7).
    controls.CursorChangeState(AiUserControls::CURSOR_STATE_BUTTON);
    // No clip ends in 4, so the change to 4 adds nothing. For the change to 7 both (2, 7) and (3,
    // 7) would do, and the lower key wins.
    Frame(16);
    EXPECT_EQ((Changes{{7, 4}, {4, 7}}), log.changes);
    EXPECT_EQ(std::vector<std::string>{"to7"}, TakeClips());
    EXPECT_EQ(AiUserControls::CURSOR_STATE_BUTTON, controls.GetContextualState());
    // The same state again does nothing.
    controls.CursorChangeState(AiUserControls::CURSOR_STATE_BUTTON);
    EXPECT_EQ(2u, log.changes.size());
    log.slot.Disconnect();
}

TEST_F(HandCursorTest, AnEmptyTableTellsEveryChangeAndPlaysNothing)
{
    AiUserControls& controls = Start(ControlsInit({}, {}));
    StateLog log;
    controls.m_signalCursorStateChange.Connect(log.slot);
    // With no entry at all the state still changes, from 1 to 5, and only the signal tells of it.
    controls.CursorChangeState(static_cast<AiUserControls::CursorState>(5));
    Frame(16);
    EXPECT_EQ((Changes{{1, 5}}), log.changes);
    EXPECT_EQ(5u, controls.GetContextualState());
    EXPECT_TRUE(TakeClips().empty());
    log.slot.Disconnect();
}

TEST_F(HandCursorTest, AChangeWithoutItsOwnEntryGoesThroughTheDefaultPoseAndALaterChangeDropsTheSecondHalf)
{
    // There is no entry (2, 5), but (2, 1) and (1, 5) join up through state 1, the default pose.
    // The hand therefore plays "leave2" first and "enter5" after a delay.
    AiUserControls& controls = Start(ControlsInit({{2, 1, "leave2"}, {1, 5, "enter5"}}, {}));
    controls.CursorChangeState(static_cast<AiUserControls::CursorState>(2));
    controls.CursorChangeState(static_cast<AiUserControls::CursorState>(5));
    Frame(16);
    EXPECT_EQ(std::vector<std::string>{"leave2"}, TakeClips());
    // The second half a fifth of the first clip's half second later.
    Frame(50);
    EXPECT_TRUE(TakeClips().empty());
    // The delay is 100 ms. The 50 ms frame above stays short of it, this one passes it, and the
    // next frame lets the clip start.
    Frame(60);
    Frame(16);
    EXPECT_EQ(std::vector<std::string>{"enter5"}, TakeClips());

    controls.CursorChangeState(static_cast<AiUserControls::CursorState>(2));
    controls.CursorChangeState(static_cast<AiUserControls::CursorState>(5));
    Frame(16);
    TakeClips();
    // The change to 9 arrives while "enter5" is still waiting and must cancel it, or the hand
    // would end in a pose it has already left.
    controls.CursorChangeState(static_cast<AiUserControls::CursorState>(9));
    // 250 ms is well beyond the 100 ms delay, so a half that was not dropped would have shown up.
    for (int i = 0; i < 5; ++i)
        Frame(50);
    EXPECT_TRUE(TakeClips().empty()) << "the dropped half stays dropped";
}

TEST_F(HandCursorTest, GeometriesTakeTheirStateFromTheirNameOnce)
{
    Start(ControlsInit({}, {}));
    struct Case {
        std::string name;
        uint32_t state;
    };
    // With 27 letters in the stem, the added digit is the 28th character, the one that decides.
    const std::string stem(27, 'g');
    // A name of exactly 28 characters ending in 0 gives state 2, and the other digits tried here,
    // 5 and 9, give 3. A letter in that place, a shorter name or a longer one gives 0.
    const Case cases[] = {
        {stem + "0", 2}, {stem + "5", 3}, {stem + "9", 3}, {stem + "x", 0}, {stem, 0}, {stem + "00", 0},
    };
    for (const Case& c : cases) {
        tavik::GeometryResource* geometry = Square(c.name.c_str());
        // The signal stands in for the geometry's activation, at which the service attaches the
        // user data.
        ai::GeometryGetSignalPostActivate().Emit(geometry);
        ResPtr handle(("global." + c.name).c_str());
        auto* data = dynamic_cast<ai::GeometryUserData*>(ai::UserDataHolderGetUserData(handle));
        ASSERT_NE(nullptr, data) << c.name;
        EXPECT_EQ(c.state, data->GetContextualCursorState()) << c.name;
        // A later activation keeps what the geometry carries.
        data->SetContextualCursorState(42);
        ai::GeometryGetSignalPostActivate().Emit(geometry);
        EXPECT_EQ(42u, static_cast<ai::GeometryUserData*>(ai::UserDataHolderGetUserData(handle))
                           ->GetContextualCursorState());
    }
}

TEST_F(HandCursorTest, AStateGivenToTheResourceUnderTheHandShowsAtTheNextFrame)
{
    AiUserControls& controls = Start(ControlsInit({}, {}));
    BlendGeometry* door = Square("door", 10.0f);
    Square("wall", 20.0f);
    ResPtr doorHandle("global.door"), wallHandle("global.wall");
    // The click runs the collision test that gives the geometries the distance the hand's order
    // relies on.
    Click();
    controls.ContextualEnter(door);
    Frame(16);
    ASSERT_EQ(uint32_t(AiUserControls::CURSOR_STATE_DEFAULT), controls.GetContextualState());
    // The node's way in names the door's meaning while the hand lies on it.
    controls.SetContextualState(doorHandle, static_cast<AiUserControls::CursorState>(4));
    Frame(16);
    EXPECT_EQ(4u, controls.GetContextualState());
    controls.SetContextualState(doorHandle, static_cast<AiUserControls::CursorState>(5));
    Frame(16);
    EXPECT_EQ(5u, controls.GetContextualState());
    // A resource the hand is not on changes nothing of the hand.
    controls.SetContextualState(wallHandle, static_cast<AiUserControls::CursorState>(6));
    // The wall is not in the list, so no new evaluation is asked for.
    EXPECT_FALSE(controls.m_contextualDirty);
    Frame(16);
    EXPECT_EQ(5u, controls.GetContextualState());
}

TEST_F(HandCursorTest, WhileAStillModeTurnsTheViewTheHandShowsWhatItIsOver)
{
    AiUserControls& controls = Start(ControlsInit({}, {}));
    BlendGeometry* door = Square("door", 10.0f);
    ResPtr doorHandle("global.door");
    controls.SetContextualState(doorHandle, static_cast<AiUserControls::CursorState>(4));
    controls.ContextualEnter(door);
    Frame(16);
    ASSERT_EQ(4u, controls.GetContextualState());
    // A look-at turns the view off the door: the hand over the sky shows
    // nothing to do, and back over the door its pose again.
    controls.SetMode(AiUserControls::GAME_MODE_STATIC);
    controls.ContextualLeave(door);
    Frame(16);
    EXPECT_EQ(uint32_t(AiUserControls::CURSOR_STATE_DEFAULT), controls.GetContextualState());
    controls.ContextualEnter(door);
    Frame(16);
    EXPECT_EQ(4u, controls.GetContextualState());
}

TEST_F(HandCursorTest, TheHandTakesTheStateOfTheFirstResourceUnderItInWidgetPriorityDistanceOrder)
{
    AiUserControls& controls = Start(ControlsInit({}, {}));
    BlendGeometry* near = Square("near", 10.0f);
    BlendGeometry* far = Square("far", 40.0f);
    BlendGeometry* bare = Square("bare", 5.0f);
    BlendGeometry* low = Square("low", 60.0f);
    auto* widget = Add(new tavik::Button(), "button");
    ResPtr nearHandle("global.near"), farHandle("global.far"), lowHandle("global.low"), widgetHandle("global.button");
    ResPtr bareHandle("global.bare");
    controls.SetContextualState(nearHandle, static_cast<AiUserControls::CursorState>(4));
    controls.SetContextualState(farHandle, static_cast<AiUserControls::CursorState>(5));
    controls.SetContextualState(lowHandle, static_cast<AiUserControls::CursorState>(6));
    controls.SetContextualState(widgetHandle, AiUserControls::CURSOR_STATE_BUTTON);
    // The lower number comes first, so "low" wins over "near" although it lies farther away. The
    // other three share priority 1 and are ordered by distance.
    ai::GeometrySetCollisionPriority(lowHandle, 0);
    ai::GeometrySetCollisionPriority(nearHandle, 1);
    ai::GeometrySetCollisionPriority(farHandle, 1);
    ai::GeometrySetCollisionPriority(bareHandle, 1);
    Click(); // the collision test gives each its distance

    struct Case {
        std::vector<tavik::Resource*> under;
        uint32_t state;
    };
    // The second case enters "far" first and still yields the state of "near", so the order of
    // entering does not count. In the fourth the widget comes before the geometry with priority 0.
    // In the last, "bare" comes first and the search does not go on to "far".
    const Case cases[] = {
        {{}, 1},
        {{far, near}, 4},
        {{near, low}, 6},
        {{far, widget, low}, 7},
        {{bare, far}, 1}, // nearer, without user data: the default hand
    };
    for (const Case& c : cases) {
        // The list is emptied before each case, since resources stay in it until they leave.
        controls.ContextualClear();
        for (tavik::Resource* resource : c.under)
            controls.ContextualEnter(resource);
        Frame(16);
        EXPECT_EQ(c.state, controls.GetContextualState()) << c.under.size();
        EXPECT_FALSE(controls.m_contextualDirty);
    }
    // Leaving what is not listed changes nothing but the mark.
    controls.ContextualLeave(near);
    ASSERT_EQ(2u, controls.GetResourcesUnderCursor().size());
    controls.ContextualLeave(far);
    controls.ContextualLeave(bare);
    EXPECT_TRUE(controls.GetResourcesUnderCursor().empty());

    // While the contextual hand is off the mark stays, and the frame after
    // it is back the state follows.
    controls.EnableCursorContextual(false);
    controls.ContextualEnter(near);
    Frame(16);
    EXPECT_TRUE(controls.m_contextualDirty);
    EXPECT_EQ(1u, controls.GetContextualState());
    controls.EnableCursorContextual(true);
    Frame(16);
    EXPECT_EQ(4u, controls.GetContextualState());
}

TEST_F(HandCursorTest, ActionAnimationsPlayOneAtATimeUntilTheirClipFinishes)
{
    // Five entries: index 5 is missing and so is not applied at activation.
    AiUserControls& controls =
        Start(ControlsInit({}, {{0, 0, "idle"}, {0, 0, "press"}, {0, 0, "NULL"}, {0, 0, "miss"}, {0, 0, "NULL"}}));
    Frame(16);
    EXPECT_TRUE(TakeClips().empty());
    // The action value is the index into the list: miss is entry 3. The button action asked for
    // next is refused because a clip is already playing.
    controls.PlayActionAnim(AiUserControls::CURSOR_ACTION_MISS);
    EXPECT_TRUE(controls.IsCursorAnimPlaying());
    controls.PlayActionAnim(AiUserControls::CURSOR_ACTION_BUTTON);
    Frame(16);
    EXPECT_EQ(std::vector<std::string>{"miss"}, TakeClips());
    // While it plays the hand keeps its state.
    controls.ContextualEnter(Square("panel"));
    ResPtr panel("global.panel");
    controls.SetContextualState(panel, static_cast<AiUserControls::CursorState>(4));
    Frame(16);
    EXPECT_EQ(1u, controls.GetContextualState());
    // At most ten frames of 100 ms, so a clip that never finished would fail the check below and
    // not hang the test.
    for (int i = 0; i < 10 && controls.IsCursorAnimPlaying(); ++i)
        Frame(100);
    EXPECT_FALSE(controls.IsCursorAnimPlaying());
    EXPECT_EQ(4u, controls.GetContextualState()) << "the finish updates the hand";
    // An entry without a clip, or past the list, sets nothing playing.
    controls.PlayActionAnim(static_cast<AiUserControls::CursorActionAnim>(2));
    controls.PlayActionAnim(static_cast<AiUserControls::CursorActionAnim>(5));
    controls.PlayActionAnim(static_cast<AiUserControls::CursorActionAnim>(77));
    EXPECT_FALSE(controls.IsCursorAnimPlaying());
}

TEST_F(HandCursorTest, TheActivationEntryIsAppliedAtActivation)
{
    // Six entries put "activate" at index 5. It plays without a call to PlayActionAnim.
    Start(ControlsInit({}, {{0, 0, "NULL"}, {0, 0, "NULL"}, {0, 0, "NULL"}, {0, 0, "NULL"}, {0, 0, "NULL"},
                            {0, 0, "activate"}}));
    Frame(16);
    EXPECT_EQ(std::vector<std::string>{"activate"}, TakeClips());
}

// The service's activation is the game's global initialisation, which no
// context-activated signal follows: the hand becomes the 3D cursor there, or
// nothing does when the data has no hand.
TEST_F(HandCursorTest, ActivationInstallsTheHandAsThe3DCursorWhenTheDataHasOne)
{
    tavik::CCursorManager& cursors = *tavik::CCursorManager::GetSingletonInstance();
    // Cursors and the renderer's actor are cleared first, so what is found after Start can only
    // come from the activation.
    cursors.DeInit();
    Renderer().SetCursorActor(nullptr);
    Start(ControlsInit({}, {}));
    const auto* hand = dynamic_cast<const tavik::CCursor3D*>(cursors.GetCursor(tavik::CCursorManager::CURSOR_3D));
    ASSERT_NE(nullptr, hand) << "no 3D cursor after the activation";
    EXPECT_EQ(m_Actor, hand->GetActor());
    EXPECT_EQ(m_Actor, Renderer().GetCursorActor());
    EXPECT_EQ(tavik::Node::LAYER_NODE_CURSOR, m_Actor->GetLayerNodeType());
}

TEST_F(HandCursorTest, WithoutAHandActivationInstallsNo3DCursor)
{
    tavik::CCursorManager& cursors = *tavik::CCursorManager::GetSingletonInstance();
    cursors.DeInit();
    std::string init = ControlsInit({}, {});
    const std::string actor = "m_resCursorActor(string, global.hand)";
    // The key text must match exactly what ControlsInit writes. If it did not, find would give
    // npos and replace would throw, so the test cannot pass with the hand still in place.
    init.replace(init.find(actor), actor.size(), "m_resCursorActor(string, global.no_hand)");
    Start(init);
    EXPECT_EQ(nullptr, cursors.GetCursor(tavik::CCursorManager::CURSOR_3D));
}

// Short intervals: the idle clip after 100 ms, the fade 50 ms later over a
// tenth of a second.
const std::map<std::string, std::string> kQuickIdle = {{"m_idleAnimInterval", "100"},
                                                       {"m_idleFadeInterval", "50"},
                                                       {"m_handFadeInTime", "0.1"},
                                                       {"m_handFadeOutTime", "0.1"},
                                                       {"m_showHandFadeTime", "0.1"}};

// Small steps matter here: several waits and fades are measured over frames, and one long frame
// would skip the states between.
void Frames(LogicWorld& world, int count, uint64_t ms)
{
    for (int i = 0; i < count; ++i)
        world.Frame(ms);
}

TEST_F(HandCursorTest, AnIdleHandLoopsItsClipThenFadesOutAndWakesBackIn)
{
    AiUserControls& controls = Start(ControlsInit({}, {}, kQuickIdle));
    ResPtr idle("global.figure.idle");
    EXPECT_EQ(AiUserControls::IDLE_AWAKE, controls.GetIdlePhase());
    // 7 frames of 16 ms make 112 ms, just past the 100 ms interval.
    Frames(*this, 7, 16);
    EXPECT_EQ(AiUserControls::IDLE_LOOPING, controls.GetIdlePhase());
    EXPECT_TRUE(ai::AnimClipGetLooping(idle));
    // 64 ms more passes the 50 ms wait, and the fade has begun but not ended.
    Frames(*this, 4, 16);
    EXPECT_EQ(AiUserControls::IDLE_FADED, controls.GetIdlePhase());
    EXPECT_EQ(AiUserControls::CURSOR_FADE_OUT, controls.GetFadeCursorState());
    // 128 ms outlasts the fade of 100 ms. Once the hand is hidden the renderer is switched off as
    // well.
    Frames(*this, 8, 16);
    EXPECT_EQ(AiUserControls::CURSOR_HIDDEN, controls.GetFadeCursorState());
    EXPECT_FALSE(Renderer().IsVisible());

    // Waking ends the loop at once and makes the renderer visible before the alpha has risen,
    // since the fade in could not be seen otherwise.
    controls.WakeUp();
    EXPECT_EQ(AiUserControls::IDLE_AWAKE, controls.GetIdlePhase());
    EXPECT_FALSE(ai::AnimClipGetLooping(idle));
    EXPECT_EQ(AiUserControls::CURSOR_FADE_IN, controls.GetFadeCursorState());
    EXPECT_TRUE(Renderer().IsVisible());
    // After 64 of 100 ms the alpha is on its way, and 64 ms more completes it at the default of
    // 0.8.
    Frames(*this, 4, 16);
    EXPECT_GT(ai::Cursor3DGetAlpha(), 0.0f);
    Frames(*this, 4, 16);
    EXPECT_EQ(AiUserControls::CURSOR_SHOWN, controls.GetFadeCursorState());
    EXPECT_FLOAT_EQ(0.8f, ai::Cursor3DGetAlpha());
}

TEST_F(HandCursorTest, WithoutIdleFadingTheHandLoopsItsClipAndStays)
{
    AiUserControls& controls = Start(ControlsInit({}, {}, kQuickIdle));
    controls.EnableIdleFading(false);
    // 480 ms is far beyond the point where the hand would have faded out, so only the switch keeps
    // it shown.
    Frames(*this, 30, 16);
    EXPECT_EQ(AiUserControls::IDLE_LOOPING, controls.GetIdlePhase());
    EXPECT_TRUE(ai::AnimClipGetLooping(ResPtr("global.figure.idle")));
    EXPECT_EQ(AiUserControls::CURSOR_SHOWN, controls.GetFadeCursorState());
    EXPECT_FLOAT_EQ(0.8f, ai::Cursor3DGetAlpha());
}

TEST_F(HandCursorTest, ShowHandFadesOnceOrJumpsAndAJumpEndsTheFadeUnderWay)
{
    AiUserControls& controls = Start(ControlsInit({}, {}, kQuickIdle));
    // The first argument says whether to show the hand, the second whether to do so at once,
    // without a fade.
    controls.ShowHand(false, false);
    EXPECT_FALSE(controls.IsHandShown());
    EXPECT_EQ(AiUserControls::CURSOR_FADE_OUT, controls.GetFadeCursorState());
    Frames(*this, 3, 16);
    controls.ShowHand(false, false); // already hiding: the fade runs on
    // 48 ms before the repeated call and 64 ms after it make 112 ms, past the 100 ms fade. Had the
    // call restarted the fade, only 64 ms would have run and the hand would not be hidden yet.
    Frames(*this, 4, 16);
    EXPECT_EQ(AiUserControls::CURSOR_HIDDEN, controls.GetFadeCursorState());
    EXPECT_FALSE(Renderer().IsVisible());

    // Shown at once while hidden.
    controls.ShowHand(true, true);
    EXPECT_EQ(AiUserControls::CURSOR_SHOWN, controls.GetFadeCursorState());
    EXPECT_TRUE(Renderer().IsVisible());
    EXPECT_FLOAT_EQ(0.8f, ai::Cursor3DGetAlpha());

    // Shown at once in the middle of a fade out: the fade must not go on
    // taking the alpha down.
    controls.ShowHand(false, false);
    Frames(*this, 2, 16);
    // The fade out has run for 32 ms. The jump has to cancel it as well as set the alpha, which
    // the 160 ms of frames after it bring to light.
    controls.ShowHand(true, true);
    Frames(*this, 10, 16);
    EXPECT_EQ(AiUserControls::CURSOR_SHOWN, controls.GetFadeCursorState());
    EXPECT_FLOAT_EQ(0.8f, ai::Cursor3DGetAlpha());
    EXPECT_TRUE(Renderer().IsVisible());

    controls.ShowHand(false, true);
    EXPECT_EQ(AiUserControls::CURSOR_HIDDEN, controls.GetFadeCursorState());
    EXPECT_FALSE(Renderer().IsVisible());
    EXPECT_FLOAT_EQ(0.0f, ai::Cursor3DGetAlpha());
    // Shown with a fade: awake again, in from nothing.
    controls.ShowHand(true, false);
    EXPECT_EQ(AiUserControls::CURSOR_FADE_IN, controls.GetFadeCursorState());
    // 128 ms covers the whole fade in.
    Frames(*this, 8, 16);
    EXPECT_EQ(AiUserControls::CURSOR_SHOWN, controls.GetFadeCursorState());
    EXPECT_FLOAT_EQ(0.8f, ai::Cursor3DGetAlpha());

    // The default alpha reaches the hand at once only while it is shown.
    controls.SetDefaultCursorAlpha(0.5f);
    EXPECT_FLOAT_EQ(0.5f, ai::Cursor3DGetAlpha());
    controls.ShowHand(false, true);
    // The hidden hand stays at alpha 0; the new default must not make it appear.
    controls.SetDefaultCursorAlpha(0.6f);
    EXPECT_FLOAT_EQ(0.0f, ai::Cursor3DGetAlpha());
}

TEST_F(HandCursorTest, CommandsAndWaterReachTheOneInstance)
{
    ai::RegisterCommandsUserControls();
    // No instance exists yet, so the command has to fail with a message naming the class.
    EXPECT_NE(CommandError("AiUserControlSetScreenMode()").find("AiUserControls"), std::string::npos)
        << CommandError("AiUserControlSetScreenMode()");
    AiUserControls& controls = Start(ControlsInit({}, {}));
    Square("panel");
    RunCommand("AiUserControlSetScreenMode()");
    EXPECT_EQ(AiUserControls::GAME_MODE_SCREEN, controls.GetMode());
    RunCommand("AiUserControlSetCursorSensitivity(0.25)");
    EXPECT_FLOAT_EQ(0.25f, controls.GetCursorSensitivity());
    EXPECT_FLOAT_EQ(0.25f, std::stof(RunCommand("AiUserControlGetCursorSensitivity()")));
    // With the second argument true the hand is shown straight away, and no frame is needed before
    // the check.
    RunCommand("AiUserControlFadeCursor(1, true)");
    EXPECT_EQ(AiUserControls::CURSOR_SHOWN, controls.GetFadeCursorState());
    RunCommand("AiUserControlSetContextualState(global.panel, 4)");
    // The panel already carries state 4. Entering puts it in the list, and the frame turns that
    // into the hand's pose.
    RunCommand("AiUserControlContextualEnter(global.panel)");
    Frame(16);
    EXPECT_EQ(4u, controls.GetContextualState());
    RunCommand("AiUserControlContextualLeave(global.panel)");
    Frame(16);
    EXPECT_EQ(1u, controls.GetContextualState());
    // Unlike the contextual commands this one changes the state directly, so it is read without a
    // frame between.
    RunCommand("AiUserControlChangeState(9)");
    EXPECT_EQ(9u, controls.GetContextualState());
    RunCommand("AiUserControlShowHand(false)");
    EXPECT_EQ(AiUserControls::CURSOR_FADE_OUT, controls.GetFadeCursorState());

    bool allow = true;
    float velocity = 0.0f;
    // The water's signals also act at once: the start of an interaction sets the water pose, and
    // its end goes back to the default and not to state 9 from before.
    ai::WaterGetSignalStartOfInteraction().Emit(nullptr, allow, velocity);
    EXPECT_EQ(AiUserControls::CURSOR_STATE_WATER, controls.GetContextualState());
    ai::WaterGetSignalEndOfInteraction().Emit(nullptr);
    EXPECT_EQ(AiUserControls::CURSOR_STATE_DEFAULT, controls.GetContextualState());
}

} // namespace
} // namespace ai_logic_test
