/*
 * Checks list boxes and combo boxes: how rows are laid out, how keys, wheel, arrows, rail and
 * clicks move the view and the selection, and which signals result. SetUp() puts the partner
 * widgets into the global context under the names that ListData holds by default; MakeList()
 * writes a record with those names, reads it back, connects m_Log and activates the list, which
 * has the partners looked up. Input is then emitted on the input manager's shared signals, so it
 * reaches a list without naming it. Each test compares the first row in view, the selection and
 * the log, which Take() empties between steps.
 */
#include "TextWidgetFixture.h"
#include "ui/WidgetRecords.h"

#include <ozm_tavik/ComboBox.h>
#include <ozm_tavik/KeyTable.h>
#include <ozm_tavik/ListBox.h>
#include <ozm_tavik/ListBoxItem.h>
#include <ozm_tavik/RailResource.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

namespace tavik_widget_test {
namespace {

using tavik::ComboBox;
using tavik::ListBox;
using tavik::ListBoxItem;

constexpr uint32_t kNone = ListBox::kNoSelection;
constexpr uint32_t kPageUp = 91;
constexpr uint32_t kPageDown = 97;

// What a list box record holds besides its frame.
struct ListData {
    // The defaults give 0.75 / 0.25 = 3 rows, the view that the expected positions of the tests
    // with a plain ListData are worked out for.
    float height = 0.75f;
    float rowHeight = 0.25f;
    // The order is fixed, since the record holds these names by position: up, down, rail, grab,
    // thumb, pop-up.
    std::vector<std::string> names = {"global.up",   "global.down",  "global.rail",
                                      "global.grab", "global.thumb", "global.question"};
    std::string textBox; // a combo box's, when not empty
};

// The record of a list box (or, with a text box, of a combo box): the
// frame, the rows' font, height and colour, the row height, the names of
// up arrow, down arrow, rail, grab and thumb, the pop-up's name, then no
// children.
std::string ListRecord(const ListData& data)
{
    return tavik_test::Write(Format::Native, [&](oxa::Serializer& s) {
        s.Begin();
        tavik_test::WriteWidgetFrame(s, "saves", 0.1f, 0.2f, 0.5f, data.height);
        tavik::WriteScrambledBlock(s, "serif");
        float fontHeight = 0.5f;
        s.Serialize(fontHeight);
        s.Begin();
        float red = 0.25f, green = 0.5f, blue = 0.75f;
        s.Serialize(red);
        s.Serialize(green);
        s.Serialize(blue);
        s.End();
        float rowHeight = data.rowHeight;
        s.Serialize(rowHeight);
        // Each name is written even when it is empty or "NULL", because a name left out would
        // shift those after it.
        for (const std::string& name : data.names)
            tavik::WriteScrambledBlock(s, name);
        if (!data.textBox.empty())
            tavik::WriteScrambledBlock(s, data.textBox);
        // The child count closes the record; the rows are not in it, as the list box makes them
        // itself.
        uint32_t children = 0;
        s.Serialize(children);
        s.End();
    });
}

// Signals of a list box as "sel:<index>" and "del:<index>", in order.
struct SignalLog {
    void OnSelChange(tavik::Resource*, uint32_t index) { Add("sel:", index); }
    void OnDeleted(tavik::Resource*, uint32_t index) { Add("del:", index); }
    void Add(const char* kind, uint32_t index)
    {
        // kNone gets a word of its own, so that a cleared selection stands out from an index in
        // the expected lists.
        entries.push_back(kind + (index == kNone ? std::string("none") : std::to_string(index)));
    }
    // Swapping leaves the log empty, so each check sees just the signals since the one before.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(entries);
        return taken;
    }
    std::vector<std::string> entries;
};

// The partners are owned by the global context and the list boxes by m_Lists; the other pointers
// here are borrowed. The order of m_Partners matters, as Up(), Down() and Grab() pick from it by
// index.
class ListBoxTest : public TextWidgetFixture {
protected:
    void SetUp() override
    {
        TextWidgetFixture::SetUp();
        // Partners held by the global context: two arrow buttons, a grab, a
        // thumb, a rail and a pop-up with its window and answers.
        for (const char* name : {"up", "down", "grab"}) {
            Button* button = NewButton();
            // NewButton() leaves the button in m_Widgets, which owns it. Ownership is given up
            // here because the global context takes it over; otherwise it would have two owners.
            m_Widgets.back().release();
            button->SetName(name);
            ASSERT_TRUE(Global()->AddResource(button));
            m_Partners.push_back(button);
        }
        auto* thumb = new tavik::Widget2D();
        thumb->SetName("thumb");
        thumb->SetDimension(0.02f, 0.04f);
        ASSERT_TRUE(Global()->AddResource(thumb));
        m_Thumb = thumb;
        m_Rail = new tavik::RailResource();
        m_Rail->SetName("rail");
        ASSERT_TRUE(Global()->AddResource(m_Rail));
        auto* window = new tavik::Widget2D();
        window->SetName("window");
        window->SetDimension(0.4f, 0.4f);
        ASSERT_TRUE(Global()->AddResource(window));
        // The order decides the meaning of an answer: m_Answers[0] declines and m_Answers[1]
        // deletes. The pop-up's record names the two in the same order.
        for (const char* name : {"no", "yes"}) {
            auto* button = new Button();
            button->SetName(name);
            button->SetDimension(0.1f, 0.05f);
            // Each button is added twice, as a resource so that the path "global.window.no" can
            // find it and as a child so that it belongs to the window's widgets.
            ASSERT_TRUE(window->AddResource(button));
            window->AddChild(button);
            m_Answers.push_back(button);
        }
        std::unique_ptr<tavik::Resource> popup;
        tavik_test::Read(Format::Native,
                         tavik_test::PopupRecord({"global.window", "global.window.no", "global.window.yes", "NULL"}),
                         [&](oxa::Serializer& s) {
            popup.reset(tavik::ResourceLoader::Create(tavik::Popup::ResourceID(), s));
        });
        ASSERT_NE(popup, nullptr);
        // Taken while popup still owns the object, since release() below leaves it null.
        m_Popup = static_cast<tavik::Popup*>(popup.get());
        ASSERT_TRUE(Global()->AddResource(popup.release()));
        m_Popup->Activate();
    }
    void TearDown() override
    {
        // The lists go while the partners they were activated with still exist, and before the
        // slots their signals are connected to.
        m_Lists.clear();
        TextWidgetFixture::TearDown();
    }

