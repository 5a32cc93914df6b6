/*
 * Shows a list of strings through a fixed set of row widgets. Init makes as many rows as fit the
 * height; UpdateView fills them with the strings from m_First on and notes in m_RowMap which
 * string each row stands for. Arrows, wheel and rail move m_First alone, while the keys and a
 * click on a row change m_Selection, which is an index into the strings and not into the rows.
 * m_PreviousFirst keeps the view in which the selection last moved. Activate finds the partner
 * widgets by name and connects them, and needs the names that Load or Serialize reads.
 */
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/KeyTable.h>
#include <ozm_tavik/ListBox.h>
#include <ozm_tavik/ListBoxItem.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <base/ParsedSection.h>
#include <base/Serializer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace tavik {

const ozm_base::Class ListBox::ms_class("ListBox", &Widget2D::ms_class, 0, nullptr);

namespace {

// The list's keys and mouse are heard whatever the capture mode.
constexpr uint32_t kInputCategory = InputManager::CATEGORY_ALWAYS;
constexpr float kRowMargin = 0.04f;
// The name a widget file gives a partner the list box goes without.
constexpr const char* kNoPartner = "NULL";
constexpr float kRailEnd = 0.99999f;
constexpr float kRailStart = 0.00001f;
// Page keys, which the key table does not name.
constexpr KeyEvent::KeyType kKeyPageUp = 91;
constexpr KeyEvent::KeyType kKeyPageDown = 97;
// An arrow held steps on as a key held repeats: after a pause long enough
// for a click to step a single row, then ten rows a second.
constexpr uint32_t kArrowRepeatDelayMs = 400;
constexpr uint32_t kArrowRepeatIntervalMs = 100;
// After the input of the frame is delivered.
constexpr uint32_t kArrowFrameLevel = 5;

// An empty name, an unknown name and a resource of another type all give null, so callers have a
// single case to test.
template <class T>
T* FindAs(const oxa::BasicString& name)
{
    Resource* resource = name.empty() ? nullptr : Resource::GetResource(name.c_str());
    return resource && resource->IsInstanceOf(T::GetStaticType()) ? static_cast<T*>(resource) : nullptr;
}

} // namespace

ListBox::ListBox()
{
    // The slots are only bound to their methods here. Init connects the key slot, and ConnectSlots
    // the others once the partners are known.
    m_UpEnterSlot.Set(this, &ListBox::OnPanelUpEnter);
    m_UpLeaveSlot.Set(this, &ListBox::OnPanelUpLeave);
    m_DownEnterSlot.Set(this, &ListBox::OnPanelDownEnter);
    m_DownLeaveSlot.Set(this, &ListBox::OnPanelDownLeave);
    m_GrabSlot.Set(this, &ListBox::OnScrollGrab);
    m_MoveSlot.Set(this, &ListBox::OnScrollMove);
    m_ReleaseSlot.Set(this, &ListBox::OnScrollRelease);
    m_WheelSlot.Set(this, &ListBox::OnMouseWheel);
    m_MouseSlot.Set(this, &ListBox::OnMousePressed);
    m_DeleteSlot.Set(this, &ListBox::OnDeleteConfirmation);
    m_KeySlot.Set(this, &ListBox::OnKeyPressed);
    m_FrameSlot.Set(this, &ListBox::OnDoFrame);
}

ListBox::~ListBox()
{
    // Disconnected before the rows are destroyed, so that no signal reaches a list that is half
    // gone.
    for (oxa::Slot* slot : std::initializer_list<oxa::Slot*>{
             &m_UpEnterSlot, &m_UpLeaveSlot, &m_DownEnterSlot, &m_DownLeaveSlot, &m_GrabSlot, &m_MoveSlot,
             &m_ReleaseSlot, &m_WheelSlot, &m_MouseSlot, &m_DeleteSlot, &m_KeySlot, &m_FrameSlot})
        slot->Disconnect();
    // The rows leave the children as they go.
    m_Rows.clear();
}

Resource* ListBox::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* ListBox::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<ListBox>(serializer);
}

