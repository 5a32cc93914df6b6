/*
 * Checks the menu handlers for checkboxes, hover zones, sliders and fades by emitting widget
 * signals and reading back panel states, alpha, text and recorded sounds. Own builds each handler
 * from init text, so the widgets named there have to be added first. The checkbox and zone tests
 * share one panel, "global.box", and the slider tests extend the same fixture. Sounds are looked
 * at in two ways: NewSounds counts those since the last look, while Played keeps a running total
 * for one sound.
 */
#include "world/Listener.h"
#include "world/MenuWorld.h"

#include <ozm_ai_global/CheckboxHandler.h>
#include <ozm_ai_global/MenuElementZone.h>
#include <ozm_ai_global/SliderHandler.h>
#include <ozm_ai_global/WidgetTransitionFade.h>

#include <ozm_ai_tavik/GeometryUserData.h>

#include <ozm_aisdk/UserData.h>

#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/Slider.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/Widget2D.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::ResPtr;

class MenuHandlersTest : public MenuWorld {
protected:
    void SetUp() override
    {
        MenuWorld::SetUp();
        Sounds({"SFX_GL_Menu_Box_Check", "SFX_GL_Menu_Box_UnCheck", "SFX_GL_Menu_Selection_MouseOver", "tic"});
        // Drops whatever the setup recorded, so the first NewSounds of a test starts from nothing.
        snd_test::RecordingEngine::Get().Take();
    }
    // The sounds started since the last look.
    static size_t NewSounds()
    {
        snd_test::RecordingEngine& engine = snd_test::RecordingEngine::Get();
        const size_t count = engine.CallsStartingWith("SND_fn_lSendSoundRequest").size();
        // Taking the calls makes the next look start afresh. Played is not affected: tests still
        // expect its total after a call to NewSounds.
        engine.Take();
        return count;
    }
    // The player's click on the box: (handled, stop).
    std::pair<bool, bool> ClickBox()
    {
        bool handled = false;
        bool stop = false;
        // Both flags are written by the listeners. The checkbox answers (true, false): it handles
        // the click but does not stop the signal.
        m_Panel->GetSignalClick().EmitUntilStopped(m_Panel, handled, stop);
        return {handled, stop};
    }
};

TEST_F(MenuHandlersTest, TheMenusFirstCheckIsSilentWhetherOrNotItChangesTheBox)
{
    struct Case {
        bool first;
        float alphaAfterFirst;
    };
    // Ticked after construction: the same value changes nothing, the other
    // clears the mark; neither sounds, and the next change does.
    for (const Case c : {Case{true, 0.5f}, Case{false, 0.0f}}) {
        auto& box = Own<ai::CheckboxHandler>("m_handler.m_panel(string, global.box)\n"
                                             "m_handler.m_panelCheckedState(string, global.box.states.on)\n");
        EXPECT_EQ("on", PanelState());
        EXPECT_TRUE(box.IsChecked());
        // A marker that is neither the cleared 0 nor the ticked 1. If it is still 0.5 after the
        // first Check, the handler left the mark alone.
        m_Panel->m_Alpha = 0.5f;
        box.Check(c.first);
        EXPECT_EQ(0u, NewSounds()) << c.first;
        EXPECT_FLOAT_EQ(c.alphaAfterFirst, m_Panel->m_Alpha);
        // This is a real change in both rows: the first goes from ticked to clear with alpha 0,
        // the second from clear to ticked with alpha 1.
        box.Check(!c.first);
        EXPECT_EQ(1u, NewSounds()) << c.first;
        EXPECT_EQ(!c.first, box.IsChecked());
        EXPECT_EQ(1u, Played(c.first ? "SFX_GL_Menu_Box_UnCheck" : "SFX_GL_Menu_Box_Check"));
        EXPECT_FLOAT_EQ(c.first ? 0.0f : 1.0f, m_Panel->m_Alpha);
        box.Check(!c.first);
        EXPECT_EQ(0u, NewSounds()) << "no change, no sound";
    }
}

