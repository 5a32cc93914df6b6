/*
 * Checks the widget functions of the ai layer on real tavik widgets placed in the global context
 * and addressed by path. Most tests call a function with a handle and compare the outcome with the
 * widget's own pointer; the last one sends the same kind of calls as command text. Functions
 * differ in how they treat a wrong class: strict ones raise a cast error, guarded ones do nothing
 * or give an empty answer, and both raise when the path leads nowhere. The window, cursor and
 * command managers are singletons, so the fixture destroys them between tests.
 */
#include "world/Listener.h"
#include "world/TestWorld.h"

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/WindowManager.h>

#include <orvo/Texture.h>

#include <base/RefPtr.h>

#include <functional>
#include <string>

namespace ai_test {
namespace {

using ai::ResPtr;

// Holds one widget of each kind that several tests need, as a typed pointer and, except for the
// credits, as a handle to the same object.
class WidgetTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Start();
        // Starting without these two managers gives each test new ones on first use, with no
        // top-level widgets or cursor position from an earlier test.
        tavik::WindowManager::DestroySingletonInstance();
        tavik::CCursorManager::DestroySingletonInstance();
        m_Button = Add(new tavik::Button(), "button");
        // The button covers x from 0.1 to 0.3 and y from 0.1 to 0.2. The click test picks its
        // cursor positions by this rectangle.
        m_Button->SetPosition(oxa::Vector2(0.1f, 0.1f));
        m_Button->SetDimension(0.2f, 0.1f);
        m_List = Add(new tavik::ListBox(), "list");
        m_Combo = Add(new tavik::ComboBox(), "combo");
        m_Credits = Add(new tavik::Credits(), "credits");
    }
    void TearDown() override
    {
        // The managers go before the base class takes the world down. Destroying the command
        // manager also drops the commands a test registered.
        ai::CommandManager::DestroySingletonInstance();
        tavik::WindowManager::DestroySingletonInstance();
        tavik::CCursorManager::DestroySingletonInstance();
        TestWorld::TearDown();
    }

    // Returns the concrete type, so a new widget can be named, added and stored in one expression.
    // The name is set first because the path "global." plus name is how the handles find it.
    template <class T>
    static T* Add(T* widget, const char* name)
    {
        widget->SetName(name);
        Manager()->GetGlobalContext()->AddResource(widget);
        return widget;
    }

    // The text of the exception `call` raises, or "" when it raises none.
    static std::string Raised(const std::function<void()>& call)
    {
        // Only oxa::Exception is turned into text. Another exception type passes through and fails
        // the test by itself.
        try {
            call();
        } catch (const oxa::Exception& e) {
            return e.GetReason();
        }
        return "";
    }
    // A cast error and an unknown path arrive as the same exception type, so the text is what
    // tells them apart. A call that raises nothing yields "" and counts as neither.
    static bool IsCastError(const std::function<void()>& call)
    {
        return Raised(call).find("ResPtr::Cast Error") != std::string::npos;
    }
    static bool IsNotFound(const std::function<void()>& call)
    {
        return Raised(call).find("Resource not found") != std::string::npos;
    }

    tavik::Button* m_Button = nullptr;
    tavik::ListBox* m_List = nullptr;
    tavik::ComboBox* m_Combo = nullptr;
    tavik::Credits* m_Credits = nullptr;
    // Built before SetUp adds the widgets, so these paths are resolved at use.
    const ResPtr m_ButtonHandle{"global.button"};
    const ResPtr m_ListHandle{"global.list"};
    const ResPtr m_ComboHandle{"global.combo"};
    // The tests expect a cast error here and not "not found", so this path has to lead to an
    // existing resource that is no widget.
    const ResPtr m_State{"global.state"};
    // No resource may ever be added under this name, as the "not found" checks depend on it.
    const ResPtr m_Nothing{"global.nothing"};
};