void ListBox::SerializeFields(oxa::Serializer& serializer)
{
    SetScreenRegionDirty();
    SerializeFrame(serializer);
    SerializeScrambledBlock(serializer, m_Names[FontName]);
    serializer.Serialize(m_RelativeFontHeight);
    SerializeWidgetColor(serializer, m_TextColor);
    serializer.Serialize(m_RowHeight);
    // The order of these calls is the layout of the stream, and the loop follows the order of the
    // enumerators: moving a name within the enum changes which string it receives.
    for (uint32_t name = UpArrow; name <= ScrollThumb; ++name)
        SerializeScrambledBlock(serializer, m_Names[name]);
    SerializeScrambledBlock(serializer, m_Names[DeletePopup]);
}

void ListBox::Serialize(oxa::Serializer& serializer)
{
    SerializeFields(serializer);
    SerializeChildren(serializer);
    // Init adds the rows as children, so it runs after the children of the stream have been
    // handled.
    Init();
}

void ListBox::LoadFields(oxa::ParsedSection* section)
{
    Widget2D::Load(section, false);
    SetScreenRegionDirty();
    ReadWidgetField(section, 4, *this, m_Names[FontName]);
    ReadWidgetField(section, 5, *this, m_RelativeFontHeight);
    ReadWidgetField(section, 6, *this, m_TextColor);
    ReadWidgetField(section, 7, *this, m_RowHeight);
    // UpArrow is read from field 8 and the names after it from the fields that follow, in the
    // order of the enum.
    for (uint32_t name = UpArrow; name <= ScrollThumb; ++name)
        ReadWidgetField(section, 8 + (name - UpArrow), *this, m_Names[name]);
    ReadWidgetField(section, 13, *this, m_Names[DeletePopup]);
}

void ListBox::Load(oxa::ParsedSection* section, bool loadChildren)
{
    LoadFields(section);
    if (loadChildren && section->GetChildCount() > 13)
        LoadChildren(section->GetBegin() + 13, section->GetEnd());
    Init();
}

uint32_t ListBox::ComputeMaxItems() const
{
    // Also false for a height or row height that is not a number.
    if (!(m_RowHeight > 0.0f) || !(m_Height > 0.0f))
        return 0;
    // Only whole rows count: a height of 0.9 with rows of 0.25 gives 3.6 and so 3 rows. The limit
    // is tested before the cast, because converting a float too large for the integer is
    // undefined.
    const float fit = m_Height / m_RowHeight;
    return fit >= static_cast<float>(kMaxRows) ? kMaxRows : static_cast<uint32_t>(fit);
}

void ListBox::Init()
{
    InputManager::GetKeySignal(kInputCategory).Connect(m_KeySlot);
    // The map is keyed by plain pointers to the rows, so it is emptied before they are destroyed.
    m_RowMap.clear();
    m_Rows.clear();
    m_RowCount = ComputeMaxItems();
    if (m_RowCount == kMaxRows && m_Height / m_RowHeight > static_cast<float>(kMaxRows))
        TAVIK_WARNING("ListBox: \"%s\" would fit more than %u rows; only %u are made.", GetName(), kMaxRows,
                      kMaxRows);
    for (uint32_t i = 0; i < m_RowCount; ++i) {
        auto row = std::make_unique<ListBoxItem>(this, m_Names[FontName].c_str(), m_Width, m_RowHeight,
                                                 m_RelativeFontHeight, true);
        row->SetWidth(m_Width - kRowMargin);
        row->SetHeight(m_RowHeight);
        // The first row gets the largest y: with a height of 1 and rows of 0.25 the rows lie at
        // 0.75, 0.5, 0.25 and 0.
        row->SetPosition(oxa::Vector2(0.0f, m_Height - m_RowHeight * static_cast<float>(i + 1)));
        row->DeactivateTextEntry();
        row->SetTextColor(m_TextColor.x, m_TextColor.y, m_TextColor.z);
        AddChild(row.get());
        m_Rows.push_back(std::move(row));
    }
}

void ListBox::ResolveArrowResources()
{
    m_UpArrow = FindAs<Widget>(m_Names[UpArrow]);
    m_DownArrow = FindAs<Widget>(m_Names[DownArrow]);
}

