/*
 * Drives panel widgets and panel buttons, which take their cursor input from a panel in the 3D
 * scene, through the picking manager's frames and clicks. Each widget is built from a serialised
 * record that Record writes and Make reads back, or from a text file in the last test. It looks up
 * its panel and state textures by name in the global context, so SetUp has to fill that context
 * first. Frames and clicks then reach the widget's signals, whose slots append words to m_Events,
 * and Take hands these over and empties the log between steps.
 */
#include <ozm_tavik_test/PickingFixture.h>

#include "TavikTestUtil.h"
#include "ui/WidgetFixture.h"
#include "../resource/SerializedFields.h"

#include <ozm_tavik/Context.h>
#include <ozm_tavik/PanelButton.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/PanelWidget.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/WindowManager.h>

#include <orvo/Texture.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tavik_picking_test {
namespace {

using tavik::IButton;
using tavik::PanelButton;
using tavik::PanelResource;
using tavik::PanelWidget;
using tavik_test::Format;

// A panel "door" of the global context across the picking ray, and four
// state textures beside it, so that panel widgets find them by name.
class PanelWidgetTest : public PickingFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes up first here and goes down last in TearDown. The window manager
        // singleton is dropped so that a test does not begin with top-level widgets left in it by
        // an earlier one.
        PickingFixture::SetUp();
        tavik::WindowManager::DestroySingletonInstance();
        tavik::ResourceManager::GetSingletonInstance()->LoadStartUpContexts();
        tavik::Context* global = tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext();
        ASSERT_NE(global, nullptr);
        auto* panel = new PanelResource();
        panel->SetName("door");
        tavik_test::Description text("{panel distance(f32, " + std::to_string(kDistance) +
                                     ") width(f32, 2) height(f32, 2) nx(u32, 1) ny(u32, 1) spherised(bool, false)}");
        panel->LoadParameters(text.File(), nullptr);
        panel->SetOrientation(0.0f, 0.0f);
        panel->Visible(true);
        // Visits the node after orientation and visibility have been set, so that whatever the
        // refresh computes rests on their final values.
        nevra::NodeVisitorRefresh refresh;
        panel->GetNode()->Accept(&refresh);
        ASSERT_TRUE(global->AddResource(panel));
        // As the panel's activation in its context does.
        Manager().Register(panel);
        // A borrowed pointer: the context holds the panel from AddResource on, until TearDown
        // destroys the resource manager.
        m_Panel = panel;
        // The order of these names must follow the values of IButton::State, because the tests
        // index m_States by state: m_States[IButton::Over] has to be the texture "over". Swapping
        // two names breaks the state checks without any load error.
        for (const char* name : {"normal", "disabled", "over", "selected"}) {
            // Opaque: the precise test the panel widget asks for reads the
            // alpha of the texel under the cursor.
            oxa::RefPtr<orvo::Texture> texture(
                orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
            // The texel memory is fetched and written strictly between ModifyBegin and ModifyEnd.
            texture->ModifyBegin(false);
            uint8_t* address = nullptr;
            uint32_t pitch = 0;
            uint32_t slice = 0;
            texture->GetImageLODAddress(0, address, pitch, slice);
            // Four texels of four bytes make the 16 bytes filled per row, while the step from row
            // to row is the pitch, which may be larger than 16. With a null address the loop body
            // does not run.
            for (uint32_t row = 0; row < 4 && address; ++row)
                std::memset(address + row * pitch, 0xFF, 16);
            texture->ModifyEnd();
            m_States.push_back(tavik::TextureResource::CreateResource(name, texture.Get()));
            ASSERT_TRUE(global->AddResource(m_States.back()));
        }
    }
    void TearDown() override
    {
        // The widgets go first, while the panel they refer to still exists. The panel is then
        // unregistered from the picking manager before the resource manager that holds it is
        // destroyed; in the other order the manager would be handed a dangling pointer.
        m_Widgets.clear();
        Manager().Unregister(m_Panel);
        tavik::ResourceManager::DestroySingletonInstance();
        tavik::WindowManager::DestroySingletonInstance();
        PickingFixture::TearDown();
    }

