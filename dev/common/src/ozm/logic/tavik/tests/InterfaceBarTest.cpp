/*
 * Drives the game interface bar inside node w6_z01_n021 and checks its buttons, zip panel, frame
 * widget, exit zone and picture device. The fixture puts the widgets and state variables into the
 * global context; Enter then adds the services and the bar, whose init text refers to both by
 * path. Tests act on the bar through its own methods, through the user controls' game mode, or by
 * emitting the signals that widgets and services would send. Fades and slides need frames, so a
 * test checks immediate effects first and calls Settle before looking at end states. Reports are
 * captured throughout, and a test that expects one must clear it before teardown.
 */
#include "world/PictureDeviceWorld.h"

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/Button.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Widget2D.h>
#include <ozm_tavik/ZipWidget.h>

#include <test_support/DebuggerCapture.h>

#include <string>

namespace ai_logic_test {
namespace {

using ai::AiGameInterfaceBar;
using ai::AiUserControls;
using ai::ResPtr;
using Bar = AiGameInterfaceBar;

// Indexed by Bar::ButtonTypes in Button() and by the m_buttonWidget number in BarInit(), so the
// order has to follow the enum.
const char* const kButtons[] = {"b_journal", "b_camera", "b_amulet", "b_zip"};

// Builds the bar's init text, with the picture device's entries from DeviceInit() in the middle.
// Some tests swap a path in it by searching for its first occurrence, so global.bar_frame and
// w6_z01_n021.amulet must first appear in the entries that those tests mean to change.
std::string BarInit()
{
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += "m_buttonWidget[" + std::to_string(i) + "](string, global." + kButtons[i] + ")\n";
    return text + "m_journal(string, w6_z01_n021.journal)\n"
                  "m_saveGame(string, global.save_game)\n"
                  "m_amuletManager(string, w6_z01_n021.amulet)\n"
                  "m_frame(string, global.bar_frame)\n"
                  "m_exitSubnodeZone(string, global.exit_zone)\n"
                  "m_amuletHasBeenFound(string, global.state.amulet.is_found)\n" +
           DeviceInit() +
           "m_zipWidget(string, global.zip)\n"
                  "m_zipFadeTime(float, 0.5)\nm_zipFlashTime(float, 3.0)\nm_zipFlashInterval(float, 0.5)\n"
                  "m_amuletFadeTime(float, 1.0)\nm_amuletFlashInterval(float, 0.5)\n"
                  "m_amuletFlashSound(string, )\n"
                  "m_resCursor(string, global.cursor.hand_cursor)\nm_resCursorActor(string, global.cursor.hand_a)\n"
                  "m_moveInterpolator(string, global.bar_move)\n";
}

// The bar with its frame, buttons, exit zone, zip panel and slide in the
// global context, and the services it speaks to among the node's logic.
class InterfaceBarTest : public PictureDeviceWorld {
protected:
    void SetUp() override
    {
        PictureDeviceWorld::SetUp();
        ai::Ai::RegisterCreator("AiUserControls", &AiUserControls::Create);
        ai::Ai::RegisterCreator("AiGameInterfaceBar", &AiGameInterfaceBar::Create);
        ai::Ai::RegisterCreator("AiZip", &ai::AiZip::Create);
        ai::Ai::RegisterCreator("AiJournal", &ai::AiJournal::Create);
        ai::Ai::RegisterCreator("AiAmuletManager", &ai::AiAmuletManager::Create);
        // The names given to these resources are the ones BarInit() refers to with the prefix
        // global.
        m_Frame = Add(new tavik::Widget2D(), "bar_frame");
        for (const char* name : kButtons)
            Add(new tavik::Button(), name);
        Add(new tavik::Widget2D(), "exit_zone");
        m_Zip = Add(new tavik::ZipWidget(), "zip");
        Add(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 100), "bar_move");
        tavik::ContainerResource* state = ResPtr("global.state").Cast<tavik::ContainerResource>();
        Variable(state, "zip", "has_use_zip", ozm_base::Any(false));
        Variable(state, "zip_travel", "from_zip", ozm_base::Any(false));
        // Zip travel offers the two nodes of world 6 that have folders.
        for (const char* node : {"n021", "n030"})
            m_Data.WriteText(std::string("common/zip/w6/z01/") + node + "/readme.txt", "");
        // Held as uint32_t, the type the thumbnail test reads it back into.
        Variable(state, "personality_test", "player_personality_ZipUsage", ozm_base::Any(uint32_t(0)));
        // Starting with the amulet found makes its button visible from the first frame.
        Variable(state, "amulet", "is_found", ozm_base::Any(true));
    }
    // Makes a fresh container for the group on every call, so each group may be used for one
    // variable only; a second call with the same group would add a second container of that name
    // under global.state.
    static void Variable(tavik::ContainerResource* state, const char* group, const char* name, const ozm_base::Any& value)
    {
        tavik::ContainerResource* container = tavik::ContainerResource::Create();
        container->SetName(group);
        auto* variable = new tavik::VariableResource();
        variable->SetName(name);
        variable->InitValue(value);
        container->AddChild(variable);
        state->AddChild(container);
    }
    // The usual way in: enters with the standard init text, runs one frame and returns the bar's
    // instance. A test whose bar must not activate calls Enter directly.
    Bar& Start()
    {
        Enter(BarInit());
        Frame(16);
        return Bar::GetInstance();
    }
    // The services and the bar over the init file given, the node entered.
    void Enter(const std::string& barInit)
    {
        // The logic names used here, such as journal and amulet, are the last parts of the
        // w6_z01_n021 paths in BarInit(), so renaming one means changing the other.
        AddLogic("AiUserControls", "user_controls", "");
        AddLogic("AiPopupContextualHandler", "popups", PopupInit());
        AddLogic("AiZip", "zip", "m_zipDirectory(string, /gamedata/common/zip/)\n"
                                 "m_fromZipVar(string, global.state.zip_travel.from_zip)\n");
        AddLogic("AiJournal", "journal",
                 "m_journalWorld(u32, 6)\nm_journalZone(u32, 1)\nm_journalNode(u32, 30)\n"
                 "m_nbrPicturePages(u32, 10)\nm_compression(u32, 50)\nm_pictureDirectory(string, /gamedata/pictures/)\n");
        AddLogic("AiAmuletManager", "amulet", "m_resIsFound(string, global.state.amulet.is_found)\n");
        AddLogic("AiGameInterfaceBar", "bar", barInit);
        // Has to be qualified, because the Enter declared in this class hides the inherited one
        // that takes no argument.
        LogicWorld::Enter();
    }
    // Frames until every fade and slide has run its course.
    void Settle()
    {
        // 100 frames of 16 add up to 1600. The tests rely on this outlasting the zip panel's fade,
        // the amulet button's fade and the frame's slide.
        for (int i = 0; i < 100; ++i)
            Frame(16);
    }
    static ai::ButtonState State(Bar::ButtonTypes button) { return ai::WidgetButtonGetState(Button(button)); }
    static ResPtr Button(Bar::ButtonTypes button) { return ResPtr((std::string("global.") + kButtons[button]).c_str()); }
    static bool ZipVisible() { return ai::WidgetIsVisible(ResPtr("global.zip")); }
    static float FrameAlpha() { return ai::WidgetGetAlpha(ResPtr("global.bar_frame")); }
    void DreamWorldWithoutAFrame(const std::string& frame);

