/*
 * One row of a list box, which highlights itself and reports its selection to the owning list. The
 * row knows nothing of its index: the list finds that from the row's pointer.
 */
#include <ozm_tavik/ListBox.h>
#include <ozm_tavik/ListBoxItem.h>

#include "resource/SerializedResource.h"

namespace tavik {

const ozm_base::Class ListBoxItem::ms_class("ListBoxItem", &TextWidget::ms_class, 0, nullptr);

ListBoxItem::ListBoxItem(ListBox* owner, const char* fontName, float width, float height, float relativeFontHeight,
                         bool background)
    : TextWidget(fontName, width, height, relativeFontHeight, background, orvo_tools::Page::ALIGNMENT_LEFT),
      m_Owner(owner)
{
}

Resource* ListBoxItem::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* ListBoxItem::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<ListBoxItem>(serializer);
}

void ListBoxItem::Select()
{
    // A row without a string is neither highlighted nor reported to the list.
    if (!m_Used)
        return;
    ShowBackground(true);
    SetBackgroundColor(kHighlight[0], kHighlight[1], kHighlight[2]);
    SetBackgroundAlpha(kHighlight[3]);
    if (m_Owner)
        m_Owner->SetCurrentSelection(this);
}

void ListBoxItem::UnSelect()
{
    if (m_Used)
        ShowBackground(false);
}

void ListBoxItem::CursorClick(bool& handled, bool& stop)
{
    Widget::CursorClick(handled, stop);
    // Clearing first makes a click on the row already selected emit again. On an empty row it
    // leaves nothing selected.
    if (m_Owner)
        m_Owner->UnSelectAll();
    Select();
}

} // namespace tavik