void ListBox::ResolveScrollBarResources()
{
    m_ScrollRail = FindAs<RailResource>(m_Names[ScrollRail]);
    m_ScrollGrab = FindAs<Widget>(m_Names[ScrollGrab]);
    m_ScrollThumb = FindAs<Widget>(m_Names[ScrollThumb]);
}

void ListBox::ResolvePopupResource()
{
    m_DeletePopup = FindAs<Popup>(m_Names[DeletePopup]);
}

void ListBox::Activate()
{
    ResolveArrowResources();
    ResolveScrollBarResources();
    ResolvePopupResource();
    // A partner named "NULL" (or not named) is left out on purpose; one whose
    // name finds nothing is a fault of the data, told once.
    if (!m_MissingReported) {
        const struct {
            const void* found;
            Name name;
        } partners[] = {{m_UpArrow, UpArrow},        {m_DownArrow, DownArrow},     {m_ScrollRail, ScrollRail},
                        {m_ScrollGrab, ScrollGrab}, {m_ScrollThumb, ScrollThumb}, {m_DeletePopup, DeletePopup}};
        std::string missing;
        for (const auto& partner : partners) {
            const oxa::BasicString& name = m_Names[partner.name];
            if (partner.found || name.empty() || std::strcmp(name.c_str(), kNoPartner) == 0)
                continue;
            missing += (missing.empty() ? "\"" : ", \"") + std::string(name.c_str()) + "\"";
        }
        if (!missing.empty()) {
            m_MissingReported = true;
            TAVIK_WARNING("ListBox: \"%s\" finds nothing named %s; without them it follows keys and wheel only.",
                          GetName(), missing.c_str());
        }
    }
    ConnectSlots();
    UpdateView();
    RefreshArrows();
}

void ListBox::ConnectSlots()
{
    // Connecting a slot again moves it: a second activation adds nothing.
    if (m_UpArrow) {
        m_UpArrow->SignalEnter.Connect(m_UpEnterSlot);
        m_UpArrow->SignalLeave.Connect(m_UpLeaveSlot);
    }
    if (m_DownArrow) {
        m_DownArrow->SignalEnter.Connect(m_DownEnterSlot);
        m_DownArrow->SignalLeave.Connect(m_DownLeaveSlot);
    }
    // OnScrollGrab passes the rail on without testing it, so the grab is connected only when there
    // is a rail as well.
    if (m_ScrollGrab && m_ScrollRail)
        m_ScrollGrab->SignalClick.Connect(m_GrabSlot);
    if (m_ScrollRail) {
        m_ScrollRail->m_SignalControlPointChanged.Connect(m_MoveSlot);
        m_ScrollRail->m_SignalReleased.Connect(m_ReleaseSlot);
    }
    InputManager::GetMouseMoveSignal(kInputCategory).Connect(m_WheelSlot);
    InputManager::GetMouseSignal(kInputCategory).Connect(m_MouseSlot);
    // Heard only while an arrow is held.
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, kArrowFrameLevel, false);
    if (m_DeletePopup) {
        m_DeletePopup->SignalButtonPressed.Connect(m_DeleteSlot);
        // Off until the delete key opens the popup, so that a button pressed in it at other times
        // deletes nothing here.
        m_DeleteSlot.Disable();
    }
}

// One past the last index in view: from a first index of 2, with 4 rows and 10 strings, it is 6.
uint32_t ListBox::End() const
{
    return m_First + std::min(m_Count, ComputeMaxItems());
}

// The largest first index that still fills the rows: 10 strings in 4 rows give 6, and a list that
// fits gives 0.
uint32_t ListBox::LastFirst() const
{
    const uint32_t rows = ComputeMaxItems();
    return m_Count > rows ? m_Count - rows : 0;
}

