/*
 * Checks a modal pop-up that puts the current top-level widgets aside, shows its own window by
 * fading, and gives the interface back once a button has been answered. Pop starts the fade in,
 * Tick moves time on, and a click through the window manager starts the fade out, at whose end the
 * button's number is signalled. The window and its buttons belong to the global context, and the
 * pop-up finds them by name when activated. Tests therefore read the pop-up, add the window as its
 * child, activate it and then pop it, in that order.
 */
#include "WidgetSceneFixture.h"

#include <string>
#include <vector>

namespace tavik_widget_test {
namespace {

using tavik::Popup;

// The record of a pop-up: the frame, then the names of its window and its
// three buttons.
std::string PopupRecord(const std::vector<std::string>& names)
{
    // A positional record. The inner Begin and End enclose the two zeros of the position; width
    // and height follow as ones, then the four names, with "NULL" filling the place of an unused
    // button.
    return tavik_test::Write(Format::Native, [&](oxa::Serializer& s) {
        s.Begin();
        tavik::WriteResourceFields(s, "question");
        s.Begin();
        float zero = 0.0f, one = 1.0f;
        s.Serialize(zero);
        s.Serialize(zero);
        s.End();
        s.Serialize(one);
        s.Serialize(one);
        for (const std::string& name : names)
            tavik::WriteScrambledBlock(s, name);
        // The child count ends the record. It is zero because the tests that need the window as a
        // child add it themselves.
        uint32_t children = 0;
        s.Serialize(children);
        s.End();
    });
}

class PopupTest : public WidgetSceneFixture {
protected:
    void SetUp() override
    {
        WidgetSceneFixture::SetUp();
        // A window with a "yes" and a "no" button, held by the global context.
        auto* window = new tavik::Widget2D();
        window->SetName("window");
        window->SetPosition(oxa::Vector2(0.3f, 0.3f));
        window->SetDimension(0.4f, 0.4f);
        ASSERT_TRUE(Global()->AddResource(window));
        m_Window = window;
        const char* names[] = {"yes", "no"};
        for (int i = 0; i < 2; ++i) {
            auto* button = new Button();
            button->SetName(names[i]);
            // The positions are relative to the window at 0.3, 0.3. For "no", i is 1: x is 0.3 +
            // 0.05 + 0.2 = 0.55 and y is 0.6, so it covers 0.55 to 0.65 by 0.6 to 0.65. The tests
            // click at 0.57, 0.62, which is inside it and clear of "yes", which ends at 0.45.
            button->SetPosition(oxa::Vector2(0.05f + 0.2f * static_cast<float>(i), 0.3f));
            button->SetDimension(0.1f, 0.05f);
            // Two separate relations: AddResource makes the button findable as
            // "global.window.yes", while AddChild puts it into the widget tree, where it is drawn
            // and hit with the window.
            ASSERT_TRUE(window->AddResource(button));
            window->AddChild(button);
            m_Buttons[i] = button;
        }
        // Stands for the interface that is up before the pop-up, and must be back in the top-level
        // list afterwards.
        m_Background = NewButton();
        Windows()->AddTopLevelWidget(m_Background);
    }

    // Reads the record through the resource loader and hands the pop-up to the caller, neither
    // activated nor given its window as a child.
    std::unique_ptr<Popup> ReadPopup(const std::vector<std::string>& names)
    {
        std::unique_ptr<tavik::Resource> read;
        tavik_test::Read(Format::Native, PopupRecord(names), [&](oxa::Serializer& s) {
            read.reset(tavik::ResourceLoader::Create(Popup::ResourceID(), s));
        });
        EXPECT_NE(read, nullptr);
        return std::unique_ptr<Popup>(static_cast<Popup*>(read.release()));
    }