    // Sends the record through the resource loader under T's resource ID, as a stored file would
    // be, and checks the type of what comes out before the cast to T. The widget is owned by
    // m_Widgets, so the returned pointer stays good until TearDown clears that list. The widget is
    // not activated here; each test does so itself.
    template <class T>
    T* Make(const std::string& record)
    {
        std::unique_ptr<tavik::Resource> read;
        tavik_test::Read(Format::Native, record,
                         [&](oxa::Serializer& s) { read.reset(tavik::ResourceLoader::Create(T::ResourceID(), s)); });
        EXPECT_NE(read, nullptr);
        EXPECT_TRUE(read && read->IsInstanceOf(T::GetStaticType()));
        m_Widgets.emplace_back(static_cast<tavik::Widget*>(read.release()));
        return static_cast<T*>(m_Widgets.back().get());
    }

    // The record of a panel widget, with the panel button's state names
    // when given.
    static std::string Record(const std::string& panel, const std::vector<std::string>& states = {})
    {
        // The record is positional: resource fields, panel name, then the state names, all between
        // Begin and End. Without states it is the record of a plain panel widget; a panel button
        // needs its four names in the order that AllStates gives.
        return tavik_test::Write(Format::Native, [&](oxa::Serializer& s) {
            s.Begin();
            tavik::WriteResourceFields(s, "widget");
            tavik::WriteScrambledBlock(s, panel);
            for (const std::string& state : states)
                tavik::WriteScrambledBlock(s, state);
            s.End();
        });
    }
    static std::vector<std::string> AllStates()
    {
        // The same order as m_States, with the prefix under which the global context's resources
        // are found.
        return {"global.normal", "global.disabled", "global.over", "global.selected"};
    }

    // Records the widget's enter, leave, click and (for a button) press
    // signals.
    void Listen(tavik::Widget& widget, IButton* button = nullptr)
    {
        // The slots are members shared by whatever is connected, and the log does not tell senders
        // apart, so a test listens to one widget at a time.
        widget.SignalEnter.Connect(m_Enter);
        widget.SignalLeave.Connect(m_Leave);
        widget.SignalClick.Connect(m_Click);
        if (button)
            button->SignalPress.Connect(m_Press);
    }
    // Exchanges the log for an empty one, so each check sees just the events since the previous
    // Take and an unexpected extra event cannot hide in a later step.
    std::vector<std::string> Take() { return std::exchange(m_Events, {}); }

    tavik_test::WarningRecorder m_Warnings;
    PanelResource* m_Panel = nullptr;
    std::vector<tavik::TextureResource*> m_States; // held by the global context
    // Emptied by hand in TearDown: members are destroyed in reverse order, so left to the
    // destructor the widgets would outlive the slots declared below that are connected to them.
    std::vector<std::unique_ptr<tavik::Widget>> m_Widgets;
    std::vector<std::string> m_Events;
    CursorSlot m_Enter{[this](tavik::Resource*) { m_Events.emplace_back("enter"); }};
    CursorSlot m_Leave{[this](tavik::Resource*) { m_Events.emplace_back("leave"); }};
    // Marks the click as handled, which the press slot below leaves alone. A click can thus be
    // reported as taken even when no press follows.
    ClickSlot m_Click{[this](tavik::Resource*, bool& handled, bool&) {
        m_Events.emplace_back("click");
        handled = true;
    }};
    ClickSlot m_Press{[this](tavik::Resource*, bool&, bool&) { m_Events.emplace_back("press"); }};
};

