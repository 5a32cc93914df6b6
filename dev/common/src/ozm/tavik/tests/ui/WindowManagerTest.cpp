/*
 * Checks which widgets the window manager finds under the cursor and who then gets the click, the
 * focus, the enter and leave calls and the drawing. The hit tests share one path: widgets are
 * added bottom to top, a frame at a cursor position fills the hit list, and a click, a removal or
 * a further frame then acts on that list. Probe widgets write to a shared log that is emptied when
 * taken, so a take just before the step under test drops the entries of the set-up. The last test
 * needs no windows and creates widgets by name.
 */
#include "WidgetFixture.h"

#include <ozm_tavik/WidgetCreator.h>

namespace {

using tavik::Widget;
using tavik::WindowManager;
using tavik_test::ProbeWidget;
using Log = std::vector<std::string>;

class WindowManagerTest : public tavik_test::WidgetFixture {};

// A click slot that takes the click and keeps every later slot from it.
struct Stopper {
    void OnClick(tavik::Resource*, bool& handled, bool& stop)
    {
        ++calls;
        handled = true;
        stop = true;
    }
    int calls = 0;
};
using StopperSlot = Widget::ClickSignal::Descriptor::FunctionMember<Stopper>;

TEST_F(WindowManagerTest, ClicksGoToChildrenBeforeParentsTopMostWindowFirst)
{
    ProbeWidget* lower = Make("lower", 0.0f, 0.0f, 1.0f, 1.0f);
    ProbeWidget* upper = Make("upper", 0.2f, 0.2f, 0.5f, 0.5f);
    ProbeWidget* button = Make("button", 0.1f, 0.1f, 0.1f, 0.1f);
    upper->AddChild(button);
    m_Windows->AddTopLevelWidget(lower);
    m_Windows->AddTopLevelWidget(upper);

    // Nothing under the cursor: no click, no focus change.
    Frame(0.95f, 0.05f);
    lower->GainFocus();
    TakeLog();
    m_Windows->DoFrame();
    Frame(0.95f, 0.05f);
    ASSERT_EQ(m_Windows->GetHitCount(), 1u);
    TakeLog();

    // A child's position is added to its parent's: button spans 0.2 + 0.1 = 0.3 to 0.4 on both
    // axes, so this point lies on button, upper and lower and gives three hits.
    Frame(0.35f, 0.35f);
    ASSERT_EQ(m_Windows->GetHitCount(), 3u);
    TakeLog();
    button->m_Handles = true;
    EXPECT_TRUE(m_Windows->ProcessMouseClick());
    // The second "button:gain" comes from upper, whose gain is passed on to its child.
    EXPECT_EQ(TakeLog(), (Log{"button:click", "button:gain", "upper:click", "upper:gain", "button:gain",
                              "lower:click", "lower:gain"}));
    // Each top-level widget loses the focus once per other hit entry.
    EXPECT_EQ(lower->m_LostFocus, 2);
    EXPECT_EQ(upper->m_LostFocus, 2);
    // upper logs a single gain and still has the focus here, so both of its losses came before
    // that gain.
    EXPECT_TRUE(button->HasFocus() && upper->HasFocus() && lower->HasFocus());

    // The result is the handled flag: the same three widgets are hit, but none of them takes the
    // click now.
    button->m_Handles = false;
    EXPECT_FALSE(m_Windows->ProcessMouseClick());
}

TEST_F(WindowManagerTest, AClickOverNothingChangesNoFocus)
{
    ProbeWidget* box = Make("box", 0.0f, 0.0f, 0.1f, 0.1f);
    m_Windows->AddTopLevelWidget(box);
    box->GainFocus();
    // box ends at 0.1, so the hit list is empty. Focus is taken away per hit entry, so box keeps
    // it.
    Frame(0.5f, 0.5f);
    EXPECT_FALSE(m_Windows->ProcessMouseClick());
    EXPECT_TRUE(box->HasFocus());
    EXPECT_EQ(box->m_LostFocus, 0);
}

TEST_F(WindowManagerTest, AClickAfterTheCursorMovedWithinTheFrameGoesToTheWidgetUnderItNow)
{
    ProbeWidget* effects = Make("effects", 0.1f, 0.1f, 0.2f, 0.2f);
    ProbeWidget* depth = Make("depth", 0.1f, 0.5f, 0.2f, 0.2f);
    m_Windows->AddTopLevelWidget(effects);
    m_Windows->AddTopLevelWidget(depth);
    effects->m_Handles = true;
    depth->m_Handles = true;
    // The frame found the cursor on one box; a move onto the other and a
    // press came before the next frame.
    Frame(0.2f, 0.6f);
    TakeLog();
    // Moving the cursor without a frame leaves depth (y 0.5 to 0.7) in the hit list while the
    // cursor is on effects (y 0.1 to 0.3). The click has to search again first, or depth would get
    // it.
    tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.2f, 0.2f));
    EXPECT_TRUE(m_Windows->ProcessMouseClick());
    EXPECT_EQ(TakeLog(), (Log{"depth:leave", "effects:enter", "effects:click", "effects:gain"}));
    // The cursor still: the frame's list as it stands.
    EXPECT_TRUE(m_Windows->ProcessMouseClick());
    EXPECT_EQ(TakeLog(), (Log{"effects:click", "effects:gain"}));
}

