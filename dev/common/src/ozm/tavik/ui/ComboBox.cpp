/*
 * Extends the list box with a separate text widget, found by name, that shows the selected row.
 * The name comes from the stream or the section, and FindTextBox turns it into a pointer that
 * stays null if no text widget has that name. Selecting a row copies its text into the box, while
 * reading or setting the active item works on the box and not on the rows.
 */
#include <ozm_tavik/ComboBox.h>
#include <ozm_tavik/ListBoxItem.h>
#include <ozm_tavik/TextWidget.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <base/ParsedSection.h>
#include <base/Serializer.h>

namespace tavik {

const ozm_base::Class ComboBox::ms_class("ComboBox", &ListBox::ms_class, 0, nullptr);

namespace {

// The caret index that puts the caret after the last character.
constexpr uint16_t kCaretAtEnd = 0xFFFF;
const uint16_t kEmptyText[] = {0};

} // namespace

Resource* ComboBox::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* ComboBox::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<ComboBox>(serializer);
}

void ComboBox::Serialize(oxa::Serializer& serializer)
{
    SerializeFields(serializer);
    SerializeScrambledBlock(serializer, m_TextBoxName);
    SerializeChildren(serializer);
    Init();
}

void ComboBox::Load(oxa::ParsedSection* section, bool loadChildren)
{
    LoadFields(section);
    Init();
    ReadWidgetField(section, 14, *this, m_TextBoxName);
    SetScreenRegionDirty();
    // The children start right behind node 14, the text box name. They are loaded before the
    // lookup so that a box among them can be found.
    if (loadChildren && section->GetChildCount() > 14)
        LoadChildren(section->GetBegin() + 14, section->GetEnd());
    FindTextBox();
}

void ComboBox::FindTextBox()
{
    Resource* found = m_TextBoxName.empty() ? nullptr : Resource::GetResource(m_TextBoxName.c_str());
    m_TextBox = found && found->IsInstanceOf(TextWidget::GetStaticType()) ? static_cast<TextWidget*>(found) : nullptr;
}

void ComboBox::Activate()
{
    ListBox::Activate();
    // Looked up again because the box may have been loaded after this widget.
    FindTextBox();
    if (!m_TextBox)
        TAVIK_WARNING("ComboBox: the text box \"%s\" of \"%s\" is not loaded; the selection is shown nowhere.",
                      m_TextBoxName.c_str(), GetName());
    else
        ApplyTextBoxReadOnly();
}

void ComboBox::ApplyTextBoxReadOnly()
{
    if (!m_TextBox)
        return;
    if (m_TextBoxReadOnly)
        m_TextBox->DeactivateTextEntry();
    else
        m_TextBox->ActivateTextEntry(kCaretAtEnd);
}

void ComboBox::SetCurrentSelection(ListBoxItem* row)
{
    ListBox::SetCurrentSelection(row);
    // The index itself is not used: the lookup serves as a test that the row belongs to this list
    // before its text is read.
    uint32_t index = 0;
    if (m_TextBox && IndexOfRow(row, index))
        m_TextBox->SetText(row->GetText());
}

void ComboBox::DeleteItem()
{
    // Taken before the deletion, so the box is cleared only when the last row goes. Text in the
    // box of an already empty list stays.
    const bool hadStrings = GetCount() > 0;
    ListBox::DeleteItem();
    if (hadStrings && GetCount() == 0 && m_TextBox)
        m_TextBox->SetText(kEmptyText);
}

const uint16_t* ComboBox::GetActiveItem() const
{
    return m_TextBox ? m_TextBox->GetText() : kEmptyText;
}

void ComboBox::SetActiveItem(const uint16_t* text)
{
    if (m_TextBox)
        m_TextBox->SetText(text);
}

void ComboBox::SetTextBoxReadOnly(bool readOnly)
{
    // Remembered even without a text box; Activate applies it once one is found.
    m_TextBoxReadOnly = readOnly;
    ApplyTextBoxReadOnly();
}

} // namespace tavik