// Shows the two input paths apart: the same widget is offered to the window manager, where nothing
// happens, and then to the picking manager, where enter, click and leave arrive.
TEST_F(PanelWidgetTest, ThePanelsCursorEventsBecomeWidgetEventsAndNeverReachTheWindowManager)
{
    auto* widget = Make<PanelWidget>(Record("global.door"));
    EXPECT_EQ(widget->GetPanelName(), "global.door");
    // Activation is what resolves the name to the panel, switches on its collision events and asks
    // for texel precision; the name itself is already there after reading.
    widget->Activate();
    EXPECT_EQ(widget->GetPanel(), m_Panel);
    EXPECT_TRUE(m_Panel->AreCollisionEventsEnabled());
    EXPECT_EQ(m_Panel->GetCollisionPrecision(), tavik::GeometryResource::COLLISION_PRECISION_TEXEL);
    Listen(*widget);

    // Also a top-level widget: the window manager's hit list never holds it.
    tavik::WindowManager* windows = tavik::WindowManager::GetSingletonInstance();
    windows->AddTopLevelWidget(widget);
    windows->RefreshPositions();
    windows->DoFrame();
    EXPECT_FALSE(windows->ProcessMouseClick());
    EXPECT_TRUE(Take().empty());

    // The cursor has not been moved yet, so this first frame relies on the fixture's starting
    // position being over the panel.
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter"}));
    EXPECT_TRUE(Manager().ProcessMouseClick());
    EXPECT_EQ(Take(), (std::vector<std::string>{"click"}));
    // A point beside the panel. Moving the cursor reports nothing by itself; the next Frame finds
    // the change and sends the leave.
    Cursor(oxa::Vector2(0.05f, 0.2f));
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"leave"}));
    // TearDown frees the widget before it destroys the window manager, so the widget has to leave
    // the top-level list here.
    windows->RemoveTopLevelWidget(widget);

    // Visibility and enabling are the panel's.
    widget->Visible(false);
    EXPECT_FALSE(m_Panel->IsVisible());
    EXPECT_FALSE(widget->IsVisible());
    widget->Visible(true);
    EXPECT_TRUE(widget->IsVisible());
    // Disabling the widget is seen on the panel as its collision events being switched off, which
    // cuts the source of the widget's cursor events.
    widget->Enable(false);
    EXPECT_FALSE(m_Panel->AreCollisionEventsEnabled());
}

TEST_F(PanelWidgetTest, WithoutItsPanelAWidgetIsInvisibleAndDoesNothing)
{
    // The second name does exist but belongs to a texture, so a lookup that succeeds with the
    // wrong type must count as no panel too.
    for (const char* name : {"global.nothing", "global.normal", ""}) {
        SCOPED_TRACE(name);
        // A recorder of its own for each name, so the count starts at zero. Five calls below touch
        // the panel, yet one warning is expected, which means that the failed lookup is
        // remembered.
        tavik_test::WarningRecorder warnings;
        auto* widget = Make<PanelWidget>(Record(name));
        widget->Activate();
        widget->Visible(true);
        widget->Enable(true);
        EXPECT_EQ(widget->GetPanel(), nullptr);
        EXPECT_FALSE(widget->IsVisible());
        // Reported once, however often the panel is asked for.
        EXPECT_EQ(warnings.Count(), 1u);
    }
    // A panel button without its panel keeps its state and shows nothing.
    auto* button = Make<PanelButton>(Record("global.nothing", AllStates()));
    button->Activate();
    button->SetState(IButton::Selected);
    EXPECT_EQ(button->GetState(), IButton::Selected);
    // The state is kept in the button alone; the real panel "door", which this button does not
    // name, must not have been given a texture.
    EXPECT_EQ(m_Panel->GetCurrentState(), nullptr);
}

