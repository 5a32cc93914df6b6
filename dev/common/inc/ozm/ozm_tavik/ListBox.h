#pragma once

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/Popup.h>
#include <ozm_tavik/RailResource.h>
#include <ozm_tavik/Text.h>
#include <ozm_tavik/Widget2D.h>

#include <base/Vector3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace tavik {

class ListBoxItem;

// A scrollable list of wide strings shown in a fixed number of rows, with
// one selected string. The selection follows the navigation keys (whatever
// the focus) and the wheel; two arrow widgets and a thumb on a rail scroll
// the view; the delete key asks a pop-up before the selected string goes.
// Partners named in the data that are not found leave the list working by
// keys and wheel only.
class ListBox : public Widget2D {
public:
    using SelectionSignal = oxa::Signal<oxa::DescArg2<void, Resource*, uint32_t>, 1>;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 52;
    static const uint32_t ms_version = 1;
    // The selection index when nothing is selected.
    static constexpr uint32_t kNoSelection = 0xFFFFFFFFu;
    // More rows than this are not made: a list box of a screen's height
    // never shows that many, and a corrupt record could ask for billions.
    static constexpr uint32_t kMaxRows = 256;
    // The answer of the delete pop-up that confirms.
    static constexpr uint32_t kConfirmButton = 2;

    ListBox();
    ~ListBox() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Finds the partners by name and connects to them; the child resources
    // are not activated.
    void Activate() override;
    // The frame, the rows' font, height and colour, the row height, the
    // names of the partners, the children; then the rows are made.
    void Serialize(oxa::Serializer& serializer) override;
    // Nodes 1 to 3 the frame, 4 the rows' font name, 5 their relative font
    // height, 6 their colour, 7 the row height, 8 to 12 the names of the up
    // arrow, down arrow, rail, grab and thumb, 13 the delete pop-up's name;
    // the children from node 14 on. Then the rows are made.
    void Load(oxa::ParsedSection* section, bool loadChildren) override;

    virtual uint32_t GetCount() const { return m_Count; }
    // The selection becomes the string the row shows; a row of another list
    // box, or one that shows no string, changes nothing.
    virtual void SetCurrentSelection(ListBoxItem* row);
    virtual void DeleteItem();
    virtual void UnSelectAll();

    void AddString(const WideString& text);
    void SelectFirst();
    void NextSelection();
    // Nothing happens while nothing is selected.
    void PreviousSelection();
    void SetView(uint32_t first);
    // 0 shows the first page, 1 the last.
    void SetView(float position);
    void UpdateView();

    Widget* GetPanelUp() const { return m_UpArrow; }
    Widget* GetPanelDown() const { return m_DownArrow; }
    Widget* GetScroll() const { return m_ScrollThumb; }
    RailResource* GetScrollRail() const { return m_ScrollRail; }
    Popup* GetDeletePopup() const { return m_DeletePopup; }

    uint32_t GetSelection() const { return m_Selection; }
    uint32_t GetFirst() const { return m_First; }
    uint32_t GetRowCount() const { return m_RowCount; }
    float GetRowHeight() const { return m_RowHeight; }
    const WideString& GetString(uint32_t index) const { return m_Strings[index]; }
    ListBoxItem* GetRow(uint32_t index) const { return m_Rows[index].get(); }
    const oxa::Vector3& GetTextColor() const { return m_TextColor; }
    const oxa::BasicString& GetFontName() const { return m_Names[FontName]; }

    // The slots, reached through the partners' signals.
    void OnPanelUpEnter(Resource*) { m_OverUpArrow = true; }
    void OnPanelUpLeave(Resource*) { m_OverUpArrow = false; }
    void OnPanelDownEnter(Resource*) { m_OverDownArrow = true; }
    void OnPanelDownLeave(Resource*) { m_OverDownArrow = false; }
    // A click on the grab lets the cursor drag the thumb along the rail.
    void OnScrollGrab(Resource* sender, bool& handled, bool& stop);
    void OnScrollMove(Resource* rail, float position);
    void OnScrollRelease(Resource*, float) {}
    void OnMouseWheel(const MouseMoveEvent& event);
    // A press on an arrow steps the view one row; held, it steps on after a
    // pause, a row at a time, as a held key repeats.
    void OnMousePressed(const MouseEvent& event);
    void OnDoFrame(uint32_t elapsedMs, uint32_t frame);
    void OnDeleteConfirmation(Resource* popup, uint32_t button);