void ListBox::UpdateView()
{
    uint32_t index = m_First;
    for (const std::unique_ptr<ListBoxItem>& row : m_Rows) {
        // Noted before Select is called below. Select comes back through SetCurrentSelection,
        // which looks the row up in this map, finds its index already selected and so emits
        // nothing.
        m_RowMap[row.get()] = index;
        if (index >= m_Count) {
            static const uint16_t kEmpty[] = {0};
            row->SetText(kEmpty);
            row->Use(false);
        } else {
            const WideString& text = m_Strings[index];
            // SetText is given a bare pointer with no length, so the string is copied and closed
            // with a zero.
            oxa::Vector<uint16_t> wide(text.begin(), text.end());
            wide.push_back(0);
            row->SetText(wide.data());
            // This has to come before Select and UnSelect, since both ignore a row that is not in
            // use.
            row->Use(true);
            if (index == m_Selection)
                row->Select();
            else
                row->UnSelect();
        }
        ++index;
    }
}

void ListBox::RefreshArrows()
{
    if (!m_UpArrow || !m_DownArrow)
        return;
    // Strictly more strings than rows: 4 strings in 4 rows need no scrolling.
    const bool scrolls = ComputeMaxItems() < GetCount();
    m_UpArrow->Enable(scrolls);
    m_DownArrow->Enable(scrolls);
    for (oxa::Slot* slot : std::initializer_list<oxa::Slot*>{&m_GrabSlot, &m_MoveSlot, &m_ReleaseSlot}) {
        if (scrolls)
            slot->Enable();
        else
            slot->Disable();
    }
    if (m_ScrollThumb)
        m_ScrollThumb->Visible(scrolls);
}

void ListBox::NextSelection()
{
    // The view may have been scrolled away by wheel, arrow or rail; a key first brings back the
    // one in which the selection last moved.
    m_First = m_PreviousFirst;
    const uint32_t next = m_Selection == kNoSelection ? 0 : m_Selection + 1;
    if (next < m_Count) {
        m_Selection = next;
        // The selection has just left the view at its end, so the view follows by one. With 4 rows
        // from index 0, going from 3 to 4 meets End() at 4, and the view then shows 1 to 4.
        if (m_Selection == End())
            ViewGoUp();
    }
    SetView(m_First);
    UpdateView();
    m_PreviousFirst = m_First;
    EmitSelChange();
}

void ListBox::PreviousSelection()
{
    if (m_Selection == kNoSelection)
        return;
    // As in NextSelection, the view returns to the selection before it moves.
    m_First = m_PreviousFirst;
    if (m_Selection > 0) {
        // Tested before the selection changes: if it is on the first row, the view has to step
        // back with it. At index 0 neither moves, yet the change is still emitted.
        if (m_Selection == m_First)
            ViewGoDown();
        --m_Selection;
    }
    SetView(m_First);
    UpdateView();
    m_PreviousFirst = m_First;
    EmitSelChange();
}

void ListBox::SelectFirst()
{
    if (m_Count == 0)
        return;
    m_First = 0;
    m_Selection = 0;
    UpdateView();
}

void ListBox::UnSelectAll()
{
    for (const std::unique_ptr<ListBoxItem>& row : m_Rows)
        row->UnSelect();
    // Emitted even if nothing was selected before, so listeners must cope with being told of no
    // selection twice.
    m_Selection = kNoSelection;
    EmitSelChange();
}

bool ListBox::IndexOfRow(const ListBoxItem* row, uint32_t& index) const
{
    const auto found = m_RowMap.find(row);
    if (found == m_RowMap.end())
        return false;
    index = found->second;
    return true;
}

void ListBox::SetCurrentSelection(ListBoxItem* row)
{
    uint32_t index = 0;
    // Refuses a row not yet filled by UpdateView and a row past the last string. Refusing the
    // index already selected is what keeps a mere redraw from emitting a change.
    if (!IndexOfRow(row, index) || index >= m_Count || index == m_Selection)
        return;
    m_Selection = index;
    EmitSelChange();
    m_PreviousFirst = m_First;
}

// Moves the view one string towards the start of the list. The result tells whether it was already
// there before the call.
bool ListBox::ViewGoDown()
{
    const bool atTop = m_First == 0;
    if (!atTop)
        --m_First;
    SetView(m_First);
    return atTop;
}