// Walks one button through a table of actions. The steps depend on each other: each starts from
// the state and cursor position left by the one before, so they cannot be reordered or run singly.
TEST_F(PanelWidgetTest, APanelButtonShowsItsStatesAndPressesOnlyWhileEnabled)
{
    auto* button = Make<PanelButton>(Record("global.door", AllStates()));
    EXPECT_EQ(button->GetStateName(IButton::Over), "global.over");
    button->Activate();
    Listen(*button, button);
    // Activation alone already puts the normal texture on the panel, before any cursor event.
    EXPECT_EQ(m_Panel->GetCurrentState(), m_States[IButton::Normal]);

    struct Step {
        const char* action;
        IButton::State state;
        std::vector<std::string> events;
    };
    // While disabled, enter, click and leave are still reported but change no state, and the click
    // brings no press. Enabling gives Normal because the cursor has left by then. Selected
    // outlasts an enter, and a click on it still presses.
    const Step steps[] = {
        {"enter", IButton::Over, {"enter"}},
        {"click", IButton::Over, {"click", "press"}},
        {"leave", IButton::Normal, {"leave"}},
        {"disable", IButton::Disabled, {}},
        {"enter", IButton::Disabled, {"enter"}},
        {"click", IButton::Disabled, {"click"}},
        {"leave", IButton::Disabled, {"leave"}},
        {"enable", IButton::Normal, {}},
        {"select", IButton::Selected, {}},
        {"enter", IButton::Selected, {"enter"}},
        {"click", IButton::Selected, {"click", "press"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        const std::string action = step.action;
        if (action == "enter" || action == "leave") {
            // The first point lies on the panel and the second beside it; the frame that follows
            // turns the move into an enter or leave.
            Cursor(action == "enter" ? oxa::Vector2(0.5f, 0.55f) : oxa::Vector2(0.05f, 0.2f));
            Frame();
        } else if (action == "click") {
            EXPECT_TRUE(Manager().ProcessMouseClick());
        } else if (action == "disable" || action == "enable") {
            button->Enable(action == "enable");
        } else {
            // Reached by "select"; a new action word in the table would also land here unless it
            // gets its own branch.
            button->SetState(IButton::Selected);
        }
        EXPECT_EQ(button->GetState(), step.state);
        // State and texture are compared separately, since the button could hold the right state
        // while the panel still shows the previous texture.
        EXPECT_EQ(m_Panel->GetCurrentState(), m_States[step.state]);
        EXPECT_EQ(Take(), step.events);
    }
}

// Covers the text form of both types, where fields are named instead of positional, and a widget
// nested in the button.
TEST_F(PanelWidgetTest, BothReadTheirNamesFromText)
{
    oxa::test::TempFolder folder("panel-widgets");
    std::unique_ptr<tavik::Resource> file(tavik_test::LoadWidgetFile(
        folder, "{look:panel_widget panel(string, global.door)}\n"
                "{press:panel_button panel(string, global.door) normal(string, global.normal)\n"
                "  disabled(string, null) over(string, global.over) selected(string, global.selected)\n"
                "  {inner:widget2d position(vector2, 0, 0) width(f32, 1) height(f32, 1)}\n}\n"));
    ASSERT_NE(file, nullptr);
    auto* look = static_cast<PanelWidget*>(file->FindResource("look"));
    auto* press = static_cast<PanelButton*>(file->FindResource("press"));
    ASSERT_TRUE(look && look->IsInstanceOf(PanelWidget::GetStaticType()));
    ASSERT_TRUE(press && press->IsInstanceOf(PanelButton::GetStaticType()));
    EXPECT_EQ(look->GetPanelName(), "global.door");
    // Asked before activation, the widget finds its panel by name.
    EXPECT_TRUE(look->IsVisible());
    // The word null is kept as the name as it stands; reading does not turn it into an empty name.
    EXPECT_EQ(press->GetStateName(IButton::Disabled), "null");
    EXPECT_EQ(press->GetStateName(IButton::Selected), "global.selected");
    // The nested block becomes a child widget of the button, not one more state.
    ASSERT_EQ(press->GetChildren().size(), 1u);
    EXPECT_STREQ(press->GetChildren()[0]->GetName(), "inner");
}

} // namespace
} // namespace tavik_picking_test