    // A list box read from its record, activated, with its signals logged
    // and `count` strings "a", "b", ... added.
    template <class T = ListBox>
    T* MakeList(const ListData& data, uint32_t count)
    {
        std::unique_ptr<tavik::Resource> read;
        // The text box name alone decides which class is created, so T must agree with it: asking
        // for a ComboBox with an empty textBox would make the static_cast below wrong.
        const uint32_t id = data.textBox.empty() ? ListBox::ResourceID() : ComboBox::ResourceID();
        tavik_test::Read(Format::Native, ListRecord(data),
                         [&](oxa::Serializer& s) { read.reset(tavik::ResourceLoader::Create(id, s)); });
        EXPECT_NE(read, nullptr);
        T* list = static_cast<T*>(read.get());
        // Lists pile up here until m_Lists.clear(), so a test that makes several and sends input
        // has to clear between them.
        m_Lists.emplace_back(static_cast<ListBox*>(read.release()));
        // The slot has to outlive the connection, so it is stored in the fixture and connected by
        // the reference that emplace_back returns.
        list->SignalSelChange.Connect(m_SelSlots.emplace_back(&m_Log, &SignalLog::OnSelChange));
        list->SignalItemDeleted.Connect(m_DeletedSlots.emplace_back(&m_Log, &SignalLog::OnDeleted));
        list->Activate();
        for (uint32_t i = 0; i < count; ++i)
            list->AddString(tavik::WideString(1, static_cast<char16_t>(u'a' + i)));
        // Whatever activation and the added strings signalled is dropped, so a test starts with an
        // empty log.
        m_Log.Take();
        return list;
    }

    // The signal is shared by all listeners. A list left over from an earlier case could answer
    // the key too and write to the same log.
    static void Press(uint32_t key)
    {
        tavik::KeyEvent event;
        event.m_Key = key;
        tavik::InputManager::GetKeySignal(tavik::InputManager::CATEGORY_ALWAYS).Emit(event);
    }
    static void Wheel(float z)
    {
        tavik::MouseMoveEvent event;
        event.m_Z = z;
        tavik::InputManager::GetMouseMoveSignal(tavik::InputManager::CATEGORY_ALWAYS).Emit(event);
    }
    // The event carries no position here. Which arrow it applies to follows from the CursorEnter()
    // and CursorLeave() calls made on the buttons.
    static void Mouse(uint32_t button, uint32_t state)
    {
        tavik::MouseEvent event;
        event.m_Button = button;
        event.m_State = state;
        tavik::InputManager::GetMouseSignal(tavik::InputManager::CATEGORY_ALWAYS).Emit(event);
    }
    // The texts of the rows, first row first.
    static std::vector<std::string> Rows(const ListBox& list)
    {
        // A row without a string contributes an empty text, so the result has as many entries as
        // there are rows, not strings.
        std::vector<std::string> rows;
        for (uint32_t i = 0; i < list.GetRowCount(); ++i)
            rows.push_back(Narrow(*list.GetRow(i)));
        return rows;
    }
    // The rows whose highlight shows.
    static std::vector<uint32_t> Highlighted(const ListBox& list)
    {
        // These are row numbers, not string indices: string 3 in a view starting at 1 shows up as
        // 2.
        std::vector<uint32_t> rows;
        for (uint32_t i = 0; i < list.GetRowCount(); ++i)
            if (list.GetRow(i)->GetBackground()->IsVisible())
                rows.push_back(i);
        return rows;
    }