TEST_F(WidgetTest, TheCommonOperationsReachAnyWidgetAndRefuseOtherResources)
{
    ai::WidgetSetPosition2f(m_ButtonHandle, 0.25f, 0.5f);
    // 0.25 and 0.5 are exact in binary and can be compared with EXPECT_EQ, while 0.4, 0.3 and 0.6
    // below are compared with a tolerance.
    EXPECT_EQ(ai::WidgetGetPosition(m_ButtonHandle).x, 0.25f);
    EXPECT_EQ(ai::WidgetGetPosition(m_ButtonHandle).y, 0.5f);
    ai::WidgetSetPosition(m_ListHandle, oxa::Vector2(0.75f, 0.125f));
    EXPECT_EQ(m_List->GetPosition().x, 0.75f);
    ai::WidgetSetWidth(m_ButtonHandle, 0.4f);
    ai::WidgetSetHeight(m_ButtonHandle, 0.3f);
    EXPECT_FLOAT_EQ(ai::WidgetGetWidth(m_ButtonHandle), 0.4f);
    EXPECT_FLOAT_EQ(ai::WidgetGetHeight(m_ButtonHandle), 0.3f);
    ai::WidgetSetAlpha(m_ButtonHandle, 0.6f);
    EXPECT_FLOAT_EQ(ai::WidgetGetAlpha(m_ButtonHandle), 0.6f);
    ai::WidgetVisible(m_ButtonHandle, false);
    EXPECT_FALSE(ai::WidgetIsVisible(m_ButtonHandle));
    ai::WidgetVisible(m_ButtonHandle, true);
    EXPECT_TRUE(ai::WidgetIsVisible(m_ButtonHandle));
    EXPECT_FALSE(ai::WidgetIsCursorOver(m_ButtonHandle));
    ai::WidgetEnable(m_ButtonHandle, false);
    // Disabling goes through the common widget function but shows up in the button's own state, so
    // the two must stay in step.
    EXPECT_EQ(ai::WidgetButtonGetState(m_ButtonHandle), ai::BUTTON_STATE_DISABLED);

    EXPECT_TRUE(m_Button->IsInstanceOf(ai::WidgetClass()));
    EXPECT_TRUE(m_Button->IsInstanceOf(ai::Widget2DClass()));
    EXPECT_FALSE(ResPtr("global.state").IsInstanceOf(ai::WidgetClass()));

    EXPECT_TRUE(IsCastError([&] { ai::WidgetSetWidth(m_State, 1.0f); }));
    // Getters refuse a wrong class as well. The cast to void only discards the result.
    EXPECT_TRUE(IsCastError([&] { (void)ai::WidgetGetSignalClick(m_State); }));
    EXPECT_TRUE(IsNotFound([&] { ai::WidgetVisible(m_Nothing, true); }));
}

TEST_F(WidgetTest, ButtonStatesAndFlashing)
{
    ai::WidgetButtonSetStatei(m_ButtonHandle, 2);
    const ai::ButtonState numbered = ai::WidgetButtonGetState(m_ButtonHandle);
    // Moves the button out of state 2 first. Otherwise the comparison below would pass even if the
    // enum setter did nothing.
    ai::WidgetButtonSetState(m_ButtonHandle, ai::BUTTON_STATE_NORMAL);
    ai::WidgetButtonSetState(m_ButtonHandle, static_cast<ai::ButtonState>(2));
    EXPECT_EQ(ai::WidgetButtonGetState(m_ButtonHandle), numbered);
    EXPECT_EQ(numbered, ai::BUTTON_STATE_OVER);

    EXPECT_FALSE(ai::WidgetButtonIsFlashing(m_ButtonHandle));
    // This form takes the two states as plain numbers and WidgetButtonFlash takes them as enum
    // values. Both must start the flashing, so it is stopped in between.
    ai::WidgetButtonFlashi(m_ButtonHandle, 0.5f, -1.0f, 2, 0);
    EXPECT_TRUE(ai::WidgetButtonIsFlashing(m_ButtonHandle));
    ai::WidgetButtonStopFlash(m_ButtonHandle);
    EXPECT_FALSE(ai::WidgetButtonIsFlashing(m_ButtonHandle));
    ai::WidgetButtonFlash(m_ButtonHandle, 0.5f, -1.0f, ai::BUTTON_STATE_OVER, ai::BUTTON_STATE_NORMAL);
    EXPECT_TRUE(m_Button->IsFlashing());

    // Not buttons: the guarded test answers false, the strict ones raise.
    EXPECT_FALSE(ai::WidgetButtonIsFlashing(m_ListHandle));
    EXPECT_FALSE(ai::WidgetButtonIsFlashing(m_State));
    EXPECT_TRUE(IsCastError([&] { ai::WidgetButtonStopFlash(m_ListHandle); }));
    EXPECT_TRUE(IsCastError([&] { ai::WidgetButtonSetState(m_ListHandle, ai::BUTTON_STATE_NORMAL); }));
    EXPECT_TRUE(IsCastError([&] { (void)ai::WidgetButtonGetSignalPress(m_State); }));
    // The guard covers only the class of a resource that exists; an unknown path raises even here.
    EXPECT_TRUE(IsNotFound([&] { (void)ai::WidgetButtonIsFlashing(m_Nothing); }));
}