TEST_F(MenuHandlersTest, APlayersClickTogglesTheBoxWithOneSoundAndTellsTheMenu)
{
    auto& box = Own<ai::CheckboxHandler>("m_handler.m_panel(string, global.box)\n"
                                         "m_handler.m_panelCheckedState(string, global.box.states.on)\n");
    ResPtr panel("global.box");
    // The cursor state is read from the panel's user data, so the data must exist once the handler
    // is built.
    auto* data = static_cast<ai::GeometryUserData*>(ai::UserDataHolderGetUserData(panel));
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(7u, data->GetContextualCursorState());
    std::vector<std::pair<ai::CheckboxHandler*, bool>> told;
    FunctionListener<ai::CheckboxHandler*, bool> menu(
        [&](ai::CheckboxHandler* sender, bool checked) { told.emplace_back(sender, checked); });
    // Connected before Check(true), so a message sent by that call would show up in `told` as
    // well. Only the two clicks are expected there.
    box.m_signalCheckChanged.Connect(menu);
    // The menu shows the stored option first.
    box.Check(true);

    EXPECT_EQ(std::make_pair(true, false), ClickBox());
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(1u, NewSounds()) << "the player's first click sounds";
    EXPECT_EQ(1u, Played("SFX_GL_Menu_Box_UnCheck"));
    ClickBox();
    EXPECT_TRUE(box.IsChecked());
    EXPECT_EQ(1u, NewSounds());
    EXPECT_EQ(1u, Played("SFX_GL_Menu_Box_Check"));
    // The menu gets the handler itself as sender and the new value, not the old one: cleared
    // first, then ticked again.
    const std::vector<std::pair<ai::CheckboxHandler*, bool>> expected = {{&box, false}, {&box, true}};
    EXPECT_EQ(expected, told);

    box.Enable(false);
    EXPECT_FALSE(box.IsEnabled());
    box.Enable(true);
    EXPECT_TRUE(box.IsEnabled());
}

// The zone has to work with a plain 2D widget and with a geometry, which expose their cursor
// signals differently. The table keeps pointers to the signals so that one loop can drive both.
TEST_F(MenuHandlersTest, AZoneSelectsItsPanelUnderTheCursorUnlessDisabled)
{
    auto* widget = Add(new tavik::Widget2D(), "zone_widget");
    BlendGeometry* geometry = Square("zone_geometry");
    struct Case {
        const char* zone;
        tavik::Widget::CursorSignal* enter;
        tavik::Widget::CursorSignal* leave;
        // Appended to the init text, so a row can choose its own sound: the second names
        // shared.sound.tic and expects "tic".
        const char* soundKey; // the mouse-over sound's entry
        const char* sound;
    };
    const Case cases[] = {
        {"global.zone_widget", &widget->SignalEnter, &widget->SignalLeave, "", "SFX_GL_Menu_Selection_MouseOver"},
        {"global.zone_geometry", &geometry->GetSignalCursorEnter(), &geometry->GetSignalCursorLeave(),
         "m_handler.m_soundMouseOver(string, shared.sound.tic)\n", "tic"},
    };
    for (const Case& c : cases) {
        auto& zone = Own<ai::MenuElementZone>(
            std::string("m_handler.m_zone(string, ") + c.zone + ")\nm_handler.m_panel(string, global.box)\n"
            "m_handler.m_panelNormalState(string, global.box.states.normal)\n"
            "m_handler.m_panelSelectedState(string, global.box.states.selected)\n"
            "m_handler.m_panelDisableState(string, global.box.states.off)\n" + c.soundKey);
        EXPECT_EQ(c.zone, std::string(zone.GetZoneWidget().GetName()));
        // Both rows use the same panel, and the first leaves it at "off". Building the second zone
        // must therefore put it back to "normal".
        EXPECT_EQ("normal", PanelState());
        // The sender is null, so the zone may not depend on it to find its panel.
        c.enter->Emit(nullptr);
        EXPECT_EQ("selected", PanelState()) << c.zone;
        EXPECT_EQ(1u, Played(c.sound)) << c.zone;
        EXPECT_EQ(1u, NewSounds());
        c.leave->Emit(nullptr);
        EXPECT_EQ("normal", PanelState());

        zone.Enable(false);
        EXPECT_EQ("off", PanelState());
        c.enter->Emit(nullptr);
        c.leave->Emit(nullptr);
        EXPECT_EQ("off", PanelState()) << "a disabled zone ignores the cursor";
        EXPECT_EQ(0u, NewSounds());
        zone.Enable(true);
        // Enabling returns to "normal" and not to "selected", since the cursor has left in the
        // meantime.
        EXPECT_EQ("normal", PanelState());
        // Each zone of the table goes with its own owner.
        zone.Enable(false);
    }
}