    Button* Up() const { return static_cast<Button*>(m_Partners[0]); }
    Button* Down() const { return static_cast<Button*>(m_Partners[1]); }
    Button* Grab() const { return static_cast<Button*>(m_Partners[2]); }

    std::vector<tavik::Widget*> m_Partners; // held by the global context
    tavik::Widget2D* m_Thumb = nullptr;
    tavik::RailResource* m_Rail = nullptr;
    tavik::Popup* m_Popup = nullptr;
    std::vector<Button*> m_Answers;
    SignalLog m_Log;
    // Slots stay where they are made.
    std::deque<ListBox::SelectionSignal::Descriptor::FunctionMember<SignalLog>> m_SelSlots;
    std::deque<ListBox::SelectionSignal::Descriptor::FunctionMember<SignalLog>> m_DeletedSlots;
    std::vector<std::unique_ptr<ListBox>> m_Lists;
};

TEST_F(ListBoxTest, RowsFillTheHeightFromTheTopAndShowTheStringsInView)
{
    // The count is height / rowHeight rounded down: 0.625 / 0.25 = 2.5 gives 2, and 0.2 / 0.25 =
    // 0.8 gives none. A row height of zero, below zero or NaN gives no rows, and 1.0 / 1e-9, a
    // thousand million, is cut to kMaxRows with a warning.
    const struct {
        float height;
        float rowHeight;
        uint32_t rows;
    } cases[] = {{0.625f, 0.25f, 2},
                 {0.5f, 0.25f, 2},
                 {0.2f, 0.25f, 0},
                 {0.5f, 0.0f, 0},
                 {0.5f, -0.25f, 0},
                 {0.5f, std::numeric_limits<float>::quiet_NaN(), 0},
                 {1.0f, 1e-9f, ListBox::kMaxRows}};
    for (const auto& c : cases) {
        ListData data;
        data.height = c.height;
        data.rowHeight = c.rowHeight;
        ListBox* list = MakeList(data, 3);
        ASSERT_EQ(list->GetRowCount(), c.rows) << c.height << " " << c.rowHeight;
        EXPECT_EQ(list->GetChildren().size(), c.rows);
        if (c.rows != 2)
            continue;
        for (uint32_t i = 0; i < 2; ++i) {
            const ListBoxItem& row = *list->GetRow(i);
            EXPECT_EQ(row.GetOwner(), list);
            EXPECT_FLOAT_EQ(row.GetPosition().x, 0.0f);
            // Rows hang from the top edge, with y measured from the bottom. At a height of 0.625
            // they lie at 0.375 and 0.125, and the odd 0.125 is left free below them.
            EXPECT_FLOAT_EQ(row.GetPosition().y, c.height - 0.25f * static_cast<float>(i + 1));
            EXPECT_FLOAT_EQ(row.GetWidth(), 0.46f);
            EXPECT_FLOAT_EQ(row.GetHeight(), 0.25f);
            EXPECT_FALSE(row.IsTextEntryActive());
            EXPECT_TRUE(row.IsUse());
        }
        // Three strings were added, so "c" is the one out of view.
        EXPECT_EQ(Rows(*list), (std::vector<std::string>{"a", "b"}));
        EXPECT_TRUE(Highlighted(*list).empty());
    }
    EXPECT_TRUE(m_Warnings.Contains("more than 256 rows"));
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndTheViewAndSignalEachMove)
{
    // Seven strings in three rows put the last possible first row at 7 - 3 = 4. The view moves
    // just far enough to show the selection: going down to 3 makes the first row 3 - 2 = 1, and
    // going up from 6 to 3 with the first row at 4 makes it 3. A page is three single steps, each
    // signalled, while END and HOME jump with one signal.
    const struct {
        std::vector<uint32_t> keys;
        uint32_t first;
        uint32_t selection;
        std::vector<std::string> signals;
    } cases[] = {
        {{tavik::KeyTable::KEY_DOWN}, 0, 1, {"sel:1"}},
        {{tavik::KeyTable::KEY_DOWN, tavik::KeyTable::KEY_DOWN, tavik::KeyTable::KEY_DOWN}, 1, 3,
         {"sel:1", "sel:2", "sel:3"}},
        {{kPageDown}, 1, 3, {"sel:1", "sel:2", "sel:3"}},
        {{tavik::KeyTable::KEY_END}, 4, 6, {"sel:6"}},
        // On the last string the selection stays, and is still signalled.
        {{tavik::KeyTable::KEY_END, tavik::KeyTable::KEY_DOWN}, 4, 6, {"sel:6", "sel:6"}},
        {{tavik::KeyTable::KEY_END, kPageUp}, 3, 3, {"sel:6", "sel:5", "sel:4", "sel:3"}},
        {{tavik::KeyTable::KEY_UP}, 0, 0, {"sel:0"}},
        {{tavik::KeyTable::KEY_END, tavik::KeyTable::KEY_HOME}, 0, 0, {"sel:6", "sel:0"}},
        {{tavik::KeyTable::KEY_X}, 0, 0, {}},
    };
    for (const auto& c : cases) {
        ListBox* list = MakeList(ListData{}, 7);
        // SelectFirst() emits no signal, which is why the KEY_X case can expect an empty log
        // without a Take() here.
        list->SelectFirst();
        for (uint32_t key : c.keys)
            Press(key);
        EXPECT_EQ(list->GetFirst(), c.first) << c.keys.size();
        EXPECT_EQ(list->GetSelection(), c.selection) << c.keys.size();
        EXPECT_EQ(m_Log.Take(), c.signals) << c.keys.size();
        const std::string firstRow(1, static_cast<char>('a' + c.first));
        EXPECT_EQ(Rows(*list).front(), firstRow);
        // The highlight is on the row, so the selection is reduced by the first row: 3 - 1 = 2
        // after three steps down.
        EXPECT_EQ(Highlighted(*list), (std::vector<uint32_t>{c.selection - c.first}));
        // Without this the next case's keys would move this list as well and its signals would
        // land in the same log.
        m_Lists.clear();
    }

    // A short list ends within its first page.
    ListData fivesRows;
    // 1.25 / 0.25 = 5 rows for 3 strings, so there is nothing to scroll and END moves just the
    // selection.
    fivesRows.height = 1.25f;
    ListBox* shortList = MakeList(fivesRows, 3);
    shortList->SelectFirst();
    Press(tavik::KeyTable::KEY_END);
    EXPECT_EQ(shortList->GetFirst(), 0u);
    EXPECT_EQ(shortList->GetSelection(), 2u);
    EXPECT_EQ(Rows(*shortList), (std::vector<std::string>{"a", "b", "c", "", ""}));
    // A row beyond the last string counts as not in use, besides having an empty text.
    EXPECT_FALSE(shortList->GetRow(3)->IsUse());
}

TEST_F(ListBoxTest, WithoutASelectionKeysAndPreviousSelectionDoNothingAndTheWheelScrolls)
{
    ListBox* list = MakeList(ListData{}, 7);
    for (uint32_t key : {tavik::KeyTable::KEY_DOWN, tavik::KeyTable::KEY_END, tavik::KeyTable::KEY_HOME})
        Press(key);
    // With no selection there is no previous string, and the call must not count down from kNone.
    list->PreviousSelection();
    EXPECT_EQ(list->GetSelection(), kNone);
    EXPECT_EQ(list->GetFirst(), 0u);
    // A save page opens with nothing selected: the wheel still shows more.
    Wheel(-1.0f);
    EXPECT_EQ(list->GetFirst(), 1u);
    Wheel(1.0f);
    EXPECT_EQ(list->GetFirst(), 0u);
    EXPECT_EQ(list->GetSelection(), kNone);
    // Scrolling changes the view alone, so it emits nothing.
    EXPECT_TRUE(m_Log.Take().empty());
    // The first move down selects the first string.
    list->NextSelection();
    EXPECT_EQ(list->GetSelection(), 0u);
    EXPECT_EQ(m_Log.Take(), (std::vector<std::string>{"sel:0"}));
}

TEST_F(ListBoxTest, WheelAndArrowsScrollTheViewAndKeepTheSelection)
{
    // The view can start at 0 to 4 here, so none of the wheel moves below is cut short by an end.
    ListBox* list = MakeList(ListData{}, 7);
    list->SelectFirst();
    Wheel(-1.0f);
    // The sign of the movement counts, not its size: -1 and -2 move one row each, giving a first
    // row of 2. A movement of 0 does nothing.
    Wheel(-2.0f);
    EXPECT_EQ(list->GetFirst(), 2u);
    Wheel(1.0f);
    Wheel(0.0f);
    EXPECT_EQ(list->GetFirst(), 1u);
    EXPECT_EQ(Rows(*list).front(), "b");
    EXPECT_TRUE(Highlighted(*list).empty()); // "a" is out of view
    EXPECT_TRUE(m_Log.Take().empty());
}

TEST_F(ListBoxTest, AnArrowClickedStepsOneRowAndHeldRepeatsAfterAPause)
{
    using tavik::MouseEvent;
    ListBox* list = MakeList(ListData{}, 12); // first rows 0 to 9
    list->SelectFirst();
    m_Log.Take();
    tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
    uint32_t frame = 0;
    // One frame of 10 ms: the input first, as the input manager delivers it.
    const auto Frame = [&](std::initializer_list<std::pair<uint32_t, uint32_t>> events) {
        // A frame without events stands for a button that is up, so a button kept down has to be
        // reported as held in every frame.
        for (const auto& [button, state] : events)
            Mouse(button, state);
        engine->SignalDoFrame.Emit(10u, ++frame);
    };
    const std::pair<uint32_t, uint32_t> press{MouseEvent::BUTTON_LEFT, MouseEvent::STATE_PRESSED};
    const std::pair<uint32_t, uint32_t> held{MouseEvent::BUTTON_LEFT, MouseEvent::STATE_HELD};
    const std::pair<uint32_t, uint32_t> release{MouseEvent::BUTTON_LEFT, MouseEvent::STATE_RELEASED};

    // Clicks, each a press and its release, step a row each.
    Down()->CursorEnter();
    for (int click = 0; click < 3; ++click) {
        Frame({press});
        Frame({release});
    }
    EXPECT_EQ(list->GetFirst(), 3u);
    // Held a tenth of a second: still the one row of its press.
    Frame({press});
    // With the press this makes 10 frames of 10 ms, short of the 0.4 s after which repeating
    // begins.
    for (int i = 0; i < 9; ++i)
        Frame({held});
    EXPECT_EQ(list->GetFirst(), 4u);
    Frame({release});
    // 0.6 s with the button up would be long enough for three repeats, so this shows that the
    // release ended the press.
    for (int i = 0; i < 60; ++i)
        Frame({});
    EXPECT_EQ(list->GetFirst(), 4u);

    // Held 0.6 s: the press, then a row at 0.4 s, 0.5 s and 0.6 s, up to
    // the top.
    Down()->CursorLeave();
    Up()->CursorEnter();
    Frame({press});
    for (int i = 0; i < 59; ++i)
        Frame({held});
    // The press takes the view from 4 to 3, and the three repeats take it to 2, 1 and 0.
    EXPECT_EQ(list->GetFirst(), 0u);
    // Off the arrow pressed (here onto the other) the repeat stops.
    Up()->CursorLeave();
    Down()->CursorEnter();
    // A button that was already down when the cursor reached the other arrow does not count as a
    // press of that arrow. If it did, the view would have moved down from 0.
    for (int i = 0; i < 60; ++i)
        Frame({held});
    EXPECT_EQ(list->GetFirst(), 0u);
    // Other buttons, and a press off the arrows, do nothing.
    Frame({{MouseEvent::BUTTON_RIGHT, MouseEvent::STATE_PRESSED}});
    Down()->CursorLeave();
    Frame({press});
    EXPECT_EQ(list->GetFirst(), 0u);
    EXPECT_EQ(list->GetSelection(), 0u);
    // Nothing done with the arrows so far has changed the selection, so nothing has been signalled
    // since the Take() at the start.
    EXPECT_TRUE(m_Log.Take().empty());

    // A key brings the view back to the selection.
    Up()->CursorEnter();
    Frame({press});
    Frame({release});
    Press(tavik::KeyTable::KEY_DOWN);
    // Up could not move the view above 0, and the new selection 1 lies within rows 0 to 2, so the
    // view stays.
    EXPECT_EQ(list->GetFirst(), 0u);
    EXPECT_EQ(list->GetSelection(), 1u);
}

TEST_F(ListBoxTest, DeletionSignalsTheClearedSelectionTheDeletedStringAndTheNewSelection)
{
    // After a deletion the string before the deleted one is selected, or string 0 if the first was
    // deleted, or none if the list is now empty. Deleting 2 of "a" to "d" thus selects 1, "b", and
    // leaves "a", "b", "d". Without a selection the cleared selection is still signalled, but
    // nothing is deleted.
    const struct {
        uint32_t count;
        uint32_t selection;
        std::vector<std::string> signals;
        uint32_t after;
        std::vector<std::string> rows;
    } cases[] = {
        {1, 0, {"sel:none", "del:0", "sel:none"}, kNone, {"", "", ""}},
        {4, 0, {"sel:none", "del:0", "sel:0"}, 0, {"b", "c", "d"}},
        {4, 2, {"sel:none", "del:2", "sel:1"}, 1, {"a", "b", "d"}},
        {4, kNone, {"sel:none"}, kNone, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        ListBox* list = MakeList(ListData{}, c.count);
        if (c.selection != kNone) {
            list->SelectFirst();
            // One step for each index, since SelectFirst() already stands on 0. The Take()
            // afterwards drops the signals of these steps.
            for (uint32_t i = 0; i < c.selection; ++i)
                list->NextSelection();
            m_Log.Take();
        }
        list->DeleteItem();
        EXPECT_EQ(m_Log.Take(), c.signals) << c.count << " " << c.selection;
        EXPECT_EQ(list->GetSelection(), c.after);
        // The count drops just when there was a selection to delete.
        EXPECT_EQ(list->GetCount(), c.selection == kNone ? c.count : c.count - 1);
        EXPECT_EQ(Rows(*list), c.rows);
        m_Lists.clear();
    }
}

TEST_F(ListBoxTest, TheDeleteKeyAsksThePopUpAndOnlyItsSecondButtonDeletes)
{
    ListBox* list = MakeList(ListData{}, 4);
    list->SelectFirst();
    list->NextSelection();
    m_Log.Take();
    // Both answers run on the same list, the declining one first. The log checked after the loop
    // therefore holds one deletion, and its index 1 shows that declining left the selection alone.
    for (uint32_t answer : {0u, 1u}) {
        Press(tavik::KeyTable::KEY_DELETE);
        EXPECT_TRUE(m_Popup->IsVisible());
        bool handled = false, stop = false;
        m_Answers[answer]->CursorClick(handled, stop);
        // The pop-up is not expected to vanish with the click; it is checked after 600 ms of
        // frames.
        Tick(300);
        Tick(300);
        EXPECT_FALSE(m_Popup->IsVisible());
    }
    EXPECT_EQ(m_Log.Take(), (std::vector<std::string>{"sel:none", "del:1", "sel:0"}));
    EXPECT_EQ(list->GetCount(), 3u);
    // The pop-up's later answers are not the list's business.
    m_Popup->SignalButtonPressed.Emit(m_Popup, 2);
    EXPECT_EQ(list->GetCount(), 3u);
}

TEST_F(ListBoxTest, ArrowsRailAndThumbWorkOnlyWhileTheStringsOverflowTheRows)
{
    // Three strings fill the three rows exactly, which does not count as overflowing; the fourth
    // one does.
    ListBox* list = MakeList(ListData{}, 3);
    EXPECT_EQ(list->GetPanelUp(), Up());
    EXPECT_EQ(list->GetScroll(), m_Thumb);
    EXPECT_EQ(Up()->GetState(), IButton::Disabled);
    EXPECT_EQ(Down()->GetState(), IButton::Disabled);
    EXPECT_FALSE(m_Thumb->IsVisible());
    // Not grabbed and not followed: the rail's signals are not heard.
    m_Rail->SetControlPoint(1.0f);
    EXPECT_EQ(list->GetFirst(), 0u);

    list->AddString(u"d");
    EXPECT_EQ(Up()->GetState(), IButton::Normal);
    EXPECT_EQ(Down()->GetState(), IButton::Normal);
    EXPECT_TRUE(m_Thumb->IsVisible());
    for (uint32_t i = 4; i < 7; ++i)
        list->AddString(tavik::WideString(1, static_cast<char16_t>(u'a' + i)));

    // The view moves the rail's control point, the rail the view.
    list->SelectFirst();
    Press(tavik::KeyTable::KEY_END);
    // END shows the last view, first row 4 of at most 4, which is 4 / 4 on the rail.
    EXPECT_FLOAT_EQ(m_Rail->GetControlPoint(), 1.0f);
    for (int i = 0; i < 3; ++i)
        Press(tavik::KeyTable::KEY_UP);
    // From 6 the selection goes to 5, 4 and 3. The first two are still in view, and the third
    // pulls the first row from 4 to 3, which is 3 / 4.
    EXPECT_FLOAT_EQ(m_Rail->GetControlPoint(), 0.75f);
    const struct {
        float position;
        uint32_t first;
    } cases[] = {{0.999995f, 4}, {0.000005f, 0}, {0.5f, 2}, {0.625f, 3}, {0.6f, 2}, {2.0f, 4}};
    for (const auto& c : cases) {
        m_Rail->SetControlPoint(c.position);
        EXPECT_EQ(list->GetFirst(), c.first) << c.position;
        EXPECT_EQ(Rows(*list).front(), std::string(1, static_cast<char>('a' + c.first)));
    }

    // A click on the grab hands the rail to the cursor.
    struct Grabs {
        void On(tavik::Resource* rail) { rails.push_back(rail); }
        std::vector<tavik::Resource*> rails;
    } grabs;
    // Declared after grabs, which it points to, so that it is destroyed before it.
    tavik::CCursorManager::GrabRailSignal::Descriptor::FunctionMember<Grabs> slot(&grabs, &Grabs::On);
    tavik::CCursorManager::GetSingletonInstance()->GetSignalGrabRail().Connect(slot);
    bool handled = false, stop = false;
    Grab()->CursorClick(handled, stop);
    // Exactly one request is expected, carrying the rail and not the grab button that was clicked.
    EXPECT_EQ(grabs.rails, (std::vector<tavik::Resource*>{m_Rail}));
    EXPECT_TRUE(m_Rail->IsGrabbed());
}

TEST_F(ListBoxTest, ClickingARowSelectsItsStringAndAnEmptyRowClearsTheSelection)
{
    ListBox* list = MakeList(ListData{}, 2);
    bool handled = false, stop = false;
    list->GetRow(1)->CursorClick(handled, stop);
    EXPECT_EQ(list->GetSelection(), 1u);
    EXPECT_EQ(Highlighted(*list), (std::vector<uint32_t>{1}));
    // Row 2 is the third row and there are two strings, so it is empty.
    list->GetRow(2)->CursorClick(handled, stop);
    EXPECT_EQ(list->GetSelection(), kNone);
    EXPECT_TRUE(Highlighted(*list).empty());
    // The first click signals the cleared selection before the new one, even though nothing was
    // selected. The click on the empty row ends with the clearing, hence a single entry.
    EXPECT_EQ(m_Log.Take(), (std::vector<std::string>{"sel:none", "sel:1", "sel:none"}));
    // A row of no list box, or of another one, selects nothing here.
    ListBoxItem stray;
    // The stray row was never given an owner, so the list has to compare rows with its own instead
    // of trusting the pointer's row data.
    list->SetCurrentSelection(&stray);
    list->SetCurrentSelection(nullptr);
    EXPECT_EQ(list->GetSelection(), kNone);
}

TEST_F(ListBoxTest, AComboBoxShowsTheSelectionInItsTextBox)
{
    // The text box must be in the global context before MakeList(), whose activation looks up
    // "global.entry".
    auto* textBox = new TextWidget("serif", 0.5f, 0.1f, 0.5f, false, orvo_tools::Page::ALIGNMENT_LEFT);
    textBox->SetName("entry");
    ASSERT_TRUE(Global()->AddResource(textBox));
    ListData data;
    data.textBox = "global.entry";
    ComboBox* combo = MakeList<ComboBox>(data, 2);
    ASSERT_EQ(combo->GetType(), ComboBox::GetStaticType());
    EXPECT_EQ(combo->GetTextBox(), textBox);
    // Activation turned text entry on.
    EXPECT_TRUE(textBox->IsTextEntryActive());

    bool handled = false, stop = false;
    combo->GetRow(1)->CursorClick(handled, stop);
    EXPECT_EQ(Narrow(*textBox), "b");
    combo->SelectFirst();
    EXPECT_EQ(Narrow(*textBox), "a");
    SetText(*textBox, "typed");
    // The active item is what the text box holds, not the selected string, which is still "a". The
    // cast is needed because the text comes back as uint16_t units.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(combo->GetActiveItem())), u"typed");
    const uint16_t other[] = {'z', 0};
    combo->SetActiveItem(other);
    // SetActiveItem() writes to the text box and needs no matching string in the list.
    EXPECT_EQ(Narrow(*textBox), "z");
    // Read-only holds through the next activation, and so does writable.
    combo->SetTextBoxReadOnly(true);
    EXPECT_FALSE(textBox->IsTextEntryActive());
    // A second activation has to apply the stored read-only setting again instead of switching
    // text entry back on.
    combo->Activate();
    EXPECT_FALSE(textBox->IsTextEntryActive());
    combo->SetTextBoxReadOnly(false);
    EXPECT_TRUE(textBox->IsTextEntryActive());
    combo->Activate();
    EXPECT_TRUE(textBox->IsTextEntryActive());

    // Deleting keeps the text while strings remain, and clears it with the
    // last one.
    combo->DeleteItem();
    EXPECT_EQ(combo->GetCount(), 1u);
    // String 0, "a", was selected. With it gone "b" moves to index 0 and is selected, and the text
    // box shows it in place of "z".
    EXPECT_EQ(Narrow(*textBox), "b");
    combo->DeleteItem();
    EXPECT_EQ(combo->GetCount(), 0u);
    // With no string left to select, the text box is emptied.
    EXPECT_EQ(Narrow(*textBox), "");
}

TEST_F(ListBoxTest, MissingPartnersAreReportedOnceAndLeaveKeysAndWheelWorking)
{
    ListData data;
    // By position, the up arrow, the rail and the pop-up are names that nothing carries, while
    // down arrow, grab and thumb exist.
    data.names = {"global.nothing", "global.down", "global.none", "global.grab", "global.thumb", "global.nobody"};
    data.textBox = "global.no_box";
    ComboBox* combo = MakeList<ComboBox>(data, 5);
    // The second activation, after the one in MakeList(), is what tells a report made once from
    // one made each time.
    combo->Activate();
    size_t partners = 0, textBoxes = 0;
    for (const std::string& text : m_Warnings.Texts()) {
        partners += text.find("keys and wheel only") != std::string::npos;
        textBoxes += text.find("global.no_box") != std::string::npos;
    }
    // The missing partners share one message, given for the first activation alone, whereas the
    // missing text box is reported by both.
    EXPECT_EQ(partners, 1u);
    EXPECT_EQ(textBoxes, 2u);
    combo->SelectFirst();
    Press(tavik::KeyTable::KEY_END);
    Press(tavik::KeyTable::KEY_DELETE); // no pop-up: nothing to ask
    Wheel(1.0f);
    EXPECT_EQ(combo->GetSelection(), 4u);
    // Five strings in three rows allow a first row of at most 2. END goes there with the selection
    // on 4, and the wheel then moves the view back to 1 without touching the selection.
    EXPECT_EQ(combo->GetFirst(), 1u);
    EXPECT_EQ(combo->GetCount(), 5u);
    // Without a text box the active item is an empty, terminated text and not a null pointer, so
    // callers can read its first unit.
    EXPECT_EQ(combo->GetActiveItem()[0], 0);
    EXPECT_TRUE(m_Thumb->IsVisible()); // untouched without both arrows
    // The report names what was looked for and not found, nothing else.
    for (const std::string& text : m_Warnings.Texts()) {
        if (text.find("keys and wheel only") == std::string::npos)
            continue;
        for (const char* name : {"global.nothing", "global.none", "global.nobody"})
            EXPECT_NE(text.find(name), std::string::npos) << text;
        EXPECT_EQ(text.find("global.down"), std::string::npos) << text;
    }
}

// A widget file says "NULL" for a partner the list goes without: that is no
// fault of the data, and nothing is reported.
TEST_F(ListBoxTest, PartnersNamedNullOrNotNamedAreLeftOutWithoutAReport)
{
    ListData data;
    // The rail and the pop-up are "NULL" and the thumb has an empty name; both spellings mean that
    // no partner is wanted.
    data.names = {"global.up", "global.down", "NULL", "global.grab", "", "NULL"};
    ListBox* list = MakeList(data, 5);
    // Activated a second time, so that neither activation may bring up the report.
    list->Activate();
    for (const std::string& text : m_Warnings.Texts())
        EXPECT_EQ(text.find("keys and wheel only"), std::string::npos) << text;
    list->SelectFirst();
    // The view is at the top already, so this just has to be harmless without a rail and a thumb.
    Wheel(1.0f);
    EXPECT_EQ(list->GetCount(), 5u);
}

TEST_F(ListBoxTest, BothFormsReadTheFieldsAndTheCreatorKnowsTheNames)
{
    ListBox* read = MakeList(ListData{}, 0);
    EXPECT_EQ(read->GetFontName(), "serif");
    EXPECT_FLOAT_EQ(read->GetRowHeight(), 0.25f);
    EXPECT_FLOAT_EQ(read->GetTextColor().z, 0.75f);
    // The partners are compared by address, so the names must have led to the very objects made in
    // SetUp().
    EXPECT_EQ(read->GetDeletePopup(), m_Popup);
    EXPECT_EQ(read->GetScrollRail(), m_Rail);

    const auto record = ListRecord(ListData{});
    tavik_test::Read(Format::Native, record.substr(0, record.size() / 2), [&](oxa::Serializer& s) {
        // Half a record has to throw. The delete is for the case that it does not, so that a
        // failing test does not leak the object.
        EXPECT_THROW(delete tavik::ResourceLoader::Create(ListBox::ResourceID(), s), oxa::Exception);
    });

    const auto menu = tavik_test::LoadWidgetFile(
        m_Fonts, "{saves:combobox position(vector2, 0.1, 0.2) width(f32, 0.5) height(f32, 0.5)\n"
                 "  font(string, serif) size(f32, 0.5) color(vector3, 1, 0, 0) row(f32, 0.25)\n"
                 "  up(string, global.up) down(string, global.down) rail(string, global.rail)\n"
                 "  grab(string, global.grab) thumb(string, global.thumb) popup(string, global.question)\n"
                 "  box(string, global.entry)\n"
                 "  {caption:widget2d position(vector2, 0, 0) width(f32, 0.1) height(f32, 0.1)}\n"
                 "}\n");
    ASSERT_NE(menu, nullptr);
    const tavik::WindowManager::WidgetList& top = Windows()->GetTopLevelWidgets();
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(top.front()->GetType(), ComboBox::GetStaticType());
    const auto* combo = static_cast<const ComboBox*>(top.front());
    // 0.5 / 0.25 = 2 rows, made by the time the file is loaded.
    EXPECT_EQ(combo->GetRowCount(), 2u);
    EXPECT_FLOAT_EQ(combo->GetTextColor().x, 1.0f);
    EXPECT_EQ(combo->GetFontName(), "serif");
    // The rows, then the caption.
    ASSERT_EQ(combo->GetChildren().size(), 3u);
    // Code that goes through the children by index has to allow for the rows, which come first; a
    // child from the file follows at GetRowCount().
    EXPECT_STREQ(combo->GetChildren()[2]->GetName(), "caption");

    tavik::WidgetCreator* creator = tavik::WidgetCreator::GetSingletonInstance();
    const struct {
        const char* name;
        const ozm_base::Class* type;
    } names[] = {{"listbox", ListBox::GetStaticType()},
                 {"listboxitem", ListBoxItem::GetStaticType()},
                 {"combobox", ComboBox::GetStaticType()}};
    for (const auto& c : names) {
        // The caller owns what the creator makes, so it is held here and freed with each round.
        std::unique_ptr<tavik::Widget> made(creator->Create(c.name));
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(made->GetType(), c.type);
    }
}

} // namespace
} // namespace tavik_widget_test