    tavik::Widget2D* m_Window = nullptr;
    Button* m_Buttons[2] = {};
    Button* m_Background = nullptr;
};

// Collects the pop-up's signals. Numbers count the buttons from 1, so number 2 is m_Buttons[1].
struct Recorded {
    void OnActivate(tavik::Resource* button, uint32_t number) { activated.emplace_back(button, number); }
    void OnPressed(tavik::Resource*, uint32_t number) { pressed.push_back(number); }
    std::vector<std::pair<tavik::Resource*, uint32_t>> activated;
    std::vector<uint32_t> pressed;
};

TEST_F(PopupTest, APopUpFadesInTakesTheInterfaceAndReportsTheButtonAfterFadingOut)
{
    Recorded recorded;
    Popup::ActivateButtonSignal::Descriptor::FunctionMember<Recorded> activateSlot(&recorded, &Recorded::OnActivate);
    // This signal is static, shared by all pop-ups, and is emitted during Activate, so the slot
    // must be connected before that call.
    Popup::SignalActivatePopupButton.Connect(activateSlot);
    auto popup = ReadPopup({"global.window", "global.window.yes", "global.window.no", "NULL"});
    popup->AddChild(m_Window);
    Popup::ButtonPressedSignal::Descriptor::FunctionMember<Recorded> pressedSlot(&recorded, &Recorded::OnPressed);
    popup->SignalButtonPressed.Connect(pressedSlot);
    popup->Activate();
    // The unused third button is not announced.
    EXPECT_EQ(recorded.activated, (std::vector<std::pair<tavik::Resource*, uint32_t>>{{m_Buttons[0], 1},
                                                                                       {m_Buttons[1], 2}}));
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_FALSE(m_Buttons[1]->IsVisible());

    // The background button is hovered when the pop-up comes.
    tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.15f, 0.15f));
    Windows()->RefreshPositions();
    Windows()->DoFrame();
    ASSERT_TRUE(m_Background->IsCursorOver());
    popup->Pop();
    EXPECT_FALSE(m_Background->IsCursorOver());
    EXPECT_EQ(m_Background->GetState(), IButton::Normal);
    // The list holds the window itself, not the pop-up, and the background button is gone from it.
    EXPECT_EQ(Windows()->GetTopLevelWidgets(), (tavik::WindowManager::WidgetList{m_Window}));
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_FLOAT_EQ(m_Buttons[0]->GetBlendAlpha(), 0.0f);
    // The fade runs over 300 units of Tick: 150 gives an alpha of 150 / 300 = 0.5 and another 150
    // completes it.
    Tick(150);
    EXPECT_FLOAT_EQ(m_Buttons[0]->GetBlendAlpha(), 0.5f);
    Tick(150);
    EXPECT_EQ(m_Buttons[0]->GetBlendAlpha(), 1.0f);
    EXPECT_FALSE(popup->IsFading());

    // Only the window takes the cursor; a click on "no" fades out first.
    tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.57f, 0.62f));
    Windows()->RefreshPositions();
    Windows()->DoFrame();
    ASSERT_EQ(Windows()->GetHit(0), m_Buttons[1]);
    Windows()->ProcessMouseClick();
    EXPECT_TRUE(popup->IsFading());
    // The click just starts the fade out. Nothing may be reported yet, so that a listener does not
    // act while the window is still on screen.
    EXPECT_TRUE(recorded.pressed.empty());
    Tick(150);
    EXPECT_FLOAT_EQ(m_Buttons[0]->GetBlendAlpha(), 0.5f);
    Tick(150);
    EXPECT_EQ(recorded.pressed, (std::vector<uint32_t>{2}));
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(Windows()->GetTopLevelWidgets(), (tavik::WindowManager::WidgetList{m_Background}));
    // An empty backup shows that the interface was moved back and not just copied, so that the
    // next pop starts afresh.
    EXPECT_TRUE(Windows()->GetBackupWidgets().empty());

    std::vector<tavik::Resource*> deactivated;
    tavik_test::FunctionSlot<tavik::Resource*> deactivateSlot([&](tavik::Resource* b) { deactivated.push_back(b); });
    Popup::SignalDeactivatePopupButton.Connect(deactivateSlot);
    // The window is held by the global context too, so it is taken out of the pop-up before the
    // pop-up is destroyed.
    popup->RemoveChild(m_Window);
    popup->Deactivate();
    EXPECT_EQ(deactivated, (std::vector<tavik::Resource*>{m_Buttons[0], m_Buttons[1]}));
}