TEST_F(MenuHandlersTest, AZoneWithoutADisabledStateKeepsItsPanelWhenDisabled)
{
    // Zone and panel are the same widget here. NULL as the disabled state means the panel is left
    // as it is, and NULL as the sound means silence.
    auto& zone = Own<ai::MenuElementZone>("m_handler.m_zone(string, global.box)\nm_handler.m_panel(string, global.box)\n"
                                          "m_handler.m_panelNormalState(string, global.box.states.normal)\n"
                                          "m_handler.m_panelSelectedState(string, global.box.states.selected)\n"
                                          "m_handler.m_panelDisableState(string, NULL)\n"
                                          "m_handler.m_soundMouseOver(string, NULL)\n");
    m_Panel->GetSignalCursorEnter().Emit(m_Panel);
    EXPECT_EQ("selected", PanelState());
    EXPECT_EQ(0u, NewSounds()) << "no mouse-over sound";
    zone.Enable(false);
    // Disabling neither switches to another state nor falls back to "normal", so the selection
    // made above remains.
    EXPECT_EQ("selected", PanelState());
}

class SliderHandlerTest : public MenuHandlersTest {
protected:
    void SetUp() override
    {
        MenuHandlersTest::SetUp();
        // A slider without rail or knob: its signals are the test's to emit.
        m_Slider = Add(new tavik::Slider(), "volume");
        m_Text = Add(new tavik::TextWidget(), "percent");
    }
    // Call this after SetUp, since the init text refers to the slider and text widgets by name.
    ai::SliderHandler& OwnSlider()
    {
        return Own<ai::SliderHandler>("m_handler.m_sliderWidget(string, global.volume)\n"
                                      "m_handler.m_textWidget(string, global.percent)\n"
                                      "m_handler.m_grabType(u32, 6)\n"
                                      "m_handler.m_tickSound(string, shared.sound.tic)\n");
    }
    void Move(float position) { m_Slider->SignalPositionChange.Emit(m_Slider, position); }
    // Copies the widget's 16-bit units one by one up to the terminator, so they compare with u""
    // literals. A null text reads as empty.
    std::u16string Text() const
    {
        const uint16_t* text = m_Text->GetText();
        std::u16string out;
        for (; text && *text; ++text)
            out.push_back(static_cast<char16_t>(*text));
        return out;
    }

    tavik::Slider* m_Slider = nullptr;
    tavik::TextWidget* m_Text = nullptr;
};

