#pragma once

#include <ozm_tavik/ListBox.h>

namespace tavik {

class TextWidget;

// A list box bound to a separate text widget, the text box, which shows the
// selected string and lets the player type one.
class ComboBox : public ListBox {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 50;
    static const uint32_t ms_version = 1;

    ComboBox() = default;
    ~ComboBox() override = default;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // The list box's partners, then the text box, whose entry starts with
    // the caret at the end.
    void Activate() override;
    // The list box's fields, the text box's name, the children.
    void Serialize(oxa::Serializer& serializer) override;
    // The list box's nodes 1 to 13, node 14 the text box's name, the
    // children from node 15 on.
    void Load(oxa::ParsedSection* section, bool loadChildren) override;
    void SetCurrentSelection(ListBoxItem* row) override;
    void DeleteItem() override;
    void PostRefresh() override {}

    // The text box's text; empty without a text box.
    const uint16_t* GetActiveItem() const;
    void SetActiveItem(const uint16_t* text);
    // Whether the text box takes typing, now and at every activation.
    void SetTextBoxReadOnly(bool readOnly);
    void Reset() {}
    TextWidget* GetTextBox() const { return m_TextBox; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "combobox"; }
    static Resource* CreateResource() { return new ComboBox(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    // The text box named in the data, null when it is not loaded.
    void FindTextBox();
    // Text entry on the text box as the read-only mark says.
    void ApplyTextBoxReadOnly();

    oxa::BasicString m_TextBoxName;
    TextWidget* m_TextBox = nullptr;
    // A box made read-only stays so through later activations.
    bool m_TextBoxReadOnly = false;
};

} // namespace tavik