    // The bar reports nothing along the way.
    void TearDown() override
    {
        // Checked before the base teardown, so it covers what was reported up to the end of the
        // test body. An expected report that was not cleared fails the test here.
        EXPECT_EQ("", m_Reports.Text());
        PictureDeviceWorld::TearDown();
    }

    // As a member of the fixture it exists before SetUp runs.
    oxa::test::DebuggerCapture m_Reports;
    tavik::Widget2D* m_Frame = nullptr;
    tavik::ZipWidget* m_Zip = nullptr;
};

// The screen and object interaction modes keep the frame at alpha 1, while free look, static and
// look-at bring it down to 0.5. In the dream world free look no longer dims it.
TEST_F(InterfaceBarTest, TheBarDimsWhileTheViewIsSteeredAndStaysLitInTheDreamWorld)
{
    Bar& bar = Start();
    AiUserControls& controls = AiUserControls::GetInstance();
    struct Case {
        AiUserControls::GameMode mode;
        float alpha;
    };
    // Lit and dimmed modes alternate, so every case after the first must change the alpha and
    // cannot pass on the value left by the one before.
    const Case cases[] = {{AiUserControls::GAME_MODE_SCREEN, 1.0f},
                          {AiUserControls::GAME_MODE_FREE_LOOK, 0.5f},
                          {AiUserControls::GAME_MODE_SCREEN_FIXED, 1.0f},
                          {AiUserControls::GAME_MODE_STATIC, 0.5f},
                          {AiUserControls::GAME_MODE_OBJECT_INTERACTION, 1.0f},
                          {AiUserControls::GAME_MODE_LOOK_AT, 0.5f},
                          {AiUserControls::GAME_MODE_OBJECT_INTERACTION_LOOK_AT, 1.0f}};
    for (const Case& c : cases) {
        controls.SetMode(c.mode);
        Settle();
        EXPECT_FLOAT_EQ(c.alpha, FrameAlpha()) << c.mode;
    }
    // An open zip panel closes when the bar dims.
    controls.SetMode(AiUserControls::GAME_MODE_SCREEN);
    bar.ForceButtonPressed(Bar::BUTTON_ZIP);
    Settle();
    ASSERT_TRUE(ZipVisible());
    controls.SetMode(AiUserControls::GAME_MODE_STATIC);
    // Closing begins with the change of mode, but the panel goes through a fade, so its visibility
    // is checked only after Settle.
    EXPECT_EQ(Bar::ZIP_FADE_CLOSE, bar.GetZipFade());
    Settle();
    EXPECT_FALSE(ZipVisible());
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(Bar::BUTTON_ZIP));