TEST_F(SliderHandlerTest, ThePercentTruncatesSaturatesAndReadsNaNAsZero)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // The position is multiplied by 100 and cut toward zero: 0.456 gives 45 and -0.456 gives -45,
    // where rounding down would give -46. For 0.29f the product rounds to exactly 29 in single
    // precision, but in double it stays just below and would be cut to 28. 3.0e7 would give
    // 3000000000, which is above the 32-bit maximum, so it is held at 2147483647.
    const std::pair<float, std::u16string> cases[] = {
        {0.456f, u"45"},
        {0.29f, u"29"},
        {0.0f, u"0"},
        {1.0f, u"100"},
        {-0.456f, u"-45"},
        {0.009f, u"0"},
        {std::nanf(""), u"0"},
        {3.0e7f, u"2147483647"},
        {infinity, u"2147483647"},
        {-infinity, u"-2147483648"},
        {-1.0e30f, u"-2147483648"},
    };
    for (const auto& [position, expected] : cases) {
        // The buffer must hold the longest result, "-2147483648", which takes 11 characters and a
        // terminator.
        char16_t text[ai::SliderHandler::kTextSize];
        ai::SliderHandler::FormatPercent(position, text);
        EXPECT_EQ(expected, std::u16string(text)) << position;
    }
    ai::SliderHandler& slider = OwnSlider();
    Move(0.456f);
    EXPECT_EQ(u"45", Text());
    // From here on the slider may still move, but its text stays at the last value written, 45.
    slider.UpdateText(false);
    Move(0.9f);
    EXPECT_EQ(u"45", Text()) << "text updates switched off";
    EXPECT_EQ("global.volume", std::string(slider.GetSliderWidget().GetName()));
    EXPECT_EQ("global.percent", std::string(slider.GetTextWidget().GetName()));
}

TEST_F(SliderHandlerTest, TicksSoundPastTheIntervalOverEachOtherAfterASilentFirst)
{
    OwnSlider();
    struct Step {
        float position;
        uint32_t ticks; // tick sounds started so far
    };
    // The interval is the default 0.1, measured from the last tick.
    const Step steps[] = {{0.05f, 0}, {0.2f, 0}, {0.25f, 0}, {0.35f, 1}, {0.3f, 1}, {0.1f, 2}, {0.7f, 3}};
    for (const Step& step : steps) {
        Move(step.position);
        EXPECT_EQ(step.ticks, Played("tic")) << step.position;
    }
    // A release without a knob changes nothing.
    m_Slider->SignalReleased.Emit(m_Slider, 0.7f);
}

TEST_F(MenuHandlersTest, AGroupFadesItsTwoDimensionalChildrenByTheInterpolatorsValue)
{
    auto* top = Add(new tavik::Widget2D(), "menu");
    for (const char* name : {"a", "b"}) {
        auto* child = new tavik::Widget2D();
        child->SetName(name);
        top->AddResource(child);
    }
    auto* title = new tavik::TextWidget();
    title->SetName("title");
    top->AddResource(title);
    // The texture is a child but not a widget, so it must be left out: four children, three of
    // them listed.
    top->AddResource(tavik::TextureResource::CreateResource("picture", nullptr));
    auto* ramp = Add(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 1000), "fade");

    auto& fade = Own<ai::WidgetTransitionFade>("m_handler.m_interpolator(string, global.fade)\n"
                                               "m_handler.m_topWidget(string, global.menu)\n");
    fade.OnActivate();
    EXPECT_EQ(3u, fade.GetWidgets().size()) << "a second activation lists the children once";
    const char* widgets[] = {"global.menu.a", "global.menu.b", "global.menu.title"};

    // Alpha is one minus the interpolator's value, so 0.25 gives 0.75.
    ozm_base::Any quarter(0.25f);
    ramp->ForceValue(quarter);
    for (const char* name : widgets)
        EXPECT_FLOAT_EQ(0.75f, ai::WidgetGetAlpha(ResPtr(name))) << name;
    // An integer 1 must be ignored rather than converted; taken as 1.0 it would bring every alpha
    // down to 0.
    ozm_base::Any notFloat(uint32_t(1));
    ramp->ForceValue(notFloat);
    for (const char* name : widgets)
        EXPECT_FLOAT_EQ(0.75f, ai::WidgetGetAlpha(ResPtr(name))) << "not a float: " << name;
}

} // namespace
} // namespace ai_logic_test
