#pragma once

#include <ozm_tavik/Widget.h>

#include <base/Vector3.h>

namespace tavik {

// The rectangular widget: a position relative to its parent, a size, blend
// alpha, visibility and the enabled flag; it brings its screen position up
// to date, hit-tests the cursor, enters the hit list and renders its
// children. Every concrete widget derives from it.
class Widget2D : public Widget {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 47;
    static const uint32_t ms_version = 1;

    Widget2D() = default;
    ~Widget2D() override = default;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // The resource fields, {x, y}, width, height, then the children.
    void Serialize(oxa::Serializer& serializer) override;
    // Nodes 1 to 3: position (vector2), width and height (f32); the children
    // from node 4 on when asked.
    void Load(oxa::ParsedSection* section, bool loadChildren) override;

    const oxa::Vector2& GetPosition() const override { return m_Position; }
    float GetWidth() const override { return m_Width; }
    float GetHeight() const override { return m_Height; }
    void SetPosition(const oxa::Vector2& position) override;
    // Leaves the screen region clean: a derived PostRefresh sees the new size
    // only after the next change that marks it.
    void SetDimension(float width, float height) override;
    void SetWidth(float width) override;
    void SetHeight(float height) override;
    void SetBlendAlpha(float alpha) override;
    void SetBlendColor(float, float, float) override {}
    void SetBlendMode(orvo::_OUTPUTBLENDARG, orvo::_OUTPUTBLENDARG) override {}
    float GetBlendAlpha() const override { return m_BlendAlpha; }
    void IsCursorOver(bool over) override { m_CursorOver = over; }
    bool IsCursorOver() const override { return m_CursorOver; }
    bool IsVisible() const override { return m_Visible; }
    void Visible(bool visible) override;
    void Enable(bool enable) override;
    bool IsEnabled() const { return m_Enabled; }
    // Children first, then this widget when it is enabled and under the
    // cursor. Entries beyond the window manager's capacity are not stored.
    void BuildHitList(Widget** list, unsigned char& count, const oxa::Vector2& cursor) override;
    // All four edges belong to the widget; enter and leave are raised while
    // the flag still holds its previous value.
    void HitTest(const oxa::Vector2& cursor) override;
    bool Refresh(const oxa::Vector2& parentScreenPosition) override;
    void Render(nevra::NodeVisitorRender* visitor) override;
    void SetScreenRegionDirty() override;

    const oxa::Vector2& GetScreenPosition() const { return m_ScreenPosition; }
    bool IsScreenRegionDirty() const { return m_RegionDirty; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "widget2d"; }
    static Resource* CreateResource() { return new Widget2D(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

protected:
    // The position and size records both forms share: read by Load and by
    // Serialize of every derived class before their own fields.
    void LoadFrame(oxa::ParsedSection* section);
    void SerializeFrame(oxa::Serializer& serializer);

    oxa::Vector2 m_ScreenPosition{0.0f, 0.0f};
    float m_BlendAlpha = 1.0f;
    bool m_Visible = true;
    bool m_RegionDirty = true;
    bool m_CursorOver = false;
    oxa::Vector2 m_Position{0.0f, 0.0f};
    float m_Width = 0.0f;
    float m_Height = 0.0f;
    bool m_Enabled = true;
};

// A colour in a widget record: a block of three floats, red, green, blue.
void SerializeWidgetColor(oxa::Serializer& serializer, oxa::Vector3& color);

// Reads a widget section's node by position (1 is the first after the
// name): a missing node, one that is not an entry or a value of another
// type leaves `out` as it is and warns with the widget's name.
bool ReadWidgetField(const oxa::ParsedSection* section, uint32_t node, const Resource& widget, float& out);
bool ReadWidgetField(const oxa::ParsedSection* section, uint32_t node, const Resource& widget, bool& out);
bool ReadWidgetField(const oxa::ParsedSection* section, uint32_t node, const Resource& widget, uint32_t& out);
bool ReadWidgetField(const oxa::ParsedSection* section, uint32_t node, const Resource& widget,
                     oxa::Vector2& out);
bool ReadWidgetField(const oxa::ParsedSection* section, uint32_t node, const Resource& widget,
                     oxa::Vector3& out);
bool ReadWidgetField(const oxa::ParsedSection* section, uint32_t node, const Resource& widget,
                     oxa::BasicString& out);

} // namespace tavik