    bar.EnableDreamworld(true);
    controls.SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    Settle();
    // The same mode gave 0.5 in the table above.
    EXPECT_FLOAT_EQ(1.0f, FrameAlpha());
    for (Bar::ButtonTypes button : {Bar::BUTTON_JOURNAL, Bar::BUTTON_CAMERA, Bar::BUTTON_ZIP}) {
        EXPECT_FALSE(bar.IsButtonEnable(button));
        EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(button));
    }
}

// Two calls with true and one with false leave one book mode open, so the smaller viewport and the
// lowered frame must still be there. The second false brings back the wide viewport and the rest
// position.
TEST_F(InterfaceBarTest, BookModeNestsAndTheBarSlidesToMakeRoom)
{
    Bar& bar = Start();
    // Moves the frame after activation on purpose. A slide measured from here would end at y 0.75,
    // whereas one measured from the rest position ends at -0.05.
    m_Frame->SetPosition(oxa::Vector2(0.2f, 0.8f));
    // The rest position was taken at activation.
    const oxa::Vector2 rest(0.0f, 0.0f);
    bar.SetBookMode(true);
    bar.SetBookMode(true);
    bar.SetBookMode(false);
    Settle();
    float x, y, width, height;
    ai::CameraGetViewport(x, y, width, height);
    EXPECT_FLOAT_EQ(0.0f, x);
    EXPECT_FLOAT_EQ(0.1f, y);
    EXPECT_FLOAT_EQ(1.0f, width);
    EXPECT_FLOAT_EQ(0.9f, height);
    // The ratio is the viewport's width over its height, 1.0 / 0.9, or about 1.11.
    EXPECT_FLOAT_EQ(1.0f / 0.9f, bar.GetBookModeAspectRatio());
    const oxa::Vector2 lowered = ai::WidgetGetPosition(ResPtr("global.bar_frame"));
    EXPECT_FLOAT_EQ(rest.x, lowered.x);
    EXPECT_FLOAT_EQ(rest.y - 0.05f, lowered.y);

    bar.SetBookMode(false);
    Settle();
    float wideX, wideY, wideWidth, wideHeight;
    // The bar's viewport has to be read before the next call overwrites it with the standard wide
    // one, which then serves as the reference.
    ai::CameraGetViewport(x, y, width, height);
    ai::CameraSetViewportToStdWide();
    ai::CameraGetViewport(wideX, wideY, wideWidth, wideHeight);
    EXPECT_FLOAT_EQ(wideY, y);
    EXPECT_FLOAT_EQ(wideHeight, height);
    const oxa::Vector2 back = ai::WidgetGetPosition(ResPtr("global.bar_frame"));
    EXPECT_FLOAT_EQ(rest.y, back.y);
}