TEST_F(WindowManagerTest, TheStopFlagIsSharedButEveryEntryHearsTheClick)
{
    ProbeWidget* front = Make("front", 0.0f, 0.0f, 1.0f, 1.0f);
    ProbeWidget* back = Make("back", 0.0f, 0.0f, 1.0f, 1.0f);
    m_Windows->AddTopLevelWidget(back);
    m_Windows->AddTopLevelWidget(front);
    Stopper first, second;
    // The slots are built on the addresses of the two Stoppers, which are declared first so that
    // they are destroyed last.
    StopperSlot firstSlot(&first, &Stopper::OnClick), secondSlot(&second, &Stopper::OnClick);
    front->SignalClick.Connect(firstSlot);
    back->SignalClick.Connect(secondSlot);
    Frame(0.5f, 0.5f);
    TakeLog();
    EXPECT_TRUE(m_Windows->ProcessMouseClick());
    EXPECT_EQ(first.calls, 1);
    // The flag set by the slot on front carries over to back, but it holds up connected slots
    // only: back still handles the click itself and gains the focus, as the log shows.
    EXPECT_EQ(second.calls, 0);
    EXPECT_EQ(TakeLog(), (Log{"front:click", "front:gain", "back:click", "back:gain"}));
}

TEST_F(WindowManagerTest, AWidgetRemovedAfterTheFrameHearsNothingOfTheClick)
{
    ProbeWidget* front = Make("front", 0.0f, 0.0f, 1.0f, 1.0f);
    ProbeWidget* back = Make("back", 0.0f, 0.0f, 1.0f, 1.0f);
    m_Windows->AddTopLevelWidget(back);
    m_Windows->AddTopLevelWidget(front);
    Frame(0.5f, 0.5f);
    TakeLog();
    EXPECT_TRUE(m_Windows->RemoveTopLevelWidget(front));
    // Removal clears the entry in place and keeps the count, so back stays at index 1. Code that
    // walks the hits has to expect null entries.
    EXPECT_EQ(m_Windows->GetHitCount(), 2u);
    EXPECT_EQ(m_Windows->GetHit(0), nullptr);
    m_Windows->ProcessMouseClick();
    EXPECT_EQ(TakeLog(), (Log{"back:click", "back:gain"}));
    EXPECT_FALSE(m_Windows->RemoveTopLevelWidget(front));
}

// The hit list holds 50 entries: beyond them widgets still hear the cursor
// come and go, and the 50 top-most keep the click.
TEST_F(WindowManagerTest, TheHitListKeepsTheFiftyTopMostWidgets)
{
    std::vector<ProbeWidget*> widgets;
    for (int i = 0; i < 60; ++i) {
        widgets.push_back(Make(("w" + std::to_string(i)).c_str(), 0.0f, 0.0f, 1.0f, 1.0f));
        m_Windows->AddTopLevelWidget(widgets.back());
    }
    Frame(0.5f, 0.5f);
    ASSERT_EQ(m_Windows->GetHitCount(), WindowManager::kHitListCapacity);
    // Hits run from the top down and the last widget added is on top: entry 0 is widgets[59] and
    // entry 49, the last that fits, is widgets[10].
    for (uint32_t i = 0; i < WindowManager::kHitListCapacity; ++i)
        EXPECT_EQ(m_Windows->GetHit(i), widgets[59 - i]);
    for (ProbeWidget* widget : widgets)
        EXPECT_TRUE(widget->IsCursorOver());
    TakeLog();
    m_Windows->ProcessMouseClick();
    // widgets[5] is under the cursor but outside the list, so the click gives it no focus.
    EXPECT_FALSE(widgets[5]->HasFocus());
    EXPECT_TRUE(widgets[10]->HasFocus());
    Frame(1.0f, 1.0f);
    Frame(0.0f, 0.0f);
    Frame(0.9f, 0.9f);
    EXPECT_EQ(m_Windows->GetHitCount(), 50u);
    Frame(1.0f, 1.0f);
    TakeLog();
    tavik::CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(1.0f, 1.0f));
    // The cursor stays put and the widgets move away, so the leaves come from the changed regions
    // alone.
    for (ProbeWidget* widget : widgets)
        widget->SetPosition(oxa::Vector2(2.0f, 2.0f));
    Frame(1.0f, 1.0f);
    EXPECT_EQ(m_Windows->GetHitCount(), 0u);
    // 60 widgets with two entries each: the ten that never fitted in the list get their leave too,
    // so the cursor state belongs to the widget and not to the list.
    EXPECT_EQ(TakeLog().size(), 120u); // a refresh and a leave each
}