// Moves the view one string towards the end of the list. The result tells whether the last string
// is in view after the step: with 10 strings and 4 rows, going from 5 to 6 brings End() to 10 and
// gives true.
bool ListBox::ViewGoUp()
{
    bool atBottom = End() >= m_Count;
    if (!atBottom) {
        ++m_First;
        atBottom = End() >= m_Count;
    }
    SetView(m_First);
    return atBottom;
}

void ListBox::SetView(uint32_t first)
{
    // The view is the first index itself; the rail follows it, and moves the
    // thumb through its position signal.
    if (!m_ScrollRail)
        return;
    // A list that fits has no range to divide by, so the rail is put at its start. Otherwise index
    // 3 of a last 6 is position 0.5, which SetView(float) turns back into 3.
    const uint32_t last = LastFirst();
    m_ScrollRail->SetControlPoint(last == 0 ? 0.0f : static_cast<float>(first) / static_cast<float>(last));
}

void ListBox::SetView(float position)
{
    // A position that is not a number counts as the start. For the rest the nearest index is
    // taken: with a last first index of 6, position 0.6 gives 3.6, plus a half 4.1, and so 4.
    const float clamped = std::isnan(position) ? 0.0f : std::clamp(position, 0.0f, 1.0f);
    // Halves round up; in double the result never passes the last page.
    m_First = static_cast<uint32_t>(std::floor(static_cast<double>(clamped) * LastFirst() + 0.5));
    ScrollBarGoto(clamped);
}

void ListBox::ScrollBarGoto(float position)
{
    oxa::Vector2 point;
    if (!m_ScrollRail || !m_ScrollThumb || !m_ScrollRail->GetScreenPosition(point, position))
        return;
    // The rail gives the point where the middle of the thumb belongs, so half the thumb's size is
    // taken off to get its corner.
    m_ScrollThumb->SetPosition(
        oxa::Vector2(point.x - m_ScrollThumb->GetWidth() * 0.5f, point.y - m_ScrollThumb->GetHeight() * 0.5f));
}

void ListBox::OnScrollMove(Resource*, float position)
{
    // A position within a hundred-thousandth of either end counts as that end, so the thumb comes
    // to rest exactly there.
    if (position >= kRailEnd)
        position = 1.0f;
    else if (position <= kRailStart)
        position = 0.0f;
    SetView(position);
    UpdateView();
}

void ListBox::OnScrollGrab(Resource*, bool&, bool&)
{
    // The cursor manager grabs the rail itself.
    CCursorManager::GetSingletonInstance()->GrabRail(m_ScrollRail, true);
}

void ListBox::AddString(const WideString& text)
{
    m_Strings.push_back(text);
    // m_Count has to match the size of m_Strings, as UpdateView uses it to decide which indices
    // may be read.
    ++m_Count;
    RefreshArrows();
    UpdateView();
}

void ListBox::DeleteItem()
{
    if (m_Selection != kNoSelection && m_Selection < m_Count) {
        // Kept aside because UnSelectAll resets m_Selection, while the erase, the signal and the
        // new selection still need the index.
        const uint32_t deleted = m_Selection;
        UnSelectAll();
        m_Strings.erase(m_Strings.begin() + deleted);
        --m_Count;
        // Listeners get the index the string had, at a time when it is already gone from the list.
        SignalItemDeleted.Emit(this, deleted);
        RefreshArrows();
        if (m_Count > 0) {
            // View and selection both step back by one. With 4 rows and 10 strings, deleting index
            // 9 while the view starts at 6 leaves 9 strings, a view from 5 and index 8 selected.
            if (m_First > 0)
                --m_First;
            m_Selection = deleted == 0 ? 0 : deleted - 1;
        }
    }
    EmitSelChange();
    UpdateView();
}