// Thumbnails are numbered in the order of the ProcessNode calls: 0 is node 21, where the bar
// already is, and 1 is node 30.
TEST_F(InterfaceBarTest, AThumbnailOfAnotherNodeTravelsThereOnce)
{
    Bar& bar = Start();
    ai::AiZip& zip = ai::AiZip::GetInstance();
    zip.ProcessNode(6, 1, 21);
    zip.ProcessNode(6, 1, 30);
    EXPECT_EQ(2u, m_Zip->GetThumbnailCount());
    EXPECT_TRUE(ai::WidgetButtonIsFlashing(Button(Bar::BUTTON_ZIP)));

    bar.ForceButtonPressed(Bar::BUTTON_ZIP);
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(Bar::BUTTON_ZIP));
    // The panel takes input as soon as the button is pressed, before its fade has finished.
    EXPECT_TRUE(m_Zip->IsZipEnabled());
    // The panel over the bar leaves no way out of the sub-node.
    EXPECT_FALSE(ResPtr("global.exit_zone").Cast<tavik::Widget2D>()->IsEnabled());
    Settle();
    EXPECT_TRUE(ZipVisible());
    EXPECT_EQ(Bar::ZIP_FADE_NONE, bar.GetZipFade());

    const ResPtr usage("global.state.personality_test.player_personality_ZipUsage");
    uint32_t count = 0;
    // Emitting the signal stands in for a click on the thumbnail. Choosing the current node
    // neither raises the usage count nor starts a change of context.
    m_Zip->SignalThumbClick.Emit(m_Zip, 0);
    ai::VariableGetValue(usage, count);
    EXPECT_EQ(0u, count);
    EXPECT_FALSE(ai::ContextIsChangingContext());

    m_Zip->SignalThumbClick.Emit(m_Zip, 1);
    ai::VariableGetValue(usage, count);
    // Travelling counts one use, sets both zip variables, marks the user controls as zipping and
    // shuts the panel, all within the emit, since no frame runs in between.
    EXPECT_EQ(1u, count);
    ResPtr used("global.state.zip.has_use_zip");
    EXPECT_TRUE(ai::VariableBoolGet(used));
    EXPECT_TRUE(ai::ContextIsChangingContext());
    EXPECT_TRUE(AiUserControls::GetInstance().GetZipping());
    ResPtr fromZip("global.state.zip_travel.from_zip");
    EXPECT_TRUE(ai::VariableBoolGet(fromZip));
    EXPECT_FALSE(m_Zip->IsZipEnabled());
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(Bar::BUTTON_ZIP));
    // A thumbnail past the panel's goes nowhere.
    m_Zip->SignalThumbClick.Emit(m_Zip, 7);
    ai::VariableGetValue(usage, count);
    // The panel holds two thumbnails, so index 7 must be ignored; the count staying at 1 shows
    // that it did not pass for another journey.
    EXPECT_EQ(1u, count);
}