TEST_F(WidgetTest, CanvasesShowTexturesFromResourcesAndPointers)
{
    // Two by two pixels are enough, because the test compares only which texture is in use and not
    // what it shows. The RefPtrs hold a reference to both until the test ends.
    oxa::RefPtr<orvo::Texture> picture(
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 2, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    oxa::RefPtr<orvo::Texture> mask(
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 2, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    ASSERT_TRUE(picture && mask);
    // The resource wrapper is kept apart from the texture inside it, since the state texture check
    // below expects the wrapper while the canvas getter returns the bare texture.
    tavik::TextureResource* held = Add(tavik::TextureResource::CreateResource("picture", picture.Get()), "picture");
    Add(tavik::TextureResource::CreateResource("mask", mask.Get()), "mask");
    const ResPtr pictureHandle("global.picture");
    const ResPtr maskHandle("global.mask");

    ai::WidgetCanvasSetTexture(m_ButtonHandle, pictureHandle);
    EXPECT_EQ(ai::WidgetCanvasGetTexture(m_ButtonHandle), picture.Get());
    // The overload for a bare texture pointer. Using the other texture proves that the call
    // replaced the first one.
    ai::WidgetCanvasSetTexture(m_ButtonHandle, mask.Get());
    EXPECT_EQ(ai::WidgetCanvasGetTexture(m_ButtonHandle), mask.Get());
    ai::WidgetCanvasSetTextureWithMask(m_ButtonHandle, pictureHandle, maskHandle);
    // The canvas held the mask's texture until now, so this shows that the first argument became
    // the picture and that the mask is not what the getter reports.
    EXPECT_EQ(ai::WidgetCanvasGetTexture(m_ButtonHandle), picture.Get());
    ai::WidgetCanvasShow(m_ButtonHandle, false);
    EXPECT_FALSE(m_Button->IsVisible());
    ai::WidgetCanvasSetEffect(m_ButtonHandle, nullptr);
    EXPECT_EQ(m_Button->GetOverlay()->GetEffect(), nullptr);

    {
        // The canvas's overlay takes the geometry family's blend modes and checks.
        oxa::test::DebuggerCapture capture;
        ai::WidgetCanvasSetBlendMode(m_ButtonHandle, 5, 6);
        EXPECT_EQ(capture.MessageCount(), 0u) << capture.Text();
        // The valid pair above left the count at 0, so the total of 2 comes from these two calls
        // alone. 0xFFFFFFFF is the largest 32-bit value, which would be -1 if read as signed.
        ai::WidgetCanvasSetBlendMode(m_ButtonHandle, 16, 1);
        ai::WidgetCanvasSetBlendMode(m_ButtonHandle, 0xFFFFFFFFu, 1);
        EXPECT_EQ(capture.MessageCount(), 2u) << "past the table: unchanged, one warning each";
    }

    ai::WidgetButtonSetStateTexture(m_ButtonHandle, ai::BUTTON_STATE_OVER, pictureHandle);
    // The ai state and the widget's own Over must name the same slot, and the slot holds the
    // resource, not its texture.
    EXPECT_EQ(m_Button->GetStateTexture(tavik::IButton::Over), held);

    EXPECT_TRUE(IsCastError([&] { ai::WidgetCanvasSetTexture(m_ButtonHandle, m_State); }));
    EXPECT_TRUE(IsCastError([&] { (void)ai::WidgetCanvasGetTexture(m_ListHandle); }));
    EXPECT_TRUE(IsCastError([&] { ai::WidgetButtonSetStateTexture(m_ButtonHandle, ai::BUTTON_STATE_OVER, m_State); }));
    // The picture is valid here and only the mask is unknown, so the second handle has to be
    // resolved and checked too.
    EXPECT_TRUE(IsNotFound([&] { ai::WidgetCanvasSetTextureWithMask(m_ButtonHandle, pictureHandle, m_Nothing); }));
}

TEST_F(WidgetTest, TextFieldsTakeTheirTextFromCallersAndTextResources)
{
    tavik::TextWidget* field = Add(new tavik::TextWidget(), "field");
    const ResPtr handle("global.field");
    // The text is passed without a length, so the closing 0 is what ends it.
    const uint16_t hello[] = {'h', 'i', 0};
    ai::WidgetTextSetText(handle, hello);
    tavik::WideString text;
    // There are two ways to read the text: this one fills the caller's string, the other returns
    // something that can be indexed by character.
    ai::WidgetTextGetText(handle, text);
    EXPECT_EQ(text, tavik::WideString(u"hi"));
    EXPECT_EQ(ai::WidgetTextGetText(handle)[1], 'i');

    // A Text is a resource that holds a string, not a widget that shows one. Given its handle, the
    // function must copy the string over: the length goes from 2 for "hi" to 5 for "hello".
    auto* localised = Add(new tavik::Text(), "greeting");
    localised->SetText(tavik::WideString(u"hello"));
    ai::WidgetTextSetText(handle, ResPtr("global.greeting"));
    EXPECT_EQ(field->GetTextLength(), 5u);

    // The field is valid and the source is wrong here; in the next line the source is valid and
    // the target is wrong.
    EXPECT_TRUE(IsCastError([&] { ai::WidgetTextSetText(handle, m_State); }));
    EXPECT_TRUE(IsCastError([&] { ai::WidgetTextSetText(m_ListHandle, hello); }));
    EXPECT_TRUE(IsCastError([&] { ai::WidgetZipClearThumbnails(m_ListHandle); }));
    EXPECT_TRUE(IsCastError([&] { (void)ai::WidgetSliderGetPosition(m_ListHandle); }));
    EXPECT_TRUE(IsCastError([&] { ai::WidgetCreditsStart(m_ListHandle); }));
}

TEST_F(WidgetTest, GuardedListFunctionsDoNothingForOtherClasses)
{
    const tavik::WideString first(u"first");
    const tavik::WideString second(u"second");
    // A combo box is a list box; a list box is no combo box.
    ai::WidgetListBoxAddItem(m_ComboHandle, first);
    ai::WidgetComboBoxAddItem(m_ComboHandle, second);
    // Ignored, because a list box fails the combo box test. The combo box has taken both its
    // items, one through each function, and the list box takes just the one added next.
    ai::WidgetComboBoxAddItem(m_ListHandle, second);
    ai::WidgetListBoxAddItem(m_ListHandle, first);
    EXPECT_EQ(ai::WidgetComboBoxGetSize(m_ComboHandle), 2u);
    // The list box does hold an item, so this 0 is the guard's answer and not a count.
    EXPECT_EQ(ai::WidgetComboBoxGetSize(m_ListHandle), 0u);
    EXPECT_EQ(m_List->GetCount(), 1u);

    // The guarded getter answers with an empty, zero-ended text and not a null pointer, so a
    // caller can read it without a check.
    EXPECT_EQ(ai::WidgetComboBoxGetActiveItem(m_ListHandle)[0], 0);
    EXPECT_EQ(ai::WidgetComboBoxGetActiveItem(m_State)[0], 0);
    // None of these calls may raise, and the list box must still hold its one item afterwards.
    // WidgetListBoxUnselectAll is the exception in the group: a combo box is a class it accepts.
    ai::WidgetComboBoxSelectFirst(m_ListHandle);
    ai::WidgetComboBoxUnselectAll(m_State);
    ai::WidgetListBoxUnselectAll(m_ComboHandle);
    ai::WidgetListSelectNext(m_State);
    ai::WidgetListSelectPrevious(m_ButtonHandle);
    ai::WidgetListBoxDeleteItem(m_State);
    ai::WidgetPopupPop(m_ListHandle);
    EXPECT_EQ(m_List->GetCount(), 1u);

    // Not all list functions are guarded. These two are strict and raise on a wrong class.
    EXPECT_TRUE(IsCastError([&] { (void)ai::WidgetListBoxGetPanelUp(m_State); }));
    EXPECT_TRUE(IsCastError([&] { ai::WidgetComboBoxSetTextBoxReadOnly(m_ListHandle, true); }));
    // Being guarded does not help with an unknown path, which still raises.
    EXPECT_TRUE(IsNotFound([&] { ai::WidgetListBoxAddItem(m_Nothing, first); }));
    EXPECT_TRUE(IsNotFound([&] { (void)ai::WidgetComboBoxGetSize(m_Nothing); }));
    EXPECT_EQ(ai::WidgetListBoxGetPanelUp(m_ListHandle), m_List->GetPanelUp());
    EXPECT_EQ(ai::WidgetListBoxGetScroll(m_ComboHandle), m_Combo->GetScroll());
}

TEST_F(WidgetTest, SignalGettersGiveTheWidgetsOwnSignals)
{
    // Addresses are compared because the function has to return the widget's own signal. A
    // listener connected to a copy would never be called.
    EXPECT_EQ(&ai::WidgetGetSignalEnter(m_ButtonHandle), &m_Button->SignalEnter);
    EXPECT_EQ(&ai::WidgetGetSignalLeave(m_ListHandle), &m_List->SignalLeave);
    EXPECT_EQ(&ai::WidgetGetSignalClick(m_ButtonHandle), &m_Button->SignalClick);
    EXPECT_EQ(&ai::WidgetButtonGetSignalPress(m_ButtonHandle), &m_Button->SignalPress);
    EXPECT_EQ(&ai::WidgetButtonGetSignalFlash(m_ButtonHandle), &m_Button->SignalFlash);
    EXPECT_EQ(&ai::WidgetListBoxGetSignalSelChange(m_ListHandle), &m_List->SignalSelChange);
    // The list box function accepts the combo box here because a combo box is a list box, and it
    // must reach the signal on that same object.
    EXPECT_EQ(&ai::WidgetListBoxGetSignalItemDeleted(m_ComboHandle), &m_Combo->SignalItemDeleted);
    EXPECT_EQ(&ai::WidgetComboBoxGetSignalSelChange(m_ComboHandle), &m_Combo->SignalSelChange);
    EXPECT_EQ(&ai::WidgetComboBoxGetSignalItemDeleted(m_ComboHandle), &m_Combo->SignalItemDeleted);
    EXPECT_EQ(&ai::WidgetCreditsGetSignalCreditsEnd(ResPtr("global.credits")), &m_Credits->SignalCreditsEnd);
    // These signals are static members shared by all popups or all text widgets, so the getters
    // take no handle.
    EXPECT_EQ(&ai::WidgetPopupGetSignalButtonActivated(), &tavik::Popup::SignalActivatePopupButton);
    EXPECT_EQ(&ai::WidgetPopupGetSignalButtonDeactivated(), &tavik::Popup::SignalDeactivatePopupButton);
    EXPECT_EQ(&ai::WidgetTextGetSignalTextInsertChar(), &tavik::TextWidget::SignalInsertChar);
    EXPECT_EQ(&ai::WidgetTextGetSignalTextNewLine(), &tavik::TextWidget::SignalNewLine);
    EXPECT_EQ(&ai::WidgetTextGetSignalTextDeleteChar(), &tavik::TextWidget::SignalDeleteChar);

    // Each on the wrong class raises the cast error.
    const std::function<void()> wrong[] = {
        [&] { (void)ai::WidgetButtonGetSignalFlash(m_ListHandle); },
        [&] { (void)ai::WidgetZipGetSignalThumbClick(m_ListHandle); },
        [&] { (void)ai::WidgetZipGetSignalArrowClick(m_ListHandle); },
        [&] { (void)ai::WidgetListBoxGetSignalSelChange(m_ButtonHandle); },
        [&] { (void)ai::WidgetComboBoxGetSignalSelChange(m_ListHandle); },
        [&] { (void)ai::WidgetComboBoxGetSignalItemDeleted(m_ListHandle); },
        [&] { (void)ai::WidgetPopupGetSignalButtonPressed(m_ListHandle); },
        [&] { (void)ai::WidgetSliderGetSignalPositionChange(m_ListHandle); },
        [&] { (void)ai::WidgetSliderGetSignalReleased(m_ListHandle); },
        [&] { (void)ai::WidgetTextGetSignalTextChanged(m_ListHandle); },
        [&] { (void)ai::WidgetCreditsGetSignalCreditsEnd(m_ListHandle); },
    };
    // The list box serves as the wrong class throughout, except for the list box getter, which is
    // given the button.
    for (const auto& call : wrong)
        EXPECT_TRUE(IsCastError(call));
}

TEST_F(WidgetTest, AClickGoesToTheWidgetsUnderTheCursor)
{
    // With no top-level widget registered yet, there is nothing to take the click.
    EXPECT_FALSE(ai::WidgetProcessMouseClick());

    int clicks = 0;
    // Marks the click as handled, and the counter shows whether the signal was raised at all.
    FunctionListener<tavik::Resource*, bool&, bool&> taker([&](tavik::Resource*, bool& handled, bool&) {
        ++clicks;
        handled = true;
    });
    m_Button->SignalClick.Connect(taker);
    tavik::WindowManager* windows = tavik::WindowManager::GetSingletonInstance();
    windows->AddTopLevelWidget(m_Button);
    // (0.9, 0.9) is well outside the button. Positions are refreshed and a frame is run after each
    // cursor move, so that the click is judged by the new position and not the old one.
    tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.9f, 0.9f));
    windows->RefreshPositions();
    windows->DoFrame();
    EXPECT_FALSE(ai::WidgetProcessMouseClick());
    EXPECT_EQ(clicks, 0);

    // (0.15, 0.15) is inside the button on both axes, so the same steps now deliver exactly one
    // click and also give the button the focus.
    tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.15f, 0.15f));
    windows->RefreshPositions();
    windows->DoFrame();
    EXPECT_TRUE(ai::WidgetProcessMouseClick());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(m_Button->HasFocus());
    // Undone here, while the button and the window manager both still exist; TearDown destroys the
    // manager before the world.
    windows->RemoveTopLevelWidget(m_Button);
}