void ListBox::OnKeyPressed(const KeyEvent& event)
{
    // Without a selection no key does anything, Home and End included; a click on a row or a call
    // from outside has to make the first one.
    if (m_Selection == kNoSelection)
        return;
    const uint32_t rows = ComputeMaxItems();
    switch (event.m_Key) {
    case KeyTable::KEY_HOME:
        m_First = 0;
        m_PreviousFirst = 0;
        // The suffix picks the overload that takes an index: a plain 0 would convert equally well
        // to the float one and not compile.
        SetView(0u);
        m_Selection = 0;
        UpdateView();
        EmitSelChange();
        break;
    case kKeyPageUp:
        // A page is as many single steps as there are rows, and each step emits its own selection
        // change. The steps stop moving at the first string.
        for (uint32_t i = 0; i < rows; ++i)
            PreviousSelection();
        break;
    case KeyTable::KEY_UP:
        PreviousSelection();
        break;
    case KeyTable::KEY_END:
        m_First = LastFirst();
        m_PreviousFirst = m_First;
        SetView(m_First);
        // An empty list has no last index, and subtracting from a count of 0 would wrap around.
        m_Selection = m_Count > 0 ? m_Count - 1 : kNoSelection;
        UpdateView();
        EmitSelChange();
        break;
    case KeyTable::KEY_DOWN:
        NextSelection();
        break;
    case kKeyPageDown:
        for (uint32_t i = 0; i < rows; ++i)
            NextSelection();
        break;
    case KeyTable::KEY_DELETE:
        if (m_DeletePopup) {
            // Enabled just for this question; OnDeleteConfirmation disables it again whatever the
            // answer.
            m_DeleteSlot.Enable();
            m_DeletePopup->Pop();
        }
        break;
    default:
        break;
    }
}

void ListBox::OnDeleteConfirmation(Resource*, uint32_t button)
{
    m_DeleteSlot.Disable();
    if (button == kConfirmButton)
        DeleteItem();
}

ListBox::Arrow ListBox::ArrowUnderCursor() const
{
    return m_OverUpArrow ? Arrow::Up : m_OverDownArrow ? Arrow::Down : Arrow::None;
}

void ListBox::StepView(Arrow arrow)
{
    // The up arrow shows the strings above: the view goes down the list.
    if (arrow == Arrow::Up)
        ViewGoDown();
    else if (arrow == Arrow::Down)
        ViewGoUp();
    UpdateView();
}

void ListBox::OnMousePressed(const MouseEvent& event)
{
    if (event.m_Button != MouseEvent::BUTTON_LEFT)
        return;
    // The input is delivered before the frame's own work: the repeat hears
    // each frame whether the button is still down.
    if (event.m_State == MouseEvent::STATE_HELD) {
        m_ArrowHeldThisFrame = true;
        return;
    }
    // A click within one frame arrives as its press: it steps once.
    if (event.m_State != MouseEvent::STATE_PRESSED)
        return;
    m_HeldArrow = ArrowUnderCursor();
    if (m_HeldArrow == Arrow::None)
        return;
    StepView(m_HeldArrow);
    m_ArrowHeldMs = 0;
    // The press counts as held for its own frame, or the first OnDoFrame would end the repeat at
    // once.
    m_ArrowHeldThisFrame = true;
    m_FrameSlot.Enable();
}

void ListBox::OnDoFrame(uint32_t elapsedMs, uint32_t)
{
    // Let go (or unheard), or off the arrow pressed: the repeat ends.
    const bool held = m_ArrowHeldThisFrame;
    m_ArrowHeldThisFrame = false;
    if (!held || ArrowUnderCursor() != m_HeldArrow) {
        m_HeldArrow = Arrow::None;
        m_FrameSlot.Disable();
        return;
    }
    m_ArrowHeldMs += elapsedMs;
    // Taking off only the interval leaves the rest near the delay: at 400 ms the view steps and
    // 300 remain, so the next step is due 100 ms later. A long frame catches up: 300 plus 250
    // steps at 550 and at 450, and 350 remain.
    while (m_ArrowHeldMs >= kArrowRepeatDelayMs) {
        m_ArrowHeldMs -= kArrowRepeatIntervalMs;
        StepView(m_HeldArrow);
    }
}

void ListBox::OnMouseWheel(const MouseMoveEvent& event)
{
    // The wheel moves the view, whether a row is selected or not.
    if (event.m_Z == 0.0f || std::isnan(event.m_Z))
        return;
    // The sign alone counts: one event moves the view by one row, however large its value.
    if (event.m_Z < 0.0f)
        ViewGoUp();
    else
        ViewGoDown();
    UpdateView();
}

} // namespace tavik