TEST_F(InterfaceBarTest, TheExitZoneLeavesSubnodesUnlessThePanelIsOpen)
{
    Bar& bar = Start();
    auto* zone = ResPtr("global.exit_zone").Cast<tavik::Widget2D>();
    // Switched off first, so that finding it enabled below can only be the bar's doing.
    zone->Enable(false);
    // Node 21 is a sub-node view.
    bar.ForceEnableExitSubnodeZone(false);
    // The zone comes on although the argument is false: the view being a sub-node is enough.
    EXPECT_TRUE(zone->IsEnabled());
    bar.ForceButtonPressed(Bar::BUTTON_ZIP);
    EXPECT_FALSE(zone->IsEnabled());
    bar.ForceButtonPressed(Bar::BUTTON_ZIP);
    // The second press closes the panel and leaves the button in the over state. That differs from
    // a close caused by dimming or travel, which leaves it normal.
    EXPECT_EQ(ai::BUTTON_STATE_OVER, State(Bar::BUTTON_ZIP));
    Settle();
    EXPECT_FALSE(ZipVisible());
    EXPECT_TRUE(zone->IsEnabled());
}

TEST_F(InterfaceBarTest, TheJournalRemembersAFlashingAmuletAndFlashesItAgainOnReturn)
{
    Bar& bar = Start();
    ai::AiAmuletManager& amulet = bar.GetAmuletManager();
    // Visiting with true makes the amulet button flash; with false, as the next test shows, it is
    // merely enabled.
    amulet.m_signalVisitNode.Emit(true);
    const ResPtr amuletButton(Button(Bar::BUTTON_AMULET));
    ASSERT_TRUE(ai::WidgetButtonIsFlashing(amuletButton));

    bar.ForceButtonPressed(Bar::BUTTON_JOURNAL);
    EXPECT_TRUE(bar.IsInJournal());
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(Bar::BUTTON_JOURNAL));
    for (Bar::ButtonTypes other : {Bar::BUTTON_CAMERA, Bar::BUTTON_ZIP})
        EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(other));
    EXPECT_TRUE(ai::ContextIsChangingContext());
    // A second click while the journal is on its way is ignored.
    bar.ForceButtonPressed(Bar::BUTTON_JOURNAL);
    // Had the second click been taken as a return, the button would no longer be selected.
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(Bar::BUTTON_JOURNAL));

    // Lets the pending change of context go ahead. From here on a press of the journal button is
    // no longer ignored but leads back out.
    Manager()->Update();
    // The flash is stopped by hand so that the last check can only succeed if the bar starts it
    // again on the way back.
    ai::WidgetButtonStopFlash(amuletButton);
    bar.ForceButtonPressed(Bar::BUTTON_JOURNAL);
    EXPECT_NE(ai::BUTTON_STATE_SELECTED, State(Bar::BUTTON_JOURNAL));
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(Bar::BUTTON_CAMERA));
    EXPECT_TRUE(ai::WidgetButtonIsFlashing(amuletButton));
}

// Walks the button through its states by emitting the amulet manager's signals: disabled while
// there is nothing to see, normal on a visit, disabled during the flashback, normal again after
// it, and disabled once the node is left.
TEST_F(InterfaceBarTest, TheAmuletButtonFollowsTheAmuletsStory)
{
    Bar& bar = Start();
    ai::AiAmuletManager& amulet = bar.GetAmuletManager();
    const ResPtr button(Button(Bar::BUTTON_AMULET));
    // Found, but nothing to see yet.
    EXPECT_TRUE(ai::WidgetIsVisible(button));
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(Bar::BUTTON_AMULET));

    amulet.m_signalVisitNode.Emit(false);
    EXPECT_TRUE(bar.IsButtonEnable(Bar::BUTTON_AMULET));
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(Bar::BUTTON_AMULET));

    bar.ForceButtonPressed(Bar::BUTTON_AMULET);
    EXPECT_FALSE(bar.IsButtonEnable(Bar::BUTTON_AMULET));
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(Bar::BUTTON_AMULET));
    // The press switches the controls to static mode, and the end of the flashback has to release
    // them again.
    EXPECT_EQ(AiUserControls::GAME_MODE_STATIC, AiUserControls::GetInstance().GetMode());

    amulet.m_signalEndFlashback.Emit();
    // Node 21 is a sub-node: the screen cursor is fixed there.
    EXPECT_EQ(AiUserControls::GAME_MODE_SCREEN_FIXED, AiUserControls::GetInstance().GetMode());
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(Bar::BUTTON_AMULET));

    // Starts a flash first, so that leaving the node has one to stop.
    amulet.m_signalVisitNode.Emit(true);
    amulet.m_signalExitNode.Emit();
    EXPECT_FALSE(ai::WidgetButtonIsFlashing(button));
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(Bar::BUTTON_AMULET));

    // Found anew: the button fades in to the bar's alpha.
    amulet.m_signalFound.Emit();
    EXPECT_FLOAT_EQ(0.0f, ai::WidgetGetAlpha(button));
    Settle();
    // Compared with the frame's alpha and not with a fixed 1, because the button must match the
    // bar whether it is dimmed or lit.
    EXPECT_FLOAT_EQ(FrameAlpha(), ai::WidgetGetAlpha(button));
}

