/*
 * Tests popups, list boxes and typed text against widgets described in one small widget file. Each
 * test connects a slot that collects what a signal carries, acts through a Bench helper, and then
 * compares the collected values with the widget's own state. The popup answers late, so its test
 * has to run frames until the signal arrives.
 */
#include <ozm_ai_testbench/Bench.h>

#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/ListBox.h>
#include <ozm_tavik/Popup.h>

#include <ozm_tavik_test/FunctionSlot.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

// A popup whose buttons 1 and 2 are widgets of the same file, and a list
// box of three rows.
const char* const kMenu =
    "{yes:widget2d position(vector2, 0.1, 0.1) width(f32, 0.1) height(f32, 0.1)}\n"
    "{no:widget2d position(vector2, 0.3, 0.1) width(f32, 0.1) height(f32, 0.1)}\n"
    "{ask:popup position(vector2, 0, 0) width(f32, 1) height(f32, 1) spare(string, none)\n"
    "  window(string, global.menu.ask) first(string, global.menu.yes) second(string, global.menu.no)\n"
    "  third(string, NULL)}\n"
    "{list:listbox position(vector2, 0.1, 0.4) width(f32, 0.5) height(f32, 0.3) spare(string, none)\n"
    "  font(string, none) size(f32, 0.05) colour(vector3, 1, 1, 1) row(f32, 0.1)\n"
    "  up(string, NULL) down(string, NULL) rail(string, NULL) scroll(string, NULL) thumb(string, NULL)\n"
    "  delete(string, NULL)}\n";

class WidgetTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        // The row has to be called "menu": the popup's entries inside kMenu name their widgets by
        // full path, as in global.menu.yes.
        Describe(ContextTable("global").Add("menu", "widgets", {{"file", kMenu}}));
    }
};

TEST_F(WidgetTest, APopupButtonReportsItsNumberOnceThePopupHasFaded)
{
    std::vector<uint32_t> pressed;
    tavik_test::FunctionSlot<tavik::Resource*, uint32_t> onPress(
        [&](tavik::Resource*, uint32_t button) { pressed.push_back(button); });
    auto* popup = ai::ResPtr("global.menu.ask").Cast<tavik::Popup>();
    popup->SignalButtonPressed.Connect(onPress);
    popup->Pop();
    Run(3);
    // Button 2 is the widget named by second(), global.menu.no. Its click signal is emitted
    // directly, so the cursor's position plays no part.
    PressPopupButton("global.menu.ask", 2);
    // The answer comes once the popup has faded out.
    EXPECT_TRUE(RunUntil([&] { return !pressed.empty(); }, 100));
    EXPECT_EQ(std::vector<uint32_t>{2}, pressed);
    EXPECT_EQ(2u, popup->GetPressedButton());
}

TEST_F(WidgetTest, AListBoxRowIsSelectedByItsIndex)
{
    auto* list = ai::ResPtr("global.menu.list").Cast<tavik::ListBox>();
    for (const char16_t* text : {u"one", u"two", u"three"})
        list->AddString(tavik::WideString(text));
    std::vector<uint32_t> selected;
    tavik_test::FunctionSlot<tavik::Resource*, uint32_t> onSelect(
        [&](tavik::Resource*, uint32_t index) { selected.push_back(index); });
    list->SignalSelChange.Connect(onSelect);
    // SelectListRow starts at the first row and steps on twice, so indices before 2 may be heard
    // as well; hence only the last one is compared.
    SelectListRow("global.menu.list", 2);
    EXPECT_EQ(2u, list->GetSelection());
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(2u, selected.back());
}

TEST_F(WidgetTest, TypedTextReachesTheTextListenersUnitByUnit)
{
    std::u16string typed;
    tavik_test::FunctionSlot<const tavik::LocKeyEvent&> onText(
        [&](const tavik::LocKeyEvent& unit) { typed.push_back(static_cast<char16_t>(unit.m_Code)); });
    tavik::InputManager::GetLocKeySignal().Connect(onText);
    FreeInput();
    // "Né" is three bytes in UTF-8 but two UTF-16 units, so two events are expected.
    Type("Né");
    EXPECT_EQ(u"Né", typed);
}

} // namespace
} // namespace ai_bench