TEST_F(WindowManagerTest, TopMostMovesTheFirstEntryOnly)
{
    ProbeWidget* a = Make("a", 0.0f, 0.0f, 1.0f, 1.0f);
    ProbeWidget* b = Make("b", 0.0f, 0.0f, 1.0f, 1.0f);
    ProbeWidget* stranger = Make("stranger", 0.0f, 0.0f, 1.0f, 1.0f);
    m_Windows->AddTopLevelWidget(a);
    m_Windows->AddTopLevelWidget(b);
    m_Windows->AddTopLevelWidget(a);
    // The list may hold a widget twice. From {a, b, a} the first a is taken out and put at the
    // end, which gives {b, a, a}.
    m_Windows->MakeTopLevelWidgetTopMost(a);
    EXPECT_EQ(m_Windows->GetTopLevelWidgets(), (WindowManager::WidgetList{b, a, a}));
    // A widget that is not in the list is left out, not added.
    m_Windows->MakeTopLevelWidgetTopMost(stranger);
    EXPECT_FALSE(m_Windows->IsTopLevelWidget(stranger));
    EXPECT_EQ(m_Windows->GetTopLevelWidgets().size(), 3u);
}

TEST_F(WindowManagerTest, PuttingAsideKeepsTheWidgetsDrawnButOutOfReach)
{
    ProbeWidget* a = Make("a", 0.0f, 0.0f, 1.0f, 1.0f);
    ProbeWidget* b = Make("b", 0.0f, 0.0f, 0.2f, 0.2f);
    ProbeWidget* popup = Make("popup", 0.4f, 0.4f, 0.2f, 0.2f);
    m_Windows->AddTopLevelWidget(a);
    m_Windows->AddTopLevelWidget(b);
    Frame(0.5f, 0.5f);
    TakeLog();

    // b ends at 0.2 and never had the cursor, so only a is told that it left.
    m_Windows->DisableAndBackup();
    // The flag is cleared before the leave is raised.
    EXPECT_EQ(TakeLog(), (Log{"a:leave-while-not-over"}));
    EXPECT_FALSE(a->IsCursorOver());
    m_Windows->AddTopLevelWidget(popup);
    EXPECT_FALSE(m_Windows->IsTopLevelWidget(a));
    EXPECT_FALSE(m_Windows->RemoveTopLevelWidget(a));
    // The move marks the region of a as dirty. Frames pass over widgets put aside, so it is still
    // dirty after the next one.
    a->SetPosition(oxa::Vector2(0.1f, 0.1f));
    Frame(0.5f, 0.5f);
    EXPECT_EQ(TakeLog(), (Log{"popup:refresh", "popup:enter"}));
    EXPECT_TRUE(a->IsScreenRegionDirty());
    m_Windows->Render(nullptr);
    // Widgets put aside are drawn first and so end up beneath those added since.
    EXPECT_EQ(TakeLog(), (Log{"a:render", "b:render", "popup:render"}));

    // The list put aside replaces the current one and is not merged with it, so popup is dropped.
    m_Windows->EnableBackup();
    EXPECT_EQ(m_Windows->GetTopLevelWidgets(), (WindowManager::WidgetList{a, b}));
    EXPECT_TRUE(m_Windows->GetBackupWidgets().empty());
}

// The manager holds no widget: one destroyed while it is put aside, or after
// the frame that found it, leaves no entry behind.
TEST_F(WindowManagerTest, ADestroyedWidgetLeavesNoEntryBehind)
{
    // Held here and not made by the fixture, so that the test can destroy it midway.
    auto doomed = std::make_unique<ProbeWidget>(m_Log, "doomed", 0.0f, 0.0f, 1.0f, 1.0f);
    ProbeWidget* kept = Make("kept", 0.0f, 0.0f, 1.0f, 1.0f);
    m_Windows->AddTopLevelWidget(doomed.get());
    m_Windows->AddTopLevelWidget(kept);
    Frame(0.5f, 0.5f);
    m_Windows->DisableAndBackup();
    doomed.reset();
    EXPECT_EQ(m_Windows->GetBackupWidgets(), (WindowManager::WidgetList{kept}));
    // kept was added last and is hit 0; doomed was hit 1, and its destruction cleared that entry.
    EXPECT_EQ(m_Windows->GetHit(1), nullptr);
    m_Windows->EnableBackup();
    TakeLog();
    // The cursor has not moved since the frame, so the click uses that frame's list and skips the
    // cleared entry.
    m_Windows->ProcessMouseClick();
    m_Windows->Render(nullptr);
    EXPECT_EQ(TakeLog(), (Log{"kept:click", "kept:gain", "kept:render"}));
}

TEST_F(WindowManagerTest, TheCreatorKnowsItsNamesByteForByte)
{
    tavik::WidgetCreator* creator = tavik::WidgetCreator::GetSingletonInstance();
    std::unique_ptr<Widget> widget(creator->Create("widget2d"));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetType(), tavik::Widget2D::GetStaticType());
    EXPECT_STREQ(widget->GetName(), "");
    EXPECT_EQ(widget->GetParentWidget(), nullptr);
    // Near misses in case, length and trailing space: the lookup neither folds case nor trims.
    for (const char* name : {"Widget2D", "widget", "", "widget2d "})
        EXPECT_EQ(creator->Create(name), nullptr) << name;
    EXPECT_EQ(creator->Create(nullptr), nullptr);
}

} // namespace