TEST_F(InterfaceBarTest, TheCameraButtonOpensTheBarsOwnPictureDevice)
{
    Bar& bar = Start();
    AiUserControls& controls = AiUserControls::GetInstance();
    ai::PictureDeviceHandler* const device = bar.GetPictureDeviceHandler();
    ASSERT_NE(nullptr, device);
    // Activated with the bar.
    EXPECT_EQ(ai::PictureDeviceHandler::DEVICE_HIDDEN, device->GetDeviceState());
    EXPECT_FALSE(m_Counter->IsVisible());
    // This is the mode that closing the device must bring back, so it is set explicitly before the
    // device opens.
    controls.SetMode(AiUserControls::GAME_MODE_SCREEN);
    bar.ForceButtonPressed(Bar::BUTTON_ZIP);
    Settle();
    ASSERT_TRUE(ZipVisible());

    tavik::Resource* const camera = Button(Bar::BUTTON_CAMERA).GetPtr();
    bool handled = false, stop = false;
    // Goes through the button's press signal instead of ForceButtonPressed, which also shows that
    // the bar is connected to it and reports the press as handled.
    ai::WidgetButtonGetSignalPress(Button(Bar::BUTTON_CAMERA)).Emit(camera, handled, stop);
    EXPECT_TRUE(handled);
    EXPECT_EQ(ai::PictureDeviceHandler::DEVICE_OPENING, device->GetDeviceState());
    // The device read its members from the bar's file: its counter is the
    // world's.
    EXPECT_TRUE(m_Counter->IsVisible());
    // Node 21 is a sub-node view: the camera stays fixed.
    EXPECT_EQ(AiUserControls::GAME_MODE_PICTURE_DEVICE_STATIC, controls.GetMode());
    // Opening the device closes the zip panel that was opened above.
    EXPECT_EQ(Bar::ZIP_FADE_CLOSE, bar.GetZipFade());

    // The device moves from opening to shown on this signal. No frames run here, so the test has
    // to send the end of the lens fade itself.
    ai::AfxLensGetSignalEndOfFade().Emit();
    EXPECT_EQ(ai::PictureDeviceHandler::DEVICE_SHOWN, device->GetDeviceState());
    // The right button closes the device; the controls get their mode back at once, while the
    // device is still closing.
    Press(tavik::MouseEvent::BUTTON_RIGHT);
    EXPECT_EQ(AiUserControls::GAME_MODE_SCREEN, controls.GetMode());
    EXPECT_EQ(ai::PictureDeviceHandler::DEVICE_CLOSING, device->GetDeviceState());
}