    SelectionSignal SignalSelChange;
    SelectionSignal SignalItemDeleted;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "listbox"; }
    static Resource* CreateResource() { return new ListBox(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

protected:
    // The rows that fit the list's height (at most kMaxRows), made once
    // the data are read; the key slot is connected here.
    virtual void Init();
    // The fields both forms of the list box and the combo box share, read
    // before the children.
    void SerializeFields(oxa::Serializer& serializer);
    void LoadFields(oxa::ParsedSection* section);
    // The rows that fit the height, truncated (0 for a row height that is
    // not positive), at most kMaxRows.
    uint32_t ComputeMaxItems() const;
    // Whether the row is one of this list's, and the string it shows.
    bool IndexOfRow(const ListBoxItem* row, uint32_t& index) const;

private:
    using ResourceSlot = Widget::CursorSignal::Descriptor::FunctionMember<ListBox>;
    using ClickSlot = Widget::ClickSignal::Descriptor::FunctionMember<ListBox>;
    using PositionSlot = RailResource::PositionSignal::Descriptor::FunctionMember<ListBox>;
    using WheelSlot = InputManager::MouseMoveSignal::Descriptor::FunctionMember<ListBox>;
    using MouseSlot = InputManager::MouseSignal::Descriptor::FunctionMember<ListBox>;
    using KeySlot = InputManager::KeySignal::Descriptor::FunctionMember<ListBox>;
    using AnswerSlot = Popup::ButtonPressedSignal::Descriptor::FunctionMember<ListBox>;
    using FrameSlot = Engine::DoFrameSignalType::Descriptor::FunctionMember<ListBox>;

    enum Name : uint32_t { DeletePopup, FontName, UpArrow, DownArrow, ScrollRail, ScrollGrab, ScrollThumb, NameCount };

    // The index after the last string in view.
    uint32_t End() const;
    // The first index of the last page: 0 when the list fits.
    uint32_t LastFirst() const;
    bool ViewGoUp();
    bool ViewGoDown();
    enum class Arrow : uint8_t { None, Up, Down };
    Arrow ArrowUnderCursor() const;
    // One row the way the arrow shows.
    void StepView(Arrow arrow);
    void ScrollBarGoto(float position);
    void RefreshArrows();
    void ResolveArrowResources();
    void ResolveScrollBarResources();
    void ResolvePopupResource();
    void ConnectSlots();
    void OnKeyPressed(const KeyEvent& event);
    void EmitSelChange() { SignalSelChange.Emit(this, m_Selection); }

    std::vector<std::unique_ptr<ListBoxItem>> m_Rows;
    std::map<const ListBoxItem*, uint32_t> m_RowMap;
    std::vector<WideString> m_Strings;
    uint32_t m_Count = 0;
    uint32_t m_First = 0;
    uint32_t m_Selection = kNoSelection;
    uint32_t m_PreviousFirst = 0;
    oxa::Vector3 m_TextColor{0.0f, 0.0f, 0.0f};
    float m_RelativeFontHeight = 0.0f;
    uint32_t m_RowCount = 0;
    float m_RowHeight = 0.0f;
    Widget* m_UpArrow = nullptr;
    Widget* m_DownArrow = nullptr;
    Popup* m_DeletePopup = nullptr;
    RailResource* m_ScrollRail = nullptr;
    Widget* m_ScrollGrab = nullptr;
    Widget* m_ScrollThumb = nullptr;
    oxa::BasicString m_Names[NameCount];
    ResourceSlot m_UpEnterSlot;
    ResourceSlot m_UpLeaveSlot;
    ResourceSlot m_DownEnterSlot;
    ResourceSlot m_DownLeaveSlot;
    ClickSlot m_GrabSlot;
    PositionSlot m_MoveSlot;
    PositionSlot m_ReleaseSlot;
    WheelSlot m_WheelSlot;
    MouseSlot m_MouseSlot;
    AnswerSlot m_DeleteSlot;
    KeySlot m_KeySlot;
    FrameSlot m_FrameSlot;
    // How long the button has been held on an arrow, less the steps it made.
    uint32_t m_ArrowHeldMs = 0;
    bool m_ArrowHeldThisFrame = false;
    // The arrow pressed, while its repeat runs.
    Arrow m_HeldArrow = Arrow::None;
    bool m_OverUpArrow = false;
    bool m_OverDownArrow = false;
    bool m_MissingReported = false;
};

} // namespace tavik