TEST_F(WidgetTest, TheWidgetCommandsRunTheirFunctions)
{
    // The commands have to be registered before Execute can find them, and TearDown removes them
    // with the manager.
    ai::RegisterCommandsWidget();
    // Each line changes a different property, so they can all run first and be checked together
    // against the widgets themselves.
    for (const char* line : {"WidgetSetPosition2f(global.button, 0.5, 0.25)", "WidgetSetWidth(global.button, 0.75)",
                             "WidgetSetHeight(global.button, 0.125)", "WidgetSetAlpha(global.button, 0.5)",
                             "WidgetButtonSetStatei(global.button, 3)", "WidgetVisible(global.button, false)",
                             "WidgetCreditsSetScrollSpeed(global.credits, 2.5)",
                             "WidgetCreditsSetSetFadingLength(global.credits, 0.25)",
                             "WidgetCreditsSetLooping(global.credits, true)"})
        ai::CommandManager::Execute(line);
    EXPECT_EQ(m_Button->GetPosition().x, 0.5f);
    EXPECT_EQ(m_Button->GetPosition().y, 0.25f);
    EXPECT_FLOAT_EQ(m_Button->GetWidth(), 0.75f);
    EXPECT_FLOAT_EQ(m_Button->GetHeight(), 0.125f);
    EXPECT_FLOAT_EQ(m_Button->GetBlendAlpha(), 0.5f);
    // The number 3 in the command stands for Selected, just as 2 stood for OVER in the button
    // test.
    EXPECT_EQ(m_Button->GetState(), tavik::IButton::Selected);
    EXPECT_FALSE(m_Button->IsVisible());
    EXPECT_EQ(m_Credits->GetSpeed(), 2.5f);
    EXPECT_EQ(m_Credits->GetFadingLength(), 0.25f);
    EXPECT_TRUE(m_Credits->IsLooping());

    ai::CommandManager::Execute("WidgetButtonFlashi(global.button, 0.5, -1, 2, 0)");
    EXPECT_TRUE(m_Button->IsFlashing());
    ai::CommandManager::Execute("WidgetButtonStopFlash(global.button)");
    EXPECT_FALSE(m_Button->IsFlashing());
    m_Credits->Activate(); // joins the frame, stopped
    // Activation alone leaves the credits stopped, so a running state after this line can only
    // come from the command.
    ai::CommandManager::Execute("WidgetCreditsStart(global.credits)");
    EXPECT_TRUE(m_Credits->IsRunning());
    ai::CommandManager::Execute("WidgetCreditsStop(global.credits)");
    EXPECT_FALSE(m_Credits->IsRunning());
}

} // namespace
} // namespace ai_test