// The bar's activation fails over the handle: the node keeps it inactive.
TEST_F(InterfaceBarTest, AServiceHandleNamingAnotherLogicClassLeavesTheBarInactive)
{
    std::string init = BarInit();
    const std::string amulet = "w6_z01_n021.amulet";
    // Replaces the first occurrence of the path, which is in the m_amuletManager entry, with an
    // object of another logic class.
    init.replace(init.find(amulet), amulet.size(), "global.global_logic");
    Enter(init);
    // Looks the bar up as a resource, since the failed activation is recorded there. The
    // dynamic_cast gives null both for a missing resource and for one that is no AiResource, and
    // the assertion stops the test in either case.
    auto* bar = dynamic_cast<ai::AiResource*>(tavik::Resource::GetResource("w6_z01_n021.bar"));
    ASSERT_NE(nullptr, bar) << "the node keeps the bar";
    EXPECT_TRUE(bar->HasFailedActivation());
    EXPECT_NE(std::string::npos,
              m_Reports.Text().find("The logic object 'global.global_logic' is not of the class AiAmuletManager"))
        << m_Reports.Text();
    // The report was expected, so it is removed before TearDown insists on none.
    m_Reports.Clear();
}

// The bar whose init file gives `frame` for its frame widget warns once and
// still switches its buttons into and out of the dream world; nothing else
// of the bar raises over the missing frame.
void InterfaceBarTest::DreamWorldWithoutAFrame(const std::string& frame)
{
    std::string init = BarInit();
    const std::string named = "global.bar_frame";
    init.replace(init.find(named), named.size(), frame);
    Enter(init);
    // Enter is used instead of Start because the init text is changed, so the first frame has to
    // be run here.
    Frame(16);
    ASSERT_TRUE(Bar::HasInstance());
    Bar& bar = Bar::GetInstance();
    // The amulet button is left out, since its state follows the amulet's story and not the dream
    // world.
    const Bar::ButtonTypes dreamless[] = {Bar::BUTTON_JOURNAL, Bar::BUTTON_CAMERA, Bar::BUTTON_ZIP};
    bar.EnableDreamworld(true);
    Settle();
    for (Bar::ButtonTypes button : dreamless)
        EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(button)) << button;
    bar.EnableDreamworld(false);
    Settle();
    for (Bar::ButtonTypes button : dreamless)
        EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(button)) << button;
    // The frame's other users skip it too: slides, hiding, dimming.
    bar.SetBookMode(true);
    Settle();
    bar.SetBookMode(false);
    bar.Show(false);
    bar.Show(true);
    AiUserControls::GetInstance().SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
    Settle();
    // Counted at the very end, so it covers entry, both dream world switches, the slides, hiding
    // and dimming together: one message for the whole run and not one for each use of the frame.
    EXPECT_EQ(1u, m_Reports.MessageCount()) << m_Reports.Text();
    EXPECT_TRUE(m_Reports.Contains("frame")) << m_Reports.Text();
    m_Reports.Clear();
}

TEST_F(InterfaceBarTest, ABarWhoseInitFileNamesNoFrameStillEntersAndLeavesTheDreamWorld)
{
    DreamWorldWithoutAFrame("");
}

TEST_F(InterfaceBarTest, ABarWhoseFrameDoesNotResolveStillEntersAndLeavesTheDreamWorld)
{
    DreamWorldWithoutAFrame("global.no_such_frame");
}

TEST_F(InterfaceBarTest, AButtonIsEnabledOnlyWhileNoOtherIsSelected)
{
    Bar& bar = Start();
    // No button is selected at this point, so enabling the camera button again brings it back to
    // normal.
    bar.EnableButton(Bar::BUTTON_CAMERA, false);
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, State(Bar::BUTTON_CAMERA));
    bar.EnableButton(Bar::BUTTON_CAMERA, true);
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, State(Bar::BUTTON_CAMERA));
    // Without zip mode the zip button is hidden and left alone.
    bar.EnableZipMode(false);
    EXPECT_FALSE(ai::WidgetIsVisible(Button(Bar::BUTTON_ZIP)));
    // A forced press must not get round the disabled zip mode and bring up the panel.
    bar.ForceButtonPressed(Bar::BUTTON_ZIP);
    EXPECT_FALSE(ZipVisible());
}

} // namespace
} // namespace ai_logic_test
