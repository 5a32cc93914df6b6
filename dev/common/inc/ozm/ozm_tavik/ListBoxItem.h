#pragma once

#include <ozm_tavik/TextWidget.h>

namespace tavik {

class ListBox;

// One row of a list box: a text widget that shows the string in view at its
// place and, while selected, its background as the highlight.
class ListBoxItem : public TextWidget {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 53;
    static const uint32_t ms_version = 1;

    // The red, green, blue and alpha of a selected row's background.
    static constexpr float kHighlight[4] = {232.0f / 255.0f, 174.0f / 255.0f, 56.0f / 255.0f, 0.48f};

    // A row of no list box: read from a widget file or record.
    ListBoxItem() = default;
    ListBoxItem(ListBox* owner, const char* fontName, float width, float height, float relativeFontHeight,
                bool background);
    ~ListBoxItem() override = default;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // The click signal first; then the owner's selection moves to this row,
    // or is cleared when the row shows no string.
    void CursorClick(bool& handled, bool& stop) override;

    // Only a used row is highlighted and becomes the owner's selection.
    void Select();
    void UnSelect();
    void Use(bool used) { m_Used = used; }
    bool IsUse() const { return m_Used; }
    ListBox* GetOwner() const { return m_Owner; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "listboxitem"; }
    static Resource* CreateResource() { return new ListBoxItem(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    ListBox* m_Owner = nullptr;
    bool m_Used = false;
};

} // namespace tavik