// A pop-up asked for again while it is up (two slots of one click both
// pop it, or a pop while its answer fades it out) stays the one question:
// the interface put aside at the first pop comes back whole at the answer.
TEST_F(PopupTest, APopUpPoppedAgainWhileUpGivesTheWholeInterfaceBackAtTheAnswer)
{
    Recorded recorded;
    auto popup = ReadPopup({"global.window", "global.window.yes", "global.window.no", "NULL"});
    popup->AddChild(m_Window);
    Popup::ButtonPressedSignal::Descriptor::FunctionMember<Recorded> pressedSlot(&recorded, &Recorded::OnPressed);
    popup->SignalButtonPressed.Connect(pressedSlot);
    popup->Activate();
    // Positions are refreshed and a frame is run before the click, because the hit list it uses
    // has to reflect the new cursor place.
    const auto clickNo = [&] {
        tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.57f, 0.62f));
        Windows()->RefreshPositions();
        Windows()->DoFrame();
        Windows()->ProcessMouseClick();
    };
    // Popped again at once, halfway through the fade in, and once the
    // answer's fade out has begun.
    for (const uint32_t when : {0u, 150u, 450u}) {
        SCOPED_TRACE(when);
        // Cleared each round, so the single 2 expected at the end proves one answer per round, not
        // one per Pop.
        recorded.pressed.clear();
        popup->Pop();
        // In this round 300 ends the fade in, the click starts the fade out, and 150 brings it
        // halfway, 450 in all.
        if (when == 450) {
            Tick(300);
            clickNo();
            Tick(150);
        } else {
            Tick(when);
        }
        popup->Pop();
        // Were the second Pop to put the interface aside again, it would store m_Window in place
        // of m_Background, and the list after the answer would be wrong.
        EXPECT_EQ(Windows()->GetTopLevelWidgets(), (tavik::WindowManager::WidgetList{m_Window}));
        // In the round with 450 the answer has already been given and must survive the second Pop,
        // so there is no second click. The other rounds first let the fade in finish.
        if (when != 450) {
            Tick(300);
            clickNo();
        }
        // Enough for a whole fade out, and so also for the half that remains in the last round.
        Tick(300);
        EXPECT_EQ(recorded.pressed, (std::vector<uint32_t>{2}));
        EXPECT_FALSE(popup->IsVisible());
        EXPECT_EQ(Windows()->GetTopLevelWidgets(), (tavik::WindowManager::WidgetList{m_Background}));
        EXPECT_TRUE(Windows()->GetBackupWidgets().empty());
    }
    popup->RemoveChild(m_Window);
    popup->Deactivate();
}

TEST_F(PopupTest, APopUpWithoutItsWindowOrFirstButtonNeverTakesTheInterface)
{
    // One name is wrong in each case: first the window, then the first button of an existing
    // window. Either is enough to make Pop do nothing, since an interface put aside with no button
    // to answer could not be brought back.
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"global.nowhere", "global.window.yes", "NULL", "NULL"},
          std::vector<std::string>{"global.window", "global.window.maybe", "NULL", "NULL"}}) {
        auto popup = ReadPopup(names);
        popup->Activate();
        popup->Pop();
        EXPECT_EQ(Windows()->GetTopLevelWidgets(), (tavik::WindowManager::WidgetList{m_Background}));
        EXPECT_TRUE(Windows()->GetBackupWidgets().empty());
        EXPECT_FALSE(popup->IsFading());
    }
    // The warnings carry the full name that was not found.
    EXPECT_TRUE(m_Warnings.Contains("global.nowhere"));
    EXPECT_TRUE(m_Warnings.Contains("global.window.maybe"));
}

// The text form of a pop-up. The first button is given "no" on purpose, so that a mix-up between
// the order in the window and the order in the pop-up would show.
TEST_F(PopupTest, OnlyNULLMeansNoButtonAndFilesNameTheWidgets)
{
    oxa::test::TempFolder folder("popup-files");
    std::unique_ptr<tavik::Resource> menu = tavik_test::LoadWidgetFile(
        folder, "{question:popup position(vector2, 0, 0) width(f32, 1) height(f32, 1)\n"
                "  window(string, global.window) first(string, global.window.no)\n"
                "  second(string, null) third(string, NULL)\n"
                "  {note:widget2d}\n}\n");
    ASSERT_NE(menu, nullptr);
    auto* popup = static_cast<Popup*>(menu->FindResource("question"));
    ASSERT_NE(popup, nullptr);
    // A nested widget is found by its path below the pop-up.
    EXPECT_NE(menu->FindResource("question.note"), nullptr);
    Recorded recorded;
    Popup::ActivateButtonSignal::Descriptor::FunctionMember<Recorded> activateSlot(&recorded, &Recorded::OnActivate);
    Popup::SignalActivatePopupButton.Connect(activateSlot);
    popup->Activate();
    EXPECT_EQ(popup->GetWindow(), m_Window);
    // GetButton counts from 1 while m_Buttons counts from 0: the pop-up's first button here is
    // "no", which the fixture keeps at index 1.
    EXPECT_EQ(popup->GetButton(1), m_Buttons[1]);
    EXPECT_EQ(popup->GetButton(2), nullptr);
    // Neither spelling of null leads to an announced button.
    EXPECT_EQ(recorded.activated.size(), 1u);
}

} // namespace
} // namespace tavik_widget_test
